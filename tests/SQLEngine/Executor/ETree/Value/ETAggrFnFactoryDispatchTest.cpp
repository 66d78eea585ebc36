/*
 * Compares, by typeid, the class each of the two aggregate factories returns with an expected
 * table keyed by SQL type code. For each row and each signedness a test makes a fresh table with a
 * column c, writes the SELECT text of one aggregate, takes the algebraic aggregate out of the
 * built statement and hands it to the factory. The outcome is an empty string with a type, or a
 * refusal text without one. The log string and quantifier of the last build stay in fixture
 * members, so a test must read them before it builds the next aggregate.
 */
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/Executor/ETree/Value/ETAggrFnFactoryTestSupport.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETAvgDistinctAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETAvgDistinctIntervalSecondAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETAvgHashAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETAvgIntervalSecondHashAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETCountDistinctAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETCountHashAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETExtremeBinaryHashAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETExtremeCharHashAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETMaxHashAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETMinHashAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETStdDevDistinctAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETStdDevDistinctExactNumAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETStdDevHashAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETSumDistinctAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETSumDistinctIntervalSecondAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETSumHashAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETSumIntervalSecondHashAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETVarDistinctAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETVarDistinctExactNumAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETVarHashAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/ETAggrFnFactory.h"
#include "SQLEngine/Executor/ETree/Value/ETHashAggrFnFactory.h"
#include "SQLEngine/Executor/ETree/Value/ETHashAggrFnWrapper.h"
#include "SQLEngine/Executor/ETree/Value/ETNull.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using namespace Vireo::Support;
using namespace EngineTestHelpers;

// Which typed aggregate each factory builds for every kind and every SQL
// type code, signed and unsigned, from SELECT <kind>(c) FROM T over a
// column c of that type. The expected members are the type tables of the
// factories, written out row by row.
namespace
{
    // Fills both template arguments in the NUMERIC and DECIMAL rows, where the other number rows
    // pair double with the column's own type.
    typedef ZUZExactNumericType Ex;

    // Compared whole with the text from FactoryOutcome. The two texts differ in the factory path,
    // so a refusal raised by the other factory does not pass for the expected one.
    const char* const HASH_REFUSED = "InvalidArgument Executor/ETree/Value/ETHashAggrFnFactory";
    const char* const SORT_REFUSED = "InvalidArgument Executor/ETree/Value/ETAggrFnFactory";

    // The signed and the unsigned member; null for the refusal.
    struct FactoryMember
    {
        // Pointers to type_info can be kept for the whole run, because the objects behind typeid
        // live until the program ends.
        const std::type_info* m_signed;
        const std::type_info* m_unsigned;
    };

    // Null on both sides, so a field set to this expects the refusal for signed and unsigned
    // columns alike.
    const FactoryMember NONE = { nullptr, nullptr };

    // For types whose class does not depend on the sign. T appears in no parameter, so each use
    // has to name it.
    template <typename T>
    FactoryMember Same()
    {
        return FactoryMember{ &typeid(T), &typeid(T) };
    }

    // The signed class comes first. Pair<A<int>, A<unsigned int>>() gives A<int> for a signed
    // column and A<unsigned int> for an unsigned one; swapped arguments would still compile.
    template <typename S, typename U>
    FactoryMember Pair()
    {
        return FactoryMember{ &typeid(S), &typeid(U) };
    }

    // One row of the hash factory's table.
    struct HashTableRow
    {
        // Rows are filled by position: code, AVG, SUM, MAX, MIN, VAR, STDDEV. The six members
        // share one type, so two values in the wrong order compile and show up only as a failing
        // comparison.
        vireo_int16 m_code;
        FactoryMember m_avg;
        FactoryMember m_sum;
        FactoryMember m_max;
        FactoryMember m_min;
        FactoryMember m_var;
        FactoryMember m_stdDev;
    };

// AVG, SUM, VAR and STDDEV take double besides the column's type, while MAX and MIN take the
// column's type alone. For SQL_INTEGER with int and unsigned int, the signed AVG is
// ETAvgHashAggrFn<double, int> and the signed MAX is ETMaxHashAggrFn<int>.
#define VIREO_HASH_NUMBER_ROW(in_code, in_s, in_u)                                                                 \
    HashTableRow{ in_code,                                                                                         \
                  Pair<ETAvgHashAggrFn<double, in_s>, ETAvgHashAggrFn<double, in_u>>(),                    \
                  Pair<ETSumHashAggrFn<double, in_s>, ETSumHashAggrFn<double, in_u>>(),                    \
                  Pair<ETMaxHashAggrFn<in_s>, ETMaxHashAggrFn<in_u>>(),                                        \
                  Pair<ETMinHashAggrFn<in_s>, ETMinHashAggrFn<in_u>>(),                                        \
                  Pair<ETVarHashAggrFn<double, in_s>, ETVarHashAggrFn<double, in_u>>(),                    \
                  Pair<ETStdDevHashAggrFn<double, in_s>, ETStdDevHashAggrFn<double, in_u>>() }

// AVG and SUM of an interval stay in the interval's own type instead of double. Both variance
// fields expect the refusal.
#define VIREO_HASH_INTERVAL_ROW(in_code, in_t)                                                                     \
    HashTableRow{ in_code,         Same<ETAvgHashAggrFn<in_t, in_t>>(), Same<ETSumHashAggrFn<in_t, in_t>>(), \
                  Same<ETMaxHashAggrFn<in_t>>(), Same<ETMinHashAggrFn<in_t>>(), NONE, NONE }

// Intervals with a seconds field have AVG and SUM classes of their own, and MAX and MIN use the
// general templates. The AVG class takes one type argument here and the SUM class takes two.
#define VIREO_HASH_SECOND_ROW(in_code, in_t)                                                                       \
    HashTableRow{ in_code,                                                                                         \
                  Same<ETAvgIntervalSecondHashAggrFn<in_t>>(),                                                 \
                  Same<ETSumIntervalSecondHashAggrFn<in_t, in_t>>(),                                         \
                  Same<ETMaxHashAggrFn<in_t>>(), Same<ETMinHashAggrFn<in_t>>(), NONE, NONE }

// Dates, times and timestamps can be ordered but not added up, so just MAX and MIN have a class.
#define VIREO_HASH_DATETIME_ROW(in_code, in_t)                                                                     \
    HashTableRow{ in_code, NONE, NONE, Same<ETMaxHashAggrFn<in_t>>(), Same<ETMinHashAggrFn<in_t>>(), NONE, NONE }

// MAX and MIN expect the same class, so for these rows the type comparison cannot tell one from
// the other.
#define VIREO_HASH_CHAR_ROW(in_code)                                                                               \
    HashTableRow{ in_code, NONE, NONE, Same<ETExtremeCharHashAggrFn>(), Same<ETExtremeCharHashAggrFn>(),  \
                  NONE, NONE }

    // The rows are handed out by reference to one static vector. The hash test compares addresses
    // of fields inside a row, which works because it walks these very elements and not copies.
    const std::vector<HashTableRow>& HashTable()
    {
        // FLOAT, DOUBLE, REAL and BIT name one C++ type twice, so the unsigned flag leaves their
        // class unchanged, whereas TINYINT goes from signed char to unsigned char. Date, time and
        // timestamp appear under both their older and their SQL_TYPE_ codes, which are different
        // numbers in ODBC. In the last two rows the six kinds of the table are refused, yet the
        // test still expects COUNT to be built for them.
        static const std::vector<HashTableRow> rows = {
            VIREO_HASH_CHAR_ROW(SQL_CHAR),
            VIREO_HASH_CHAR_ROW(SQL_VARCHAR),
            VIREO_HASH_CHAR_ROW(SQL_LONGVARCHAR),
            VIREO_HASH_CHAR_ROW(SQL_WCHAR),
            VIREO_HASH_CHAR_ROW(SQL_WVARCHAR),
            VIREO_HASH_CHAR_ROW(SQL_WLONGVARCHAR),
            HashTableRow{ SQL_NUMERIC, Same<ETAvgHashAggrFn<Ex, Ex>>(), Same<ETSumHashAggrFn<Ex, Ex>>(),
                          Same<ETMaxHashAggrFn<Ex>>(), Same<ETMinHashAggrFn<Ex>>(),
                          Same<ETVarHashAggrFn<Ex, Ex>>(), Same<ETStdDevHashAggrFn<Ex, Ex>>() },
            HashTableRow{ SQL_DECIMAL, Same<ETAvgHashAggrFn<Ex, Ex>>(), Same<ETSumHashAggrFn<Ex, Ex>>(),
                          Same<ETMaxHashAggrFn<Ex>>(), Same<ETMinHashAggrFn<Ex>>(),
                          Same<ETVarHashAggrFn<Ex, Ex>>(), Same<ETStdDevHashAggrFn<Ex, Ex>>() },
            VIREO_HASH_NUMBER_ROW(SQL_INTEGER, int, unsigned int),
            VIREO_HASH_NUMBER_ROW(SQL_SMALLINT, short, unsigned short),
            VIREO_HASH_NUMBER_ROW(SQL_FLOAT, double, double),
            VIREO_HASH_NUMBER_ROW(SQL_DOUBLE, double, double),
            VIREO_HASH_NUMBER_ROW(SQL_REAL, float, float),
            VIREO_HASH_NUMBER_ROW(SQL_BIT, unsigned char, unsigned char),
            VIREO_HASH_NUMBER_ROW(SQL_TINYINT, signed char, unsigned char),
            VIREO_HASH_NUMBER_ROW(SQL_BIGINT, long long, unsigned long long),
            // Whole byte strings, not their first bytes.
            HashTableRow{ SQL_BINARY, NONE, NONE, Same<ETExtremeBinaryHashAggrFn>(),
                          Same<ETExtremeBinaryHashAggrFn>(), NONE, NONE },
            HashTableRow{ SQL_VARBINARY, NONE, NONE, Same<ETExtremeBinaryHashAggrFn>(),
                          Same<ETExtremeBinaryHashAggrFn>(), NONE, NONE },
            VIREO_HASH_DATETIME_ROW(SQL_DATE, ZUZDate),
            VIREO_HASH_DATETIME_ROW(SQL_TYPE_DATE, ZUZDate),
            VIREO_HASH_DATETIME_ROW(SQL_TIME, ZUZTime),
            VIREO_HASH_DATETIME_ROW(SQL_TYPE_TIME, ZUZTime),
            VIREO_HASH_DATETIME_ROW(SQL_TIMESTAMP, ZUZTimestamp),
            VIREO_HASH_DATETIME_ROW(SQL_TYPE_TIMESTAMP, ZUZTimestamp),
            VIREO_HASH_INTERVAL_ROW(SQL_INTERVAL_YEAR, ZUZSingleFieldInterval),
            VIREO_HASH_INTERVAL_ROW(SQL_INTERVAL_MONTH, ZUZSingleFieldInterval),
            VIREO_HASH_INTERVAL_ROW(SQL_INTERVAL_DAY, ZUZSingleFieldInterval),
            VIREO_HASH_INTERVAL_ROW(SQL_INTERVAL_HOUR, ZUZSingleFieldInterval),
            VIREO_HASH_INTERVAL_ROW(SQL_INTERVAL_MINUTE, ZUZSingleFieldInterval),
            VIREO_HASH_SECOND_ROW(SQL_INTERVAL_SECOND, ZUZSecondInterval),
            VIREO_HASH_INTERVAL_ROW(SQL_INTERVAL_YEAR_TO_MONTH, ZUZYearMonthInterval),
            VIREO_HASH_INTERVAL_ROW(SQL_INTERVAL_DAY_TO_HOUR, ZUZDayHourInterval),
            VIREO_HASH_INTERVAL_ROW(SQL_INTERVAL_DAY_TO_MINUTE, ZUZDayMinuteInterval),
            VIREO_HASH_SECOND_ROW(SQL_INTERVAL_DAY_TO_SECOND, ZUZDaySecondInterval),
            VIREO_HASH_INTERVAL_ROW(SQL_INTERVAL_HOUR_TO_MINUTE, ZUZHourMinuteInterval),
            VIREO_HASH_SECOND_ROW(SQL_INTERVAL_HOUR_TO_SECOND, ZUZHourSecondInterval),
            VIREO_HASH_SECOND_ROW(SQL_INTERVAL_MINUTE_TO_SECOND, ZUZMinuteSecondInterval),
            HashTableRow{ SQL_LONGVARBINARY, NONE, NONE, NONE, NONE, NONE, NONE },
            HashTableRow{ SQL_GUID, NONE, NONE, NONE, NONE, NONE, NONE },
        };
        return rows;
    }

    // One row of the sort-based factory's table (COUNT takes every type).
    struct SortTableRow
    {
        // Here STDDEV stands before VAR, the reverse of HashTableRow. A row copied from one table
        // to the other needs those two fields swapped. There is no MAX or MIN field, as this
        // factory asserts on both kinds.
        vireo_int16 m_code;
        FactoryMember m_avg;
        FactoryMember m_sum;
        FactoryMember m_stdDev;
        FactoryMember m_var;
    };

// Keeps the field order of SortTableRow, with STDDEV ahead of VAR. For SQL_SMALLINT the unsigned
// SUM becomes ETSumDistinctAggrFn<double, unsigned short>.
#define VIREO_SORT_NUMBER_ROW(in_code, in_s, in_u)                                                                 \
    SortTableRow{ in_code,                                                                                         \
                  Pair<ETAvgDistinctAggrFn<double, in_s>, ETAvgDistinctAggrFn<double, in_u>>(),            \
                  Pair<ETSumDistinctAggrFn<double, in_s>, ETSumDistinctAggrFn<double, in_u>>(),            \
                  Pair<ETStdDevDistinctAggrFn<double, in_s>, ETStdDevDistinctAggrFn<double, in_u>>(),      \
                  Pair<ETVarDistinctAggrFn<double, in_s>, ETVarDistinctAggrFn<double, in_u>>() }

// As in the hash table, intervals are summed and averaged in their own type and have no variance.
#define VIREO_SORT_INTERVAL_ROW(in_code, in_t)                                                                     \
    SortTableRow{ in_code, Same<ETAvgDistinctAggrFn<in_t, in_t>>(),                                          \
                  Same<ETSumDistinctAggrFn<in_t, in_t>>(), NONE, NONE }

// Both classes take the interval type twice here, unlike the hash table's AVG class for seconds,
// which takes it once.
#define VIREO_SORT_SECOND_ROW(in_code, in_t)                                                                       \
    SortTableRow{ in_code, Same<ETAvgDistinctIntervalSecondAggrFn<in_t, in_t>>(),                            \
                  Same<ETSumDistinctIntervalSecondAggrFn<in_t, in_t>>(), NONE, NONE }

    // Built on the first call and shared afterwards, so references to its rows stay valid for the
    // whole sort test.
    const std::vector<SortTableRow>& SortTable()
    {
        // NUMERIC and DECIMAL use the general templates for AVG and SUM, but separate non-template
        // classes for STDDEV and VAR. The rows of NONE at the end list types for which AVG, SUM,
        // STDDEV and VAR are all refused, while COUNT(DISTINCT c) is still built.
        static const std::vector<SortTableRow> rows = {
            SortTableRow{ SQL_NUMERIC, Same<ETAvgDistinctAggrFn<Ex, Ex>>(),
                          Same<ETSumDistinctAggrFn<Ex, Ex>>(), Same<ETStdDevDistinctExactNumAggrFn>(),
                          Same<ETVarDistinctExactNumAggrFn>() },
            SortTableRow{ SQL_DECIMAL, Same<ETAvgDistinctAggrFn<Ex, Ex>>(),
                          Same<ETSumDistinctAggrFn<Ex, Ex>>(), Same<ETStdDevDistinctExactNumAggrFn>(),
                          Same<ETVarDistinctExactNumAggrFn>() },
            VIREO_SORT_NUMBER_ROW(SQL_INTEGER, int, unsigned int),
            VIREO_SORT_NUMBER_ROW(SQL_SMALLINT, short, unsigned short),
            VIREO_SORT_NUMBER_ROW(SQL_FLOAT, double, double),
            VIREO_SORT_NUMBER_ROW(SQL_DOUBLE, double, double),
            VIREO_SORT_NUMBER_ROW(SQL_REAL, float, float),
            VIREO_SORT_NUMBER_ROW(SQL_BIT, unsigned char, unsigned char),
            VIREO_SORT_NUMBER_ROW(SQL_TINYINT, signed char, unsigned char),
            VIREO_SORT_NUMBER_ROW(SQL_BIGINT, long long, unsigned long long),
            VIREO_SORT_INTERVAL_ROW(SQL_INTERVAL_YEAR, ZUZSingleFieldInterval),
            VIREO_SORT_INTERVAL_ROW(SQL_INTERVAL_MONTH, ZUZSingleFieldInterval),
            VIREO_SORT_INTERVAL_ROW(SQL_INTERVAL_DAY, ZUZSingleFieldInterval),
            VIREO_SORT_INTERVAL_ROW(SQL_INTERVAL_HOUR, ZUZSingleFieldInterval),
            VIREO_SORT_INTERVAL_ROW(SQL_INTERVAL_MINUTE, ZUZSingleFieldInterval),
            VIREO_SORT_SECOND_ROW(SQL_INTERVAL_SECOND, ZUZSecondInterval),
            VIREO_SORT_INTERVAL_ROW(SQL_INTERVAL_YEAR_TO_MONTH, ZUZYearMonthInterval),
            VIREO_SORT_INTERVAL_ROW(SQL_INTERVAL_DAY_TO_HOUR, ZUZDayHourInterval),
            VIREO_SORT_INTERVAL_ROW(SQL_INTERVAL_DAY_TO_MINUTE, ZUZDayMinuteInterval),
            VIREO_SORT_SECOND_ROW(SQL_INTERVAL_DAY_TO_SECOND, ZUZDaySecondInterval),
            VIREO_SORT_INTERVAL_ROW(SQL_INTERVAL_HOUR_TO_MINUTE, ZUZHourMinuteInterval),
            VIREO_SORT_SECOND_ROW(SQL_INTERVAL_HOUR_TO_SECOND, ZUZHourSecondInterval),
            VIREO_SORT_SECOND_ROW(SQL_INTERVAL_MINUTE_TO_SECOND, ZUZMinuteSecondInterval),
            SortTableRow{ SQL_CHAR, NONE, NONE, NONE, NONE },
            SortTableRow{ SQL_VARCHAR, NONE, NONE, NONE, NONE },
            SortTableRow{ SQL_WVARCHAR, NONE, NONE, NONE, NONE },
            SortTableRow{ SQL_BINARY, NONE, NONE, NONE, NONE },
            SortTableRow{ SQL_VARBINARY, NONE, NONE, NONE, NONE },
            SortTableRow{ SQL_TYPE_DATE, NONE, NONE, NONE, NONE },
            SortTableRow{ SQL_DATE, NONE, NONE, NONE, NONE },
            SortTableRow{ SQL_TYPE_TIME, NONE, NONE, NONE, NONE },
            SortTableRow{ SQL_TYPE_TIMESTAMP, NONE, NONE, NONE, NONE },
            SortTableRow{ SQL_TIMESTAMP, NONE, NONE, NONE, NONE },
            SortTableRow{ SQL_GUID, NONE, NONE, NONE, NONE },
        };
        return rows;
    }

    // COUNT over every type.
    const FactoryMember COUNT_MEMBER = Same<ETCountHashAggrFn<SE_FUNCT_COUNT>>();
    // The sort test picks this one for COUNT and the hash test picks the one above. Neither is a
    // field of a table row, so the address checks for VAR and STDDEV never match them.
    const FactoryMember COUNT_DISTINCT_MEMBER = Same<ETCountDistinctAggrFn>();


    // One engine, one table per argument type ("A0", "A1" ...), each with
    // one column c.
    class ETAggrFnFactoryDispatchTest : public ::testing::Test
    {
    protected:
        // The executor is given an empty statement list because the tests need just its context.
        // The aggregates come from statements that TestStatementBuild makes against m_engine.
        ETAggrFnFactoryDispatchTest() :
            m_executor(AutoPtr<AEStatements>(new AEStatements()),
                       SharedPtr<RURExtDataEngineContext>(&m_engine.GetContext()), nullptr)
        {
        }

        // The table of c typed in_code (signed or not); its name.
        std::string ArgumentTable(vireo_int16 in_code, bool in_isUnsigned)
        {
            // A new name on each call keeps the tables of one engine apart. The hash test has 39
            // rows in two signednesses, so it goes from A0 to A77.
            const std::string name = "A" + std::to_string(m_tables++);
            // The spec starts without a real precision or scale (-1 for both), and exact numerics
            // get theirs below.
            TestColumnSpec column = AggrColumn(in_code, in_isUnsigned, 4, -1, -1);
            column.m_name = "c";
            // Both exact numeric codes become a column of 10 digits with 2 after the point, the
            // same for signed and unsigned.
            if ((SQL_NUMERIC == in_code) || (SQL_DECIMAL == in_code))
            {
                column.m_precision = 10;
                column.m_scale = 2;
            }
            // The table has no rows, since these tests build aggregates and never read data
            // through them. The extra INTEGER column n is there for WithAggregate, which needs a
            // numeric column to fall back on.
            m_engine.AddTable(RowTablePtr(new TestRowTable(name, { column, TypedColumn("n", SQL_INTEGER) }, {}, false)));
            return name;
        }

        // in_call over the aggregate of in_sql (in_kind with in_quantifier
        // over c of in_table). Where the algebraic layer refuses c for the
        // kind, the aggregate is built over the INTEGER n and then given c's
        // column as its operand, so that the factory's own refusal is
        // reached.
        void WithAggregate(const std::string& in_sql, SEAggrFunctionID in_kind, SESetQuantifier in_quantifier,
                           const std::string& in_table,
                           const std::function<void(AEAggrFunction&, RURExtExecutorContext&)>& in_call)
        {
            // Takes a callback instead of returning the aggregate, because the aggregate belongs
            // to a statement that lives in this call. That also lets the function return void,
            // which the ASSERT macros below require.
            RURExtExecutorContext& context = *m_executor.GetContext();
            TestStatementBuild build = TestStatementBuild::Run(m_engine, in_sql);
            // The result points into the statement held by build, so build has to stay in scope
            // until in_call has returned.
            AEAggrFunction* function = FactoryFirstAggrFn(build.GetStatement());
            // A null result means that the statement gave no aggregate, as for SUM over a
            // character column. Otherwise the aggregate goes to the factory just as the statement
            // made it.
            if (nullptr != function)
            {
                in_call(*function, context);
                return;
            }
            std::string overN = in_sql;
            // Turns "SELECT SUM(DISTINCT c) FROM A4" into "SELECT SUM(DISTINCT n) FROM A4". The
            // search includes the bracket to hit the argument, and just one character is replaced
            // so that the bracket stays. The text must contain "c)", as FactorySql writes it;
            // without it, replace would throw out_of_range.
            overN.replace(overN.find("c)"), 1, "n");
            TestStatementBuild numbers = TestStatementBuild::Run(m_engine, overN);
            // COUNT accepts every type, so this statement yields an operand for c even where the
            // wanted kind does not.
            TestStatementBuild count = TestStatementBuild::Run(m_engine, "SELECT COUNT(c) FROM " + in_table);
            AEAggrFunction* overNumbers = FactoryFirstAggrFn(numbers.GetStatement());
            AEAggrFunction* counted = FactoryFirstAggrFn(count.GetStatement());
            // A failed ASSERT leaves this function before in_call runs. The caller's outcome then
            // stays "not built", so its own comparison fails as well.
            ASSERT_NE(nullptr, overNumbers) << overN;
            ASSERT_NE(nullptr, counted) << in_sql;
            ASSERT_EQ(in_kind, overNumbers->GetFunctionID());
            ASSERT_EQ(in_quantifier, overNumbers->GetSetQuantifier());
            // The clone gives the aggregate an operand of its own and leaves the COUNT statement's
            // tree as it was.
            overNumbers->ReplaceOperand(SharedPtr<AEValueExpr>(counted->GetOperand()->Clone()));
            in_call(*overNumbers, context);
        }

        // The class the hash factory built for in_sql, or its refusal.
        std::string HashOutcome(const std::string& in_sql, SEAggrFunctionID in_kind, SESetQuantifier in_quantifier,
                                const std::string& in_table, const std::type_info** out_type)
        {
            *out_type = nullptr;
            // Emptied first, so that after a refusal no text of an earlier aggregate is left to be
            // read.
            m_logString.clear();
            // Stays like this if WithAggregate gives up before the callback. It equals neither the
            // empty string of a success nor a refusal text, so such a case cannot pass.
            std::string outcome = "not built";
            WithAggregate(in_sql, in_kind, in_quantifier, in_table, [&](AEAggrFunction& in_function, RURExtExecutorContext& in_context) {
                outcome = FactoryOutcome([&] {
                    // The same ETNull operand serves for each column type, so the choice of class
                    // rests on the algebraic aggregate and not on the executor's operand.
                    AutoPtr<ETHashAggrFnWrapper> wrapper(ETHashAggrFnFactory::MakeNewHashAggrFnWrapper(
                        in_function, SharedPtr<ETValueExpr>(new ETNull()),
                        in_context.IsCanceled(), in_context));
                    // Applied to a reference to a polymorphic class, typeid gives the class of the
                    // object itself and not the declared ETHashAggregateFn.
                    ETHashAggregateFn& aggrFn = wrapper->GetAggrFn();
                    *out_type = &typeid(aggrFn);
                    // Copied out here because the wrapper is deleted when this lambda ends. The
                    // type_info pointer set above outlives it.
                    m_logString = aggrFn.GetLogString().GetAsUTF8();
                    // Written just after a successful build. A refusal leaves the value of an
                    // earlier aggregate in place, so the test looks at it only when a type was
                    // built.
                    m_quantifier = aggrFn.GetQuantifierType();
                });
            });
            // Empty when the lambda ran to its end, otherwise the text of the refusal or
            // assertion.
            return outcome;
        }

        // The same steps as HashOutcome for the sort-based factory. It returns the node itself and
        // not a wrapper, so the node is held and typed directly. m_quantifier is not touched here,
        // and the sort tests do not read it.
        std::string SortOutcome(const std::string& in_sql, SEAggrFunctionID in_kind, SESetQuantifier in_quantifier,
                                const std::string& in_table, const std::type_info** out_type)
        {
            *out_type = nullptr;
            m_logString.clear();
            std::string outcome = "not built";
            WithAggregate(in_sql, in_kind, in_quantifier, in_table, [&](AEAggrFunction& in_function, RURExtExecutorContext& in_context) {
                outcome = FactoryOutcome([&] {
                    SharedPtr<ETValueExpr> node(ETAggrFnFactory::MakeNewAggrFn(
                        in_function, SharedPtr<ETValueExpr>(new ETNull()),
                        in_context.IsCanceled(), in_context));
                    // As with the hash aggregate, the reference makes typeid report the class of
                    // the object.
                    ETValueExpr& built = *node;
                    *out_type = &typeid(built);
                    m_logString = built.GetLogString().GetAsUTF8();
                });
            });
            return outcome;
        }

        // Judges outcome and type together. A refusal must come with no type, and a built
        // aggregate must come with no refusal text.
        void ExpectMember(const std::string& in_outcome, const std::type_info* in_built, const FactoryMember& in_member,
                          bool in_isUnsigned, const char* in_refusal)
        {
            // Picks one side of the pair. A null there means that the factory has to refuse this
            // column.
            const std::type_info* expected = in_isUnsigned ? in_member.m_unsigned : in_member.m_signed;
            if (nullptr == expected)
            {
                EXPECT_EQ(in_refusal, in_outcome);
                EXPECT_EQ(nullptr, in_built);
                return;
            }
            EXPECT_EQ("", in_outcome);
            // Stops before the dereference below. It leaves this helper alone, so callers test the
            // pointer again before they read the log string.
            ASSERT_NE(nullptr, in_built);
            // Compares the type_info objects and not their addresses, as one type may have more
            // than one such object when shared libraries are involved.
            EXPECT_TRUE(*expected == *in_built) << "built " << in_built->name() << ", expected " << expected->name();
        }

        // Declared ahead of m_executor because members are initialized in declaration order and
        // the executor's constructor takes this engine's context. It is also destroyed after the
        // executor.
        TestSqlDataEngine m_engine;
        LentDataFactory m_dataFactory;
        RURExtQueryExecutor m_executor;
        // Starts at 0 for each test, since googletest makes a new fixture, and with it a new
        // engine, every time.
        int m_tables = 0;
        // Of the last aggregate built.
        std::string m_logString;
        // Set by HashOutcome alone. The starting value is never the one checked, because the check
        // follows a successful build.
        SESetQuantifier m_quantifier = SE_SET_QUANTIFIER_ALL;
    };

}

namespace
{
    // One aggregate call of the tables.
    struct FactoryKind
    {
        // The SQL spelling goes into the statement and m_kind chooses the expected field, so the
        // two must name the same function.
        const char* m_name;
        SEAggrFunctionID m_kind;
        SESetQuantifier m_quantifier;
    };

    // Gives "SELECT AVG(c) FROM A0", or "SELECT AVG(DISTINCT c) FROM A0" for the distinct
    // quantifier. Lower-case c right before the bracket is what WithAggregate searches for.
    std::string FactorySql(const FactoryKind& in_kind, const std::string& in_table)
    {
        return std::string("SELECT ") + in_kind.m_name +
               ((SE_SET_QUANTIFIER_DISTINCT == in_kind.m_quantifier) ? "(DISTINCT c)" : "(c)") + " FROM " + in_table;
    }

    // Tells VAR_POP and STDDEV_POP from VAR and STDDEV, which share their classes and differ in
    // the log string.
    bool IsPopulationKind(SEAggrFunctionID in_kind)
    {
        return (SE_FUNCT_STDDEV_POP == in_kind) || (SE_FUNCT_VAR_POP == in_kind);
    }
}

// Runs 39 type rows, two signednesses and 11 calls, which makes 858 builds.
TEST_F(ETAggrFnFactoryDispatchTest, TheHashFactoryBuildsTheMemberOfEveryKindAndType)
{
    const SESetQuantifier all = SE_SET_QUANTIFIER_ALL;
    // MAX and MIN come with DISTINCT too, since duplicates do not change an extreme and the hash
    // factory takes them. The other distinct kinds are covered by the sort test.
    const FactoryKind kinds[] = {
        { "AVG", SE_FUNCT_AVG, all },         { "SUM", SE_FUNCT_SUM, all },
        { "MAX", SE_FUNCT_MAX, all },         { "MIN", SE_FUNCT_MIN, all },
        { "VAR", SE_FUNCT_VAR, all },         { "VAR_POP", SE_FUNCT_VAR_POP, all },
        { "STDDEV", SE_FUNCT_STDDEV, all },   { "STDDEV_POP", SE_FUNCT_STDDEV_POP, all },
        { "COUNT", SE_FUNCT_COUNT, all },     { "MAX", SE_FUNCT_MAX, SE_SET_QUANTIFIER_DISTINCT },
        { "MIN", SE_FUNCT_MIN, SE_SET_QUANTIFIER_DISTINCT },
    };
    for (const HashTableRow& row : HashTable())
    {
        for (const bool isUnsigned : { false, true })
        {
            // One table serves all the calls for this type and sign.
            const std::string table = ArgumentTable(row.m_code, isUnsigned);
            for (const FactoryKind& kind : kinds)
            {
                const std::string sql = FactorySql(kind, table);
                // A failure inside the loops would otherwise not tell which statement and column
                // type it came from.
                SCOPED_TRACE(sql + " with c of type " + std::to_string(row.m_code) +
                             (isUnsigned ? " unsigned" : " signed"));
                const std::type_info* built = nullptr;
                const std::string outcome = HashOutcome(sql, kind.m_kind, kind.m_quantifier, table, &built);
                const SEAggrFunctionID k = kind.m_kind;
                // Bound by reference on purpose: every branch is an existing const object, so no
                // copy is made and the address can be compared below. The last branch takes what
                // is left, STDDEV and STDDEV_POP.
                const FactoryMember& member = (SE_FUNCT_AVG == k)     ? row.m_avg
                                              : (SE_FUNCT_SUM == k)   ? row.m_sum
                                              : (SE_FUNCT_MAX == k)   ? row.m_max
                                              : (SE_FUNCT_MIN == k)   ? row.m_min
                                              : (SE_FUNCT_COUNT == k) ? COUNT_MEMBER
                                              : ((SE_FUNCT_VAR == k) || (SE_FUNCT_VAR_POP == k)) ? row.m_var
                                                                                                  : row.m_stdDev;
                ExpectMember(outcome, built, member, isUnsigned, HASH_REFUSED);
                // After a refusal the log string is empty and the quantifier belongs to an earlier
                // build, so neither is checked.
                if (nullptr == built)
                {
                    continue;
                }
                if ((&member == &row.m_var) || (&member == &row.m_stdDev))
                {
                    // The sample and the population form have the same type, so the log string has
                    // to tell them apart. The test works both ways: VAR_POP must contain
                    // "Population" and VAR must not.
                    EXPECT_EQ(IsPopulationKind(k), std::string::npos != m_logString.find("Population")) << m_logString;
                }
                // The variable-length MIN and MAX always run over all values.
                const bool isVarLength = (typeid(ETExtremeCharHashAggrFn) == *built) ||
                                         (typeid(ETExtremeBinaryHashAggrFn) == *built);
                // MAX(DISTINCT c) therefore reports ALL over a VARCHAR column but DISTINCT over an
                // INTEGER one.
                EXPECT_EQ(isVarLength ? SE_SET_QUANTIFIER_ALL : kind.m_quantifier, m_quantifier);
            }
        }
    }
}

// Runs 34 type rows, two signednesses and 7 distinct calls, which makes 476 builds.
TEST_F(ETAggrFnFactoryDispatchTest, TheSortFactoryBuildsTheMemberOfEveryDistinctKindAndType)
{
    const SESetQuantifier distinct = SE_SET_QUANTIFIER_DISTINCT;
    const FactoryKind kinds[] = {
        { "AVG", SE_FUNCT_AVG, distinct },       { "SUM", SE_FUNCT_SUM, distinct },
        { "STDDEV", SE_FUNCT_STDDEV, distinct }, { "STDDEV_POP", SE_FUNCT_STDDEV_POP, distinct },
        { "VAR", SE_FUNCT_VAR, distinct },       { "VAR_POP", SE_FUNCT_VAR_POP, distinct },
        { "COUNT", SE_FUNCT_COUNT, distinct },
    };
    for (const SortTableRow& row : SortTable())
    {
        for (const bool isUnsigned : { false, true })
        {
            const std::string table = ArgumentTable(row.m_code, isUnsigned);
            for (const FactoryKind& kind : kinds)
            {
                const std::string sql = FactorySql(kind, table);
                SCOPED_TRACE(sql + " with c of type " + std::to_string(row.m_code) +
                             (isUnsigned ? " unsigned" : " signed"));
                const std::type_info* built = nullptr;
                const std::string outcome = SortOutcome(sql, kind.m_kind, kind.m_quantifier, table, &built);
                const SEAggrFunctionID k = kind.m_kind;
                // A reference again, for the address check below. COUNT leads to the member that
                // counts distinct values.
                const FactoryMember& member = (SE_FUNCT_AVG == k)     ? row.m_avg
                                              : (SE_FUNCT_SUM == k)   ? row.m_sum
                                              : (SE_FUNCT_COUNT == k) ? COUNT_DISTINCT_MEMBER
                                              : ((SE_FUNCT_VAR == k) || (SE_FUNCT_VAR_POP == k)) ? row.m_var
                                                                                                  : row.m_stdDev;
                ExpectMember(outcome, built, member, isUnsigned, SORT_REFUSED);
                // Both conditions are needed, since a refused VAR or STDDEV has no log string to
                // search.
                if ((nullptr != built) && ((&member == &row.m_var) || (&member == &row.m_stdDev)))
                {
                    EXPECT_EQ(IsPopulationKind(k), std::string::npos != m_logString.find("Population")) << m_logString;
                }
            }
        }
    }
}

// INTEGER is a type this factory accepts for SUM, so what is refused here is the quantifier or the
// kind and not the column. These refusals are assertions, unlike the InvalidArgument given for an
// unsuitable type.
TEST_F(ETAggrFnFactoryDispatchTest, TheSortFactoryRefusesWhatTheMaterializerNeverSendsIt)
{
    const std::string table = ArgumentTable(SQL_INTEGER, false);
    const struct
    {
        FactoryKind m_kind;
        const char* m_outcome;
    } cases[] = {
        { { "SUM", SE_FUNCT_SUM, SE_SET_QUANTIFIER_ALL }, "assert MakeNewAggrFn: SE_SQ_DISTINCT == quantifier" },
        { { "MAX", SE_FUNCT_MAX, SE_SET_QUANTIFIER_DISTINCT }, "assert MakeNewAggrFn: Invalid enum value 3" },
        { { "MIN", SE_FUNCT_MIN, SE_SET_QUANTIFIER_DISTINCT }, "assert MakeNewAggrFn: Invalid enum value 4" },
    };
    for (const auto& c : cases)
    {
        const std::string sql = FactorySql(c.m_kind, table);
        SCOPED_TRACE(sql);
        const std::type_info* built = nullptr;
        // The whole text is compared, so an assertion on some other condition would not pass.
        EXPECT_EQ(c.m_outcome, SortOutcome(sql, c.m_kind.m_kind, c.m_kind.m_quantifier, table, &built));
        EXPECT_EQ(nullptr, built);
    }
}
