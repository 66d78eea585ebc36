#include "Support/Security/GssApiSupport.h"

#include <cstring>
#include <string>
#include <vector>

#include "Support/EncodingInfo.h"
#include "Support/ILogger.h"
#include "Support/SupportException.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"

namespace Vireo
{
namespace Support
{
namespace GssApiSupport
{
    namespace
    {
        const char* const GSS_LOG_NAMESPACE = "Vireo::Support";
    }

    void ThrowStatus(ILogger* in_log, GSSAPIWrapper& in_wrapper, SupportErrorType in_error,
                     const char* in_className, const char* in_function,
                     const char* in_logPrefix, OM_uint32 in_major, OM_uint32 in_minor)
    {
        const vireo_wstring message = in_wrapper.GetErrorMessage(in_major, in_minor);
        ERROR_LOG(in_log, GSS_LOG_NAMESPACE, in_className, in_function, "%s%s", in_logPrefix,
                  message.GetAsAnsiString(vireo_wstring::GetAppCharEncoding()).c_str());
        VIREO_THROW(SupportException(SupportError(in_error), std::vector<vireo_wstring>{ message }));
    }

    void ThrowText(ILogger* in_log, SupportErrorType in_error, const char* in_className,
                   const char* in_function, const char* in_logPrefix, const char* in_text)
    {
        ERROR_LOG(in_log, GSS_LOG_NAMESPACE, in_className, in_function, "%s%s", in_logPrefix,
                  in_text);
        VIREO_THROW(SupportException(SupportError(in_error),
                                     std::vector<vireo_wstring>{ vireo_wstring(in_text) }));
    }

    gss_buffer_t InputToken(const AutoArrayPtr<unsigned char>& in_token, gss_buffer_desc& out_desc)
    {
        if (nullptr == in_token.Get())
        {
            return GSS_C_NO_BUFFER;
        }
        out_desc.length = in_token.GetLength();
        out_desc.value = in_token.Get();
        return &out_desc;
    }

    bool HasBytes(const gss_buffer_desc& in_buffer)
    {
        return (0 != in_buffer.length) && (nullptr != in_buffer.value);
    }

    AutoArrayPtr<unsigned char> CopyToken(const gss_buffer_desc& in_buffer)
    {
        if (!HasBytes(in_buffer))
        {
            return AutoArrayPtr<unsigned char>();
        }
        AutoArrayPtr<unsigned char> copy(VIREO_NUMBER_CAST(unsigned int, in_buffer.length));
        std::memcpy(copy.Get(), in_buffer.value, in_buffer.length);
        return copy;
    }

    OM_uint32 ImportName(GSSAPIWrapper& in_wrapper, const vireo_wstring& in_principal,
                         OM_uint32& out_minor, gss_name_t& out_name)
    {
        std::string text = in_principal.GetAsAnsiString(vireo_wstring::GetAppCharEncoding());
        gss_buffer_desc buffer;
        buffer.length = text.size();
        buffer.value = &text[0];
        return in_wrapper.gss_import_name(&out_minor, &buffer, GSS_C_NO_OID, &out_name);
    }

    vireo_wstring DisplayName(ILogger* in_log, GSSAPIWrapper& in_wrapper, gss_name_t in_name,
                              SupportErrorType in_error, const char* in_className)
    {
        ScopedBuffer buffer(in_wrapper);
        OM_uint32 minor = 0;
        const OM_uint32 major = in_wrapper.gss_display_name(&minor, in_name, &buffer.Get(), nullptr);
        if (IsError(major))
        {
            ThrowStatus(in_log, in_wrapper, in_error, in_className, "GetName",
                        "Failed to get display name: ", major, minor);
        }
        return vireo_wstring(buffer.Get().value, VIREO_NUMBER_CAST(vireo_int32, buffer.Get().length),
                             ENC_LATIN1);
    }

    ScopedBuffer::~ScopedBuffer()
    {
        if (nullptr == m_buffer.value)
        {
            return;
        }
        try
        {
            OM_uint32 minor = 0;
            m_wrapper.gss_release_buffer(&minor, &m_buffer);
        }
        catch (...)
        {
            ::Vireo::Support::Impl::TraceCurrentException(__func__, __FILE__, __LINE__);
        }
    }

    ScopedName::~ScopedName()
    {
        if (GSS_C_NO_NAME == m_name)
        {
            return;
        }
        try
        {
            OM_uint32 minor = 0;
            m_wrapper.gss_release_name(&minor, &m_name);
        }
        catch (...)
        {
            ::Vireo::Support::Impl::TraceCurrentException(__func__, __FILE__, __LINE__);
        }
    }
}
}
}
