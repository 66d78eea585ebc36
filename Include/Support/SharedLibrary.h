#ifndef VIREO_SUPPORT_SHAREDLIBRARY_H
#define VIREO_SUPPORT_SHAREDLIBRARY_H

#include <vector>

#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    class ILogger;

    // A shared library loaded at run time, open for the object's life.
    class SharedLibrary
    {
    public:
        // Refuses a library that opened but is not the one wanted.
        class Predicate
        {
        public:
            virtual ~Predicate();

            // The base accepts every library.
            virtual bool IsAcceptable(const SharedLibrary& in_library) const;
        };

        // Loads the first candidate that opens and is accepted; raises
        // VE_ERR_LIBS_LOAD ("LibsLoadErr", the tried names) when none is.
        SharedLibrary(const std::vector<vireo_wstring>& in_sharedLibraryPaths,
                      const Predicate& in_predicate, ILogger* in_logger);

        // Loads exactly that path; a null string opens the running program.
        // Raises "LibLoadErr" (or "ProcessHandleError" for the program).
        SharedLibrary(const vireo_wstring& in_sharedLibraryPath, ILogger* in_logger);

        ~SharedLibrary();

        // The address of the symbol, or null when missing and in_raise is
        // false; missing with in_raise raises "LibFunctLoadErr" (or
        // "MainProcFunctLoadErr" for the running program).
        void* GetSymbol(const char* in_symbolName, bool in_raise) const;

        // The path that was loaded; null for the running program.
        const vireo_wstring& GetSharedLibraryPath() const
        {
            return m_sharedLibraryPath;
        }

        // The address of the named symbol among those of the running process
        // (the program and every library loaded globally). A missing symbol
        // gives null, or raises VE_ERR_LOAD_FCT_MAIN_PROC ("MainProcFunctLoadErr",
        // with the symbol and the loader's text) when in_raiseIfMissing is set.
        static void* GetSymbolFromProcess(const char* in_symbolName, bool in_raiseIfMissing,
                                          ILogger* in_logger);

        // The loader's open with the caller's flags; a failure is traced and
        // logged, and gives null. Never raises.
        static void* dlopen(const char* in_path, int in_flags, ILogger* in_logger = nullptr);

        // A path as messages show it: quoted, inner quotes doubled; "<NULL>"
        // for a null string.
        static vireo_wstring Escape(const vireo_wstring& in_path);

    private:
        SharedLibrary(const SharedLibrary&) = delete;
        SharedLibrary& operator=(const SharedLibrary&) = delete;

        ILogger* m_logger;
        vireo_wstring m_sharedLibraryPath;
        void* m_handle;
    };
}
}

#endif
