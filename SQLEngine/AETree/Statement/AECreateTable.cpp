#include "SQLEngine/AETree/Statement/AECreateTable.h"

#include "RUR/ExecutedSQLInfo.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/RURExt/TableSpecification.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    AECreateTable::AECreateTable(const SharedPtr<TableSpecification>& in_tableSpecification) :
        m_tableSpecification(in_tableSpecification)
    {
        VIREO_ASSERT(!m_tableSpecification.IsNull());
    }

    AECreateTable::~AECreateTable()
    {
    }

    void AECreateTable::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitCreateTable(this);
    }

    AECreateTable* AECreateTable::Clone() const
    {
        return new AECreateTable(m_tableSpecification);
    }

    AENodeType AECreateTable::GetNodeType() const
    {
        return AE_NT_STMT_CREATETABLE;
    }

    vireo_wstring AECreateTable::GetLogString() const
    {
        return vireo_wstring(L"AECreateTable");
    }

    AECreateTable* AECreateTable::GetAsCreateTable()
    {
        return this;
    }

    const AECreateTable* AECreateTable::GetAsCreateTable() const
    {
        return this;
    }

    const RUR::ExecutedSQLInfo& AECreateTable::GetExecutedSQLInfo() const
    {
        return RUR::ExecutedSQLInfo::CREATE_TABLE;
    }

    SharedPtr<TableSpecification> AECreateTable::GetTableSpecification() const
    {
        return m_tableSpecification;
    }
}
}
