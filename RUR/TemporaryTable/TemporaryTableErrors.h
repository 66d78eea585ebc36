#ifndef VIREO_RUR_TEMPORARYTABLE_TEMPORARYTABLEERRORS_H
#define VIREO_RUR_TEMPORARYTABLE_TEMPORARYTABLEERRORS_H

// The errors of the temporary tables, each traced and thrown the house way.

#include <vector>

#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace RUR
{
namespace TemporaryTableErrors
{
    // RURException, DIAG_GENERAL_ERROR, RUR_ERROR, with the key and plain
    // parameters.
    [[noreturn]] void ThrowRUR(const wchar_t* in_key,
                               const std::vector<Support::vireo_wstring>& in_params = {});

    // InvalidArgumentException VE_ERR_INVALID_ARG with the source file's
    // name and the line.
    [[noreturn]] void ThrowInvalidArgument(const char* in_file, int in_line);

    // InvalidOperationException VE_ERR_INVALID_OPR with the operation's name,
    // the source file's name and the line.
    [[noreturn]] void ThrowInvalidOperation(const char* in_operation, const char* in_file, int in_line);
}
}
}

#define TT_THROW_INVALID_ARGUMENT() ::Vireo::RUR::TemporaryTableErrors::ThrowInvalidArgument(__FILE__, __LINE__)
#define TT_THROW_INVALID_OPERATION(operation)                                                    \
    ::Vireo::RUR::TemporaryTableErrors::ThrowInvalidOperation(operation, __FILE__, __LINE__)

#endif
