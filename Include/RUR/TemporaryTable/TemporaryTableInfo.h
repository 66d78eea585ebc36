#ifndef VIREO_RUR_TEMPORARYTABLE_TEMPORARYTABLEINFO_H
#define VIREO_RUR_TEMPORARYTABLE_TEMPORARYTABLEINFO_H

#include <vector>

#include "RUR/IColumn.h"
#include "RUR/TemporaryTable/ITemporaryTable.h"
#include "Support/AutoPtr.h"
#include "Support/SqlData.h"

namespace Vireo
{
namespace RUR
{
    class IColumns;

    // The columns of a temporary table and its long-data arrangements: a row
    // keeps the first bytes of a long-data value and, in an extra bookmark
    // column, where the rest is: in the cache table, or back in the source.
    class TemporaryTableInfo
    {
    public:
        // The columns stay the creator's and must outlive the table.
        explicit TemporaryTableInfo(IColumns* in_columns) :
            m_bookmarkLength(0),
            m_bookmarkColumnIndex(0xFFFF),
            m_columns(in_columns)
        {
        }

        virtual ~TemporaryTableInfo() = default;

        bool IsLongData(vireo_uint16 in_column) const
        {
            return (in_column < m_longDataFlags.size()) && (0 != m_longDataFlags[in_column]);
        }

        vireo_uint16 m_bookmarkLength;
        vireo_uint16 m_bookmarkColumnIndex;
        // Receives a row's bookmark while reading (SQL_BINARY of the
        // bookmark length); null when the table keeps no bookmarks.
        Support::AutoPtr<Support::SqlData> m_bookmarkCache;
        Support::AutoPtr<IColumn> m_bookmarkColumn;
        IColumns* m_columns;
        std::vector<vireo_uint8> m_longDataFlags;
        // The full long-data values, when they cannot be read back from the
        // source.
        Support::AutoPtr<ITemporaryTable> m_cacheTable;
    };
}
}

#endif
