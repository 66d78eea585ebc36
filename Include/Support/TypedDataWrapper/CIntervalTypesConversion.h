#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CINTERVALTYPESCONVERSION_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CINTERVALTYPESCONVERSION_H

#include <sqltypes.h>

#include "Support/EncodingInfo.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CToSqlFunctor.h"
#include "Support/VireoTypes.h"
#include "Support/ZUZType.h"

namespace Vireo
{
namespace Support
{
    class IConversionListener;
    class ZUZExactNumericType;

    constexpr bool IsCIntervalType(ZUZType in_type)
    {
        return (ZUZ_C_INTERVAL_DAY <= in_type) && (in_type <= ZUZ_C_INTERVAL_YEAR_TO_MONTH);
    }

    constexpr bool IsSqlIntervalType(ZUZType in_type)
    {
        return (ZUZ_SQL_INTERVAL_DAY <= in_type) && (in_type <= ZUZ_SQL_INTERVAL_YEAR_TO_MONTH);
    }

    constexpr bool IsYearMonthIntervalType(ZUZType in_type)
    {
        return (ZUZ_C_INTERVAL_MONTH == in_type) || (ZUZ_C_INTERVAL_YEAR == in_type) ||
               (ZUZ_C_INTERVAL_YEAR_TO_MONTH == in_type) || (ZUZ_SQL_INTERVAL_MONTH == in_type) ||
               (ZUZ_SQL_INTERVAL_YEAR == in_type) || (ZUZ_SQL_INTERVAL_YEAR_TO_MONTH == in_type);
    }

    // Day-time C intervals pair with day-time SQL intervals, year-month with
    // year-month.
    constexpr bool IsCIntervalToSqlIntervalPair(ZUZType in_cType, ZUZType in_sqlType)
    {
        return IsCIntervalType(in_cType) && IsSqlIntervalType(in_sqlType) &&
               (IsYearMonthIntervalType(in_cType) == IsYearMonthIntervalType(in_sqlType));
    }

    // The six C intervals of one field, which also reach the exact numbers.
    constexpr bool IsSingleFieldCInterval(ZUZType in_type)
    {
        return (ZUZ_C_INTERVAL_DAY == in_type) || (ZUZ_C_INTERVAL_HOUR == in_type) ||
               (ZUZ_C_INTERVAL_MINUTE == in_type) || (ZUZ_C_INTERVAL_MONTH == in_type) ||
               (ZUZ_C_INTERVAL_SECOND == in_type) || (ZUZ_C_INTERVAL_YEAR == in_type);
    }

    // The most digits an interval field holds, and so the largest leading
    // or fractional precision that means anything.
    constexpr vireo_int32 MAX_INTERVAL_PRECISION = 9;

    // An application's interval precision as the conversions take it: below
    // 0 as 0, above 9 as 9, before anything is sized or rescaled with it.
    constexpr vireo_int32 ClampIntervalPrecision(vireo_int32 in_precision)
    {
        return (in_precision < 0) ? 0
               : (in_precision > MAX_INTERVAL_PRECISION) ? MAX_INTERVAL_PRECISION
                                                         : in_precision;
    }

    // What a value of an interval type is: the ODBC structure for the C
    // types, the value record for the SQL types.
    template <ZUZType T, typename = void>
    struct CIntervalValueOf
    {
        typedef typename CToSqlValueRecord<T>::Type Type;
    };

    template <ZUZType T>
    struct CIntervalValueOf<T, std::enable_if_t<IsCIntervalType(T)>>
    {
        typedef SQL_INTERVAL_STRUCT Type;
    };

    // Application interval structures (parameter data) as SQL intervals,
    // exact numbers, integers and text. The structure's fields are read by
    // the C type of the binding, never by its interval_type, and no field is
    // range-checked unless a conversion says so; the value is negative
    // exactly when interval_sign is 1. Trouble is posted, never thrown.
    class CIntervalTypesConversion
    {
    public:
        // The leading field (for a C type, of the structure as that type
        // reads it); the sign plays no part.
        template <ZUZType T>
        static vireo_uint32 GetLeadingFieldValue(const typename CIntervalValueOf<T>::Type& in_value);

        // The value when it has no more digits than in_leadingPrecision and
        // fits 32 bits; else 0, after "IntervalFieldOverflow" (2).
        static vireo_uint32 CheckIntervalLeadingPrecision(vireo_uint64 in_value,
                                                          vireo_int32 in_leadingPrecision,
                                                          IConversionListener& in_listener);

        // Writes the value record of the SQL interval type S, bytewise, from
        // fields by place (days, hours, minutes, seconds; or years, months),
        // of which S keeps its own, the fraction when S has seconds, and the
        // sign.
        template <ZUZType S>
        static void StoreSqlInterval(void* out_target, const vireo_uint32 (&in_fields)[4],
                                     vireo_uint32 in_fraction, bool in_isNegative);

        // Lays the C fields into a zeroed SQL value of the same group:
        // coarser fields are folded into a finer SQL leading field (checked
        // against in_targetLeadingPrecision), a coarser SQL leading field
        // splits the C one, shared fields are copied as they are and the
        // fraction is rescaled between the two precisions. A non-zero part
        // the SQL type cannot hold is "IntervalFieldOverflow" (2), once. The
        // negative flag is not touched.
        template <ZUZType C, ZUZType S>
        static void CopyFieldsCIntervalToSqlInterval(
            const SQL_INTERVAL_STRUCT& in_source, vireo_int16 in_sourcePrecision,
            vireo_int32 in_sourceLeadingPrecision, typename CToSqlValueRecord<S>::Type& io_target,
            vireo_int16 in_targetPrecision, vireo_int32 in_targetLeadingPrecision,
            IConversionListener& in_listener);

        // The whole conversion: the target cleared, signed, filled; the
        // length set to the value's size; a value outside its type's ranges
        // (an hour of 25 kept as a field) "IntervalFieldOverflow" (2); and
        // last a leading field wider than in_targetLeadingPrecision
        // "IntervalFieldOverflow" by sign. The value is kept either way. The
        // application's precision is taken in 0 to 9.
        template <ZUZType C, ZUZType S>
        static void ConvertCIntervalToSqlInterval(
            const SQL_INTERVAL_STRUCT& in_source, vireo_int16 in_sourcePrecision,
            vireo_int32 in_sourceLeadingPrecision, typename CToSqlValueRecord<S>::Type& out_target,
            vireo_int16 in_targetPrecision, vireo_int32 in_targetLeadingPrecision,
            vireo_int32& io_targetLength, IConversionListener& in_listener);

        // A single-field interval (not SECOND) as a scale-0 exact number: a
        // non-zero leading field of more than in_maxIntegralDigits digits is
        // "NumericValOutOfRange" (2) and leaves target and length unwritten.
        template <ZUZType C>
        static void ConvertCIntervalToSqlExactNumeric(const SQL_INTERVAL_STRUCT& in_source,
                                                      ZUZExactNumericType& out_target,
                                                      vireo_uint32 in_maxIntegralDigits,
                                                      vireo_int32& io_targetLength,
                                                      IConversionListener& in_listener);

        // SECOND with its fraction, exactly as far as the column holds it:
        // a fraction wider than in_sourcePrecision (taken in 0 to 9) is
        // "IntervalFieldOverflow" (2), and seconds with more integral digits
        // than the column keeps "NumericValOutOfRange" (2), target and length
        // then unwritten. Fraction digits beyond the scale are cut and the
        // value sent with "FractionalTrunc" (1, or 0 when negative).
        static void ConvertCIntervalSecondToSqlExactNumeric(const SQL_INTERVAL_STRUCT& in_source,
                                                            vireo_int16 in_sourcePrecision,
                                                            ZUZExactNumericType& out_target,
                                                            vireo_int16 in_targetPrecision,
                                                            vireo_int16 in_targetScale,
                                                            vireo_int32& io_targetLength,
                                                            IConversionListener& in_listener);

        // A single-field interval's leading field, with its sign, as the
        // integer T (host order, written bytewise). Out of range is
        // "NumericValOutOfRange" by side, the target unwritten; a negative
        // zero is below every unsigned type. The length is sizeof(T) always.
        template <ZUZType C, typename T>
        static void ConvertCIntervalToSqlInteger(const SQL_INTERVAL_STRUCT& in_source,
                                                 void* out_target, vireo_int32& io_targetLength,
                                                 IConversionListener& in_listener);

        // The interval as text ("-3 04:05:06.000789"), no terminator; both
        // precisions taken in 0 to 9. Out of range fields are
        // "IntervalFieldOverflow" (2), a leading field wider than
        // in_leadingPrecision "InvalidLeadingPrecision", and text longer than
        // io_targetLength bytes "StrRightTruncErr"; none of them writes
        // anything. A fraction the text cannot show, wider than
        // in_fractionalPrecision or any at 0, is "InvalidFractionalPrecision"
        // with the fraction written as zeros or left out.
        template <ZUZType C>
        static void ConvertCIntervalToSqlChar(const SQL_INTERVAL_STRUCT& in_source,
                                              vireo_int32 in_leadingPrecision,
                                              vireo_int16 in_fractionalPrecision, char* out_target,
                                              vireo_int32& io_targetLength,
                                              IConversionListener& in_listener, bool in_isPadding);

        // The same text widened into in_encoding, one code unit a character.
        template <ZUZType C>
        static void ConvertCIntervalToSqlWChar(const SQL_INTERVAL_STRUCT& in_source,
                                               vireo_int32 in_leadingPrecision,
                                               vireo_int16 in_fractionalPrecision, void* out_target,
                                               EncodingType in_encoding,
                                               vireo_int32& io_targetLength,
                                               IConversionListener& in_listener,
                                               bool in_isPadding);
    };
}
}

#endif
