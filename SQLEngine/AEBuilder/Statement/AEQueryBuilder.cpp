/*
 * Turns the parse tree of a query into an AEQuery node and leaves it in m_nodePtr. A tree with a
 * top-level ORDER BY gets a sort node above its relational tree, while other trees go straight
 * through AERelationalExprBuilder. The query scope carries data between the steps: the ORDER BY
 * parse nodes go in before the query is built and the resolved sort keys come out afterwards, so
 * that order must be kept.
 */
#include "SQLEngine/AEBuilder/Statement/AEQueryBuilder.h"

#include <utility>
#include <vector>

#include "SQLEngine/AEBuilder/AESortSpecListBuilder.h"
#include "SQLEngine/AEBuilder/Relational/AERelationalExprBuilder.h"
#include "SQLEngine/AETree/AESort.h"
#include "SQLEngine/AETree/AETopNSort.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/RURExt/RURExtSqlDataEngine.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const char* const QUERY_BUILDER_FILE = "AEBuilder/Statement/AEQueryBuilder";
}

namespace Vireo
{
namespace SQLEngine
{
    AEQueryBuilder::AEQueryBuilder(RURExtSqlDataEngine* in_dataEngine) : AEStatementBuilderBase(in_dataEngine)
    {
    }

    AEQueryBuilder::~AEQueryBuilder()
    {
    }

    void AEQueryBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        SharedPtr<AEQueryScope> topScope = AEQueryScope::CreateQueryScope(*GetDataEngine());
        AutoPtr<AERelationalExpr> query;
        if (PS_NT_TOP_LEVEL_SELECT_STATEMENT == in_node->GetNonTerminalType())
        {
            query = BuildTopLevelSelectStatement(*in_node, topScope);
        }
        else
        {
            // Each query block opens its own scope below the top-level one.
            AERelationalExprBuilder queryBuilder(topScope, true);
            query = queryBuilder.Build(in_node);
        }
        // Relinquish gives up the pointer so that the tree can be wrapped again under its base
        // type, AEQueryOperation, and handed to the AEQuery.
        m_nodePtr.Reset(new AEQuery(AutoPtr<AEQueryOperation>(query.Relinquish())));
        VIREO_ASSERT(!m_nodePtr.IsNull());
    }

    // Expects the query as child 0 and the ORDER BY as child 1. A query with a limit returns the
    // node from BuildTopNSortNode, and one without returns a plain AESort.
    AutoPtr<AERelationalExpr> AEQueryBuilder::BuildTopLevelSelectStatement(PSNonTerminalParseNode& in_node,
                                                                          const SharedPtr<AEQueryScope>& in_queryScope)
    {
        VIREO_ASSERT(PS_NT_TOP_LEVEL_SELECT_STATEMENT == in_node.GetNonTerminalType());
        if (2 != in_node.GetChildCount())
        {
            SE_THROW_INVALID_PT(QUERY_BUILDER_FILE);
        }
        PSParseNode* orderBy = in_node.GetChild(1);
        // The null test must come first, since the later tests dereference the node. The single
        // child required here is the sort list stored in the scope below.
        if ((nullptr == orderBy) || (PS_DT_PARENT != orderBy->GetDataType()) ||
            (PS_NT_ORDER_BY != orderBy->GetNonTerminalType()) || (1 != orderBy->GetChildCount()))
        {
            SE_THROW_INVALID_PT(QUERY_BUILDER_FILE);
        }
        // This must happen before Build, because the sort keys are resolved while the select list
        // is being built.
        in_queryScope->SetPtSortSpecList(orderBy->GetChild(0));
        in_queryScope->SetHasOrderBy(true);

        PSParseNode* queryNode = in_node.GetChild(0);
        // Passing false builds the query directly in this scope instead of one below it, so the
        // resolved keys can be read back from in_queryScope.
        AERelationalExprBuilder queryBuilder(in_queryScope, false);
        AutoPtr<AERelationalExpr> query = queryBuilder.Build(queryNode);
        VIREO_ASSERT(!query.IsNull());

        if ((PS_DT_PARENT == queryNode->GetDataType()) && (PS_NT_SELECT_STATEMENT == queryNode->GetNonTerminalType()))
        {
            PSParseNode* limit = queryNode->GetChild(1);
            VIREO_ASSERT(limit);
            // A missing limit is a node of type PS_DT_NULL, not a null pointer, which is why the
            // assertion above can demand a pointer.
            if (PS_DT_NULL != limit->GetDataType())
            {
                return AutoPtr<AERelationalExpr>(
                    BuildTopNSortNode(limit->GetAsNonTerminalParseNode(), std::move(query), in_queryScope));
            }
        }
        if (nullptr == in_queryScope->GetSortSpec())
        {
            // Only a query specification resolves the keys against its
            // select list: a statement whose outermost query is a VALUES
            // list, or a sorted sub-query, left them unresolved.
            SETHROW(SESqlErrorException(SE_ERR_INVALID_ORDER_BY_EXPR, std::vector<vireo_wstring>()));
        }
        // Taking the keys moves them out of the scope and into the AESort, so the test for
        // unresolved keys has to run before this.
        AutoPtr<std::vector<SESortSpec>> sortSpecs = in_queryScope->TakeSortSpec();
        return AutoPtr<AERelationalExpr>(
            new AESort(std::move(query), std::move(sortSpecs), in_queryScope->GetSelectItemCount()));
    }
}
}
