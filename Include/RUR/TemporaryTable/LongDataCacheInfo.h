#ifndef VIREO_RUR_TEMPORARYTABLE_LONGDATACACHEINFO_H
#define VIREO_RUR_TEMPORARYTABLE_LONGDATACACHEINFO_H

#include <map>

#include "RUR/RURResultSetColumns.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace RUR
{
    // The long-data columns of a source that a cache table holds: copies of
    // them in source order, and each source column's index among them.
    class LongDataCacheInfo
    {
    public:
        LongDataCacheInfo() : m_columns(new RURResultSetColumns(true))
        {
        }

        Support::AutoPtr<RURResultSetColumns> m_columns;
        std::map<vireo_uint16, vireo_uint16> m_columnMap;
    };
}
}

#endif
