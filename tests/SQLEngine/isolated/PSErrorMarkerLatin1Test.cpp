// Runs in a process of its own with VIREO_APP_ANSI_ENCODING=latin1: the
// marked statement of a parse error is decoded as the UTF-8 it is, whatever
// the application encoding.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/EngineErrorExpectations.h"
#include "SQLEngine/Parser/PSParserException.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/vireo_wstring.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::Support;
using Vireo::TestSqlEngine::TestSqlDataEngine;

TEST(PSErrorMarkerLatin1Test, TheMarkedStatementKeepsItsCharacters)
{
    vireo_wstring::InitializeAppCharEncoding();
    ASSERT_EQ(ENC_LATIN1, vireo_wstring::GetAppCharEncoding());
    const struct
    {
        const char* m_sql;
        const char* m_marked;
    } rows[] = {
        { "SELECT '\xc3\xa9' FROM", "SELECT '\xc3\xa9' FROM<<< ??? >>>" },
        // A position lowered into the first character lands before it.
        { "SELECT a FROM t LIMIT '\xc3\xa9\xc3\xa9'", "SELECT a FROM t LIMIT '<<< ??? >>>\xc3\xa9\xc3\xa9'" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_sql);
        TestSqlDataEngine engine;
        engine.HideMessageKey("SyntaxError");
        try
        {
            engine.Parse(vireo_wstring::CreateFromUTF8(row.m_sql));
            ADD_FAILURE() << "accepted";
        }
        catch (const Vireo::SQLEngine::PSParserException& e)
        {
            const std::vector<vireo_wstring>& params = e.GetMessageParams();
            ASSERT_EQ(2u, params.size());
            EXPECT_EQ(row.m_marked, params[1].GetAsUTF8());
        }
    }
}
