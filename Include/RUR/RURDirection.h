#ifndef VIREO_RUR_RURDIRECTION_H
#define VIREO_RUR_RURDIRECTION_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    // The direction of a cursor move. The forward-only results move to the
    // next row only and refuse every other value, so the type holds any
    // direction a caller passes.
    enum RURDirection : vireo_int32
    {
        RUR_DIR_NEXT = 2
    };
}
}

#endif
