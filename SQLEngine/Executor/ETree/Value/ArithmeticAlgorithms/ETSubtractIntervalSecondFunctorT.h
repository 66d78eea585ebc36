#ifndef VIREO_SQLENGINE_ETSUBTRACTINTERVALSECONDFUNCTORT_H
#define VIREO_SQLENGINE_ETSUBTRACTINTERVALSECONDFUNCTORT_H

#include "SQLEngine/Executor/ETree/Value/ArithmeticAlgorithms/ETIntervalOperatorUtils.h"

namespace Vireo
{
namespace SQLEngine
{
    // The difference of two intervals of one class with seconds (result, left,
    // right all I), at the fractional precision of the left operand's type.
    // Held only to the class's limit for the leading field, whose refusal
    // leaves the caller's buffer as it was.
    template <typename TResult, typename TLeft, typename TRight>
    class ETSubtractIntervalSecondFunctorT : public ETIntervalSecondSumT<TResult, TLeft, TRight, SE_ARITH_SUBTRACTION>
    {
        using ETIntervalOperandsT<TLeft, TRight>::m_leftBuffer;
        using ETIntervalOperandsT<TLeft, TRight>::m_rightBuffer;

    public:
        // A holder without a buffer fails an assertion.
        ETSubtractIntervalSecondFunctorT(Support::DataRequest& in_leftData, Support::DataRequest& in_rightData) :
            ETIntervalSecondSumT<TResult, TLeft, TRight, SE_ARITH_SUBTRACTION>(in_leftData, in_rightData)
        {
            VIREO_ASSERT(m_leftBuffer);
            VIREO_ASSERT(m_rightBuffer);
        }
    };
}
}

#endif
