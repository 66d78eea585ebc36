#ifndef VIREO_TESTS_TESTUSEABLEINDEX_H
#define VIREO_TESTS_TESTUSEABLEINDEX_H

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "SQLEngine/RURExt/IBookmarkComparator.h"
#include "SQLEngine/RURExt/IUseableIndexMetadata.h"
#include "SQLEngine/RURExt/RURExtIndex.h"
#include "SQLEngine/RURExt/RURExtKeySegment.h"
#include "support/TestSqlDataEngine/TestIndexJournal.h"
#include "support/TestSqlDataEngine/TestKeyOrder.h"
#include "support/TestSqlDataEngine/TestRowTable.h"

// The engine tests' index that the engine may seek: a description whose
// key columns a test picks among its table's columns, with switches for
// every answer the engine reads of it, and the opened index, which records
// what it is asked (on its own and in the table's journal) and, made over a
// TestRowTable, serves that table's rows in key order.
namespace Vireo
{
namespace TestSqlEngine
{
    class TestUseableIndexMetadata : public SQLEngine::IUseableIndexMetadata
    {
    public:
        // Key column i is table column in_tableColumns[i]; the index's rows
        // carry the key columns, in key order, then the included columns
        // added by IncludeColumn.
        TestUseableIndexMetadata(const std::string& in_name, Support::AutoVector<SQLEngine::RURExtIndexColumn>& in_columns,
                                 const std::vector<vireo_uint16>& in_tableColumns);

        ~TestUseableIndexMetadata() override;

        const Support::AutoVector<SQLEngine::RURExtIndexColumn>& GetIndexColumns() const override;
        const Support::vireo_wstring& GetName() const override;
        SQLEngine::RURExtIndexType GetType() const override;
        bool IsPrimaryKey() const override;
        bool IsUnique() const override;

        bool SupportsNullSeek(vireo_uint16 in_column) const override;
        bool CanProduceTableBookmarks() const override;
        const std::set<vireo_uint16>& GetIncludedColumns() const override;
        const std::map<vireo_uint16, vireo_uint16>& GetColumnMap() const override;
        bool IsColumnConditionSupported(SQLEngine::RURExtColumnConditionType in_type,
                                        vireo_uint16 in_column) const override;
        bool AreBookmarksOrdered() const override;
        bool SupportsPartialKeySeek() const override;

        vireo_int32 GetUpdateSupport() const override;
        vireo_int32 GetUpsertSupport() const override;
        vireo_int32 GetDeleteSupport() const override;
        bool RequireBookmarkCaching() const override;

        // The index's rows also carry the table column, after those there
        // are; it joins GetIncludedColumns and the column map. A column
        // already carried stays where it is.
        void IncludeColumn(vireo_uint16 in_tableColumn);

        // Every switch of in_other and its included columns, for a copy of
        // the description over a copy of its table.
        void CopySwitchesFrom(const TestUseableIndexMetadata& in_other);

        // Switches, all off (0) at construction.
        bool m_partialKeySeek = false;
        bool m_canProduceTableBookmarks = false;
        bool m_bookmarksOrdered = false;
        bool m_requireBookmarkCaching = false;
        // What the opened index's comparator answers to PrefersSortedBookmarks.
        bool m_prefersSortedBookmarks = false;
        // What IsUnique answers.
        bool m_unique = false;
        // The DML support bit sets.
        vireo_int32 m_updateSupport = 0;
        vireo_int32 m_upsertSupport = 0;
        vireo_int32 m_deleteSupport = 0;
        // Key columns on which a NULL equality seek finds the NULL rows.
        std::set<vireo_uint16> m_nullSeekColumns;
        // Per key column, the condition kinds (a mask of
        // RURExtColumnConditionType) a seek may put on it.
        std::vector<unsigned int> m_conditionKinds;

    private:
        Support::vireo_wstring m_name;
        Support::AutoVector<SQLEngine::RURExtIndexColumn> m_columns;
        // The table column of each index-row column, in index-row order.
        std::vector<vireo_uint16> m_rowColumns;
        std::set<vireo_uint16> m_included;
        std::map<vireo_uint16, vireo_uint16> m_columnMap;
    };

    // Orders bookmarks as unsigned bytes of m_size.
    class TestBookmarkComparator : public SQLEngine::IBookmarkComparator
    {
    public:
        vireo_int32 Compare(const void* in_left, vireo_uint32 in_leftLength, const void* in_right,
                            vireo_uint32 in_rightLength) const override;
        vireo_uint16 GetBookmarkSize() const override;
        bool PrefersSortedBookmarks() const override;

        vireo_uint16 m_size = 4;
        bool m_prefersSortedBookmarks = false;
    };

    // What the indexes of one table did, summed over them all, so that a
    // test can read it after the statements that used them are gone.
    struct TestIndexTally
    {
        int m_seeks = 0;
        int m_rewinds = 0;
        int m_rowsServed = 0;
    };

    // An opened index; what it was asked, in order. Made over a table's
    // rows, it holds their keys (the description's key columns) sorted, NULL
    // first, with the included columns beside them, and a seek finds the
    // rows whose keys match the equality segments and then the last column's
    // condition (in-set, range, prefix or not-null); a null condition finds
    // every row. Keys, and the segments a seek gives, hold what the column's
    // SqlData holds (TestRowTable::ValueBytesOf) and go in the column's
    // TestKeyOrder; the index delivers its columns as the table does. A
    // prefix goes by the cell's text.
    class TestIndex : public SQLEngine::RURExtIndex
    {
    public:
        // No rows: every seek finds none. The switches start as the
        // description's when it is a TestUseableIndexMetadata, else off.
        explicit TestIndex(const SQLEngine::IUseableIndexMetadata* in_metadata);

        // The rows of the table not deleted now, each with its table
        // bookmark in the table's bookmark size; the switches start as the
        // description's.
        TestIndex(const TestUseableIndexMetadata* in_metadata, TestRowTable& in_table);

        ~TestIndex() override;

        void Open() override;
        void Close() override;
        SQLEngine::IBookmarkComparator* GetBookmarkComparator() override;
        const SQLEngine::IUseableIndexMetadata* GetIndexMetadata() override;
        void ReservedOperation() override;
        bool MoveToNextRow() override;
        bool RetrieveData(vireo_uint16 in_column, Support::SqlData* io_data, vireo_int32 in_offset,
                          vireo_int32 in_maxSize) override;
        void Reset() override;
        bool CanProduceTableBookmarks() override;
        bool AreBookmarksOrdered() override;
        void Seek(const SQLEngine::RURExtSeekCondition* in_condition) override;

        // Stands the index on a row with this table bookmark (null: none).
        void SetTableBookmark(const unsigned char* in_bookmark)
        {
            m_tableBookmark = in_bookmark;
        }

        std::vector<std::string> m_calls;
        // The condition of the last Seek.
        const SQLEngine::RURExtSeekCondition* m_lastSeek = nullptr;

        // What CanProduceTableBookmarks and AreBookmarksOrdered answer.
        bool m_canProduceTableBookmarks = false;
        bool m_bookmarksOrdered = false;

        // Counters: Open, Close, Seek, Reset (rewind), and MoveToNextRow
        // calls that reached a row.
        int m_opens = 0;
        int m_closes = 0;
        int m_seeks = 0;
        int m_rewinds = 0;
        int m_rowsServed = 0;
        // Also counts seeks, rewinds and rows served, when set.
        std::shared_ptr<TestIndexTally> m_tally;
        // Also records every seek, when set.
        std::shared_ptr<TestIndexJournal> m_journal;

    private:
        struct Entry
        {
            // The index row: the key cells, then the included ones, and
            // their values' bytes.
            std::vector<TestCell> m_key;
            std::vector<std::vector<unsigned char>> m_values;
            std::vector<unsigned char> m_bookmark;
        };

        bool Matches(const Entry& in_entry, const SQLEngine::RURExtSeekCondition& in_condition) const;

        // The entry's value of the index-row column as a segment (null data
        // for NULL).
        static SQLEngine::RURExtKeySegment ValueOf(const Entry& in_entry, size_t in_column);

        // The order of the entry's key against the segment in that key
        // column's order.
        int CompareToSegment(const Entry& in_entry, size_t in_key,
                             const SQLEngine::RURExtKeySegment& in_segment) const;

        const SQLEngine::IUseableIndexMetadata* m_metadata;
        TestBookmarkComparator m_comparator;
        // Per key column, its SQL type.
        std::vector<vireo_int16> m_keyTypes;
        // Per key column, its order.
        std::vector<TestKeyOrder> m_keyOrders;
        // Per index-row column (key columns, then included ones), whether it
        // is delivered in pieces (a character or binary value) rather than
        // whole.
        std::vector<bool> m_deliversPieces;
        std::vector<Entry> m_entries;
        // The entries the last seek found, and the one the index stands on
        // (m_found.size() before the first and past the last).
        std::vector<size_t> m_found;
        size_t m_position = 0;
        // Whether the next MoveToNextRow goes to the first entry found.
        bool m_beforeFirst = true;
    };
}
}

#endif
