#ifndef VIREO_RUR_RURDIRECTION_H
#define VIREO_RUR_RURDIRECTION_H

namespace Vireo
{
namespace RUR
{
    // The direction of a cursor move. The forward-only results move to the
    // next row only and refuse every other value.
    enum RURDirection
    {
        RUR_DIR_NEXT = 2
    };
}
}

#endif
