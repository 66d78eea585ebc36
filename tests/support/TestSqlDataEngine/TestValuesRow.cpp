/*
 * Serves a fixed list of value nodes as a relation with exactly one row, so that tests can feed a
 * VALUES list to code that reads relations. Opening, closing, resetting and reading cells are
 * passed on to the value list, while m_moves alone tells where the cursor stands. A reader opens
 * the node, moves once onto the row, retrieves its cells, and gets false from the next move.
 */
#include "support/TestSqlDataEngine/TestValuesRow.h"

#include <stdexcept>

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "Support/vireo_number_cast.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    TestValuesRow::TestValuesRow(AutoPtr<ETValueList> in_values) :
        m_values(std::move(in_values)), m_isOpen(false), m_moves(0)
    {
        // The member is tested because the parameter has already been moved from.
        if (m_values.IsNull())
        {
            throw std::logic_error("a VALUES row needs its values");
        }
    }

    TestValuesRow::~TestValuesRow()
    {
    }

    void TestValuesRow::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        in_visitor->DefaultVisit(this);
    }

    ETNodeType TestValuesRow::GetNodeType() const
    {
        return ET_NT_TABLE_CONSTRUCTOR;
    }

    vireo_uint32 TestValuesRow::GetChildCount() const
    {
        return 1;
    }

    ETNode* TestValuesRow::GetChild(vireo_uint32 in_index)
    {
        if (0 != in_index)
        {
            throw std::logic_error("a VALUES row has one child");
        }
        return m_values.Get();
    }

    vireo_wstring TestValuesRow::GetLogString() const
    {
        return vireo_wstring(L"TestValuesRow");
    }

    void TestValuesRow::Open(const Context&)
    {
        m_values->Open();
        m_isOpen = true;
        m_moves = 0;
    }

    void TestValuesRow::Close()
    {
        // A second Close, or one without an Open, does not reach the values.
        if (m_isOpen)
        {
            m_values->Close();
            m_isOpen = false;
        }
    }

    bool TestValuesRow::IsOpen() const
    {
        return m_isOpen;
    }

    void TestValuesRow::Reset()
    {
        m_values->Reset();
        m_moves = 0;
    }

    bool TestValuesRow::DoMove(const ETMoveRequest&)
    {
        // The count stops at 2: the first move gives 1 and true, the second gives 2 and false, and
        // later moves stay at 2, so the row cannot come back without a Reset or an Open.
        if (m_moves < 2)
        {
            ++m_moves;
        }
        return 1 == m_moves;
    }

    RUR::IColumn* TestValuesRow::GetColumn(vireo_uint16)
    {
        throw std::logic_error("a VALUES row has no column descriptions");
    }

    RUR::IColumns* TestValuesRow::GetColumns()
    {
        return nullptr;
    }

    vireo_uint16 TestValuesRow::GetColumnCount()
    {
        return VIREO_NUMBER_CAST(vireo_uint16, m_values->GetChildCount());
    }

    bool TestValuesRow::GetRowCount(vireo_uint64& out_rowCount)
    {
        out_rowCount = 1;
        return true;
    }

    bool TestValuesRow::IsOffsetSupported()
    {
        return true;
    }

    bool TestValuesRow::RetrieveData(vireo_uint16 in_column, DataRequest& io_request)
    {
        // The count is 0 before the first move and 2 past the row, so cells can be read only at 1.
        if (1 != m_moves)
        {
            throw std::logic_error("a VALUES row read off its row");
        }
        return m_values->RetrieveData(in_column, io_request);
    }

    bool TestValuesRow::MarkCell(vireo_uint16 in_column)
    {
        return m_values->MarkCell(in_column);
    }

    vireo_uint16 TestValuesRow::GetBookmarkSize()
    {
        return 0;
    }

    void TestValuesRow::GetBookmark(unsigned char*)
    {
        throw std::logic_error("a VALUES row has no bookmarks");
    }

    bool TestValuesRow::GotoBookmark(const unsigned char*)
    {
        throw std::logic_error("a VALUES row has no bookmarks");
    }
}
}
