/*
 * Builds the relational tree for one SELECT block. The clauses are processed in the order FROM,
 * WHERE, GROUP BY, HAVING, select list with ORDER BY, because each step needs the names or the
 * aggregation state that earlier ones left in the query scope. FROM and WHERE put nodes on
 * m_nodePtr at once, whereas the grouping list, the HAVING condition and the select list wait in
 * members until it is known whether the block aggregates. Aggregate, HAVING filter, projection,
 * DISTINCT and row limit are then stacked in that order. The scope carries the current clause, the
 * collected aggregates and the sort specification between this builder and its helpers.
 */
#include "SQLEngine/AEBuilder/Relational/AEQuerySpecBuilder.h"

#include <utility>
#include <vector>

#include "SQLEngine/AEBuilder/AESortSpecListBuilder.h"
#include "SQLEngine/AEBuilder/Boolean/AEBooleanExprBuilder.h"
#include "SQLEngine/AEBuilder/Boolean/AEBooleanExprOuterRefProcessor.h"
#include "SQLEngine/AEBuilder/Boolean/AEBooleanExprProcessor.h"
#include "SQLEngine/AEBuilder/Boolean/AEWhereSearchCondBuilder.h"
#include "SQLEngine/AEBuilder/Relational/AETableRefListBuilder.h"
#include "SQLEngine/AEBuilder/Value/AEGroupListBuilder.h"
#include "SQLEngine/AEBuilder/Value/AESelectListBuilder.h"
#include "SQLEngine/AEBuilder/Value/AEValueExprBuilder.h"
#include "SQLEngine/AEBuilder/Value/AEValueExprComposer.h"
#include "SQLEngine/AEBuilder/Value/AEValueExprOuterRefProcessor.h"
#include "SQLEngine/AEManipulator/AETreeManipulator.h"
#include "SQLEngine/AETree/AESemantics.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Relational/AEAggregate.h"
#include "SQLEngine/AETree/Relational/AEDistinct.h"
#include "SQLEngine/AETree/Relational/AEDummyTable.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Relational/AETop.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AERename.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/SEDefs.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/LocalizableStringVecBuilder.h"
#include "Support/NumberConverter.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const char* const QUERY_SPEC_BUILDER_FILE = "AEBuilder/Relational/AEQuerySpecBuilder";

    // The PERCENT option of TOP.
    const Vireo::SQLEngine::PSFlagValue QUERY_SPEC_PERCENT_FLAG = static_cast<Vireo::SQLEngine::PSFlagValue>(20);

    // What DetermineExprType answers for a select list that aggregates.
    const vireo_int32 QUERY_SPEC_AGGREGATE_EXPR = 1;

    // The visible select-list columns take the 16-bit numbers below the one
    // a hidden ORDER BY key may still have; more are refused as a value list
    // refuses more than its numbers, with the count and the limit.
    void RejectVisibleColumnCount(vireo_uint32 in_count)
    {
        using namespace Vireo::SQLEngine;
        // A count equal to the limit passes. Columns are numbered from 0, so that many visible
        // ones end at the limit minus one and leave the limit itself for one hidden key, which is
        // the bound ResolveSortSpec asserts.
        if (in_count > SE_MAX_COLUMN_NUMBER)
        {
            LocalizableStringVecBuilder params(2);
            params.AddParameter(in_count).AddParameter(SE_MAX_COLUMN_NUMBER);
            SETHROW(SESqlErrorException(SE_ERR_MAX_COLUMNS_IN_SELECT_EXCEEDED, std::move(params.GetParameters())));
        }
    }

    bool IsQuerySpecNodeOfKind(Vireo::SQLEngine::PSParseNode* in_node, Vireo::SQLEngine::PSNonTerminalType in_kind)
    {
        return (Vireo::SQLEngine::PS_DT_PARENT == in_node->GetDataType()) && (in_kind == in_node->GetNonTerminalType());
    }

    // Whether the select item stands for the key: equivalent to it, or an
    // alias of an equivalent expression.
    bool SelectItemMatchesKey(const Vireo::SQLEngine::AEValueExpr& in_item, const Vireo::SQLEngine::AEValueExpr& in_key)
    {
        if (in_item.IsEquivalent(&in_key))
        {
            return true;
        }
        if (Vireo::SQLEngine::AE_NT_VX_RENAME != in_item.GetNodeType())
        {
            return false;
        }
        // The alias is looked through by one level. For SELECT a + 1 AS x ORDER BY a + 1, the item
        // is a rename whose operand equals the key, so the key is matched to x and needs no hidden
        // column.
        const Vireo::SQLEngine::AEUnaryValueExpr* rename = in_item.GetAsUnaryValueExpr();
        return rename->GetOperand()->IsEquivalent(&in_key);
    }
}

namespace Vireo
{
namespace SQLEngine
{
    AEQuerySpecBuilder::AEQuerySpecBuilder(const SharedPtr<AEQueryScope>& in_queryScope) :
        AEBuilderBaseT(in_queryScope)
    {
        if (in_queryScope.IsNull())
        {
            SE_THROW_INVALID_ARG(QUERY_SPEC_BUILDER_FILE);
        }
    }

    AEQuerySpecBuilder::~AEQuerySpecBuilder()
    {
        // The scope is shared and can outlive the builder. An aggregate list still in it, for
        // instance when an exception ended the build before ConstructNodesInMiddle took it, is
        // taken out here and released with the discarded result.
        if (nullptr != m_queryScope->GetAggrList())
        {
            m_queryScope->TakeAggrList();
        }
    }

    void AEQuerySpecBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        VIREO_ASSERT(!m_queryScope.IsNull());
        // The seven children are, in order, the quantifier, the row limit, the select list, FROM,
        // WHERE, GROUP BY and HAVING.
        if ((PS_NT_SELECT_STATEMENT != in_node->GetNonTerminalType()) || (7 != in_node->GetChildCount()))
        {
            SE_THROW_INVALID_PT(QUERY_SPEC_BUILDER_FILE);
        }
        // An omitted clause is represented by a null node, so a null pointer means a malformed
        // tree. The steps below can test with IsNull and need no pointer check of their own.
        for (vireo_uint32 i = 0; i < 7; ++i)
        {
            if (nullptr == in_node->GetChild(i))
            {
                SE_THROW_INVALID_PT(QUERY_SPEC_BUILDER_FILE);
            }
        }
        // The helpers receive the scope and not the clause, so the current clause has to be set
        // before each of them is called.
        m_queryScope->SetCurrentClause(AE_QS_FROM);
        if (IsNull(in_node->GetChild(3)))
        {
            // A SELECT without FROM still needs an operand for the nodes stacked above it, and the
            // dummy table serves as that.
            m_nodePtr.Reset(new AEDummyTable());
        }
        else
        {
            m_nodePtr = AETableRefListBuilder(m_queryScope).Build(in_node->GetChild(3));
        }
        if (!IsNull(in_node->GetChild(4)))
        {
            ProcessWhere(in_node->GetChild(4));
        }
        if (!IsNull(in_node->GetChild(5)))
        {
            ProcessGroupBy(in_node->GetChild(5), in_node->GetChild(2));
            VIREO_ASSERT(!m_groupingList.IsNull());
        }
        if (!IsNull(in_node->GetChild(6)))
        {
            ProcessHaving(in_node->GetChild(6));
        }
        PSParseNode* quantifier = in_node->GetChild(0);
        // This must be set before the select list is processed, because resolving ORDER BY keys
        // there asks the scope whether the block is DISTINCT.
        m_queryScope->SetHasDistinct(!IsNull(quantifier) && (PS_FLAG_DISTINCT == quantifier->GetFlagValue()));
        ProcessSelectList(in_node->GetChild(2));
        // The middle nodes can be built only now: HAVING, the select list and ORDER BY may each
        // contribute aggregates, and the AEAggregate takes the whole list at once.
        ConstructNodesInMiddle();
        // Naming comes before DISTINCT is added because it expects the projection to be the top
        // node; with an AEDistinct above it, the method would return without doing anything.
        NameUnnamedExpressions();
        if (m_queryScope->HasDistinct())
        {
            m_nodePtr.Reset(new AEDistinct(std::move(m_nodePtr)));
        }
        // The limit goes over DISTINCT, so a limit of 3 counts three distinct rows and not three
        // rows before duplicates are removed.
        if (!IsNull(in_node->GetChild(1)))
        {
            ProcessSelectLimit(in_node->GetChild(1));
        }
    }

    void AEQuerySpecBuilder::ProcessWhere(PSParseNode* in_whereNode)
    {
        VIREO_ASSERT(in_whereNode);
        VIREO_ASSERT(!IsNull(in_whereNode));
        if (!IsQuerySpecNodeOfKind(in_whereNode, PS_NT_WHERE_CLAUSE))
        {
            SE_THROW_INVALID_PT(QUERY_SPEC_BUILDER_FILE);
        }
        m_queryScope->SetCurrentClause(AE_QS_WHERE);
        AutoPtr<AEBooleanExpr> condition = AEWhereSearchCondBuilder(m_queryScope).Build(in_whereNode);
        if (!m_queryScope->IsTopMost())
        {
            AEBooleanExprOuterRefProcessor::Process(*condition, m_queryScope);
        }
        // The tree built so far becomes the operand of the new node, and the new node takes its
        // place in m_nodePtr. The move happens while the argument is evaluated, before Reset runs,
        // so the old tree is not destroyed. The other stacking steps work in the same way.
        m_nodePtr.Reset(new AESelect(std::move(m_nodePtr), std::move(condition)));
    }

    void AEQuerySpecBuilder::ProcessGroupBy(PSParseNode* in_groupNode, PSParseNode* in_selectList)
    {
        VIREO_ASSERT(in_groupNode);
        VIREO_ASSERT(in_selectList);
        VIREO_ASSERT(m_groupingList.IsNull());
        if (IsNull(in_selectList) || !IsQuerySpecNodeOfKind(in_groupNode, PS_NT_GROUP_BY) ||
            (1 != in_groupNode->GetChildCount()) ||
            !IsQuerySpecNodeOfKind(in_groupNode->GetChild(0), PS_NT_GROUPBY_EXPRESSION_LIST))
        {
            SE_THROW_INVALID_PT(QUERY_SPEC_BUILDER_FILE);
        }
        PSParseNode* list = in_groupNode->GetChild(0);
        // Dynamic parameters are refused on the parse tree, before any grouping expression is
        // built from it.
        AESemantics::RejectDynParamsInList(list, vireo_wstring(L"GROUP BY"));
        m_queryScope->SetCurrentClause(AE_QS_GROUP_BY);
        // The group builder also gets the select list, since a grouping item may refer to a select
        // item by its position.
        AEGroupListBuilder groupListBuilder(m_queryScope, in_selectList->GetAsNonTerminalParseNode());
        m_groupingList = groupListBuilder.Build(list);
        const std::map<unsigned, unsigned>& ordinals = groupListBuilder.GetGroupingListOrdinalReferenceMap();
        // The reference points into the local group builder, so the entries are copied before that
        // goes out of scope. ConstructNodesInMiddle needs them much later.
        m_groupingListOrdinalReferenceMap.clear();
        m_groupingListOrdinalReferenceMap.insert(ordinals.begin(), ordinals.end());
    }

    void AEQuerySpecBuilder::ProcessHaving(PSParseNode* in_havingNode)
    {
        VIREO_ASSERT(in_havingNode);
        if (!IsQuerySpecNodeOfKind(in_havingNode, PS_NT_HAVING) || (1 != in_havingNode->GetChildCount()) ||
            IsNull(in_havingNode->GetChild(0)))
        {
            SE_THROW_INVALID_PT(QUERY_SPEC_BUILDER_FILE);
        }
        m_queryScope->SetCurrentClause(AE_QS_HAVING);
        // HAVING makes the block an aggregation even without GROUP BY, in which case all rows form
        // one group. The scope must know this before the condition is built.
        m_queryScope->SetImpliedGroupBy();
        m_havingCond = AEBooleanExprBuilder(m_queryScope).Build(in_havingNode->GetChild(0));
        if (!m_queryScope->IsTopMost())
        {
            AEBooleanExprOuterRefProcessor::Process(*m_havingCond, m_queryScope);
        }
        // The processed condition stays in m_havingCond, as the aggregate it filters does not
        // exist yet.
        AEBooleanExprProcessor::Process(*m_havingCond, m_queryScope);
    }

    void AEQuerySpecBuilder::ProcessSelectList(PSParseNode* in_selListNode)
    {
        VIREO_ASSERT(in_selListNode);
        if (IsNull(in_selListNode))
        {
            SE_THROW_INVALID_PT(QUERY_SPEC_BUILDER_FILE);
        }
        m_queryScope->SetCurrentClause(AE_QS_SELECT_LIST);
        m_selectList = AESelectListBuilder(m_queryScope).Build(in_selListNode);
        const vireo_uint32 count = m_selectList->GetChildCount();
        // The check has to come before the cast to 16 bits below, which could otherwise wrap, and
        // before ORDER BY, which may append hidden keys that do not count as visible columns.
        RejectVisibleColumnCount(count);
        // This records the visible columns alone; items that ORDER BY appends later lie beyond
        // this count.
        m_queryScope->SetSelectItemCount(static_cast<vireo_uint16>(count));
        m_queryScope->SetProjectionNeeded();
        // The sort list comes from the scope, not from the children of this node. It is handled
        // before the outer reference and aggregate passes so that hidden keys appended to the
        // select list go through them as well.
        if (nullptr != m_queryScope->GetPtSortSpecList())
        {
            ProcessOrderBy(m_queryScope->GetPtSortSpecList());
        }
        if (!m_queryScope->IsTopMost())
        {
            AEValueExprOuterRefProcessor::Process(*m_selectList, m_queryScope);
        }
        // The scope already knows of aggregation, for example from HAVING, so the list can be
        // composed at once. Otherwise the list itself is examined below: SELECT COUNT(*) FROM t
        // aggregates with neither GROUP BY nor HAVING.
        if (m_queryScope->HasAggregation())
        {
            AEValueExprComposer::Compose(*m_selectList, m_queryScope);
            return;
        }
        AEColumn* column = nullptr;
        if (QUERY_SPEC_AGGREGATE_EXPR == AESemantics::DetermineExprType(*m_selectList, *m_queryScope, column))
        {
            // With no grouping in the block, a column used by a subquery in an aggregating select
            // list has no single value per result row. The error names the first such column.
            const std::vector<AEColumn*>& subQueryRefs = m_queryScope->GetSelListSubQueryColRefs();
            if (!subQueryRefs.empty())
            {
                SETHROW(SESqlErrorException(SE_ERR_NON_GROUPING_COL,
                                            std::vector<vireo_wstring>(1, AEUtils::GetQColString(subQueryRefs[0]))));
            }
            AEValueExprComposer::Compose(*m_selectList, m_queryScope);
        }
    }

    // Gives each sort key the number of a select-list column. The key builder returns the
    // expressions and the sort specifications as two lists in step, and keys it could not number
    // itself are resolved here.
    void AEQuerySpecBuilder::ProcessOrderBy(PSParseNode* in_sortSpecList)
    {
        VIREO_ASSERT(in_sortSpecList);
        if (!IsQuerySpecNodeOfKind(in_sortSpecList, PS_NT_SORT_SPECIFICATION_LIST))
        {
            SE_THROW_INVALID_PT(QUERY_SPEC_BUILDER_FILE);
        }
        m_queryScope->SetCurrentClause(AE_QS_ORDER_BY);
        AESortSpecListBuilder keyBuilder(m_queryScope, *m_selectList);
        AutoPtr<AEValueList> keys = keyBuilder.Build(in_sortSpecList);
        AutoPtr<std::vector<SESortSpec>> specs = keyBuilder.TakeSortSpecs();
        VIREO_ASSERT(!specs.IsNull());
        VIREO_ASSERT(specs->size() == keys->GetChildCount());
        for (size_t i = 0; i < specs->size(); ++i)
        {
            SESortSpec& spec = (*specs)[i];
            // A key that already has its column number is left alone; the others are searched for
            // in the select list.
            if (SE_INVALID_COLUMN_NUMBER == spec.m_colNumber)
            {
                ResolveSortSpec(spec, SharedPtr<AEValueExpr>(keys->GetValueExpr(static_cast<vireo_uint32>(i))));
                VIREO_ASSERT(SE_INVALID_COLUMN_NUMBER != spec.m_colNumber);
            }
        }
        m_queryScope->SetSortSpec(specs);
    }

    // Finds the select item equal to the key or appends the key as a hidden one. With SELECT a, b,
    // the key b gets number 1. The key c is not found, so the search stops at 2, c is appended as
    // item 2 and gets number 2. A later key equal to c then finds that item and is not added
    // again.
    void AEQuerySpecBuilder::ResolveSortSpec(SESortSpec& io_sortSpec, SharedPtr<AEValueExpr> in_expr)
    {
        VIREO_ASSERT(SE_INVALID_COLUMN_NUMBER == io_sortSpec.m_colNumber);
        if (in_expr.IsNull())
        {
            SE_THROW_INVALID_ARG(QUERY_SPEC_BUILDER_FILE);
        }
        // The count is read before anything is appended, so an unsuccessful search ends at exactly
        // the index the new item will have.
        const vireo_uint32 count = m_selectList->GetChildCount();
        vireo_uint32 position = 0;
        while ((position < count) && !SelectItemMatchesKey(*m_selectList->GetValueExpr(position), *in_expr))
        {
            ++position;
        }
        if (position == count)
        {
            // A hidden key would take part in the comparison of rows and change which of them
            // count as duplicates, so under DISTINCT the key must be in the select list.
            if (m_queryScope->HasDistinct())
            {
                SETHROW(SESqlErrorException(SE_ERR_ORDER_BY_EXPR_NOT_IN_SEL_DIST, std::vector<vireo_wstring>()));
            }
            // The operands of a set operation must agree in their columns, which an extra hidden
            // one would upset.
            if (m_queryScope->HasSetOperation())
            {
                SETHROW(SESqlErrorException(SE_ERR_ORDER_BY_EXPR_NOT_IN_SEL_LIST, std::vector<vireo_wstring>()));
            }
            m_selectList->AddNode(in_expr);
            m_queryScope->SetProjectionNeeded();
        }
        // The list refused a key past the last column number.
        VIREO_ASSERT(position <= SE_MAX_COLUMN_NUMBER);
        io_sortSpec.m_colNumber = static_cast<vireo_uint16>(position);
    }

    // Stacks the nodes that depend on aggregation: the aggregate, then the HAVING filter, then the
    // projection. The lists held in members are moved into the nodes, so this may run once per
    // build and must follow ProcessSelectList.
    void AEQuerySpecBuilder::ConstructNodesInMiddle()
    {
        if (m_queryScope->HasAggregation())
        {
            // Grouping implied by a HAVING over no aggregate leaves no list.
            AutoPtr<AEValueList> aggregates = (nullptr != m_queryScope->GetAggrList()) ? m_queryScope->TakeAggrList()
                                                                                      : AutoPtr<AEValueList>(new AEValueList());
            AutoPtr<AERelationalExpr> aggregate(new AEAggregate(std::move(m_nodePtr), std::move(m_groupingList),
                                                                m_groupingListOrdinalReferenceMap,
                                                                std::move(aggregates), m_queryScope));
            // The proxy columns are updated as soon as the aggregate exists, before the HAVING
            // condition and the select list are placed above it.
            AETreeManipulator::UpdateProxyColumns(*aggregate, *m_queryScope);
            m_nodePtr = std::move(aggregate);
            if (!m_havingCond.IsNull())
            {
                m_nodePtr.Reset(new AESelect(std::move(m_nodePtr), std::move(m_havingCond)));
            }
            m_nodePtr.Reset(new AEProject(std::move(m_nodePtr), std::move(m_selectList)));
        }
        else if (m_queryScope->IsProjectionNeeded())
        {
            m_nodePtr.Reset(new AEProject(std::move(m_nodePtr), std::move(m_selectList)));
        }
    }

    void AEQuerySpecBuilder::NameUnnamedExpressions()
    {
        // This test is also what makes the cast below valid.
        if (AE_NT_RX_PROJECT != m_nodePtr->GetNodeType())
        {
            return;
        }
        AEValueList* items = static_cast<AEProject*>(m_nodePtr.Get())->GetProjectionList();
        const vireo_uint32 count = items->GetChildCount();
        // The loop covers the whole projection list, so hidden ORDER BY keys without a name are
        // treated like the visible items.
        for (vireo_uint32 i = 0; i < count; ++i)
        {
            SharedPtr<AEValueExpr> item(items->GetValueExpr(i));
            if (!item->IsUnnamed())
            {
                continue;
            }
            if (!m_queryScope->GetUnnamedExprsAllowedInQuerySpec())
            {
                // The position is reported counting from 1: an unnamed item at index 2 is given as
                // column 3.
                SETHROW(SESqlErrorException(SE_ERR_NO_COL_NAME_SPECIFIED_RELATION_NAME_UNKNOWN,
                                            std::vector<vireo_wstring>(1, NumberConverter::ConvertUInt32ToWString(i + 1))));
            }
            // The item is wrapped and put back at its own index, so the column numbers stored in
            // the sort specification stay valid.
            items->ReplaceNode(i, SharedPtr<AEValueExpr>(new AERename(item, m_queryScope->GetNextExprColumnName())));
        }
    }

    void AEQuerySpecBuilder::ProcessSelectLimit(PSParseNode* in_selLimitNode)
    {
        VIREO_ASSERT(in_selLimitNode);
        if (IsNull(in_selLimitNode) || (PS_DT_PARENT != in_selLimitNode->GetDataType()))
        {
            SE_THROW_INVALID_PT(QUERY_SPEC_BUILDER_FILE);
        }
        const PSNonTerminalType kind = in_selLimitNode->GetNonTerminalType();
        if ((PS_NT_SELECT_LIMIT != kind) && (PS_NT_SELECT_LIMIT_SKIP != kind))
        {
            SE_THROW_INVALID_PT(QUERY_SPEC_BUILDER_FILE);
        }
        // A sorted block without a set operation leaves the limit to the
        // top-N sort its caller builds over it.
        if (m_queryScope->HasOrderBy() && !m_queryScope->HasSetOperation())
        {
            return;
        }
        // The limit expressions belong to none of the clauses, so the clause left by an earlier
        // step is cleared before they are built.
        m_queryScope->SetCurrentClause(AE_QS_NONE);
        if (2 != in_selLimitNode->GetChildCount())
        {
            SE_THROW_INVALID_PT(QUERY_SPEC_BUILDER_FILE);
        }
        if (PS_NT_SELECT_LIMIT == kind)
        {
            SharedPtr<AEValueExpr> count = AEValueExprBuilder(m_queryScope).Build(in_selLimitNode->GetChild(0));
            PSParseNode* percent = in_selLimitNode->GetChild(1);
            // A missing or null second child means a plain row count. TOP 10 PERCENT gives the
            // count 10 with isPercent true, TOP 10 the same count with false.
            const bool isPercent = (nullptr != percent) && !IsNull(percent) &&
                                   (QUERY_SPEC_PERCENT_FLAG == percent->GetFlagValue());
            m_nodePtr.Reset(new AETop(std::move(m_nodePtr), count, isPercent));
            return;
        }
        // In this form the first child is the number of rows to skip and the second the number to
        // return, with no percent option. Skipping 5 and returning 10 passes 5 and then 10 to
        // AETop.
        SharedPtr<AEValueExpr> skip = AEValueExprBuilder(m_queryScope).Build(in_selLimitNode->GetChild(0));
        SharedPtr<AEValueExpr> count = AEValueExprBuilder(m_queryScope).Build(in_selLimitNode->GetChild(1));
        m_nodePtr.Reset(new AETop(std::move(m_nodePtr), skip, count));
    }
}
}
