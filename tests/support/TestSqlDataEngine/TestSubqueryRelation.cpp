/*
 * Presents one or two columns of a harness table as a relation numbered from 0, on top of a real
 * ETTable scan. Open, Close, Reset, DoMove and RetrieveData first go through Enter, which counts
 * the call by name, may raise the chosen failure and then journals the call. The public counters
 * and the scan are touched only after Enter returns, so a call that raises there leaves them as
 * they were. The other calls go straight to the scan or to the column descriptions made by the
 * constructor.
 */
#include "support/TestSqlDataEngine/TestSubqueryRelation.h"

#include <stdexcept>

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace TestSqlEngine
{
    namespace
    {
        // Marks a relation of one column. Passing this value as the second column is therefore the
        // same as giving none.
        const vireo_uint16 NO_SECOND_SUBQUERY_COLUMN = 0xFFFF;
    }

    TestSubqueryRelation::TestSubqueryRelation(const RowTablePtr& in_table, vireo_uint16 in_column) :
        TestSubqueryRelation(in_table, in_column, NO_SECOND_SUBQUERY_COLUMN)
    {
    }

    TestSubqueryRelation::TestSubqueryRelation(const RowTablePtr& in_table, vireo_uint16 in_column,
                                               vireo_uint16 in_secondColumn) :
        m_table(in_table),
        m_column(in_column),
        m_secondColumn(in_secondColumn),
        m_scan(new SQLEngine::ETTable(Support::SharedPtr<SQLEngine::RURExtResultSet>(in_table.Get()), false))
    {
        // at() raises std::out_of_range for a column the table does not have, so a wrong number
        // fails here and not at the first retrieval. The name comes from the first column alone:
        // over column "a" it is "subquery(a)", with or without a second one.
        const TestColumnSpec& spec = in_table->GetColumnSpecs().at(in_column);
        m_name = "subquery(" + spec.m_name + ")";
        std::vector<TestColumnSpec> specs{ spec };
        if (NO_SECOND_SUBQUERY_COLUMN != in_secondColumn)
        {
            specs.push_back(in_table->GetColumnSpecs().at(in_secondColumn));
        }
        m_columns = MakeTestColumns("", "", m_name, specs);
    }

    void TestSubqueryRelation::Enter(const char* in_call)
    {
        // Zero stands for a name not met so far, since a name that is found has its count raised
        // to at least 2.
        int count = 0;
        for (std::pair<std::string, int>& entry : m_callCounts)
        {
            if (entry.first == in_call)
            {
                count = ++entry.second;
            }
        }
        if (0 == count)
        {
            m_callCounts.emplace_back(in_call, 1);
            count = 1;
        }
        // The count compared is the private one per name, which goes up even for the call that
        // raises. With m_throwOn "DoMove" and m_throwOnCount 3, two moves go through, the third
        // raises and the fourth goes through again, its count being 4. An empty m_raise is tested
        // for because calling it would throw std::bad_function_call.
        if ((m_throwOn == in_call) && (m_throwOnCount == count) && m_raise)
        {
            m_raise();
        }
        // Comes after the raise, so the journal holds no entry for a call that failed here.
        if (nullptr != m_journal)
        {
            m_journal->push_back(m_name + " " + in_call);
        }
    }

    TestSubqueryRelation::~TestSubqueryRelation()
    {
    }

    void TestSubqueryRelation::AcceptVisitor(SQLEngine::ETNodeVisitor* in_visitor)
    {
        in_visitor->DefaultVisit(this);
    }

    SQLEngine::ETNodeType TestSubqueryRelation::GetNodeType() const
    {
        return SQLEngine::ET_NT_TABLE;
    }

    Support::vireo_wstring TestSubqueryRelation::GetLogString() const
    {
        return Support::vireo_wstring::CreateFromUTF8(m_name);
    }

    vireo_uint32 TestSubqueryRelation::GetChildCount() const
    {
        return 0;
    }

    SQLEngine::ETNode* TestSubqueryRelation::GetChild(vireo_uint32)
    {
        throw std::logic_error(m_name + " has no children");
    }

    void TestSubqueryRelation::Open(const Context& in_context)
    {
        Enter("Open");
        ++m_opens;
        m_openContexts.push_back(in_context);
        m_scan->Open(in_context);
    }

    void TestSubqueryRelation::Close()
    {
        Enter("Close");
        ++m_closes;
        m_scan->Close();
    }

    bool TestSubqueryRelation::IsOpen() const
    {
        return m_scan->IsOpen();
    }

    void TestSubqueryRelation::Reset()
    {
        Enter("Reset");
        ++m_resets;
        m_scan->Reset();
    }

    RUR::IColumn* TestSubqueryRelation::GetColumn(vireo_uint16 in_column)
    {
        return m_columns->GetColumn(in_column);
    }

    RUR::IColumns* TestSubqueryRelation::GetColumns()
    {
        return m_columns.get();
    }

    vireo_uint16 TestSubqueryRelation::GetColumnCount()
    {
        return (NO_SECOND_SUBQUERY_COLUMN == m_secondColumn) ? 1 : 2;
    }

    bool TestSubqueryRelation::GetRowCount(vireo_uint64& out_rowCount)
    {
        return m_scan->GetRowCount(out_rowCount);
    }

    bool TestSubqueryRelation::IsOffsetSupported()
    {
        return m_scan->IsOffsetSupported();
    }

    bool TestSubqueryRelation::RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request)
    {
        Enter("RetrieveData");
        // Counted before Checked looks at the column, so a retrieval of a wrong column is
        // journaled and counted although it raises.
        ++m_retrievals;
        return m_scan->RetrieveData(Checked(in_column), io_request);
    }

    bool TestSubqueryRelation::MarkCell(vireo_uint16 in_column)
    {
        // Does not pass through Enter: marking a cell is neither journaled nor counted and cannot
        // be the chosen failure.
        return m_scan->MarkCell(Checked(in_column));
    }

    bool TestSubqueryRelation::DoMove(const SQLEngine::ETMoveRequest& in_request)
    {
        Enter("DoMove");
        // A move that finds no row counts too: reading three rows one at a time until the scan
        // answers false makes four moves.
        ++m_moves;
        return m_scan->Move(in_request);
    }

    vireo_uint16 TestSubqueryRelation::GetBookmarkSize()
    {
        return m_scan->GetBookmarkSize();
    }

    void TestSubqueryRelation::GetBookmark(unsigned char* out_bookmark)
    {
        m_scan->GetBookmark(out_bookmark);
    }

    bool TestSubqueryRelation::GotoBookmark(const unsigned char* in_bookmark)
    {
        return m_scan->GotoBookmark(in_bookmark);
    }

    // Turns this relation's column number into the table's. Made with columns 2 and 0, it gives 2
    // for column 0 and 0 for column 1; made with column 2 alone, it raises for column 1.
    vireo_uint16 TestSubqueryRelation::Checked(vireo_uint16 in_column) const
    {
        if (0 == in_column)
        {
            return m_column;
        }
        if ((1 == in_column) && (NO_SECOND_SUBQUERY_COLUMN != m_secondColumn))
        {
            return m_secondColumn;
        }
        throw std::logic_error(m_name + ": no such column");
    }
}
}
