/*
 * Runs aggregate queries through the test engine and checks what comes out at each stage: the
 * rewritten algebra tree, the execution plan, the log, the offers made to the data engine and the
 * rows. AggMaterializer connects ETAggregateMaterializer to the harness and passes itself in, so
 * the projections, sorts, proxies and functions made by the rewrite return to its own overrides.
 * Constructing an AggStatement already materializes the plan, which is why log captures, handler
 * switches and hooks must be in place before it. Table G is built from fixed formulas, so expected
 * rows can be computed without the engine.
 */
#include <sql.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/RURResultSetColumn.h"
#include "RUR/RURResultSetColumns.h"
#include "RUR/IDriver.h"
#include "RUR/RURDriverSingleton.h"
#include "RUR/TemporaryTable/RowProperties.h"
#include "SQLEngine/AETree/AESort.h"
#include "SQLEngine/AETree/Relational/AEAggregate.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Value/AEAggrFunction.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AECountStarAggrFunction.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Executor/Materializer/ETEngineSlotsTestSupport.h"
#include "SQLEngine/Executor/ETSortTestSupport.h"
#include "SQLEngine/Executor/ETree/Relational/ETProject.h"
#include "SQLEngine/Executor/ETree/Relational/ETSort.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETCountHashAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/ETAggrFnFactory.h"
#include "SQLEngine/Executor/ETree/Value/ETAggregateFn.h"
#include "SQLEngine/Executor/ETree/Value/ETColumnRef.h"
#include "SQLEngine/Executor/ETree/Value/ETHashAggrFnFactory.h"
#include "SQLEngine/Executor/ETree/Value/ETHashAggrFnWrapper.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/Executor/Materializer/ETAggregateMaterializer.h"
#include "support/TestSqlDataEngine/TestRowTable.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;
using namespace EngineTestHelpers;

namespace
{
    // The harness's materializer with the engine's aggregation behind slot
    // 13. What the aggregation rewrites its input into (projections, the
    // sort on the keys, proxy columns) goes back through the dispatch, and
    // aggregate functions are built as the default materializer builds them.
    class AggMaterializer : public EngineSlotsMaterializer
    {
    public:
        explicit AggMaterializer(RURExtExecutorContext* in_context) : EngineSlotsMaterializer(in_context)
        {
        }

        AutoPtr<ETRelationalExpr> MaterializeAggregate(AEAggregate* in_node, IPushDownContainer* in_container) override
        {
            // The temporary lives only for this call. Passing *this is what routes the nodes it
            // creates back to the overrides below; the push-down container is handed on unchanged.
            return ETAggregateMaterializer(*this, in_container).Materialize(in_node);
        }

        AutoPtr<ETRelationalExpr> MaterializeProject(AEProject* in_node, IPushDownContainer*) override
        {
            // The operand is materialized before the list, because a proxy in the list that points
            // at it throws in MaterializeProxyColumn while its relation has no execution node. The
            // null container means no filter is pushed down through this projection.
            AutoPtr<ETRelationalExpr> operand = MaterializeRelationalExpr(in_node->GetOperand(), nullptr);
            AutoPtr<ETValueList> list = MaterializeValueList(in_node->GetProjectionList());
            AutoPtr<ETRelationalExpr> project(
                new ETProject(std::move(operand), std::move(list), *in_node->GetProjectionList()));
            // Records the raw pointer while the AutoPtr still owns the node. Returning the AutoPtr
            // hands over ownership without moving the node itself, so proxies that look it up
            // later get a valid address.
            in_node->SetMaterializedExpr(project.Get());
            return project;
        }

        AutoPtr<ETRelationalExpr> MaterializeSort(AESort* in_node, IPushDownContainer*) override
        {
            AutoPtr<ETRelationalExpr> operand = MaterializeRelationalExpr(in_node->GetOperand(), nullptr);
            AutoPtr<Vireo::RUR::RURResultSetColumns> columns(new Vireo::RUR::RURResultSetColumns(true));
            // The sort receives its own copy of every operand column description, in operand
            // order, so column numbers in the sort specs and in proxies mean the same above and
            // below the sort.
            for (vireo_uint16 c = 0; c < operand->GetColumnCount(); ++c)
            {
                columns->AddColumn(AutoPtr<Vireo::RUR::IColumn>(Vireo::RUR::RowProperties::CopyIColumn(*operand->GetColumn(c))));
            }
            RURExtExecutorContext& context = *GetExecutorContext();
            // Read before the constructor call, since the operand is moved away in that argument
            // list and C++ does not fix the order in which arguments are evaluated.
            const vireo_uint16 count = operand->GetColumnCount();
            AutoPtr<ETRelationalExpr> sort(new ETSort(*context.GetMemoryContext(), std::move(operand),
                                                      AutoPtr<Vireo::RUR::IColumns>(columns.Relinquish()),
                                                      in_node->GetSortSpecs(), count, context.IsCanceled(),
                                                      context.GetDataEngineContext()));
            in_node->SetMaterializedExpr(sort.Get());
            return sort;
        }

        SharedPtr<ETValueExpr> MaterializeProxyColumn(AEProxyColumn* in_node) override
        {
            // A relation bound to the proxy itself wins; otherwise the node recorded on the
            // algebra relation by SetMaterializedExpr is used. With neither, the proxy was reached
            // before its input was materialized, and the throw makes that ordering mistake visible
            // instead of dereferencing null.
            ETRelationalExpr* relation = in_node->GetMaterializedRelationalExpr();
            if (nullptr == relation)
            {
                relation = in_node->GetRelationalExpr()->GetMaterializedExpr();
            }
            if (nullptr == relation)
            {
                throw std::logic_error("unbound proxy column");
            }
            return SharedPtr<ETValueExpr>(new ETColumnRef(*relation, in_node->GetColumnNum(), false));
        }

        SharedPtr<ETValueExpr> MaterializeAggrFunction(AEAggrFunction* in_node) override
        {
            SharedPtr<ETValueExpr> argument = MaterializeValueExpr(in_node->GetOperand());
            RURExtExecutorContext& context = *GetExecutorContext();
            // Duplicates cannot change a maximum or minimum, so MAX(DISTINCT v) and MIN(DISTINCT
            // v) take the same hash wrapper as the plain forms, while SUM or COUNT with DISTINCT
            // go to the other factory. This picks only the function object: the plan for
            // MAX(DISTINCT v) is still a sort aggregation, so the wrapper has to work under both
            // kinds.
            if ((SE_SET_QUANTIFIER_DISTINCT == in_node->GetSetQuantifier()) &&
                (SE_FUNCT_MAX != in_node->GetFunctionID()) && (SE_FUNCT_MIN != in_node->GetFunctionID()))
            {
                return SharedPtr<ETValueExpr>(
                    ETAggrFnFactory::MakeNewAggrFn(*in_node, argument, context.IsCanceled(), context));
            }
            return SharedPtr<ETValueExpr>(
                ETHashAggrFnFactory::MakeNewHashAggrFnWrapper(*in_node, argument, context.IsCanceled(), context));
        }

        SharedPtr<ETValueExpr> MaterializeCountStarAggrFunction(AECountStarAggrFunction*) override
        {
            // COUNT(*) counts rows, NULLs included, and has no operand to materialize, so the
            // wrapper gets an empty argument pointer.
            return SharedPtr<ETValueExpr>(new ETHashAggrFnWrapper(
                AutoPtr<ETHashAggregateFn>(
                    new ETCountHashAggrFn<SE_FUNCT_COUNT_STAR>(nullptr, SE_FUNCT_COUNT_STAR, SE_SET_QUANTIFIER_ALL)),
                SharedPtr<ETValueExpr>()));
        }
    };

    typedef EngineSlotsStatementT<AggMaterializer> AggStatement;

    // Also the expected COUNT(*) and the bound of the reference loop, so table and expectations
    // stay in step when it changes.
    const vireo_int32 AGG_ROWS = 3000;

    // G(g INTEGER, h INTEGER, v INTEGER, d DOUBLE, r REAL, t LONGVARCHAR):
    // row i has g = i % 7 (NULL every 50th row), h = i % 3,
    // v = (i * 13) % 11, d = r = i % 5, t = "t" followed by i % 4.
    RowTablePtr MakeAggTable()
    {
        std::vector<std::vector<TestCell>> rows;
        for (vireo_int32 i = 0; i < AGG_ROWS; ++i)
        {
            // For example, row 8 is (1, 2, 5, 3, 3, t0), as 8 * 13 = 104 and 104 % 11 = 5; row 50
            // has a NULL g. GroupsMatchAPlainReference repeats the formulas for g and v, so a
            // change here must be made there too.
            rows.push_back({ (0 == i % 50) ? NullCell() : IntCell(i % 7), IntCell(i % 3), IntCell((i * 13) % 11),
                             TextCell(std::to_string(i % 5)), TextCell(std::to_string(i % 5)),
                             TextCell("t" + std::to_string(i % 4)) });
        }
        return RowTablePtr(new TestRowTable("G",
                                            { TypedColumn("g", SQL_INTEGER), TypedColumn("h", SQL_INTEGER),
                                              TypedColumn("v", SQL_INTEGER), TypedColumn("d", SQL_DOUBLE),
                                              TypedColumn("r", SQL_REAL), TypedColumn("t", SQL_LONGVARCHAR) },
                                            rows, false));
    }

    // GoogleTest builds a new fixture for each test, so an engine switch set in one test, such as
    // UseHandlerFactory, does not carry over to the next.
    class ETAggregateMaterializerTest : public ::testing::Test
    {
    protected:
        ETAggregateMaterializerTest()
        {
            m_engine.AddTable(MakeAggTable());
        }

        static AEAggregate& AggregateOf(AggStatement& in_statement)
        {
            // Throws when the statement has no aggregation, because the ASSERT macros work only in
            // functions returning void; GoogleTest reports the exception as a failure of the
            // running test.
            AENode* node = FindEngineSlotNode(in_statement.GetAeStatement(), { AE_NT_RX_AGGREGATE });
            if (nullptr == node)
            {
                throw std::logic_error("no aggregation");
            }
            return *node->GetAsRelationalExpr()->GetAsAggregate();
        }

        // The execution nodes from the aggregation down its first operands,
        // joined by ">".
        static std::string PlanBelow(AEAggregate& in_aggregate)
        {
            std::string plan;
            // Follows child 0 only, so further children never show in the plan text, and stops at
            // the first node without children.
            for (ETNode* node = in_aggregate.GetMaterializedExpr(); nullptr != node;
                 node = (0 == node->GetChildCount()) ? nullptr : node->GetChild(0))
            {
                const std::string text = node->GetLogString().GetAsUTF8();
                // A node whose log text does not start with "ET" is left out of the text, but the
                // walk still continues through it.
                if (0 == text.compare(0, 2, "ET"))
                {
                    // Keeps the class name alone by cutting at the first space, colon or
                    // parenthesis; if there is none, find_first_of returns npos and the whole text
                    // is kept.
                    plan += (plan.empty() ? "" : ">") + text.substr(0, text.find_first_of(" :("));
                }
            }
            return plan;
        }

        TestSqlDataEngine m_engine;
        LentDataFactory m_dataFactory;
    };
}

// Which aggregation each GROUP BY gets, and what it stands on: hashing for
// keys the store takes, sorting for a DISTINCT aggregate or a key that is
// refused (DOUBLE by the type table, REAL because its sort key cannot be
// turned back into the value), one group without GROUP BY.
TEST_F(ETAggregateMaterializerTest, ChoosesHashOrSortAggregationByAggregatesAndKeys)
{
    const struct
    {
        const char* m_sql;
        const char* m_plan;
    } cases[] = {
        { "SELECT g, SUM(v) FROM G GROUP BY g", "ETHashAggregation>ETProject>ETTable" },
        { "SELECT g, h, COUNT(*) FROM G GROUP BY g, h", "ETHashAggregation>ETProject>ETTable" },
        // Any DISTINCT aggregate refuses hashing, MAX's too.
        { "SELECT g, MAX(DISTINCT v) FROM G GROUP BY g",
          "ETAggregation>ETDistinctMove>ETSort>ETProject>ETTable" },
        { "SELECT g, COUNT(DISTINCT v) FROM G GROUP BY g",
          "ETAggregation>ETDistinctMove>ETSort>ETProject>ETTable" },
        { "SELECT d, COUNT(*) FROM G GROUP BY d", "ETAggregation>ETDistinctMove>ETSort>ETProject>ETTable" },
        { "SELECT r, COUNT(*) FROM G GROUP BY r", "ETAggregation>ETDistinctMove>ETSort>ETProject>ETTable" },
        { "SELECT COUNT(*) FROM G", "ETAggregation>ETTable" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_sql);
        AggStatement statement(m_engine, c.m_sql);
        AEAggregate& aggregate = AggregateOf(statement);
        EXPECT_EQ(c.m_plan, PlanBelow(aggregate));
        // This branch runs for the last case only. Its single result row is "3000", which includes
        // the rows whose g is NULL.
        if (!aggregate.HasGroupingList())
        {
            // No rewrite without GROUP BY.
            EXPECT_EQ(AE_NT_RX_TABLE, aggregate.GetOperand()->GetNodeType());
            EXPECT_EQ(AE_NT_VX_COUNTSTAR, aggregate.GetAggregationList()->GetValueExpr(0)->GetNodeType());
            EXPECT_EQ(std::vector<std::string>{ std::to_string(AGG_ROWS) }, statement.Rows());
        }
    }
}

// GROUP BY g, h with SUM(v): the input projection is [g, h, v], the keys
// and the aggregate's argument read it through proxies; the sort of a sort
// aggregation is on the two keys ascending. SUM(1) keeps its constant.
TEST_F(ETAggregateMaterializerTest, RewritesTheInputIntoAProjectionOfKeysThenArguments)
{
    for (const bool distinct : { false, true })
    {
        SCOPED_TRACE(distinct ? "sorted" : "hashed");
        // SUM(1) stays last in both statements so that the final check can find it from the end of
        // the list. COUNT(DISTINCT h) is what forces the sort, and it adds a second h to the
        // projection.
        AggStatement statement(m_engine, distinct ? "SELECT g, h, SUM(v), COUNT(DISTINCT h), SUM(1) FROM G GROUP BY g, h"
                                                  : "SELECT g, h, SUM(v), SUM(1) FROM G GROUP BY g, h");
        AEAggregate& aggregate = AggregateOf(statement);
        AERelationalExpr* operand = aggregate.GetOperand();
        if (distinct)
        {
            // An ASSERT rather than an EXPECT, because the casts below are valid only for a sort
            // node.
            ASSERT_EQ(AE_NT_RX_SORT, operand->GetNodeType());
            const std::vector<SESortSpec>& specs = operand->GetAsSort()->GetSortSpecs();
            ASSERT_EQ(2u, specs.size());
            for (vireo_uint16 i = 0; i < 2; ++i)
            {
                // Column numbers count from zero in the projection under the sort: g is 0 and h is
                // 1.
                EXPECT_EQ(i, specs[i].m_colNumber);
                EXPECT_TRUE(specs[i].m_isAscending);
            }
            // Steps below the sort, so the hashed and sorted variants are checked against the same
            // projection from here on.
            operand = static_cast<AESort*>(operand)->GetOperand();
        }
        ASSERT_EQ(AE_NT_RX_PROJECT, operand->GetNodeType());
        AEValueList& projected = *operand->GetAsProject()->GetProjectionList();
        std::vector<std::string> names;
        for (vireo_uint32 i = 0; i < projected.GetChildCount(); ++i)
        {
            // Every projected entry must be a plain column, which also shows that the constant of
            // SUM(1) was not moved into the projection.
            ASSERT_EQ(AE_NT_VX_COLUMN, projected.GetValueExpr(i)->GetNodeType());
            names.push_back(projected.GetValueExpr(i)->GetAsColumn()->GetLogString().GetAsUTF8());
        }
        // g, h, then v, then h again for COUNT(DISTINCT h).
        ASSERT_EQ(distinct ? 4u : 3u, names.size());
        AEValueList& list = *aggregate.GetAggregationList();
        for (vireo_uint16 key = 0; key < 2; ++key)
        {
            ASSERT_EQ(AE_NT_VX_PROXYCOLUMN, list.GetValueExpr(key)->GetNodeType());
            EXPECT_EQ(key, list.GetValueExpr(key)->GetAsProxyColumn()->GetColumnNum());
        }
        // Index 2 is used twice with different meanings: SUM(v) is the third entry of the
        // aggregation list, and v is the third column of the projection that its proxy reads.
        AEAggrFunction* sum = list.GetValueExpr(2)->GetAsAggrFunction();
        ASSERT_EQ(AE_NT_VX_PROXYCOLUMN, sum->GetOperand()->GetNodeType());
        EXPECT_EQ(2, sum->GetOperand()->GetAsProxyColumn()->GetColumnNum());
        // The last entry is index 3 when hashed and index 4 when sorted.
        AEAggrFunction* constant = list.GetValueExpr(list.GetChildCount() - 1)->GetAsAggrFunction();
        EXPECT_EQ(AE_NT_VX_LITERAL, constant->GetOperand()->GetNodeType());
    }
}

// A REAL key refuses hashing with one debug line; at level 4 nothing is
// written.
TEST_F(ETAggregateMaterializerTest, LogsTheRefusedSortKeyAtDebugLevelOnly)
{
    const std::string line = "LogDebug:Hash Aggregation disabled due to sort key not meeting requirements on the column";
    for (const LogLevel level : { LOG_DEBUG, LOG_INFO })
    {
        SCOPED_TRACE(level);
        // The capture has to exist before the statement, since the line is written while the plan
        // is being built.
        DriverLogCapture log(level);
        ASSERT_TRUE(log.IsInstalled());
        AggStatement statement(m_engine, "SELECT r, COUNT(*) FROM G GROUP BY r", nullptr,
                               Vireo::RUR::RURDriverSingleton::GetRURDriver()->GetDriverLog());
        EXPECT_EQ((LOG_DEBUG == level) ? 1u : 0u, log.Count(line));
        if (LOG_INFO == level)
        {
            // Searches for the shorter phrase, so a differently worded message about hash
            // aggregation at this level fails too.
            for (const std::string& written : log.Lines())
            {
                EXPECT_EQ(std::string::npos, written.find("Hash Aggregation")) << written;
            }
        }
    }
}

// The rows of GROUP BY against a plain reference, hashed and sorted.
TEST_F(ETAggregateMaterializerTest, GroupsMatchAPlainReference)
{
    struct Group
    {
        vireo_int64 m_count = 0;
        vireo_int64 m_sum = 0;
        std::set<vireo_int32> m_values;
    };
    std::map<vireo_int32, Group> groups;
    for (vireo_int32 i = 0; i < AGG_ROWS; ++i)
    {
        // Key -1 stands for the NULL group and cannot collide with a real key, as i % 7 lies
        // between 0 and 6.
        Group& group = groups[(0 == i % 50) ? -1 : (i % 7)];
        ++group.m_count;
        group.m_sum += (i * 13) % 11;
        group.m_values.insert((i * 13) % 11);
    }
    for (const bool distinct : { false, true })
    {
        SCOPED_TRACE(distinct ? "sorted" : "hashed");
        std::vector<std::string> expected;
        for (const auto& entry : groups)
        {
            // Builds rows in the harness's text form, where NULL is "-". The NULL group holds rows
            // 0, 50, up to 2950: 60 rows whose v runs through 0 to 10 five times and then 0 to 4,
            // a sum of 5 * 55 + 10 = 285. Its row is "-|60|285" when hashed and "-|60|285|11" when
            // sorted.
            expected.push_back(((entry.first < 0) ? std::string("-") : std::to_string(entry.first)) + "|" +
                               std::to_string(entry.second.m_count) + "|" + std::to_string(entry.second.m_sum) +
                               (distinct ? "|" + std::to_string(entry.second.m_values.size()) : std::string()));
        }
        AggStatement statement(m_engine, distinct ? "SELECT g, COUNT(*), SUM(v), COUNT(DISTINCT v) FROM G GROUP BY g"
                                                  : "SELECT g, COUNT(*), SUM(v) FROM G GROUP BY g");
        std::vector<std::string> rows = statement.Rows();
        // Without ORDER BY the order of groups is not promised, so both sides are sorted as text;
        // numeric order does not matter as long as both use the same one.
        std::sort(rows.begin(), rows.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(expected, rows);
    }
}

// The rewritten input is offered to the data engine only when the
// aggregation read a table directly and no key is long data, never over a
// filter: the projection
// before hashing, the sort over it before sorting (whose offer starts with
// the projection under it).
TEST_F(ETAggregateMaterializerTest, OffersTheRewrittenInputOnlyOverATable)
{
    const struct
    {
        const char* m_sql;
        const char* m_offered;
    } cases[] = {
        { "SELECT g, SUM(v) FROM G GROUP BY g", "create projection" },
        { "SELECT g, COUNT(DISTINCT v) FROM G GROUP BY g", "create projection" },
        { "SELECT g, SUM(v) FROM G WHERE v > 3 GROUP BY g", nullptr },
        { "SELECT g, COUNT(DISTINCT v) FROM G WHERE v > 3 GROUP BY g", nullptr },
        // A long-data key.
        { "SELECT t, COUNT(*) FROM G GROUP BY t", nullptr },
    };
    // Must be switched on before the first statement is built, as the offers are recorded during
    // materialization.
    m_engine.UseHandlerFactory(true);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_sql);
        std::vector<std::string>& recorder = m_engine.HandlerSwitches().m_recorder;
        // The recorder belongs to the engine and keeps filling across cases. The hook runs before
        // the plan is built, so clearing there drops earlier entries and leaves only this
        // statement's offers.
        AggStatement statement(m_engine, c.m_sql, [&](AEStatement&) { recorder.clear(); });
        std::vector<std::string> offers;
        for (const std::string& entry : recorder)
        {
            if ((entry == "create projection") || (entry == "create sort"))
            {
                offers.push_back(entry);
            }
        }
        // Compares the whole list, so a repeated offer or an additional "create sort" fails as
        // well; a null m_offered means that no offer may be made.
        EXPECT_EQ((nullptr == c.m_offered) ? std::vector<std::string>() : std::vector<std::string>{ c.m_offered },
                  offers);
    }
}
