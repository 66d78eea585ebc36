#include "ODBC/ODBCConnectionSettingsRequest.h"

#include <utility>

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    ODBCConnectionSettingsRequest::ODBCConnectionSettingsRequest(
        RUR::RURConnSettingRequestMap& io_settings,
        RUR::RURConnSettingRequestMap& io_odbcSectionSettings, KeySet in_userInputKeys) :
        m_settings(io_settings),
        m_odbcSectionSettings(io_odbcSectionSettings),
        m_userInputKeys(std::move(in_userInputKeys))
    {
    }

    ODBCConnectionSettingsRequest::~ODBCConnectionSettingsRequest()
    {
    }

    void ODBCConnectionSettingsRequest::AddOrUpdateConnectionSetting(const vireo_wstring& in_key,
                                                                     const Variant& in_value)
    {
        const auto existing = m_settings.find(in_key);
        if ((m_settings.end() != existing) && !(existing->second != in_value))
        {
            return;
        }
        const bool marked = m_userInputKeys.insert(in_key).second;
        try
        {
            if (m_settings.end() == existing)
            {
                m_settings.insert(std::make_pair(in_key, in_value));
            }
            else
            {
                existing->second = in_value;
            }
        }
        catch (...)
        {
            if (marked)
            {
                m_userInputKeys.erase(in_key);
            }
            throw;
        }
    }

    const RUR::RURConnSettingRequestMap& ODBCConnectionSettingsRequest::GetSettings() const
    {
        return m_settings;
    }

    const RUR::RURConnSettingRequestMap& ODBCConnectionSettingsRequest::GetOdbcSectionSettings() const
    {
        return m_odbcSectionSettings;
    }

    bool ODBCConnectionSettingsRequest::HasOdbcSettings() const
    {
        return true;
    }

    bool ODBCConnectionSettingsRequest::IsUserInputSetting(const vireo_wstring& in_key) const
    {
        return m_userInputKeys.end() != m_userInputKeys.find(in_key);
    }

    void ODBCConnectionSettingsRequest::RemoveConnectionSetting(const vireo_wstring& in_key)
    {
        m_settings.erase(in_key);
        m_userInputKeys.erase(in_key);
    }

    bool ODBCConnectionSettingsRequest::AreSettingsModifiable() const
    {
        return true;
    }
}
}
