#include "SQLEngine/Executor/ETree/Relational/ETIndexedTable.h"

#include "SQLEngine/Executor/ETBookmarkSource.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const INDEXED_TABLE_FILE = "ETree/Relational/ETIndexedTable";
    }

    ETIndexedTable::ETIndexedTable(SharedPtr<RURExtResultSet> in_table, AutoPtr<ETBookmarkSource> in_source,
                                   bool in_isOuterJoinExpr) :
        ETTable(in_table, in_isOuterJoinExpr),
        m_deiTable(in_table),
        m_bookmarkSource(in_source),
        m_isBookmarkSourceOpen(false)
    {
        if (m_bookmarkSource.IsNull())
        {
            SE_THROW_INVALID_ARG(INDEXED_TABLE_FILE);
        }
    }

    ETIndexedTable::~ETIndexedTable()
    {
    }

    void ETIndexedTable::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT_MSG(in_visitor, "%s", "in_visitor");
        in_visitor->VisitIndexedTable(this);
    }

    ETNodeType ETIndexedTable::GetNodeType() const
    {
        return ET_NT_INDEXED_TABLE;
    }

    vireo_uint32 ETIndexedTable::GetChildCount() const
    {
        return 1;
    }

    ETNode* ETIndexedTable::GetChild(vireo_uint32 in_index)
    {
        if (0 != in_index)
        {
            SE_THROW_INVALID_ARG(INDEXED_TABLE_FILE);
        }
        return m_bookmarkSource.Get();
    }

    vireo_wstring ETIndexedTable::GetLogString() const
    {
        return L"ETIndexedTable";
    }

    void ETIndexedTable::Open(const Context& in_context)
    {
        if (RUR::RUR_FORWARD_ONLY != in_context.GetCursorType())
        {
            SE_THROW_INVALID_ARG(INDEXED_TABLE_FILE);
        }
        // The bookmark source waits for the first move.
        ETTable::Open(Context());
    }

    void ETIndexedTable::Close()
    {
        m_deiTable->SetBookmarkSource(nullptr);
        m_bookmarkSource->Close();
        m_isBookmarkSourceOpen = false;
        ETTable::Close();
    }

    bool ETIndexedTable::GetRowCount(vireo_uint64&)
    {
        return false;
    }

    bool ETIndexedTable::IsOffsetSupported()
    {
        return false;
    }

    bool ETIndexedTable::DoMove(const ETMoveRequest& in_request)
    {
        VIREO_ASSERT_MSG(!m_deiTable.IsNull(), "%s", "!m_deiTable.IsNull()");
        if (RUR::RUR_DIR_NEXT != in_request.GetDirection())
        {
            SE_THROW_INVALID_ARG(INDEXED_TABLE_FILE);
        }
        if (!m_isBookmarkSourceOpen)
        {
            m_bookmarkSource->Open();
            m_deiTable->SetBookmarkSource(m_bookmarkSource.Get());
            m_isBookmarkSourceOpen = true;
        }
        return ETTable::DoMove(in_request);
    }
}
}
