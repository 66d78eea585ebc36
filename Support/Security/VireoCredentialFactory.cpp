#include "Support/VireoCredentialFactory.h"

#include "Support/ILogger.h"
#include "Support/Security/GssApiSupport.h"
#include "Support/Vireo.h"
#include "Support/VireoAuthenticatedCredentials.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        const char* const FACTORY_LOG_NAMESPACE = "Vireo::Support";
        const char* const FACTORY_LOG_CLASS = "VireoCredentialFactory";
    }

    VireoCredentialFactory::VireoCredentialFactory(ILogger* in_log, GSSAPIWrapper* in_wrapper) :
        m_log(in_log),
        m_wrapper(in_wrapper),
        m_acceptContext(GSS_C_NO_CONTEXT)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, FACTORY_LOG_NAMESPACE, FACTORY_LOG_CLASS,
                                        "VireoCredentialFactory");
    }

    VireoCredentialFactory::~VireoCredentialFactory()
    {
        if (GSS_C_NO_CONTEXT == m_acceptContext)
        {
            return;
        }
        try
        {
            OM_uint32 minor = 0;
            m_wrapper->gss_delete_sec_context(&minor, &m_acceptContext, GSS_C_NO_BUFFER);
        }
        catch (...)
        {
            ::Vireo::Support::Impl::TraceCurrentException(__func__, __FILE__, __LINE__);
        }
    }

    AutoPtr<ICredentials> VireoCredentialFactory::GetLocalCredentials()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, FACTORY_LOG_NAMESPACE, FACTORY_LOG_CLASS,
                                        "GetLocalCredentials");
        return AutoPtr<ICredentials>(new VireoLocalCredentials(m_log, m_wrapper, false));
    }

    AutoPtr<ICredentials> VireoCredentialFactory::GetAuthenticatedCredentials(
        AutoArrayPtr<unsigned char> in_token, AutoArrayPtr<unsigned char>& out_token)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, FACTORY_LOG_NAMESPACE, FACTORY_LOG_CLASS,
                                        "GetAuthenticatedCredentials");
        if (m_acceptingCredentials.IsNull())
        {
            m_acceptingCredentials.Reset(new VireoLocalCredentials(m_log, m_wrapper, true));
        }
        DEBUG_LOG(m_log, FACTORY_LOG_NAMESPACE, FACTORY_LOG_CLASS, "GetAuthenticatedCredentials",
                  "The size of received security token from client is : %zx bytes",
                  static_cast<size_t>(in_token.GetLength()));
        gss_buffer_desc inputDesc;
        const gss_buffer_t input = GssApiSupport::InputToken(in_token, inputDesc);
        const gss_cred_id_t credentials = m_acceptingCredentials->GetCredentialHandle();
        GssApiSupport::ScopedBuffer output(*m_wrapper);
        OM_uint32 minor = 0;
        const OM_uint32 major = m_wrapper->gss_accept_sec_context(
            &minor, &m_acceptContext, credentials, input, GSS_C_NO_CHANNEL_BINDINGS, nullptr,
            nullptr, &output.Get(), nullptr, nullptr, nullptr);
        if (GssApiSupport::IsError(major))
        {
            GssApiSupport::ThrowStatus(m_log, *m_wrapper, VE_ERR_IS_AUTH_FAILED, FACTORY_LOG_CLASS,
                                       "GetAuthenticatedCredentials",
                                       "Failed to initialize security context: ", major, minor);
        }
        if (GssApiSupport::HasBytes(output.Get()))
        {
            DEBUG_LOG(m_log, FACTORY_LOG_NAMESPACE, FACTORY_LOG_CLASS,
                      "GetAuthenticatedCredentials", "Output token size: %zx",
                      static_cast<size_t>(output.Get().length));
        }
        out_token = GssApiSupport::CopyToken(output.Get());
        if (0 != (major & GSS_S_CONTINUE_NEEDED))
        {
            return AutoPtr<ICredentials>();
        }
        INFO_LOG(m_log, FACTORY_LOG_NAMESPACE, FACTORY_LOG_CLASS, "GetAuthenticatedCredentials",
                 "Security context has been established.");
        AutoPtr<ICredentials> client(
            new VireoAuthenticatedCredentials(m_log, m_wrapper, m_acceptContext));
        // The client's credentials own it now; the next call starts afresh.
        m_acceptContext = GSS_C_NO_CONTEXT;
        return client;
    }
}
}
