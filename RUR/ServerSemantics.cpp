/*
 * Gives the framework fixed, neutral answers about a server: an empty configuration, a default
 * GUID, no negotiated version. Only the version text comes from the driver, which is held by plain
 * pointer, is not deleted here and so has to outlive this object.
 */
#include "RUR/ServerSemantics.h"

#include "RUR/IDriver.h"
#include "Support/AttributeData.h"
#include "Support/ZUZGuid.h"

namespace Vireo
{
namespace RUR
{
    namespace
    {
        // The getters return references, so these values need storage that outlives the call; a
        // local would leave the caller with a dangling reference.
        const Support::vireo_wstring g_emptyStr(L"");
        const Support::ZUZGuid g_invalidGuid;
    }

    ServerSemantics::ServerSemantics(IDriver* in_driver) : m_driver(in_driver)
    {
    }

    ServerSemantics::~ServerSemantics()
    {
    }

    const Support::ZUZGuid& ServerSemantics::GetRURType() const
    {
        return g_invalidGuid;
    }

    const Support::vireo_wstring& ServerSemantics::GetRURVersion() const
    {
        return m_driver->GetProperty(RUR_DRIVER_DRIVER_VER)->GetWStringValue();
    }

    const Support::vireo_wstring& ServerSemantics::GetRURConfig() const
    {
        return g_emptyStr;
    }

    const Support::vireo_wstring& ServerSemantics::GetServerSettingPrefix() const
    {
        return g_emptyStr;
    }

    std::vector<Support::vireo_wstring>::const_iterator
    ServerSemantics::NegotiateRURVersionOnConnection(
        IConnection& /* in_connection */, const std::vector<Support::vireo_wstring>& in_versions,
        bool /* in_flag */, Support::vireo_wstring& /* out_version */) const
    {
        // The end iterator says that no version was picked. It belongs to the caller's vector, so
        // it must be compared with that vector's end; out_version stays unwritten.
        return in_versions.end();
    }

    TypeDescriptor ServerSemantics::CreateTypeDescriptor(const Support::SqlTypeMetadata& in_metadata) const
    {
        return TypeDescriptor::GetDescriptorForStandardType(in_metadata);
    }

    bool ServerSemantics::ProvideRemoteIPDuringConnect(IConnection& /* in_connection */) const
    {
        return true;
    }

    void ServerSemantics::SetJDBCVersion(IEnvironment& /* in_environment */, vireo_int32 /* in_version */)
    {
    }

    ServerSemantics::ConnRejection ServerSemantics::ShouldAcceptConnection(
        ConnRejectionContext /* in_context */, IConnection& /* in_connection */,
        const SupportedFeatures& /* in_features */)
    {
        return ConnRejection{ 0 };
    }
}
}
