/*
 * Folds rows into MAX and MIN hash aggregate states, merges the states and compares what is read
 * back, as text, with the expected extreme. The table of cases runs through ExpectExtremes, which
 * has FoldSplit cut the rows into a left and a right state at each possible place. FoldSplit
 * builds its own column, wrapper and driver, so nothing carries over from one split to the next.
 * The scan has to be moved to a row before a state is updated, because the update reads the
 * current row. The remaining tests cover the bool members, a request reused over groups, a merge
 * into a third state, the state's layout and the argument types the constructor refuses.
 */
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include "SQLEngine/Executor/ETree/Value/ETHashAggregateTestSupport.h"
#include "support/TestSqlDataEngine/TestHashExtremeMembers.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using namespace EngineTestHelpers;
using Vireo::Support::AutoPtr;
using Vireo::Support::DataRequest;
using Vireo::Support::SqlTypeMetadata;

namespace
{
    // The extreme a request holds: integers in decimal by the column's
    // signedness, REAL as a double, the rest as AggrValueText.
    std::string ExtremeValueText(DataRequest& io_request)
    {
        const Vireo::Support::SqlData& data = *io_request.GetSqlData();
        // The null test comes before the typed read because the buffer of a NULL holds no value to
        // show. A lone dash is no number's text, so it cannot be confused with a result.
        if (data.IsNull())
        {
            return "-";
        }
        const void* bytes = io_request.GetSqlData()->GetBuffer();
        // The same byte reads differently by signedness: 0xFF is 255 in a TINYINT UNSIGNED and -1
        // in a signed TINYINT.
        const bool isUnsigned = data.GetMetadata()->IsUnsigned();
        switch (data.GetMetadata()->GetSqlType())
        {
            case SQL_BIT:
                // std::to_string promotes the byte to int, so a set bit gives "1" and not the
                // character with code 1.
                return std::to_string(*static_cast<const unsigned char*>(bytes));
            case SQL_TINYINT:
                return isUnsigned ? std::to_string(*static_cast<const unsigned char*>(bytes))
                                  : std::to_string(*static_cast<const signed char*>(bytes));
            case SQL_SMALLINT:
                return isUnsigned ? std::to_string(*static_cast<const unsigned short*>(bytes))
                                  : std::to_string(*static_cast<const short*>(bytes));
            case SQL_INTEGER:
                return isUnsigned ? std::to_string(*static_cast<const unsigned int*>(bytes))
                                  : std::to_string(*static_cast<const int*>(bytes));
            case SQL_BIGINT:
                return isUnsigned ? std::to_string(*static_cast<const unsigned long long*>(bytes))
                                  : std::to_string(*static_cast<const long long*>(bytes));
            case SQL_REAL:
                // The float widens to double without loss, so 0.5 and -0.25, both exact in binary,
                // give the same text as the double literals in the table.
                return AggrDoubleText(*static_cast<const float*>(bytes));
            case SQL_TYPE_DATE:
                return static_cast<const Vireo::Support::ZUZDate*>(bytes)->ToString();
            case SQL_TYPE_TIMESTAMP:
                return static_cast<const Vireo::Support::ZUZTimestamp*>(bytes)->ToString(0, false);
            default:
                // DOUBLE, DECIMAL and the interval types of the table end here; a decimal's text
                // carries its scale, as in "2.25 s2".
                return AggrValueText(io_request);
        }
    }

    // One statement over T(x): rows in arrival order (nullptr: NULL) and
    // what MAX and MIN read.
    struct ExtremeCase
    {
        // Only a label for the failure trace; the statement is not run, and the part after the
        // dashes repeats the type and rows for the reader.
        const char* m_sql;
        TestColumnSpec m_argument;
        std::vector<const char*> m_rows;
        // Both expectations are "-" where the rows hold no value, that is for no rows or for NULLs
        // alone.
        std::string m_max;
        std::string m_min;
    };

    class ETHashMinMaxTest : public ::testing::Test
    {
    protected:
        // Every split of the rows: the first k into a left state, the rest
        // into a right one, the right merged into the left (the result),
        // and k = all rows through one state alone, without a merge. Every
        // split gives the same answer.
        static void ExpectExtremes(const std::vector<ExtremeCase>& in_cases)
        {
            for (const ExtremeCase& row : in_cases)
            {
                for (const SEAggrFunctionID kind : { SE_FUNCT_MAX, SE_FUNCT_MIN })
                {
                    // The trace lives until the end of this pass of the loop, so a failure at any
                    // split names its statement and function.
                    SCOPED_TRACE(std::string(row.m_sql) + ((SE_FUNCT_MAX == kind) ? " MAX" : " MIN"));
                    const std::string& expected = (SE_FUNCT_MAX == kind) ? row.m_max : row.m_min;
                    // With n rows there are n + 1 splits. Three rows give 0 to 3: split 0 puts
                    // them all on the right and merges into an empty left state, split 3 leaves
                    // the right one empty. A case without rows still runs once and merges two
                    // empty states.
                    for (size_t split = 0; split <= row.m_rows.size(); ++split)
                    {
                        EXPECT_EQ(expected, FoldSplit(kind, row, split)) << "split after " << split;
                    }
                }
            }
        }

        static std::string FoldSplit(SEAggrFunctionID in_kind, const ExtremeCase& in_case, size_t in_split)
        {
            // The factory function receives the column's metadata, so the member under test is
            // chosen by the same type that the result is later read in.
            AggrOverColumn aggregate(in_case.m_argument, in_case.m_rows, [in_kind](const SqlTypeMetadata& in_type) {
                return MakeTestHashFixedExtreme(in_kind, in_type);
            });
            TestAggrStateDriver driver(*aggregate.m_wrapper);
            const size_t left = driver.NewState();
            const size_t right = driver.NewState();
            aggregate.m_scan->Reset();
            // The index counts NULL rows too. For 3, NULL, 7 and split 1, the left state gets 3
            // and the right one NULL and 7, so a NULL that overwrote a value or counted as one
            // would change the answer.
            for (size_t i = 0; aggregate.m_scan->Move(NEXT_ROW); ++i)
            {
                driver.Update((i < in_split) ? left : right);
            }
            // With every row on the left, the right state is empty and the
            // merge must change nothing.
            driver.MergeInPlace(left, right);
            // MAX and MIN return a value of the argument's type, so the request takes its metadata
            // from the column itself.
            DataRequest result(*aggregate.m_scan->GetColumn(0)->GetMetadata(), true);
            // Starting from NULL means that a read which writes a value but leaves the null mark
            // set shows up as "-".
            result.GetSqlData()->SetNull(true);
            EXPECT_FALSE(driver.Read(left, result));
            return ExtremeValueText(result);
        }

        TestSqlDataEngine m_engine;
        LentDataFactory m_dataFactory;
    };
}

TEST_F(ETHashMinMaxTest, ExtremesInEveryArrivalAndMerge)
{
    // The unsigned cases hold their type's top value: compared as signed, 255 would be -1 and lose
    // to 1. INTEGER 10, 5 would come out the other way round if compared as text. NaN ranks above
    // the numbers, so 1.0 and NaN give MAX nan and MIN 1.0 in both arrival orders, and MIN is nan
    // only when there is nothing else. Between equal values the later one stays, which -0.0
    // followed by 0.0 makes visible through the sign. Expected decimals and seconds are padded to
    // the column's scale, -1.5 reading as -1.50.
    ExpectExtremes({
        { "SELECT MAX(x), MIN(x) FROM T -- INTEGER 3, NULL, 7", AggrColumn(SQL_INTEGER), { "3", nullptr, "7" }, "7",
          "3" },
        { "SELECT MAX(x), MIN(x) FROM T -- INTEGER 7, NULL, 3", AggrColumn(SQL_INTEGER), { "7", nullptr, "3" }, "7",
          "3" },
        { "SELECT MAX(x), MIN(x) FROM T -- INTEGER NULL, NULL", AggrColumn(SQL_INTEGER), { nullptr, nullptr }, "-",
          "-" },
        { "SELECT MAX(x), MIN(x) FROM T -- INTEGER, no rows", AggrColumn(SQL_INTEGER), {}, "-", "-" },
        { "SELECT MAX(x), MIN(x) FROM T -- INTEGER 10, 5", AggrColumn(SQL_INTEGER), { "10", "5" }, "10", "5" },
        { "SELECT MAX(x), MIN(x) FROM T -- INTEGER -5", AggrColumn(SQL_INTEGER), { "-5" }, "-5", "-5" },
        { "SELECT MAX(x), MIN(x) FROM T -- TINYINT -1, 1", AggrColumn(SQL_TINYINT), { "-1", "1" }, "1", "-1" },
        { "SELECT MAX(x), MIN(x) FROM T -- TINYINT UNSIGNED 255, 1", AggrColumn(SQL_TINYINT, true), { "255", "1" },
          "255", "1" },
        { "SELECT MAX(x), MIN(x) FROM T -- BIT 0, 1", AggrColumn(SQL_BIT), { "0", "1" }, "1", "0" },
        { "SELECT MAX(x), MIN(x) FROM T -- SMALLINT -32768, 32767", AggrColumn(SQL_SMALLINT), { "-32768", "32767" },
          "32767", "-32768" },
        { "SELECT MAX(x), MIN(x) FROM T -- SMALLINT UNSIGNED 65535, 0", AggrColumn(SQL_SMALLINT, true),
          { "65535", "0" }, "65535", "0" },
        { "SELECT MAX(x), MIN(x) FROM T -- INTEGER UNSIGNED 4294967295, 1", AggrColumn(SQL_INTEGER, true),
          { "4294967295", "1" }, "4294967295", "1" },
        { "SELECT MAX(x), MIN(x) FROM T -- BIGINT -9223372036854775808, 9223372036854775807", AggrColumn(SQL_BIGINT),
          { "-9223372036854775808", "9223372036854775807" }, "9223372036854775807", "-9223372036854775808" },
        { "SELECT MAX(x), MIN(x) FROM T -- BIGINT UNSIGNED 18446744073709551615, 1", AggrColumn(SQL_BIGINT, true),
          { "18446744073709551615", "1" }, "18446744073709551615", "1" },
        { "SELECT MAX(x), MIN(x) FROM T -- REAL 0.5, -0.25", AggrColumn(SQL_REAL), { "0.5", "-0.25" },
          AggrDoubleText(0.5), AggrDoubleText(-0.25) },
        { "SELECT MAX(x), MIN(x) FROM T -- DOUBLE 1.0, NaN", AggrColumn(SQL_DOUBLE), { "1.0", "NaN" }, "nan",
          AggrDoubleText(1.0) },
        { "SELECT MAX(x), MIN(x) FROM T -- DOUBLE NaN, 1.0", AggrColumn(SQL_DOUBLE), { "NaN", "1.0" }, "nan",
          AggrDoubleText(1.0) },
        { "SELECT MAX(x), MIN(x) FROM T -- DOUBLE NaN, NaN", AggrColumn(SQL_DOUBLE), { "NaN", "NaN" }, "nan", "nan" },
        { "SELECT MAX(x), MIN(x) FROM T -- REAL NaN, 2.0", AggrColumn(SQL_REAL), { "NaN", "2.0" }, "nan",
          AggrDoubleText(2.0) },
        { "SELECT MAX(x), MIN(x) FROM T -- DOUBLE -0.0, 0.0: a tie keeps the later", AggrColumn(SQL_DOUBLE),
          { "-0.0", "0.0" }, AggrDoubleText(0.0), AggrDoubleText(0.0) },
        { "SELECT MAX(x), MIN(x) FROM T -- DECIMAL(5,2) 1.0, 1.00: a tie keeps the later",
          AggrColumn(SQL_DECIMAL, false, 2, 5, 2), { "1.0", "1.00" }, "1.00 s2", "1.00 s2" },
        { "SELECT MAX(x), MIN(x) FROM T -- DECIMAL(5,2) -1.5, 2.25, 0", AggrColumn(SQL_DECIMAL, false, 2, 5, 2),
          { "-1.5", "2.25", "0" }, "2.25 s2", "-1.50 s2" },
        { "SELECT MAX(x), MIN(x) FROM T -- INTERVAL DAY -2, 1", AggrColumn(SQL_INTERVAL_DAY), { "-2", "1" }, "1",
          "-2" },
        { "SELECT MAX(x), MIN(x) FROM T -- INTERVAL DAY TO HOUR 1 20, -3 00, 0 05",
          AggrColumn(SQL_INTERVAL_DAY_TO_HOUR), { "1 20", "-3 00", "0 05" }, "1 20", "-3 00" },
        { "SELECT MAX(x), MIN(x) FROM T -- INTERVAL YEAR TO MONTH 1-06, 1-07", AggrColumn(SQL_INTERVAL_YEAR_TO_MONTH),
          { "1-06", "1-07" }, "1-07", "1-06" },
        { "SELECT MAX(x), MIN(x) FROM T -- INTERVAL SECOND(2,3) 1.5, -0.25", AggrColumn(SQL_INTERVAL_SECOND, false, 2, 3),
          { "1.5", "-0.25" }, "1.500", "-0.250" },
        { "SELECT MAX(x), MIN(x) FROM T -- DATE 2026-12-20, 1999-01-31", AggrColumn(SQL_TYPE_DATE),
          { "2026-12-20", "1999-01-31" }, "2026-12-20", "1999-01-31" },
    });
}

TEST_F(ETHashMinMaxTest, BoolOrdersFalseBelowTrue)
{
    // No factory builds the bool members; over a BIT column they read its
    // byte as a bool.
    for (const SEAggrFunctionID kind : { SE_FUNCT_MAX, SE_FUNCT_MIN })
    {
        // The NULL comes last, after both values, so it must leave the extreme found so far alone.
        AggrOverColumn aggregate(AggrColumn(SQL_BIT), { "0", "1", nullptr }, [kind](const SqlTypeMetadata& in_type) {
            // Both branches are wrapped in the base class's AutoPtr because pointers to the two
            // member classes have no common type for the conditional operator.
            return (SE_FUNCT_MAX == kind)
                       ? AutoPtr<ETHashAggregateFn>(new ETMaxHashAggrFn<bool>(in_type, kind, SE_SET_QUANTIFIER_ALL))
                       : AutoPtr<ETHashAggregateFn>(new ETMinHashAggrFn<bool>(in_type, kind, SE_SET_QUANTIFIER_ALL));
        });
        // FoldAll works on the wrapper's own state, so the result is read from the wrapper and no
        // driver is needed.
        EXPECT_EQ("", aggregate.FoldAll());
        DataRequest result(*aggregate.m_scan->GetColumn(0)->GetMetadata(), true);
        EXPECT_FALSE(aggregate.m_wrapper->RetrieveData(result));
        EXPECT_EQ((SE_FUNCT_MAX == kind) ? "1" : "0", ExtremeValueText(result));
    }
}

TEST_F(ETHashMinMaxTest, OneRequestReadsNullThenAValue)
{
    // A caller that reuses one request over groups: a NULL group, then a
    // group with a value, reads NULL then the value, for MIN as for MAX.
    for (const SEAggrFunctionID kind : { SE_FUNCT_MAX, SE_FUNCT_MIN })
    {
        // The single row goes to one of two states, and the other stays as constructed and stands
        // for the group of NULLs.
        AggrOverColumn aggregate(AggrColumn(SQL_INTEGER), { "4" }, [kind](const SqlTypeMetadata& in_type) {
            return MakeTestHashFixedExtreme(kind, in_type);
        });
        TestAggrStateDriver driver(*aggregate.m_wrapper);
        const size_t empty = driver.NewState();
        const size_t filled = driver.NewState();
        aggregate.m_scan->Reset();
        ASSERT_TRUE(aggregate.m_scan->Move(NEXT_ROW));
        driver.Update(filled);
        DataRequest reused(*aggregate.m_scan->GetColumn(0)->GetMetadata(), true);
        // The empty state is read first on purpose: it leaves the request marked NULL, and the
        // next read must clear that mark or the 4 would still show as "-".
        EXPECT_FALSE(driver.Read(empty, reused));
        EXPECT_EQ("-", ExtremeValueText(reused));
        EXPECT_FALSE(driver.Read(filled, reused));
        EXPECT_EQ("4", ExtremeValueText(reused));
        // The third read goes the opposite way, from a value to NULL, while the request still
        // holds the 4. The state's address is asked for after the spill, so the reset works on the
        // state where it is now.
        driver.Spill(filled);
        aggregate.m_wrapper->GetStateManager().ResetState(driver.m_allocator, driver.At(filled));
        EXPECT_FALSE(driver.Read(filled, reused));
        EXPECT_EQ("-", ExtremeValueText(reused)) << "a group reset after its last update";
    }
}

TEST_F(ETHashMinMaxTest, MergeIntoAThirdStateAndTheStateLayout)
{
    // For MIN the smaller value sits in the right state, so a merge that merely copied the left
    // one would give 10 instead of 5.
    AggrOverColumn aggregate(AggrColumn(SQL_BIGINT), { "10", "5" }, [](const SqlTypeMetadata& in_type) {
        return MakeTestHashFixedExtreme(SE_FUNCT_MIN, in_type);
    });
    TestAggrStateDriver driver(*aggregate.m_wrapper);
    const size_t left = driver.NewState();
    const size_t right = driver.NewState();
    const size_t result = driver.NewState();
    aggregate.m_scan->Reset();
    ASSERT_TRUE(aggregate.m_scan->Move(NEXT_ROW));
    driver.Update(left);
    ASSERT_TRUE(aggregate.m_scan->Move(NEXT_ROW));
    driver.Update(right);
    // Spilling one input before the merge checks that a state still works after it has been
    // written out and read back.
    driver.Spill(left);
    driver.MergeApart(left, right, result);
    DataRequest request(*aggregate.m_scan->GetColumn(0)->GetMetadata(), true);
    EXPECT_FALSE(driver.Read(result, request));
    EXPECT_EQ("5", ExtremeValueText(request));
    EXPECT_FALSE(driver.Read(left, request));
    EXPECT_EQ("10", ExtremeValueText(request)) << "the inputs stay as they were";

    const ETHashAggregateFn& member = aggregate.m_wrapper->GetAggrFn();
    EXPECT_EQ(L"ETMinHashAggrFn", member.GetLogString());
    // The expected numbers come from the State type itself, so the check holds for builds of
    // different pointer width or packing.
    EXPECT_EQ(sizeof(ETMinHashAggrFn<long long>::State), member.GetStateSize());
    EXPECT_EQ(alignof(ETMinHashAggrFn<long long>::State), member.GetStateAlignment());
    EXPECT_FALSE(member.HasVarLengState());
}

TEST_F(ETHashMinMaxTest, CharacterAndBinaryArgumentsAreRefused)
{
    for (const vireo_int16 type : { SQL_VARCHAR, SQL_VARBINARY })
    {
        AutoPtr<SqlTypeMetadata> metadata = AggrResultType(type);
        try
        {
            // The refusal depends on the metadata passed at run time, not on the template
            // argument, so an int member is enough to provoke it.
            ETMaxHashAggrFn<int> refused(*metadata, SE_FUNCT_MAX, SE_SET_QUANTIFIER_ALL);
            ADD_FAILURE() << "built over type " << type;
        }
        catch (const std::runtime_error& e)
        {
            const std::string what = e.what();
            const std::string expression = "!in_metadata.IsCharacterOrBinaryType()";
            // The message is tested at its two ends only, because the source position between them
            // changes whenever the asserting code moves.
            EXPECT_EQ(0u, what.find("Assertion Failed at ")) << what;
            // std::min keeps the start position inside the string. For a message shorter than the
            // expression the start is 0 and the whole message is compared; a plain unsigned
            // subtraction would wrap and make substr throw std::out_of_range.
            EXPECT_EQ(expression, what.substr(what.size() - std::min(what.size(), expression.size()))) << what;
        }
    }
}
