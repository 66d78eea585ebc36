/*
 * Adds a signed number of units, from fractions of a second to years, to a timestamp. RetrieveData
 * copies the timestamp into the result buffer and starts at the field of the given unit; a field
 * that overflows hands its carry to the next larger one, up to the year. The count's own storage,
 * *m_secondTypeData, is the channel between these steps: each method reads its step from it and
 * overwrites it with the carry before calling the next. It therefore no longer holds the argument
 * once a carry has occurred.
 */
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETTimestampAddFn.h"

#include <vector>

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETTimestampUnit.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "SQLEngine/SESqlErrorType.h"
#include "SQLEngine/SEStrings.h"
#include "Support/NumberConverter.h"
#include "Support/ZUZDate.h"

using namespace Vireo::Support;

namespace
{
    using Vireo::SQLEngine::ETScalarUtils::ThrowRangeError;

    const char* const TIMESTAMP_ADD_FN_FILE = "Executor/ETree/Value/ScalarFunctions/ETTimestampAddFn";

    const long long TSADD_LOWEST_YEAR = -9999;
    const long long TSADD_HIGHEST_YEAR = 9999;

    // Signed overflow is undefined in C++, so the builtin detects it and the range error is raised
    // in place of a wrapped sum.
    long long TsAddSum(long long in_left, long long in_right)
    {
        long long sum = 0;
        if (__builtin_add_overflow(in_left, in_right, &sum))
        {
            ThrowRangeError(Vireo::SQLEngine::SE_TIMESTAMPADD_STR);
        }
        return sum;
    }

    long long TsAddProduct(long long in_left, long long in_right)
    {
        long long product = 0;
        if (__builtin_mul_overflow(in_left, in_right, &product))
        {
            ThrowRangeError(Vireo::SQLEngine::SE_TIMESTAMPADD_STR);
        }
        return product;
    }

    // The quotient rounded down and the remainder in 0 ... in_divisor - 1,
    // without forming a product that could leave 64 bits.
    void TsAddFloorDivide(long long in_value, long long in_divisor, long long& out_quotient, long long& out_remainder)
    {
        out_quotient = in_value / in_divisor;
        out_remainder = in_value % in_divisor;
        // C++ division rounds towards zero, so a negative remainder is moved up by one divisor:
        // -61 by 60 gives -1 and -1 at first, then -2 and 59.
        if (out_remainder < 0)
        {
            out_remainder += in_divisor;
            --out_quotient;
        }
    }

    // One time field plus the carry io_carry: within 0 ... in_modulus - 1 the
    // field takes the sum and false is returned; otherwise the field takes
    // the floor remainder, io_carry the floor quotient, and true tells the
    // next larger field to take it.
    template <typename F>
    bool TsAddCarryField(F& io_field, long long in_modulus, long long& io_carry)
    {
        // The old carry is used up here before it is replaced: second 50 plus 75 is 125 and leaves
        // 5 with carry 2, while second 10 minus 15 is -5 and leaves 55 with carry -1.
        const long long value = TsAddSum(io_field, io_carry);
        if ((0 <= value) && (value < in_modulus))
        {
            io_field = static_cast<F>(value);
            return false;
        }
        long long remainder = 0;
        TsAddFloorDivide(value, in_modulus, io_carry, remainder);
        io_field = static_cast<F>(remainder);
        return true;
    }

    // The month's length; a month outside 1 ... 12 only comes with a broken
    // timestamp and would read past the table.
    long long TsAddDaysOfMonth(vireo_int16 in_year, vireo_uint16 in_month)
    {
        ET_SCALAR_FN_ASSERT((1 <= in_month) && (in_month <= 12), "GetNumberDays", TIMESTAMP_ADD_FN_FILE);
        return ZUZDate::GetNumberDays(in_year, in_month);
    }

    // A day past the month's end after a month or year step is moved back
    // to it.
    void TsAddClampDay(ZUZTimestamp& io_timestamp)
    {
        // Days up to 27 exist in every month, so they need no look-up.
        if (io_timestamp.Day > 27)
        {
            const long long last = TsAddDaysOfMonth(io_timestamp.Year, io_timestamp.Month);
            if (io_timestamp.Day > last)
            {
                io_timestamp.Day = static_cast<vireo_uint16>(last);
            }
        }
    }
}

namespace Vireo
{
namespace SQLEngine
{
    ETTimestampAddFn::ETTimestampAddFn(Span<const SqlTypeMetadata* const> in_argsMetadata,
                                       AutoPtr<ETValueList> in_arguments) :
        ETTernaryFnT<unsigned char, long long, ZUZTimestamp>(in_argsMetadata, in_arguments)
    {
    }

    ETTimestampAddFn::~ETTimestampAddFn()
    {
    }

    vireo_wstring ETTimestampAddFn::GetLogString() const
    {
        return vireo_wstring(L"ETTimestampAddFn");
    }

    bool ETTimestampAddFn::RetrieveData(DataRequest& io_request)
    {
        const bool unitIsNull = ETScalarUtils::RetrieveArgument(*m_firstArg, m_firstData);
        const bool countIsNull = ETScalarUtils::RetrieveArgument(*m_secondArg, m_secondData);
        const bool timestampIsNull = ETScalarUtils::RetrieveArgument(*m_thirdArg, m_thirdData);
        if (unitIsNull || countIsNull || timestampIsNull)
        {
            return ETScalarUtils::DeliverNull(io_request);
        }
        // The steps below work in place on this copy in the caller's buffer, not on the argument.
        ZUZTimestamp& result = *static_cast<ZUZTimestamp*>(io_request.GetSqlData()->GetBuffer());
        result = *m_thirdTypeData;
        switch (ETDecodeTimestampUnit(*m_firstData.GetSqlData()))
        {
            case ET_TSI_DAY: AdjustDay(result); break;
            case ET_TSI_HOUR: AdjustHour(result); break;
            case ET_TSI_MINUTE: AdjustMinute(result); break;
            case ET_TSI_YEAR: AdjustYear(result); break;
            case ET_TSI_MONTH: AdjustMonth(result); break;
            case ET_TSI_SECOND: AdjustSecond(result); break;
            case ET_TSI_WEEK: AddWeek(result); break;
            case ET_TSI_QUARTER: AddQuarter(result); break;
            case ET_TSI_FRAC_SECOND: AdjustFraction(result); break;
            case ET_TSI_NONE: SETHROW(SESqlErrorException(SE_ERR_INVALID_FIRST_ARG_FOR_TSADD));
        }
        return false;
    }

    // Nanoseconds, whatever the result's precision.
    void ETTimestampAddFn::AdjustFraction(ZUZTimestamp& io_timestamp)
    {
        if (TsAddCarryField(io_timestamp.Fraction, 1000000000, *m_secondTypeData))
        {
            AdjustSecond(io_timestamp);
        }
    }

    void ETTimestampAddFn::AdjustSecond(ZUZTimestamp& io_timestamp)
    {
        if (TsAddCarryField(io_timestamp.Second, 60, *m_secondTypeData))
        {
            AdjustMinute(io_timestamp);
        }
    }

    void ETTimestampAddFn::AdjustMinute(ZUZTimestamp& io_timestamp)
    {
        if (TsAddCarryField(io_timestamp.Minute, 60, *m_secondTypeData))
        {
            AdjustHour(io_timestamp);
        }
    }

    void ETTimestampAddFn::AdjustHour(ZUZTimestamp& io_timestamp)
    {
        // From here on the carry counts days, which have no fixed modulus, so AdjustDay walks the
        // calendar instead of dividing.
        if (TsAddCarryField(io_timestamp.Hour, 24, *m_secondTypeData))
        {
            AdjustDay(io_timestamp);
        }
    }

    // Month by month: the year check of the month steps ends a walk that
    // leaves -9999 ... 9999, about 240,000 months at most.
    void ETTimestampAddFn::AdjustDay(ZUZTimestamp& io_timestamp)
    {
        long long& carry = *m_secondTypeData;
        // Kept in a local variable during the walk, because the month steps may clamp the Day
        // field and reuse the carry.
        long long day = TsAddSum(io_timestamp.Day, carry);
        if (day >= 1)
        {
            // 30 January 2023 plus 40 days starts as day 70, becomes day 39 of February after
            // taking off 31, and ends as 11 March after taking off 28.
            for (long long last = TsAddDaysOfMonth(io_timestamp.Year, io_timestamp.Month); day > last;
                 last = TsAddDaysOfMonth(io_timestamp.Year, io_timestamp.Month))
            {
                day -= last;
                // AdjustMonth reads its step from the shared count, which still holds the number
                // of days when the walk begins.
                carry = 1;
                AdjustMonth(io_timestamp);
            }
        }
        else
        {
            do
            {
                carry = -1;
                AdjustMonth(io_timestamp);
                // The length added is that of the month just entered: 1 March 2024 minus one day
                // is day 0, and February's 29 make it 29 February.
                day += TsAddDaysOfMonth(io_timestamp.Year, io_timestamp.Month);
            } while (day < 1);
        }
        // Replaces whatever the clamps of the month steps left in the field; the walk ends with a
        // day that exists in the month reached.
        io_timestamp.Day = static_cast<vireo_uint16>(day);
    }

    void ETTimestampAddFn::AdjustMonth(ZUZTimestamp& io_timestamp)
    {
        long long& carry = *m_secondTypeData;
        const long long month = TsAddSum(io_timestamp.Month, carry);
        if ((1 <= month) && (month <= 12))
        {
            io_timestamp.Month = static_cast<vireo_uint16>(month);
        }
        else
        {
            // Months counted from 0, so that 13 ... 24 are the next year's
            // and 0 is December of the previous one.
            long long fromZero = 0;
            // The quotient goes into the shared count as the number of years for AdjustYear:
            // November plus 5 is 16, counted from zero 15, which gives one year and April.
            TsAddFloorDivide(TsAddSum(month, -1), 12, carry, fromZero);
            // Must be set before the year step, whose clamp looks up the length of this month.
            io_timestamp.Month = static_cast<vireo_uint16>(fromZero + 1);
            AdjustYear(io_timestamp);
        }
        // 31 January plus one month becomes 28 or 29 February.
        TsAddClampDay(io_timestamp);
    }

    // There is no year 0: a step across it goes one year further.
    void ETTimestampAddFn::AdjustYear(ZUZTimestamp& io_timestamp)
    {
        const long long year = io_timestamp.Year;
        // Year 1 minus 1 gives 0 and becomes -1, and year 2 minus 5 gives -3 and becomes -4. The
        // correction by one cannot overflow, as the two operands had opposite signs.
        long long result = TsAddSum(year, *m_secondTypeData);
        if ((year > 0) && (result <= 0))
        {
            --result;
        }
        else if ((year < 0) && (result >= 0))
        {
            ++result;
        }
        // Checked on the 64-bit value, before the cast to 16 bits could turn a distant year into a
        // valid one.
        if ((result < TSADD_LOWEST_YEAR) || (result > TSADD_HIGHEST_YEAR))
        {
            SETHROW(SESqlErrorException(SE_ERR_SCALAR_FN_YEAR_RANGE_ERROR,
                                        std::vector<vireo_wstring>{ NumberConverter::ConvertInt64ToWString(result) }));
        }
        io_timestamp.Year = static_cast<vireo_int16>(result);
        // 29 February 2024 plus one year becomes 28 February 2025.
        TsAddClampDay(io_timestamp);
    }

    // The product is written back to the shared count, where AdjustDay finds it as a number of
    // days; a product beyond 64 bits raises the range error.
    void ETTimestampAddFn::AddWeek(ZUZTimestamp& io_timestamp)
    {
        *m_secondTypeData = TsAddProduct(*m_secondTypeData, 7);
        AdjustDay(io_timestamp);
    }

    // Runs as a step of three months and so takes over its clamp: 31 January plus one quarter is
    // 30 April.
    void ETTimestampAddFn::AddQuarter(ZUZTimestamp& io_timestamp)
    {
        *m_secondTypeData = TsAddProduct(*m_secondTypeData, 3);
        AdjustMonth(io_timestamp);
    }
}
}
