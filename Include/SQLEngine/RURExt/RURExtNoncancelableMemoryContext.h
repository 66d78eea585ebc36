#ifndef VIREO_SQLENGINE_RUREXTNONCANCELABLEMEMORYCONTEXT_H
#define VIREO_SQLENGINE_RUREXTNONCANCELABLEMEMORYCONTEXT_H

#include <atomic>

#include "RUR/IMemoryContext.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace RUR
{
    class IStatement;
}

namespace SQLEngine
{
    class RURExtDataEngineContext;

    // A memory context for work that must run to its end: it belongs to the
    // wrapped context's query but never reports cancellation and never
    // times out.
    class RURExtNoncancelableMemoryContext : public RUR::IMemoryContext
    {
    public:
        // Over the statement's memory context.
        explicit RURExtNoncancelableMemoryContext(RUR::IStatement* in_statement);

        // Over a data-engine context.
        explicit RURExtNoncancelableMemoryContext(RURExtDataEngineContext* in_context);

        ~RURExtNoncancelableMemoryContext() override;

        // A flag of its own that stays false.
        const std::atomic<bool>& IsCanceled() const override;

        // The wrapped context's.
        const void* GetQuerySpecificID() const override;

        // Always 0.
        vireo_uint32 GetQueryTimeOut() const override;

    private:
        RURExtNoncancelableMemoryContext(const RURExtNoncancelableMemoryContext&) = delete;
        RURExtNoncancelableMemoryContext& operator=(const RURExtNoncancelableMemoryContext&) = delete;

        Support::SharedPtr<RUR::IMemoryContext> m_wrapped;
    };
}
}

#endif
