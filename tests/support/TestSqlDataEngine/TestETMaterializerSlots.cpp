/*
 * Routes the materializer's per-node callbacks through numbered slots that work in one of two
 * modes. In recording mode a slot stores its number and node, calls the hook if one is set and
 * returns a placeholder; otherwise the node goes on to the code that builds its executable form.
 * Each override passes through EnterSlot first, directly or by way of RelationSlot, ConditionSlot
 * or ValueSlot. Outside recording, that step also notices when a new statement starts, requests
 * its parameter data and empties m_relations. A few nodes need more than the common route and test
 * the mode themselves.
 */
#include "support/TestSqlDataEngine/TestETMaterializer.h"

#include "SQLEngine/AETree/AESort.h"
#include "SQLEngine/AETree/AETopNSort.h"
#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Boolean/AEExistsPredicate.h"
#include "SQLEngine/AETree/Boolean/AEInPredicate.h"
#include "SQLEngine/AETree/Boolean/AELikePredicate.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Boolean/AENullPredicate.h"
#include "SQLEngine/AETree/Boolean/AEOr.h"
#include "SQLEngine/AETree/Boolean/AEQuantifiedComparison.h"
#include "SQLEngine/AETree/Relational/AEAggregate.h"
#include "SQLEngine/AETree/Relational/AECrossJoin.h"
#include "SQLEngine/AETree/Relational/AEDistinct.h"
#include "SQLEngine/AETree/Relational/AEDummyTable.h"
#include "SQLEngine/AETree/Relational/AEExcept.h"
#include "SQLEngine/AETree/Relational/AEInsertionTable.h"
#include "SQLEngine/AETree/Relational/AEIntersect.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AENativeRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AEProcedure.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Relational/AETableConstructor.h"
#include "SQLEngine/AETree/Relational/AETop.h"
#include "SQLEngine/AETree/Relational/AEUnion.h"
#include "SQLEngine/AETree/Relational/AEUnpivot.h"
#include "SQLEngine/AETree/Statement/AESetClause.h"
#include "SQLEngine/AETree/Value/AEAdd.h"
#include "SQLEngine/AETree/Value/AEAggrFunction.h"
#include "SQLEngine/AETree/Value/AEBooleanValueExpr.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AECountStarAggrFunction.h"
#include "SQLEngine/AETree/Value/AECustomAggregateFn.h"
#include "SQLEngine/AETree/Value/AECustomScalarFn.h"
#include "SQLEngine/AETree/Value/AEDefault.h"
#include "SQLEngine/AETree/Value/AEDivide.h"
#include "SQLEngine/AETree/Value/AEIntervalLiteral.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEMultiply.h"
#include "SQLEngine/AETree/Value/AENativeValueExpr.h"
#include "SQLEngine/AETree/Value/AENegate.h"
#include "SQLEngine/AETree/Value/AENull.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/AETree/Value/AERename.h"
#include "SQLEngine/AETree/Value/AEScalarFn.h"
#include "SQLEngine/AETree/Value/AESearchedCase.h"
#include "SQLEngine/AETree/Value/AESearchedWhenClause.h"
#include "SQLEngine/AETree/Value/AESimpleCase.h"
#include "SQLEngine/AETree/Value/AESimpleWhenClause.h"
#include "SQLEngine/AETree/Value/AESubtract.h"
#include "SQLEngine/AETree/Value/AEValueSubQuery.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Executor/ETree/Boolean/ETBooleanTrue.h"
#include "SQLEngine/Executor/ETree/Relational/ETDummyTable.h"
#include "SQLEngine/Executor/ETree/Relational/ETTable.h"
#include "SQLEngine/Executor/ETree/Value/ETNull.h"
#include "SQLEngine/Executor/ETree/Value/ETParameterData.h"
#include "SQLEngine/Executor/ETree/Value/ETSetClause.h"
#include "SQLEngine/Executor/Materializer/ETDmlMaterializer.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "support/TestSqlDataEngine/TestETMaterializerCalls.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    // Runs at the head of each slot. The first node reached differs from statement to statement,
    // so the setup cannot hang on one node type; instead each slot calls in, and later calls for
    // the same statement and context return early.
    void TestETMaterializer::EnterSlot(int in_slot, AENode* in_node)
    {
        if (TEST_RECORDING == m_mode)
        {
            // The record is stored before the hook runs, so a hook that looks at the records, or
            // throws, finds this slot already among them.
            m_slotRecords.push_back(SlotRecord{ in_slot, in_node });
            if (m_slotHook)
            {
                m_slotHook(in_slot);
            }
            // Recording stops before the statement setup below, so it requests no parameter data
            // and leaves m_statement, m_startedContext and m_relations as they were.
            return;
        }
        AEStatement* statement = GetExecutorContext()->GetCurrentlyMaterializingStatement();
        const void* context = GetMaterializerContext();
        // Statement and context must both match for the setup to be skipped. The same statement
        // under another materializer context counts as a new start and is set up again. Without a
        // current statement there is nothing to prepare.
        if ((nullptr == statement) || ((statement == m_statement) && (context == m_startedContext)))
        {
            return;
        }
        // The list is optional. When set, it gets one entry per start rather than per statement,
        // so a statement started under two contexts in turn appears twice.
        if (nullptr != m_materialized)
        {
            m_materialized->push_back(statement);
        }
        // Remembered so that the statement's later slots take the early return above. Only the
        // latest pair is kept: statements A, B and A again, under one context, run the setup three
        // times.
        m_statement = statement;
        m_startedContext = context;
        // Walks the statement's tree up front, so that parameter data is requested before the
        // first node is built and not only when a slot happens to reach a parameter.
        AETreeWalker walker(statement);
        while (walker.HasMore())
        {
            AENode* node = walker.GetNext();
            if (AE_NT_VX_PARAMETER == node->GetNodeType())
            {
                statement->GetOrCreateParameterData(node->GetAsValueExpr()->GetAsParameter());
            }
        }
        // What was gathered under the previous statement or context must not be found by the nodes
        // of the new one. This happens before the slot goes on to build its node, so that node
        // already starts from an empty container.
        m_relations.clear();
    }

    // The common route for relations. Recording returns before MaterializeRelation, so the
    // operands are not visited: one call leaves one record, and an ETDummyTable stands in for the
    // result. The node itself is dereferenced only outside recording.
    AutoPtr<ETRelationalExpr> TestETMaterializer::RelationSlot(int in_slot, AERelationalExpr* in_node)
    {
        EnterSlot(in_slot, in_node);
        if (TEST_RECORDING == m_mode)
        {
            return AutoPtr<ETRelationalExpr>(new ETDummyTable());
        }
        return MaterializeRelation(*in_node);
    }

    AutoPtr<ETBooleanExpr> TestETMaterializer::ConditionSlot(int in_slot, AEBooleanExpr* in_node)
    {
        EnterSlot(in_slot, in_node);
        if (TEST_RECORDING == m_mode)
        {
            return AutoPtr<ETBooleanExpr>(new ETBooleanTrue());
        }
        return MaterializeCondition(*in_node);
    }

    SharedPtr<ETValueExpr> TestETMaterializer::ValueSlot(int in_slot, AEValueExpr* in_node)
    {
        EnterSlot(in_slot, in_node);
        if (TEST_RECORDING == m_mode)
        {
            return SharedPtr<ETValueExpr>(new ETNull());
        }
        return BuildValue(in_node);
    }

    // The number is what EnterSlot records and hands to the hook; the hook gets nothing else to
    // tell the slots apart. The overrides from here on use 2 to 57, one number each, so a new
    // override needs one not yet taken, and changing a number changes what recordings show.
    AutoPtr<ETBooleanExpr> TestETMaterializer::MaterializeAnd(AEAnd* in_node)
    {
        return ConditionSlot(2, in_node);
    }

    // Stands among the conditions but yields a value, so it goes through ValueSlot and its
    // recorded result is ETNull, not ETBooleanTrue.
    SharedPtr<ETValueExpr> TestETMaterializer::MaterializeBooleanValue(AEBooleanValueExpr* in_node)
    {
        return ValueSlot(3, in_node);
    }

    AutoPtr<ETBooleanExpr> TestETMaterializer::MaterializeBooleanTrue(AEBooleanTrue* in_node)
    {
        EnterSlot(4, in_node);
        return AutoPtr<ETBooleanExpr>(new ETBooleanTrue());
    }

    AutoPtr<ETBooleanExpr> TestETMaterializer::MaterializeComparison(AEComparison* in_node)
    {
        return ConditionSlot(5, in_node);
    }

    AutoPtr<ETBooleanExpr> TestETMaterializer::MaterializeExistsPredicate(AEExistsPredicate* in_node)
    {
        return ConditionSlot(6, in_node);
    }

    // As an example of the route: while recording, an IN predicate leaves the record { 7, in_node
    // } and returns ETBooleanTrue; otherwise EnterSlot sees to the statement setup and
    // MaterializeCondition gets the node.
    AutoPtr<ETBooleanExpr> TestETMaterializer::MaterializeInPredicate(AEInPredicate* in_node)
    {
        return ConditionSlot(7, in_node);
    }

    AutoPtr<ETBooleanExpr> TestETMaterializer::MaterializeLikePredicate(AELikePredicate* in_node)
    {
        return ConditionSlot(8, in_node);
    }

    AutoPtr<ETBooleanExpr> TestETMaterializer::MaterializeNot(AENot* in_node)
    {
        return ConditionSlot(9, in_node);
    }

    AutoPtr<ETBooleanExpr> TestETMaterializer::MaterializeNullPredicate(AENullPredicate* in_node)
    {
        return ConditionSlot(10, in_node);
    }

    AutoPtr<ETBooleanExpr> TestETMaterializer::MaterializeOr(AEOr* in_node)
    {
        return ConditionSlot(11, in_node);
    }

    AutoPtr<ETBooleanExpr> TestETMaterializer::MaterializeQuantifiedComparison(AEQuantifiedComparison* in_node)
    {
        return ConditionSlot(12, in_node);
    }

    // The pushdown container is left unnamed here and in the other relation overrides that take
    // one. It is not passed on, so RelationSlot has only the node to build from.
    AutoPtr<ETRelationalExpr> TestETMaterializer::MaterializeAggregate(AEAggregate* in_node, IPushDownContainer*)
    {
        return RelationSlot(13, in_node);
    }

    AutoPtr<ETRelationalExpr> TestETMaterializer::MaterializeCrossJoin(AECrossJoin* in_node, IPushDownContainer*)
    {
        return RelationSlot(14, in_node);
    }

    AutoPtr<ETRelationalExpr> TestETMaterializer::MaterializeDistinct(AEDistinct* in_node, IPushDownContainer*)
    {
        return RelationSlot(15, in_node);
    }

    AutoPtr<ETRelationalExpr> TestETMaterializer::MaterializeDummyTable(AEDummyTable* in_node, IPushDownContainer*)
    {
        return RelationSlot(16, in_node);
    }

    AutoPtr<ETRelationalExpr> TestETMaterializer::MaterializeExcept(AEExcept* in_node, IPushDownContainer*)
    {
        return RelationSlot(17, in_node);
    }

    AutoPtr<ETRelationalExpr> TestETMaterializer::MaterializeIntersect(AEIntersect* in_node, IPushDownContainer*)
    {
        return RelationSlot(18, in_node);
    }

    AutoPtr<ETRelationalExpr> TestETMaterializer::MaterializeJoin(AEJoin* in_node, IPushDownContainer*)
    {
        return RelationSlot(19, in_node);
    }

    AutoPtr<ETRelationalExpr> TestETMaterializer::MaterializeProject(AEProject* in_node, IPushDownContainer*)
    {
        return RelationSlot(20, in_node);
    }

    AutoPtr<ETRelationalExpr> TestETMaterializer::MaterializeNativeRelationalExpr(
        AENativeRelationalExpr* in_node, IPushDownContainer*)
    {
        return RelationSlot(21, in_node);
    }

    AutoPtr<ETRelationalExpr> TestETMaterializer::MaterializeSelect(AESelect* in_node, IPushDownContainer*)
    {
        return RelationSlot(22, in_node);
    }

    AutoPtr<ETRelationalExpr> TestETMaterializer::MaterializeSort(AESort* in_node, IPushDownContainer*)
    {
        return RelationSlot(23, in_node);
    }

    AutoPtr<ETRelationalExpr> TestETMaterializer::MaterializeSubQuery(AESubQuery* in_node, IPushDownContainer*)
    {
        return RelationSlot(24, in_node);
    }

    AutoPtr<ETRelationalExpr> TestETMaterializer::MaterializeTable(AETable* in_node, IPushDownContainer*)
    {
        return RelationSlot(25, in_node);
    }

    // Does not use RelationSlot, because outside recording the builder depends on where the node
    // stands in the tree. The mode test comes first, so recording does not read the node or its
    // parents.
    AutoPtr<ETRelationalExpr> TestETMaterializer::MaterializeTableConstructor(
        AETableConstructor* in_node, IPushDownContainer*)
    {
        EnterSlot(26, in_node);
        if (TEST_RECORDING == m_mode)
        {
            return AutoPtr<ETRelationalExpr>(new ETDummyTable());
        }
        // A plain INSERT's VALUES row is taken as it stands; a query's, or one
        // returning modified rows, becomes the engine's table constructor.
        const AENode* parent = in_node->GetParent();
        // For a plain INSERT INTO t VALUES (1, 2) the parent is the insert statement and no
        // modified-rows statement lies above it, so the operand list is used directly. Under any
        // other parent the test fails and MaterializeRelation takes over. The null test on the
        // parent has to come first, since the grandparent is reached through it.
        if ((nullptr != parent) && (AE_NT_STMT_INSERT == parent->GetNodeType()) &&
            ((nullptr == parent->GetParent()) || (AE_NT_STMT_MODIFIEDROWS != parent->GetParent()->GetNodeType())))
        {
            return MaterializeValuesRow(*in_node->GetOperand());
        }
        return MaterializeRelation(*in_node);
    }

    AutoPtr<ETRelationalExpr> TestETMaterializer::MaterializeTop(AETop* in_node, IPushDownContainer*)
    {
        return RelationSlot(27, in_node);
    }

    AutoPtr<ETRelationalExpr> TestETMaterializer::MaterializeTopNSort(AETopNSort* in_node, IPushDownContainer*)
    {
        return RelationSlot(28, in_node);
    }

    AutoPtr<ETRelationalExpr> TestETMaterializer::MaterializeUnion(AEUnion* in_node, IPushDownContainer*)
    {
        return RelationSlot(29, in_node);
    }

    AutoPtr<ETRelationalExpr> TestETMaterializer::MaterializeUnpivot(AEUnpivot* in_node)
    {
        return RelationSlot(30, in_node);
    }

    // Chooses between two builders like the table constructor, but by the number of children
    // instead of by the parent, and so has its own mode test too.
    AutoPtr<ETRelationalExpr> TestETMaterializer::MaterializeInsertionTable(
        AEInsertionTable* in_node, IPushDownContainer*)
    {
        EnterSlot(31, in_node);
        if (TEST_RECORDING == m_mode)
        {
            return AutoPtr<ETRelationalExpr>(new ETDummyTable());
        }
        // A single child is taken as the value list of the only row: VALUES (1, 2) is one child
        // holding two values. With two rows there are two children, the test fails and
        // MaterializeRelation gets the whole node.
        if (1 == in_node->GetChildCount())
        {
            return MaterializeValuesRow(*in_node->GetChild(0)->GetAsValueList());
        }
        return MaterializeRelation(*in_node);
    }

    // The value overrides from here down to MaterializeValueSubQuery differ only in their slot
    // number. What sets an addition apart from a column or a literal is left to BuildValue, which
    // receives the node.
    SharedPtr<ETValueExpr> TestETMaterializer::MaterializeAdd(AEAdd* in_node)
    {
        return ValueSlot(32, in_node);
    }

    SharedPtr<ETValueExpr> TestETMaterializer::MaterializeAggrFunction(AEAggrFunction* in_node)
    {
        return ValueSlot(33, in_node);
    }

    SharedPtr<ETValueExpr> TestETMaterializer::MaterializeColumn(AEColumn* in_node)
    {
        return ValueSlot(34, in_node);
    }

    // COUNT(*) has slot 35 to itself, beside 33 for AEAggrFunction and 36 for custom aggregates,
    // so a recording can tell the three apart.
    SharedPtr<ETValueExpr> TestETMaterializer::MaterializeCountStarAggrFunction(AECountStarAggrFunction* in_node)
    {
        return ValueSlot(35, in_node);
    }

    SharedPtr<ETValueExpr> TestETMaterializer::MaterializeCustomAggregateFn(AECustomAggregateFn* in_node)
    {
        return ValueSlot(36, in_node);
    }

    SharedPtr<ETValueExpr> TestETMaterializer::MaterializeCustomScalarFn(AECustomScalarFn* in_node)
    {
        return ValueSlot(37, in_node);
    }

    SharedPtr<ETValueExpr> TestETMaterializer::MaterializeDefault(AEDefault* in_node)
    {
        return ValueSlot(38, in_node);
    }

    SharedPtr<ETValueExpr> TestETMaterializer::MaterializeDivide(AEDivide* in_node)
    {
        return ValueSlot(39, in_node);
    }

    SharedPtr<ETValueExpr> TestETMaterializer::MaterializeLiteral(AELiteral* in_node)
    {
        return ValueSlot(40, in_node);
    }

    SharedPtr<ETValueExpr> TestETMaterializer::MaterializeIntervalLiteral(AEIntervalLiteral* in_node)
    {
        return ValueSlot(41, in_node);
    }

    SharedPtr<ETValueExpr> TestETMaterializer::MaterializeMultiply(AEMultiply* in_node)
    {
        return ValueSlot(42, in_node);
    }

    SharedPtr<ETValueExpr> TestETMaterializer::MaterializeNativeValue(AENativeValueExpr* in_node)
    {
        return ValueSlot(43, in_node);
    }

    SharedPtr<ETValueExpr> TestETMaterializer::MaterializeNegate(AENegate* in_node)
    {
        return ValueSlot(44, in_node);
    }

    SharedPtr<ETValueExpr> TestETMaterializer::MaterializeNull(AENull* in_node)
    {
        return ValueSlot(45, in_node);
    }

    SharedPtr<ETValueExpr> TestETMaterializer::MaterializeParameter(AEParameter* in_node)
    {
        return ValueSlot(46, in_node);
    }

    SharedPtr<ETValueExpr> TestETMaterializer::MaterializeProxyColumn(AEProxyColumn* in_node)
    {
        return ValueSlot(47, in_node);
    }

    SharedPtr<ETValueExpr> TestETMaterializer::MaterializeRename(AERename* in_node)
    {
        return ValueSlot(48, in_node);
    }

    // Built-in and custom scalar calls are recorded apart, as 49 and 37, although both go on to
    // BuildValue.
    SharedPtr<ETValueExpr> TestETMaterializer::MaterializeScalarFn(AEScalarFn* in_node)
    {
        return ValueSlot(49, in_node);
    }

    SharedPtr<ETValueExpr> TestETMaterializer::MaterializeSearchedCase(AESearchedCase* in_node)
    {
        return ValueSlot(50, in_node);
    }

    SharedPtr<ETValueExpr> TestETMaterializer::MaterializeSearchedWhenClause(AESearchedWhenClause* in_node)
    {
        return ValueSlot(51, in_node);
    }

    SharedPtr<ETValueExpr> TestETMaterializer::MaterializeSimpleCase(AESimpleCase* in_node)
    {
        return ValueSlot(52, in_node);
    }

    SharedPtr<ETValueExpr> TestETMaterializer::MaterializeSimpleWhenClause(AESimpleWhenClause* in_node)
    {
        return ValueSlot(53, in_node);
    }

    SharedPtr<ETValueExpr> TestETMaterializer::MaterializeSubtract(AESubtract* in_node)
    {
        return ValueSlot(54, in_node);
    }

    SharedPtr<ETValueExpr> TestETMaterializer::MaterializeValueSubQuery(AEValueSubQuery* in_node)
    {
        return ValueSlot(55, in_node);
    }

    // The mode is tested here because a procedure is not built by MaterializeRelation, which
    // RelationSlot would call. The helper is given this materializer along with the node, so it
    // can work through it.
    AutoPtr<ETRelationalExpr> TestETMaterializer::MaterializeProcedure(AEProcedure* in_node)
    {
        EnterSlot(56, in_node);
        if (TEST_RECORDING == m_mode)
        {
            return AutoPtr<ETRelationalExpr>(new ETDummyTable());
        }
        return TestETMaterializerCalls::MaterializeProcedure(*this, *in_node);
    }

    SharedPtr<ETSetClause> TestETMaterializer::MaterializeSetClause(AESetClause* in_node)
    {
        EnterSlot(57, in_node);
        if (TEST_RECORDING == m_mode)
        {
            return SharedPtr<ETSetClause>(new ETSetClause(0, SharedPtr<ETValueExpr>(new ETNull())));
        }
        // The DML materializer is a temporary set up over this one for a single clause, so it
        // carries nothing over from one SET clause to the next.
        return ETDmlMaterializer(*this).Materialize(*in_node);
    }
}
}
