#include "SQLEngine/Executor/ETree/Relational/ETDummyTable.h"

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/Relational/ETBookmarkSize.h"
#include "SQLEngine/SEInvalidArgumentException.h"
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
    const char* const DUMMY_FILE = "Executor/ETree/Relational/ETDummyTable";
}

    ETDummyTable::ETDummyTable() : m_rowDelivered(false), m_isOpen(false)
    {
    }

    ETDummyTable::~ETDummyTable()
    {
    }

    void ETDummyTable::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT_MSG(in_visitor, "%s", "in_visitor");
        in_visitor->VisitDummyTable(this);
    }

    ETNodeType ETDummyTable::GetNodeType() const
    {
        return ET_NT_DUMMY_TABLE;
    }

    vireo_uint32 ETDummyTable::GetChildCount() const
    {
        return 0;
    }

    ETNode* ETDummyTable::GetChild(vireo_uint32)
    {
        SE_THROW_INVALID_OPR("GetChild", DUMMY_FILE);
    }

    vireo_wstring ETDummyTable::GetLogString() const
    {
        return vireo_wstring(L"ETDummyTable");
    }

    void ETDummyTable::Open(const Context&)
    {
        VIREO_ASSERT_MSG(!m_isOpen, "%s", "!m_isOpen");
        m_isOpen = true;
    }

    bool ETDummyTable::IsOpen() const
    {
        return m_isOpen;
    }

    void ETDummyTable::Close()
    {
        m_rowDelivered = false;
        m_isOpen = false;
    }

    void ETDummyTable::Reset()
    {
        VIREO_ASSERT_MSG(m_isOpen, "%s", "m_isOpen");
        m_rowDelivered = false;
    }

    RUR::IColumn* ETDummyTable::GetColumn(vireo_uint16)
    {
        SE_THROW_INVALID_ARG(DUMMY_FILE);
    }

    RUR::IColumns* ETDummyTable::GetColumns()
    {
        return nullptr;
    }

    vireo_uint16 ETDummyTable::GetColumnCount()
    {
        return 0;
    }

    bool ETDummyTable::GetDataNeeded(vireo_uint16)
    {
        return false;
    }

    bool ETDummyTable::GetRowCount(vireo_uint64& out_rowCount)
    {
        out_rowCount = 1;
        return true;
    }

    bool ETDummyTable::IsOffsetSupported()
    {
        return false;
    }

    bool ETDummyTable::RetrieveData(vireo_uint16, DataRequest&)
    {
        VIREO_ASSERT_MSG(m_isOpen, "%s", "m_isOpen");
        SE_THROW_INVALID_OPR("RetrieveData", DUMMY_FILE);
    }

    bool ETDummyTable::MarkCell(vireo_uint16)
    {
        VIREO_ASSERT_MSG(m_isOpen, "%s", "m_isOpen");
        SE_THROW_INVALID_OPR("MarkCell", DUMMY_FILE);
    }

    bool ETDummyTable::DoMove(const ETMoveRequest& in_request)
    {
        VIREO_ASSERT_MSG(m_isOpen, "%s", "m_isOpen");
        if (RUR::RUR_DIR_NEXT != in_request.GetDirection())
        {
            SE_THROW_INVALID_ARG(DUMMY_FILE);
        }
        if (m_rowDelivered)
        {
            return false;
        }
        m_rowDelivered = true;
        return true;
    }

    vireo_uint16 ETDummyTable::GetBookmarkSize()
    {
        return BOOKMARK_NOT_SUPPORTED;
    }

    void ETDummyTable::GetBookmark(unsigned char*)
    {
        SE_THROW_INVALID_OPR("GetBookmark", DUMMY_FILE);
    }

    bool ETDummyTable::GotoBookmark(const unsigned char*)
    {
        SE_THROW_INVALID_OPR("GotoBookmark", DUMMY_FILE);
    }
}
}
