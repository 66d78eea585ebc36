/*
 * Checks that a shared object dies only once its reference count is zero, and turns a failed check
 * into a message and an abort.
 */
#include "Support/UnsafeSharedObject.h"

#include <cstdlib>

#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
UnsafeSharedObject::~UnsafeSharedObject()
{
    // Destroying it earlier would leave remaining holders with dangling pointers.
    VIREO_USO_CHECK(!m_refCount);
}

void UnsafeSharedObject::AbortOnFailedCheck(const char* in_function, const char* in_file,
                                            int in_line, const char* in_argumentText,
                                            const char* in_checkText)
{
    {
        Impl::abort_helper abortScope(in_function, in_file, in_line, in_argumentText);
        abortScope.OutputAbortMessage("Assertion Failed: %s", in_checkText);
    }
    // The scope's end has already aborted.
    std::abort();
}
}
}
