#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETSortTestSupport.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalCache.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/SESqlEngineException.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using namespace EngineTestHelpers;
using Vireo::Support::AutoPtr;

namespace
{
    const char* const CACHE_FILE = "Executor/ETree/Relational/ETRelationalCache";

    // The length of the long values: far beyond what a row keeps.
    const size_t LONG_VALUE_LENGTH = 70000;

    class ETRelationalCacheTest : public ETSortFixture
    {
    protected:
        AutoPtr<ETRelationalCache> Cache(AutoPtr<ETRelationalExpr> in_operand,
                                         const std::vector<TestColumnSpec>& in_specs, bool in_compress = false)
        {
            return AutoPtr<ETRelationalCache>(
                new ETRelationalCache(std::move(in_operand), ColumnsOf(in_specs), Context(), in_compress));
        }

        AutoPtr<ETRelationalCache> KeyCache(vireo_uint64 in_rows, TestGeneratedRelation** out_relation)
        {
            return Cache(Generated(KeyValueColumns(), in_rows, PermutedKeys(in_rows), out_relation), KeyValueColumns());
        }
    };

    class CacheVisitor : public ETNodeVisitor
    {
    public:
        void VisitRelationalCache(ETRelationalCache* in_node) override
        {
            m_visited = in_node;
        }

        ETRelationalCache* m_visited = nullptr;
    };
}

// The operand is read once per Open however many passes follow; every
// pass starts at the first cached row; Close then Open reads it again.
TEST_F(ETRelationalCacheTest, ReadsItsOperandOncePerOpen)
{
    TestGeneratedRelation* relation = nullptr;
    AutoPtr<ETRelationalCache> cache = KeyCache(3, &relation);
    EXPECT_EQ(48, static_cast<int>(cache->GetNodeType()));
    EXPECT_EQ("ETRelationalCache", cache->GetLogString().GetAsUTF8());
    CacheVisitor visitor;
    cache->AcceptVisitor(&visitor);
    EXPECT_EQ(cache.Get(), visitor.m_visited);
    vireo_uint64 count = 99;
    EXPECT_FALSE(cache->GetRowCount(count)) << "unknown until filled (D26.9)";

    cache->Open(ETRelationalExpr::Context());
    EXPECT_FALSE(relation->m_lastContext.HasRowLimit());
    ASSERT_TRUE(cache->GetRowCount(count));
    EXPECT_EQ(3u, count);
    const std::vector<std::string> rows = { "0|v0", "2|v2", "1|v1" };
    EXPECT_EQ(rows, RemainingRows(*cache));
    cache->Reset();
    EXPECT_EQ(rows, RemainingRows(*cache));
    EXPECT_EQ(1u, relation->m_opens);
    EXPECT_EQ(4u, relation->m_moves) << "three rows and the end, once";

    // The first move of a pass goes to the first row whatever it asks.
    cache->Reset();
    ASSERT_TRUE(cache->Move(ETMoveRequest(static_cast<Vireo::RUR::RURDirection>(4), 2)));
    EXPECT_EQ("0", CellText(*cache, 0));

    cache->Close();
    EXPECT_FALSE(cache->IsOpen());
    EXPECT_EQ(1u, relation->m_closes);
    cache->Open(ETRelationalExpr::Context());
    EXPECT_EQ(rows, RemainingRows(*cache));
    EXPECT_EQ(2u, relation->m_opens);
    EXPECT_EQ(8u, relation->m_moves);
    ExpectAssertion([&] { cache->Open(ETRelationalExpr::Context()); }, "!m_isCursorOpened");
    cache->Close();
    ExpectAssertion([&] { cache->Reset(); }, "m_isCursorOpened");
}

// Kept for the execution, as the materializer builds a sub-query's cache,
// it reads its operand at the first Open only: a correlated sub-query around
// it closes and opens it for every outer row. The operand stays open for the
// rows' long data until the execution ends, and the next execution reads it
// again, with what changed in between.
TEST_F(ETRelationalCacheTest, KeptForTheExecutionItReadsItsOperandOnceAcrossReopenings)
{
    int execution = 1;
    const TestGeneratedRelation::CellFunction cells = [&execution](vireo_uint64 in_row, vireo_uint16 in_column) {
        return (0 == in_column) ? IntCell(static_cast<vireo_int32>(in_row))
                                : TextCell("e" + std::to_string(execution));
    };
    TestGeneratedRelation* relation = nullptr;
    AutoPtr<ETRelationalCache> cache = Cache(Generated(KeyValueColumns(), 2, cells, &relation), KeyValueColumns());
    cache->KeepForExecution();
    for (int outerRow = 0; outerRow < 3; ++outerRow)
    {
        cache->Open(ETRelationalExpr::Context());
        EXPECT_EQ((std::vector<std::string>{ "0|e1", "1|e1" }), RemainingRows(*cache));
        cache->Close();
        EXPECT_FALSE(cache->IsOpen());
        execution = 9;
    }
    EXPECT_EQ(1u, relation->m_opens);
    EXPECT_EQ(0u, relation->m_closes);

    cache->ForgetExecution();
    EXPECT_EQ(1u, relation->m_closes);
    execution = 2;
    cache->Open(ETRelationalExpr::Context());
    EXPECT_EQ((std::vector<std::string>{ "0|e2", "1|e2" }), RemainingRows(*cache));
    EXPECT_EQ(2u, relation->m_opens);
    // Forgotten while open (an execution that failed part way), it closes
    // its operand, and the statement's Close finds nothing left to do.
    cache->ForgetExecution();
    EXPECT_FALSE(cache->IsOpen());
    cache->Close();
    EXPECT_EQ(2u, relation->m_closes);
}

TEST_F(ETRelationalCacheTest, AnEmptyOperandGivesNoRowAndTheFlagCancels)
{
    TestGeneratedRelation* relation = nullptr;
    AutoPtr<ETRelationalCache> cache = KeyCache(0, &relation);
    cache->Open(ETRelationalExpr::Context());
    vireo_uint64 count = 99;
    ASSERT_TRUE(cache->GetRowCount(count));
    EXPECT_EQ(0u, count);
    EXPECT_FALSE(cache->Move(NEXT_ROW));
    cache->Close();

    AutoPtr<ETRelationalCache> full = KeyCache(2, &relation);
    full->Open(ETRelationalExpr::Context());
    Context().SetIsCanceled(true);
    ExpectError<SESqlEngineException>([&] { full->Move(NEXT_ROW); },
                                      { "HY008", Vireo::Support::SQL_ENGINE_ERROR, "OperationCanceled", {} });
    Context().SetIsCanceled(false);
    full->Close();
    ExpectInvalidArgumentAt([&] { Cache(AutoPtr<ETRelationalExpr>(), KeyValueColumns()); },
                            "Include/SQLEngine/Executor/ETree/ETUnaryExprT");
    ExpectInvalidArgumentAt(
        [&] {
            ETRelationalCache nothing(Generated(KeyValueColumns(), 1, PermutedKeys(1), &relation),
                                      AutoPtr<Vireo::RUR::IColumns>(), Context(), false);
        },
        CACHE_FILE);
}

// A 70,000-byte LONGVARCHAR keeps its first bytes in the row and the rest
// in the long-data cache (input without bookmarks) or back in the input
// (8-byte bookmarks): through a sort and through a cache it comes back
// whole, read at once or in parts, compressed or not.
TEST_F(ETRelationalCacheTest, LongValuesComeBackWholeThroughASortAndACache)
{
    m_engine.SetConnectionUInt16(Vireo::RUR::RUR_CONN_SHOULD_COMPRESS, 1);
    const TestGeneratedRelation::CellFunction cells = [](vireo_uint64 in_row, vireo_uint16 in_column) {
        const vireo_int32 k = static_cast<vireo_int32>(in_row);
        if (0 == in_column)
        {
            return IntCell(k);
        }
        return (1 == in_row) ? NullCell() : TextCell(GeneratedText(in_row, LONG_VALUE_LENGTH + in_row));
    };
    for (vireo_uint16 bookmarkSize : { 0, 8 })
    {
        for (bool throughSort : { true, false })
        {
            SCOPED_TRACE(std::to_string(bookmarkSize) + (throughSort ? " sort" : " cache"));
            TestGeneratedRelation* relation = nullptr;
            AutoPtr<ETRelationalExpr> input = Generated(LongValueColumns(), 3, cells, &relation);
            relation->m_bookmarkSize = bookmarkSize;
            AutoPtr<ETRelationalExpr> node(
                throughSort ? static_cast<ETRelationalExpr*>(
                                  Sort(std::move(input), LongValueColumns(), { { 0, false } }).Relinquish())
                            : static_cast<ETRelationalExpr*>(Cache(std::move(input), LongValueColumns(), true).Relinquish()));
            node->Open(ETRelationalExpr::Context());
            const std::vector<vireo_uint64> order =
                throughSort ? std::vector<vireo_uint64>{ 2, 1, 0 } : std::vector<vireo_uint64>{ 0, 1, 2 };
            for (vireo_uint64 row : order)
            {
                SCOPED_TRACE(row);
                ASSERT_TRUE(node->Move(NEXT_ROW));
                EXPECT_EQ(std::to_string(row), CellText(*node, 0));
                if (1 == row)
                {
                    EXPECT_EQ("-", CellText(*node, 1));
                    continue;
                }
                const std::string expected = GeneratedText(row, LONG_VALUE_LENGTH + row);
                EXPECT_TRUE(expected == ReadWhole(*node, 1, -1)) << "whole at once";
                EXPECT_TRUE(expected == ReadWhole(*node, 1, 30000)) << "in parts";
            }
            EXPECT_FALSE(node->Move(NEXT_ROW));
            node->Close();
        }
    }
}

// A bookmark names a cached row whatever the input's own bookmarks are: one
// taken on a row leads back to it after the pass ran past the end, long value
// whole, without moving the input, and the pass goes on from there.
TEST_F(ETRelationalCacheTest, ABookmarkLeadsBackToItsCachedRow)
{
    const TestGeneratedRelation::CellFunction cells = [](vireo_uint64 in_row, vireo_uint16 in_column) {
        return (0 == in_column) ? IntCell(static_cast<vireo_int32>(in_row))
                                : TextCell(GeneratedText(in_row, LONG_VALUE_LENGTH));
    };
    for (vireo_uint16 inputBookmarkSize : { 0, 4 })
    {
        SCOPED_TRACE(inputBookmarkSize);
        TestGeneratedRelation* relation = nullptr;
        AutoPtr<ETRelationalExpr> input = Generated(LongValueColumns(), 3, cells, &relation);
        relation->m_bookmarkSize = inputBookmarkSize;
        AutoPtr<ETRelationalCache> cache = Cache(std::move(input), LongValueColumns());
        ASSERT_LT(0u, cache->GetBookmarkSize());
        cache->Open(ETRelationalExpr::Context());
        ASSERT_TRUE(cache->Move(NEXT_ROW));
        ASSERT_TRUE(cache->Move(NEXT_ROW));
        std::vector<unsigned char> bookmark(cache->GetBookmarkSize());
        cache->GetBookmark(bookmark.data());
        ASSERT_TRUE(cache->Move(NEXT_ROW));
        EXPECT_FALSE(cache->Move(NEXT_ROW));
        const vireo_uint64 inputMoves = relation->m_moves;
        ASSERT_TRUE(cache->MoveToBookmark(bookmark.data()));
        EXPECT_EQ("1", CellText(*cache, 0));
        EXPECT_TRUE(GeneratedText(1, LONG_VALUE_LENGTH) == ReadWhole(*cache, 1, 100)) << "in parts";
        ASSERT_TRUE(cache->Move(NEXT_ROW));
        EXPECT_EQ("2", CellText(*cache, 0));
        EXPECT_EQ(inputMoves, relation->m_moves);
        cache->Close();
    }
}
