#ifndef VIREO_TESTS_TESTJOINTABLES_H
#define VIREO_TESTS_TESTJOINTABLES_H

#include <string>
#include <vector>

#include "support/TestSqlDataEngine/TestGeneratedRelation.h"
#include "support/TestSqlDataEngine/TestRowTable.h"

// The join tests' tables A(id INTEGER, k INTEGER, s WVARCHAR(20),
// t LONGVARCHAR) and B(id INTEGER, k INTEGER, s WVARCHAR(20)), filled by a
// seeded generator with duplicate and NULL keys, and relations over their
// rows that say which columns are needed and fail where a test asks.
namespace Vireo
{
namespace TestSqlEngine
{
    enum class JoinTable
    {
        A,
        B
    };

    // The columns of A or B.
    std::vector<TestColumnSpec> JoinTableColumns(JoinTable in_table);

    // in_rowCount rows of A or B from a generator seeded with in_seed: id is
    // the row number; k is drawn from 0 .. in_keyRange - 1 (so keys repeat
    // once the table is larger than the range), NULL for about one row in
    // six; s is "s" and the id (at most 20 characters); t, A's long value,
    // is GeneratedText of 0 .. in_maxLongLength bytes, NULL for about one
    // row in eight. The same arguments give the same rows on every build.
    std::vector<std::vector<TestCell>> GenerateJoinRows(JoinTable in_table, vireo_uint32 in_seed,
                                                        size_t in_rowCount, vireo_int32 in_keyRange = 5,
                                                        size_t in_maxLongLength = 300);

    // A harness table (for ETTable scans) named "A" or "B" over the rows.
    RowTablePtr MakeJoinTable(JoinTable in_table, const std::vector<std::vector<TestCell>>& in_rows);

    // A relation over stored rows as TestGeneratedRelation delivers them
    // (counters, long values in parts), a wide-character column as the
    // text's characters (ASCII) in its encoding's code units. It adds
    // per-column data-needed flags, a count of RetrieveData per column and
    // failure injection: each failure raises std::runtime_error naming
    // itself.
    class TestJoinRelation : public TestGeneratedRelation
    {
    public:
        TestJoinRelation(const std::string& in_name, const std::vector<TestColumnSpec>& in_columns,
                         const std::vector<std::vector<TestCell>>& in_rows);

        ~TestJoinRelation() override;

        // Refused ("open refused") while m_throwOnOpen is set; then as the
        // base.
        void Open(const Context& in_context) override;

        // Move number m_throwOnMove (1-based, counted from construction by
        // the base's m_moves; 0: never) raises "move refused".
        bool DoMove(const SQLEngine::ETMoveRequest& in_request) override;

        // Column m_throwOnColumn raises "retrieve refused"; every read is
        // counted in m_retrieves.
        bool RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request) override;

        // m_dataNeeded[in_column]; true for a column it does not name.
        bool GetDataNeeded(vireo_uint16 in_column) override;

        // The rows, as given.
        const std::vector<std::vector<TestCell>>& Rows() const
        {
            return m_rows;
        }

        std::vector<bool> m_dataNeeded;
        bool m_throwOnOpen = false;
        vireo_uint64 m_throwOnMove = 0;
        vireo_int32 m_throwOnColumn = -1;
        std::vector<vireo_uint64> m_retrieves;

    private:
        // Cell (row, column), a wide column's text widened into code units.
        TestCell CellAt(vireo_uint64 in_row, vireo_uint16 in_column) const;

        std::vector<std::vector<TestCell>> m_rows;
        // Per column: the bytes of a code unit of a wide-character column, 0
        // for any other column.
        std::vector<vireo_uint8> m_wideUnitBytes;
    };

    // A relation over A's or B's rows, named as the table.
    Support::AutoPtr<TestJoinRelation> MakeJoinRelation(JoinTable in_table,
                                                       const std::vector<std::vector<TestCell>>& in_rows);
}
}

#endif
