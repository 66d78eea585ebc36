#include "ODBC/ConnectionSettings.h"

#include "ODBC/Connection.h"
#include "ODBC/ODBCConnectionSettingsRequest.h"
#include "RUR/IConnection.h"
#include "Support/ConnectionSettingParser.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        const wchar_t* const MASKED_VALUE = L"***";
    }

    ConnectionSettings::ConnectionSettings(const RUR::RURConnSettingRequestMap& in_userInput,
                                           bool in_driverFirst) :
        m_userInputSettings(in_userInput),
        m_driverFirst(in_driverFirst)
    {
    }

    ConnectionSettings::~ConnectionSettings()
    {
        ClearNeededSettings();
    }

    void ConnectionSettings::ClearNeededSettings()
    {
        for (auto& entry : m_neededSettings)
        {
            delete entry.second;
        }
        m_neededSettings.clear();
    }

    void ConnectionSettings::AddSettings(const RUR::RURConnSettingRequestMap& in_settings)
    {
        for (const auto& entry : in_settings)
        {
            m_userInputSettings[entry.first] = entry.second;
        }
    }

    bool ConnectionSettings::UpdateSettings(Connection& in_connection)
    {
        ClearNeededSettings();
        AutoPtr<ODBCConnectionSettingsRequest> request(GetConnectionSettingRequest());
        in_connection.GetRURConnection()->UpdateConnectionSettings(*request, m_neededSettings);
        for (const auto& entry : m_neededSettings)
        {
            if ((nullptr != entry.second) && entry.second->IsRequired())
            {
                return true;
            }
        }
        return false;
    }

    vireo_wstring ConnectionSettings::GetBrowseString() const
    {
        ConnectionSettingParser::RequestMap needed;
        for (const auto& entry : m_neededSettings)
        {
            if (nullptr != entry.second)
            {
                needed[entry.first] = *entry.second;
            }
        }
        return ConnectionSettingParser::BuildConnectionString(needed);
    }

    vireo_wstring ConnectionSettings::BuildResultString(Connection& in_connection,
                                                        bool in_mask) const
    {
        RUR::RURConnSettingRequestMap settings(m_userInputSettings);
        RUR::IConnection* rurConnection = in_connection.GetRURConnection();
        rurConnection->UpdateResultConnectionString(settings);
        if (in_mask)
        {
            for (auto& entry : settings)
            {
                if (rurConnection->IsSensitiveAttribute(entry.first))
                {
                    entry.second = Variant(vireo_wstring(MASKED_VALUE));
                }
            }
        }
        return ConnectionSettingParser::BuildConnectionString(settings, m_driverFirst);
    }

    vireo_wstring ConnectionSettings::GetResultConnectionString(Connection& in_connection) const
    {
        return BuildResultString(in_connection, false);
    }

    vireo_wstring ConnectionSettings::GetMaskedResultConnectionString(
        Connection& in_connection) const
    {
        return BuildResultString(in_connection, true);
    }

    ODBCConnectionSettingsRequest* ConnectionSettings::GetConnectionSettingRequest() const
    {
        return new ODBCConnectionSettingsRequest(m_userInputSettings);
    }
}
}
