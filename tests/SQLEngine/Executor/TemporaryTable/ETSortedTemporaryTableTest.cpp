#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/TemporaryTable/SwapManager.h"
#include "SQLEngine/Executor/ETSortTestSupport.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalRetriever.h"
#include "SQLEngine/Executor/TemporaryTable/ETSortedTemporaryTable.h"
#include "SQLEngine/Executor/TemporaryTable/ETTemporaryTableInfo.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "RUR/IStatement.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "support/TestSqlDataEngine/TestRowTable.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using namespace EngineTestHelpers;
using Vireo::Support::AutoPtr;
using Vireo::Support::SqlData;

namespace
{
    const char* const SORTED_TABLE_SITE = "Executor/TemporaryTable/ETSortedTemporaryTable";

    const Vireo::RUR::RURDirection SORTED_NEXT = Vireo::RUR::RUR_DIR_NEXT;
    const Vireo::RUR::RURDirection SORTED_PRIOR = static_cast<Vireo::RUR::RURDirection>(3);

    class ETSortedTemporaryTableTest : public ETSortFixture
    {
    protected:
        explicit ETSortedTemporaryTableTest(vireo_uint32 in_budget = 1u << 28) :
            ETSortFixture(in_budget), m_columns(ColumnsOf(KeyValueColumns()))
        {
        }

        // The rows of the relation, appended and sorted by the specs.
        AutoPtr<ETSortedTemporaryTable> Sorted(const std::vector<std::vector<TestCell>>& in_rows,
                                               const std::vector<SESortSpec>& in_specs, vireo_uint32 in_collation = 1)
        {
            m_relation.reset(new TestGeneratedRelation("g", KeyValueColumns(), in_rows.size(), Cells(in_rows)));
            m_relation->m_bookmarkSize = 0;
            m_relation->Open(ETRelationalExpr::Context());
            RURExtDataEngineContext& context = m_engine.GetContext();
            AutoPtr<Vireo::RUR::TemporaryTableInfo> info(
                new ETTemporaryTableInfo(*context.GetStatement()->GetParentConnection(), context, false, *m_columns,
                                         m_relation.get(), true));
            AutoPtr<ETSortedTemporaryTable> table(
                new ETSortedTemporaryTable(context, in_specs, std::move(info), m_relation.get(), 4096, 8, m_cancel,
                                           *context.GetCustomBehaviorProvider(), in_collation, false));
            ETRelationalRetriever::RetrieveAll(*m_columns, *m_relation, *table, m_cancel);
            return table;
        }

        // The current row as "k|v", NULL as "-".
        std::string CurrentRow(ETSortedTemporaryTable& io_table)
        {
            Vireo::Support::SqlDataFactory factory;
            std::string row;
            for (vireo_uint16 c = 0; c < 2; ++c)
            {
                AutoPtr<SqlData> data = factory.CreateNewSqlData(*m_columns->GetColumn(c)->GetMetadata());
                io_table.RetrieveData(c, data.Get(), 0, -1);
                std::string cell = "-";
                if (!data->IsNull())
                {
                    cell = (0 == c) ? std::to_string(*static_cast<const vireo_int32*>(data->GetBuffer()))
                                    : std::string(static_cast<const char*>(data->GetBuffer()), data->GetLength());
                }
                row += ((0 == c) ? "" : "|") + cell;
            }
            return row;
        }

        std::vector<std::string> RowsByNext(ETSortedTemporaryTable& io_table, std::vector<bool>* out_duplicates)
        {
            std::vector<std::string> rows;
            while (io_table.Move(SORTED_NEXT, 0))
            {
                rows.push_back(CurrentRow(io_table));
                if (nullptr != out_duplicates)
                {
                    out_duplicates->push_back(io_table.IsDuplicateRow());
                }
            }
            return rows;
        }

        AutoPtr<Vireo::RUR::IColumns> m_columns;
        std::unique_ptr<TestGeneratedRelation> m_relation;
    };

    std::vector<std::vector<TestCell>> NullKeyRows()
    {
        return { { IntCell(1), TextCell("a") }, { NullCell(), TextCell("b") }, { IntCell(1), NullCell() },
                 { IntCell(2), TextCell("c") }, { NullCell(), NullCell() },    { IntCell(1), TextCell("b") } };
    }

    std::vector<std::vector<TestCell>> GroupedRows()
    {
        return { { IntCell(2), TextCell("p") }, { IntCell(1), TextCell("q") }, { IntCell(3), TextCell("r") },
                 { IntCell(2), TextCell("s") }, { IntCell(1), TextCell("t") }, { IntCell(2), TextCell("u") } };
    }

    std::vector<std::string> KeysOnly(const std::vector<std::string>& in_rows)
    {
        std::vector<std::string> keys;
        for (const std::string& row : in_rows)
        {
            keys.push_back(row.substr(0, row.find('|')));
        }
        return keys;
    }
}

// k ascending, v descending: the collation places NULL per key, with the
// direction already folded in.
TEST_F(ETSortedTemporaryTableTest, NullCollationAndDirectionPlaceTheNullsOfEachKey)
{
    struct NullOrder
    {
        vireo_uint16 m_collation;
        std::vector<std::string> m_rows;
    };
    const std::vector<NullOrder> orders = {
        { 0, { "1|-", "1|b", "1|a", "2|c", "-|-", "-|b" } },
        { 1, { "-|b", "-|-", "1|b", "1|a", "1|-", "2|c" } },
        { 2, { "-|-", "-|b", "1|-", "1|b", "1|a", "2|c" } },
        { 4, { "1|b", "1|a", "1|-", "2|c", "-|b", "-|-" } },
    };
    for (const NullOrder& order : orders)
    {
        SCOPED_TRACE(order.m_collation);
        AutoPtr<ETSortedTemporaryTable> table = Sorted(NullKeyRows(), { { 0, true }, { 1, false } }, order.m_collation);
        table->Sort();
        EXPECT_EQ(order.m_rows, RowsByNext(*table, nullptr));
    }
    ExpectInvalidArgumentAt([&] { Sorted(NullKeyRows(), { { 0, true } }, 3); }, "Executor/TemporaryTable/ETKeySet");
}

TEST_F(ETSortedTemporaryTableTest, DistinctMovesGiveTheFirstRowOfEachGroupOrEveryRowWithItsDuplicateFlag)
{
    AutoPtr<ETSortedTemporaryTable> table = Sorted(GroupedRows(), { { 0, true } });
    table->SetMoveMode(ET_MOVE_DISTINCT);
    ExpectInvalidOperationAt([&] { table->Move(SORTED_NEXT, 0); }, "Move", SORTED_TABLE_SITE);
    table->Sort();
    ExpectInvalidArgumentAt([&] { table->Move(SORTED_PRIOR, 0); }, SORTED_TABLE_SITE);
    ExpectInvalidOperationAt([&] { table->IsDuplicateRow(); }, "IsDuplicateRow", SORTED_TABLE_SITE);

    EXPECT_EQ((std::vector<std::string>{ "1", "2", "3" }), KeysOnly(RowsByNext(*table, nullptr)));
    // Past the end it stays on the last row.
    EXPECT_FALSE(table->Move(SORTED_NEXT, 0));
    EXPECT_EQ("3|r", CurrentRow(*table));

    table->SetMoveMode(ET_MOVE_DISTINCT_SEQ);
    ExpectInvalidOperationAt([&] { table->IsDuplicateRow(); }, "IsDuplicateRow", SORTED_TABLE_SITE);
    std::vector<bool> duplicates;
    EXPECT_EQ((std::vector<std::string>{ "1", "1", "2", "2", "2", "3" }), KeysOnly(RowsByNext(*table, &duplicates)));
    EXPECT_EQ((std::vector<bool>{ false, true, false, true, true, false }), duplicates);

    // Setting a distinct mode again starts from the first row; the normal
    // mode keeps the cursor where it is.
    table->SetMoveMode(ET_MOVE_DISTINCT);
    ASSERT_TRUE(table->Move(SORTED_NEXT, 0));
    ASSERT_TRUE(table->Move(SORTED_NEXT, 0));
    EXPECT_EQ("2", KeysOnly({ CurrentRow(*table) })[0]);
    table->SetMoveMode(ET_MOVE_NORMAL);
    ExpectInvalidOperationAt([&] { table->IsDuplicateRow(); }, "IsDuplicateRow", SORTED_TABLE_SITE);
    ASSERT_TRUE(table->Move(SORTED_NEXT, 0));
    EXPECT_EQ("2", KeysOnly({ CurrentRow(*table) })[0]);
    EXPECT_EQ(3u, table->GetCurrentRow());

    // Emptied, the table must be sorted again before a distinct move.
    table->CloseCursor();
    table->SetMoveMode(ET_MOVE_DISTINCT_SEQ);
    ExpectInvalidOperationAt([&] { table->Move(SORTED_NEXT, 0); }, "Move", SORTED_TABLE_SITE);
}

// Under a process budget far below the rows' size the blocks go to the swap
// store, and the distinct walk still gives every key once, in order.
class ETSortedTemporaryTableSpillTest : public ETSortedTemporaryTableTest
{
protected:
    ETSortedTemporaryTableSpillTest() : ETSortedTemporaryTableTest(2u << 20)
    {
    }
};

TEST_F(ETSortedTemporaryTableSpillTest, ADistinctWalkOverASpilledTableGivesEveryKeyOnce)
{
    const vireo_int32 keys = 40000;
    std::vector<std::vector<TestCell>> rows;
    for (vireo_int32 i = 0; i < 3 * keys; ++i)
    {
        // Every key three times, scattered.
        const vireo_int32 key = static_cast<vireo_int32>((static_cast<vireo_int64>(i) * 7919) % (3 * keys)) / 3;
        rows.push_back({ IntCell(key), TextCell("0123456789") });
    }
    AutoPtr<ETSortedTemporaryTable> table = Sorted(rows, { { 0, false } });
    table->Sort();
    EXPECT_LT(table->GetSwapManager().GetOwnedBlockCount(), table->GetSwapManager().GetBlockCount());
    // The merge hands back a store that keeps its least 3 blocks.
    EXPECT_LE(3u, table->GetSwapManager().GetOwnedBlockCount());
    EXPECT_EQ(3u, table->GetSwapManager().GetMinimumBlockCount());
    table->SetMoveMode(ET_MOVE_DISTINCT);
    vireo_int32 expected = keys - 1;
    while (table->Move(SORTED_NEXT, 0))
    {
        ASSERT_EQ(std::to_string(expected), KeysOnly({ CurrentRow(*table) })[0]);
        --expected;
    }
    EXPECT_EQ(-1, expected);
}
