/*
 * Implements an index over a harness table, held in memory, together with its metadata and
 * bookmark comparator. The metadata fixes the layout of an index row and the switches a test may
 * set. TestIndex takes the readable rows at construction and sorts them by key, so rows added to
 * the table later are not in it. Seek then selects the matching entries, MoveToNextRow steps
 * through them and publishes each one's table bookmark, and RetrieveData reads from the entry
 * stood on. Calls that do work are logged by name, and some are also counted, in a shared tally
 * too when there is one.
 */
#include "support/TestSqlDataEngine/TestUseableIndex.h"

#include <algorithm>
#include <cstring>

#include <sql.h>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "SQLEngine/RURExt/RURExtColumnInSetCondition.h"
#include "SQLEngine/RURExt/RURExtColumnPrefixCondition.h"
#include "SQLEngine/RURExt/RURExtColumnRangeCondition.h"
#include "SQLEngine/RURExt/RURExtSeekCondition.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    // Takes over the index columns: the caller's vector is swapped away. The condition masks start
    // at zero, one for each key column, so no column condition is supported until a mask is set.
    TestUseableIndexMetadata::TestUseableIndexMetadata(const std::string& in_name,
                                                       AutoVector<SQLEngine::RURExtIndexColumn>& in_columns,
                                                       const std::vector<vireo_uint16>& in_tableColumns) :
        m_conditionKinds(in_columns.size(), 0u), m_name(vireo_wstring::CreateFromUTF8(in_name))
    {
        // The two lists run in parallel, the table column at a position being the one that the
        // index column there stands for.
        VIREO_ASSERT(in_columns.size() == in_tableColumns.size());
        m_columns.swap(in_columns);
        // The key columns are included first and so get the first positions of an index row. They
        // must be distinct, because TestIndex relies on key column k being at position k.
        for (vireo_uint16 column : in_tableColumns)
        {
            IncludeColumn(column);
        }
    }

    // Gives a table column the next free position in the index row. Including 2, 0 and then 1
    // gives the row columns {2, 0, 1} and the map 2 to 0, 0 to 1, 1 to 2. A column already present
    // keeps its position, so including it again is harmless to the layout.
    void TestUseableIndexMetadata::IncludeColumn(vireo_uint16 in_tableColumn)
    {
        if (m_columnMap.count(in_tableColumn))
        {
            return;
        }
        m_columnMap[in_tableColumn] = static_cast<vireo_uint16>(m_rowColumns.size());
        m_rowColumns.push_back(in_tableColumn);
        m_included.insert(in_tableColumn);
    }

    // Brings over the other metadata's row columns and switches, but not its name or its index
    // columns. Columns already present here keep their positions and the new ones follow. The
    // condition masks are copied by key position, so they fit only if both have the same key
    // columns in the same order.
    void TestUseableIndexMetadata::CopySwitchesFrom(const TestUseableIndexMetadata& in_other)
    {
        for (vireo_uint16 column : in_other.m_rowColumns)
        {
            IncludeColumn(column);
        }
        m_partialKeySeek = in_other.m_partialKeySeek;
        m_canProduceTableBookmarks = in_other.m_canProduceTableBookmarks;
        m_bookmarksOrdered = in_other.m_bookmarksOrdered;
        m_requireBookmarkCaching = in_other.m_requireBookmarkCaching;
        m_prefersSortedBookmarks = in_other.m_prefersSortedBookmarks;
        m_updateSupport = in_other.m_updateSupport;
        m_upsertSupport = in_other.m_upsertSupport;
        m_deleteSupport = in_other.m_deleteSupport;
        m_unique = in_other.m_unique;
        m_nullSeekColumns = in_other.m_nullSeekColumns;
        m_conditionKinds = in_other.m_conditionKinds;
    }

    TestUseableIndexMetadata::~TestUseableIndexMetadata()
    {
    }

    const AutoVector<SQLEngine::RURExtIndexColumn>& TestUseableIndexMetadata::GetIndexColumns() const
    {
        return m_columns;
    }

    const vireo_wstring& TestUseableIndexMetadata::GetName() const
    {
        return m_name;
    }

    SQLEngine::RURExtIndexType TestUseableIndexMetadata::GetType() const
    {
        return SQLEngine::RUREXT_INDEX_OTHER;
    }

    bool TestUseableIndexMetadata::IsPrimaryKey() const
    {
        return false;
    }

    bool TestUseableIndexMetadata::IsUnique() const
    {
        return m_unique;
    }

    bool TestUseableIndexMetadata::SupportsNullSeek(vireo_uint16 in_column) const
    {
        return 0 != m_nullSeekColumns.count(in_column);
    }

    bool TestUseableIndexMetadata::CanProduceTableBookmarks() const
    {
        return m_canProduceTableBookmarks;
    }

    const std::set<vireo_uint16>& TestUseableIndexMetadata::GetIncludedColumns() const
    {
        return m_included;
    }

    const std::map<vireo_uint16, vireo_uint16>& TestUseableIndexMetadata::GetColumnMap() const
    {
        return m_columnMap;
    }

    bool TestUseableIndexMetadata::IsColumnConditionSupported(SQLEngine::RURExtColumnConditionType in_type,
                                                              vireo_uint16 in_column) const
    {
        // Each mask holds one bit for each kind of condition: with a mask of 5, a kind whose value
        // is 4 is supported and one whose value is 2 is not. The bound comes first, so a column
        // past the key answers false instead of reading outside the vector.
        return (in_column < m_conditionKinds.size()) &&
               (0 != (m_conditionKinds[in_column] & static_cast<unsigned int>(in_type)));
    }

    bool TestUseableIndexMetadata::AreBookmarksOrdered() const
    {
        return m_bookmarksOrdered;
    }

    vireo_int32 TestUseableIndexMetadata::GetUpdateSupport() const
    {
        return m_updateSupport;
    }

    vireo_int32 TestUseableIndexMetadata::GetUpsertSupport() const
    {
        return m_upsertSupport;
    }

    vireo_int32 TestUseableIndexMetadata::GetDeleteSupport() const
    {
        return m_deleteSupport;
    }

    bool TestUseableIndexMetadata::RequireBookmarkCaching() const
    {
        return m_requireBookmarkCaching;
    }

    bool TestUseableIndexMetadata::SupportsPartialKeySeek() const
    {
        return m_partialKeySeek;
    }

    vireo_int32 TestBookmarkComparator::Compare(const void* in_left, vireo_uint32, const void* in_right,
                                                vireo_uint32) const
    {
        // Compares m_size bytes and ignores the lengths passed in, so both bookmarks must have at
        // least that many bytes.
        return std::memcmp(in_left, in_right, m_size);
    }

    vireo_uint16 TestBookmarkComparator::GetBookmarkSize() const
    {
        return m_size;
    }

    bool TestBookmarkComparator::PrefersSortedBookmarks() const
    {
        return m_prefersSortedBookmarks;
    }

    namespace
    {
        // Stands for the bytes of a value that has none (''), which null
        // data would make NULL.
        const unsigned char NO_BYTES = 0;
    }

    // An index known by its metadata alone. This constructor adds no entries, so seeks are logged
    // and counted but find no rows. The key types are still collected, because the journal is
    // given them with each seek.
    TestIndex::TestIndex(const SQLEngine::IUseableIndexMetadata* in_metadata) : m_metadata(in_metadata)
    {
        VIREO_ASSERT(nullptr != in_metadata);
        const TestUseableIndexMetadata* ours = dynamic_cast<const TestUseableIndexMetadata*>(in_metadata);
        // Only the harness's own metadata class carries these switches; with another class the
        // members keep their initial values.
        if (nullptr != ours)
        {
            m_canProduceTableBookmarks = ours->m_canProduceTableBookmarks;
            m_bookmarksOrdered = ours->m_bookmarksOrdered;
            m_comparator.m_prefersSortedBookmarks = ours->m_prefersSortedBookmarks;
        }
        for (const SQLEngine::RURExtIndexColumn* column : in_metadata->GetIndexColumns())
        {
            m_keyTypes.push_back(column->GetMetadata()->GetSqlType());
        }
    }

    // Builds the index from the table's rows as they are now. The metadata must already have all
    // its included columns, since the layout of the entries is settled here.
    TestIndex::TestIndex(const TestUseableIndexMetadata* in_metadata, TestRowTable& in_table) :
        m_canProduceTableBookmarks(in_metadata->m_canProduceTableBookmarks),
        m_bookmarksOrdered(in_metadata->m_bookmarksOrdered),
        m_metadata(in_metadata)
    {
        const TestRowTable& store = in_table.Store();
        // Turns the map round, from index position to table column: the map 0 to 1, 1 to 2, 2 to 0
        // becomes {2, 0, 1}. This needs positions that run from 0 without gaps, which
        // IncludeColumn gives.
        std::vector<vireo_uint16> tableColumns(in_metadata->GetColumnMap().size());
        for (const std::pair<const vireo_uint16, vireo_uint16>& mapped : in_metadata->GetColumnMap())
        {
            tableColumns[mapped.second] = mapped.first;
        }
        RUR::IColumns& columns = *in_table.GetSelectColumns();
        for (vireo_uint16 column : tableColumns)
        {
            // Character and binary columns are handed out in pieces by RetrieveData, the others
            // whole.
            m_deliversPieces.push_back(columns.GetColumn(column)->GetMetadata()->IsCharacterOrBinaryType());
        }
        // The key columns hold the first positions, so the first keyCount entries of tableColumns
        // are the key, in order.
        const size_t keyCount = in_metadata->GetIndexColumns().size();
        for (size_t key = 0; key < keyCount; ++key)
        {
            m_keyTypes.push_back(store.GetColumnSpecs()[tableColumns[key]].m_sqlType);
            m_keyOrders.emplace_back(*columns.GetColumn(tableColumns[key]));
        }
        m_comparator.m_size = store.m_bookmarkSize;
        m_comparator.m_prefersSortedBookmarks = in_metadata->m_prefersSortedBookmarks;
        for (size_t row = 0; row < store.m_rows.size(); ++row)
        {
            // Skipped rows do not shift the others: the bookmark below is made from the row's
            // number in the store, not from its place among the entries.
            if (!in_table.IsReadable(row))
            {
                continue;
            }
            Entry entry;
            for (vireo_uint16 column : tableColumns)
            {
                // The cell and its bytes are kept side by side: the cell tells NULL and holds the
                // text for prefix conditions, while the bytes serve comparisons and retrieval.
                entry.m_key.push_back(store.m_rows[row][column]);
                entry.m_values.push_back(in_table.ValueBytesOf(column, entry.m_key.back()));
            }
            entry.m_bookmark = TestRowTable::BookmarkOf(static_cast<vireo_uint32>(row), store.m_bookmarkSize);
            m_entries.push_back(entry);
        }
        // Orders the entries by the key columns, the first that differs deciding. The sort is
        // stable, so rows with equal keys stay in table order and a test sees the same order each
        // time.
        std::stable_sort(m_entries.begin(), m_entries.end(), [this](const Entry& in_left, const Entry& in_right) {
            for (size_t key = 0; key < m_keyOrders.size(); ++key)
            {
                const SQLEngine::RURExtKeySegment right = ValueOf(in_right, key);
                const int order = CompareToSegment(in_left, key, right);
                if (0 != order)
                {
                    return order < 0;
                }
            }
            return false;
        });
    }

    // Gives a value as a key segment that points into the entry's own bytes, so it must not
    // outlive the entry. Null data stands for NULL; an empty value needs another pointer, as
    // data() of an empty vector may be null.
    SQLEngine::RURExtKeySegment TestIndex::ValueOf(const Entry& in_entry, size_t in_column)
    {
        if (in_entry.m_key[in_column].m_isNull)
        {
            return SQLEngine::RURExtKeySegment(nullptr, 0);
        }
        const std::vector<unsigned char>& value = in_entry.m_values[in_column];
        return SQLEngine::RURExtKeySegment(value.empty() ? &NO_BYTES : value.data(),
                                           static_cast<vireo_uint32>(value.size()));
    }

    // Negative when the entry's value sorts before the segment, zero when they are equal, positive
    // when it sorts after. The sort and the seek conditions share this comparison, so both follow
    // the same order.
    int TestIndex::CompareToSegment(const Entry& in_entry, size_t in_key,
                                    const SQLEngine::RURExtKeySegment& in_segment) const
    {
        const SQLEngine::RURExtKeySegment value = ValueOf(in_entry, in_key);
        return m_keyOrders[in_key].Compare(value.m_data, value.m_length, in_segment.m_data, in_segment.m_length);
    }

    TestIndex::~TestIndex()
    {
    }

    void TestIndex::Open()
    {
        m_calls.push_back("Open");
        // Opening only logs and counts. It neither selects rows nor rewinds, which is left to Seek
        // and Reset.
        ++m_opens;
    }

    void TestIndex::Close()
    {
        m_calls.push_back("Close");
        ++m_closes;
    }

    SQLEngine::IBookmarkComparator* TestIndex::GetBookmarkComparator()
    {
        return &m_comparator;
    }

    const SQLEngine::IUseableIndexMetadata* TestIndex::GetIndexMetadata()
    {
        return m_metadata;
    }

    void TestIndex::ReservedOperation()
    {
        m_calls.push_back("ReservedOperation");
    }

    // Steps through the entries that the last Seek found. With two found, m_position goes 0, 1 and
    // then 2, where the answer is false; a further call stays at 2 because of the std::min. With
    // none found, the first call already answers false.
    bool TestIndex::MoveToNextRow()
    {
        m_calls.push_back("MoveToNextRow");
        // Past the last row the index stays there until it is sought or
        // rewound again.
        m_position = m_beforeFirst ? 0 : std::min(m_position + 1, m_found.size());
        m_beforeFirst = false;
        if (m_position >= m_found.size())
        {
            m_position = m_found.size();
            // There is no current row any more, so the bookmark of the last one must not remain
            // visible.
            SetTableBookmark(nullptr);
            return false;
        }
        // Counts rows, not calls: the call that meets the end adds nothing here.
        ++m_rowsServed;
        if (m_tally)
        {
            ++m_tally->m_rowsServed;
        }
        // m_found holds places in m_entries, hence the double lookup. The bookmark passed on is
        // the entry's own bytes.
        SetTableBookmark(m_entries[m_found[m_position]].m_bookmark.data());
        return true;
    }

    bool TestIndex::RetrieveData(vireo_uint16 in_column, SqlData* io_data, vireo_int32 in_offset,
                                 vireo_int32 in_maxSize)
    {
        m_calls.push_back("RetrieveData");
        // Needs a current row. Before the first move m_position equals the number of found rows,
        // so a read made too early stops here just as one past the end does.
        VIREO_ASSERT((m_position < m_found.size()) && (in_column < m_deliversPieces.size()));
        const Entry& entry = m_entries[m_found[m_position]];
        // The flag is set for both outcomes, so a holder reused from a NULL row does not stay NULL
        // for the next value.
        io_data->SetNull(entry.m_key[in_column].m_isNull);
        if (entry.m_key[in_column].m_isNull)
        {
            return false;
        }
        const std::vector<unsigned char>& value = entry.m_values[in_column];
        if (m_deliversPieces[in_column])
        {
            return DeliverTestPiece(value.data(), value.size(), *io_data, in_offset, in_maxSize);
        }
        // A value of the column's value class, whole, as the table delivers it.
        VIREO_ASSERT(value.size() <= io_data->GetLength());
        // The offset and the maximum size play no part for such a value, and the holder must
        // already have room for it. The answer is false because nothing remains to be fetched.
        std::memcpy(io_data->GetBuffer(), value.data(), value.size());
        return false;
    }

    // Rewinds to before the first row found by the last Seek. The found rows are kept and nothing
    // is searched again, so this counts as a rewind and not as a seek.
    void TestIndex::Reset()
    {
        m_calls.push_back("Reset");
        ++m_rewinds;
        if (m_tally)
        {
            ++m_tally->m_rewinds;
        }
        // Stands outside the found rows, so that RetrieveData refuses to read until MoveToNextRow
        // has been called; m_beforeFirst then makes that move go to 0.
        m_position = m_found.size();
        m_beforeFirst = true;
        SetTableBookmark(nullptr);
    }

    bool TestIndex::CanProduceTableBookmarks()
    {
        return m_canProduceTableBookmarks;
    }

    bool TestIndex::AreBookmarksOrdered()
    {
        return m_bookmarksOrdered;
    }

    // Selects the entries that satisfy the condition, or every entry when it is null, and stands
    // before the first of them. Each seek replaces the rows found by the one before.
    void TestIndex::Seek(const SQLEngine::RURExtSeekCondition* in_condition)
    {
        m_calls.push_back("Seek");
        ++m_seeks;
        if (m_tally)
        {
            ++m_tally->m_seeks;
        }
        m_lastSeek = in_condition;
        if (m_journal)
        {
            m_journal->RecordSeek(m_metadata->GetName().GetAsUTF8(), in_condition, m_keyTypes);
        }
        m_found.clear();
        // Tests each entry in turn, without a binary search. As the entries are sorted, m_found is
        // too, and the rows are served in key order.
        for (size_t i = 0; i < m_entries.size(); ++i)
        {
            if ((nullptr == in_condition) || Matches(m_entries[i], *in_condition))
            {
                m_found.push_back(i);
            }
        }
        m_position = m_found.size();
        m_beforeFirst = true;
        SetTableBookmark(nullptr);
    }

    // An entry matches when its leading key columns equal the equality segments and the key column
    // after them meets the last-column condition, if there is one. On a key (a, b), one segment
    // for a and a range condition test a first and then b.
    bool TestIndex::Matches(const Entry& in_entry, const SQLEngine::RURExtSeekCondition& in_condition) const
    {
        const std::vector<SQLEngine::RURExtKeySegment>& segments = in_condition.GetEqualitySegments();
        VIREO_ASSERT(segments.size() <= m_keyTypes.size());
        for (size_t i = 0; i < segments.size(); ++i)
        {
            if (0 != CompareToSegment(in_entry, i, segments[i]))
            {
                return false;
            }
        }
        if (!in_condition.HasLastColumnCondition())
        {
            return true;
        }
        const SQLEngine::RURExtColumnCondition* last = in_condition.GetLastColumnCondition();
        // The last condition needs a key column of its own: on a key of two columns it can follow
        // at most one equality segment.
        VIREO_ASSERT(segments.size() < m_keyTypes.size());
        const size_t key = segments.size();
        const TestCell& cell = in_entry.m_key[key];
        // A NULL meets none of the last-column conditions. This also settles the not-null
        // condition, which is why the default case below has nothing left to test.
        if (cell.m_isNull)
        {
            return false;
        }
        // The down-casts refuse other kinds, so the kind picks the one to ask.
        switch (last->GetConditionType())
        {
        case SQLEngine::RUREXT_COND_IN_SET:
        {
            const SQLEngine::RURExtColumnInSetCondition* inSet = last->GetAsColumnInSet();
            // One equal value is enough, and an empty set matches no entry.
            for (const SQLEngine::RURExtKeySegment& value : inSet->GetKeyData())
            {
                if (0 == CompareToSegment(in_entry, key, value))
                {
                    return true;
                }
            }
            return false;
        }
        case SQLEngine::RUREXT_COND_RANGE:
        {
            const SQLEngine::RURExtColumnRangeCondition* range = last->GetAsColumnRange();
            // An infinite bound is skipped and its segment never asked for. With a minimum of 2
            // exclusive and a maximum of 5 inclusive, 2 fails on the equal and exclusive test, 3
            // and 5 pass, and 6 fails at the maximum.
            if (SQLEngine::RUREXT_RANGE_INFINITE != range->GetMinimumType())
            {
                const int order = CompareToSegment(in_entry, key, range->GetMinimumSegment());
                if ((order < 0) || ((0 == order) && (SQLEngine::RUREXT_RANGE_EXCLUSIVE == range->GetMinimumType())))
                {
                    return false;
                }
            }
            if (SQLEngine::RUREXT_RANGE_INFINITE != range->GetMaximumType())
            {
                const int order = CompareToSegment(in_entry, key, range->GetMaximumSegment());
                if ((order > 0) || ((0 == order) && (SQLEngine::RUREXT_RANGE_EXCLUSIVE == range->GetMaximumType())))
                {
                    return false;
                }
            }
            return true;
        }
        case SQLEngine::RUREXT_COND_PREFIX:
        {
            const SQLEngine::RURExtColumnPrefixCondition* prefix = last->GetAsColumnPrefix();
            const std::string start = prefix->GetPrefix().GetAsUTF8();
            // Compares the cell's text with the prefix directly, not through the column's key
            // order, so upper and lower case differ. For the prefix 'abc', 'abcd' matches and 'ab'
            // does not, as compare stops at the end of the shorter text and finds it unequal. An
            // empty prefix matches any value that is not NULL.
            return 0 == cell.m_text.compare(0, start.size(), start);
        }
        default:
            // The not-null condition.
            return true;
        }
    }
}
}
