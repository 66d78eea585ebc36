/*
 * Gives a node class two operand slots and implements the child interface of AENode over them. The
 * constructors fill both slots and then attach them to the node, which makes it the parent of the
 * operands. From then on an operand leaves through a Take method and enters through a Set method.
 * The Replace methods are built on these virtual calls, so an override of either in a derived
 * class takes part in a replacement too.
 */
#ifndef VIREO_SQLENGINE_AEBINARYEXPRT_H
#define VIREO_SQLENGINE_AEBINARYEXPRT_H

#include <utility>

#include "SQLEngine/AETree/AEOperandSlot.h"

namespace Vireo
{
namespace SQLEngine
{
    // The shape of a node with a left (child 0) and a right (child 1)
    // operand, each as AEUnaryExprT holds its one: owned from the constructor
    // on, the node their parent, deep copies in a copy.
    template <typename Base, typename Left, typename Right, typename LeftHolder, typename RightHolder>
    class AEBinaryExprT : public Base
    {
    public:
        // Stays 2 after an operand has been taken, so a walk must be ready for a null child at
        // either index.
        vireo_uint32 GetChildCount() const override
        {
            return 2;
        }

        AENode* GetChild(vireo_uint32 in_index) override
        {
            AECheckChildIndex(in_index, 2, SOURCE_FILE, __LINE__);
            // Left and Right may be unrelated types to the conditional operator, so one arm is
            // cast to AENode* and the other converts to it.
            return (0 == in_index) ? static_cast<AENode*>(m_left.Get()) : m_right.Get();
        }

        const AENode* GetChild(vireo_uint32 in_index) const override
        {
            AECheckChildIndex(in_index, 2, SOURCE_FILE, __LINE__);
            return (0 == in_index) ? static_cast<const AENode*>(m_left.Get()) : m_right.Get();
        }

        void GetDirectDependencies(std::vector<AENode*>& out_dependencies) override
        {
            // An emptied slot is left out here, so the call appends zero to two nodes, while
            // GetChild returns null for that slot.
            if (nullptr != m_left.Get())
            {
                out_dependencies.push_back(m_left.Get());
            }
            if (nullptr != m_right.Get())
            {
                out_dependencies.push_back(m_right.Get());
            }
        }

        Left* GetLeftOperand()
        {
            return m_left.Get();
        }

        const Left* GetLeftOperand() const
        {
            return m_left.Get();
        }

        Right* GetRightOperand()
        {
            return m_right.Get();
        }

        const Right* GetRightOperand() const
        {
            return m_right.Get();
        }

        virtual LeftHolder TakeLeftOperand()
        {
            return m_left.Take("TakeLeftOperand", SOURCE_FILE, __LINE__);
        }

        virtual void SetLeftOperand(LeftHolder in_operand)
        {
            m_left.Set(std::move(in_operand), this, "SetLeftOperand", SOURCE_FILE, __LINE__);
        }

        virtual RightHolder TakeRightOperand()
        {
            return m_right.Take("TakeRightOperand", SOURCE_FILE, __LINE__);
        }

        virtual void SetRightOperand(RightHolder in_operand)
        {
            m_right.Set(std::move(in_operand), this, "SetRightOperand", SOURCE_FILE, __LINE__);
        }

        // As AEUnaryExprT::ReplaceOperand, for each side.
        LeftHolder ReplaceLeftOperand(LeftHolder in_operand)
        {
            // Checked before the take: when the check raises, the node still has its old operand.
            LeftSlot::RequireOperand(in_operand, SOURCE_FILE, __LINE__);
            // The old operand has to leave the slot before the new one is set; the local holder
            // keeps it alive until the caller receives it.
            LeftHolder old = TakeLeftOperand();
            SetLeftOperand(std::move(in_operand));
            return old;
        }

        RightHolder ReplaceRightOperand(RightHolder in_operand)
        {
            RightSlot::RequireOperand(in_operand, SOURCE_FILE, __LINE__);
            RightHolder old = TakeRightOperand();
            SetRightOperand(std::move(in_operand));
            return old;
        }

    protected:
        template <typename... BaseArgs>
        AEBinaryExprT(LeftHolder in_left, RightHolder in_right, BaseArgs&&... in_baseArgs) :
            Base(std::forward<BaseArgs>(in_baseArgs)...),
            m_left(std::move(in_left), SOURCE_FILE, __LINE__),
            m_right(std::move(in_right), SOURCE_FILE, __LINE__)
        {
            m_left.Attach(this);
            m_right.Attach(this);
        }

        // The variadic constructor needs at least two arguments, so it cannot compete with this
        // one for a copy and needs no guard such as AENodeListT has.
        AEBinaryExprT(const AEBinaryExprT& in_other) :
            Base(in_other), m_left(in_other.m_left), m_right(in_other.m_right)
        {
            // The copied operands are new nodes whose parent is null, so each must be linked to
            // this node, not to in_other.
            m_left.Attach(this);
            m_right.Attach(this);
        }

    private:
        typedef AEOperandSlot<Left, LeftHolder> LeftSlot;
        typedef AEOperandSlot<Right, RightHolder> RightSlot;

        static constexpr const char* SOURCE_FILE = "Include/SQLEngine/AETree/AEBinaryExprT";

        LeftSlot m_left;
        RightSlot m_right;
    };
}
}

#endif
