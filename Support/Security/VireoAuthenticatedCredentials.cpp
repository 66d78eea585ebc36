#include "Support/VireoAuthenticatedCredentials.h"

#include <string>
#include <vector>

#include "Support/ILogger.h"
#include "Support/InvalidOperationException.h"
#include "Support/Security/GssApiSupport.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        const char* const CLIENT_LOG_NAMESPACE = "Vireo::Support";
        const char* const CLIENT_LOG_CLASS = "VireoAuthenticatedCredentials";

        [[noreturn]] void ThrowUnsupported(const char* in_operation, const char* in_file,
                                           int in_line)
        {
            VIREO_THROW(InvalidOperationException(
                SupportError(VE_ERR_INVALID_OPR),
                std::vector<vireo_wstring>{ vireo_wstring(in_operation), vireo_wstring(in_file),
                                            vireo_wstring(std::to_string(in_line)) }));
        }
    }

    VireoAuthenticatedCredentials::VireoAuthenticatedCredentials(ILogger* in_log,
                                                                 GSSAPIWrapper* in_wrapper,
                                                                 gss_ctx_id_t in_context) :
        VireoCredentials(in_log, in_wrapper),
        m_context(in_context)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, CLIENT_LOG_NAMESPACE, CLIENT_LOG_CLASS,
                                        "VireoAuthenticatedCredentials");
    }

    VireoAuthenticatedCredentials::~VireoAuthenticatedCredentials()
    {
        if (GSS_C_NO_CONTEXT == m_context)
        {
            return;
        }
        try
        {
            OM_uint32 minor = 0;
            m_wrapper->gss_delete_sec_context(&minor, &m_context, GSS_C_NO_BUFFER);
        }
        catch (...)
        {
            ::Vireo::Support::Impl::TraceCurrentException(__func__, __FILE__, __LINE__);
        }
    }

    gss_cred_id_t VireoAuthenticatedCredentials::GetCredentialHandle()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, CLIENT_LOG_NAMESPACE, CLIENT_LOG_CLASS,
                                        "GetCredentialHandle");
        ThrowUnsupported("VireoAuthenticatedCredentials::GetCredentialHandle", __FILE__, __LINE__);
    }

    gss_cred_id_t VireoAuthenticatedCredentials::GetCredentialHandle(const vireo_wstring&)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, CLIENT_LOG_NAMESPACE, CLIENT_LOG_CLASS,
                                        "GetCredentialHandle");
        ThrowUnsupported("VireoAuthenticatedCredentials::GetCredentialHandle", __FILE__, __LINE__);
    }

    AutoPtr<ISecurityContext> VireoAuthenticatedCredentials::GetSecurityContext(
        const vireo_wstring&)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, CLIENT_LOG_NAMESPACE, CLIENT_LOG_CLASS,
                                        "GetSecurityContext");
        ThrowUnsupported("VireoAuthenticatedCredentials::GetSecurityContext", __FILE__, __LINE__);
    }

    AutoPtr<ISecurityContext> VireoAuthenticatedCredentials::GetSecurityContext(
        const vireo_wstring&, const vireo_wstring&)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, CLIENT_LOG_NAMESPACE, CLIENT_LOG_CLASS,
                                        "GetSecurityContext");
        ThrowUnsupported("VireoAuthenticatedCredentials::GetSecurityContext", __FILE__, __LINE__);
    }

    void VireoAuthenticatedCredentials::ExecuteAs(PrivilegedAction&)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, CLIENT_LOG_NAMESPACE, CLIENT_LOG_CLASS, "ExecuteAs");
        ThrowUnsupported("VireoAuthenticatedCredentials::ExecuteAs", __FILE__, __LINE__);
    }

    vireo_wstring VireoAuthenticatedCredentials::GetName()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, CLIENT_LOG_NAMESPACE, CLIENT_LOG_CLASS, "GetName");
        OM_uint32 minor = 0;
        GssApiSupport::ScopedName sourceName(*m_wrapper);
        const OM_uint32 inquired = m_wrapper->gss_inquire_context(
            &minor, m_context, &sourceName.Get(), nullptr, nullptr, nullptr, nullptr, nullptr,
            nullptr);
        if (GssApiSupport::IsError(inquired))
        {
            GssApiSupport::ThrowStatus(m_log, *m_wrapper, VE_ERR_IS_ACQUIRE_CRED_FAILED,
                                       CLIENT_LOG_CLASS, "GetName",
                                       "Failed to inquire context for name: ", inquired, minor);
        }
        return GssApiSupport::DisplayName(m_log, *m_wrapper, sourceName.Get(),
                                          VE_ERR_IS_ACQUIRE_CRED_FAILED, CLIENT_LOG_CLASS);
    }
}
}
