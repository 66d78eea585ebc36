#include <string>

#include <gtest/gtest.h>

#include "RUR/ExecutedSQLInfo.h"

using Vireo::RUR::ExecutedSQLInfo;
using Vireo::Support::vireo_wstring;

TEST(ExecutedSQLInfo, EveryKindHasItsTextAndCode)
{
    const struct
    {
        const ExecutedSQLInfo& m_info;
        const char* m_text;
        int m_code;
    } cases[] = {
        { ExecutedSQLInfo::ALTER_DOMAIN, "ALTER DOMAIN", 3 },
        { ExecutedSQLInfo::ALTER_TABLE, "ALTER TABLE", 4 },
        { ExecutedSQLInfo::CREATE_ASSERTION, "CREATE ASSERTION", 6 },
        { ExecutedSQLInfo::CREATE_CHARACTER_SET, "CREATE CHARACTER SET", 8 },
        { ExecutedSQLInfo::CREATE_COLLATION, "CREATE COLLATION", 10 },
        { ExecutedSQLInfo::CREATE_INDEX, "CREATE INDEX", -1 },
        { ExecutedSQLInfo::CREATE_TABLE, "CREATE TABLE", 77 },
        { ExecutedSQLInfo::CREATE_VIEW, "CREATE VIEW", 84 },
        { ExecutedSQLInfo::SELECT_CURSOR, "SELECT CURSOR", 85 },
        { ExecutedSQLInfo::DYNAMIC_DELETE_CURSOR, "DYNAMIC DELETE CURSOR", 38 },
        { ExecutedSQLInfo::DELETE_WHERE, "DELETE WHERE", 19 },
        { ExecutedSQLInfo::CREATE_DOMAIN, "CREATE DOMAIN", 23 },
        { ExecutedSQLInfo::DROP_ASSERTION, "DROP ASSERTION", 24 },
        { ExecutedSQLInfo::DROP_CHARACTER_SET, "DROP CHARACTER SET", 25 },
        { ExecutedSQLInfo::DROP_COLLATION, "DROP COLLATION", 26 },
        { ExecutedSQLInfo::DROP_DOMAIN, "DROP DOMAIN", 27 },
        { ExecutedSQLInfo::DROP_INDEX, "DROP INDEX", -2 },
        { ExecutedSQLInfo::DROP_SCHEMA, "DROP SCHEMA", 31 },
        { ExecutedSQLInfo::DROP_TABLE, "DROP TABLE", 32 },
        { ExecutedSQLInfo::DROP_TRANSLATION, "DROP TRANSLATION", 33 },
        { ExecutedSQLInfo::DROP_VIEW, "DROP VIEW", 36 },
        { ExecutedSQLInfo::GRANT, "GRANT", 48 },
        { ExecutedSQLInfo::INSERT, "INSERT", 50 },
        { ExecutedSQLInfo::CALL, "CALL", 7 },
        { ExecutedSQLInfo::REVOKE, "REVOKE", 59 },
        { ExecutedSQLInfo::CREATE_SCHEMA, "CREATE SCHEMA", 64 },
        { ExecutedSQLInfo::CREATE_TRANSLATION, "CREATE TRANSLATION", 79 },
        { ExecutedSQLInfo::DYNAMIC_UPDATE_CURSOR, "DYNAMIC UPDATE CURSOR", 81 },
        { ExecutedSQLInfo::UPDATE_WHERE, "UPDATE WHERE", 82 },
        { ExecutedSQLInfo::UPSERT, "UPSERT", 82 },
    };
    for (const auto& c : cases)
    {
        // The diagnostics header widens the code with its sign.
        const vireo_int32 widened = c.m_info.m_dynamicFunctionCode;
        EXPECT_EQ(c.m_code, widened) << c.m_text;
        EXPECT_EQ(c.m_text, c.m_info.m_dynamicFunction.GetAsUTF8());
    }

    EXPECT_EQ(0, ExecutedSQLInfo::UNKNOWN_STATEMENT.m_dynamicFunctionCode);
    EXPECT_TRUE(ExecutedSQLInfo::UNKNOWN_STATEMENT.m_dynamicFunction.IsNull());
}

TEST(ExecutedSQLInfo, CopiesAreDeepAndTheTextIsMovedIn)
{
    vireo_wstring text(L"MERGE");
    const char16_t* buffer = text.GetConstBuffer();
    ExecutedSQLInfo info(12, std::move(text));
    EXPECT_EQ(buffer, info.m_dynamicFunction.GetConstBuffer());

    ExecutedSQLInfo copy(info);
    EXPECT_NE(buffer, copy.m_dynamicFunction.GetConstBuffer());
    EXPECT_EQ("MERGE", copy.m_dynamicFunction.GetAsUTF8());

    copy = ExecutedSQLInfo::UNKNOWN_STATEMENT;
    EXPECT_EQ(0, copy.m_dynamicFunctionCode);
    EXPECT_TRUE(copy.m_dynamicFunction.IsNull());
    EXPECT_EQ("MERGE", info.m_dynamicFunction.GetAsUTF8());
}
