#ifndef VIREO_SQLENGINE_ETBOOKMARKSIZE_H
#define VIREO_SQLENGINE_ETBOOKMARKSIZE_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    // The bookmark size of a relation that hands out no bookmarks.
    constexpr vireo_uint16 BOOKMARK_NOT_SUPPORTED = 0;
}
}

#endif
