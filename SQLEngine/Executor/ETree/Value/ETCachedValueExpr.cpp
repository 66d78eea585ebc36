/*
 * Keeps the last piece retrieved from an operand, so that repeated or continued reads need not
 * evaluate it again. RetrieveData first decides whether the cached piece covers the request,
 * refills it from the operand if not, and then copies out of the cache in either case. The cached
 * piece is described by its start offset, its length and whether the operand has more data behind
 * it. Reset drops the cache together with the operand's state.
 */
#include "SQLEngine/Executor/ETree/Value/ETCachedValueExpr.h"

#include <cstring>
#include <utility>

#include "RUR/IResult.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETCachedValueExpr::ETCachedValueExpr(SharedPtr<ETValueExpr> in_operand) :
        m_isCacheValid(false), m_hasMoreData(false), m_lastRetrievedOffset(0), m_operand(std::move(in_operand))
    {
    }

    ETCachedValueExpr::~ETCachedValueExpr()
    {
    }

    void ETCachedValueExpr::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        // The visitor is passed to the operand, so it sees the operand's kind of node and not this
        // wrapper, although GetNodeType reports the wrapper's own type.
        m_operand->AcceptVisitor(in_visitor);
    }

    ETNodeType ETCachedValueExpr::GetNodeType() const
    {
        return ET_NT_CACHED_VALUE_EXPR;
    }

    vireo_uint32 ETCachedValueExpr::GetChildCount() const
    {
        return 1;
    }

    ETNode* ETCachedValueExpr::GetChild(vireo_uint32 in_index)
    {
        if (0 != in_index)
        {
            SE_THROW_INVALID_ARG("Executor/ETree/Value/ETCachedValueExpr");
        }
        return m_operand.Get();
    }

    vireo_wstring ETCachedValueExpr::GetLogString() const
    {
        return vireo_wstring(L"ETCachedValueExpr");
    }

    void ETCachedValueExpr::Open()
    {
        m_operand->Open();
    }

    void ETCachedValueExpr::Close()
    {
        m_operand->Close();
    }

    bool ETCachedValueExpr::IsOpen() const
    {
        return m_operand->IsOpen();
    }

    void ETCachedValueExpr::Reset()
    {
        // The cache has to go along with the operand's state; otherwise the next read could be
        // answered with the value from before the reset.
        ClearCache();
        m_operand->Reset();
    }

    bool ETCachedValueExpr::RetrieveData(DataRequest& io_dataRequest)
    {
        if (NeedToRefreshCache(io_dataRequest))
        {
            RefreshCache(io_dataRequest);
        }
        return RetrieveFromCache(io_dataRequest);
    }

    // This and the lookups below see through the cache, so a caller testing for a parameter or a
    // column gets the same answer as from the bare operand.
    ETParameter* ETCachedValueExpr::GetAsParameter()
    {
        return m_operand->GetAsParameter();
    }

    const ETParameter* ETCachedValueExpr::GetAsParameter() const
    {
        return m_operand->GetAsParameter();
    }

    ETColumnRef* ETCachedValueExpr::GetAsColumnRef()
    {
        return m_operand->GetAsColumnRef();
    }

    const ETColumnRef* ETCachedValueExpr::GetAsColumnRef() const
    {
        return m_operand->GetAsColumnRef();
    }

    bool ETCachedValueExpr::NeedToRefreshCache(const DataRequest& in_dataRequest) const
    {
        if (!m_isCacheValid)
        {
            return true;
        }
        const ptrdiff_t offset = in_dataRequest.GetOffset();
        if (offset < m_lastRetrievedOffset)
        {
            // The cache holds nothing before its start offset, so going back means asking the
            // operand again.
            return true;
        }
        if (RUR::IResult::RETRIEVE_ALL_DATA == in_dataRequest.GetMaxSize())
        {
            // A request for everything is covered if the cached piece reaches the end of the
            // value; if more lies behind it, the operand must be read again from the requested
            // offset.
            return m_hasMoreData;
        }
        if (!m_hasMoreData)
        {
            // The cached piece runs to the end of the value, so it can answer whatever size is
            // asked for, if need be with fewer bytes.
            return false;
        }
        // Bytes the cache can still give from the requested offset on. With 50 bytes cached from
        // offset 100, a request at 120 finds 100 + 50 - 120 = 30: a maximum of 30 is served from
        // the cache, one of 40 causes a refill. An offset behind the cached piece gives a negative
        // number and so a refill too.
        const ptrdiff_t available =
            m_lastRetrievedOffset + static_cast<ptrdiff_t>(m_data->GetSqlData()->GetLength()) - offset;
        return available < static_cast<ptrdiff_t>(in_dataRequest.GetMaxSize());
    }

    void ETCachedValueExpr::RefreshCache(const DataRequest& in_dataRequest)
    {
        // Invalid until the operand answered: a failed refill is never
        // served.
        m_isCacheValid = false;
        // A fresh holder each time: the cache always has the caller's type.
        const SqlTypeMetadata& metadata = *in_dataRequest.GetSqlData()->GetMetadata();
        if (m_data)
        {
            m_data->CreateSqlData(metadata, true);
        }
        else
        {
            m_data.emplace(metadata, true);
        }
        m_data->GetSqlData()->SetNull(false);
        m_data->GetSqlData()->SetLength(0);
        m_data->SetMaxSize(in_dataRequest.GetMaxSize());
        m_data->SetOffset(in_dataRequest.GetOffset());
        // The operand gets the caller's offset and maximum, so the cache holds just the requested
        // piece and not the whole value.
        m_hasMoreData = m_operand->RetrieveData(*m_data);
        // Offset and validity are set after the operand has answered, so they describe data that
        // is really in the holder.
        m_lastRetrievedOffset = in_dataRequest.GetOffset();
        m_isCacheValid = true;
    }

    bool ETCachedValueExpr::RetrieveFromCache(DataRequest& io_dataRequest) const
    {
        SqlData& cached = *m_data->GetSqlData();
        SqlData& target = *io_dataRequest.GetSqlData();
        if (cached.IsNull())
        {
            target.SetNull(true);
            // A null has no bytes to copy and nothing that could follow.
            return false;
        }
        VIREO_ASSERT(io_dataRequest.GetOffset() >= m_lastRetrievedOffset);
        const ptrdiff_t offsetDifference = io_dataRequest.GetOffset() - m_lastRetrievedOffset;
        VIREO_ASSERT(offsetDifference <= static_cast<ptrdiff_t>(m_data->GetSqlData()->GetLength()));
        // What is left of the cached piece behind the requested offset. With 50 bytes cached from
        // offset 100 and a request at 110 for at most 16, the difference is 10 and 40 remain; 16
        // are copied and the result is true.
        const ptrdiff_t remaining = static_cast<ptrdiff_t>(cached.GetLength()) - offsetDifference;
        ptrdiff_t copySize = remaining;
        bool result = m_hasMoreData;
        if ((RUR::IResult::RETRIEVE_ALL_DATA != io_dataRequest.GetMaxSize()) &&
            (remaining > static_cast<ptrdiff_t>(io_dataRequest.GetMaxSize())))
        {
            copySize = io_dataRequest.GetMaxSize();
            // The caller's limit cuts the copy short, so more data remains even if the operand
            // itself is exhausted.
            result = true;
        }
        VIREO_ASSERT((copySize + offsetDifference) <= static_cast<ptrdiff_t>(m_data->GetSqlData()->GetLength()));
        // The length is set before the target's buffer is fetched, so that the copy goes to the
        // buffer belonging to that length.
        target.SetLength(static_cast<vireo_uint32>(copySize));
        std::memcpy(target.GetBuffer(), static_cast<const unsigned char*>(cached.GetBuffer()) + offsetDifference,
                    static_cast<size_t>(copySize));
        return result;
    }
}
}
