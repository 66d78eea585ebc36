#ifndef VIREO_SUPPORT_NUMERICTYPESCONVERSION_H
#define VIREO_SUPPORT_NUMERICTYPESCONVERSION_H

#include <sqltypes.h>

#include "Support/EncodingInfo.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class IConversionListener;
    class ZUZExactNumericType;
    class ZUZSingleFieldInterval;

    // The text of an exact numeric as an application reads it, shared by the
    // SQL-to-C and C-to-SQL conversions so that both sides agree on every
    // form and every cut.
    //
    // The text is plain ASCII: "-" for a negative value, the integer digits,
    // and for a positive scale "." with exactly scale digits; a negative
    // scale is written as trailing zeros. With in_keepLeadingZero a value
    // below 1 gets its "0" before the point; with in_truncateZero a zero is
    // written as "0" whatever its scale.
    //
    // io_targetLength holds the capacity on entry (bytes for wide text,
    // in_addTerminator counting one code unit of it) and the length of the
    // whole text on return, never counting the terminator. A capacity too
    // small for the sign and the integer digits posts out of range
    // (specifier 2): nothing is written and io_targetLength keeps its entry
    // value. Fraction digits that do not fit are cut, never rounded, with
    // string truncation: the target holds as many of the text's first
    // characters as fit (a point included), and io_targetLength still the
    // whole text's length, as for character data, so that a caller learns
    // the room the value needs. A cut of a value below 1 that would keep no
    // digit (only a sign or a point) is "0". out_writtenLength, when given,
    // receives what the target holds. Nothing is thrown for any value; the
    // results posted are the shared ones.
    class NumericTypesConversion
    {
    public:
        // A null out_target asks for the length of the whole text; nothing
        // is posted then unless the capacity is below the minimum. Returns
        // false only when out of range was posted. in_sourceLength is not
        // read.
        static bool ConvertExactNumericToChar(const ZUZExactNumericType* in_value,
                                              SQLLEN in_sourceLength,
                                              char* out_target,
                                              SQLLEN& io_targetLength,
                                              IConversionListener& in_listener,
                                              bool in_keepLeadingZero,
                                              bool in_truncateZero,
                                              bool in_addTerminator,
                                              SQLLEN* out_writtenLength = nullptr);

        // The narrow text at capacity / code-unit size characters, widened
        // one code unit per character into in_encoding; lengths in bytes. A
        // null out_target still forms the text at that capacity, and a cut
        // is posted.
        static bool ConvertExactNumericToWChar(const ZUZExactNumericType* in_value,
                                               SQLLEN in_sourceLength,
                                               void* out_target,
                                               SQLLEN& io_targetLength,
                                               EncodingType in_encoding,
                                               IConversionListener& in_listener,
                                               bool in_keepLeadingZero,
                                               bool in_truncateZero,
                                               bool in_addTerminator,
                                               SQLLEN* out_writtenLength = nullptr);

        // The same conversions from the text of a value, where that text is
        // already what the value's conversion writes: an optional "-",
        // integer digits from a non-zero one, optionally "." and fraction
        // digits. The outcome, posts and bytes are those of the value's
        // conversion, whatever its settings; true when the text was taken,
        // false, with nothing written or posted, for any other text, whose
        // value the caller converts instead.
        static bool ConvertPlainTextToChar(const char* in_text,
                                           vireo_uint32 in_length,
                                           char* out_target,
                                           SQLLEN& io_targetLength,
                                           IConversionListener& in_listener,
                                           bool in_addTerminator);

        static bool ConvertPlainTextToWChar(const char* in_text,
                                            vireo_uint32 in_length,
                                            void* out_target,
                                            SQLLEN& io_targetLength,
                                            EncodingType in_encoding,
                                            IConversionListener& in_listener,
                                            bool in_addTerminator);

        // The value as a numeric structure at the precision and scale (see
        // ZUZExactNumericType::ToSqlNumericStruct). Too many digits post
        // "NumericValOutOfRange" and lost fraction digits "FractionalTrunc",
        // each by the value's sign (zero counts as positive); after an
        // overflow the structure is not to be read.
        static void ConvertToExactNumeric(const ZUZExactNumericType& in_value,
                                          SQL_NUMERIC_STRUCT& out_target,
                                          vireo_int16 in_precision,
                                          vireo_int16 in_scale,
                                          IConversionListener& in_listener);

        // The value as the one field of a YEAR, MONTH, DAY, HOUR or MINUTE
        // interval: the integral part, the sign apart. A value beyond the
        // leading field's range or with more digits than in_leadingPrecision
        // (fraction digits counted) posts "IntervalFieldOverflow" (0) and
        // leaves the field unwritten; a dropped fraction posts
        // "FractionalTrunc" (1). io_targetLength becomes the size of the
        // interval on every path.
        static void ConvertCNumToSqlSingleFieldInterval(ZUZExactNumericType in_value,
                                                        ZUZSingleFieldInterval* out_target,
                                                        vireo_int32& io_targetLength,
                                                        vireo_int32 in_leadingPrecision,
                                                        IConversionListener& in_listener);
    };
}
}

#endif
