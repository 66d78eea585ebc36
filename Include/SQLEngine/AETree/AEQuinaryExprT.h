#ifndef VIREO_SQLENGINE_AEQUINARYEXPRT_H
#define VIREO_SQLENGINE_AEQUINARYEXPRT_H

#include <utility>

#include "SQLEngine/AETree/AEOperandSlot.h"

namespace Vireo
{
namespace SQLEngine
{
    // The shape of a node with five operands (children 0 to 4), each held
    // as AEUnaryExprT holds its one; the second and third are taken and set.
    template <typename Base, typename First, typename Second, typename Third, typename Fourth,
              typename Fifth, typename FirstHolder, typename SecondHolder, typename ThirdHolder,
              typename FourthHolder, typename FifthHolder>
    class AEQuinaryExprT : public Base
    {
    public:
        vireo_uint32 GetChildCount() const override
        {
            return 5;
        }

        AENode* GetChild(vireo_uint32 in_index) override
        {
            return const_cast<AENode*>(static_cast<const AEQuinaryExprT*>(this)->GetChild(in_index));
        }

        const AENode* GetChild(vireo_uint32 in_index) const override
        {
            AECheckChildIndex(in_index, 5, SOURCE_FILE, __LINE__);
            switch (in_index)
            {
                case 0:
                    return m_first.Get();
                case 1:
                    return m_second.Get();
                case 2:
                    return m_third.Get();
                case 3:
                    return m_fourth.Get();
                default:
                    return m_fifth.Get();
            }
        }

        void GetDirectDependencies(std::vector<AENode*>& out_dependencies) override
        {
            for (vireo_uint32 i = 0; i < 5; ++i)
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

        Fourth* GetFourthOperand() const
        {
            return m_fourth.Get();
        }

        Fifth* GetFifthOperand() const
        {
            return m_fifth.Get();
        }

        virtual SecondHolder TakeSecondOperand()
        {
            return m_second.Take("TakeSecondOperand", SOURCE_FILE, __LINE__);
        }

        virtual void SetSecondOperand(SecondHolder in_operand)
        {
            m_second.Set(std::move(in_operand), this, "SetSecondOperand", SOURCE_FILE, __LINE__);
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
        SecondHolder ReplaceSecondOperand(SecondHolder in_operand)
        {
            AEOperandSlot<Second, SecondHolder>::RequireOperand(in_operand, SOURCE_FILE, __LINE__);
            SecondHolder old = TakeSecondOperand();
            SetSecondOperand(std::move(in_operand));
            return old;
        }

        ThirdHolder ReplaceThirdOperand(ThirdHolder in_operand)
        {
            AEOperandSlot<Third, ThirdHolder>::RequireOperand(in_operand, SOURCE_FILE, __LINE__);
            ThirdHolder old = TakeThirdOperand();
            SetThirdOperand(std::move(in_operand));
            return old;
        }

    protected:
        template <typename... BaseArgs>
        AEQuinaryExprT(FirstHolder in_first, SecondHolder in_second, ThirdHolder in_third,
                       FourthHolder in_fourth, FifthHolder in_fifth, BaseArgs&&... in_baseArgs) :
            Base(std::forward<BaseArgs>(in_baseArgs)...),
            m_first(std::move(in_first), SOURCE_FILE, __LINE__),
            m_second(std::move(in_second), SOURCE_FILE, __LINE__),
            m_third(std::move(in_third), SOURCE_FILE, __LINE__),
            m_fourth(std::move(in_fourth), SOURCE_FILE, __LINE__),
            m_fifth(std::move(in_fifth), SOURCE_FILE, __LINE__)
        {
            AttachAll();
        }

        AEQuinaryExprT(const AEQuinaryExprT& in_other) :
            Base(in_other), m_first(in_other.m_first), m_second(in_other.m_second),
            m_third(in_other.m_third), m_fourth(in_other.m_fourth), m_fifth(in_other.m_fifth)
        {
            AttachAll();
        }

    private:
        static constexpr const char* SOURCE_FILE = "Include/SQLEngine/AETree/AEQuinaryExprT";

        void AttachAll()
        {
            m_first.Attach(this);
            m_second.Attach(this);
            m_third.Attach(this);
            m_fourth.Attach(this);
            m_fifth.Attach(this);
        }

        AEOperandSlot<First, FirstHolder> m_first;
        AEOperandSlot<Second, SecondHolder> m_second;
        AEOperandSlot<Third, ThirdHolder> m_third;
        AEOperandSlot<Fourth, FourthHolder> m_fourth;
        AEOperandSlot<Fifth, FifthHolder> m_fifth;
    };
}
}

#endif
