#include "Support/IFile.h"

#include <string>
#include <vector>

#include "Support/FileUtils.h"
#include "Support/InvalidArgumentException.h"
#include "Support/ProductException.h"
#include "Support/SupportError.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        struct ModeRow
        {
            FileOpenMode m_mode;
            const char* m_name;
            const char* m_modeString;
        };

        const ModeRow MODE_ROWS[] = {
            { OPENMODE_READONLY, "OPENMODE_READONLY", "rb" },
            { OPENMODE_WRITE_NEW, "OPENMODE_WRITE_NEW", "wb" },
            { OPENMODE_APPEND, "OPENMODE_APPEND", "ab" },
            { OPENMODE_READWRITE, "OPENMODE_READWRITE", "r+b" },
            { OPENMODE_READWRITE_NEW, "OPENMODE_READWRITE_NEW", "w+b" },
            { OPENMODE_READAPPEND, "OPENMODE_READAPPEND", "a+b" },
            { OPENMODE_SWAP, "OPENMODE_SWAP", "w+b" },
        };

        const ModeRow* FindModeRow(FileOpenMode in_mode)
        {
            for (const ModeRow& row : MODE_ROWS)
            {
                if (row.m_mode == in_mode)
                {
                    return &row;
                }
            }
            return nullptr;
        }

        [[noreturn]] void ThrowEofError(const std::string& in_requested, const IFile& in_file,
                                        vireo_int64 in_start, vireo_int64 in_read)
        {
            std::vector<vireo_wstring> params;
            params.push_back(vireo_wstring(in_requested));
            params.push_back(in_file.GetName());
            params.push_back(vireo_wstring(std::to_string(in_start)));
            params.push_back(vireo_wstring(std::to_string(in_read)));
            VIREO_THROW(ProductException(vireo_wstring(L"ReadFullyEOF"), params));
        }
    } // namespace

    const char* ToString(FileOpenMode in_mode)
    {
        const ModeRow* row = FindModeRow(in_mode);
        VIREO_ASSERT_MSG(row, "Invalid enum value %lld", static_cast<long long>(in_mode));
        return row->m_name;
    }

    void FileUtils::GetModeString(FileOpenMode in_mode, char* out_mode)
    {
        const ModeRow* row = FindModeRow(in_mode);
        if (nullptr == row)
        {
            VIREO_THROW(ProductException(vireo_wstring(L"UnrecognizedOpenMode")));
        }
        size_t i = 0;
        for (; '\0' != row->m_modeString[i]; ++i)
        {
            out_mode[i] = row->m_modeString[i];
        }
        out_mode[i] = '\0';
    }

    IFile::ExceptionEnabler::ExceptionEnabler(IFile& in_file) :
        m_file(in_file),
        m_origMode(in_file.GetErrorMode())
    {
        VIREO_ASSERT_MSG((ERRORMODE_NO_EXCEPTIONS == m_origMode) ||
                             (ERRORMODE_EXCEPTIONS == m_origMode),
                         "Invalid error mode %d", static_cast<int>(m_origMode));
        if (ERRORMODE_NO_EXCEPTIONS == m_origMode)
        {
            m_file.SetErrorMode(ERRORMODE_EXCEPTIONS);
        }
    }

    IFile::ExceptionEnabler::~ExceptionEnabler()
    {
        if (ERRORMODE_NO_EXCEPTIONS == m_origMode)
        {
            m_file.SetErrorMode(ERRORMODE_NO_EXCEPTIONS);
        }
        else if (ERRORMODE_EXCEPTIONS != m_origMode)
        {
            vireo_abort(__func__, __FILE__, __LINE__, "Invalid error mode %d",
                        static_cast<int>(m_origMode));
        }
    }

    IFile::~IFile()
    {
    }

    IFile::ErrorMode IFile::GetErrorMode() const
    {
        return ERRORMODE_NO_EXCEPTIONS;
    }

    void IFile::SetErrorMode(ErrorMode in_mode)
    {
        if (ERRORMODE_NO_EXCEPTIONS != in_mode)
        {
            std::vector<vireo_wstring> params;
            params.push_back(vireo_wstring(__FILE__));
            params.push_back(vireo_wstring(std::to_string(__LINE__)));
            VIREO_THROW(InvalidArgumentException(SupportError(VE_ERR_INVALID_ARG), params));
        }
    }

    vireo_int64 IFile::Read(Span<unsigned char> in_readBuffer)
    {
        return Read(in_readBuffer.data(), static_cast<vireo_int64>(in_readBuffer.size()));
    }

    vireo_int64 IFile::Write(Span<const unsigned char> in_writeBuffer)
    {
        return Write(in_writeBuffer.data(), static_cast<vireo_int64>(in_writeBuffer.size()));
    }

    vireo_int64 IFile::Read(void* in_buffer, vireo_int64 in_size)
    {
        const size_t size = VIREO_NUMBER_CAST(size_t, in_size);
        return Read(Span<unsigned char>(static_cast<unsigned char*>(in_buffer), size));
    }

    vireo_int64 IFile::Write(const void* in_buffer, vireo_int64 in_size)
    {
        const size_t size = VIREO_NUMBER_CAST(size_t, in_size);
        return Write(Span<const unsigned char>(static_cast<const unsigned char*>(in_buffer), size));
    }

    void IFile::ReadFully(void* in_buffer, vireo_int64 in_size)
    {
        VIREO_ASSERT(in_size >= 0);
        if (0 == in_size)
        {
            return;
        }
        ExceptionEnabler throwing(*this);
        const vireo_int64 start = GetPosition();
        const size_t size = VIREO_NUMBER_CAST(size_t, in_size);
        const vireo_int64 bytesRead =
            Read(Span<unsigned char>(static_cast<unsigned char*>(in_buffer), size));
        VIREO_ASSERT(bytesRead >= 0);
        VIREO_ASSERT(bytesRead <= in_size);
        if (bytesRead != in_size)
        {
            ThrowEofError(std::to_string(in_size), *this, start, bytesRead);
        }
    }

    void IFile::ReadFully(Span<unsigned char> in_readBuffer)
    {
        if (in_readBuffer.empty())
        {
            return;
        }
        ExceptionEnabler throwing(*this);
        const vireo_int64 start = GetPosition();
        const vireo_int64 bytesRead = Read(in_readBuffer);
        VIREO_ASSERT(bytesRead >= 0);
        VIREO_ASSERT(static_cast<vireo_uint64>(bytesRead) <= in_readBuffer.size());
        if (static_cast<vireo_uint64>(bytesRead) != in_readBuffer.size())
        {
            ThrowEofError(std::to_string(in_readBuffer.size()), *this, start, bytesRead);
        }
    }
} // namespace Support
} // namespace Vireo
