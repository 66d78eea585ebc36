#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CHARTOINTERVALTYPESCONVERSION_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CHARTOINTERVALTYPESCONVERSION_H

#include <sqltypes.h>

#include "Support/EncodingInfo.h"
#include "Support/IntervalData.h"
#include "Support/VireoTypes.h"
#include "Support/ZUZType.h"

namespace Vireo
{
namespace Support
{
    class IConversionListener;
    class IntervalParserFacade;

    // What reading interval text found.
    enum ConversionStatus : vireo_int32
    {
        CONV_STATUS_SUCCESS = 0,
        CONV_STATUS_INVALID_TEXT = 1,
        CONV_STATUS_FRACTION_OVERFLOW = 2,  // more than nine fraction digits
        CONV_STATUS_NEGATIVE_OVERFLOW = 3,  // the leading field too long, value negative
        CONV_STATUS_POSITIVE_OVERFLOW = 4,  // the same, value not negative
        CONV_STATUS_NEGATIVE_TRUNCATION = 5, // lower fields or digits dropped, value negative
        CONV_STATUS_POSITIVE_TRUNCATION = 6  // the same, value not negative
    };

    // The fields of year-month text. The field mask has 1 for years and 2 for
    // months; a single number counts as months (mask 2) when months are
    // asked for, though it stays in m_years.
    struct YearMonthValueStruct
    {
        vireo_uint32 m_years = 0;
        vireo_uint32 m_months = 0;
        vireo_uint32 m_leadingPrecision = 0; // written in a literal
        bool m_isSingleField = true;
        bool m_isNegative = false;
        bool m_hasLeadingPrecision = false;
        vireo_uint32 m_fieldMask = 0;
    };

    // The fields of day-time text. The field mask has 1 for days, 2 hours,
    // 4 minutes and 8 seconds. The fraction counts units of ten to the minus
    // m_fractionDigits seconds: the digits written, or the precision asked
    // for when fewer were written.
    struct DaySecondValueStruct
    {
        vireo_uint32 m_days = 0;
        vireo_uint32 m_hours = 0;
        vireo_uint32 m_minutes = 0;
        vireo_uint32 m_seconds = 0;
        vireo_uint32 m_fraction = 0;
        vireo_uint32 m_leadingPrecision = 0;     // written in a literal
        vireo_int16 m_fractionalPrecision = 0;   // written in a literal
        vireo_int16 m_fractionDigits = 0;
        bool m_isNegative = false;
        bool m_hasLeadingPrecision = false;
        bool m_hasFractionalPrecision = false;
        vireo_uint32 m_fieldMask = 0;
    };

    // Reading character data, plain ("1-6", "-3", "5 12:30:00.5") or as an
    // INTERVAL literal, as intervals. The readers allocate nothing and never
    // throw for bad text; only the literal parser, which runs only on text
    // with an apostrophe, may throw. A blank is the space character alone.
    //
    // A literal is negative when exactly one of its two signs, before the
    // quotes and inside them, is "-".
    class CharToIntervalTypesConversion
    {
    public:
        // At most N digits into out_value; invalid text when none is there.
        // The cursor stops on the first digit not read.
        template <int N>
        static ConversionStatus ConvertDigitStringToNum(const char*& io_cursor, const char* in_end,
                                                        vireo_uint32& out_value);

        // A leading field of up to 9 digits (a tenth gives the overflow
        // status of the sign) or a later field of 1 or 2 digits (a third is
        // invalid).
        static ConversionStatus ParseIntervalField(const char*& io_cursor, const char* in_end,
                                                   bool in_isLeadingField, bool in_isNegative,
                                                   vireo_uint32& out_value);

        // [blanks][sign]years[-months][blanks], months below 12.
        static ConversionStatus CharToYearMonthInterval(const char* in_text, vireo_uint32 in_length,
                                                        YearMonthValueStruct& out_value,
                                                        const IntervalType& in_type);

        // [blanks][sign] then D, D H, D H:M, D H:M:S, D H:M:S.F, H:M, H:M:S,
        // H:M:S.F, M:S.F or S.F, [blanks]. A lone number goes to the leading
        // field of in_type, and H:M to minutes and seconds for the SECOND and
        // MINUTE TO SECOND kinds. Later fields are not range-checked.
        static ConversionStatus CharToDaySecondInterval(const char* in_text, vireo_uint32 in_length,
                                                        DaySecondValueStruct& out_value,
                                                        const IntervalType& in_type,
                                                        vireo_int16 in_fractionPrecision);

        // A literal (text with an apostrophe the parser accepts) must name
        // in_type and hold exactly its fields; plain text is read with
        // in_type.
        static ConversionStatus CharIntervalLiteralToYearMonthInterval(
            const char* in_text, vireo_uint32 in_length, YearMonthValueStruct& out_value,
            IntervalType in_type, IntervalParserFacade& io_parser);

        // As above; a multi-field literal's later fields must also be in
        // range. The fraction is scaled to the literal's fractional
        // precision when it writes one, else to in_fractionPrecision.
        static ConversionStatus CharIntervalLiteralToDaySecondInterval(
            const char* in_text, vireo_uint32 in_length, DaySecondValueStruct& out_value,
            IntervalType in_type, IntervalParserFacade& io_parser, vireo_int16 in_fractionPrecision);

        // Whether the field mask is exactly that of the interval kind.
        static bool HasValuesForFields(const IntervalType& in_type, vireo_uint32 in_fieldMask);

        // Lost lower fields or digits as "FractionalTrunc"; the other
        // statuses as ConvertWarningToErrorPosting.
        static void ConvertErrorPosting(ConversionStatus in_status, IConversionListener& in_listener);

        // Every failure as an error: lost digits as "IntervalFieldOverflow".
        static void ConvertWarningToErrorPosting(ConversionStatus in_status,
                                                 IConversionListener& in_listener);

        // Text into the SQL_INTERVAL_STRUCT of the C interval type C (28
        // bytes, zeroed first; io_targetLength becomes 28). Plain text carries
        // surplus lower fields into higher ones; a literal range-checks them
        // instead. A null target is neither zeroed nor written, but the posts
        // are the same. A null parser is replaced by one for the call.
        template <ZUZType C>
        static void ConvertCharToCInterval(const char* in_text, vireo_uint32 in_length,
                                           void* out_target, SQLLEN& io_targetLength,
                                           vireo_int16 in_fractionPrecision,
                                           vireo_int32 in_leadingPrecision,
                                           IConversionListener& in_listener,
                                           IntervalParserFacade* io_parser);

        // The same for wide text, which is narrowed first; text that cannot
        // be narrowed posts "InvalidCharValForCast" and nothing else happens.
        template <ZUZType C>
        static void ConvertWCharToCInterval(const char* in_source, vireo_int32 in_byteLength,
                                            EncodingType in_encoding, void* out_target,
                                            SQLLEN& io_targetLength,
                                            vireo_int16 in_fractionPrecision,
                                            vireo_int32 in_leadingPrecision,
                                            IConversionListener& in_listener,
                                            IntervalParserFacade* io_parser);

        // Parameter text into the value record of the SQL interval type S
        // (io_targetLength becomes its size). Lower fields carry into higher
        // ones; what a type without seconds cannot hold, and fraction digits
        // beyond in_fractionPrecision, are "IntervalFieldOverflow" by sign;
        // so is a leading field wider than in_leadingPrecision. A failed
        // parse writes nothing, except into a year-month type, which keeps
        // what was read. A null parser is replaced by one for the call.
        template <ZUZType S>
        static void ConvertCharToSqlInterval(const char* in_source, vireo_int32 in_sourceLength,
                                             void* out_target, vireo_int32& io_targetLength,
                                             vireo_int16 in_fractionPrecision,
                                             vireo_int32 in_leadingPrecision,
                                             IConversionListener& in_listener,
                                             IntervalParserFacade* io_parser);

        // The same for wide text, narrowed first; text that cannot be
        // narrowed posts "InvalidCharValForCast" and writes nothing.
        template <ZUZType S>
        static void ConvertWCharToSqlInterval(const char* in_source, vireo_int32 in_sourceLength,
                                              const EncodingType& in_encoding, void* out_target,
                                              vireo_int32& io_targetLength,
                                              vireo_int16 in_fractionPrecision,
                                              vireo_int32 in_leadingPrecision,
                                              IConversionListener& in_listener,
                                              IntervalParserFacade* io_parser);

    private:
        template <ZUZType S>
        static void ConvertToSqlIntervalSeconds(const char* in_text, vireo_uint32 in_length,
                                                void* out_target, vireo_int16 in_fractionPrecision,
                                                vireo_int32 in_leadingPrecision,
                                                IConversionListener& in_listener,
                                                IntervalParserFacade& io_parser);

        template <ZUZType S>
        static void ConvertToSqlInterval(const char* in_text, vireo_uint32 in_length,
                                         void* out_target, vireo_int32 in_leadingPrecision,
                                         IConversionListener& in_listener,
                                         IntervalParserFacade& io_parser);

        template <ZUZType S>
        static void ConvertToSqlYearMonthInterval(const char* in_text, vireo_uint32 in_length,
                                                  void* out_target, vireo_int32 in_leadingPrecision,
                                                  IConversionListener& in_listener,
                                                  IntervalParserFacade& io_parser);

        template <ZUZType C>
        static void ConvertToCYearMonthInterval(const char* in_text, vireo_uint32 in_length,
                                                void* out_target, vireo_int32 in_leadingPrecision,
                                                IConversionListener& in_listener,
                                                IntervalParserFacade& io_parser);

        template <ZUZType C>
        static void ConvertToCInterval(const char* in_text, vireo_uint32 in_length, void* out_target,
                                       vireo_int32 in_leadingPrecision,
                                       IConversionListener& in_listener,
                                       IntervalParserFacade& io_parser);

        template <ZUZType C>
        static void ConvertToCIntervalSeconds(const char* in_text, vireo_uint32 in_length,
                                              void* out_target, vireo_int16 in_fractionPrecision,
                                              vireo_int32 in_leadingPrecision,
                                              IConversionListener& in_listener,
                                              IntervalParserFacade& io_parser);
    };
}
}

#endif
