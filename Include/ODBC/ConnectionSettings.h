#ifndef VIREO_ODBC_CONNECTIONSETTINGS_H
#define VIREO_ODBC_CONNECTIONSETTINGS_H

#include "RUR/ConnectionSettingsRequest.h"
#include "Support/AutoPtr.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace ODBC
{
    class Connection;
    class ODBCConnectionSettingsRequest;

    // The settings of one connect call: what the application gave, the
    // settings the RUR connection still asks for, and the connection
    // strings built from them. So far the settings come from the arguments
    // and the connection string alone.
    class ConnectionSettings
    {
    public:
        // in_driverFirst: the DRIVER key came before DSN, and is written
        // first in the result string.
        ConnectionSettings(const RUR::RURConnSettingRequestMap& in_userInput, bool in_driverFirst);

        ~ConnectionSettings();

        // The settings as the user gave them, keys compared without case.
        const RUR::RURConnSettingRequestMap& GetUserInputSettings() const
        {
            return m_userInputSettings;
        }

        // Keys given later replace earlier ones (a browse-connect step).
        void AddSettings(const RUR::RURConnSettingRequestMap& in_settings);

        // Asks the RUR connection which settings are still needed. True when
        // a required one is missing.
        bool UpdateSettings(Connection& in_connection);

        bool HasMissingSettings() const { return !m_neededSettings.empty(); }

        // The browse-connect string of the settings still needed.
        Support::vireo_wstring GetBrowseString() const;

        // The completed connection string, every value as given.
        Support::vireo_wstring GetResultConnectionString(Connection& in_connection) const;

        // The same with the value of every key the RUR connection calls
        // sensitive replaced by "***", for what the application may read back.
        Support::vireo_wstring GetMaskedResultConnectionString(Connection& in_connection) const;

        // Owned by the caller.
        ODBCConnectionSettingsRequest* GetConnectionSettingRequest() const;

    private:
        ConnectionSettings(const ConnectionSettings&) = delete;
        ConnectionSettings& operator=(const ConnectionSettings&) = delete;

        void ClearNeededSettings();

        Support::vireo_wstring BuildResultString(Connection& in_connection, bool in_mask) const;

        RUR::RURConnSettingRequestMap m_userInputSettings;
        RUR::RURConnSettingResponseMap m_neededSettings;
        bool m_driverFirst;
    };
}
}

#endif
