#ifndef VIREO_SQLENGINE_AETERNARYEXPRT_H
#define VIREO_SQLENGINE_AETERNARYEXPRT_H

#include <utility>

#include "SQLEngine/AETree/AEOperandSlot.h"

namespace Vireo
{
namespace SQLEngine
{
    // The shape of a node with three operands (children 0 to 2), each held
    // as AEUnaryExprT holds its one; only the third is taken and set.
    template <typename Base, typename First, typename Second, typename Third, typename FirstHolder,
              typename SecondHolder, typename ThirdHolder>
    class AETernaryExprT : public Base
    {
    public:
        vireo_uint32 GetChildCount() const override
        {
            return 3;
        }

        AENode* GetChild(vireo_uint32 in_index) override
        {
            return const_cast<AENode*>(static_cast<const AETernaryExprT*>(this)->GetChild(in_index));
        }

        const AENode* GetChild(vireo_uint32 in_index) const override
        {
            AECheckChildIndex(in_index, 3, SOURCE_FILE, __LINE__);
            switch (in_index)
            {
                case 0:
                    return m_first.Get();
                case 1:
                    return m_second.Get();
                default:
                    return m_third.Get();
            }
        }

        void GetDirectDependencies(std::vector<AENode*>& out_dependencies) override
        {
            for (vireo_uint32 i = 0; i < 3; ++i)
            {
                if (nullptr != GetChild(i))
                {
                    out_dependencies.push_back(GetChild(i));
                }
            }
        }

        First* GetFirstOperand() const
        {
            return m_first.Get();
        }

        Second* GetSecondOperand() const
        {
            return m_second.Get();
        }

        Third* GetThirdOperand() const
        {
            return m_third.Get();
        }

        virtual ThirdHolder TakeThirdOperand()
        {
            return m_third.Take("TakeThirdOperand", SOURCE_FILE, __LINE__);
        }

        virtual void SetThirdOperand(ThirdHolder in_operand)
        {
            m_third.Set(std::move(in_operand), this, "SetThirdOperand", SOURCE_FILE, __LINE__);
        }

        // As AEUnaryExprT::ReplaceOperand.
        ThirdHolder ReplaceThirdOperand(ThirdHolder in_operand)
        {
            AEOperandSlot<Third, ThirdHolder>::RequireOperand(in_operand, SOURCE_FILE, __LINE__);
            ThirdHolder old = TakeThirdOperand();
            SetThirdOperand(std::move(in_operand));
            return old;
        }

    protected:
        template <typename... BaseArgs>
        AETernaryExprT(FirstHolder in_first, SecondHolder in_second, ThirdHolder in_third,
                       BaseArgs&&... in_baseArgs) :
            Base(std::forward<BaseArgs>(in_baseArgs)...),
            m_first(std::move(in_first), SOURCE_FILE, __LINE__),
            m_second(std::move(in_second), SOURCE_FILE, __LINE__),
            m_third(std::move(in_third), SOURCE_FILE, __LINE__)
        {
            AttachAll();
        }

        AETernaryExprT(const AETernaryExprT& in_other) :
            Base(in_other), m_first(in_other.m_first), m_second(in_other.m_second),
            m_third(in_other.m_third)
        {
            AttachAll();
        }

    private:
        static constexpr const char* SOURCE_FILE = "Include/SQLEngine/AETree/AETernaryExprT";

        void AttachAll()
        {
            m_first.Attach(this);
            m_second.Attach(this);
            m_third.Attach(this);
        }

        AEOperandSlot<First, FirstHolder> m_first;
        AEOperandSlot<Second, SecondHolder> m_second;
        AEOperandSlot<Third, ThirdHolder> m_third;
    };
}
}

#endif
