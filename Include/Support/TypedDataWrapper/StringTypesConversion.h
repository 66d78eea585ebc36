#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_STRINGTYPESCONVERSION_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_STRINGTYPESCONVERSION_H

#include <sqltypes.h>

#include "Support/AutoPtr.h"
#include "Support/EncodingInfo.h"
#include "Support/IWStreamConverter.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class IConversionListener;
    class ZUZExactNumericType;
    class ZUZGuid;
    class ZUZTimestamp;

    // Conversions of character data shared by both directions of value
    // conversion.
    //
    // The readers of text as values trim the space character (0x20) alone
    // around the value; any other white space makes a number invalid. Every
    // outcome is posted to the listener, never thrown. A reader that takes
    // in_isStrict applies the parameter rules when it is set (lost fractional
    // digits and a time part in a date are errors) and the fetch rules
    // otherwise (they are warnings). Readers of wide text narrow it to one
    // byte per code unit first; text with a character above U+00FF posts
    // "InvalidCharValForCast".
    class StringTypesConversion
    {
    public:
        // The words that name the special floating-point values.
        enum SpecialNumberWord
        {
            NOT_SPECIAL_WORD,
            POSITIVE_INFINITY_WORD, // a start of "INFINITY", at least 3 characters
            NEGATIVE_INFINITY_WORD, // a start of "-INFINITY", at least 4 characters
            NOT_A_NUMBER_WORD       // "NaN"
        };

        // Which special word the trimmed text is, letter case ignored; the
        // positive infinity is tested first.
        static SpecialNumberWord GetSpecialNumberWord(const char* in_text, vireo_uint32 in_length);

        // Moves io_text past the leading blanks and drops the trailing ones
        // from io_length; false when nothing is left.
        static bool TrimBlanks(const char*& io_text, vireo_uint32& io_length);

        // Text as an integer of type T (the eight fixed-width integers). The
        // integral part is stored even when it does not fit, which is then
        // posted by sign; lost fractional digits post "StrRightTruncErr" when
        // strict, else "FractionalTrunc" by sign.
        template <typename T>
        static void StringToInteger(const char* in_text, vireo_uint32 in_length, bool in_isStrict,
                                    T& out_value, IConversionListener& in_listener);

        // Wide text as an integer into a C buffer of type T; io_targetLength
        // becomes sizeof(T) once the text is narrowed. A null target converts
        // into a scratch value.
        template <typename T>
        static void ConvertWCharToCNum(const char* in_source, vireo_int32 in_byteLength,
                                       void* out_target, SQLLEN& io_targetLength,
                                       EncodingType in_encoding, IConversionListener& in_listener);

        // Text as an exact number, parsed strictly: empty or malformed text
        // posts "InvalidCharValForCast", the special words and a number of
        // more digits than an exact value carries "NumericValOutOfRange".
        // False when io_target holds no parsed value.
        static bool DoConvertCharToSqlExactNumeric(const char* in_text, vireo_uint32 in_length,
                                                   ZUZExactNumericType& io_target,
                                                   IConversionListener& in_listener);

        // Text as a numeric structure at the precision and scale: empty or
        // malformed text posts "InvalidCharValForCast", an exponent that no
        // value can carry "NumericValOutOfRange" (2). A null target converts
        // into a scratch structure. io_targetLength becomes 19.
        static void ConvertCharToCNumeric(const char* in_text, vireo_uint32 in_length,
                                          tagSQL_NUMERIC_STRUCT* out_target,
                                          SQLLEN& io_targetLength, vireo_int16 in_precision,
                                          vireo_int16 in_scale, IConversionListener& in_listener);

        // The same for wide text; in_sourcePrecision is not read.
        static void ConvertWCharToExactNum(const char* in_source, vireo_int32 in_byteLength,
                                           vireo_int16 in_sourcePrecision, EncodingType in_encoding,
                                           tagSQL_NUMERIC_STRUCT* out_target,
                                           SQLLEN& io_targetLength, vireo_int16 in_precision,
                                           vireo_int16 in_scale, IConversionListener& in_listener);

        // Text as a float (in_isDouble false) or a double stored at out_target
        // (when not null). The special words store their value silently; a
        // magnitude below the smallest normal number stores 0; one beyond the
        // largest finite number posts "NumericValOutOfRange" (1 for text
        // beginning with "-", else 0) and stores nothing. The capacity is
        // only read.
        static void ConvertCharToApproxNum(const char* in_text, vireo_int32 in_length,
                                           void* out_target, vireo_int32& io_capacity,
                                           IConversionListener& in_listener, bool in_isDouble);

        static void ConvertWCharToApproxNum(const char* in_source, vireo_int32 in_byteLength,
                                            void* out_target, vireo_int32& io_capacity,
                                            const EncodingType& in_encoding,
                                            IConversionListener& in_listener, bool in_isDouble);

        // Text as a bit: 0 and 1 exactly (1.0 too); a value below 0 or of 2
        // or more, and the special words, post "NumericValOutOfRange"; text
        // that is no number "InvalidCharValForCast". A value strictly between
        // 0 and 2 other than 1 posts "StrRightTruncErr" and stores nothing
        // when strict, and stores its integral part with "FractionalTrunc"
        // otherwise; empty text is "InvalidCharValForCast" when strict and
        // "NumericValOutOfRange" (2) otherwise.
        static void ConvertCharToBit(const char* in_text, vireo_int32 in_length, bool in_isStrict,
                                     vireo_uint8& out_bit, IConversionListener& in_listener);

        static void ConvertWCharToBit(const char* in_source, vireo_int32 in_byteLength,
                                      vireo_uint8& out_bit, EncodingType in_encoding,
                                      IConversionListener& in_listener);

        // Text as a GUID value: the 8-4-4-4-12 form, bare, in braces or
        // between "{guid '" and "'}", blanks around ignored. False for any
        // other text, out_guid then not to be read.
        static bool ReadGuid(const char* in_text, vireo_uint32 in_length, ZUZGuid& out_guid);

        // Text as the 16 bytes of a SQLGUID: the 8-4-4-4-12 form, bare, in
        // braces or between "{guid '" and "'}"; anything else posts
        // "NumericValOutOfRange" (2). io_targetLength becomes 16 on every
        // path.
        static void ConvertCharToGuid(const char* in_text, vireo_uint32 in_length, void* out_target,
                                      SQLLEN& io_targetLength, IConversionListener& in_listener);

        // Text as a date: a date, a timestamp, or either in its ODBC escape
        // when the text begins with "{". A time part that is not zero posts
        // "DatetimeFieldOverflow" when strict, else "FractionalTrunc" (1);
        // empty text "InvalidCharValForCast" when strict, else
        // "NumericValOutOfRange" (2).
        static void StringToDate(const char* in_text, vireo_uint32 in_length, bool in_isStrict,
                                 vireo_int16& out_year, vireo_uint16& out_month,
                                 vireo_uint16& out_day, IConversionListener& in_listener);

        // Text as a time of day: a time, a timestamp (its date dropped), or
        // either in its ODBC escape. Fraction digits beyond in_precision that
        // are not zero post "DatetimeFieldOverflow" when strict (the fraction
        // kept), else "FractionalTrunc" (1) with the fraction cut.
        static void StringToTime(const char* in_text, vireo_uint32 in_length, bool in_isStrict,
                                 vireo_int16 in_precision, vireo_uint16& out_hour,
                                 vireo_uint16& out_minute, vireo_uint16& out_second,
                                 vireo_uint32& out_fraction, IConversionListener& in_listener);

        // Text as a timestamp: a timestamp, a date (midnight), a time (today's
        // local date) or the timestamp escape. The parse is stored before it
        // is checked, so invalid text leaves it in the target; the fraction
        // is fitted to in_precision as StringToTime does.
        static void StringToTimestamp(const char* in_text, vireo_uint32 in_length, bool in_isStrict,
                                      vireo_int16 in_precision, ZUZTimestamp* out_target,
                                      IConversionListener& in_listener);

        // Wide text into a TIME_STRUCT (length 6) or a TIMESTAMP_STRUCT
        // (length 16) under the fetch rules; a null target converts into a
        // scratch structure.
        static void ConvertWCharToTime(const char* in_source, vireo_int32 in_byteLength,
                                       EncodingType in_encoding, void* out_target,
                                       SQLLEN& io_targetLength, IConversionListener& in_listener);

        static void ConvertWCharToTimestamp(const char* in_source, vireo_int32 in_byteLength,
                                            EncodingType in_encoding, void* out_target,
                                            SQLLEN& io_targetLength, vireo_int16 in_precision,
                                            IConversionListener& in_listener);

        // Re-encodes text through a stream converter, reusing io_converter
        // when it converts this pair (after a reset) and replacing it
        // otherwise. With a target, writes the whole characters that fit
        // (and a terminator of the target's code unit when in_nulTerminate)
        // into out_written and posts "StrRightTrunc" for a cut, or
        // "StrRightTruncErr" with in_truncationIsError, which ends the call.
        // out_total, when given, receives the whole converted length; one
        // above 2^31 - 1 comes back as the no-total code.
        static void ConvertCharHelper(const void* in_source, vireo_int32 in_sourceLength,
                                      EncodingType in_sourceEncoding, void* out_target,
                                      vireo_int32 in_targetCapacity,
                                      EncodingType in_targetEncoding, vireo_int32* out_written,
                                      vireo_int32* out_total, bool in_nulTerminate,
                                      bool in_truncationIsError,
                                      AutoPtr<IWStreamConverter>& io_converter,
                                      IConversionListener& in_listener);

        // Hexadecimal text as bytes: a leading "0x" or "0X" (in text longer
        // than 2) and trailing blanks are not decoded. io_targetLength holds
        // the room on entry and the bytes on return. The rest must be pairs of
        // hexadecimal digits, checked whole before the room is looked at:
        // any other character, or a last unpaired digit, posts
        // "InvalidCharValForCast" and leaves the length. More pairs than the
        // room fill it and post "StrRightTrunc", the length then being the
        // whole byte count (in_reportFullLength) or the room negated. A null
        // target only checks the text.
        static void ConvertHexaStringToBinary(const char* in_text, vireo_int32 in_length,
                                              unsigned char* out_target,
                                              vireo_int32& io_targetLength,
                                              bool in_reportFullLength,
                                              IConversionListener& in_listener);

        // The same for wide text, narrowed first; text that cannot be
        // narrowed posts "InvalidCharValForCast".
        static void ConvertCWCharToSqlBinary(const char* in_source, vireo_int32 in_byteLength,
                                             unsigned char* out_target,
                                             vireo_int32& io_targetLength,
                                             EncodingType in_encoding,
                                             IConversionListener& in_listener);
    };
}
}

#endif
