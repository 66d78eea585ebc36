#include "SQLEngine/RURExt/RURExtSimpleBooleanExprHandler.h"

#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Boolean/AEInPredicate.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Boolean/AENullPredicate.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AENegate.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/RURExt/RURExtResultSet.h"
#include "SQLEngine/SEUtils.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    // The literal of a literal or of a unary minus over one, else null.
    AELiteral* SimpleFilterLiteral(AEValueExpr* in_expr, bool& out_isNegated)
    {
        out_isNegated = false;
        if (AE_NT_VX_LITERAL == in_expr->GetNodeType())
        {
            return in_expr->GetAsLiteral();
        }
        if (AE_NT_VX_NEGATE == in_expr->GetNodeType())
        {
            AEValueExpr* operand = static_cast<AENegate*>(in_expr)->GetOperand();
            if ((nullptr != operand) && (AE_NT_VX_LITERAL == operand->GetNodeType()))
            {
                out_isNegated = true;
                return operand->GetAsLiteral();
            }
        }
        return nullptr;
    }

    // The one expression of a single-value row, else null.
    AEValueExpr* SingleFilterValue(AEValueList* in_list)
    {
        VIREO_ASSERT(in_list);
        if (1 != in_list->GetChildCount())
        {
            return nullptr;
        }
        AEValueExpr* value = in_list->GetChild(0)->GetAsValueExpr();
        VIREO_ASSERT(value);
        return value;
    }
}

    RURExtSimpleBooleanExprHandler::RURExtSimpleBooleanExprHandler()
    {
    }

    RURExtSimpleBooleanExprHandler::~RURExtSimpleBooleanExprHandler()
    {
    }

    bool RURExtSimpleBooleanExprHandler::PassdownComparison(AEComparison* in_node)
    {
        VIREO_ASSERT(in_node);
        VIREO_ASSERT(in_node->GetLeftOperand());
        VIREO_ASSERT(in_node->GetRightOperand());
        AEValueExpr* left = SingleFilterValue(in_node->GetLeftOperand());
        AEValueExpr* right = SingleFilterValue(in_node->GetRightOperand());
        if ((nullptr == left) || (nullptr == right))
        {
            return false;
        }
        const SEComparisonType compOp = in_node->GetComparisonOp();
        bool isNegated = false;
        RURExtColumnRef leftRef;
        RURExtColumnRef rightRef;
        if (AELiteral* literal = SimpleFilterLiteral(left, isNegated))
        {
            return GetTableColRef(right, rightRef) &&
                   PassdownSimpleComparison(rightRef, literal, isNegated, SEGetSwappedComparisonType(compOp));
        }
        if (!GetTableColRef(left, leftRef))
        {
            return false;
        }
        if (AELiteral* literal = SimpleFilterLiteral(right, isNegated))
        {
            return PassdownSimpleComparison(leftRef, literal, isNegated, compOp);
        }
        return GetTableColRef(right, rightRef) && PassdownColumnComparison(leftRef, rightRef, compOp);
    }

    bool RURExtSimpleBooleanExprHandler::PassdownInPredicate(AEInPredicate* in_node)
    {
        VIREO_ASSERT(in_node);
        VIREO_ASSERT(in_node->GetLeftOperand());
        VIREO_ASSERT(in_node->GetRightOperand());
        AEValueExpr* left = SingleFilterValue(in_node->GetLeftOperand());
        if ((nullptr == left) || (AE_NT_VALUELIST != in_node->GetRightOperand()->GetNodeType()))
        {
            return false;
        }
        AEValueList* values = in_node->GetRightOperand()->GetAsValueList();
        VIREO_ASSERT(values);
        RURExtColumnRef column;
        if (!GetTableColRef(left, column))
        {
            return false;
        }
        std::vector<InValue> entries;
        entries.reserve(values->GetChildCount());
        for (vireo_uint32 i = 0; i < values->GetChildCount(); ++i)
        {
            AEValueExpr* value = values->GetChild(i)->GetAsValueExpr();
            VIREO_ASSERT(value);
            InValue entry = { nullptr, false };
            entry.m_literal = SimpleFilterLiteral(value, entry.m_isNegated);
            if (nullptr == entry.m_literal)
            {
                return false;
            }
            entries.push_back(entry);
        }
        return PassdownSimpleInPredicate(column, entries);
    }

    bool RURExtSimpleBooleanExprHandler::PassdownNot(AENot* in_node)
    {
        VIREO_ASSERT(in_node);
        VIREO_ASSERT(in_node->GetOperand());
        if (AE_NT_BX_NULL != in_node->GetOperand()->GetNodeType())
        {
            return false;
        }
        AEValueExpr* value = SingleFilterValue(static_cast<AENullPredicate*>(in_node->GetOperand())->GetOperand());
        RURExtColumnRef column;
        return (nullptr != value) && GetTableColRef(value, column) && PassdownSimpleNullPredicate(column, false);
    }

    bool RURExtSimpleBooleanExprHandler::PassdownNullPredicate(AENullPredicate* in_node)
    {
        VIREO_ASSERT(in_node);
        AEValueExpr* value = SingleFilterValue(in_node->GetOperand());
        RURExtColumnRef column;
        return (nullptr != value) && GetTableColRef(value, column) && PassdownSimpleNullPredicate(column, true);
    }
}
}
