#ifndef VIREO_SUPPORT_SWAPFILE_H
#define VIREO_SUPPORT_SWAPFILE_H

#include "Support/BinaryFile.h"

namespace Vireo
{
namespace Support
{
    class ILogger;

    // An anonymous scratch file: created under a new name
    // "<directory>/swp<pid>-<counter>.tmp", owner-only, never over an existing
    // file or link, and its name removed at once, so that its storage goes
    // with the stream. Open for reading and writing, empty.
    class SwapFile : public BinaryFile
    {
    public:
        // In the process's current directory.
        explicit SwapFile(ILogger* in_log);

        SwapFile(const vireo_wstring& in_directory, ILogger* in_log);
    };
}
}

#endif
