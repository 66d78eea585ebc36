#ifndef VIREO_RUR_CONNECTIONSETTINGSREQUEST_H
#define VIREO_RUR_CONNECTIONSETTINGSREQUEST_H

#include <map>

#include "Support/ConnectionSetting.h"
#include "Support/Variant.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace RUR
{
    // The settings of one connect call, keys compared without regard to case.
    typedef std::map<Support::vireo_wstring, Support::Variant,
                     Support::vireo_wstring::CaseInsensitiveComparator>
        RURConnSettingRequestMap;

    // The settings a connection still needs. The holder of the map owns the
    // settings in it.
    typedef std::map<Support::vireo_wstring, Support::ConnectionSetting*,
                     Support::vireo_wstring::CaseInsensitiveComparator>
        RURConnSettingResponseMap;

    // The settings of one connect call as a connection receives them.
    //
    // There is deliberately no virtual destructor: a request is deleted as
    // its concrete type, never through this class.
    class ConnectionSettingsRequest
    {
    public:
        virtual void AddOrUpdateConnectionSetting(const Support::vireo_wstring& in_key,
                                                  const Support::Variant& in_value) = 0;

        virtual const RURConnSettingRequestMap& GetSettings() const = 0;

        // The settings read from the data source's ini section. The base has
        // none and raises "FuncNotSupported".
        virtual const RURConnSettingRequestMap& GetOdbcSectionSettings() const;

        // Whether GetOdbcSectionSettings answers; false in the base.
        virtual bool HasOdbcSettings() const;

        // Whether the user typed the key rather than it coming from a DSN.
        virtual bool IsUserInputSetting(const Support::vireo_wstring& in_key) const = 0;

        virtual void RemoveConnectionSetting(const Support::vireo_wstring& in_key) = 0;

        virtual bool AreSettingsModifiable() const = 0;

    protected:
        ConnectionSettingsRequest() {}
        ~ConnectionSettingsRequest() {}
    };
}
}

#endif
