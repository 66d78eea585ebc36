#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"

#include "SQLEngine/Executor/ETBookmarkSourceIntersection.h"
#include "SQLEngine/Executor/ETBookmarkSourceUnion.h"
#include "SQLEngine/Executor/ETIndexBookmarkSource.h"
#include "SQLEngine/Executor/ETSeekConditionGenerator.h"
#include "SQLEngine/Executor/ETSortedBookmarkSource.h"
#include "SQLEngine/Executor/ETree/Boolean/ETAnd.h"
#include "SQLEngine/Executor/ETree/Boolean/ETBooleanTrue.h"
#include "SQLEngine/Executor/ETree/Boolean/ETCharQuantifiedComparison.h"
#include "SQLEngine/Executor/ETree/Boolean/ETComparison.h"
#include "SQLEngine/Executor/ETree/Boolean/ETExistsPredicate.h"
#include "SQLEngine/Executor/ETree/Boolean/ETInSQPredicate.h"
#include "SQLEngine/Executor/ETree/Boolean/ETInVLPredicate.h"
#include "SQLEngine/Executor/ETree/Boolean/ETLikePredicate.h"
#include "SQLEngine/Executor/ETree/Boolean/ETNot.h"
#include "SQLEngine/Executor/ETree/Boolean/ETNullPredicate.h"
#include "SQLEngine/Executor/ETree/Boolean/ETOr.h"
#include "SQLEngine/Executor/ETree/Boolean/ETQuantifiedComparison.h"
#include "SQLEngine/Executor/ETree/ETNode.h"
#include "SQLEngine/Executor/ETree/Relational/ETAggregation.h"
#include "SQLEngine/Executor/ETree/Relational/ETCachedTable.h"
#include "SQLEngine/Executor/ETree/Relational/ETCrossJoin.h"
#include "SQLEngine/Executor/ETree/Relational/ETDistinctMove.h"
#include "SQLEngine/Executor/ETree/Relational/ETDummyTable.h"
#include "SQLEngine/Executor/ETree/Relational/ETFullOuterJoin.h"
#include "SQLEngine/Executor/ETree/Relational/ETIndex.h"
#include "SQLEngine/Executor/ETree/Relational/ETIndexedTable.h"
#include "SQLEngine/Executor/ETree/Relational/ETInnerJoin.h"
#include "SQLEngine/Executor/ETree/Relational/ETLeftOuterJoin.h"
#include "SQLEngine/Executor/ETree/Relational/ETNativeRelationalExpr.h"
#include "SQLEngine/Executor/ETree/Relational/ETProcedure.h"
#include "SQLEngine/Executor/ETree/Relational/ETProject.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalCache.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalConvert.h"
#include "SQLEngine/Executor/ETree/Relational/ETRightOuterJoin.h"
#include "SQLEngine/Executor/ETree/Relational/ETSelect.h"
#include "SQLEngine/Executor/ETree/Relational/ETSort.h"
#include "SQLEngine/Executor/ETree/Relational/ETSubQuery.h"
#include "SQLEngine/Executor/ETree/Relational/ETTable.h"
#include "SQLEngine/Executor/ETree/Relational/ETTableConstructor.h"
#include "SQLEngine/Executor/ETree/Relational/ETTop.h"
#include "SQLEngine/Executor/ETree/Relational/ETUnionAll.h"
#include "SQLEngine/Executor/ETree/Relational/ETUnpivot.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/ETConditionedJoin.h"
#include "SQLEngine/Executor/ETree/Statement/ETCreateIndexStatement.h"
#include "SQLEngine/Executor/ETree/Statement/ETCreateTableAsSelectStatement.h"
#include "SQLEngine/Executor/ETree/Statement/ETCreateTableStatement.h"
#include "SQLEngine/Executor/ETree/Statement/ETDropIndexStatement.h"
#include "SQLEngine/Executor/ETree/Statement/ETDropTableStatement.h"
#include "SQLEngine/Executor/ETree/Statement/ETInsert.h"
#include "SQLEngine/Executor/ETree/Statement/ETInsertDefaults.h"
#include "SQLEngine/Executor/ETree/Statement/ETInsertDefaultsModifiedRows.h"
#include "SQLEngine/Executor/ETree/Statement/ETInsertModifiedRows.h"
#include "SQLEngine/Executor/ETree/Statement/ETProcedureCall.h"
#include "SQLEngine/Executor/ETree/Statement/ETQuery.h"
#include "SQLEngine/Executor/ETree/Statement/ETSearchedDelete.h"
#include "SQLEngine/Executor/ETree/Statement/ETSearchedDeleteModifiedRows.h"
#include "SQLEngine/Executor/ETree/Statement/ETSearchedUpdate.h"
#include "SQLEngine/Executor/ETree/Statement/ETSearchedUpdateModifiedRows.h"
#include "SQLEngine/Executor/ETree/Value/ETAggregateFn.h"
#include "SQLEngine/Executor/ETree/Value/ETBooleanValueExpr.h"
#include "SQLEngine/Executor/ETree/Value/ETColumnRef.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETCountStarAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/ETBinaryArithmeticExpr.h"
#include "SQLEngine/Executor/ETree/Value/ETUnaryArithmeticExpr.h"
#include "SQLEngine/Executor/ETree/Value/ETConvert.h"
#include "SQLEngine/Executor/ETree/Value/ETSearchedCase.h"
#include "SQLEngine/Executor/ETree/Value/ETSearchedWhenClause.h"
#include "SQLEngine/Executor/ETree/Value/ETSimpleCase.h"
#include "SQLEngine/Executor/ETree/Value/ETSimpleWhenClause.h"
#include "SQLEngine/Executor/ETree/Value/ETDefault.h"
#include "SQLEngine/Executor/ETree/Value/ETHashAggrFnWrapper.h"
#include "SQLEngine/Executor/ETree/Value/ETHashAggregateFn.h"
#include "SQLEngine/Executor/ETree/Value/ETNativeValueExpr.h"
#include "SQLEngine/Executor/ETree/Value/ETLiteral.h"
#include "SQLEngine/Executor/ETree/Value/ETNull.h"
#include "SQLEngine/Executor/ETree/Value/ETParameter.h"
#include "SQLEngine/Executor/ETree/Value/ETScalarFn.h"
#include "SQLEngine/Executor/ETree/Value/ETSetClause.h"
#include "SQLEngine/Executor/ETree/Value/ETSetClauseList.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/Executor/ETree/Value/ETValueSubQuery.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"

namespace
{
    const char* const ET_VISITOR_FILE = "Executor/ETree/ETNodeVisitor";
}

#define VIREO_ET_VISIT_FORWARD(in_method, in_class)                                              \
    void ETNodeVisitor::in_method(in_class* in_node)                                             \
    {                                                                                            \
        DefaultVisit(in_node);                                                                   \
    }

namespace Vireo
{
namespace SQLEngine
{
    ETNodeVisitor::ETNodeVisitor()
    {
    }

    ETNodeVisitor::~ETNodeVisitor()
    {
    }

    void ETNodeVisitor::DefaultVisit(ETNode*)
    {
        SE_THROW_INVALID_OPR("DefaultVisit", ET_VISITOR_FILE);
    }

    VIREO_ET_VISIT_FORWARD(VisitBookmarkSourceIntersection, ETBookmarkSourceIntersection)
    VIREO_ET_VISIT_FORWARD(VisitBookmarkSourceUnion, ETBookmarkSourceUnion)
    VIREO_ET_VISIT_FORWARD(VisitProject, ETProject)
    VIREO_ET_VISIT_FORWARD(VisitSelect, ETSelect)
    VIREO_ET_VISIT_FORWARD(VisitRelationalCache, ETRelationalCache)
    VIREO_ET_VISIT_FORWARD(VisitRelationalConvert, ETRelationalConvert)
    VIREO_ET_VISIT_FORWARD(VisitAggregation, ETAggregation)
    VIREO_ET_VISIT_FORWARD(VisitCrossJoin, ETCrossJoin)
    VIREO_ET_VISIT_FORWARD(VisitIndex, ETIndex)
    VIREO_ET_VISIT_FORWARD(VisitIndexBookmarkSource, ETIndexBookmarkSource)
    VIREO_ET_VISIT_FORWARD(VisitIndexedTable, ETIndexedTable)
    VIREO_ET_VISIT_FORWARD(VisitSort, ETSort)
    VIREO_ET_VISIT_FORWARD(VisitSortedBookmarkSource, ETSortedBookmarkSource)
    VIREO_ET_VISIT_FORWARD(VisitCachedTable, ETCachedTable)
    VIREO_ET_VISIT_FORWARD(VisitTable, ETTable)
    VIREO_ET_VISIT_FORWARD(VisitTableConstructor, ETTableConstructor)
    VIREO_ET_VISIT_FORWARD(VisitTop, ETTop)
    VIREO_ET_VISIT_FORWARD(VisitUnionAll, ETUnionAll)
    VIREO_ET_VISIT_FORWARD(VisitUnpivot, ETUnpivot)
    VIREO_ET_VISIT_FORWARD(VisitUnpivotGroupDefinition, ETUnpivotGroupDefinition)
    VIREO_ET_VISIT_FORWARD(VisitUnpivotGroupDefinitionList, ETUnpivotGroupDefinitionList)
    VIREO_ET_VISIT_FORWARD(VisitSetClause, ETSetClause)
    VIREO_ET_VISIT_FORWARD(VisitSetClauseList, ETSetClauseList)
    VIREO_ET_VISIT_FORWARD(VisitCreateIndexStatement, ETCreateIndexStatement)
    VIREO_ET_VISIT_FORWARD(VisitCreateTableStatement, ETCreateTableStatement)
    VIREO_ET_VISIT_FORWARD(VisitCreateTableAsSelectStatement, ETCreateTableAsSelectStatement)
    VIREO_ET_VISIT_FORWARD(VisitDropIndexStatement, ETDropIndexStatement)
    VIREO_ET_VISIT_FORWARD(VisitDropTableStatement, ETDropTableStatement)
    VIREO_ET_VISIT_FORWARD(VisitInsert, ETInsert)
    VIREO_ET_VISIT_FORWARD(VisitInsertModifiedRows, ETInsertModifiedRows)
    VIREO_ET_VISIT_FORWARD(VisitInsertDefaults, ETInsertDefaults)
    VIREO_ET_VISIT_FORWARD(VisitInsertDefaultsModifiedRows, ETInsertDefaultsModifiedRows)
    VIREO_ET_VISIT_FORWARD(VisitProcedureCall, ETProcedureCall)
    VIREO_ET_VISIT_FORWARD(VisitQuery, ETQuery)
    VIREO_ET_VISIT_FORWARD(VisitSearchedDelete, ETSearchedDelete)
    VIREO_ET_VISIT_FORWARD(VisitSearchedDeleteModifiedRows, ETSearchedDeleteModifiedRows)
    VIREO_ET_VISIT_FORWARD(VisitSearchedUpdate, ETSearchedUpdate)
    VIREO_ET_VISIT_FORWARD(VisitSearchedUpdateModifiedRows, ETSearchedUpdateModifiedRows)
    VIREO_ET_VISIT_FORWARD(VisitSeekConditionGenerator, ETSeekConditionGenerator)
    VIREO_ET_VISIT_FORWARD(VisitColumnRef, ETColumnRef)
    VIREO_ET_VISIT_FORWARD(VisitValueList, ETValueList)
    VIREO_ET_VISIT_FORWARD(VisitBinaryArithmeticExpr, ETBinaryArithmeticExpr)
    VIREO_ET_VISIT_FORWARD(VisitUnaryArithmeticExpr, ETUnaryArithmeticExpr)
    VIREO_ET_VISIT_FORWARD(VisitConvert, ETConvert)
    VIREO_ET_VISIT_FORWARD(VisitLiteral, ETLiteral)
    VIREO_ET_VISIT_FORWARD(VisitAnd, ETAnd)
    VIREO_ET_VISIT_FORWARD(VisitBooleanTrue, ETBooleanTrue)
    VIREO_ET_VISIT_FORWARD(VisitOr, ETOr)
    VIREO_ET_VISIT_FORWARD(VisitNot, ETNot)
    VIREO_ET_VISIT_FORWARD(VisitComparison, ETComparison)
    VIREO_ET_VISIT_FORWARD(VisitCharQuantifiedComparison, ETCharQuantifiedComparison)
    VIREO_ET_VISIT_FORWARD(VisitQuantifiedComparison, ETQuantifiedComparison)
    VIREO_ET_VISIT_FORWARD(VisitExistsPredicate, ETExistsPredicate)
    VIREO_ET_VISIT_FORWARD(VisitInSQPredicate, ETInSQPredicate)
    VIREO_ET_VISIT_FORWARD(VisitInVLPredicate, ETInVLPredicate)
    VIREO_ET_VISIT_FORWARD(VisitLikePredicate, ETLikePredicate)
    VIREO_ET_VISIT_FORWARD(VisitNullPredicate, ETNullPredicate)
    VIREO_ET_VISIT_FORWARD(VisitFullOuterJoin, ETFullOuterJoin)
    VIREO_ET_VISIT_FORWARD(VisitLeftOuterJoin, ETLeftOuterJoin)
    VIREO_ET_VISIT_FORWARD(VisitRightOuterJoin, ETRightOuterJoin)
    VIREO_ET_VISIT_FORWARD(VisitInnerJoin, ETInnerJoin)
    VIREO_ET_VISIT_FORWARD(VisitSearchedCase, ETSearchedCase)
    VIREO_ET_VISIT_FORWARD(VisitSearchedWhenClause, ETSearchedWhenClause)
    VIREO_ET_VISIT_FORWARD(VisitSimpleCase, ETSimpleCase)
    VIREO_ET_VISIT_FORWARD(VisitSimpleWhenClause, ETSimpleWhenClause)
    VIREO_ET_VISIT_FORWARD(VisitSubQuery, ETSubQuery)
    VIREO_ET_VISIT_FORWARD(VisitValueSubQuery, ETValueSubQuery)
    VIREO_ET_VISIT_FORWARD(VisitScalarFn, ETScalarFn)
    VIREO_ET_VISIT_FORWARD(VisitDistinctMove, ETDistinctMove)
    VIREO_ET_VISIT_FORWARD(VisitDefault, ETDefault)
    VIREO_ET_VISIT_FORWARD(VisitDummyTable, ETDummyTable)
    VIREO_ET_VISIT_FORWARD(VisitNull, ETNull)
    VIREO_ET_VISIT_FORWARD(VisitParameter, ETParameter)
    VIREO_ET_VISIT_FORWARD(VisitAggregateFn, ETAggregateFn)
    VIREO_ET_VISIT_FORWARD(VisitHashAggrFnWrapper, ETHashAggrFnWrapper)
    VIREO_ET_VISIT_FORWARD(VisitHashAggregateFn, ETHashAggregateFn)
    VIREO_ET_VISIT_FORWARD(VisitCountStarAggrFn, ETCountStarAggrFn)
    VIREO_ET_VISIT_FORWARD(VisitNativeRelationalExpr, ETNativeRelationalExpr)
    VIREO_ET_VISIT_FORWARD(VisitNativeValueExpr, ETNativeValueExpr)
    VIREO_ET_VISIT_FORWARD(VisitProcedure, ETProcedure)
    VIREO_ET_VISIT_FORWARD(VisitCachedBookmarkSource, ETCachedBookmarkSource)
    VIREO_ET_VISIT_FORWARD(VisitConditionedJoin, ETConditionedJoin)
    VIREO_ET_VISIT_FORWARD(VisitBooleanValue, ETBooleanValueExpr)
}
}
