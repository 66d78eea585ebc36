#ifndef VIREO_RUR_RURRETURNESCAPEFLAGS_H
#define VIREO_RUR_RURRETURNESCAPEFLAGS_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    // The bits of RUR_CONN_RETURN_ESCAPE_CLAUSE: which statement forms a
    // RETURN escape may wrap. A ROWID mask allows returning the columns of
    // the table's best row identifier only; the ANY mask of the same form
    // holds its ROWID bits and allows any column. A mask is held when all
    // its bits are set.
    constexpr vireo_uint32 RUR_RC_INSERT_SINGLE_ROWID = 0x1;
    constexpr vireo_uint32 RUR_RC_INSERT_SINGLE_ANY = 0x3;
    constexpr vireo_uint32 RUR_RC_INSERT_MULTIPLE_ROWID = 0x5;
    constexpr vireo_uint32 RUR_RC_INSERT_MULTIPLE_ANY = 0xF;
    constexpr vireo_uint32 RUR_RC_INSERT_SELECT_ROWID = 0x10;
    constexpr vireo_uint32 RUR_RC_INSERT_SELECT_ANY = 0x30;
    constexpr vireo_uint32 RUR_RC_UPDATE_ROWID = 0x40;
    constexpr vireo_uint32 RUR_RC_UPDATE_ANY = 0xC0;
    constexpr vireo_uint32 RUR_RC_DELETE_ROWID = 0x100;
    constexpr vireo_uint32 RUR_RC_DELETE_ANY = 0x300;
}
}

#endif
