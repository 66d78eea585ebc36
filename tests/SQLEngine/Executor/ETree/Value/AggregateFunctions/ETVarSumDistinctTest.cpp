/*
 * Drives the DISTINCT forms of SUM, VAR and VAR_POP directly as executor nodes, without SQL text.
 * The fixture scans a one-column table, feeds each row to a node through Update and reads the
 * group's result through RetrieveData, as text or as the raised error. Case lists cover sums and
 * variances over many column types, while further tests look at node labels, caching of the
 * result, cancellation and refusal of an unsuitable output. A node is opened before its group is
 * collected, and the scan, its table and the operand are replaced together.
 */
#include <atomic>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/Executor/ETree/Value/ETHashAggregateTestSupport.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "SQLEngine/SESqlEngineException.h"
#include "support/TestSqlDataEngine/TestVarSumMembers.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using namespace EngineTestHelpers;
using namespace Vireo::Support;

// SUM, VAR and VAR_POP over distinct values: one group collected through
// Update from T(x), then read through RetrieveData, with the real store of
// distinct values under them.
namespace
{
    class ETVarSumDistinctTest : public ::testing::Test
    {
    protected:
        ETVarSumDistinctTest() :
            m_executor(AutoPtr<AEStatements>(new AEStatements()),
                       SharedPtr<RURExtDataEngineContext>(&m_engine.GetContext()), nullptr)
        {
        }

        // Lowers the cancel flag first, so the scan closes with no cancellation pending even when
        // a test stopped before lowering the flag itself.
        ~ETVarSumDistinctTest() override
        {
            m_engine.GetContext().SetIsCanceled(false);
            CloseScan();
        }

        RURExtExecutorContext& Context()
        {
            return *m_executor.GetContext();
        }

        // Does nothing until a table has been scanned. The scan object stays in place; it is
        // closed either by the next DistinctTable or by the destructor.
        void CloseScan()
        {
            if (!m_scan.IsNull())
            {
                m_scan->Close();
            }
        }

        // T(x) over the rows (nullptr for NULL), scanned; x's type.
        const SqlTypeMetadata& DistinctTable(const TestColumnSpec& in_column, const std::vector<const char*>& in_rows)
        {
            std::vector<std::vector<TestCell>> cells;
            // A signed INTEGER cell holds its number, any other its text.
            const bool isNumber = (SQL_INTEGER == in_column.m_sqlType) && !in_column.m_isUnsigned;
            for (const char* text : in_rows)
            {
                cells.push_back({ (nullptr == text) ? NullCell() : isNumber ? IntCell(std::stoi(text)) : TextCell(text) });
            }
            // The old scan is closed while its table is still held, and only then are both
            // replaced.
            CloseScan();
            m_table = RowTablePtr(new TestRowTable("T", { in_column }, cells, false));
            m_scan = AutoPtr<ETTable>(new ETTable(SharedPtr<RURExtResultSet>(m_table.Get()), false));
            // Refers to column 0 of the new scan, so it has to be renewed with it. Nodes built on
            // an earlier operand belong to the earlier scan and must not be run after this call.
            m_operand = SharedPtr<ETValueExpr>(new ETColumnRef(*m_scan, 0, false));
            m_scan->Open(ETRelationalExpr::Context());
            // The reference comes from a column of the current scan, so callers use it before they
            // call DistinctTable again.
            return *m_scan->GetColumn(0)->GetMetadata();
        }

        // One group: Reset, then one Update per row of T.
        void CollectGroup(ETValueExpr& io_node)
        {
            // Both resets are needed to collect more than once: the node's drops the previous
            // group, the scan's goes back to the first row. The node must already be open.
            io_node.Reset();
            m_scan->Reset();
            while (m_scan->Move(NEXT_ROW))
            {
                io_node.Update();
            }
        }

        // The node over x of T made by in_make, one group of all rows read
        // into a result of in_resultType, as text or the error.
        template <typename Make>
        std::string DistinctResult(const TestColumnSpec& in_column, const std::vector<const char*>& in_rows,
                                   vireo_int16 in_resultType, vireo_int32 in_leading, vireo_int16 in_scale,
                                   Make in_make)
        {
            const SqlTypeMetadata& type = DistinctTable(in_column, in_rows);
            SharedPtr<ETValueExpr> node = in_make(m_operand, type);
            EXPECT_FALSE(node.IsNull());
            // An interval result takes its seconds precision from the operand's type, and other
            // results pass -1. The leading precision comes from the case, which lets a sum be read
            // into a narrower or wider interval than its operand.
            AutoPtr<SqlTypeMetadata> resultType = AggrResultType(
                in_resultType, in_leading, type.IsIntervalType() ? type.GetPrecision() : -1, in_scale);
            DataRequest result(*resultType, true);
            node->Open();
            std::string text;
            // Covers both collecting and reading, so an error raised in either step becomes the
            // returned text. The node is closed after a result and after a caught error alike.
            try
            {
                CollectGroup(*node);
                text = AggrReadText(result, [&](DataRequest& io_r) { return node->RetrieveData(io_r); });
            }
            catch (const ErrorException& e)
            {
                text = AggrErrorText(e);
            }
            node->Close();
            return text;
        }

        std::string SumDistinct(const TestColumnSpec& in_column, const std::vector<const char*>& in_rows,
                                vireo_int16 in_resultType, vireo_int32 in_leading = 2)
        {
            return DistinctResult(in_column, in_rows, in_resultType, in_leading, -1,
                                  [this](SharedPtr<ETValueExpr> in_operand, const SqlTypeMetadata& in_type) {
                                      return MakeTestSumDistinct(in_operand, in_type, Context().IsCanceled(), Context());
                                  });
        }

        // The scale goes both to the node and to the result type, so the two agree.
        std::string VarDistinct(SEAggrFunctionID in_kind, const TestColumnSpec& in_column,
                                const std::vector<const char*>& in_rows, vireo_int16 in_resultType,
                                vireo_int16 in_scale = -1)
        {
            return DistinctResult(
                in_column, in_rows, in_resultType, 2, in_scale,
                [this, in_kind, in_scale](SharedPtr<ETValueExpr> in_operand, const SqlTypeMetadata& in_type) {
                    return MakeTestVarDistinct(in_kind, in_operand, in_type, in_scale, Context().IsCanceled(),
                                               Context());
                });
        }

        TestSqlDataEngine m_engine;
        LentDataFactory m_dataFactory;
        RURExtQueryExecutor m_executor;
        // The table, the scan over it and the operand over the scan are declared in order of
        // dependence, so they are destroyed in reverse: operand, scan, table.
        RowTablePtr m_table;
        AutoPtr<ETTable> m_scan;
        SharedPtr<ETValueExpr> m_operand;
    };
}

TEST_F(ETVarSumDistinctTest, SumOfTheDistinctValues)
{
    const TestColumnSpec integer = AggrColumn(SQL_INTEGER);
    const TestColumnSpec dbl = AggrColumn(SQL_DOUBLE);
    // These strings are named locals because the cases keep only the pointers from c_str(), which
    // must stay valid through the loop.
    const std::string max64 = "18446744073709551615";
    const std::string two53 = "9007199254740992";
    const std::string two53Plus1 = "9007199254740993";
    // The row order 0.2, 0.3, 0.1 would give 0.6, while ascending addition gives
    // 0.6000000000000001, so that case depends on the order. 2^53 and 2^53 + 1 are distinct as
    // BIGINT but equal as double; the expected 2^54 shows that duplicates are dropped before the
    // conversion. 60 + 50 = 110 days fits DAY(3) but not DAY(2), and 999999999 + 1 has ten digits,
    // one more than a leading precision of 9.
    const struct
    {
        // Describes the case in the trace and is not executed; the node is built from the fields
        // that follow.
        const char* m_sql;
        TestColumnSpec m_column;
        std::vector<const char*> m_rows;
        vireo_int16 m_resultType;
        vireo_int32 m_leading;
        // A '*' ends the part that is compared, for errors whose remaining text is left open.
        std::string m_expected;
    } cases[] = {
        { "INTEGER 1, 1, 2, NULL", integer, { "1", "1", "2", nullptr }, SQL_DOUBLE, 2, AggrDoubleText(3.0) },
        { "INTEGER NULL, NULL", integer, { nullptr, nullptr }, SQL_DOUBLE, 2, "-" },
        { "INTEGER, no rows", integer, {}, SQL_DOUBLE, 2, "-" },
        // Ascending: 0.1 + 0.2 first, whatever the order of the rows.
        { "DOUBLE 0.3, 0.1, 0.2", dbl, { "0.3", "0.1", "0.2" }, SQL_DOUBLE, 2, AggrDoubleText(0.6000000000000001) },
        { "DOUBLE 0.2, 0.3, 0.1, 0.3", dbl, { "0.2", "0.3", "0.1", "0.3" }, SQL_DOUBLE, 2,
          AggrDoubleText(0.6000000000000001) },
        { "BIGINT 2^53, 2^53 + 1: each becomes 2^53", AggrColumn(SQL_BIGINT), { two53.c_str(), two53Plus1.c_str() },
          SQL_DOUBLE, 2, AggrDoubleText(std::ldexp(1.0, 54)) },
        { "BIGINT UNSIGNED 2^64 - 1", AggrColumn(SQL_BIGINT, true), { max64.c_str() }, SQL_DOUBLE, 2,
          AggrDoubleText(std::ldexp(1.0, 64)) },
        { "TINYINT -1, -1, 3", AggrColumn(SQL_TINYINT), { "-1", "-1", "3" }, SQL_DOUBLE, 2, AggrDoubleText(2.0) },
        { "DECIMAL(5,2) 1.00, 2.00, 2.00, 0.5", AggrColumn(SQL_DECIMAL, false, 2, 5, 2),
          { "1.00", "2.00", "2.00", "0.5" }, SQL_DECIMAL, 2, "3.50 s2" },
        { "INTERVAL SECOND(2,3) 0.600, 0.700, 0.600", AggrColumn(SQL_INTERVAL_SECOND, false, 2, 3),
          { "0.600", "0.700", "0.600" }, SQL_INTERVAL_SECOND, 2, "1.300" },
        { "INTERVAL DAY TO HOUR 1 20, 0 05", AggrColumn(SQL_INTERVAL_DAY_TO_HOUR), { "1 20", "0 05" },
          SQL_INTERVAL_DAY_TO_HOUR, 2, "2 01" },
        { "INTERVAL YEAR TO MONTH 1-06, -0-07", AggrColumn(SQL_INTERVAL_YEAR_TO_MONTH), { "1-06", "-0-07" },
          SQL_INTERVAL_YEAR_TO_MONTH, 2, "0-11" },
        { "INTERVAL MINUTE TO SECOND(1) 0:59.5, 0:00.5", AggrColumn(SQL_INTERVAL_MINUTE_TO_SECOND, false, 2, 1),
          { "0:59.5", "0:00.5" }, SQL_INTERVAL_MINUTE_TO_SECOND, 2, "1:00.0" },
        // The leading precision is checked as SUM without DISTINCT checks it.
        { "INTERVAL DAY(2) TO SECOND(2) 60 days, 50 days into DAY(2)",
          AggrColumn(SQL_INTERVAL_DAY_TO_SECOND, false, 2, 2), { "60 00:00:00.00", "50 00:00:00.00" },
          SQL_INTERVAL_DAY_TO_SECOND, 2, "error 22015 LeadingPrecisionExceeded(2)" },
        { "INTERVAL DAY(2) TO SECOND(2) 60 days, 50 days into DAY(3)",
          AggrColumn(SQL_INTERVAL_DAY_TO_SECOND, false, 2, 2), { "60 00:00:00.00", "50 00:00:00.00" },
          SQL_INTERVAL_DAY_TO_SECOND, 3, "110 00:00:00.00" },
        { "INTERVAL HOUR(2) TO MINUTE 60:00, 50:00 into HOUR(2)", AggrColumn(SQL_INTERVAL_HOUR_TO_MINUTE),
          { "60:00", "50:00" }, SQL_INTERVAL_HOUR_TO_MINUTE, 2, "error 22015 LeadingPrecisionExceeded(2)" },
        // The addition of the kinds without seconds is range-checked.
        { "INTERVAL DAY(9) 999999999, 1", AggrColumn(SQL_INTERVAL_DAY, false, 9), { "999999999", "1" },
          SQL_INTERVAL_DAY, 9, "error 22007 InvalidSingleFieldIntervalValue(*)" },
        { "INTERVAL SECOND(9,0) 999999999, 1", AggrColumn(SQL_INTERVAL_SECOND, false, 9, 0), { "999999999", "1" },
          SQL_INTERVAL_SECOND, 9, "error 22007 InvalidSecondIntervalValue(1000000000)" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string("SELECT SUM(DISTINCT x) FROM T -- ") + c.m_sql);
        const std::string text = SumDistinct(c.m_column, c.m_rows, c.m_resultType, c.m_leading);
        const size_t star = c.m_expected.find('*');
        if (std::string::npos == star)
        {
            EXPECT_EQ(c.m_expected, text);
        }
        else
        {
            // Compares only what stands before the '*', such as "error 22007
            // InvalidSingleFieldIntervalValue(". A shorter text is compared whole and fails, with
            // the full text in the message.
            EXPECT_EQ(c.m_expected.substr(0, star), text.substr(0, std::min(star, text.size()))) << text;
        }
    }
}

TEST_F(ETVarSumDistinctTest, VarianceOfTheDistinctValues)
{
    const TestColumnSpec integer = AggrColumn(SQL_INTEGER);
    const TestColumnSpec decimal = AggrColumn(SQL_DECIMAL, false, 2, 5, 2);
    // The distinct values 1, 2, 3 give 2/2 = 1 for VAR and 2/3 for VAR_POP. A single distinct
    // value leaves VAR with n - 1 = 0 as divisor, hence NULL, while VAR_POP is 0. As doubles, 2^64
    // - 1 and 0 are 2^64 and 0, each 2^63 from the mean, hence 2^126. Near 1e8 the squares exceed
    // 2^53, so subtracting sums of squares in double could lose the expected 1.0.
    const struct
    {
        const char* m_sql;
        SEAggrFunctionID m_kind;
        TestColumnSpec m_column;
        std::vector<const char*> m_rows;
        vireo_int16 m_resultType;
        // Digits after the point for the DECIMAL cases: 4.666667 / 2 gives 2.333333 and 4.666667 /
        // 3 gives 1.555556 at scale 6. The SQL_DOUBLE cases pass -1.
        vireo_int16 m_scale;
        std::string m_expected;
    } cases[] = {
        { "VAR INTEGER 1, 2, 2, 3, NULL", SE_FUNCT_VAR, integer, { "1", "2", "2", "3", nullptr }, SQL_DOUBLE, -1,
          AggrDoubleText(1.0) },
        { "VAR_POP INTEGER 3, 2, 2, 1, NULL", SE_FUNCT_VAR_POP, integer, { "3", "2", "2", "1", nullptr }, SQL_DOUBLE,
          -1, AggrDoubleText(0.6666666666666666) },
        { "VAR INTEGER 5, 5, 5", SE_FUNCT_VAR, integer, { "5", "5", "5" }, SQL_DOUBLE, -1, "-" },
        { "VAR_POP INTEGER 5, 5, 5", SE_FUNCT_VAR_POP, integer, { "5", "5", "5" }, SQL_DOUBLE, -1,
          AggrDoubleText(0.0) },
        { "VAR INTEGER NULL", SE_FUNCT_VAR, integer, { nullptr }, SQL_DOUBLE, -1, "-" },
        { "VAR_POP INTEGER, no rows", SE_FUNCT_VAR_POP, integer, {}, SQL_DOUBLE, -1, "-" },
        { "VAR_POP BIGINT UNSIGNED 2^64 - 1, 0", SE_FUNCT_VAR_POP, AggrColumn(SQL_BIGINT, true),
          { "18446744073709551615", "0" }, SQL_DOUBLE, -1, AggrDoubleText(std::ldexp(1.0, 126)) },
        { "VAR DOUBLE 1e8 + 1, 1e8 + 2, 1e8 + 3", SE_FUNCT_VAR, AggrColumn(SQL_DOUBLE),
          { "100000003", "100000001", "100000002" }, SQL_DOUBLE, -1, AggrDoubleText(1.0) },
        { "VAR DECIMAL(5,2) 1.00, 2.00, 4.00, 2.00 at scale 6", SE_FUNCT_VAR, decimal,
          { "1.00", "2.00", "4.00", "2.00" }, SQL_DECIMAL, 6, "2.333333 s6" },
        { "VAR_POP DECIMAL(5,2) 1.00, 2.00, 4.00 at scale 6", SE_FUNCT_VAR_POP, decimal, { "4.00", "1.00", "2.00" },
          SQL_DECIMAL, 6, "1.555556 s6" },
        { "VAR DECIMAL(5,2) 5.00, 5.00", SE_FUNCT_VAR, decimal, { "5.00", "5.00" }, SQL_DECIMAL, 6, "-" },
        { "VAR_POP DECIMAL(5,2) 5.00, 5.00", SE_FUNCT_VAR_POP, decimal, { "5.00", "5.00" }, SQL_DECIMAL, 6,
          "0.000000 s6" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_sql);
        EXPECT_EQ(c.m_expected, VarDistinct(c.m_kind, c.m_column, c.m_rows, c.m_resultType, c.m_scale));
    }
}

TEST_F(ETVarSumDistinctTest, LabelsIdentifiersAndNodeType)
{
    // No rows are needed, as the nodes in this test are inspected but not opened or updated.
    const SqlTypeMetadata& integer = DistinctTable(AggrColumn(SQL_INTEGER), {});
    const struct
    {
        SharedPtr<ETValueExpr> m_node;
        const char* m_label;
        SEAggrFunctionID m_kind;
    } nodes[] = {
        { MakeTestSumDistinct(m_operand, integer, Context().IsCanceled(), Context()), "ETSumDistinctAggrFn",
          SE_FUNCT_SUM },
        { MakeTestVarDistinct(SE_FUNCT_VAR, m_operand, integer, 0, Context().IsCanceled(), Context()),
          "ETVarDistinctAggrFn - Sample", SE_FUNCT_VAR },
        { MakeTestVarDistinct(SE_FUNCT_VAR_POP, m_operand, integer, 0, Context().IsCanceled(), Context()),
          "ETVarDistinctAggrFn - Population", SE_FUNCT_VAR_POP },
    };
    for (const auto& n : nodes)
    {
        SCOPED_TRACE(n.m_label);
        EXPECT_EQ(n.m_label, n.m_node->GetLogString().GetAsUTF8());
        // The cast to a reference throws when the node is not an aggregate, which fails the test
        // instead of going on with a null pointer.
        ETAggregateFn& aggregate = dynamic_cast<ETAggregateFn&>(*n.m_node);
        EXPECT_EQ(n.m_kind, aggregate.GetAggregationType());
        EXPECT_EQ(SE_SET_QUANTIFIER_DISTINCT, aggregate.GetQuantifierType());
        EXPECT_EQ(ET_NT_DISTINCT_AGGREGATE_FN, aggregate.GetNodeType());
        // Compares addresses: the node's child must be the very operand it was given.
        EXPECT_EQ(m_operand.Get(), aggregate.GetChild(0));
    }
    // Replaces the scan and m_operand, so the checks on the INTEGER nodes have to be finished by
    // now. The DECIMAL operand leads to a different node class, as the labels show.
    const SqlTypeMetadata& decimal = DistinctTable(AggrColumn(SQL_DECIMAL, false, 2, 5, 2), {});
    EXPECT_EQ("ETVarDistinctExactNumAggrFn - Population",
              MakeTestVarDistinct(SE_FUNCT_VAR_POP, m_operand, decimal, 6, Context().IsCanceled(), Context())
                  ->GetLogString()
                  .GetAsUTF8());
    EXPECT_EQ("ETVarDistinctExactNumAggrFn - Sample",
              MakeTestVarDistinct(SE_FUNCT_VAR, m_operand, decimal, 6, Context().IsCanceled(), Context())
                  ->GetLogString()
                  .GetAsUTF8());
    const SqlTypeMetadata& seconds = DistinctTable(AggrColumn(SQL_INTERVAL_SECOND, false, 2, 2), {});
    EXPECT_EQ("ETSumDistinctIntervalSecondAggrFn",
              MakeTestSumDistinct(m_operand, seconds, Context().IsCanceled(), Context())->GetLogString().GetAsUTF8());
}

namespace
{
    // VAR_POP(DISTINCT x) over INTEGER that counts its computations and can
    // raise the statement's cancel flag after a chosen number of steps of
    // the walk, before the variance's own walk goes on from there.
    class CountingVarDistinct : public ETVarDistinctAggrFn<double, int>
    {
    public:
        // Passes scale 0 and true for the population form, the two values that CalculateValue
        // checks.
        CountingVarDistinct(SharedPtr<ETValueExpr> in_operand, const SqlTypeMetadata& in_metadata,
                            RURExtExecutorContext& in_context, TestSqlDataEngine& io_engine) :
            ETVarDistinctAggrFn<double, int>(in_operand, in_metadata, 0, in_context.IsCanceled(), in_context, true),
            m_engine(io_engine)
        {
        }

        int m_calculations = 0;
        // A negative value turns cancellation off, and 0 raises the flag before the first step.
        int m_cancelAfter = -1;
        // Keeps its value across calculations and is not cleared by Reset, so the test can read
        // afterwards how many steps were made.
        int m_moved = 0;

    protected:
        bool CalculateValue(double& out_value) override
        {
            // What a derived deviation reads.
            EXPECT_TRUE(m_isPopulation);
            EXPECT_EQ(0, m_resultScale);
            ++m_calculations;
            // Each step must find a value, so m_cancelAfter may not be larger than the number of
            // distinct values in the group.
            for (; m_moved < m_cancelAfter; ++m_moved)
            {
                EXPECT_TRUE(MoveToNextDistinctValue());
            }
            if (0 <= m_cancelAfter)
            {
                m_engine.GetContext().SetIsCanceled(true);
            }
            // Called after the flag is raised as well: noticing the cancellation is left to the
            // base class, whose walk continues from the position reached here.
            return ETVarDistinctAggrFn<double, int>::CalculateValue(out_value);
        }

    private:
        TestSqlDataEngine& m_engine;
    };
}

// The result is computed once per group and cached until Reset; an Update
// after it is refused; a cancellation raised while the distinct values are
// walked comes out of the read.
TEST_F(ETVarSumDistinctTest, ComputedOncePerGroupAndCanceledDuringTheWalk)
{
    const SqlTypeMetadata& type = DistinctTable(AggrColumn(SQL_INTEGER), { "1", "2", "2", "3" });
    SharedPtr<CountingVarDistinct> node(new CountingVarDistinct(m_operand, type, Context(), m_engine));
    AutoPtr<SqlTypeMetadata> doubleType = AggrResultType(SQL_DOUBLE);
    DataRequest result(*doubleType, true);
    // Reads into the same result each time, so repeated reads of one group can be compared through
    // the calculation count.
    const auto read = [&] { return AggrReadText(result, [&](DataRequest& io_r) { return node->RetrieveData(io_r); }); };
    node->Open();
    CollectGroup(*node);
    EXPECT_EQ(AggrDoubleText(2.0 / 3.0), read());
    EXPECT_EQ(AggrDoubleText(2.0 / 3.0), read());
    EXPECT_EQ(1, node->m_calculations);
    try
    {
        // The group was already read, so its value is cached and this call has to throw. Reaching
        // the next line is the failure.
        node->Update();
        ADD_FAILURE() << "an update after the result";
    }
    catch (const std::runtime_error& e)
    {
        const std::string what = e.what();
        // Compares the last 17 characters, the length of "!m_hasCachedValue". The min keeps the
        // start position from wrapping around when the message is shorter.
        EXPECT_EQ("!m_hasCachedValue", what.substr(what.size() - std::min<size_t>(what.size(), 17))) << what;
    }
    // Collecting again begins with Reset, which drops the cached value; the count of 2 shows that
    // the second result was computed anew.
    CollectGroup(*node);
    EXPECT_EQ(AggrDoubleText(2.0 / 3.0), read());
    EXPECT_EQ(2, node->m_calculations) << "Reset starts a new group";
    node->Close();

    // 100000 distinct values, the flag raised after 1000 steps.
    std::vector<std::string> texts;
    for (int i = 100000; i > 0; --i)
    {
        texts.push_back(std::to_string(i));
    }
    // The pointers are taken only once texts is complete, because a growing vector may move its
    // strings and leave earlier pointers invalid.
    std::vector<const char*> rows;
    for (const std::string& text : texts)
    {
        rows.push_back(text.c_str());
    }
    const SqlTypeMetadata& many = DistinctTable(AggrColumn(SQL_INTEGER), rows);
    SharedPtr<CountingVarDistinct> canceled(new CountingVarDistinct(m_operand, many, Context(), m_engine));
    canceled->m_cancelAfter = 1000;
    canceled->Open();
    CollectGroup(*canceled);
    // This result was already used above and is now passed to RetrieveData directly, without the
    // reading helper, so its NULL mark is cleared by hand.
    result.GetSqlData()->SetNull(false);
    try
    {
        canceled->RetrieveData(result);
        ADD_FAILURE() << "no cancellation";
    }
    catch (const SESqlEngineException& e)
    {
        // The cancellation is checked by message key, by state key and by the SQLSTATE derived
        // from it; HY008 is ODBC's state for a canceled operation.
        EXPECT_EQ("OperationCanceled", e.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8());
        EXPECT_EQ(DIAG_OPER_CANCELED, e.GetStateKey());
        EXPECT_EQ("HY008", std::string(SQLState(e.GetStateKey()).c_str()));
    }
    // Exactly the requested steps were made before the flag went up, so the cancellation came in
    // the middle of the walk.
    EXPECT_EQ(1000, canceled->m_moved);
    // Both the flag and the node's trigger are cleared before collecting again; otherwise the next
    // calculation would raise the flag once more.
    m_engine.GetContext().SetIsCanceled(false);
    canceled->m_cancelAfter = -1;
    CollectGroup(*canceled);
    result.GetSqlData()->SetNull(false);
    canceled->RetrieveData(result);
    ASSERT_FALSE(result.GetSqlData()->IsNull()) << "a new group after Reset";
    double variance = 0.0;
    // The result type is SQL_DOUBLE, so the buffer holds a double, copied out bytewise to keep the
    // full precision that a text might lose.
    std::memcpy(&variance, result.GetSqlData()->GetBuffer(), sizeof(variance));
    // The population variance of 1 to N is (N^2 - 1) / 12. For N = 3 that is 8/12 = 2/3, the value
    // expected above; for 100000 it is 833333333.25. The tolerance is relative to it.
    const double expected = (100000.0 * 100000.0 - 1.0) / 12.0;
    EXPECT_NEAR(expected, variance, 1e-12 * expected);
    canceled->Close();
}

// An output that cannot hold the result is refused before anything is
// written into it.
TEST_F(ETVarSumDistinctTest, AResultOfAnotherTypeIsRefusedUntouched)
{
    // Each case pairs a different node class with an output type that does not suit it. The last
    // two fields are the type name and source path handed to the check of the refusal.
    const struct
    {
        const char* m_name;
        TestColumnSpec m_column;
        bool m_isSum;
        vireo_int16 m_resultType;
        const char* m_typeName;
        const char* m_file;
    } cases[] = {
        { "SUM(DISTINCT x) into INTEGER", AggrColumn(SQL_INTEGER), true, SQL_INTEGER, "SQL_INTEGER",
          "Executor/ETree/Value/AggregateFunctions/ETSumDistinctAggrFn" },
        { "SUM(DISTINCT s) into INTERVAL DAY TO SECOND", AggrColumn(SQL_INTERVAL_SECOND, false, 2, 2), true,
          SQL_INTERVAL_DAY_TO_SECOND, "SQL_INTERVAL_DAY_TO_SECOND",
          "Executor/ETree/Value/AggregateFunctions/ETSumDistinctIntervalSecondAggrFn" },
        { "VAR(DISTINCT x) into DECIMAL", AggrColumn(SQL_INTEGER), false, SQL_DECIMAL, "SQL_DECIMAL",
          "Executor/ETree/Value/AggregateFunctions/ETVarDistinctAggrFn" },
        { "VAR(DISTINCT n) into DOUBLE", AggrColumn(SQL_DECIMAL, false, 2, 5, 2), false, SQL_DOUBLE, "SQL_DOUBLE",
          "Executor/ETree/Value/AggregateFunctions/ETVarDistinctExactNumAggrFn" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        // The texts "1" and "2" are used for INTEGER, DECIMAL and INTERVAL SECOND columns alike,
        // so one list of rows serves all cases.
        const SqlTypeMetadata& type = DistinctTable(c.m_column, { "1", "2" });
        SharedPtr<ETValueExpr> node =
            c.m_isSum ? MakeTestSumDistinct(m_operand, type, Context().IsCanceled(), Context())
                      : MakeTestVarDistinct(SE_FUNCT_VAR, m_operand, type, 6, Context().IsCanceled(), Context());
        node->Open();
        // Collecting is expected to succeed, since the output type first reaches the node when the
        // result is read.
        CollectGroup(*node);
        AutoPtr<SqlTypeMetadata> resultType = AggrResultType(c.m_resultType);
        DataRequest result(*resultType, true);
        ExpectResultTypeRefused(
            result, [&](DataRequest& io_r) { node->RetrieveData(io_r); }, c.m_typeName, c.m_file);
        node->Close();
    }
}
