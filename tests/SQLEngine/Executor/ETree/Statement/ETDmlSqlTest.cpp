#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>

#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/Executor/ETDmlTestSupport.h"
#include "SQLEngine/Executor/ETree/ETTreeLog.h"
#include "SQLEngine/Executor/ETree/Statement/ETRowCountStatement.h"
#include "SQLEngine/Executor/ETree/Value/ETParameterData.h"
#include "support/TestSqlDataEngine/TestETMaterializer.h"
#include "support/TestSqlDataEngine/TestOptimizedStatement.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;
using namespace ETDmlTestHelpers;

namespace
{
    // SQL text taken to row changes as a row-count factory takes it: built,
    // optimized, materialized by the harness's materializer and run set by
    // set, each set's parameter bound into its slot first.
    class ETDmlSqlTest : public ETDmlFixture
    {
    protected:
        ETDmlSqlTest()
        {
            m_engine.AddTable(m_v5);
            m_engine.AddTable(m_e);
        }

        // The outcome of each set; a set's text binds the statement's first
        // parameter, "" none.
        std::vector<std::string> Run(const std::string& in_sql, const std::vector<std::string>& in_sets)
        {
            TestStatementBuild build = BuiltAndOptimized(m_engine, in_sql);
            TestETMaterializer materializer(m_executor.GetContext());
            SharedPtr<ETStatement> tree = materializer.Materialize(build.GetStatement());
            // The tree log walks every node the factory would dump.
            const std::string dump = ETTreeLog::DumpToString(tree.Get()).GetAsUTF8();
            EXPECT_EQ(0u, dump.find(tree->GetLogString().GetAsUTF8())) << dump;
            ETRowCountStatement& statement = *tree->GetAsRowCountStatement();
            SharedPtr<ETParameterData> slot = FirstSlot(*build.GetStatement());
            std::vector<std::string> outcomes;
            statement.BeginExecution(static_cast<vireo_uint32>(in_sets.size()));
            for (const std::string& value : in_sets)
            {
                if (!slot.IsNull())
                {
                    slot->SetInputData(reinterpret_cast<const unsigned char*>(value.data()), value.size());
                }
                outcomes.push_back(RunSet(statement));
            }
            statement.EndExecution();
            return outcomes;
        }

        static SharedPtr<ETParameterData> FirstSlot(AEStatement& io_statement)
        {
            AETreeWalker walker(&io_statement);
            while (walker.HasMore())
            {
                AENode* node = walker.GetNext();
                if (AE_NT_VX_PARAMETER == node->GetNodeType())
                {
                    return io_statement.GetOrCreateParameterData(node->GetAsValueExpr()->GetAsParameter());
                }
            }
            return SharedPtr<ETParameterData>();
        }

        RowTablePtr m_v5 = WritableTable("V5", { Column("s", SQL_VARCHAR, 5) });
        RowTablePtr m_e = WritableTable("E",
                                        { Column("k", SQL_INTEGER), Column("w", SQL_INTEGER), Column("x", SQL_INTEGER),
                                          Column("v", SQL_VARCHAR, 3) },
                                        { { IntCell(1), IntCell(10), IntCell(100), TextCell("a") },
                                          { IntCell(2), IntCell(20), IntCell(200), NullCell() },
                                          { IntCell(3), IntCell(30), IntCell(300), TextCell("c") } });
    };
}

TEST_F(ETDmlSqlTest, InsertFromAParameterRowRunsEverySet)
{
    EXPECT_EQ((std::vector<std::string>{ "count 1", "22001 RightDataTruncation row -1 column 1", "count 1" }),
              Run("INSERT INTO V5 (s) VALUES (?)", { "ab", "abcdefgh", "cd" }));
    EXPECT_EQ((std::vector<std::string>{ "ab", "cd" }), m_v5->LiveRows());
    EXPECT_EQ(2, std::count(m_v5->m_dmlJournal.begin(), m_v5->m_dmlJournal.end(), "OnFinishDMLBatch()"));
}

TEST_F(ETDmlSqlTest, InsertDefaultValuesAndLiteralRows)
{
    EXPECT_EQ((std::vector<std::string>{ "count 1", "count 1" }), Run("INSERT INTO V5 DEFAULT VALUES", { "", "" }));
    EXPECT_EQ("OnStartDMLBatch(DML_INSERT, 2, [])", m_v5->m_dmlJournal.front());
    EXPECT_EQ((std::vector<std::string>{ "count 1" }), Run("INSERT INTO E (v, k) VALUES ('q', 4)", { "" }));
    EXPECT_EQ("4|-|-|q", m_e->LiveRows().back());
}

TEST_F(ETDmlSqlTest, UpdateAndDeleteChangeOnlyTheRowsTheirConditionHolds)
{
    EXPECT_EQ((std::vector<std::string>{ "count 1" }), Run("UPDATE E SET w = 5, v = DEFAULT WHERE k = 2", { "" }));
    EXPECT_EQ((std::vector<std::string>{ "1|10|100|a", "2|5|200|-", "3|30|300|c" }), m_e->LiveRows());
    EXPECT_EQ((std::vector<std::string>{ "22001 RightDataTruncation row -2 column 2" }),
              Run("UPDATE E SET w = 6, v = 'long'", { "" }));

    // v is NULL in the second row: UNKNOWN keeps it.
    EXPECT_EQ((std::vector<std::string>{ "count 1" }), Run("DELETE FROM E WHERE v <> 'c'", { "" }));
    EXPECT_EQ(2u, m_e->LiveRows().size());
    EXPECT_EQ((std::vector<std::string>{ "count 2" }), Run("DELETE FROM E", { "" }));
    EXPECT_TRUE(m_e->LiveRows().empty());
}
