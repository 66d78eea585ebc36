#ifndef VIREO_VOZORO_TQCONNECTION_H
#define VIREO_VOZORO_TQCONNECTION_H

#include <memory>
#include <string>

#include "DriverSupport/DSCommonConnection.h"
#include "Support/CriticalSection.h"
#include "Vozoro/VozoroSettings.h"

namespace Vireo
{
namespace Vozoro
{
    class TQClient;

    // A Vozoro connection: it reads every setting into its VozoroSettings,
    // logs into a file of its own, builds the connection's one service
    // client, names server-side prepared statements and answers the
    // connection properties behind SQLGetInfo.
    //
    // The ODBC layer serialises connect, disconnect and reset; only the
    // prepared-statement names are asked for from several threads.
    class TQConnection : public DriverSupport::DSCommonConnection
    {
    public:
        explicit TQConnection(RUR::IEnvironment* in_environment);

        // The service client goes before the logger it writes to.
        ~TQConnection() override;

        // A new TQStatement with the current catalog, owned by the caller.
        RUR::IStatement* CreateStatement() override;

        // Marks the connection closed; the service client is kept.
        void Disconnect() override;

        Support::ILogger* GetLog() override;

        // No dialog is ever shown.
        bool CanPrompt(const RUR::ConnectionSettingsRequest& in_request) override;
        using DSCommonConnection::PromptDialog;
        bool PromptDialog(RUR::RURConnSettingResponseMap& io_neededSettings,
                          RUR::RURConnSettingRequestMap& io_connectionSettings,
                          void* in_parentWindow, RUR::PromptType in_promptType) override;

        // The four identifier-length aliases, every flag off; owned by the caller.
        DriverSupport::DSConnectionSettingProperties* GetConnectionSettingProperties(
            const RUR::RURConnSettingRequestMap* in_settings) override;

        DriverSupport::DSLogger* GetDSLogger() override;

        // Reads every setting from fresh defaults and builds a new service
        // client, which replaces the earlier one only once it exists.
        void HandleConnect(const RUR::RURConnSettingRequestMap& in_settings) override;

        void HandleDoReset() override;

        // The keys this driver reads, then the common layer's: only these
        // are named in the logs and in a refusal of the connection string.
        bool IsKnownAttribute(const Support::vireo_wstring& in_key) override;

        // The region, the key id and session token, the user agent, the
        // workgroup, the endpoints, the proxy's host and the identity
        // providers' hosts, names and paths: every key whose text stands in
        // a request's head as written or percent-encoded. Not the secrets
        // that only key a signature or travel in a body (PWD,
        // client_secret), nor the proxy's credentials, which go base64.
        bool IsRequestHeadAttribute(const Support::vireo_wstring& in_key) override;

        // SQL_ATTR_CONNECTION_TIMEOUT gives "ConnectTimeout" its default: it
        // takes the key's range, 0 to 86400 seconds. A longer one is refused
        // by GetNewSimilarValue with HY024 "TQConnectionTimeoutNotInRange"
        // naming the value and the range; it has no similar value, since the
        // connect would wait a time other than the one asked for.
        bool IsValueSupported(RUR::RURConnPropertyKey in_key, const Support::AttributeData& in_value) override;
        Support::AttributeData* GetNewSimilarValue(RUR::RURConnPropertyKey in_key,
                                                   Support::AttributeData& in_requested) override;

        void HandleUpdateConnectionSettings(const RUR::RURConnSettingRequestMap& in_settings,
                                            RUR::RURConnSettingResponseMap& io_neededSettings) override;

        // The next server-side prepared-statement name: "stmt", the connection
        // id (32 random lower-case hexadecimal digits) and the incremented
        // counter in decimal, so only lower-case letters and digits: names
        // stay distinct across connections and processes also where the
        // service folds their case.
        Support::vireo_wstring GetPreparedStatementCounter();

        // False when the switch "StrictForwardOnlyCursorOrientation" is off.
        bool IsStrictForwardOnly() const
        {
            return m_isStrictForwardOnly;
        }

        VozoroSettings& GetSettings()
        {
            return m_settings;
        }

        // Null before the first successful connect.
        TQClient* GetClient()
        {
            return m_client.get();
        }

        void SetConnectionPropertyValues();
        void SetConnectionPropertyValuesAfterConnect();

    private:
        TQConnection(const TQConnection&) = delete;
        TQConnection& operator=(const TQConnection&) = delete;

        // The service client of the settings just read. A login time-out
        // (SQL_ATTR_LOGIN_TIMEOUT) bounds every request of the construction,
        // retries and waits included, and a failure once it ran out is
        // "TQLoginTimeoutExpired" (HYT00) with the last failure; the bound
        // is lifted for the connection's later requests.
        std::unique_ptr<TQClient> ConnectClient();

        // The debug dump of the settings of known keys, secrets masked.
        void LogKnownSettings(const RUR::RURConnSettingRequestMap& in_settings);

        // The reading steps of HandleConnect, in their order.
        void ReadServiceSettings(const RUR::RURConnSettingRequestMap& in_settings);
        void ReadTableTypes(const RUR::RURConnSettingRequestMap& in_settings);
        void ReadAuthenticationSettings(const RUR::RURConnSettingRequestMap& in_settings);
        void ReadPluginSettings(const RUR::RURConnSettingRequestMap& in_settings,
                                const std::string& in_plugin);
        void ReadCatalogAndEndpoints(const RUR::RURConnSettingRequestMap& in_settings);
        void ReadPagingSettings(const RUR::RURConnSettingRequestMap& in_settings);
        void ReadLimitsAndFlags(const RUR::RURConnSettingRequestMap& in_settings);
        void ReadNetworkSettings(const RUR::RURConnSettingRequestMap& in_settings);
        void ReadPollingSettings(const RUR::RURConnSettingRequestMap& in_settings);
        void ReadUserCredentials(const RUR::RURConnSettingRequestMap& in_settings,
                                 DriverSupport::DSUidPwdSettings& out_credentials);

        bool m_isStrictForwardOnly;
        Support::CriticalSection m_statementNameLock;
        vireo_int64 m_statementCounter;
        std::string m_connectionId;
        VozoroSettings m_settings;
        // The fall-back flag as the constructor read it: every connect
        // starts from it again.
        bool m_constructedStreamingFallback;
        std::unique_ptr<DriverSupport::DSLogger> m_log;
        std::unique_ptr<TQClient> m_client;
        std::unique_ptr<DriverSupport::DSConnectionSettingProperties> m_settingProperties;
    };
}
}

#endif
