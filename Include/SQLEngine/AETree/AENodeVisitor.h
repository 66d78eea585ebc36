/*
 * Declares one visit operation for each concrete node class, so that code working on the tree can
 * be kept outside the nodes. A caller passes a visitor to a node's AcceptVisitor, which calls the
 * matching operation with the node as its concrete type. An operation that is not overridden falls
 * through to DefaultVisit, where the node is known only as an AENode. Going on to the children is
 * up to the visitor, by calling AcceptVisitor on each of them.
 */
#ifndef VIREO_SQLENGINE_AENODEVISITOR_H
#define VIREO_SQLENGINE_AENODEVISITOR_H

namespace Vireo
{
namespace SQLEngine
{
    // Forward declarations are enough because the operations take pointers only. They also keep
    // this header free of the node headers, which in turn only forward-declare the visitor. A
    // source file that reads a node inside an operation must include that node's own header.
    class AENode;
    class AEAdd;
    class AEAggrFunction;
    class AECaseSharedValue;
    class AEAggregate;
    class AEAlterTable;
    class AEAnd;
    class AEBooleanTrue;
    class AEBooleanValueExpr;
    class AECastFn;
    class AEColumn;
    class AECommonTableExpr;
    class AECommonTableExprScope;
    class AEComparison;
    class AECountStarAggrFunction;
    class AECreateIndex;
    class AECreateTable;
    class AECreateTableAsSelect;
    class AECreateView;
    class AECrossJoin;
    class AECustomAggregateFn;
    class AECustomScalarFn;
    class AEDefault;
    class AEDistinct;
    class AEDivide;
    class AEDropIndex;
    class AEDropTable;
    class AEDropView;
    class AEDummyTable;
    class AEExcept;
    class AEExistsPredicate;
    class AEGrant;
    class AEInPredicate;
    class AEInsert;
    class AEInsertDefaults;
    class AEInsertionTable;
    class AEIntersect;
    class AEIntervalLiteral;
    class AEJoin;
    class AELikePredicate;
    class AELiteral;
    class AEMerge;
    class AEModifiedRows;
    class AEMultiply;
    class AENativeRelationalExpr;
    class AENativeValueExpr;
    class AENegate;
    class AENot;
    class AENull;
    class AENullPredicate;
    class AEOr;
    class AEParameter;
    class AEPivot;
    class AEPivotColumn;
    class AEPivotColumnList;
    class AEProcedure;
    class AEProcedureCall;
    class AEProject;
    class AEProxyColumn;
    class AEQuantifiedComparison;
    class AEQuery;
    class AERename;
    class AERevoke;
    class AEScalarFn;
    class AESearchedCase;
    class AESearchedDelete;
    class AESearchedUpdate;
    class AESearchedUpsert;
    class AESearchedWhenClause;
    class AESelect;
    class AESetCatalog;
    class AESetClause;
    class AESetClauseList;
    class AESetSchema;
    class AESimpleCase;
    class AESimpleWhenClause;
    class AESort;
    class AESubQuery;
    class AESubtract;
    class AETable;
    class AETableConstructor;
    class AETop;
    class AETopNSort;
    class AEUnion;
    class AEUnpivot;
    class AEUnpivotGroupDefinition;
    class AEUnpivotGroupDefinitionList;
    class AEValueList;
    class AEValueSubQuery;
    class AEWithClause;

    // The double dispatch of the AE tree: a node's AcceptVisitor calls the
    // operation named after its class. Every default hands the node to
    // DefaultVisit, which refuses; VisitCastFn defaults to VisitScalarFn. A
    // visitor overrides DefaultVisit or every operation of the nodes it can
    // meet. It does not descend by itself.
    class AENodeVisitor
    {
    public:
        virtual ~AENodeVisitor();

        // A new node class needs a forward declaration above, an operation here and a default that
        // forwards to DefaultVisit. Visitors that override DefaultVisit then accept the new node
        // without a change, while others refuse it when they meet it. AEGraphVizLogVisitor is of
        // the first kind: an AEAnd reaches its DefaultVisit as a plain AENode, and its two
        // children are written from there.
        virtual void VisitAnd(AEAnd* in_node);
        virtual void VisitBooleanTrue(AEBooleanTrue* in_node);
        // The node is a value (type 34), although the operation stands among those of the
        // predicates.
        virtual void VisitBooleanValue(AEBooleanValueExpr* in_node);
        // Without an override a cast goes to VisitScalarFn and from there, if that is not
        // overridden either, to DefaultVisit. A visitor that must tell casts from other scalar
        // functions has to override this one as well.
        virtual void VisitCastFn(AECastFn* in_node);
        virtual void VisitComparison(AEComparison* in_node);
        virtual void VisitExistsPredicate(AEExistsPredicate* in_node);
        virtual void VisitInPredicate(AEInPredicate* in_node);
        virtual void VisitLikePredicate(AELikePredicate* in_node);
        // Takes a statement node (type 80), not a predicate.
        virtual void VisitModifiedRows(AEModifiedRows* in_node);
        virtual void VisitNot(AENot* in_node);
        virtual void VisitNullPredicate(AENullPredicate* in_node);
        virtual void VisitOr(AEOr* in_node);
        virtual void VisitQuantifiedComparison(AEQuantifiedComparison* in_node);
        virtual void VisitAggregate(AEAggregate* in_node);
        virtual void VisitCommonTableExpr(AECommonTableExpr* in_node);
        virtual void VisitCommonTableExprScope(AECommonTableExprScope* in_node);
        virtual void VisitCrossJoin(AECrossJoin* in_node);
        virtual void VisitDistinct(AEDistinct* in_node);
        virtual void VisitDummyTable(AEDummyTable* in_node);
        virtual void VisitExcept(AEExcept* in_node);
        virtual void VisitIntersect(AEIntersect* in_node);
        virtual void VisitJoin(AEJoin* in_node);
        virtual void VisitPivot(AEPivot* in_node);
        virtual void VisitPivotColumn(AEPivotColumn* in_node);
        virtual void VisitPivotColumnList(AEPivotColumnList* in_node);
        virtual void VisitProject(AEProject* in_node);
        virtual void VisitSelect(AESelect* in_node);
        // For a subquery used as a relation (type 25); one used as a value (type 56) arrives at
        // VisitValueSubQuery.
        virtual void VisitSubQuery(AESubQuery* in_node);
        virtual void VisitTable(AETable* in_node);
        virtual void VisitTableConstructor(AETableConstructor* in_node);
        virtual void VisitTop(AETop* in_node);
        // Does not fall back to VisitSort or VisitTop, so a visitor that treats all sorts alike
        // must override this and VisitSort.
        virtual void VisitTopNSort(AETopNSort* in_node);
        virtual void VisitUnion(AEUnion* in_node);
        virtual void VisitAlterTable(AEAlterTable* in_node);
        virtual void VisitCreateIndex(AECreateIndex* in_node);
        virtual void VisitCreateTable(AECreateTable* in_node);
        virtual void VisitCreateTableAsSelect(AECreateTableAsSelect* in_node);
        virtual void VisitCreateView(AECreateView* in_node);
        virtual void VisitDropIndex(AEDropIndex* in_node);
        virtual void VisitDropTable(AEDropTable* in_node);
        virtual void VisitDropView(AEDropView* in_node);
        virtual void VisitGrant(AEGrant* in_node);
        virtual void VisitInsert(AEInsert* in_node);
        virtual void VisitInsertDefaults(AEInsertDefaults* in_node);
        virtual void VisitNativeRelationalExpr(AENativeRelationalExpr* in_node);
        virtual void VisitNativeValueExpr(AENativeValueExpr* in_node);
        virtual void VisitMerge(AEMerge* in_node);
        // Takes the relational node of a procedure (type 22); the calling statement (type 81) has
        // VisitProcedureCall.
        virtual void VisitProcedure(AEProcedure* in_node);
        virtual void VisitQuery(AEQuery* in_node);
        virtual void VisitRevoke(AERevoke* in_node);
        virtual void VisitSearchedDelete(AESearchedDelete* in_node);
        virtual void VisitSearchedUpdate(AESearchedUpdate* in_node);
        virtual void VisitSearchedUpsert(AESearchedUpsert* in_node);
        virtual void VisitSetClause(AESetClause* in_node);
        virtual void VisitSetClauseList(AESetClauseList* in_node);
        virtual void VisitWithClause(AEWithClause* in_node);
        virtual void VisitSetCatalog(AESetCatalog* in_node);
        virtual void VisitSetSchema(AESetSchema* in_node);
        virtual void VisitAdd(AEAdd* in_node);
        virtual void VisitAggrFunction(AEAggrFunction* in_node);
        // Dispatch goes by class, so this value node is reached like the others, although its type
        // 89 lies outside the value range 32 to 58 that a range test would use.
        virtual void VisitCaseSharedValue(AECaseSharedValue* in_node);
        virtual void VisitColumn(AEColumn* in_node);
        // COUNT(*) has a class of its own and is not passed on to VisitAggrFunction; a visitor
        // that looks for aggregates must handle both, and VisitCustomAggregateFn too.
        virtual void VisitCountStarAggrFunction(AECountStarAggrFunction* in_node);
        virtual void VisitCustomAggregateFn(AECustomAggregateFn* in_node);
        virtual void VisitCustomScalarFn(AECustomScalarFn* in_node);
        virtual void VisitDefault(AEDefault* in_node);
        virtual void VisitDivide(AEDivide* in_node);
        virtual void VisitLiteral(AELiteral* in_node);
        // Separate from VisitLiteral, which interval literals do not reach by default.
        virtual void VisitIntervalLiteral(AEIntervalLiteral* in_node);
        virtual void VisitMultiply(AEMultiply* in_node);
        virtual void VisitNegate(AENegate* in_node);
        virtual void VisitNull(AENull* in_node);
        virtual void VisitParameter(AEParameter* in_node);
        virtual void VisitProcedureCall(AEProcedureCall* in_node);
        virtual void VisitProxyColumn(AEProxyColumn* in_node);
        virtual void VisitRename(AERename* in_node);
        // An override also receives AECastFn nodes unless VisitCastFn is overridden, so it must
        // not assume that GetNodeType returns AE_NT_VX_SCALAR_FN.
        virtual void VisitScalarFn(AEScalarFn* in_node);
        virtual void VisitSearchedCase(AESearchedCase* in_node);
        virtual void VisitSearchedWhenClause(AESearchedWhenClause* in_node);
        virtual void VisitSimpleCase(AESimpleCase* in_node);
        virtual void VisitSimpleWhenClause(AESimpleWhenClause* in_node);
        virtual void VisitSubtract(AESubtract* in_node);
        virtual void VisitValueSubQuery(AEValueSubQuery* in_node);
        virtual void VisitValueList(AEValueList* in_node);
        // The node is relational, although its type 61 lies in the auxiliary range.
        virtual void VisitSort(AESort* in_node);
        virtual void VisitInsertionTable(AEInsertionTable* in_node);
        virtual void VisitUnpivot(AEUnpivot* in_node);
        virtual void VisitUnpivotGroupDefinition(AEUnpivotGroupDefinition* in_node);
        // Receives the list only; its group definitions reach VisitUnpivotGroupDefinition when the
        // visitor walks the children itself.
        virtual void VisitUnpivotGroupDefinitionList(AEUnpivotGroupDefinitionList* in_node);

        // Raises SEInvalidOperationException naming "DefaultVisit".
        virtual void DefaultVisit(AENode* in_node);
    };
}
}

#endif
