#ifndef VIREO_RUR_STATEMENTMEMORYCONTEXT_H
#define VIREO_RUR_STATEMENTMEMORYCONTEXT_H

#include <atomic>

#include "RUR/IMemoryContext.h"
#include "Support/CriticalSection.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace RUR
{
    class IStatement;

    // The memory context of one statement: every user of the statement gets
    // the same object, so that the memory of its query is accounted as one.
    // The statement must outlive its context; holders must give their memory
    // back before their last reference, since the destructor drops the
    // query's records.
    class StatementMemoryContext : public IMemoryContext
    {
    public:
        // The statement's context, made when it has none. A null statement
        // fails an assertion.
        static Support::SharedPtr<StatementMemoryContext> Create(IStatement* in_statement);

        // Guards the map from statement to context.
        static const Support::CriticalSection& GetCriticalSection();

        ~StatementMemoryContext() override;

        // Takes the context out of the map and deletes it, unless Create has
        // handed it out again since its count reached 0: that holder's own
        // final release ends it.
        void OnFinalRelease() const override;

        // The live flag: a reference taken before SetCancelFlag sees the change.
        const std::atomic<bool>& IsCanceled() const override;

        // The context's own address.
        const void* GetQuerySpecificID() const override;

        // The statement's query time-out in milliseconds, saturated at
        // 4294967295; 0 for none.
        vireo_uint32 GetQueryTimeOut() const override;

        void SetCancelFlag(bool in_isCanceled);

    private:
        // Only Create makes one, holding the map's lock.
        explicit StatementMemoryContext(IStatement& in_statement);

        StatementMemoryContext(const StatementMemoryContext&) = delete;
        StatementMemoryContext& operator=(const StatementMemoryContext&) = delete;

        IStatement& m_statement;

        std::atomic<bool> m_isCanceled;

        // The times Create handed the context out again after its count had
        // reached 0 and before that release's OnFinalRelease took the map's
        // lock; each such release then leaves the context to the later one.
        // Guarded by the map's lock.
        mutable vireo_uint32 m_revivals;
    };
}
}

#endif
