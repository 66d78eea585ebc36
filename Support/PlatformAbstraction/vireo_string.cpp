#include "Support/vireo_string.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <strings.h>

#include "Support/vireo_wstring.h"
#include "tools.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        const char* const WHITE_SPACE = " \v\n\t\r\f";

        unsigned int LengthOf(const char* in_text)
        {
            return (nullptr == in_text) ? 0 : static_cast<unsigned int>(strlen(in_text));
        }

        // Never dereferenced for a zero length, but string APIs want a
        // pointer.
        const char* NonNull(const char* in_text)
        {
            return (nullptr == in_text) ? "" : in_text;
        }
    } // namespace

    bool DoesStringBeginWithCI(const char* in_string, unsigned int in_stringLen,
                               const char* in_prefix, unsigned int in_prefixLen)
    {
        if (in_stringLen < in_prefixLen)
        {
            return false;
        }
        return 0 == strncasecmp(NonNull(in_string), NonNull(in_prefix), in_prefixLen);
    }

    bool DoesStringBeginWithCI(const char* in_string, unsigned int in_stringLen,
                               const std::string& in_prefix)
    {
        return DoesStringBeginWithCI(in_string, in_stringLen, in_prefix.c_str(),
                                     static_cast<unsigned int>(in_prefix.size()));
    }

    bool DoesStringBeginWithCI(const std::string& in_string, const char* in_prefix,
                               unsigned int in_prefixLen)
    {
        return DoesStringBeginWithCI(in_string.c_str(), static_cast<unsigned int>(in_string.size()),
                                     in_prefix, in_prefixLen);
    }

    bool DoesStringBeginWithCI(const std::string& in_string, const std::string& in_prefix)
    {
        return DoesStringBeginWithCI(in_string.c_str(), static_cast<unsigned int>(in_string.size()),
                                     in_prefix.c_str(),
                                     static_cast<unsigned int>(in_prefix.size()));
    }

    bool IsEqualCI(const char* in_left, unsigned int in_leftLen, const char* in_right,
                   unsigned int in_rightLen)
    {
        if (in_leftLen != in_rightLen)
        {
            return false;
        }
        return 0 == strncasecmp(NonNull(in_left), NonNull(in_right), in_leftLen);
    }

    bool IsEqualCI(const char* in_left, unsigned int in_leftLen, const std::string& in_right)
    {
        return IsEqualCI(in_left, in_leftLen, in_right.c_str(),
                         static_cast<unsigned int>(in_right.size()));
    }

    bool IsEqualCI(const std::string& in_left, const char* in_right, unsigned int in_rightLen)
    {
        return IsEqualCI(in_left.c_str(), static_cast<unsigned int>(in_left.size()), in_right,
                         in_rightLen);
    }

    bool IsEqualCI(const std::string& in_left, const std::string& in_right)
    {
        return IsEqualCI(in_left.c_str(), static_cast<unsigned int>(in_left.size()),
                         in_right.c_str(), static_cast<unsigned int>(in_right.size()));
    }

    std::string& LTrim(std::string& io_string)
    {
        io_string.erase(0, io_string.find_first_not_of(WHITE_SPACE));
        return io_string;
    }

    std::string& RTrim(std::string& io_string)
    {
        const std::string::size_type last = io_string.find_last_not_of(WHITE_SPACE);
        io_string.erase((std::string::npos == last) ? 0 : last + 1);
        return io_string;
    }

    void RemoveAll(std::string& io_string, char in_char)
    {
        std::string::size_type kept = 0;
        for (char c : io_string)
        {
            if (c != in_char)
            {
                io_string[kept++] = c;
            }
        }
        io_string.resize(kept);
    }

    void RemoveAll(std::string& io_string, const char* in_text, unsigned int in_textLen)
    {
        if (0 == in_textLen)
        {
            return;
        }
        std::string::size_type pos = io_string.find(in_text, 0, in_textLen);
        while (std::string::npos != pos)
        {
            io_string.erase(pos, in_textLen);
            pos = io_string.find(in_text, pos, in_textLen);
        }
    }

    void RemoveAll(std::string& io_string, const std::string& in_text)
    {
        RemoveAll(io_string, in_text.data(), static_cast<unsigned int>(in_text.size()));
    }

    void RemoveAll(std::string& io_string, const char* in_text)
    {
        RemoveAll(io_string, NonNull(in_text), LengthOf(in_text));
    }

    void ReplaceAll(std::string& io_string, const char* in_from, unsigned int in_fromLen,
                    const char* in_to, unsigned int in_toLen)
    {
        if (0 == in_fromLen)
        {
            return;
        }
        in_to = NonNull(in_to);
        std::string::size_type pos = io_string.find(in_from, 0, in_fromLen);
        while (std::string::npos != pos)
        {
            io_string.replace(pos, in_fromLen, in_to, in_toLen);
            pos = io_string.find(in_from, pos + in_toLen, in_fromLen);
        }
    }

    void ReplaceAll(std::string& io_string, const std::string& in_from, const std::string& in_to)
    {
        ReplaceAll(io_string, in_from.data(), static_cast<unsigned int>(in_from.size()),
                   in_to.data(), static_cast<unsigned int>(in_to.size()));
    }

    void ReplaceAll(std::string& io_string, const char* in_from, const std::string& in_to)
    {
        ReplaceAll(io_string, NonNull(in_from), LengthOf(in_from), in_to.data(),
                   static_cast<unsigned int>(in_to.size()));
    }

    void ReplaceAll(std::string& io_string, const char* in_from, unsigned int in_fromLen,
                    const std::string& in_to)
    {
        ReplaceAll(io_string, in_from, in_fromLen, in_to.data(),
                   static_cast<unsigned int>(in_to.size()));
    }

    void ReplaceAll(std::string& io_string, const std::string& in_from, const char* in_to)
    {
        ReplaceAll(io_string, in_from.data(), static_cast<unsigned int>(in_from.size()), in_to,
                   LengthOf(in_to));
    }

    void ReplaceAll(std::string& io_string, const std::string& in_from, const char* in_to,
                    unsigned int in_toLen)
    {
        ReplaceAll(io_string, in_from.data(), static_cast<unsigned int>(in_from.size()), in_to,
                   in_toLen);
    }

    void ReplaceAll(std::string& io_string, const char* in_from, const char* in_to)
    {
        ReplaceAll(io_string, NonNull(in_from), LengthOf(in_from), in_to, LengthOf(in_to));
    }

    void ReplaceAll(std::string& io_string, const char* in_from, unsigned int in_fromLen,
                    char in_to)
    {
        ReplaceAll(io_string, in_from, in_fromLen, &in_to, 1);
    }

    void ReplaceAll(std::string& io_string, const std::string& in_from, char in_to)
    {
        ReplaceAll(io_string, in_from.data(), static_cast<unsigned int>(in_from.size()), &in_to, 1);
    }

    void ReplaceAll(std::string& io_string, const char* in_from, char in_to)
    {
        ReplaceAll(io_string, NonNull(in_from), LengthOf(in_from), &in_to, 1);
    }

    void ReplaceAll(std::string& io_string, char in_from, const char* in_to, unsigned int in_toLen)
    {
        ReplaceAll(io_string, &in_from, 1, in_to, in_toLen);
    }

    void ReplaceAll(std::string& io_string, char in_from, const std::string& in_to)
    {
        ReplaceAll(io_string, &in_from, 1, in_to.data(), static_cast<unsigned int>(in_to.size()));
    }

    void ReplaceAll(std::string& io_string, char in_from, const char* in_to)
    {
        ReplaceAll(io_string, &in_from, 1, in_to, LengthOf(in_to));
    }

    void ReplaceAll(std::string& io_string, char in_from, char in_to)
    {
        for (char& c : io_string)
        {
            if (c == in_from)
            {
                c = in_to;
            }
        }
    }

    void StrToLower(std::string& io_string)
    {
        for (char& c : io_string)
        {
            c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
        }
    }

    void StrToUpper(std::string& io_string)
    {
        for (char& c : io_string)
        {
            c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
        }
    }

    void StrToLower(std::wstring& io_string)
    {
        vireo_wstring text(io_string);
        io_string = text.ToLower(vireo_wstring::DEFAULT_LOCALE).GetAsPlatformWString();
    }

    void StrToUpper(std::wstring& io_string)
    {
        vireo_wstring text(io_string);
        io_string = text.ToUpper(vireo_wstring::DEFAULT_LOCALE).GetAsPlatformWString();
    }

    void Split(const std::string& in_string, char in_separator,
               std::vector<std::string>& out_pieces)
    {
        if (in_string.empty())
        {
            return;
        }
        std::string::size_type start = 0;
        for (;;)
        {
            const std::string::size_type end = in_string.find(in_separator, start);
            if (std::string::npos == end)
            {
                out_pieces.push_back(in_string.substr(start));
                return;
            }
            out_pieces.push_back(in_string.substr(start, end - start));
            start = end + 1;
        }
    }

    std::string FormatString(const char* in_format, ...)
    {
        va_list args;
        va_start(args, in_format);
        try
        {
            std::string result = FormatStringV(in_format, args);
            va_end(args);
            return result;
        }
        catch (...)
        {
            va_end(args);
            if (::Vireo::vireo_trace_mode)
            {
                ::Vireo::vireo_trace(1, __func__, __FILE__, __LINE__, "%s",
                                     "Rethrowing current exception");
            }
            throw;
        }
    }

    std::string FormatStringV(const char* in_format, va_list in_args)
    {
        // The buffer's work (its probing of errno, growing and freeing) stays
        // invisible to the caller: a successful format leaves errno as it was.
        const int savedErrno = errno;
        std::string result;
        {
            // Texts that fit the stack area take no heap memory for the buffer.
            VIREO_STACK_BUF(buffer);
            ::Vireo::buf_vprintf(&buffer, in_format, in_args);
            result.assign(buffer.data + buffer.get, ::Vireo::buf_len(&buffer));
        }
        errno = savedErrno;
        return result;
    }

    std::string FormatStringV(const std::string& in_format, va_list in_args)
    {
        return FormatStringV(in_format.c_str(), in_args);
    }

    bool VireoStringCaseInsensitiveComparator::operator()(const std::string& in_left,
                                                          const std::string& in_right) const
    {
        return strcasecmp(in_left.c_str(), in_right.c_str()) < 0;
    }
} // namespace Support
} // namespace Vireo
