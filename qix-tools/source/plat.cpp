// Swap-file names, the cache-size probe and decimal integers from text.

#include "plat.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "tools.h"

namespace Vireo
{
    namespace
    {
        // Builds swap-file names, asks the system for the level-2 cache size and converts decimal
        // text to integers. The conversions share two stages: Parse yields an unsigned magnitude,
        // the sign, the characters consumed and whether a digit was left over, then atobig wraps
        // the result while atobigs and atoint pass it to Clamp. The sole state kept between calls
        // is the atomic name counter.
        const char* const SWAP_FILE_PREFIX = "AA650EFD-D86D-416B-90C6-C5A2C5C0E49D-";
        const char* const SWAP_FILE_SUFFIX = ".swp";
        // A bounded length is copied to a terminated local buffer of this size.
        const size_t NUMBER_TEXT_SIZE = 32;
        const size_t MAX_DIGITS = 20;

        std::atomic<vireo_uint32> g_tempFileIndex(0);

        // Sign and magnitude stay apart so that 9223372036854775808, the magnitude of the lowest
        // signed 64-bit value, can be held before the target range is known.
        struct DecimalText
        {
            vireo_uint64 magnitude;
            size_t consumed;
            bool negative;
            // A digit follows the digits read: the number is too large.
            bool digitFollows;
        };

        bool IsDigit(char in_char)
        {
            return (in_char >= '0') && (in_char <= '9');
        }

        DecimalText ParseTerminated(const char* in_text)
        {
            DecimalText result = { 0, 0, false, false };
            const char* p = in_text;
            // The cast keeps bytes of 128 and above from counting as negative where char is
            // signed. NUL is outside the range, so the scan stops at the end of the text.
            while ((static_cast<unsigned char>(*p) >= 1) && (static_cast<unsigned char>(*p) <= 32))
            {
                ++p;
            }
            if (('+' == *p) || ('-' == *p))
            {
                result.negative = ('-' == *p);
                ++p;
            }
            // Leading zeros are passed over first so that they do not use up the 20 digits allowed
            // below.
            while ('0' == *p)
            {
                ++p;
            }
            for (size_t digits = 0; (digits < MAX_DIGITS) && IsDigit(*p); ++digits)
            {
                const unsigned digit = static_cast<unsigned>(*p - '0');
                // Checks for overflow before multiplying. After 1844674407370955161 a 5 is
                // accepted and gives UINT64_MAX, while a 6 stops the loop unread, so digitFollows
                // becomes true.
                if (result.magnitude > (UINT64_MAX - digit) / 10)
                {
                    break;
                }
                result.magnitude = result.magnitude * 10 + digit;
                ++p;
            }
            result.digitFollows = IsDigit(*p);
            result.consumed = static_cast<size_t>(p - in_text);
            return result;
        }

        // Reads at most *io_length characters (31 at most) when a length is
        // given, and reports the count consumed through it.
        DecimalText Parse(const char* in_text, size_t* io_length)
        {
            if (!io_length)
            {
                return ParseTerminated(in_text);
            }
            if (0 == *io_length)
            {
                return DecimalText{ 0, 0, false, false };
            }
            char text[NUMBER_TEXT_SIZE];
            // strnlen stops at a NUL or at the limit, so the text need not be terminated within
            // the given length. A number cut by the limit is not marked too large: "12345" with
            // length 3 reads as 123.
            const size_t count = strnlen(in_text, std::min(*io_length, NUMBER_TEXT_SIZE - 1));
            memcpy(text, in_text, count);
            text[count] = '\0';
            const DecimalText result = ParseTerminated(text);
            *io_length = result.consumed;
            return result;
        }

        // The value within [-in_negativeLimit, in_positiveLimit], by the
        // written sign when it does not fit.
        vireo_int64 Clamp(const DecimalText& in_number, vireo_uint64 in_positiveLimit,
                          vireo_uint64 in_negativeLimit)
        {
            if (in_number.negative)
            {
                // Equality belongs to this branch because negating a magnitude of 2^63 as a signed
                // 64-bit value would overflow.
                if (in_number.digitFollows || (in_number.magnitude >= in_negativeLimit))
                {
                    // Reaches the minimum without overflow: for atoint, -(2147483648 - 1) - 1 is
                    // -2147483648, the result for "-3000000000".
                    return -static_cast<vireo_int64>(in_negativeLimit - 1) - 1;
                }
                return -static_cast<vireo_int64>(in_number.magnitude);
            }
            if (in_number.digitFollows || (in_number.magnitude > in_positiveLimit))
            {
                return static_cast<vireo_int64>(in_positiveLimit);
            }
            return static_cast<vireo_int64>(in_number.magnitude);
        }
    }

    std::string GetSwapFileName()
    {
        // The atomic increment returns the new value, so threads calling at the same time get
        // different numbers.
        const vireo_uint32 index = ++g_tempFileIndex;
        return SWAP_FILE_PREFIX + std::to_string(getpid()) + "-" + std::to_string(index) +
            SWAP_FILE_SUFFIX;
    }

    vireo_int64 GetL2CacheSize()
    {
        // sysconf can return -1 without setting errno when a value is undetermined; clearing it
        // first keeps an older error out of the trace.
        errno = 0;
        const long size = sysconf(_SC_LEVEL2_CACHE_SIZE);
        if (size > 0)
        {
            return size;
        }
        if (vireo_trace_mode.load(std::memory_order_relaxed))
        {
            if (0 == size)
            {
                vireo_trace(1, __FUNCTION__, __FILE__, __LINE__,
                            "sysconf(_SC_LEVEL2_CACHE_SIZE) returned 0");
            }
            else
            {
                const int error = errno;
                vireo_trace(1, __FUNCTION__, __FILE__, __LINE__,
                            "sysconf(_SC_LEVEL2_CACHE_SIZE) failed: (%d) %s", error,
                            errname(error));
            }
        }
        return -1;
    }

    vireo_uint64 atobig(const char* in_text, size_t* io_length)
    {
        const DecimalText number = Parse(in_text, io_length);
        // Unsigned subtraction wraps, so "-1" yields 18446744073709551615. Nothing is clamped
        // here: digits that did not fit stay unread, which the consumed count shows.
        return number.negative ? (0 - number.magnitude) : number.magnitude;
    }

    vireo_int64 atobigs(const char* in_text, size_t* io_length)
    {
        // The negative limit is formed in unsigned arithmetic, as INT64_MAX + 1 would overflow a
        // signed type.
        return Clamp(Parse(in_text, io_length), INT64_MAX, vireo_uint64(INT64_MAX) + 1);
    }

    vireo_int32 atoint(const char* in_text, size_t* io_length)
    {
        return static_cast<vireo_int32>(
            Clamp(Parse(in_text, io_length), INT32_MAX, vireo_uint64(INT32_MAX) + 1));
    }
}
