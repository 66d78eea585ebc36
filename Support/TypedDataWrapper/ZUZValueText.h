#ifndef VIREO_SUPPORT_ZUZVALUETEXT_H
#define VIREO_SUPPORT_ZUZVALUETEXT_H

#include <string>

#include "Support/SupportError.h"
#include "Support/TextWord.h"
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

        // A date's first eight characters, "YYYY-MM-", read as one word;
        // false for any other bytes, leaving the values unchanged.
        static bool ReadYearMonth(const char* in_text, vireo_uint32& out_year, vireo_uint32& out_month)
        {
            vireo_uint64 values = 0;
            if (!ReadFields(TextWord::Read(in_text), 0x00FFFF00FFFFFFFFULL, 0x2D00002D00000000ULL, values))
            {
                return false;
            }
            const vireo_uint64 pairs = Pairs(values);
            out_year = ByteAt(pairs, 0) * 100 + ByteAt(pairs, 2);
            out_month = ByteAt(pairs, 5);
            return true;
        }

        // The eight characters after them in a timestamp, "DD hh:mm",
        // likewise.
        static bool ReadDayHourMinute(const char* in_text, vireo_uint32& out_day, vireo_uint32& out_hour,
                                      vireo_uint32& out_minute)
        {
            vireo_uint64 values = 0;
            if (!ReadFields(TextWord::Read(in_text), 0xFFFF00FFFF00FFFFULL, 0x00003A0000200000ULL, values))
            {
                return false;
            }
            const vireo_uint64 pairs = Pairs(values);
            out_day = ByteAt(pairs, 0);
            out_hour = ByteAt(pairs, 3);
            out_minute = ByteAt(pairs, 6);
            return true;
        }

        // 1 to 9 fraction digits as nanoseconds; false for another count or
        // a character that is no digit, leaving out_value unchanged. The
        // fraction ends a text of at least eight bytes (a time's or a
        // timestamp's), whose last eight are read as one word.
        static bool ReadFraction(const char* in_text, vireo_uint32 in_count, vireo_uint32& out_value)
        {
            static constexpr vireo_uint32 SCALES[MAX_FRACTION_DIGITS + 1] = {
                0, 100000000, 10000000, 1000000, 100000, 10000, 1000, 100, 10, 1 };
            if ((0 == in_count) || (in_count > MAX_FRACTION_DIGITS))
            {
                return false;
            }
            // The bytes of the word before the fraction are not looked at.
            const vireo_uint32 inWord = (in_count < 8) ? in_count : 8;
            const vireo_uint64 digitBytes = ~0ULL << (8 * (8 - inWord));
            const vireo_uint64 word = TextWord::Read(in_text + in_count - 8);
            vireo_uint64 values = 0;
            if (!ReadFields(word, digitBytes, word & ~digitBytes, values))
            {
                return false;
            }
            // Eight digits from their pairs, as four and then as one number.
            const vireo_uint64 pairs = Pairs(values);
            const vireo_uint64 PAIR_BYTES = 0x000000FF000000FFULL;
            vireo_uint32 digits = static_cast<vireo_uint32>(
                (((pairs & PAIR_BYTES) * (100 + (1000000ULL << 32))) +
                 (((pairs >> 16) & PAIR_BYTES) * (1 + (10000ULL << 32)))) >> 32);
            if (9 == in_count)
            {
                const vireo_uint32 lead = static_cast<vireo_uint32>(static_cast<unsigned char>(in_text[0])) - '0';
                if (lead > 9)
                {
                    return false;
                }
                digits += lead * 100000000;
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

    private:
        // Whether in_word has an ASCII digit in each byte that in_digits
        // sets and exactly in_separators in the others; if so, out_values
        // holds each digit's value in its byte, and 0 in the others.
        static bool ReadFields(vireo_uint64 in_word, vireo_uint64 in_digits, vireo_uint64 in_separators,
                               vireo_uint64& out_values)
        {
            const vireo_uint64 ZEROS = 0x3030303030303030ULL;
            if ((in_word & ~in_digits) != in_separators)
            {
                return false;
            }
            const vireo_uint64 digits = (in_word & in_digits) | (ZEROS & ~in_digits);
            // A byte below "0" borrows into its top bit, one above "9" carries into it.
            if (0 != (((digits + 0x4646464646464646ULL) | (digits - ZEROS)) & 0x8080808080808080ULL))
            {
                return false;
            }
            out_values = digits - ZEROS;
            return true;
        }

        // Each byte's digit times ten plus the next byte's, which no byte
        // carries out of.
        static vireo_uint64 Pairs(vireo_uint64 in_values)
        {
            return in_values * 10 + (in_values >> 8);
        }

        static vireo_uint32 ByteAt(vireo_uint64 in_word, vireo_uint32 in_byte)
        {
            return static_cast<vireo_uint32>((in_word >> (8 * in_byte)) & 0xFF);
        }
    };
}
}

#endif
