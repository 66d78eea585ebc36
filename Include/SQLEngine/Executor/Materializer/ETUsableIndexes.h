#ifndef VIREO_SQLENGINE_ETUSABLEINDEXES_H
#define VIREO_SQLENGINE_ETUSABLEINDEXES_H

#include <set>
#include <utility>
#include <vector>

#include "SQLEngine/Executor/Materializer/ProspectiveIndexUsageInfo.h"
#include "Support/AutoVector.h"
#include "Support/VireoTypes.h"

// Which of a table's indexes could serve the filters offered to it, for the
// table materializer: the candidates, the predicate each sought key column
// would use, and their rank. Nothing here changes the table, the filters or
// the predicates; the conjuncts and predicates are the caller's.
namespace Vireo
{
namespace RUR
{
    class IColumn;
}

namespace Support
{
    class SqlTypeMetadata;
}

namespace SQLEngine
{
    class AEBooleanExpr;
    class AEIndexablePredicate;
    class AERelationalExpr;
    class AETable;
    class IUseableIndexMetadata;
    class RURExtResultSet;

    // The usable indexes of the table, best first. in_allowCoveringScan
    // admits an index that offers no seek but delivers every needed column.
    // in_indexablePredicates are those extracted from in_filters for the
    // table. A key column that names no column of the table raises
    // SEInvalidArgumentException.
    std::vector<ProspectiveIndexUsageInfo> GetUsableIndexes(
        AETable& in_table, bool in_allowCoveringScan, const std::vector<AEBooleanExpr*>& in_filters,
        const Support::AutoVector<AEIndexablePredicate>& in_indexablePredicates);

    // Whether the index can be sought with the predicates; out_plan gets one
    // predicate per sought key column, in key order, ending at the first
    // that is not equality-like. Each key column prefers a predicate outside
    // in_alreadySatisfied. out_plan is empty when the answer is false.
    bool GetPredicateUsagePlanForIndex(AETable& in_table, const IUseableIndexMetadata& in_index,
                                       const Support::AutoVector<AEIndexablePredicate>& in_predicates,
                                       const std::set<AEIndexablePredicate*>& in_alreadySatisfied,
                                       std::vector<AEIndexablePredicate*>& out_plan);

    // The best predicate on in_column (relation, column number) among those
    // of a kind in in_allowedKinds (a mask of IndexablePredicateType), or
    // null. Without the not-null kind allowed, a range whose present
    // endpoints all narrow into the column's type is passed over.
    AEIndexablePredicate* GetBestPredicateForIndexColumn(
        const Support::AutoVector<AEIndexablePredicate>& in_predicates,
        const std::set<AEIndexablePredicate*>& in_alreadySatisfied,
        const std::pair<AERelationalExpr*, vireo_uint16>& in_column, vireo_uint32 in_allowedKinds);

    // Equality and IS NULL: the kinds after which a seek key may go on.
    bool IndexablePredicateIsEquality(const AEIndexablePredicate* in_predicate);

    // The position of the table's select column whose name equals the key
    // column's, exactly; none raises SEInvalidArgumentException.
    vireo_uint16 FindIndexOfColumn(const RUR::IColumn& in_indexColumn, RURExtResultSet& in_table);

    // Whether converting a value of in_from into in_to may change or lose
    // it, so that a range endpoint of in_from cannot bound a seek on an
    // in_to key column by itself.
    bool IsNarrowingConversion(const Support::SqlTypeMetadata& in_from, const Support::SqlTypeMetadata& in_to);

    // The index's support bits for the DML statement whose target the table
    // is (bit 0 does not count for an upsert); 0 when it is no target.
    vireo_int32 TableIndexDMLSupport(const AETable& in_table, const IUseableIndexMetadata& in_index);

    // Whether the index's rows carry every column the statement needs of
    // the table; an upsert target needs them all.
    bool IndexIncludesAllNeededColumns(AETable& in_table, const IUseableIndexMetadata& in_index);

    // The conjuncts of in_filters that read the table and only columns the
    // index's rows carry, in filter order, into out_screening.
    void GetScreeningPredicates(AETable& in_table, const IUseableIndexMetadata& in_index,
                                const std::vector<AEBooleanExpr*>& in_filters,
                                std::vector<AEBooleanExpr*>& out_screening);
}
}

#endif
