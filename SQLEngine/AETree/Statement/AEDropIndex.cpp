#include "SQLEngine/AETree/Statement/AEDropIndex.h"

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
    AEDropIndex::AEDropIndex(const vireo_wstring& in_name, const SharedPtr<RURExtResultSet>& in_table) :
        m_name(in_name), m_table(in_table)
    {
        if (m_table.IsNull())
        {
            SE_THROW_INVALID_ARG("AETree/Statement/AEDropIndex");
        }
    }

    AEDropIndex::~AEDropIndex()
    {
    }

    void AEDropIndex::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitDropIndex(this);
    }

    AEDropIndex* AEDropIndex::Clone() const
    {
        return new AEDropIndex(m_name, m_table);
    }

    AENodeType AEDropIndex::GetNodeType() const
    {
        return AE_NT_STMT_DROPINDEX;
    }

    vireo_wstring AEDropIndex::GetLogString() const
    {
        return vireo_wstring(L"AEDropIndex");
    }

    AEDropIndex* AEDropIndex::GetAsDropIndex()
    {
        return this;
    }

    const AEDropIndex* AEDropIndex::GetAsDropIndex() const
    {
        return this;
    }

    const RUR::ExecutedSQLInfo& AEDropIndex::GetExecutedSQLInfo() const
    {
        return RUR::ExecutedSQLInfo::DROP_INDEX;
    }

    SharedPtr<RURExtResultSet> AEDropIndex::GetTable() const
    {
        return m_table;
    }
}
}
