#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sql.h>

#include "RUR/RURCursorType.h"
#include "RUR/RURDirection.h"
#include "RUR/RURException.h"
#include "SQLEngine/RURExt/RURExtBookmarkSource.h"
#include "SQLEngine/RURExt/RURExtIndex.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/EngineErrorExpectations.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo;
using namespace Vireo::Support;
using namespace Vireo::RUR;
using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using namespace EngineTestHelpers;

namespace
{
    // The bookmarks of a list of row indexes, in list order.
    class RowListBookmarks : public RURExtBookmarkSource
    {
    public:
        explicit RowListBookmarks(const std::vector<vireo_uint32>& in_rows)
        {
            for (vireo_uint32 row : in_rows)
            {
                m_bookmarks.push_back(TestRowTable::BookmarkOf(row));
            }
        }

        bool IsInBookmarkComparatorOrder() const override { return false; }
        bool MustRespectOrder() const override { return true; }
        bool MoveNext() override
        {
            if (m_next >= m_bookmarks.size())
            {
                m_bookmark = nullptr;
                return false;
            }
            m_bookmark = m_bookmarks[m_next++].data();
            return true;
        }
        bool Reset() override
        {
            ++m_resets;
            m_next = 0;
            m_bookmark = nullptr;
            return false;
        }

        std::vector<std::vector<unsigned char>> m_bookmarks;
        size_t m_next = 0;
        int m_resets = 0;
    };

    // The harness installs the type factory the tables' columns are made by.
    class RURExtSimpleResultSetTest : public ::testing::Test
    {
    protected:
        TestSqlDataEngine m_engine;
    };

    // The column a of every row a pass reaches, and the row counter after it.
    std::vector<vireo_int32> ReadColumnA(TestRowTable& io_table, vireo_int32& out_lastRow)
    {
        std::vector<vireo_int32> values;
        while (io_table.Move(RUR_DIR_NEXT, 1))
        {
            unsigned char bookmark[4];
            io_table.GetBookmark(bookmark);
            vireo_uint32 row = 0;
            std::memcpy(&row, bookmark, sizeof(row));
            values.push_back(io_table.m_rows.at(row)[0].m_number);
        }
        out_lastRow = io_table.GetCurrentRow();
        return values;
    }
}

TEST_F(RURExtSimpleResultSetTest, PassesCountEveryMove)
{
    RowTablePtr t = MakeRowTableT();
    EXPECT_EQ(-1, t->GetCurrentRow());
    vireo_int32 lastRow = 0;
    EXPECT_EQ((std::vector<vireo_int32>{ 1, 2, 3 }), ReadColumnA(*t, lastRow));
    // The last, unsuccessful move counts too.
    EXPECT_EQ(3, lastRow);

    t->Reset();
    EXPECT_EQ(-1, t->GetCurrentRow());
    ASSERT_TRUE(t->Move(RUR_DIR_NEXT, 7));
    EXPECT_EQ(0, t->GetCurrentRow());
    t->CloseCursor();
    EXPECT_EQ(-1, t->GetCurrentRow());
    EXPECT_EQ((std::vector<std::string>{ "DoReset", "DoCloseCursor" }), t->m_calls);
}

TEST_F(RURExtSimpleResultSetTest, BookmarkPassSkipsDeletedRows)
{
    const struct
    {
        const char* m_name;
        std::vector<vireo_uint32> m_bookmarks;
        std::vector<bool> m_deleted;
        std::vector<vireo_int32> m_values;
    } rows[] = {
        { "in the source's order", { 2, 0 }, { false, false, false }, { 3, 1 } },
        { "a deleted row is skipped", { 0, 1, 2 }, { false, true, false }, { 1, 3 } },
        { "every row deleted", { 0, 1, 2 }, { true, true, true }, {} },
        { "a bookmark past the rows", { 9, 1 }, { false, false, false }, { 2 } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        RowTablePtr t = MakeRowTableT();
        t->m_deleted = row.m_deleted;
        RowListBookmarks source(row.m_bookmarks);
        t->SetBookmarkSource(&source);
        vireo_int32 lastRow = 0;
        EXPECT_EQ(row.m_values, ReadColumnA(*t, lastRow));
        EXPECT_EQ(static_cast<vireo_int32>(row.m_values.size()), lastRow);

        // Another pass restarts the source, not the store's cursor.
        t->Reset();
        EXPECT_EQ(1, source.m_resets);
        EXPECT_EQ(row.m_values, ReadColumnA(*t, lastRow));
        EXPECT_TRUE(t->m_calls.empty());

        // Closing forgets the source: the next pass reads every live row.
        t->CloseCursor();
        t->m_deleted = { false, false, false };
        EXPECT_EQ((std::vector<vireo_int32>{ 1, 2, 3 }), ReadColumnA(*t, lastRow));
    }
}

TEST_F(RURExtSimpleResultSetTest, DataNeededFlagsGrowOnDemand)
{
    RowTablePtr t = MakeRowTableT();
    EXPECT_FALSE(t->GetDataNeeded(5));
    t->SetDataNeeded(5, true);
    for (vireo_uint16 column = 0; column < 5; ++column)
    {
        EXPECT_FALSE(t->GetDataNeeded(column)) << column;
    }
    EXPECT_TRUE(t->GetDataNeeded(5));
    EXPECT_FALSE(t->GetDataNeeded(6));
    t->SetDataNeeded(5, false);
    EXPECT_FALSE(t->GetDataNeeded(5));
}

TEST_F(RURExtSimpleResultSetTest, RefusalsLeaveTheTableUnchanged)
{
    RowTablePtr t = MakeRowTableT();
    t->SetCursorType(RUR_FORWARD_ONLY);
    ExpectError<RURException>([&] { t->SetCursorType(static_cast<RURCursorType>(3)); },
                              { "HY000", RUR_ERROR, "CursorTypeNotSupported", { "3" } });
    for (vireo_int32 direction : { 0, 1, 5, -1 })
    {
        SCOPED_TRACE(direction);
        ExpectError<RURException>([&] { t->Move(static_cast<RURDirection>(direction), 1); },
                                  { "HY000", RUR_ERROR, "ResultSetTraverseDirNotSupported",
                                    { std::to_string(direction) } });
    }
    EXPECT_EQ(-1, t->GetCurrentRow());
    ExpectError<SEInvalidOperationException>([&] { t->OpenIndex(nullptr, false, false); },
                                             { "HY000", SUPPORT_ERROR, "InvalidOperation",
                                               { "OpenIndex", "RURExt/RURExtSimpleResultSet", "*" } });

    t->m_hasBookmarks = false;
    RowListBookmarks source({ 0 });
    ExpectError<SEInvalidOperationException>([&] { t->SetBookmarkSource(&source); },
                                             { "HY000", SUPPORT_ERROR, "InvalidOperation",
                                               { "SetBookmarkSource", "RURExt/RURExtSimpleResultSet", "*" } });
    t->SetBookmarkSource(nullptr);
    vireo_int32 lastRow = 0;
    EXPECT_EQ((std::vector<vireo_int32>{ 1, 2, 3 }), ReadColumnA(*t, lastRow));
}

TEST_F(RURExtSimpleResultSetTest, ChangesReachOnlyTheTableThatAcceptsThem)
{
    RowTablePtr t = MakeRowTableT();
    EXPECT_THROW(t->AppendRow(), SEInvalidOperationException);

    RowTablePtr d = MakeRowTableD();
    d->AppendRow();
    d->AppendRow();
    d->DeleteRow();
    d->Reset();
    vireo_int32 lastRow = 0;
    EXPECT_EQ(1u, ReadColumnA(*d, lastRow).size());
    EXPECT_EQ(2u, d->m_rows.size());
}
