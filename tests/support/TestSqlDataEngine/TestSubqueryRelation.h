#ifndef VIREO_TESTS_TESTSUBQUERYRELATION_H
#define VIREO_TESTS_TESTSUBQUERYRELATION_H

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/Executor/ETree/Relational/ETTable.h"
#include "Support/AutoPtr.h"
#include "support/TestSqlDataEngine/TestRowTable.h"

// One column of a harness table seen as a relation of its own, what a
// subquery predicate (IN, comparison with ANY or ALL, EXISTS) takes as its
// subquery. It reads through a real ETTable over the table and counts the
// Opens, Resets and moves made on it, so that a test sees how often a
// predicate runs its subquery. It can journal its calls in order, into a
// journal it shares with the other spies of a test, and fail a chosen call;
// listeners are left to the base's Move.
namespace Vireo
{
namespace TestSqlEngine
{
    class TestSubqueryRelation : public SQLEngine::ETRelationalExpr
    {
    public:
        // Column in_column of in_table; its only column is that column.
        TestSubqueryRelation(const RowTablePtr& in_table, vireo_uint16 in_column);

        // Columns in_column and in_secondColumn of in_table, as columns 0
        // and 1.
        TestSubqueryRelation(const RowTablePtr& in_table, vireo_uint16 in_column, vireo_uint16 in_secondColumn);

        ~TestSubqueryRelation() override;

        void AcceptVisitor(SQLEngine::ETNodeVisitor* in_visitor) override;
        SQLEngine::ETNodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;
        // A leaf: GetChild raises std::logic_error.
        vireo_uint32 GetChildCount() const override;
        SQLEngine::ETNode* GetChild(vireo_uint32 in_index) override;

        void Open(const Context& in_context) override;
        void Close() override;
        bool IsOpen() const override;
        void Reset() override;

        RUR::IColumn* GetColumn(vireo_uint16 in_column) override;
        RUR::IColumns* GetColumns() override;
        vireo_uint16 GetColumnCount() override;

        bool GetRowCount(vireo_uint64& out_rowCount) override;
        bool IsOffsetSupported() override;
        // Column 0 (and 1 when made with two) only: any other raises
        // std::logic_error.
        bool RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request) override;
        bool MarkCell(vireo_uint16 in_column) override;
        bool DoMove(const SQLEngine::ETMoveRequest& in_request) override;

        vireo_uint16 GetBookmarkSize() override;
        void GetBookmark(unsigned char* out_bookmark) override;
        bool GotoBookmark(const unsigned char* in_bookmark) override;

        vireo_uint32 m_opens = 0;
        vireo_uint32 m_closes = 0;
        vireo_uint32 m_resets = 0;
        vireo_uint64 m_moves = 0;
        vireo_uint64 m_retrievals = 0;
        // The context of every Open, in order.
        std::vector<Context> m_openContexts;
        // When set: "<name> Open", "<name> Reset", "<name> DoMove",
        // "<name> RetrieveData" and "<name> Close" for each call that went
        // through, the name being "subquery(<column>)".
        std::vector<std::string>* m_journal = nullptr;
        // When set, the call of this name ("Open", "Reset", "DoMove",
        // "RetrieveData", "Close") whose count reaches m_throwOnCount (from 1)
        // runs m_raise, which throws, instead; nothing is counted or changed.
        std::string m_throwOn;
        int m_throwOnCount = 1;
        std::function<void()> m_raise;

    private:
        vireo_uint16 Checked(vireo_uint16 in_column) const;

        // Journals the call, or raises when it is the chosen one.
        void Enter(const char* in_call);

        std::string m_name;
        RowTablePtr m_table;
        vireo_uint16 m_column;
        // Past the last column when there is no second one.
        vireo_uint16 m_secondColumn;
        std::vector<std::pair<std::string, int>> m_callCounts;
        Support::AutoPtr<SQLEngine::ETTable> m_scan;
        std::unique_ptr<RUR::RURResultSetColumns> m_columns;
    };
}
}

#endif
