#include "SQLEngine/Executor/Materializer/ETStatementMaterializer.h"

#include <utility>

#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/Executor/ETree/Statement/ETStatement.h"
#include "SQLEngine/Executor/Materializer/ETMaterializer.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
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
        const char* const STATEMENT_DISPATCH_FILE = "Executor/Materializer/ETStatementMaterializer";

        // Clears the statement-being-materialized mark on every way out. Made
        // only once the mark is this statement's, so that a refused mark (the
        // context naming another statement) stays as it was.
        class MaterializingMark
        {
        public:
            explicit MaterializingMark(RURExtExecutorContext& in_context) : m_context(in_context)
            {
            }

            ~MaterializingMark()
            {
                m_context.SetCurrentlyMaterializingStatement(nullptr);
            }

        private:
            MaterializingMark(const MaterializingMark&) = delete;
            MaterializingMark& operator=(const MaterializingMark&) = delete;

            RURExtExecutorContext& m_context;
        };
    }

    ETStatementMaterializer::ETStatementMaterializer(ETMaterializer* in_materializer) : m_materializer(in_materializer)
    {
        if (nullptr == in_materializer)
        {
            SE_THROW_INVALID_ARG(STATEMENT_DISPATCH_FILE);
        }
    }

    ETStatementMaterializer::~ETStatementMaterializer()
    {
    }

    SharedPtr<ETStatement> ETStatementMaterializer::Materialize(AEStatement* in_aet)
    {
        if (nullptr == in_aet)
        {
            SE_THROW_INVALID_ARG(STATEMENT_DISPATCH_FILE);
        }
        RURExtExecutorContext& context = *m_materializer->GetExecutorContext();
        context.SetCurrentlyMaterializingStatement(in_aet);
        {
            MaterializingMark mark(context);
            in_aet->AcceptVisitor(*this);
        }
        VIREO_ASSERT_MSG(!m_etStatement.IsNull(), "%s", "!m_etStatement.IsNull()");
        return std::move(m_etStatement);
    }

    void ETStatementMaterializer::VisitQuery(AEQuery* in_node)
    {
        m_etStatement = m_materializer->MaterializeQuery(in_node);
    }

    void ETStatementMaterializer::VisitInsert(AEInsert* in_node)
    {
        m_etStatement = m_materializer->MaterializeInsert(in_node);
    }

    void ETStatementMaterializer::VisitInsertDefaults(AEInsertDefaults* in_node)
    {
        m_etStatement = m_materializer->MaterializeInsertDefaults(in_node);
    }

    void ETStatementMaterializer::VisitSearchedDelete(AESearchedDelete* in_node)
    {
        m_etStatement = m_materializer->MaterializeSearchedDelete(in_node);
    }

    void ETStatementMaterializer::VisitSearchedUpdate(AESearchedUpdate* in_node)
    {
        m_etStatement = m_materializer->MaterializeSearchedUpdate(in_node);
    }

    void ETStatementMaterializer::VisitSearchedUpsert(AESearchedUpsert* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        m_etStatement = m_materializer->MaterializeSearchedUpsert(in_node);
    }

    void ETStatementMaterializer::VisitModifiedRows(AEModifiedRows* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        m_etStatement = m_materializer->MaterializeModifiedRows(in_node);
    }

    void ETStatementMaterializer::VisitProcedureCall(AEProcedureCall* in_node)
    {
        m_etStatement = m_materializer->MaterializeProcedureCall(in_node);
    }

    void ETStatementMaterializer::VisitCreateIndex(AECreateIndex* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        m_etStatement = m_materializer->MaterializeCreateIndex(in_node);
    }

    void ETStatementMaterializer::VisitCreateTable(AECreateTable* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        m_etStatement = m_materializer->MaterializeCreateTable(in_node);
    }

    void ETStatementMaterializer::VisitCreateTableAsSelect(AECreateTableAsSelect* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        m_etStatement = m_materializer->MaterializeCreateTableAsSelect(in_node);
    }

    void ETStatementMaterializer::VisitDropIndex(AEDropIndex* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        m_etStatement = m_materializer->MaterializeDropIndex(in_node);
    }

    void ETStatementMaterializer::VisitDropTable(AEDropTable* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        m_etStatement = m_materializer->MaterializeDropTable(in_node);
    }

    void ETStatementMaterializer::VisitAlterTable(AEAlterTable*)
    {
        SE_THROW_INVALID_OPR("VisitAlterTable", STATEMENT_DISPATCH_FILE);
    }

    void ETStatementMaterializer::VisitCreateView(AECreateView*)
    {
        SE_THROW_INVALID_OPR("VisitCreateView", STATEMENT_DISPATCH_FILE);
    }

    void ETStatementMaterializer::VisitDropView(AEDropView*)
    {
        SE_THROW_INVALID_OPR("VisitDropView", STATEMENT_DISPATCH_FILE);
    }

    void ETStatementMaterializer::VisitGrant(AEGrant*)
    {
        SE_THROW_INVALID_OPR("VisitGrant", STATEMENT_DISPATCH_FILE);
    }

    void ETStatementMaterializer::VisitMerge(AEMerge*)
    {
        SE_THROW_INVALID_OPR("VisitMerge", STATEMENT_DISPATCH_FILE);
    }

    void ETStatementMaterializer::VisitRevoke(AERevoke*)
    {
        SE_THROW_INVALID_OPR("VisitRevoke", STATEMENT_DISPATCH_FILE);
    }

    void ETStatementMaterializer::VisitSetCatalog(AESetCatalog*)
    {
        SE_THROW_INVALID_OPR("VisitSetCatalog", STATEMENT_DISPATCH_FILE);
    }

    void ETStatementMaterializer::VisitSetSchema(AESetSchema*)
    {
        SE_THROW_INVALID_OPR("VisitSetSchema", STATEMENT_DISPATCH_FILE);
    }
}
}
