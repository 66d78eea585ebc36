#ifndef VIREO_SQLENGINE_ETUNARYEXPRT_H
#define VIREO_SQLENGINE_ETUNARYEXPRT_H

#include <utility>

#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"

namespace Vireo
{
namespace SQLEngine
{
    class ETNode;

    // A node of kind Base with exactly one child of kind Child, held by
    // Holder (AutoPtr or SharedPtr of Child) from the constructor on, also
    // when the constructor then raises. The holder deletes or releases it.
    template <typename Base, typename Child, typename Holder>
    class ETUnaryExprT : public Base
    {
    public:
        vireo_uint32 GetChildCount() const override
        {
            return 1;
        }

        // Index 0 is the child; another raises SEInvalidArgumentException.
        ETNode* GetChild(vireo_uint32 in_index) override
        {
            if (0 != in_index)
            {
                SE_THROW_INVALID_ARG(SOURCE_FILE);
            }
            return m_operand.Get();
        }

        Child* GetOperand() const
        {
            return m_operand.Get();
        }

    protected:
        // A null child raises SEInvalidArgumentException.
        template <typename... BaseArgs>
        explicit ETUnaryExprT(Holder in_operand, BaseArgs&&... in_baseArgs) :
            Base(std::forward<BaseArgs>(in_baseArgs)...), m_operand(std::move(in_operand))
        {
            if (m_operand.IsNull())
            {
                SE_THROW_INVALID_ARG(SOURCE_FILE);
            }
        }

        Holder m_operand;

    private:
        static constexpr const char* SOURCE_FILE = "Include/SQLEngine/Executor/ETree/ETUnaryExprT";
    };
}
}

#endif
