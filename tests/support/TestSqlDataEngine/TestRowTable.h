#ifndef VIREO_TESTS_TESTROWTABLE_H
#define VIREO_TESTS_TESTROWTABLE_H

#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "SQLEngine/RURExt/ColumnSortOrder.h"
#include "SQLEngine/RURExt/RURExtSimpleResultSet.h"
#include "SQLEngine/SEDefs.h"
#include "support/TestSqlDataEngine/TestAENodes.h"
#include "support/TestSqlDataEngine/TestCatalog.h"

// A table of the engine tests' data source with rows: columns of any
// TestColumnSpec type over a vector of rows, a 4- or 8-byte bookmark that is
// the row's index, and (when made so) the row-changing protocol of a DML
// target. A deleted row keeps its index, so that its bookmark stays valid but
// leads nowhere.
namespace Vireo
{
namespace TestSqlEngine
{
    // One cell: NULL, or an integer or a text as the column's type says. A
    // signed INTEGER column takes the number; a CHAR, VARCHAR, LONGVARCHAR,
    // BINARY, VARBINARY or LONGVARBINARY column takes its bytes as the text;
    // every other column (DATE, TIME, TIMESTAMP, REAL, DOUBLE, NUMERIC,
    // DECIMAL, intervals, unsigned integers, wide characters ...) takes its
    // value as text ("2024-02-29", "123.45", "-3", UTF-8 for wide
    // characters), which the table converts into the column's SqlData type.
    struct TestCell
    {
        bool m_isNull;
        vireo_int32 m_number;
        std::string m_text;
    };

    TestCell IntCell(vireo_int32 in_value);
    TestCell TextCell(const std::string& in_value);
    TestCell NullCell();

    // The order of two cells of a column of the type: an INTEGER by number,
    // any other by its text's bytes; NULL sorts before every value.
    int CompareTestCells(const TestCell& in_left, const TestCell& in_right, vireo_int16 in_sqlType);

    // Whether an order CompareTestCells gave satisfies the comparison.
    bool TestOrderSatisfies(int in_order, SQLEngine::SEComparisonType in_op);

    // Copies what a request asks for of a value of in_size bytes: from
    // in_offset, at most in_maxSize bytes (-1: all). True while bytes remain
    // after those delivered.
    bool DeliverTestPiece(const void* in_bytes, size_t in_size, Support::SqlData& io_data, vireo_int32 in_offset,
                          vireo_int32 in_maxSize);

    class TestRowTableCodec;
    class TestIndex;
    class TestIndexJournal;
    struct TestIndexTally;
    class TestUseableIndexMetadata;

    // A clone of a table that accepts changes is a cursor of its own over the
    // same rows and journals (m_rows, m_deleted, m_calls, m_dmlJournal of the
    // table cloned), so that a statement run on a cloned tree changes the
    // table a test added; a clone of a read-only table copies them.
    //
    // The cursors of one table may run on several threads (the connections
    // of the engine's test driver): each operation holds the lock the table
    // shares with its cursors, and a cursor takes and drops its reference to
    // the table under it. A row appended by one cursor is read by the others
    // (scans, indexes, bookmarks, the row count) only once it is finished.
    class TestRowTable : public SQLEngine::RURExtSimpleResultSet, public LiveCounted<TestRowTable>
    {
    public:
        TestRowTable(const std::string& in_name, const std::vector<TestColumnSpec>& in_columns,
                     const std::vector<std::vector<TestCell>>& in_rows, bool in_acceptsChanges);

        ~TestRowTable() override;

        Support::SharedPtr<SQLEngine::RURExtResultSet> Clone() override;

        // What the data engine hands out for an open of this table: the
        // table itself while nothing but its owners holds it (so that a test
        // reads what a statement did on the table it added), else a cursor of
        // its own from Clone, as a store opens a table once per reference. A
        // self-join or a UNION of the table with itself reads both sides whole.
        Support::SharedPtr<SQLEngine::RURExtResultSet> OpenCursor();

        void GetCatalogName(Support::vireo_wstring& out_catalogName) override;
        void GetSchemaName(Support::vireo_wstring& out_schemaName) override;
        void GetTableName(Support::vireo_wstring& out_tableName) override;
        RUR::IColumns* GetSelectColumns() override;

        // m_hasRowCount; the count is that of the rows not deleted.
        bool HasRowCount() override;
        vireo_int32 GetRowCount() override;
        using SQLEngine::RURExtSimpleResultSet::GetRowCount;

        // m_offsetSupported; moves stay those of the base either way.
        bool IsOffsetSupported() override;

        // Journaled as "SetCursorType <type>", then the base's check.
        void SetCursorType(RUR::RURCursorType in_cursorType) override;

        // The current row's cell in the column's SqlData type. A character
        // or binary value (wide ones included) is delivered from byte
        // in_offset, at most in_maxSize bytes (-1: all), and the answer is
        // true while bytes remain after those; any other value is delivered
        // whole and the answer is false. A text that does not convert
        // exactly into the column's type raises std::logic_error.
        bool RetrieveData(vireo_uint16 in_column, Support::SqlData* io_data, vireo_int32 in_offset,
                          vireo_int32 in_maxSize) override;
        using SQLEngine::RURExtSimpleResultSet::RetrieveData;

        // m_bookmarkSize, or 0 for a table made without bookmarks.
        vireo_uint16 GetBookmarkSize() override;
        void GetBookmark(unsigned char* out_bookmark) override;
        // False for a deleted row or an index out of range; either way
        // journaled in m_indexJournal.
        bool GotoBookmark(const unsigned char* in_bookmark) override;

        // Only a table that accepts changes: a new row of NULLs becomes
        // current (a scan under way goes on from its row once the new one
        // is finished); a cell of the current row is written (a converted
        // column's as the value's text; a default as NULL); the current row
        // is deleted. A CHAR, VARCHAR, BINARY or VARBINARY value longer than
        // the column's length (in bytes, or in characters where the column
        // states its octet length, TestColumnSpec::m_octetLength) keeps only
        // what fits, and WriteData answers true (truncated). Each of them, and the batch protocol below, is
        // journaled in m_dmlJournal.
        void AppendRow() override;
        bool WriteData(vireo_uint16 in_column, Support::SqlData* in_data, vireo_int32 in_offset,
                       bool in_isDefault) override;
        void DeleteRow() override;

        // The batch protocol, journaled; the columns must be none, as the
        // base asks, unless m_changedRows (of the store) is not REFUSED. Ending a batch drops (marks deleted) every row
        // appended in it whose OnFinishRowUpdate never came, as a store
        // drops a row it could not complete.
        void OnStartDMLBatch(DMLType in_type, vireo_uint32 in_rowCount,
                             const std::vector<vireo_uint16>& in_columns) override;
        using SQLEngine::RURExtSimpleResultSet::OnStartDMLBatch;
        void OnStartRowUpdate() override;
        void OnFinishRowUpdate() override;
        void OnFinishDMLBatch() override;

        // With m_changedRows RETURNED, a batch that asked for columns ends
        // with a read-only table "changed" of those columns over the rows it
        // appended (and finished), updated or deleted, in the order first
        // touched; with NONE it returns nothing; otherwise as the base.
        void OnFinishDMLBatch(Support::AutoPtr<RUR::IResult>& out_result) override;

        // The values of the rows not deleted, in row order, each row's cells
        // joined by "|" (an INTEGER in decimal, NULL as "-").
        std::vector<std::string> LiveRows() const;

        // Whether this cursor may read the store's row: it is there, not
        // deleted, and finished unless this cursor appended it.
        bool IsReadable(size_t in_row) const;

        // What the column's SqlData holds of the cell, as RetrieveData
        // delivers it whole: the 4 bytes of a signed INTEGER, the bytes of a
        // character or binary value (wide characters in the column's
        // encoding), one value of the column's value class for any other
        // type; nothing for NULL.
        std::vector<unsigned char> ValueBytesOf(vireo_uint16 in_column, const TestCell& in_cell);

        // The lock of the table and its cursors.
        std::recursive_mutex& GetLock() const
        {
            return *m_lock;
        }

        // The same, kept alive by the caller: it outlives the table.
        std::shared_ptr<std::recursive_mutex> ShareLock() const
        {
            return m_lock;
        }

        // Journaled in m_dmlJournal as "CreateIndex(<name>, <n> columns,
        // <type>, <unique 0/1>)" and "DropIndex(<name>)". The store gains a
        // seekable index over the named columns (their sort orders and the
        // unique flag kept), as AddUseableIndex makes, that takes every
        // condition kind and NULL seeks on each key column and partial keys,
        // and produces table bookmarks when the table has them; or it loses
        // the index of that name.
        void CreateIndex(const Support::vireo_wstring& in_name, std::vector<SQLEngine::RURExtIndexColumn>& in_columns,
                         const Support::vireo_wstring& in_type, bool in_isUnique) override;
        void DropIndex(const SQLEngine::IIndexMetadata* in_index) override;

        // A unique index "<table>_key" over the column, ascending.
        void AddUniqueKey(vireo_uint16 in_column);

        // A seekable index over the named columns, ascending, in GetIndexes;
        // a clone has a copy of it, switches included.
        TestUseableIndexMetadata& AddUseableIndex(const std::string& in_name,
                                                  const std::vector<std::string>& in_keyColumns);

        // A TestIndex over the store's rows, for a description this table
        // added (recorded in m_openedIndexes and, with the flags, in
        // m_indexJournal); for any other, the base's refusal.
        Support::AutoPtr<SQLEngine::RURExtIndex> OpenIndex(const SQLEngine::IUseableIndexMetadata* in_index,
                                                           bool in_flag1, bool in_flag2) override;

        // The table whose rows and journals these are: this one, or for a
        // clone of a writable table the table it was cloned from.
        TestRowTable& Store()
        {
            return m_store.IsNull() ? *this : *m_store;
        }

        const TestRowTable& Store() const
        {
            return m_store.IsNull() ? *this : *m_store;
        }

        // The columns the table was made with.
        const std::vector<TestColumnSpec>& GetColumnSpecs() const
        {
            return m_specs;
        }

        // The bookmark of a row index, as a table of that bookmark size
        // (4 or 8) hands it out.
        static std::vector<unsigned char> BookmarkOf(vireo_uint32 in_row, vireo_uint16 in_size = 4);

        std::vector<std::vector<TestCell>> m_rows;
        std::vector<bool> m_deleted;
        bool m_hasBookmarks = true;
        // 4 or 8: the row index as a 32- or 64-bit number.
        vireo_uint16 m_bookmarkSize = 4;
        // Whether the table tells its row count.
        bool m_hasRowCount = false;
        // What IsOffsetSupported answers.
        bool m_offsetSupported = false;
        // Whether RetrieveData is journaled too.
        bool m_journalsRetrieveData = false;
        // Whether a scan under way reaches the rows appended during it, as
        // the cursors of a sensitive store do (read on the store); off, it
        // ends at the rows there were when it began.
        bool m_scansSeeAppendedRows = false;
        // Every DoReset, DoCloseCursor and SetCursorType, in order, and with
        // m_journalsRetrieveData every RetrieveData as "RetrieveData
        // <column> <offset> <largest size>".
        std::vector<std::string> m_calls;
        // The changing calls in order, as "OnStartDMLBatch(DML_INSERT, 3,
        // [])", "AppendRow()", "OnStartRowUpdate()", "WriteData(1, 2 bytes,
        // 0, false)" (a NULL as "NULL", a default as "none"),
        // "OnFinishRowUpdate()", "DeleteRow()" and "OnFinishDMLBatch()".
        std::vector<std::string> m_dmlJournal;
        // What a batch that asks for changed rows gets (read on the store).
        enum class ChangedRows
        {
            REFUSED,
            RETURNED,
            NONE
        };
        ChangedRows m_changedRows = ChangedRows::REFUSED;
        // (Read on the store.) Called with the row's index when a row that
        // a cursor appended has its values and is about to be finished, on
        // that cursor's thread and outside the table's lock: a test holds
        // the writer there to read the table through other cursors.
        std::function<void(size_t)> m_beforeAppendedRowFinishes;
        // (Read on the store.) Columns made RUR_NO_NULLS refuse NULL: a NULL
        // written into one, or a row appended without a value for one (the
        // row is dropped), raises 23000.
        bool m_refusesNulls = false;
        // The indexes opened on this table and its clones, in order (shared
        // with the clones); each entry is valid while its index lives.
        std::shared_ptr<std::vector<TestIndex*>> m_openedIndexes;
        // What those indexes did, summed (shared with the clones).
        std::shared_ptr<TestIndexTally> m_indexTally;
        // Every OpenIndex, seek and fetch by bookmark of this table, its
        // clones and their indexes (shared with the clones).
        std::shared_ptr<TestIndexJournal> m_indexJournal;
        // The rows the table's own scans reached, on this table and its
        // clones (a pass through a bookmark source is not a scan).
        std::shared_ptr<int> m_scannedRows;

    protected:
        void DoCloseCursor() override;
        void DoReset() override;
        bool MoveToNextRow() override;

    private:
        // How a column's cells are held and delivered.
        enum CellKind
        {
            NUMBER_CELL,
            BYTES_CELL,
            CONVERTED_CELL
        };

        void CheckChangesAccepted(const char* in_operation) const;
        // A seekable index over the named columns in the given orders.
        TestUseableIndexMetadata& AddSeekableIndex(const std::string& in_name,
                                                   const std::vector<std::string>& in_keyColumns,
                                                   const std::vector<SQLEngine::ColumnSortOrder>& in_orders);
        void CheckNullAllowed(vireo_uint16 in_column) const;
        // Whether this cursor appended the row and has not finished it.
        bool IsAppendedHere(size_t in_row) const;
        TestCell& CurrentCell(vireo_uint16 in_column);
        // The row index the scan under way ends before.
        size_t ScanEnd() const;
        // The converters of a CONVERTED_CELL column, made on first use.
        TestRowTableCodec& CodecOf(vireo_uint16 in_column);

        std::string m_name;
        std::vector<TestColumnSpec> m_specs;
        std::unique_ptr<RUR::RURResultSetColumns> m_columns;
        std::vector<CellKind> m_kinds;
        std::vector<std::unique_ptr<TestRowTableCodec>> m_codecs;
        bool m_acceptsChanges;
        std::vector<vireo_uint16> m_uniqueKeys;
        std::vector<TestUseableIndexMetadata*> m_useableIndexes;
        // The store's own cursor: the index of the current row, -1 before the first.
        vireo_int64 m_position = -1;
        // Where the scan that is under way ends: the rows there were when it
        // began, so that a row appended during it is not reached (unless the
        // store's m_scansSeeAppendedRows is set).
        size_t m_scanEnd = 0;
        // Set in a clone of a writable table: the table it shares its rows
        // and journals with.
        Support::SharedPtr<TestRowTable> m_store;
        // The rows appended and not yet finished.
        std::set<size_t> m_unfinishedRows;
        // The row a scan under way stood on when a row was appended, where
        // it goes on once that row is finished; -1 for none.
        vireo_int64 m_resumeAt = -1;
        // The holders the table had when it was last handed out itself by
        // OpenCursor; more of them now means that open is still reading.
        bool m_handedOut = false;
        vireo_unsigned_native m_holdersBeforeHandOut = 0;
        // The columns the open batch asked for, and the rows it touched.
        std::vector<vireo_uint16> m_batchColumns;
        std::vector<size_t> m_batchRows;
        // Shared by the table and the cursors over its rows; it outlives
        // the table while a cursor drops the last reference under it.
        std::shared_ptr<std::recursive_mutex> m_lock;
        // (On the store.) The rows appended by any cursor and not yet
        // finished.
        std::set<size_t> m_pendingRows;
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
