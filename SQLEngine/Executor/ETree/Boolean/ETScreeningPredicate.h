#ifndef VIREO_SQLENGINE_EXECUTOR_ETREE_BOOLEAN_ETSCREENINGPREDICATE_H
#define VIREO_SQLENGINE_EXECUTOR_ETREE_BOOLEAN_ETSCREENINGPREDICATE_H

#include "SQLEngine/Executor/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/Executor/ETree/ETCacheInvalidationListener.h"
#include "Support/AutoPtr.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    // The conditions on a table that an index seek alone does not enforce,
    // tested again on each index row. As a listener registered on the
    // condition's inputs, its flag (set at first) tells the reader that an
    // input changed; only the reader clears it. The reader also opens,
    // resets and closes the condition: this holder never does.
    class ETScreeningPredicate : public ETCacheInvalidationListener
    {
    public:
        // Takes in_predicate over; a null one raises
        // SEInvalidArgumentException.
        explicit ETScreeningPredicate(Support::AutoPtr<ETBooleanExpr> in_predicate);

        // Deletes the condition.
        ~ETScreeningPredicate() override;

        // The condition, still owned here.
        ETBooleanExpr* GetBooleanExpr() const;

        // True only when the condition is TRUE on the current row: FALSE and
        // UNKNOWN reject it.
        bool Evaluate()
        {
            if (__builtin_expect(m_predicate.IsNull(), 0))
            {
                Support::Impl::throw_assertion_exception("Evaluate", "Executor/ETree/Boolean/ETScreeningPredicate.h",
                                                         __LINE__, "%s", "!m_predicate.IsNull()");
            }
            return ET_TRUE == m_predicate->Evaluate();
        }

    private:
        ETScreeningPredicate(const ETScreeningPredicate&) = delete;
        ETScreeningPredicate& operator=(const ETScreeningPredicate&) = delete;

        Support::AutoPtr<ETBooleanExpr> m_predicate;
    };
}
}

#endif
