/*
 * Converts text, narrow or in a given encoding, into integers, exact and approximate numbers,
 * bits, GUIDs, dates, times, timestamps, bytes and text of another encoding. The ConvertWChar
 * methods have ReadNarrowed hand them narrow text and then use the same readings as narrow text
 * does. A reading typically trims blanks, deals with special words or escapes and then parses.
 * Problems are reported through the listener's Post, after which the code returns or goes on by
 * the rule of that case. The strict flag turns notices about lost parts into errors.
 */
#include "Support/TypedDataWrapper/StringTypesConversion.h"

#include <cstring>
#include <limits>
#include <type_traits>

#include "Support/ConversionResult.h"
#include "Support/ErrorException.h"
#include "Support/SupportError.h"
#include "Support/IConversionListener.h"
#include "Support/IWStreamConverterFactory.h"
#include "Support/NumberConverter.h"
#include "Support/NumericTypesConversion.h"
#include "Support/Platform.h"
#include "Support/TypedDataConstants.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlCharToCFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlNumericToCFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlToCFunctor.h"
#include "Support/TypedDataWrapper/ExactNumericAccessors.h"
#include "Support/TypedDataWrapper/UnicodeStringTypesConversion.h"
#include "Support/Vireo.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZGuid.h"
#include "Support/ZUZTimestamp.h"
#include "Support/vireo_pow.h"
#include "Support/vireo_string.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        // The whole length of a value counts in 64 bits; one that 32 bits
        // cannot hold is reported as the no-total code.
        const vireo_int64 MAX_CONVERTED_LENGTH = 0x7FFFFFFF;

        // The rest of a value is counted through this much stack.
        const vireo_int32 COUNTING_AREA_SIZE = 1024;

        const char TEXT_VALUE_BLANK = ' ';

        // The escape form of a GUID, "{guid '" ... "'}", and the length below
        // which a text beginning with "{" is never taken for it.
        const char GUID_ESCAPE_START[] = "{guid '";
        const char ESCAPE_END[] = "'}";
        const vireo_uint32 GUID_ESCAPE_MIN_LENGTH = 45;
        const vireo_uint32 SQL_GUID_SIZE = 16;

        // The date-time escapes and the trimmed lengths they need.
        const char DATE_ESCAPE_START[] = "{d '";
        const char TIME_ESCAPE_START[] = "{t '";
        const char TIMESTAMP_ESCAPE_START[] = "{ts '";
        const vireo_uint32 DATE_ESCAPE_MIN_LENGTH = 16;
        const vireo_uint32 TIME_ESCAPE_MIN_LENGTH = 14;
        const vireo_uint32 TIMESTAMP_ESCAPE_MIN_LENGTH = 26;

        // Digits of a nanosecond fraction.
        const vireo_int16 NANOSECOND_DIGITS = 9;

        // The smallest normal and the largest finite magnitudes of the two
        // floating targets.
        const double MIN_NORMAL_DOUBLE = 2.2250738585072014e-308;
        const double MAX_FINITE_DOUBLE = 1.7976931348623157e308;
        const double MIN_NORMAL_FLOAT = 1.1754943508222875e-38;
        const double MAX_FINITE_FLOAT = 3.4028234663852886e38;

        // N counts the terminating zero of the literal, so N - 1 characters are compared. The
        // length test comes first and keeps memcmp inside the text. Upper and lower case differ,
        // so "{D '" does not match "{d '".
        template <size_t N>
        bool StartsWithExactly(const char* in_text, vireo_uint32 in_length, const char (&in_prefix)[N])
        {
            return (N - 1 <= in_length) && (0 == std::memcmp(in_text, in_prefix, N - 1));
        }

        template <size_t N>
        bool EndsWithExactly(const char* in_text, vireo_uint32 in_length, const char (&in_suffix)[N])
        {
            return (N - 1 <= in_length) &&
                   (0 == std::memcmp(in_text + in_length - (N - 1), in_suffix, N - 1));
        }

        // Takes the text between an escape's opening and "'}" when the text
        // is that escape.
        template <size_t N>
        bool TakeEscapeBody(const char*& io_text, vireo_uint32& io_length, const char (&in_start)[N])
        {
            // The third test keeps opening and ending from sharing characters: in "{d '}" the
            // quote belongs to both, and taking 4 + 2 characters from a length of 5 would wrap the
            // unsigned length. On false both arguments are unchanged, so callers can try one
            // escape after another.
            if (!StartsWithExactly(io_text, io_length, in_start) ||
                !EndsWithExactly(io_text, io_length, ESCAPE_END) ||
                (io_length < (N - 1) + (sizeof(ESCAPE_END) - 1)))
            {
                return false;
            }
            io_text += N - 1;
            io_length -= static_cast<vireo_uint32>((N - 1) + (sizeof(ESCAPE_END) - 1));
            return true;
        }

        // Infinity has a direction and is reported as too large or too small; NaN has none and
        // counts as invalid.
        void PostSpecialWordOutOfRange(StringTypesConversion::SpecialNumberWord in_word,
                                       IConversionListener& in_listener)
        {
            in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(
                (StringTypesConversion::POSITIVE_INFINITY_WORD == in_word)   ? CONV_OVERFLOW_TOO_LARGE
                : (StringTypesConversion::NEGATIVE_INFINITY_WORD == in_word) ? CONV_OVERFLOW_TOO_SMALL
                                                                             : CONV_OVERFLOW_INVALID));
        }

        // Trims the text of an exact number; empty text and the special
        // words are posted and end the reading.
        bool TrimExactNumberText(const char*& io_text, vireo_uint32& io_length,
                                 IConversionListener& in_listener)
        {
            if (!StringTypesConversion::TrimBlanks(io_text, io_length))
            {
                in_listener.Post(*ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST());
                return false;
            }
            // Exact numbers have no infinity or NaN, so these words are out of range rather than
            // malformed text.
            const StringTypesConversion::SpecialNumberWord word =
                StringTypesConversion::GetSpecialNumberWord(io_text, io_length);
            if (StringTypesConversion::NOT_SPECIAL_WORD != word)
            {
                PostSpecialWordOutOfRange(word, in_listener);
                return false;
            }
            return true;
        }

        // Fits a nanosecond fraction to a precision: when more digits were
        // written than the precision keeps and the dropped part is not zero,
        // the part is posted, and cut under the fetch rules.
        void FitTextFraction(const char* in_text, vireo_uint32 in_length, bool in_isStrict,
                         vireo_int16 in_precision, vireo_uint32& io_fraction,
                         IConversionListener& in_listener)
        {
            const void* point = nullptr;
            vireo_uint32 digits = 0;
            // Searches from the end for the last point; the digits are those written after it,
            // trailing zeros included. In "12:30:45.1200" that gives 4.
            for (vireo_uint32 i = in_length; i > 0; --i)
            {
                if ('.' == in_text[i - 1])
                {
                    point = in_text + i - 1;
                    digits = in_length - i;
                    break;
                }
            }
            if ((nullptr == point) || (static_cast<vireo_int32>(digits) <= in_precision))
            {
                return;
            }
            // With precision 3 the exponent is 6: a fraction of 123456789 leaves a rest of 456789,
            // and the lenient path stores 123000000. A fraction written as .1200 is 120000000, has
            // rest 0 and passes without a post. A precision below zero counts as 0, so the
            // exponent never exceeds 9.
            const vireo_int32 exponent = NANOSECOND_DIGITS - ((0 < in_precision) ? in_precision : 0);
            const vireo_uint64 rest = io_fraction % vireo_pow10(exponent);
            if (0 == rest)
            {
                return;
            }
            if (in_isStrict)
            {
                in_listener.Post(*ConversionResult::MAKE_DATETIME_FIELD_OVERFLOW());
                return;
            }
            in_listener.Post(*ConversionResult::MAKE_FRACTIONAL_TRUNCATION(CONV_TRUNCATION_ROUNDED_DOWN));
            io_fraction = static_cast<vireo_uint32>(io_fraction - rest);
        }

        // The post for empty date and timestamp text.
        void PostEmptyDateTime(bool in_isStrict, IConversionListener& in_listener)
        {
            in_listener.Post(in_isStrict ? *ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST()
                                         : *ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
        }
    }

    // Expects text already trimmed: blanks are not skipped here, and the whole text has to match,
    // not just its beginning.
    StringTypesConversion::SpecialNumberWord StringTypesConversion::GetSpecialNumberWord(
        const char* in_text, vireo_uint32 in_length)
    {
        const vireo_uint32 SHORTEST_WORD = 3;
        if (in_length < SHORTEST_WORD)
        {
            return NOT_SPECIAL_WORD;
        }
        // Only in_length characters of the constant take part, so an abbreviation of at least 3
        // characters matches too. The length test keeps the comparison inside the constant.
        if ((in_length <= POS_INF_STR.size()) &&
            IsEqualCI(in_text, in_length, POS_INF_STR.data(), in_length))
        {
            return POSITIVE_INFINITY_WORD;
        }
        // A text as long as NAN_STR is settled here either way, so the negative test below sees
        // other lengths only.
        if (NAN_STR.size() == in_length)
        {
            return IsEqualCI(in_text, in_length, NAN_STR) ? NOT_A_NUMBER_WORD : NOT_SPECIAL_WORD;
        }
        if ((in_length <= NEG_INF_STR.size()) &&
            IsEqualCI(in_text, in_length, NEG_INF_STR.data(), in_length))
        {
            return NEGATIVE_INFINITY_WORD;
        }
        return NOT_SPECIAL_WORD;
    }

    // Moves the start and shortens the length in place; nothing is copied. Only the space
    // character counts, so tabs and line ends stay. False means that no text is left, and io_text
    // must then not be read.
    bool StringTypesConversion::TrimBlanks(const char*& io_text, vireo_uint32& io_length)
    {
        while ((0 < io_length) && (TEXT_VALUE_BLANK == *io_text))
        {
            ++io_text;
            --io_length;
        }
        while ((0 < io_length) && (TEXT_VALUE_BLANK == io_text[io_length - 1]))
        {
            --io_length;
        }
        return 0 < io_length;
    }

    // Goes through an exact number instead of a floating one, so that a 64-bit value keeps its
    // last digits. "12.7" gives 12: the strict form posts an error, the lenient one a rounded-down
    // notice. "-12.7" counts as rounded up, because cutting the fraction moves it towards zero.
    template <typename T>
    void StringTypesConversion::StringToInteger(const char* in_text, vireo_uint32 in_length,
                                                bool in_isStrict, T& out_value,
                                                IConversionListener& in_listener)
    {
        if (!TrimExactNumberText(in_text, in_length, in_listener))
        {
            return;
        }
        // Parsed without exceptions: bad text shows as an invalid value. A number with too many
        // digits is therefore posted here like malformed text.
        const ZUZExactNumericType value(in_text, in_length, false);
        if (!value.IsValid())
        {
            in_listener.Post(*ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST());
            return;
        }
        const bool isPositive = value.IsPositive();
        bool isOverflow = false;
        out_value = GetExactValueAs<T>(value, isOverflow);
        // The sign chooses the side: for vireo_int8, 200 is too large and -200 too small.
        if (isOverflow)
        {
            in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(
                isPositive ? CONV_OVERFLOW_TOO_LARGE : CONV_OVERFLOW_TOO_SMALL));
            return;
        }
        if ((value.GetScale() <= 0) || !value.HasFraction())
        {
            return;
        }
        if (in_isStrict)
        {
            in_listener.Post(*ConversionResult::MAKE_STRING_TRUNCATION_ERR());
            return;
        }
        in_listener.Post(*ConversionResult::MAKE_FRACTIONAL_TRUNCATION(
            isPositive ? CONV_TRUNCATION_ROUNDED_DOWN : CONV_TRUNCATION_ROUNDED_UP));
    }

    template <typename T>
    void StringTypesConversion::ConvertWCharToCNum(const char* in_source, vireo_int32 in_byteLength,
                                                   void* out_target, SQLLEN& io_targetLength,
                                                   EncodingType in_encoding,
                                                   IConversionListener& in_listener)
    {
        UnicodeStringTypesConversion::ReadNarrowed(
            in_source, in_byteLength, in_encoding, in_listener,
            [&](const char* in_text, vireo_uint32 in_length) {
                // Set before the reading, so the length is reported even when the text turns out
                // bad. It is set only if ReadNarrowed calls this function.
                io_targetLength = static_cast<SQLLEN>(sizeof(T));
                // StringToInteger needs a T& to write through, while out_target is an untyped
                // pointer that may lack the alignment of T.
                SqlToCUnalignedTarget<T> target(out_target);
                StringToInteger<T>(in_text, in_length, false, target.Get(), in_listener);
            });
    }

// The template bodies stand in this source file, so other source files can link only to the
// instances listed here; a further integer type needs its own line.
#define VIREO_STRING_TO_INTEGER_INSTANCES(T)                                                      \
    template void StringTypesConversion::StringToInteger<T>(const char*, vireo_uint32, bool, T&,  \
                                                            IConversionListener&);               \
    template void StringTypesConversion::ConvertWCharToCNum<T>(                                  \
        const char*, vireo_int32, void*, SQLLEN&, EncodingType, IConversionListener&);
    VIREO_STRING_TO_INTEGER_INSTANCES(vireo_int8)
    VIREO_STRING_TO_INTEGER_INSTANCES(vireo_uint8)
    VIREO_STRING_TO_INTEGER_INSTANCES(vireo_int16)
    VIREO_STRING_TO_INTEGER_INSTANCES(vireo_uint16)
    VIREO_STRING_TO_INTEGER_INSTANCES(vireo_int32)
    VIREO_STRING_TO_INTEGER_INSTANCES(vireo_uint32)
    VIREO_STRING_TO_INTEGER_INSTANCES(vireo_int64)
    VIREO_STRING_TO_INTEGER_INSTANCES(vireo_uint64)
#undef VIREO_STRING_TO_INTEGER_INSTANCES

    bool StringTypesConversion::DoConvertCharToSqlExactNumeric(const char* in_text,
                                                               vireo_uint32 in_length,
                                                               ZUZExactNumericType& io_target,
                                                               IConversionListener& in_listener)
    {
        if (!TrimExactNumberText(in_text, in_length, in_listener))
        {
            // False tells the caller that the problem is already posted, so it must not post
            // again.
            return false;
        }
        // Only the throwing parse tells malformed text from a value with
        // more digits than any exact numeric carries.
        try
        {
            io_target.Set(in_text, in_length, true);
        }
        catch (const ErrorException& e)
        {
            // The typed value marks itself invalid on every failure, so the
            // kind of error tells the two apart.
            const bool isRange = e.GetMessageKeyOrText().IsEqual(
                SupportError(VE_ERR_ZUZ_NUMERIC_RANGE).GetMsgKey(), true);
            // Too many digits are posted as invalid and not as too large or too small, since the
            // error kind alone gives no direction.
            in_listener.Post(isRange ? *ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID)
                                     : *ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST());
            return false;
        }
        return true;
    }

    void StringTypesConversion::ConvertCharToCNumeric(const char* in_text, vireo_uint32 in_length,
                                                      tagSQL_NUMERIC_STRUCT* out_target,
                                                      SQLLEN& io_targetLength,
                                                      vireo_int16 in_precision, vireo_int16 in_scale,
                                                      IConversionListener& in_listener)
    {
        // The length is fixed by the struct and is reported before the text is looked at.
        io_targetLength = static_cast<SQLLEN>(sizeof(SQL_NUMERIC_STRUCT));
        ZUZExactNumericType value;
        if (!DoConvertCharToSqlExactNumeric(in_text, in_length, value, in_listener))
        {
            return;
        }
        // With no target the conversion still runs, into this scratch value, so problems of range
        // and scale are posted just as they would be with a target.
        SQL_NUMERIC_STRUCT scratch;
        NumericTypesConversion::ConvertToExactNumeric(
            value, (nullptr != out_target) ? *out_target : scratch, in_precision, in_scale,
            in_listener);
    }

    // The source precision is not used; the digits are taken from the text itself.
    void StringTypesConversion::ConvertWCharToExactNum(const char* in_source, vireo_int32 in_byteLength,
                                                       vireo_int16 /* in_sourcePrecision */,
                                                       EncodingType in_encoding,
                                                       tagSQL_NUMERIC_STRUCT* out_target,
                                                       SQLLEN& io_targetLength,
                                                       vireo_int16 in_precision, vireo_int16 in_scale,
                                                       IConversionListener& in_listener)
    {
        UnicodeStringTypesConversion::ReadNarrowed(
            in_source, in_byteLength, in_encoding, in_listener,
            [&](const char* in_text, vireo_uint32 in_length) {
                ConvertCharToCNumeric(in_text, in_length, out_target, io_targetLength,
                                      in_precision, in_scale, in_listener);
            });
    }

    // Unlike the exact readings, this one stores infinity and NaN, because both floating types can
    // hold them. The value is worked out as a double and narrowed at the end; the limits of the
    // target type are applied before that.
    void StringTypesConversion::ConvertCharToApproxNum(const char* in_text, vireo_int32 in_length,
                                                       void* out_target, vireo_int32& /* io_capacity */,
                                                       IConversionListener& in_listener,
                                                       bool in_isDouble)
    {
        // A negative length counts as empty text and so ends in the bad-text post.
        vireo_uint32 length = (0 < in_length) ? static_cast<vireo_uint32>(in_length) : 0;
        if (!TrimBlanks(in_text, length))
        {
            in_listener.Post(*ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST());
            return;
        }
        double value = 0.0;
        switch (GetSpecialNumberWord(in_text, length))
        {
            case POSITIVE_INFINITY_WORD:
                value = std::numeric_limits<double>::infinity();
                break;
            case NEGATIVE_INFINITY_WORD:
                value = -std::numeric_limits<double>::infinity();
                break;
            case NOT_A_NUMBER_WORD:
                value = std::numeric_limits<double>::quiet_NaN();
                break;
            case NOT_SPECIAL_WORD:
            {
                bool isMalformed = false;
                // The last argument receives whether the text was malformed, so a genuine 0 is not
                // mistaken for a failed parse.
                value = NumberConverter::Float_only_Impl<double>::ConvertStringToFloatingPoint(
                    in_text, length, false, &isMalformed);
                if (isMalformed)
                {
                    in_listener.Post(*ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST());
                    return;
                }
                const double magnitude = (value < 0) ? -value : value;
                // For a float target "1e39" is posted here, because it exceeds
                // 3.4028234663852886e38, while a double takes it.
                if (magnitude > (in_isDouble ? MAX_FINITE_DOUBLE : MAX_FINITE_FLOAT))
                {
                    // The direction is read from the text's first character, which after trimming
                    // is "-" for a negative number.
                    in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(
                        ('-' == *in_text) ? CONV_OVERFLOW_TOO_SMALL : CONV_OVERFLOW_TOO_LARGE));
                    return;
                }
                // Magnitudes below the smallest normal number become 0 without a post: "1e-40"
                // gives 0 in a float but stays as it is in a double. A zero passes through here as
                // well, which turns -0.0 into 0.0.
                if (magnitude < (in_isDouble ? MIN_NORMAL_DOUBLE : MIN_NORMAL_FLOAT))
                {
                    value = 0.0;
                }
                break;
            }
        }
        // Tested last, so a call without a target still posts bad text and overflow.
        if (nullptr == out_target)
        {
            return;
        }
        if (in_isDouble)
        {
            // Copied bytewise because the untyped target need not be aligned for a double.
            std::memcpy(out_target, &value, sizeof(value));
        }
        else
        {
            const float single = static_cast<float>(value);
            std::memcpy(out_target, &single, sizeof(single));
        }
    }

    void StringTypesConversion::ConvertWCharToApproxNum(const char* in_source, vireo_int32 in_byteLength,
                                                        void* out_target, vireo_int32& io_capacity,
                                                        const EncodingType& in_encoding,
                                                        IConversionListener& in_listener,
                                                        bool in_isDouble)
    {
        UnicodeStringTypesConversion::ReadNarrowed(
            in_source, in_byteLength, in_encoding, in_listener,
            [&](const char* in_text, vireo_uint32 in_length) {
                ConvertCharToApproxNum(in_text, static_cast<vireo_int32>(in_length), out_target,
                                       io_capacity, in_listener, in_isDouble);
            });
    }

    // Handles a lone "0" or "1" without parsing, then the special words, then other numbers
    // through an exact numeric. out_bit is written in the short case and handed to the functor at
    // the end; where a problem is posted here and the method returns, it keeps its old value.
    void StringTypesConversion::ConvertCharToBit(const char* in_text, vireo_int32 in_length, bool in_isStrict,
                                                 vireo_uint8& out_bit, IConversionListener& in_listener)
    {
        vireo_uint32 length = (0 < in_length) ? static_cast<vireo_uint32>(in_length) : 0;
        if (!TrimBlanks(in_text, length))
        {
            // A parameter of no text is no number literal.
            in_listener.Post(in_isStrict ? *ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST()
                                         : *ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
            return;
        }
        if ((1 == length) && (('0' == *in_text) || ('1' == *in_text)))
        {
            out_bit = static_cast<vireo_uint8>(*in_text - '0');
            return;
        }
        if (NOT_SPECIAL_WORD != GetSpecialNumberWord(in_text, length))
        {
            in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
            return;
        }
        const ZUZExactNumericType value(in_text, length, false);
        if (!value.IsValid())
        {
            in_listener.Post(*ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST());
            return;
        }
        // Other values, such as 2.5 or -0.5, go on to the functor, which holds the rule for bits.
        if (in_isStrict && value.HasFraction() && (value > 0) && (value < 2))
        {
            // A parameter of 0.5 or 1.5 would reach the service as another
            // value: refused, nothing stored.
            in_listener.Post(*ConversionResult::MAKE_STRING_TRUNCATION_ERR());
            return;
        }
        // An exact numeric has one rule for bits, whatever its origin.
        SQLLEN bitLength = sizeof(vireo_uint8);
        ExactNumericToBitFunctor()(&value, 0, &out_bit, bitLength, in_listener);
    }

    void StringTypesConversion::ConvertWCharToBit(const char* in_source, vireo_int32 in_byteLength,
                                                  vireo_uint8& out_bit, EncodingType in_encoding,
                                                  IConversionListener& in_listener)
    {
        // The readings of wide text as bits, integers, times and timestamps pass false for the
        // strict flag.
        UnicodeStringTypesConversion::ReadNarrowed(
            in_source, in_byteLength, in_encoding, in_listener,
            [&](const char* in_text, vireo_uint32 in_length) {
                ConvertCharToBit(in_text, static_cast<vireo_int32>(in_length), false, out_bit,
                                 in_listener);
            });
    }

    // Accepts the forms that ZUZGuid::Set takes, bare or inside the escape. False comes back for
    // empty text, a broken escape and text that Set rejects; nothing is posted, which leaves the
    // choice of message to the caller.
    bool StringTypesConversion::ReadGuid(const char* in_text, vireo_uint32 in_length,
                                         ZUZGuid& out_guid)
    {
        if (!TrimBlanks(in_text, in_length))
        {
            return false;
        }
        // 45 is 7 characters of opening, 36 of GUID and 2 of ending. A GUID in plain braces, 38
        // characters long, also begins with "{" but is shorter, so it goes to Set whole.
        if (('{' == *in_text) && (GUID_ESCAPE_MIN_LENGTH <= in_length) &&
            !TakeEscapeBody(in_text, in_length, GUID_ESCAPE_START))
        {
            return false;
        }
        out_guid.Set(in_text, in_length, false);
        return out_guid.IsValid;
    }

    void StringTypesConversion::ConvertCharToGuid(const char* in_text, vireo_uint32 in_length,
                                                  void* out_target, SQLLEN& io_targetLength,
                                                  IConversionListener& in_listener)
    {
        io_targetLength = SQL_GUID_SIZE;
        ZUZGuid guid;
        if (!ReadGuid(in_text, in_length, guid))
        {
            in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
            return;
        }
        if (nullptr != out_target)
        {
            // The fields are copied one by one into the ODBC struct, so the layout of ZUZGuid does
            // not matter; the static_assert ties the reported length to the struct. The final
            // memcpy serves targets without alignment.
            SQLGUID value;
            value.Data1 = guid.Data1;
            value.Data2 = guid.Data2;
            value.Data3 = guid.Data3;
            std::memcpy(value.Data4, guid.Data4, sizeof(value.Data4));
            static_assert(SQL_GUID_SIZE == sizeof(value), "SQLGUID is 16 bytes");
            std::memcpy(out_target, &value, sizeof(value));
        }
    }

    // Takes a date or a timestamp, each also in escape form. Year, month and day are stored before
    // the time part is examined, so the lenient form delivers the date together with a truncation
    // notice: "2024-05-06 10:00:00" gives 2024, 5 and 6 and a post.
    void StringTypesConversion::StringToDate(const char* in_text, vireo_uint32 in_length,
                                             bool in_isStrict, vireo_int16& out_year,
                                             vireo_uint16& out_month, vireo_uint16& out_day,
                                             IConversionListener& in_listener)
    {
        // Only a text that itself begins with "{" is taken for an escape;
        // after a blank the brace is read as a date and fails.
        const bool isEscape = (0 < in_length) && ('{' == *in_text);
        if (!TrimBlanks(in_text, in_length))
        {
            PostEmptyDateTime(in_isStrict, in_listener);
            return;
        }
        // The lengths are minimums for a complete escape: "{d '" and "'}" around 10 characters
        // make 16, "{ts '" and "'}" around 19 make 26. The second form can be tried after the
        // first because a failed attempt leaves the text as it was.
        if (isEscape &&
            !(((DATE_ESCAPE_MIN_LENGTH <= in_length) &&
               TakeEscapeBody(in_text, in_length, DATE_ESCAPE_START)) ||
              ((TIMESTAMP_ESCAPE_MIN_LENGTH <= in_length) &&
               TakeEscapeBody(in_text, in_length, TIMESTAMP_ESCAPE_START))))
        {
            // A brace that opens no complete escape is posted like empty text: by mode, as a bad
            // character value or as out of range.
            PostEmptyDateTime(in_isStrict, in_listener);
            return;
        }
        const ZUZTimestamp value(in_text, in_length, false);
        // The character after the year must be "-": a time alone, which the
        // parser would put on today's date, is no date.
        const vireo_uint32 yearEnd = (0 < in_length) && ('-' == *in_text) ? 5 : 4;
        // The year is taken as four digits, so the "-" stands at index 4, or at 5 behind a minus
        // sign. The length test comes first and keeps the index inside the text.
        if (!value.IsValid() || (in_length <= yearEnd) || ('-' != in_text[yearEnd]))
        {
            in_listener.Post(*ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST());
            return;
        }
        out_year = value.Year;
        out_month = value.Month;
        out_day = value.Day;
        // A time of exactly midnight loses nothing and is not posted.
        if ((0 != value.Hour) || (0 != value.Minute) || (0 != value.Second) || (0 != value.Fraction))
        {
            in_listener.Post(in_isStrict ? *ConversionResult::MAKE_DATETIME_FIELD_OVERFLOW()
                                         : *ConversionResult::MAKE_FRACTIONAL_TRUNCATION(
                                               CONV_TRUNCATION_ROUNDED_DOWN));
        }
    }

    // Differs from StringToDate in two ways: the brace is looked for after trimming, so blanks may
    // precede an escape, and empty text gets the same post in both modes.
    void StringTypesConversion::StringToTime(const char* in_text, vireo_uint32 in_length,
                                             bool in_isStrict, vireo_int16 in_precision,
                                             vireo_uint16& out_hour, vireo_uint16& out_minute,
                                             vireo_uint16& out_second, vireo_uint32& out_fraction,
                                             IConversionListener& in_listener)
    {
        // TrimBlanks stands first because *in_text may be read only when some text is left. The
        // shortest time escape is "{t '" and "'}" around 8 characters, which makes 14.
        if (!TrimBlanks(in_text, in_length) ||
            (('{' == *in_text) &&
             !(((TIME_ESCAPE_MIN_LENGTH <= in_length) &&
                TakeEscapeBody(in_text, in_length, TIME_ESCAPE_START)) ||
               ((TIMESTAMP_ESCAPE_MIN_LENGTH <= in_length) &&
                TakeEscapeBody(in_text, in_length, TIMESTAMP_ESCAPE_START)))))
        {
            in_listener.Post(*ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST());
            return;
        }
        const ZUZTimestamp value(in_text, in_length, false);
        // Midnight must be written as a time: a date alone is no time.
        if (!value.IsValid() ||
            ((0 == value.Hour) && (0 == value.Minute) && (0 == value.Second) &&
             (nullptr == std::memchr(in_text, ':', in_length))))
        {
            in_listener.Post(*ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST());
            return;
        }
        out_hour = value.Hour;
        out_minute = value.Minute;
        out_second = value.Second;
        out_fraction = value.Fraction;
        // The fraction is in nanoseconds, so "10:20:30.5" gives 500000000. The text is passed
        // along because the number no longer shows how many digits were written.
        FitTextFraction(in_text, in_length, in_isStrict, in_precision, out_fraction, in_listener);
    }

    // Writes straight into the caller's object, so after a post for bad text the target holds an
    // invalid value and not its earlier one.
    void StringTypesConversion::StringToTimestamp(const char* in_text, vireo_uint32 in_length,
                                                  bool in_isStrict, vireo_int16 in_precision,
                                                  ZUZTimestamp* out_target,
                                                  IConversionListener& in_listener)
    {
        // The target is required here, unlike in the numeric conversions, which accept a null one.
        VIREO_ASSERT(out_target);
        const bool isEscape = (0 < in_length) && ('{' == *in_text);
        if (!TrimBlanks(in_text, in_length))
        {
            PostEmptyDateTime(in_isStrict, in_listener);
            return;
        }
        if (isEscape && (TIMESTAMP_ESCAPE_MIN_LENGTH <= in_length))
        {
            // A failed attempt leaves the brace in the text, and the parse below decides about it.
            TakeEscapeBody(in_text, in_length, TIMESTAMP_ESCAPE_START);
        }
        *out_target = ZUZTimestamp(in_text, in_length, false);
        if (!out_target->IsValid())
        {
            in_listener.Post(*ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST());
            return;
        }
        if (0 != out_target->Fraction)
        {
            FitTextFraction(in_text, in_length, in_isStrict, in_precision, out_target->Fraction,
                        in_listener);
        }
    }

    void StringTypesConversion::ConvertWCharToTime(const char* in_source, vireo_int32 in_byteLength,
                                                   EncodingType in_encoding, void* out_target,
                                                   SQLLEN& io_targetLength,
                                                   IConversionListener& in_listener)
    {
        io_targetLength = static_cast<SQLLEN>(sizeof(SQL_TIME_STRUCT));
        UnicodeStringTypesConversion::ReadNarrowed(
            in_source, in_byteLength, in_encoding, in_listener,
            [&](const char* in_text, vireo_uint32 in_length) {
                SqlToCUnalignedTarget<SQL_TIME_STRUCT> target(out_target);
                // SQL_TIME_STRUCT has no field for a fraction, so precision 0 is passed:
                // "10:20:30.5" is stored as 10:20:30 and posted as a truncation, and this variable
                // is then dropped.
                vireo_uint32 fraction = 0;
                StringToTime(in_text, in_length, false, 0, target.Get().hour, target.Get().minute,
                             target.Get().second, fraction, in_listener);
            });
    }

    void StringTypesConversion::ConvertWCharToTimestamp(const char* in_source, vireo_int32 in_byteLength,
                                                        EncodingType in_encoding, void* out_target,
                                                        SQLLEN& io_targetLength,
                                                        vireo_int16 in_precision,
                                                        IConversionListener& in_listener)
    {
        io_targetLength = static_cast<SQLLEN>(sizeof(SQL_TIMESTAMP_STRUCT));
        UnicodeStringTypesConversion::ReadNarrowed(
            in_source, in_byteLength, in_encoding, in_listener,
            [&](const char* in_text, vireo_uint32 in_length) {
                // The target is written as a ZUZTimestamp although its length is reported as that
                // of SQL_TIMESTAMP_STRUCT, so the two types must agree in layout.
                SqlToCUnalignedTarget<ZUZTimestamp> target(out_target);
                StringToTimestamp(in_text, in_length, false, in_precision, &target.Get(),
                                  in_listener);
            });
    }

    // Converts text between encodings into a target of limited room. If out_total is given, it
    // goes on converting into a scratch area just to count what the whole value would take;
    // without a target it only counts.
    void StringTypesConversion::ConvertCharHelper(
        const void* in_source, vireo_int32 in_sourceLength, EncodingType in_sourceEncoding,
        void* out_target, vireo_int32 in_targetCapacity, EncodingType in_targetEncoding,
        vireo_int32* out_written, vireo_int32* out_total, bool in_nulTerminate,
        bool in_truncationIsError, AutoPtr<IWStreamConverter>& io_converter,
        IConversionListener& in_listener)
    {
        // A converter from an earlier call is used again if it serves this pair of encodings;
        // otherwise a new one takes its place and stays in io_converter for the next call.
        // in_nulTerminate takes effect when a converter is made, so one converter belongs to one
        // setting.
        if (!io_converter.IsNull() && io_converter->CanConvert(in_sourceEncoding, in_targetEncoding))
        {
            io_converter->ReInitialize();
        }
        else
        {
            Platform* platform = Platform::GetPlatform();
            VIREO_ASSERT(platform);
            io_converter.Reset(platform->GetWStreamConverterFactory()->MakeNewWStreamConverter(
                in_sourceEncoding, in_targetEncoding, in_nulTerminate));
            VIREO_ASSERT(!io_converter.IsNull());
        }
        IWStreamConverter& converter = *io_converter;
        converter.SetSource(static_cast<const unsigned char*>(in_source),
                            (0 < in_sourceLength) ? in_sourceLength : 0);

        vireo_int32 written = 0;
        if (nullptr != out_target)
        {
            converter.SetTarget(static_cast<unsigned char*>(out_target),
                                (0 < in_targetCapacity) ? in_targetCapacity : 0);
            written = converter.Convert(true);
            if (converter.HasTargetDataLeft())
            {
                // As an error the cut ends the call before the count, so *out_total is not
                // written; as a warning the count goes on.
                if (in_truncationIsError)
                {
                    *out_written = written;
                    in_listener.Post(*ConversionResult::MAKE_STRING_TRUNCATION_ERR());
                    return;
                }
                in_listener.Post(*ConversionResult::MAKE_STRING_TRUNCATION());
            }
        }
        *out_written = written;
        if (nullptr == out_total)
        {
            return;
        }

        // Each piece adds what it really holds: a piece may end short of the
        // area when the next character does not fit.
        vireo_int64 total = written;
        // The contents are never read and each round overwrites them, so a value of any length is
        // counted with fixed stack use.
        unsigned char area[COUNTING_AREA_SIZE];
        while (converter.HasTargetDataLeft())
        {
            converter.SetTarget(area, COUNTING_AREA_SIZE);
            const vireo_int32 piece = converter.Convert(false);
            // A -1 from Convert(false) is no length and must not be added; Convert(true) then
            // supplies the last count and the loop ends.
            if (-1 == piece)
            {
                total += converter.Convert(true);
                break;
            }
            total += piece;
        }
        *out_total = (total > MAX_CONVERTED_LENGTH)
                         ? static_cast<vireo_int32>(SQL_TO_C_NO_TOTAL_LENGTH)
                         : static_cast<vireo_int32>(total);
    }
    namespace
    {
        // The value of a hexadecimal digit, or -1.
        vireo_int32 HexDigitValue(char in_char)
        {
            if (('0' <= in_char) && (in_char <= '9'))
            {
                return in_char - '0';
            }
            if (('a' <= in_char) && (in_char <= 'f'))
            {
                return in_char - 'a' + 10;
            }
            if (('A' <= in_char) && (in_char <= 'F'))
            {
                return in_char - 'A' + 10;
            }
            return -1;
        }

        // Whether text is whole hexadecimal bytes: digits only, in pairs.
        bool IsHexPairs(const char* in_text, vireo_int32 in_length)
        {
            // An odd count would leave half a byte, so "ABC" is refused before its digits are
            // looked at.
            if (0 != (in_length % 2))
            {
                return false;
            }
            for (vireo_int32 i = 0; i < in_length; ++i)
            {
                if (HexDigitValue(in_text[i]) < 0)
                {
                    return false;
                }
            }
            return true;
        }

        // Decodes in_count pairs of digits already checked.
        void DecodeHexPairs(const char* in_text, vireo_int32 in_count, unsigned char* out_bytes)
        {
            for (vireo_int32 i = 0; i < in_count; ++i)
            {
                // The first digit of a pair is the high half: "4F" gives (4 << 4) | 15 = 79.
                // HexDigitValue cannot return -1 here, because IsHexPairs has passed the text.
                out_bytes[i] = static_cast<unsigned char>((HexDigitValue(in_text[2 * i]) << 4) |
                                                          HexDigitValue(in_text[2 * i + 1]));
            }
        }
    }

    // io_targetLength carries the room on entry and the result on return. The result is the byte
    // count when all fits; otherwise, by in_reportFullLength, it is the full byte count or the
    // room as a negative number, which tells the caller of the cut. After bad text, or without a
    // target, it keeps its entry value.
    void StringTypesConversion::ConvertHexaStringToBinary(const char* in_text, vireo_int32 in_length,
                                                          unsigned char* out_target,
                                                          vireo_int32& io_targetLength,
                                                          bool in_reportFullLength,
                                                          IConversionListener& in_listener)
    {
        const char* text = in_text;
        vireo_int32 length = (in_length < 0) ? 0 : in_length;
        // A leading 0x is skipped, but only if something follows it: "0x" alone keeps both
        // characters and fails the digit check because of the x.
        if ((length > 2) && ('0' == text[0]) && (('x' == text[1]) || ('X' == text[1])))
        {
            text += 2;
            length -= 2;
        }
        // Only trailing blanks are dropped; a leading one fails the digit check when digits
        // follow. Text of blanks alone becomes empty and yields 0 bytes without a post.
        while ((length > 0) && (' ' == text[length - 1]))
        {
            --length;
        }
        if (0 == length)
        {
            if (nullptr != out_target)
            {
                io_targetLength = 0;
            }
            return;
        }
        // The whole text is checked before the room is looked at, so a bad or
        // unpaired digit beyond the room is still bad data, not a cut value.
        if (!IsHexPairs(text, length))
        {
            in_listener.Post(*ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST());
            return;
        }
        if (nullptr == out_target)
        {
            return;
        }
        const vireo_int32 bytes = length / 2;
        const vireo_int32 room = io_targetLength;
        // With room for 2 bytes, "0A0B0C" stores 0A and 0B, posts the truncation and then reports
        // 3 or -2.
        DecodeHexPairs(text, (bytes <= room) ? bytes : room, out_target);
        if (bytes <= room)
        {
            io_targetLength = bytes;
            return;
        }
        in_listener.Post(*ConversionResult::MAKE_STRING_TRUNCATION());
        io_targetLength = in_reportFullLength ? bytes : -room;
    }

    void StringTypesConversion::ConvertCWCharToSqlBinary(const char* in_source,
                                                         vireo_int32 in_byteLength,
                                                         unsigned char* out_target,
                                                         vireo_int32& io_targetLength,
                                                         EncodingType in_encoding,
                                                         IConversionListener& in_listener)
    {
        UnicodeStringTypesConversion::ReadNarrowed(
            in_source, (in_byteLength < 0) ? 0 : in_byteLength, in_encoding, in_listener,
            [&](const char* in_text, vireo_uint32 in_length) {
                // With false for in_reportFullLength, a value cut at 2 bytes comes back with the
                // length -2.
                ConvertHexaStringToBinary(in_text, static_cast<vireo_int32>(in_length), out_target,
                                          io_targetLength, false, in_listener);
            });
    }
}
}
