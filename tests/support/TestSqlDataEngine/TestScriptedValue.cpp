/*
 * Provides two test doubles for execution-tree nodes: a value that answers from stored rows, and a
 * relation that forwards to a real operator and notes the calls. The value's Open, Close, Reset
 * and RetrieveData first go through Enter, which numbers the call, may throw and writes the
 * journal, before other counters or the open state change. The test picks the value's row from
 * outside through m_row; retrieving doesn't advance it. The relation journals Open, Close and
 * Reset before forwarding, but a move after it, since that entry holds the answer.
 */
#include "support/TestSqlDataEngine/TestScriptedValue.h"

#include <stdexcept>
#include <utility>

#include "RUR/RURTypeUtilities.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    TestScriptedValue::TestScriptedValue(const std::string& in_name) : m_name(in_name)
    {
    }

    TestScriptedValue::~TestScriptedValue()
    {
    }

    void TestScriptedValue::AddRow(const std::string& in_bytes)
    {
        m_rows.push_back(Row{ false, in_bytes });
    }

    void TestScriptedValue::AddNullRow()
    {
        // The empty string gives RetrieveData a length of 0 to pass beside the null pointer of a
        // NULL row.
        m_rows.push_back(Row{ true, std::string() });
    }

    void TestScriptedValue::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        in_visitor->DefaultVisit(this);
    }

    ETNodeType TestScriptedValue::GetNodeType() const
    {
        return m_nodeType;
    }

    vireo_wstring TestScriptedValue::GetLogString() const
    {
        return vireo_wstring::CreateFromUTF8(m_name);
    }

    void TestScriptedValue::Enter(const char* in_call)
    {
        // The number goes up for the call that throws too, so a scripted failure strikes once:
        // with m_throwOnCall 2, Open passes, RetrieveData throws, and a repeated RetrieveData is
        // call 3 and passes. The default 0 can't match, as the count is at least 1 here.
        ++m_calls;
        if (m_calls == m_throwOnCall)
        {
            throw std::runtime_error(m_name + " refused");
        }
        // The vector belongs to the test and must outlive the calls; values given the same one
        // record their order relative to each other.
        if (nullptr != m_journal)
        {
            m_journal->push_back(m_name + " " + in_call);
        }
    }

    void TestScriptedValue::Open()
    {
        Enter("Open");
        ++m_opens;
        m_isOpen = true;
    }

    void TestScriptedValue::Close()
    {
        Enter("Close");
        ++m_closes;
        m_isOpen = false;
    }

    bool TestScriptedValue::IsOpen() const
    {
        return m_isOpen;
    }

    void TestScriptedValue::Reset()
    {
        Enter("Reset");
        ++m_resets;
    }

    bool TestScriptedValue::RetrieveData(DataRequest& io_request)
    {
        Enter("RetrieveData");
        ++m_retrievals;
        // at() throws std::out_of_range when m_row lies beyond the rows added; the retrieval is
        // counted by then.
        const Row& row = m_rows.at(m_row);
        SqlData& data = *io_request.GetSqlData();
        // The type of the target holder decides, not how the row was added.
        if (data.GetMetadata()->IsCharacterOrBinaryType())
        {
            return RUR::RURTypeUtilities::OutputVarBinaryData(row.m_isNull ? nullptr : row.m_bytes.data(),
                                                             static_cast<vireo_uint32>(row.m_bytes.size()), &data,
                                                             io_request.GetOffset(), io_request.GetMaxSize());
        }
        // Set in both cases, since a reused holder may still be NULL from the row before.
        data.SetNull(row.m_isNull);
        if (row.m_isNull)
        {
            return false;
        }
        // Checked before the copy: four bytes for an eight-byte holder would leave half of it
        // stale, and eight for four would write past its end.
        if (row.m_bytes.size() != data.GetLength())
        {
            throw std::logic_error(m_name + ": a fixed-size value of the wrong size");
        }
        std::memcpy(data.GetBuffer(), row.m_bytes.data(), row.m_bytes.size());
        return false;
    }

    TestJournaledRelation::TestJournaledRelation(AutoPtr<ETRelationalExpr> in_operator) :
        m_operator(std::move(in_operator))
    {
    }

    TestJournaledRelation::~TestJournaledRelation()
    {
    }

    void TestJournaledRelation::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        in_visitor->DefaultVisit(this);
    }

    ETNodeType TestJournaledRelation::GetNodeType() const
    {
        // Code that goes by node type takes the wrapper for the operator itself, while GetChild
        // shows one more level in the tree.
        return m_operator->GetNodeType();
    }

    vireo_wstring TestJournaledRelation::GetLogString() const
    {
        return m_operator->GetLogString();
    }

    vireo_uint32 TestJournaledRelation::GetChildCount() const
    {
        return 1;
    }

    ETNode* TestJournaledRelation::GetChild(vireo_uint32 in_index)
    {
        if (0 != in_index)
        {
            throw std::logic_error("a journaled relation has one child");
        }
        return m_operator.Get();
    }

    void TestJournaledRelation::Open(const Context& in_context)
    {
        m_journal.push_back("Open");
        ++m_opens;
        // Assigned before forwarding, so the test can read it even when the operator's Open
        // throws.
        m_lastContext = in_context;
        m_operator->Open(in_context);
    }

    void TestJournaledRelation::Close()
    {
        m_journal.push_back("Close");
        ++m_closes;
        m_operator->Close();
    }

    bool TestJournaledRelation::IsOpen() const
    {
        return m_operator->IsOpen();
    }

    void TestJournaledRelation::Reset()
    {
        m_journal.push_back("Reset");
        m_operator->Reset();
    }

    RUR::IColumn* TestJournaledRelation::GetColumn(vireo_uint16 in_column)
    {
        return m_operator->GetColumn(in_column);
    }

    RUR::IColumns* TestJournaledRelation::GetColumns()
    {
        return m_operator->GetColumns();
    }

    vireo_uint16 TestJournaledRelation::GetColumnCount()
    {
        return m_operator->GetColumnCount();
    }

    bool TestJournaledRelation::GetRowCount(vireo_uint64& out_rowCount)
    {
        return m_operator->GetRowCount(out_rowCount);
    }

    bool TestJournaledRelation::IsOffsetSupported()
    {
        return m_operator->IsOffsetSupported();
    }

    bool TestJournaledRelation::RetrieveData(vireo_uint16 in_column, DataRequest& io_request)
    {
        return m_operator->RetrieveData(in_column, io_request);
    }

    bool TestJournaledRelation::MarkCell(vireo_uint16 in_column)
    {
        return m_operator->MarkCell(in_column);
    }

    bool TestJournaledRelation::DoMove(const ETMoveRequest& in_request)
    {
        ++m_moves;
        const bool onRow = m_operator->Move(in_request);
        // An operator that throws leaves m_moves raised but no entry here.
        m_journal.push_back(onRow ? "Move true" : "Move false");
        return onRow;
    }

    vireo_uint16 TestJournaledRelation::GetBookmarkSize()
    {
        return m_operator->GetBookmarkSize();
    }

    void TestJournaledRelation::GetBookmark(unsigned char* out_bookmark)
    {
        m_operator->GetBookmark(out_bookmark);
    }

    bool TestJournaledRelation::GotoBookmark(const unsigned char* in_bookmark)
    {
        return m_operator->GotoBookmark(in_bookmark);
    }
}
}
