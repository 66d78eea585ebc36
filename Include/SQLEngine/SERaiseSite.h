#ifndef VIREO_SQLENGINE_SERAISESITE_H
#define VIREO_SQLENGINE_SERAISESITE_H

#include <vector>

#include "Support/LocalizableString.h"
#include "vireotrace.h"

namespace Vireo
{
namespace SQLEngine
{
    // The message parameters of an internal error's raise site: the source
    // file as the engine names it (relative to its root, without extension,
    // such as "Parser/PSNonTerminalParseNode") and the line.
    std::vector<Support::LocalizableString> SESourceSite(const char* in_file, int in_line);

    // The same after the name of the refused operation.
    std::vector<Support::LocalizableString> SEOperationSite(const char* in_operation,
                                                            const char* in_file, int in_line);
}
}

// The engine's raise sites for its internal errors. The file is the engine's
// fixed name of the raising source, not the compiler's path.
#define SE_THROW_INVALID_ARG(in_file)                                                            \
    VIREO_THROW(::Vireo::SQLEngine::SEInvalidArgumentException(                                  \
        ::Vireo::Support::VE_EK_INVALID_ARG, ::Vireo::SQLEngine::SESourceSite(in_file, __LINE__)))

#define SE_THROW_INVALID_OPR(in_operation, in_file)                                              \
    VIREO_THROW(::Vireo::SQLEngine::SEInvalidOperationException(                                 \
        ::Vireo::Support::VE_EK_INVALID_OPR,                                                     \
        ::Vireo::SQLEngine::SEOperationSite(in_operation, in_file, __LINE__)))

#define SE_THROW_INVALID_PT(in_file)                                                             \
    VIREO_THROW(::Vireo::SQLEngine::SEInvalidParseTreeException(                                 \
        ::Vireo::SQLEngine::SE_EK_INVALID_PT, ::Vireo::SQLEngine::SESourceSite(in_file, __LINE__)))

#endif
