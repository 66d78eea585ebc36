#ifndef VIREO_SQLENGINE_ETCACHEDVALUEEXPR_H
#define VIREO_SQLENGINE_ETCACHEDVALUEEXPR_H

#include <cstddef>
#include <optional>

#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "Support/DataRequest.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    // Evaluates its operand once and serves repeated retrievals of the same
    // value from what it kept, piece by piece for long character and binary
    // values: the cache holds what the last request to the operand returned,
    // in the type the caller asked for. The owner clears the cache whenever
    // the operand's value may have changed, also after an operand error
    // during a refill, which leaves the cache undefined. Visitors and the
    // parameter and column down-casts see the operand.
    class ETCachedValueExpr : public ETValueExpr
    {
    public:
        // The operand must not be null.
        explicit ETCachedValueExpr(Support::SharedPtr<ETValueExpr> in_operand);

        ~ETCachedValueExpr() override;

        // The operand's AcceptVisitor: the cache is invisible to visitors.
        void AcceptVisitor(ETNodeVisitor* in_visitor) override;
        ETNodeType GetNodeType() const override;
        vireo_uint32 GetChildCount() const override;
        // 0 is the operand; another index raises SEInvalidArgumentException.
        ETNode* GetChild(vireo_uint32 in_index) override;
        // "ETCachedValueExpr".
        Support::vireo_wstring GetLogString() const override;

        // The operand's; a valid cache survives Open and Close.
        void Open() override;
        void Close() override;
        bool IsOpen() const override;
        // Clears the cache, then resets the operand.
        void Reset() override;

        bool RetrieveData(Support::DataRequest& io_dataRequest) override;

        ETParameter* GetAsParameter() override;
        const ETParameter* GetAsParameter() const override;
        ETColumnRef* GetAsColumnRef() override;
        const ETColumnRef* GetAsColumnRef() const override;

        // The next retrieval asks the operand again.
        void ClearCache()
        {
            m_isCacheValid = false;
        }

    private:
        bool NeedToRefreshCache(const Support::DataRequest& in_dataRequest) const;
        void RefreshCache(const Support::DataRequest& in_dataRequest);
        bool RetrieveFromCache(Support::DataRequest& io_dataRequest) const;

        // Empty until the first refill (a request always has a holder);
        // rebuilt in place by every later one.
        std::optional<Support::DataRequest> m_data;
        bool m_isCacheValid;
        bool m_hasMoreData;
        // Where the cached piece starts in the value; meaningful while the
        // cache is valid.
        ptrdiff_t m_lastRetrievedOffset;
        Support::SharedPtr<ETValueExpr> m_operand;
    };
}
}

#endif
