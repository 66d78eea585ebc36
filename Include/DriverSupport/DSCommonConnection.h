#ifndef VIREO_DRIVERSUPPORT_DSCOMMONCONNECTION_H
#define VIREO_DRIVERSUPPORT_DSCOMMONCONNECTION_H

#include "DriverSupport/DSConnectionSettingProperties.h"
#include "RUR/RURConnection.h"

namespace Vireo
{
namespace DriverSupport
{
    class DSLogger;

    // The base of a connection on this layer. Connect runs one fixed
    // sequence: the connection's logging settings, settings taken from a file
    // DSN, the configuration test hook, the four identifier length limits and
    // "IgnoreTransactions", then the driver's HandleConnect, and last the
    // limits as RUR properties (so they are applied only to a connection that
    // succeeded). DoReset applies them again after a connection reset.
    //
    // Nothing here locks: the members are written only inside Connect.
    class DSCommonConnection : public RUR::RURConnection
    {
    public:
        explicit DSCommonConnection(RUR::IEnvironment* in_environment);

        ~DSCommonConnection() override;

        // Do nothing while transactions are ignored; otherwise raise
        // "FuncNotSupported" as the base does.
        void BeginTransaction() override;
        void Commit() override;
        void Rollback() override;

        using RUR::RURConnection::Connect;
        void Connect(const RUR::ConnectionSettingsRequest& in_request) override;

        // The layer's sensitive keys, then the base's ("UID", "PWD"), and
        // every key the driver does not read (IsKnownAttribute): such a key
        // may be the rest of a secret whose ";" was not braced.
        bool IsSensitiveAttribute(const Support::vireo_wstring& in_key) override;

        // The keys this class and its logger read, then the contract's. A
        // driver adds the keys of its own readers and of the driver-support
        // readers it uses.
        bool IsKnownAttribute(const Support::vireo_wstring& in_key) override;

        // Enters the five optional keys of this class, then asks the driver.
        using RUR::RURConnection::UpdateConnectionSettings;
        void UpdateConnectionSettings(const RUR::ConnectionSettingsRequest& in_request,
                                      RUR::RURConnSettingResponseMap& io_neededSettings) override;

        // The driver's reset, then the identifier limits read at connect.
        void DoReset() override;

        virtual bool IsTransactionIgnored();

        // A new object owned by the caller: no aliases, every flag false. A
        // driver overrides it to register aliases or driver-wide lookup.
        virtual DSConnectionSettingProperties* GetConnectionSettingProperties(
            const RUR::RURConnSettingRequestMap* in_settings);

        // The connection's own logger; null in the base.
        virtual DSLogger* GetDSLogger();

        // The driver's connect, with the effective settings (which live only
        // until Connect returns: copy what is kept). Throws on failure.
        virtual void HandleConnect(const RUR::RURConnSettingRequestMap& in_settings) = 0;

        // Restores the driver's own state after the RUR properties were reset.
        virtual void HandleDoReset() = 0;

        // Adds the driver's own keys to io_neededSettings.
        virtual void HandleUpdateConnectionSettings(
            const RUR::RURConnSettingRequestMap& in_settings,
            RUR::RURConnSettingResponseMap& io_neededSettings) = 0;

        virtual void ReadIgnoreTransactions(const RUR::RURConnSettingRequestMap& in_settings,
                                            const DSConnectionSettingProperties& in_properties);

        // Each keeps the limit's text when it is a number from 0 to 65535;
        // an empty value keeps what it had, and any other fails the connect
        // with the 08001 refusal of DSNumericSetting.
        virtual void ReadMaxCatalogNameLen(const RUR::RURConnSettingRequestMap& in_settings,
                                           const DSConnectionSettingProperties& in_properties);
        virtual void ReadMaxColumnNameLen(const RUR::RURConnSettingRequestMap& in_settings,
                                          const DSConnectionSettingProperties& in_properties);
        virtual void ReadMaxSchemaNameLen(const RUR::RURConnSettingRequestMap& in_settings,
                                          const DSConnectionSettingProperties& in_properties);
        virtual void ReadMaxTableNameLen(const RUR::RURConnSettingRequestMap& in_settings,
                                         const DSConnectionSettingProperties& in_properties);

        // The settings to use from then on: io_fileDsnSettings, a copy of
        // in_settings with the keys named by "ConfigsFromFileDSN" taken from
        // the file DSN's "ODBC" section, when at least one was found there;
        // otherwise in_settings.
        virtual const RUR::RURConnSettingRequestMap* ReadSettingsValuesFromFileDSN(
            const RUR::RURConnSettingRequestMap& in_settings,
            const DSConnectionSettingProperties& in_properties,
            RUR::RURConnSettingRequestMap& io_fileDsnSettings);

        // Sets the RUR property of every limit that was given.
        virtual void SetIdentiferMaxNameLenProperies();

        virtual void VerifyIgnoreTransactions(const RUR::RURConnSettingRequestMap& in_settings,
                                              RUR::RURConnSettingResponseMap& io_neededSettings);
        virtual void VerifyMaxCatalogNameLen(const RUR::RURConnSettingRequestMap& in_settings,
                                             RUR::RURConnSettingResponseMap& io_neededSettings);
        virtual void VerifyMaxColumnNameLen(const RUR::RURConnSettingRequestMap& in_settings,
                                            RUR::RURConnSettingResponseMap& io_neededSettings);
        virtual void VerifyMaxSchemaNameLen(const RUR::RURConnSettingRequestMap& in_settings,
                                            RUR::RURConnSettingResponseMap& io_neededSettings);
        virtual void VerifyMaxTableNameLen(const RUR::RURConnSettingRequestMap& in_settings,
                                           RUR::RURConnSettingResponseMap& io_neededSettings);

    protected:
        // A non-blank "ConfigValToTest" names a key and always ends the
        // connect with an error reporting what the driver received for it;
        // a sensitive key is refused without its value.
        void TestConfigValue(const RUR::RURConnSettingRequestMap& in_settings,
                             const DSConnectionSettingProperties& in_properties);

    private:
        // Refuses, with 08001 "SettingHoldsControl", a value of a key of
        // IsRequestHeadAttribute that holds a control character, whichever
        // source gave it (a DSN, SQLConnect, a file DSN): before any request.
        // The connection string's own were refused naming their part as it
        // was read.
        void CheckRequestHeadSettings(const RUR::RURConnSettingRequestMap& in_settings);

        void ReadMaxNameLen(const char* in_function, const wchar_t* in_key,
                            const RUR::RURConnSettingRequestMap& in_settings,
                            const DSConnectionSettingProperties& in_properties,
                            Support::vireo_wstring& io_member);

        // Enters the key as optional, empty values allowed.
        void VerifyOptionalKey(const char* in_function, const wchar_t* in_key,
                               const RUR::RURConnSettingRequestMap& in_settings,
                               RUR::RURConnSettingResponseMap& io_neededSettings);

        // Each the limit's text as the user gave it; null when not given.
        Support::vireo_wstring m_maxCatalogNameLen;
        Support::vireo_wstring m_maxSchemaNameLen;
        Support::vireo_wstring m_maxTableNameLen;
        Support::vireo_wstring m_maxColumnNameLen;

        bool m_isTransactionIgnored;
    };
}
}

#endif
