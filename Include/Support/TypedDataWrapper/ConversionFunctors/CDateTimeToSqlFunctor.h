#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_CDATETIMETOSQLFUNCTOR_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_CDATETIMETOSQLFUNCTOR_H

#include <type_traits>

#include "Support/IConversionFlagsSource.h"
#include "Support/SqlCTypeMetadata.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CToSqlFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CToSqlNumberTargets.h"
#include "Support/TypedDataWrapper/QixCToSqlDefaultBuilder.h"

// Parameters bound as C DATE, TIME and TIMESTAMP structures into the
// date-time types and into text.
//
// An invalid structure is "InvalidDatetimeFormat" into a date-time type and
// "DatetimeFieldOverflow" into text; time or fraction digits that the target
// cannot keep are "DatetimeFieldOverflow". Text that does not fit is refused
// whole ("NumericValOutOfRange" (2); "StrRightTruncErr" for a timestamp in
// narrow text), except that a timestamp's fraction beyond the application's
// precision is cut with "StrRightTrunc".
namespace Vireo
{
namespace Support
{
    class IConversionListener;

    // The bodies; the source is the application's structure, read bytewise.
    // io_targetLength is the capacity on entry for the text forms.
    class CDateTimeToSqlConversion
    {
    public:
        static void DateToDate(const void* in_source, void* out_target,
                               vireo_int32& io_targetLength, IConversionListener& in_listener);

        static void DateToTimestamp(const void* in_source, void* out_target,
                                    vireo_int32& io_targetLength,
                                    IConversionListener& in_listener);

        // Reports 6, the size of the application's time structure.
        static void TimeToTime(const void* in_source, void* out_target,
                               vireo_int32& io_targetLength, IConversionListener& in_listener);

        // Today's local date at the given time.
        static void TimeToTimestamp(const void* in_source, void* out_target,
                                    vireo_int32& io_targetLength,
                                    IConversionListener& in_listener);

        static void TimestampToDate(const void* in_source, void* out_target,
                                    vireo_int32& io_targetLength,
                                    IConversionListener& in_listener);

        // The date is dropped silently; the length is left as it came.
        static void TimestampToTime(const void* in_source, void* out_target,
                                    vireo_int16 in_precision, IConversionListener& in_listener);

        static void TimestampToTimestamp(const void* in_source, void* out_target,
                                         vireo_int32& io_targetLength, vireo_int16 in_precision,
                                         IConversionListener& in_listener);

        // Text forms; in_encoding is read for wide text only.
        static void DateToText(const void* in_source, void* out_target,
                               vireo_int32& io_targetLength, EncodingType in_encoding,
                               bool in_isWide, IConversionListener& in_listener);

        static void TimeToText(const void* in_source, void* out_target,
                               vireo_int32& io_targetLength, EncodingType in_encoding,
                               bool in_isWide, IConversionListener& in_listener);

        // A fraction with digits beyond the in_precision shown (any at 0) is
        // refused with "StrRightTruncErr" and nothing is written; a text
        // that does not fit is refused after it, "StrRightTruncErr" narrow and
        // "NumericValOutOfRange" (2) wide.
        static void TimestampToText(const void* in_source, void* out_target,
                                    vireo_int32& io_targetLength, vireo_int32 in_precision,
                                    bool in_keepZeroFraction, EncodingType in_encoding,
                                    bool in_isWide, IConversionListener& in_listener);
    };

    template <ZUZType C, ZUZType S, CToSqlNumberTarget F = GetCToSqlNumberTarget(S)>
    class CDateTimeToSqlFunctor
    {
    public:
        // The column's fraction digits, read by the timestamp source alone.
        void Initialize(const SqlCTypeMetadata& /* in_cMetadata */,
                        const SqlTypeMetadata& in_sqlMetadata,
                        IConversionFlagsSource* /* in_flags */)
        {
            m_precision = in_sqlMetadata.GetPrecision();
        }

        void operator()(const void* in_source,
                        vireo_int32 /* in_sourceLength */,
                        void* out_target,
                        vireo_int32& io_targetLength,
                        IConversionListener& in_listener) const
        {
            if constexpr (ZUZ_C_TYPE_DATE == C)
            {
                if constexpr (ZUZ_SQL_TYPE_DATE == S)
                {
                    CDateTimeToSqlConversion::DateToDate(in_source, out_target, io_targetLength,
                                                         in_listener);
                }
                else
                {
                    CDateTimeToSqlConversion::DateToTimestamp(in_source, out_target,
                                                              io_targetLength, in_listener);
                }
            }
            else if constexpr (ZUZ_C_TYPE_TIME == C)
            {
                if constexpr (ZUZ_SQL_TYPE_TIME == S)
                {
                    CDateTimeToSqlConversion::TimeToTime(in_source, out_target, io_targetLength,
                                                         in_listener);
                }
                else
                {
                    CDateTimeToSqlConversion::TimeToTimestamp(in_source, out_target,
                                                              io_targetLength, in_listener);
                }
            }
            else if constexpr (ZUZ_SQL_TYPE_DATE == S)
            {
                CDateTimeToSqlConversion::TimestampToDate(in_source, out_target, io_targetLength,
                                                          in_listener);
            }
            else if constexpr (ZUZ_SQL_TYPE_TIME == S)
            {
                CDateTimeToSqlConversion::TimestampToTime(in_source, out_target, m_precision,
                                                          in_listener);
            }
            else
            {
                CDateTimeToSqlConversion::TimestampToTimestamp(
                    in_source, out_target, io_targetLength, m_precision, in_listener);
            }
        }

        vireo_int16 m_precision = 0;
    };

    // The longest text of a date (a negative year included) and of a time.
    constexpr vireo_int32 CTOSQL_DATE_TEXT_CAP = 11;
    constexpr vireo_int32 CTOSQL_TIME_TEXT_CAP = 8;

    // Into narrow and wide text: the capacity is the column's length capped
    // at the longest text of the source, in bytes of the column's encoding.
    template <ZUZType C, bool IS_WIDE>
    class CDateTimeToSqlTextFunctor : public CToSqlExactTextTarget<IS_WIDE>
    {
    public:
        void Initialize(const SqlCTypeMetadata& in_cMetadata,
                        const SqlTypeMetadata& in_sqlMetadata,
                        IConversionFlagsSource* in_flags)
        {
            if constexpr (ZUZ_C_TYPE_TIMESTAMP == C)
            {
                m_precision = in_cMetadata.GetPrecision();
                this->SetCapacity(in_sqlMetadata,
                                  static_cast<vireo_int64>(m_precision) + DATE_TIME_TEXT_EXTRA);
                m_keepZeroFraction = ReadConversionFlag(
                    in_sqlMetadata, in_flags, &IConversionFlagsSource::IsKeepTimestampZeroFraction);
            }
            else
            {
                this->SetCapacity(in_sqlMetadata, (ZUZ_C_TYPE_DATE == C) ? CTOSQL_DATE_TEXT_CAP
                                                                         : CTOSQL_TIME_TEXT_CAP);
            }
        }

        void operator()(const void* in_source,
                        vireo_int32 /* in_sourceLength */,
                        void* out_target,
                        vireo_int32& io_targetLength,
                        IConversionListener& in_listener) const
        {
            if constexpr (ZUZ_C_TYPE_DATE == C)
            {
                CDateTimeToSqlConversion::DateToText(in_source, out_target, io_targetLength,
                                                     this->m_encoding, IS_WIDE, in_listener);
            }
            else if constexpr (ZUZ_C_TYPE_TIME == C)
            {
                CDateTimeToSqlConversion::TimeToText(in_source, out_target, io_targetLength,
                                                     this->m_encoding, IS_WIDE, in_listener);
            }
            else
            {
                CDateTimeToSqlConversion::TimestampToText(
                    in_source, out_target, io_targetLength, m_precision, m_keepZeroFraction,
                    this->m_encoding, IS_WIDE, in_listener);
            }
        }

        // Timestamps only: the application's fraction digits, and whether a
        // zero fraction is still written.
        vireo_int32 m_precision = 0;
        bool m_keepZeroFraction = false;

    private:
        // A timestamp text is 19 characters, 20 with a year's minus sign (as
        // the date's cap counts it), then "." and the fraction.
        static constexpr vireo_int64 DATE_TIME_TEXT_EXTRA = 21;
    };

    constexpr bool IsDateTimeCToSqlSource(ZUZType in_cType)
    {
        return (ZUZ_C_TYPE_DATE <= in_cType) && (in_cType <= ZUZ_C_TYPE_TIMESTAMP);
    }

    // DATE reaches DATE and TIMESTAMP, TIME reaches TIME and TIMESTAMP,
    // TIMESTAMP all three.
    constexpr bool IsDateTimeCToSqlPair(ZUZType in_cType, ZUZType in_sqlType)
    {
        return IsDateTimeCToSqlSource(in_cType) &&
               ((ZUZ_SQL_TYPE_TIMESTAMP == in_sqlType) ||
                ((ZUZ_SQL_TYPE_DATE == in_sqlType) && (ZUZ_C_TYPE_TIME != in_cType)) ||
                ((ZUZ_SQL_TYPE_TIME == in_sqlType) && (ZUZ_C_TYPE_DATE != in_cType)));
    }

    template <ZUZType C, ZUZType S>
    class CToSqlFunctor<C, S, std::enable_if_t<IsDateTimeCToSqlPair(C, S)>>
        : public CDateTimeToSqlFunctor<C, S>
    {
    };

    template <ZUZType C, ZUZType S>
    class CToSqlFunctor<C, S,
                        std::enable_if_t<IsDateTimeCToSqlSource(C) &&
                                         (CTOSQL_TARGET_TEXT == GetCToSqlNumberTarget(S))>>
        : public CDateTimeToSqlTextFunctor<C, false>
    {
    };

    template <ZUZType C, ZUZType S>
    class CToSqlFunctor<C, S,
                        std::enable_if_t<IsDateTimeCToSqlSource(C) &&
                                         (CTOSQL_TARGET_WTEXT == GetCToSqlNumberTarget(S))>>
        : public CDateTimeToSqlTextFunctor<C, true>
    {
    };
}
}

#endif
