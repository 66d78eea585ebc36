/*
 * Reports a failed shared-object check with its place and expression text, then ends the process,
 * so callers never get control back.
 */
#include "Support/UnsafeSharedObjectT.h"

#include <cstdlib>

#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
namespace Impl
{
void AbortOnFailedUnsafeSharedObjectTCheck(const char* in_function, const char* in_file,
                                           int in_line, const char* in_argumentText,
                                           const char* in_checkText)
{
    {
        // The inner braces destroy the helper right after its message is written.
        abort_helper abortScope(in_function, in_file, in_line, in_argumentText);
        abortScope.OutputAbortMessage("Assertion Failed: %s", in_checkText);
    }
    // The scope's end has already aborted.
    std::abort();
}
}
}
}
