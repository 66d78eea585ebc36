/*
 * Checks what the optimizer makes of PIVOT and UNPIVOT in a query tree. The tests prepare SQL over
 * two in-memory tables and mostly execute it once, because the tree is rewritten during execution
 * and not during preparation. A PIVOT the store does not take turns into a sub query over an
 * aggregation of CASE expressions, which the store may then take instead; an untaken UNPIVOT stays
 * as it is. Results are read from text forms of the tree, from the bindings of the projection's
 * columns and from the recorder of handler calls. Store switches live in the fixture's engine and
 * are set before the statement is prepared, again for each row where a test loops over kinds of
 * store.
 */
#include <memory>
#include <string>
#include <vector>

#include <sql.h>

#include <gtest/gtest.h>

#include "RUR/IColumn.h"
#include "SQLEngine/AEOptimizer/AERelationalExprHandler.h"
#include "SQLEngine/AETree/Relational/AEAggregate.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Relational/AEUnaryRelationalExpr.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AECustomAggregateFn.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/RURExt/IAggregationHandler.h"
#include "SQLEngine/RURExt/RURExtDataEnginePropertyKey.h"
#include "support/TestSqlDataEngine/TestExecutionDoubles.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "support/TestSqlDataEngine/TestAggregateFunction.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestSqlConnection.h"

using namespace TestExecutionDoubles;
using namespace Vireo::TestSqlEngine;

namespace
{
    // One execution of a prepared statement with one parameter set, a value
    // for each of its in_markers markers.
    void ExecutePivotStatement(IQueryExecutor& io_executor, vireo_uint16 in_markers)
    {
        FakeSets inputs(1);
        // Markers are numbered from 1, so the loop runs to in_markers inclusive; with 0 the
        // parameter set has no sources at all.
        for (vireo_uint16 n = 1; n <= in_markers; ++n)
        {
            inputs.m_sources.push_back(std::unique_ptr<FakeSource>(new FakeSource(n, SQL_INTEGER)));
        }
        FakeSets outputs(1);
        FakeStatuses statuses(1);
        ExecutionWarningListener listener;
        // Drops what an earlier execution left.
        io_executor.ClearCancel();
        io_executor.Execute(&listener, &inputs, &outputs, &statuses);
    }

    // A value in short: a column by its name, a literal by its text,
    // "(p AND q)", "a = b", "CASE WHEN p THEN v END", "SUM DISTINCT(v)",
    // "v AS name", a list by its elements joined by ", ".
    std::string PivotBrief(const AENode* in_node)
    {
        // A log line is the node's kind, optionally followed by ": " and a text. "AEAggrFunction:
        // SUM ALL" splits into the kind AEAggrFunction and the text "SUM ALL"; "AEAnd" has no
        // separator, so the whole line is the kind and the text is empty.
        const std::string log = in_node->GetLogString().GetAsUTF8();
        const size_t colon = log.find(": ");
        const std::string kind = log.substr(0, colon);
        const std::string text = (std::string::npos == colon) ? std::string() : log.substr(colon + 2);
        auto child = [in_node](vireo_uint32 in_index) { return PivotBrief(in_node->GetChild(in_index)); };
        if ("AEColumn" == kind)
        {
            // Takes what follows the last dot and drops the quotes around it: "t3"."g" gives g.
            // This relies on the quoted column name holding no dot of its own.
            std::string name = text.substr(text.rfind('.') + 1);
            return name.substr(1, name.size() - 2);
        }
        if ("AELiteral" == kind)
        {
            // The literal's type follows a semicolon and is cut off, so "1; Unsigned Integer
            // Literal" gives 1.
            return text.substr(0, text.find(';'));
        }
        if ("AEAnd" == kind)
        {
            return "(" + child(0) + " AND " + child(1) + ")";
        }
        if ("AEComparison" == kind)
        {
            // The sign is fixed and the operator in the text is not read. A check on the operator
            // itself belongs with the full dump, which prints it as EQ.
            return child(0) + " = " + child(1);
        }
        if ("AESearchedCase" == kind)
        {
            // The first child is the list of WHEN clauses; a second child exists just when there
            // is an ELSE. A converted PIVOT has none, so its CASE yields NULL for rows of other
            // entries, and the aggregates skip those.
            return "CASE " + child(0) + ((2 == in_node->GetChildCount()) ? " ELSE " + child(1) : "") + " END";
        }
        if ("AESearchedWhenClause" == kind)
        {
            return "WHEN " + child(0) + " THEN " + child(1);
        }
        if ("AEAggrFunction" == kind)
        {
            // The text carries the set quantifier along with the function, which is why expected
            // strings say "SUM ALL(" even where the SQL says just SUM.
            return text + "(" + child(0) + ")";
        }
        if ("AERename" == kind)
        {
            return child(0) + " AS " + text;
        }
        std::string list;
        for (vireo_uint32 i = 0; i < in_node->GetChildCount(); ++i)
        {
            list += ((0 == i) ? "" : ", ") + child(i);
        }
        // A kind without a rule above is printed under its own name with its children in brackets,
        // so an unexpected node shows up in a failed comparison instead of vanishing from it.
        return ("AEValueList" == kind) ? list : kind + "(" + list + ")";
    }

    // The relational nodes from in_node down its first children.
    std::string PivotRelations(const AENode* in_node)
    {
        std::string relations;
        // Follows first children until a leaf or the first node that is neither a relation nor a
        // statement. Of a join this shows the left side alone, so a test of the right operand has
        // to start from that operand.
        for (; nullptr != in_node; in_node = (0 == in_node->GetChildCount()) ? nullptr : in_node->GetChild(0))
        {
            if (!in_node->IsRelationalExpr() && !in_node->IsStatement())
            {
                break;
            }
            relations += (relations.empty() ? "" : " ") + in_node->GetLogString().GetAsUTF8();
        }
        return relations;
    }

    // The column names in position order, joined by spaces, so that one string comparison covers
    // their number, order and spelling, as in "g 1 2 3".
    std::string PivotNames(AERelationalExpr& in_relation)
    {
        std::string names;
        for (vireo_uint16 i = 0; i < in_relation.GetColumnCount(); ++i)
        {
            vireo_wstring name;
            in_relation.GetColumn(i)->GetName(name);
            names += ((0 == i) ? "" : " ") + name.GetAsUTF8();
        }
        return names;
    }

    // Takes every aggregation whole, as a store with a handler of
    // expressions would: a table with a column per aggregation column.
    class PivotAggregationTaker : public IAggregationHandler
    {
    public:
        // The answer repeats the aggregation's columns by name and in order, because the columns
        // above are bound by position to whatever replaces it. The table has no rows and declares
        // each column SQL_INTEGER, even g, so tests with this handler can check names and bindings
        // but not values.
        SharedPtr<RURExtResultSet> Passdown(AEAggregate* in_node) override
        {
            std::vector<TestColumnSpec> columns;
            for (vireo_uint16 i = 0; i < in_node->GetColumnCount(); ++i)
            {
                vireo_wstring name;
                in_node->GetColumn(i)->GetName(name);
                columns.push_back(TypedColumn(name.GetAsUTF8(), SQL_INTEGER));
            }
            return SharedPtr<RURExtResultSet>(new TestRowTable("aggregated", columns, {}, false));
        }
    };

    // Differs from the harness's factory in the aggregation handler alone; pivots and the other
    // operations still follow the harness's switches.
    class PivotAggregationFactory : public TestOperationHandlerFactory
    {
    public:
        using TestOperationHandlerFactory::TestOperationHandlerFactory;

        AutoPtr<IAggregationHandler> CreateAggregationHandler(const SharedPtr<RURExtResultSet>& in_table) override
        {
            // The base's handler is dropped. The call is made for its effect on the recorder,
            // where the tests expect "create aggregation" even when the aggregation is taken.
            TestOperationHandlerFactory::CreateAggregationHandler(in_table);
            return AutoPtr<IAggregationHandler>(new PivotAggregationTaker());
        }
    };

    // The execution engine with the harness's handler factory, which takes
    // aggregations once told to.
    class PivotTestEngine : public ExecutionEngine
    {
    public:
        AutoPtr<RURExtOperationHandlerFactory> CreateOperationHandlerFactory() override
        {
            // With the flag off the harness decides whether there is a factory, as
            // UseHandlerFactory told it. With the flag on a factory is returned without asking, so
            // a test can set the flag alone.
            if (!m_takesAggregations)
            {
                return TestSqlDataEngine::CreateOperationHandlerFactory();
            }
            return AutoPtr<RURExtOperationHandlerFactory>(new PivotAggregationFactory(HandlerSwitches()));
        }

        // Set by a test before it prepares its statement; off by default, so an aggregation is
        // then treated as the harness treats it.
        bool m_takesAggregations = false;
    };

    // A query under one kind of store: with a handler factory or without,
    // a handler's mode, and what the tree and the recorder show afterwards.
    struct PivotStoreRow
    {
        // Names the row in the trace of a failed check.
        const char* m_name;
        const char* m_sql;
        // When false there are no handlers to ask: the recorder is expected to stay empty and
        // m_mode to have no effect, which the "no factory" rows show by pairing false with TAKING.
        bool m_hasFactory;
        // Which handler the mode applies to is not part of the row; the test chooses pivot or
        // unpivot when it calls OptimizedUnder.
        TestHandlerMode m_mode;
        // The expected text of PivotRelations for the whole optimized query.
        std::string m_relations;
        // The expected recorder entries, compared in order, so they fix the sequence in which the
        // store is asked as well as what it is asked.
        std::vector<std::string> m_recorded;
    };

    // PIVOT and UNPIVOT queries prepared through the engine over tables with
    // rows, and optimized by an execution as the engine's result factories
    // optimize them, the rewrite passes on.
    class AEPivotPassdownTest : public ::testing::Test
    {
    protected:
        AEPivotPassdownTest()
        {
            m_engine.SetDataEngineProperty(RUREXT_DATAENGINE_OPTIMIZE_AETREE, "Y");
            // The rows are chosen for the sums: a has two rows with c = 1, so a sum has something
            // to add up (10 + 7), and b's row for c = 3 holds a NULL, so that sum stays NULL.
            // Expected rows further down depend on this order too.
            m_engine.AddTable(RowTablePtr(new TestRowTable(
                "t3", { TypedColumn("g", SQL_VARCHAR), TypedColumn("c", SQL_INTEGER), TypedColumn("x", SQL_INTEGER) },
                { { TextCell("a"), IntCell(1), IntCell(10) },
                  { TextCell("a"), IntCell(2), IntCell(20) },
                  { TextCell("b"), IntCell(1), IntCell(5) },
                  { TextCell("a"), IntCell(1), IntCell(7) },
                  { TextCell("b"), IntCell(3), NullCell() } },
                false)));
            // Stays empty because its tests look at trees alone. Its columns allow several FOR
            // columns and several measures, and those a PIVOT leaves unused become grouping
            // columns.
            m_engine.AddTable(RowTablePtr(new TestRowTable(
                "t6", { TypedColumn("g", SQL_VARCHAR), TypedColumn("c", SQL_INTEGER), TypedColumn("d", SQL_VARCHAR),
                        TypedColumn("e", SQL_INTEGER), TypedColumn("x", SQL_INTEGER), TypedColumn("y", SQL_INTEGER) },
                {}, false)));
        }

        // The statement prepared through the engine, which optimizes it at
        // every execution.
        ScriptedResultFactory& Prepare(const std::string& in_sql)
        {
            // Replaces the executor of the statement prepared before, so a test is done with one
            // statement's tree before it prepares the next.
            m_executor = m_engine.Prepare(vireo_wstring::CreateFromUTF8(in_sql), false);
            ScriptedResultFactory& factory = *m_engine.m_executor->m_factory;
            // Has to be set before the first execution. Preparing alone leaves the PIVOT in the
            // tree, which the test of Passdown relies on when it hands that node to the handler
            // itself.
            factory.m_optimize = true;
            return factory;
        }

        // The query prepared and executed once: its optimized tree.
        AEQuery& Optimized(const std::string& in_sql)
        {
            // Works for statements without markers, which are optimized in place. With a marker
            // the execution optimizes a copy, and the statement returned here would still show its
            // PIVOT.
            ScriptedResultFactory& factory = Prepare(in_sql);
            ExecutePivotStatement(*m_executor, 0);
            return *factory.GetStatement()->GetAsQuery();
        }

        // The row's query optimized under the row's store, the handler mode
        // going to in_handler; the relations and the recorder checked.
        AEQuery& OptimizedUnder(const PivotStoreRow& in_row, TestHandlerMode TestHandlerSwitches::*in_handler)
        {
            m_engine.UseHandlerFactory(in_row.m_hasFactory);
            // A pointer to member picks the switch, so the PIVOT and UNPIVOT tests share this
            // method: one passes m_pivot, the other m_unpivot.
            m_engine.HandlerSwitches().*in_handler = in_row.m_mode;
            // The rows of a test share one engine, so the entries of the row before have to go
            // before this one is compared.
            m_engine.HandlerSwitches().m_recorder.clear();
            AEQuery& query = Optimized(in_row.m_sql);
            // These are EXPECTs because a fatal assertion returns without a value, which a method
            // returning a reference cannot do. The caller goes on with the tree even after a
            // mismatch.
            EXPECT_EQ(in_row.m_relations, PivotRelations(&query));
            EXPECT_EQ(in_row.m_recorded, m_engine.HandlerSwitches().m_recorder);
            return query;
        }

        // The rows of a data-source table, each as its cells' texts joined
        // by spaces ("-" for NULL), read through Move and RetrieveData.
        std::vector<std::string> Rows(RURExtResultSet& io_table)
        {
            std::vector<std::string> rows;
            IColumns* columns = io_table.GetSelectColumns();
            // Starts again from before the first row, wherever an earlier reader left the table's
            // cursor.
            io_table.Reset();
            while (io_table.Move(RUR_DIR_NEXT, 1))
            {
                std::string row;
                for (vireo_uint16 c = 0; c < columns->GetColumnCount(); ++c)
                {
                    const SqlTypeMetadata& metadata = *columns->GetColumn(c)->GetMetadata();
                    // A new cell for each value, created from the column's own metadata, so
                    // neither a NULL nor a length carries over from the cell before.
                    AutoPtr<SqlData> cell = m_engine.GetConnection().GetSqlDataFactory()->CreateNewSqlData(metadata);
                    io_table.RetrieveData(c, cell.Get(), 0, -1);
                    std::string text = "-";
                    if (!cell->IsNull())
                    {
                        // Two kinds of cell are told apart: SQL_INTEGER is read as a 32-bit
                        // number, and the rest is taken as character data of the given length. A
                        // test table with another type needs a branch here first.
                        text = (SQL_INTEGER == metadata.GetSqlType())
                                   ? std::to_string(*static_cast<const vireo_int32*>(cell->GetBuffer()))
                                   : std::string(static_cast<const char*>(cell->GetBuffer()), cell->GetLength());
                    }
                    row += (row.empty() ? "" : " ") + text;
                }
                rows.push_back(row);
            }
            return rows;
        }

        // Declared before m_executor, so the executor is destroyed first, while the engine that
        // prepared it still exists.
        PivotTestEngine m_engine;
        AutoPtr<IQueryExecutor> m_executor;
    };

    // Grouped by g, the one column of t3 the PIVOT does not use.
    const char* const PIVOT_OVER_T3 = "SELECT * FROM t3 PIVOT (SUM(x) FOR c IN (1, 2, 3)) p";

    // The converted form of PIVOT_OVER_T3: one SUM per IN entry, each over a CASE that lets x
    // through for its own entry, with AERename giving the column its name. The row (a, 2, 20) thus
    // counts as 20 in column 2 and as NULL in columns 1 and 3. The last list below the aggregate
    // is the grouping, a proxy for g. The comparison is on exact text, indentation included, and
    // the string has no line break at its end.
    const char* const CONVERTED_T3_DUMP = R"(AEQuery
    AEProject
        AESubQuery: p
            AEAggregate
                AETable: t3
                AEValueList
                    AEColumn: "t3"."g"
                    AEAggrFunction: SUM ALL
                        AERename: 1
                            AESearchedCase
                                AEValueList
                                    AESearchedWhenClause
                                        AEComparison: EQ
                                            AEValueList
                                                AEColumn: "t3"."c"
                                            AEValueList
                                                AELiteral: 1; Unsigned Integer Literal
                                        AEColumn: "t3"."x"
                    AEAggrFunction: SUM ALL
                        AERename: 2
                            AESearchedCase
                                AEValueList
                                    AESearchedWhenClause
                                        AEComparison: EQ
                                            AEValueList
                                                AEColumn: "t3"."c"
                                            AEValueList
                                                AELiteral: 2; Unsigned Integer Literal
                                        AEColumn: "t3"."x"
                    AEAggrFunction: SUM ALL
                        AERename: 3
                            AESearchedCase
                                AEValueList
                                    AESearchedWhenClause
                                        AEComparison: EQ
                                            AEValueList
                                                AEColumn: "t3"."c"
                                            AEValueList
                                                AELiteral: 3; Unsigned Integer Literal
                                        AEColumn: "t3"."x"
                AEValueList
                    AEProxyColumn: t3.g
        AEValueList
            AEColumn: "p"."g"
            AEColumn: "p"."1"
            AEColumn: "p"."2"
            AEColumn: "p"."3")";

    // Every column the projection reads is bound to in_relation, at its own
    // position.
    void ExpectPivotProjectionReads(const AEQuery& in_query, const AENamedRelationalExpr* in_relation)
    {
        // The projection's children are its operand and then its select list. The list must
        // consist of plain columns in the relation's own order, as SELECT * gives them, because
        // each index is compared with the column's zero-based position.
        const AENode* list = in_query.GetChild(0)->GetChild(1);
        for (vireo_uint32 i = 0; i < list->GetChildCount(); ++i)
        {
            SCOPED_TRACE(i);
            const AEColumn* column = const_cast<AENode*>(list->GetChild(i))->GetAsValueExpr()->GetAsColumn();
            EXPECT_EQ(in_relation, column->GetNamedRelationalExpr());
            EXPECT_EQ(i, column->GetColumnNum());
        }
    }

    // Compares the entire tree once, then looks at what the dump does not print: the sub query's
    // column names, its flags, the relation each projected column is bound to, and the query
    // scopes.
    TEST_F(AEPivotPassdownTest, AnUntakenPivotBecomesASubQueryOverACaseAggregation)
    {
        AEQuery& query = Optimized(PIVOT_OVER_T3);

        EXPECT_EQ(CONVERTED_T3_DUMP, AETreeLog::DumpToString(&query).GetAsUTF8());
        AERelationalExpr* subQuery = query.GetChild(0)->GetChild(0)->GetAsRelationalExpr();
        EXPECT_EQ("g 1 2 3", PivotNames(*subQuery));
        EXPECT_FALSE(subQuery->GetAsSubQuery()->IsCorrelated());
        EXPECT_TRUE(subQuery->GetAsSubQuery()->IsInPivotClause());
        ExpectPivotProjectionReads(query, subQuery->GetAsNamedRelationalExpr());
        // Its grouping and aggregates stand in a scope of their own, below
        // the PIVOT's.
        const AEAggregate* aggregate = subQuery->GetChild(0)->GetAsRelationalExpr()->GetAsAggregate();
        EXPECT_EQ(AE_QS_PIVOT, aggregate->GetQueryScope()->GetCurrentClause());
        // Fatal, since the next check goes through the parent scope.
        ASSERT_FALSE(aggregate->GetQueryScope()->GetParent().IsNull());
        EXPECT_EQ(AE_QS_PIVOT, aggregate->GetQueryScope()->GetParent()->GetCurrentClause());
    }

    TEST_F(AEPivotPassdownTest, APivotInAJoinIsConvertedInPlaceAndTheJoinConditionReadsTheSubQuery)
    {
        AEQuery& query =
            Optimized("SELECT t6.g, p.\"1\" FROM t6, t3 PIVOT (SUM(x) FOR c IN (1)) p WHERE t6.c = p.\"1\"");

        AENode* join = query.GetChild(0)->GetChild(0);
        // The WHERE condition has become the join's own condition, so the join stands directly
        // below the projection. The casts that follow hold for a join alone, hence the fatal
        // check.
        ASSERT_EQ(AE_NT_RX_JOIN, join->GetNodeType());
        AERelationalExpr* right = join->GetChild(1)->GetAsRelationalExpr();
        EXPECT_EQ("AESubQuery: p AEAggregate AETable: t3", PivotRelations(right));
        // The join's third child is its condition; the second side of that comparison is a list
        // whose one element is p."1". Column 0 of the sub query is the grouping column g, so "1"
        // is column 1.
        const AEColumn* read = join->GetChild(2)->GetChild(1)->GetChild(0)->GetAsValueExpr()->GetAsColumn();
        EXPECT_EQ(right, read->GetNamedRelationalExpr());
        EXPECT_EQ(1, read->GetColumnNum());
    }

    // A result column is named by its entry's values and the measure's alias, joined by
    // underscores: the entry (2, 'b', 5) under the alias n gives 2_b_5_n. The grouping columns
    // come first, then all entries of the first measure, then those of the next. In the first case
    // g is 0, the three sums are 1 to 3 and the counts start at 4, so 2_b_5_n is 5.
    TEST_F(AEPivotPassdownTest, MeasuresGoItemByItemAndEntryByEntryUnderTheirColumnNames)
    {
        const struct
        {
            const char* m_sql;
            const char* m_names;
            const char* m_aggregates;
            // The zero-based position the one selected column must have in the sub query.
            vireo_uint16 m_selected;
        } rows[] = {
            { "SELECT p.\"2_b_5_n\" FROM t6 PIVOT (SUM(DISTINCT x) AS s, COUNT(y) AS n "
              "FOR (c, d, e) IN ((1, 'a', 5), (2, 'b', 5), (3, 'a', 6))) p",
              "g 1_a_5_s 2_b_5_s 3_a_6_s 1_a_5_n 2_b_5_n 3_a_6_n",
              "g, SUM DISTINCT(CASE WHEN ((c = 1 AND d = a) AND e = 5) THEN x END AS 1_a_5_s), "
              "SUM DISTINCT(CASE WHEN ((c = 2 AND d = b) AND e = 5) THEN x END AS 2_b_5_s), "
              "SUM DISTINCT(CASE WHEN ((c = 3 AND d = a) AND e = 6) THEN x END AS 3_a_6_s), "
              "COUNT ALL(CASE WHEN ((c = 1 AND d = a) AND e = 5) THEN y END AS 1_a_5_n), "
              "COUNT ALL(CASE WHEN ((c = 2 AND d = b) AND e = 5) THEN y END AS 2_b_5_n), "
              "COUNT ALL(CASE WHEN ((c = 3 AND d = a) AND e = 6) THEN y END AS 3_a_6_n)",
              5 },
            { "SELECT p.\"1_a_n\" FROM t6 PIVOT (MAX(x) AS n FOR (c, d) IN ((1, 'a'))) p", "g e y 1_a_n",
              "g, e, y, MAX ALL(CASE WHEN (c = 1 AND d = a) THEN x END AS 1_a_n)", 3 },
            // Items alike under two aliases keep a column each.
            { "SELECT p.\"2_t\" FROM t3 PIVOT (SUM(x) AS s, SUM(x) AS t FOR c IN (1, 2)) p", "g 1_s 2_s 1_t 2_t",
              "g, SUM ALL(CASE WHEN c = 1 THEN x END AS 1_s), SUM ALL(CASE WHEN c = 2 THEN x END AS 2_s), "
              "SUM ALL(CASE WHEN c = 1 THEN x END AS 1_t), SUM ALL(CASE WHEN c = 2 THEN x END AS 2_t)",
              4 },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_sql);
            AEQuery& query = Optimized(row.m_sql);

            AERelationalExpr* subQuery = query.GetChild(0)->GetChild(0)->GetAsRelationalExpr();
            // Fatal, because the checks below reach into the sub query's aggregate; a failure here
            // ends the test and not just this case.
            ASSERT_EQ(AE_NT_RX_SUBQUERY, subQuery->GetNodeType());
            EXPECT_EQ(row.m_names, PivotNames(*subQuery));
            EXPECT_EQ(row.m_aggregates, PivotBrief(subQuery->GetChild(0)->GetChild(1)));
            // The query selects a column from the middle or the end of the result, so a binding
            // that fell back to the first column would be noticed.
            const AEColumn* selected = query.GetChild(0)->GetChild(1)->GetChild(0)->GetAsValueExpr()->GetAsColumn();
            EXPECT_EQ(subQuery, selected->GetNamedRelationalExpr());
            EXPECT_EQ(row.m_selected, selected->GetColumnNum());
        }
    }

    TEST_F(AEPivotPassdownTest, ADataStoreAggregateKeepsItsFunctionOverEachCase)
    {
        const SharedPtr<TestAggregateFunction> median(new TestAggregateFunction("MEDIAN", SQL_DOUBLE));
        // Offered before the query is prepared, since the SQL refers to the function by name.
        m_engine.OfferAggregateFunction(median);

        AEQuery& query = Optimized("SELECT * FROM t3 PIVOT (MEDIAN(x) AS m FOR c IN (1, 2)) p");

        AENode* aggregates = query.GetChild(0)->GetChild(0)->GetChild(0)->GetChild(1);
        // The grouping column g and one aggregate for each of the two entries; the loop starts at
        // 1 to pass over g.
        ASSERT_EQ(3u, aggregates->GetChildCount());
        for (vireo_uint32 i = 1; i < 3; ++i)
        {
            SCOPED_TRACE(i);
            AEValueExpr* aggregate = aggregates->GetChild(i)->GetAsValueExpr();
            ASSERT_EQ(AE_NT_VX_CUSTOM_AGGR_FN, aggregate->GetNodeType());
            // Compares the pointers: both aggregates must refer to the very function object the
            // store offered. Below each stands the rename and, under that, the CASE.
            EXPECT_EQ(median.Get(), aggregate->GetAsCustomAggregateFn()->GetRURCustomAggrFunction().Get());
            EXPECT_EQ(AE_NT_VX_SEARCHEDCASE, aggregate->GetChild(0)->GetChild(0)->GetNodeType());
        }
    }

    // The full indented tree, for checks that have to cover each node; PivotRelations and
    // PivotBrief leave parts out.
    std::string PivotDump(AENode* in_tree)
    {
        return AETreeLog::DumpToString(in_tree).GetAsUTF8();
    }

    // A PIVOT that is not taken becomes an aggregation, and that is offered to the store in its
    // turn. This is why "create aggregation" follows in the rows where there is a factory and the
    // source is a table.
    TEST_F(AEPivotPassdownTest, EveryPivotTheStoreDoesNotTakeIsConvertedAndOfferedAgain)
    {
        const char* const converted = "AEQuery AEProject AESubQuery: p AEAggregate AETable: t3";
        // What the recorder holds once a pivot handler has been asked about PIVOT_OVER_T3. Columns
        // are counted from 0 in t3 (g, c, x), so the measure x is column 2 and the FOR column c is
        // column 1.
        const std::vector<std::string> offer = { "create pivot",      "pivot SUM of column 2", "pivot FOR 1",
                                                 "pivot IN 3 entries", "pivot table p" };
        auto offered = [&offer](std::vector<std::string> in_after) {
            std::vector<std::string> all = offer;
            all.insert(all.end(), in_after.begin(), in_after.end());
            return all;
        };
        const PivotStoreRow rows[] = {
            { "no factory", PIVOT_OVER_T3, false, TestHandlerMode::TAKING, converted, {} },
            { "no pivot handler", PIVOT_OVER_T3, true, TestHandlerMode::ABSENT, converted,
              { "create pivot", "create aggregation" } },
            { "a declining handler", PIVOT_OVER_T3, true, TestHandlerMode::DECLINING, converted,
              offered({ "pivot declined", "create aggregation" }) },
            // The source stays a selection: the store is never asked.
            { "a source that is no table",
              "SELECT * FROM (SELECT g, c, x FROM t3 WHERE x > 0) s PIVOT (SUM(x) FOR c IN (1, 2, 3)) p", true,
              TestHandlerMode::TAKING, "AEQuery AEProject AESubQuery: p AEAggregate AESubQuery: s AEProject AESelect AETable: t3",
              { "create filter", "create filter" } },
            { "a taking handler", PIVOT_OVER_T3, true, TestHandlerMode::TAKING, "AEQuery AEProject AETable: pivoted",
              offered({ "pivot taken", "create projection" }) },
        };
        for (const PivotStoreRow& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            AEQuery& query = OptimizedUnder(row, &TestHandlerSwitches::m_pivot);

            AENamedRelationalExpr* replacement = query.GetChild(0)->GetChild(0)->GetAsRelationalExpr()->GetAsNamedRelationalExpr();
            // Holds for the sub query and for the store's table alike: the projection must read
            // the new relation at unchanged positions.
            ExpectPivotProjectionReads(query, replacement);
            // The remaining checks know the tree and the rows of PIVOT_OVER_T3. The row with a
            // selection as its source has another tree and ends here.
            if (PIVOT_OVER_T3 != std::string(row.m_sql))
            {
                continue;
            }
            // Not a table means the PIVOT was converted, and the tree must be the same whether
            // there was no factory, no handler or a handler that declined.
            if (AE_NT_RX_TABLE != replacement->GetNodeType())
            {
                EXPECT_EQ(CONVERTED_T3_DUMP, PivotDump(&query));
                continue;
            }
            // a: 10 + 7 for c = 1, 20 for c = 2; b: 5 for c = 1, only a NULL for 3.
            EXPECT_EQ((std::vector<std::string>{ "a 17 20 -", "b 5 - -" }), Rows(*replacement->GetAsTable()->GetTable()));
            EXPECT_EQ("g 1 2 3", PivotNames(*replacement));
        }
    }

    TEST_F(AEPivotPassdownTest, TheStoresTableForTheConvertedAggregationTakesTheSubQuerysPlace)
    {
        // The flag alone is enough: the engine then supplies the factory that takes aggregations.
        m_engine.m_takesAggregations = true;

        AEQuery& query = Optimized(PIVOT_OVER_T3);

        // The table goes by the sub query's alias p and not by the name "aggregated" it was
        // created with, so the columns that refer to p still match.
        EXPECT_EQ("AEQuery AEProject AETable: p", PivotRelations(&query));
        // The PIVOT itself is offered first; the aggregation is offered after the conversion.
        EXPECT_EQ((std::vector<std::string>{ "create pivot", "create aggregation" }),
                  m_engine.HandlerSwitches().m_recorder);
        AENamedRelationalExpr* table = query.GetChild(0)->GetChild(0)->GetAsRelationalExpr()->GetAsNamedRelationalExpr();
        ExpectPivotProjectionReads(query, table);
        EXPECT_EQ("g 1 2 3", PivotNames(*table));
    }

    // A correlation column list names the result whatever takes the
    // PIVOT's place: its conversion, the store's table for that conversion,
    // or the store's table for the PIVOT itself.
    TEST_F(AEPivotPassdownTest, ACorrelationColumnListNamesWhatReplacesThePivot)
    {
        // Four names for four columns: k for the grouping column g, then one for each IN entry.
        const char* const renamed = "SELECT * FROM t3 PIVOT (SUM(x) FOR c IN (1, 2, 3)) p (k, one, two, three)";
        const struct
        {
            const char* m_name;
            bool m_takesAggregations;
            TestHandlerMode m_pivot;
            const char* m_relations;
        } rows[] = {
            { "converted", false, TestHandlerMode::ABSENT, "AEQuery AEProject AESubQuery: p AEAggregate AETable: t3" },
            { "converted and taken", true, TestHandlerMode::ABSENT, "AEQuery AEProject AETable: p" },
            { "taken", false, TestHandlerMode::TAKING, "AEQuery AEProject AETable: pivoted" },
        };
        // The engine is shared by the rows, so each row sets both switches before its query is
        // prepared.
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            m_engine.m_takesAggregations = row.m_takesAggregations;
            m_engine.UseHandlerFactory(true);
            m_engine.HandlerSwitches().m_pivot = row.m_pivot;
            AEQuery& query = Optimized(renamed);

            EXPECT_EQ(row.m_relations, PivotRelations(&query));
            AERelationalExpr* projection = query.GetChild(0)->GetAsRelationalExpr();
            // The names must appear in the query's result and also in the relation that took the
            // PIVOT's place, as that is where the projection gets them.
            EXPECT_EQ("k one two three", PivotNames(*projection));
            EXPECT_EQ("k one two three", PivotNames(*projection->GetChild(0)->GetAsRelationalExpr()));
        }
    }

    // Calls the handler directly to show its two answers. Null means the tree was already changed
    // in place and the caller has nothing to do; a node is a replacement the caller owns and has
    // to put into the tree.
    TEST_F(AEPivotPassdownTest, PassdownOfAConvertedPivotAnswersNullAndATakenOneItsTable)
    {
        {
            ScriptedResultFactory& factory = Prepare(PIVOT_OVER_T3);
            AENode* project = factory.GetStatement()->GetChild(0);

            // Without a handler factory there is no store to ask, so the PIVOT is converted. The
            // node passed in is looked up again from the tree and not kept, because the conversion
            // puts another in its place.
            AutoPtr<AENode> result = AERelationalExprHandler(nullptr).Passdown(project->GetChild(0)->GetAsRelationalExpr());

            EXPECT_TRUE(result.IsNull());
            EXPECT_EQ(CONVERTED_T3_DUMP, PivotDump(factory.GetStatement()));
        }
        // Set before the second Prepare, so that the new executor's context has a factory to pass
        // to the handler.
        m_engine.UseHandlerFactory(true);
        m_engine.HandlerSwitches().m_pivot = TestHandlerMode::TAKING;
        ScriptedResultFactory& factory = Prepare(PIVOT_OVER_T3);
        AENode* project = factory.GetStatement()->GetChild(0);
        AERelationalExpr* pivot = project->GetChild(0)->GetAsRelationalExpr();

        AutoPtr<AENode> result =
            AERelationalExprHandler(m_engine.m_executor->GetContext()->GetOperationHandlerFactory()).Passdown(pivot);

        ASSERT_FALSE(result.IsNull());
        ASSERT_EQ(AE_NT_RX_TABLE, result->GetNodeType());
        // The caller puts the table in place; until then the PIVOT stands.
        EXPECT_EQ(pivot, project->GetChild(0));
        // The projection's columns are bound to the table already, before it is part of the tree.
        ExpectPivotProjectionReads(*factory.GetStatement()->GetAsQuery(), result->GetAsRelationalExpr()->GetAsNamedRelationalExpr());
        // Ownership moves from result into the tree, and the operand replaced comes back to be
        // released here. If result kept the table, it would be destroyed at the end of the test
        // while the projection's columns still referred to it.
        AutoPtr<AERelationalExpr> old =
            project->GetAsRelationalExpr()->GetAsUnaryRelationalExpr()->ReplaceOperand(
                AutoPtr<AERelationalExpr>(result.Relinquish()->GetAsRelationalExpr()));
    }

    // Unlike a PIVOT, an UNPIVOT has no converted form: when the store does not take it, the node
    // stays and no aggregation is offered.
    TEST_F(AEPivotPassdownTest, AnUnpivotTheStoreDoesNotTakeStays)
    {
        const char* const OVER_T3 = "SELECT u.g, u.v, u.k FROM t3 UNPIVOT (v FOR k IN (c, x)) u";
        const std::string stays = "AEQuery AEProject AEUnpivot: Alias=\"u\" MeasureCols={\"v\"} UnpivotCols={\"k\"} ";
        const std::vector<std::string> offer = { "create unpivot", "unpivot u over 2 entries" };
        const PivotStoreRow rows[] = {
            { "no factory", OVER_T3, false, TestHandlerMode::TAKING, stays + "AETable: t3", {} },
            { "no unpivot handler", OVER_T3, true, TestHandlerMode::ABSENT, stays + "AETable: t3", { "create unpivot" } },
            { "a declining handler", OVER_T3, true, TestHandlerMode::DECLINING, stays + "AETable: t3",
              { offer[0], offer[1], "unpivot declined" } },
            { "a taking handler", OVER_T3, true, TestHandlerMode::TAKING, "AEQuery AEProject AETable: unpivoted",
              { offer[0], offer[1], "unpivot taken", "create projection" } },
        };
        for (const PivotStoreRow& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            AEQuery& query = OptimizedUnder(row, &TestHandlerSwitches::m_unpivot);

            AENamedRelationalExpr* relation = query.GetChild(0)->GetChild(0)->GetAsRelationalExpr()->GetAsNamedRelationalExpr();
            // The select list names g, v, k in the order of the relation's columns, so the check
            // by position applies whether the UNPIVOT stayed or a table replaced it.
            ExpectPivotProjectionReads(query, relation);
            // The store's table can be read for its rows: 5 rows of t3 times 2 entries make 10,
            // less the one NULL, which leaves 9.
            if (AE_NT_RX_TABLE == relation->GetNodeType())
            {
                // Every row once per entry; the NULL of x in the last row is
                // left out.
                EXPECT_EQ((std::vector<std::string>{ "a 1 c", "a 10 x", "a 2 c", "a 20 x", "b 1 c", "b 5 x", "a 1 c",
                                                     "a 7 x", "b 3 c" }),
                          Rows(*relation->GetAsTable()->GetTable()));
            }
        }
    }

    TEST_F(AEPivotPassdownTest, AnUnpivotKeepsAReplacedOperandItsEntriesRead)
    {
        m_engine.UseHandlerFactory(true);
        m_engine.HandlerSwitches().m_unpivot = TestHandlerMode::TAKING;
        // The WITH clause adds a level to the tree, which makes the path to the UNPIVOT below
        // longer than in the other tests.
        AEQuery& query = Optimized(
            "WITH w AS (SELECT g, c, x FROM t3 WHERE x > 0) SELECT u.g, u.v, u.k FROM w UNPIVOT (v FOR k IN (c, x)) u");

        // The reference gave way to a copy of its definition, which is no
        // table: the store is not asked.
        AENode* unpivot = query.GetChild(0)->GetChild(1)->GetChild(0);
        ASSERT_EQ(AE_NT_RX_UNPIVOT, unpivot->GetNodeType());
        const AENamedRelationalExpr* operand = unpivot->GetChild(0)->GetAsRelationalExpr()->GetAsNamedRelationalExpr();
        EXPECT_EQ(AE_NT_RX_SUBQUERY, operand->GetNodeType());
        EXPECT_TRUE(m_engine.HandlerSwitches().m_recorder.empty());
        // The UNPIVOT's second child is the list of its entries. Each entry's column has to be
        // bound to the new operand; one still bound to the replaced reference would read a
        // relation that is no longer in the tree.
        const AENode* entries = unpivot->GetChild(1);
        for (vireo_uint32 i = 0; i < entries->GetChildCount(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(operand, const_cast<AENode*>(entries->GetChild(i)->GetChild(0)->GetChild(0))
                                   ->GetAsValueExpr()
                                   ->GetAsColumn()
                                   ->GetNamedRelationalExpr());
        }
    }

    // With a marker each execution optimizes a copy of the prepared statement; without one the
    // statement itself is optimized, once. The two halves of the test show both through the number
    // of optimized trees after two executions.
    TEST_F(AEPivotPassdownTest, EveryExecutionOfAStatementWithMarkersConvertsAFreshCopyAlike)
    {
        ScriptedResultFactory& marked = Prepare("SELECT * FROM t3 PIVOT (SUM(x) FOR c IN (1, 2, 3)) p WHERE p.\"1\" > ?");
        ExecutePivotStatement(*m_executor, 1);
        ExecutePivotStatement(*m_executor, 1);

        // Fatal, because the next line reads both elements.
        ASSERT_EQ(2u, marked.m_optimizedTrees.size());
        EXPECT_EQ(marked.m_optimizedTrees[0], marked.m_optimizedTrees[1]);
        EXPECT_EQ("AEQuery AEProject AESelect AESubQuery: p AEAggregate AETable: t3", PivotRelations(marked.m_copy.Get()));
        // The prepared statement keeps its PIVOT for the copies to come.
        EXPECT_EQ("AEQuery AEProject AESelect AEPivot: p AETable: t3", PivotRelations(marked.GetStatement()));

        ScriptedResultFactory& plain = Prepare(PIVOT_OVER_T3);
        ExecutePivotStatement(*m_executor, 0);
        ExecutePivotStatement(*m_executor, 0);

        // The second execution finds the statement already converted and optimizes nothing, hence
        // one tree for two executions.
        EXPECT_EQ(1u, plain.m_optimizedTrees.size());
        EXPECT_EQ(CONVERTED_T3_DUMP, PivotDump(plain.GetStatement()));
    }

    // The conversion wraps a measure's argument in a CASE, and COUNT(*) has no argument to wrap,
    // so execution reports an invalid argument unless the store takes the PIVOT whole.
    TEST_F(AEPivotPassdownTest, ACountStarPivotIsRefusedUnchangedUnlessTheStoreTakesIt)
    {
        const char* const sql = "SELECT * FROM t3 PIVOT (COUNT(*) FOR c IN (1, 2)) p";
        ScriptedResultFactory& refused = Prepare(sql);
        // Taken before the execution, to show that the refusal comes before any node is changed.
        const std::string before = PivotDump(refused.GetStatement());

        EngineTestHelpers::ExpectInvalidArgument([&] { ExecutePivotStatement(*m_executor, 0); });

        EXPECT_EQ(before, PivotDump(refused.GetStatement()));

        m_engine.UseHandlerFactory(true);
        m_engine.HandlerSwitches().m_pivot = TestHandlerMode::TAKING;
        AEQuery& query = Optimized(sql);
        // The rows are grouped by g and x, which gives five groups of one row each. COUNT gives 0
        // and not NULL where nothing matches: the group (b, NULL) comes from the row with c = 3,
        // which is not in the IN list, so it stays in the result with 0 in both columns.
        ASSERT_EQ("AEQuery AEProject AETable: pivoted", PivotRelations(&query));
        // x is a grouping column here.
        EXPECT_EQ((std::vector<std::string>{ "a 10 1 0", "a 20 0 1", "b 5 1 0", "a 7 1 0", "b - 0 0" }),
                  Rows(*query.GetChild(0)->GetChild(0)->GetAsRelationalExpr()->GetAsTable()->GetTable()));
    }
}
