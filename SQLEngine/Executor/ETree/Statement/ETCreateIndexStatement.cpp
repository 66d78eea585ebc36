#include "SQLEngine/Executor/ETree/Statement/ETCreateIndexStatement.h"

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/RURExt/IIndexMetadataList.h"
#include "SQLEngine/RURExt/RURExtResultSet.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETCreateIndexStatement::ETCreateIndexStatement(const vireo_wstring& in_name,
                                                   const std::vector<RURExtIndexColumn>& in_columns,
                                                   const vireo_wstring& in_type, bool in_isUnique,
                                                   const SharedPtr<RURExtResultSet>& in_table,
                                                   RURExtDataEngineContext* in_deContext) :
        m_name(in_name),
        m_columns(in_columns),
        m_type(in_type),
        m_isUnique(in_isUnique),
        m_table(in_table),
        m_deContext(in_deContext)
    {
    }

    ETCreateIndexStatement::~ETCreateIndexStatement()
    {
    }

    void ETCreateIndexStatement::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT(in_visitor);
        in_visitor->VisitCreateIndexStatement(this);
    }

    ETNodeType ETCreateIndexStatement::GetNodeType() const
    {
        return ET_NT_CREATE_INDEX_STATEMENT;
    }

    vireo_wstring ETCreateIndexStatement::GetLogString() const
    {
        return vireo_wstring(L"ETCreateIndexStatement");
    }

    void ETCreateIndexStatement::DoExecuteCurrentParamSet()
    {
        if (nullptr != m_table->GetIndexes()->GetIndexMetadata(m_name))
        {
            ThrowNamed(SE_ERR_INDEX_ALREADY_EXISTS, m_name);
        }
        m_table->CreateIndex(m_name, m_columns, m_type, m_isUnique);
    }
}
}
