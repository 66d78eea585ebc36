/*
 * Checks three services of the engine context: unique identifiers, scope numbers for common table
 * expressions, and the lookup of SQL types by name. Identifiers come from a static function that
 * several threads may call at once, while the scope counter belongs to one context. The type names
 * are filled from the engine's type rows when a lookup needs them, and a completed read serves the
 * later lookups.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using Vireo::Support::vireo_wstring;
using Vireo::TestSqlEngine::TestSqlDataEngine;

namespace
{
    // Accepts exactly 30 characters, the first from A to Z and the others from A to Z or 0 to 9,
    // so lower case fails. The length is compared first, which keeps the look at the first
    // character from touching an empty string.
    bool IsWellFormedIdentifier(const std::string& in_identifier)
    {
        if ((30 != in_identifier.size()) || ('A' > in_identifier[0]) || ('Z' < in_identifier[0]))
        {
            return false;
        }
        for (const char c : in_identifier)
        {
            if (!((('0' <= c) && ('9' >= c)) || (('A' <= c) && ('Z' >= c))))
            {
                return false;
            }
        }
        return true;
    }

    vireo_int16 TypeNameType(TestSqlDataEngine& io_engine, const char* in_name)
    {
        return io_engine.GetContext().GetSqlTypeForTypeName(vireo_wstring::CreateFromUTF8(in_name));
    }
}

TEST(RURExtDataEngineIdentifiersTest, IdentifiersAreWellFormedAndDistinctAcrossThreads)
{
    const int threads = 8;
    const int perThread = 10000;
    // The outer vector gets its full size before a thread starts. Each worker then writes to its
    // own element alone, so no lock is needed.
    std::vector<std::vector<std::string>> made(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
    {
        // The index is captured by value because the loop goes on changing it while the workers
        // run.
        workers.emplace_back([&made, t] {
            made[t].reserve(perThread);
            for (int i = 0; i < perThread; ++i)
            {
                made[t].push_back(RURExtDataEngineContext::CreateUniqueIdentifier().GetAsUTF8());
            }
        });
    }
    // All workers must have ended before the results are read, and a std::thread destroyed while
    // still joinable would end the program.
    for (std::thread& worker : workers)
    {
        worker.join();
    }

    std::set<std::string> distinct;
    std::set<char> firstLetters;
    std::set<char> used;
    for (const std::vector<std::string>& identifiers : made)
    {
        for (const std::string& identifier : identifiers)
        {
            ASSERT_TRUE(IsWellFormedIdentifier(identifier)) << identifier;
            distinct.insert(identifier);
            firstLetters.insert(identifier[0]);
            // The first character is left out because it is drawn from letters alone. Skipping it
            // is valid here, since the assertion above has established the length.
            used.insert(identifier.begin() + 1, identifier.end());
        }
    }
    // A set drops duplicates, so a single repeated identifier among the 8 * 10000 = 80000 would
    // make the count fall short.
    EXPECT_EQ(static_cast<std::size_t>(threads * perThread), distinct.size());
    // Every position of the alphabet is drawn: all 26 letters first, all 36
    // characters after.
    EXPECT_EQ(26u, firstLetters.size());
    EXPECT_EQ(36u, used.size());
}

TEST(RURExtDataEngineIdentifiersTest, CommonTableExpressionScopesCountFromOne)
{
    TestSqlDataEngine engine;
    RURExtDataEngineContext& context = engine.GetContext();
    EXPECT_EQ(1u, context.GenerateCommonTableExprScopeID());
    EXPECT_EQ(2u, context.GenerateCommonTableExprScopeID());
    EXPECT_EQ(3u, context.GenerateCommonTableExprScopeID());

    // Each engine's context counts for itself.
    TestSqlDataEngine other;
    EXPECT_EQ(1u, other.GetContext().GenerateCommonTableExprScopeID());
}

TEST(RURExtDataEngineIdentifiersTest, TypeNamesMapToTheFirstRowIgnoringCase)
{
    TestSqlDataEngine engine;
    const struct
    {
        const char* m_name;
        vireo_int16 m_type;
    } cases[] = {
        { "VARCHAR", SQL_VARCHAR },
        { "varchar", SQL_VARCHAR },
        // Listed again later as WVARCHAR: the first row wins.
        { "Varchar", SQL_VARCHAR },
        { "DECIMAL", SQL_DECIMAL },
        { "decimal", SQL_DECIMAL },
        { "double", SQL_DOUBLE },
        { "interval day to second", SQL_INTERVAL_DAY_TO_SECOND },
        { "LONG VARCHAR", SQL_LONGVARCHAR },
        { "NOSUCHTYPE", 0 },
        { "", 0 },
        { "VARCHAR2", 0 },
    };
    // Unknown and empty names give 0 rather than an error. Names match as a whole, so VARCHAR2
    // does not fall back to VARCHAR.
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.m_name);
        EXPECT_EQ(entry.m_type, TypeNameType(engine, entry.m_name));
    }
    // Read once, whatever the number of lookups and unknown names.
    EXPECT_EQ(1, engine.GetTypeInfoReads());
    // The unknown names must not leave a warning with the statement's listener either.
    EXPECT_TRUE(engine.GetStatementListener().m_records.empty());
}

TEST(RURExtDataEngineIdentifiersTest, AFailedReadIsRepeatedAtTheNextLookup)
{
    TestSqlDataEngine engine;
    // CHAR and VARCHAR are read before the failure.
    engine.FailTypeInfoOnceAtRow(2);
    // Rows count from 0, so rows 0 and 1 have been taken in when row 2 fails. The exception passes
    // through the lookup to its caller.
    EXPECT_THROW(TypeNameType(engine, "INTEGER"), std::runtime_error);
    EXPECT_EQ(1, engine.GetTypeInfoReads());
    // The type rows are closed even though reading them threw.
    EXPECT_EQ(1, engine.GetTypeInfoCloses());

    // The rows change before the second read; names read before keep their
    // types, the others come from the second read.
    engine.TypeInfoRows()[0].second = SQL_WCHAR;
    engine.TypeInfoRows()[11].second = SQL_BIGINT;
    // Row 0 now says SQL_WCHAR, but CHAR was stored during the failed read and the first entry for
    // a name stays. INTEGER was not reached then, so it takes SQL_BIGINT from the changed row 11.
    EXPECT_EQ(SQL_CHAR, TypeNameType(engine, "char"));
    EXPECT_EQ(SQL_BIGINT, TypeNameType(engine, "INTEGER"));
    EXPECT_EQ(2, engine.GetTypeInfoReads());
    // The second read ran to its end, so a further name is answered without a third.
    EXPECT_EQ(SQL_GUID, TypeNameType(engine, "GUID"));
    EXPECT_EQ(2, engine.GetTypeInfoReads());
    EXPECT_EQ(2, engine.GetTypeInfoCloses());
}
