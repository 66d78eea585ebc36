#ifndef VIREO_SUPPORT_VIREO_WSTRING_H
#define VIREO_SUPPORT_VIREO_WSTRING_H

#include <string>
#include <type_traits>
#include <utility>

#include <unicode/uversion.h>

#include "Support/EncodingInfo.h"
#include "Support/VireoTypes.h"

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

    vireo_wstring operator+(const std::string& in_left, const vireo_wstring& in_right);
    vireo_wstring operator+(const char* in_left, const vireo_wstring& in_right);
    vireo_wstring operator+(const wchar_t* in_left, const vireo_wstring& in_right);
}
}

#endif
