/*
 * Drives the pass-down handlers for TOP and PIVOT against hand-built algebra trees and checks
 * which hooks the base classes call, in what order and with what arguments. Test subclasses write
 * each hook call into a list of strings, so an expectation is a comparison of that list plus the
 * result: a table where the node was taken, null where it was declined, an exception where the
 * tree or handler is wrong. TOP cases build a node over a shared source table and hand its
 * operand's table to the handler. PIVOT cases also parse a statement, because generated column
 * names come from parse nodes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include "SQLEngine/AETree/AERelationalFixture.h"
#include "SQLEngine/AETree/Relational/AEPivot.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Relational/AETop.h"
#include "SQLEngine/AETree/Value/AEAggrFunction.h"
#include "SQLEngine/AETree/Value/AECountStarAggrFunction.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AEPivotColumn.h"
#include "SQLEngine/AETree/Value/AEPivotColumnList.h"
#include "SQLEngine/AETree/Value/AERename.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Parser/PSParseNode.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "SQLEngine/Parser/PSSql92Generator.h"
#include "SQLEngine/RURExt/RURExtAbstractTopHandler.h"
#include "SQLEngine/RURExt/RURExtPivotColumnGenerator.h"
#include "SQLEngine/RURExt/RURExtSimplePivotHandler.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "Support/ErrorException.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/ZUZExactNumericType.h"
#include "support/TestSqlDataEngine/TestParseTreeBuilder.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using EngineTestHelpers::AERelationalFixture;
using EngineTestHelpers::ExpectAssertion;
using EngineTestHelpers::ExpectInvalidOperationAt;

namespace
{
    // Source names the base classes are expected to report in their errors. They are matched
    // together with the method name, so moving a raising method to another source changes what
    // these tests must expect.
    const char TOP_SOURCE[] = "RURExt/RURExtAbstractTopHandler";
    const char PIVOT_SOURCE[] = "RURExt/RURExtAbstractPivotHandler";

    // Records what the base hands over, and answers with the table it was
    // given.
    class RecordingTopHandler : public RURExtAbstractTopHandler
    {
    public:
        // in_skips selects whether the skip hook is treated as overridden: true records the call,
        // false leaves it to the base, as a data store with only a plain TOP would.
        RecordingTopHandler(const SharedPtr<RURExtResultSet>& in_table, bool in_skips) :
            RURExtAbstractTopHandler(in_table), m_skips(in_skips)
        {
        }

        SharedPtr<RURExtResultSet> PassdownTopN(const SharedPtr<RURExtResultSet>& in_table,
                                                vireo_uint64 in_count) override
        {
            // Returning the same pointer lets a test compare it with the operand's table and so
            // show that the hook's answer travels back through Passdown unchanged.
            m_calls.push_back("TopN(" + std::to_string(in_count) + ")");
            return in_table;
        }

        SharedPtr<RURExtResultSet> PassdownSkipMTopN(const SharedPtr<RURExtResultSet>& in_table, vireo_uint64 in_skip,
                                                     vireo_uint64 in_count) override
        {
            if (!m_skips)
            {
                // The real skip goes through here, so the base sees what a data store without skip
                // support would give it: 0 leads on to PassdownTopN, while 5 raises.
                return RURExtAbstractTopHandler::PassdownSkipMTopN(in_table, in_skip, in_count);
            }
            m_calls.push_back("SkipMTopN(" + std::to_string(in_skip) + "," + std::to_string(in_count) + ")");
            // The skip is replaced by 0 because the base refuses any other value. With 0 it calls
            // PassdownTopN, which is why one pass-down leaves two records: a skip of 5 with a
            // count of 10 gives SkipMTopN(5,10), then TopN(10).
            return RURExtAbstractTopHandler::PassdownSkipMTopN(in_table, 0, in_count);
        }

        // Calls in the order they were made. Nothing clears the list, so a test that uses one
        // handler twice sees both runs.
        std::vector<std::string> m_calls;

    private:
        bool m_skips;
    };

    // The base as it stands, without a data store's hooks.
    class PlainTopHandler : public RURExtAbstractTopHandler
    {
    public:
        explicit PlainTopHandler(const SharedPtr<RURExtResultSet>& in_table) : RURExtAbstractTopHandler(in_table)
        {
        }
    };

    class TopPivotHandlerTest : public AERelationalFixture
    {
    protected:
        // Column order matters: the PIVOT tests address these by position, with k at 0, c at 1, d
        // at 2 and x at 3.
        TopPivotHandlerTest() : m_source(Source("t", { "k", "c", "d", "x" }))
        {
        }

        void TearDown() override
        {
            // Drops the fixture's own reference before the base fixture is torn down, so the table
            // isn't still held from here when that step runs.
            m_source = Vireo::TestSqlEngine::DataSourceTablePtr();
            AERelationalFixture::TearDown();
        }

        // A parameter marker of the type, bound to the bytes (none: NULL).
        SharedPtr<AEValueExpr> Parameter(vireo_int16 in_sqlType, bool in_unsigned, const void* in_bytes,
                                         vireo_uint32 in_length)
        {
            // The counter is raised before use, so markers are numbered from 1 and two parameters
            // in one test don't share a number.
            SharedPtr<AEValueExpr> marker(new AEParameter(++m_markers, false, &m_engine.GetContext()));
            marker->GetAsParameter()->SetMetadata(
                AutoPtr<SqlTypeMetadata>(SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()
                                             ->CreateNewSqlTypeMetadata(in_sqlType, in_unsigned, ZUZ_BUFFER_OWNED)));
            marker->GetAsParameter()->SetInputData(in_bytes, in_length);
            return marker;
        }

        // Wraps m_source in a new table node on each call and gives that node up to the TOP, so
        // several TOPs in a test can stand over the same source without sharing nodes.
        AutoPtr<AETop> Top(const SharedPtr<AEValueExpr>& in_count, bool in_percent = false)
        {
            return AutoPtr<AETop>(new AETop(RelationPtr(Table(m_source).Relinquish()), in_count, in_percent));
        }

        AutoPtr<AETop> SkipTop(const SharedPtr<AEValueExpr>& in_skip, const SharedPtr<AEValueExpr>& in_count)
        {
            // The same class as in Top, but a different constructor: with two expressions the skip
            // comes first and the count second, whereas an expression and a bool mean count and
            // percent.
            return AutoPtr<AETop>(new AETop(RelationPtr(Table(m_source).Relinquish()), in_skip, in_count));
        }

        // Works only where the operand is a table node, as Top and SkipTop build it. Handlers are
        // constructed from this result because the base asserts that the TOP stands over the very
        // table the handler holds.
        SharedPtr<RURExtResultSet> TableOf(AETop& in_top)
        {
            return in_top.GetOperand()->GetAsTable()->GetTable();
        }

        Vireo::TestSqlEngine::DataSourceTablePtr m_source;
        vireo_uint16 m_markers = 0;
    };

    // Gives the in-memory bytes of a value in the machine's own byte order, the form in which
    // parameter data is bound. The vector's size is sizeof(T), so the C++ type chosen has to match
    // the SQL type: a 4-byte vireo_int32 for SQL_INTEGER, a float for SQL_REAL.
    template <typename T>
    std::vector<unsigned char> CountBytes(const T& in_value)
    {
        std::vector<unsigned char> bytes(sizeof(T));
        std::memcpy(bytes.data(), &in_value, sizeof(T));
        return bytes;
    }
}

// A TOP without SKIP still goes through the skip hook first, with a skip of 0, so a data store
// that overrides both hooks meets the skip hook in either case.
TEST_F(TopPivotHandlerTest, ALiteralTopIsHandedOverWithoutSkip)
{
    AutoPtr<AETop> top = Top(Integer("10"));
    RecordingTopHandler handler(TableOf(*top), true);
    EXPECT_EQ(TableOf(*top).Get(), handler.Passdown(top.Get()).Get());
    EXPECT_EQ((std::vector<std::string>{ "SkipMTopN(0,10)", "TopN(10)" }), handler.m_calls);

    AutoPtr<AETop> skipping = SkipTop(Integer("5"), Integer("10"));
    RecordingTopHandler skipper(TableOf(*skipping), true);
    skipper.Passdown(skipping.Get());
    EXPECT_EQ((std::vector<std::string>{ "SkipMTopN(5,10)", "TopN(10)" }), skipper.m_calls);
}

TEST_F(TopPivotHandlerTest, TheBaseRaisesForWhatADataStoreMustOverride)
{
    AutoPtr<AETop> top = Top(Integer("10"));
    // No hook is overridden here, yet the error names PassdownTopN: the default skip hook forwards
    // a skip of 0 and it's the plain TOP hook that raises.
    PlainTopHandler plain(TableOf(*top));
    ExpectInvalidOperationAt([&] { plain.Passdown(top.Get()); }, "PassdownTopN", TOP_SOURCE);

    AutoPtr<AETop> skipping = SkipTop(Integer("5"), Integer("10"));
    RecordingTopHandler topOnly(TableOf(*skipping), false);
    ExpectInvalidOperationAt([&] { topOnly.Passdown(skipping.Get()); }, "PassdownSkipMTopN", TOP_SOURCE);
    // A non-zero skip raises before the count is offered. If TopN were recorded here, the skip
    // would have been dropped silently and the query would return the wrong rows.
    EXPECT_TRUE(topOnly.m_calls.empty());

    AutoPtr<AETop> percent = Top(Integer("10"), true);
    // Percent has a hook of its own, so overriding the two count hooks doesn't help: the count of
    // 10 must not be read as 10 rows.
    RecordingTopHandler percentHandler(TableOf(*percent), true);
    ExpectInvalidOperationAt([&] { percentHandler.Passdown(percent.Get()); }, "PassdownTopNPercent", TOP_SOURCE);

    // A literal count that is no unsigned number is the converter's error.
    AutoPtr<AETop> bad = Top(SharedPtr<AEValueExpr>(new AELiteral(PS_LITERAL_DECIMAL, W("2.5"), false, true)));
    // An unusable literal raises, unlike an unusable parameter value, for which Passdown answers
    // null.
    RecordingTopHandler badHandler(TableOf(*bad), true);
    try
    {
        badHandler.Passdown(bad.Get());
        // Without this the test would pass when Passdown returns normally, since the catch block
        // would simply not run.
        ADD_FAILURE() << "nothing thrown";
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ("StrToNumConvFailed", e.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8());
    }

    // The TOP must stand over the handler's own table.
    RecordingTopHandler other(SharedPtr<RURExtResultSet>(Source("u", { "a" }).Get()), true);
    // The TOP stands over t while this handler holds u, so the assertion on the table has to fire
    // before a hook is called with the wrong source.
    ExpectAssertion([&] { other.Passdown(top.Get()); }, "m_table");
    ExpectAssertion([&] { other.Passdown(nullptr); }, "in_node");
}

// Fractions are cut off, not rounded: 3.9 becomes 3 and 12.7, stored as 127 with scale 1, becomes
// 12. The sign is judged before the cut, so -0.5 is declined although truncation alone would make
// it 0. NULL, NaN, negative numbers, text that isn't a number and a date are declined as well, by
// a null result and not by an error.
TEST_F(TopPivotHandlerTest, AParameterCountIsPassedDownOnlyWhenItReadsAsACount)
{
    // One more than the largest vireo_uint64, and exactly representable as a double. Doubles just
    // below it are 2048 apart, so the nearest smaller one is 18446744073709549568, the largest
    // double that still fits a count. The two rows built from it pin both sides of that limit.
    const double twoTo64 = 18446744073709551616.0;
    const std::string text = "25";
    const struct
    {
        const char* m_case;
        vireo_int16 m_sqlType;
        bool m_unsigned;
        std::vector<unsigned char> m_bytes;
        const char* m_expected; // null: not passed down
    } rows[] = {
        { "character 25", SQL_VARCHAR, false, std::vector<unsigned char>(text.begin(), text.end()), "25" },
        { "character x", SQL_CHAR, false, { 'x' }, nullptr },
        { "double 3.9", SQL_DOUBLE, false, CountBytes(3.9), "3" },
        { "float 0.5", SQL_FLOAT, false, CountBytes(0.5), "0" },
        { "real 7.5", SQL_REAL, false, CountBytes(7.5f), "7" },
        { "signed -1", SQL_INTEGER, false, CountBytes(vireo_int32(-1)), nullptr },
        { "signed 12", SQL_INTEGER, false, CountBytes(vireo_int32(12)), "12" },
        { "tinyint -3", SQL_TINYINT, false, CountBytes(vireo_int8(-3)), nullptr },
        { "unsigned bigint max", SQL_BIGINT, true, CountBytes(std::numeric_limits<vireo_uint64>::max()),
          "18446744073709551615" },
        { "unsigned smallint", SQL_SMALLINT, true, CountBytes(vireo_uint16(65535)), "65535" },
        { "double 2^64", SQL_DOUBLE, false, CountBytes(twoTo64), nullptr },
        { "double below 2^64", SQL_DOUBLE, false, CountBytes(std::nextafter(twoTo64, 0.0)), "18446744073709549568" },
        { "double -0.5", SQL_DOUBLE, false, CountBytes(-0.5), nullptr },
        { "double NaN", SQL_DOUBLE, false, CountBytes(std::numeric_limits<double>::quiet_NaN()), nullptr },
        { "real NaN", SQL_REAL, false, CountBytes(std::numeric_limits<float>::quiet_NaN()), nullptr },
        { "bit 1", SQL_BIT, false, CountBytes(vireo_uint8(1)), "1" },
        { "decimal 12.7", SQL_DECIMAL, false, CountBytes(ZUZExactNumericType(vireo_int64(127), 1)), "12" },
        { "numeric -3", SQL_NUMERIC, false, CountBytes(ZUZExactNumericType(vireo_int64(-3), 0)), nullptr },
        { "date", SQL_TYPE_DATE, false, CountBytes(vireo_uint64(0)), nullptr },
        { "NULL", SQL_INTEGER, false, {}, nullptr },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_case);
        // An empty vector means NULL, and data() on an empty vector needn't return null, so the
        // null pointer is chosen explicitly.
        const void* bytes = row.m_bytes.empty() ? nullptr : row.m_bytes.data();
        AutoPtr<AETop> top =
            Top(Parameter(row.m_sqlType, row.m_unsigned, bytes, static_cast<vireo_uint32>(row.m_bytes.size())));
        RecordingTopHandler handler(TableOf(*top), true);
        const SharedPtr<RURExtResultSet> result = handler.Passdown(top.Get());
        if (nullptr == row.m_expected)
        {
            EXPECT_TRUE(result.IsNull());
            // Declining has to happen before any hook runs; a data store that had already been
            // told of a count couldn't take it back.
            EXPECT_TRUE(handler.m_calls.empty());
        }
        else
        {
            EXPECT_EQ(TableOf(*top).Get(), result.Get());
            // Both records carry the same text because the recording skip hook forwards the count
            // to the base, which then calls PassdownTopN.
            EXPECT_EQ((std::vector<std::string>{ std::string("SkipMTopN(0,") + row.m_expected + ")",
                                                 std::string("TopN(") + row.m_expected + ")" }),
                      handler.m_calls);
        }
    }
}

// The value bound here, 10, would be passed down if it were fixed, so the null result comes from
// the varying flag alone. A count taken once would be stale when the parameter changes during
// execution.
TEST_F(TopPivotHandlerTest, AValueThatVariesDuringExecutionIsNeverPassedDown)
{
    const vireo_int32 ten = 10;
    SharedPtr<AEValueExpr> count = Parameter(SQL_INTEGER, false, &ten, sizeof(ten));
    count->GetAsParameter()->SetValueVariesDuringExecution(true);
    AutoPtr<AETop> top = Top(count);
    RecordingTopHandler handler(TableOf(*top), true);
    EXPECT_TRUE(handler.Passdown(top.Get()).IsNull());

    // The same for a varying or unreadable SKIP, however fixed the count.
    SharedPtr<AEValueExpr> skip = Parameter(SQL_INTEGER, false, &ten, sizeof(ten));
    skip->GetAsParameter()->SetValueVariesDuringExecution(true);
    AutoPtr<AETop> skipping = SkipTop(skip, Integer("3"));
    RecordingTopHandler skipper(TableOf(*skipping), true);
    EXPECT_TRUE(skipper.Passdown(skipping.Get()).IsNull());

    const vireo_int32 negative = -2;
    // This skip doesn't vary but is negative, so it is the value that stops the pass-down; the
    // literal count of 3 is fine in itself.
    AutoPtr<AETop> negativeSkip = SkipTop(Parameter(SQL_INTEGER, false, &negative, sizeof(negative)), Integer("3"));
    RecordingTopHandler refused(TableOf(*negativeSkip), true);
    EXPECT_TRUE(refused.Passdown(negativeSkip.Get()).IsNull());
    // Checked for all three handlers at once: neither a bad count nor a bad skip lets a hook see
    // the other half.
    EXPECT_TRUE(handler.m_calls.empty() && skipper.m_calls.empty() && refused.m_calls.empty());
}

namespace
{
    // Records every part offered, in order; refuses the part named in
    // m_refuse and throws at the part named in m_throwAt.
    class RecordingPivotHandler : public RURExtSimplePivotHandler
    {
    public:
        explicit RecordingPivotHandler(const SharedPtr<RURExtResultSet>& in_result) : m_result(in_result)
        {
        }

        SharedPtr<RURExtResultSet> TakeResult() override
        {
            // The answer of Record is ignored here, so naming TakeResult in m_refuse has no
            // effect, while naming it in m_throwAt does throw.
            Record("TakeResult");
            return m_result;
        }

        bool SetAggregateFn(SEAggrFunctionID in_function) override
        {
            return Record("SetAggregateFn(" + std::to_string(in_function) + ")");
        }

        using RURExtSimplePivotHandler::SetAggregateFn;

        bool SetAggregateColumn(SEAggrFunctionID in_function, vireo_uint16 in_column) override
        {
            return Record("SetAggregateColumn(" + std::to_string(in_function) + "," + std::to_string(in_column) + ")");
        }

        bool SetAggregateLiteral(SEAggrFunctionID in_function, AELiteral& in_literal) override
        {
            return Record("SetAggregateLiteral(" + std::to_string(in_function) + "," +
                          in_literal.GetLiteralValue().GetAsUTF8() + ")");
        }

        bool SetColumnReferenceList(AEValueList* in_columns) override
        {
            return Record("SetColumnReferenceList(" + std::to_string(in_columns->GetChildCount()) + ")");
        }

        bool SetPivotColumnList(AEPivotColumnList* in_entries) override
        {
            return Record("SetPivotColumnList(" + std::to_string(in_entries->GetChildCount()) + ")");
        }

        bool SetGroupbyColumns(const Vireo::RUR::RURResultSetColumns& in_columns) override
        {
            return Record("SetGroupbyColumns(" + std::to_string(in_columns.GetColumnCount()) + ")");
        }

        bool SetPivotMeasureColumns(const Vireo::RUR::RURResultSetColumns& in_columns) override
        {
            return Record("SetPivotMeasureColumns(" + std::to_string(in_columns.GetColumnCount()) + ")");
        }

        bool SetTableName(const vireo_wstring& in_name) override
        {
            return Record("SetTableName(" + in_name.GetAsUTF8() + ")");
        }

        std::vector<std::string> m_calls;
        std::string m_refuse;
        std::string m_throwAt;
        // Not owned. It holds the PIVOT seen by the latest hook call, kept so that a test can
        // compare it after Passdown has returned.
        AEPivot* m_seenPivot = nullptr;

    private:
        bool Record(const std::string& in_call)
        {
            // Recorded before the decision, so a refused or throwing part is still the last entry
            // in m_calls.
            m_calls.push_back(in_call);
            // GetPivot raises outside a running Passdown, so each recorded hook also proves that
            // the PIVOT is reachable while parts are being offered.
            m_seenPivot = &GetPivot();
            // Cuts the arguments off, so SetTableName(p) is matched as SetTableName. TakeResult
            // has no parenthesis: find gives npos and substr then keeps the whole text.
            const std::string part = in_call.substr(0, in_call.find('('));
            if (part == m_throwAt)
            {
                throw std::runtime_error("hook failed");
            }
            return part != m_refuse;
        }

        SharedPtr<RURExtResultSet> m_result;
    };

    // The value parse nodes of the first IN entry of the statement.
    class FirstPivotEntry
    {
    public:
        FirstPivotEntry(Vireo::TestSqlEngine::TestSqlDataEngine& in_engine, const std::string& in_sql) :
            m_root(in_engine.Parse(in_sql))
        {
            m_entry = Vireo::TestSqlEngine::TestParseTreeBuilder::FindFirst(m_root->GetRootNode(), PS_NT_PIVOT_COLUMN);
            if (nullptr == m_entry)
            {
                throw std::logic_error("no IN entry in: " + in_sql);
            }
            // The entry's first child lists its values, one child for each: ('a', 10) gives two
            // nodes and a plain 'a' gives one.
            PSParseNode* values = m_entry->GetChild(0);
            for (vireo_uint32 i = 0; i < values->GetChildCount(); ++i)
            {
                m_values.push_back(values->GetChild(i));
            }
        }

        // Keeps the parse tree alive. m_entry and m_values are plain pointers into it, so they may
        // be used only as long as this object exists.
        std::unique_ptr<PSRootParseNode> m_root;
        PSParseNode* m_entry;
        std::vector<PSParseNode*> m_values;
    };
}

TEST_F(TopPivotHandlerTest, PivotColumnsAreNamedFromTheirValuesAndTheAlias)
{
    RURExtPivotColumnGenerator generator;
    FirstPivotEntry pair(m_engine, "SELECT * FROM t PIVOT (SUM(x) AS s FOR (c, d) IN (('a', 10))) p");
    // Reused below with parse nodes from other statements. The names then follow the nodes and not
    // these two values, which shows that an unnamed entry is named from its parse nodes.
    AEPivotColumn unnamed(SharedPtr<AEValueList>(List({ Text("'a'"), Integer("10") }).Relinquish()));
    // Values and alias are joined by underscores: a, 10 and s give a_10_s. Without an alias no
    // trailing underscore is left.
    EXPECT_EQ("a_10_s", U8(generator.GenerateColumnName(W("s"), unnamed, pair.m_values)));
    EXPECT_EQ("a_10", U8(generator.GenerateColumnName(vireo_wstring(), unnamed, pair.m_values)));

    FirstPivotEntry single(m_engine, "SELECT * FROM t PIVOT (SUM(x) FOR c IN ('a')) p");
    EXPECT_EQ("a", U8(generator.GenerateColumnName(vireo_wstring(), unnamed, single.m_values)));

    // A quote alone is no quoted literal.
    FirstPivotEntry quote(m_engine, "SELECT * FROM t PIVOT (SUM(x) FOR c IN ('''')) p");
    EXPECT_EQ("'", U8(generator.GenerateColumnName(vireo_wstring(), unnamed, quote.m_values)));

    // An expression is named by its SQL-92 text.
    FirstPivotEntry expression(m_engine, "SELECT * FROM t PIVOT (SUM(x) FOR c IN (1 + 2)) p");
    // Makes sure the parser kept 1 + 2 as a tree. If it arrived as a single literal, the
    // comparison below would no longer exercise the SQL-92 path.
    ASSERT_EQ(PS_DT_PARENT, expression.m_values[0]->GetDataType());
    EXPECT_EQ(U8(PSSql92Generator(true, false).GenerateSqlFragment(expression.m_values[0])) + "_s",
              U8(generator.GenerateColumnName(W("s"), unnamed, expression.m_values)));

    // A named entry keeps its name, the alias after it.
    AEPivotColumn named(SharedPtr<AEValueList>(List({ Text("'a'") }).Relinquish()));
    named.SetName(W("first"));
    EXPECT_EQ("first", U8(generator.GenerateColumnName(vireo_wstring(), named, single.m_values)));
    EXPECT_EQ("first_s", U8(generator.GenerateColumnName(W("s"), named, single.m_values)));
}

// The three aggregates cover the three argument kinds, each with its own hook: a column goes to
// SetAggregateColumn, COUNT(*) to SetAggregateFn and a literal to SetAggregateLiteral.
TEST_F(TopPivotHandlerTest, APivotIsOfferedPartByPart)
{
    FirstPivotEntry entry(m_engine, "SELECT * FROM t PIVOT (SUM(x) AS s FOR (c, d) IN (('a', 10))) p");
    AutoPtr<AETable> table(Table(m_source));
    AutoPtr<AEValueList> items = List({
        SharedPtr<AEValueExpr>(new AERename(
            SharedPtr<AEValueExpr>(new AEAggrFunction(SE_FUNCT_SUM, SE_SET_QUANTIFIER_ALL, Column(*table, 3), nullptr)),
            W("s"))),
        SharedPtr<AEValueExpr>(new AERename(SharedPtr<AEValueExpr>(new AECountStarAggrFunction()), W("n"))),
        SharedPtr<AEValueExpr>(new AERename(
            SharedPtr<AEValueExpr>(new AEAggrFunction(SE_FUNCT_MAX, SE_SET_QUANTIFIER_ALL, Integer("5"), nullptr)),
            W("m"))),
    });
    // Columns c and d. With x used by the SUM, only k is left over, and it becomes the grouping
    // column. These references are made while table still owns its node, before it is given up to
    // the PIVOT.
    AutoPtr<AEValueList> references = List({ Column(*table, 1), Column(*table, 2) });
    AutoPtr<AEPivotColumnList> entries(new AEPivotColumnList());
    entries->AddNode(SharedPtr<AEPivotColumn>(
        new AEPivotColumn(SharedPtr<AEValueList>(List({ Text("'a'"), Integer("10") }).Relinquish()))));
    AEPivot pivot(m_scope, AutoPtr<AENamedRelationalExpr>(table.Relinquish()), std::move(items), std::move(references),
                  std::move(entries), { entry.m_entry }, W("p"), m_engine.GetContext());
    // One grouping column plus one column for each pairing of IN entry and aggregate: 1 + 1 * 3 =
    // 4. Grouping columns come first.
    ASSERT_EQ(4, pivot.GetColumnCount());
    EXPECT_EQ("k", NameOf(*pivot.GetColumn(0)));
    EXPECT_EQ("a_10_s", NameOf(*pivot.GetColumn(1)));
    EXPECT_EQ("a_10_n", NameOf(*pivot.GetColumn(2)));
    EXPECT_EQ("a_10_m", NameOf(*pivot.GetColumn(3)));

    // A table unrelated to the PIVOT's operand, so a matching pointer can only have come from
    // TakeResult.
    const SharedPtr<RURExtResultSet> result(Source("r", { "a" }).Get());
    RecordingPivotHandler handler(result);
    EXPECT_EQ(result.Get(), handler.Passdown(pivot).Get());
    // Aggregates are offered first, in item order, and the result is asked for last. Function
    // identifiers are recorded as numbers, so renumbering SEAggrFunctionID changes these strings;
    // in SetAggregateColumn(7,3) the 3 is the position of x.
    EXPECT_EQ((std::vector<std::string>{ "SetAggregateColumn(7,3)", "SetAggregateFn(2)", "SetAggregateLiteral(3,5)",
                                         "SetColumnReferenceList(2)", "SetPivotColumnList(1)",
                                         "SetGroupbyColumns(1)", "SetPivotMeasureColumns(3)", "SetTableName(p)",
                                         "TakeResult" }),
              handler.m_calls);
    EXPECT_EQ(&pivot, handler.m_seenPivot);
    // The PIVOT is reachable only during the call; once Passdown has returned, the handler must
    // not keep a reference to a tree it doesn't own.
    ExpectInvalidOperationAt([&] { handler.GetPivot(); }, "GetPivot", PIVOT_SOURCE);

    // A refused part ends the offer; the result is never asked for.
    RecordingPivotHandler refusing(result);
    refusing.m_refuse = "SetPivotColumnList";
    EXPECT_TRUE(refusing.Passdown(pivot).IsNull());
    EXPECT_EQ("SetPivotColumnList(1)", refusing.m_calls.back());
    refusing.m_refuse = "SetAggregateFn";
    // The handler is used again, and the list still holds the first run. The second refusal comes
    // at the COUNT(*) item, so the MAX after it must not appear.
    refusing.m_calls.clear();
    EXPECT_TRUE(refusing.Passdown(pivot).IsNull());
    EXPECT_EQ((std::vector<std::string>{ "SetAggregateColumn(7,3)", "SetAggregateFn(2)" }), refusing.m_calls);

    // A hook that throws leaves no PIVOT behind either.
    RecordingPivotHandler throwing(result);
    throwing.m_throwAt = "SetTableName";
    // The hook's own exception type comes through Passdown unchanged, not turned into a null
    // result that would look like a refusal.
    EXPECT_THROW(throwing.Passdown(pivot), std::runtime_error);
    ExpectInvalidOperationAt([&] { throwing.GetPivot(); }, "GetPivot", PIVOT_SOURCE);
}

TEST_F(TopPivotHandlerTest, ASimpleHandlerRefusesArgumentsThatAreNeitherColumnsNorLiterals)
{
    // The extra parentheses matter: without them the line would declare a function called handler
    // instead of an object. A null result is enough because TakeResult isn't reached.
    RecordingPivotHandler handler((SharedPtr<RURExtResultSet>()));
    AutoPtr<AETable> table(Table(m_source));
    AESubQuery derived(RelationPtr(Table(Source("u", { "y" })).Relinquish()), W("d"), false, AE_QS_FROM);
    // A column of a derived table, not of a base table, so it has no column position in the source
    // that could be offered to SetAggregateColumn.
    const SharedPtr<AEValueExpr> derivedColumn = Column(derived, 0);
    EXPECT_FALSE(handler.SetAggregateFn(SE_FUNCT_SUM, *derivedColumn));
    // Custom aggregates are declined even for a base-table column and a literal, the arguments
    // that built-in aggregates accept.
    EXPECT_FALSE(handler.SetCustomAggregateFn(W("mine"), *Column(*table, 0)));
    EXPECT_FALSE(handler.SetCustomAggregateFn(W("mine"), *Integer("1")));
    // The refusals must come without a hook call. These methods are called outside Passdown, so a
    // hook would also make Record raise through GetPivot.
    EXPECT_TRUE(handler.m_calls.empty());
}

TEST_F(TopPivotHandlerTest, AnItemThatIsNoAggregateIsAnInvalidTree)
{
    FirstPivotEntry entry(m_engine, "SELECT * FROM t PIVOT (SUM(x) AS s FOR c IN ('a')) p");
    AutoPtr<AETable> table(Table(m_source));
    // The renamed item is the bare column x with no aggregate beneath it. That is a malformed tree
    // and not something a data store may decline, so an exception is expected instead of null.
    AutoPtr<AEValueList> items = List({ SharedPtr<AEValueExpr>(new AERename(Column(*table, 3), W("s"))) });
    AutoPtr<AEValueList> references = List({ Column(*table, 1) });
    AutoPtr<AEPivotColumnList> entries(new AEPivotColumnList());
    entries->AddNode(
        SharedPtr<AEPivotColumn>(new AEPivotColumn(SharedPtr<AEValueList>(List({ Text("'a'") }).Relinquish()))));
    AEPivot pivot(m_scope, AutoPtr<AENamedRelationalExpr>(table.Relinquish()), std::move(items), std::move(references),
                  std::move(entries), { entry.m_entry }, W("p"), m_engine.GetContext());
    RecordingPivotHandler handler((SharedPtr<RURExtResultSet>()));
    EngineTestHelpers::ExpectError<SEInvalidParseTreeException>(
        [&] { handler.Passdown(pivot); },
        { "HY000", SQL_ENGINE_ERROR, "InvalidParseTree", { PIVOT_SOURCE, "*" } });
    EXPECT_TRUE(handler.m_calls.empty());
    // The reference to the PIVOT is released when the base itself raises too, not just when a hook
    // throws.
    ExpectInvalidOperationAt([&] { handler.GetPivot(); }, "GetPivot", PIVOT_SOURCE);
}
