#ifndef VIREO_SUPPORT_GSSAPIWRAPPER_H
#define VIREO_SUPPORT_GSSAPIWRAPPER_H

#include <atomic>

// The RFC 2744 types and constants of the library itself, so that the
// declarations match its binary interface; the library is never linked.
#include <gssapi/gssapi.h>

#include "Support/CriticalSection.h"
#include "Support/VireoTypes.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    // The GSS-API library, opened with the loader at the first call and
    // reached through twelve resolved entry points. A host without it runs
    // the driver; only the first Kerberos operation fails, with
    // "GSSAPILoadFailed" naming the last candidate tried.
    //
    // Any thread may call it; loading and unloading are serialised. Unload
    // must not run while another thread is inside a wrapped call.
    class GSSAPIWrapper
    {
    public:
        GSSAPIWrapper();
        ~GSSAPIWrapper();

        GSSAPIWrapper(const GSSAPIWrapper&) = delete;
        GSSAPIWrapper& operator=(const GSSAPIWrapper&) = delete;

        // The next wrapped call loads again.
        void Unload();

        void CheckDelayLoad();

        // The text of both codes, closed by "Major: %u Minor: %u". Never
        // throws for a code the library cannot describe.
        vireo_wstring GetErrorMessage(OM_uint32 in_major, OM_uint32 in_minor);

        OM_uint32 gss_acquire_cred(OM_uint32* out_minor, gss_name_t in_desiredName,
                                   OM_uint32 in_timeReq, gss_OID_set in_desiredMechs,
                                   gss_cred_usage_t in_credUsage, gss_cred_id_t* out_credHandle,
                                   gss_OID_set* out_actualMechs, OM_uint32* out_timeRec);
        OM_uint32 gss_release_cred(OM_uint32* out_minor, gss_cred_id_t* io_credHandle);
        OM_uint32 gss_display_status(OM_uint32* out_minor, OM_uint32 in_statusValue,
                                     int in_statusType, gss_OID in_mechType,
                                     OM_uint32* io_messageContext, gss_buffer_t out_statusString);
        OM_uint32 gss_release_buffer(OM_uint32* out_minor, gss_buffer_t io_buffer);
        OM_uint32 gss_init_sec_context(OM_uint32* out_minor, gss_cred_id_t in_claimantCred,
                                       gss_ctx_id_t* io_context, gss_name_t in_targetName,
                                       gss_OID in_mechType, OM_uint32 in_reqFlags,
                                       OM_uint32 in_timeReq,
                                       gss_channel_bindings_t in_bindings,
                                       gss_buffer_t in_inputToken, gss_OID* out_actualMech,
                                       gss_buffer_t out_outputToken, OM_uint32* out_retFlags,
                                       OM_uint32* out_timeRec);
        OM_uint32 gss_accept_sec_context(OM_uint32* out_minor, gss_ctx_id_t* io_context,
                                         gss_cred_id_t in_acceptorCred,
                                         gss_buffer_t in_inputToken,
                                         gss_channel_bindings_t in_bindings,
                                         gss_name_t* out_srcName, gss_OID* out_mechType,
                                         gss_buffer_t out_outputToken, OM_uint32* out_retFlags,
                                         OM_uint32* out_timeRec,
                                         gss_cred_id_t* out_delegatedCred);
        OM_uint32 gss_delete_sec_context(OM_uint32* out_minor, gss_ctx_id_t* io_context,
                                         gss_buffer_t out_outputToken);
        OM_uint32 gss_import_name(OM_uint32* out_minor, gss_buffer_t in_nameBuffer,
                                  gss_OID in_nameType, gss_name_t* out_name);
        OM_uint32 gss_display_name(OM_uint32* out_minor, gss_name_t in_name,
                                   gss_buffer_t out_nameBuffer, gss_OID* out_nameType);
        OM_uint32 gss_release_name(OM_uint32* out_minor, gss_name_t* io_name);
        OM_uint32 gss_inquire_cred(OM_uint32* out_minor, gss_cred_id_t in_credHandle,
                                   gss_name_t* out_name, OM_uint32* out_lifetime,
                                   gss_cred_usage_t* out_credUsage, gss_OID_set* out_mechanisms);
        OM_uint32 gss_inquire_context(OM_uint32* out_minor, gss_ctx_id_t in_context,
                                      gss_name_t* out_srcName, gss_name_t* out_targName,
                                      OM_uint32* out_lifetime, gss_OID* out_mechType,
                                      OM_uint32* out_ctxFlags, int* out_locallyInitiated,
                                      int* out_open);

    private:
        // Resolves the twelve entry points; throws "GSSAPILoadFailed" with
        // in_libname at the first one missing.
        void LoadFunctionPointers(void* in_library, const char* in_libname);

        // The messages of one status value, each after a newline.
        void AppendStatusMessages(vireo_wstring& io_text, OM_uint32 in_value, int in_type);

        std::atomic<bool> m_loaded;
        void* m_library;
        CriticalSection m_lock;

        decltype(&::gss_acquire_cred) m_acquireCred;
        decltype(&::gss_release_cred) m_releaseCred;
        decltype(&::gss_display_status) m_displayStatus;
        decltype(&::gss_release_buffer) m_releaseBuffer;
        decltype(&::gss_init_sec_context) m_initSecContext;
        decltype(&::gss_accept_sec_context) m_acceptSecContext;
        decltype(&::gss_delete_sec_context) m_deleteSecContext;
        decltype(&::gss_import_name) m_importName;
        decltype(&::gss_display_name) m_displayName;
        decltype(&::gss_release_name) m_releaseName;
        decltype(&::gss_inquire_cred) m_inquireCred;
        decltype(&::gss_inquire_context) m_inquireContext;
    };
}
}

#endif
