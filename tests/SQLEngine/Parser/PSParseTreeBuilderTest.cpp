#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "PSParseTreeGrammar.h"
#include "SQLEngine/EngineErrorExpectations.h"
#include "SQLEngine/Parser/PSLimitChecker.h"
#include "SQLEngine/Parser/PSParseTreeBuilder.h"
#include "support/TestSqlDataEngine/TestSqlConnection.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using EngineTestHelpers::W;
using Vireo::TestSqlEngine::TestSqlDataEngine;

TEST(PSParseTreeBuilderTest, YyerrorRecordsTheMessageAndThePosition)
{
    const struct
    {
        const char* m_key;
        bool m_hidden;
        bool m_keyIsMessage;
    } rows[] = {
        { "TopAndLimit", false, false },
        { "TopAndLimit", true, true },
        // The parser's own messages are no keys of the message file.
        { "syntax error", false, true },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::string(row.m_key) + (row.m_hidden ? " hidden" : ""));
        TestSqlDataEngine engine;
        if (row.m_hidden)
        {
            engine.HideMessageKey(row.m_key);
        }
        PSLimitChecker checker(&engine.GetConnection(), true, false);
        PSParseTreeBuilder builder(engine.GetConnection(), checker, W("SELECT * FROM"));
        EXPECT_FALSE(builder.GetErrorInfo().m_hasError);
        const YYLTYPE location = { 1, 8, 1, 14 };
        yyerror(&location, &builder, row.m_key);
        const PSErrorInfo& record = builder.GetErrorInfo();
        EXPECT_TRUE(record.m_hasError);
        EXPECT_TRUE(record.m_hasMessage);
        EXPECT_EQ(14, record.m_errorPosition);
        EXPECT_TRUE(record.m_errorMsgKey.IsEmpty());
        EXPECT_EQ(row.m_keyIsMessage, row.m_key == record.m_message.GetAsUTF8())
            << record.m_message.GetAsUTF8();
    }
}

TEST(PSParseTreeBuilderTest, PathUtilitiesWorkInPlace)
{
    const struct
    {
        const char* m_path;
        const char* m_fixed;
        const char* m_extracted;
        bool m_extractResult;
    } rows[] = {
        { "C:\\", "C:\\", "C:\\", true },
        { "dir/", "dir", "dir/", true },
        { "a/", "a/", "a/", true },
        { "dir.", "dir", "dir.", true },
        { "\"abc\"", "\"abc\"", "abc", true },
        { "\"abc\"/", "\"abc\"", "abc/", true },
        { "abc\"", "abc\"", "abc", false },
        { "abc", "abc", "abc", true },
        { "\"a\"b\"", "\"a\"b\"", "a\"b", false },
        { "abc\"/", "abc\"", "abc/", false },
        { "\"ab", "\"ab", "ab", false },
        { "\"a", "\"a", "a", false },
        { "a", "a", "a", false },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_path);
        char fixed[32];
        strcpy(fixed, row.m_path);
        EXPECT_TRUE(PSAbstractParseTreeBuilder::FixPath(fixed));
        EXPECT_STREQ(row.m_fixed, fixed);
        char extracted[32];
        strcpy(extracted, row.m_path);
        EXPECT_EQ(row.m_extractResult, PSAbstractParseTreeBuilder::ExtractQuotes(extracted));
        EXPECT_STREQ(row.m_extracted, extracted);
    }
}
