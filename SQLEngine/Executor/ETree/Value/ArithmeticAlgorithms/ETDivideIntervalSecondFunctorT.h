#ifndef VIREO_SQLENGINE_ETDIVIDEINTERVALSECONDFUNCTORT_H
#define VIREO_SQLENGINE_ETDIVIDEINTERVALSECONDFUNCTORT_H

#include "SQLEngine/Executor/ETree/Value/ArithmeticAlgorithms/ETIntervalOperatorUtils.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"

namespace Vireo
{
namespace SQLEngine
{
    // An interval with seconds divided by a number N (result and left the
    // class I). The node has already given NULL for a NULL operand; the
    // divisor's zero test comes first, then a NaN is refused and an infinity
    // gives zero; every other divisor divides as the body does.
    template <typename TResult, typename TLeft, typename TRight>
    class ETDivideIntervalSecondFunctorT : public ETIntervalSecondScaleT<TResult, TLeft, TRight, SE_ARITH_DIVISION>
    {
        using ETIntervalOperandsT<TLeft, TRight>::m_leftData;
        using ETIntervalOperandsT<TLeft, TRight>::m_leftBuffer;
        using ETIntervalOperandsT<TLeft, TRight>::m_rightBuffer;

    public:
        // A holder without a buffer fails an assertion.
        ETDivideIntervalSecondFunctorT(Support::DataRequest& in_leftData, Support::DataRequest& in_rightData) :
            ETIntervalSecondScaleT<TResult, TLeft, TRight, SE_ARITH_DIVISION>(in_leftData, in_rightData)
        {
            VIREO_ASSERT(m_leftBuffer);
            VIREO_ASSERT(m_rightBuffer);
        }

        bool operator()(Support::DataRequest& io_result)
        {
            const TRight& divisor = *m_rightBuffer;
            if (ETIntervalOperatorUtils::IsZeroDivisor(divisor))
            {
                SETHROW(SESqlErrorException(SE_ERR_DIVISION_BY_ZERO));
            }
            if (ETIntervalOperatorUtils::IsInfiniteDivisor(divisor))
            {
                ETStoreIntervalResult(TResult(), io_result);
                return false;
            }
            VIREO_ASSERT(m_leftData.GetSqlData()->GetMetadata()->IsIntervalType());
            return this->Store(io_result);
        }
    };
}
}

#endif
