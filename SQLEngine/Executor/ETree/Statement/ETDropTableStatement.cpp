/*
 * Runs DROP TABLE as a statement node of the executor tree. The node keeps the three-part table
 * name and the engine context it is built with, and turns to the store only when a parameter set
 * is executed. Execution asks the data engine whether the table exists, raises an error if it does
 * not, and otherwise has the engine drop it.
 */
#include "SQLEngine/Executor/ETree/Statement/ETDropTableStatement.h"

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtSqlDataEngine.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        // The engine's only drop option.
        const RURExtTableDropOption DROP_OPTION = static_cast<RURExtTableDropOption>(2);
    }

    ETDropTableStatement::ETDropTableStatement(const vireo_wstring& in_catalog, const vireo_wstring& in_schema,
                                               const vireo_wstring& in_table, RURExtDataEngineContext* in_deContext) :
        m_catalog(in_catalog), m_schema(in_schema), m_table(in_table), m_deContext(in_deContext)
    {
        VIREO_ASSERT_MSG(nullptr != m_deContext, "%s", "NULL != m_deContext");
    }

    ETDropTableStatement::~ETDropTableStatement()
    {
    }

    void ETDropTableStatement::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT(in_visitor);
        in_visitor->VisitDropTableStatement(this);
    }

    ETNodeType ETDropTableStatement::GetNodeType() const
    {
        return ET_NT_DROP_TABLE_STATEMENT;
    }

    vireo_wstring ETDropTableStatement::GetLogString() const
    {
        return vireo_wstring(L"ETDropTableStatement");
    }

    void ETDropTableStatement::DoExecuteCurrentParamSet()
    {
        RURExtSqlDataEngine& engine = *m_deContext->GetDataEngine();
        // Tested on each run, not at construction, so a table that is gone by then, say dropped by
        // an earlier parameter set, ends in the not-found error and never reaches DropTable.
        if (!engine.DoesTableExist(m_catalog, m_schema, m_table))
        {
            // The error carries the table part of the name alone, without catalog and schema.
            ThrowNamed(SE_ERR_TABLE_OR_VIEW_NOT_FOUND, m_table);
        }
        engine.DropTable(m_catalog, m_schema, m_table, DROP_OPTION);
    }
}
}
