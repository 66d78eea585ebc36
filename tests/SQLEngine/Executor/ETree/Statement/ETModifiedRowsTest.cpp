/*
 * Drives INSERT under the RETURN escape through prepare, execute and fetch, and checks which
 * parameter sets give rows back, how many store batches are opened and what stays in the table.
 * Run executes one parameter set per text and flattens row sets and statuses into strings, while
 * Batches and LiveRows show the same execution from the store's side. Connection settings and the
 * store's m_changedRows have to be in place before Run, because Run both prepares and executes.
 * The second fixture leaves out prepare and execute and calls BeginExecution,
 * ExecuteCurrentParamSet and EndExecution on the materialized statement itself.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/IResult.h"
#include "RUR/IResults.h"
#include "RUR/RURColumnMetadata.h"
#include "RUR/RURConnPropertyKey.h"
#include "RUR/RURCursorType.h"
#include "RUR/RURReturnEscapeFlags.h"
#include "SQLEngine/Executor/ETDmlTestSupport.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/ETTreeLog.h"
#include "SQLEngine/Executor/ETree/Statement/ETModifiedRowsStatement.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "Support/ErrorException.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "Support/SQLState.h"
#include "support/TestSqlDataEngine/TestETMaterializer.h"
#include "support/TestSqlDataEngine/TestExecutionDoubles.h"
#include "support/TestSqlDataEngine/TestOptimizedStatement.h"
#include "support/TestSqlDataEngine/TestRowTable.h"

using namespace Vireo::TestSqlEngine;
using namespace TestExecutionDoubles;

namespace
{
    typedef TestRowTable::ChangedRows ChangedRows;

    // One row set of an execution: "set <n>" (or "set -" without a source
    // set) and its rows.
    std::string ModifiedRowsReadResult(Vireo::RUR::IResults& io_results, Vireo::RUR::IResult& io_result,
                                       TestSqlDataEngine& io_engine)
    {
        vireo_uint32 set = 0;
        std::string text = io_results.GetSourceParameterSet(set) ? "set " + std::to_string(set) : "set -";
        // The cursor type is chosen before RowsOf reads, and the cursor is closed again before the
        // caller moves on to the next result.
        io_result.SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY);
        for (const std::string& row : RowsOf(io_engine, io_result))
        {
            text += " " + row;
        }
        io_result.CloseCursor();
        return text;
    }

    // The RETURN escape over INSERT INTO M (s) VALUES (?), prepared and
    // executed through the harness engine with the engine's own factories,
    // over a writable M(k INTEGER, s VARCHAR(5), n INTEGER, t VARCHAR(5)).
    // The texts "ab", "abcdefgh", "cd": the second does not fit.
    class ETModifiedRowsTest : public ::testing::Test
    {
    protected:
        ETModifiedRowsTest()
        {
            m_engine.m_scripted = false;
            TestColumnSpec s = TypedColumn("s", SQL_VARCHAR);
            // Five characters let "ab" and "cd" through and make "abcdefgh" fail, which gives the
            // tests a set that fails on its data alone.
            s.m_length = 5;
            TestColumnSpec t = TypedColumn("t", SQL_VARCHAR);
            t.m_length = 5;
            m_table = RowTablePtr(
                new TestRowTable("M", { TypedColumn("k", SQL_INTEGER), s, TypedColumn("n", SQL_INTEGER), t }, {}, true));
            // The store hands changed rows back by default here. A test that needs another
            // behaviour overwrites this field before it calls Run.
            m_table->m_changedRows = ChangedRows::RETURNED;
            m_engine.AddTable(m_table);
            // Sets after a failing one must still run. Expectations such as "ok error ok" depend
            // on it.
            m_engine.SetStopOnError(0);
            m_engine.SetReturnEscapeClause(Vireo::RUR::RUR_RC_INSERT_SINGLE_ANY);
        }

        // The row sets of one execution over the texts, then the statuses
        // as "ok" or "error" per set.
        std::vector<std::string> Run(const std::vector<std::string>& in_texts,
                                     const std::string& in_sql = "{RETURN s FROM 'INSERT INTO M (s) VALUES (?)'}")
        {
            AutoPtr<Vireo::RUR::IQueryExecutor> executor = m_engine.PrepareSql(in_sql);
            const vireo_uint32 sets = static_cast<vireo_uint32>(in_texts.size());
            // One status slot per text, so the status line has as many words as in_texts has
            // entries.
            ExecutionRun run(sets);
            FakeSource& source = run.AddInput(1, SQL_VARCHAR);
            AutoPtr<SqlTypeMetadata> type(
                m_engine.GetProcessTypeFactory().CreateNewSqlTypeMetadata(SQL_VARCHAR, false, ZUZ_BUFFER_OWNED));
            // The parameter itself is declared with 8 characters, so "abcdefgh" fits it exactly.
            // The text is too long only for the column s with its 5, so the error arises in the
            // insert and not in the binding. The length has to be set before the metadata is moved
            // into the source.
            type->SetLength(8);
            source.SetMetadata(std::move(type));
            source.m_setValues = in_texts;
            run.Execute(*executor);
            std::vector<std::string> read;
            Vireo::RUR::IResults* results = executor->GetResults();
            // Run returns a value, so a fatal ASSERT cannot be used here. The failure is recorded
            // and the empty vector then fails the caller's comparison too.
            if (nullptr == results)
            {
                ADD_FAILURE() << "no results";
                return read;
            }
            // Taken before the walk, so that the announced number can be compared with the number
            // of row sets really reached through Next.
            const vireo_uint16 count = results->GetResultsCount();
            // A null current result ends the walk at once, which is the case when no set produced
            // rows. Otherwise the walk stops when Next returns false.
            for (Vireo::RUR::IResult* result = results->GetCurrentResult(); nullptr != result;
                 result = results->Next() ? results->GetCurrentResult() : nullptr)
            {
                read.push_back(ModifiedRowsReadResult(*results, *result, m_engine));
            }
            // This has to come before the statuses are appended, since they add one more entry to
            // the same vector.
            EXPECT_EQ(count, read.size());
            std::string statuses;
            for (RURParamSetStatus status : run.m_statuses.m_statuses)
            {
                // The separator goes before every word but the first: success, error, success
                // becomes "ok error ok". A status that is neither of the two shows up as "other"
                // and so fails the comparison.
                statuses += (statuses.empty() ? "" : " ") +
                            std::string((RUR_PARAMSET_SUCCESS == status) ? "ok"
                                        : (RUR_PARAMSET_ERROR == status) ? "error" : "other");
            }
            read.push_back(statuses);
            return read;
        }

        // The batch openings of the journal, in order.
        std::vector<std::string> Batches() const
        {
            std::vector<std::string> batches;
            for (const std::string& call : m_table->m_dmlJournal)
            {
                // Position 0 means that the entry starts with the name. The journal is not cleared
                // between runs, so after several calls of Run in one test the batches of all of
                // them are listed.
                if (0 == call.find("OnStartDMLBatch"))
                {
                    batches.push_back(call);
                }
            }
            return batches;
        }

        ExecutionEngine m_engine;
        EngineTestHelpers::LentDataFactory m_dataFactory;
        // Shared with the engine, so a test can change the store's behaviour and read its journal
        // and rows after the table has been added.
        RowTablePtr m_table;
    };
}

TEST_F(ETModifiedRowsTest, SeparateSetsGiveTheRowSetsOfTheSetsThatSucceeded)
{
    m_engine.SetConnectionUInt32(Vireo::RUR::RUR_CONN_PARAM_ARRAY_SELECTS, 1);
    // Set 2 fails and leaves no row set, not even an empty one. The remaining row sets keep the
    // numbers of their source sets, hence 1 and 3 and not 1 and 2.
    EXPECT_EQ((std::vector<std::string>{ "set 1 ab", "set 3 cd", "ok error ok" }), Run({ "ab", "abcdefgh", "cd" }));
    // Each set opens a batch of its own for one set, the failing one included. The bracketed list
    // names the column asked back by its index in M, where s is 1.
    EXPECT_EQ((std::vector<std::string>{ "OnStartDMLBatch(DML_INSERT, 1, [1])", "OnStartDMLBatch(DML_INSERT, 1, [1])",
                                         "OnStartDMLBatch(DML_INSERT, 1, [1])" }),
              Batches());
}

TEST_F(ETModifiedRowsTest, CoalescedSetsGiveOneRowSetWithoutASourceSet)
{
    m_engine.SetConnectionUInt32(Vireo::RUR::RUR_CONN_PARAM_ARRAY_SELECTS, 2);
    // The three sets share one batch, so their rows arrive together and no single source set can
    // be named for them.
    EXPECT_EQ((std::vector<std::string>{ "set - ab cd ef", "ok ok ok" }), Run({ "ab", "cd", "ef" }));
    EXPECT_EQ((std::vector<std::string>{ "OnStartDMLBatch(DML_INSERT, 3, [1])" }), Batches());
}

TEST_F(ETModifiedRowsTest, AFailureInsideACoalescedBatchDropsTheRowsBeforeIt)
{
    // The first batch ends inside the failure handling and its rows are
    // dropped (the row stays in the store); the last set has a batch of its
    // own whose rows are the execution's.
    m_engine.SetConnectionUInt32(Vireo::RUR::RUR_CONN_PARAM_ARRAY_SELECTS, 2);
    // Set 1 is still reported as ok although its returned row is lost, because the insert itself
    // succeeded.
    EXPECT_EQ((std::vector<std::string>{ "set - cd", "ok error ok" }), Run({ "ab", "abcdefgh", "cd" }));
    // The batch opened for 3 sets ends at set 2. One set is then left, so the second batch is
    // opened for 1.
    EXPECT_EQ((std::vector<std::string>{ "OnStartDMLBatch(DML_INSERT, 3, [1])", "OnStartDMLBatch(DML_INSERT, 1, [1])" }),
              Batches());
    // Both successful inserts are stored. Columns that the INSERT does not name are shown as "-".
    EXPECT_EQ((std::vector<std::string>{ "-|ab|-|-", "-|cd|-|-" }), m_table->LiveRows());
}

TEST_F(ETModifiedRowsTest, ACoalescedExecutionWhoseLastSetFailsHasNoRowSet)
{
    m_engine.SetConnectionUInt32(Vireo::RUR::RUR_CONN_PARAM_ARRAY_SELECTS, 2);
    // After the failure no set is left, so no further batch is opened that could supply rows. The
    // vector holds the statuses alone, and the row returned for "ab" is dropped as well.
    EXPECT_EQ((std::vector<std::string>{ "ok error" }), Run({ "ab", "abcdefgh" }));
}

TEST_F(ETModifiedRowsTest, UnderDataAccessKindOneNeitherSideCoalesces)
{
    // Kind 1 never aggregates: the statement must not coalesce either, or
    // "result.IsNull() == m_coalesceParameterSets" would trip.
    m_engine.SetConnectionUInt32(Vireo::RUR::RUR_CONN_PARAM_ARRAY_SELECTS, 2);
    m_engine.SetDataAccessKind(1);
    // The setting 2 would merge both rows into "set - ab cd". With kind 1 each set keeps its own
    // row set and number.
    EXPECT_EQ((std::vector<std::string>{ "set 1 ab", "set 2 cd", "ok ok" }), Run({ "ab", "cd" }));
    EXPECT_EQ(2u, Batches().size());
}

TEST_F(ETModifiedRowsTest, AStoreThatRefusesOrWithholdsRowsFailsEverySet)
{
    const struct
    {
        ChangedRows m_store;
        vireo_uint32 m_selects;
        // How many rows one pass adds to the table, not the total, since all passes share the same
        // table.
        size_t m_rowsWritten;
    } rows[] = {
        // Refused when the batch opens: nothing is written.
        { ChangedRows::REFUSED, 1, 0 },
        { ChangedRows::REFUSED, 2, 0 },
        // A batch that asked for columns must return a result: the rows
        // stay in the store, the sets fail.
        { ChangedRows::NONE, 1, 2 },
    };
    for (const auto& row : rows)
    {
        // Combines both inputs into one number for the failure message. The selects value stays
        // below 10, so the two cannot run into each other.
        SCOPED_TRACE(static_cast<int>(row.m_store) * 10 + static_cast<int>(row.m_selects));
        m_table->m_changedRows = row.m_store;
        m_engine.SetConnectionUInt32(Vireo::RUR::RUR_CONN_PARAM_ARRAY_SELECTS, row.m_selects);
        // Rows of earlier passes remain in the table, so only the difference to this count says
        // what the pass has written.
        const size_t before = m_table->LiveRows().size();
        // Without any row set the statuses are the only entry. In the NONE case both sets report
        // an error even though their rows were written.
        EXPECT_EQ((std::vector<std::string>{ "error error" }), Run({ "ab", "cd" }));
        EXPECT_EQ(row.m_rowsWritten, m_table->LiveRows().size() - before);
    }
}

TEST_F(ETModifiedRowsTest, ThePrepareMetadataShowsTheReturnedColumnsInOrder)
{
    AutoPtr<Vireo::RUR::IQueryExecutor> executor =
        m_engine.PrepareSql("{RETURN t, s FROM 'INSERT INTO M (s) VALUES (?)'}");
    // The metadata is read from the prepared executor, without any execution or parameter value.
    Vireo::RUR::IColumns* columns = executor->GetPrepareMetadata();
    // Fatal checks, because the lines below use the pointer and both column positions.
    ASSERT_NE(nullptr, columns);
    ASSERT_EQ(2u, columns->GetColumnCount());
    vireo_wstring first;
    vireo_wstring second;
    columns->GetColumn(0)->GetName(first);
    columns->GetColumn(1)->GetName(second);
    // In M the column s (index 1) comes before t (index 3). Getting t first shows that the order
    // of the RETURN list counts and not that of the table.
    EXPECT_EQ("t", first.GetAsUTF8());
    EXPECT_EQ("s", second.GetAsUTF8());
}

namespace
{
    // The statement itself, materialized by the harness's materializer from
    // the RETURN escape over M, as the factory materializes it.
    class ETModifiedRowsStatementTest : public ETDmlTestHelpers::ETDmlFixture
    {
    protected:
        ETModifiedRowsStatementTest()
        {
            // m_m has a default member initializer, which runs before this body, so the table
            // already exists here.
            m_engine.AddTable(m_m);
            m_engine.SetReturnEscapeClause(Vireo::RUR::RUR_RC_INSERT_SINGLE_ANY);
        }

        SharedPtr<Vireo::SQLEngine::ETStatement> Materialize(const std::string& in_sql)
        {
            // The build is held by the fixture and so outlives this call together with the
            // statement in it. A second call replaces it.
            m_build.reset(new TestStatementBuild(BuiltAndOptimized(m_engine, in_sql)));
            TestETMaterializer materializer(m_executor.GetContext());
            return materializer.Materialize(m_build->GetStatement());
        }

        RowTablePtr m_m = WritableTable("M", { Column("k", SQL_INTEGER), Column("s", SQL_VARCHAR, 5) });
        std::unique_ptr<TestStatementBuild> m_build;
    };
}

TEST_F(ETModifiedRowsStatementTest, TheStatementRefusesRunsOutsideAnExecution)
{
    // The statement asks for columns back, so the store has to return rows or the set would fail.
    m_m->m_changedRows = ChangedRows::RETURNED;
    SharedPtr<Vireo::SQLEngine::ETStatement> tree =
        Materialize("{RETURN s, k FROM 'INSERT INTO M (k, s) VALUES (1, ''ab'')'}");
    EXPECT_EQ(Vireo::SQLEngine::ET_NT_INSERT_MODIFIED_ROWS, tree->GetNodeType());
    EXPECT_EQ(0u, Vireo::SQLEngine::ETTreeLog::DumpToString(tree.Get()).GetAsUTF8().find("ETInsertModifiedRows"));
    Vireo::SQLEngine::ETModifiedRowsStatement& statement = *tree->GetAsModifiedRowsStatement();
    // Table indexes in the order of the RETURN list: s is column 1 and k is column 0.
    EXPECT_EQ((std::vector<vireo_uint16>{ 1, 0 }), statement.GetReturnedColumns());
    // Zero sets are refused, and the refusal starts no execution, so the run below is refused too.
    // Ending when nothing runs is allowed and gives a null result.
    EXPECT_THROW(statement.BeginExecution(0), Vireo::SQLEngine::SEInvalidArgumentException);
    EngineTestHelpers::ExpectInvalidOperation([&] { statement.ExecuteCurrentParamSet(); }, "ExecuteCurrentParamSet");
    EXPECT_TRUE(statement.EndExecution().IsNull());

    // One set, then none left.
    statement.BeginExecution(1);
    // The test does not fix whether the statement coalesces, so the checks below hold for both
    // cases: the rows come either from ExecuteCurrentParamSet or from EndExecution, never from
    // both.
    const bool coalescing = statement.IsCoalescing();
    AutoPtr<Vireo::RUR::IResult> rows = statement.ExecuteCurrentParamSet();
    EXPECT_EQ(coalescing, rows.IsNull());
    // The single announced set is used up. The refused call must not insert again, which the one
    // live row at the end confirms.
    EXPECT_THROW(statement.ExecuteCurrentParamSet(), Vireo::SQLEngine::SEInvalidOperationException);
    AutoPtr<Vireo::RUR::IResult> end = statement.EndExecution();
    EXPECT_EQ(coalescing, !end.IsNull());
    EXPECT_EQ((std::vector<std::string>{ "1|ab" }), m_m->LiveRows());
}
