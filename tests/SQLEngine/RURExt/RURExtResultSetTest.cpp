#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include "RUR/IBookmarkable.h"
#include "RUR/RURSimpleRowCountResult.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/RURExt/RURExtBookmarkSource.h"
#include "SQLEngine/RURExt/RURExtIndex.h"
#include "SQLEngine/RURExt/RURExtIndexColumn.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;
using EngineTestHelpers::ExpectError;
using EngineTestHelpers::W;

namespace
{
    // The harness's table, counting the batch hooks the defaults forward to.
    class BatchCountingTable : public TestDataSourceTable
    {
    public:
        BatchCountingTable() : TestDataSourceTable("", "", "t", { TypedColumn("a", SQL_INTEGER) })
        {
        }

        void OnStartDMLBatch(DMLType in_type, vireo_uint32 in_rowCount) override
        {
            m_started.push_back(std::to_string(in_type) + " " + std::to_string(in_rowCount));
        }

        using TestDataSourceTable::OnStartDMLBatch;

        void OnFinishDMLBatch() override
        {
            ++m_finished;
        }

        using TestDataSourceTable::OnFinishDMLBatch;

        std::vector<std::string> m_started;
        int m_finished = 0;
    };

    // A result that counts its deletions.
    class CountedResult : public Vireo::RUR::RURSimpleRowCountResult
    {
    public:
        static int s_deleted;

        CountedResult() : RURSimpleRowCountResult(1u)
        {
        }

        ~CountedResult() override
        {
            ++s_deleted;
        }
    };

    int CountedResult::s_deleted = 0;

    // A stream of one bookmark.
    class OneBookmarkSource : public RURExtBookmarkSource
    {
    public:
        bool IsInBookmarkComparatorOrder() const override
        {
            return true;
        }

        bool MoveNext() override
        {
            m_bookmark = (nullptr == m_bookmark) ? m_only : nullptr;
            return nullptr != m_bookmark;
        }

        bool MustRespectOrder() const override
        {
            return false;
        }

        bool Reset() override
        {
            m_bookmark = nullptr;
            return false;
        }

        const unsigned char m_only[2] = { 7, 9 };
    };

    // The table's own invalid-operation error names the operation and
    // "RURExtResultSet" as its source.
    void ExpectTableRefuses(const std::function<void()>& in_action, const char* in_operation)
    {
        ExpectError<SEInvalidOperationException>(
            in_action, { "HY000", SUPPORT_ERROR, "InvalidOperation", { in_operation, "RURExtResultSet", "*" } });
    }
}

TEST(RURExtResultSetTest, ATableThatOverridesNothingOptionalKeepsTheDefaults)
{
    TestSqlDataEngine engine;
    SharedPtr<BatchCountingTable> table(new BatchCountingTable());
    RURExtResultSet& view = *table;
    Vireo::RUR::IBookmarkable& bookmarks = *table;
    EXPECT_EQ(0, RURExtResultSet::DML_INSERT);
    EXPECT_EQ(1, RURExtResultSet::DML_UPDATE);
    EXPECT_EQ(2, RURExtResultSet::DML_DELETE);
    EXPECT_EQ(3, RURExtResultSet::DML_UPSERT);

    EXPECT_EQ(Vireo::RUR::RESULT_SET, view.GetResultType());
    std::set<vireo_uint32> bound = { 0 };
    EXPECT_FALSE(view.IsBulkFetchSupported(bound));
    EXPECT_FALSE(view.IsOffsetSupported());
    EXPECT_EQ(0, view.GetBookmarkSize());
    EXPECT_EQ(0, bookmarks.GetBookmarkSize());
    view.SetFetchRowsetSize(50);
    view.MarkCell(0);
    view.OnStartRowUpdate();
    view.OnFinishRowUpdate();

    unsigned char bookmark[8] = {};
    std::vector<RURExtIndexColumn> columns;
    const std::vector<std::pair<const char*, std::function<void()>>> refused = {
        { "BulkFetch", [&] { view.BulkFetch(1, {}); } },
        { "AppendRow", [&] { view.AppendRow(); } },
        { "CreateIndex", [&] { view.CreateIndex(W("i"), columns, W("btree"), false); } },
        { "DeleteRow", [&] { view.DeleteRow(); } },
        { "DropIndex", [&] { view.DropIndex(nullptr); } },
        { "GetBookmark", [&] { view.GetBookmark(bookmark); } },
        { "GetBookmark", [&] { bookmarks.GetBookmark(bookmark); } },
        { "GotoBookmark", [&] { view.GotoBookmark(bookmark); } },
        { "GotoBookmark", [&] { bookmarks.GotoBookmark(bookmark); } },
        { "ResolveColumn", [&] { view.ResolveColumn(SharedPtr<RURExtResultSet>(table.Get()), 0); } },
        { "WriteData", [&] { view.WriteData(0, nullptr, 0, true); } },
        { "OnStartDMLBatch", [&] { view.OnStartDMLBatch(RURExtResultSet::DML_INSERT, 4, { 0 }); } },
    };
    for (const auto& row : refused)
    {
        SCOPED_TRACE(row.first);
        ExpectTableRefuses(row.second, row.first);
    }

    // Without returned columns the batch reaches the two-argument hook.
    view.OnStartDMLBatch(RURExtResultSet::DML_UPDATE, 4294967295u, std::vector<vireo_uint16>());
    EXPECT_EQ(std::vector<std::string>({ "1 4294967295" }), table->m_started);

    // The result a caller holds is deleted once, then the hook runs.
    CountedResult::s_deleted = 0;
    AutoPtr<Vireo::RUR::IResult> held(new CountedResult());
    view.OnFinishDMLBatch(held);
    EXPECT_TRUE(held.IsNull());
    EXPECT_EQ(1, CountedResult::s_deleted);
    EXPECT_EQ(1, table->m_finished);
    view.OnFinishDMLBatch(held);
    EXPECT_EQ(1, CountedResult::s_deleted);
    EXPECT_EQ(2, table->m_finished);
}

TEST(RURExtResultSetTest, TheHarnessTableCarriesTheRestOfTheContract)
{
    TestSqlDataEngine engine;
    DataSourceTablePtr table = MakeDataSourceTable("c.s.t", { TypedColumn("a", SQL_INTEGER), TypedColumn("b", SQL_CHAR) });
    RURExtResultSet& view = *table;
    view.SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY);
    EXPECT_FALSE(view.Move(Vireo::RUR::RUR_DIR_NEXT, 1));
    view.CloseCursor();
    view.Reset();
    EXPECT_EQ(std::vector<std::string>({ "SetCursorType", "CloseCursor", "Reset" }), table->m_calls);
    vireo_uint64 count = 0;
    EXPECT_FALSE(view.GetRowCount(count));
    view.SetBookmarkSource(nullptr);
    EXPECT_EQ(nullptr, table->m_bookmarkSource);

    TestUseableIndexMetadata& index = table->AddUseableIndex("by_b", { "b" });
    EXPECT_EQ(1u, view.GetIndexes()->GetIndexCount());
    EXPECT_EQ(&index, view.GetIndexes()->GetIndexMetadata(W("BY_B")));
    EXPECT_EQ(std::set<vireo_uint16>({ 1 }), index.GetIncludedColumns());
    EXPECT_EQ(0, index.GetColumnMap().at(1));
    AutoPtr<RURExtIndex> opened = view.OpenIndex(&index, false, false);
    EXPECT_EQ(&index, opened->GetIndexMetadata());
}

TEST(RURExtResultSetTest, ABookmarkSourceGivesItsCurrentBookmarkOrRefuses)
{
    TestSqlDataEngine engine;
    OneBookmarkSource source;
    ExpectError<SEInvalidOperationException>(
        [&] { source.GetBookmark(); },
        { "HY000", SUPPORT_ERROR, "InvalidOperation", { "GetBookmark", "RURExt/RURExtBookmarkSource", "*" } });
    EXPECT_TRUE(source.MoveNext());
    EXPECT_EQ(source.m_only, source.GetBookmark());
    EXPECT_FALSE(source.MoveNext());
    ExpectError<SEInvalidOperationException>(
        [&] { source.GetBookmark(); },
        { "HY000", SUPPORT_ERROR, "InvalidOperation", { "GetBookmark", "RURExt/RURExtBookmarkSource", "*" } });

    DataSourceTablePtr table = MakeDataSourceTable("t", { TypedColumn("a", SQL_INTEGER) });
    table->SetBookmarkSource(&source);
    EXPECT_EQ(&source, table->m_bookmarkSource);
}
