#ifndef VIREO_SQLENGINE_ETBINARYARITHMETICEXPRT_H
#define VIREO_SQLENGINE_ETBINARYARITHMETICEXPRT_H

#include <utility>

#include "SQLEngine/Executor/ETree/Value/ETBinaryArithmeticExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    // A built-in binary operator: the functor F, held by value and bound
    // to the node's operand requests, runs inside RetrieveData. A NULL
    // operand gives NULL before F runs (no zero or range test).
    template <typename F>
    class ETBinaryArithmeticExprT final : public ETBinaryArithmeticExpr
    {
    public:
        // What the base raises; a functor's failed buffer assertion too.
        ETBinaryArithmeticExprT(SEArithmeticExprType in_exprType, const Support::SqlTypeMetadata& in_leftMetadata,
                                Support::SharedPtr<ETValueExpr> in_left,
                                const Support::SqlTypeMetadata& in_rightMetadata,
                                Support::SharedPtr<ETValueExpr> in_right) :
            ETBinaryArithmeticExpr(in_exprType, in_leftMetadata, std::move(in_left), in_rightMetadata,
                                   std::move(in_right), nullptr),
            m_arithFunctor(m_leftRequest, m_rightRequest)
        {
        }

        ~ETBinaryArithmeticExprT() override
        {
        }

        bool RetrieveData(Support::DataRequest& io_request) override
        {
            RetrieveOperands();
            if (SetNullIfOperandNull(io_request))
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
