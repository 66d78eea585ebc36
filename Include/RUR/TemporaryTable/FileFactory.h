#ifndef VIREO_RUR_TEMPORARYTABLE_FILEFACTORY_H
#define VIREO_RUR_TEMPORARYTABLE_FILEFACTORY_H

#include "Support/AutoPtr.h"
#include "Support/FileOpenMode.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    class IFile;
    class ILogger;
}
namespace RUR
{
    // The one source of swap, cache and spill files: in memory under memory
    // strategy 1, otherwise a swap file in "SWAPFILEPATH" (unlinked at once,
    // owner-only), enciphered when the driver asks for encrypted swap files.
    class FileFactory
    {
    public:
        static Support::AutoPtr<Support::IFile> Create(Support::ILogger* in_logger);

        // The name and mode are not used: swap files name themselves.
        static Support::AutoPtr<Support::IFile> Create(const Support::vireo_wstring& in_name,
                                                       Support::FileOpenMode in_mode, Support::ILogger* in_logger);

    private:
        FileFactory() = delete;
    };
}
}

#endif
