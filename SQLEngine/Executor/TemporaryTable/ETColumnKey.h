#ifndef VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_ETCOLUMNKEY_H
#define VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_ETCOLUMNKEY_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    class ICellComparator;

    // One prepared key column of a key set. m_nullsFirst already folds the
    // direction in: a comparison reverses only the comparator's answer.
    struct ETColumnKey
    {
        ETColumnKey() :
            m_column(0), m_cellComparator(nullptr), m_ownsComparator(false), m_isAscending(true), m_nullsFirst(true)
        {
        }

        ETColumnKey(vireo_uint16 in_column, const ICellComparator* in_comparator, bool in_ownsComparator,
                    bool in_isAscending, bool in_nullsFirst) :
            m_column(in_column),
            m_cellComparator(in_comparator),
            m_ownsComparator(in_ownsComparator),
            m_isAscending(in_isAscending),
            m_nullsFirst(in_nullsFirst)
        {
        }

        vireo_uint16 m_column;
        const ICellComparator* m_cellComparator;
        bool m_ownsComparator;
        bool m_isAscending;
        bool m_nullsFirst;
    };
}
}

#endif
