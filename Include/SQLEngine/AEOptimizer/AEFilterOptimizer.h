#ifndef VIREO_SQLENGINE_AEFILTEROPTIMIZER_H
#define VIREO_SQLENGINE_AEFILTEROPTIMIZER_H

#include <set>

#include "SQLEngine/AEOptimizer/AEOptimizer.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEAnd;
    class AEBooleanExpr;
    class AEInPredicate;
    class AENamedRelationalExpr;
    class AENode;
    class AENot;
    class AEOr;
    class AERelationalExpr;
    class RURExtDataEngineContext;
    class RURExtPassdownInformation;

    // Pushes every not yet optimized selection and join condition of a
    // query, conjunct by conjunct, to the lowest join operand (or the join
    // itself) that supplies every relation the conjunct reads, within the
    // limits outer joins set; sub-queries are optimized as trees of their
    // own. A search never leaves its query block: it does not descend
    // through an aggregation, a projection or another relational node that
    // is not a selection, join, cross join or table. The clean-up then turns
    // inner joins on TRUE into cross joins, removes selections on TRUE and
    // turns a selection over a cross join into an inner join.
    class AEFilterOptimizer : public AEOptimizer
    {
    public:
        // Both are borrowed for the pass; the pass-down information decides
        // whether a filter may leave a join the data source takes.
        AEFilterOptimizer(RURExtDataEngineContext& in_context, RURExtPassdownInformation& in_passdownInfo);

        ~AEFilterOptimizer() override;

        // A null statement fails the assertion.
        void Optimize(AEStatement* io_node) override;

    private:
        // The state of one join examined for one filter.
        struct PushdownInfo
        {
            AERelationalExpr* m_joinNode;
            bool m_foundInLeft;
            bool m_foundInRight;
            bool m_searchingLeft;
            bool m_isOuterJoinCondition;
            std::set<AENamedRelationalExpr*> m_relExprsOfInterest;
        };

        void DoOptimize(AENode& in_node);

        // The bool of the PushDown steps: the filter is (part of) an outer
        // join's condition.
        void PushDownFilter(AEBooleanExpr& in_filter, bool in_isOuterJoinCondition);
        void PushDownAnd(AEAnd& in_and, bool in_isOuterJoinCondition);
        void PushDownOr(AEOr& in_or, bool in_isOuterJoinCondition);
        void PushDownNot(AENot& in_not, bool in_isOuterJoinCondition);
        void PushDownInPredicate(AEInPredicate& in_in, bool in_isOuterJoinCondition);
        void PushDownSimpleFilter(AEBooleanExpr& in_filter, bool in_isOuterJoinCondition);
        void DoPushDownFilter(AEBooleanExpr& in_filter, bool in_isOuterJoinCondition);

        // The named relations of every column anywhere in the node.
        std::set<AENamedRelationalExpr*> ExtractRelExprsFromExpr(AENode& in_node);

        // Whether the relations of interest all lie in the operands the
        // join lets the filter into; io_info tells which side.
        bool ProcessJoinNode(PushdownInfo& io_info);
        bool FindRelationalExprsOfInterestInTree(PushdownInfo& io_info, AENode& in_node);
        bool RemoveRelationalExprOfInterest(PushdownInfo& io_info, AENamedRelationalExpr& in_relation);
        bool FoundAllRelationalExprsOfInterest(const PushdownInfo& in_info);

        void PostProcessAET(AEStatement& io_statement);

        AENode* m_root;
        std::set<AENode*> m_processedSubQueries;
        // Held for the pass's form; this pass does not consult it.
        [[maybe_unused]] RURExtDataEngineContext* m_context;
        RURExtPassdownInformation* m_passdownInfo;
    };
}
}

#endif
