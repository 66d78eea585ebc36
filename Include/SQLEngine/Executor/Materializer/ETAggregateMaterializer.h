#ifndef VIREO_SQLENGINE_ETAGGREGATEMATERIALIZER_H
#define VIREO_SQLENGINE_ETAGGREGATEMATERIALIZER_H

#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEAggregate;
    class AEProxyColumn;
    class AEQueryScope;
    class AERelationalExpr;
    class AEValueExpr;
    class AEValueList;
    class ETMaterializer;
    class ETRelationalExpr;
    class ETValueList;
    class IPushDownContainer;

    // Builds the execution form of one aggregation: without GROUP BY an
    // ETAggregation over the whole input; with GROUP BY a hash aggregation
    // when the keys allow it, else an ETAggregation over an ETDistinctMove
    // over the input sorted on the keys. A grouped aggregation first gets a
    // projection of its keys (first) and aggregate arguments under it, which
    // its list then reads through proxy columns; the algebraic tree is so
    // rewritten in place.
    class ETAggregateMaterializer
    {
    public:
        // Neither is owned; in_container (may be null) becomes the parent of
        // the containers built for the input.
        ETAggregateMaterializer(ETMaterializer& in_materializer, IPushDownContainer* in_container);

        // The aggregation, given up to the caller and bound to the node.
        Support::AutoPtr<ETRelationalExpr> Materialize(AEAggregate* in_node);

        // No DISTINCT aggregate, and keys the hash store can take.
        bool AllowHashAggregation(AEAggregate& in_node);

        // Some built-in aggregate with DISTINCT (COUNT(*) and custom
        // aggregates never count).
        bool HasDistinctAggregation(AEAggregate& in_node);

        // Every key of a type the data engine hashes and whose value can be
        // rebuilt from its sort key; the second refusal is logged at debug.
        bool GroupKeysAllowHashAggregation(AEAggregate& in_node);

        Support::AutoPtr<ETRelationalExpr> CreateETHashAggregation(AEAggregate& in_node);
        Support::AutoPtr<ETRelationalExpr> CreateETAggregation(AEAggregate& in_node);

        // The group-detecting input of a sort aggregation.
        Support::AutoPtr<ETRelationalExpr> MaterializeAggrInput(AEAggregate& in_node);

        // Under a new, empty container whose parent is this one's.
        Support::AutoPtr<ETRelationalExpr> DoMaterialize(AERelationalExpr& in_node);
        Support::AutoPtr<ETValueList> DoMaterialize(AEValueList& in_node);

    private:
        ETAggregateMaterializer(const ETAggregateMaterializer&) = delete;
        ETAggregateMaterializer& operator=(const ETAggregateMaterializer&) = delete;

        // Offers the aggregate's new operand to the data engine's pass-down
        // handlers; a replacement takes its place.
        void OfferToDataEngine(AEAggregate& io_node);

        ETMaterializer& m_materializer;
        IPushDownContainer* m_container;
    };

    // The input projection of a grouped aggregation: every column the list
    // reads moves into it, the list (and each aggregate's argument) then
    // reading it through proxy columns.
    Support::AutoPtr<AEValueList> CreateProjListFromAggrList(AEValueList& io_aggregationList,
                                                             AEQueryScope& in_groupScope);

    // Appends in_valueExpr to io_projectionList; the proxy reads that entry.
    Support::SharedPtr<AEProxyColumn> CreateProxyExpr(AEValueList& io_projectionList,
                                                      Support::SharedPtr<AEValueExpr> in_valueExpr,
                                                      AEQueryScope& in_scope);

    // No grouping key of the aggregate's current operand is long data.
    bool NoLOBInGroupingList(AEAggregate& in_node);
}
}

#endif
