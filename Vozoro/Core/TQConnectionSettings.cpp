// The reading half of TQConnection: every connection-string key into the
// settings record, in the order the connection reads them.

#include "Vozoro/TQConnection.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "DriverSupport/DSChoiceSetting.h"
#include "DriverSupport/DSConnectionUtils.h"
#include "DriverSupport/DSLogger.h"
#include "DriverSupport/DSLoggerFactory.h"
#include "DriverSupport/DSNumericSetting.h"
#include "DriverSupport/DSProductHelper.h"
#include "RUR/IEnvironment.h"
#include "RUR/RURConnPropertyKey.h"
#include "RUR/RUREnvPropertyKey.h"
#include "Support/AttributeData.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/vireo_string.h"
#include "Vozoro/TQClient.h"
#include "Vozoro/TQConstants.h"
#include "Vozoro/TQEndpoint.h"

using namespace Vireo::Support;
using Vireo::RUR::RURConnSettingRequestMap;

namespace Vireo
{
namespace Vozoro
{
    namespace
    {

        constexpr vireo_int32 ROWS_PER_BLOCK_WITHOUT_STREAMING = 1000;
        constexpr vireo_uint32 MIN_POLLING_INTERVAL_FOR_ZERO = 5;
        constexpr vireo_uint32 MIN_POLLING_MULTIPLIER = 2;

        // A whole-number key and the values its consumer can honour, of the
        // field's own type (a bound that does not fit it does not compile).
        // A value outside the range fails the connect; README lists them.
        template <typename T>
        struct NumericKey
        {
            const wchar_t* m_key;
            T m_minimum;
            T m_maximum;
        };

        constexpr vireo_int32 LARGEST_INT32 = std::numeric_limits<vireo_int32>::max();
        constexpr vireo_uint32 LARGEST_UINT32 = std::numeric_limits<vireo_uint32>::max();
        constexpr vireo_uint16 LARGEST_PORT = std::numeric_limits<vireo_uint16>::max();
        // A day without a byte, or without a connection, is past any network's
        // need, and keeps the milliseconds within the 32-bit long of i386.
        constexpr vireo_int32 LONGEST_TIMEOUT_SECONDS = 86400;

        // The streamed road holds one answer's rows whole as text: a million
        // rows is far past where a larger block fetches faster, and still
        // tens of megabytes for narrow rows.
        constexpr NumericKey<vireo_int32> ROWS_PER_BLOCK{ L"RowsToFetchPerBlock", 1, 1000000 };
        // Room for one row besides the end marker, up to twice the largest
        // block (the default at that block size).
        constexpr NumericKey<vireo_int32> STREAM_QUEUE_SIZE{ L"StreamingResultQueueSize", 2, 2000000 };
        // Pages of at most 1000 rows held besides the first: 100 absorb a long
        // stall of the application; the filling thread fetches one at a time,
        // so more would only hold memory.
        constexpr NumericKey<vireo_uint32> RESULT_BUFFERS{ L"NumResultSetBuffers", 0, 100 };
        // A described column size must be a size.
        constexpr NumericKey<vireo_int32> STRING_COLUMN_LENGTH{ L"StringColumnLength", 1, LARGEST_INT32 };
        constexpr NumericKey<vireo_int32> BINARY_COLUMN_LENGTH{ L"BinaryColumnLength", 1, LARGEST_INT32 };
        constexpr NumericKey<vireo_int32> COMPLEX_COLUMN_LENGTH{ L"ComplexTypeColumnLength", 1, LARGEST_INT32 };
        // The service's own range of the reuse age: a week.
        constexpr NumericKey<vireo_int32> REUSE_AGE{ L"ReusedResultMaxAgeInMinutes", 0, 10080 };
        // Each connection of the pool is a socket; a process has 1024 by default.
        constexpr NumericKey<vireo_uint32> MAX_CONNECTIONS{ L"MaxConnections", 1, 1024 };
        // 0 takes the client's default of one second.
        constexpr NumericKey<vireo_int32> CONNECT_TIMEOUT{ L"ConnectTimeout", 0, LONGEST_TIMEOUT_SECONDS };
        // 0 would leave a silent service waited on for ever.
        constexpr NumericKey<vireo_int32> REQUEST_TIMEOUT{ L"RequestTimeout", 1, LONGEST_TIMEOUT_SECONDS };
        // Retries and their waits end with the request time-out.
        constexpr NumericKey<vireo_int32> GLUE_RETRIES{ L"GlueDetectionMaxRetry", 0, LARGEST_INT32 };
        constexpr NumericKey<vireo_int32> GLUE_SCALE{ L"GlueDetectionScaleFactor", 0, LARGEST_INT32 };
        // The polling corrections below give 0 and small values their meaning.
        constexpr NumericKey<vireo_uint32> MAX_POLLING{ L"MaxQueryExecutionPollingInterval", 0, LARGEST_UINT32 };
        constexpr NumericKey<vireo_uint32> MIN_POLLING{ L"MinQueryExecutionPollingInterval", 0, LARGEST_UINT32 };
        constexpr NumericKey<vireo_uint32> POLLING_MULTIPLIER{ L"QueryExecutionPollingIntervalMultiplier", 0,
                                                               LARGEST_UINT32 };
        constexpr NumericKey<vireo_uint16> IDP_PORT{ L"idp_port", 1, LARGEST_PORT };
        constexpr NumericKey<vireo_uint16> STREAMING_PORT{ L"StreamingClientPort", 1, LARGEST_PORT };
        constexpr NumericKey<vireo_uint16> LISTEN_PORT{ L"listen_port", 1, LARGEST_PORT };
        // 0 would give up on the browser at once.
        constexpr NumericKey<vireo_uint16> IDP_RESPONSE_TIMEOUT{ L"idp_response_timeout", 1, LARGEST_PORT };
        // 0 leaves the role's own session length; STS grants at most 12 hours.
        constexpr NumericKey<vireo_uint16> SESSION_DURATION{ L"duration", 0, 43200 };

        // Every word "AuthenticationType" takes, in the order its refusal
        // lists them: the kinds AuthenticationWord names, then the
        // identity-provider plug-ins by their names.
        const char* const AUTHENTICATION_TYPES[] = {
            IAM_CREDENTIALS_AUTH_NAME, DEFAULT_AUTH_NAME, DEFAULT_AUTH_NAME_ALIAS, IAM_PROFILE_AUTH_NAME,
            INSTANCE_PROFILE_AUTH_NAME, "ADFS", "Okta", "JWT", "AzureAD", "BrowserAzureAD", "Ping", "BrowserSAML"
        };

        enum AuthenticationWord
        {
            IAM_CREDENTIALS_WORD,
            DEFAULT_WORD,
            DEFAULT_ALIAS_WORD,
            IAM_PROFILE_WORD,
            INSTANCE_PROFILE_WORD
        };

        // The value of a key that counts as given: present and not empty.
        const Variant* Given(const wchar_t* in_key, const RURConnSettingRequestMap& in_settings)
        {
            const Variant* value = nullptr;
            if (RUR::RURConnection::GetOptionalSetting(vireo_wstring(in_key), in_settings, &value) &&
                !value->GetWStringValue().IsEmpty())
            {
                return value;
            }
            return nullptr;
        }

        void ReadText(const wchar_t* in_key, const RURConnSettingRequestMap& in_settings,
                      std::string& io_field)
        {
            if (const Variant* value = Given(in_key, in_settings))
            {
                io_field = value->GetStringValue();
            }
        }

        // An override is used as written or refused: one the service clients
        // cannot read would send the signed requests to the region's own
        // host. Plain HTTP reaches only the local machine.
        void ReadEndpoint(const wchar_t* in_key, const RURConnSettingRequestMap& in_settings,
                          std::string& io_field)
        {
            std::string text;
            ReadText(in_key, in_settings, text);
            if (!text.empty())
            {
                io_field = TQEndpoint::Read(in_key, text).ToString();
            }
        }

        // The keys whose empty value is still a value.
        void ReadTextEmptyAllowed(const wchar_t* in_key, const RURConnSettingRequestMap& in_settings,
                                  std::string& io_field)
        {
            const Variant* value = nullptr;
            if (RUR::RURConnection::GetOptionalSetting(vireo_wstring(in_key), in_settings, &value))
            {
                io_field = value->GetStringValue();
            }
        }

        void ReadRequiredText(const wchar_t* in_key, const RURConnSettingRequestMap& in_settings,
                              std::string& out_field)
        {
            out_field = RUR::RURConnection::GetRequiredSetting(vireo_wstring(in_key), in_settings)
                            .GetStringValue();
        }

        // A switch that is none ("2", "maybe") is refused: read as true, as a
        // plain boolean reading has it, it could be the opposite of what
        // was meant.
        void ReadBool(const wchar_t* in_key, const RURConnSettingRequestMap& in_settings, bool& io_field)
        {
            if (const Variant* value = Given(in_key, in_settings))
            {
                io_field = DriverSupport::DSChoiceSetting::ParseBoolean(vireo_wstring(in_key), value->GetWStringValue());
            }
        }

        template <typename T>
        void ReadNumber(const NumericKey<T>& in_key, const RURConnSettingRequestMap& in_settings, T& io_field)
        {
            if (const Variant* value = Given(in_key.m_key, in_settings))
            {
                io_field = static_cast<T>(DriverSupport::DSNumericSetting::Parse(
                    vireo_wstring(in_key.m_key), value->GetWStringValue(), in_key.m_minimum, in_key.m_maximum));
            }
        }

        // A keyword among in_words (their index is the code), ignoring case;
        // an unknown word is refused rather than leave the default in its
        // place unseen.
        template <size_t N>
        void ReadKeyword(const wchar_t* in_key, const RURConnSettingRequestMap& in_settings,
                         const char* const (&in_words)[N], vireo_int32& io_field)
        {
            if (const Variant* value = Given(in_key, in_settings))
            {
                io_field = DriverSupport::DSChoiceSetting::ParseWord(vireo_wstring(in_key), value->GetWStringValue(),
                                                                     in_words);
            }
        }

        // The keys as wide strings, built once: a connect asks after each key
        // of its string twice, and building one is a heap allocation.
        template <size_t N>
        std::vector<vireo_wstring> WideKeys(const char* const (&in_keys)[N])
        {
            return std::vector<vireo_wstring>(std::begin(in_keys), std::end(in_keys));
        }

        // Whether in_key is one of in_keys, in any case.
        bool IsAmong(const vireo_wstring& in_key, const std::vector<vireo_wstring>& in_keys)
        {
            return std::any_of(in_keys.begin(), in_keys.end(), [&in_key](const vireo_wstring& in_candidate) {
                return in_key.IsEqual(in_candidate, false);
            });
        }

        // Splits at every comma and trims each piece.
        std::vector<vireo_wstring> SplitAndTrim(const vireo_wstring& in_text)
        {
            std::vector<vireo_wstring> pieces;
            vireo_int32 position = 0;
            while (-1 != position)
            {
                vireo_wstring piece = in_text.Tokenize(position, vireo_wstring(L","));
                if (piece.IsNull())
                {
                    piece = vireo_wstring(L"");
                }
                pieces.push_back(piece.Trim());
            }
            return pieces;
        }
    }

    bool TQConnection::IsKnownAttribute(const vireo_wstring& in_key)
    {
        // Every key the reading steps below and the driver-support readers
        // they call look up (the credential and proxy descriptors, the
        // identifier-length aliases); the common layer adds its own.
        static const char* const KNOWN_KEYS[] = {
            "AwsRegion", "S3OutputLocation", "S3OutputEncOption", "S3OutputEncKMSKey", "MetadataRetrievalMethod",
            "TableTypesList", "StrictForwardOnlyCursorOrientation", "AuthenticationType", "EncryptedPWD",
            "SessionToken", "AwsProfile", "preferred_role", "LakeformationEnabled", "ssl_insecure", "idp_host",
            "idp_port", "duration", "LoginToRP", "app_id", "app_name", "okta_mfa_wait_time", "okta_mfa_phone_number",
            "okta_mfa_type", "web_identity_token", "role_session_name", "client_id", "client_secret", "idp_tenant",
            "access_token", "idp_response_timeout", "partner_spid", "login_url", "listen_port", "TrustedCerts",
            "Catalog", "Schema", "Workgroup", "UserAgent", "EndpointOverride", "GlueEndpointOverride",
            "StreamingEndpointOverride", "STSEndpointOverride", "LakeFormationEndpointOverride",
            "UseResultsetStreaming", "StreamingClientPort", "RowsToFetchPerBlock", "StreamingResultQueueSize",
            "StringColumnLength", "BinaryColumnLength", "ComplexTypeColumnLength", "EnableResultReuse",
            "ReusedResultMaxAgeInMinutes", "MaxConnections", "ConnectTimeout", "RequestTimeout",
            "ParseBadResultRowsAsTabDelimited", "SuppressWarningDuringFetch", "VerifySSL", "UseSystemTrustStore",
            "AllowHostNameCommonNameMismatch", "UseMultipleBuffering", "NumResultSetBuffers", "UseSQLUnicodeTypes",
            "GlueDetectionMaxRetry", "GlueDetectionScaleFactor", "UseSingleCatalogAndSchema", "ProxyScheme",
            "UseProxyForIdP", "MaxQueryExecutionPollingInterval", "MinQueryExecutionPollingInterval",
            "QueryExecutionPollingIntervalMultiplier", "NonProxyHost", "ConnectionTest", "ActivityId", "UseProxy",
            "ProxyHost", "ProxyPort", "ProxyIgnoreList", "ProxyAuthType", "ProxyKrbRealm", "ProxyKrbServiceName",
            "ProxyKrbHostFQDN", "ProxyUID", "ProxyPWD", "ProxyEncryptedPWD", "ThrowIfInvalidPort",
            "MaxCatalogNameLength", "MaxSchemaNameLength", "MaxTableNameLength", "MaxColumnNameLength",
        };
        static const std::vector<vireo_wstring> WIDE_KNOWN_KEYS = WideKeys(KNOWN_KEYS);
        return IsAmong(in_key, WIDE_KNOWN_KEYS) || DSCommonConnection::IsKnownAttribute(in_key);
    }

    bool TQConnection::IsRequestHeadAttribute(const vireo_wstring& in_key)
    {
        // Where each goes: the signature's scope and the service's host
        // (AwsRegion), the signature's credential (UID), headers
        // (SessionToken, UserAgent), the hosts of the requests (the
        // endpoints, ProxyHost, idp_host), the stream request's query
        // (Workgroup), and the identity providers' sign-in addresses (Okta's
        // app_name and app_id, ADFS's LoginToRP, Ping's partner_spid, the
        // Azure tenant and client id, the browser's login_url).
        static const char* const REQUEST_HEAD_KEYS[] = {
            "AwsRegion", "UID", "SessionToken", "UserAgent", "Workgroup", "EndpointOverride",
            "GlueEndpointOverride", "StreamingEndpointOverride", "STSEndpointOverride",
            "LakeFormationEndpointOverride", "ProxyHost", "idp_host", "app_id", "app_name", "LoginToRP",
            "partner_spid", "idp_tenant", "client_id", "login_url",
        };
        static const std::vector<vireo_wstring> WIDE_REQUEST_HEAD_KEYS = WideKeys(REQUEST_HEAD_KEYS);
        return IsAmong(in_key, WIDE_REQUEST_HEAD_KEYS);
    }

    bool TQConnection::IsValueSupported(RUR::RURConnPropertyKey in_key, const AttributeData& in_value)
    {
        if (RUR::RUR_CONN_CONNECTION_TIMEOUT == in_key)
        {
            return in_value.GetUInt32Value() <= static_cast<vireo_uint32>(CONNECT_TIMEOUT.m_maximum);
        }
        return DSCommonConnection::IsValueSupported(in_key, in_value);
    }

    AttributeData* TQConnection::GetNewSimilarValue(RUR::RURConnPropertyKey in_key, AttributeData& in_requested)
    {
        if (RUR::RUR_CONN_CONNECTION_TIMEOUT == in_key)
        {
            throw ErrorException(
                DIAG_INVALID_ATTR_VAL, TQ_MESSAGE_COMPONENT, vireo_wstring(L"TQConnectionTimeoutNotInRange"),
                std::vector<vireo_wstring>{ vireo_wstring(std::to_string(in_requested.GetUInt32Value())),
                                            vireo_wstring(std::to_string(CONNECT_TIMEOUT.m_minimum)),
                                            vireo_wstring(std::to_string(CONNECT_TIMEOUT.m_maximum)) });
        }
        return DSCommonConnection::GetNewSimilarValue(in_key, in_requested);
    }

    void TQConnection::HandleConnect(const RURConnSettingRequestMap& in_settings)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(GetLog(), TQ_LOG_COMPONENT, TQ_CONNECTION_CLASS, "HandleConnect");
        // A reconnect on the same handle inherits nothing of the last attempt:
        // no profile, key, token or catalog.
        m_settings = VozoroSettings(GetParentEnvironment()->GetLog(),
                                    DriverSupport::DSProductHelper::GetDirectoryPath().GetAsUTF8());
        m_settings.m_useStreamingApiFallback = m_constructedStreamingFallback;
        m_isStrictForwardOnly = true;
        SetProperty(RUR::RUR_CONN_CURRENT_CATALOG,
                    AttributeData::MakeNewWStringAttributeData(vireo_wstring(DEFAULT_CATALOG_NAME)));

        LogKnownSettings(in_settings);

        if (const Variant* activityId = Given(L"ActivityId", in_settings))
        {
            DriverSupport::DSLoggerFactory::SetActivityId(activityId->GetWStringValue(), *m_log);
        }
        SetConnectionSettings(in_settings);

        ReadServiceSettings(in_settings);
        ReadAuthenticationSettings(in_settings);
        ReadCatalogAndEndpoints(in_settings);
        ReadPagingSettings(in_settings);
        ReadLimitsAndFlags(in_settings);
        ReadNetworkSettings(in_settings);
        ReadPollingSettings(in_settings);
        ReadBool(L"ConnectionTest", in_settings, m_settings.m_connectionTest);

        m_settings.m_odbc2Behaviour =
            (2 == GetParentEnvironment()->GetProperty(RUR::RUR_ENV_ODBC_VERSION)->GetInt32Value());
        SetConnectionPropertyValuesAfterConnect();

        // Built before the old one goes, so that the SDK is not shut down and
        // started again in between.
        std::unique_ptr<TQClient> client = ConnectClient();
        m_client = std::move(client);
        m_settings.m_isConnected = true;
    }

    void TQConnection::LogKnownSettings(const RURConnSettingRequestMap& in_settings)
    {
        if (!Impl::WillLogOrTr4ce(GetLog(), LOG_DEBUG))
        {
            return;
        }
        // A key this driver does not read may be the rest of a secret whose
        // ";" was not braced: neither it nor its value is logged.
        RURConnSettingRequestMap known(in_settings.key_comp());
        for (const RURConnSettingRequestMap::value_type& entry : in_settings)
        {
            if (IsKnownAttribute(entry.first))
            {
                known.insert(entry);
            }
        }
        const std::vector<std::string> secretKeys = { "EncryptedPWD",  "ProxyEncryptedPWD", "SessionToken",
                                                      "client_secret", "access_token",      "web_identity_token" };
        DriverSupport::DSConnectionUtils::LogConnectionSettings(
            GetLog(), known, &secretKeys, DriverSupport::DSProductHelper::GetLocaleKeyBehaviour(), true);
        if (known.size() < in_settings.size())
        {
            DEBUG_LOG(GetLog(), TQ_LOG_COMPONENT, TQ_CONNECTION_CLASS, "HandleConnect",
                      "%zu more settings, of keys the driver does not read, not shown",
                      in_settings.size() - known.size());
        }
    }

    void TQConnection::ReadServiceSettings(const RURConnSettingRequestMap& in_settings)
    {
        static const char* const ENCRYPTION_OPTIONS[] = { NOT_SET_ENC_TYPE, SSE_S3_ENC_TYPE, SSE_KMS_ENC_TYPE,
                                                          CSE_KMS_ENC_TYPE };
        static const char* const METADATA_METHODS[] = { AUTO_DETECT_GLUE, GET_METADATA_FROM_GLUE,
                                                        GET_METADATA_WITH_QUERY, GET_METADATA_WITH_PROXY_API };
        ReadRequiredText(L"AwsRegion", in_settings, m_settings.m_awsRegion);
        m_settings.IamSettings::m_awsRegion = m_settings.m_awsRegion;
        ReadText(L"S3OutputLocation", in_settings, m_settings.m_s3OutputLocation);
        ReadKeyword(L"S3OutputEncOption", in_settings, ENCRYPTION_OPTIONS, m_settings.m_s3OutputEncOption);
        if ((2 == m_settings.m_s3OutputEncOption) || (3 == m_settings.m_s3OutputEncOption))
        {
            ReadText(L"S3OutputEncKMSKey", in_settings, m_settings.m_s3OutputEncKmsKey);
        }
        ReadKeyword(L"MetadataRetrievalMethod", in_settings, METADATA_METHODS,
                    m_settings.m_metadataRetrievalMethod);
        ReadTableTypes(in_settings);
        ReadBool(L"StrictForwardOnlyCursorOrientation", in_settings, m_isStrictForwardOnly);
    }

    void TQConnection::ReadTableTypes(const RURConnSettingRequestMap& in_settings)
    {
        const Variant* value = Given(L"TableTypesList", in_settings);
        if (nullptr == value)
        {
            return;
        }
        m_settings.m_tableTypes.clear();
        vireo_wstring text = value->GetWStringValue();
        text.Trim();
        if (text.IsEmpty())
        {
            return;
        }
        DEBUG_LOG(GetLog(), TQ_LOG_COMPONENT, TQ_CONNECTION_CLASS, "HandleConnect",
                  "User defined custom table types list: [%s]", text.GetAsUTF8().c_str());
        for (const vireo_wstring& type : SplitAndTrim(text))
        {
            if (!type.IsEmpty())
            {
                m_settings.m_tableTypes.push_back(type);
            }
        }
    }

    void TQConnection::ReadUserCredentials(const RURConnSettingRequestMap& in_settings,
                                           DriverSupport::DSUidPwdSettings& out_credentials)
    {
        DriverSupport::DSConnectionUtils::ReadUidPwdConnectionSettings(
            in_settings, *this, out_credentials, GetLog(), TQ_UID_PWD_PROPERTIES, *m_settingProperties);
    }

    void TQConnection::ReadAuthenticationSettings(const RURConnSettingRequestMap& in_settings)
    {
        // An absent type is static keys; a word that is none is refused,
        // never taken for them.
        vireo_int32 type = IAM_CREDENTIALS_WORD;
        ReadKeyword(L"AuthenticationType", in_settings, AUTHENTICATION_TYPES, type);
        switch (type)
        {
            case IAM_CREDENTIALS_WORD:
                break;
            case DEFAULT_WORD:
            case DEFAULT_ALIAS_WORD:
                m_settings.m_authType = DriverIamSupport::IAM_AUTH_DEFAULT;
                return;
            case IAM_PROFILE_WORD:
                m_settings.m_authType = DriverIamSupport::IAM_AUTH_PROFILE;
                m_settings.m_pluginName = IAM_PROFILE_AUTH_NAME;
                ReadText(L"AwsProfile", in_settings, m_settings.m_profileName);
                ReadText(L"preferred_role", in_settings, m_settings.m_preferredRole);
                ReadBool(L"LakeformationEnabled", in_settings, m_settings.m_lakeFormationEnabled);
                return;
            case INSTANCE_PROFILE_WORD:
                m_settings.m_authType = DriverIamSupport::IAM_AUTH_INSTANCE_PROFILE;
                m_settings.m_pluginName = INSTANCE_PROFILE_AUTH_NAME;
                return;
            default:
            {
                const char* const plugin = AUTHENTICATION_TYPES[type];
                m_settings.m_authType = DriverIamSupport::IAM_AUTH_PLUGIN;
                m_settings.m_pluginName = plugin;
                ReadPluginSettings(in_settings, plugin);
                ReadText(L"preferred_role", in_settings, m_settings.m_preferredRole);
                ReadBool(L"ssl_insecure", in_settings, m_settings.m_sslInsecure);
                ReadBool(L"LakeformationEnabled", in_settings, m_settings.m_lakeFormationEnabled);
                return;
            }
        }
        // Absent or "IAM Credentials".
        m_settings.m_authType = DriverIamSupport::IAM_AUTH_STATIC_KEYS;
        m_settings.m_pluginName = IAM_AUTH_LABEL;
        DriverSupport::DSUidPwdSettings keys;
        ReadUserCredentials(in_settings, keys);
        m_settings.m_accessId = keys.m_uid;
        m_settings.m_secretKey = keys.m_pwd;
        ReadText(L"SessionToken", in_settings, m_settings.m_sessionToken);
    }

    void TQConnection::ReadPluginSettings(const RURConnSettingRequestMap& in_settings,
                                          const std::string& in_plugin)
    {
        VozoroSettings& s = m_settings;
        if ("ADFS" == in_plugin)
        {
            ReadRequiredText(L"idp_host", in_settings, s.m_idpHost);
            ReadNumber(IDP_PORT, in_settings, s.m_idpPort);
            ReadNumber(SESSION_DURATION, in_settings, s.m_duration);
            ReadText(L"LoginToRP", in_settings, s.m_loginToRp);
            ReadUserCredentials(in_settings, s.m_uidPwd);
        }
        else if ("Okta" == in_plugin)
        {
            ReadUserCredentials(in_settings, s.m_uidPwd);
            ReadRequiredText(L"idp_host", in_settings, s.m_idpHost);
            ReadRequiredText(L"app_id", in_settings, s.m_appId);
            ReadNumber(IDP_PORT, in_settings, s.m_idpPort);
            ReadNumber(SESSION_DURATION, in_settings, s.m_duration);
            ReadText(L"app_name", in_settings, s.m_appName);
            ReadText(L"okta_mfa_wait_time", in_settings, s.m_oktaMfaWaitTime);
            ReadText(L"okta_mfa_phone_number", in_settings, s.m_oktaMfaPhoneNumber);
            ReadText(L"okta_mfa_type", in_settings, s.m_oktaMfaType);
        }
        else if ("JWT" == in_plugin)
        {
            ReadText(L"web_identity_token", in_settings, s.m_webIdentityToken);
            ReadText(L"role_session_name", in_settings, s.m_roleSessionName);
        }
        else if ("AzureAD" == in_plugin)
        {
            ReadUserCredentials(in_settings, s.m_uidPwd);
            ReadRequiredText(L"client_id", in_settings, s.m_clientId);
            ReadRequiredText(L"client_secret", in_settings, s.m_clientSecret);
            ReadRequiredText(L"idp_tenant", in_settings, s.m_idpTenant);
            ReadNumber(SESSION_DURATION, in_settings, s.m_duration);
        }
        else if ("BrowserAzureAD" == in_plugin)
        {
            ReadUserCredentials(in_settings, s.m_uidPwd);
            ReadTextEmptyAllowed(L"client_id", in_settings, s.m_clientId);
            ReadTextEmptyAllowed(L"client_secret", in_settings, s.m_clientSecret);
            ReadTextEmptyAllowed(L"idp_tenant", in_settings, s.m_idpTenant);
            ReadText(L"access_token", in_settings, s.m_accessToken);
            ReadNumber(IDP_RESPONSE_TIMEOUT, in_settings, s.m_idpResponseTimeout);
            ReadNumber(SESSION_DURATION, in_settings, s.m_duration);
        }
        else if ("Ping" == in_plugin)
        {
            ReadUserCredentials(in_settings, s.m_uidPwd);
            ReadRequiredText(L"idp_host", in_settings, s.m_idpHost);
            ReadNumber(IDP_PORT, in_settings, s.m_idpPort);
            ReadNumber(SESSION_DURATION, in_settings, s.m_duration);
            ReadText(L"partner_spid", in_settings, s.m_partnerSpId);
        }
        else
        {
            ReadUserCredentials(in_settings, s.m_uidPwd);
            ReadText(L"login_url", in_settings, s.m_loginUrl);
            ReadNumber(LISTEN_PORT, in_settings, s.m_listenPort);
            ReadTextEmptyAllowed(L"idp_tenant", in_settings, s.m_idpTenant);
            ReadText(L"access_token", in_settings, s.m_accessToken);
            ReadNumber(IDP_RESPONSE_TIMEOUT, in_settings, s.m_idpResponseTimeout);
            ReadNumber(SESSION_DURATION, in_settings, s.m_duration);
        }
    }

    void TQConnection::ReadCatalogAndEndpoints(const RURConnSettingRequestMap& in_settings)
    {
        ReadText(L"TrustedCerts", in_settings, m_settings.m_caFile);
        ReadText(L"Catalog", in_settings, m_settings.m_catalog);
        // Compared exactly: a catalog spelt in another case becomes current.
        if (DEFAULT_CATALOG_NAME != m_settings.m_catalog)
        {
            SetProperty(RUR::RUR_CONN_CURRENT_CATALOG, AttributeData::MakeNewWStringAttributeData(
                                                           vireo_wstring(m_settings.m_catalog, ENC_UTF8)));
        }
        ReadText(L"Schema", in_settings, m_settings.m_schema);
        ReadText(L"Workgroup", in_settings, m_settings.m_workgroup);
        ReadText(L"UserAgent", in_settings, m_settings.m_userAgent);
        ReadEndpoint(L"EndpointOverride", in_settings, m_settings.m_endpointOverride);
        ReadEndpoint(L"GlueEndpointOverride", in_settings, m_settings.m_glueEndpointOverride);
        ReadEndpoint(L"StreamingEndpointOverride", in_settings, m_settings.m_streamingEndpointOverride);
    }

    void TQConnection::ReadPagingSettings(const RURConnSettingRequestMap& in_settings)
    {
        ReadBool(L"UseResultsetStreaming", in_settings, m_settings.m_useResultsetStreaming);
        if (!m_settings.m_useResultsetStreaming)
        {
            m_settings.m_rowsToFetchPerBlock = ROWS_PER_BLOCK_WITHOUT_STREAMING;
        }
        // Completes the streaming endpoint only when no override names one;
        // a port that is no port is refused whether it is used or not.
        vireo_uint16 streamingPort = 0;
        ReadNumber(STREAMING_PORT, in_settings, streamingPort);
        if (0 != streamingPort)
        {
            m_settings.m_streamingClientPort = std::to_string(streamingPort);
        }
        ReadNumber(ROWS_PER_BLOCK, in_settings, m_settings.m_rowsToFetchPerBlock);
        // Twice the final block unless given.
        m_settings.m_streamingResultQueueSize = 2 * m_settings.m_rowsToFetchPerBlock;
        ReadNumber(STREAM_QUEUE_SIZE, in_settings, m_settings.m_streamingResultQueueSize);
    }

    void TQConnection::ReadLimitsAndFlags(const RURConnSettingRequestMap& in_settings)
    {
        VozoroSettings& s = m_settings;
        ReadNumber(STRING_COLUMN_LENGTH, in_settings, s.m_stringColumnLength);
        ReadBool(L"EnableResultReuse", in_settings, s.m_enableResultReuse);
        ReadNumber(REUSE_AGE, in_settings, s.m_reusedResultMaxAgeInMinutes);
        ReadNumber(COMPLEX_COLUMN_LENGTH, in_settings, s.m_complexTypeColumnLength);
        ReadNumber(BINARY_COLUMN_LENGTH, in_settings, s.m_binaryColumnLength);
        ReadNumber(MAX_CONNECTIONS, in_settings, s.m_maxConnections);
        s.m_connectTimeout =
            static_cast<vireo_int32>(GetProperty(RUR::RUR_CONN_CONNECTION_TIMEOUT)->GetUInt32Value());
        ReadNumber(CONNECT_TIMEOUT, in_settings, s.m_connectTimeout);
        ReadNumber(REQUEST_TIMEOUT, in_settings, s.m_requestTimeout);
        ReadBool(L"ParseBadResultRowsAsTabDelimited", in_settings, s.m_parseBadResultRowsAsTabDelimited);
        ReadBool(L"SuppressWarningDuringFetch", in_settings, s.m_suppressWarningDuringFetch);
    }

    void TQConnection::ReadNetworkSettings(const RURConnSettingRequestMap& in_settings)
    {
        VozoroSettings& s = m_settings;
        ReadBool(L"VerifySSL", in_settings, s.m_verifySsl);
        ReadBool(L"UseSystemTrustStore", in_settings, s.m_useSystemTrustStore);
        ReadBool(L"AllowHostNameCommonNameMismatch", in_settings, s.m_allowHostNameCommonNameMismatch);
        ReadEndpoint(L"STSEndpointOverride", in_settings, s.m_stsEndpointOverride);
        ReadEndpoint(L"LakeFormationEndpointOverride", in_settings, s.m_lakeFormationEndpointOverride);
        s.IamSettings::m_stsEndpointOverride = s.m_stsEndpointOverride;
        s.IamSettings::m_lakeFormationEndpointOverride = s.m_lakeFormationEndpointOverride;
        s.IamSettings::m_verifySsl = s.m_verifySsl;
        ReadBool(L"UseMultipleBuffering", in_settings, s.m_useMultipleBuffering);
        ReadNumber(RESULT_BUFFERS, in_settings, s.m_numResultSetBuffers);
        ReadBool(L"UseSQLUnicodeTypes", in_settings, s.m_useSqlUnicodeTypes);
        ReadNumber(GLUE_RETRIES, in_settings, s.m_glueDetectionMaxRetry);
        ReadNumber(GLUE_SCALE, in_settings, s.m_glueDetectionScaleFactor);
        ReadBool(L"UseSingleCatalogAndSchema", in_settings, s.m_useSingleCatalogAndSchema);

        std::shared_ptr<DriverSupport::Proxy> proxy = DriverSupport::DSConnectionUtils::ReadHttpProxySettings(
            in_settings, GetLog(), TQ_PROXY_PROPS, *m_settingProperties);
        if (proxy)
        {
            s.m_proxy = proxy;
            static const char* const PROXY_SCHEMES[] = { HTTP_SCHEME_NAME, HTTPS_SCHEME_NAME };
            vireo_int32 scheme = 0;
            ReadKeyword(L"ProxyScheme", in_settings, PROXY_SCHEMES, scheme);
            s.m_proxyScheme = PROXY_SCHEMES[scheme];
            s.IamSettings::m_proxy = proxy;
            ReadBool(L"UseProxyForIdP", in_settings, s.m_useProxyForIdp);
        }
    }

    void TQConnection::ReadPollingSettings(const RURConnSettingRequestMap& in_settings)
    {
        VozoroSettings& s = m_settings;
        ReadNumber(MAX_POLLING, in_settings, s.m_maxQueryExecutionPollingInterval);
        ReadNumber(MIN_POLLING, in_settings, s.m_minQueryExecutionPollingInterval);
        ReadNumber(POLLING_MULTIPLIER, in_settings, s.m_queryExecutionPollingIntervalMultiplier);
        if (0 == s.m_minQueryExecutionPollingInterval)
        {
            s.m_minQueryExecutionPollingInterval = MIN_POLLING_INTERVAL_FOR_ZERO;
        }
        if (s.m_maxQueryExecutionPollingInterval < s.m_minQueryExecutionPollingInterval)
        {
            s.m_maxQueryExecutionPollingInterval = s.m_minQueryExecutionPollingInterval;
        }
        if (s.m_queryExecutionPollingIntervalMultiplier < MIN_POLLING_MULTIPLIER)
        {
            s.m_queryExecutionPollingIntervalMultiplier = MIN_POLLING_MULTIPLIER;
        }

        if (const Variant* hosts = Given(L"NonProxyHost", in_settings))
        {
            const std::vector<vireo_wstring> pieces = SplitAndTrim(hosts->GetWStringValue());
            Aws::Utils::Array<std::string> items(pieces.size());
            for (size_t i = 0; i < pieces.size(); ++i)
            {
                items[i] = pieces[i].GetAsUTF8();
            }
            s.m_nonProxyHosts = items;
            s.IamSettings::m_nonProxyHosts = items;
        }
    }
}
}
