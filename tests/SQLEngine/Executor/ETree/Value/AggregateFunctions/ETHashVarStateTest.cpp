/*
 * Drives the second-interval SUM and the variance aggregates both through their wrapper and
 * through separately held group states, and compares the results as text. Case tables carry a
 * factory for the aggregate, which AggrOverColumn receives together with the column and its rows.
 * A TestAggrStateDriver then hands out numbered states that are updated from the scan's current
 * row, spilled, merged and read. The scan is shared by all states of a case, so it must be reset
 * before a second pass and moved to a row before an update. Later tests check state layout,
 * behaviour after failures, agreement between split and single-pass folding, and derivation from
 * the variance aggregate.
 */
#include <cmath>
#include <cstring>
#include <functional>
#include <typeinfo>
#include <limits>
#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETree/Value/ETHashAggregateTestSupport.h"
#include "SQLEngine/Executor/ETree/Value/ETExtremeCharAllocator.h"
#include "Support/SupportException.h"
#include "support/TestSqlDataEngine/TestVarSumMembers.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using namespace EngineTestHelpers;
using namespace Vireo::Support;

// SUM over second intervals and VAR / VAR_POP in the hash design: the
// states driven as the hash-aggregation store drives them (byte copies to
// start a group, updates, merges apart and in place, spills), and read out.
namespace
{
    // The member under test over x of T, built as the factory would.
    typedef std::function<AutoPtr<ETHashAggregateFn>(const SqlTypeMetadata&)> VarSumMake;

    // Hands back a factory instead of an aggregate, so a case table can be filled before the
    // column's metadata is at hand.
    VarSumMake SumSeconds()
    {
        return [](const SqlTypeMetadata& in_type) { return MakeTestHashSumIntervalSecond(in_type); };
    }

    // The kind is captured by value because the returned function is called after this one has
    // ended.
    VarSumMake Var(SEAggrFunctionID in_kind)
    {
        return [in_kind](const SqlTypeMetadata& in_type) { return MakeTestHashVar(in_kind, in_type); };
    }

    class ETHashVarStateTest : public ::testing::Test
    {
    protected:
        TestSqlDataEngine m_engine;
        LentDataFactory m_dataFactory;
    };

    // One statement for ExpectVarSumCases, which evaluates it twice, in the wrapper's state and in
    // a group state, against the same expected text.
    struct VarSumCase
    {
        std::string m_sql;
        VarSumMake m_make;
        TestColumnSpec m_argument;
        // Just pointers: text that is not a literal, such as max64 below, has to outlive the call
        // that uses the table.
        std::vector<const char*> m_rows;
        vireo_int16 m_resultType;
        // Leading precision of the result, which may be smaller than the argument's; that is how a
        // sum that folds well can still fail when it is read.
        vireo_int32 m_leading;
        vireo_int16 m_scale;
        std::string m_expected;
    };

    // Folds the rows one by one in the wrapper's state and reads it; the
    // same rows in a store-started group state, spilled halfway, read the
    // same.
    void ExpectVarSumCases(const std::vector<VarSumCase>& in_cases)
    {
        for (const VarSumCase& c : in_cases)
        {
            SCOPED_TRACE(c.m_sql);
            AggrOverColumn aggregate(c.m_argument, c.m_rows, c.m_make);
            // An interval result has the argument's fractional precision.
            AutoPtr<SqlTypeMetadata> type =
                AggrResultType(c.m_resultType, c.m_leading,
                               (SQL_DOUBLE == c.m_resultType) || (SQL_DECIMAL == c.m_resultType) ? -1
                                                                                                  : c.m_argument.m_precision,
                               c.m_scale);
            // Both readings of a case go into this one request, so the second has to replace
            // whatever the first left there, NULL included.
            DataRequest result(*type, true);
            const std::string folded = aggregate.FoldAll();
            // Text from FoldAll means that folding failed; only an empty one allows the state to
            // be read.
            EXPECT_EQ(c.m_expected, folded.empty() ? aggregate.WrapperResult(result) : folded);

            // From the wrapper's state as constructed.
            aggregate.m_wrapper->Reset();
            // Made after the reset, since new states start from the wrapper's state; rows folded
            // above would otherwise be counted again in the group.
            TestAggrStateDriver driver(*aggregate.m_wrapper);
            const size_t group = driver.NewState();
            // FoldAll has already run through the rows, so the scan must go back to the start for
            // the second pass.
            aggregate.m_scan->Reset();
            std::string error;
            try
            {
                // An error in any row leaves the loop, and the group is then not read. With no
                // rows the body does not run, and the untouched state is read as it was started.
                for (size_t row = 0; aggregate.m_scan->Move(NEXT_ROW); ++row)
                {
                    driver.Update(group);
                    // The spill follows the row whose index is half the count, rounded down: for
                    // four rows after the third, for three after the second, and for one or two
                    // after the last, where the state goes straight from spilling to reading.
                    if (row == c.m_rows.size() / 2)
                    {
                        driver.Spill(group);
                    }
                }
            }
            catch (const ErrorException& e)
            {
                error = AggrErrorText(e);
            }
            EXPECT_EQ(c.m_expected,
                      error.empty() ? AggrReadText(result, [&](DataRequest& io_r) { return driver.Read(group, io_r); })
                                    : error);
        }
    }

    std::string VarDouble(double in_value)
    {
        return AggrDoubleText(in_value);
    }
}

TEST_F(ETHashVarStateTest, SumOverSecondIntervals)
{
    // The two columns differ in leading and fractional precision: SECOND(2,2) shows carrying out
    // of the fraction, and DAY(3) TO SECOND(0) admits a sum of 100 days.
    const TestColumnSpec second2 = AggrColumn(SQL_INTERVAL_SECOND, false, 2, 2);
    const TestColumnSpec daySecond0 = AggrColumn(SQL_INTERVAL_DAY_TO_SECOND, false, 3, 0);
    // Sums carry across all fields: 1:59.5 plus 0:00.5 is 2:00.0, and -3600.001 plus 3599.999
    // seconds leaves -0.002. There are two kinds of range error. Sixty and forty days fold without
    // complaint and are refused on reading into DAY(2), while DAY(3) takes 100. The seconds
    // 999999999 + 1 already fail while being added, whatever the result type.
    ExpectVarSumCases({
        { "SELECT SUM(x) FROM T -- SECOND(2,2) 1.50, -2.25", SumSeconds(), second2, { "1.50", "-2.25" },
          SQL_INTERVAL_SECOND, 2, -1, "-0.75" },
        { "SELECT SUM(x) FROM T -- SECOND(2,2) 0.60, NULL, 0.70: the fraction carries", SumSeconds(), second2,
          { "0.60", nullptr, "0.70" }, SQL_INTERVAL_SECOND, 2, -1, "1.30" },
        { "SELECT SUM(x) FROM T -- SECOND(2,2) 5, -5: zero, not negative", SumSeconds(), second2, { "5", "-5" },
          SQL_INTERVAL_SECOND, 2, -1, "0.00" },
        { "SELECT SUM(x) FROM T -- SECOND(2,2) NULL, NULL", SumSeconds(), second2, { nullptr, nullptr },
          SQL_INTERVAL_SECOND, 2, -1, "-" },
        { "SELECT SUM(x) FROM T -- SECOND(2,2), no rows", SumSeconds(), second2, {}, SQL_INTERVAL_SECOND, 2, -1, "-" },
        { "SELECT SUM(x) FROM T -- DAY TO SECOND 1 23:59:59, 0 00:00:01", SumSeconds(), daySecond0,
          { "1 23:59:59", "0 00:00:01" }, SQL_INTERVAL_DAY_TO_SECOND, 2, -1, "2 00:00:00" },
        { "SELECT SUM(x) FROM T -- DAY(3) TO SECOND 60 days, 40 days into DAY(2)", SumSeconds(), daySecond0,
          { "60 00:00:00", "40 00:00:00" }, SQL_INTERVAL_DAY_TO_SECOND, 2, -1,
          "error 22015 LeadingPrecisionExceeded(2)" },
        { "SELECT SUM(x) FROM T -- DAY(3) TO SECOND 60 days, 40 days into DAY(3)", SumSeconds(), daySecond0,
          { "60 00:00:00", "40 00:00:00" }, SQL_INTERVAL_DAY_TO_SECOND, 3, -1, "100 00:00:00" },
        { "SELECT SUM(x) FROM T -- HOUR TO SECOND(3) -1:00:00.001, 0:59:59.999", SumSeconds(),
          AggrColumn(SQL_INTERVAL_HOUR_TO_SECOND, false, 2, 3), { "-1:00:00.001", "0:59:59.999" },
          SQL_INTERVAL_HOUR_TO_SECOND, 2, -1, "-0:00:00.002" },
        { "SELECT SUM(x) FROM T -- MINUTE TO SECOND(1) 1:59.5, 0:00.5", SumSeconds(),
          AggrColumn(SQL_INTERVAL_MINUTE_TO_SECOND, false, 2, 1), { "1:59.5", "0:00.5" },
          SQL_INTERVAL_MINUTE_TO_SECOND, 2, -1, "2:00.0" },
        { "SELECT SUM(x) FROM T -- SECOND(9,0) 999999999, 1: out of range", SumSeconds(),
          AggrColumn(SQL_INTERVAL_SECOND, false, 9, 0), { "999999999", "1" }, SQL_INTERVAL_SECOND, 9, -1,
          "error 22007 InvalidSecondIntervalValue(1000000000)" },
    });
}

// VAR divides the sum of squared deviations by n - 1 and VAR_POP by n, with NULL rows left out of
// n. For 1, 2, 3, 4 the mean is 2.5 and the squares sum to 5, giving 5 / 3 and 1.25. A single
// value makes n - 1 zero, so VAR is NULL while VAR_POP is 0; with no values both are NULL.
TEST_F(ETHashVarStateTest, VarianceSampleAndPopulation)
{
    const TestColumnSpec integer = AggrColumn(SQL_INTEGER);
    const TestColumnSpec decimal = AggrColumn(SQL_DECIMAL, false, 2, 5, 2);
    // A named string, because the table below stores its c_str() and reads it during the call.
    const std::string max64 = "18446744073709551615";
    // For TINYINT -128 and 127 the distance is 255, so VAR is 255 * 255 / 2 = 32512.5. The DECIMAL
    // rows 1.00, 2.00, 4.00 have squares summing to 14 / 3: VAR is 7 / 3, shown at scale 13 or 6,
    // and VAR_POP is 14 / 9, rounded at scale 6 to 1.555556.
    ExpectVarSumCases({
        { "SELECT VAR(x) FROM T -- 1, 2, 3, 4", Var(SE_FUNCT_VAR), integer, { "1", "2", "3", "4" }, SQL_DOUBLE, 2, -1,
          VarDouble(5.0 / 3.0) },
        { "SELECT VAR_POP(x) FROM T -- 1, 2, 3, 4", Var(SE_FUNCT_VAR_POP), integer, { "1", "2", "3", "4" }, SQL_DOUBLE,
          2, -1, VarDouble(1.25) },
        { "SELECT VAR(x) FROM T -- 1, NULL, 3", Var(SE_FUNCT_VAR), integer, { "1", nullptr, "3" }, SQL_DOUBLE, 2, -1,
          VarDouble(2.0) },
        { "SELECT VAR(x) FROM T -- 7", Var(SE_FUNCT_VAR), integer, { "7" }, SQL_DOUBLE, 2, -1, "-" },
        { "SELECT VAR_POP(x) FROM T -- 7", Var(SE_FUNCT_VAR_POP), integer, { "7" }, SQL_DOUBLE, 2, -1, VarDouble(0.0) },
        { "SELECT VAR_POP(x) FROM T -- NULL", Var(SE_FUNCT_VAR_POP), integer, { nullptr }, SQL_DOUBLE, 2, -1, "-" },
        { "SELECT VAR(x) FROM T -- no rows", Var(SE_FUNCT_VAR), integer, {}, SQL_DOUBLE, 2, -1, "-" },
        // Entered as 2^64, not as -1: the mean is 2^63, VAR_POP 2^126.
        { "SELECT VAR_POP(x) FROM T -- BIGINT UNSIGNED 2^64 - 1, 0", Var(SE_FUNCT_VAR_POP),
          AggrColumn(SQL_BIGINT, true), { max64.c_str(), "0" }, SQL_DOUBLE, 2, -1, VarDouble(std::ldexp(1.0, 126)) },
        // Deviations from the running mean: no cancellation of 1e16-sized
        // sums.
        { "SELECT VAR(x) FROM T -- DOUBLE 1e8 + 1, 1e8 + 2, 1e8 + 3", Var(SE_FUNCT_VAR), AggrColumn(SQL_DOUBLE),
          { "100000001", "100000002", "100000003" }, SQL_DOUBLE, 2, -1, VarDouble(1.0) },
        { "SELECT VAR(x) FROM T -- REAL 0.5, 1.5", Var(SE_FUNCT_VAR), AggrColumn(SQL_REAL), { "0.5", "1.5" }, SQL_DOUBLE,
          2, -1, VarDouble(0.5) },
        { "SELECT VAR(x) FROM T -- TINYINT -128, 127", Var(SE_FUNCT_VAR), AggrColumn(SQL_TINYINT), { "-128", "127" },
          SQL_DOUBLE, 2, -1, VarDouble(32512.5) },
        { "SELECT VAR(n) FROM T -- DECIMAL(5,2) 1.00, 2.00, 4.00 into scale 13", Var(SE_FUNCT_VAR), decimal,
          { "1.00", "2.00", "4.00" }, SQL_DECIMAL, 2, 13, "2.3333333333333 s13" },
        { "SELECT VAR(n) FROM T -- DECIMAL(5,2) 1.00, 2.00, 4.00 into scale 6", Var(SE_FUNCT_VAR), decimal,
          { "1.00", "2.00", "4.00" }, SQL_DECIMAL, 2, 6, "2.333333 s6" },
        { "SELECT VAR_POP(n) FROM T -- DECIMAL(5,2) 1.00, 2.00, 4.00 into scale 6", Var(SE_FUNCT_VAR_POP), decimal,
          { "1.00", "2.00", "4.00" }, SQL_DECIMAL, 2, 6, "1.555556 s6" },
        { "SELECT VAR(n) FROM T -- DECIMAL(5,2) 2.00", Var(SE_FUNCT_VAR), decimal, { "2.00" }, SQL_DECIMAL, 2, 6, "-" },
        { "SELECT VAR_POP(n) FROM T -- DECIMAL(5,2) NULL", Var(SE_FUNCT_VAR_POP), decimal, { nullptr }, SQL_DECIMAL, 2,
          6, "-" },
    });
}

// Merges read both inputs before writing: a result apart and the left
// input as the result give the same; empty inputs merge as nothing.
TEST_F(ETHashVarStateTest, MergesApartAndInPlace)
{
    // By hand, {1, 2} and {3, 4} each have squares summing to 0.5 around means 1.5 and 3.5.
    // Joining them adds 2 * 2 * 2 * 2 / 4 = 4 for the distance between the means, so the total is
    // 5, the same as for the four rows folded in one pass.
    const struct
    {
        const char* m_sql;
        VarSumMake m_make;
        TestColumnSpec m_argument;
        std::vector<const char*> m_rows;
        // One entry for each row, saying which state receives it: 0 the left, 1 the right, -1
        // neither. A NULL row sent to a state leaves it empty, as in the last case.
        std::vector<int> m_targets;
        vireo_int16 m_resultType;
        vireo_int16 m_scale;
        std::string m_expected;
    } cases[] = {
        { "VAR(x) of {1, 2} and {3, 4}", Var(SE_FUNCT_VAR), AggrColumn(SQL_INTEGER), { "1", "2", "3", "4" },
          { 0, 0, 1, 1 }, SQL_DOUBLE, -1, VarDouble(5.0 / 3.0) },
        { "VAR_POP(x) of {1, 2} and {3, 4}", Var(SE_FUNCT_VAR_POP), AggrColumn(SQL_INTEGER), { "1", "2", "3", "4" },
          { 0, 0, 1, 1 }, SQL_DOUBLE, -1, VarDouble(1.25) },
        { "VAR_POP(x) of {} and {3}", Var(SE_FUNCT_VAR_POP), AggrColumn(SQL_INTEGER), { "3" }, { 1 }, SQL_DOUBLE, -1,
          VarDouble(0.0) },
        { "VAR(x) of {} and {}", Var(SE_FUNCT_VAR), AggrColumn(SQL_INTEGER), { "3" }, { -1 }, SQL_DOUBLE, -1, "-" },
        { "VAR(n) of {1.00, 2.00} and {4.00}", Var(SE_FUNCT_VAR), AggrColumn(SQL_DECIMAL, false, 2, 5, 2),
          { "1.00", "2.00", "4.00" }, { 0, 0, 1 }, SQL_DECIMAL, 6, "2.333333 s6" },
        { "VAR_POP(n) of {} and {}", Var(SE_FUNCT_VAR_POP), AggrColumn(SQL_DECIMAL, false, 2, 5, 2), {}, {},
          SQL_DECIMAL, 6, "-" },
        { "SUM(s) of {} and {3 s}", SumSeconds(), AggrColumn(SQL_INTERVAL_SECOND, false, 2, 2), { "3.00" }, { 1 },
          SQL_INTERVAL_SECOND, -1, "3.00" },
        { "SUM(s) of {0.60} and {0.70}", SumSeconds(), AggrColumn(SQL_INTERVAL_SECOND, false, 2, 2), { "0.60", "0.70" },
          { 0, 1 }, SQL_INTERVAL_SECOND, -1, "1.30" },
        { "SUM(s) of {} and {}", SumSeconds(), AggrColumn(SQL_INTERVAL_SECOND, false, 2, 2), { nullptr }, { 0 },
          SQL_INTERVAL_SECOND, -1, "-" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_sql);
        AggrOverColumn aggregate(c.m_argument, c.m_rows, c.m_make);
        AutoPtr<SqlTypeMetadata> type = AggrResultType(c.m_resultType, 2, c.m_argument.m_precision, c.m_scale);
        DataRequest result(*type, true);
        TestAggrStateDriver driver(*aggregate.m_wrapper);
        // The order of creation matters: the left state comes first and the right second, matching
        // the numbers 0 and 1 in m_targets.
        const size_t left = driver.NewState();
        const size_t right = driver.NewState();
        const size_t apart = driver.NewState();
        FoldRowsIntoStates(aggregate, driver, c.m_targets);
        // Merging apart goes first because the later merge overwrites the left state. It also has
        // to leave both inputs as they were, or the second merge would give another result.
        driver.MergeApart(left, right, apart);
        EXPECT_EQ(c.m_expected, DriverStateText(driver, apart, result)) << "apart";
        // Spilling the left state here makes the merge in place run on a state that has been
        // through a spill, unlike the merge apart.
        driver.Spill(left);
        driver.MergeInPlace(left, right);
        EXPECT_EQ(c.m_expected, DriverStateText(driver, left, result)) << "in place";
        // A reader that did its division inside the state, for instance, would pass the first
        // reading and fail this one.
        EXPECT_EQ(c.m_expected, DriverStateText(driver, left, result)) << "reading changes nothing";
    }
}

// The states are plain bytes laid out as reported: a state placed at just
// its reported alignment inside a larger buffer works, and a group started
// as a byte copy of the constructed state is empty.
TEST_F(ETHashVarStateTest, StatesAreBytesAtTheirReportedLayout)
{
    const struct
    {
        const char* m_name;
        VarSumMake m_make;
        TestColumnSpec m_argument;
        const char* m_label;
        vireo_int16 m_resultType;
        // What the state reads after the single row 7: NULL for a sample variance, zero for a
        // population variance, and the value itself for the sum, where 7 means seven days.
        std::string m_oneValue;
    } members[] = {
        { "VAR(DOUBLE)", Var(SE_FUNCT_VAR), AggrColumn(SQL_DOUBLE), "ETVarAggrFn - Sample", SQL_DOUBLE, "-" },
        { "VAR_POP(BIGINT)", Var(SE_FUNCT_VAR_POP), AggrColumn(SQL_BIGINT), "ETVarAggrFn - Population", SQL_DOUBLE,
          VarDouble(0.0) },
        { "VAR_POP(DECIMAL)", Var(SE_FUNCT_VAR_POP), AggrColumn(SQL_DECIMAL, false, 2, 5, 2), "ETVarAggrFn - Population",
          SQL_DECIMAL, "0.00 s2" },
        { "SUM(DAY TO SECOND)", SumSeconds(), AggrColumn(SQL_INTERVAL_DAY_TO_SECOND, false, 2, 2),
          "ETSumIntervalSecondHashAggrFn", SQL_INTERVAL_DAY_TO_SECOND, "7 00:00:00.00" },
    };
    for (const auto& m : members)
    {
        SCOPED_TRACE(m.m_name);
        AggrOverColumn aggregate(m.m_argument, { "7" }, m.m_make);
        ETHashAggrFnWrapper& wrapper = *aggregate.m_wrapper;
        const ETHashAggregateFn& member = wrapper.GetAggrFn();
        EXPECT_EQ(m.m_label, wrapper.GetLogString().GetAsUTF8());
        // A state with parts of variable length outside the record could not be started by the
        // plain memcpy used below.
        EXPECT_FALSE(member.HasVarLengState());
        const vireo_uint32 alignment = member.GetStateAlignment();
        const vireo_uint32 size = member.GetStateSize();
        // Tested first because zero would pass the power-of-two check and then be used as a
        // divisor.
        ASSERT_NE(0u, alignment);
        // A power of two shares no bit with the number below it: 8 & 7 is 0, whereas 6 & 5 is 4.
        EXPECT_EQ(0u, alignment & (alignment - 1)) << "a power of two";
        // States packed one after another stay aligned only if the size is a multiple of the
        // alignment.
        EXPECT_EQ(0u, size % alignment);
        // Keeps the state and the byte after it well inside the 512-byte buffer, so the guard
        // reads at the end stay in bounds.
        ASSERT_LE(alignment + size, 384u);

        alignas(16) unsigned char buffer[512];
        // Fills the surroundings with a known pattern for the guard checks, and makes sure that
        // the state does not start out as zeroes by chance.
        std::memset(buffer, 0xA5, sizeof(buffer));
        // The buffer starts on a multiple of 16, so an offset of 8 gives an address divisible by 8
        // but not by 16: the state gets the alignment it reported and no more.
        void* const state = buffer + alignment;
        std::memcpy(state, wrapper.GetState(), size);
        ETExtremeCharAllocator allocator;
        AutoPtr<SqlTypeMetadata> type = AggrResultType(m.m_resultType, 2, 2, 2);
        DataRequest result(*type, true);
        ETHashAggregateFn::AggrFnStateManager& manager = wrapper.GetStateManager();
        // Reads the state as it is at the moment of the call, so the same lambda serves the
        // copied, the updated and the reset state.
        const auto read = [&] {
            return AggrReadText(result, [&](DataRequest& io_r) {
                return manager.RetrieveDataFromState(allocator, io_r, state);
            });
        };
        EXPECT_EQ("-", read()) << "a copied empty state";
        aggregate.m_scan->Reset();
        // The updater is given no value; it takes the argument from the scan's current row, so the
        // scan must stand on one before UpdateState.
        ASSERT_TRUE(aggregate.m_scan->Move(NEXT_ROW));
        wrapper.GetStateUpdater().UpdateState(allocator, state);
        EXPECT_EQ(m.m_oneValue, read());
        manager.ResetState(allocator, state);
        EXPECT_EQ("-", read());
        // One byte on either side is checked, after the copy, update, reads and reset have all had
        // their chance to overrun.
        EXPECT_EQ(0xA5, buffer[alignment + size]) << "nothing written past the state";
        EXPECT_EQ(0xA5, buffer[alignment - 1]) << "nothing written before it";
    }
}

// Every state operation tests its pointers first, naming the parameter; a
// merge tests left, right, then result. DestroyState never throws: a null
// state ends the process.
TEST_F(ETHashVarStateTest, NullStatePointersAreNamed)
{
    // One member for each kind of state: variance in double, variance in exact arithmetic, and the
    // interval sum.
    const struct
    {
        const char* m_name;
        VarSumMake m_make;
        TestColumnSpec m_argument;
    } members[] = {
        { "VAR(INTEGER)", Var(SE_FUNCT_VAR), AggrColumn(SQL_INTEGER) },
        { "VAR(DECIMAL)", Var(SE_FUNCT_VAR), AggrColumn(SQL_DECIMAL, false, 2, 5, 2) },
        { "SUM(SECOND)", SumSeconds(), AggrColumn(SQL_INTERVAL_SECOND, false, 2, 2) },
    };
    for (const auto& m : members)
    {
        SCOPED_TRACE(m.m_name);
        AggrOverColumn aggregate(m.m_argument, { nullptr }, m.m_make);
        ExpectNullStatesNamed(aggregate);
    }
}

// A failing addition keeps the previous sum; the state still holds a value.
TEST_F(ETHashVarStateTest, AnOutOfRangeSumKeepsThePreviousOne)
{
    // The rows are chosen so that each wrong outcome shows. 999999999 + 1 needs ten digits and
    // fails. If the failed sum had been kept, adding -9 would give 999999991, and if the state had
    // been emptied, -9; the right answer is 999999990.
    AggrOverColumn aggregate(AggrColumn(SQL_INTERVAL_SECOND, false, 9, 0), { "999999999", "1", "-9" }, SumSeconds());
    AutoPtr<SqlTypeMetadata> type = AggrResultType(SQL_INTERVAL_SECOND, 9, 0);
    DataRequest result(*type, true);
    TestAggrStateDriver driver(*aggregate.m_wrapper);
    const size_t group = driver.NewState();
    aggregate.m_scan->Reset();
    ASSERT_TRUE(aggregate.m_scan->Move(NEXT_ROW));
    driver.Update(group);
    ASSERT_TRUE(aggregate.m_scan->Move(NEXT_ROW));
    // The scan already stands on the row that fails, and the next Move goes on to -9, so the same
    // state is used again after the exception.
    EXPECT_THROW(driver.Update(group), SupportException);
    EXPECT_EQ("999999999", DriverStateText(driver, group, result));
    ASSERT_TRUE(aggregate.m_scan->Move(NEXT_ROW));
    driver.Update(group);
    EXPECT_EQ("999999990", DriverStateText(driver, group, result));

    // A failing merge leaves the result (here the left input) as it was.
    const size_t other = driver.NewState();
    aggregate.m_scan->Reset();
    ASSERT_TRUE(aggregate.m_scan->Move(NEXT_ROW));
    driver.Update(other);
    EXPECT_THROW(driver.MergeInPlace(group, other), SupportException);
    EXPECT_EQ("999999990", DriverStateText(driver, group, result));
}

// An output that cannot hold the result is refused before anything is
// written into it.
TEST_F(ETHashVarStateTest, AResultOfAnotherTypeIsRefusedUntouched)
{
    const struct
    {
        const char* m_name;
        VarSumMake m_make;
        TestColumnSpec m_argument;
        vireo_int16 m_resultType;
        // The type name and the source path are both handed to ExpectResultTypeRefused as what the
        // refusal has to mention.
        const char* m_typeName;
        const char* m_file;
    } cases[] = {
        { "VAR(DECIMAL) into DOUBLE", Var(SE_FUNCT_VAR), AggrColumn(SQL_DECIMAL, false, 2, 5, 2), SQL_DOUBLE,
          "SQL_DOUBLE", "Executor/ETree/Value/AggregateFunctions/ETVarHashAggrFn" },
        { "VAR(INTEGER) into INTEGER", Var(SE_FUNCT_VAR), AggrColumn(SQL_INTEGER), SQL_INTEGER, "SQL_INTEGER",
          "Executor/ETree/Value/AggregateFunctions/ETVarHashAggrFn" },
        { "SUM(SECOND) into DAY TO SECOND", SumSeconds(), AggrColumn(SQL_INTERVAL_SECOND, false, 2, 2),
          SQL_INTERVAL_DAY_TO_SECOND, "SQL_INTERVAL_DAY_TO_SECOND",
          "Executor/ETree/Value/AggregateFunctions/ETSumIntervalSecondHashAggrFn" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        // Two rows give every case, VAR included, a result that is not NULL, so there is a value
        // that could have been written to the output.
        AggrOverColumn aggregate(c.m_argument, { "1", "2" }, c.m_make);
        // Folding must succeed, which places the refusal in the reading and not in an earlier
        // step.
        EXPECT_EQ("", aggregate.FoldAll());
        AutoPtr<SqlTypeMetadata> type = AggrResultType(c.m_resultType);
        DataRequest result(*type, true);
        ExpectResultTypeRefused(
            result, [&](DataRequest& io_r) { aggregate.m_wrapper->RetrieveData(io_r); }, c.m_typeName, c.m_file);
    }
}

namespace
{
    std::string VarRandomDouble(std::mt19937& io_random)
    {
        std::uniform_real_distribution<double> value(-1.0e6, 1.0e6);
        char text[64];
        // Seventeen significant digits are enough for any double to come back unchanged from its
        // text.
        std::snprintf(text, sizeof(text), "%.17g", value(io_random));
        return text;
    }

    // Over the whole range, the extremes near 2^63 among them: the squares
    // pass any integer, and the spread keeps the double form well
    // conditioned.
    std::string VarRandomBigint(std::mt19937& io_random)
    {
        // About one value in eight is an extreme, split evenly between the largest and the
        // smallest; the rest are spread evenly over the type.
        if (0 == io_random() % 8)
        {
            return (0 == io_random() % 2) ? "9223372036854775807" : "-9223372036854775808";
        }
        std::uniform_int_distribution<long long> value(std::numeric_limits<long long>::min(),
                                                       std::numeric_limits<long long>::max());
        return std::to_string(value(io_random));
    }

    std::string VarRandomDecimal(std::mt19937& io_random)
    {
        // Sixteen whole digits and the four of the fraction fill DECIMAL(20,4) exactly. The bounds
        // also make it possible to negate the whole part without overflow.
        std::uniform_int_distribution<long long> whole(-9999999999999999LL, 9999999999999999LL);
        std::uniform_int_distribution<int> fraction(0, 9999);
        const long long w = whole(io_random);
        char text[64];
        std::snprintf(text, sizeof(text), "%s%lld.%04d", (w < 0) ? "-" : "", (w < 0) ? -w : w, fraction(io_random));
        return text;
    }

    // The double a request holds.
    double VarDoubleOf(DataRequest& io_request)
    {
        // Copying the bytes asks nothing of the buffer's alignment. The request must hold a double
        // that is not NULL, which is not checked here; the caller compares the texts with "-"
        // first.
        double value = 0.0;
        std::memcpy(&value, io_request.GetSqlData()->GetBuffer(), sizeof(value));
        return value;
    }
}

// The rows cut into k random partitions, some spilled, merged in random
// order with the result apart or in place, give what one pass gives: within
// 1e-12 relative in double, exactly in exact arithmetic.
TEST_F(ETHashVarStateTest, SplitMergeInvariance)
{
    const struct
    {
        const char* m_type;
        TestColumnSpec m_argument;
        // Draws one row's value as text, so that every type enters through the same kind of
        // column.
        std::string (*m_value)(std::mt19937&);
        vireo_int16 m_resultType;
        vireo_int16 m_scale;
    } members[] = {
        { "DOUBLE", AggrColumn(SQL_DOUBLE), VarRandomDouble, SQL_DOUBLE, -1 },
        { "BIGINT up to 2^63", AggrColumn(SQL_BIGINT), VarRandomBigint, SQL_DOUBLE, -1 },
        { "DECIMAL(20,4)", AggrColumn(SQL_DECIMAL, false, 2, 20, 4), VarRandomDecimal, SQL_DECIMAL, 15 },
    };
    for (const auto& member : members)
    {
        for (const SEAggrFunctionID kind : { SE_FUNCT_VAR, SE_FUNCT_VAR_POP })
        {
            // Twelve seeds for two functions and three types make 72 runs. The trace names the
            // type, function and seed, which is enough to repeat one with the same standard
            // library.
            for (unsigned int seed = 1; seed <= 12; ++seed)
            {
                SCOPED_TRACE(std::string((SE_FUNCT_VAR == kind) ? "VAR " : "VAR_POP ") + member.m_type + ", seed " +
                             std::to_string(seed));
                std::mt19937 random(seed);
                // All texts are collected before any pointer is taken. Growing the vector moves
                // its strings, and the c_str() of a short string would then point to storage that
                // is gone.
                std::vector<std::string> texts;
                const int count = std::uniform_int_distribution<int>(2, 300)(random);
                for (int i = 0; i < count; ++i)
                {
                    texts.push_back(member.m_value(random));
                }
                std::vector<const char*> rows;
                for (const std::string& text : texts)
                {
                    // About one row in nine is NULL. Its text stays unused.
                    rows.push_back((0 == random() % 9) ? nullptr : text.c_str());
                }
                AggrOverColumn aggregate(member.m_argument, rows, Var(kind));
                TestAggrStateDriver driver(*aggregate.m_wrapper);
                const size_t whole = driver.NewState();
                // With k = 1 nothing is merged, and the single part must equal the whole. With few
                // rows some parts may stay empty, which brings merges with empty states into the
                // test.
                const int k = std::uniform_int_distribution<int>(1, 6)(random);
                std::vector<size_t> parts;
                for (int p = 0; p < k; ++p)
                {
                    parts.push_back(driver.NewState());
                }
                aggregate.m_scan->Reset();
                // Each row goes to the whole state and to one part from the same scan position, so
                // the parts together always hold just what the whole holds.
                while (aggregate.m_scan->Move(NEXT_ROW))
                {
                    driver.Update(whole);
                    driver.Update(parts[random() % parts.size()]);
                }
                std::shuffle(parts.begin(), parts.end(), random);
                // Every pass removes one part and keeps its rows in another, so k parts need k - 1
                // merges and the last one covers all rows.
                while (parts.size() > 1)
                {
                    const size_t right = parts.back();
                    parts.pop_back();
                    // Drawn after the right state has been taken out, so a state is not merged
                    // with itself; more than one part was there, so at least one is left to choose
                    // from.
                    const size_t left = parts[random() % parts.size()];
                    if (0 == random() % 3)
                    {
                        driver.Spill(left);
                    }
                    if (0 == random() % 2)
                    {
                        driver.MergeInPlace(left, right);
                    }
                    else
                    {
                        const size_t result = driver.NewState();
                        driver.MergeApart(left, right, result);
                        // The new state takes the left one's place in the list. The old left state
                        // must not be merged again, or its rows would count twice.
                        std::replace(parts.begin(), parts.end(), left, result);
                    }
                }
                AutoPtr<SqlTypeMetadata> type = AggrResultType(member.m_resultType, 2, -1, member.m_scale);
                DataRequest onePass(*type, true);
                DataRequest merged(*type, true);
                const std::string onePassText = DriverStateText(driver, whole, onePass);
                const std::string mergedText = DriverStateText(driver, parts[0], merged);
                // Exact results, and a one-pass result of NULL, have to agree to the last
                // character. Only doubles that are not NULL go on to the comparison with a
                // tolerance.
                if ((SQL_DOUBLE != member.m_resultType) || ("-" == onePassText))
                {
                    EXPECT_EQ(onePassText, mergedText);
                    continue;
                }
                // Stops here if the merged result is NULL, since VarDoubleOf would read a buffer
                // that holds no result.
                ASSERT_NE("-", mergedText);
                const double expected = VarDoubleOf(onePass);
                // The tolerance grows with the value: a variance near 3e11 may differ by 0.3. When
                // the one-pass variance is 0 the tolerance is 0 as well, so the merged one must
                // match exactly.
                EXPECT_NEAR(expected, VarDoubleOf(merged), 1e-12 * std::fabs(expected)) << onePassText;
            }
        }
    }
}

namespace
{
    // The caller names F and State explicitly. F is then a plain class, so in_aggregate binds to a
    // temporary that lives until the call returns.
    template <typename F, typename State>
    void ExpectVarSumLayout(const SqlTypeMetadata& in_type, SEAggrFunctionID in_kind, F&& in_aggregate,
                            vireo_uint32 in_alignment)
    {
        EXPECT_EQ(in_alignment, in_aggregate.GetStateAlignment()) << typeid(F).name();
        EXPECT_EQ(static_cast<vireo_uint32>(sizeof(State)), in_aggregate.GetStateSize()) << typeid(F).name();
        EXPECT_EQ(in_kind, in_aggregate.GetAggregationType());
        EXPECT_EQ(SE_SET_QUANTIFIER_ALL, in_aggregate.GetQuantifierType());
        EXPECT_FALSE(in_aggregate.HasVarLengState());
        // Compares addresses, not contents: the member refers to the caller's metadata and keeps
        // no copy, so the metadata must outlive it.
        EXPECT_EQ(&in_type, in_aggregate.GetMetadata());
    }

    // The function kind and the population flag are separate constructor arguments; the last two
    // checks show that IsPopulation follows the flag given.
    template <typename R, typename A>
    void ExpectVarMemberLayout(const SqlTypeMetadata& in_type)
    {
        typedef ETVarHashAggrFn<R, A> Member;
        ExpectVarSumLayout<Member, typename Member::VarAggrFnState>(
            in_type, SE_FUNCT_VAR_POP, Member(in_type, SE_FUNCT_VAR_POP, SE_SET_QUANTIFIER_ALL, true),
            static_cast<vireo_uint32>(alignof(typename Member::VarAggrFnState)));
        EXPECT_TRUE(Member(in_type, SE_FUNCT_VAR_POP, SE_SET_QUANTIFIER_ALL, true).IsPopulation());
        EXPECT_FALSE(Member(in_type, SE_FUNCT_VAR, SE_SET_QUANTIFIER_ALL, false).IsPopulation());
    }

    // Expects the alignment reported by the type's metadata, unlike the variance helper, which
    // takes alignof the state record.
    template <typename T>
    void ExpectSumSecondsLayout(const SqlTypeMetadata& in_type)
    {
        typedef ETSumIntervalSecondHashAggrFn<T, T> Member;
        ExpectVarSumLayout<Member, typename Member::State>(in_type, SE_FUNCT_SUM,
                                                           Member(in_type, SE_FUNCT_SUM, SE_SET_QUANTIFIER_ALL),
                                                           in_type.GetAlignment());
    }
}

// Size and alignment are the record's as the platform lays it out (the
// interval SUM's alignment the argument type's), whatever the width of the
// build.
TEST_F(ETHashVarStateTest, EveryMemberReportsItsStateLayout)
{
    // One DOUBLE type serves all variance members, the exact one too: their state layout comes
    // from the template arguments, and of the metadata only its address is compared.
    AutoPtr<SqlTypeMetadata> number = AggrResultType(SQL_DOUBLE);
    ExpectVarMemberLayout<double, signed char>(*number);
    ExpectVarMemberLayout<double, unsigned char>(*number);
    ExpectVarMemberLayout<double, short>(*number);
    ExpectVarMemberLayout<double, unsigned short>(*number);
    ExpectVarMemberLayout<double, int>(*number);
    ExpectVarMemberLayout<double, unsigned int>(*number);
    ExpectVarMemberLayout<double, long long>(*number);
    ExpectVarMemberLayout<double, unsigned long long>(*number);
    ExpectVarMemberLayout<double, float>(*number);
    ExpectVarMemberLayout<double, double>(*number);
    ExpectVarMemberLayout<ZUZExactNumericType, ZUZExactNumericType>(*number);
    EXPECT_EQ(alignof(vireo_uint64), alignof(ETVarHashAggrFn<double, int>::VarAggrFnState))
        << "the ABI alignment: 4 on i386";
    // The temporary AutoPtr lasts until the end of the statement, so the metadata it owns stays
    // valid throughout the call.
    ExpectSumSecondsLayout<ZUZSecondInterval>(*AggrResultType(SQL_INTERVAL_SECOND, 2, 2));
    ExpectSumSecondsLayout<ZUZMinuteSecondInterval>(*AggrResultType(SQL_INTERVAL_MINUTE_TO_SECOND, 2, 2));
    ExpectSumSecondsLayout<ZUZHourSecondInterval>(*AggrResultType(SQL_INTERVAL_HOUR_TO_SECOND, 2, 2));
    ExpectSumSecondsLayout<ZUZDaySecondInterval>(*AggrResultType(SQL_INTERVAL_DAY_TO_SECOND, 2, 2));
}

namespace
{
    // The standard deviation as a derived aggregate builds it: the VAR
    // manager's delivery, then the square root of a non-NULL variance.
    class TestDeviationOverVar : public ETVarHashAggrFn<double, int>
    {
    public:
        // Changes just the reading; updating, merging and resetting go on working on the variance
        // state.
        class DeviationManager : public VarAggrFnStateManager
        {
        public:
            DeviationManager(const SqlTypeMetadata& in_metadata, bool in_isPopulation) :
                VarAggrFnStateManager(in_metadata, in_isPopulation)
            {
            }

            // The inherited reading has to run first, because it writes the variance and decides
            // on NULL; the root then replaces the value in the same buffer. Its return value is
            // passed on unchanged.
            bool RetrieveDataFromState(ETAllocator& in_allocator, DataRequest& io_dataRequest, void* in_state) override
            {
                const bool more = VarAggrFnStateManager::RetrieveDataFromState(in_allocator, io_dataRequest, in_state);
                if (!io_dataRequest.GetSqlData()->IsNull())
                {
                    // The buffer can be taken as a double because the inherited reading refuses an
                    // output of another type before it gets here.
                    double& value = *static_cast<double*>(io_dataRequest.GetSqlData()->GetBuffer());
                    value = std::sqrt(value);
                }
                return more;
            }
        };

        // The kind reported becomes a deviation, while the flag still picks the divisor of the
        // variance underneath.
        TestDeviationOverVar(const SqlTypeMetadata& in_metadata, bool in_isPopulation) :
            ETVarHashAggrFn<double, int>(in_metadata, in_isPopulation ? SE_FUNCT_STDDEV_POP : SE_FUNCT_STDDEV,
                                         SE_SET_QUANTIFIER_ALL, in_isPopulation)
        {
        }

        // The point where the derived manager comes in: whoever asks this aggregate for its
        // manager gets the one that takes the root. The AutoPtr returned owns the new object.
        AutoPtr<AggrFnStateManager> CreateStateManager() override
        {
            return AutoPtr<AggrFnStateManager>(new DeviationManager(*m_metadata, m_isPopulation));
        }
    };
}

// The values 1 to 4 have variances 5 / 3 and 1.25, so the deviations are about 1.291 for the
// sample and 1.118 for the population.
TEST_F(ETHashVarStateTest, ADeviationDerivesFromTheVariance)
{
    for (const bool population : { false, true })
    {
        SCOPED_TRACE(population ? "population" : "sample");
        // The flag is captured by value, so the factory does not depend on the loop variable.
        AggrOverColumn aggregate(AggrColumn(SQL_INTEGER), { "1", "2", "3", "4" }, [population](const SqlTypeMetadata& in_type) {
            return AutoPtr<ETHashAggregateFn>(new TestDeviationOverVar(in_type, population));
        });
        AutoPtr<SqlTypeMetadata> type = AggrResultType(SQL_DOUBLE);
        DataRequest result(*type, true);
        EXPECT_EQ("", aggregate.FoldAll());
        EXPECT_EQ(AggrDoubleText(std::sqrt(population ? 1.25 : 5.0 / 3.0)), aggregate.WrapperResult(result));
        // Empties the state while the request still holds the deviation read before, so the next
        // reading must turn a number into NULL and skip the root.
        aggregate.m_wrapper->Reset();
        EXPECT_EQ("-", aggregate.WrapperResult(result)) << "NULL stays NULL";
    }
}
