/*
 * Turns one algebra value node into its execution value expression by double dispatch. Materialize
 * calls the node's AcceptVisitor, the node calls back the Visit method for its own kind, and that
 * method asks the owning ETMaterializer for the matching expression. The result travels back
 * through the member m_etValExpr, since Visit methods return nothing. Materialize then records it
 * on the node and hands it to the caller. The one kind of node refused here is a CAST that carries
 * a FORMAT.
 */
#include "SQLEngine/Executor/Materializer/ETValueExprMaterializer.h"

#include "SQLEngine/AETree/Value/AECaseSharedValue.h"
#include "SQLEngine/AETree/Value/AECastFn.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "SQLEngine/Executor/Materializer/ETMaterializer.h"
#include "SQLEngine/SEDefs.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const VALUE_DISPATCH_FILE = "Executor/Materializer/ETValueExprMaterializer";
    }

    // Stores only the pointer, so the ETMaterializer must outlive this object. A null one is
    // refused here, because the Visit methods dereference it without a check.
    ETValueExprMaterializer::ETValueExprMaterializer(ETMaterializer* in_materializer) :
        m_materializer(in_materializer)
    {
        if (nullptr == in_materializer)
        {
            SE_THROW_INVALID_ARG(VALUE_DISPATCH_FILE);
        }
    }

    ETValueExprMaterializer::~ETValueExprMaterializer()
    {
    }

    // Gets its result through m_etValExpr, which the Visit method called during AcceptVisitor
    // fills in. An exception from that method passes straight through, and the node is then left
    // without a recorded expression.
    SharedPtr<ETValueExpr> ETValueExprMaterializer::Materialize(AEValueExpr* in_node)
    {
        if (nullptr == in_node)
        {
            SE_THROW_INVALID_ARG(VALUE_DISPATCH_FILE);
        }
        in_node->AcceptVisitor(*this);
        // A node kind whose Visit method leaves the member unset is caught here, before a null
        // expression can be recorded or returned.
        VIREO_ASSERT_MSG(!m_etValExpr.IsNull(), "%s", "!m_etValExpr.IsNull()");
        // The node receives a raw pointer while ownership goes to the caller, so the record is
        // good only as long as someone holds the returned expression. It must be made before the
        // move in the return.
        in_node->SetMaterializedExpr(m_etValExpr.Get());
        return std::move(m_etValExpr);
    }

    void ETValueExprMaterializer::VisitCastFn(AECastFn* in_node)
    {
        // Null, not empty, means "no format": FORMAT '' is a format too.
        if ((SE_FN_CAST == in_node->GetScalarFnID()) && !in_node->GetFormatString().IsNull())
        {
            SETHROW(SESqlErrorException(SESqlError(SE_ERR_CAST_FORMAT_NOT_SUPPORTED)));
        }
        // A cast without a format is an ordinary scalar function from here on; MaterializeScalarFn
        // tells CAST and CONVERT apart by their function ID.
        VisitScalarFn(in_node);
    }

    void ETValueExprMaterializer::VisitBooleanValue(AEBooleanValueExpr* in_node)
    {
        m_etValExpr = m_materializer->MaterializeBooleanValue(in_node);
    }

    void ETValueExprMaterializer::VisitAdd(AEAdd* in_node)
    {
        m_etValExpr = m_materializer->MaterializeAdd(in_node);
    }

    void ETValueExprMaterializer::VisitAggrFunction(AEAggrFunction* in_node)
    {
        m_etValExpr = m_materializer->MaterializeAggrFunction(in_node);
    }

    void ETValueExprMaterializer::VisitColumn(AEColumn* in_node)
    {
        m_etValExpr = m_materializer->MaterializeColumn(in_node);
    }

    void ETValueExprMaterializer::VisitCountStarAggrFunction(AECountStarAggrFunction* in_node)
    {
        m_etValExpr = m_materializer->MaterializeCountStarAggrFunction(in_node);
    }

    void ETValueExprMaterializer::VisitCustomAggregateFn(AECustomAggregateFn* in_node)
    {
        m_etValExpr = m_materializer->MaterializeCustomAggregateFn(in_node);
    }

    void ETValueExprMaterializer::VisitCustomScalarFn(AECustomScalarFn* in_node)
    {
        m_etValExpr = m_materializer->MaterializeCustomScalarFn(in_node);
    }

    void ETValueExprMaterializer::VisitDefault(AEDefault* in_node)
    {
        m_etValExpr = m_materializer->MaterializeDefault(in_node);
    }

    void ETValueExprMaterializer::VisitDivide(AEDivide* in_node)
    {
        m_etValExpr = m_materializer->MaterializeDivide(in_node);
    }

    void ETValueExprMaterializer::VisitLiteral(AELiteral* in_node)
    {
        m_etValExpr = m_materializer->MaterializeLiteral(in_node);
    }

    void ETValueExprMaterializer::VisitIntervalLiteral(AEIntervalLiteral* in_node)
    {
        m_etValExpr = m_materializer->MaterializeIntervalLiteral(in_node);
    }

    void ETValueExprMaterializer::VisitMultiply(AEMultiply* in_node)
    {
        m_etValExpr = m_materializer->MaterializeMultiply(in_node);
    }

    void ETValueExprMaterializer::VisitNativeValueExpr(AENativeValueExpr* in_node)
    {
        m_etValExpr = m_materializer->MaterializeNativeValue(in_node);
    }

    void ETValueExprMaterializer::VisitNegate(AENegate* in_node)
    {
        m_etValExpr = m_materializer->MaterializeNegate(in_node);
    }

    void ETValueExprMaterializer::VisitNull(AENull* in_node)
    {
        m_etValExpr = m_materializer->MaterializeNull(in_node);
    }

    // The node stands for an operand that its CASE reads in a second place, as in NULLIF(a, b),
    // where the ELSE stands for a. Materializing the operand itself gives this node the expression
    // of a, and no separate node kind exists for it at execution.
    void ETValueExprMaterializer::VisitCaseSharedValue(AECaseSharedValue* in_node)
    {
        m_etValExpr = m_materializer->MaterializeValueExpr(in_node->GetSharedValue());
    }

    void ETValueExprMaterializer::VisitParameter(AEParameter* in_node)
    {
        m_etValExpr = m_materializer->MaterializeParameter(in_node);
    }

    void ETValueExprMaterializer::VisitProxyColumn(AEProxyColumn* in_node)
    {
        m_etValExpr = m_materializer->MaterializeProxyColumn(in_node);
    }

    // The expression that comes back is that of the renamed operand, so the rename node and its
    // operand can both point at it.
    void ETValueExprMaterializer::VisitRename(AERename* in_node)
    {
        m_etValExpr = m_materializer->MaterializeRename(in_node);
    }

    void ETValueExprMaterializer::VisitScalarFn(AEScalarFn* in_node)
    {
        m_etValExpr = m_materializer->MaterializeScalarFn(in_node);
    }

    void ETValueExprMaterializer::VisitSearchedCase(AESearchedCase* in_node)
    {
        m_etValExpr = m_materializer->MaterializeSearchedCase(in_node);
    }

    // WHEN clauses are value nodes too: they arrive here one at a time while the CASE has its
    // clause list materialized.
    void ETValueExprMaterializer::VisitSearchedWhenClause(AESearchedWhenClause* in_node)
    {
        m_etValExpr = m_materializer->MaterializeSearchedWhenClause(in_node);
    }

    void ETValueExprMaterializer::VisitSimpleCase(AESimpleCase* in_node)
    {
        m_etValExpr = m_materializer->MaterializeSimpleCase(in_node);
    }

    void ETValueExprMaterializer::VisitSimpleWhenClause(AESimpleWhenClause* in_node)
    {
        m_etValExpr = m_materializer->MaterializeSimpleWhenClause(in_node);
    }

    void ETValueExprMaterializer::VisitSubtract(AESubtract* in_node)
    {
        m_etValExpr = m_materializer->MaterializeSubtract(in_node);
    }

    void ETValueExprMaterializer::VisitValueSubQuery(AEValueSubQuery* in_node)
    {
        m_etValExpr = m_materializer->MaterializeValueSubQuery(in_node);
    }
}
}
