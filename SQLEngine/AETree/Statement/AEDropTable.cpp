#include "SQLEngine/AETree/Statement/AEDropTable.h"

#include "RUR/ExecutedSQLInfo.h"
#include "SQLEngine/AETree/AENodeVisitor.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    AEDropTable::AEDropTable(const vireo_wstring& in_catalog, const vireo_wstring& in_schema,
                             const vireo_wstring& in_table) :
        m_catalog(in_catalog), m_schema(in_schema), m_table(in_table)
    {
    }

    AEDropTable::~AEDropTable()
    {
    }

    void AEDropTable::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitDropTable(this);
    }

    AEDropTable* AEDropTable::Clone() const
    {
        return new AEDropTable(m_catalog, m_schema, m_table);
    }

    AENodeType AEDropTable::GetNodeType() const
    {
        return AE_NT_STMT_DROPTABLE;
    }

    vireo_wstring AEDropTable::GetLogString() const
    {
        return vireo_wstring(L"AEDropTable");
    }

    AEDropTable* AEDropTable::GetAsDropTable()
    {
        return this;
    }

    const AEDropTable* AEDropTable::GetAsDropTable() const
    {
        return this;
    }

    const RUR::ExecutedSQLInfo& AEDropTable::GetExecutedSQLInfo() const
    {
        return RUR::ExecutedSQLInfo::DROP_TABLE;
    }
}
}
