// Text to integers: the checked parsers (every byte tested to be a digit),
// the unchecked parsers (for text already validated), and the by-type parse
// face of Int_And_Float_Impl for all ten types.

#include <cstring>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "Support/EncodingInfo.h"
#include "Support/NumberConversionInvalidDataException.h"
#include "Support/NumberConversionOutOfRangeException.h"
#include "Support/NumberConverter.h"
#include "Support/QuotedValue.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"
#include "vireotrace.h"

// Every parse error is traced under the parser's own name, whichever entry
// point was called.
#define STRING_TO_INTEGER_FUNCTION "StringToInteger"
// The source name is a fixed literal too, while the line number in a trace is still the line in
// this file where the macro is used.
#define STRING_TO_INTEGER_SOURCE "PlatformAbstraction/NumberConverter"

// The stringized argument puts the throw expression's source text into the trace, not its values,
// and the expression itself runs once, at the end. An argument with commas must keep them inside
// parentheses, as the constructor calls below do. The do/while makes the whole a single statement.
#define STRING_TO_INTEGER_THROW(expr)                                                            \
    do                                                                                           \
    {                                                                                            \
        if (::Vireo::vireo_trace_mode)                                                           \
        {                                                                                        \
            ::Vireo::vireo_trace(1, STRING_TO_INTEGER_FUNCTION, STRING_TO_INTEGER_SOURCE,        \
                                 __LINE__, "Throwing: %s", #expr);                               \
            if (::Vireo::vireo_trace_mode)                                                       \
            {                                                                                    \
                ::Vireo::vireo_tstack(1, STRING_TO_INTEGER_FUNCTION, STRING_TO_INTEGER_SOURCE,   \
                                      __LINE__);                                                 \
            }                                                                                    \
        }                                                                                        \
        ::Vireo::_vireo_dothrow(expr);                                                           \
    } while (0)

namespace Vireo
{
namespace Support
{
namespace
{
    // KEY_INVALID goes with the invalid-data exception, for text that is not a number. The other
    // three go with the out-of-range exception: above the maximum, below the minimum, and a minus
    // sign on an unsigned type.
    const char* const KEY_INVALID = "StrToNumConvFailed";
    const char* const KEY_OVERFLOW = "StrToNumConvFailedOverflow";
    const char* const KEY_UNDERFLOW = "StrToNumConvFailedUnderflow";
    const char* const KEY_UNSIGNED = "StrToNumConvFailedUnsigned";

    // Walks the text and remembers its start, so that an error names the
    // whole text the caller gave. NUL-terminated or counted, chosen at
    // compile time.
    template <bool Counted>
    class CharArrayIterator;

    // The end is found only by meeting the NUL, so no length is known ahead and Accumulate cannot
    // take its short walk here. The member names match the counted form, which lets the same parse
    // templates run on both.
    template <>
    class CharArrayIterator<false>
    {
    public:
        // Read at compile time by Accumulate, so that Remaining(), which only the counted form
        // has, is never named for this type.
        static constexpr bool COUNTED = false;

        explicit CharArrayIterator(const char* in_text) : m_pos(in_text), m_start(in_text)
        {
        }

        bool AtEnd() const
        {
            return '\0' == *m_pos;
        }

        char Current() const
        {
            return *m_pos;
        }

        void Next()
        {
            ++m_pos;
        }

        // Measures from the start, not from the current position, so the text is quoted with its
        // sign and the digits already passed. The strlen is paid only when an error is built.
        vireo_wstring Orig() const
        {
            return vireo_wstring(QuotedValue::Cut(m_start, std::strlen(m_start)).c_str());
        }

    private:
        const char* m_pos;
        const char* m_start;
    };

    // The length alone marks the end: no NUL is needed after the text, and a NUL inside it is an
    // ordinary byte that fails the digit test.
    template <>
    class CharArrayIterator<true>
    {
    public:
        static constexpr bool COUNTED = true;

        CharArrayIterator(const char* in_text, vireo_uint32 in_count)
            : m_pos(in_text), m_start(in_text), m_remaining(in_count), m_count(in_count)
        {
        }

        bool AtEnd() const
        {
            return 0 == m_remaining;
        }

        // Must not be called at the end, where it would read past the caller's range; the parse
        // tests AtEnd() before each read.
        char Current() const
        {
            return *m_pos;
        }

        // Position and remaining count move together. A step at the end would wrap the unsigned
        // count, and AtEnd() would no longer stop the walk.
        void Next()
        {
            ++m_pos;
            --m_remaining;
        }

        // Counts from the current byte, so a sign already skipped is not included: after the minus
        // of "-99" this is 2.
        vireo_uint32 Remaining() const
        {
            return m_remaining;
        }

        // Uses the full count kept from construction, since m_remaining has shrunk by the time an
        // error is raised.
        vireo_wstring Orig() const
        {
            const std::string quoted = QuotedValue::Cut(m_start, m_count);
            return vireo_wstring(quoted.data(), VIREO_NUMBER_CAST(vireo_int32, quoted.size()));
        }

    private:
        // m_pos and m_remaining change with each step; m_start and m_count stay as given, for the
        // error text.
        const char* m_pos;
        const char* m_start;
        vireo_uint32 m_remaining;
        vireo_uint32 m_count;
    };

    // Failure paths, kept out of the parse loop: the exception and its wide
    // parameter are built only here.
    template <typename Iter>
    [[noreturn]] __attribute__((noinline, cold)) void ThrowInvalidData(const Iter& in_it)
    {
        STRING_TO_INTEGER_THROW(NumberConversionInvalidDataException(
            vireo_wstring(KEY_INVALID), std::vector<vireo_wstring>(1, in_it.Orig())));
    }

    // The caller picks the key, so one function serves overflow, underflow and the refused minus
    // sign.
    template <typename Iter>
    [[noreturn]] __attribute__((noinline, cold)) void ThrowOutOfRange(const char* in_key,
                                                                     const Iter& in_it)
    {
        STRING_TO_INTEGER_THROW(NumberConversionOutOfRangeException(
            vireo_wstring(in_key), std::vector<vireo_wstring>(1, in_it.Orig())));
    }

    // There is no text to quote here, so a fixed sentence takes the place of the quoted value as
    // the exception's parameter.
    [[noreturn]] __attribute__((noinline, cold)) void ThrowEmptyCountedText()
    {
        STRING_TO_INTEGER_THROW(NumberConversionInvalidDataException(
            vireo_wstring(KEY_INVALID),
            std::vector<vireo_wstring>(
                1, vireo_wstring("Cannot convert an empty string to an integer"))));
    }

    // Arithmetic in the width of T that wraps instead of overflowing; it
    // only wraps once the range flag is set, and a wrapped value is never
    // returned.
    template <typename T>
    T WrapMul10(T in_value)
    {
        // Signed overflow is undefined in C++, so the product is formed in the unsigned type and
        // cut to its width. For an 8-bit signed T, 13 * 10 = 130 comes back as -126.
        typedef typename std::make_unsigned<T>::type U;
        return static_cast<T>(static_cast<U>(static_cast<U>(in_value) * static_cast<U>(10)));
    }

    template <typename T>
    T WrapAdd(T in_left, T in_right)
    {
        typedef typename std::make_unsigned<T>::type U;
        return static_cast<T>(static_cast<U>(static_cast<U>(in_left) + static_cast<U>(in_right)));
    }

    // Serves both as the step that builds negative values and as the bound MAX_VALUE - digit in
    // the overflow test.
    template <typename T>
    T WrapSub(T in_left, T in_right)
    {
        typedef typename std::make_unsigned<T>::type U;
        return static_cast<T>(static_cast<U>(static_cast<U>(in_left) - static_cast<U>(in_right)));
    }

    // Accumulate's walk for checked text of at most digits10 digits, which no
    // value of them can take out of T's range: the same walk without the
    // range tests. The cells of a result are parsed here, value after value.
    template <typename T, bool Negative, typename Iter>
    T AccumulateInRange(Iter& io_it, bool in_isStrict)
    {
        // The caller has made sure that the current byte is a digit and that no more than digits10
        // bytes remain. For an 8-bit signed type that is 2 bytes, so the result lies within -99 to
        // 99.
        T value = 0;
        for (;;)
        {
            const T digit = static_cast<T>(io_it.Current() - '0');
            // Narrow types are computed as int, hence the cast back. Negative text goes down from
            // zero: "-12" gives -1, then -1 * 10 - 2 = -12.
            value = Negative ? static_cast<T>(value * 10 - digit) : static_cast<T>(value * 10 + digit);
            io_it.Next();
            if (io_it.AtEnd())
            {
                return value;
            }
            if (!NumberConverter::IsDigit(io_it.Current()))
            {
                // Lenient mode keeps the digits before the first other byte, so "7x" gives 7;
                // strict mode refuses the whole text.
                if (in_isStrict)
                {
                    ThrowInvalidData(io_it);
                }
                return value;
            }
        }
    }

    // Accumulates digits from the current one to the end of the text, or to
    // the first non-digit when digits are tested. Negative text accumulates
    // below zero, so the minimum is reached without its positive magnitude.
    template <typename T, bool CheckDigits, bool Negative, typename Iter>
    T Accumulate(Iter& io_it, bool in_isStrict)
    {
        // Unchecked text stays out of the short walk because its bytes need not be digits, so a
        // count of bytes would not bound the value.
        if constexpr (CheckDigits && Iter::COUNTED)
        {
            if (io_it.Remaining() <= static_cast<vireo_uint32>(std::numeric_limits<T>::digits10))
            {
                return AccumulateInRange<T, Negative>(io_it, in_isStrict);
            }
        }
        // Beyond these thresholds a further multiplication by 10 leaves the range whatever the
        // digit. At the threshold itself the digit decides, which the second half of each test
        // below settles. Division truncates toward zero: for 8 bits signed the thresholds are 12
        // and -12.
        static constexpr T MAX_VALUE = std::numeric_limits<T>::max();
        static constexpr T MIN_VALUE = std::numeric_limits<T>::min();
        static constexpr T POSITIVE_THRESHOLD = MAX_VALUE / 10;
        static constexpr T NEGATIVE_THRESHOLD = MIN_VALUE / 10;

        T value = 0;
        // Remembered rather than thrown at once, so that the walk goes on to look for a non-digit.
        // For an 8-bit signed type "300x" is invalid data in strict mode, but an overflow in
        // lenient mode.
        bool outOfRange = false;
        for (;;)
        {
            // Unchecked text: every byte counts as a digit, as its signed
            // value minus "0".
            const T digit =
                static_cast<T>(static_cast<int>(static_cast<signed char>(io_it.Current())) - '0');
            if constexpr (Negative)
            {
                // With 8 bits signed, "-128" reaches -12, and -120 < -128 + 8 is false, so -128 is
                // accepted. For "-129" the test is -120 < -119, which is true, and the flag is
                // set.
                outOfRange |= (value < NEGATIVE_THRESHOLD) ||
                              (WrapMul10(value) < WrapAdd(MIN_VALUE, digit));
                value = WrapSub(WrapMul10(value), digit);
            }
            else
            {
                // With 8 bits signed, "127" compares 120 > 127 - 7, which is false, and passes;
                // "128" compares 120 > 119 and sets the flag. The threshold test comes first
                // because the product may already have wrapped when it is true.
                outOfRange |= (value > POSITIVE_THRESHOLD) ||
                              (WrapMul10(value) > WrapSub(MAX_VALUE, digit));
                value = WrapAdd(WrapMul10(value), digit);
            }

            // The step comes before the end test because the first byte was already vetted by
            // StringToInteger; every later byte is tested here before the loop uses it.
            io_it.Next();
            if (io_it.AtEnd())
            {
                break;
            }
            if (CheckDigits && !NumberConverter::IsDigit(io_it.Current()))
            {
                // Strict mode reports the non-digit before any range error.
                if (in_isStrict)
                {
                    ThrowInvalidData(io_it);
                }
                break;
            }
        }

        // Applies in lenient mode too: leniency covers text after the digits, not a value that
        // does not fit.
        if (outOfRange)
        {
            ThrowOutOfRange(Negative ? KEY_UNDERFLOW : KEY_OVERFLOW, io_it);
        }
        return value;
    }

    // The one parse algorithm; the unchecked parsers run it with
    // CheckDigits false and in_isStrict false.
    template <typename T, bool CheckDigits, typename Iter>
    T StringToInteger(Iter& io_it, bool in_isStrict)
    {
        bool isNegative = false;
        if (!io_it.AtEnd())
        {
            // At most one sign is taken. In checked text a second one, as in "+-5", then fails the
            // digit test below.
            if ('-' == io_it.Current())
            {
                // Thrown whatever in_isStrict says, and for unchecked text as well.
                if constexpr (!std::is_signed<T>::value)
                {
                    // Even "-0": no minus sign is accepted for unsigned types.
                    ThrowOutOfRange(KEY_UNSIGNED, io_it);
                }
                isNegative = true;
                io_it.Next();
            }
            else if ('+' == io_it.Current())
            {
                io_it.Next();
            }
        }

        // Empty text, a lone sign, or no digit after the sign.
        if (io_it.AtEnd() || (CheckDigits && !NumberConverter::IsDigit(io_it.Current())))
        {
            // The lenient result for text without digits is 0, which the caller cannot tell from a
            // text that reads "0".
            if (in_isStrict)
            {
                ThrowInvalidData(io_it);
            }
            return 0;
        }

        // Decided at compile time, so the negative walk is not built for unsigned types; for them
        // a minus sign has already thrown above.
        if constexpr (std::is_signed<T>::value)
        {
            if (isNegative)
            {
                return Accumulate<T, CheckDigits, true>(io_it, in_isStrict);
            }
        }
        return Accumulate<T, CheckDigits, false>(io_it, in_isStrict);
    }

    // The NUL-terminated entry. Empty text reaches the general parse, so in lenient mode it gives
    // 0, unlike empty counted text, which the checked parse refuses in both modes.
    template <typename T, bool CheckDigits>
    T StringToInteger(const char* in_strValue, bool in_isStrict)
    {
        VIREO_ASSERT(in_strValue);
        CharArrayIterator<false> it(in_strValue);
        return StringToInteger<T, CheckDigits>(it, in_isStrict);
    }

    // The most digits a 64-bit unsigned accumulation of decimal text holds.
    constexpr vireo_uint32 SHORT_ROAD_DIGITS = 19;

    // Eight ASCII digits at in_text as their value; false when any of the
    // eight bytes is no digit. The bytes are read as one little-endian word.
    inline bool ReadEightDigits(const char* in_text, vireo_uint64& out_value)
    {
        // The copy allows any alignment of the text. The caller must have at least eight readable
        // bytes there.
        vireo_uint64 word = 0;
        std::memcpy(&word, in_text, sizeof(word));
        // Each byte 0x30 to 0x39: its high half 3, and still 3 after adding 6.
        const vireo_uint64 highHalves = 0xF0F0F0F0F0F0F0F0ULL;
        // "9" is 0x39, and 0x3F after the addition, so both high halves are 3. ":" is 0x3A and
        // becomes 0x40, whose high half 4 fails the comparison. A byte large enough to carry into
        // its neighbour fails by its own high half.
        if ((((word & highHalves) | (((word + 0x0606060606060606ULL) & highHalves) >> 4))) != 0x3333333333333333ULL)
        {
            return false;
        }
        // Neighbours are joined in three steps, the earlier character sitting in the lower byte.
        // 2561 is 10 * 256 + 1, so each pair becomes first * 10 + second: "12345678" gives 12, 34,
        // 56, 78.
        word = ((word & 0x0F0F0F0F0F0F0F0FULL) * 2561) >> 8;
        // The factor is 100 * 65536 + 1, which joins the pairs into 1234 and 5678.
        word = ((word & 0x00FF00FF00FF00FFULL) * 6553601) >> 16;
        // The factor is 10000 * 2^32 + 1, so the upper half of the product holds 1234 * 10000 +
        // 5678 = 12345678.
        out_value = ((word & 0x0000FFFF0000FFFFULL) * 42949672960001ULL) >> 32;
        return true;
    }

    // The short road of a counted cell: an optional minus (signed types),
    // then 1 to 19 digits and nothing else, in T's range. False for any
    // other text, which the full parse then reads, with its errors; what it
    // returns is what the full parse would return, strict or not.
    template <typename T>
    bool ParseWellFormed(const char* in_text, vireo_uint32 in_length, T& out_value)
    {
        // Reads the first byte unconditionally, so the length must not be zero. For unsigned types
        // a minus is left in place, fails as a digit, and the full parse raises the error.
        const bool isNegative = std::is_signed<T>::value && ('-' == in_text[0]);
        const char* at = in_text + (isNegative ? 1 : 0);
        vireo_uint32 left = in_length - (isNegative ? 1 : 0);
        // Nineteen nines are below 2^64, so the magnitude cannot wrap. A 20-digit value, such as
        // the largest 64-bit unsigned one, is left to the full parse even when it fits, and so are
        // longer texts with leading zeros.
        if ((0 == left) || (left > SHORT_ROAD_DIGITS))
        {
            return false;
        }
        vireo_uint64 magnitude = 0;
#if defined(__BYTE_ORDER__) && (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__)
        // At most two words of eight (19 digits), written out.
        if (left >= 8)
        {
            if (!ReadEightDigits(at, magnitude))
            {
                return false;
            }
            at += 8;
            left -= 8;
            if (left >= 8)
            {
                vireo_uint64 eight = 0;
                if (!ReadEightDigits(at, eight))
                {
                    return false;
                }
                // Shifts the first eight digits up by eight decimal places. After both words at
                // most three digits are left for the loop below.
                magnitude = magnitude * 100000000ULL + eight;
                at += 8;
                left -= 8;
            }
        }
#endif
        // Reads what the words left over, or all the digits where the word reading is not compiled
        // in. With "1234567890" it adds 9 and 0 to 12345678.
        for (; 0 != left; --left, ++at)
        {
            // A byte below "0" wraps to a huge unsigned number, so the one comparison refuses
            // bytes on both sides of the digits, including a plus sign.
            const vireo_uint32 digit = static_cast<vireo_uint32>(static_cast<unsigned char>(*at)) - '0';
            if (digit > 9)
            {
                return false;
            }
            magnitude = magnitude * 10 + digit;
        }
        typedef typename std::make_unsigned<T>::type U;
        // A negative value may be one larger in magnitude than the maximum: for 8 bits signed the
        // limit is 127, or 128 after a minus.
        const vireo_uint64 limit = static_cast<vireo_uint64>(std::numeric_limits<T>::max()) + (isNegative ? 1 : 0);
        if (magnitude > limit)
        {
            return false;
        }
        // The negation is done in the unsigned type because the minimum has no positive
        // counterpart in T. For "-128" in 8 bits, 0 - 128 is 128 unsigned, which read as signed is
        // -128.
        out_value = isNegative ? static_cast<T>(static_cast<U>(0 - static_cast<U>(magnitude)))
                               : static_cast<T>(magnitude);
        return true;
    }

    // The full parse of a counted text, with its errors; out of line, so
    // that the short road does not pay for its frame.
    template <typename T, bool CheckDigits>
    __attribute__((noinline)) T ParseCounted(const char* in_strValue, vireo_uint32 in_length, bool in_isStrict)
    {
        // Checked parsing throws on empty text even when in_isStrict is false; unchecked parsing
        // gives 0.
        if (0 == in_length)
        {
            if (CheckDigits)
            {
                ThrowEmptyCountedText();
            }
            return 0;
        }
        CharArrayIterator<true> it(in_strValue, in_length);
        return StringToInteger<T, CheckDigits>(it, in_isStrict);
    }

    template <typename T, bool CheckDigits>
    T StringToInteger(const char* in_strValue, vireo_uint32 in_length, bool in_isStrict)
    {
        VIREO_ASSERT(in_strValue);
        // Only checked parsing tries the short road, since that road refuses non-digits, which the
        // unchecked parsers must take as they come.
        if constexpr (CheckDigits)
        {
            T value = 0;
            // The length test must come first, because ParseWellFormed looks at the first byte. A
            // false result raises nothing by itself; the full parse starts again from the
            // beginning of the text.
            if ((0 != in_length) && ParseWellFormed<T>(in_strValue, in_length, value))
            {
                return value;
            }
        }
        return ParseCounted<T, CheckDigits>(in_strValue, in_length, in_isStrict);
    }

    template <typename T>
    T WStringToInteger(const vireo_wstring& in_strValue, bool in_isStrict)
    {
        // The copy must outlive the parse, which walks its buffer and quotes from it on error. It
        // is read as NUL-terminated text, so a NUL inside the string ends the number.
        const std::string utf8 = in_strValue.GetAsAnsiString(ENC_UTF8);
        return StringToInteger<T, true>(utf8.c_str(), in_isStrict);
    }

    vireo_uint32 CountOf(const std::string& in_strValue)
    {
        return VIREO_NUMBER_CAST(vireo_uint32, in_strValue.size());
    }
}

// ---- Named checked parsers ----

#define VIREO_NAMED_INTEGER_PARSERS(Suffix, T)                                                   \
    T NumberConverter::ConvertStringTo##Suffix(const char* in_strValue, bool in_isStrict)        \
    {                                                                                            \
        return StringToInteger<T, true>(in_strValue, in_isStrict);                               \
    }                                                                                            \
    T NumberConverter::ConvertStringTo##Suffix(const std::string& in_strValue, bool in_isStrict) \
    {                                                                                            \
        return StringToInteger<T, true>(in_strValue.c_str(), in_isStrict);                       \
    }                                                                                            \
    T NumberConverter::ConvertStringTo##Suffix(const char* in_strValue, vireo_uint32 in_length,  \
                                               bool in_isStrict)                                 \
    {                                                                                            \
        return StringToInteger<T, true>(in_strValue, in_length, in_isStrict);                    \
    }                                                                                            \
    T NumberConverter::ConvertWStringTo##Suffix(const vireo_wstring& in_strValue,                \
                                                bool in_isStrict)                                \
    {                                                                                            \
        return WStringToInteger<T>(in_strValue, in_isStrict);                                    \
    }

// Each line defines four members for one type. The std::string form passes c_str() without a
// length, so text after an embedded NUL is not seen, while the form with a length treats that NUL
// as a non-digit.
VIREO_NAMED_INTEGER_PARSERS(Int8, vireo_int8)
VIREO_NAMED_INTEGER_PARSERS(Int16, vireo_int16)
VIREO_NAMED_INTEGER_PARSERS(Int32, vireo_int32)
VIREO_NAMED_INTEGER_PARSERS(Int64, vireo_int64)
VIREO_NAMED_INTEGER_PARSERS(UInt8, vireo_uint8)
VIREO_NAMED_INTEGER_PARSERS(UInt16, vireo_uint16)
VIREO_NAMED_INTEGER_PARSERS(UInt32, vireo_uint32)
VIREO_NAMED_INTEGER_PARSERS(UInt64, vireo_uint64)
VIREO_NAMED_INTEGER_PARSERS(IntNative, vireo_signed_native)
VIREO_NAMED_INTEGER_PARSERS(UIntNative, vireo_unsigned_native)

// ---- Unchecked parsers ----

template <typename T>
T NumberConverter::Integer_Only_Impl<T>::ConvertStringToIntegerTypeUnsafe(const char* in_strValue)
{
    // The false for strictness has no effect on later bytes, which are not tested; it makes empty
    // text or a lone sign give 0. Range errors and a minus on an unsigned type still throw.
    return StringToInteger<T, false>(in_strValue, false);
}

template <typename T>
T NumberConverter::Integer_Only_Impl<T>::ConvertStringToIntegerTypeUnsafe(const char* in_strValue,
                                                                          vireo_uint32 in_length)
{
    return StringToInteger<T, false>(in_strValue, in_length, false);
}

template <typename T>
T NumberConverter::Integer_Only_Impl<T>::ConvertStringToIntegerTypeUnsafe(
    const std::string& in_strValue)
{
    // Passes the size along, so the walk covers the whole string and does not stop at a NUL.
    return StringToInteger<T, false>(in_strValue.data(), CountOf(in_strValue), false);
}

template <typename T>
T NumberConverter::Integer_Only_Impl<T>::ConvertWStringToIntegerTypeUnsafe(
    const vireo_wstring& in_strValue)
{
    const std::string utf8 = in_strValue.GetAsAnsiString(ENC_UTF8);
    return StringToInteger<T, false>(utf8.data(), CountOf(utf8), false);
}

// ---- The by-type parse face; float and double go to Float_only_Impl ----

template <typename T>
T NumberConverter::Int_And_Float_Impl<T>::ConvertStringToType(const char* in_strValue,
                                                              bool in_isStrict)
{
    // The branch is chosen at compile time because the integer code relies on std::make_unsigned,
    // which does not accept floating-point types.
    if constexpr (std::is_floating_point<T>::value)
    {
        // Checked ahead of strlen, which must not be given a null pointer.
        VIREO_ASSERT_MSG(nullptr != in_strValue, "%s", "in_source");
        return Float_only_Impl<T>::ConvertStringToFloatingPoint(
            in_strValue, VIREO_NUMBER_CAST(vireo_uint32, strlen(in_strValue)), in_isStrict);
    }
    else
    {
        return StringToInteger<T, true>(in_strValue, in_isStrict);
    }
}

template <typename T>
T NumberConverter::Int_And_Float_Impl<T>::ConvertStringToType(const char* in_strValue,
                                                              vireo_uint32 in_length,
                                                              bool in_isStrict)
{
    if constexpr (std::is_floating_point<T>::value)
    {
        return Float_only_Impl<T>::ConvertStringToFloatingPoint(in_strValue, in_length,
                                                                in_isStrict);
    }
    else
    {
        return StringToInteger<T, true>(in_strValue, in_length, in_isStrict);
    }
}

template <typename T>
T NumberConverter::Int_And_Float_Impl<T>::ConvertStringToType(const std::string& in_strValue,
                                                              bool in_isStrict)
{
    // Goes through the counted form, so for integer types an empty string throws in lenient mode
    // too, and an embedded NUL counts as a non-digit.
    return ConvertStringToType(in_strValue.data(), CountOf(in_strValue), in_isStrict);
}

template <typename T>
T NumberConverter::Int_And_Float_Impl<T>::ConvertWStringToType(const vireo_wstring& in_strValue,
                                                               bool in_isStrict)
{
    // Unlike the named wide parsers, this one passes the length of the UTF-8 text, so it follows
    // the counted rules for empty text and embedded NULs.
    const std::string utf8 = in_strValue.GetAsAnsiString(ENC_UTF8);
    return ConvertStringToType(utf8.data(), CountOf(utf8), in_isStrict);
}

// The template bodies are visible only in this source file, so each type that callers elsewhere
// use must be instantiated here; a type left out would fail at link time.
#define VIREO_BY_TYPE_PARSERS(T)                                                                 \
    template T NumberConverter::Int_And_Float_Impl<T>::ConvertStringToType(const char*, bool);   \
    template T NumberConverter::Int_And_Float_Impl<T>::ConvertStringToType(const char*,          \
                                                                           vireo_uint32, bool);  \
    template T NumberConverter::Int_And_Float_Impl<T>::ConvertStringToType(const std::string&,   \
                                                                           bool);                \
    template T NumberConverter::Int_And_Float_Impl<T>::ConvertWStringToType(                     \
        const vireo_wstring&, bool);

// For integer types only: the parse behind these members does not compile for float or double.
#define VIREO_UNCHECKED_PARSERS(T)                                                               \
    template T NumberConverter::Integer_Only_Impl<T>::ConvertStringToIntegerTypeUnsafe(          \
        const char*);                                                                            \
    template T NumberConverter::Integer_Only_Impl<T>::ConvertStringToIntegerTypeUnsafe(          \
        const char*, vireo_uint32);                                                              \
    template T NumberConverter::Integer_Only_Impl<T>::ConvertStringToIntegerTypeUnsafe(          \
        const std::string&);                                                                     \
    template T NumberConverter::Integer_Only_Impl<T>::ConvertWStringToIntegerTypeUnsafe(         \
        const vireo_wstring&);

VIREO_BY_TYPE_PARSERS(vireo_int8)
VIREO_BY_TYPE_PARSERS(vireo_int16)
VIREO_BY_TYPE_PARSERS(vireo_int32)
VIREO_BY_TYPE_PARSERS(vireo_int64)
VIREO_BY_TYPE_PARSERS(vireo_uint8)
VIREO_BY_TYPE_PARSERS(vireo_uint16)
VIREO_BY_TYPE_PARSERS(vireo_uint32)
VIREO_BY_TYPE_PARSERS(vireo_uint64)
VIREO_BY_TYPE_PARSERS(float)
VIREO_BY_TYPE_PARSERS(double)

VIREO_UNCHECKED_PARSERS(vireo_int8)
VIREO_UNCHECKED_PARSERS(vireo_int16)
VIREO_UNCHECKED_PARSERS(vireo_int32)
VIREO_UNCHECKED_PARSERS(vireo_int64)
VIREO_UNCHECKED_PARSERS(vireo_uint8)
VIREO_UNCHECKED_PARSERS(vireo_uint16)
VIREO_UNCHECKED_PARSERS(vireo_uint32)
VIREO_UNCHECKED_PARSERS(vireo_uint64)
}
}
