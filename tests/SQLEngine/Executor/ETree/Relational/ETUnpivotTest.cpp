#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include "RUR/RURDriver.h"
#include "RUR/RURDriverPropertyKey.h"
#include "RUR/RURDriverSingleton.h"
#include "Support/AttributeData.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Relational/AEUnpivot.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/Relational/ETTable.h"
#include "SQLEngine/Executor/ETree/Relational/ETUnpivot.h"
#include "SQLEngine/Executor/ETree/Relational/ETUnpivotNoNull.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestETConstant.h"
#include "support/TestSqlDataEngine/TestExecutionDoubles.h"
#include "support/TestSqlDataEngine/TestOptimizedStatement.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"
#include "support/TestSqlDataEngine/TestStatementBuild.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::DataRequest;
using Vireo::Support::SharedPtr;
using Vireo::Support::vireo_wstring;
using namespace EngineTestHelpers;

namespace
{
    // Installs the process's driver again with the retrieve chunk size
    // (driver key 9) set, and back to the default 65532 at the end.
    class UnpivotChunkSetting
    {
    public:
        explicit UnpivotChunkSetting(vireo_int32 in_chunk)
        {
            Install(in_chunk);
        }

        ~UnpivotChunkSetting()
        {
            Install(65532);
        }

    private:
        static void Install(vireo_int32 in_chunk)
        {
            Vireo::RUR::RURDriver* driver =
                dynamic_cast<Vireo::RUR::RURDriver*>(Vireo::RUR::RURDriverSingleton::GetRURDriver());
            ASSERT_NE(nullptr, driver);
            driver->SetProperty(Vireo::RUR::RUR_DRIVER_MAXIMUM_RETRIEVE_DATA_CHUNK_SIZE,
                                Vireo::Support::AttributeData::MakeNewInt32AttributeData(in_chunk));
            Vireo::RUR::RURDriverSingleton::SetInstance(driver, 0);
            ASSERT_EQ(in_chunk, Vireo::RUR::RURDriverSingleton::GetMaxRetrieveDataChunkSize());
        }
    };

    TestColumnSpec UnpivotColumn(const std::string& in_name, vireo_int16 in_sqlType, vireo_uint64 in_length)
    {
        TestColumnSpec spec = TypedColumn(in_name, in_sqlType);
        spec.m_length = in_length;
        return spec;
    }

    // An UNPIVOT built from SQL text over a harness table, whose execution
    // node the test makes over a scan of the same table, with one group per
    // operand column (its name generated, or the given alias).
    class ETUnpivotTest : public ::testing::Test
    {
    protected:
        AEUnpivot& Build(const std::string& in_sql)
        {
            m_built.reset(new TestStatementBuild(TestStatementBuild::Run(m_engine, in_sql)));
            EXPECT_NO_THROW(m_built->Rethrow());
            AETreeWalker walker(m_built->GetStatement());
            while (walker.HasMore())
            {
                AENode* node = walker.GetNext();
                if (AE_NT_RX_UNPIVOT == node->GetNodeType())
                {
                    return *node->GetAsRelationalExpr()->GetAsUnpivot();
                }
            }
            throw std::logic_error("no UNPIVOT in " + in_sql);
        }

        // One group per entry of the UNPIVOT, over the entry's columns; named
        // after them, or with the alias texts.
        static AutoPtr<ETUnpivotGroupDefinitionList> Groups(AEUnpivot& in_unpivot,
                                                            const std::vector<std::string>& in_names,
                                                            bool in_aliased)
        {
            AutoPtr<ETUnpivotGroupDefinitionList> groups(new ETUnpivotGroupDefinitionList());
            for (size_t i = 0; i < in_names.size(); ++i)
            {
                AutoPtr<ETValueList> aliases;
                if (in_aliased)
                {
                    aliases.Reset(new ETValueList());
                    aliases->AddNode(SharedPtr<ETValueExpr>(TestETConstant::Text(in_names[i]).Get()));
                }
                groups->AddNode(SharedPtr<ETUnpivotGroupDefinition>(new ETUnpivotGroupDefinition(
                    *in_unpivot.GetUnpivotGroupDefinitionList()->GetEntry(static_cast<vireo_uint32>(i))->GetColumnList(),
                    std::move(aliases))));
            }
            return groups;
        }

        template <typename Node>
        AutoPtr<ETRelationalExpr> Make(const RowTablePtr& in_table, AEUnpivot& in_unpivot,
                                       const std::vector<std::string>& in_names, bool in_aliased = false)
        {
            AutoPtr<ETRelationalExpr> scan(new ETTable(SharedPtr<RURExtResultSet>(in_table.Get()), false));
            return AutoPtr<ETRelationalExpr>(new Node(std::move(scan), Groups(in_unpivot, in_names, in_aliased), in_unpivot));
        }

        // The cell as text; a wide value by its ASCII characters.
        static std::string Cell(ETRelationalExpr& io_node, vireo_uint16 in_column)
        {
            DataRequest request = RequestFor(io_node, in_column);
            io_node.RetrieveData(in_column, request);
            const Vireo::Support::SqlData& data = *request.GetSqlData();
            if (data.IsNull())
            {
                return "-";
            }
            const char* bytes = static_cast<const char*>(request.GetSqlData()->GetBuffer());
            if (SQL_INTEGER == data.GetMetadata()->GetSqlType())
            {
                return std::to_string(*reinterpret_cast<const vireo_int32*>(bytes));
            }
            std::string text;
            for (vireo_uint32 i = 0; i < data.GetLength(); ++i)
            {
                if (('\0' != bytes[i]) || (SQL_WVARCHAR != data.GetMetadata()->GetSqlType()))
                {
                    text += bytes[i];
                }
            }
            return text;
        }

        static std::vector<std::string> Rows(ETRelationalExpr& io_node)
        {
            std::vector<std::string> rows;
            while (io_node.Move(NEXT_ROW))
            {
                std::string row;
                for (vireo_uint16 i = 0; i < io_node.GetColumnCount(); ++i)
                {
                    row += ((0 == i) ? "" : "|") + Cell(io_node, i);
                }
                rows.push_back(row);
            }
            EXPECT_FALSE(io_node.Move(NEXT_ROW)) << "past the end stays there";
            return rows;
        }

        RowTablePtr AddW()
        {
            RowTablePtr table(new TestRowTable(
                "W",
                { TypedColumn("k", SQL_INTEGER), TypedColumn("x", SQL_INTEGER), TypedColumn("y", SQL_INTEGER),
                  TypedColumn("z", SQL_INTEGER) },
                { { IntCell(1), IntCell(10), IntCell(11), IntCell(12) },
                  { IntCell(2), IntCell(20), NullCell(), IntCell(22) } },
                false));
            table->m_hasRowCount = true;
            m_engine.AddTable(table);
            return table;
        }

        TestSqlDataEngine m_engine;
        LentDataFactory m_dataFactory;
        std::unique_ptr<TestStatementBuild> m_built;
    };
}

TEST_F(ETUnpivotTest, EveryInputRowGivesOneRowPerGroupInOrder)
{
    RowTablePtr table = AddW();
    AEUnpivot& unpivot = Build("SELECT * FROM W UNPIVOT INCLUDE NULLS (v FOR n IN (x, y, z)) u");
    AutoPtr<ETRelationalExpr> node = Make<ETUnpivot>(table, unpivot, { "x", "y", "z" });
    EXPECT_EQ(ET_NT_UNPIVOT, node->GetNodeType());
    node->Open(ETRelationalExpr::Context());
    EXPECT_EQ(std::vector<std::string>({ "1|10|x", "1|11|y", "1|12|z", "2|20|x", "2|-|y", "2|22|z" }), Rows(*node));
    vireo_uint64 count = 0;
    EXPECT_TRUE(node->GetRowCount(count));
    EXPECT_EQ(6u, count);
    node->Reset();
    EXPECT_EQ(6u, Rows(*node).size());
    node->Close();
}

TEST_F(ETUnpivotTest, ExcludeNullsDropsRowsWithANullValueAndReadsAliases)
{
    RowTablePtr table = AddW();
    AEUnpivot& unpivot = Build("SELECT * FROM W UNPIVOT (v FOR n IN (x AS 'p', y AS 'q', z AS 'r')) u");
    AutoPtr<ETRelationalExpr> node = Make<ETUnpivotNoNull>(table, unpivot, { "p", "q", "r" }, true);
    node->Open(ETRelationalExpr::Context());
    EXPECT_EQ(std::vector<std::string>({ "1|10|p", "1|11|q", "1|12|r", "2|20|p", "2|22|r" }), Rows(*node));
    vireo_uint64 count = 0;
    EXPECT_FALSE(node->GetRowCount(count));
    node->Close();
}

// Two value columns: a row goes when either of them is NULL.
TEST_F(ETUnpivotTest, ExcludeNullsDropsARowWhenAnyValueColumnIsNull)
{
    RowTablePtr table = AddW();
    AEUnpivot& unpivot = Build("SELECT * FROM W UNPIVOT ((v, w) FOR n IN ((x, y) AS 'p', (y, z) AS 'q')) u");
    AutoPtr<ETRelationalExpr> node = Make<ETUnpivotNoNull>(table, unpivot, { "p", "q" }, true);
    node->Open(ETRelationalExpr::Context());
    // Row 2 holds NULL in y, which each of its groups reads.
    EXPECT_EQ(std::vector<std::string>({ "1|10|11|p", "1|11|12|q" }), Rows(*node));
    node->Close();
}

TEST_F(ETUnpivotTest, ANonNextMoveFailsTheAssertion)
{
    RowTablePtr table = AddW();
    AEUnpivot& unpivot = Build("SELECT * FROM W UNPIVOT (v FOR n IN (x, y, z)) u");
    AutoPtr<ETRelationalExpr> node = Make<ETUnpivot>(table, unpivot, { "x", "y", "z" });
    node->Open(ETRelationalExpr::Context());
    try
    {
        node->Move(ETMoveRequest(static_cast<Vireo::RUR::RURDirection>(1), 0));
        ADD_FAILURE() << "moved";
    }
    catch (const std::exception& e)
    {
        EXPECT_NE(std::string::npos, std::string(e.what()).find("Unpivot, invalid cursor direction: ")) << e.what();
    }
    node->Close();
}

// A long VARCHAR value is read whole into the cached row whatever the
// driver's chunk size; a long-data column is read from the input again.
TEST_F(ETUnpivotTest, CachedValuesAreReadWholeAndLongOnesAgain)
{
    const std::string longText(70000, 'a');
    RowTablePtr table(new TestRowTable(
        "L",
        { TypedColumn("k", SQL_INTEGER), UnpivotColumn("s", SQL_VARCHAR, 100000),
          UnpivotColumn("t", SQL_VARCHAR, 100000) },
        { { IntCell(1), TextCell(longText), TextCell("b") }, { IntCell(2), NullCell(), TextCell("c") } }, false));
    m_engine.AddTable(table);
    RowTablePtr lobs(new TestRowTable(
        "M",
        { TypedColumn("k", SQL_INTEGER), UnpivotColumn("s", SQL_LONGVARCHAR, 100000),
          UnpivotColumn("t", SQL_LONGVARCHAR, 100000) },
        { { IntCell(1), TextCell(longText), NullCell() } }, false));
    m_engine.AddTable(lobs);
    for (vireo_int32 chunk : { 0, 65532 })
    {
        SCOPED_TRACE(chunk);
        UnpivotChunkSetting setting(chunk);
        AEUnpivot& unpivot = Build("SELECT * FROM L UNPIVOT (v FOR n IN (s, t)) u");
        AutoPtr<ETRelationalExpr> node = Make<ETUnpivotNoNull>(table, unpivot, { "s", "t" });
        node->Open(ETRelationalExpr::Context());
        EXPECT_EQ(std::vector<std::string>({ "1|" + longText + "|s", "1|b|t", "2|c|t" }), Rows(*node));
        node->Close();

        AEUnpivot& overLobs = Build("SELECT * FROM M UNPIVOT (v FOR n IN (s, t)) u");
        AutoPtr<ETRelationalExpr> lobNode = Make<ETUnpivotNoNull>(lobs, overLobs, { "s", "t" });
        lobs->m_journalsRetrieveData = true;
        lobs->m_calls.clear();
        lobNode->Open(ETRelationalExpr::Context());
        ASSERT_TRUE(lobNode->Move(NEXT_ROW));
        EXPECT_EQ(longText, Cell(*lobNode, 1));
        EXPECT_FALSE(lobNode->Move(NEXT_ROW)) << "the row with a NULL long value is dropped";
        std::vector<std::string> reads;
        for (const std::string& call : lobs->m_calls)
        {
            if (0 == call.find("RetrieveData 1"))
            {
                reads.push_back(call);
            }
        }
        // Tested for NULL with nothing delivered, then read for the consumer.
        EXPECT_EQ(std::vector<std::string>({ "RetrieveData 1 0 0", "RetrieveData 1 0 -1" }), reads);
        lobNode->Close();
        lobs->m_journalsRetrieveData = false;
    }
}

// From SQL text to rows: the harness prepares and executes the UNPIVOT with
// the engine's own factories and the test materializer, over the harness's
// u(a, c) = (1,1), (1,2), (4,1).
TEST(ETUnpivotSqlTest, SqlTextGivesTheUnpivotedRows)
{
    TestExecutionDoubles::ExecutionEngine engine;
    engine.m_scripted = false;
    LentDataFactory dataFactory;
    AutoPtr<Vireo::RUR::IQueryExecutor> executor =
        engine.PrepareSql("SELECT w.v, w.n FROM u UNPIVOT (v FOR n IN (a, c)) w");
    TestExecutionDoubles::ExecutionRun run(1);
    run.Execute(*executor);
    EXPECT_TRUE(run.m_listener.m_posted.empty());
    Vireo::RUR::IResults* results = executor->GetResults();
    ASSERT_NE(nullptr, results);
    Vireo::RUR::IResult* result = results->GetCurrentResult();
    ASSERT_NE(nullptr, result);
    result->SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY);
    EXPECT_EQ(std::vector<std::string>({ "1|a", "1|c", "1|a", "2|c", "4|a", "1|c" }), RowsOf(engine, *result));
    result->CloseCursor();
}
