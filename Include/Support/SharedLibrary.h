#ifndef VIREO_SUPPORT_SHAREDLIBRARY_H
#define VIREO_SUPPORT_SHAREDLIBRARY_H

namespace Vireo
{
namespace Support
{
    class ILogger;

    // Dynamic-loader services.
    class SharedLibrary
    {
    public:
        // The address of the named symbol among those of the running process
        // (the program and every library loaded globally). A missing symbol
        // gives null, or raises VE_ERR_LOAD_FCT_MAIN_PROC ("MainProcFunctLoadErr",
        // with the symbol and the loader's text) when in_raiseIfMissing is set.
        static void* GetSymbolFromProcess(const char* in_symbolName, bool in_raiseIfMissing,
                                          ILogger* in_logger);

    private:
        SharedLibrary() = delete;
    };
}
}

#endif
