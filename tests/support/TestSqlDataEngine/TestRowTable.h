#ifndef VIREO_TESTS_TESTROWTABLE_H
#define VIREO_TESTS_TESTROWTABLE_H

#include <memory>
#include <string>
#include <vector>

#include "SQLEngine/RURExt/RURExtSimpleResultSet.h"
#include "support/TestSqlDataEngine/TestAENodes.h"
#include "support/TestSqlDataEngine/TestCatalog.h"

// A table of the engine tests' data source with rows: INTEGER and VARCHAR
// columns over a vector of rows, a 4-byte bookmark that is the row's index,
// and (when made so) the row-changing protocol of a DML target. A deleted
// row keeps its index, so that its bookmark stays valid but leads nowhere.
namespace Vireo
{
namespace TestSqlEngine
{
    // One cell: NULL, or an integer or a text as the column's type says.
    struct TestCell
    {
        bool m_isNull;
        vireo_int32 m_number;
        std::string m_text;
    };

    TestCell IntCell(vireo_int32 in_value);
    TestCell TextCell(const std::string& in_value);
    TestCell NullCell();

    class TestRowTable : public SQLEngine::RURExtSimpleResultSet, public LiveCounted<TestRowTable>
    {
    public:
        TestRowTable(const std::string& in_name, const std::vector<TestColumnSpec>& in_columns,
                     const std::vector<std::vector<TestCell>>& in_rows, bool in_acceptsChanges);

        ~TestRowTable() override;

        Support::SharedPtr<SQLEngine::RURExtResultSet> Clone() override;
        void GetCatalogName(Support::vireo_wstring& out_catalogName) override;
        void GetSchemaName(Support::vireo_wstring& out_schemaName) override;
        void GetTableName(Support::vireo_wstring& out_tableName) override;
        RUR::IColumns* GetSelectColumns() override;
        bool HasRowCount() override;

        // The current row's cell from in_offset, at most in_maxSize bytes of
        // text (-1: all); false, as nothing of it remains.
        bool RetrieveData(vireo_uint16 in_column, Support::SqlData* io_data, vireo_int32 in_offset,
                          vireo_int32 in_maxSize) override;
        using SQLEngine::RURExtSimpleResultSet::RetrieveData;

        // 4, or 0 for a table made without bookmarks.
        vireo_uint16 GetBookmarkSize() override;
        void GetBookmark(unsigned char* out_bookmark) override;
        // False for a deleted row or an index out of range.
        bool GotoBookmark(const unsigned char* in_bookmark) override;

        // Only a table that accepts changes: a new row of NULLs becomes
        // current; a cell of the current row is written; the current row is
        // deleted.
        void AppendRow() override;
        bool WriteData(vireo_uint16 in_column, Support::SqlData* in_data, vireo_int32 in_offset,
                       bool in_isDefault) override;
        void DeleteRow() override;

        // A unique index "<table>_key" over the column, ascending.
        void AddUniqueKey(vireo_uint16 in_column);

        // The columns the table was made with.
        const std::vector<TestColumnSpec>& GetColumnSpecs() const
        {
            return m_specs;
        }

        // The bookmark of a row index, as the table hands it out.
        static std::vector<unsigned char> BookmarkOf(vireo_uint32 in_row);

        std::vector<std::vector<TestCell>> m_rows;
        std::vector<bool> m_deleted;
        bool m_hasBookmarks = true;
        // Every DoReset, DoCloseCursor and the store's cursor moves, in order.
        std::vector<std::string> m_calls;

    protected:
        void DoCloseCursor() override;
        void DoReset() override;
        bool MoveToNextRow() override;

    private:
        void CheckChangesAccepted(const char* in_operation) const;
        TestCell& CurrentCell(vireo_uint16 in_column);

        std::string m_name;
        std::vector<TestColumnSpec> m_specs;
        std::unique_ptr<RUR::RURResultSetColumns> m_columns;
        bool m_acceptsChanges;
        std::vector<vireo_uint16> m_uniqueKeys;
        // The store's own cursor: the index of the current row, -1 before the first.
        vireo_int64 m_position = -1;
    };

    typedef Support::SharedPtr<TestRowTable> RowTablePtr;

    // t(a INTEGER, b VARCHAR(10)) = (1,'x'), (2,'y'), (3,NULL).
    RowTablePtr MakeRowTableT();
    // u(a INTEGER, c INTEGER) = (1,1), (1,2), (4,1).
    RowTablePtr MakeRowTableU();
    // d(k INTEGER, v VARCHAR(10)), empty; it accepts changes and has a
    // unique key over k.
    RowTablePtr MakeRowTableD();
}
}

#endif
