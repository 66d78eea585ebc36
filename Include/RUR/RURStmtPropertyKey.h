#ifndef VIREO_RUR_RURSTMTPROPERTYKEY_H
#define VIREO_RUR_RURSTMTPROPERTYKEY_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    // The keys of the statement properties. The keys from 100 on hold the
    // limits of the limited properties: a maximum of 0 means no maximum.
    enum RURStmtPropertyKey : vireo_int32
    {
        // Stands for every key; it has a name but never a type or a value.
        RUR_STMT_ALL = 0,
        RUR_STMT_MAX_LENGTH = 1,
        RUR_STMT_MAX_ROWS = 2,
        RUR_STMT_QUERY_TIMEOUT = 3,
        RUR_STMT_ADVANCED_CURSOR_TYPES = 4,
        RUR_STMT_RETRIEVE_DATA = 5,
        RUR_STMT_ROWSET_SIZE = 6,
        RUR_STMT_MAX_LENGTH_MAX_LIMIT = 100,
        RUR_STMT_MAX_LENGTH_MIN_LIMIT = 101,
        RUR_STMT_MAX_ROWS_MAX_LIMIT = 102,
        RUR_STMT_MAX_ROWS_MIN_LIMIT = 103,
        RUR_STMT_QUERY_TIMEOUT_MAX_LIMIT = 104,
        RUR_STMT_QUERY_TIMEOUT_MIN_LIMIT = 105,
        RUR_STMT_ROWSET_SIZE_MAX_LIMIT = 106,
        RUR_STMT_ROWSET_SIZE_MIN_LIMIT = 107,
        RUR_STMT_NOSCAN = 108
    };
}
}

#endif
