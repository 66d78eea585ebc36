#ifndef VIREO_SQLENGINE_EXECUTOR_ETREE_BOOLEAN_ETSCREENINGPREDICATE_H
#define VIREO_SQLENGINE_EXECUTOR_ETREE_BOOLEAN_ETSCREENINGPREDICATE_H

#include "SQLEngine/Executor/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/Executor/ETree/ETCacheInvalidationListener.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    // The conditions on a table that an index seek alone does not enforce,
    // evaluated on each index row. Its cache-invalid flag (true at first)
    // tells that an input of the condition changed.
    class ETScreeningPredicate : public ETCacheInvalidationListener
    {
    public:
        explicit ETScreeningPredicate(Support::AutoPtr<ETBooleanExpr> in_predicate) : m_predicate(in_predicate)
        {
        }

        // May be null.
        ETBooleanExpr* GetBooleanExpr() const
        {
            return m_predicate.Get();
        }

    private:
        Support::AutoPtr<ETBooleanExpr> m_predicate;
    };
}
}

#endif
