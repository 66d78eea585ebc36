/*
 * Delivers the single value of a scalar subquery, with NULL for no row and an error for more than
 * one. An uncorrelated subquery runs once in Open, which stores the value in m_result, and
 * RetrieveData serves it from there. A correlated one only allocates its memory scope in Open and
 * runs during RetrieveData, where an optional cache can answer for a key already seen.
 * KeepForExecution lets an uncorrelated value outlast Close, until ForgetExecution drops it.
 */
#include "SQLEngine/Executor/ETree/Value/ETValueSubQuery.h"

#include <utility>

#include "RUR/IResult.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/MemManager/MemScopeManager.h"
#include "SQLEngine/Executor/ETree/SatisfyWith.h"
#include "SQLEngine/Executor/ETree/Value/ETCorrelatedValueCache.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/SqlData.h"
#include "Support/Vireo.h"
#include "vireotrace.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        // Function-local constants: built on first use, never dynamically
        // initialised at load. At most two rows are ever read.
        const ETMoveRequest& MoveNextRequest()
        {
            static const ETMoveRequest s_moveNextRequest(RUR::RUR_DIR_NEXT, 0);
            return s_moveNextRequest;
        }

        const ETRelationalExpr::Context& OpenContext()
        {
            // Two rows and not one, since ValidateSQResult has to be able to see a surplus row.
            static const ETRelationalExpr::Context s_openContext(RUR::RUR_FORWARD_ONLY, 2);
            return s_openContext;
        }
    }

    ETValueSubQuery::ETValueSubQuery(AutoPtr<ETRelationalExpr> in_operand, const SqlTypeMetadata& in_metadata,
                                     bool in_isCorrelated, MemScopeManager* in_scopeManager) :
        ETUnaryExprT(std::move(in_operand)),
        m_metadata(&in_metadata),
        m_result(*m_metadata, true),
        m_scopeManager(in_scopeManager),
        m_isCorrelated(in_isCorrelated),
        m_isOpen(false),
        m_keepsForExecution(false),
        m_hasValue(false)
    {
        m_result.SetMaxSize(RUR::IResult::RETRIEVE_ALL_DATA);
        if (m_isCorrelated)
        {
            VIREO_ASSERT(m_scopeManager);
            // Opened and closed once per retrieval.
            m_operand->SetCanReopenAfterClose();
        }
    }

    ETValueSubQuery::~ETValueSubQuery()
    {
    }

    void ETValueSubQuery::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT(in_visitor);
        in_visitor->VisitValueSubQuery(this);
    }

    ETNodeType ETValueSubQuery::GetNodeType() const
    {
        return ET_NT_VALUE_SUBQUERY;
    }

    vireo_wstring ETValueSubQuery::GetLogString() const
    {
        return vireo_wstring(L"ETValueSubQuery");
    }

    void ETValueSubQuery::Open()
    {
        VIREO_ASSERT(!m_isOpen);
        if (m_isCorrelated)
        {
            m_scopeManager->Allocate();
        }
        else if (!m_hasValue)
        {
            FetchValueFromUncorrelatedSubquery();
            // Set only after the fetch has succeeded, so a subquery that raised an error runs
            // again on the next Open. The same holds for m_isOpen below, which stays false when
            // Open throws.
            m_hasValue = m_keepsForExecution;
        }
        m_isOpen = true;
    }

    void ETValueSubQuery::Close()
    {
        if (!m_isOpen)
        {
            return;
        }
        // A correlated operand is closed at the end of each retrieval, so there is nothing left to
        // close here.
        if (!m_isCorrelated)
        {
            m_operand->Close();
        }
        m_isOpen = false;
    }

    bool ETValueSubQuery::IsOpen() const
    {
        return m_isOpen;
    }

    // Nothing has to be rewound: a correlated subquery finds its value again at each retrieval,
    // and an uncorrelated value stays the same.
    void ETValueSubQuery::Reset()
    {
        VIREO_ASSERT(m_isOpen);
    }

    bool ETValueSubQuery::RetrieveData(DataRequest& io_request)
    {
        VIREO_ASSERT(m_isOpen);
        if (m_isCorrelated)
        {
            bool hasMore = false;
            // A false result from RetrieveThroughCache means that the cache could not answer, not
            // that the data has ended; the subquery then runs directly.
            if (!m_cache.IsNull() && RetrieveThroughCache(io_request, hasMore))
            {
                return hasMore;
            }
            return FetchValueFromCorrelatedSubquery(io_request);
        }
        return SatisfyWith(io_request, *m_result.GetSqlData());
    }

    void ETValueSubQuery::SetValueCache(AutoPtr<ETCorrelatedValueCache> in_cache)
    {
        VIREO_ASSERT(m_isCorrelated);
        VIREO_ASSERT(!in_cache.IsNull());
        m_cache = std::move(in_cache);
    }

    void ETValueSubQuery::KeepForExecution()
    {
        VIREO_ASSERT(!m_isCorrelated);
        m_keepsForExecution = true;
    }

    void ETValueSubQuery::ForgetExecution()
    {
        m_hasValue = false;
    }

    // Returns whether the request was answered. out_hasMore is set only in that case, and it tells
    // the caller whether a part of the value is still to come.
    bool ETValueSubQuery::RetrieveThroughCache(DataRequest& io_request, bool& out_hasMore)
    {
        if (!m_cache->ReadKey())
        {
            return false;
        }
        SqlData& value = *io_request.GetSqlData();
        if (const ETCorrelatedValueCache::Kept* kept = m_cache->Find())
        {
            VIREO_ASSERT(1 == kept->m_values.size());
            const ETCorrelatedValueCache::Value& one = kept->m_values.front();
            // A kept NULL is an answer as well: the flag is set, no bytes are copied and
            // out_hasMore becomes false.
            value.SetNull(one.m_isNull);
            out_hasMore = !one.m_isNull &&
                          SatisfyWith(io_request, one.m_bytes.data(), static_cast<vireo_uint32>(one.m_bytes.size()));
            return true;
        }
        // Checked before the fetch, so that a value which cannot be kept goes straight into the
        // caller's request and not through m_result.
        if (!m_cache->CanKeep())
        {
            return false;
        }
        // The caller may be asking for only a piece of the value, but the cache needs all of it,
        // so the fetch goes into m_result, which has no size limit. If the subquery raises an
        // error, nothing is kept.
        FetchWholeValue();
        m_cache->Keep(*m_result.GetSqlData());
        out_hasMore = SatisfyWith(io_request, *m_result.GetSqlData());
        return true;
    }

    // Runs the subquery straight into the caller's request. A value read in several pieces runs it
    // again for each piece, with the request's offset selecting the part.
    bool ETValueSubQuery::FetchValueFromCorrelatedSubquery(DataRequest& io_request)
    {
        m_operand->Open(OpenContext());
        try
        {
            ETRelationalExpr::Closer closer(*m_operand);
            SqlData& value = *io_request.GetSqlData();
            if (!m_operand->Move(MoveNextRequest()))
            {
                value.SetNull(true);
                return false;
            }
            value.SetNull(false);
            const bool result = m_operand->RetrieveData(0, io_request);
            // The row check comes after the value has been read, because it moves the operand off
            // the first row.
            ValidateSQResult(MoveNextRequest());
            return result;
        }
        catch (...)
        {
            VIREO_TRACE(1, "%s", "Rethrowing current exception");
            throw;
        }
    }

    void ETValueSubQuery::FetchValueFromUncorrelatedSubquery()
    {
        FetchWholeValue();
    }

    void ETValueSubQuery::FetchWholeValue()
    {
        m_operand->Open(OpenContext());
        try
        {
            ETRelationalExpr::Closer closer(*m_operand);
            SqlData& value = *m_result.GetSqlData();
            if (!m_operand->Move(MoveNextRequest()))
            {
                value.SetNull(true);
                return;
            }
            // m_result is reused, so the NULL flag of an earlier run has to be cleared before new
            // data is read.
            value.SetNull(false);
            VIREO_ASSERT(!m_operand->RetrieveData(0, m_result));
            ValidateSQResult(MoveNextRequest());
        }
        catch (...)
        {
            VIREO_TRACE(1, "%s", "Rethrowing current exception");
            throw;
        }
    }

    // Expects to be called while the operand stands on its first row; if a further move succeeds,
    // the subquery has returned more than one row.
    void ETValueSubQuery::ValidateSQResult(const ETMoveRequest& in_moveRequest)
    {
        if (m_operand->Move(in_moveRequest))
        {
            SETHROW(SESqlErrorException(SE_ERR_INVALID_VALUE_SUBQUERY));
        }
    }
}
}
