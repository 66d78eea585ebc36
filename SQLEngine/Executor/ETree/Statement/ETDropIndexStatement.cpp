/*
 * Drops one index of a table, found by name when the statement is executed and not when it is
 * built. The statement shares ownership of the table, so the table stays alive until the drop has
 * run.
 */
#include "SQLEngine/Executor/ETree/Statement/ETDropIndexStatement.h"

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/RURExt/IIndexMetadataList.h"
#include "SQLEngine/RURExt/RURExtResultSet.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETDropIndexStatement::ETDropIndexStatement(const vireo_wstring& in_indexName, SharedPtr<RURExtResultSet> in_table,
                                               RURExtDataEngineContext* in_deContext) :
        m_indexName(in_indexName), m_table(in_table), m_deContext(in_deContext)
    {
    }

    ETDropIndexStatement::~ETDropIndexStatement()
    {
    }

    void ETDropIndexStatement::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT(in_visitor);
        in_visitor->VisitDropIndexStatement(this);
    }

    ETNodeType ETDropIndexStatement::GetNodeType() const
    {
        return ET_NT_DROP_INDEX_STATEMENT;
    }

    vireo_wstring ETDropIndexStatement::GetLogString() const
    {
        return vireo_wstring(L"ETDropIndexStatement");
    }

    void ETDropIndexStatement::DoExecuteCurrentParamSet()
    {
        const IIndexMetadata* index = m_table->GetIndexes()->GetIndexMetadata(m_indexName);
        // The look-up gives null for a name the table does not have. That case is raised as an
        // error naming the index, ahead of the drop, which works on the metadata and not on the
        // name.
        if (nullptr == index)
        {
            ThrowNamed(SE_ERR_INDEX_NOT_FOUND, m_indexName);
        }
        m_table->DropIndex(index);
    }
}
}
