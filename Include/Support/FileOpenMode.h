#ifndef VIREO_SUPPORT_FILEOPENMODE_H
#define VIREO_SUPPORT_FILEOPENMODE_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    // How a file is opened; the stdio mode string of each is in the comment.
    enum FileOpenMode : vireo_int32
    {
        OPENMODE_READONLY = 1,      // "rb": an existing file
        OPENMODE_WRITE_NEW = 2,     // "wb": created or truncated
        OPENMODE_APPEND = 3,        // "ab": created if missing; writes go to the end
        OPENMODE_READWRITE = 4,     // "r+b": an existing file
        OPENMODE_READWRITE_NEW = 5, // "w+b": created or truncated
        OPENMODE_READAPPEND = 6,    // "a+b": reads anywhere, writes go to the end
        OPENMODE_SWAP = 7           // "w+b": a new file whose name goes at once
    };

    // The enumerator's name; any other value fails the throwing assertion.
    const char* ToString(FileOpenMode in_mode);
}
}

#endif
