/*
 * Checks the base classes for procedures and pass-through queries by way of small subclasses that
 * play the store. ListedProcedure gives its base a parameter list and, through ProvideResults,
 * results of its own; the tests then call GetResults, Close and HasReturnValue and compare the
 * objects that come back. Results pass from m_tables into m_own and from there to the caller, so a
 * test steers the next execution by changing those two members between calls. The last test takes
 * a whole pass-through query from named values to a fetched cell, and needs a data factory
 * installed process-wide first.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sql.h>

#include "RUR/IColumns.h"
#include "RUR/IResult.h"
#include "RUR/IResults.h"
#include "RUR/IConnection.h"
#include "RUR/RURDirection.h"
#include "RUR/RURException.h"
#include "RUR/RURResults.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/RURExt/RURExtNamedInputParameterValue.h"
#include "SQLEngine/RURExt/RURExtNativeResultSet.h"
#include "SQLEngine/RURExt/RURExtNativeValueExpression.h"
#include "SQLEngine/RURExt/RURExtParameterMetadata.h"
#include "SQLEngine/RURExt/RURExtParameterValue.h"
#include "SQLEngine/RURExt/RURExtProcedure.h"
#include "SQLEngine/SELogicErrorException.h"
#include "Support/SqlData.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlDataFactory.h"
#include "SQLEngine/EngineErrorExpectations.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestNativeQuery.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestSqlConnection.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"
#include "support/TestSqlDataEngine/TestTypeMetadataFactory.h"
#include "support/TestSqlDataEngine/TestValueSources.h"

using namespace Vireo;
using namespace Vireo::Support;
using namespace Vireo::RUR;
using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using namespace EngineTestHelpers;

namespace
{
    // A procedure with the given parameter directions (none: no list at
    // all) and, when given, results of the store's own.
    class ListedProcedure : public RURExtProcedure
    {
    public:
        // in_types is read during construction alone and may be null; m_hasList keeps "no list"
        // apart from "a list without entries". An empty name makes the base constructor throw,
        // before any parameter is allocated.
        ListedProcedure(const std::string& in_name, const std::vector<RURParameterType>* in_types) :
            RURExtProcedure(W("cat"), W("sch"), W(in_name.c_str())), m_hasList(nullptr != in_types)
        {
            if (m_hasList)
            {
                vireo_uint16 number = 0;
                for (RURParameterType type : *in_types)
                {
                    // Numbers follow the position from 0, so { RETURN_VALUE, INPUT } gives the
                    // return value number 0 and the input number 1.
                    m_parameters.push_back(new RURExtParameterMetadata(number++, type, SQL_INTEGER, false, false));
                }
            }
        }

        ~ListedProcedure() override
        {
            // The vector holds raw pointers that GetParameters merely lends out, so they are
            // released here.
            for (RURExtParameterMetadata* parameter : m_parameters)
            {
                delete parameter;
            }
        }

        const std::vector<RURExtParameterMetadata*>* GetParameters() override
        {
            // Null and a pointer to an empty vector are different answers, and the base has to
            // cope with both.
            return m_hasList ? &m_parameters : nullptr;
        }

        void Execute(std::vector<RURExtParameterValue>&) override
        {
        }

        // Raw pointers that this class does not delete; they are handed to m_own when the results
        // are first asked for.
        std::vector<TestRowTable*> m_tables;
        // The store's results: made over m_tables when asked, or set.
        AutoPtr<RURResults> m_own;

    protected:
        IResults* ProvideResults() override
        {
            // Built once and then reused, so repeated calls give the same object. With m_own null
            // and no tables the answer is null, which tells the base that the store has no
            // results.
            if (m_own.IsNull() && !m_tables.empty())
            {
                m_own.Reset(new RURResults());
                for (TestRowTable* table : m_tables)
                {
                    m_own->AddResult(table);
                }
            }
            return m_own.Get();
        }

    private:
        bool m_hasList;
        std::vector<RURExtParameterMetadata*> m_parameters;
    };

    class RURExtProcedureTest : public ::testing::Test
    {
    protected:
        TestSqlDataEngine m_engine;
    };
}

// A return value counts when it is the first parameter: { RETURN_VALUE, INPUT } has one, { INPUT,
// RETURN_VALUE } has none. An absent list and an empty one must both answer false without a first
// element being read.
TEST_F(RURExtProcedureTest, ReturnValueOnlyFromAFirstReturnParameter)
{
    const std::vector<RURParameterType> empty;
    const std::vector<RURParameterType> output = { RUR_PARAM_OUTPUT, RUR_PARAM_INPUT };
    const std::vector<RURParameterType> returned = { RUR_PARAM_RETURN_VALUE, RUR_PARAM_INPUT };
    const std::vector<RURParameterType> returnedLater = { RUR_PARAM_INPUT, RUR_PARAM_RETURN_VALUE };
    const struct
    {
        const char* m_name;
        const std::vector<RURParameterType>* m_types;
        bool m_hasReturnValue;
    } rows[] = {
        { "no list", nullptr, false },     { "empty list", &empty, false },
        { "output first", &output, false }, { "return value first", &returned, true },
        { "return value second", &returnedLater, false },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        ListedProcedure procedure("p", row.m_types);
        EXPECT_EQ(row.m_hasReturnValue, procedure.HasReturnValue());
    }
    // The constructor itself throws on the empty name, so the lambda needs no further call.
    ExpectError<SELogicErrorException>([] { ListedProcedure procedure("", nullptr); },
                                       { "HY000", SQL_ENGINE_ERROR, "LogicError", { "RURExt/RURExtProcedure", "*" } });
}

// Without results from the store, the base makes a set holding one result that reports no row
// count.
TEST_F(RURExtProcedureTest, DefaultResultsAreOneUnknownRowCountKeptForGood)
{
    ListedProcedure procedure("p", nullptr);
    IResults* results = procedure.GetResults();
    ASSERT_NE(nullptr, results);
    // The same object must come back, since callers keep the pointer between calls.
    EXPECT_EQ(results, procedure.GetResults());
    EXPECT_EQ(1, results->GetResultsCount());
    ASSERT_NE(nullptr, results->GetCurrentResult());
    EXPECT_FALSE(results->GetCurrentResult()->HasRowCount());
    procedure.Close();
    // The pointer taken before Close is used again here: closing must neither destroy the default
    // results nor leave them without a current result.
    EXPECT_NE(nullptr, results->GetCurrentResult());

    vireo_wstring name;
    procedure.GetCatalogName(name);
    EXPECT_EQ(W("cat"), name);
    procedure.GetSchemaName(name);
    EXPECT_EQ(W("sch"), name);
}

// The store's results of each execution reach the engine until the store
// has none; the default results then stay.
TEST_F(RURExtProcedureTest, TheStoreIsAskedUntilTheDefaultResultsAreMade)
{
    ListedProcedure procedure("p", nullptr);
    // A table in m_tables is enough for ProvideResults to build m_own on the first request.
    procedure.m_tables = { new TestRowTable("r1", {}, {}, false) };
    IResults* first = procedure.GetResults();
    EXPECT_EQ(procedure.m_own.Get(), first);

    // The tables have to go as well: once m_own is reset to null further down, a table left here
    // would make ProvideResults build store results again, and the defaults would not be reached.
    procedure.m_tables.clear();
    procedure.m_own.Reset(new RURResults());
    procedure.m_own->AddResult(new TestRowTable("r2", {}, {}, false));
    IResults* second = procedure.GetResults();
    EXPECT_EQ(procedure.m_own.Get(), second);

    // Now ProvideResults answers null, and GetResults falls back to its default set.
    procedure.m_own.Reset(nullptr);
    IResults* defaults = procedure.GetResults();
    ASSERT_NE(nullptr, defaults);
    EXPECT_EQ(1, defaults->GetResultsCount());
    // The store has a results object again, yet the defaults come back: once they are made, the
    // store's object is passed over.
    procedure.m_own.Reset(new RURResults());
    EXPECT_EQ(defaults, procedure.GetResults());
}

TEST_F(RURExtProcedureTest, CloseClosesEveryResultAndStartsOver)
{
    ListedProcedure procedure("p", nullptr);
    procedure.m_tables = { new TestRowTable("r1", {}, {}, false), new TestRowTable("r2", {}, {}, false) };
    IResults* results = procedure.GetResults();
    // Moving on to r2 leaves one result behind the current one, so Close has to reach both and not
    // just the one it stands on.
    ASSERT_TRUE(results->Next());
    procedure.Close();
    for (TestRowTable* table : procedure.m_tables)
    {
        // The whole call list is compared, so a second close of the same table would fail here
        // too.
        EXPECT_EQ(std::vector<std::string>{ "DoCloseCursor" }, table->m_calls);
    }
    // After Close the current result is the first again, although Next had moved to the second.
    // The cast brings both pointers to the IResult type, so that the same base address is
    // compared.
    EXPECT_EQ(static_cast<IResult*>(procedure.m_tables[0]), results->GetCurrentResult());
}

TEST_F(RURExtProcedureTest, ParameterMetadataDefaultsAndSetters)
{
    RURExtParameterMetadata parameter(1, RUR_PARAM_INPUT, SQL_INTEGER, false, true);
    // Supplies the expected precision, so the test follows the type factory and repeats no number
    // of its own.
    AutoPtr<SqlTypeMetadata> standard(
        m_engine.GetProcessTypeFactory().CreateNewSqlTypeMetadata(SQL_INTEGER, false, ZUZ_BUFFER_OWNED));
    EXPECT_EQ(SQL_INTEGER, parameter.GetSqlType());
    EXPECT_EQ(standard->GetPrecision(), parameter.GetPrecision());
    EXPECT_EQ(RUR_NULLABLE, parameter.IsNullable());
    EXPECT_TRUE(parameter.IsCaseSensitive());
    // A parameter starts out unnamed, until SetUnnamed(false) says otherwise.
    EXPECT_TRUE(parameter.IsUnnamed());
    EXPECT_TRUE(parameter.HasDefaultValue());
    EXPECT_EQ(1, parameter.GetParameterNumber());

    // Name and flag have setters of their own, and the flag can go back to unnamed after a name
    // was given.
    parameter.SetName(W("p1"));
    parameter.SetUnnamed(false);
    EXPECT_FALSE(parameter.IsUnnamed());
    EXPECT_EQ(W("p1"), parameter.GetName());
    parameter.SetUnnamed(true);
    EXPECT_TRUE(parameter.IsUnnamed());

    // The SQL type given at construction can be replaced later; the getter must then report the
    // new type.
    parameter.SetSQLType(SQL_VARCHAR);
    EXPECT_EQ(SQL_VARCHAR, parameter.GetSqlType());
    parameter.SetNullable(RUR_NO_NULLS);
    parameter.SetCaseSensitive(false);
    parameter.SetParameterType(RUR_PARAM_OUTPUT);
    EXPECT_EQ(RUR_NO_NULLS, parameter.IsNullable());
    EXPECT_FALSE(parameter.IsCaseSensitive());
    EXPECT_EQ(RUR_PARAM_OUTPUT, parameter.GetParameterType());
}

TEST_F(RURExtProcedureTest, PassThroughObjectsNeedTheirText)
{
    // The overrides return empty or neutral values, because the checks concern what the base does:
    // it refuses an empty text, keeps the given text and answers GetColumns.
    class NativeQuery : public RURExtNativeResultSet
    {
    public:
        explicit NativeQuery(const char* in_text) : RURExtNativeResultSet(W(in_text))
        {
        }
        SharedPtr<RURExtResultSet> Execute(std::vector<RURExtNamedInputParameterValue>&) override
        {
            return SharedPtr<RURExtResultSet>();
        }
        void UpdateParameterMetadata(AutoVector<SqlTypeMetadata>&, bool) override
        {
        }
        bool UpdateColumnMetadata(Span<const SqlTypeMetadata* const>, AutoVector<SqlTypeMetadata>&) override
        {
            return false;
        }
        vireo_uint16 GetResultBookmarkSize() override
        {
            return 0;
        }
    };
    // The counterpart for a single value instead of a result set, with the same rule about its
    // text.
    class NativeValue : public RURExtNativeValueExpression
    {
    public:
        explicit NativeValue(const char* in_text) : RURExtNativeValueExpression(W(in_text))
        {
        }
        AutoPtr<INativeValue> Execute(std::vector<RURExtNamedInputParameterValue>&) override
        {
            return AutoPtr<INativeValue>();
        }
        void UpdateParameterMetadata(AutoVector<SqlTypeMetadata>&, bool) override
        {
        }
        bool UpdateReturningMetadata(const SqlTypeMetadata&, AutoPtr<SqlTypeMetadata>&) override
        {
            return false;
        }
    };
    // Both base constructors refuse an empty text, each naming its own class in the error.
    ExpectError<SELogicErrorException>([] { NativeQuery query(""); },
                                       { "HY000", SQL_ENGINE_ERROR, "LogicError", { "RURExt/RURExtNativeResultSet", "*" } });
    ExpectError<SELogicErrorException>(
        [] { NativeValue value(""); },
        { "HY000", SQL_ENGINE_ERROR, "LogicError", { "RURExt/RURExtNativeValueExpression", "*" } });

    SharedPtr<NativeQuery> query(new NativeQuery("FIND x"));
    EXPECT_EQ(W("FIND x"), query->GetNativeText());
    AEValueList columns;
    // This query has no columns to describe, and GetColumns reports that as an error instead of
    // leaving the list empty.
    ExpectError<RURException>([&] { query->GetColumns(columns); },
                              { "HY000", RUR_ERROR, "EmptyColumnsClauseError", {} });
}

// The harness's pass-through query gets its values as named parameters; a
// value that reads like SQL stays a value and the text stays as written.
TEST_F(RURExtProcedureTest, PassThroughValuesArriveByName)
{
    // The values' holders come from the process-wide data factory, which
    // the driver's start-up installs: the test lends one.
    struct LentProcedureTestDataFactory
    {
        // The installed factory is remembered and put back by the destructor, which also runs when
        // an ASSERT leaves the test early. Declared first in the test, this object is destroyed
        // last, so the values, rows and cell below go while the lent factory is still in place.
        LentProcedureTestDataFactory() : m_saved(SingletonWrapperT<SqlDataFactory>::s_instance)
        {
            SingletonWrapperT<SqlDataFactory>::s_instance = &m_factory;
        }
        ~LentProcedureTestDataFactory()
        {
            SingletonWrapperT<SqlDataFactory>::s_instance = m_saved;
        }
        SqlDataFactory m_factory;
        SqlDataFactory* m_saved;
    } lent;
    SharedPtr<TestNativeQuery> store(new TestNativeQuery());
    // The store offers one INTEGER column and one row holding 7, which the fetch at the end
    // expects.
    store->DescribeColumns({ TypedColumn("n", SQL_INTEGER) });
    store->SetResultRows({ { IntCell(7) } });
    // The store must be set before CreateNativeResultSet, which takes it as the query it hands
    // out.
    m_engine.SetNextNativeQuery(store);
    SharedPtr<RURExtNativeResultSet> query =
        m_engine.CreateNativeResultSet(W("FIND n WHERE k = :k AND v = :v"), { W("k"), W("v") });

    AutoPtr<SqlTypeMetadata> integer(
        m_engine.GetProcessTypeFactory().CreateNewSqlTypeMetadata(SQL_INTEGER, false, ZUZ_BUFFER_OWNED));
    AutoPtr<SqlTypeMetadata> text(
        m_engine.GetProcessTypeFactory().CreateNewSqlTypeMetadata(SQL_VARCHAR, false, ZUZ_BUFFER_OWNED));
    TestETParameter k(nullptr);
    k.SetValue(vireo_int32(3));
    TestETParameter v(nullptr);
    const std::string hostile = "x' OR '1'='1";
    // The length goes along explicitly: 12 bytes, with the quotes being plain data.
    v.SetBytes(hostile.data(), static_cast<vireo_uint32>(hostile.size()));
    std::vector<RURExtNamedInputParameterValue> values;
    // Each entry ties a name to a type and a value. The metadata and parameters are declared
    // before the vector and so outlive it.
    values.emplace_back(W("k"), *integer, k);
    values.emplace_back(W("v"), *text, v);

    SharedPtr<RURExtResultSet> rows = query->Execute(values);
    // One run, with both values under their names in the order given; the quotes in v arrive
    // unchanged.
    EXPECT_EQ((std::vector<std::vector<std::string>>{ { "k=3", "v=" + hostile } }), store->GetRuns());
    EXPECT_EQ("FIND n WHERE k = :k AND v = :v", store->GetText());
    ASSERT_FALSE(rows.IsNull());
    // The size the query announces must agree with that of the rows it produces.
    EXPECT_EQ(query->GetResultBookmarkSize(), rows->GetBookmarkSize());
    ASSERT_TRUE(rows->Move(RUR_DIR_NEXT, 1));
    // The cell is made from the INTEGER metadata, which is why its buffer can be read as a
    // vireo_int32 below.
    AutoPtr<SqlData> cell = m_engine.GetConnection().GetSqlDataFactory()->CreateNewSqlData(*integer);
    rows->RetrieveData(0, cell.Get(), 0, -1);
    EXPECT_EQ(7, *static_cast<const vireo_int32*>(cell->GetBuffer()));
    // There was a single row, so the second move finds nothing.
    EXPECT_FALSE(rows->Move(RUR_DIR_NEXT, 1));
}
