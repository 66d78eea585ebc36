#ifndef VIREO_DRIVERSUPPORT_CONNECTIONSTRINGPROXYBUILDER_H
#define VIREO_DRIVERSUPPORT_CONNECTIONSTRINGPROXYBUILDER_H

#include <memory>

#include "DriverSupport/DSConnectionSettingProperties.h"
#include "DriverSupport/DSEncryptionProperties.h"
#include "DriverSupport/DSHttpProxyProperties.h"
#include "DriverSupport/IProxyBuilder.h"
#include "RUR/ConnectionSettingsRequest.h"

namespace Vireo
{
namespace Support
{
    class ILogger;
}

namespace DriverSupport
{
    // Reads one proxy from the connection settings. Holds its arguments by
    // reference, owns nothing and lives for one Build.
    class ConnectionStringProxyBuilder : public IProxyBuilder
    {
    public:
        // No key material and no salt: obfuscated proxy passwords cannot be
        // read under these.
        static const DSEncryptionProperties DEFAULT_ENCRYPTION_PROPERTIES;
        // The standard keys over DEFAULT_ENCRYPTION_PROPERTIES.
        static const DSHttpProxyProperties DEFAULT_PROXY_PROPERTIES;

        // in_logger may be null: then only the process trace.
        ConnectionStringProxyBuilder(Support::ILogger* in_logger,
                                     const RUR::RURConnSettingRequestMap& in_settings,
                                     const DSHttpProxyProperties& in_properties,
                                     const DSConnectionSettingProperties& in_lookup);

        // Null unless "UseProxy" is true. "ProxyHost" and "ProxyPort" are then
        // required, and a "ProxyHost" naming a scheme other than "http" or
        // "https" raises "DSUnsupportedProxySchemeError". A host text the URI
        // parser refuses raises its standard exceptions. "ProxyAuthType"
        // takes 0 (none), 1 (basic) or 2 (Kerberos); any other value is the
        // 08001 refusal of DSNumericSetting, as is a port out of its range.
        std::unique_ptr<Proxy> Build() override;

    private:
        void ReadAuthentication(Proxy& io_proxy);

        Support::ILogger* m_logger;
        const RUR::RURConnSettingRequestMap& m_settings;
        const DSHttpProxyProperties& m_properties;
        const DSConnectionSettingProperties& m_lookup;
    };
}
}

#endif
