#include "Vozoro/TQConnection.h"

#include <aws/core/client/CallDeadline.h>

#include <sql.h>
#include <sqlext.h>

#include <chrono>
#include <random>
#include <string>

#include "DriverSupport/DSConnectionUtils.h"
#include "DriverSupport/DSEncryptionUtils.h"
#include "DriverSupport/DSLogger.h"
#include "DriverSupport/DSLoggerFactory.h"
#include "DriverSupport/DSProductHelper.h"
#include "RUR/IEnvironment.h"
#include "RUR/RURConnPropertyKey.h"
#include "RUR/RURPropertyUtilities.h"
#include "Support/AttributeData.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/vireo_string.h"
#include "Vozoro/TQClient.h"
#include "Vozoro/TQConstants.h"
#include "Vozoro/TQStatement.h"

using namespace Vireo::Support;
using Vireo::RUR::RURConnSettingRequestMap;
using Vireo::RUR::RURConnSettingResponseMap;

namespace Vireo
{
namespace Vozoro
{
    namespace
    {

        // Each connection of the process logs into a file numbered from 0.
        CriticalSection& LogCounterLock()
        {
            static CriticalSection lock;
            return lock;
        }
        vireo_uint32 s_connectionLogCounter = 0;

        // Random bytes in a connection id.
        constexpr size_t CONNECTION_ID_BYTES = 16;

        // Random bytes as lower-case hexadecimal. The service keeps
        // prepared-statement names per work group and compares them without
        // regard to case, so the name of each connection, of this process or
        // of any other, must differ in what survives case folding; a clock
        // or a counter would repeat between connections made together.
        std::string MakeConnectionId()
        {
            unsigned char bytes[CONNECTION_ID_BYTES];
            if (1 != DriverSupport::DSEncryptionUtils::GenerateRandomBytes(bytes, sizeof(bytes)))
            {
                std::random_device device;
                for (unsigned char& byte : bytes)
                {
                    byte = static_cast<unsigned char>(device());
                }
            }
            static const char HEX_DIGITS[] = "0123456789abcdef";
            std::string id;
            id.reserve(2 * sizeof(bytes));
            for (unsigned char byte : bytes)
            {
                id += HEX_DIGITS[byte >> 4];
                id += HEX_DIGITS[byte & 0x0F];
            }
            return id;
        }

        struct NumberProperty
        {
            RUR::RURConnPropertyKey m_key;
            vireo_uint32 m_value;
        };

        // What {fn CONVERT} turns a value of each source type into (SQL_CVT_*):
        // exactly the targets of its map whose CAST the service runs on such
        // a value. Every value becomes text, narrow or wide; a number or a
        // truth value any number or truth value; text any target of the map,
        // a date or a time stamp too; a date or a time stamp either of them;
        // bytes only bytes.
        constexpr vireo_uint32 TEXT_TARGETS = SQL_CVT_CHAR | SQL_CVT_VARCHAR | SQL_CVT_WCHAR | SQL_CVT_WVARCHAR;
        constexpr vireo_uint32 NUMBER_CONVERSIONS = TEXT_TARGETS | SQL_CVT_BIT | SQL_CVT_TINYINT | SQL_CVT_SMALLINT |
                                                    SQL_CVT_INTEGER | SQL_CVT_BIGINT | SQL_CVT_DECIMAL | SQL_CVT_FLOAT |
                                                    SQL_CVT_REAL | SQL_CVT_DOUBLE;
        constexpr vireo_uint32 DATETIME_CONVERSIONS = TEXT_TARGETS | SQL_CVT_DATE | SQL_CVT_TIMESTAMP;
        constexpr vireo_uint32 TEXT_CONVERSIONS = NUMBER_CONVERSIONS | DATETIME_CONVERSIONS | SQL_CVT_VARBINARY;
        constexpr vireo_uint32 BYTES_CONVERSIONS = SQL_CVT_VARBINARY;

        // The bit masks behind the SQLGetInfo answers of this driver, each
        // what the driver and the service do.
        const NumberProperty NUMBER_PROPERTIES[] = {
            { RUR::RUR_CONN_ALTER_DOMAIN, 0 },
            { RUR::RUR_CONN_ALTER_TABLE, 0x40 },
            { RUR::RUR_CONN_CATALOG_USAGE, 5 },
            // {fn CONVERT(...)} is rewritten into a CAST, which works as written too.
            { RUR::RUR_CONN_CONVERT_FUNCTIONS, SQL_FN_CVT_CONVERT | SQL_FN_CVT_CAST },
            { RUR::RUR_CONN_CREATE_SCHEMA, 1 },
            { RUR::RUR_CONN_CREATE_TABLE, 1 },
            { RUR::RUR_CONN_DATETIME_LITERALS, 5 },
            { RUR::RUR_CONN_DROP_SCHEMA, 7 },
            { RUR::RUR_CONN_DROP_TABLE, 1 },
            // No transactions, so no isolation level either.
            { RUR::RUR_CONN_DEFAULT_TXN_ISOLATION, 0 },
            { RUR::RUR_CONN_TXN_ISOLATION_OPTION, 0 },
            // Forward-only and read-only: SQLFetch and SQLFetchScroll(SQL_FETCH_NEXT),
            // with SQL_ATTR_MAX_ROWS cutting queries and catalog results.
            { RUR::RUR_CONN_FORWARD_ONLY_CURSOR_ATTRIBUTES1, SQL_CA1_NEXT },
            { RUR::RUR_CONN_FORWARD_ONLY_CURSOR_ATTRIBUTES2,
              SQL_CA2_READ_ONLY_CONCURRENCY | SQL_CA2_MAX_ROWS_SELECT | SQL_CA2_MAX_ROWS_CATALOG },
            // INSERT ... VALUES and INSERT ... SELECT; the service has no SELECT ... INTO.
            { RUR::RUR_CONN_INSERT_STATEMENT, SQL_IS_INSERT_LITERALS | SQL_IS_INSERT_SEARCHED },
            // The longest query text the service starts.
            { RUR::RUR_CONN_MAX_STATEMENT_LEN, MAX_STATEMENT_LENGTH },
            { RUR::RUR_CONN_NUMERIC_FUNCTIONS, 0xFFFFFF },
            { RUR::RUR_CONN_SCHEMA_USAGE, 5 },
            // The service grants and revokes nothing: that is the catalog's.
            { RUR::RUR_CONN_SQL92_GRANT, 0 },
            { RUR::RUR_CONN_SQL92_REVOKE, 0 },
            // The service has no UNIQUE predicate.
            { RUR::RUR_CONN_SQL92_PREDICATES,
              SQL_SP_EXISTS | SQL_SP_ISNOTNULL | SQL_SP_ISNULL | SQL_SP_LIKE | SQL_SP_IN | SQL_SP_BETWEEN |
                  SQL_SP_COMPARISON | SQL_SP_QUANTIFIED_COMPARISON },
            { RUR::RUR_CONN_SQL92_VALUE_EXPRESSIONS, 0xF },
            // CHARACTER_LENGTH is rewritten as CHAR_LENGTH is.
            { RUR::RUR_CONN_STRING_FUNCTIONS, 0x955FFF | SQL_FN_STR_CHARACTER_LENGTH },
            { RUR::RUR_CONN_SYSTEM_FUNCTIONS, 0 },
            // TIMESTAMPADD and TIMESTAMPDIFF take every interval.
            { RUR::RUR_CONN_TIMEDATE_ADD_INTERVALS, 0x1FF },
            { RUR::RUR_CONN_TIMEDATE_DIFF_INTERVALS, 0x1FF },
            { RUR::RUR_CONN_TIMEDATE_FUNCTIONS, 0x1FFFFF },
            { RUR::RUR_CONN_SUPPORTED_SQL_BIGINT_CONVERSIONS, NUMBER_CONVERSIONS },
            { RUR::RUR_CONN_SUPPORTED_SQL_BIT_CONVERSIONS, NUMBER_CONVERSIONS },
            { RUR::RUR_CONN_SUPPORTED_SQL_DECIMAL_CONVERSIONS, NUMBER_CONVERSIONS },
            { RUR::RUR_CONN_SUPPORTED_SQL_DOUBLE_CONVERSIONS, NUMBER_CONVERSIONS },
            { RUR::RUR_CONN_SUPPORTED_SQL_FLOAT_CONVERSIONS, NUMBER_CONVERSIONS },
            { RUR::RUR_CONN_SUPPORTED_SQL_INTEGER_CONVERSIONS, NUMBER_CONVERSIONS },
            { RUR::RUR_CONN_SUPPORTED_SQL_NUMERIC_CONVERSIONS, NUMBER_CONVERSIONS },
            { RUR::RUR_CONN_SUPPORTED_SQL_REAL_CONVERSIONS, NUMBER_CONVERSIONS },
            { RUR::RUR_CONN_SUPPORTED_SQL_SMALLINT_CONVERSIONS, NUMBER_CONVERSIONS },
            { RUR::RUR_CONN_SUPPORTED_SQL_TINYINT_CONVERSIONS, NUMBER_CONVERSIONS },
            { RUR::RUR_CONN_SUPPORTED_SQL_CHAR_CONVERSIONS, TEXT_CONVERSIONS },
            { RUR::RUR_CONN_SUPPORTED_SQL_WCHAR_CONVERSIONS, TEXT_CONVERSIONS },
            { RUR::RUR_CONN_SUPPORTED_SQL_VARCHAR_CONVERSIONS, TEXT_CONVERSIONS },
            { RUR::RUR_CONN_SUPPORTED_SQL_WVARCHAR_CONVERSIONS, TEXT_CONVERSIONS },
            { RUR::RUR_CONN_SUPPORTED_SQL_LONGVARCHAR_CONVERSIONS, TEXT_CONVERSIONS },
            { RUR::RUR_CONN_SUPPORTED_SQL_WLONGVARCHAR_CONVERSIONS, TEXT_CONVERSIONS },
            { RUR::RUR_CONN_SUPPORTED_SQL_DATE_CONVERSIONS, DATETIME_CONVERSIONS },
            // A time of day becomes text; the map has no time target.
            { RUR::RUR_CONN_SUPPORTED_SQL_TIME_CONVERSIONS, TEXT_TARGETS },
            { RUR::RUR_CONN_SUPPORTED_SQL_TIMESTAMP_CONVERSIONS, DATETIME_CONVERSIONS },
            { RUR::RUR_CONN_SUPPORTED_SQL_BINARY_CONVERSIONS, BYTES_CONVERSIONS },
            { RUR::RUR_CONN_SUPPORTED_SQL_VARBINARY_CONVERSIONS, BYTES_CONVERSIONS },
            { RUR::RUR_CONN_SUPPORTED_SQL_LONGVARBINARY_CONVERSIONS, BYTES_CONVERSIONS },
            { RUR::RUR_CONN_SUPPORTED_SQL_INTERVAL_YEAR_MONTH_CONVERSIONS, 0 },
            { RUR::RUR_CONN_SUPPORTED_SQL_INTERVAL_DAY_TIME_CONVERSIONS, 0 },
            // The service has no GUID type.
            { RUR::RUR_CONN_SUPPORTED_SQL_GUID_CONVERSIONS, 0 },
        };

        struct SmallNumberProperty
        {
            RUR::RURConnPropertyKey m_key;
            vireo_uint16 m_value;
        };

        const SmallNumberProperty SMALL_NUMBER_PROPERTIES[] = {
            // Nothing is undone or kept back at the end of a transaction, so
            // an open cursor stays open and on its row.
            { RUR::RUR_CONN_CURSOR_COMMIT_BEHAVIOR, SQL_CB_PRESERVE },
            { RUR::RUR_CONN_CURSOR_ROLLBACK_BEHAVIOR, SQL_CB_PRESERVE },
            // A schema name is an identifier.
            { RUR::RUR_CONN_MAX_SCHEMA_NAME_LEN, 255 },
            // The service sorts NULL last whatever the direction.
            { RUR::RUR_CONN_NULL_COLLATION, SQL_NC_END },
        };

        struct TextProperty
        {
            RUR::RURConnPropertyKey m_key;
            const wchar_t* m_value;
        };

        const TextProperty TEXT_PROPERTIES[] = {
            { RUR::RUR_CONN_CURRENT_CATALOG, L"AwsDataCatalog" },
            { RUR::RUR_CONN_DBMS_NAME, L"Voriri Vozoro" },
            { RUR::RUR_CONN_DBMS_VER, L"01.00.0000" },
            { RUR::RUR_CONN_DESCRIBE_PARAMETER, L"N" },
            { RUR::RUR_CONN_MULTIPLE_ACTIVE_TXN, L"N" },
            // The service orders by any expression of the tables read.
            { RUR::RUR_CONN_ORDER_BY_COLUMNS_IN_SELECT, L"N" },
            { RUR::RUR_CONN_SERVER_NAME, L"Voriri Vozoro" },
        };

        // The login time-out's bound on the service client's construction,
        // shared through the settings with every client configuration made
        // meanwhile, and lifted once the construction is over: the
        // connection's later requests have their own time-outs.
        class ConnectDeadline
        {
        public:
            ConnectDeadline(VozoroSettings& io_settings, vireo_uint32 in_seconds) :
                m_settings(io_settings),
                m_deadline(std::make_shared<Aws::Client::CallDeadline>(std::chrono::steady_clock::now() +
                                                                       std::chrono::seconds(in_seconds)))
            {
                m_settings.m_connectDeadline = m_deadline;
            }

            ~ConnectDeadline()
            {
                m_deadline->Disarm();
                m_settings.m_connectDeadline.reset();
            }

            bool HasPassed() const
            {
                return m_deadline->HasPassed();
            }

        private:
            ConnectDeadline(const ConnectDeadline&) = delete;
            ConnectDeadline& operator=(const ConnectDeadline&) = delete;

            VozoroSettings& m_settings;
            const std::shared_ptr<Aws::Client::CallDeadline> m_deadline;
        };

        // The keys an identity-provider plug-in may still want; the rows of
        // the browse-connect table below name their required ones first.
        struct NeededKeys
        {
            const char* m_type;
            bool m_userAndPassword;
            std::vector<const wchar_t*> m_required;
            std::vector<const wchar_t*> m_optional;
        };

        const std::vector<NeededKeys>& NeededKeysByType()
        {
            static const std::vector<NeededKeys> table = {
                { IAM_CREDENTIALS_AUTH_NAME, true, {}, { L"SessionToken" } },
                { IAM_PROFILE_AUTH_NAME, false, {}, { L"AwsProfile" } },
                { "ADFS", true, { L"idp_host" },
                  { L"idp_port", L"preferred_role", L"ssl_insecure", L"LakeformationEnabled", L"duration",
                    L"LoginToRP" } },
                { "Okta", true, { L"idp_host", L"app_id" },
                  { L"idp_port", L"app_name", L"okta_mfa_wait_time", L"okta_mfa_phone_number", L"okta_mfa_type",
                    L"preferred_role", L"ssl_insecure", L"LakeformationEnabled", L"duration" } },
                { "AzureAD", true, { L"client_id", L"client_secret", L"idp_tenant" },
                  { L"preferred_role", L"ssl_insecure", L"LakeformationEnabled", L"duration" } },
                { "BrowserAzureAD", true, {},
                  { L"client_id", L"client_secret", L"idp_tenant", L"access_token", L"idp_response_timeout",
                    L"preferred_role", L"ssl_insecure", L"LakeformationEnabled", L"duration" } },
                { "Ping", true, { L"idp_host" },
                  { L"idp_port", L"partner_spid", L"preferred_role", L"ssl_insecure", L"LakeformationEnabled",
                    L"duration" } },
                { "JWT", false, {},
                  { L"role_session_name", L"web_identity_token", L"preferred_role", L"ssl_insecure" } },
                { "BrowserSAML", true, {},
                  { L"login_url", L"listen_port", L"idp_response_timeout", L"preferred_role", L"ssl_insecure",
                    L"duration" } },
            };
            return table;
        }

        // The Okta order puts "idp_port" between its two required keys.
        void AddNeeded(const NeededKeys& in_row, const RURConnSettingRequestMap& in_settings,
                       RURConnSettingResponseMap& io_needed)
        {
            for (const wchar_t* key : in_row.m_required)
            {
                RUR::RURConnection::VerifyRequiredSetting(vireo_wstring(key), in_settings, io_needed, true);
            }
            for (const wchar_t* key : in_row.m_optional)
            {
                RUR::RURConnection::VerifyOptionalSetting(vireo_wstring(key), in_settings, io_needed, true);
            }
        }
    }

    TQConnection::TQConnection(RUR::IEnvironment* in_environment) :
        DSCommonConnection(in_environment),
        m_isStrictForwardOnly(true),
        m_statementCounter(-1),
        m_connectionId(MakeConnectionId()),
        m_settings(in_environment->GetLog(), DriverSupport::DSProductHelper::GetDirectoryPath().GetAsUTF8()),
        m_constructedStreamingFallback(m_settings.m_useStreamingApiFallback)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(GetLog(), TQ_LOG_COMPONENT, TQ_CONNECTION_CLASS, "TQConnection");
        m_settingProperties.reset(GetConnectionSettingProperties(nullptr));
        SetConnectionPropertyValues();
    }

    TQConnection::~TQConnection()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log.get(), TQ_LOG_COMPONENT, TQ_CONNECTION_CLASS, "~TQConnection");
        m_settingProperties.reset();
        m_client.reset();
        m_log.reset();
    }

    RUR::IStatement* TQConnection::CreateStatement()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(GetLog(), TQ_LOG_COMPONENT, TQ_CONNECTION_CLASS, "CreateStatement");
        const std::string catalog = GetProperty(RUR::RUR_CONN_CURRENT_CATALOG)->GetWStringValue().GetAsUTF8();
        return new TQStatement(this, m_settings, catalog);
    }

    void TQConnection::Disconnect()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(GetLog(), TQ_LOG_COMPONENT, TQ_CONNECTION_CLASS, "Disconnect");
        m_settings.m_isConnected = false;
    }

    ILogger* TQConnection::GetLog()
    {
        if (!m_log)
        {
            vireo_uint32 number = 0;
            {
                CriticalSectionLock lock(LogCounterLock());
                number = s_connectionLogCounter++;
            }
            m_log.reset(DriverSupport::DSLoggerFactory::CreateLogger(
                DriverSupport::DSProductHelper::GetStandardizedConnectionLogFileName(number)));
        }
        return m_log.get();
    }

    bool TQConnection::CanPrompt(const RUR::ConnectionSettingsRequest&)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(GetLog(), TQ_LOG_COMPONENT, TQ_CONNECTION_CLASS, "CanPrompt");
        return false;
    }

    bool TQConnection::PromptDialog(RURConnSettingResponseMap&, RURConnSettingRequestMap&, void*,
                                    RUR::PromptType)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(GetLog(), TQ_LOG_COMPONENT, TQ_CONNECTION_CLASS, "PromptDialog");
        return false;
    }

    DriverSupport::DSConnectionSettingProperties* TQConnection::GetConnectionSettingProperties(
        const RURConnSettingRequestMap*)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(GetLog(), TQ_LOG_COMPONENT, TQ_CONNECTION_CLASS,
                                        "GetConnectionSettingProperties");
        std::unique_ptr<DriverSupport::DSConnectionSettingProperties> properties(
            new DriverSupport::DSConnectionSettingProperties());
        for (const char* kind : { "Catalog", "Schema", "Table", "Column" })
        {
            const std::string key = std::string("Max") + kind + "NameLen";
            properties->m_aliasTable[vireo_wstring(key)].push_back(vireo_wstring(key + "gth"));
        }
        return properties.release();
    }

    DriverSupport::DSLogger* TQConnection::GetDSLogger()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(GetLog(), TQ_LOG_COMPONENT, TQ_CONNECTION_CLASS, "GetDSLogger");
        GetLog();
        return m_log.get();
    }

    std::unique_ptr<TQClient> TQConnection::ConnectClient()
    {
        // Seconds; 0, the default, is no limit.
        const vireo_uint32 loginTimeout = GetProperty(RUR::RUR_CONN_LOGIN_TIMEOUT)->GetUInt32Value();
        if (0 == loginTimeout)
        {
            return std::unique_ptr<TQClient>(new TQClient(m_settings, GetLog()));
        }
        // Counted from here: the whole construction counts, the SDK's start
        // (or its wait for another connection's shut-down) too.
        const ConnectDeadline deadline(m_settings, loginTimeout);
        try
        {
            return std::unique_ptr<TQClient>(new TQClient(m_settings, GetLog()));
        }
        catch (const ErrorException& e)
        {
            if (!deadline.HasPassed())
            {
                throw;
            }
            throw ErrorException(DIAG_TIMEOUT_EXPIRED,
                                 LocalizableDiagnostic(TQ_MESSAGE_COMPONENT, vireo_wstring(L"TQLoginTimeoutExpired"),
                                                       std::vector<LocalizableString>{
                                                           vireo_wstring(std::to_string(loginTimeout)),
                                                           e.GetLocalizableDiagnostic() }),
                                 NO_ROW_NUMBER, NO_COLUMN_NUMBER);
        }
    }

    void TQConnection::HandleDoReset()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(GetLog(), TQ_LOG_COMPONENT, TQ_CONNECTION_CLASS, "HandleDoReset");
        SetConnectionPropertyValues();
        SetConnectionPropertyValuesAfterConnect();
    }

    void TQConnection::HandleUpdateConnectionSettings(const RURConnSettingRequestMap& in_settings,
                                                      RURConnSettingResponseMap& io_neededSettings)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(GetLog(), TQ_LOG_COMPONENT, TQ_CONNECTION_CLASS,
                                        "HandleUpdateConnectionSettings");
        // A full connect takes an empty region; the list of keys still needed
        // asks for one all the same.
        VerifyRequiredSetting(vireo_wstring(L"AwsRegion"), in_settings, io_neededSettings, false);
        for (const wchar_t* key : { L"S3OutputLocation", L"S3OutputEncOption", L"S3OutputEncKMSKey",
                                    L"AuthenticationType", L"LakeFormationEndpointOverride" })
        {
            VerifyOptionalSetting(vireo_wstring(key), in_settings, io_neededSettings, true);
        }

        const Variant* type = nullptr;
        std::string typeText;
        if (GetOptionalSetting(vireo_wstring(L"AuthenticationType"), in_settings, &type))
        {
            typeText = type->GetStringValue();
        }
        const std::string kind = typeText.empty() ? std::string(IAM_CREDENTIALS_AUTH_NAME) : typeText;
        for (const NeededKeys& row : NeededKeysByType())
        {
            if (IsEqualCI(kind, std::string(row.m_type)))
            {
                if (row.m_userAndPassword)
                {
                    DriverSupport::DSConnectionUtils::UpdateUidPwdConnectionSettings(
                        in_settings, io_neededSettings, TQ_UID_PWD_PROPERTIES, GetLog(), *m_settingProperties);
                }
                AddNeeded(row, in_settings, io_neededSettings);
                break;
            }
        }

        for (const wchar_t* key :
             { L"TrustedCerts", L"Schema", L"Workgroup", L"RowsToFetchPerBlock", L"StringColumnLength",
               L"BinaryColumnLength", L"ComplexTypeColumnLength", L"UseSQLUnicodeTypes", L"UseResultsetStreaming",
               L"EnableResultReuse", L"ReusedResultMaxAgeInMinutes", L"ConnectionTest",
               L"UseSingleCatalogAndSchema" })
        {
            VerifyOptionalSetting(vireo_wstring(key), in_settings, io_neededSettings, true);
        }
        DriverSupport::DSConnectionUtils::UpdateHttpProxyConnectionSettings(
            in_settings, io_neededSettings, GetLog(), TQ_PROXY_PROPS, *m_settingProperties);
        for (const wchar_t* key :
             { L"ProxyScheme", L"UseProxyForIdP", L"EndpointOverride", L"StreamingEndpointOverride" })
        {
            VerifyOptionalSetting(vireo_wstring(key), in_settings, io_neededSettings, true);
        }
    }

    vireo_wstring TQConnection::GetPreparedStatementCounter()
    {
        CriticalSectionLock lock(m_statementNameLock);
        ++m_statementCounter;
        // The id has a fixed length, so the counter after it keeps the names
        // of one connection apart.
        return vireo_wstring(std::string("stmt") + m_connectionId + std::to_string(m_statementCounter));
    }

    void TQConnection::SetConnectionPropertyValues()
    {
        // The service creates, fills and drops tables, one statement at a
        // time: a data source that can be written, without transactions.
        RUR::RURPropertyUtilities::SetReadOnly(this, false);
        RUR::RURPropertyUtilities::SetTransactionSupport(this, 0);
        for (const NumberProperty& property : NUMBER_PROPERTIES)
        {
            SetProperty(property.m_key, AttributeData::MakeNewUInt32AttributeData(property.m_value));
        }
        for (const SmallNumberProperty& property : SMALL_NUMBER_PROPERTIES)
        {
            SetProperty(property.m_key, AttributeData::MakeNewUInt16AttributeData(property.m_value));
        }
        for (const TextProperty& property : TEXT_PROPERTIES)
        {
            SetProperty(property.m_key, AttributeData::MakeNewWStringAttributeData(vireo_wstring(property.m_value)));
        }
    }

    void TQConnection::SetConnectionPropertyValuesAfterConnect()
    {
        SetProperty(RUR::RUR_CONN_MAX_BINARY_LITERAL_LEN,
                    AttributeData::MakeNewUInt32AttributeData(
                        static_cast<vireo_uint32>(m_settings.m_binaryColumnLength)));
        // The connection's user name: the access key of static keys, the
        // identity provider's user otherwise; none for a profile or a role.
        const std::string& user = (DriverIamSupport::IAM_AUTH_STATIC_KEYS == m_settings.m_authType)
                                      ? m_settings.m_accessId
                                      : m_settings.m_uidPwd.m_uid;
        SetProperty(RUR::RUR_CONN_USER_NAME,
                    AttributeData::MakeNewWStringAttributeData(vireo_wstring::CreateFromUTF8(user)));
    }
}
}
