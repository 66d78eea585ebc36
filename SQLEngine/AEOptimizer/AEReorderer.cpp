#include "SQLEngine/AEOptimizer/AEReorderer.h"

#include <algorithm>
#include <string>
#include <utility>

#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Relational/AECrossJoin.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/AutoPtr.h"
#include "Support/Vireo.h"
#include "vireotrace.h"

using Vireo::Support::AutoPtr;
using Vireo::Support::vireo_wstring;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    const int REORDER_TRACE_LEVEL = 3;

    // A null name sorts before any other; names compare by UTF-16 code units.
    int CompareRelationNames(const vireo_wstring& in_left, const vireo_wstring& in_right)
    {
        if (in_left.IsNull() || in_right.IsNull())
        {
            return (in_left.IsNull() ? 0 : 1) - (in_right.IsNull() ? 0 : 1);
        }
        return in_left.Compare(in_right, true);
    }

    vireo_wstring RelationName(const AENamedRelationalExpr* in_relation)
    {
        vireo_wstring name;
        in_relation->GetTableName(name);
        return name;
    }

    // A larger forest first; std::stable_sort keeps the order of discovery.
    bool PairCompare(const std::pair<vireo_uint32, vireo_uint32>& in_left,
                     const std::pair<vireo_uint32, vireo_uint32>& in_right)
    {
        return in_left.second > in_right.second;
    }

    std::string RelExprVectorToString(const AEReorderer::RelExprVector& in_relations)
    {
        std::string text;
        for (const AENamedRelationalExpr* relation : in_relations)
        {
            text += RelationName(relation).GetAsUTF8() + " ->";
        }
        return text;
    }

    std::string ConditionsToString(const AEReorderer::ConditionSet& in_conditions)
    {
        std::string text;
        for (const AEReorderer::ConditionPair& pair : in_conditions)
        {
            text += " (" + pair.m_firstName.GetAsUTF8() + "," + pair.m_secondName.GetAsUTF8() + ") ";
        }
        return text;
    }

    bool ContainsRelation(const AEReorderer::RelExprVector& in_relations, const AENamedRelationalExpr* in_relation)
    {
        return in_relations.end() != std::find(in_relations.begin(), in_relations.end(), in_relation);
    }

    // The relation a comparison side names when its first value is a
    // column; null otherwise.
    AENamedRelationalExpr* ColumnRelation(AEValueList* in_side)
    {
        VIREO_ASSERT(in_side && (0 < in_side->GetChildCount()));
        AEValueExpr* value = in_side->GetValueExpr(0);
        if (AE_NT_VX_COLUMN != value->GetNodeType())
        {
            return nullptr;
        }
        AENamedRelationalExpr* relation = value->GetAsColumn()->GetNamedRelationalExpr();
        VIREO_ASSERT(relation);
        return relation;
    }

    // Grows one connected group from the first pair of io_pending into
    // io_order; the group's size.
    vireo_uint32 GrowForest(AEReorderer::ConditionSet& io_pending, AEReorderer::RelExprVector& io_order)
    {
        io_order.push_back(io_pending.begin()->m_first);
        io_order.push_back(io_pending.begin()->m_second);
        io_pending.erase(io_pending.begin());
        vireo_uint32 size = 2;
        bool appended = true;
        while (appended && !io_pending.empty())
        {
            appended = false;
            for (AEReorderer::ConditionSet::iterator it = io_pending.begin(); it != io_pending.end();)
            {
                const bool hasFirst = ContainsRelation(io_order, it->m_first);
                const bool hasSecond = ContainsRelation(io_order, it->m_second);
                if (!hasFirst && !hasSecond)
                {
                    ++it;
                    continue;
                }
                if (hasFirst != hasSecond)
                {
                    io_order.push_back(hasFirst ? it->m_second : it->m_first);
                    ++size;
                    appended = true;
                }
                it = io_pending.erase(it);
            }
        }
        return size;
    }
}

    bool AEReorderer::RelExprPairComp::operator()(const ConditionPair& in_left, const ConditionPair& in_right) const
    {
        const int first = CompareRelationNames(in_left.m_firstName, in_right.m_firstName);
        if (0 != first)
        {
            return first < 0;
        }
        return CompareRelationNames(in_left.m_secondName, in_right.m_secondName) < 0;
    }

    AEReorderer::AEReorderer(RURExtDataEngineContext& in_context) : m_context(&in_context)
    {
    }

    AEReorderer::~AEReorderer()
    {
    }

    void AEReorderer::Optimize(AEStatement* io_node)
    {
        VIREO_ASSERT(io_node);
        AETreeWalker walker(io_node);
        while (walker.HasMore())
        {
            AENode* node = walker.GetNext();
            VIREO_ASSERT(node);
            if (AE_NT_RX_SELECT == node->GetNodeType())
            {
                ReorderExpressions(*node->GetAsRelationalExpr()->GetAsSelect());
            }
        }
    }

    void AEReorderer::ReorderExpressions(AESelect& io_select)
    {
        AERelationalExpr* child = io_select.GetOperand();
        VIREO_ASSERT(child);
        if (AE_NT_RX_CROSSJOIN != child->GetNodeType())
        {
            return;
        }
        AECrossJoin* crossJoinRootNode = child->GetAsCrossJoin();
        AERelationalExpr* leftOperand = crossJoinRootNode->GetLeftOperand();
        AERelationalExpr* rightOperand = crossJoinRootNode->GetRightOperand();
        VIREO_ASSERT(leftOperand);
        VIREO_ASSERT(rightOperand);
        if ((AE_NT_RX_CROSSJOIN != leftOperand->GetNodeType()) && (AE_NT_RX_CROSSJOIN != rightOperand->GetNodeType()))
        {
            return;
        }
        AEBooleanExpr* selectCond = io_select.GetSelectCond();
        VIREO_ASSERT(selectCond);
        ConditionSet conditions;
        ConditionsOnRelExpr(*selectCond, conditions);
        if (vireo_trace_mode)
        {
            vireo_trace(REORDER_TRACE_LEVEL, __func__, __FILE__, __LINE__, "RELATIONAL EXPRESSION CONDITIONS: %s",
                        ConditionsToString(conditions).c_str());
        }
        RelExprVector relExprs;
        RelExprVector newOrder;
        BuildRelExprOrder(*crossJoinRootNode, conditions, relExprs, newOrder);
        if (vireo_trace_mode)
        {
            vireo_trace(REORDER_TRACE_LEVEL, __func__, __FILE__, __LINE__, "ORIGINAL RELATIONAL EPXRESSION ORDER: (%s)",
                        RelExprVectorToString(relExprs).c_str());
            vireo_trace(REORDER_TRACE_LEVEL, __func__, __FILE__, __LINE__, "NEW RELATIONAL EPXRESSION ORDER: (%s)",
                        RelExprVectorToString(newOrder).c_str());
        }
        Reorder(relExprs, newOrder);
    }

    void AEReorderer::ConditionsOnRelExpr(AEBooleanExpr& in_condition, ConditionSet& io_conditions)
    {
        AETreeWalker walker(&in_condition);
        while (walker.HasMore())
        {
            AENode* node = walker.GetNext();
            if (!node->IsBooleanExpr())
            {
                walker.SkipCurSubTree();
                continue;
            }
            if (AE_NT_BX_COMPARISON != node->GetNodeType())
            {
                continue;
            }
            AEComparison* comparison = node->GetAsBooleanExpr()->GetAsComparison();
            walker.SkipCurSubTree();
            AENamedRelationalExpr* leftRelExpr = ColumnRelation(comparison->GetLeftOperand());
            AENamedRelationalExpr* rightRelExpr = ColumnRelation(comparison->GetRightOperand());
            if ((nullptr == leftRelExpr) || (nullptr == rightRelExpr) || (leftRelExpr == rightRelExpr))
            {
                continue;
            }
            ConditionPair pair = { leftRelExpr, rightRelExpr, RelationName(leftRelExpr), RelationName(rightRelExpr) };
            if (CompareRelationNames(pair.m_secondName, pair.m_firstName) < 0)
            {
                std::swap(pair.m_first, pair.m_second);
                std::swap(pair.m_firstName, pair.m_secondName);
            }
            io_conditions.insert(pair);
        }
    }

    void AEReorderer::BuildRelExprOrder(AECrossJoin& in_root, const ConditionSet& in_conditions,
                                        RelExprVector& out_relExprs, RelExprVector& out_newOrder)
    {
        AETreeWalker walker(&in_root);
        while (walker.HasMore())
        {
            AENode* node = walker.GetNext();
            if (!node->IsRelationalExpr())
            {
                break;
            }
            AERelationalExpr* relExpr = node->GetAsRelationalExpr();
            if (AE_NT_RX_CROSSJOIN == relExpr->GetNodeType())
            {
                continue;
            }
            if (!relExpr->IsNamed())
            {
                break;
            }
            const AENode* parent = relExpr->GetParent();
            if ((nullptr == parent) || (AE_NT_RX_CROSSJOIN != parent->GetNodeType()))
            {
                // The relation under a PIVOT or UNPIVOT of the list is no
                // slot of the list.
                walker.SkipCurSubTree();
                continue;
            }
            out_relExprs.push_back(relExpr->GetAsNamedRelationalExpr());
        }

        ConditionSet pending;
        for (const ConditionPair& pair : in_conditions)
        {
            if (ContainsRelation(out_relExprs, pair.m_first) && ContainsRelation(out_relExprs, pair.m_second))
            {
                pending.insert(pair);
            }
        }
        if (vireo_trace_mode)
        {
            vireo_trace(REORDER_TRACE_LEVEL, __func__, __FILE__, __LINE__, "FILTERED RELATIONAL EXPRESSION CONDITIONS: %s",
                        ConditionsToString(pending).c_str());
        }

        RelExprVector tempNewRelExprOrder;
        std::vector<vireo_uint32> forestSizes;
        while (!pending.empty())
        {
            forestSizes.push_back(GrowForest(pending, tempNewRelExprOrder));
        }

        std::vector<std::pair<vireo_uint32, vireo_uint32>> indexAndForestSize;
        vireo_uint32 index = 0;
        for (vireo_uint32 size : forestSizes)
        {
            for (vireo_uint32 i = 0; i < size; ++i)
            {
                indexAndForestSize.push_back(std::make_pair(index++, size));
            }
        }
        VIREO_ASSERT(indexAndForestSize.size() == tempNewRelExprOrder.size());
        std::stable_sort(indexAndForestSize.begin(), indexAndForestSize.end(), PairCompare);

        for (const std::pair<vireo_uint32, vireo_uint32>& entry : indexAndForestSize)
        {
            out_newOrder.push_back(tempNewRelExprOrder[entry.first]);
        }
        for (AENamedRelationalExpr* relation : out_relExprs)
        {
            if (!ContainsRelation(out_newOrder, relation))
            {
                out_newOrder.push_back(relation);
            }
        }
    }

    void AEReorderer::Reorder(const RelExprVector& in_relExprs, const RelExprVector& in_newOrder)
    {
        // Every slot is checked before any relation leaves the tree, so that
        // a refusal loses nothing.
        VIREO_ASSERT(in_newOrder.size() == in_relExprs.size());
        std::vector<std::pair<AECrossJoin*, bool>> parentAndChildPos;
        for (AENamedRelationalExpr* relation : in_relExprs)
        {
            AENode* parentNode = relation->GetParent();
            AECrossJoin* parent = ((nullptr != parentNode) && (AE_NT_RX_CROSSJOIN == parentNode->GetNodeType()))
                                      ? parentNode->GetAsRelationalExpr()->GetAsCrossJoin()
                                      : nullptr;
            VIREO_ASSERT(parent);
            parentAndChildPos.push_back(std::make_pair(parent, parent->GetLeftOperand() == relation));
        }
        for (AENamedRelationalExpr* relation : in_newOrder)
        {
            VIREO_ASSERT(ContainsRelation(in_relExprs, relation));
        }

        std::vector<AutoPtr<AERelationalExpr>> newRelExprOrderOwnership;
        newRelExprOrderOwnership.reserve(in_newOrder.size());
        for (AENamedRelationalExpr* relation : in_newOrder)
        {
            AECrossJoin* parent = relation->GetParent()->GetAsRelationalExpr()->GetAsCrossJoin();
            newRelExprOrderOwnership.push_back(
                (parent->GetLeftOperand() == relation) ? parent->TakeLeftOperand() : parent->TakeRightOperand());
        }
        VIREO_ASSERT(newRelExprOrderOwnership.size() == parentAndChildPos.size());
        for (size_t i = 0; i < newRelExprOrderOwnership.size(); ++i)
        {
            AECrossJoin* parent = parentAndChildPos[i].first;
            if (parentAndChildPos[i].second)
            {
                parent->SetLeftOperand(std::move(newRelExprOrderOwnership[i]));
            }
            else
            {
                parent->SetRightOperand(std::move(newRelExprOrderOwnership[i]));
            }
        }
    }
}
}
