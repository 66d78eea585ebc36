#ifndef VIREO_SQLENGINE_ETBOOLEANEXPRMATERIALIZER_H
#define VIREO_SQLENGINE_ETBOOLEANEXPRMATERIALIZER_H

#include <set>

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEBooleanExpr;
    class ETBooleanExpr;
    class ETMaterializer;

    // Sends one predicate node to the materializer's operation for its kind
    // and records the new node on it. Kinds without an operation (a boolean
    // value among them) reach the visitor's DefaultVisit.
    class ETBooleanExprMaterializer : private AENodeVisitor
    {
    public:
        // A null materializer raises SEInvalidArgumentException; it is not
        // owned.
        explicit ETBooleanExprMaterializer(ETMaterializer* in_materializer);

        ~ETBooleanExprMaterializer() override;

        // A null node raises SEInvalidArgumentException.
        Support::AutoPtr<ETBooleanExpr> Materialize(AEBooleanExpr* in_node);

        // The condition of a filter: only the conjuncts (the nodes below the
        // nested ANDs) that are in the set, as a right-deep chain of filter
        // ANDs (ETAnd) in their left-to-right order, those that hold a
        // sub-query after the others; ETBooleanTrue when none is. An AND
        // itself is never looked up, and a conjunct left out is neither built
        // nor recorded.
        Support::AutoPtr<ETBooleanExpr> Materialize(AEBooleanExpr* in_node,
                                                    const std::set<AEBooleanExpr*>& in_conjuncts);

    private:
        ETBooleanExprMaterializer(const ETBooleanExprMaterializer&) = delete;
        ETBooleanExprMaterializer& operator=(const ETBooleanExprMaterializer&) = delete;

        // The node's visit, recorded on it.
        Support::AutoPtr<ETBooleanExpr> Build(AEBooleanExpr& in_node);

        void VisitAnd(AEAnd* in_node) override;
        void VisitBooleanTrue(AEBooleanTrue* in_node) override;
        void VisitComparison(AEComparison* in_node) override;
        void VisitExistsPredicate(AEExistsPredicate* in_node) override;
        void VisitInPredicate(AEInPredicate* in_node) override;
        void VisitLikePredicate(AELikePredicate* in_node) override;
        void VisitNot(AENot* in_node) override;
        void VisitNullPredicate(AENullPredicate* in_node) override;
        void VisitOr(AEOr* in_node) override;
        void VisitQuantifiedComparison(AEQuantifiedComparison* in_node) override;

        ETMaterializer* m_materializer;
        Support::AutoPtr<ETBooleanExpr> m_etBoolExpr;
    };
}
}

#endif
