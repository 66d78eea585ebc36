#include "Support/VireoLocalCredentials.h"

#include <utility>

#include "Support/ILogger.h"
#include "Support/Security/GssApiSupport.h"
#include "Support/Vireo.h"
#include "Support/VireoSecurityContext.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        const char* const LOCAL_LOG_NAMESPACE = "Vireo::Support";
        const char* const LOCAL_LOG_CLASS = "VireoLocalCredentials";
    }

    VireoLocalCredentials::VireoLocalCredentials(ILogger* in_log, GSSAPIWrapper* in_wrapper,
                                                 bool in_isAcceptor) :
        VireoCredentials(in_log, in_wrapper),
        m_isAcceptor(in_isAcceptor),
        m_defaultCredentialHandle(GSS_C_NO_CREDENTIAL)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, LOCAL_LOG_NAMESPACE, LOCAL_LOG_CLASS,
                                        "VireoLocalCredentials");
    }

    VireoLocalCredentials::~VireoLocalCredentials()
    {
        // The default handle is one of the cached ones.
        for (HandleMap::value_type& entry : m_handles)
        {
            Release(entry.second);
        }
    }

    void VireoLocalCredentials::Release(gss_cred_id_t in_handle)
    {
        try
        {
            OM_uint32 minor = 0;
            m_wrapper->gss_release_cred(&minor, &in_handle);
        }
        catch (...)
        {
            ::Vireo::Support::Impl::TraceCurrentException(__func__, __FILE__, __LINE__);
        }
    }

    void VireoLocalCredentials::Cache(const vireo_wstring& in_name, gss_cred_id_t in_handle)
    {
        try
        {
            m_handles.insert(std::make_pair(in_name, in_handle));
        }
        catch (...)
        {
            Release(in_handle);
            throw;
        }
    }

    gss_cred_id_t VireoLocalCredentials::DelayAcquireCredentials(const vireo_wstring& in_principal)
    {
        OM_uint32 minor = 0;
        GssApiSupport::ScopedName name(*m_wrapper);
        if (!in_principal.IsNull())
        {
            const OM_uint32 imported =
                GssApiSupport::ImportName(*m_wrapper, in_principal, minor, name.Get());
            if (GssApiSupport::IsError(imported))
            {
                GssApiSupport::ThrowStatus(m_log, *m_wrapper, VE_ERR_IS_ACQUIRE_CRED_FAILED,
                                           LOCAL_LOG_CLASS, "DelayAcquireCredentials",
                                           "Failed to import name: ", imported, minor);
            }
        }
        gss_cred_id_t handle = GSS_C_NO_CREDENTIAL;
        OM_uint32 grantedLifetime = 0;
        const OM_uint32 major = m_wrapper->gss_acquire_cred(
            &minor, name.Get(), GSS_C_INDEFINITE, GSS_C_NO_OID_SET,
            m_isAcceptor ? GSS_C_ACCEPT : GSS_C_INITIATE, &handle, nullptr, &grantedLifetime);
        if (GssApiSupport::IsError(major))
        {
            GssApiSupport::ThrowStatus(m_log, *m_wrapper, VE_ERR_IS_ACQUIRE_CRED_FAILED,
                                       LOCAL_LOG_CLASS, "DelayAcquireCredentials",
                                       "Failed to acquire credentials: ", major, minor);
        }
        INFO_LOG(m_log, LOCAL_LOG_NAMESPACE, LOCAL_LOG_CLASS, "DelayAcquireCredentials",
                 "Successfully acquired credentials for current user.");
        if (!in_principal.IsNull())
        {
            Cache(in_principal, handle);
            return handle;
        }

        vireo_wstring displayName;
        try
        {
            displayName = GetName(handle);
        }
        catch (...)
        {
            Release(handle);
            throw;
        }
        HandleMap::const_iterator cached = m_handles.find(displayName);
        if (m_handles.end() != cached)
        {
            Release(handle);
            m_defaultCredentialHandle = cached->second;
            return m_defaultCredentialHandle;
        }
        Cache(displayName, handle);
        m_defaultCredentialHandle = handle;
        return handle;
    }

    gss_cred_id_t VireoLocalCredentials::GetCredentialHandle()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, LOCAL_LOG_NAMESPACE, LOCAL_LOG_CLASS,
                                        "GetCredentialHandle");
        if (GSS_C_NO_CREDENTIAL == m_defaultCredentialHandle)
        {
            DelayAcquireCredentials(vireo_wstring());
        }
        VIREO_ASSERT(m_defaultCredentialHandle);
        return m_defaultCredentialHandle;
    }

    gss_cred_id_t VireoLocalCredentials::GetCredentialHandle(const vireo_wstring& in_principal)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, LOCAL_LOG_NAMESPACE, LOCAL_LOG_CLASS,
                                        "GetCredentialHandle");
        if (in_principal.IsNull())
        {
            return GetCredentialHandle();
        }
        HandleMap::const_iterator cached = m_handles.find(in_principal);
        if (m_handles.end() != cached)
        {
            return cached->second;
        }
        const gss_cred_id_t credHandle = DelayAcquireCredentials(in_principal);
        VIREO_ASSERT(credHandle);
        return credHandle;
    }

    AutoPtr<ISecurityContext> VireoLocalCredentials::GetSecurityContext(
        const vireo_wstring& in_targetPrincipal)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, LOCAL_LOG_NAMESPACE, LOCAL_LOG_CLASS,
                                        "GetSecurityContext");
        return AutoPtr<ISecurityContext>(
            new VireoSecurityContext(m_log, m_wrapper, GetCredentialHandle(), in_targetPrincipal));
    }

    AutoPtr<ISecurityContext> VireoLocalCredentials::GetSecurityContext(
        const vireo_wstring& in_userPrincipal, const vireo_wstring& in_targetPrincipal)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, LOCAL_LOG_NAMESPACE, LOCAL_LOG_CLASS,
                                        "GetSecurityContext");
        return AutoPtr<ISecurityContext>(new VireoSecurityContext(
            m_log, m_wrapper, GetCredentialHandle(in_userPrincipal), in_targetPrincipal));
    }

    vireo_wstring VireoLocalCredentials::GetName()
    {
        return GetName(GetCredentialHandle());
    }

    vireo_wstring VireoLocalCredentials::GetName(gss_cred_id_t in_handle)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, LOCAL_LOG_NAMESPACE, LOCAL_LOG_CLASS, "GetName");
        OM_uint32 minor = 0;
        GssApiSupport::ScopedName name(*m_wrapper);
        const OM_uint32 inquired =
            m_wrapper->gss_inquire_cred(&minor, in_handle, &name.Get(), nullptr, nullptr, nullptr);
        if (GssApiSupport::IsError(inquired))
        {
            GssApiSupport::ThrowStatus(m_log, *m_wrapper, VE_ERR_FAILED_GET_USERNAME,
                                       LOCAL_LOG_CLASS, "GetName",
                                       "Failed to inquire credentials for name: ", inquired, minor);
        }
        return GssApiSupport::DisplayName(m_log, *m_wrapper, name.Get(), VE_ERR_FAILED_GET_USERNAME,
                                          LOCAL_LOG_CLASS);
    }

    void VireoLocalCredentials::ExecuteAs(PrivilegedAction& in_action)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, LOCAL_LOG_NAMESPACE, LOCAL_LOG_CLASS, "ExecuteAs");
        in_action.Run();
    }
}
}
