// Search, editing, tokenizing, joining and the regular expressions of
// vireo_wstring.

#include "Support/vireo_wstring.h"

#include <memory>
#include <utility>
#include <vector>

#include <unicode/regex.h>
#include <unicode/unistr.h>
#include <unicode/utypes.h>

#include "Support/ErrorException.h"
#include "Support/Vireo.h"
#include "vireotools.h"
#include "vireotrace.h"

using icu::RegexMatcher;
using icu::UnicodeString;

namespace Vireo
{
namespace Support
{
    namespace
    {
        const char16_t BACKSLASH = 0x5C;
        const char16_t SPACE = 0x20;
        const char16_t TAB = 0x09;

        vireo_int32 Pin(vireo_int32 in_index, vireo_int32 in_length)
        {
            return (in_index < 0) ? 0 : ((in_index > in_length) ? in_length : in_index);
        }

        // ICU marks a string whose allocation failed as bogus.
        void CheckNotBogus(const UnicodeString& in_string)
        {
            if (in_string.isBogus())
            {
                VIREO_THROW_BAD_ALLOC();
            }
        }

        // A string that owns in_string, which comes from ICU's allocator
        // (null when it ran out of memory).
        vireo_wstring Adopt(UnicodeString* in_string)
        {
            vireo_check_alloc(in_string);
            std::unique_ptr<UnicodeString> owned(in_string);
            CheckNotBogus(*owned);
            vireo_wstring result;
            result.SetImpl(owned.release());
            return result;
        }

        void CheckForICUError(UErrorCode in_status, const vireo_wstring& in_regexPattern)
        {
            if (U_FAILURE(in_status))
            {
                if (::Vireo::vireo_trace_mode)
                {
                    ::Vireo::vireo_trace(1, __func__, __FILE__, __LINE__, "ICURegexError = %s",
                                         u_errorName(in_status));
                }
                std::vector<vireo_wstring> params;
                params.push_back(in_regexPattern);
                VIREO_THROW(ErrorException(DIAG_GENERAL_ERROR, SUPPORT_ERROR,
                                           vireo_wstring(L"ICURegexError"), params));
            }
        }
    }

    // Search ------------------------------------------------------------------

    vireo_int32 vireo_wstring::Find(const vireo_wstring& in_sub, vireo_int32 in_start) const
    {
        if ((NULL == m_string) || (NULL == in_sub.m_string) || in_sub.m_string->isEmpty())
        {
            return -1;
        }
        return m_string->indexOf(*in_sub.m_string, Pin(in_start, m_string->length()));
    }

    vireo_int32 vireo_wstring::FindLast(const vireo_wstring& in_sub, vireo_int32 in_start) const
    {
        if ((NULL == m_string) || (NULL == in_sub.m_string) || in_sub.m_string->isEmpty())
        {
            return -1;
        }
        return m_string->lastIndexOf(*in_sub.m_string, Pin(in_start, m_string->length()));
    }

    vireo_int32 vireo_wstring::FindFirstNotOf(const vireo_wstring& in_set,
                                              vireo_int32 in_start) const
    {
        if ((NULL == m_string) || (NULL == in_set.m_string))
        {
            return -1;
        }
        const vireo_int32 length = m_string->length();
        const vireo_int32 start = Pin(in_start, length);
        if (in_set.m_string->isEmpty())
        {
            return start;
        }
        for (vireo_int32 i = start; i < length; ++i)
        {
            // Unit by unit: a surrogate matches either half of a pair in the set.
            if (in_set.m_string->indexOf(m_string->charAt(i)) < 0)
            {
                return i;
            }
        }
        return -1;
    }

    vireo_wstring vireo_wstring::Tokenize(vireo_int32& io_position,
                                          const vireo_wstring& in_delimiter) const
    {
        if ((NULL == m_string) || (io_position < 0) || (io_position >= m_string->length()))
        {
            io_position = -1;
            return vireo_wstring();
        }

        const vireo_int32 length = m_string->length();
        const vireo_int32 delimiterLength = in_delimiter.GetLength();
        std::unique_ptr<UnicodeString> token(new UnicodeString());
        vireo_check_alloc(token.get());
        for (;;)
        {
            const vireo_int32 start = io_position;
            const vireo_int32 found =
                (0 == delimiterLength) ? -1 : m_string->indexOf(*in_delimiter.m_string, start);
            if (found < 0)
            {
                token->append(*m_string, start, length - start);
                io_position = -1;
                break;
            }

            const vireo_int32 backslash = m_string->indexOf(BACKSLASH, start);
            if ((backslash < 0) || (backslash != found - 1))
            {
                token->append(*m_string, start, found - start);
                io_position = found + delimiterLength;
                break;
            }

            // Escaped: drop the backslash, keep one unit of the delimiter and
            // run on with the next token.
            token->append(*m_string, start, backslash - start);
            token->append(in_delimiter.m_string->charAt(0));
            io_position = found + delimiterLength;
            if (io_position >= length)
            {
                io_position = -1;
                break;
            }
        }
        CheckNotBogus(*token);

        vireo_wstring result;
        result.SetImpl(token.release());
        return result;
    }

    // Regular expressions -------------------------------------------------------

    bool vireo_wstring::RegexMatch(const vireo_wstring& in_regexPattern, vireo_int32& io_start,
                                   vireo_int32& io_length, vireo_uint32 in_flags) const
    {
        VIREO_ASSERT(!in_regexPattern.IsNull());
        VIREO_ASSERT(!(in_flags & (~VIREO_REGEX_VALID_FLAGS)));

        UErrorCode status = U_ZERO_ERROR;
        RegexMatcher matcher(*in_regexPattern.m_string, in_flags, status);
        CheckForICUError(status, in_regexPattern);

        if (NULL == m_string)
        {
            return false;
        }

        matcher.reset(*m_string);
        const bool found = matcher.find(io_start, status);
        CheckForICUError(status, in_regexPattern);
        if (!found)
        {
            return false;
        }
        const vireo_int32 matchStart = matcher.start(status);
        const vireo_int32 matchEnd = matcher.end(status);
        CheckForICUError(status, in_regexPattern);
        io_start = matchStart;
        io_length = matchEnd - matchStart;
        return true;
    }

    vireo_wstring& vireo_wstring::RegexReplace(const vireo_wstring& in_regexPattern,
                                               const vireo_wstring& in_replacement,
                                               vireo_uint32 in_flags)
    {
        VIREO_ASSERT(!in_regexPattern.IsNull());

        UErrorCode status = U_ZERO_ERROR;
        RegexMatcher matcher(*in_regexPattern.m_string, in_flags & VIREO_REGEX_VALID_FLAGS,
                             status);
        CheckForICUError(status, in_regexPattern);

        if (NULL == m_string)
        {
            return *this;
        }

        const UnicodeString replacement =
            in_replacement.IsNull() ? UnicodeString() : *in_replacement.m_string;
        matcher.reset(*m_string);
        UnicodeString result = (in_flags & VIREO_REGEX_REPLACE_FIRST_ONLY)
                                   ? matcher.replaceFirst(replacement, status)
                                   : matcher.replaceAll(replacement, status);
        CheckForICUError(status, in_regexPattern);
        CheckNotBogus(result);
        m_string->swap(result);
        return *this;
    }

    // Editing -------------------------------------------------------------------

    vireo_wstring& vireo_wstring::Insert(vireo_int32 in_position, const vireo_wstring& in_other)
    {
        if ((NULL != m_string) && (NULL != in_other.m_string))
        {
            m_string->insert(Pin(in_position, m_string->length()), *in_other.m_string);
            CheckNotBogus(*m_string);
        }
        return *this;
    }

    vireo_wstring& vireo_wstring::Remove(vireo_int32 in_start, vireo_int32 in_length)
    {
        if (NULL != m_string)
        {
            // ICU pins both and empties the string for (<= 0, INT32_MAX).
            m_string->remove(in_start, in_length);
        }
        return *this;
    }

    vireo_wstring& vireo_wstring::Replace(const vireo_wstring& in_from, const vireo_wstring& in_to)
    {
        if ((NULL != m_string) && (NULL != in_from.m_string) && (NULL != in_to.m_string) &&
            !in_from.m_string->isEmpty())
        {
            // ICU resumes after each inserted text, so it is never rescanned.
            m_string->findAndReplace(*in_from.m_string, *in_to.m_string);
            CheckNotBogus(*m_string);
        }
        return *this;
    }

    vireo_wstring& vireo_wstring::Replace(vireo_int32 in_start, vireo_int32 in_length,
                                          wchar_t in_char)
    {
        if (NULL != m_string)
        {
            m_string->replace(in_start, in_length, static_cast<char16_t>(in_char & 0xFFFF));
            CheckNotBogus(*m_string);
        }
        return *this;
    }

    vireo_wstring vireo_wstring::Substr(vireo_int32 in_start, vireo_int32 in_length) const
    {
        if (NULL == m_string)
        {
            return vireo_wstring();
        }
        return Adopt(new UnicodeString(*m_string, Pin(in_start, m_string->length()), in_length));
    }

    vireo_wstring vireo_wstring::Substr(vireo_int32 in_start) const
    {
        if (NULL == m_string)
        {
            return vireo_wstring();
        }
        return Adopt(new UnicodeString(*m_string, Pin(in_start, m_string->length())));
    }

    vireo_wstring vireo_wstring::Repeat(vireo_uint32 in_repeatCount) const
    {
        if (NULL == m_string)
        {
            return vireo_wstring();
        }
        if (m_string->isEmpty() || (0 == in_repeatCount))
        {
            return Empty();
        }

        const vireo_uint32 toRepeatbytes = static_cast<vireo_uint32>(GetLengthInBytes());
        VIREO_ASSERT(VIREO_INT32_MAX/(toRepeatbytes) > in_repeatCount);
        const vireo_int32 resultBytes = static_cast<vireo_int32>(in_repeatCount * toRepeatbytes);

        vireo_wstring result;
        vireo_uint8* dest = result.GetWritableBuffer(resultBytes);
        vireo_size_t room = static_cast<vireo_size_t>(resultBytes);
        for (vireo_uint32 i = 0; i < in_repeatCount; ++i)
        {
            AppendUnits(dest, room, *this);
        }
        result.ReleaseWritableBuffer(resultBytes);
        return result;
    }

    bool vireo_wstring::PadTrailing(vireo_int32 in_targetLength, wchar_t in_char)
    {
        if (NULL == m_string)
        {
            SetImpl(new UnicodeString());
            vireo_check_alloc(m_string);
        }
        if (m_string->length() >= in_targetLength)
        {
            return false;
        }
        // ICU reports a failed allocation only by not padding.
        if (!m_string->padTrailing(in_targetLength, static_cast<char16_t>(in_char & 0xFFFF)))
        {
            VIREO_THROW_BAD_ALLOC();
        }
        return true;
    }

    vireo_wstring& vireo_wstring::Trim()
    {
        if (NULL != m_string)
        {
            m_string->trim();
        }
        return *this;
    }

    vireo_wstring& vireo_wstring::LTrim()
    {
        if (NULL != m_string)
        {
            const vireo_int32 length = m_string->length();
            vireo_int32 start = 0;
            while ((start < length) &&
                   ((SPACE == m_string->charAt(start)) || (TAB == m_string->charAt(start))))
            {
                ++start;
            }
            m_string->remove(0, start);
        }
        return *this;
    }

    vireo_wstring& vireo_wstring::RTrim()
    {
        if (NULL != m_string)
        {
            vireo_int32 end = m_string->length();
            while ((0 < end) &&
                   ((SPACE == m_string->charAt(end - 1)) || (TAB == m_string->charAt(end - 1))))
            {
                --end;
            }
            m_string->truncate(end);
        }
        return *this;
    }

    void vireo_wstring::AppendUnits(vireo_uint8*& io_dest, vireo_size_t& io_room,
                                    const vireo_wstring& in_source)
    {
        const vireo_size_t bytes = static_cast<vireo_size_t>(in_source.GetLengthInBytes());
        if (0 == bytes)
        {
            return;
        }
        vireo_memcpy(io_dest, io_room, in_source.GetConstBuffer(), bytes);
        io_dest += bytes;
        io_room -= bytes;
    }
}
}
