#ifndef VIREO_SQLENGINE_ETCOMPARISONMATERIALIZER_H
#define VIREO_SQLENGINE_ETCOMPARISONMATERIALIZER_H

#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEComparison;
    class AEInPredicate;
    class AEQuantifiedComparison;
    class AERelationalExpr;
    class AEValueExpr;
    class AEValueList;
    class ETBooleanExpr;
    class ETMaterializer;
    class ETRelationalExpr;
    class ETValueExpr;
    class ETValueList;

    // Builds the comparing predicates (comparison, ANY/ALL, IN) for one
    // materializer. Every operand is delivered in the predicate's common
    // type before the typed node is built; a side of more than one value
    // (a row constructor), or of none, raises
    // SE_ERR_ROW_CONSTRUCTOR_NOT_SUPPORTED before anything is built. Made on
    // the stack for one call; it keeps nothing between calls.
    class ETComparisonMaterializer
    {
    public:
        // A null materializer raises SEInvalidArgumentException; it is not
        // owned.
        explicit ETComparisonMaterializer(ETMaterializer* in_materializer);

        // Each returns a new node that the caller owns; a null node fails
        // the assertion. Comparisons and IN predicates need the
        // materializer's functor factory (assertion "m_functorFactory").
        Support::AutoPtr<ETBooleanExpr> Materialize(AEComparison* in_node);
        // A bare table on the right is cached, as it is read again for every
        // outer row; a correlated sub-query's rows are kept by the outer
        // values it reads, as a scalar sub-query's value is.
        Support::AutoPtr<ETBooleanExpr> Materialize(AEQuantifiedComparison* in_node);
        // The right operand is a sub-query (its rows kept as a quantified
        // comparison's are), a table (cached) or a value list: an
        // ETInVLPredicate when the functor factory supplies an equality for
        // the common type; else an ETInVLSetPredicate when every item is a
        // literal, NULL or a marker (negated or not) and
        // ETInVLSetPredicate::Serves accepts the type; else the OR chain of
        // equalities.
        // Any other right operand raises AEInvalidAetException.
        Support::AutoPtr<ETBooleanExpr> Materialize(AEInPredicate* in_node);

        // The operand through the materializer's MaterializeValueExpr.
        Support::SharedPtr<ETValueExpr> DoMaterialize(AEValueExpr* in_node);

        // A sub-query operand, built by a new materializer of the data
        // engine's class that borrows this materializer's context (so the
        // sub-query registers in the statement's memory scopes) and gives it
        // back. Nothing is offered to it from outside. On an exception the
        // context dies with the new materializer.
        Support::AutoPtr<ETRelationalExpr> DoMaterialize(AERelationalExpr* in_node);

    private:
        ETComparisonMaterializer(const ETComparisonMaterializer&) = delete;
        ETComparisonMaterializer& operator=(const ETComparisonMaterializer&) = delete;

        Support::AutoPtr<ETValueList> MaterializeInValueList(AEInPredicate& in_node, AEValueList& in_values);

        // The predicate over in_relation, built from in_subquery, given a
        // cache of the rows it compares by the outer values the sub-query
        // reads when they may be kept.
        Support::AutoPtr<ETBooleanExpr> KeptByOuterValues(AERelationalExpr& in_subquery, ETRelationalExpr& in_relation,
                                                          Support::AutoPtr<ETBooleanExpr> in_predicate);

        // Never null.
        ETMaterializer* m_materializer;
    };
}
}

#endif
