#include "Support/SwapFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "Support/PlatformAbstraction/ICU/ICUUtils.h"
#include "Support/ProductException.h"
#include "Support/Vireo.h"
#include "vireotools.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        const int MAX_NAME_ATTEMPTS = 100;
        const mode_t SWAP_PERMISSIONS = 0600;

        std::atomic<unsigned int> g_tempFileIndex(0);

        [[noreturn]] void ThrowSwapFileError(const wchar_t* in_key,
                                             const std::vector<vireo_wstring>& in_params)
        {
            VIREO_THROW(ProductException(vireo_wstring(in_key), in_params));
        }

        // Exclusive creation without following a link: a file or link that
        // someone placed at a name is never opened, the next name is tried.
        std::pair<vireo_wstring, FILE*> OpenSwapFile(const vireo_wstring& in_directory)
        {
            const EncodingType encoding = ICUUtils::GetDefaultAnsiEncoding();
            const std::string directory = in_directory.GetAsAnsiString(encoding);
            VIREO_ASSERT(!directory.empty());
            const int processId = static_cast<int>(getpid());
            for (int attempt = 0; attempt < MAX_NAME_ATTEMPTS; ++attempt)
            {
                const unsigned int index = g_tempFileIndex.fetch_add(1);
                char path[4096];
                snprintf(path, sizeof(path), "%s/swp%d-%u.tmp", directory.c_str(), processId,
                         index);
                const int fd = open(path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC |
                                              O_LARGEFILE,
                                    SWAP_PERMISSIONS);
                const int error = errno;
                if (::Vireo::vireo_trace_mode.load(std::memory_order_relaxed))
                {
                    ::Vireo::vireo_trace(2, __func__, __FILE__, __LINE__, "\"%s\" -> %d, %d", path,
                                         fd, error);
                }
                if (-1 == fd)
                {
                    if (EEXIST == error)
                    {
                        continue;
                    }
                    ThrowSwapFileError(L"CannotGenerateTempFileName",
                                       { in_directory, vireo_wstring(vireo_strerror(error)) });
                }
                if (0 != unlink(path))
                {
                    const std::string text = vireo_strerror(errno);
                    ::Vireo::vireo_trace(1, __func__, __FILE__, __LINE__,
                                         "Failed to delete swap file \"%s\": %s", path,
                                         text.c_str());
                    close(fd);
                    ThrowSwapFileError(L"CannotOpenFile",
                                       { vireo_wstring(path, VIREO_NTS, encoding),
                                         vireo_wstring("Failed to delete swap file after "
                                                       "creation.") });
                }
                FILE* stream = fdopen(fd, "w+b");
                if (nullptr == stream)
                {
                    const int fdopenError = errno;
                    close(fd);
                    ThrowSwapFileError(L"CannotGenerateTempFileName",
                                       { in_directory, vireo_wstring(vireo_strerror(fdopenError)) });
                }
                try
                {
                    return std::make_pair(vireo_wstring(path, VIREO_NTS, encoding), stream);
                }
                catch (...)
                {
                    fclose(stream);
                    throw;
                }
            }
            ThrowSwapFileError(L"CannotGenerateTempFileNoError", { in_directory });
        }
    } // namespace

    SwapFile::SwapFile(ILogger* in_log) : SwapFile(vireo_wstring(L"."), in_log)
    {
    }

    SwapFile::SwapFile(const vireo_wstring& in_directory, ILogger* in_log) :
        BinaryFile(OpenSwapFile(in_directory), in_log)
    {
    }
} // namespace Support
} // namespace Vireo
