#ifndef VIREO_SQLENGINE_PROSPECTIVEINDEXUSAGEINFO_H
#define VIREO_SQLENGINE_PROSPECTIVEINDEXUSAGEINFO_H

#include <vector>

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEBooleanExpr;
    class IUseableIndexMetadata;

    // One index a table could be read through, as the candidate listing
    // found it: how many leading key columns its predicate plan seeks, which
    // offered conjuncts its own rows could evaluate again, and whether it
    // delivers every column the statement needs. The index and the conjuncts
    // are borrowed.
    class ProspectiveIndexUsageInfo
    {
    public:
        // A null index, or a usable column count above its key column count,
        // raises SEInvalidArgumentException.
        ProspectiveIndexUsageInfo(const IUseableIndexMetadata* in_index, vireo_uint16 in_usableColumnCount,
                                  const std::vector<AEBooleanExpr*>& in_screeningPredicates,
                                  bool in_includesAllNeededColumns);

        // The index's own answer.
        bool CanProduceTableBookmarks() const;

        bool IncludesAllNeededColumns() const
        {
            return m_includesAllNeededColumns;
        }

        const IUseableIndexMetadata* GetIndex() const
        {
            return m_index;
        }

        // 0 for an index listed only because it covers every needed column.
        vireo_uint16 GetUsableColumnCount() const
        {
            return m_usableColumnCount;
        }

        const std::vector<AEBooleanExpr*>& GetScreeningPredicates() const
        {
            return m_screeningPredicates;
        }

        // Whether this candidate ranks before in_other: ordered bookmarks,
        // then more sought key columns, table bookmarks, every needed column
        // and more screening predicates. Two entries of one index rank
        // equal.
        bool operator<(const ProspectiveIndexUsageInfo& in_other) const;

    private:
        const IUseableIndexMetadata* m_index;
        vireo_uint16 m_usableColumnCount;
        std::vector<AEBooleanExpr*> m_screeningPredicates;
        bool m_includesAllNeededColumns;
    };
}
}

#endif
