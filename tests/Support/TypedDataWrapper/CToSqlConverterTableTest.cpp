#include <cxxabi.h>

#include <sql.h>
#include <sqlext.h>

#include <cstdlib>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "MetadataTestHelpers.h"
#include "Support/SqlCData.h"
#include "Support/SqlCDataTypeUtilities.h"
#include "Support/SqlCTypeMetadataFactory.h"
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
    EXPECT_EQ(789, filled);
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

TEST(CToSqlConverterTableTest, EachRowHoldsItsCountAndNothingLiesOutsideTheRows)
{
    // Cells per C row, as the table of supported pairs counts them.
    const int rowCounts[ZUZ_C_GUID + 1] = {
        40, 26, 40, 40,                                 // CHAR, BIT, WCHAR, BINARY
        26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26, // NUMERIC to LONG
        26, 26,                                         // FLOAT, DOUBLE
        8, 8, 9,                                        // DATE, TIME, TIMESTAMP
        26, 16, 16, 16,                                 // DAY; DAY TO HOUR, MINUTE, SECOND
        26, 16, 16,                                     // HOUR; HOUR TO MINUTE, SECOND
        26, 16,                                         // MINUTE; MINUTE TO SECOND
        19, 26, 19, 9,                                  // MONTH, SECOND, YEAR, YEAR TO MONTH
        7,                                              // GUID
    };
    SqlConverterFactory factory;
    const CToSqlConverterBuilder passThrough = factory.GetCToSqlBuilder(ZUZ_C_CHAR, ZUZ_SQL_CHAR);
    int passThroughCells = 0;
    for (int c = 0; c < ZUZ_TYPE_COUNT; ++c)
    {
        int filled = 0;
        for (int s = 0; s < ZUZ_TYPE_COUNT; ++s)
        {
            const CToSqlConverterBuilder builder =
                factory.GetCToSqlBuilder(static_cast<ZUZType>(c), static_cast<ZUZType>(s));
            if (nullptr == builder)
            {
                continue;
            }
            SCOPED_TRACE("C " + std::to_string(c) + " into SQL " + std::to_string(s));
            ++filled;
            EXPECT_TRUE((ZUZ_SQL_CHAR <= s) && (s <= ZUZ_SQL_GUID));
            if (passThrough == builder)
            {
                ++passThroughCells;
                EXPECT_TRUE(((ZUZ_C_CHAR == c) || (ZUZ_C_WCHAR == c)) && (s <= ZUZ_SQL_WLONGVARCHAR));
            }
        }
        SCOPED_TRACE("C row " + std::to_string(c));
        EXPECT_EQ((c <= ZUZ_C_GUID) ? rowCounts[c] : 0, filled);
    }
    EXPECT_EQ(12, passThroughCells);
}

namespace
{
    // The (C, SQL) pair of the functor a default converter holds, read from
    // its dynamic type; "" for any other converter.
    std::string PairOf(const ICToSqlConverter& in_converter)
    {
        int status = 0;
        char* name = abi::__cxa_demangle(typeid(in_converter).name(), nullptr, nullptr, &status);
        const std::string text = (nullptr == name) ? "" : name;
        std::free(name);
        static const std::regex pair(R"(CToSqlFunctor<\(Vireo::Support::ZUZType\)(\d+), \(Vireo::Support::ZUZType\)(\d+))");
        std::smatch match;
        return std::regex_search(text, match, pair) ? match[1].str() + "," + match[2].str() : "";
    }

    class CToSqlConverterTableBuildTest : public TypedDataTestHelpers::MetadataFactoryTest
    {
    protected:
        CToSqlConverterTableBuildTest() : m_cFactory(&m_cUtilities) {}

        SqlCDataTypeUtilities m_cUtilities;
        SqlCTypeMetadataFactory m_cFactory;
        SqlConverterFactory m_converters;
    };
}

TEST_F(CToSqlConverterTableBuildTest, EachDefaultCellBuildsTheConverterOfItsOwnPair)
{
    // Any metadata serves: a builder copies what it reads and checks nothing.
    SqlCData source(m_cFactory, SQL_C_CHAR);
    source.GetMetadata()->SetOctetLength(16);
    const std::unique_ptr<SqlTypeMetadata> target = Create(SQL_VARCHAR);
    target->SetLength(10);
    const CToSqlConverterBuilder passThrough = m_converters.GetCToSqlBuilder(ZUZ_C_CHAR, ZUZ_SQL_CHAR);
    int built = 0;
    for (int c = 0; c < ZUZ_TYPE_COUNT; ++c)
    {
        for (int s = 0; s < ZUZ_TYPE_COUNT; ++s)
        {
            const CToSqlConverterBuilder builder =
                m_converters.GetCToSqlBuilder(static_cast<ZUZType>(c), static_cast<ZUZType>(s));
            if ((nullptr == builder) || (passThrough == builder))
            {
                continue;
            }
            SCOPED_TRACE("C " + std::to_string(c) + " into SQL " + std::to_string(s));
            AutoPtr<ICToSqlConverter> converter = builder(*source.GetMetadata(), *target, nullptr);
            ASSERT_NE(nullptr, converter.Get());
            EXPECT_EQ(std::to_string(c) + "," + std::to_string(s), PairOf(*converter));
            ++built;
        }
    }
    EXPECT_EQ(777, built);
}
