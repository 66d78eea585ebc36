/*
 * Sends each kind of algebra node to the helper that builds its execution counterpart. A helper is
 * created for a single call and given this object, through which it materializes operands, so a
 * tree is built by recursion between this class and its helpers. Conditions and relations come
 * back as AutoPtr with one owner, values and SET clauses as SharedPtr. Relational methods that can
 * use it also pass on the caller's push-down container. EXCEPT, INTERSECT and custom aggregates
 * are refused with an exception.
 */
#include "SQLEngine/Executor/Materializer/ETVireoMaterializer.h"

#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Relational/AEUnpivot.h"
#include "SQLEngine/AETree/Value/AEAdd.h"
#include "SQLEngine/AETree/Value/AEDivide.h"
#include "SQLEngine/AETree/Value/AEMultiply.h"
#include "SQLEngine/AETree/Value/AENegate.h"
#include "SQLEngine/AETree/Value/AESubtract.h"
#include "SQLEngine/Executor/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/Executor/ETree/Value/ETSetClause.h"
#include "SQLEngine/Executor/Materializer/ETAggregateMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETArithmeticExprMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETComparisonMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETJoinMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETRelationalOpMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETSortMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETTableMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETUnpivotMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETVireoValueMaterializer.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        // Location label for the EXCEPT and INTERSECT refusals. The value materializer defines its
        // own constant with the same text.
        const char* const VIREO_MATERIALIZER_FILE = "Executor/Materializer/ETVireoMaterializer";
    }

    // The context goes to the base class. Helpers later fetch it with GetExecutorContext to reach
    // the warning listener, the data engine settings and the statement being materialized.
    ETVireoMaterializer::ETVireoMaterializer(RURExtExecutorContext* in_context) : ETMaterializer(in_context)
    {
    }

    ETVireoMaterializer::~ETVireoMaterializer()
    {
    }

    // The helper is a temporary that lives just until the return value is built. It holds a
    // reference to this object and no results of its own, so a new one for each call loses
    // nothing.
    AutoPtr<ETBooleanExpr> ETVireoMaterializer::MaterializeAnd(AEAnd* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeAnd(in_node);
    }

    // Returns a value, unlike the condition methods around it: the condition is wrapped so that it
    // can stand where a value is expected.
    SharedPtr<ETValueExpr> ETVireoMaterializer::MaterializeBooleanValue(AEBooleanValueExpr* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeBooleanValue(in_node);
    }

    AutoPtr<ETBooleanExpr> ETVireoMaterializer::MaterializeBooleanTrue(AEBooleanTrue* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeBooleanTrue(in_node);
    }

    // Plain, IN and quantified comparisons share one helper class, so a change to how operands are
    // compared has to suit all three.
    AutoPtr<ETBooleanExpr> ETVireoMaterializer::MaterializeComparison(AEComparison* in_node)
    {
        ETComparisonMaterializer comparisons(this);
        return comparisons.Materialize(in_node);
    }

    // The helper builds the operand relation without a push-down container and may put caches
    // around it, so the cost of EXISTS for many outer rows is decided there.
    AutoPtr<ETBooleanExpr> ETVireoMaterializer::MaterializeExistsPredicate(AEExistsPredicate* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeExistsPredicate(in_node);
    }

    AutoPtr<ETBooleanExpr> ETVireoMaterializer::MaterializeInPredicate(AEInPredicate* in_node)
    {
        ETComparisonMaterializer comparisons(this);
        return comparisons.Materialize(in_node);
    }

    // The ESCAPE operand is optional; without one the helper passes a null expression on to the
    // LIKE node.
    AutoPtr<ETBooleanExpr> ETVireoMaterializer::MaterializeLikePredicate(AELikePredicate* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeLikePredicate(in_node);
    }

    AutoPtr<ETBooleanExpr> ETVireoMaterializer::MaterializeNot(AENot* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeNot(in_node);
    }

    // Takes a single operand only: a IS NULL is built, while a row of two values is refused as an
    // invalid tree.
    AutoPtr<ETBooleanExpr> ETVireoMaterializer::MaterializeNullPredicate(AENullPredicate* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeNullPredicate(in_node);
    }

    AutoPtr<ETBooleanExpr> ETVireoMaterializer::MaterializeOr(AEOr* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeOr(in_node);
    }

    // Covers forms such as a > ANY (SELECT b FROM t), which need a relation on the right side and
    // not a single value.
    AutoPtr<ETBooleanExpr> ETVireoMaterializer::MaterializeQuantifiedComparison(AEQuantifiedComparison* in_node)
    {
        ETComparisonMaterializer comparisons(this);
        return comparisons.Materialize(in_node);
    }

    // The container goes to the helper's constructor here, not to its Materialize method as with
    // joins and sorts.
    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeAggregate(AEAggregate* in_node,
                                                                       IPushDownContainer* in_container)
    {
        return ETAggregateMaterializer(*this, in_container).Materialize(in_node);
    }

    // The node is dereferenced for the call, so it must not be null; MaterializeJoin passes the
    // pointer itself.
    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeCrossJoin(AECrossJoin* in_node,
                                                                       IPushDownContainer* in_container)
    {
        return ETJoinMaterializer(*this).MaterializeCrossJoin(*in_node, in_container);
    }

    // DISTINCT, ORDER BY, TOP, their combination and UNION share the sort helper, so look there
    // for whatever these operators have in common.
    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeDistinct(AEDistinct* in_node,
                                                                       IPushDownContainer* in_container)
    {
        return ETSortMaterializer(*this).MaterializeDistinct(in_node, in_container);
    }

    // The container is left unnamed and unread, so nothing it holds is attached to the dummy
    // table.
    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeDummyTable(AEDummyTable* in_node, IPushDownContainer*)
    {
        return ETRelationalOpMaterializer(*this).MaterializeDummyTable(in_node);
    }

    // The executor has no EXCEPT or INTERSECT operator: the data engine
    // must take them before materialization.
    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeExcept(AEExcept*, IPushDownContainer*)
    {
        // Refused without looking at the operands, so no part of the subtree has been built when
        // the exception leaves.
        SE_THROW_INVALID_OPR("MaterializeExcept", VIREO_MATERIALIZER_FILE);
    }

    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeIntersect(AEIntersect*, IPushDownContainer*)
    {
        SE_THROW_INVALID_OPR("MaterializeIntersect", VIREO_MATERIALIZER_FILE);
    }

    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeJoin(AEJoin* in_node, IPushDownContainer* in_container)
    {
        return ETJoinMaterializer(*this).MaterializeJoin(in_node, in_container);
    }

    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeProject(AEProject* in_node,
                                                                     IPushDownContainer* in_container)
    {
        return ETRelationalOpMaterializer(*this).MaterializeProject(in_node, in_container);
    }

    // The native expression gets no push-down: the container is ignored, and whatever it holds is
    // left untouched.
    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeNativeRelationalExpr(
        AENativeRelationalExpr* in_node, IPushDownContainer*)
    {
        return ETRelationalOpMaterializer(*this).MaterializeNativeRelationalExpr(in_node);
    }

    // The container of the caller is passed on as it is; null is a normal value for it, used when
    // a sub-query must receive nothing from the query around it.
    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeSelect(AESelect* in_node,
                                                                    IPushDownContainer* in_container)
    {
        return ETRelationalOpMaterializer(*this).MaterializeSelect(in_node, in_container);
    }

    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeSort(AESort* in_node, IPushDownContainer* in_container)
    {
        return ETSortMaterializer(*this).MaterializeSort(in_node, in_container);
    }

    // This is a sub-query used as a relation. One used as a single value goes to
    // MaterializeValueSubQuery, which returns a value and works with a materializer of its own.
    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeSubQuery(AESubQuery* in_node,
                                                                      IPushDownContainer* in_container)
    {
        return ETRelationalOpMaterializer(*this).MaterializeSubQuery(in_node, in_container);
    }

    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeTable(AETable* in_node, IPushDownContainer* in_container)
    {
        // The helper takes a reference, so the check has to come before the pointer is
        // dereferenced.
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        return ETTableMaterializer(*this).Materialize(*in_node, in_container);
    }

    // Rows written out in the statement are built without regard to the container, which stays
    // unread.
    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeTableConstructor(AETableConstructor* in_node,
                                                                              IPushDownContainer*)
    {
        return ETRelationalOpMaterializer(*this).MaterializeTableConstructor(in_node);
    }

    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeTop(AETop* in_node, IPushDownContainer* in_container)
    {
        return ETSortMaterializer(*this).MaterializeTop(in_node, in_container);
    }

    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeTopNSort(AETopNSort* in_node,
                                                                       IPushDownContainer* in_container)
    {
        return ETSortMaterializer(*this).MaterializeTopNSort(in_node, in_container);
    }

    // UNION belongs to the sort helper and not to the relational one, although it is no sort by
    // name.
    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeUnion(AEUnion* in_node, IPushDownContainer* in_container)
    {
        return ETSortMaterializer(*this).MaterializeUnion(in_node, in_container);
    }

    // Has no container parameter at all, so conditions from above cannot reach an unpivot through
    // this call.
    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeUnpivot(AEUnpivot* in_node)
    {
        return ETUnpivotMaterializer(*this).Materialize(in_node);
    }

    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeInsertionTable(AEInsertionTable* in_node,
                                                                            IPushDownContainer*)
    {
        return ETRelationalOpMaterializer(*this).MaterializeInsertionTable(in_node);
    }

    // The four binary operators use one routine and differ in the operation code passed along: a +
    // b arrives with SE_ARITH_ADDITION, a - b with SE_ARITH_SUBTRACTION. A mismatched code would
    // build the wrong operation from the right operands.
    SharedPtr<ETValueExpr> ETVireoMaterializer::MaterializeAdd(AEAdd* in_node)
    {
        return ETArithmeticExprMaterializer(this).Materialize(in_node, SE_ARITH_ADDITION);
    }

    SharedPtr<ETValueExpr> ETVireoMaterializer::MaterializeAggrFunction(AEAggrFunction* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeAggrFunction(in_node);
    }

    // The relation that the column reads must have been built before this call; otherwise the
    // helper raises a logic error.
    SharedPtr<ETValueExpr> ETVireoMaterializer::MaterializeColumn(AEColumn* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeColumn(in_node);
    }

    SharedPtr<ETValueExpr> ETVireoMaterializer::MaterializeCountStarAggrFunction(AECountStarAggrFunction* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeCountStarAggrFunction(in_node);
    }

    SharedPtr<ETValueExpr> ETVireoMaterializer::MaterializeCustomAggregateFn(AECustomAggregateFn* in_node)
    {
        // The helper's method returns void and ends in a throw, so control does not come back here
        // and there is no value to return.
        ETVireoValueMaterializer(*this).MaterializeCustomAggregateFn(in_node);
    }

    // The helper may refresh the function's metadata on the algebra node before it converts the
    // arguments, so the node can change during this call.
    SharedPtr<ETValueExpr> ETVireoMaterializer::MaterializeCustomScalarFn(AECustomScalarFn* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeCustomScalarFn(in_node);
    }

    SharedPtr<ETValueExpr> ETVireoMaterializer::MaterializeDefault(AEDefault* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeDefault(in_node);
    }

    SharedPtr<ETValueExpr> ETVireoMaterializer::MaterializeDivide(AEDivide* in_node)
    {
        return ETArithmeticExprMaterializer(this).Materialize(in_node, SE_ARITH_DIVISION);
    }

    SharedPtr<ETValueExpr> ETVireoMaterializer::MaterializeLiteral(AELiteral* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeLiteral(in_node);
    }

    SharedPtr<ETValueExpr> ETVireoMaterializer::MaterializeIntervalLiteral(AEIntervalLiteral* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeIntervalLiteral(in_node);
    }

    SharedPtr<ETValueExpr> ETVireoMaterializer::MaterializeMultiply(AEMultiply* in_node)
    {
        return ETArithmeticExprMaterializer(this).Materialize(in_node, SE_ARITH_MULTIPLICATION);
    }

    SharedPtr<ETValueExpr> ETVireoMaterializer::MaterializeNativeValue(AENativeValueExpr* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeNativeValue(in_node);
    }

    // Negation has one operand, so it uses the form of Materialize that takes no operation code.
    SharedPtr<ETValueExpr> ETVireoMaterializer::MaterializeNegate(AENegate* in_node)
    {
        return ETArithmeticExprMaterializer(this).Materialize(in_node);
    }

    SharedPtr<ETValueExpr> ETVireoMaterializer::MaterializeNull(AENull* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeNull(in_node);
    }

    // Occurrences of one parameter share a data holder kept by the current statement, so that
    // statement must be set on the executor context first.
    SharedPtr<ETValueExpr> ETVireoMaterializer::MaterializeParameter(AEParameter* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeParameter(in_node);
    }

    SharedPtr<ETValueExpr> ETVireoMaterializer::MaterializeProxyColumn(AEProxyColumn* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeProxyColumn(in_node);
    }

    SharedPtr<ETValueExpr> ETVireoMaterializer::MaterializeRename(AERename* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeRename(in_node);
    }

    // CAST and CONVERT come this way as well and turn into conversion nodes, or into their bare
    // argument when there is nothing to convert.
    SharedPtr<ETValueExpr> ETVireoMaterializer::MaterializeScalarFn(AEScalarFn* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeScalarFn(in_node);
    }

    // During this call the helper registers operands with this object through ShareValues and
    // removes them with TakeSharedValues, also when building fails.
    SharedPtr<ETValueExpr> ETVireoMaterializer::MaterializeSearchedCase(AESearchedCase* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeSearchedCase(in_node);
    }

    // Works only for a clause that is still linked to its CASE, because the result type is read
    // from the CASE two levels up.
    SharedPtr<ETValueExpr> ETVireoMaterializer::MaterializeSearchedWhenClause(AESearchedWhenClause* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeSearchedWhenClause(in_node);
    }

    SharedPtr<ETValueExpr> ETVireoMaterializer::MaterializeSimpleCase(AESimpleCase* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeSimpleCase(in_node);
    }

    SharedPtr<ETValueExpr> ETVireoMaterializer::MaterializeSimpleWhenClause(AESimpleWhenClause* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeSimpleWhenClause(in_node);
    }

    SharedPtr<ETValueExpr> ETVireoMaterializer::MaterializeSubtract(AESubtract* in_node)
    {
        return ETArithmeticExprMaterializer(this).Materialize(in_node, SE_ARITH_SUBTRACTION);
    }

    // The helper lends this object's materializer context to a second materializer for the time it
    // builds the sub-query, then takes it back.
    SharedPtr<ETValueExpr> ETVireoMaterializer::MaterializeValueSubQuery(AEValueSubQuery* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeValueSubQuery(in_node);
    }

    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeProcedure(AEProcedure* in_node)
    {
        return ETRelationalOpMaterializer(*this).MaterializeProcedure(in_node);
    }

    // Returns an ETSetClause instead of a plain value expression; the value helper passes the work
    // on to the DML materializer.
    SharedPtr<ETSetClause> ETVireoMaterializer::MaterializeSetClause(AESetClause* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeSetClause(in_node);
    }
}
}
