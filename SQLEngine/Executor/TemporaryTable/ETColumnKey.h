#ifndef VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_ETCOLUMNKEY_H
#define VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_ETCOLUMNKEY_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    class ICellComparator;

    // How far the first bytes of a long value, all that a table row keeps of
    // it, order it: they decide a comparison that can be read from them
    // alone, and the whole values decide the others.
    enum ETCutPrefixOrder
    {
        // Not long data: a cell is always the whole value.
        ET_CUT_NEVER = 0,
        // Byte order: unequal first bytes order the whole values alike.
        ET_CUT_BYTES = 1,
        // Byte order after trailing blanks and tabs are cut: as bytes, while
        // the first difference lies before a cut value's trailing blanks.
        ET_CUT_TRIMMED_BYTES = 2,
        // Any other order (a collation's rules, a data source's comparator):
        // a cut value is always compared whole.
        ET_CUT_WHOLE = 3
    };

    // One prepared key column of a key set. m_nullsFirst already folds the
    // direction in: a comparison reverses only the comparator's answer.
    struct ETColumnKey
    {
        ETColumnKey() :
            m_column(0),
            m_cellComparator(nullptr),
            m_ownsComparator(false),
            m_isAscending(true),
            m_nullsFirst(true),
            m_cutOrder(ET_CUT_NEVER)
        {
        }

        ETColumnKey(vireo_uint16 in_column, const ICellComparator* in_comparator, bool in_ownsComparator,
                    bool in_isAscending, bool in_nullsFirst, ETCutPrefixOrder in_cutOrder = ET_CUT_NEVER) :
            m_column(in_column),
            m_cellComparator(in_comparator),
            m_ownsComparator(in_ownsComparator),
            m_isAscending(in_isAscending),
            m_nullsFirst(in_nullsFirst),
            m_cutOrder(in_cutOrder)
        {
        }

        vireo_uint16 m_column;
        const ICellComparator* m_cellComparator;
        bool m_ownsComparator;
        bool m_isAscending;
        bool m_nullsFirst;
        ETCutPrefixOrder m_cutOrder;
    };
}
}

#endif
