#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETTimestampDiffFn.h"

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETTimestampUnit.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "SQLEngine/SESqlErrorType.h"
#include "SQLEngine/SEStrings.h"

using namespace Vireo::Support;

namespace
{
    // The whole seconds from t1 to t2: the day difference of the dates and
    // the time-of-day fields, the fractions left out. At most about 6.3e11
    // in either direction.
    long long calculateDiffInSeconds(const ZUZTimestamp& in_t1, const ZUZTimestamp& in_t2)
    {
        const long long days = static_cast<long long>(in_t2 - in_t1);
        return days * 86400 + (static_cast<long long>(in_t2.Hour) - in_t1.Hour) * 3600 +
               (static_cast<long long>(in_t2.Minute) - in_t1.Minute) * 60 +
               (static_cast<long long>(in_t2.Second) - in_t1.Second);
    }

    // 2 when a's time of day is earlier than b's, 1 when later, 0 when equal.
    int timestampCompareAsTupleHourToFractionalSecond(const ZUZTimestamp& in_a, const ZUZTimestamp& in_b)
    {
        if (in_a.Hour != in_b.Hour)
        {
            return (in_a.Hour < in_b.Hour) ? 2 : 1;
        }
        if (in_a.Minute != in_b.Minute)
        {
            return (in_a.Minute < in_b.Minute) ? 2 : 1;
        }
        if (in_a.Second != in_b.Second)
        {
            return (in_a.Second < in_b.Second) ? 2 : 1;
        }
        if (in_a.Fraction != in_b.Fraction)
        {
            return (in_a.Fraction < in_b.Fraction) ? 2 : 1;
        }
        return 0;
    }

    // A unit count from t1 to t2 less its unfinished last unit: in_order
    // compares t1's position within the unit with t2's (2 earlier, 1 later,
    // 0 the same).
    long long TsDiffCompleted(long long in_count, int in_order)
    {
        if ((in_count > 0) && (1 == in_order))
        {
            return in_count - 1;
        }
        if ((in_count < 0) && (2 == in_order))
        {
            return in_count + 1;
        }
        return in_count;
    }

    // The complete days: the day difference of the dates, less a day not
    // finished by the time of day.
    long long dayDiffHelper(const ZUZTimestamp& in_t1, const ZUZTimestamp& in_t2)
    {
        return TsDiffCompleted(static_cast<long long>(in_t2 - in_t1),
                               timestampCompareAsTupleHourToFractionalSecond(in_t1, in_t2));
    }

    // The year difference stepped toward zero across the missing year 0.
    long long TsDiffYears(const ZUZTimestamp& in_t1, const ZUZTimestamp& in_t2)
    {
        long long years = static_cast<long long>(in_t2.Year) - in_t1.Year;
        if ((in_t1.Year < 0) && (in_t2.Year > 0))
        {
            --years;
        }
        else if ((in_t1.Year > 0) && (in_t2.Year < 0))
        {
            ++years;
        }
        return years;
    }

    // 2 when t1's field is smaller, 1 when greater, 0 when equal.
    int TsDiffCompareField(vireo_uint16 in_field1, vireo_uint16 in_field2)
    {
        return (in_field1 == in_field2) ? 0 : ((in_field1 < in_field2) ? 2 : 1);
    }

    // How t1 lies within its month against t2: day first, then the time of
    // day.
    int TsDiffOrderInMonth(const ZUZTimestamp& in_t1, const ZUZTimestamp& in_t2)
    {
        const int order = TsDiffCompareField(in_t1.Day, in_t2.Day);
        return (0 != order) ? order : timestampCompareAsTupleHourToFractionalSecond(in_t1, in_t2);
    }

    long long calculateDiffInMonths(const ZUZTimestamp& in_t1, const ZUZTimestamp& in_t2)
    {
        const long long months =
            12 * TsDiffYears(in_t1, in_t2) + (static_cast<long long>(in_t2.Month) - in_t1.Month);
        return TsDiffCompleted(months, TsDiffOrderInMonth(in_t1, in_t2));
    }

    // The complete years: month first, then as within the month.
    long long TsDiffCompleteYears(const ZUZTimestamp& in_t1, const ZUZTimestamp& in_t2)
    {
        const int order = TsDiffCompareField(in_t1.Month, in_t2.Month);
        return TsDiffCompleted(TsDiffYears(in_t1, in_t2), (0 != order) ? order : TsDiffOrderInMonth(in_t1, in_t2));
    }

    long long TsDiffProduct(long long in_left, long long in_right)
    {
        long long product = 0;
        if (__builtin_mul_overflow(in_left, in_right, &product))
        {
            Vireo::SQLEngine::ETScalarUtils::ThrowRangeError(Vireo::SQLEngine::SE_TIMESTAMPDIFF_STR);
        }
        return product;
    }

    long long TsDiffSum(long long in_left, long long in_right)
    {
        long long sum = 0;
        if (__builtin_add_overflow(in_left, in_right, &sum))
        {
            Vireo::SQLEngine::ETScalarUtils::ThrowRangeError(Vireo::SQLEngine::SE_TIMESTAMPDIFF_STR);
        }
        return sum;
    }
}

namespace Vireo
{
namespace SQLEngine
{
    ETTimestampDiffFn::ETTimestampDiffFn(Span<const SqlTypeMetadata* const> in_argsMetadata,
                                         AutoPtr<ETValueList> in_arguments) :
        ETTernaryFnT<unsigned char, ZUZTimestamp, ZUZTimestamp>(in_argsMetadata, in_arguments)
    {
    }

    ETTimestampDiffFn::~ETTimestampDiffFn()
    {
    }

    vireo_wstring ETTimestampDiffFn::GetLogString() const
    {
        return vireo_wstring(L"ETTimestampDiffFn");
    }

    bool ETTimestampDiffFn::RetrieveData(DataRequest& io_request)
    {
        const bool unitIsNull = ETScalarUtils::RetrieveArgument(*m_firstArg, m_firstData);
        const bool firstIsNull = ETScalarUtils::RetrieveArgument(*m_secondArg, m_secondData);
        const bool secondIsNull = ETScalarUtils::RetrieveArgument(*m_thirdArg, m_thirdData);
        if (unitIsNull || firstIsNull || secondIsNull)
        {
            return ETScalarUtils::DeliverNull(io_request);
        }
        const ZUZTimestamp& t1 = *m_secondTypeData;
        const ZUZTimestamp& t2 = *m_thirdTypeData;
        long long result = 0;
        switch (ETDecodeTimestampUnit(*m_firstData.GetSqlData()))
        {
            case ET_TSI_DAY: result = dayDiffHelper(t1, t2); break;
            case ET_TSI_HOUR: result = calculateDiffInSeconds(t1, t2) / 3600; break;
            case ET_TSI_MINUTE: result = calculateDiffInSeconds(t1, t2) / 60; break;
            case ET_TSI_YEAR: result = TsDiffCompleteYears(t1, t2); break;
            case ET_TSI_MONTH: result = calculateDiffInMonths(t1, t2); break;
            case ET_TSI_SECOND: result = calculateDiffInSeconds(t1, t2); break;
            case ET_TSI_WEEK: result = dayDiffHelper(t1, t2) / 7; break;
            case ET_TSI_QUARTER: result = calculateDiffInMonths(t1, t2) / 3; break;
            case ET_TSI_FRAC_SECOND:
                result = TsDiffSum(TsDiffProduct(calculateDiffInSeconds(t1, t2), 1000000000),
                                   static_cast<long long>(t2.Fraction) - t1.Fraction);
                break;
            case ET_TSI_NONE: SETHROW(SESqlErrorException(SE_ERR_INVALID_FIRST_ARG_FOR_TSDIFF));
        }
        return ETScalarUtils::DeliverValue(io_request, result);
    }
}
}
