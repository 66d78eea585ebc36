#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "DataChangeGenerator.h"
#include "SeededRandom.h"

using namespace Differential;

namespace
{
    std::string ReplacedAll(std::string in_text, const std::string& in_from, const std::string& in_to)
    {
        for (size_t at = in_text.find(in_from); std::string::npos != at; at = in_text.find(in_from, at + in_to.size()))
        {
            in_text.replace(at, in_from.size(), in_to);
        }
        return in_text;
    }
}

// A seed gives its case again, and the two forms differ only where the
// dialects do and where SQLite reads the copy of the target: the engine's
// form never reads the copy, and SQLite's never reads the target by its own
// name but to change it.
TEST(DataChangeGeneratorTest, FormsDifferOnlyInDatesAndTheCopyTheSqliteFormReads)
{
    const DataChangeGenerator generator;
    size_t readingTheTarget = 0;
    for (std::uint64_t number = 0; number < 300; ++number)
    {
        const std::uint64_t seed = SeededRandom::Mixed(11, number);
        const GeneratedDataChange change = generator.Generate(seed);
        SCOPED_TRACE(change.m_engineSql);
        EXPECT_EQ(change.m_engineSql, generator.Generate(seed).m_engineSql);
        const std::string copy = change.m_table + "_before";
        EXPECT_EQ(std::string::npos, change.m_engineSql.find(copy));
        EXPECT_EQ(std::string::npos, change.m_sqliteSql.find("DATE '"));
        // Past a DELETE's own "DELETE FROM <table>".
        const std::string head = "DELETE FROM " + change.m_table;
        EXPECT_EQ(std::string::npos, change.m_sqliteSql.find("FROM " + change.m_table + " ", head.size()));
        EXPECT_EQ(ReplacedAll(change.m_engineSql, "DATE '", "'"),
                  ReplacedAll(change.m_sqliteSql, copy, change.m_table));
        EXPECT_EQ(ReplacedAll(change.m_engineFill, "DATE '", "'"), change.m_sqliteFill);
        readingTheTarget += (std::string::npos != change.m_sqliteSql.find(copy)) ? 1 : 0;
    }
    // Most changes read their own target somewhere.
    EXPECT_LT(150u, readingTheTarget);
}
