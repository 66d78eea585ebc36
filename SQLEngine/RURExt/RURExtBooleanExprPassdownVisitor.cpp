#include "SQLEngine/RURExt/RURExtBooleanExprPassdownVisitor.h"

#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/RURExt/RURExtAbstractBooleanExprHandler.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    RURExtBooleanExprPassdownVisitor::RURExtBooleanExprPassdownVisitor(RURExtAbstractBooleanExprHandler& in_handler) :
        m_handler(in_handler), m_result(false)
    {
    }

    RURExtBooleanExprPassdownVisitor::~RURExtBooleanExprPassdownVisitor()
    {
    }

    bool RURExtBooleanExprPassdownVisitor::Passdown(AEBooleanExpr* in_node)
    {
        VIREO_ASSERT(in_node);
        m_result = false;
        in_node->AcceptVisitor(*this);
        return m_result;
    }

    void RURExtBooleanExprPassdownVisitor::VisitAnd(AEAnd* in_node)
    {
        m_result = m_handler.PassdownAnd(in_node);
    }

    void RURExtBooleanExprPassdownVisitor::VisitBooleanTrue(AEBooleanTrue* in_node)
    {
        m_result = m_handler.PassdownBooleanTrue(in_node);
    }

    void RURExtBooleanExprPassdownVisitor::VisitComparison(AEComparison* in_node)
    {
        m_result = m_handler.PassdownComparison(in_node);
    }

    void RURExtBooleanExprPassdownVisitor::VisitExistsPredicate(AEExistsPredicate* in_node)
    {
        m_result = m_handler.PassdownExistsPredicate(in_node);
    }

    void RURExtBooleanExprPassdownVisitor::VisitInPredicate(AEInPredicate* in_node)
    {
        m_result = m_handler.PassdownInPredicate(in_node);
    }

    void RURExtBooleanExprPassdownVisitor::VisitLikePredicate(AELikePredicate* in_node)
    {
        m_result = m_handler.PassdownLikePredicate(in_node);
    }

    void RURExtBooleanExprPassdownVisitor::VisitNot(AENot* in_node)
    {
        m_result = m_handler.PassdownNot(in_node);
    }

    void RURExtBooleanExprPassdownVisitor::VisitNullPredicate(AENullPredicate* in_node)
    {
        m_result = m_handler.PassdownNullPredicate(in_node);
    }

    void RURExtBooleanExprPassdownVisitor::VisitOr(AEOr* in_node)
    {
        m_result = m_handler.PassdownOr(in_node);
    }

    void RURExtBooleanExprPassdownVisitor::VisitQuantifiedComparison(AEQuantifiedComparison* in_node)
    {
        m_result = m_handler.PassdownQuantifiedComparison(in_node);
    }
}
}
