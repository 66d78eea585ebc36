#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sql.h>

#include "RUR/IColumns.h"
#include "RUR/IResult.h"
#include "RUR/IResults.h"
#include "RUR/RURException.h"
#include "RUR/RURResults.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/RURExt/RURExtNativeResultSet.h"
#include "SQLEngine/RURExt/RURExtNativeValueExpression.h"
#include "SQLEngine/RURExt/RURExtParameterMetadata.h"
#include "SQLEngine/RURExt/RURExtParameterValue.h"
#include "SQLEngine/RURExt/RURExtProcedure.h"
#include "SQLEngine/SELogicErrorException.h"
#include "SQLEngine/EngineErrorExpectations.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"
#include "support/TestSqlDataEngine/TestTypeMetadataFactory.h"

using namespace Vireo;
using namespace Vireo::Support;
using namespace Vireo::RUR;
using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using namespace EngineTestHelpers;

namespace
{
    // A procedure with the given parameter directions (none: no list at
    // all) and, when asked, two tables as its own results.
    class ListedProcedure : public RURExtProcedure
    {
    public:
        ListedProcedure(const std::string& in_name, const std::vector<RURParameterType>* in_types) :
            RURExtProcedure(W("cat"), W("sch"), W(in_name.c_str())), m_hasList(nullptr != in_types)
        {
            if (m_hasList)
            {
                vireo_uint16 number = 0;
                for (RURParameterType type : *in_types)
                {
                    m_parameters.push_back(new RURExtParameterMetadata(number++, type, SQL_INTEGER, false, false));
                }
            }
        }

        ~ListedProcedure() override
        {
            for (RURExtParameterMetadata* parameter : m_parameters)
            {
                delete parameter;
            }
        }

        const std::vector<RURExtParameterMetadata*>* GetParameters() override
        {
            return m_hasList ? &m_parameters : nullptr;
        }

        void Execute(std::vector<RURExtParameterValue>&) override
        {
        }

        std::vector<TestRowTable*> m_tables;

    protected:
        AutoPtr<IResults> SupplyResults() override
        {
            if (m_tables.empty())
            {
                return AutoPtr<IResults>();
            }
            AutoPtr<RURResults> results(new RURResults());
            for (TestRowTable* table : m_tables)
            {
                results->AddResult(table);
            }
            return AutoPtr<IResults>(results.Relinquish());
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
    ExpectError<SELogicErrorException>([] { ListedProcedure procedure("", nullptr); },
                                       { "HY000", SQL_ENGINE_ERROR, "LogicError", { "RURExt/RURExtProcedure", "*" } });
}

TEST_F(RURExtProcedureTest, DefaultResultsAreOneUnknownRowCountKeptForGood)
{
    ListedProcedure procedure("p", nullptr);
    IResults* results = procedure.GetResults();
    ASSERT_NE(nullptr, results);
    EXPECT_EQ(results, procedure.GetResults());
    EXPECT_EQ(1, results->GetResultsCount());
    ASSERT_NE(nullptr, results->GetCurrentResult());
    EXPECT_FALSE(results->GetCurrentResult()->HasRowCount());
    procedure.Close();
    EXPECT_NE(nullptr, results->GetCurrentResult());

    vireo_wstring name;
    procedure.GetCatalogName(name);
    EXPECT_EQ(W("cat"), name);
    procedure.GetSchemaName(name);
    EXPECT_EQ(W("sch"), name);
}

TEST_F(RURExtProcedureTest, CloseClosesEveryResultAndStartsOver)
{
    ListedProcedure procedure("p", nullptr);
    procedure.m_tables = { new TestRowTable("r1", {}, {}, false), new TestRowTable("r2", {}, {}, false) };
    IResults* results = procedure.GetResults();
    ASSERT_TRUE(results->Next());
    procedure.Close();
    for (TestRowTable* table : procedure.m_tables)
    {
        EXPECT_EQ(std::vector<std::string>{ "DoCloseCursor" }, table->m_calls);
    }
    EXPECT_EQ(static_cast<IResult*>(procedure.m_tables[0]), results->GetCurrentResult());
}

TEST_F(RURExtProcedureTest, ParameterMetadataDefaultsAndSetters)
{
    RURExtParameterMetadata parameter(1, RUR_PARAM_INPUT, SQL_INTEGER, false, true);
    AutoPtr<SqlTypeMetadata> standard(
        m_engine.GetProcessTypeFactory().CreateNewSqlTypeMetadata(SQL_INTEGER, false, ZUZ_BUFFER_OWNED));
    EXPECT_EQ(SQL_INTEGER, parameter.GetSqlType());
    EXPECT_EQ(standard->GetPrecision(), parameter.GetPrecision());
    EXPECT_EQ(RUR_NULLABLE, parameter.IsNullable());
    EXPECT_TRUE(parameter.IsCaseSensitive());
    EXPECT_TRUE(parameter.IsUnnamed());
    EXPECT_TRUE(parameter.HasDefaultValue());
    EXPECT_EQ(1, parameter.GetParameterNumber());

    parameter.SetName(W("p1"));
    parameter.SetUnnamed(false);
    EXPECT_FALSE(parameter.IsUnnamed());
    EXPECT_EQ(W("p1"), parameter.GetName());
    parameter.SetUnnamed(true);
    EXPECT_TRUE(parameter.IsUnnamed());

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
    class NativeQuery : public RURExtNativeResultSet
    {
    public:
        explicit NativeQuery(const char* in_text) : RURExtNativeResultSet(W(in_text))
        {
        }
        void UpdateParameterMetadata(AutoVector<SqlTypeMetadata>&, bool) override
        {
        }
    };
    class NativeValue : public RURExtNativeValueExpression
    {
    public:
        explicit NativeValue(const char* in_text) : RURExtNativeValueExpression(W(in_text))
        {
        }
    };
    ExpectError<SELogicErrorException>([] { NativeQuery query(""); },
                                       { "HY000", SQL_ENGINE_ERROR, "LogicError", { "RURExt/RURExtNativeResultSet", "*" } });
    ExpectError<SELogicErrorException>(
        [] { NativeValue value(""); },
        { "HY000", SQL_ENGINE_ERROR, "LogicError", { "RURExt/RURExtNativeValueExpression", "*" } });

    SharedPtr<NativeQuery> query(new NativeQuery("FIND x"));
    EXPECT_EQ(W("FIND x"), query->GetNativeText());
    AEValueList columns;
    ExpectError<RURException>([&] { query->GetColumns(columns); },
                              { "HY000", RUR_ERROR, "EmptyColumnsClauseError", {} });
}
