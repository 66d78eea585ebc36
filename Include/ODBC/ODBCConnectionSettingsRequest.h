#ifndef VIREO_ODBC_ODBCCONNECTIONSETTINGSREQUEST_H
#define VIREO_ODBC_ODBCCONNECTIONSETTINGSREQUEST_H

#include "RUR/ConnectionSettingsRequest.h"

namespace Vireo
{
namespace ODBC
{
    // The settings of one connect call as the RUR connection receives them:
    // a copy of the settings the application gave, all of them its own
    // input. Deleted as this class.
    class ODBCConnectionSettingsRequest final : public RUR::ConnectionSettingsRequest
    {
    public:
        explicit ODBCConnectionSettingsRequest(const RUR::RURConnSettingRequestMap& in_settings);

        ~ODBCConnectionSettingsRequest();

        void AddOrUpdateConnectionSetting(const Support::vireo_wstring& in_key,
                                          const Support::Variant& in_value) override;

        const RUR::RURConnSettingRequestMap& GetSettings() const override;

        bool IsUserInputSetting(const Support::vireo_wstring& in_key) const override;

        void RemoveConnectionSetting(const Support::vireo_wstring& in_key) override;

        bool AreSettingsModifiable() const override;

    private:
        RUR::RURConnSettingRequestMap m_settings;
    };
}
}

#endif
