// The node makers under an allocator that fails: each maker answers null and
// nothing is left behind. The program counts, and on demand fails, every
// allocation through its own operator new.

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/RURConnPropertyKey.h"
#include "SQLEngine/Parser/PSLimitChecker.h"
#include "SQLEngine/Parser/PSParameterParseNode.h"
#include "SQLEngine/Parser/PSParseTreeBuilder.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "SQLEngine/Parser/PSNullParseNode.h"
#include "SQLEngine/Parser/PSLiteralParseNode.h"
#include "Support/ErrorException.h"
#include "support/TestSqlDataEngine/TestSqlConnection.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

namespace
{
    // The allocation that fails, counted from 1 while armed; 0 is disarmed.
    std::atomic<long> g_allocationsToFailAt(0);
    std::atomic<long> g_live(0);
}

void* operator new(std::size_t in_size)
{
    if ((0 < g_allocationsToFailAt) && (0 == --g_allocationsToFailAt))
    {
        throw std::bad_alloc();
    }
    void* memory = std::malloc((0 == in_size) ? 1 : in_size);
    if (nullptr == memory)
    {
        throw std::bad_alloc();
    }
    ++g_live;
    return memory;
}

void operator delete(void* in_memory) noexcept
{
    if (nullptr != in_memory)
    {
        --g_live;
    }
    std::free(in_memory);
}

void operator delete(void* in_memory, std::size_t) noexcept
{
    operator delete(in_memory);
}

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using Vireo::TestSqlEngine::TestSqlDataEngine;

namespace
{
    // Runs in_make with its first, second, third ... allocation failing,
    // until it makes its node with no allocation left to fail; counts the
    // runs that answered null.
    int FailEachAllocation(const std::function<PSParseNode*()>& in_make)
    {
        int failures = 0;
        for (long failAt = 1; failAt < 100; ++failAt)
        {
            g_allocationsToFailAt = failAt;
            PSParseNode* node = in_make();
            const bool failed = (0 == g_allocationsToFailAt);
            g_allocationsToFailAt = 0;
            if (!failed)
            {
                EXPECT_NE(nullptr, node);
                return failures;
            }
            EXPECT_EQ(nullptr, node) << "allocation " << failAt;
            ++failures;
        }
        ADD_FAILURE() << "the maker never succeeded";
        return failures;
    }

    // Every maker with each of its allocations failing, over one builder.
    void RunMakersUnderFailures(TestSqlDataEngine& io_engine, PSLimitChecker& io_checker)
    {
        PSParseTreeBuilder builder(io_engine.GetConnection(), io_checker, vireo_wstring(L"x"));
        PSParseNode* leading = builder.BuildLiteralNode("3", PS_LITERAL_USINT);
        PSParseNode* value = builder.BuildLiteralNode("'5'", PS_LITERAL_CHARSTR);
        const std::vector<std::pair<std::string, std::function<PSParseNode*()>>> makers = {
            { "non-terminal", [&] { return builder.BuildNonTerminalNode(PS_NT_SELECT_LIST); } },
            { "identifier", [&] { return builder.BuildIdentifierNode("a", true); } },
            { "default parameter", [&] { return builder.BuildDefaultParameterNode(); } },
            { "literal", [&] { return builder.BuildLiteralNode("1", PS_LITERAL_USINT); } },
            { "function", [&] { return builder.BuildScalarOrAggrFnNode("f"); } },
            { "flag", [&] { return builder.BuildFlagNode(PS_NT_SET_QUANTIFIER, PS_FLAG_ALL); } },
            { "null", [&] { return builder.BuildNullNode(); } },
            { "interval type",
              [&] { return builder.BuildIntervalDataTypeNode(PS_INTERVAL_DAY, leading, nullptr); } },
            { "interval literal",
              [&] {
                  return builder.BuildIntervalLiteralNode(PS_LITERAL_INTERVAL_DAY, nullptr, value,
                                                          leading, nullptr);
              } },
        };
        // Rounds, so that failures also meet the collection while it grows.
        for (int round = 0; round < 12; ++round)
        {
            for (const auto& maker : makers)
            {
                SCOPED_TRACE(maker.first);
                EXPECT_LE(1, FailEachAllocation(maker.second));
            }
        }
        // A marker that could not be made takes no number.
        vireo_uint16 expected = 1;
        for (int round = 0; round < 12; ++round)
        {
            PSParseNode* marker = nullptr;
            FailEachAllocation([&] { return marker = builder.BuildParameterNode(); });
            EXPECT_EQ(expected++, static_cast<PSParameterParseNode*>(marker)->GetIndex());
        }
        g_allocationsToFailAt = 1;
        EXPECT_THROW(builder.AllocateUTF8Buffer(16), std::bad_alloc);
        g_allocationsToFailAt = 0;
    }
}

TEST(PSNodeMakerOutOfMemoryTest, MakersAnswerNullAndLeakNothing)
{
    TestSqlDataEngine engine;
    PSLimitChecker checker(&engine.GetConnection(), true, false);
    // The first run leaves the process's lazily made objects behind.
    RunMakersUnderFailures(engine, checker);
    const long before = g_live;
    RunMakersUnderFailures(engine, checker);
    EXPECT_EQ(before, g_live);
}

TEST(PSNodeMakerOutOfMemoryTest, ARootThatCannotGrowDestroysTheNode)
{
    const long before = g_live;
    {
        PSRootParseNode root;
        for (int i = 0; i < 20; ++i)
        {
            PSParseNode* node = new PSNullParseNode();
            // The node is made; only the collection's growth can fail now.
            g_allocationsToFailAt = 1;
            try
            {
                root.AddParseNode(node);
            }
            catch (const std::bad_alloc&)
            {
            }
            g_allocationsToFailAt = 0;
        }
    }
    EXPECT_EQ(before, g_live);
}

namespace
{
    // Parses and forgets the outcome; an exception is an outcome.
    void ParseQuietly(TestSqlDataEngine& io_engine, const std::string& in_sql)
    {
        try
        {
            io_engine.Parse(in_sql);
        }
        catch (const ErrorException&)
        {
        }
        catch (const std::bad_alloc&)
        {
        }
    }
}

TEST(PSNodeMakerOutOfMemoryTest, FailedParsesLeaveNothingBehind)
{
    TestSqlDataEngine engine;
    engine.SetLimit(Vireo::RUR::RUR_CONN_MAX_COLUMNS_IN_GROUP_BY, 1);
    const std::string deep = "SELECT " + std::string(500, '(') + "1" + std::string(500, ')');
    const std::vector<std::string> statements = {
        // A syntax error deep in a join.
        "SELECT * FROM a JOIN b ON a.x = b.x LEFT JOIN c ON (b.y = c.y AND c.z IN (1, 2,))",
        // A limit error from an action, after the stacks have grown.
        deep + " FROM t GROUP BY a, b",
        // A mismatch recorded by an action.
        "SELECT * FROM t PIVOT (SUM(v) FOR (k1, k2) IN ((1, 2), 3))",
        // A maker that gives up.
        "SELECT * FROM {xj a JOIN b ON c = 1}",
        "SELECT INTERVAL '3' DAY(10)",
        deep,
        // Nested statements: a syntax error, a nested return escape, a
        // statement whose values the connection cannot return.
        "{RETURN a FROM 'DELETE t'}",
        "{RETURN a FROM '{RETURN b FROM ''DELETE FROM t''}'}",
        "{RETURN a FROM 'UPDATE t SET a = 1'}",
        "SELECT {NATIVE 'f' PASSING (x : VARCHAR(10) AS a) RETURNING INTEGER}",
    };
    for (const std::string& sql : statements)
    {
        SCOPED_TRACE(sql.substr(0, 60));
        // Once for the objects made lazily on the first failure.
        ParseQuietly(engine, sql);
        const long before = g_live;
        ParseQuietly(engine, sql);
        EXPECT_EQ(before, g_live);
    }
    // Every allocation of a parse failing in turn.
    const std::string sql = "SELECT a, ? FROM t JOIN u ON t.x = u.y WHERE c > 1 ORDER BY a LIMIT 2";
    ParseQuietly(engine, sql);
    const long before = g_live;
    long failAt = 1;
    for (; failAt < 5000; ++failAt)
    {
        g_allocationsToFailAt = failAt;
        ParseQuietly(engine, sql);
        const bool failed = (0 == g_allocationsToFailAt);
        g_allocationsToFailAt = 0;
        EXPECT_EQ(before, g_live) << "allocation " << failAt;
        if (!failed)
        {
            break;
        }
    }
    // Every allocation of the parse has failed once.
    EXPECT_LT(50, failAt);
    EXPECT_GT(5000, failAt);
}
