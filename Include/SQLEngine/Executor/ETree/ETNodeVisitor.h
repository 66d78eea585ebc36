#ifndef VIREO_SQLENGINE_ETNODEVISITOR_H
#define VIREO_SQLENGINE_ETNODEVISITOR_H

namespace Vireo
{
namespace SQLEngine
{
    class ETNode;
    class ETAggregateFn;
    class ETAggregation;
    class ETAnd;
    class ETBinaryArithmeticExpr;
    class ETBookmarkSourceIntersection;
    class ETBookmarkSourceUnion;
    class ETBooleanTrue;
    class ETBooleanValueExpr;
    class ETCachedBookmarkSource;
    class ETCachedTable;
    class ETCharQuantifiedComparison;
    class ETColumnRef;
    class ETComparison;
    class ETConditionedJoin;
    class ETConvert;
    class ETCountStarAggrFn;
    class ETCreateIndexStatement;
    class ETCreateTableAsSelectStatement;
    class ETCreateTableStatement;
    class ETCrossJoin;
    class ETDefault;
    class ETDistinctMove;
    class ETDropIndexStatement;
    class ETDropTableStatement;
    class ETDummyTable;
    class ETExistsPredicate;
    class ETFullOuterJoin;
    class ETHashAggrFnWrapper;
    class ETHashAggregateFn;
    class ETInSQPredicate;
    class ETInVLPredicate;
    class ETIndex;
    class ETIndexBookmarkSource;
    class ETIndexedTable;
    class ETInnerJoin;
    class ETInsert;
    class ETInsertDefaults;
    class ETInsertDefaultsModifiedRows;
    class ETInsertModifiedRows;
    class ETLeftOuterJoin;
    class ETLikePredicate;
    class ETLiteral;
    class ETNativeRelationalExpr;
    class ETNativeValueExpr;
    class ETNot;
    class ETNull;
    class ETNullPredicate;
    class ETOr;
    class ETParameter;
    class ETProcedure;
    class ETProcedureCall;
    class ETProject;
    class ETQuantifiedComparison;
    class ETQuery;
    class ETRelationalCache;
    class ETRelationalConvert;
    class ETRightOuterJoin;
    class ETScalarFn;
    class ETSearchedCase;
    class ETSearchedDelete;
    class ETSearchedDeleteModifiedRows;
    class ETSearchedUpdate;
    class ETSearchedUpdateModifiedRows;
    class ETSearchedWhenClause;
    class ETSeekConditionGenerator;
    class ETSelect;
    class ETSetClause;
    class ETSetClauseList;
    class ETSimpleCase;
    class ETSimpleWhenClause;
    class ETSort;
    class ETSortedBookmarkSource;
    class ETSubQuery;
    class ETTable;
    class ETTableConstructor;
    class ETTop;
    class ETUnaryArithmeticExpr;
    class ETUnionAll;
    class ETUnpivot;
    class ETUnpivotGroupDefinition;
    class ETUnpivotGroupDefinitionList;
    class ETValueList;
    class ETValueSubQuery;

    // One method per concrete node kind, in a fixed slot order. Every Visit
    // method forwards its node to DefaultVisit, which raises
    // SEInvalidOperationException ("DefaultVisit"): a visitor overrides the
    // kinds it handles, or DefaultVisit alone to handle every kind alike.
    class ETNodeVisitor
    {
    public:
        virtual ~ETNodeVisitor();

        virtual void VisitBookmarkSourceIntersection(ETBookmarkSourceIntersection* in_node);
        virtual void VisitBookmarkSourceUnion(ETBookmarkSourceUnion* in_node);
        virtual void VisitProject(ETProject* in_node);
        virtual void VisitSelect(ETSelect* in_node);
        virtual void VisitRelationalCache(ETRelationalCache* in_node);
        virtual void VisitRelationalConvert(ETRelationalConvert* in_node);
        virtual void VisitAggregation(ETAggregation* in_node);
        virtual void VisitCrossJoin(ETCrossJoin* in_node);
        virtual void VisitIndex(ETIndex* in_node);
        virtual void VisitIndexBookmarkSource(ETIndexBookmarkSource* in_node);
        virtual void VisitIndexedTable(ETIndexedTable* in_node);
        virtual void VisitSort(ETSort* in_node);
        virtual void VisitSortedBookmarkSource(ETSortedBookmarkSource* in_node);
        virtual void VisitCachedTable(ETCachedTable* in_node);
        virtual void VisitTable(ETTable* in_node);
        virtual void VisitTableConstructor(ETTableConstructor* in_node);
        virtual void VisitTop(ETTop* in_node);
        virtual void VisitUnionAll(ETUnionAll* in_node);
        virtual void VisitUnpivot(ETUnpivot* in_node);
        virtual void VisitUnpivotGroupDefinition(ETUnpivotGroupDefinition* in_node);
        virtual void VisitUnpivotGroupDefinitionList(ETUnpivotGroupDefinitionList* in_node);
        virtual void VisitSetClause(ETSetClause* in_node);
        virtual void VisitSetClauseList(ETSetClauseList* in_node);
        virtual void VisitCreateIndexStatement(ETCreateIndexStatement* in_node);
        virtual void VisitCreateTableStatement(ETCreateTableStatement* in_node);
        virtual void VisitCreateTableAsSelectStatement(ETCreateTableAsSelectStatement* in_node);
        virtual void VisitDropIndexStatement(ETDropIndexStatement* in_node);
        virtual void VisitDropTableStatement(ETDropTableStatement* in_node);
        virtual void VisitInsert(ETInsert* in_node);
        virtual void VisitInsertModifiedRows(ETInsertModifiedRows* in_node);
        virtual void VisitInsertDefaults(ETInsertDefaults* in_node);
        virtual void VisitInsertDefaultsModifiedRows(ETInsertDefaultsModifiedRows* in_node);
        virtual void VisitProcedureCall(ETProcedureCall* in_node);
        virtual void VisitQuery(ETQuery* in_node);
        virtual void VisitSearchedDelete(ETSearchedDelete* in_node);
        virtual void VisitSearchedDeleteModifiedRows(ETSearchedDeleteModifiedRows* in_node);
        virtual void VisitSearchedUpdate(ETSearchedUpdate* in_node);
        virtual void VisitSearchedUpdateModifiedRows(ETSearchedUpdateModifiedRows* in_node);
        virtual void VisitSeekConditionGenerator(ETSeekConditionGenerator* in_node);
        virtual void VisitColumnRef(ETColumnRef* in_node);
        virtual void VisitValueList(ETValueList* in_node);
        virtual void VisitBinaryArithmeticExpr(ETBinaryArithmeticExpr* in_node);
        virtual void VisitUnaryArithmeticExpr(ETUnaryArithmeticExpr* in_node);
        virtual void VisitConvert(ETConvert* in_node);
        virtual void VisitLiteral(ETLiteral* in_node);
        virtual void VisitAnd(ETAnd* in_node);
        virtual void VisitBooleanTrue(ETBooleanTrue* in_node);
        virtual void VisitOr(ETOr* in_node);
        virtual void VisitNot(ETNot* in_node);
        virtual void VisitComparison(ETComparison* in_node);
        virtual void VisitCharQuantifiedComparison(ETCharQuantifiedComparison* in_node);
        virtual void VisitQuantifiedComparison(ETQuantifiedComparison* in_node);
        virtual void VisitExistsPredicate(ETExistsPredicate* in_node);
        virtual void VisitInSQPredicate(ETInSQPredicate* in_node);
        virtual void VisitInVLPredicate(ETInVLPredicate* in_node);
        virtual void VisitLikePredicate(ETLikePredicate* in_node);
        virtual void VisitNullPredicate(ETNullPredicate* in_node);
        virtual void VisitFullOuterJoin(ETFullOuterJoin* in_node);
        virtual void VisitLeftOuterJoin(ETLeftOuterJoin* in_node);
        virtual void VisitRightOuterJoin(ETRightOuterJoin* in_node);
        virtual void VisitInnerJoin(ETInnerJoin* in_node);
        virtual void VisitSearchedCase(ETSearchedCase* in_node);
        virtual void VisitSearchedWhenClause(ETSearchedWhenClause* in_node);
        virtual void VisitSimpleCase(ETSimpleCase* in_node);
        virtual void VisitSimpleWhenClause(ETSimpleWhenClause* in_node);
        virtual void VisitSubQuery(ETSubQuery* in_node);
        virtual void VisitValueSubQuery(ETValueSubQuery* in_node);
        virtual void VisitScalarFn(ETScalarFn* in_node);
        virtual void VisitDistinctMove(ETDistinctMove* in_node);
        virtual void VisitDefault(ETDefault* in_node);
        virtual void VisitDummyTable(ETDummyTable* in_node);
        virtual void VisitNull(ETNull* in_node);
        virtual void VisitParameter(ETParameter* in_node);
        virtual void VisitAggregateFn(ETAggregateFn* in_node);
        virtual void VisitHashAggrFnWrapper(ETHashAggrFnWrapper* in_node);
        virtual void VisitHashAggregateFn(ETHashAggregateFn* in_node);
        virtual void VisitCountStarAggrFn(ETCountStarAggrFn* in_node);
        virtual void VisitNativeRelationalExpr(ETNativeRelationalExpr* in_node);
        virtual void VisitNativeValueExpr(ETNativeValueExpr* in_node);
        virtual void VisitProcedure(ETProcedure* in_node);
        virtual void VisitCachedBookmarkSource(ETCachedBookmarkSource* in_node);
        virtual void VisitConditionedJoin(ETConditionedJoin* in_node);
        virtual void VisitBooleanValue(ETBooleanValueExpr* in_node);

        virtual void DefaultVisit(ETNode* in_node);

    protected:
        ETNodeVisitor();
    };
}
}

#endif
