#include "SQLEngine/RURExt/RURExtNoncancelableMemoryContext.h"

#include "RUR/StatementMemoryContext.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        // Never written: IsCanceled has to hand out a reference to a flag.
        const std::atomic<bool> s_noncancelableFlag(false);
    }

    RURExtNoncancelableMemoryContext::RURExtNoncancelableMemoryContext(RUR::IStatement* in_statement) :
        m_wrapped(RUR::StatementMemoryContext::Create(in_statement).Get())
    {
    }

    RURExtNoncancelableMemoryContext::RURExtNoncancelableMemoryContext(RURExtDataEngineContext* in_context) :
        m_wrapped(in_context)
    {
    }

    RURExtNoncancelableMemoryContext::~RURExtNoncancelableMemoryContext()
    {
    }

    const std::atomic<bool>& RURExtNoncancelableMemoryContext::IsCanceled() const
    {
        return s_noncancelableFlag;
    }

    const void* RURExtNoncancelableMemoryContext::GetQuerySpecificID() const
    {
        return m_wrapped->GetQuerySpecificID();
    }

    vireo_uint32 RURExtNoncancelableMemoryContext::GetQueryTimeOut() const
    {
        return 0;
    }
}
}
