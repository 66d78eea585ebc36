#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Support/SqlConverterFactory.h"

using namespace Vireo::Support;

namespace
{
    typedef std::pair<int, int> Cell;

    // The supported (C, SQL) pairs as the ODBC parameter rules of this driver
    // list them by C row: ranges of SQL codes, both ends included.
    std::set<Cell> SupportedPairs()
    {
        const std::vector<std::pair<int, int>> numericTargets = {
            {39, 45}, {49, 61}, {65, 65}, {69, 69}, {72, 72}, {74, 76}};
        const std::vector<std::pair<int, int>> dayTimeSingle = {{39, 44}, {49, 58}, {65, 73},
                                                                {75, 75}};
        const std::vector<std::pair<int, int>> dayTimeMulti = {{39, 44}, {65, 73}, {75, 75}};
        const std::vector<std::pair<int, int>> yearMonthSingle = {{39, 44}, {49, 58}, {74, 74},
                                                                  {76, 77}};
        const std::vector<std::pair<int, int>> rows[ZUZ_C_GUID + 1] = {
            {{39, 78}},                               // CHAR
            numericTargets,                           // BIT
            {{39, 78}},                               // WCHAR
            {{39, 78}},                               // BINARY
            numericTargets, numericTargets, numericTargets, numericTargets, numericTargets,
            numericTargets, numericTargets, numericTargets, numericTargets, numericTargets,
            numericTargets, numericTargets,           // NUMERIC to LONG
            numericTargets, numericTargets,           // FLOAT, DOUBLE
            {{39, 44}, {62, 62}, {64, 64}},           // DATE
            {{39, 44}, {63, 64}},                     // TIME
            {{39, 44}, {62, 64}},                     // TIMESTAMP
            dayTimeSingle,                            // INTERVAL DAY
            dayTimeMulti, dayTimeMulti, dayTimeMulti, // DAY TO HOUR, MINUTE, SECOND
            dayTimeSingle,                            // HOUR
            dayTimeMulti, dayTimeMulti,               // HOUR TO MINUTE, SECOND
            dayTimeSingle,                            // MINUTE
            dayTimeMulti,                             // MINUTE TO SECOND
            yearMonthSingle,                          // MONTH
            dayTimeSingle,                            // SECOND
            yearMonthSingle,                          // YEAR
            {{39, 44}, {74, 74}, {76, 77}},           // YEAR TO MONTH
            {{39, 44}, {78, 78}},                     // GUID
        };
        std::set<Cell> pairs;
        for (int c = 0; c <= ZUZ_C_GUID; ++c)
        {
            for (const auto& range : rows[c])
            {
                for (int s = range.first; s <= range.second; ++s)
                {
                    pairs.insert(Cell(c, s));
                }
            }
        }
        return pairs;
    }
}

TEST(CToSqlConverterTableTest, TheListedPairsCountAsTheRulesSay)
{
    // The oracle itself: 789 pairs in all.
    EXPECT_EQ(789u, SupportedPairs().size());
}

TEST(CToSqlConverterTableTest, OnlyListedPairsHaveABuilder)
{
    const std::set<Cell> supported = SupportedPairs();
    SqlConverterFactory factory;
    int filled = 0;
    for (int c = 0; c < ZUZ_TYPE_COUNT; ++c)
    {
        for (int s = 0; s < ZUZ_TYPE_COUNT; ++s)
        {
            if (nullptr != factory.GetCToSqlBuilder(static_cast<ZUZType>(c), static_cast<ZUZType>(s)))
            {
                SCOPED_TRACE("C " + std::to_string(c) + " into SQL " + std::to_string(s));
                EXPECT_EQ(1u, supported.count(Cell(c, s)));
                ++filled;
            }
        }
    }
    EXPECT_LE(filled, 789);
}

TEST(CToSqlConverterTableTest, TextAndRawByteRowsAreComplete)
{
    SqlConverterFactory factory;
    const CToSqlConverterBuilder passThrough = factory.GetCToSqlBuilder(ZUZ_C_CHAR, ZUZ_SQL_CHAR);
    ASSERT_NE(nullptr, passThrough);
    for (int s = ZUZ_SQL_CHAR; s <= ZUZ_SQL_WLONGVARCHAR; ++s)
    {
        SCOPED_TRACE(s);
        // One builder serves all twelve text cells: it chooses by encodings.
        EXPECT_EQ(passThrough, factory.GetCToSqlBuilder(ZUZ_C_CHAR, static_cast<ZUZType>(s)));
        EXPECT_EQ(passThrough, factory.GetCToSqlBuilder(ZUZ_C_WCHAR, static_cast<ZUZType>(s)));
    }
    std::set<CToSqlConverterBuilder> binaryBuilders;
    for (int s = ZUZ_SQL_CHAR; s <= ZUZ_SQL_GUID; ++s)
    {
        SCOPED_TRACE(s);
        const CToSqlConverterBuilder builder =
            factory.GetCToSqlBuilder(ZUZ_C_BINARY, static_cast<ZUZType>(s));
        EXPECT_NE(nullptr, builder);
        EXPECT_NE(passThrough, builder);
        binaryBuilders.insert(builder);
    }
    // Each raw-byte cell has the builder of its own pair.
    EXPECT_EQ(40u, binaryBuilders.size());
}

TEST(CToSqlConverterTableTest, PairsOutsideTheRulesStayEmpty)
{
    SqlConverterFactory factory;
    const Cell refused[] = {
        {ZUZ_C_TYPE_DATE, ZUZ_SQL_TYPE_TIME},
        {ZUZ_C_TYPE_TIME, ZUZ_SQL_TYPE_DATE},
        {ZUZ_C_BIT, ZUZ_SQL_BINARY},
        {ZUZ_C_SLONG, ZUZ_SQL_TYPE_DATE},
        {ZUZ_C_INTERVAL_YEAR, ZUZ_SQL_INTERVAL_DAY},
        {ZUZ_C_INTERVAL_DAY_TO_HOUR, ZUZ_SQL_NUMERIC},
        {ZUZ_C_GUID, ZUZ_SQL_BINARY},
        {ZUZ_C_DEFAULT, ZUZ_SQL_CHAR},
        {ZUZ_C_CUSTOM, ZUZ_SQL_CHAR},
        {ZUZ_C_BINARY, ZUZ_SQL_NOTYPE},
        {ZUZ_C_BINARY, ZUZ_SQL_CUSTOM},
        {ZUZ_C_CHAR, ZUZ_C_CHAR},
    };
    for (const Cell& cell : refused)
    {
        SCOPED_TRACE(std::to_string(cell.first) + " into " + std::to_string(cell.second));
        EXPECT_EQ(nullptr, factory.GetCToSqlBuilder(static_cast<ZUZType>(cell.first),
                                                    static_cast<ZUZType>(cell.second)));
    }
}
