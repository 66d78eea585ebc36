/*
 * Loads the Kerberos GSS-API library on first use and forwards GSS calls to it through function
 * pointers. A forwarding method first runs CheckDelayLoad, which opens a candidate library, has
 * LoadFunctionPointers fill the pointers and then sets m_loaded; only after that is the pointer
 * called. m_lock guards loading and unloading, while the atomic m_loaded lets later calls skip the
 * lock. A library that cannot be loaded surfaces as a SupportException, whereas a failing GSS call
 * just returns its status, which GetErrorMessage turns into text. Unload clears m_loaded, so a
 * later call loads the library again.
 */
#include "Support/GSSAPIWrapper.h"

#include <dlfcn.h>

#include <string>
#include <vector>

#include "Support/CriticalSectionLock.h"
#include "Support/SupportError.h"
#include "Support/SupportException.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
namespace
{
    // Tried in this order by CheckDelayLoad, from the most specific version suffix to the bare
    // name; the first one that opens and has all the needed symbols wins.
    const char* const GSSAPI_CANDIDATES[] = { "libgssapi_krb5.so.2.2", "libgssapi_krb5.so.2",
                                              "libgssapi_krb5.so" };
    const size_t GSSAPI_CANDIDATE_COUNT = sizeof(GSSAPI_CANDIDATES) / sizeof(GSSAPI_CANDIDATES[0]);

    // A major status packs three fields into 32 bits: the calling error in the top 8, the routine
    // error in the next 8 and supplementary bits in the low 16. For example, 0x000D0000 has only a
    // routine error, 13.
    const OM_uint32 ROUTINE_ERROR_MASK = 0x00FF0000U;
    const OM_uint32 CALLING_ERROR_MASK = 0xFF000000U;
    const OM_uint32 SUPPLEMENTARY_MASK = 0x0000FFFFU;
    // The union of the calling and routine masks. Supplementary bits are left out because they can
    // accompany a successful result.
    const OM_uint32 ANY_ERROR_MASK = 0xFFFF0000U;
    // These two values go to gss_display_status as the status type and tell it whether to read the
    // number as a GSS status or as the mechanism's own minor code.
    const int GSS_CODE = 1;
    const int MECH_CODE = 2;

    [[noreturn]] void ThrowLoadFailed(const char* in_libname)
    {
        // The library name is the only parameter, also when the library opened but lacked a
        // symbol.
        std::vector<vireo_wstring> params;
        params.push_back(vireo_wstring(in_libname));
        VIREO_THROW(SupportException(SupportError(VE_ERR_GSSAPI_DELAY_LOAD_FAILED), params));
    }

    // Fn is deduced from the pointer that receives the address, so the cast follows the member's
    // declared type. Nothing checks that type against the real function: the declaration must
    // match the C signature.
    template <typename Fn>
    void ResolveGssEntry(void* in_library, const char* in_libname, const char* in_symbol, Fn& out_fn)
    {
        // A null address is treated as a missing symbol and throws, so out_fn is written only with
        // a usable address.
        void* const address = dlsym(in_library, in_symbol);
        if (nullptr == address)
        {
            ThrowLoadFailed(in_libname);
        }
        out_fn = reinterpret_cast<Fn>(address);
    }
}

    // Nothing is opened here, so a wrapper can be built on a machine without the library; the
    // first forwarded call is what may throw.
    GSSAPIWrapper::GSSAPIWrapper()
        : m_loaded(false),
          m_library(nullptr),
          m_acquireCred(nullptr),
          m_releaseCred(nullptr),
          m_displayStatus(nullptr),
          m_releaseBuffer(nullptr),
          m_initSecContext(nullptr),
          m_acceptSecContext(nullptr),
          m_deleteSecContext(nullptr),
          m_importName(nullptr),
          m_displayName(nullptr),
          m_releaseName(nullptr),
          m_inquireCred(nullptr),
          m_inquireContext(nullptr)
    {
    }

    GSSAPIWrapper::~GSSAPIWrapper()
    {
        Unload();
    }

    void GSSAPIWrapper::Unload()
    {
        // A wrapper that never loaded the library, or has already unloaded it, leaves without
        // taking the lock.
        if (!m_loaded.load(std::memory_order_acquire))
        {
            return;
        }
        CriticalSectionLock lock(m_lock);
        // Checked again under the lock, as another thread may have unloaded in between and dlclose
        // must run once for each successful load. The relaxed order is enough because the lock
        // already orders the access.
        if (m_loaded.load(std::memory_order_relaxed))
        {
            dlclose(m_library);
            m_library = nullptr;
            // The function pointers keep their old values, but CheckDelayLoad sees the cleared
            // flag and resolves them anew before they are used.
            m_loaded.store(false, std::memory_order_release);
        }
    }

    // Stops with an exception at the first missing symbol, which leaves the pointers partly
    // filled. That does no harm as m_loaded is still false: the next candidate overwrites them
    // from the start. A new entry point needs a line here, a member and a forwarding method.
    void GSSAPIWrapper::LoadFunctionPointers(void* in_library, const char* in_libname)
    {
        ResolveGssEntry(in_library, in_libname, "gss_acquire_cred", m_acquireCred);
        ResolveGssEntry(in_library, in_libname, "gss_release_cred", m_releaseCred);
        ResolveGssEntry(in_library, in_libname, "gss_display_status", m_displayStatus);
        ResolveGssEntry(in_library, in_libname, "gss_release_buffer", m_releaseBuffer);
        ResolveGssEntry(in_library, in_libname, "gss_init_sec_context", m_initSecContext);
        ResolveGssEntry(in_library, in_libname, "gss_accept_sec_context", m_acceptSecContext);
        ResolveGssEntry(in_library, in_libname, "gss_delete_sec_context", m_deleteSecContext);
        ResolveGssEntry(in_library, in_libname, "gss_import_name", m_importName);
        ResolveGssEntry(in_library, in_libname, "gss_display_name", m_displayName);
        ResolveGssEntry(in_library, in_libname, "gss_release_name", m_releaseName);
        ResolveGssEntry(in_library, in_libname, "gss_inquire_cred", m_inquireCred);
        ResolveGssEntry(in_library, in_libname, "gss_inquire_context", m_inquireContext);
    }

    void GSSAPIWrapper::CheckDelayLoad()
    {
        // The acquire load pairs with the release store below: a thread that reads true here also
        // sees the library handle and the function pointers stored before it.
        if (m_loaded.load(std::memory_order_acquire))
        {
            return;
        }
        CriticalSectionLock lock(m_lock);
        // Another thread may have finished loading while this one waited for the lock; without
        // this second check the library would be opened twice and one handle lost.
        if (m_loaded.load(std::memory_order_relaxed))
        {
            return;
        }
        for (size_t i = 0; i < GSSAPI_CANDIDATE_COUNT; ++i)
        {
            const char* const name = GSSAPI_CANDIDATES[i];
            // With three candidates this is true at i == 2. Only the failure of that last one
            // reaches the caller, so the reported name is the last in the list.
            const bool last = (GSSAPI_CANDIDATE_COUNT == i + 1);
            try
            {
                // RTLD_NOW binds the library's undefined symbols at once, so an unmet dependency
                // fails here, where the next candidate can still be tried, and not in the middle
                // of a later GSS call.
                m_library = dlopen(name, RTLD_NOW);
                if (nullptr == m_library)
                {
                    ThrowLoadFailed(name);
                }
                try
                {
                    LoadFunctionPointers(m_library, name);
                }
                catch (...)
                {
                    // The library opened but lacks an entry point. It is closed before the
                    // exception goes on to the outer handler, so the next candidate starts with no
                    // handle held.
                    dlclose(m_library);
                    m_library = nullptr;
                    throw;
                }
                // Published only after every entry point is stored.
                m_loaded.store(true, std::memory_order_release);
                return;
            }
            catch (const SupportException&)
            {
                // Earlier failures are dropped and the loop goes on. After the last one m_loaded
                // is still false, so the next forwarded call walks the whole list again.
                if (last)
                {
                    throw;
                }
            }
        }
    }

    // Appends the messages for one status value, each on a new line. The calls go through this
    // class's own gss_display_status and gss_release_buffer, so they too may trigger the load and
    // throw if it fails.
    void GSSAPIWrapper::AppendStatusMessages(vireo_wstring& io_text, OM_uint32 in_value,
                                             int in_type)
    {
        // One status value can have several messages. The library keeps its position in this
        // variable: it must be 0 for the first call, and it is 0 again once the last message has
        // been fetched.
        OM_uint32 context = 0;
        do
        {
            OM_uint32 minor = 0;
            gss_buffer_desc buffer = GSS_C_EMPTY_BUFFER;
            const OM_uint32 result =
                gss_display_status(&minor, in_value, in_type, GSS_C_NO_OID, &context, &buffer);
            io_text += vireo_wstring("\n");
            if (0 != (result & ANY_ERROR_MASK))
            {
                io_text += vireo_wstring("Error retrieving GSS error message.");
                // Ends the loop on failure, since a failed call may not have advanced the context
                // and the loop might otherwise never finish.
                return;
            }
            // The text is taken by its length, as a GSS buffer need not end in a zero byte.
            // std::string makes a copy, so the buffer can be released right after.
            io_text += vireo_wstring(std::string(static_cast<const char*>(buffer.value),
                                                 buffer.length));
            OM_uint32 releaseMinor = 0;
            // The library allocated this text, so it has to be the one to free it; the next turn
            // starts with an empty buffer.
            gss_release_buffer(&releaseMinor, &buffer);
        } while (0 != context);
    }

    // Splits the major status by the masks and adds a section for each part that is not zero, then
    // the raw numbers. For major 851968 (0x000D0000) and minor 0, only "Routine Error: " with its
    // messages appears, followed by "Major: 851968 Minor: 0". If both are 0, no section is written
    // and the library is not needed.
    vireo_wstring GSSAPIWrapper::GetErrorMessage(OM_uint32 in_major, OM_uint32 in_minor)
    {
        std::string empty;
        vireo_wstring text(empty);
        const struct
        {
            // The masked bits stay in place and are not shifted down, because gss_display_status
            // expects them at their original position.
            OM_uint32 m_value;
            int m_type;
            const char* m_label;
        } sections[] = { { in_major & ROUTINE_ERROR_MASK, GSS_CODE, "Routine Error: " },
                         { in_major & CALLING_ERROR_MASK, GSS_CODE, "Calling Error: " },
                         { in_major & SUPPLEMENTARY_MASK, GSS_CODE, "Supplementary Info: " },
                         { in_minor, MECH_CODE, "Mechanism Info: " } };
        for (const auto& section : sections)
        {
            if (0 == section.m_value)
            {
                continue;
            }
            if (!text.IsEmpty())
            {
                text += vireo_wstring("\n");
            }
            text += vireo_wstring(section.m_label);
            AppendStatusMessages(text, section.m_value, section.m_type);
        }
        if (!text.IsEmpty())
        {
            text += vireo_wstring("\n");
        }
        text += vireo_wstring("Major: " + std::to_string(in_major) + " Minor: " +
                              std::to_string(in_minor));
        return text;
    }

// Expands to two statements, the second a return, so it has to be the last thing in a method body
// and cannot follow an if without braces. Arguments must be in the order of the C function. The
// call itself runs outside m_lock, so GSS calls do not wait for each other here.
#define VIREO_GSS_FORWARD(member, ...)                                                           \
    CheckDelayLoad();                                                                            \
    return member(__VA_ARGS__)

    OM_uint32 GSSAPIWrapper::gss_acquire_cred(OM_uint32* out_minor, gss_name_t in_desiredName,
                                              OM_uint32 in_timeReq, gss_OID_set in_desiredMechs,
                                              gss_cred_usage_t in_credUsage,
                                              gss_cred_id_t* out_credHandle,
                                              gss_OID_set* out_actualMechs,
                                              OM_uint32* out_timeRec)
    {
        VIREO_GSS_FORWARD(m_acquireCred, out_minor, in_desiredName, in_timeReq, in_desiredMechs,
                          in_credUsage, out_credHandle, out_actualMechs, out_timeRec);
    }

    OM_uint32 GSSAPIWrapper::gss_release_cred(OM_uint32* out_minor, gss_cred_id_t* io_credHandle)
    {
        VIREO_GSS_FORWARD(m_releaseCred, out_minor, io_credHandle);
    }

    OM_uint32 GSSAPIWrapper::gss_display_status(OM_uint32* out_minor, OM_uint32 in_statusValue,
                                                int in_statusType, gss_OID in_mechType,
                                                OM_uint32* io_messageContext,
                                                gss_buffer_t out_statusString)
    {
        VIREO_GSS_FORWARD(m_displayStatus, out_minor, in_statusValue, in_statusType, in_mechType,
                          io_messageContext, out_statusString);
    }

    OM_uint32 GSSAPIWrapper::gss_release_buffer(OM_uint32* out_minor, gss_buffer_t io_buffer)
    {
        VIREO_GSS_FORWARD(m_releaseBuffer, out_minor, io_buffer);
    }

    OM_uint32 GSSAPIWrapper::gss_init_sec_context(
        OM_uint32* out_minor, gss_cred_id_t in_claimantCred, gss_ctx_id_t* io_context,
        gss_name_t in_targetName, gss_OID in_mechType, OM_uint32 in_reqFlags, OM_uint32 in_timeReq,
        gss_channel_bindings_t in_bindings, gss_buffer_t in_inputToken, gss_OID* out_actualMech,
        gss_buffer_t out_outputToken, OM_uint32* out_retFlags, OM_uint32* out_timeRec)
    {
        // The credential comes before the context here, while gss_accept_sec_context takes the
        // context first; keep each order as it is in the C API.
        VIREO_GSS_FORWARD(m_initSecContext, out_minor, in_claimantCred, io_context, in_targetName,
                          in_mechType, in_reqFlags, in_timeReq, in_bindings, in_inputToken,
                          out_actualMech, out_outputToken, out_retFlags, out_timeRec);
    }

    OM_uint32 GSSAPIWrapper::gss_accept_sec_context(
        OM_uint32* out_minor, gss_ctx_id_t* io_context, gss_cred_id_t in_acceptorCred,
        gss_buffer_t in_inputToken, gss_channel_bindings_t in_bindings, gss_name_t* out_srcName,
        gss_OID* out_mechType, gss_buffer_t out_outputToken, OM_uint32* out_retFlags,
        OM_uint32* out_timeRec, gss_cred_id_t* out_delegatedCred)
    {
        VIREO_GSS_FORWARD(m_acceptSecContext, out_minor, io_context, in_acceptorCred,
                          in_inputToken, in_bindings, out_srcName, out_mechType, out_outputToken,
                          out_retFlags, out_timeRec, out_delegatedCred);
    }

    OM_uint32 GSSAPIWrapper::gss_delete_sec_context(OM_uint32* out_minor, gss_ctx_id_t* io_context,
                                                    gss_buffer_t out_outputToken)
    {
        VIREO_GSS_FORWARD(m_deleteSecContext, out_minor, io_context, out_outputToken);
    }

    OM_uint32 GSSAPIWrapper::gss_import_name(OM_uint32* out_minor, gss_buffer_t in_nameBuffer,
                                             gss_OID in_nameType, gss_name_t* out_name)
    {
        VIREO_GSS_FORWARD(m_importName, out_minor, in_nameBuffer, in_nameType, out_name);
    }

    OM_uint32 GSSAPIWrapper::gss_display_name(OM_uint32* out_minor, gss_name_t in_name,
                                              gss_buffer_t out_nameBuffer, gss_OID* out_nameType)
    {
        VIREO_GSS_FORWARD(m_displayName, out_minor, in_name, out_nameBuffer, out_nameType);
    }

    OM_uint32 GSSAPIWrapper::gss_release_name(OM_uint32* out_minor, gss_name_t* io_name)
    {
        VIREO_GSS_FORWARD(m_releaseName, out_minor, io_name);
    }

    OM_uint32 GSSAPIWrapper::gss_inquire_cred(OM_uint32* out_minor, gss_cred_id_t in_credHandle,
                                              gss_name_t* out_name, OM_uint32* out_lifetime,
                                              gss_cred_usage_t* out_credUsage,
                                              gss_OID_set* out_mechanisms)
    {
        VIREO_GSS_FORWARD(m_inquireCred, out_minor, in_credHandle, out_name, out_lifetime,
                          out_credUsage, out_mechanisms);
    }

    OM_uint32 GSSAPIWrapper::gss_inquire_context(OM_uint32* out_minor, gss_ctx_id_t in_context,
                                                 gss_name_t* out_srcName, gss_name_t* out_targName,
                                                 OM_uint32* out_lifetime, gss_OID* out_mechType,
                                                 OM_uint32* out_ctxFlags,
                                                 int* out_locallyInitiated, int* out_open)
    {
        VIREO_GSS_FORWARD(m_inquireContext, out_minor, in_context, out_srcName, out_targName,
                          out_lifetime, out_mechType, out_ctxFlags, out_locallyInitiated,
                          out_open);
    }

#undef VIREO_GSS_FORWARD
}
}
