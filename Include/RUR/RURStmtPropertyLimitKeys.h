#ifndef VIREO_RUR_RURSTMTPROPERTYLIMITKEYS_H
#define VIREO_RUR_RURSTMTPROPERTYLIMITKEYS_H

#include "RUR/RURStmtPropertyKey.h"

namespace Vireo
{
namespace RUR
{
    // The two keys that hold the range of a limited statement property.
    struct RURStmtPropertyLimitKeys
    {
        RURStmtPropertyLimitKeys() : m_maxKey(RUR_STMT_ALL), m_minKey(RUR_STMT_ALL) {}

        RURStmtPropertyLimitKeys(RURStmtPropertyKey in_maxKey, RURStmtPropertyKey in_minKey)
            : m_maxKey(in_maxKey), m_minKey(in_minKey)
        {
        }

        RURStmtPropertyKey m_maxKey;
        RURStmtPropertyKey m_minKey;
    };
}
}

#endif
