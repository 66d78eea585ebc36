#ifndef VIREO_SUPPORT_EXCEPTIONS_LOGGINGTEXT_H
#define VIREO_SUPPORT_EXCEPTIONS_LOGGINGTEXT_H

#include <string>

#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
namespace LoggingText
{
    // The language-neutral log forms of diagnostics and exceptions are built
    // as UTF-16 code units, so that no step depends on the application
    // encoding.

    inline void AppendAscii(std::u16string& io_text, const char* in_ascii)
    {
        for (; '\0' != *in_ascii; ++in_ascii)
        {
            io_text.push_back(static_cast<char16_t>(static_cast<unsigned char>(*in_ascii)));
        }
    }

    inline void AppendNumber(std::u16string& io_text, long long in_number)
    {
        AppendAscii(io_text, std::to_string(in_number).c_str());
    }

    // A null string appends nothing.
    inline void Append(std::u16string& io_text, const vireo_wstring& in_string)
    {
        if (!in_string.IsEmpty())
        {
            io_text.append(in_string.GetConstBuffer(),
                           static_cast<std::u16string::size_type>(in_string.GetLength()));
        }
    }

    // The string in double quotes, each inner double quote after a backslash.
    inline void AppendQuoted(std::u16string& io_text, const vireo_wstring& in_string)
    {
        io_text.push_back(u'"');
        const char16_t* units = in_string.IsEmpty() ? nullptr : in_string.GetConstBuffer();
        for (vireo_int32 i = 0; i < in_string.GetLength(); ++i)
        {
            if (u'"' == units[i])
            {
                io_text.push_back(u'\\');
            }
            io_text.push_back(units[i]);
        }
        io_text.push_back(u'"');
    }

    inline vireo_wstring ToWString(const std::u16string& in_text)
    {
        return vireo_wstring(in_text.data(), static_cast<vireo_int32>(in_text.size() * 2),
                             ENC_UTF16_LE);
    }
}
}
}

#endif
