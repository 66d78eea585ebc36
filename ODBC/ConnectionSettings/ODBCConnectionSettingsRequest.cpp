#include "ODBC/ODBCConnectionSettingsRequest.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    ODBCConnectionSettingsRequest::ODBCConnectionSettingsRequest(
        const RUR::RURConnSettingRequestMap& in_settings) :
        m_settings(in_settings)
    {
    }

    ODBCConnectionSettingsRequest::~ODBCConnectionSettingsRequest()
    {
    }

    void ODBCConnectionSettingsRequest::AddOrUpdateConnectionSetting(const vireo_wstring& in_key,
                                                                     const Variant& in_value)
    {
        m_settings[in_key] = in_value;
    }

    const RUR::RURConnSettingRequestMap& ODBCConnectionSettingsRequest::GetSettings() const
    {
        return m_settings;
    }

    bool ODBCConnectionSettingsRequest::IsUserInputSetting(const vireo_wstring& in_key) const
    {
        return m_settings.end() != m_settings.find(in_key);
    }

    void ODBCConnectionSettingsRequest::RemoveConnectionSetting(const vireo_wstring& in_key)
    {
        m_settings.erase(in_key);
    }

    bool ODBCConnectionSettingsRequest::AreSettingsModifiable() const
    {
        return false;
    }
}
}
