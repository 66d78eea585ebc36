#ifndef VIREO_SQLENGINE_ETVIREOVALUEMATERIALIZER_H
#define VIREO_SQLENGINE_ETVIREOVALUEMATERIALIZER_H

#include <utility>

#include "SQLEngine/Executor/ETree/Value/ETCorrelatedValueCache.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEAggrFunction;
    class AEAnd;
    class AEBooleanTrue;
    class AEBooleanValueExpr;
    class AEColumn;
    class AECountStarAggrFunction;
    class AECustomAggregateFn;
    class AECustomScalarFn;
    class AEDefault;
    class AEExistsPredicate;
    class AEIntervalLiteral;
    class AELikePredicate;
    class AELiteral;
    class AENativeValueExpr;
    class AENode;
    class AENot;
    class AENull;
    class AENullPredicate;
    class AEOr;
    class AEParameter;
    class AEProxyColumn;
    class AERename;
    class AEScalarFn;
    class AESearchedCase;
    class AESearchedWhenClause;
    class AESetClause;
    class AESimpleCase;
    class AESimpleWhenClause;
    class AEValueSubQuery;
    class ETBooleanExpr;
    class ETMaterializer;
    class ETNode;
    class ETSetClause;
    class ETValueSubQuery;
    class ETValueExpr;

    // The default materializer's values and predicates: which execution
    // node stands for each, and into which type each operand is converted
    // first. Operands are reached only through the materializer it works
    // for, so any materializer can use it for these node kinds.
    class ETVireoValueMaterializer
    {
    public:
        explicit ETVireoValueMaterializer(ETMaterializer& in_materializer);

        // Each asserts "in_node" on a null node and returns a new node the
        // caller owns.
        Support::AutoPtr<ETBooleanExpr> MaterializeAnd(AEAnd* in_node);
        Support::AutoPtr<ETBooleanExpr> MaterializeOr(AEOr* in_node);
        Support::AutoPtr<ETBooleanExpr> MaterializeNot(AENot* in_node);
        Support::AutoPtr<ETBooleanExpr> MaterializeBooleanTrue(AEBooleanTrue* in_node);
        Support::AutoPtr<ETBooleanExpr> MaterializeExistsPredicate(AEExistsPredicate* in_node);
        Support::AutoPtr<ETBooleanExpr> MaterializeLikePredicate(AELikePredicate* in_node);
        Support::AutoPtr<ETBooleanExpr> MaterializeNullPredicate(AENullPredicate* in_node);
        Support::SharedPtr<ETValueExpr> MaterializeBooleanValue(AEBooleanValueExpr* in_node);
        Support::SharedPtr<ETValueExpr> MaterializeColumn(AEColumn* in_node);
        Support::SharedPtr<ETValueExpr> MaterializeProxyColumn(AEProxyColumn* in_node);
        Support::SharedPtr<ETValueExpr> MaterializeLiteral(AELiteral* in_node);
        Support::SharedPtr<ETValueExpr> MaterializeIntervalLiteral(AEIntervalLiteral* in_node);
        Support::SharedPtr<ETValueExpr> MaterializeNull(AENull* in_node);
        Support::SharedPtr<ETValueExpr> MaterializeDefault(AEDefault* in_node);
        Support::SharedPtr<ETValueExpr> MaterializeParameter(AEParameter* in_node);
        Support::SharedPtr<ETValueExpr> MaterializeRename(AERename* in_node);
        Support::SharedPtr<ETValueExpr> MaterializeScalarFn(AEScalarFn* in_node);
        Support::SharedPtr<ETValueExpr> MaterializeCustomScalarFn(AECustomScalarFn* in_node);
        Support::SharedPtr<ETValueExpr> MaterializeAggrFunction(AEAggrFunction* in_node);
        Support::SharedPtr<ETValueExpr> MaterializeCountStarAggrFunction(AECountStarAggrFunction* in_node);
        // Always raises: aggregates of the data engine are not executed.
        [[noreturn]] void MaterializeCustomAggregateFn(AECustomAggregateFn* in_node);
        Support::SharedPtr<ETValueExpr> MaterializeSearchedCase(AESearchedCase* in_node);
        Support::SharedPtr<ETValueExpr> MaterializeSearchedWhenClause(AESearchedWhenClause* in_node);
        Support::SharedPtr<ETValueExpr> MaterializeSimpleCase(AESimpleCase* in_node);
        Support::SharedPtr<ETValueExpr> MaterializeSimpleWhenClause(AESimpleWhenClause* in_node);
        Support::SharedPtr<ETValueExpr> MaterializeValueSubQuery(AEValueSubQuery* in_node);
        Support::SharedPtr<ETValueExpr> MaterializeNativeValue(AENativeValueExpr* in_node);
        Support::SharedPtr<ETSetClause> MaterializeSetClause(AESetClause* in_node);

        // Gives io_node (an ETValueSubQuery, ETExistsPredicate or
        // ETComplexBooleanExpr) a cache of what its correlated sub-query
        // gives by the outer column values it reads, registered with the
        // statement's memory manager, when nothing else may change that
        // within an execution: in_subquery is the sub-query's algebraic
        // node, in_relation its execution relation.
        template <typename Node>
        void CacheByOuterValues(AENode& in_subquery, ETNode& in_relation, Node& io_node)
        {
            Support::AutoPtr<ETCorrelatedValueCache> cache = MakeValueCache(in_subquery, in_relation);
            if (cache.IsNull())
            {
                return;
            }
            ETCorrelatedValueCache& kept = *cache;
            io_node.SetValueCache(std::move(cache));
            // Registered once the node owns it: a failure here fails the
            // build, whose tree takes the cache with it.
            RegisterValueCache(kept);
        }

    private:
        ETVireoValueMaterializer(const ETVireoValueMaterializer&) = delete;
        ETVireoValueMaterializer& operator=(const ETVireoValueMaterializer&) = delete;

        // The cache for CacheByOuterValues; null when none may be kept.
        Support::AutoPtr<ETCorrelatedValueCache> MakeValueCache(AENode& in_subquery, ETNode& in_relation);

        void RegisterValueCache(ETCorrelatedValueCache& in_cache);

        ETMaterializer& m_materializer;
    };
}
}

#endif
