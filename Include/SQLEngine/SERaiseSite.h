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

// The engine's one raise: the exception's construction, written as at the
// site, names its class inside the engine's namespace, so that the trace's
// "Throwing: %s" line reads "Vireo::SQLEngine::SESqlErrorException(...)".
// The site includes the exception's header.
#define SETHROW(in_construction) VIREO_THROW(Vireo::SQLEngine::in_construction)

// Shorthands of SETHROW for the internal errors. The file is the engine's
// fixed name of the raising source, not the compiler's path.
#define SE_THROW_INVALID_ARG(in_file)                                                            \
    SETHROW(SEInvalidArgumentException(::Vireo::Support::VE_EK_INVALID_ARG,                      \
                                       ::Vireo::SQLEngine::SESourceSite(in_file, __LINE__)))

#define SE_THROW_INVALID_OPR(in_operation, in_file)                                              \
    SETHROW(SEInvalidOperationException(                                                         \
        ::Vireo::Support::VE_EK_INVALID_OPR,                                                     \
        ::Vireo::SQLEngine::SEOperationSite(in_operation, in_file, __LINE__)))

#define SE_THROW_INVALID_PT(in_file)                                                             \
    SETHROW(SEInvalidParseTreeException(::Vireo::SQLEngine::SE_EK_INVALID_PT,                    \
                                        ::Vireo::SQLEngine::SESourceSite(in_file, __LINE__)))

#define SE_THROW_LOGIC_ERROR(in_file)                                                            \
    SETHROW(SELogicErrorException(::Vireo::SQLEngine::SE_EK_LOGIC_ERROR,                         \
                                  ::Vireo::SQLEngine::SESourceSite(in_file, __LINE__)))

#endif
