// The connection key "NullCollation" is what SQLGetInfo(SQL_NULL_COLLATION)
// answers, and where the engine's sorts place NULLs in both directions.

#include <gtest/gtest.h>

#include <string>

#include "EngineDriverTest.h"

namespace
{
    class EngineNullCollationTest : public EngineDriverTests::EngineDriverTest
    {
    };

    TEST_F(EngineNullCollationTest, TheKeyIsAnsweredAndPlacesNullsInEverySort)
    {
        Run("CREATE TABLE collation_t (a INTEGER)");
        for (const char* value : { "(2)", "(NULL)", "(1)", "(3)" })
        {
            Run(std::string("INSERT INTO collation_t VALUES ") + value);
        }
        const struct
        {
            SQLUSMALLINT m_code;
            const char* m_ascending;
            const char* m_descending;
        } cases[] = {
            { SQL_NC_HIGH, "1,2,3,NULL", "NULL,3,2,1" },
            { SQL_NC_LOW, "NULL,1,2,3", "3,2,1,NULL" },
            { SQL_NC_START, "NULL,1,2,3", "NULL,3,2,1" },
            { SQL_NC_END, "1,2,3,NULL", "3,2,1,NULL" },
        };
        for (const auto& one : cases)
        {
            SCOPED_TRACE(one.m_code);
            ASSERT_TRUE(Connect("NullCollation=" + std::to_string(one.m_code) + ";"));
            SQLUSMALLINT answer = 99;
            EXPECT_TRUE(SQL_SUCCEEDED(SQLGetInfo(m_dbc, SQL_NULL_COLLATION, &answer, sizeof(answer), nullptr)));
            EXPECT_EQ(one.m_code, answer);
            EXPECT_EQ(one.m_ascending, Rows("SELECT a FROM collation_t ORDER BY a"));
            EXPECT_EQ(one.m_descending, Rows("SELECT a FROM collation_t ORDER BY a DESC"));
            // A sort of DISTINCT keys and a sort under a TOP place them alike.
            EXPECT_EQ(one.m_ascending, Rows("SELECT DISTINCT a FROM collation_t ORDER BY a"));
            EXPECT_EQ(std::string(one.m_descending).substr(0, std::string(one.m_descending).find(',')),
                      Rows("SELECT TOP 1 a FROM collation_t ORDER BY a DESC"));
        }
        Run("DROP TABLE collation_t");
    }

    // Without the key, the driver answers the ODBC default of the
    // connection property (NULLs low) and sorts by it.
    TEST_F(EngineNullCollationTest, WithoutTheKeyNullsSortLow)
    {
        Run("CREATE TABLE collation_default_t (a INTEGER)");
        Run("INSERT INTO collation_default_t VALUES (1)");
        Run("INSERT INTO collation_default_t VALUES (NULL)");
        SQLUSMALLINT answer = 99;
        EXPECT_TRUE(SQL_SUCCEEDED(SQLGetInfo(m_dbc, SQL_NULL_COLLATION, &answer, sizeof(answer), nullptr)));
        EXPECT_EQ(SQL_NC_LOW, answer);
        EXPECT_EQ("NULL,1", Rows("SELECT a FROM collation_default_t ORDER BY a"));
        Run("DROP TABLE collation_default_t");
    }
}
