/*
 * Splits a total of seconds or months into the fields of an ODBC interval type, rescales
 * fractional seconds between precisions, and writes a finished SQL_INTERVAL_STRUCT. SetFields
 * looks up its units through RangeOf and hands back the leading value in 64 bits beside the 32-bit
 * fields; Deliver accepts a leading value of that width, so one too large for its field can still
 * be noticed. SetFields only returns whether it dropped a remainder, while RescaleFraction and
 * Deliver post their diagnostics to the listener.
 */
#include "Support/IntervalToIntervalTypesConversion.h"

#include <sqlext.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Support/ConversionResult.h"
#include "Support/IConversionListener.h"
#include "Support/IntervalToOtherTypesConversion.h"
#include "Support/NumberConverter.h"
#include "Support/Vireo.h"
#include "Support/ZUZIntervalDefns.h"
#include "Support/vireo_pow.h"

// Deliver copies the members to byte offsets, so the build stops if the layout differs: the type
// at 0, the sign at 4, and the fields at 8, where 20 bytes of day-second fields end exactly at 28.
static_assert(28 == sizeof(SQL_INTERVAL_STRUCT), "ODBC interval structure");
static_assert(4 == offsetof(SQL_INTERVAL_STRUCT, interval_sign), "ODBC interval sign");
static_assert(8 == offsetof(SQL_INTERVAL_STRUCT, intval), "ODBC interval fields");
static_assert(20 == sizeof(SQL_DAY_SECOND_STRUCT), "ODBC day-second fields");

namespace Vireo
{
namespace Support
{
namespace
{
    // The first and the last field of a type, as indexes into its family's
    // units: day, hour, minute, second in seconds, or year, month in months.
    struct FieldRange
    {
        // Both indexes are inclusive, and they are equal for a single-field type.
        int m_first;
        int m_last;
        const vireo_uint64* m_units;
    };

    const vireo_uint64 DAY_TIME_UNITS[] = {86400, 3600, 60, 1};
    const vireo_uint64 YEAR_MONTH_UNITS[] = {12, 1};

    // HOUR TO SECOND gives {1, 3}: its leading unit is 3600 and its finest unit is 1.
    FieldRange RangeOf(SQLINTERVAL in_type)
    {
        switch (in_type)
        {
            case SQL_IS_YEAR:
                return {0, 0, YEAR_MONTH_UNITS};
            case SQL_IS_MONTH:
                return {1, 1, YEAR_MONTH_UNITS};
            case SQL_IS_YEAR_TO_MONTH:
                return {0, 1, YEAR_MONTH_UNITS};
            case SQL_IS_DAY:
                return {0, 0, DAY_TIME_UNITS};
            case SQL_IS_HOUR:
                return {1, 1, DAY_TIME_UNITS};
            case SQL_IS_MINUTE:
                return {2, 2, DAY_TIME_UNITS};
            case SQL_IS_SECOND:
                return {3, 3, DAY_TIME_UNITS};
            case SQL_IS_DAY_TO_HOUR:
                return {0, 1, DAY_TIME_UNITS};
            case SQL_IS_DAY_TO_MINUTE:
                return {0, 2, DAY_TIME_UNITS};
            case SQL_IS_DAY_TO_SECOND:
                return {0, 3, DAY_TIME_UNITS};
            case SQL_IS_HOUR_TO_MINUTE:
                return {1, 2, DAY_TIME_UNITS};
            case SQL_IS_HOUR_TO_SECOND:
                return {1, 3, DAY_TIME_UNITS};
            case SQL_IS_MINUTE_TO_SECOND:
                return {2, 3, DAY_TIME_UNITS};
        }
        // If execution goes on past the assertion, the range of DAY still gives SetFields valid
        // indexes and a divisor that is not zero.
        VIREO_ASSERT(!"an ODBC interval type");
        return {0, 0, DAY_TIME_UNITS};
    }
}

    // in_total is a magnitude in seconds or months, matching the family of in_type. For DAY TO
    // MINUTE, 93784 seconds keeps 93780 and yields day 1, hour 2, minute 3; the 4 seconds left
    // over make the result true.
    bool IntervalToIntervalTypesConversion::SetFields(vireo_uint64 in_total, SQLINTERVAL in_type,
                                                      vireo_uint32 (&out_fields)[4],
                                                      vireo_uint64& out_leading)
    {
        const FieldRange range = RangeOf(in_type);
        const vireo_uint64 finest = range.m_units[range.m_last];
        const vireo_uint64 kept = in_total - (in_total % finest);
        out_fields[0] = out_fields[1] = out_fields[2] = out_fields[3] = 0;
        // The leading field takes everything above it: 93784 seconds as HOUR is 26, not 2. The
        // cast below keeps only the low 32 bits, so out_leading carries the full value for the
        // range check.
        out_leading = kept / range.m_units[range.m_first];
        out_fields[range.m_first] = static_cast<vireo_uint32>(out_leading);
        // The remainder below the previous unit, counted in this unit: 93780 % 86400 is 7380, and
        // 7380 / 3600 is hour 2. Fields outside the range stay zero.
        for (int i = range.m_first + 1; i <= range.m_last; ++i)
        {
            out_fields[i] =
                static_cast<vireo_uint32>((kept % range.m_units[i - 1]) / range.m_units[i]);
        }
        return kept != in_total;
    }

    // Raising the precision multiplies, so 123 at precision 3 becomes 123000 at 6. Lowering it
    // cuts without rounding: 123456 at 6 becomes 123 at 3, and the lost 456 posts a warning. Lost
    // zeros post nothing.
    vireo_uint32 IntervalToIntervalTypesConversion::RescaleFraction(
        vireo_uint32 in_fraction, bool in_isNegative, vireo_int16 in_sourcePrecision,
        vireo_int16 in_targetPrecision, IConversionListener& in_listener)
    {
        VIREO_ASSERT((0 <= in_sourcePrecision) &&
                     (in_sourcePrecision <= ZUZ_INTERVAL_MAX_FRACTION_PRECISION));
        VIREO_ASSERT((0 <= in_targetPrecision) &&
                     (in_targetPrecision <= ZUZ_INTERVAL_MAX_FRACTION_PRECISION));
        if (in_sourcePrecision <= in_targetPrecision)
        {
            // 64-bit product; a fraction beyond its precision keeps its low
            // 32 bits.
            return static_cast<vireo_uint32>(in_fraction *
                                              vireo_pow10(in_targetPrecision - in_sourcePrecision));
        }
        const vireo_uint64 divisor = vireo_pow10(in_sourcePrecision - in_targetPrecision);
        if (0 != (in_fraction % divisor))
        {
            IntervalToOtherTypesConversion::PostFractionalTruncationWarning(in_isNegative,
                                                                            in_listener);
        }
        return static_cast<vireo_uint32>(in_fraction / divisor);
    }

    // The length is set even for a null target, and the structure is already written when a
    // diagnostic is posted.
    void IntervalToIntervalTypesConversion::Deliver(SQLINTERVAL in_type, bool in_isNegative,
                                                    const void* in_fields,
                                                    std::size_t in_fieldsSize, bool in_isTruncated,
                                                    vireo_uint64 in_leading,
                                                    vireo_int32 in_leadingPrecision,
                                                    void* in_target, SQLLEN& io_targetLength,
                                                    IConversionListener& in_listener)
    {
        io_targetLength = static_cast<SQLLEN>(sizeof(SQL_INTERVAL_STRUCT));
        if (nullptr != in_target)
        {
            // Composed byte by byte, so the padding is zero for certain; the
            // application's buffer carries no alignment promise.
            unsigned char bytes[sizeof(SQL_INTERVAL_STRUCT)] = {};
            const SQLINTERVAL type = in_type;
            const SQLSMALLINT sign = in_isNegative ? SQL_TRUE : SQL_FALSE;
            // A larger source would run past the end of the local structure; a smaller one leaves
            // zeros behind it.
            VIREO_ASSERT(in_fieldsSize <= sizeof(SQL_DAY_SECOND_STRUCT));
            memcpy(bytes + offsetof(SQL_INTERVAL_STRUCT, interval_type), &type, sizeof(type));
            memcpy(bytes + offsetof(SQL_INTERVAL_STRUCT, interval_sign), &sign, sizeof(sign));
            memcpy(bytes + offsetof(SQL_INTERVAL_STRUCT, intval), in_fields, in_fieldsSize);
            memcpy(in_target, bytes, sizeof(bytes));
        }
        if (in_isTruncated)
        {
            IntervalToOtherTypesConversion::PostFractionalTruncationWarning(in_isNegative,
                                                                            in_listener);
        }
        const vireo_int32 digits =
            NumberConverter::Integer_Only_Impl<vireo_uint64>::GetNumberOfDigits(in_leading);
        // Both tests are needed: 5000000000 has ten digits and passes a leading precision of 10,
        // yet it does not fit the 32-bit field.
        if ((in_leading > UINT32_MAX) || (digits > in_leadingPrecision))
        {
            in_listener.Post(*ConversionResult::MAKE_INTERVAL_FIELD_OVERFLOW(
                in_isNegative ? CONV_OVERFLOW_TOO_SMALL : CONV_OVERFLOW_TOO_LARGE));
        }
    }
}
}
