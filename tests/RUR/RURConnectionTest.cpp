#include <sql.h>
#include <sqlext.h>

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/ErrorExpectations.h"
#include "RUR/IEnvironment.h"
#include "RUR/RURConnProperties.h"
#include "RUR/RURConnectionTestHelpers.h"
#include "RUR/RURDriver.h"
#include "RUR/RURSqlToCBulkConverterFactory.h"
#include "Support/AutoPtr.h"
#include "Support/SqlCTypeMetadata.h"
#include "Support/SqlConverterFactory.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/VireoSettingReader.h"
#include "Support/ZUZType.h"
#include "Support/TypedDataWrapper/RecordingWarningListener.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;
using namespace Vireo::TestDriver;
using namespace RURTestHelpers;

namespace
{
    RURConnSettingRequestMap Settings(const std::vector<std::pair<const char*, const char*> >& in_pairs)
    {
        RURConnSettingRequestMap settings;
        for (const std::pair<const char*, const char*>& pair : in_pairs)
        {
            settings[vireo_wstring(pair.first)] = Variant(vireo_wstring(pair.second));
        }
        return settings;
    }
}

TEST_F(ConnectionTest, EveryKeyHasADefaultOfItsType)
{
    for (RURConnPropertyKey key : RURConnProperties::GetPropertyList())
    {
        SCOPED_TRACE(Narrow(RURConnProperties::GetPropertyName(key)));
        EXPECT_EQ(RURConnProperties::GetPropertyType(key), Get(key)->GetType());
    }
    // One value of each type, and the characters that are easy to get wrong.
    EXPECT_EQ("table", Text(RUR_CONN_TABLE_TERM));
    EXPECT_EQ("F", Text(RUR_CONN_OUTER_JOINS));
    EXPECT_EQ("\"", Text(RUR_CONN_IDENTIFIER_QUOTE_CHAR));
    EXPECT_EQ("\\", Text(RUR_CONN_SEARCH_PATTERN_ESCAPE));
    EXPECT_EQ(4096u, Get(RUR_CONN_PACKET_SIZE)->GetUInt32Value());
    EXPECT_EQ(16285695u, Get(RUR_CONN_SUPPORTED_SQL_BIGINT_CONVERSIONS)->GetUInt32Value());
    EXPECT_EQ(255, Get(RUR_CONN_MAX_IDENTIFIER_LEN)->GetUInt16Value());
    EXPECT_EQ(0, Get(RUR_CONN_ANSI_APP)->GetInt32Value());
    EXPECT_EQ(1, Get(RUR_CONN_REFRESH_MODEL)->GetInt16Value());
    EXPECT_EQ(0u, Get(RUR_CONN_CURSOR_SENSITIVITY)->GetUIntNativeValue());
}

TEST_F(ConnectionTest, ComputedAndGroupDefaults)
{
    EXPECT_EQ(std::string(vireo_wstring::GetEncodingName(vireo_wstring::GetDatabaseWCharEncoding())) +
                  "_BINARY",
              Text(RUR_CONN_COLLATION_SEQ));
    EXPECT_EQ(vireo_wstring::GetAppCharEncoding(), Get(RUR_CONN_APP_CHAR_ENCODING)->GetInt16Value());

    // Catalogs and read-only on, schemas on, procedures off.
    EXPECT_EQ("Y", Text(RUR_CONN_CATALOG_NAME));
    EXPECT_EQ("catalog", Text(RUR_CONN_CATALOG_TERM));
    EXPECT_EQ(31u, Get(RUR_CONN_CATALOG_USAGE)->GetUInt32Value());
    EXPECT_EQ(0u, Get(RUR_CONN_ACCESS_MODE)->GetUInt32Value());
    EXPECT_EQ("Y", Text(RUR_CONN_DATA_SOURCE_READ_ONLY));
    EXPECT_EQ("schema", Text(RUR_CONN_SCHEMA_TERM));
    EXPECT_EQ(31u, Get(RUR_CONN_SCHEMA_USAGE)->GetUInt32Value());
    EXPECT_EQ(256, Get(RUR_CONN_MAX_SCHEMA_NAME_LEN)->GetUInt16Value());
    EXPECT_EQ("", Text(RUR_CONN_PROCEDURE_TERM));
    EXPECT_EQ("N", Text(RUR_CONN_PROCEDURES));
}

TEST_F(ConnectionTest, DriverPropertiesAreCopiedDeeply)
{
    // A driver whose values all differ from the defaults.
    GetTestDriverPlan().m_configure = [](TestRURDriver& io_driver) {
        io_driver.SetProperty(RUR_DRIVER_DRIVER_NAME,
                              AttributeData::MakeNewWStringAttributeData(vireo_wstring("libfake.so")));
        io_driver.SetProperty(RUR_DRIVER_DRIVER_VER,
                              AttributeData::MakeNewWStringAttributeData(vireo_wstring("01.02.0003")));
        io_driver.SetProperty(RUR_DRIVER_STRING_DATA_ENCODING, AttributeData::MakeNewInt16AttributeData(6));
        io_driver.SetProperty(RUR_DRIVER_WIDE_STRING_DATA_ENCODING,
                              AttributeData::MakeNewInt16AttributeData(2));
        const RURDriverPropertyKey flags[] = {
            RUR_DRIVER_KEEP_NUMSTRING_LEADING_ZERO, RUR_DRIVER_PAD_LEADING_INTERVAL_FIELD,
            RUR_DRIVER_KEEP_TIMESTAMPSTRING_FRACTION_ZERO, RUR_DRIVER_KEEP_TIMESTRING_FRACTION_ZERO,
            RUR_DRIVER_TRUNCATE_NUMSTRING_ZERO, RUR_DRIVER_ENABLE_DEFAULT_ENCODING_FOR_BINARY_CONVERSION
        };
        vireo_uint32 value = 11;
        for (RURDriverPropertyKey key : flags)
        {
            io_driver.SetProperty(key, AttributeData::MakeNewUInt32AttributeData(value++));
        }
    };
    TestRURDriver driver;
    TestRUREnvironment environment(&driver);
    TestConnection connection(&environment);

    const std::pair<RURConnPropertyKey, RURDriverPropertyKey> copies[] = {
        { RUR_CONN_DRIVER_NAME, RUR_DRIVER_DRIVER_NAME },
        { RUR_CONN_DRIVER_VER, RUR_DRIVER_DRIVER_VER },
        { RUR_CONN_STRING_DATA_ENCODING, RUR_DRIVER_STRING_DATA_ENCODING },
        { RUR_CONN_WIDE_STRING_DATA_ENCODING, RUR_DRIVER_WIDE_STRING_DATA_ENCODING },
        { RUR_CONN_KEEP_NUMSTRING_LEADING_ZERO, RUR_DRIVER_KEEP_NUMSTRING_LEADING_ZERO },
        { RUR_CONN_PAD_LEADING_INTERVAL_FIELD, RUR_DRIVER_PAD_LEADING_INTERVAL_FIELD },
        { RUR_CONN_KEEP_TIMESTAMPSTRING_FRACTION_ZERO, RUR_DRIVER_KEEP_TIMESTAMPSTRING_FRACTION_ZERO },
        { RUR_CONN_KEEP_TIMESTRING_FRACTION_ZERO, RUR_DRIVER_KEEP_TIMESTRING_FRACTION_ZERO },
        { RUR_CONN_TRUNCATE_NUMSTRING_ZERO, RUR_DRIVER_TRUNCATE_NUMSTRING_ZERO },
        { RUR_CONN_ENABLE_DEFAULT_ENCODING_FOR_BINARY_CONVERSION,
          RUR_DRIVER_ENABLE_DEFAULT_ENCODING_FOR_BINARY_CONVERSION },
    };
    for (const auto& copy : copies)
    {
        SCOPED_TRACE(Narrow(RURConnProperties::GetPropertyName(copy.first)));
        AttributeData* mine = connection.GetProperty(copy.first);
        AttributeData* drivers = driver.GetProperty(copy.second);
        EXPECT_TRUE(*mine == *drivers);
        EXPECT_NE(mine, drivers);
    }
    EXPECT_EQ("libfake.so", Narrow(connection.GetProperty(RUR_CONN_DRIVER_NAME)->GetWStringValue()));
    EXPECT_EQ(13u, connection.GetProperty(RUR_CONN_KEEP_TIMESTAMPSTRING_FRACTION_ZERO)->GetUInt32Value());
}

TEST_F(ConnectionTest, ClearedPropertiesAreMissingByName)
{
    m_connection->ClearPropertyValues();
    for (RURConnPropertyKey key : { RUR_CONN_ACCESSIBLE_PROCEDURES, RUR_CONN_CURRENT_CATALOG,
                                    RUR_CONN_WIDE_STRING_DATA_ENCODING })
    {
        const std::string name = Narrow(RURConnProperties::GetPropertyName(key));
        SCOPED_TRACE(name);
        ExpectError([&] { m_connection->GetProperty(key); },
                    { "HY000", RUR_ERROR, "RURConnPropNotFound", { name } });
    }
    // Restored values are the defaults again.
    m_connection->Reset();
    EXPECT_EQ("Y", Text(RUR_CONN_ACCESSIBLE_PROCEDURES));
}

TEST_F(ConnectionTest, SettingAKeyAgainKeepsTheLastValue)
{
    m_connection->SetProperty(RUR_CONN_PACKET_SIZE, AttributeData::MakeNewUInt32AttributeData(1));
    m_connection->SetProperty(RUR_CONN_PACKET_SIZE, AttributeData::MakeNewUInt32AttributeData(2));
    EXPECT_EQ(2u, Get(RUR_CONN_PACKET_SIZE)->GetUInt32Value());
    EXPECT_NE(std::string::npos,
              AssertionText([&] { m_connection->SetProperty(RUR_CONN_PACKET_SIZE, nullptr); })
                  .find("in_value"));
}

TEST_F(ConnectionTest, ARejectedCatalogKeepsTheOldOneAndResetSkipsTheCheck)
{
    m_connection->SetProperty(RUR_CONN_CURRENT_CATALOG,
                              AttributeData::MakeNewWStringAttributeData(vireo_wstring("sales")));
    ExpectError(
        [&] {
            m_connection->SetProperty(RUR_CONN_CURRENT_CATALOG,
                                      AttributeData::MakeNewWStringAttributeData(vireo_wstring("forbidden")));
        },
        { "3D000", RUR_ERROR, "InvalidCurrentCatalog", { "forbidden" } });
    EXPECT_EQ("sales", Text(RUR_CONN_CURRENT_CATALOG));

    // Even the empty default is refused now, except by Reset.
    m_connection->m_rejectedCatalog = vireo_wstring("");
    ExpectError(
        [&] {
            m_connection->SetProperty(RUR_CONN_CURRENT_CATALOG,
                                      AttributeData::MakeNewWStringAttributeData(vireo_wstring("")));
        },
        { "3D000", RUR_ERROR, "InvalidCurrentCatalog", { "" } });
    m_connection->Reset();
    EXPECT_EQ("", Text(RUR_CONN_CURRENT_CATALOG));
    EXPECT_EQ(1, m_connection->m_resets);
}

TEST_F(ConnectionTest, LocaleIsResolvedOnceUntilReset)
{
    EXPECT_EQ(VireoSettingReader::GetDriverLocale(), m_connection->GetLocale());
    EXPECT_EQ("", Narrow(m_connection->GetDataSourceName()));

    // A fresh connection, so that no locale has been resolved yet.
    TestConnection connection(m_environment.get());
    connection.SetConnectionSettings(Settings({ { "locale", "de-DE" }, { "dsn", "Sales" }, { "UID", "me" } }));
    EXPECT_EQ("de-DE", connection.GetLocale());
    EXPECT_EQ("Sales", Narrow(connection.GetDataSourceName()));

    connection.SetConnectionSettings(Settings({ { "LOCALE", "fr-FR" } }));
    EXPECT_EQ("de-DE", connection.GetLocale());
    EXPECT_EQ("", Narrow(connection.GetDataSourceName()));
    connection.Reset();
    EXPECT_EQ("fr-FR", connection.GetLocale());
}

namespace
{
    // A driver connection that has one more secret key.
    class SecretKeyConnection : public TestConnection
    {
    public:
        using TestConnection::TestConnection;

        bool IsSensitiveAttribute(const vireo_wstring& in_key) override
        {
            return in_key.IsEqual(vireo_wstring("SecretKey"), false) ||
                   TestConnection::IsSensitiveAttribute(in_key);
        }
    };
}

TEST_F(ConnectionTest, SensitiveAndCredentialKeys)
{
    SecretKeyConnection secretive(m_environment.get());
    IConnection& plain = *m_connection;
    IConnection& derived = secretive;
    struct Row
    {
        const char* m_key;
        bool m_isCredential;
        bool m_isSensitiveInDerived;
    };
    const Row rows[] = {
        { "UID", true, true }, { "pWd", true, true }, { "uid", true, true },
        { "PASSWORD", false, false }, { "secretkey", false, true }, { "UIDX", false, false },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.m_key);
        const vireo_wstring key(row.m_key);
        EXPECT_EQ(row.m_isCredential, plain.IsCredentialAttribute(key));
        EXPECT_EQ(row.m_isCredential, plain.IsSensitiveAttribute(key));
        EXPECT_EQ(row.m_isSensitiveInDerived, derived.IsSensitiveAttribute(key));
    }
}

TEST_F(ConnectionTest, CustomPropertiesAndTransactionsAreNotSupported)
{
    EXPECT_FALSE(m_connection->IsCustomProperty(1050));
    ExpectError([&] { m_connection->GetCustomProperty(1050); },
                { "HY000", RUR_ERROR, "CustomPropNotFound", { "1050" } });
    ExpectError([&] { m_connection->GetCustomPropertyType(-7); },
                { "HY000", RUR_ERROR, "CustomPropNotFound", { "-7" } });
    // The value is freed although the call throws (the sanitizer build
    // checks).
    ExpectError([&] { m_connection->SetCustomProperty(1050, AttributeData::MakeNewUInt32AttributeData(1)); },
                { "HY000", RUR_ERROR, "CustomPropNotFound", { "1050" } });
    ExpectError([&] { m_connection->BeginTransaction(); }, { "HY000", RUR_ERROR, "FuncNotSupported", {} });
    ExpectError([&] { m_connection->Commit(); }, { "HY000", RUR_ERROR, "FuncNotSupported", {} });
    ExpectError([&] { m_connection->Rollback(); }, { "HY000", RUR_ERROR, "FuncNotSupported", {} });
}

namespace
{
    class NoFilterConnection : public TestConnection
    {
    public:
        using TestConnection::TestConnection;

        AutoPtr<IMetadataFilterFactory> CreateMetadataFilterFactory() override
        {
            ++m_attempts;
            return AutoPtr<IMetadataFilterFactory>();
        }

        int m_attempts = 0;
    };
}

TEST_F(ConnectionTest, MetadataFilterFactoryIsMadeOnce)
{
    IMetadataFilterFactory* factory = m_connection->GetMetadataFilterFactory();
    ASSERT_NE(nullptr, factory);
    EXPECT_EQ(factory, m_connection->GetMetadataFilterFactory());

    NoFilterConnection connection(m_environment.get());
    for (int attempt = 1; attempt <= 2; ++attempt)
    {
        ExpectError([&] { connection.GetMetadataFilterFactory(); },
                    { "HY000", RUR_ERROR, "GenErr1",
                      { "Vireo::RUR::RURConnection::GetMetadataFilterFactory returned NULL" } });
        EXPECT_EQ(attempt, connection.m_attempts);
    }
}

TEST_F(ConnectionTest, FactoriesAreWiredToTheConnection)
{
    EXPECT_EQ(m_connection.get(), m_connection->GetSqlConverterFactory()->GetConversionFlagsSource());
    EXPECT_EQ(m_connection.get(), m_connection->GetSqlTypeMetadataFactory()->GetConversionFlagsSource());
    EXPECT_EQ(m_connection->GetSqlDataTypeUtilities(),
              m_connection->GetSqlTypeMetadataFactory()->GetSqlDataTypeUtilities());
    EXPECT_EQ(m_connection->GetSqlCDataTypeUtilities(),
              m_connection->GetSqlCTypeMetadataFactory()->GetSqlCDataTypeUtilities());
    EXPECT_NE(nullptr, m_connection->GetSqlDataFactory());
    EXPECT_NE(nullptr, m_connection->GetSqlCDataPool());
    // The converter factory answers with the connection's own type
    // information, not the process-wide one.
    ASSERT_NE(nullptr, m_connection->GetTypeConversionInfo());
    EXPECT_EQ(m_connection->GetTypeConversionInfo(),
              m_connection->GetSqlConverterFactory()->GetTypeConversionInfo());
    EXPECT_EQ(m_environment.get(), m_connection->GetParentEnvironment());
    EXPECT_EQ(m_driver->GetDriverLog(), m_connection->GetLog());
}

TEST_F(ConnectionTest, TheCCharEncodingIsTakenOnceFromTheProperties)
{
    const EncodingType appEncoding = vireo_wstring::GetAppCharEncoding();
    const EncodingType other = (ENC_UTF16_LE == appEncoding) ? ENC_UTF32_LE : ENC_UTF16_LE;
    m_connection->SetProperty(RUR_CONN_APP_CHAR_ENCODING,
                              AttributeData::MakeNewInt16AttributeData(static_cast<vireo_int16>(other)));
    EXPECT_EQ(other, m_connection->GetSqlCTypeMetadataFactory()->GetCCharEncoding());
    m_connection->SetProperty(RUR_CONN_APP_CHAR_ENCODING,
                              AttributeData::MakeNewInt16AttributeData(static_cast<vireo_int16>(appEncoding)));
    EXPECT_EQ(other, m_connection->GetSqlCTypeMetadataFactory()->GetCCharEncoding());
    m_connection->Reset();
    EXPECT_EQ(appEncoding, m_connection->GetSqlCTypeMetadataFactory()->GetCCharEncoding());
}

TEST_F(ConnectionTest, ConversionFlagsFollowTheProperties)
{
    IConnection& connection = *m_connection;
    struct Row
    {
        RURConnPropertyKey m_key;
        bool (IConnection::*m_flag)();
    };
    const Row rows[] = {
        { RUR_CONN_KEEP_NUMSTRING_LEADING_ZERO, &IConnection::ShouldNumericToStringKeepLeadingZero },
        { RUR_CONN_TRUNCATE_NUMSTRING_ZERO, &IConnection::ShouldNumericToStringTruncateZero },
        { RUR_CONN_PAD_LEADING_INTERVAL_FIELD, &IConnection::IsPaddingIntervalLeadingField },
        { RUR_CONN_KEEP_TIMESTAMPSTRING_FRACTION_ZERO, &IConnection::IsKeepTimestampZeroFraction },
        { RUR_CONN_KEEP_TIMESTRING_FRACTION_ZERO, &IConnection::IsKeepTimeZeroFraction },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(Narrow(RURConnProperties::GetPropertyName(row.m_key)));
        for (vireo_uint32 value : { 1u, 0u, 2u, 1u })
        {
            connection.SetProperty(row.m_key, AttributeData::MakeNewUInt32AttributeData(value));
            EXPECT_EQ(1u == value, (connection.*row.m_flag)());
        }
    }
}

TEST_F(ConnectionTest, ContractDefaults)
{
    IConnection& connection = *m_connection;
    struct Row
    {
        RURConnPropertyKey m_key;
        vireo_uint32 m_value;
        bool m_isSupported;
    };
    const Row rows[] = {
        { RUR_CONN_AUTOCOMMIT, 0, true }, { RUR_CONN_AUTOCOMMIT, 1, true },
        { RUR_CONN_AUTOCOMMIT, 2, false }, { RUR_CONN_ACCESS_MODE, 1, true },
        { RUR_CONN_ACCESS_MODE, 7, false }, { RUR_CONN_PACKET_SIZE, 123456, true },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.m_value);
        AutoPtr<AttributeData> value(AttributeData::MakeNewUInt32AttributeData(row.m_value));
        EXPECT_EQ(row.m_isSupported, connection.IsValueSupported(row.m_key, *value));
        EXPECT_EQ(nullptr, connection.GetNewSimilarValue(row.m_key, *value));
    }

    const IConnection::DefaultConnStrBehaviourMap& behaviours = connection.GetDefaultConnStrBehaviour();
    ASSERT_EQ(1u, behaviours.size());
    EXPECT_EQ("LOCALE", Narrow(behaviours.at(DEFAULT_CONN_STR_LOCALE)));

    RURConnSettingRequestMap settings = Settings({ { "DSN", "x" } });
    connection.UpdateResultConnectionString(settings);
    EXPECT_EQ(1u, settings.size());

    vireo_wstring native;
    connection.ToNativeSQL(vireo_wstring("SELECT {fn NOW()}"), native);
    EXPECT_EQ("SELECT {fn NOW()}", Narrow(native));

    connection.SetAppDialogInfo(true, &native);
    EXPECT_TRUE(m_connection->IsDialogAllowed());
    EXPECT_EQ(&native, m_connection->GetParentWindowHandle());
    EXPECT_TRUE(connection.GetConnectionSettingInfo().empty());
}

TEST_F(ConnectionTest, BulkRequestsGoToTheFactoryOfTheirRange)
{
    ISqlToCBulkConverterFactory* factory = m_connection->GetSqlToCBulkConverterFactory();
    ASSERT_NE(nullptr, factory);
    EXPECT_EQ(factory, m_connection->GetSqlToCBulkConverterFactory());

    // Each range factory refuses a type outside its range, so a request
    // routed to the wrong one fails. Each of these types has a converter
    // into C CHAR.
    TypedDataTestFakes::RecordingWarningListener listener;
    AutoPtr<SqlCTypeMetadata> cMetadata =
        m_connection->GetSqlCTypeMetadataFactory()->CreateNewSqlCTypeMetadata(SQL_C_CHAR);
    for (vireo_int16 sqlType : { SQL_CHAR, SQL_FLOAT, SQL_DOUBLE, SQL_GUID })
    {
        SCOPED_TRACE(sqlType);
        std::unique_ptr<SqlTypeMetadata> metadata(
            m_connection->GetSqlTypeMetadataFactory()->CreateNewSqlTypeMetadata(sqlType, false,
                                                                                ZUZ_BUFFER_OWNED));
        EXPECT_FALSE(factory->Create(*metadata, *cMetadata, listener).IsNull());
    }
    std::unique_ptr<SqlTypeMetadata> doubleMetadata(
        m_connection->GetSqlTypeMetadataFactory()->CreateNewSqlTypeMetadata(SQL_DOUBLE, false,
                                                                            ZUZ_BUFFER_OWNED));
    ASSERT_EQ(ZUZ_SQL_DOUBLE, doubleMetadata->GetZUZType());
    AutoPtr<ISqlToCBulkConverterFactory> charToFloat =
        InitializeRURDefaultSqlToCBulkConverterFactory_CharToFloat(*m_connection);
    EXPECT_NE("no assertion",
              AssertionText([&] { charToFloat->Create(*doubleMetadata, *cMetadata, listener); }));
}
