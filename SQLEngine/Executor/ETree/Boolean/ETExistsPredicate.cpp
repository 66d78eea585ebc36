/*
 * Answers EXISTS by rewinding the subquery and trying to move to its first row, without retrieving
 * a column. The answer is TRUE or FALSE and never UNKNOWN. With a value cache set, the key is read
 * first and a kept answer is used in place of running the subquery; a fresh answer is kept when
 * the cache allows it. The cache stores lists of values, so an empty list stands for "no row" and
 * a list with one entry for "a row".
 */
#include "SQLEngine/Executor/ETree/Boolean/ETExistsPredicate.h"

#include "RUR/RURCursorType.h"
#include "RUR/RURDirection.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/Relational/ETMoveRequest.h"
#include "SQLEngine/Executor/ETree/Value/ETCorrelatedValueCache.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const EXISTS_FILE = "Executor/ETree/Boolean/ETExistsPredicate";

        // For a move to the next row the offset means nothing to the
        // relation; 1 is what the predicate has always passed.
        const vireo_int32 EXISTS_MOVE_OFFSET = 1;

        // One row settles the answer, so the subquery is opened with this limit.
        const vireo_uint64 EXISTS_ROW_LIMIT = 1;
    }

    ETExistsPredicate::ETExistsPredicate(Support::AutoPtr<ETRelationalExpr> in_subquery) :
        ETUnaryExprT(std::move(in_subquery))
    {
    }

    ETExistsPredicate::~ETExistsPredicate()
    {
    }

    void ETExistsPredicate::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        if (nullptr == in_visitor)
        {
            Support::Impl::throw_assertion_exception("AcceptVisitor", EXISTS_FILE, __LINE__, "%s", "in_visitor");
        }
        in_visitor->VisitExistsPredicate(this);
    }

    ETNodeType ETExistsPredicate::GetNodeType() const
    {
        return ET_NT_EXISTS_PREDICATE;
    }

    Support::vireo_wstring ETExistsPredicate::GetLogString() const
    {
        return Support::vireo_wstring(L"ETExistsPredicate");
    }

    // A forward-only cursor is enough, because HasRow only ever moves to the next row and goes
    // back by Reset.
    void ETExistsPredicate::Open()
    {
        m_operand->Open(ETRelationalExpr::Context(RUR::RUR_FORWARD_ONLY, EXISTS_ROW_LIMIT));
    }

    void ETExistsPredicate::Close()
    {
        m_operand->Close();
    }

    bool ETExistsPredicate::IsOpen() const
    {
        return m_operand->IsOpen();
    }

    void ETExistsPredicate::Reset()
    {
        m_operand->Reset();
    }

    // Caching is optional at every step: without a cache, without a readable key or without room
    // to keep the result, the subquery's own answer is returned.
    ETBoolean ETExistsPredicate::Evaluate()
    {
        if (m_cache.IsNull() || !m_cache->ReadKey())
        {
            return HasRow() ? ET_TRUE : ET_FALSE;
        }
        // The lookup relies on the key ReadKey has just read for the current outer row.
        if (const ETCorrelatedValueCache::Kept* kept = m_cache->Find())
        {
            return kept->m_values.empty() ? ET_FALSE : ET_TRUE;
        }
        // Run before BeginValues, so a subquery that raises leaves no half-made entry behind.
        const bool hasRow = HasRow();
        if (m_cache->CanKeep() && m_cache->BeginValues())
        {
            // A row is kept as one NULL.
            if (!hasRow || m_cache->AddNull())
            {
                m_cache->KeepValues(true);
            }
        }
        return hasRow ? ET_TRUE : ET_FALSE;
    }

    // Takes ownership of a cache that must not be null. Leaving it unset is how caching is turned
    // off.
    void ETExistsPredicate::SetValueCache(Support::AutoPtr<ETCorrelatedValueCache> in_cache)
    {
        VIREO_ASSERT(!in_cache.IsNull());
        m_cache = std::move(in_cache);
    }

    // Leaves the operand on its first row, or past the end when there is none; the next call
    // rewinds it again.
    bool ETExistsPredicate::HasRow()
    {
        // Rewound first, so that a correlated subquery sees the outer values
        // of this row and every evaluation starts from its first row.
        m_operand->Reset();
        const ETMoveRequest next(RUR::RUR_DIR_NEXT, EXISTS_MOVE_OFFSET);
        return m_operand->Move(next);
    }
}
}
