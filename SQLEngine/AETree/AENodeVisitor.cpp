#include "SQLEngine/AETree/AENodeVisitor.h"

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
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Value/AECastFn.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AECustomScalarFn.h"
#include "SQLEngine/AETree/Value/AEIntervalLiteral.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/AETree/Value/AEScalarFn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"

// The default of a class that stands: the node seen as an AENode.
#define AE_VISIT_BUILT(in_operation, in_class)                                                   \
    void AENodeVisitor::in_operation(in_class* in_node)                                          \
    {                                                                                            \
        DefaultVisit(in_node);                                                                   \
    }

// The default of a class not built yet, which this unit knows only by name:
// none can be visited before it stands, and every such class has AENode as
// its primary base, at the start of the object. The class's header and
// AE_VISIT_BUILT take its line once it stands.
#define AE_VISIT_PENDING(in_operation, in_class)                                                 \
    void AENodeVisitor::in_operation(in_class* in_node)                                          \
    {                                                                                            \
        DefaultVisit(static_cast<AENode*>(static_cast<void*>(in_node)));                         \
    }

namespace Vireo
{
namespace SQLEngine
{
    AENodeVisitor::~AENodeVisitor()
    {
    }

    AE_VISIT_BUILT(VisitAnd, AEAnd)
    AE_VISIT_BUILT(VisitBooleanTrue, AEBooleanTrue)
    AE_VISIT_PENDING(VisitBooleanValue, AEBooleanValueExpr)
    // A visitor that handles scalar functions handles casts too.
    void AENodeVisitor::VisitCastFn(AECastFn* in_node)
    {
        VisitScalarFn(in_node);
    }

    AE_VISIT_BUILT(VisitComparison, AEComparison)
    AE_VISIT_BUILT(VisitExistsPredicate, AEExistsPredicate)
    AE_VISIT_BUILT(VisitInPredicate, AEInPredicate)
    AE_VISIT_BUILT(VisitLikePredicate, AELikePredicate)
    AE_VISIT_PENDING(VisitModifiedRows, AEModifiedRows)
    AE_VISIT_BUILT(VisitNot, AENot)
    AE_VISIT_BUILT(VisitNullPredicate, AENullPredicate)
    AE_VISIT_BUILT(VisitOr, AEOr)
    AE_VISIT_BUILT(VisitQuantifiedComparison, AEQuantifiedComparison)
    AE_VISIT_BUILT(VisitAggregate, AEAggregate)
    AE_VISIT_PENDING(VisitCommonTableExpr, AECommonTableExpr)
    AE_VISIT_PENDING(VisitCommonTableExprScope, AECommonTableExprScope)
    AE_VISIT_PENDING(VisitCrossJoin, AECrossJoin)
    AE_VISIT_PENDING(VisitDistinct, AEDistinct)
    AE_VISIT_PENDING(VisitDummyTable, AEDummyTable)
    AE_VISIT_PENDING(VisitExcept, AEExcept)
    AE_VISIT_PENDING(VisitIntersect, AEIntersect)
    AE_VISIT_PENDING(VisitJoin, AEJoin)
    AE_VISIT_PENDING(VisitPivot, AEPivot)
    AE_VISIT_PENDING(VisitPivotColumn, AEPivotColumn)
    AE_VISIT_PENDING(VisitPivotColumnList, AEPivotColumnList)
    AE_VISIT_PENDING(VisitProject, AEProject)
    AE_VISIT_PENDING(VisitSelect, AESelect)
    AE_VISIT_BUILT(VisitSubQuery, AESubQuery)
    AE_VISIT_PENDING(VisitTable, AETable)
    AE_VISIT_PENDING(VisitTableConstructor, AETableConstructor)
    AE_VISIT_PENDING(VisitTop, AETop)
    AE_VISIT_BUILT(VisitTopNSort, AETopNSort)
    AE_VISIT_PENDING(VisitUnion, AEUnion)
    AE_VISIT_PENDING(VisitAlterTable, AEAlterTable)
    AE_VISIT_PENDING(VisitCreateIndex, AECreateIndex)
    AE_VISIT_PENDING(VisitCreateTable, AECreateTable)
    AE_VISIT_PENDING(VisitCreateTableAsSelect, AECreateTableAsSelect)
    AE_VISIT_PENDING(VisitCreateView, AECreateView)
    AE_VISIT_PENDING(VisitDropIndex, AEDropIndex)
    AE_VISIT_PENDING(VisitDropTable, AEDropTable)
    AE_VISIT_PENDING(VisitDropView, AEDropView)
    AE_VISIT_PENDING(VisitGrant, AEGrant)
    AE_VISIT_PENDING(VisitInsert, AEInsert)
    AE_VISIT_PENDING(VisitInsertDefaults, AEInsertDefaults)
    AE_VISIT_PENDING(VisitNativeRelationalExpr, AENativeRelationalExpr)
    AE_VISIT_PENDING(VisitNativeValueExpr, AENativeValueExpr)
    AE_VISIT_PENDING(VisitMerge, AEMerge)
    AE_VISIT_PENDING(VisitProcedure, AEProcedure)
    AE_VISIT_PENDING(VisitQuery, AEQuery)
    AE_VISIT_PENDING(VisitRevoke, AERevoke)
    AE_VISIT_PENDING(VisitSearchedDelete, AESearchedDelete)
    AE_VISIT_PENDING(VisitSearchedUpdate, AESearchedUpdate)
    AE_VISIT_PENDING(VisitSearchedUpsert, AESearchedUpsert)
    AE_VISIT_PENDING(VisitSetClause, AESetClause)
    AE_VISIT_PENDING(VisitSetClauseList, AESetClauseList)
    AE_VISIT_PENDING(VisitWithClause, AEWithClause)
    AE_VISIT_PENDING(VisitSetCatalog, AESetCatalog)
    AE_VISIT_PENDING(VisitSetSchema, AESetSchema)
    AE_VISIT_PENDING(VisitAdd, AEAdd)
    AE_VISIT_PENDING(VisitAggrFunction, AEAggrFunction)
    AE_VISIT_PENDING(VisitCaseSharedValue, AECaseSharedValue)
    AE_VISIT_BUILT(VisitColumn, AEColumn)
    AE_VISIT_PENDING(VisitCountStarAggrFunction, AECountStarAggrFunction)
    AE_VISIT_PENDING(VisitCustomAggregateFn, AECustomAggregateFn)
    AE_VISIT_BUILT(VisitCustomScalarFn, AECustomScalarFn)
    AE_VISIT_PENDING(VisitDefault, AEDefault)
    AE_VISIT_PENDING(VisitDivide, AEDivide)
    AE_VISIT_BUILT(VisitLiteral, AELiteral)
    AE_VISIT_BUILT(VisitIntervalLiteral, AEIntervalLiteral)
    AE_VISIT_PENDING(VisitMultiply, AEMultiply)
    AE_VISIT_PENDING(VisitNegate, AENegate)
    AE_VISIT_PENDING(VisitNull, AENull)
    AE_VISIT_BUILT(VisitParameter, AEParameter)
    AE_VISIT_PENDING(VisitProcedureCall, AEProcedureCall)
    AE_VISIT_BUILT(VisitProxyColumn, AEProxyColumn)
    AE_VISIT_PENDING(VisitRename, AERename)
    AE_VISIT_BUILT(VisitScalarFn, AEScalarFn)
    AE_VISIT_PENDING(VisitSearchedCase, AESearchedCase)
    AE_VISIT_PENDING(VisitSearchedWhenClause, AESearchedWhenClause)
    AE_VISIT_PENDING(VisitSimpleCase, AESimpleCase)
    AE_VISIT_PENDING(VisitSimpleWhenClause, AESimpleWhenClause)
    AE_VISIT_PENDING(VisitSubtract, AESubtract)
    AE_VISIT_PENDING(VisitValueSubQuery, AEValueSubQuery)
    AE_VISIT_BUILT(VisitValueList, AEValueList)
    AE_VISIT_BUILT(VisitSort, AESort)
    AE_VISIT_PENDING(VisitInsertionTable, AEInsertionTable)
    AE_VISIT_PENDING(VisitUnpivot, AEUnpivot)
    AE_VISIT_PENDING(VisitUnpivotGroupDefinition, AEUnpivotGroupDefinition)
    AE_VISIT_PENDING(VisitUnpivotGroupDefinitionList, AEUnpivotGroupDefinitionList)

    void AENodeVisitor::DefaultVisit(AENode*)
    {
        SE_THROW_INVALID_OPR("DefaultVisit", "AETree/AENodeVisitor");
    }
}
}
