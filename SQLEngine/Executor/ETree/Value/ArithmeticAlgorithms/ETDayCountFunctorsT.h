#ifndef VIREO_SQLENGINE_ETDAYCOUNTFUNCTORST_H
#define VIREO_SQLENGINE_ETDAYCOUNTFUNCTORST_H

#include <limits>
#include <type_traits>

#include "SQLEngine/Executor/ETree/Value/ArithmeticAlgorithms/ETAddFunctorT.h"
#include "SQLEngine/Executor/ETree/Value/ArithmeticAlgorithms/ETArithFunctorBaseT.h"
#include "SQLEngine/Executor/ETree/Value/ArithmeticAlgorithms/ETSubtractFunctorT.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZTimestamp.h"

namespace Vireo
{
namespace SQLEngine
{
    // A date or timestamp T moved by a whole-day count N, always the right
    // operand. The calendar is the value type's; this picks the operation
    // and widens the count, by its own signedness.
    template <typename T, typename N, SEArithmeticExprType OP>
    class ETDayCountFunctorT : public ETArithFunctorBaseT<T, T, N>
    {
        static_assert(std::is_integral<N>::value, "a whole-day count");

    public:
        ETDayCountFunctorT(Support::DataRequest& in_leftData, Support::DataRequest& in_rightData) :
            ETArithFunctorBaseT<T, T, N>(in_leftData, in_rightData)
        {
        }

        bool operator()(Support::DataRequest& io_result)
        {
            if (this->SetNullIfOperandNull(io_result))
            {
                return false;
            }
            const vireo_int64 days = WidenedCount(*this->m_rightBuffer);
            // Computed apart, so that a refused move leaves the result as it was.
            const T moved = (SE_ARITH_ADDITION == OP) ? (*this->m_leftBuffer + days) : (*this->m_leftBuffer - days);
            *static_cast<T*>(io_result.GetSqlData()->GetBuffer()) = moved;
            return false;
        }

    private:
        // An unsigned count above the largest signed one moves by that, which
        // no valid date survives: the move is refused rather than wrapped
        // into a backward one.
        static vireo_int64 WidenedCount(N in_count)
        {
            if constexpr (std::is_unsigned<N>::value)
            {
                const vireo_uint64 count = in_count;
                const vireo_uint64 largest = static_cast<vireo_uint64>(std::numeric_limits<vireo_int64>::max());
                return static_cast<vireo_int64>((count > largest) ? largest : count);
            }
            else
            {
                return static_cast<vireo_int64>(in_count);
            }
        }
    };

    // The days from the right date-time to the left one, positive when the
    // left is later; only the date parts count. Each side is read as the
    // type its holder stores. A DATE left compares dates, so a timestamp
    // right is taken by its date part; a TIMESTAMP left compares timestamps,
    // so a date right is taken at midnight.
    template <typename TLeft, typename TRight>
    class ETDateDifferenceFunctorT : public ETArithFunctorBaseT<double, TLeft, TRight>
    {
    public:
        ETDateDifferenceFunctorT(Support::DataRequest& in_leftData, Support::DataRequest& in_rightData) :
            ETArithFunctorBaseT<double, TLeft, TRight>(in_leftData, in_rightData)
        {
        }

        bool operator()(Support::DataRequest& io_result)
        {
            if (this->SetNullIfOperandNull(io_result))
            {
                return false;
            }
            double days = 0.0;
            if constexpr (std::is_same<TLeft, TRight>::value)
            {
                days = *this->m_leftBuffer - *this->m_rightBuffer;
            }
            else
            {
                days = *this->m_leftBuffer - AsOtherType(*this->m_rightBuffer);
            }
            *static_cast<double*>(io_result.GetSqlData()->GetBuffer()) = days;
            return false;
        }

    private:
        // Field by field: the constructors would validate what the
        // difference of the left type does not.
        static Support::ZUZDate AsOtherType(const Support::ZUZTimestamp& in_value)
        {
            Support::ZUZDate date;
            date.Year = in_value.Year;
            date.Month = in_value.Month;
            date.Day = in_value.Day;
            return date;
        }

        static Support::ZUZTimestamp AsOtherType(const Support::ZUZDate& in_value)
        {
            Support::ZUZTimestamp timestamp;
            timestamp.Year = in_value.Year;
            timestamp.Month = in_value.Month;
            timestamp.Day = in_value.Day;
            timestamp.Hour = 0;
            timestamp.Minute = 0;
            timestamp.Second = 0;
            timestamp.Fraction = 0;
            return timestamp;
        }
    };

#define VIREO_ET_DAY_COUNT_FUNCTOR(in_functor, T, OP)                                            \
    template <typename N>                                                                        \
    class in_functor<T, T, N> final : public ETDayCountFunctorT<T, N, OP>                        \
    {                                                                                            \
    public:                                                                                      \
        using ETDayCountFunctorT<T, N, OP>::ETDayCountFunctorT;                                  \
    };

    VIREO_ET_DAY_COUNT_FUNCTOR(ETAddFunctorT, Support::ZUZDate, SE_ARITH_ADDITION)
    VIREO_ET_DAY_COUNT_FUNCTOR(ETSubtractFunctorT, Support::ZUZDate, SE_ARITH_SUBTRACTION)
    VIREO_ET_DAY_COUNT_FUNCTOR(ETAddFunctorT, Support::ZUZTimestamp, SE_ARITH_ADDITION)
    VIREO_ET_DAY_COUNT_FUNCTOR(ETSubtractFunctorT, Support::ZUZTimestamp, SE_ARITH_SUBTRACTION)

#undef VIREO_ET_DAY_COUNT_FUNCTOR

#define VIREO_ET_DATE_DIFFERENCE_FUNCTOR(L, R)                                                   \
    template <>                                                                                  \
    class ETSubtractFunctorT<double, L, R> final : public ETDateDifferenceFunctorT<L, R>         \
    {                                                                                            \
    public:                                                                                      \
        using ETDateDifferenceFunctorT<L, R>::ETDateDifferenceFunctorT;                          \
    };

    VIREO_ET_DATE_DIFFERENCE_FUNCTOR(Support::ZUZDate, Support::ZUZDate)
    VIREO_ET_DATE_DIFFERENCE_FUNCTOR(Support::ZUZDate, Support::ZUZTimestamp)
    VIREO_ET_DATE_DIFFERENCE_FUNCTOR(Support::ZUZTimestamp, Support::ZUZDate)
    VIREO_ET_DATE_DIFFERENCE_FUNCTOR(Support::ZUZTimestamp, Support::ZUZTimestamp)

#undef VIREO_ET_DATE_DIFFERENCE_FUNCTOR
}
}

#endif
