#ifndef VIREO_TESTS_TESTSUBQUERYRELATION_H
#define VIREO_TESTS_TESTSUBQUERYRELATION_H

#include <memory>
#include <string>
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
// predicate runs its subquery.
namespace Vireo
{
namespace TestSqlEngine
{
    class TestSubqueryRelation : public SQLEngine::ETRelationalExpr
    {
    public:
        // Column in_column of in_table; its only column is that column.
        TestSubqueryRelation(const RowTablePtr& in_table, vireo_uint16 in_column);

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
        // Column 0 only: any other raises std::logic_error.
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
        // The context of every Open, in order.
        std::vector<Context> m_openContexts;

    private:
        vireo_uint16 Checked(vireo_uint16 in_column) const;

        std::string m_name;
        RowTablePtr m_table;
        vireo_uint16 m_column;
        Support::AutoPtr<SQLEngine::ETTable> m_scan;
        std::unique_ptr<RUR::RURResultSetColumns> m_columns;
    };
}
}

#endif
