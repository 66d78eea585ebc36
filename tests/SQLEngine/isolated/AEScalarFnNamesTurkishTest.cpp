// Runs in a process of its own with LC_ALL=tr_TR.UTF-8: function names
// written in lower case with an "i" still name the built-in functions,
// whose names are upper-cased the same under every process locale.

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>
#include <string>
#include <vector>

#include "SQLEngine/AEBuilder/Value/AEScalarOrAggrFnBuilder.h"
#include "SQLEngine/AEBuilder/AEQueryBuildFixture.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;

namespace
{
    // Adds table W in the constructor, so it is in the engine before a test body builds a query.
    // Its integer, character and timestamp columns give the functions below arguments of the types
    // they need.
    class AEScalarFnNamesTurkishTest : public EngineTestHelpers::AEQueryBuildFixture
    {
    protected:
        AEScalarFnNamesTurkishTest()
        {
            TestColumnSpec c = TypedColumn("c", SQL_VARCHAR);
            c.m_length = 10;
            m_engine.AddTable(MakeDataSourceTable("W", { TypedColumn("a", SQL_INTEGER), c,
                                                         TypedColumn("ts", SQL_TYPE_TIMESTAMP) }));
        }
    };
}

TEST_F(AEScalarFnNamesTurkishTest, LowerCaseNamesWithIMapAsInEnglish)
{
    // The process's own case mapping is Turkish, or this test proves nothing.
    vireo_wstring dotted(L"i");
    dotted.ToUpper(vireo_wstring::DEFAULT_LOCALE);
    // In an English locale "i" becomes "I" and the test stops here, instead of passing without
    // having met the Turkish mapping.
    ASSERT_TRUE(dotted.IsEqual(vireo_wstring(L"\u0130"), true));

    // All but "extract" contain an "i", the letter that Turkish upper-casing turns into a dotted
    // capital; a lookup using the process locale would miss them.
    const std::vector<std::pair<const char*, SEScalarFnID>> names = {
        { "ascii", SE_FN_ASCII }, { "ifnull", SE_FN_IFNULL }, { "minute", SE_FN_MINUTE },
        { "pi", SE_FN_PI },       { "insert", SE_FN_INSERT }, { "right", SE_FN_RIGHT },
        { "timestampadd", SE_FN_TIMESTAMPADD }, { "extract", SE_FN_EXTRACT }, { "sin", SE_FN_SIN },
    };
    for (const auto& name : names)
    {
        SCOPED_TRACE(name.first);
        EXPECT_EQ(name.second, AEScalarOrAggrFnBuilder::GetScalarFnID(EngineTestHelpers::W(name.first), 2));
    }
}

TEST_F(AEScalarFnNamesTurkishTest, CallsBuildWithTheirTypes)
{
    AutoPtr<AERelationalExpr> query;
    // Besides function names, the statement has other words with an "i" to be recognised in lower
    // case: the interval sql_tsi_minute, the EXTRACT field minute and the type name integer.
    ASSERT_NO_THROW(query = BuildQuery("SELECT ascii(c), ifnull(c, 'x'), minute(ts), pi(), "
                                       "timestampadd(sql_tsi_minute, 1, ts), extract(minute from ts), "
                                       "cast(a as integer) FROM W"));
    const std::vector<vireo_int16> expected = { SQL_INTEGER, SQL_VARCHAR, SQL_INTEGER, SQL_DOUBLE,
                                                SQL_TYPE_TIMESTAMP, SQL_INTEGER, SQL_INTEGER };
    // Stops on a different column count, because the loop indexes the expected types by column
    // number.
    ASSERT_EQ(expected.size(), query->GetColumnCount());
    for (vireo_uint16 i = 0; i < query->GetColumnCount(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i], query->GetColumn(i)->GetMetadata()->GetSqlType());
    }
}
