#ifndef VIREO_SQLENGINE_AEUNARYEXPRT_H
#define VIREO_SQLENGINE_AEUNARYEXPRT_H

#include <utility>

#include "SQLEngine/AETree/AEOperandSlot.h"

namespace Vireo
{
namespace SQLEngine
{
    // The shape of a node with one operand, held by Holder (AutoPtr or
    // SharedPtr of Operand) and owned from the constructor on, also when the
    // constructor then fails. The node is the operand's parent; a copy holds
    // a deep copy of the operand.
    template <typename Base, typename Operand, typename Holder>
    class AEUnaryExprT : public Base
    {
    public:
        vireo_uint32 GetChildCount() const override
        {
            return 1;
        }

        // Index 0 is the operand; another raises SEInvalidArgumentException.
        AENode* GetChild(vireo_uint32 in_index) override
        {
            AECheckChildIndex(in_index, 1, SOURCE_FILE, __LINE__);
            return m_operand.Get();
        }

        const AENode* GetChild(vireo_uint32 in_index) const override
        {
            AECheckChildIndex(in_index, 1, SOURCE_FILE, __LINE__);
            return m_operand.Get();
        }

        void GetDirectDependencies(std::vector<AENode*>& out_dependencies) override
        {
            if (nullptr != m_operand.Get())
            {
                out_dependencies.push_back(m_operand.Get());
            }
        }

        Operand* GetOperand()
        {
            return m_operand.Get();
        }

        const Operand* GetOperand() const
        {
            return m_operand.Get();
        }

        // The operand, which the node no longer holds; none raises
        // SEInvalidOperationException.
        virtual Holder TakeOperand()
        {
            return m_operand.Take("TakeOperand", SOURCE_FILE, __LINE__);
        }

        // Adopts in_operand; null raises SEInvalidArgumentException, a node
        // that holds an operand SEInvalidOperationException.
        virtual void SetOperand(Holder in_operand)
        {
            m_operand.Set(std::move(in_operand), this, "SetOperand", SOURCE_FILE, __LINE__);
        }

        // The old operand, replaced by in_operand through TakeOperand and
        // SetOperand. A null in_operand raises SEInvalidArgumentException
        // before anything is taken: the node keeps its operand.
        Holder ReplaceOperand(Holder in_operand)
        {
            OperandSlot::RequireOperand(in_operand, SOURCE_FILE, __LINE__);
            Holder old = TakeOperand();
            SetOperand(std::move(in_operand));
            return old;
        }

    protected:
        template <typename... BaseArgs>
        explicit AEUnaryExprT(Holder in_operand, BaseArgs&&... in_baseArgs) :
            Base(std::forward<BaseArgs>(in_baseArgs)...),
            m_operand(std::move(in_operand), SOURCE_FILE, __LINE__)
        {
            m_operand.Attach(this);
        }

        AEUnaryExprT(const AEUnaryExprT& in_other) : Base(in_other), m_operand(in_other.m_operand)
        {
            m_operand.Attach(this);
        }

    private:
        typedef AEOperandSlot<Operand, Holder> OperandSlot;

        static constexpr const char* SOURCE_FILE = "Include/SQLEngine/AETree/AEUnaryExprT";

        OperandSlot m_operand;
    };
}
}

#endif
