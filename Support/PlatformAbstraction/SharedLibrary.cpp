#include "Support/SharedLibrary.h"

#include <dlfcn.h>

#include <vector>

#include "Support/SupportException.h"
#include "Support/vireo_wstring.h"
#include "tools.h"

namespace Vireo
{
namespace Support
{
    void* SharedLibrary::GetSymbolFromProcess(const char* in_symbolName, bool in_raiseIfMissing,
                                              ILogger* /* in_logger */)
    {
        // Clear any earlier loader error so that the text below is this one's.
        dlerror();
        void* symbol = dlsym(RTLD_DEFAULT, in_symbolName);
        if (!symbol && in_raiseIfMissing)
        {
            const char* loaderText = dlerror();
            std::vector<vireo_wstring> params;
            params.push_back(vireo_wstring(in_symbolName));
            params.push_back(vireo_wstring(loaderText ? loaderText : ""));
            VIREO_THROW(SupportException(SupportError(VE_ERR_LOAD_FCT_MAIN_PROC), params));
        }
        return symbol;
    }
}
}
