#ifndef VIREO_SQLENGINE_COLUMNSORTORDER_H
#define VIREO_SQLENGINE_COLUMNSORTORDER_H

namespace Vireo
{
namespace SQLEngine
{
    // The order of one index column; the statistics catalog reports it as
    // "A", "D" or NULL.
    enum ColumnSortOrder
    {
        RUREXT_SORT_ASCENDING = 0,
        RUREXT_SORT_DESCENDING = 1,
        RUREXT_SORT_UNSPECIFIED = 2
    };
}
}

#endif
