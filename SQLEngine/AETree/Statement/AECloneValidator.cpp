#include "SQLEngine/AETree/Statement/AECloneValidator.h"

#include "SQLEngine/AEBuilder/AEInvalidAetException.h"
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
#include "SQLEngine/AETree/Relational/AECommonTableExpr.h"
#include "SQLEngine/AETree/Relational/AECommonTableExprScope.h"
#include "SQLEngine/AETree/Relational/AECrossJoin.h"
#include "SQLEngine/AETree/Relational/AEDistinct.h"
#include "SQLEngine/AETree/Relational/AEDummyTable.h"
#include "SQLEngine/AETree/Relational/AEExcept.h"
#include "SQLEngine/AETree/Relational/AEInsertionTable.h"
#include "SQLEngine/AETree/Relational/AEIntersect.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AENativeRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AEPivot.h"
#include "SQLEngine/AETree/Relational/AEProcedure.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Relational/AETableConstructor.h"
#include "SQLEngine/AETree/Relational/AETop.h"
#include "SQLEngine/AETree/Relational/AEUnion.h"
#include "SQLEngine/AETree/Relational/AEUnpivot.h"
#include "SQLEngine/AETree/Statement/AECreateTableAsSelect.h"
#include "SQLEngine/AETree/Statement/AEInsert.h"
#include "SQLEngine/AETree/Statement/AEInsertDefaults.h"
#include "SQLEngine/AETree/Statement/AEMerge.h"
#include "SQLEngine/AETree/Statement/AEModifiedRows.h"
#include "SQLEngine/AETree/Statement/AEProcedureCall.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Statement/AESearchedDelete.h"
#include "SQLEngine/AETree/Statement/AESearchedUpdate.h"
#include "SQLEngine/AETree/Statement/AESearchedUpsert.h"
#include "SQLEngine/AETree/Statement/AESetClauseList.h"
#include "SQLEngine/AETree/Statement/AEWithClause.h"
#include "SQLEngine/AETree/Value/AEBooleanValueExpr.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEDefault.h"
#include "SQLEngine/AETree/Value/AEIntervalLiteral.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AEPivotColumnList.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/AETree/Value/AEScalarFn.h"
#include "SQLEngine/AETree/Value/AEUnpivotGroupDefinitionList.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SELogicErrorException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

namespace
{
    const char* const CLONE_VALIDATOR_FILE = "AETree/Statement/AECloneValidator";
}

namespace Vireo
{
namespace SQLEngine
{
    AECloneValidator::AECloneValidator(bool in_failOnMissingClone) :
        m_failOnMissingClone(in_failOnMissingClone), m_visited(nullptr)
    {
    }

    AECloneValidator::~AECloneValidator()
    {
    }

    void AECloneValidator::Validate(AENode* io_node)
    {
        VIREO_ASSERT(io_node);
        m_visited = io_node;
        io_node->AcceptVisitor(*this);
    }

    void AECloneValidator::CacheClone(AERelationalExpr* in_node)
    {
        VIREO_ASSERT(in_node);
        const AERelationalExpr* origin = in_node->GetOrigin();
        if (nullptr == origin)
        {
            SE_THROW_INVALID_ARG(CLONE_VALIDATOR_FILE);
        }
        VIREO_ASSERT(m_cloneMap.end() == m_cloneMap.find(origin));
        m_cloneMap[origin] = in_node;
    }

    void AECloneValidator::CacheClone(AEWithClause* in_node)
    {
        VIREO_ASSERT(in_node);
        const AEWithClause* origin = in_node->GetOrigin();
        if (nullptr == origin)
        {
            SE_THROW_INVALID_ARG(CLONE_VALIDATOR_FILE);
        }
        VIREO_ASSERT(m_withClauseCloneMap.end() == m_withClauseCloneMap.find(origin));
        m_withClauseCloneMap[origin] = in_node;
    }

    AERelationalExpr* AECloneValidator::GetClone(const AERelationalExpr& in_original) const
    {
        const auto iter = m_cloneMap.find(&in_original);
        if (m_cloneMap.end() == iter)
        {
            return nullptr;
        }
        VIREO_ASSERT(iter->second && (iter->second->GetOrigin() == &in_original));
        return iter->second;
    }

    AEWithClause* AECloneValidator::GetClone(const AEWithClause& in_original) const
    {
        const auto iter = m_withClauseCloneMap.find(&in_original);
        if (m_withClauseCloneMap.end() == iter)
        {
            return nullptr;
        }
        VIREO_ASSERT(iter->second && (iter->second->GetOrigin() == &in_original));
        return iter->second;
    }

    bool AECloneValidator::IsRecordedCopy(const AERelationalExpr& in_target) const
    {
        const AERelationalExpr* origin = in_target.GetOrigin();
        return (nullptr != origin) && (&in_target == GetClone(*origin));
    }

    bool AECloneValidator::IsRecordedCopy(const AEWithClause& in_target) const
    {
        const AEWithClause* origin = in_target.GetOrigin();
        return (nullptr != origin) && (&in_target == GetClone(*origin));
    }

    void AECloneValidator::ValidateChildren(AENode* in_node)
    {
        const vireo_uint32 count = in_node->GetChildCount();
        for (vireo_uint32 i = 0; i < count; ++i)
        {
            Validate(in_node->GetChild(i));
        }
    }

    void AECloneValidator::ValidateVisitedChildren()
    {
        ValidateChildren(m_visited);
    }

    void AECloneValidator::ValidateParameterList(AENode* in_list)
    {
        // The list's own check, then its references: a passing clause may
        // read columns of the copied relations.
        in_list->Validate();
        Validate(in_list);
    }

    void AECloneValidator::MissingClone() const
    {
        if (m_failOnMissingClone)
        {
            SE_THROW_LOGIC_ERROR(CLONE_VALIDATOR_FILE);
        }
    }

    // Statements.

    void AECloneValidator::VisitCreateIndex(AECreateIndex* in_node)
    {
        // Names and a shared data-source table: nothing to re-bind.
        VIREO_ASSERT(in_node);
    }

    void AECloneValidator::VisitCreateTable(AECreateTable* in_node)
    {
        VIREO_ASSERT(in_node);
    }

    void AECloneValidator::VisitCreateTableAsSelect(AECreateTableAsSelect* in_node)
    {
        VIREO_ASSERT(in_node);
        Validate(in_node->GetOperand());
    }

    void AECloneValidator::VisitDropIndex(AEDropIndex* in_node)
    {
        VIREO_ASSERT(in_node);
    }

    void AECloneValidator::VisitDropTable(AEDropTable* in_node)
    {
        VIREO_ASSERT(in_node);
    }

    void AECloneValidator::VisitInsert(AEInsert* in_node)
    {
        VIREO_ASSERT(in_node);
        Validate(in_node->GetLeftOperand());
        Validate(in_node->GetRightOperand());
        Validate(in_node->GetInsertColumns());
    }

    void AECloneValidator::VisitInsertDefaults(AEInsertDefaults* in_node)
    {
        // The target is recorded for the columns a RETURN escape returns.
        VIREO_ASSERT(in_node);
        Validate(in_node->GetOperand());
    }

    void AECloneValidator::VisitMerge(AEMerge* in_node)
    {
        // Target and source, then the condition, the assignments, the insert
        // columns and the values that read them.
        VIREO_ASSERT(in_node);
        ValidateChildren(in_node);
    }

    void AECloneValidator::VisitModifiedRows(AEModifiedRows* in_node)
    {
        // The wrapped statement first: the returned columns read its target.
        VIREO_ASSERT(in_node);
        Validate(in_node->GetRightOperand());
        Validate(in_node->GetLeftOperand());
    }

    void AECloneValidator::VisitProcedureCall(AEProcedureCall* in_node)
    {
        VIREO_ASSERT(in_node);
        Validate(in_node->GetOperand());
    }

    void AECloneValidator::VisitQuery(AEQuery* in_node)
    {
        VIREO_ASSERT(in_node);
        Validate(in_node->GetOperand());
    }

    void AECloneValidator::VisitSearchedDelete(AESearchedDelete* in_node)
    {
        VIREO_ASSERT(in_node);
        Validate(in_node->GetLeftOperand());
        Validate(in_node->GetRightOperand());
    }

    void AECloneValidator::VisitSearchedUpdate(AESearchedUpdate* in_node)
    {
        VIREO_ASSERT(in_node);
        Validate(in_node->GetFirstOperand());
        Validate(in_node->GetSecondOperand());
        Validate(in_node->GetThirdOperand());
    }

    void AECloneValidator::VisitSearchedUpsert(AESearchedUpsert* in_node)
    {
        // As an update: a prepared UPSERT with parameters is cloned for
        // every execution.
        VIREO_ASSERT(in_node);
        Validate(in_node->GetFirstOperand());
        Validate(in_node->GetSecondOperand());
        Validate(in_node->GetThirdOperand());
    }

    void AECloneValidator::VisitSetClause(AESetClause* in_node)
    {
        VIREO_ASSERT(in_node);
        Validate(in_node->GetLeftOperand());
        Validate(in_node->GetRightOperand());
    }

    void AECloneValidator::VisitSetClauseList(AESetClauseList* in_node)
    {
        VIREO_ASSERT(in_node);
        ValidateChildren(in_node);
    }

    void AECloneValidator::VisitWithClause(AEWithClause* in_node)
    {
        VIREO_ASSERT(in_node);
        CacheClone(in_node);
        ValidateChildren(in_node);
    }

    // Relations.

    void AECloneValidator::VisitAggregate(AEAggregate* in_node)
    {
        // Recorded before its lists: their proxy columns point at it.
        VIREO_ASSERT(in_node);
        CacheClone(in_node);
        Validate(in_node->GetOperand());
        Validate(in_node->GetAggregationList());
        if (in_node->HasGroupingList())
        {
            Validate(in_node->GetGroupingList());
        }
    }

    void AECloneValidator::VisitCommonTableExpr(AECommonTableExpr* in_node)
    {
        VIREO_ASSERT(in_node);
        CacheClone(in_node);
        AEWithClause::CTERef& reference = in_node->GetCTERef();
        AEWithClause* withClause = reference.GetWithClause();
        if (nullptr == withClause)
        {
            AE_THROW_INVALID_AET(CLONE_VALIDATOR_FILE);
        }
        AEWithClause* copy = GetClone(*withClause);
        if (nullptr != copy)
        {
            reference.SetWithClause(copy);
        }
        else if (!IsRecordedCopy(*withClause))
        {
            MissingClone();
        }
    }

    void AECloneValidator::VisitCommonTableExprScope(AECommonTableExprScope* in_node)
    {
        VIREO_ASSERT(in_node);
        Validate(in_node->GetLeftOperand());
        Validate(in_node->GetRightOperand());
    }

    void AECloneValidator::VisitCrossJoin(AECrossJoin* in_node)
    {
        VIREO_ASSERT(in_node);
        ValidateChildren(in_node);
    }

    void AECloneValidator::VisitDistinct(AEDistinct* in_node)
    {
        VIREO_ASSERT(in_node);
        Validate(in_node->GetOperand());
    }

    void AECloneValidator::VisitDummyTable(AEDummyTable* in_node)
    {
        VIREO_ASSERT(in_node);
    }

    void AECloneValidator::VisitExcept(AEExcept* in_node)
    {
        VIREO_ASSERT(in_node);
        ValidateChildren(in_node);
    }

    void AECloneValidator::VisitInsertionTable(AEInsertionTable* in_node)
    {
        VIREO_ASSERT(in_node);
        ValidateChildren(in_node);
    }

    void AECloneValidator::VisitIntersect(AEIntersect* in_node)
    {
        VIREO_ASSERT(in_node);
        ValidateChildren(in_node);
    }

    void AECloneValidator::VisitJoin(AEJoin* in_node)
    {
        // Left, right, then the condition that reads both.
        VIREO_ASSERT(in_node);
        ValidateChildren(in_node);
    }

    void AECloneValidator::VisitNativeRelationalExpr(AENativeRelationalExpr* in_node)
    {
        VIREO_ASSERT(in_node);
        if (in_node->HasParamsList())
        {
            ValidateParameterList(in_node->GetParamList());
        }
    }

    void AECloneValidator::VisitPivot(AEPivot* in_node)
    {
        VIREO_ASSERT(in_node);
        Validate(in_node->GetOperand());
        CacheClone(in_node);
        Validate(in_node->GetAggregationList());
        Validate(in_node->GetColumnReferenceList());
        Validate(in_node->GetPivotColumnList());
    }

    void AECloneValidator::VisitPivotColumn(AEPivotColumn* in_node)
    {
        VIREO_ASSERT(in_node);
        Validate(in_node->GetOperand());
    }

    void AECloneValidator::VisitPivotColumnList(AEPivotColumnList* in_node)
    {
        VIREO_ASSERT(in_node);
        ValidateChildren(in_node);
    }

    void AECloneValidator::VisitProcedure(AEProcedure* in_node)
    {
        VIREO_ASSERT(in_node);
        Validate(in_node->GetArguments());
    }

    void AECloneValidator::VisitProject(AEProject* in_node)
    {
        VIREO_ASSERT(in_node);
        ValidateChildren(in_node);
    }

    void AECloneValidator::VisitSelect(AESelect* in_node)
    {
        VIREO_ASSERT(in_node);
        ValidateChildren(in_node);
    }

    void AECloneValidator::VisitSort(AESort* in_node)
    {
        VIREO_ASSERT(in_node);
        Validate(in_node->GetOperand());
    }

    void AECloneValidator::VisitSubQuery(AESubQuery* in_node)
    {
        // Recorded after its operand: a reference inside to the sub-query
        // itself cannot stand, one outside finds it afterwards.
        VIREO_ASSERT(in_node);
        Validate(in_node->GetOperand());
        CacheClone(in_node);
    }

    void AECloneValidator::VisitTable(AETable* in_node)
    {
        VIREO_ASSERT(in_node);
        CacheClone(in_node);
    }

    void AECloneValidator::VisitTableConstructor(AETableConstructor* in_node)
    {
        VIREO_ASSERT(in_node);
        CacheClone(in_node);
        Validate(in_node->GetOperand());
    }

    void AECloneValidator::VisitTop(AETop* in_node)
    {
        // The TOP and skip values are unsigned literals or parameters:
        // nothing to re-bind.
        VIREO_ASSERT(in_node);
        Validate(in_node->GetOperand());
    }

    void AECloneValidator::VisitTopNSort(AETopNSort* in_node)
    {
        VIREO_ASSERT(in_node);
        Validate(in_node->GetOperand());
    }

    void AECloneValidator::VisitUnion(AEUnion* in_node)
    {
        VIREO_ASSERT(in_node);
        CacheClone(in_node);
        ValidateChildren(in_node);
    }

    void AECloneValidator::VisitUnpivot(AEUnpivot* in_node)
    {
        VIREO_ASSERT(in_node);
        Validate(in_node->GetOperand());
        CacheClone(in_node);
        Validate(in_node->GetUnpivotGroupDefinitionList());
    }

    void AECloneValidator::VisitUnpivotGroupDefinition(AEUnpivotGroupDefinition* in_node)
    {
        VIREO_ASSERT(in_node);
        Validate(in_node->GetColumnList());
        if (in_node->HasAlias())
        {
            Validate(in_node->GetAliasList());
        }
    }

    void AECloneValidator::VisitUnpivotGroupDefinitionList(AEUnpivotGroupDefinitionList* in_node)
    {
        VIREO_ASSERT(in_node);
        ValidateChildren(in_node);
    }

    // Values.

    void AECloneValidator::VisitAdd(AEAdd* in_node)
    {
        VIREO_ASSERT(in_node);
        ValidateVisitedChildren();
    }

    void AECloneValidator::VisitAggrFunction(AEAggrFunction* in_node)
    {
        VIREO_ASSERT(in_node);
        ValidateVisitedChildren();
    }

    void AECloneValidator::VisitBooleanValue(AEBooleanValueExpr* in_node)
    {
        VIREO_ASSERT(in_node);
        ValidateChildren(in_node);
    }

    void AECloneValidator::VisitColumn(AEColumn* in_node)
    {
        VIREO_ASSERT(in_node);
        AENamedRelationalExpr* target = in_node->GetNamedRelationalExpr();
        if (nullptr == target)
        {
            AE_THROW_INVALID_AET(CLONE_VALIDATOR_FILE);
        }
        AERelationalExpr* newRef = GetClone(*target);
        if (nullptr != newRef)
        {
            VIREO_ASSERT(newRef->IsNamed());
            in_node->SetNamedRelationalExpr(newRef->GetAsNamedRelationalExpr());
        }
        else if (!IsRecordedCopy(*target))
        {
            MissingClone();
        }
    }

    void AECloneValidator::VisitCountStarAggrFunction(AECountStarAggrFunction* in_node)
    {
        VIREO_ASSERT(in_node);
    }

    void AECloneValidator::VisitCustomAggregateFn(AECustomAggregateFn* in_node)
    {
        VIREO_ASSERT(in_node);
        ValidateVisitedChildren();
    }

    void AECloneValidator::VisitCustomScalarFn(AECustomScalarFn* in_node)
    {
        VIREO_ASSERT(in_node);
        ValidateVisitedChildren();
    }

    void AECloneValidator::VisitDefault(AEDefault* in_node)
    {
        VIREO_ASSERT(in_node);
    }

    void AECloneValidator::VisitDivide(AEDivide* in_node)
    {
        VIREO_ASSERT(in_node);
        ValidateVisitedChildren();
    }

    void AECloneValidator::VisitIntervalLiteral(AEIntervalLiteral* in_node)
    {
        VIREO_ASSERT(in_node);
    }

    void AECloneValidator::VisitLiteral(AELiteral* in_node)
    {
        VIREO_ASSERT(in_node);
    }

    void AECloneValidator::VisitMultiply(AEMultiply* in_node)
    {
        VIREO_ASSERT(in_node);
        ValidateVisitedChildren();
    }

    void AECloneValidator::VisitNativeValueExpr(AENativeValueExpr* in_node)
    {
        VIREO_ASSERT(in_node);
        AENode* node = m_visited;
        if (0 != node->GetChildCount())
        {
            ValidateParameterList(node->GetChild(0));
        }
    }

    void AECloneValidator::VisitNegate(AENegate* in_node)
    {
        VIREO_ASSERT(in_node);
        ValidateVisitedChildren();
    }

    void AECloneValidator::VisitNull(AENull* in_node)
    {
        VIREO_ASSERT(in_node);
    }

    void AECloneValidator::VisitCaseSharedValue(AECaseSharedValue* in_node)
    {
        // It finds its operand through its parents, copied with it.
        VIREO_ASSERT(in_node);
    }

    void AECloneValidator::VisitParameter(AEParameter* in_node)
    {
        VIREO_ASSERT(in_node);
    }

    void AECloneValidator::VisitProxyColumn(AEProxyColumn* in_node)
    {
        VIREO_ASSERT(in_node);
        AERelationalExpr* target = in_node->GetRelationalExpr();
        if (nullptr == target)
        {
            AE_THROW_INVALID_AET(CLONE_VALIDATOR_FILE);
        }
        AERelationalExpr* copy = GetClone(*target);
        if (nullptr != copy)
        {
            in_node->SetRelationalExpr(copy);
        }
        else if (!IsRecordedCopy(*target))
        {
            MissingClone();
        }
    }

    void AECloneValidator::VisitRename(AERename* in_node)
    {
        VIREO_ASSERT(in_node);
        ValidateVisitedChildren();
    }

    void AECloneValidator::VisitScalarFn(AEScalarFn* in_node)
    {
        VIREO_ASSERT(in_node);
        ValidateChildren(in_node);
    }

    void AECloneValidator::VisitSearchedCase(AESearchedCase* in_node)
    {
        VIREO_ASSERT(in_node);
        ValidateVisitedChildren();
    }

    void AECloneValidator::VisitSearchedWhenClause(AESearchedWhenClause* in_node)
    {
        VIREO_ASSERT(in_node);
        ValidateVisitedChildren();
    }

    void AECloneValidator::VisitSimpleCase(AESimpleCase* in_node)
    {
        VIREO_ASSERT(in_node);
        ValidateVisitedChildren();
    }

    void AECloneValidator::VisitSimpleWhenClause(AESimpleWhenClause* in_node)
    {
        VIREO_ASSERT(in_node);
        ValidateVisitedChildren();
    }

    void AECloneValidator::VisitSubtract(AESubtract* in_node)
    {
        VIREO_ASSERT(in_node);
        ValidateVisitedChildren();
    }

    void AECloneValidator::VisitValueList(AEValueList* in_node)
    {
        VIREO_ASSERT(in_node);
        ValidateChildren(in_node);
    }

    void AECloneValidator::VisitValueSubQuery(AEValueSubQuery* in_node)
    {
        VIREO_ASSERT(in_node);
        ValidateVisitedChildren();
    }

    // Conditions: operands in child order.

    void AECloneValidator::VisitAnd(AEAnd* in_node)
    {
        VIREO_ASSERT(in_node);
        ValidateChildren(in_node);
    }

    void AECloneValidator::VisitBooleanTrue(AEBooleanTrue* in_node)
    {
        VIREO_ASSERT(in_node);
    }

    void AECloneValidator::VisitComparison(AEComparison* in_node)
    {
        VIREO_ASSERT(in_node);
        ValidateChildren(in_node);
    }

    void AECloneValidator::VisitExistsPredicate(AEExistsPredicate* in_node)
    {
        VIREO_ASSERT(in_node);
        ValidateChildren(in_node);
    }

    void AECloneValidator::VisitInPredicate(AEInPredicate* in_node)
    {
        VIREO_ASSERT(in_node);
        ValidateChildren(in_node);
    }

    void AECloneValidator::VisitLikePredicate(AELikePredicate* in_node)
    {
        VIREO_ASSERT(in_node);
        ValidateChildren(in_node);
    }

    void AECloneValidator::VisitNot(AENot* in_node)
    {
        VIREO_ASSERT(in_node);
        ValidateChildren(in_node);
    }

    void AECloneValidator::VisitNullPredicate(AENullPredicate* in_node)
    {
        VIREO_ASSERT(in_node);
        ValidateChildren(in_node);
    }

    void AECloneValidator::VisitOr(AEOr* in_node)
    {
        VIREO_ASSERT(in_node);
        ValidateChildren(in_node);
    }

    void AECloneValidator::VisitQuantifiedComparison(AEQuantifiedComparison* in_node)
    {
        VIREO_ASSERT(in_node);
        ValidateChildren(in_node);
    }
}
}
