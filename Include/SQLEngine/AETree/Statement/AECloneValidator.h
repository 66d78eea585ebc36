#ifndef VIREO_SQLENGINE_AECLONEVALIDATOR_H
#define VIREO_SQLENGINE_AECLONEVALIDATOR_H

#include <map>

#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Vireo
{
namespace SQLEngine
{
    class AERelationalExpr;
    class AEWithClause;

    // Re-binds a freshly copied tree: the copy constructors leave column
    // references (and proxy columns and common-table-expression references)
    // pointing at the source tree; one walk records which copy belongs to
    // which origin and points every reference at the copy of its target.
    // Strict: a reference whose target was not copied is a logic error.
    // Lenient (sub-tree copies): such a reference keeps its target.
    //
    // The walk's order is behaviour: a reference finds its target only when
    // the target was recorded before it, so a node's operands are visited
    // before its own expressions, a scope's WITH clause before its body, and
    // an aggregate is recorded before its lists. A failure leaves the copy
    // partly re-bound; the caller deletes it. One validator per copy.
    //
    // Every kind the builders make has a visit here. A copy that a
    // validation re-bound already passes again unchanged: a modified-rows
    // statement walks the statement it wraps, which its own Clone re-bound.
    // The placeholder statements (ALTER TABLE, the view, GRANT, REVOKE and
    // SET statements) call no visit at all.
    class AECloneValidator : private AENodeVisitor
    {
    public:
        explicit AECloneValidator(bool in_failOnMissingClone);

        ~AECloneValidator() override;

        // A null node fails the assertion.
        void Validate(AENode* io_node);

    private:
        AECloneValidator(const AECloneValidator&) = delete;
        AECloneValidator& operator=(const AECloneValidator&) = delete;

        // Statements.
        void VisitCreateIndex(AECreateIndex* in_node) override;
        void VisitCreateTable(AECreateTable* in_node) override;
        void VisitCreateTableAsSelect(AECreateTableAsSelect* in_node) override;
        void VisitDropIndex(AEDropIndex* in_node) override;
        void VisitDropTable(AEDropTable* in_node) override;
        void VisitInsert(AEInsert* in_node) override;
        void VisitInsertDefaults(AEInsertDefaults* in_node) override;
        void VisitMerge(AEMerge* in_node) override;
        void VisitModifiedRows(AEModifiedRows* in_node) override;
        void VisitProcedureCall(AEProcedureCall* in_node) override;
        void VisitQuery(AEQuery* in_node) override;
        void VisitSearchedDelete(AESearchedDelete* in_node) override;
        void VisitSearchedUpdate(AESearchedUpdate* in_node) override;
        void VisitSearchedUpsert(AESearchedUpsert* in_node) override;
        void VisitSetClause(AESetClause* in_node) override;
        void VisitSetClauseList(AESetClauseList* in_node) override;
        void VisitWithClause(AEWithClause* in_node) override;

        // Relations.
        void VisitAggregate(AEAggregate* in_node) override;
        void VisitCommonTableExpr(AECommonTableExpr* in_node) override;
        void VisitCommonTableExprScope(AECommonTableExprScope* in_node) override;
        void VisitCrossJoin(AECrossJoin* in_node) override;
        void VisitDistinct(AEDistinct* in_node) override;
        void VisitDummyTable(AEDummyTable* in_node) override;
        void VisitExcept(AEExcept* in_node) override;
        void VisitInsertionTable(AEInsertionTable* in_node) override;
        void VisitIntersect(AEIntersect* in_node) override;
        void VisitJoin(AEJoin* in_node) override;
        void VisitNativeRelationalExpr(AENativeRelationalExpr* in_node) override;
        void VisitPivot(AEPivot* in_node) override;
        void VisitPivotColumn(AEPivotColumn* in_node) override;
        void VisitPivotColumnList(AEPivotColumnList* in_node) override;
        void VisitProcedure(AEProcedure* in_node) override;
        void VisitProject(AEProject* in_node) override;
        void VisitSelect(AESelect* in_node) override;
        void VisitSort(AESort* in_node) override;
        void VisitSubQuery(AESubQuery* in_node) override;
        void VisitTable(AETable* in_node) override;
        void VisitTableConstructor(AETableConstructor* in_node) override;
        void VisitTop(AETop* in_node) override;
        void VisitTopNSort(AETopNSort* in_node) override;
        void VisitUnion(AEUnion* in_node) override;
        void VisitUnpivot(AEUnpivot* in_node) override;
        void VisitUnpivotGroupDefinition(AEUnpivotGroupDefinition* in_node) override;
        void VisitUnpivotGroupDefinitionList(AEUnpivotGroupDefinitionList* in_node) override;

        // Values.
        void VisitAdd(AEAdd* in_node) override;
        void VisitAggrFunction(AEAggrFunction* in_node) override;
        void VisitBooleanValue(AEBooleanValueExpr* in_node) override;
        void VisitColumn(AEColumn* in_node) override;
        void VisitCountStarAggrFunction(AECountStarAggrFunction* in_node) override;
        void VisitCustomAggregateFn(AECustomAggregateFn* in_node) override;
        void VisitCustomScalarFn(AECustomScalarFn* in_node) override;
        void VisitDefault(AEDefault* in_node) override;
        void VisitDivide(AEDivide* in_node) override;
        void VisitIntervalLiteral(AEIntervalLiteral* in_node) override;
        void VisitLiteral(AELiteral* in_node) override;
        void VisitMultiply(AEMultiply* in_node) override;
        void VisitNativeValueExpr(AENativeValueExpr* in_node) override;
        void VisitNegate(AENegate* in_node) override;
        void VisitNull(AENull* in_node) override;
        void VisitCaseSharedValue(AECaseSharedValue* in_node) override;
        void VisitParameter(AEParameter* in_node) override;
        void VisitProxyColumn(AEProxyColumn* in_node) override;
        void VisitRename(AERename* in_node) override;
        void VisitScalarFn(AEScalarFn* in_node) override;
        void VisitSearchedCase(AESearchedCase* in_node) override;
        void VisitSearchedWhenClause(AESearchedWhenClause* in_node) override;
        void VisitSimpleCase(AESimpleCase* in_node) override;
        void VisitSimpleWhenClause(AESimpleWhenClause* in_node) override;
        void VisitSubtract(AESubtract* in_node) override;
        void VisitValueList(AEValueList* in_node) override;
        void VisitValueSubQuery(AEValueSubQuery* in_node) override;

        // Conditions.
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

        // Records in_node as the copy of its origin; a node without origin
        // raises SEInvalidArgumentException.
        void CacheClone(AERelationalExpr* in_node);
        void CacheClone(AEWithClause* in_node);

        // The recorded copy of in_original, or null.
        AERelationalExpr* GetClone(const AERelationalExpr& in_original) const;
        AEWithClause* GetClone(const AEWithClause& in_original) const;

        // Whether in_target is the copy recorded for its own origin: a
        // reference to it was re-bound before.
        bool IsRecordedCopy(const AERelationalExpr& in_target) const;
        bool IsRecordedCopy(const AEWithClause& in_target) const;

        // Every child, in child order.
        void ValidateChildren(AENode* in_node);

        // The children of the node being visited, for the value kinds this
        // unit knows by name only: their operands are their children, in
        // the order the walk takes them.
        void ValidateVisitedChildren();

        // A pass-through parameter list: its own check, then its references.
        void ValidateParameterList(AENode* in_list);

        // A reference whose target has no copy: an error when strict.
        void MissingClone() const;

        std::map<const AERelationalExpr*, AERelationalExpr*> m_cloneMap;
        std::map<const AEWithClause*, AEWithClause*> m_withClauseCloneMap;
        bool m_failOnMissingClone;

        // The node whose visit runs, as Validate handed it on.
        AENode* m_visited;
    };
}
}

#endif
