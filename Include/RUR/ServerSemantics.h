#ifndef VIREO_RUR_SERVERSEMANTICS_H
#define VIREO_RUR_SERVERSEMANTICS_H

#include <vector>

#include "RUR/TypeDescriptor.h"
#include "Support/VireoTypes.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    class SqlTypeMetadata;
    class ZUZGuid;
}

namespace RUR
{
    class IConnection;
    class IDriver;
    class IEnvironment;

    // The hooks of a server build of the framework, bound to one driver.
    class ServerSemantics
    {
    public:
        // When a server asks whether to take a connection; its meaning is
        // the server's.
        struct ConnRejectionContext
        {
            vireo_int32 m_value;
        };

        // What the connecting client says it can do; its meaning is the
        // server's.
        struct SupportedFeatures
        {
            vireo_uint32 m_flags;
        };

        // The answer; 0 takes the connection.
        struct ConnRejection
        {
            vireo_uint32 m_reason;
        };

        // Not owned.
        explicit ServerSemantics(IDriver* in_driver);

        virtual ~ServerSemantics();

        // An all-zero, invalid GUID.
        virtual const Support::ZUZGuid& GetRURType() const;

        // The driver's version text (driver key 5).
        virtual const Support::vireo_wstring& GetRURVersion() const;

        // Both empty.
        virtual const Support::vireo_wstring& GetRURConfig() const;
        virtual const Support::vireo_wstring& GetServerSettingPrefix() const;

        // The end of the offered list: no version accepted; out_version is
        // left as it was.
        virtual std::vector<Support::vireo_wstring>::const_iterator NegotiateRURVersionOnConnection(
            IConnection& in_connection, const std::vector<Support::vireo_wstring>& in_versions,
            bool in_flag, Support::vireo_wstring& out_version) const;

        virtual TypeDescriptor CreateTypeDescriptor(const Support::SqlTypeMetadata& in_metadata) const;

        virtual bool ProvideRemoteIPDuringConnect(IConnection& in_connection) const;

        virtual void SetJDBCVersion(IEnvironment& in_environment, vireo_int32 in_version);

        // Takes every connection (reason 0), whatever it is given.
        virtual ConnRejection ShouldAcceptConnection(ConnRejectionContext in_context,
                                                     IConnection& in_connection,
                                                     const SupportedFeatures& in_features);

    private:
        IDriver* m_driver;
    };
}
}

#endif
