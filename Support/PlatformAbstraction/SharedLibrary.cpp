#include "Support/SharedLibrary.h"

#include <dlfcn.h>

#include <cstring>
#include <string>
#include <vector>

#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/SupportException.h"
#include "Support/vireo_wstring.h"
#include "tools.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        const char* const SHLIB_LOG_NAMESPACE = "Vireo::Support";
        const char* const SHLIB_LOG_CLASS = "SharedLibrary";

        const vireo_wstring g_doubleQuote(L"\"");
        const vireo_wstring g_doubleDoubleQuote(g_doubleQuote + g_doubleQuote);
        const vireo_wstring g_commaAndSpace(L", ");
        const vireo_wstring g_null(L"<NULL>");

        vireo_wstring FromAppText(const char* in_text)
        {
            vireo_wstring result;
            result.Assign(in_text, static_cast<vireo_int32>(strlen(in_text)),
                          vireo_wstring::GetAppCharEncoding());
            return result;
        }

        std::string LoaderText(const char* in_text)
        {
            return (nullptr == in_text) ? std::string() : std::string(in_text);
        }

#if defined(__SANITIZE_ADDRESS__)
        // Under AddressSanitizer a library stays mapped after its unload: the
        // leak check at exit still sees what the library's own globals hold
        // (the installer library's caches, for one) and can name the library
        // in its reports.
        const int LOAD_FLAGS = RTLD_LAZY | RTLD_NODELETE;
#else
        const int LOAD_FLAGS = RTLD_LAZY;
#endif

        // A null path stands for the running program.
        void* TryLoadSharedLibrary(const vireo_wstring& in_path)
        {
            if (in_path.IsNull())
            {
                return ::dlopen(nullptr, LOAD_FLAGS);
            }
            const std::string narrow = in_path.GetAsAnsiString(vireo_wstring::GetAppCharEncoding());
            return ::dlopen(narrow.c_str(), LOAD_FLAGS);
        }

        SupportException CreateLoadException(const vireo_wstring& in_path,
                                             const std::string& in_loaderText)
        {
            std::vector<vireo_wstring> params;
            if (in_path.IsNull())
            {
                params.push_back(vireo_wstring(L"dlopen"));
                params.push_back(vireo_wstring::CreateFromUTF8(in_loaderText));
                return SupportException(SupportError(VE_ERR_PROCESS_HANDLE), params);
            }
            params.push_back(SharedLibrary::Escape(in_path));
            params.push_back(vireo_wstring::CreateFromUTF8(in_loaderText));
            return SupportException(SupportError(VE_ERR_LIB_LOAD), params);
        }
    }

    SharedLibrary::Predicate::~Predicate()
    {
    }

    bool SharedLibrary::Predicate::IsAcceptable(const SharedLibrary& /* in_library */) const
    {
        return true;
    }

    vireo_wstring SharedLibrary::Escape(const vireo_wstring& in_path)
    {
        if (in_path.IsNull())
        {
            if (::Vireo::vireo_trace_mode)
            {
                ::Vireo::vireo_trace(3, __func__, __FILE__, __LINE__, "%s", "<NULL>");
            }
            return g_null;
        }
        if (::Vireo::vireo_trace_mode)
        {
            ::Vireo::vireo_trace(3, __func__, __FILE__, __LINE__, "%s",
                                 in_path.GetAsUTF8().c_str());
        }
        vireo_wstring inner(in_path);
        inner.Replace(g_doubleQuote, g_doubleDoubleQuote);
        vireo_wstring result = g_doubleQuote + inner + g_doubleQuote;
        if (::Vireo::vireo_trace_mode)
        {
            ::Vireo::vireo_trace(3, __func__, __FILE__, __LINE__, "%s",
                                 result.GetAsUTF8().c_str());
        }
        return result;
    }

    SharedLibrary::SharedLibrary(const std::vector<vireo_wstring>& in_sharedLibraryPaths,
                                 const Predicate& in_predicate, ILogger* in_logger) :
        m_logger(in_logger),
        m_handle(nullptr)
    {
        VIREO_ASSERT(!in_sharedLibraryPaths.empty());
        vireo_wstring tried(L"");
        for (const vireo_wstring& candidate : in_sharedLibraryPaths)
        {
            const vireo_wstring escaped = Escape(candidate);
            void* handle = TryLoadSharedLibrary(candidate);
            if (nullptr != handle)
            {
                m_sharedLibraryPath = candidate;
                m_handle = handle;
                bool accepted = false;
                try
                {
                    accepted = in_predicate.IsAcceptable(*this);
                }
                catch (...)
                {
                    // Nothing may stay open when the constructor fails.
                    ::dlclose(handle);
                    m_handle = nullptr;
                    throw;
                }
                if (accepted)
                {
                    DEBUG_LOG(m_logger, SHLIB_LOG_NAMESPACE, SHLIB_LOG_CLASS, "SharedLibrary",
                              "%s accepted by passed-in predicate.", escaped.GetAsUTF8().c_str());
                    return;
                }
                ::dlclose(handle);
                m_handle = nullptr;
                WARNING_LOG(m_logger, SHLIB_LOG_NAMESPACE, SHLIB_LOG_CLASS, "SharedLibrary",
                            "%s rejected by passed-in predicate.", escaped.GetAsUTF8().c_str());
            }
            else
            {
                const std::string loaderText = LoaderText(::dlerror());
                WARNING_LOG(m_logger, SHLIB_LOG_NAMESPACE, SHLIB_LOG_CLASS, "SharedLibrary",
                            "Failed to load %s: %s", escaped.GetAsUTF8().c_str(),
                            loaderText.c_str());
            }
            if (!tried.IsEmpty())
            {
                tried += g_commaAndSpace;
            }
            tried += escaped;
        }
        m_sharedLibraryPath.Clear();
        std::vector<vireo_wstring> params;
        params.push_back(tried);
        VIREO_THROW(SupportException(SupportError(VE_ERR_LIBS_LOAD), params));
    }

    SharedLibrary::SharedLibrary(const vireo_wstring& in_sharedLibraryPath, ILogger* in_logger) :
        m_logger(in_logger),
        m_sharedLibraryPath(in_sharedLibraryPath),
        m_handle(TryLoadSharedLibrary(in_sharedLibraryPath))
    {
        if (nullptr == m_handle)
        {
            VIREO_THROW(CreateLoadException(in_sharedLibraryPath, LoaderText(::dlerror())));
        }
        DEBUG_LOG(m_logger, SHLIB_LOG_NAMESPACE, SHLIB_LOG_CLASS, "SharedLibrary", "%s has been loaded",
                  Escape(in_sharedLibraryPath).GetAsUTF8().c_str());
    }

    SharedLibrary::~SharedLibrary()
    {
        if (nullptr != m_handle)
        {
            ::dlclose(m_handle);
        }
    }

    void* SharedLibrary::GetSymbol(const char* in_symbolName, bool in_raise) const
    {
        // Clear any earlier loader error so that the text below is this one's.
        ::dlerror();
        void* symbol = ::dlsym(m_handle, in_symbolName);
        if ((nullptr != symbol) || !in_raise)
        {
            return symbol;
        }
        const std::string loaderText = LoaderText(::dlerror());
        const vireo_wstring symbolName = FromAppText(in_symbolName);
        std::vector<vireo_wstring> params;
        if (m_sharedLibraryPath.IsNull())
        {
            params.push_back(symbolName);
            params.push_back(vireo_wstring::CreateFromUTF8(loaderText));
            VIREO_THROW(SupportException(SupportError(VE_ERR_LOAD_FCT_MAIN_PROC), params));
        }
        params.push_back(Escape(m_sharedLibraryPath));
        params.push_back(symbolName);
        params.push_back(vireo_wstring::CreateFromUTF8(loaderText));
        VIREO_THROW(SupportException(SupportError(VE_ERR_LIB_FCT_LOAD), params));
    }

    void* SharedLibrary::GetSymbolFromProcess(const char* in_symbolName, bool in_raiseIfMissing,
                                              ILogger* in_logger)
    {
        const SharedLibrary process((vireo_wstring()), in_logger);
        return process.GetSymbol(in_symbolName, in_raiseIfMissing);
    }

    void* SharedLibrary::dlopen(const char* in_path, int in_flags, ILogger* in_logger)
    {
        void* handle = ::dlopen(in_path, in_flags);
        if (nullptr != handle)
        {
            return handle;
        }
        try
        {
            const std::string loaderText = LoaderText(::dlerror());
            const vireo_wstring path = (nullptr == in_path)
                ? vireo_wstring()
                : FromAppText(in_path);
            const SupportException failure = CreateLoadException(path, loaderText);
            ERROR_LOG(in_logger, SHLIB_LOG_NAMESPACE, SHLIB_LOG_CLASS, "dlopen", failure);
        }
        catch (...)
        {
            ErrorException::LogCurrentException(in_logger, __FILE__, SHLIB_LOG_NAMESPACE, SHLIB_LOG_CLASS, "dlopen",
                                                __LINE__);
        }
        return nullptr;
    }
}
}
