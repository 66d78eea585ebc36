/*
 * Takes over a condition, refuses a null one on construction, and lends it out through
 * GetBooleanExpr.
 */
#include "SQLEngine/Executor/ETree/Boolean/ETScreeningPredicate.h"

#include <utility>

#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const SCREENING_PREDICATE_FILE = "Executor/ETree/Boolean/ETScreeningPredicate";
    }

    ETScreeningPredicate::ETScreeningPredicate(Support::AutoPtr<ETBooleanExpr> in_predicate) :
        m_predicate(std::move(in_predicate))
    {
        // The base set the flag: the reader's first Reset reports a change.
        if (m_predicate.IsNull())
        {
            // The holder is checked after the move, because in_predicate no longer owns the
            // condition by then.
            SE_THROW_INVALID_ARG(SCREENING_PREDICATE_FILE);
        }
    }

    ETScreeningPredicate::~ETScreeningPredicate()
    {
    }

    ETBooleanExpr* ETScreeningPredicate::GetBooleanExpr() const
    {
        if (m_predicate.IsNull())
        {
            Support::Impl::throw_assertion_exception("GetBooleanExpr", SCREENING_PREDICATE_FILE, __LINE__, "%s",
                                                     "!m_predicate.IsNull()");
        }
        // The pointer is only lent: it is good for as long as this holder lives, and the caller
        // must not delete it.
        return m_predicate.Get();
    }
}
}
