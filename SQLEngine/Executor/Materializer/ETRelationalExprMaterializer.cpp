#include "SQLEngine/Executor/Materializer/ETRelationalExprMaterializer.h"

#include "SQLEngine/AETree/Relational/AECommonTableExprScope.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/Executor/Materializer/ETMaterializer.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const RELATIONAL_DISPATCH_FILE = "Executor/Materializer/ETRelationalExprMaterializer";
    }

    ETRelationalExprMaterializer::ETRelationalExprMaterializer(ETMaterializer* in_materializer,
                                                               IPushDownContainer* in_container) :
        m_materializer(in_materializer), m_container(in_container)
    {
        if (nullptr == in_materializer)
        {
            SE_THROW_INVALID_ARG(RELATIONAL_DISPATCH_FILE);
        }
    }

    ETRelationalExprMaterializer::~ETRelationalExprMaterializer()
    {
    }

    AutoPtr<ETRelationalExpr> ETRelationalExprMaterializer::Materialize(AERelationalExpr* in_node)
    {
        if (nullptr == in_node)
        {
            SE_THROW_INVALID_ARG(RELATIONAL_DISPATCH_FILE);
        }
        in_node->AcceptVisitor(*this);
        VIREO_ASSERT_MSG(!m_etRelExpr.IsNull(), "%s", "!m_etRelExpr.IsNull()");
        return std::move(m_etRelExpr);
    }

    void ETRelationalExprMaterializer::VisitCommonTableExpr(AECommonTableExpr* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        SE_THROW_INVALID_OPR("VisitCommonTableExpr", RELATIONAL_DISPATCH_FILE);
    }

    void ETRelationalExprMaterializer::VisitCommonTableExprScope(AECommonTableExprScope* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        // The WITH clause is not built here: the body is the scope's result,
        // under the same container.
        in_node->GetRightOperand()->AcceptVisitor(*this);
    }

    void ETRelationalExprMaterializer::VisitAggregate(AEAggregate* in_node)
    {
        m_etRelExpr = m_materializer->MaterializeAggregate(in_node, m_container);
    }

    void ETRelationalExprMaterializer::VisitCrossJoin(AECrossJoin* in_node)
    {
        m_etRelExpr = m_materializer->MaterializeCrossJoin(in_node, m_container);
    }

    void ETRelationalExprMaterializer::VisitDistinct(AEDistinct* in_node)
    {
        m_etRelExpr = m_materializer->MaterializeDistinct(in_node, m_container);
    }

    void ETRelationalExprMaterializer::VisitDummyTable(AEDummyTable* in_node)
    {
        m_etRelExpr = m_materializer->MaterializeDummyTable(in_node, m_container);
    }

    void ETRelationalExprMaterializer::VisitExcept(AEExcept* in_node)
    {
        m_etRelExpr = m_materializer->MaterializeExcept(in_node, m_container);
    }

    void ETRelationalExprMaterializer::VisitIntersect(AEIntersect* in_node)
    {
        m_etRelExpr = m_materializer->MaterializeIntersect(in_node, m_container);
    }

    void ETRelationalExprMaterializer::VisitJoin(AEJoin* in_node)
    {
        m_etRelExpr = m_materializer->MaterializeJoin(in_node, m_container);
    }

    void ETRelationalExprMaterializer::VisitProject(AEProject* in_node)
    {
        m_etRelExpr = m_materializer->MaterializeProject(in_node, m_container);
    }

    void ETRelationalExprMaterializer::VisitNativeRelationalExpr(AENativeRelationalExpr* in_node)
    {
        m_etRelExpr = m_materializer->MaterializeNativeRelationalExpr(in_node, m_container);
    }

    void ETRelationalExprMaterializer::VisitSelect(AESelect* in_node)
    {
        m_etRelExpr = m_materializer->MaterializeSelect(in_node, m_container);
    }

    void ETRelationalExprMaterializer::VisitSort(AESort* in_node)
    {
        m_etRelExpr = m_materializer->MaterializeSort(in_node, m_container);
    }

    void ETRelationalExprMaterializer::VisitSubQuery(AESubQuery* in_node)
    {
        m_etRelExpr = m_materializer->MaterializeSubQuery(in_node, m_container);
    }

    void ETRelationalExprMaterializer::VisitTable(AETable* in_node)
    {
        m_etRelExpr = m_materializer->MaterializeTable(in_node, m_container);
    }

    void ETRelationalExprMaterializer::VisitTableConstructor(AETableConstructor* in_node)
    {
        m_etRelExpr = m_materializer->MaterializeTableConstructor(in_node, m_container);
    }

    void ETRelationalExprMaterializer::VisitTop(AETop* in_node)
    {
        m_etRelExpr = m_materializer->MaterializeTop(in_node, m_container);
    }

    void ETRelationalExprMaterializer::VisitTopNSort(AETopNSort* in_node)
    {
        m_etRelExpr = m_materializer->MaterializeTopNSort(in_node, m_container);
    }

    void ETRelationalExprMaterializer::VisitUnion(AEUnion* in_node)
    {
        m_etRelExpr = m_materializer->MaterializeUnion(in_node, m_container);
    }

    void ETRelationalExprMaterializer::VisitUnpivot(AEUnpivot* in_node)
    {
        m_etRelExpr = m_materializer->MaterializeUnpivot(in_node);
    }

    void ETRelationalExprMaterializer::VisitInsertionTable(AEInsertionTable* in_node)
    {
        m_etRelExpr = m_materializer->MaterializeInsertionTable(in_node, m_container);
    }

    void ETRelationalExprMaterializer::VisitProcedure(AEProcedure* in_node)
    {
        m_etRelExpr = m_materializer->MaterializeProcedure(in_node);
    }
}
}
