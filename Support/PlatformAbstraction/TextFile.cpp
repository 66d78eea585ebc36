#include "Support/TextFile.h"

#include <cerrno>
#include <cstdio>
#include <vector>

#include "Support/ILogger.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/ProductException.h"
#include "tools.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        const char* const TEXTFILE_LOG_NAMESPACE = "Vireo::Support";
        const char* const TEXTFILE_LOG_CLASS = "TextFile";
    }

    TextFile::TextFile(const vireo_wstring& in_filename, FileOpenMode in_mode, ILogger* in_log,
                       bool in_throwOnFailure, bool in_ownerOnly) :
        m_file(in_filename, in_mode, in_log, in_throwOnFailure, in_ownerOnly)
    {
    }

    TextFile::~TextFile()
    {
    }

    void TextFile::WriteFormattedString(const char* in_format, va_list in_args)
    {
        VIREO_STACK_BUF(text);
        va_list args;
        va_copy(args, in_args);
        try
        {
            buf_vprintf(&text, in_format, args);
        }
        catch (...)
        {
            va_end(args);
            throw;
        }
        va_end(args);
        const vireo_uint32 length = text.put - text.get;
        if (0 != length)
        {
            m_file.Write(Span<const unsigned char>(
                reinterpret_cast<const unsigned char*>(text.data + text.get), length));
        }
    }

    void TextFile::WriteLine()
    {
        static const unsigned char NEWLINE = '\n';
        m_file.Write(Span<const unsigned char>(&NEWLINE, 1));
    }

    bool TextFile::ReadLine(std::string& out_line)
    {
        static const int CHUNK_SIZE = 4096;
        out_line.clear();
        FILE* stream = m_file.GetStream();
        char chunk[CHUNK_SIZE];
        for (;;)
        {
            chunk[0] = '\0';
            if (nullptr == fgets(chunk, CHUNK_SIZE, stream))
            {
                if (ferror(stream))
                {
                    const int error = errno;
                    clearerr(stream);
                    const std::string name = GetName().GetAsUTF8();
                    const std::string text = vireo_strerror(error);
                    ERROR_LOG(m_file.GetLogger(), TEXTFILE_LOG_NAMESPACE, TEXTFILE_LOG_CLASS, "ReadLine",
                              "fgets() failed on \"%s\": %s", name.c_str(), text.c_str());
                    std::vector<vireo_wstring> params;
                    params.push_back(GetName());
                    params.push_back(vireo_wstring(L"fgets"));
                    params.push_back(vireo_wstring::CreateFromUTF8(text));
                    VIREO_THROW(ProductException(
                        LocalizableDiagnostic(SUPPORT_ERROR, L"IOErrorWContext", params)));
                }
                return !out_line.empty();
            }
            out_line.append(chunk);
            if (feof(stream))
            {
                return !out_line.empty();
            }
            if (!out_line.empty() && ('\n' == out_line.back()))
            {
                out_line.pop_back();
                return true;
            }
        }
    }

    vireo_uint64 TextFile::GetSize()
    {
        return m_file.GetSize();
    }

    void TextFile::SuppressRoutineLogging()
    {
        m_file.SuppressRoutineLogging();
    }

    bool TextFile::IsOpen()
    {
        return m_file.IsOpen();
    }

    void TextFile::Flush()
    {
        m_file.Flush();
    }

    IFile::ErrorMode TextFile::GetErrorMode() const
    {
        return m_file.GetErrorMode();
    }

    const vireo_wstring& TextFile::GetName() const
    {
        return m_file.GetName();
    }

    vireo_int64 TextFile::GetPosition()
    {
        return m_file.GetPosition();
    }

    vireo_int64 TextFile::Read(Span<unsigned char> in_readBuffer)
    {
        return m_file.Read(in_readBuffer);
    }

    bool TextFile::ReOpen(FileOpenMode in_mode)
    {
        return m_file.ReOpen(in_mode);
    }

    vireo_int64 TextFile::Seek(vireo_int64 in_position, SeekDirection in_direction)
    {
        return m_file.Seek(in_position, in_direction);
    }

    void TextFile::SetErrorMode(ErrorMode in_mode)
    {
        m_file.SetErrorMode(in_mode);
    }

    vireo_int64 TextFile::Write(Span<const unsigned char> in_writeBuffer)
    {
        return m_file.Write(in_writeBuffer);
    }

    vireo_int64 TextFile::Extend(vireo_int64 in_size)
    {
        return m_file.Extend(in_size);
    }

    void TextFile::Clear()
    {
        m_file.Clear();
    }

    void TextFile::Close()
    {
        m_file.Close();
    }
} // namespace Support
} // namespace Vireo
