#include "SQLEngine/Executor/ETree/Statement/ETCreateTableStatement.h"

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtSqlDataEngine.h"
#include "SQLEngine/RURExt/TableSpecification.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETCreateTableStatement::ETCreateTableStatement(RURExtDataEngineContext* in_deContext,
                                                   SharedPtr<TableSpecification> in_tableSpecification) :
        m_deContext(in_deContext), m_tableSpecification(in_tableSpecification)
    {
        VIREO_ASSERT_MSG(nullptr != m_deContext, "%s", "NULL != m_deContext");
        if (m_tableSpecification.IsNull())
        {
            SE_THROW_INVALID_ARG("Executor/ETree/Statement/ETCreateTableStatement");
        }
    }

    ETCreateTableStatement::~ETCreateTableStatement()
    {
    }

    void ETCreateTableStatement::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT(in_visitor);
        in_visitor->VisitCreateTableStatement(this);
    }

    ETNodeType ETCreateTableStatement::GetNodeType() const
    {
        return ET_NT_CREATE_TABLE_STATEMENT;
    }

    vireo_wstring ETCreateTableStatement::GetLogString() const
    {
        return vireo_wstring(L"ETCreateTableStatement");
    }

    void ETCreateTableStatement::DoExecuteCurrentParamSet()
    {
        RURExtSqlDataEngine& engine = *m_deContext->GetDataEngine();
        if (engine.DoesTableExist(m_tableSpecification->GetCatalog(), m_tableSpecification->GetSchema(),
                                  m_tableSpecification->GetName()))
        {
            ThrowNamed(SE_ERR_TABLE_OR_VIEW_ALREADY_EXISTS, m_tableSpecification->GetName());
        }
        engine.CreateTable(m_tableSpecification);
    }
}
}
