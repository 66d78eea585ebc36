#include "SQLEngine/AETree/Statement/AECreateIndex.h"

#include "RUR/ExecutedSQLInfo.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/RURExt/RURExtResultSet.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    AECreateIndex::AECreateIndex(const vireo_wstring& in_name, const std::vector<RURExtIndexColumn>& in_columns,
                                 const vireo_wstring& in_type, bool in_isUnique,
                                 const SharedPtr<RURExtResultSet>& in_table) :
        m_name(in_name), m_columns(in_columns), m_type(in_type), m_isUnique(in_isUnique), m_table(in_table)
    {
        if (m_table.IsNull())
        {
            SE_THROW_INVALID_ARG("AETree/Statement/AECreateIndex");
        }
    }

    AECreateIndex::~AECreateIndex()
    {
    }

    void AECreateIndex::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitCreateIndex(this);
    }

    AECreateIndex* AECreateIndex::Clone() const
    {
        return new AECreateIndex(m_name, m_columns, m_type, m_isUnique, m_table);
    }

    AENodeType AECreateIndex::GetNodeType() const
    {
        return AE_NT_STMT_CREATEINDEX;
    }

    vireo_wstring AECreateIndex::GetLogString() const
    {
        return vireo_wstring(L"AECreateIndex");
    }

    AECreateIndex* AECreateIndex::GetAsCreateIndex()
    {
        return this;
    }

    const AECreateIndex* AECreateIndex::GetAsCreateIndex() const
    {
        return this;
    }

    const RUR::ExecutedSQLInfo& AECreateIndex::GetExecutedSQLInfo() const
    {
        return RUR::ExecutedSQLInfo::CREATE_INDEX;
    }

    SharedPtr<RURExtResultSet> AECreateIndex::GetTable() const
    {
        return m_table;
    }
}
}
