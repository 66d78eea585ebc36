// The information-type names of the connection's log line: one name per
// number, the first of two names winning, and no name for numbers ODBC does
// not define.

#include <cstring>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "ODBC/InfoTypeStrings.h"
#include "Support/VireoTypes.h"

namespace InfoTypeStringsTestCases
{
    using Vireo::ODBC::InfoTypeStrings;

    TEST(InfoTypeStringsTest, NamesOfNumbers)
    {
        const struct
        {
            SQLUSMALLINT m_infoType;
            const char* m_name; // null: no entry
        } cases[] = {
            { 0, "SQL_ACTIVE_CONNECTIONS" },   // not SQL_MAX_DRIVER_CONNECTIONS
            { 1, "SQL_ACTIVE_STATEMENTS" },    // not SQL_MAX_CONCURRENT_ACTIVITIES
            { 39, "SQL_OWNER_TERM" },          // not SQL_SCHEMA_TERM
            { 92, "SQL_CATALOG_USAGE" },       // not SQL_QUALIFIER_USAGE
            { 114, "SQL_CATALOG_LOCATION" },   // not SQL_QUALIFIER_LOCATION
            { 17, "SQL_DBMS_NAME" },
            { 174, "SQL_SCHEMA_INFERENCE" },
            { 179, "SQL_NATIVE_ESCAPE_CLAUSE" },
            { 181, "SQL_FORMAT_ESCAPE_CLAUSE" },
            { 1750, "SQL_DTC_TRANSITION_COST" },
            { 10025, "SQL_ASYNC_NOTIFICATION" },
            { 182, nullptr },
            { 189, nullptr },
            { 9999, nullptr },
            { 65535, nullptr },
        };
        for (const auto& test : cases)
        {
            SCOPED_TRACE(test.m_infoType);
            const char* const found = InfoTypeStrings::Find(test.m_infoType);
            if (nullptr == test.m_name)
            {
                EXPECT_EQ(nullptr, found);
            }
            else
            {
                ASSERT_NE(nullptr, found);
                EXPECT_STREQ(test.m_name, found);
            }
        }
    }

    // 205 pairs leave 194 numbers, and no name stands under two numbers.
    TEST(InfoTypeStringsTest, EveryNumberHasOneDistinctName)
    {
        EXPECT_EQ(205u, InfoTypeStrings::GetInsertionCount());
        EXPECT_EQ(194u, InfoTypeStrings::GetCount());
        std::set<std::string> names;
        std::size_t numbers = 0;
        for (vireo_uint32 infoType = 0; infoType <= 0xFFFF; ++infoType)
        {
            const char* const name = InfoTypeStrings::Find(static_cast<SQLUSMALLINT>(infoType));
            if (nullptr != name)
            {
                ++numbers;
                EXPECT_EQ(0, std::strncmp("SQL_", name, 4)) << name;
                EXPECT_TRUE(names.insert(name).second) << name;
            }
        }
        EXPECT_EQ(194u, numbers);
    }
}
