/*
 * Supports objects that count their own references and delete themselves when the last one goes.
 * The starting count may be replaced only while there are no references, and the destructor checks
 * that none remain; a failed check prints its text and aborts.
 */
#include "Support/ThreadSafeSharedObject.h"

#include <cstdlib>

#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
ThreadSafeSharedObject::~ThreadSafeSharedObject()
{
    VIREO_TSSO_CHECK(!m_refCount.load(std::memory_order_relaxed));
}

void ThreadSafeSharedObject::OverrideInitialReferenceCount(unsigned int in_count)
{
    VIREO_TSSO_CHECK(!HasReferences());
    m_refCount.store(in_count, std::memory_order_seq_cst);
}

void ThreadSafeSharedObject::OnFinalRelease() const
{
    // Requires an object made with new, and nothing may touch it afterwards.
    delete this;
}

void ThreadSafeSharedObject::AbortOnFailedCheck(const char* in_function, const char* in_file,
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
