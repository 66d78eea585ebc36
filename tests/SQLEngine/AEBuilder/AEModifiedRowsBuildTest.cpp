#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "RUR/RURColumnMetadata.h"
#include "RUR/RURConnPropertyKey.h"
#include "RUR/RURReturnEscapeFlags.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/AETree/AERelationalFixture.h"
#include "support/TestSqlDataEngine/TestSpecialColumnsSource.h"
#include "support/TestSqlDataEngine/TestStatementBuild.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;

namespace
{
    // The RETURN escape over T (a, b, c), whose best row identifier is a,
    // on a connection whose return-escape answer is in_mask: the context
    // keeps the first answer it reads, so each mask gets an engine.
    class AEModifiedRowsBuildTest : public EngineTestHelpers::AERelationalFixture
    {
    protected:
        TestSqlDataEngine& Engine(vireo_uint32 in_mask)
        {
            m_engines.emplace_back(new TestSqlDataEngine());
            TestSqlDataEngine& engine = *m_engines.back();
            engine.SetConnectionText(Vireo::RUR::RUR_CONN_DATA_SOURCE_READ_ONLY, "N");
            engine.SetReturnEscapeClause(in_mask);
            engine.AddTable(Source("T", { "a", "b", "c" }));
            engine.AddTable(Source("U", { "x" }));
            engine.SpecialColumns().m_rowIdentifiers["T"] = { "a" };
            return engine;
        }

        TestStatementBuild Build(vireo_uint32 in_mask, const std::string& in_sql)
        {
            return TestStatementBuild::Run(Engine(in_mask), in_sql);
        }

        void TearDown() override
        {
            m_engines.clear();
            EngineTestHelpers::AERelationalFixture::TearDown();
        }

        std::vector<std::unique_ptr<TestSqlDataEngine>> m_engines;

        // The returned column names of a built RETURN escape.
        static std::vector<std::string> ReturnedNames(const TestStatementBuild& in_built)
        {
            std::vector<std::string> names;
            const AEStatement* statement = in_built.GetStatement();
            EXPECT_EQ(AE_NT_STMT_MODIFIEDROWS, statement->GetNodeType());
            const AENode* columns = statement->GetChild(0);
            for (vireo_uint32 i = 0; i < columns->GetChildCount(); ++i)
            {
                names.push_back(columns->GetChild(i)->GetAsValueExpr()->GetColumnMetadata()->m_name.GetAsUTF8());
            }
            return names;
        }
    };
}

TEST_F(AEModifiedRowsBuildTest, RowIdentifierOnlySupportLimitsTheReturnedColumns)
{
    const struct
    {
        vireo_uint32 m_mask;
        const char* m_sql;
        const char* m_rejected;  // null: built
        AENodeType m_inner;
    } rows[] = {
        { Vireo::RUR::RUR_RC_UPDATE_ROWID, "{RETURN a FROM 'UPDATE T SET b = ''x'''}", nullptr,
          AE_NT_STMT_SEARCHEDUPDATE },
        { Vireo::RUR::RUR_RC_UPDATE_ROWID, "{RETURN c, b, a FROM 'UPDATE T SET b = ''x'''}", "b, c",
          AE_NT_STMT_SEARCHEDUPDATE },
        { Vireo::RUR::RUR_RC_UPDATE_ANY, "{RETURN c, b FROM 'UPDATE T SET b = ''x'''}", nullptr,
          AE_NT_STMT_SEARCHEDUPDATE },
        { Vireo::RUR::RUR_RC_DELETE_ROWID, "{RETURN b FROM 'DELETE FROM T'}", "b", AE_NT_STMT_SEARCHEDDELETE },
        { Vireo::RUR::RUR_RC_DELETE_ANY, "{RETURN b FROM 'DELETE FROM T'}", nullptr, AE_NT_STMT_SEARCHEDDELETE },
        { Vireo::RUR::RUR_RC_INSERT_SELECT_ROWID, "{RETURN b FROM 'INSERT INTO T (a) SELECT x FROM U'}", "b",
          AE_NT_STMT_INSERT },
        // Any ANY mask lifts the restriction, whatever the INSERT's form.
        { Vireo::RUR::RUR_RC_INSERT_SELECT_ROWID | Vireo::RUR::RUR_RC_INSERT_SINGLE_ANY,
          "{RETURN b FROM 'INSERT INTO T (a) SELECT x FROM U'}", nullptr, AE_NT_STMT_INSERT },
        { Vireo::RUR::RUR_RC_INSERT_SINGLE_ROWID, "{RETURN a FROM 'INSERT INTO T DEFAULT VALUES'}", nullptr,
          AE_NT_STMT_INSERTDEFAULTS },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_sql);
        TestStatementBuild built = Build(row.m_mask, row.m_sql);
        if (nullptr != row.m_rejected)
        {
            EXPECT_EQ(nullptr, built.GetStatement());
            EngineTestHelpers::ExpectSqlError([&] { built.Rethrow(); }, "42S22", "RECInvalidColumns",
                                              { row.m_rejected });
            continue;
        }
        ASSERT_NO_THROW(built.Rethrow());
        EXPECT_EQ(row.m_inner, built.GetStatement()->GetChild(1)->GetNodeType());
    }

    TestStatementBuild built = Build(Vireo::RUR::RUR_RC_UPDATE_ANY, "{RETURN c, a FROM 'UPDATE T SET b = ''x'''}");
    ASSERT_NO_THROW(built.Rethrow());
    EXPECT_EQ((std::vector<std::string>{ "c", "a" }), ReturnedNames(built));
}

TEST_F(AEModifiedRowsBuildTest, TheRowIdentifierIsAskedOfTheTargetTable)
{
    TestSqlDataEngine& engine = Engine(Vireo::RUR::RUR_RC_DELETE_ROWID);
    TestStatementBuild built = TestStatementBuild::Run(engine, "{RETURN a FROM 'DELETE FROM T'}");
    ASSERT_NO_THROW(built.Rethrow());
    const std::vector<SpecialColumnsRequest>& requests = engine.SpecialColumns().m_requests;
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ((std::vector<std::string>{ "u16:1", "", "", "T", "u16:0", "u16:1" }), requests[0].m_arguments);
    EXPECT_EQ("\\", requests[0].m_escape);
    EXPECT_EQ("\"", requests[0].m_quote);
    EXPECT_TRUE(requests[0].m_isMetadataID);

    // Unrestricted: nothing is asked.
    TestSqlDataEngine& unrestricted = Engine(Vireo::RUR::RUR_RC_DELETE_ANY);
    TestStatementBuild::Run(unrestricted, "{RETURN b FROM 'DELETE FROM T'}").Rethrow();
    EXPECT_TRUE(unrestricted.SpecialColumns().m_requests.empty());
}

TEST_F(AEModifiedRowsBuildTest, AFailedReadClosesTheCursorAndRethrows)
{
    TestSqlDataEngine& engine = Engine(Vireo::RUR::RUR_RC_DELETE_ROWID);
    engine.SpecialColumns().m_rowIdentifiers["T"] = { "a", "b" };
    engine.SpecialColumns().m_failAtRow = 1;
    TestStatementBuild built = TestStatementBuild::Run(engine, "{RETURN a FROM 'DELETE FROM T'}");
    EXPECT_EQ(nullptr, built.GetStatement());
    EXPECT_THROW(built.Rethrow(), std::runtime_error);
    EXPECT_LT(0, engine.SpecialColumns().m_closes);
}

TEST_F(AEModifiedRowsBuildTest, ReturnedColumnsResolveInTheTarget)
{
    for (vireo_uint32 mask : { Vireo::RUR::RUR_RC_DELETE_ROWID, Vireo::RUR::RUR_RC_DELETE_ANY })
    {
        TestStatementBuild built = Build(mask, "{RETURN q FROM 'DELETE FROM T'}");
        EngineTestHelpers::ExpectSqlError([&] { built.Rethrow(); }, "42S22", "ColumnNotFound", { "q" });
    }
}

// A read-only connection refuses the inner statement under its own kind,
// before any row identifier is asked for.
TEST_F(AEModifiedRowsBuildTest, AReadOnlyConnectionRefusesTheInnerStatement)
{
    const struct
    {
        vireo_uint32 m_mask;
        const char* m_sql;
        const char* m_kind;
    } rows[] = {
        { Vireo::RUR::RUR_RC_UPDATE_ROWID, "{RETURN a FROM 'UPDATE T SET b = ''x'''}", "UPDATE" },
        { Vireo::RUR::RUR_RC_DELETE_ROWID, "{RETURN a FROM 'DELETE FROM T'}", "DELETE" },
        { Vireo::RUR::RUR_RC_INSERT_SINGLE_ROWID, "{RETURN a FROM 'INSERT INTO T (a) VALUES (1)'}", "INSERT" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_sql);
        TestSqlDataEngine& engine = Engine(row.m_mask);
        engine.SetConnectionText(Vireo::RUR::RUR_CONN_DATA_SOURCE_READ_ONLY, "Y");
        TestStatementBuild built = TestStatementBuild::Run(engine, row.m_sql);
        EXPECT_EQ(nullptr, built.GetStatement());
        EngineTestHelpers::ExpectSqlError([&] { built.Rethrow(); }, "42000", "InvalidOpDriverReadOnly",
                                          { row.m_kind });
        EXPECT_TRUE(engine.SpecialColumns().m_requests.empty());
        EXPECT_TRUE(engine.GetOpenTableCalls().empty());
    }
}
