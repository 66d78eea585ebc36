#ifndef VIREO_SUPPORT_VIREO_WSTRING_H
#define VIREO_SUPPORT_VIREO_WSTRING_H

#include <string>
#include <type_traits>
#include <utility>

#include <unicode/uversion.h>

#include "Support/EncodingInfo.h"
#include "Support/Vireo.h"
#include "Support/VireoTypes.h"

// The size checks of Join: it is instantiated in its callers' files, so its
// assertions name this header rather than whichever source included it.
#define VIREO_WSTRING_HEADER_ASSERT(cond)                                                        \
    do                                                                                           \
    {                                                                                            \
        if (__builtin_expect(!(cond), 0))                                                        \
        {                                                                                        \
            ::Vireo::Support::Impl::throw_assertion_exception(                                   \
                __func__, "include/Support/vireo_wstring.h", __LINE__, "%s", #cond);             \
        }                                                                                        \
    } while (0)

U_NAMESPACE_BEGIN
class UnicodeString;
U_NAMESPACE_END

namespace Vireo
{
namespace Support
{
    class SqlData;

    // The driver's string: UTF-16 code units in one heap ICU UnicodeString.
    // A null pointer is the null string (SQL NULL, an absent text), which is
    // never the same as the empty string.
    class vireo_wstring
    {
    public:
        // The locale of case mapping.
        // Fixed underlying types: any int value is representable, so an
        // unknown one reaches the assertions instead of being undefined.
        enum Locale : vireo_int32
        {
            DEFAULT_LOCALE = 0, // ICU's default locale of the process
            US_LOCALE = 1       // US English
        };

        enum CaseInsensitiveBehaviour : vireo_int32
        {
            // Full case folding, Turkic for dotted and dotless i when the
            // process locale's language is Turkish or Azerbaijani.
            CASE_FOLD_BY_LOCALE = 0,
            // Default full case folding everywhere, with "i" + U+0307 read as "i".
            CASE_FOLD_DOTTED_I_AS_I = 1
        };

        // The ordering of keyed tables that ignore case.
        class CaseInsensitiveComparator
        {
        public:
            explicit CaseInsensitiveComparator(
                CaseInsensitiveBehaviour in_behaviour = CASE_FOLD_BY_LOCALE)
                : m_behaviour(in_behaviour)
            {
            }

            bool operator()(const vireo_wstring& in_left, const vireo_wstring& in_right) const
            {
                return in_left.Compare(in_right, m_behaviour) < 0;
            }

        private:
            CaseInsensitiveBehaviour m_behaviour;
        };

        // Construction and assignment ------------------------------------

        vireo_wstring() : m_string(NULL) {}

        vireo_wstring(const vireo_wstring& in_other);

        vireo_wstring(vireo_wstring&& in_other) noexcept : m_string(in_other.m_string)
        {
            in_other.m_string = NULL;
        }

        // Bytes (a length or VIREO_NTS) in the given encoding; null gives null.
        vireo_wstring(const void* in_buffer, vireo_int32 in_lengthInBytes,
                      EncodingType in_encoding);

        // A span of bytes (anything with data() to one-byte elements and size()).
        template <typename ByteSpan,
                  typename = typename std::enable_if<
                      sizeof(*std::declval<const ByteSpan&>().data()) == 1 &&
                      std::is_integral<decltype(std::declval<const ByteSpan&>().size())>::value>::type>
        vireo_wstring(const ByteSpan& in_bytes, EncodingType in_encoding) : m_string(NULL)
        {
            AssignSpan(in_bytes.data(), in_bytes.size(), in_encoding);
        }

        // Narrow application text, in the application encoding.
        vireo_wstring(const char* in_text);
        vireo_wstring(const char* in_text, vireo_int32 in_length);
        vireo_wstring(const std::string& in_text);
        // A pointer and an encoding is a missing length, not a length of
        // in_encoding bytes.
        vireo_wstring(const char* in_text, EncodingType in_encoding) = delete;

        // Data in the data source's wide-character encoding.
        vireo_wstring(const unsigned char* in_data, vireo_int32 in_lengthInBytes);

        // wchar_t text (UTF-32LE).
        vireo_wstring(const wchar_t* in_text);
        vireo_wstring(const wchar_t* in_text, vireo_int32 in_length);
        vireo_wstring(const std::wstring& in_text);

        // The character contents of a value, in its metadata's encoding.
        explicit vireo_wstring(SqlData& in_data);

        // in_count copies of the byte in_char (widened unsigned: latin1 order).
        vireo_wstring(char in_char, vireo_int32 in_count);

        ~vireo_wstring();

        vireo_wstring& operator=(const vireo_wstring& in_other);
        vireo_wstring& operator=(vireo_wstring&& in_other) noexcept
        {
            Swap(in_other);
            return *this;
        }
        vireo_wstring& operator=(const char* in_text);
        vireo_wstring& operator=(const std::string& in_text);
        vireo_wstring& operator=(const wchar_t* in_text);
        vireo_wstring& operator=(const std::wstring& in_text);

        // Null buffer clears to null; otherwise decodes into this string.
        vireo_wstring& Assign(const void* in_buffer, vireo_int32 in_lengthInBytes,
                              EncodingType in_encoding);

        // Always through ICU's own UTF-8 converter; a null buffer gives empty.
        void SetFromUTF8(const void* in_buffer, vireo_int32 in_lengthInBytes);
        void SetFromUTF8(const std::string& in_text);

        static vireo_wstring CreateFromUTF8(const std::string& in_text);
        static vireo_wstring CreateFromUTF8(const char* in_text);

        // Becomes null.
        void Clear();

        // Takes ownership of in_string (null allowed) without copying.
        void SetImpl(U_ICU_NAMESPACE::UnicodeString* in_string);

        void Swap(vireo_wstring& io_other) noexcept
        {
            std::swap(m_string, io_other.m_string);
        }

        // The one shared empty, non-null string.
        static const vireo_wstring& Empty();

        // Conversion out --------------------------------------------------

        // Encodings with one-byte code units only.
        std::string GetAsAnsiString(EncodingType in_encoding) const;
        std::string GetAsUTF8() const;
        // One code point per wchar_t.
        std::wstring GetAsPlatformWString() const;

        // Length and buffer access ----------------------------------------

        bool IsNull() const { return NULL == m_string; }
        bool IsEmpty() const { return 0 == GetLength(); }
        vireo_int32 GetLength() const;
        vireo_int32 GetLengthInCodePoints() const;
        vireo_int32 GetLengthInBytes() const { return 2 * GetLength(); }
        vireo_int32 GetBufferLength() const;

        // Not NUL-terminated; null for the null string and while open for writing.
        const char16_t* GetConstBuffer() const;

        // Opens the code units for direct writing (see ReleaseWritableBuffer).
        vireo_uint8* GetWritableBuffer(vireo_int32 in_capacityInBytes);
        vireo_uint8* GetWritableBuffer();
        // Closes the buffer with lengthInBytes / 2 units, or up to U+0000 for VIREO_NTS.
        void ReleaseWritableBuffer(vireo_int32 in_lengthInBytes);

        void ShrinkToNullChar(vireo_int32 in_start);

        char16_t CodeUnitAt(vireo_int32 in_index) const;
        vireo_int32 Char32At(vireo_int32 in_index) const;
        vireo_int32 CharAt(vireo_int32 in_index) const { return Char32At(in_index); }
        vireo_int32 MoveIndex32(vireo_int32 in_index, vireo_int32 in_delta) const;

        bool IsAlpha(vireo_int32 in_index) const;
        bool IsAlphaNumeric(vireo_int32 in_index) const;
        bool IsDigit(vireo_int32 in_index) const;
        bool IsWhitespace(vireo_int32 in_index) const;

        static vireo_int32 WideCharStringLength(const wchar_t* in_text);
        static vireo_int32 WideCharStringLength(const wchar_t* in_text, vireo_uint32 in_max);

        // Comparison (null sorts first) -----------------------------------

        vireo_int32 Compare(const vireo_wstring& in_other, bool in_caseSensitive = true) const;
        vireo_int32 Compare(const vireo_wstring& in_other,
                            CaseInsensitiveBehaviour in_behaviour) const;
        // The first in_length units of this string against all of in_other.
        vireo_int32 Compare(const vireo_wstring& in_other, vireo_int32 in_length) const;
        vireo_int32 Compare(const vireo_wstring& in_other, vireo_int32 in_start,
                            vireo_int32 in_length) const;
        // The first in_length units of both strings.
        vireo_int32 Compare(const vireo_wstring& in_other, vireo_int32 in_length,
                            CaseInsensitiveBehaviour in_behaviour) const;
        // Case-sensitive cuts this string only; case-insensitive cuts both.
        vireo_int32 Compare(const vireo_wstring& in_other, vireo_int32 in_length,
                            bool in_caseSensitive) const;

        bool IsEqual(const vireo_wstring& in_other, bool in_caseSensitive) const;
        bool IsEqual(const vireo_wstring& in_other, CaseInsensitiveBehaviour in_behaviour) const;
        bool StartsWith(const vireo_wstring& in_other) const;

        friend bool operator==(const vireo_wstring& in_left, const vireo_wstring& in_right)
        {
            return in_left.IsEqual(in_right, true);
        }
        friend bool operator!=(const vireo_wstring& in_left, const vireo_wstring& in_right)
        {
            return !in_left.IsEqual(in_right, true);
        }
        friend bool operator<(const vireo_wstring& in_left, const vireo_wstring& in_right)
        {
            return in_left.Compare(in_right, true) < 0;
        }
        friend bool operator<=(const vireo_wstring& in_left, const vireo_wstring& in_right)
        {
            return in_left.Compare(in_right, true) <= 0;
        }
        friend bool operator>(const vireo_wstring& in_left, const vireo_wstring& in_right)
        {
            return in_left.Compare(in_right, true) > 0;
        }
        friend bool operator>=(const vireo_wstring& in_left, const vireo_wstring& in_right)
        {
            return in_left.Compare(in_right, true) >= 0;
        }

        // Concatenation (a null operand counts as absent) ------------------

        vireo_wstring operator+(const vireo_wstring& in_other) const;
        vireo_wstring& operator+=(const vireo_wstring& in_other);

        // Case mapping in place; nothing for null.
        vireo_wstring& ToUpper(Locale in_locale = DEFAULT_LOCALE);
        vireo_wstring& ToLower(Locale in_locale = DEFAULT_LOCALE);

        // Search ------------------------------------------------------------
        //
        // Positions and lengths are code units. Starts and lengths are pinned
        // as ICU pins them: into [0, length] and to what remains.

        // The first occurrence of in_sub at or after in_start; -1 when there
        // is none, when either string is null or when in_sub is empty.
        vireo_int32 Find(const vireo_wstring& in_sub, vireo_int32 in_start = 0) const;

        // The last occurrence of in_sub lying wholly within [in_start, length);
        // -1 in the same cases as Find.
        vireo_int32 FindLast(const vireo_wstring& in_sub, vireo_int32 in_start = 0) const;

        // The first code unit at or after in_start that equals none of the
        // code units of in_set (surrogates are compared unit by unit); -1
        // when every unit matches, when in_start is at or beyond the end or
        // when either string is null. An empty set gives the pinned start.
        vireo_int32 FindFirstNotOf(const vireo_wstring& in_set, vireo_int32 in_start = 0) const;

        // The next token from io_position, which is then where the following
        // token starts, or -1 once the string is exhausted (callers loop
        // while it is not -1 and start at 0). The delimiter is searched as a
        // whole string. A token may be empty; a string that ends with the
        // delimiter gives its last token and then, on the next call, null.
        //
        // A delimiter is escaped when the first backslash at or after
        // io_position stands right before it: the backslash is dropped, the
        // token keeps the delimiter's first code unit and runs on with the
        // next token found by the same rules. So "a\,b,c" by "," gives "a,b"
        // and then "c". A null delimiter is taken as empty: the token is the
        // rest of the string. A position below 0 reads as exhausted.
        vireo_wstring Tokenize(vireo_int32& io_position, const vireo_wstring& in_delimiter) const;

        // Regular expressions -------------------------------------------------
        //
        // Each call compiles its pattern anew. A pattern that ICU refuses, and
        // any later ICU failure, raise ErrorException "ICURegexError" with the
        // pattern as its parameter.

        // ICU's values of the same flags.
        static constexpr vireo_uint32 VIREO_REGEX_CASE_INSENSITIVE = 0x2;
        static constexpr vireo_uint32 VIREO_REGEX_COMMENTS = 0x4;
        static constexpr vireo_uint32 VIREO_REGEX_MULTILINE = 0x8;
        static constexpr vireo_uint32 VIREO_REGEX_DOTALL = 0x20;
        static constexpr vireo_uint32 VIREO_REGEX_VALID_FLAGS = 0x2E;
        // RegexReplace only: replace the first match, not every match.
        static constexpr vireo_uint32 VIREO_REGEX_REPLACE_FIRST_ONLY = 0x80000000u;

        // Searches from io_start (which must lie in [0, length]); a match
        // sets io_start and io_length to it and gives true. No match, or a
        // null string, gives false and leaves both unchanged. Flags outside
        // VIREO_REGEX_VALID_FLAGS are an assertion.
        bool RegexMatch(const vireo_wstring& in_regexPattern, vireo_int32& io_start,
                        vireo_int32& io_length, vireo_uint32 in_flags = 0) const;

        // Replaces every match (or the first only) by in_replacement, where
        // "$n" inserts capture group n and a backslash quotes the next
        // character. Flag bits outside VIREO_REGEX_VALID_FLAGS and
        // VIREO_REGEX_REPLACE_FIRST_ONLY are ignored. A null string stays
        // null, but its pattern is still compiled and checked. A null
        // replacement is taken as empty.
        vireo_wstring& RegexReplace(const vireo_wstring& in_regexPattern,
                                    const vireo_wstring& in_replacement, vireo_uint32 in_flags = 0);

        // Editing (nothing happens to a null string unless said) -------------

        // Inserts in_other at the pinned position; a null in_other inserts
        // nothing.
        vireo_wstring& Insert(vireo_int32 in_position, const vireo_wstring& in_other);

        // Removes the pinned range; a start of 0 or less with a length of
        // VIREO_INT32_MAX empties the string.
        vireo_wstring& Remove(vireo_int32 in_start, vireo_int32 in_length);

        // Replaces every occurrence of in_from, left to right, without
        // rescanning the inserted text; nothing when any of the three is null
        // or in_from is empty.
        vireo_wstring& Replace(const vireo_wstring& in_from, const vireo_wstring& in_to);

        // Replaces the pinned range by one code unit, the low 16 bits of in_char.
        vireo_wstring& Replace(vireo_int32 in_start, vireo_int32 in_length, wchar_t in_char);

        // A new string of the pinned range (to the end without a length);
        // null for null.
        vireo_wstring Substr(vireo_int32 in_start, vireo_int32 in_length) const;
        vireo_wstring Substr(vireo_int32 in_start) const;

        // in_repeatCount copies of this string, built in one buffer of the
        // exact size. Null gives null; an empty string or a count of 0 gives
        // an empty string. The result must stay below VIREO_INT32_MAX bytes.
        vireo_wstring Repeat(vireo_uint32 in_repeatCount) const;

        // Appends the low 16 bits of in_char until the length is
        // in_targetLength; a null string first becomes empty. True when it
        // padded.
        bool PadTrailing(vireo_int32 in_targetLength, wchar_t in_char);

        // Leading and trailing white space as ICU sees it (U+0020 and every
        // u_isWhitespace character).
        vireo_wstring& Trim();

        // Leading, respectively trailing, spaces and tabs only.
        vireo_wstring& LTrim();
        vireo_wstring& RTrim();

        // The elements of [in_first, in_last) with in_separator between
        // consecutive ones, in one buffer of the exact size. An empty range
        // gives null; null elements and a null separator add nothing.
        template <typename Iterator>
        static vireo_wstring Join(Iterator in_first, Iterator in_last,
                                  const vireo_wstring& in_separator);

        // Process-wide encodings ------------------------------------------

        static EncodingType GetInternalEncoding() { return ENC_UTF16_LE; }

        // From the settings, else ICU's default code page.
        static void InitializeAppCharEncoding();
        static void SetDriverManagerEncoding(EncodingType in_encoding);
        static void SetDatabaseWCharEncoding(EncodingType in_encoding);
        static void SetDatabaseCharEncoding(EncodingType in_encoding);
        static const char* GetEncodingName(EncodingType in_encoding);

        static EncodingType GetAppCharEncoding() { return s_appCharEncoding; }
        static EncodingType GetDriverManagerEncoding() { return s_driverManagerEncoding; }
        static EncodingType GetDatabaseCharEncoding() { return s_databaseCharEncoding; }
        static EncodingType GetDatabaseWCharEncoding() { return s_databaseWCharEncoding; }

    private:
        struct EmptyString;
        friend struct EmptyString;

        // The summed lengths of the elements, and their number.
        template <typename Iterator>
        static vireo_size_t GetCombinedSize(Iterator in_first, Iterator in_last,
                                            vireo_size_t& out_numElements);

        // Copies the code units of in_source to io_dest (bounded by io_room)
        // and moves past them; a null source copies nothing.
        static void AppendUnits(vireo_uint8*& io_dest, vireo_size_t& io_room,
                                const vireo_wstring& in_source);

        void AssignSpan(const void* in_data, vireo_size_t in_size, EncodingType in_encoding);

        // Decodes bytes into this string; the one place the route is chosen.
        void Decode(const void* in_buffer, vireo_int32 in_lengthInBytes,
                    EncodingType in_encoding);

        vireo_int32 DoCaseInsensitiveCompare(const vireo_wstring& in_string,
                                             CaseInsensitiveBehaviour in_behaviour) const;
        vireo_int32 DoCaseInsensitiveCompare(const vireo_wstring& in_string,
                                             vireo_int32 in_length,
                                             CaseInsensitiveBehaviour in_behaviour) const;

        U_ICU_NAMESPACE::UnicodeString* m_string;

        static EncodingType s_appCharEncoding;
        static EncodingType s_driverManagerEncoding;
        static EncodingType s_databaseCharEncoding;
        static EncodingType s_databaseWCharEncoding;
    };

    inline void swap(vireo_wstring& io_left, vireo_wstring& io_right) noexcept
    {
        io_left.Swap(io_right);
    }

    template <typename Iterator>
    vireo_size_t vireo_wstring::GetCombinedSize(Iterator in_first, Iterator in_last,
                                                vireo_size_t& out_numElements)
    {
        vireo_size_t combinedSize = 0;
        out_numElements = 0;
        for (; in_first != in_last; ++in_first)
        {
            VIREO_WSTRING_HEADER_ASSERT((VIREO_SIZE_MAX - combinedSize) >=
                                        static_cast<vireo_size_t>(in_first->GetLength()));
            combinedSize += static_cast<vireo_size_t>(in_first->GetLength());
            ++out_numElements;
        }
        return combinedSize;
    }

    template <typename Iterator>
    vireo_wstring vireo_wstring::Join(Iterator in_first, Iterator in_last,
                                      const vireo_wstring& in_separator)
    {
        if (in_first == in_last)
        {
            return vireo_wstring();
        }

        vireo_size_t numElements = 0;
        const vireo_size_t combinedStrSize = GetCombinedSize(in_first, in_last, numElements);
        VIREO_WSTRING_HEADER_ASSERT(
            (numElements == 0) ||
            ((VIREO_SIZE_MAX / numElements) >= static_cast<vireo_size_t>(in_separator.GetLength())));
        const vireo_size_t combinedSepSize =
            (numElements - 1) * static_cast<vireo_size_t>(in_separator.GetLength());
        VIREO_WSTRING_HEADER_ASSERT((VIREO_SIZE_MAX - combinedStrSize) >= combinedSepSize);
        const vireo_size_t resultSize = combinedStrSize + combinedSepSize;
        VIREO_WSTRING_HEADER_ASSERT((VIREO_SIZE_MAX / 2) >= resultSize);
        const vireo_size_t resultSizeInBytes = resultSize * 2;
        VIREO_WSTRING_HEADER_ASSERT(resultSizeInBytes <= VIREO_INT32_MAX);

        vireo_wstring result;
        vireo_uint8* dest = result.GetWritableBuffer(static_cast<vireo_int32>(resultSizeInBytes));
        vireo_size_t room = resultSizeInBytes;
        AppendUnits(dest, room, *in_first);
        for (++in_first; in_first != in_last; ++in_first)
        {
            AppendUnits(dest, room, in_separator);
            AppendUnits(dest, room, *in_first);
        }
        result.ReleaseWritableBuffer(static_cast<vireo_int32>(resultSizeInBytes));
        return result;
    }

    vireo_wstring operator+(const std::string& in_left, const vireo_wstring& in_right);
    vireo_wstring operator+(const char* in_left, const vireo_wstring& in_right);
    vireo_wstring operator+(const wchar_t* in_left, const vireo_wstring& in_right);
}
}

#endif
