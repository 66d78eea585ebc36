#ifndef VIREO_SQLENGINE_ETSEEKANDSCREENING_H
#define VIREO_SQLENGINE_ETSEEKANDSCREENING_H

#include <set>
#include <vector>

#include "Support/AutoPtr.h"
#include "Support/VireoTypes.h"

// The executable pieces of one index read that the table materializer
// chose: the seek-condition generator built from a predicate plan, and the
// screening predicate that tests offered conjuncts on the index's own rows
// before a table row is fetched.
namespace Vireo
{
namespace SQLEngine
{
    class AEBooleanExpr;
    class AEIndexablePredicate;
    class AERelationalExpr;
    class AETable;
    class AEValueExpr;
    class ETCacheInvalidationListener;
    class ETIndex;
    class ETMaterializer;
    class ETScreeningPredicate;
    class ETSeekConditionDataSource;
    class ETSeekConditionGenerator;
    class IUseableIndexMetadata;

    // The seek value of in_comparisonValue for key column in_indexedColumn
    // of the relation, converted into the column's type where the types
    // differ. It listens to every relation and parameter the value depends
    // on, so that a seek follows the outer row. The value must not read the
    // indexed relation.
    Support::AutoPtr<ETSeekConditionDataSource> CreateSeekConditionDataSource(AERelationalExpr& in_indexedRelation,
                                                                             vireo_uint16 in_indexedColumn,
                                                                             AEValueExpr& in_comparisonValue,
                                                                             ETMaterializer& in_materializer);

    // The generator of the plan's seek: its equalities and IS NULLs as the
    // key's equality segments, and its last entry, when it is another kind,
    // as the last column condition (an ETRangeSCG for a range, an ETInSCG
    // for an IN list). An empty plan raises SEInvalidArgumentException.
    Support::AutoPtr<ETSeekConditionGenerator> CreateSeekConditionGenerator(
        AERelationalExpr& in_indexedRelation, const IUseableIndexMetadata& in_index,
        const std::vector<AEIndexablePredicate*>& in_plan, ETMaterializer& in_materializer);

    // The conjuncts evaluated on the index node's rows: each one cloned,
    // its columns of the table re-bound to the index node, and the clones
    // kept by the statement being materialized. [p1, p2, p3] is evaluated as
    // AND(p3, AND(p2, p1)). An empty list raises SEInvalidArgumentException;
    // a proxy column over the table, or another relation not materialized
    // yet, SEInvalidOperationException.
    Support::AutoPtr<ETScreeningPredicate> MaterializeScreeningPredicates(
        AETable& in_table, ETIndex& in_index, const std::vector<AEBooleanExpr*>& in_screeningPredicates,
        ETMaterializer& in_materializer);

    // Whether MaterializeScreeningPredicates can take the conjunct now: it
    // reads no proxy column over the table, and every other relation it
    // reads (inside its sub-queries too) already has an execution node. A
    // conjunct that cannot is left to be evaluated on the table's rows.
    bool CanScreenOnIndex(AEBooleanExpr& in_predicate, AETable& in_table);

    // Registers the listener on the execution node of every relation. One
    // not materialized yet raises SEInvalidOperationException, before any
    // registration.
    void RegisterCacheInvalidationListener(ETCacheInvalidationListener* in_listener,
                                           const std::set<AERelationalExpr*>& in_relations);
}
}

#endif
