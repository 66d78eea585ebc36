#ifndef VIREO_SUPPORT_ZUZVALUETEXT_H
#define VIREO_SUPPORT_ZUZVALUETEXT_H

#include <string>

#include "Support/SupportError.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    // What the date, time, timestamp and GUID values share: the fixed-position
    // text scans, their keyed errors and the hash of a value's own bytes.
    class ZUZValueText
    {
    public:
        // YYYY-MM-DD, without the sign of a year before 1.
        static constexpr vireo_uint32 DATE_TEXT_LENGTH = 10;

        // Fractions of a second are nanoseconds: nine digits at most.
        static constexpr vireo_uint16 MAX_FRACTION_DIGITS = 9;

        enum ParseOutcome
        {
            PARSE_OK,
            PARSE_FORMAT_ERROR,
            PARSE_VALUE_ERROR
        };

        // Reads in_count ASCII digits; false at the first other character,
        // leaving out_value unchanged. Inline: the value readers call it for
        // each field of each cell.
        static bool ReadDigits(const char* in_text, vireo_uint32 in_count, vireo_uint32& out_value)
        {
            vireo_uint32 value = 0;
            for (vireo_uint32 i = 0; i < in_count; ++i)
            {
                const vireo_uint32 digit = static_cast<vireo_uint32>(static_cast<unsigned char>(in_text[i])) - '0';
                if (digit > 9)
                {
                    return false;
                }
                value = value * 10 + digit;
            }
            out_value = value;
            return true;
        }

        // 1 to 9 fraction digits as nanoseconds; false for another count or
        // a character that is no digit, leaving out_value unchanged.
        static bool ReadFraction(const char* in_text, vireo_uint32 in_count, vireo_uint32& out_value)
        {
            static constexpr vireo_uint32 SCALES[MAX_FRACTION_DIGITS + 1] = {
                0, 100000000, 10000000, 1000000, 100000, 10000, 1000, 100, 10, 1 };
            vireo_uint32 digits = 0;
            if ((0 == in_count) || (in_count > MAX_FRACTION_DIGITS) || !ReadDigits(in_text, in_count, digits))
            {
                return false;
            }
            out_value = digits * SCALES[in_count];
            return true;
        }

        // hh:mm:ss with an optional "." and 1 to 9 fraction digits, by fixed
        // positions; no range is checked. The fields are written only on
        // success.
        static ParseOutcome ParseTime(const char* in_text, vireo_uint32 in_length,
                                      vireo_uint16& out_hour, vireo_uint16& out_minute,
                                      vireo_uint16& out_second, vireo_uint32& out_fraction);

        // A SupportException of the error with the text (UTF-8; empty for a
        // null text) as its one parameter.
        [[noreturn]] static void ThrowWithText(SupportErrorType in_error, const char* in_text,
                                               vireo_uint32 in_length);

        [[noreturn]] static void ThrowWithText(SupportErrorType in_error,
                                               const std::string& in_text);

        // "InvalidOperation" with the operation, the unit and the line.
        [[noreturn]] static void ThrowInvalidOperation(const wchar_t* in_operation,
                                                       const wchar_t* in_unit, int in_line);

        // The first half of MurmurHash3_x64_128 over in_count bytes; the seed
        // itself for a null pointer.
        static vireo_uint64 Hash(const unsigned char* in_bytes, vireo_uint32 in_count,
                                 vireo_uint32 in_seed);
    };
}
}

#endif
