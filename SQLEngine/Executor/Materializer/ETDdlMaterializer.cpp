#include "SQLEngine/Executor/Materializer/ETDdlMaterializer.h"

#include <utility>

#include "SQLEngine/AETree/Statement/AECreateTable.h"
#include "SQLEngine/AETree/Statement/AEDropTable.h"
#include "SQLEngine/AETree/Statement/AERowCountStatement.h"
#include "SQLEngine/Executor/ETree/Statement/ETCreateTableStatement.h"
#include "SQLEngine/Executor/ETree/Statement/ETDropTableStatement.h"
#include "SQLEngine/Executor/Materializer/ETMaterializer.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/RURExt/TableSpecification.h"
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
        const char* const DDL_MATERIALIZER_FILE = "Executor/Materializer/ETDdlMaterializer";
    }

    ETDdlMaterializer::ETDdlMaterializer(ETMaterializer& in_materializer) : m_materializer(in_materializer)
    {
    }

    ETDdlMaterializer::~ETDdlMaterializer()
    {
    }

    SharedPtr<ETStatement> ETDdlMaterializer::Materialize(AERowCountStatement& in_statement)
    {
        in_statement.AcceptVisitor(*this);
        VIREO_ASSERT_MSG(!m_etDdlStatement.IsNull(), "%s", "!m_etDdlStatement.IsNull()");
        return std::move(m_etDdlStatement);
    }

    void ETDdlMaterializer::VisitCreateIndex(AECreateIndex* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        SE_THROW_INVALID_OPR("VisitCreateIndex", DDL_MATERIALIZER_FILE);
    }

    void ETDdlMaterializer::VisitCreateTable(AECreateTable* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        m_etDdlStatement = new ETCreateTableStatement(m_materializer.GetExecutorContext()->GetDataEngineContext(),
                                                      in_node->GetTableSpecification());
    }

    void ETDdlMaterializer::VisitCreateTableAsSelect(AECreateTableAsSelect* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        SE_THROW_INVALID_OPR("VisitCreateTableAsSelect", DDL_MATERIALIZER_FILE);
    }

    void ETDdlMaterializer::VisitDropIndex(AEDropIndex* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        SE_THROW_INVALID_OPR("VisitDropIndex", DDL_MATERIALIZER_FILE);
    }

    void ETDdlMaterializer::VisitDropTable(AEDropTable* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        m_etDdlStatement = new ETDropTableStatement(in_node->GetCatalog(), in_node->GetSchema(), in_node->GetTable(),
                                                    m_materializer.GetExecutorContext()->GetDataEngineContext());
    }
}
}
