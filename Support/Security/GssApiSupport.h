#ifndef VIREO_SUPPORT_SECURITY_GSSAPISUPPORT_H
#define VIREO_SUPPORT_SECURITY_GSSAPISUPPORT_H

#include "Support/AutoArrayPtr.h"
#include "Support/GSSAPIWrapper.h"
#include "Support/SupportError.h"

namespace Vireo
{
namespace Support
{
    class ILogger;

namespace GssApiSupport
{
    // A GSS-API failure: a routine or calling error. Supplementary bits
    // alone are not.
    inline bool IsError(OM_uint32 in_major)
    {
        return 0 != (in_major & 0xFFFF0000U);
    }

    // Logs "<in_logPrefix><text of the codes>" at error level and throws the
    // SupportException in_error with that text as its parameter.
    [[noreturn]] void ThrowStatus(ILogger* in_log, GSSAPIWrapper& in_wrapper,
                                  SupportErrorType in_error, const char* in_className,
                                  const char* in_function, const char* in_logPrefix,
                                  OM_uint32 in_major, OM_uint32 in_minor);

    // The same with a text of the driver's own in place of the codes.
    [[noreturn]] void ThrowText(ILogger* in_log, SupportErrorType in_error,
                                const char* in_className, const char* in_function,
                                const char* in_logPrefix, const char* in_text);

    // The token as GSS-API input: no buffer for an array without bytes.
    // in_desc must live as long as the result is used.
    gss_buffer_t InputToken(const AutoArrayPtr<unsigned char>& in_token, gss_buffer_desc& out_desc);

    // A copy of exactly the buffer's bytes; empty for an empty buffer.
    AutoArrayPtr<unsigned char> CopyToken(const gss_buffer_desc& in_buffer);

    bool HasBytes(const gss_buffer_desc& in_buffer);

    // Imports a principal's text in the application character encoding,
    // with the full byte length of that text and no name type.
    OM_uint32 ImportName(GSSAPIWrapper& in_wrapper, const vireo_wstring& in_principal,
                         OM_uint32& out_minor, gss_name_t& out_name);

    // The display name of in_name, its bytes read as latin1; the library's
    // buffer is released on every path and in_name stays the caller's. A
    // failure throws in_error after the log line "Failed to get display
    // name: ...".
    vireo_wstring DisplayName(ILogger* in_log, GSSAPIWrapper& in_wrapper, gss_name_t in_name,
                              SupportErrorType in_error, const char* in_className);

    // Releases an output buffer of the library when the scope ends.
    class ScopedBuffer
    {
    public:
        explicit ScopedBuffer(GSSAPIWrapper& in_wrapper) : m_wrapper(in_wrapper), m_buffer()
        {
            m_buffer.length = 0;
            m_buffer.value = nullptr;
        }

        ~ScopedBuffer();

        gss_buffer_desc& Get()
        {
            return m_buffer;
        }

    private:
        ScopedBuffer(const ScopedBuffer&) = delete;
        ScopedBuffer& operator=(const ScopedBuffer&) = delete;

        GSSAPIWrapper& m_wrapper;
        gss_buffer_desc m_buffer;
    };

    // Releases a name of the library when the scope ends.
    class ScopedName
    {
    public:
        explicit ScopedName(GSSAPIWrapper& in_wrapper) : m_wrapper(in_wrapper), m_name(GSS_C_NO_NAME)
        {
        }

        ~ScopedName();

        gss_name_t& Get()
        {
            return m_name;
        }

    private:
        ScopedName(const ScopedName&) = delete;
        ScopedName& operator=(const ScopedName&) = delete;

        GSSAPIWrapper& m_wrapper;
        gss_name_t m_name;
    };
}
}
}

#endif
