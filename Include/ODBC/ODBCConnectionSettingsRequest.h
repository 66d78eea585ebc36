#ifndef VIREO_ODBC_ODBCCONNECTIONSETTINGSREQUEST_H
#define VIREO_ODBC_ODBCCONNECTIONSETTINGSREQUEST_H

#include <set>

#include "RUR/ConnectionSettingsRequest.h"

namespace Vireo
{
namespace ODBC
{
    // The settings of one connect step as the RUR connection receives them.
    // It works on the two maps of the ConnectionSettings that built it, which
    // must outlive it: every change lands in the settings map directly. It
    // owns only the set of keys the user supplied. Deleted as this class.
    class ODBCConnectionSettingsRequest final : public RUR::ConnectionSettingsRequest
    {
    public:
        typedef std::set<Support::vireo_wstring, Support::vireo_wstring::CaseInsensitiveComparator>
            KeySet;

        // Takes the nodes of in_userInputKeys over.
        ODBCConnectionSettingsRequest(RUR::RURConnSettingRequestMap& io_settings,
                                      RUR::RURConnSettingRequestMap& io_odbcSectionSettings,
                                      KeySet in_userInputKeys);

        ~ODBCConnectionSettingsRequest();

        // A key present with the same text changes nothing and is not marked;
        // otherwise the value is stored and the key marked as user input.
        void AddOrUpdateConnectionSetting(const Support::vireo_wstring& in_key,
                                          const Support::Variant& in_value) override;

        const RUR::RURConnSettingRequestMap& GetSettings() const override;

        const RUR::RURConnSettingRequestMap& GetOdbcSectionSettings() const override;

        bool HasOdbcSettings() const override;

        bool IsUserInputSetting(const Support::vireo_wstring& in_key) const override;

        // Also clears the key's mark; an absent key is ignored.
        void RemoveConnectionSetting(const Support::vireo_wstring& in_key) override;

        bool AreSettingsModifiable() const override;

    private:
        ODBCConnectionSettingsRequest(const ODBCConnectionSettingsRequest&) = delete;
        ODBCConnectionSettingsRequest& operator=(const ODBCConnectionSettingsRequest&) = delete;

        RUR::RURConnSettingRequestMap& m_settings;
        RUR::RURConnSettingRequestMap& m_odbcSectionSettings;
        KeySet m_userInputKeys;
    };
}
}

#endif
