#ifndef VIREO_RUR_RURCURSORTYPE_H
#define VIREO_RUR_RURCURSORTYPE_H

namespace Vireo
{
namespace RUR
{
    // The kind of cursor the ODBC layer asks a result for.
    enum RURCursorType : int
    {
        RUR_FORWARD_ONLY = 0
    };
}
}

#endif
