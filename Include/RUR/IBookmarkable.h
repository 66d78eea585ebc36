#ifndef VIREO_RUR_IBOOKMARKABLE_H
#define VIREO_RUR_IBOOKMARKABLE_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    // A result whose rows can be marked and found again by a bookmark of a
    // fixed size.
    class IBookmarkable
    {
    public:
        virtual ~IBookmarkable() = default;

        // Bytes of a bookmark; 0 when the result has none.
        virtual vireo_uint16 GetBookmarkSize() = 0;

        // Writes the current row's bookmark (GetBookmarkSize bytes).
        virtual void GetBookmark(unsigned char* out_bookmark) = 0;

        // Makes the marked row current; false when it is not there.
        virtual bool GotoBookmark(const unsigned char* in_bookmark) = 0;
    };
}
}

#endif
