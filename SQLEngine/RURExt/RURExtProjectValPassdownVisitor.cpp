/*
 * Offers a projected expression to a projection handler and reports whether the handler took it
 * whole. Passdown dispatches to the visit method for the node type, which leaves the answer in
 * m_result. When the answer is no, the columns inside the expression are passed down one by one
 * instead, so that it can be computed from them later. The handler's column map and result counter
 * are shared by the visitors that work on it, and they record where each column ends up.
 */
#include "SQLEngine/RURExt/RURExtProjectValPassdownVisitor.h"

#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Value/AEAdd.h"
#include "SQLEngine/AETree/Value/AEBooleanValueExpr.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AECountStarAggrFunction.h"
#include "SQLEngine/AETree/Value/AEDivide.h"
#include "SQLEngine/AETree/Value/AEIntervalLiteral.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEMultiply.h"
#include "SQLEngine/AETree/Value/AENegate.h"
#include "SQLEngine/AETree/Value/AENull.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AERename.h"
#include "SQLEngine/AETree/Value/AEScalarFn.h"
#include "SQLEngine/AETree/Value/AESearchedCase.h"
#include "SQLEngine/AETree/Value/AESimpleCase.h"
#include "SQLEngine/AETree/Value/AESubtract.h"
#include "SQLEngine/AETree/Value/AEValueSubQuery.h"
#include "SQLEngine/RURExt/RURExtAbstractProjectionHandler.h"
#include "SQLEngine/RURExt/RURExtAliasGetter.h"
#include "SQLEngine/RURExt/RURExtColumnRef.h"
#include "SQLEngine/RURExt/RURExtResultSet.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    RURExtProjectValPassdownVisitor::RURExtProjectValPassdownVisitor(RURExtAbstractProjectionHandler& in_handler) :
        m_handler(in_handler), m_result(false)
    {
    }

    RURExtProjectValPassdownVisitor::~RURExtProjectValPassdownVisitor()
    {
    }

    bool RURExtProjectValPassdownVisitor::Passdown(AEValueExpr* in_expr)
    {
        VIREO_ASSERT(in_expr);
        // The same visitor can be used for several expressions, so an old answer must not survive.
        // A visit that sets nothing then counts as a refusal.
        m_result = false;
        in_expr->AcceptVisitor(*this);
        if (m_result)
        {
            return true;
        }
        // The columns may have been accepted here, yet the return value stays false: it speaks of
        // the expression as a whole.
        PassdownAllColumns(in_expr);
        return false;
    }

    // Say the handler refuses A + B * A while its next result position is 0. The walk passes A at
    // position 0 and B at position 1, then skips the second A because the map already holds it.
    void RURExtProjectValPassdownVisitor::PassdownAllColumns(AEValueExpr* in_expr)
    {
        VIREO_ASSERT(in_expr);
        // A bare column has no smaller parts to offer. Returning here also ends the recursion that
        // Passdown starts for each column found below.
        if (AE_NT_VX_COLUMN == in_expr->GetNodeType())
        {
            return;
        }
        for (AETreeWalker walker(in_expr); walker.HasMore();)
        {
            AENode* node = walker.GetNext();
            if (AE_NT_VX_COLUMN != node->GetNodeType())
            {
                continue;
            }
            RURExtColumnRef ref;
            // GetTableColRef must run first, since it fills the reference whose column index is
            // then looked up.
            if (GetTableColRef(node, ref) && (0 == m_handler.m_columnMap.count(ref.GetColumnIndex())))
            {
                // A separate visitor keeps the nested answer out of this one's m_result, while the
                // effects on the map and counter still reach the common handler.
                RURExtProjectValPassdownVisitor(m_handler).Passdown(node->GetAsValueExpr());
            }
        }
    }

    void RURExtProjectValPassdownVisitor::VisitColumn(AEColumn* in_node)
    {
        RURExtColumnRef ref;
        // The map is keyed by column index alone, so a column of another table must be turned away
        // here or it could take the entry of an unrelated column.
        if (!GetTableColRef(in_node, ref) || (ref.GetTable().Get() != m_handler.m_table.Get()))
        {
            return;
        }
        m_handler.PassdownColumn(in_node, RURExtAliasGetter(in_node).Get());
        // Links the table's column index to its position in the result: with m_nextResultColumn at
        // 2, column 5 is stored as 5 -> 2 and the counter moves to 3. The map is not consulted
        // first, so a column projected twice is passed down twice and its entry holds the later
        // position.
        m_handler.m_columnMap[ref.GetColumnIndex()] = m_handler.m_nextResultColumn++;
        m_result = true;
    }

    void RURExtProjectValPassdownVisitor::VisitParameter(AEParameter* in_node)
    {
        // A varying value is not known while the statement is optimized.
        if (!in_node->ValueVariesDuringExecution())
        {
            m_result = m_handler.PassdownParameter(in_node, RURExtAliasGetter(in_node).Get());
        }
    }

    // The nested Passdown resets m_result and runs the column fallback for the operand, so its
    // return value has to be stored again. After a refusal the outer Passdown walks the same
    // columns once more, but those already in the map are skipped.
    void RURExtProjectValPassdownVisitor::VisitRename(AERename* in_node)
    {
        m_result = Passdown(in_node->GetOperand());
    }

    // As in the similar visits below, the handler gets the whole expression together with its
    // alias and must accept or refuse it as a unit. The operands are not visited one at a time,
    // and the handler's column map is left alone here.
    void RURExtProjectValPassdownVisitor::VisitAdd(AEAdd* in_node)
    {
        m_result = m_handler.PassdownAdd(in_node, RURExtAliasGetter(in_node).Get());
    }

    void RURExtProjectValPassdownVisitor::VisitBooleanValue(AEBooleanValueExpr* in_node)
    {
        m_result = m_handler.PassdownBooleanValue(in_node, RURExtAliasGetter(in_node).Get());
    }

    // COUNT(*) names no column, so after a refusal the fallback has nothing to pass down for it.
    void RURExtProjectValPassdownVisitor::VisitCountStarAggrFunction(AECountStarAggrFunction* in_node)
    {
        m_result = m_handler.PassdownCountStarAggrFunction(in_node, RURExtAliasGetter(in_node).Get());
    }


    void RURExtProjectValPassdownVisitor::VisitDivide(AEDivide* in_node)
    {
        m_result = m_handler.PassdownDivide(in_node, RURExtAliasGetter(in_node).Get());
    }

    void RURExtProjectValPassdownVisitor::VisitIntervalLiteral(AEIntervalLiteral* in_node)
    {
        m_result = m_handler.PassdownIntervalLiteral(in_node, RURExtAliasGetter(in_node).Get());
    }

    // A refused literal likewise adds no column to the projection.
    void RURExtProjectValPassdownVisitor::VisitLiteral(AELiteral* in_node)
    {
        m_result = m_handler.PassdownLiteral(in_node, RURExtAliasGetter(in_node).Get());
    }

    void RURExtProjectValPassdownVisitor::VisitMultiply(AEMultiply* in_node)
    {
        m_result = m_handler.PassdownMultiply(in_node, RURExtAliasGetter(in_node).Get());
    }


    void RURExtProjectValPassdownVisitor::VisitNegate(AENegate* in_node)
    {
        m_result = m_handler.PassdownNegate(in_node, RURExtAliasGetter(in_node).Get());
    }

    void RURExtProjectValPassdownVisitor::VisitNull(AENull* in_node)
    {
        m_result = m_handler.PassdownNull(in_node, RURExtAliasGetter(in_node).Get());
    }

    void RURExtProjectValPassdownVisitor::VisitScalarFn(AEScalarFn* in_node)
    {
        m_result = m_handler.PassdownScalarFn(in_node, RURExtAliasGetter(in_node).Get());
    }

    // After a refusal, columns used in the WHEN conditions are needed as much as those in the
    // results, and the fallback walk makes no difference between them.
    void RURExtProjectValPassdownVisitor::VisitSearchedCase(AESearchedCase* in_node)
    {
        m_result = m_handler.PassdownSearchedCase(in_node, RURExtAliasGetter(in_node).Get());
    }

    void RURExtProjectValPassdownVisitor::VisitSimpleCase(AESimpleCase* in_node)
    {
        m_result = m_handler.PassdownSimpleCase(in_node, RURExtAliasGetter(in_node).Get());
    }

    void RURExtProjectValPassdownVisitor::VisitSubtract(AESubtract* in_node)
    {
        m_result = m_handler.PassdownSubtract(in_node, RURExtAliasGetter(in_node).Get());
    }

    // If a refusal leads the walk to columns of the subquery's own tables, VisitColumn turns them
    // down, because their table is not the handler's.
    void RURExtProjectValPassdownVisitor::VisitValueSubQuery(AEValueSubQuery* in_node)
    {
        m_result = m_handler.PassdownValueSubQuery(in_node, RURExtAliasGetter(in_node).Get());
    }
}
}
