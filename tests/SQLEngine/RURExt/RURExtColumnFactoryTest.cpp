#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include "RUR/IColumn.h"
#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/AETree/AERelationalFixture.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/RURExt/RURExtColumnFactory.h"
#include "Support/AutoPtr.h"
#include "Support/ErrorException.h"
#include "Support/SqlTypeMetadata.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using EngineTestHelpers::ExpectAssertion;
using EngineTestHelpers::ExpectSqlError;
using EngineTestHelpers::U8;
using EngineTestHelpers::W;
using Vireo::RUR::IColumn;

namespace
{
    class RURExtColumnFactoryTest : public testing::Test
    {
    protected:
        RURExtColumnFactoryTest() : m_factory(&m_engine)
        {
        }

        AutoPtr<IColumn> Create(const char* in_type, const std::vector<std::string>& in_parameters,
                                Vireo::RUR::RURNullable in_nullable = Vireo::RUR::RUR_NULLABLE)
        {
            std::vector<vireo_wstring> parameters;
            for (const std::string& parameter : in_parameters)
            {
                parameters.push_back(W(parameter.c_str()));
            }
            return AutoPtr<IColumn>(
                m_factory.CreateColumn(W("cat"), W("sch"), W("tab"), W("col"), W(in_type), parameters, in_nullable));
        }

        Vireo::TestSqlEngine::TestSqlDataEngine m_engine;
        RURExtColumnFactory m_factory;
    };
}

TEST_F(RURExtColumnFactoryTest, TheParametersSetLengthPrecisionAndScale)
{
    AutoPtr<IColumn> varchar = Create("VARCHAR", { "20" });
    EXPECT_EQ(SQL_VARCHAR, varchar->GetMetadata()->GetSqlType());
    EXPECT_EQ(20u, varchar->GetMetadata()->GetLength());

    AutoPtr<IColumn> decimal = Create("DECIMAL", { "10", "2" });
    EXPECT_EQ(SQL_DECIMAL, decimal->GetMetadata()->GetSqlType());
    EXPECT_EQ(10, decimal->GetMetadata()->GetPrecision());
    EXPECT_EQ(2, decimal->GetMetadata()->GetScale());

    AutoPtr<IColumn> plainDecimal = Create("DECIMAL", {});
    AutoPtr<IColumn> decimalTen = Create("decimal", { "10" });
    EXPECT_EQ(10, decimalTen->GetMetadata()->GetPrecision());
    EXPECT_EQ(plainDecimal->GetMetadata()->GetScale(), decimalTen->GetMetadata()->GetScale());

    AutoPtr<IColumn> interval = Create("INTERVAL DAY TO SECOND", { "5", "3" });
    EXPECT_EQ(SQL_INTERVAL_DAY_TO_SECOND, interval->GetMetadata()->GetSqlType());
    EXPECT_EQ(5, interval->GetMetadata()->GetIntervalPrecision());
    EXPECT_EQ(3, interval->GetMetadata()->GetPrecision());

    AutoPtr<IColumn> dayToHour = Create("INTERVAL DAY TO HOUR", { "4" });
    EXPECT_EQ(4, dayToHour->GetMetadata()->GetIntervalPrecision());

    AutoPtr<IColumn> timestamp = Create("TIMESTAMP", { "6" });
    EXPECT_EQ(SQL_TYPE_TIMESTAMP, timestamp->GetMetadata()->GetSqlType());
    EXPECT_EQ(6, timestamp->GetMetadata()->GetPrecision());

    // No parameter: the type's defaults.
    AutoPtr<IColumn> integer = Create("INTEGER", {});
    AutoPtr<IColumn> date = Create("DATE", {});
    EXPECT_EQ(SQL_INTEGER, integer->GetMetadata()->GetSqlType());
    EXPECT_EQ(SQL_TYPE_DATE, date->GetMetadata()->GetSqlType());
}

TEST_F(RURExtColumnFactoryTest, TheColumnCarriesItsNamesAndNullability)
{
    AutoPtr<IColumn> column = Create("INTEGER", {}, Vireo::RUR::RUR_NO_NULLS);
    vireo_wstring text;
    column->GetName(text);
    EXPECT_EQ("col", U8(text));
    column->GetLabel(text);
    EXPECT_EQ("col", U8(text));
    column->GetTableName(text);
    EXPECT_EQ("tab", U8(text));
    column->GetSchemaName(text);
    EXPECT_EQ("sch", U8(text));
    column->GetCatalogName(text);
    EXPECT_EQ("cat", U8(text));
    EXPECT_EQ(Vireo::RUR::RUR_NO_NULLS, column->IsNullable());
    EXPECT_FALSE(column->IsUnnamed());
    EXPECT_EQ(ZUZ_BUFFER_OWNED, column->GetMetadata()->GetBufferOwnership());

    AutoPtr<IColumn> unnamed(
        m_factory.CreateColumn(W("c"), W("s"), W("t"), vireo_wstring(), W("INTEGER"), {}, Vireo::RUR::RUR_NULLABLE));
    EXPECT_TRUE(unnamed->IsUnnamed());
}

TEST_F(RURExtColumnFactoryTest, ParameterCountsATypeDoesNotTakeAreRefused)
{
    const struct
    {
        const char* m_type;
        std::vector<std::string> m_parameters;
    } rows[] = {
        { "DATE", { "1" } },
        { "INTEGER", { "5" } },
        { "VARCHAR", { "20", "3" } },
        { "INTERVAL DAY TO HOUR", { "2", "3" } },
        { "TIMESTAMP", { "6", "1" } },
        { "DECIMAL", { "10", "2", "1" } },
        { "VARCHAR", { "1", "2", "3" } },
        { "INTERVAL DAY TO SECOND", { "1", "2", "3" } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::string(row.m_type) + " with " + std::to_string(row.m_parameters.size()));
        ExpectSqlError([&] { Create(row.m_type, row.m_parameters); }, "HY000", "InvalidNumberTypeParameters",
                       { row.m_type });
    }
    ExpectSqlError([&] { Create("NOSUCHTYPE", {}); }, "42000", "InvalidSqlDataTypeSpecified", { "NOSUCHTYPE" });
}

TEST_F(RURExtColumnFactoryTest, AParameterThatIsNoNumberIsTheConvertersError)
{
    const struct
    {
        const char* m_type;
        std::vector<std::string> m_parameters;
        const char* m_key;
    } rows[] = {
        { "VARCHAR", { "2x" }, "StrToNumConvFailed" },
        { "DECIMAL", { "10", "x" }, "StrToNumConvFailed" },
        { "TIMESTAMP", { "70000" }, "StrToNumConvFailedOverflow" },
        { "VARCHAR", { "-1" }, "StrToNumConvFailedUnsigned" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_type);
        try
        {
            Create(row.m_type, row.m_parameters);
            ADD_FAILURE() << "nothing thrown";
        }
        catch (const ErrorException& e)
        {
            EXPECT_EQ(row.m_key, U8(e.GetLocalizableDiagnostic().GetMessageKey()));
        }
    }
    // A precision the type refuses is the type's error.
    EXPECT_THROW(Create("TIMESTAMP", { "10" }), ErrorException);
}

TEST_F(RURExtColumnFactoryTest, ADataStoresOwnColumnComesFirst)
{
    class CustomFactory : public RURExtColumnFactory
    {
    public:
        explicit CustomFactory(RURExtSqlDataEngine* in_engine, IColumn* in_column) :
            RURExtColumnFactory(in_engine), m_column(in_column)
        {
        }

        IColumn* CreateCustomColumn(const vireo_wstring&, const vireo_wstring&, const vireo_wstring&,
                                    const vireo_wstring&, const vireo_wstring& in_typeName,
                                    const std::vector<vireo_wstring>&, Vireo::RUR::RURNullable) override
        {
            m_seen.push_back(U8(in_typeName));
            IColumn* column = m_column;
            m_column = nullptr;
            return column;
        }

        IColumn* m_column;
        std::vector<std::string> m_seen;
    };

    IColumn* own = Create("INTEGER", {}).Relinquish();
    CustomFactory factory(&m_engine, own);
    AutoPtr<IColumn> first(factory.CreateColumn(W("c"), W("s"), W("t"), W("n"), W("MYTYPE"), {}, Vireo::RUR::RUR_NULLABLE));
    EXPECT_EQ(own, first.Get());
    // Declined: the engine's own, and its errors.
    ExpectSqlError([&] { factory.CreateColumn(W("c"), W("s"), W("t"), W("n"), W("MYTYPE"), {}, Vireo::RUR::RUR_NULLABLE); },
                   "42000", "InvalidSqlDataTypeSpecified", { "MYTYPE" });
    EXPECT_EQ((std::vector<std::string>{ "MYTYPE", "MYTYPE" }), factory.m_seen);

    EXPECT_EQ(nullptr, m_factory.CreateCustomColumn(W("c"), W("s"), W("t"), W("n"), W("INTEGER"), {},
                                                    Vireo::RUR::RUR_NULLABLE));
    ExpectAssertion([] { RURExtColumnFactory nothing(nullptr); }, "in_toDeref");
}
