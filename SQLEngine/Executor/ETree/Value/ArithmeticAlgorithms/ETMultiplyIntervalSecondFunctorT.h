#ifndef VIREO_SQLENGINE_ETMULTIPLYINTERVALSECONDFUNCTORT_H
#define VIREO_SQLENGINE_ETMULTIPLYINTERVALSECONDFUNCTORT_H

#include "SQLEngine/Executor/ETree/Value/ArithmeticAlgorithms/ETIntervalOperatorUtils.h"

namespace Vireo
{
namespace SQLEngine
{
    // An interval with seconds times a number N (result and left the class
    // I), the interval always the left operand. A NaN or infinite factor is
    // refused.
    template <typename TResult, typename TLeft, typename TRight>
    class ETMultiplyIntervalSecondFunctorT
        : public ETIntervalSecondScaleT<TResult, TLeft, TRight, SE_ARITH_MULTIPLICATION>
    {
        using ETIntervalOperandsT<TLeft, TRight>::m_leftData;
        using ETIntervalOperandsT<TLeft, TRight>::m_leftBuffer;
        using ETIntervalOperandsT<TLeft, TRight>::m_rightBuffer;

    public:
        // A holder without a buffer fails an assertion.
        ETMultiplyIntervalSecondFunctorT(Support::DataRequest& in_leftData, Support::DataRequest& in_rightData) :
            ETIntervalSecondScaleT<TResult, TLeft, TRight, SE_ARITH_MULTIPLICATION>(in_leftData, in_rightData)
        {
            VIREO_ASSERT(m_leftBuffer);
            VIREO_ASSERT(m_rightBuffer);
        }

        bool operator()(Support::DataRequest& io_result)
        {
            VIREO_ASSERT(m_leftData.GetSqlData()->GetMetadata()->IsIntervalType());
            return this->Store(io_result);
        }
    };
}
}

#endif
