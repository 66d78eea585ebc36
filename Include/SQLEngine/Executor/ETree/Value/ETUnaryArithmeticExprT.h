#ifndef VIREO_SQLENGINE_ETUNARYARITHMETICEXPRT_H
#define VIREO_SQLENGINE_ETUNARYARITHMETICEXPRT_H

#include <utility>

#include "SQLEngine/Executor/ETree/Value/ETUnaryArithmeticExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    // A built-in negation: the functor F, held by value and bound to the
    // node's operand request, runs inside RetrieveData unless the operand
    // is NULL.
    template <typename F>
    class ETUnaryArithmeticExprT final : public ETUnaryArithmeticExpr
    {
    public:
        ETUnaryArithmeticExprT(const Support::SqlTypeMetadata& in_metadata, Support::SharedPtr<ETValueExpr> in_operand) :
            ETUnaryArithmeticExpr(in_metadata, std::move(in_operand), nullptr), m_arithFunctor(m_operandRequest)
        {
        }

        ~ETUnaryArithmeticExprT() override
        {
        }

        bool RetrieveData(Support::DataRequest& io_request) override
        {
            if (RetrieveOperandIsNull(io_request))
            {
                return false;
            }
            m_arithFunctor(io_request);
            return false;
        }

    private:
        F m_arithFunctor;
    };
}
}

#endif
