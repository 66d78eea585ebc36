#ifndef VIREO_TESTS_TESTGENERATEDRELATION_H
#define VIREO_TESTS_TESTGENERATEDRELATION_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "support/TestSqlDataEngine/TestCatalog.h"
#include "support/TestSqlDataEngine/TestRowTable.h"

// A relation whose rows are computed, not stored, so that tables of some
// hundred thousand rows cost no memory (the i386 build runs them too): cell
// (row, column) comes from a function. Its bookmark is the row index in 0,
// 4 or 8 bytes; what it answers for its row count before and after Open is
// scripted; it counts what was done to it.
namespace Vireo
{
namespace TestSqlEngine
{
    // What GetRowCount answers: unknown, or the count.
    struct TestRowCountAnswer
    {
        bool m_isKnown;
        vireo_uint64 m_count;
    };

    class TestGeneratedRelation : public SQLEngine::ETRelationalExpr
    {
    public:
        typedef std::function<TestCell(vireo_uint64 in_row, vireo_uint16 in_column)> CellFunction;

        // Cells are delivered as TestRowTable delivers them: an INTEGER as
        // the number, character and binary data as the text's bytes in
        // parts (offset, largest size).
        TestGeneratedRelation(const std::string& in_name, const std::vector<TestColumnSpec>& in_columns,
                              vireo_uint64 in_rowCount, CellFunction in_cells);

        ~TestGeneratedRelation() override;

        void AcceptVisitor(SQLEngine::ETNodeVisitor* in_visitor) override;
        SQLEngine::ETNodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;
        // A leaf: GetChild raises std::logic_error.
        vireo_uint32 GetChildCount() const override;
        SQLEngine::ETNode* GetChild(vireo_uint32 in_index) override;

        // Stands before the first row; remembers the context.
        void Open(const Context& in_context) override;
        void Close() override;
        bool IsOpen() const override;
        void Reset() override;

        RUR::IColumn* GetColumn(vireo_uint16 in_column) override;
        RUR::IColumns* GetColumns() override;
        vireo_uint16 GetColumnCount() override;

        // m_countBeforeOpen while not open, m_countAfterOpen while open.
        bool GetRowCount(vireo_uint64& out_rowCount) override;

        bool IsOffsetSupported() override;
        bool RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request) override;
        bool MarkCell(vireo_uint16 in_column) override;

        // Next, first and absolute (the 0-based row).
        bool DoMove(const SQLEngine::ETMoveRequest& in_request) override;

        vireo_uint16 GetBookmarkSize() override;
        void GetBookmark(unsigned char* out_bookmark) override;
        bool GotoBookmark(const unsigned char* in_bookmark) override;

        // 0, 4 or 8.
        vireo_uint16 m_bookmarkSize = 4;
        TestRowCountAnswer m_countBeforeOpen = { false, 0 };
        TestRowCountAnswer m_countAfterOpen = { false, 0 };

        vireo_uint32 m_opens = 0;
        vireo_uint32 m_closes = 0;
        vireo_uint32 m_resets = 0;
        vireo_uint64 m_moves = 0;
        vireo_uint64 m_getBookmarks = 0;
        vireo_uint64 m_gotoBookmarks = 0;
        Context m_lastContext;

    private:
        std::string m_name;
        std::vector<TestColumnSpec> m_specs;
        std::unique_ptr<RUR::RURResultSetColumns> m_columns;
        vireo_uint64 m_rowCount;
        CellFunction m_cells;
        bool m_isOpen = false;
        // The current row; m_rowCount when before the first or past the end.
        vireo_uint64 m_position;
        bool m_onRow = false;
        // A move was made since Open or Reset.
        bool m_started = false;
    };

    // The cell function of a table of (k INTEGER, v VARCHAR(16)): k runs
    // through a permutation of 0 .. rows - 1 (a multiplier prime to the row
    // count), v is "v" and k's digits.
    TestGeneratedRelation::CellFunction PermutedKeys(vireo_uint64 in_rowCount);

    // in_length bytes of text that depend on the seed, so that a cut or a
    // mix-up shows.
    std::string GeneratedText(vireo_uint64 in_seed, size_t in_length);
}
}

#endif
