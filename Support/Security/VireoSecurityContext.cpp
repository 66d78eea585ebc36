#include "Support/VireoSecurityContext.h"

#include "Support/ILogger.h"
#include "Support/Security/GssApiSupport.h"
#include "Support/SupportException.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        const char* const CONTEXT_LOG_NAMESPACE = "Vireo::Support";
        const char* const CONTEXT_LOG_CLASS = "VireoSecurityContext";
        const char* const CONTEXT_FAILED = "Failed to initialize security context: ";
    }

    VireoSecurityContext::VireoSecurityContext(ILogger* in_log, GSSAPIWrapper* in_wrapper,
                                               gss_cred_id_t in_credentials,
                                               const vireo_wstring& in_targetPrincipal) :
        m_log(in_log),
        m_wrapper(in_wrapper),
        m_credentials(in_credentials),
        m_targetName(GSS_C_NO_NAME),
        m_context(GSS_C_NO_CONTEXT),
        m_requestMutualAuthentication(true),
        m_requestDelegation(false),
        m_isEstablished(false)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, CONTEXT_LOG_NAMESPACE, CONTEXT_LOG_CLASS,
                                        "VireoSecurityContext");
        OM_uint32 minor = 0;
        const OM_uint32 major =
            GssApiSupport::ImportName(*m_wrapper, in_targetPrincipal, minor, m_targetName);
        if (GssApiSupport::IsError(major))
        {
            GssApiSupport::ThrowStatus(m_log, *m_wrapper, VE_ERR_IS_AUTH_FAILED, CONTEXT_LOG_CLASS,
                                       "VireoSecurityContext", CONTEXT_FAILED, major, minor);
        }
    }

    VireoSecurityContext::~VireoSecurityContext()
    {
        try
        {
            OM_uint32 minor = 0;
            if (GSS_C_NO_CONTEXT != m_context)
            {
                m_wrapper->gss_delete_sec_context(&minor, &m_context, GSS_C_NO_BUFFER);
            }
            if (GSS_C_NO_NAME != m_targetName)
            {
                m_wrapper->gss_release_name(&minor, &m_targetName);
            }
        }
        catch (...)
        {
            ::Vireo::Support::Impl::TraceCurrentException(__func__, __FILE__, __LINE__);
        }
    }

    AutoArrayPtr<unsigned char> VireoSecurityContext::GetToken()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, CONTEXT_LOG_NAMESPACE, CONTEXT_LOG_CLASS, "GetToken");
        return UpdateToken(AutoArrayPtr<unsigned char>());
    }

    AutoArrayPtr<unsigned char> VireoSecurityContext::UpdateToken(
        AutoArrayPtr<unsigned char> in_token)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, CONTEXT_LOG_NAMESPACE, CONTEXT_LOG_CLASS,
                                        "UpdateToken");
        gss_buffer_desc inputDesc;
        const gss_buffer_t input = GssApiSupport::InputToken(in_token, inputDesc);
        const OM_uint32 flags = (m_requestMutualAuthentication ? GSS_C_MUTUAL_FLAG : 0U) |
                                (m_requestDelegation ? GSS_C_DELEG_FLAG : 0U);
        GssApiSupport::ScopedBuffer output(*m_wrapper);
        OM_uint32 minor = 0;
        OM_uint32 grantedFlags = 0;
        const OM_uint32 major = m_wrapper->gss_init_sec_context(
            &minor, m_credentials, &m_context, m_targetName, GSS_C_NO_OID, flags, GSS_C_INDEFINITE,
            GSS_C_NO_CHANNEL_BINDINGS, input, nullptr, &output.Get(), &grantedFlags, nullptr);
        if (GssApiSupport::IsError(major))
        {
            GssApiSupport::ThrowStatus(m_log, *m_wrapper, VE_ERR_IS_AUTH_FAILED, CONTEXT_LOG_CLASS,
                                       "UpdateToken", CONTEXT_FAILED, major, minor);
        }
        const bool hasOutput = GssApiSupport::HasBytes(output.Get());
        if (0 != (major & GSS_S_CONTINUE_NEEDED))
        {
            // A step that waits for the service's reply must have asked it
            // something; otherwise the exchange would stall or be taken for
            // complete.
            if (!hasOutput)
            {
                Refuse("The exchange is not complete, but there is no token to send.");
            }
        }
        else
        {
            if (GSS_S_COMPLETE != major)
            {
                Refuse("The exchange ended without completing.");
            }
            if (m_requestMutualAuthentication && (0 == (grantedFlags & GSS_C_MUTUAL_FLAG)))
            {
                Refuse("Mutual authentication was requested but the service did not provide it.");
            }
            m_isEstablished = true;
            INFO_LOG(m_log, CONTEXT_LOG_NAMESPACE, CONTEXT_LOG_CLASS, "UpdateToken",
                     "Security context has been established.");
        }
        if (hasOutput)
        {
            DEBUG_LOG(m_log, CONTEXT_LOG_NAMESPACE, CONTEXT_LOG_CLASS, "UpdateToken",
                      "Output token size: %zx", static_cast<size_t>(output.Get().length));
        }
        return GssApiSupport::CopyToken(output.Get());
    }

    void VireoSecurityContext::Refuse(const char* in_reason) const
    {
        GssApiSupport::ThrowText(m_log, VE_ERR_IS_AUTH_FAILED, CONTEXT_LOG_CLASS, "UpdateToken",
                                 CONTEXT_FAILED, in_reason);
    }

    void VireoSecurityContext::CheckNotStarted() const
    {
        if (GSS_C_NO_CONTEXT != m_context)
        {
            VIREO_THROW(SupportException(SupportError(VE_ERR_SEC_CONTEXT_IN_PROGRESS)));
        }
    }

    void VireoSecurityContext::SetRequestMutualAuthentication(bool in_request)
    {
        CheckNotStarted();
        m_requestMutualAuthentication = in_request;
    }

    bool VireoSecurityContext::GetRequestMutualAuthentication() const
    {
        return m_requestMutualAuthentication;
    }

    void VireoSecurityContext::SetRequestDelegation(bool in_request)
    {
        CheckNotStarted();
        m_requestDelegation = in_request;
    }

    bool VireoSecurityContext::GetRequestDelegation() const
    {
        return m_requestDelegation;
    }

    bool VireoSecurityContext::IsEstablished() const
    {
        return m_isEstablished;
    }
}
}
