/*
 * Turns the parse node of a query into a relational expression tree, recursing through further
 * builders for operands, WITH elements and sorted queries. The visit method picks a path by node
 * kind and leaves the tree in m_nodePtr; some paths also record in m_isQueryCorrelated whether the
 * query is correlated, so a caller reads that flag only after Build. The flag m_needsOwnScope
 * decides whether a query is built in the scope passed in or in a new child of it. ORDER BY and
 * WITH information travels through the scope, so it has to be set there before the query that
 * depends on it is built.
 */
#include "SQLEngine/AEBuilder/Relational/AERelationalExprBuilder.h"

#include <utility>
#include <vector>

#include "SQLEngine/AEBuilder/AESortSpecListBuilder.h"
#include "SQLEngine/AEBuilder/Relational/AENativeRelationExprBuilder.h"
#include "SQLEngine/AEBuilder/Relational/AEQuerySpecBuilder.h"
#include "SQLEngine/AEBuilder/Relational/AESetOperationBuilder.h"
#include "SQLEngine/AEBuilder/Relational/AETableConstructorListBuilder.h"
#include "SQLEngine/AEBuilder/Statement/AEQueryBuilder.h"
#include "SQLEngine/AETree/AETopNSort.h"
#include "SQLEngine/AETree/Relational/AECommonTableExprScope.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Statement/AEWithClause.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtSqlDataEngine.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const char* const RELATIONAL_EXPR_BUILDER_FILE = "AEBuilder/Relational/AERelationalExprBuilder";


    // The tests run left to right: a null node ends the check first, and the non-terminal type is
    // asked for only once the node is known to be a parent. Callers can therefore pass an
    // unchecked child straight in.
    bool IsNonTerminalOfKind(Vireo::SQLEngine::PSParseNode* in_node, Vireo::SQLEngine::PSNonTerminalType in_kind)
    {
        return (nullptr != in_node) && (Vireo::SQLEngine::PS_DT_PARENT == in_node->GetDataType()) &&
               (in_kind == in_node->GetNonTerminalType());
    }

    // A query sorted in a sub-query that is no query specification: a set
    // operation, a VALUES list, a query with a WITH clause or one sorted
    // already. None has a TOP or LIMIT of its own (a LIMIT after it is a
    // syntax error), so the ORDER BY stands without one.
    bool IsSortedWithoutOwnLimit(Vireo::SQLEngine::PSParseNode* in_query)
    {
        using namespace Vireo::SQLEngine;
        if ((nullptr == in_query) || (PS_DT_PARENT != in_query->GetDataType()))
        {
            // A null or leaf node gives false rather than an error, so that the kind check that
            // follows in BuildSortedSelectStatement rejects it as an invalid parse tree.
            return false;
        }
        PSNonTerminalParseNode* query = in_query->GetAsNonTerminalParseNode();
        switch (query->GetNonTerminalType())
        {
            case PS_NT_TABLE_VALUE_LIST:
            case PS_NT_SORTED_SELECT_STATEMENT:
            case PS_NT_QUERY_SPEC_WITH_WITH_CLAUSE:
            case PS_NT_NATIVE_QUERY:
                return true;
            default:
                // Set operation kinds are listed once, in IsSetOperationNode, so a kind added
                // there is covered here too. A plain SELECT gives false, and its limit is then
                // looked at by the caller.
                return IsSetOperationNode(query);
        }
    }

    // The WITH clause a scope sees exists only while its elements and main
    // query are built: it is cleared on every way out.
    class CteScopeWithClauseGuard
    {
    public:
        // The guard holds a bare pointer's registration, not the clause itself. Both the scope and
        // the clause must outlive the guard.
        CteScopeWithClauseGuard(Vireo::SQLEngine::AEQueryScope& io_scope, Vireo::SQLEngine::AEWithClause* in_clause) :
            m_scope(io_scope)
        {
            m_scope.SetWithClause(in_clause);
        }

        ~CteScopeWithClauseGuard()
        {
            // This sets null and does not restore an earlier clause, so the guard suits a scope
            // that had none before, such as the freshly created one it is used on.
            m_scope.SetWithClause(nullptr);
        }

    private:
        // A copy would clear the clause when it was destroyed, while the first guard was still
        // meant to keep it in place.
        CteScopeWithClauseGuard(const CteScopeWithClauseGuard&) = delete;
        CteScopeWithClauseGuard& operator=(const CteScopeWithClauseGuard&) = delete;

        Vireo::SQLEngine::AEQueryScope& m_scope;
    };
}

namespace Vireo
{
namespace SQLEngine
{
    AERelationalExprBuilder::AERelationalExprBuilder(const SharedPtr<AEQueryScope>& in_queryScope,
                                                     bool in_needsOwnScope) :
        AEBuilderBaseT(in_queryScope), m_needsOwnScope(in_needsOwnScope), m_isQueryCorrelated(false)
    {
        // Each build path either uses this scope directly or makes a child of it, so a null one is
        // refused at construction.
        if (in_queryScope.IsNull())
        {
            SE_THROW_INVALID_ARG(RELATIONAL_EXPR_BUILDER_FILE);
        }
    }

    AERelationalExprBuilder::~AERelationalExprBuilder()
    {
    }

    void AERelationalExprBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        VIREO_ASSERT(!m_queryScope.IsNull());
        if (IsSetOperationNode(in_node))
        {
            // The mark belongs on a scope that the set operation itself occupies. With
            // m_needsOwnScope set, m_queryScope is the enclosing query's scope and must stay
            // unmarked. It is set before the operands are built because the leftmost one may share
            // this scope.
            if (!m_needsOwnScope)
            {
                m_queryScope->SetHasSetOperation(true);
            }
            AESetOperationBuilder setBuilder(m_queryScope, m_needsOwnScope);
            m_nodePtr = setBuilder.Build(in_node);
            // The set builder is local, so its correlation result is copied out before it goes
            // away.
            m_isQueryCorrelated = setBuilder.IsQueryCorrelated();
            return;
        }
        switch (in_node->GetNonTerminalType())
        {
            case PS_NT_NATIVE_QUERY:
                BuildNativeQuery(in_node);
                break;
            case PS_NT_SELECT_STATEMENT:
                BuildSelectStatement(in_node);
                break;
            case PS_NT_SORTED_SELECT_STATEMENT:
                BuildSortedSelectStatement(in_node);
                break;
            case PS_NT_TOP_LEVEL_SELECT_STATEMENT:
                m_nodePtr = AEQueryBuilder::BuildTopLevelSelectStatement(
                    *in_node, m_needsOwnScope ? AEQueryScope::CreateQueryScope(m_queryScope) : m_queryScope);
                break;
            case PS_NT_QUERY_SPEC_WITH_WITH_CLAUSE:
                BuildCommonTableExprScope(in_node);
                break;
            case PS_NT_TABLE_VALUE_LIST:
            {
                // A VALUES list is built directly in m_queryScope; m_needsOwnScope makes no
                // difference here.
                AETableConstructorListBuilder valuesBuilder(m_queryScope);
                m_nodePtr = valuesBuilder.Build(in_node);
                break;
            }
            default:
                // A node kind without a case above is treated as a malformed tree, not as a user's
                // SQL error.
                SE_THROW_INVALID_PT(RELATIONAL_EXPR_BUILDER_FILE);
        }
    }

    void AERelationalExprBuilder::BuildSelectStatement(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        VIREO_ASSERT(PS_NT_SELECT_STATEMENT == in_node->GetNonTerminalType());
        // With m_needsOwnScope the SELECT gets a child scope, which keeps its own state apart from
        // the enclosing query. Otherwise it fills the scope that the caller prepared, as the
        // sorted and WITH paths rely on.
        SharedPtr<AEQueryScope> scope = m_needsOwnScope ? AEQueryScope::CreateQueryScope(m_queryScope) : m_queryScope;
        VIREO_ASSERT(!scope.IsNull());
        AEQuerySpecBuilder specBuilder(scope);
        m_nodePtr = specBuilder.Build(in_node);
        // Correlation is found while the query is being built, so it has to be read after Build,
        // and from the scope actually used, which may be the child.
        m_isQueryCorrelated = scope->IsQueryCorrelated();
    }

    void AERelationalExprBuilder::BuildNativeQuery(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        VIREO_ASSERT(PS_NT_NATIVE_QUERY == in_node->GetNonTerminalType());
        SharedPtr<AEQueryScope> scope = m_needsOwnScope ? AEQueryScope::CreateQueryScope(m_queryScope) : m_queryScope;
        VIREO_ASSERT(!scope.IsNull());
        AENativeRelationExprBuilder nativeBuilder(scope);
        m_nodePtr = nativeBuilder.Build(in_node);
    }

    // Builds a sub-query that has an ORDER BY, which is accepted only together with a row limit.
    // For example, SELECT a FROM t ORDER BY a is refused in a sub-query, while the same query with
    // TOP 5 is built and wrapped in a node that sorts and limits. Child 0 is the query and child 1
    // the ORDER BY.
    void AERelationalExprBuilder::BuildSortedSelectStatement(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        VIREO_ASSERT(PS_NT_SORTED_SELECT_STATEMENT == in_node->GetNonTerminalType());
        if (2 != in_node->GetChildCount())
        {
            SE_THROW_INVALID_PT(RELATIONAL_EXPR_BUILDER_FILE);
        }
        PSParseNode* query = in_node->GetChild(0);
        if (IsSortedWithoutOwnLimit(query))
        {
            SETHROW(SESqlErrorException(SE_ERR_ORDER_BY_IN_SUBQUERY_WITHOUT_TOP, std::vector<vireo_wstring>()));
        }
        // The kinds that are well formed but not allowed were refused above with a SQL error.
        // Anything else that is no SELECT means the tree itself is wrong.
        if (!IsNonTerminalOfKind(query, PS_NT_SELECT_STATEMENT))
        {
            SE_THROW_INVALID_PT(RELATIONAL_EXPR_BUILDER_FILE);
        }
        // Child 1 of a SELECT node is its limit slot, and IsNull tells whether it is empty.
        PSParseNode* limit = query->GetChild(1);
        if (IsNull(limit))
        {
            SETHROW(SESqlErrorException(SE_ERR_ORDER_BY_IN_SUBQUERY_WITHOUT_TOP, std::vector<vireo_wstring>()));
        }
        // A new scope is made whatever m_needsOwnScope says, since the sort list and the ORDER BY
        // flag set below must not reach the enclosing query.
        SharedPtr<AEQueryScope> sortedScope = AEQueryScope::CreateQueryScope(m_queryScope);
        PSParseNode* orderBy = in_node->GetChild(1);
        if (!IsNonTerminalOfKind(orderBy, PS_NT_ORDER_BY) || (1 != orderBy->GetChildCount()))
        {
            SE_THROW_INVALID_PT(RELATIONAL_EXPR_BUILDER_FILE);
        }
        // Both settings go in before the query is built, so that the builders working in this
        // scope can see them.
        sortedScope->SetPtSortSpecList(orderBy->GetChild(0));
        sortedScope->SetHasOrderBy(true);
        // Passing false makes the SELECT use sortedScope itself. With true it would be built in a
        // child, away from the sort list, and the correlation read below would come from the wrong
        // scope.
        AERelationalExprBuilder queryBuilder(sortedScope, false);
        AutoPtr<AERelationalExpr> built = queryBuilder.Build(query);
        m_isQueryCorrelated = sortedScope->IsQueryCorrelated();
        m_nodePtr = AutoPtr<AERelationalExpr>(
            BuildTopNSortNode(limit->GetAsNonTerminalParseNode(), std::move(built), sortedScope));
    }

    // Builds a query with a WITH clause: first the elements in written order, then the main query,
    // both under one new scope that exposes the clause. Child 0 is the element list, child 1 the
    // main query and child 2 the slot for RECURSIVE, which is refused with its own SQL error.
    void AERelationalExprBuilder::BuildCommonTableExprScope(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        VIREO_ASSERT(PS_NT_QUERY_SPEC_WITH_WITH_CLAUSE == in_node->GetNonTerminalType());
        if ((3 != in_node->GetChildCount()) || !IsNonTerminalOfKind(in_node->GetChild(0), PS_NT_WITH_CLAUSE_LIST))
        {
            SE_THROW_INVALID_PT(RELATIONAL_EXPR_BUILDER_FILE);
        }
        PSParseNode* recursive = in_node->GetChild(2);
        VIREO_ASSERT(recursive);
        if (!IsNull(recursive))
        {
            if ((PS_DT_FLAG == recursive->GetDataType()) && (PS_FLAG_RECURSIVE == recursive->GetFlagValue()))
            {
                SETHROW(SESqlErrorException(SE_ERR_RECURSIVE_WITH_CLAUSE_NOT_SUPP, std::vector<vireo_wstring>()));
            }
            SE_THROW_INVALID_PT(RELATIONAL_EXPR_BUILDER_FILE);
        }

        AutoPtr<AEWithClause> withClause(new AEWithClause());
        SharedPtr<AEQueryScope> cteScope = AEQueryScope::CreateQueryScope(m_queryScope);
        AutoPtr<AERelationalExpr> mainQuery;
        {
            // The scope gets a bare pointer to the clause, whose ownership moves to the new node
            // at the end. The inner block ends the guard before that move, and also before the
            // clause is destroyed if something throws.
            CteScopeWithClauseGuard guard(*cteScope, withClause.Get());
            PSParseNode* elements = in_node->GetChild(0);
            const vireo_uint32 count = elements->GetChildCount();
            for (vireo_uint32 i = 0; i < count; ++i)
            {
                // An element is added to the clause only after its own query is built. With
                // elements a and b, the clause is empty while a is built and holds a while b is
                // built.
                BuildWithClauseElement(elements->GetChild(i), *withClause, cteScope);
            }
            // The main query is built in cteScope itself, where the clause is registered, hence no
            // further scope.
            AERelationalExprBuilder mainBuilder(cteScope, false);
            mainQuery = mainBuilder.Build(in_node->GetChild(1));
            // The flag is only ever raised here, so an element that was found correlated is not
            // forgotten when the main query is not.
            if (mainBuilder.IsQueryCorrelated())
            {
                m_isQueryCorrelated = true;
            }
        }
        // Drawn after the elements and the main query, so that nested WITH
        // clauses number first.
        const size_t scopeId = cteScope->GetDataEngine()->GetContext()->GenerateCommonTableExprScopeID();
        m_nodePtr.Reset(new AECommonTableExprScope(std::move(withClause), std::move(mainQuery), scopeId));
    }

    // Builds one WITH element as a named sub-query and hands it to the clause. The children are
    // the query, the name, the optional column names and the optional SEARCH or CYCLE slot. A
    // duplicate name is checked after the query is built, so an error inside the query is reported
    // first.
    void AERelationalExprBuilder::BuildWithClauseElement(PSParseNode* in_element, AEWithClause& io_withClause,
                                                         const SharedPtr<AEQueryScope>& in_cteScope)
    {
        if (!IsNonTerminalOfKind(in_element, PS_NT_COMMON_TABLE_EXPRESSION) || (4 != in_element->GetChildCount()))
        {
            SE_THROW_INVALID_PT(RELATIONAL_EXPR_BUILDER_FILE);
        }
        PSParseNode* name = in_element->GetChild(1);
        PSParseNode* searchOrCycle = in_element->GetChild(3);
        if ((nullptr == name) || (PS_DT_IDENTIFIER != name->GetDataType()) || (nullptr == searchOrCycle))
        {
            SE_THROW_INVALID_PT(RELATIONAL_EXPR_BUILDER_FILE);
        }
        if (!IsNull(searchOrCycle))
        {
            if (IsNonTerminalOfKind(searchOrCycle, PS_NT_SEARCH_OR_CYCLE_CLAUSE))
            {
                SETHROW(SESqlErrorException(SE_ERR_SEARCH_OR_CYCLE_WITHOUT_REC, std::vector<vireo_wstring>()));
            }
            SE_THROW_INVALID_PT(RELATIONAL_EXPR_BUILDER_FILE);
        }
        // Each element gets its own child scope, so elements do not share query state with one
        // another or with the main query.
        AERelationalExprBuilder elementBuilder(in_cteScope, true);
        AutoPtr<AERelationalExpr> query = elementBuilder.Build(in_element->GetChild(0));
        AutoPtr<AESubQuery> subQuery(
            new AESubQuery(std::move(query), name->ToString(), elementBuilder.IsQueryCorrelated(), AE_QS_NO_CLAUSE));
        PSParseNode* columnNames = in_element->GetChild(2);
        VIREO_ASSERT(columnNames);
        if (!IsNull(columnNames))
        {
            BuildOverridenColumnNameList(columnNames, *subQuery);
        }
        if (subQuery->IsCorrelated())
        {
            m_isQueryCorrelated = true;
        }
        // Element names are unique without regard to case.
        if (io_withClause.ResolveCommonTableExpression(name->ToString(), false))
        {
            const std::vector<vireo_wstring> params(1, name->ToString());
            SETHROW(SESqlErrorException(SE_ERR_CTE_NOT_UNIQUE_IN_WITH_CLAUSE, params));
        }
        // Relinquish gives up ownership, so subQuery must not be used after this. The column names
        // and the correlation are dealt with earlier for that reason.
        io_withClause.AddCommonTableExpression(AutoPtr<AENamedRelationalExpr>(subQuery.Relinquish()));
    }

    // Collects the names in written order and applies them in a single call, so a bad entry throws
    // before the relation is changed.
    void AERelationalExprBuilder::BuildOverridenColumnNameList(PSParseNode* in_node, AENamedRelationalExpr& io_relation)
    {
        if (!IsNonTerminalOfKind(in_node, PS_NT_COLUMN_NAME_LIST))
        {
            SE_THROW_INVALID_PT(RELATIONAL_EXPR_BUILDER_FILE);
        }
        std::vector<vireo_wstring> names;
        const vireo_uint32 count = in_node->GetChildCount();
        names.reserve(count);
        for (vireo_uint32 i = 0; i < count; ++i)
        {
            PSParseNode* column = in_node->GetChild(i);
            if ((nullptr == column) || (PS_DT_IDENTIFIER != column->GetDataType()))
            {
                SE_THROW_INVALID_PT(RELATIONAL_EXPR_BUILDER_FILE);
            }
            names.push_back(column->ToString());
        }
        io_relation.OverrideColumnNames(names);
    }
}
}
