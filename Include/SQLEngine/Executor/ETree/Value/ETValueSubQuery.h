#ifndef VIREO_SQLENGINE_ETVALUESUBQUERY_H
#define VIREO_SQLENGINE_ETVALUESUBQUERY_H

#include "SQLEngine/Executor/ETree/ETUnaryExprT.h"
#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "SQLEngine/Executor/ETree/MemManager/IExecutionCache.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "Support/AutoPtr.h"
#include "Support/DataRequest.h"

namespace Vireo
{
namespace Support
{
    class SqlTypeMetadata;
}

namespace SQLEngine
{
    class ETCorrelatedValueCache;
    class MemScopeManager;

    // A scalar subquery used as a value: an operator that yields at most one
    // row of one column; none gives NULL, a second row raises
    // SESqlErrorException SE_ERR_INVALID_VALUE_SUBQUERY. Uncorrelated, it
    // runs once when the node opens and its value is kept (across Reset);
    // correlated, it runs again on every retrieval with the enclosing
    // query's current row, unless it was given a cache of its values by the
    // outer values it reads: then outer values met before give the kept
    // value, and the parts of a long value come from it. The operator is
    // open only within a fetch. An uncorrelated one kept for the execution
    // (KeepForExecution) runs at the first Open of an execution only, however
    // often a correlated sub-query around it opens it again, until the
    // statement's memory manager makes it forget the value.
    class ETValueSubQuery :
        public ETUnaryExprT<ETValueExpr, ETRelationalExpr, Support::AutoPtr<ETRelationalExpr>>,
        public IExecutionCache
    {
    public:
        // Takes the operator over (null raises SEInvalidArgumentException);
        // the metadata and the scope manager must outlive the node. A
        // correlated subquery needs the scope manager (assertion).
        ETValueSubQuery(Support::AutoPtr<ETRelationalExpr> in_operand, const Support::SqlTypeMetadata& in_metadata,
                        bool in_isCorrelated, MemScopeManager* in_scopeManager);

        ~ETValueSubQuery() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;
        ETNodeType GetNodeType() const override;
        // "ETValueSubQuery".
        Support::vireo_wstring GetLogString() const override;

        // Only while closed (assertion). Uncorrelated: fetches and validates
        // the value; correlated: deals the scope's memory. After a failure
        // the node stays closed.
        void Open() override;
        void Close() override;
        bool IsOpen() const override;
        // Only while open (assertion); the kept value survives it.
        void Reset() override;

        // Only while open (assertion).
        bool RetrieveData(Support::DataRequest& io_request) override;

        // Only for a correlated subquery (assertion); not null. The statement's
        // memory manager clears it at each execution.
        void SetValueCache(Support::AutoPtr<ETCorrelatedValueCache> in_cache);

        // Only for an uncorrelated subquery (assertion); the caller registers
        // the node with the statement's memory manager.
        void KeepForExecution();

        // The next Open runs the subquery again.
        void ForgetExecution() override;

    private:
        bool FetchValueFromCorrelatedSubquery(Support::DataRequest& io_request);
        void FetchValueFromUncorrelatedSubquery();
        // The whole value into m_result, which a correlated subquery with a
        // cache uses to compute what it keeps.
        void FetchWholeValue();
        // The value the cache gives for the current outer values, computed
        // and kept when it has none; false when it cannot serve.
        bool RetrieveThroughCache(Support::DataRequest& io_request, bool& out_hasMore);
        // A second row raises the cardinality error.
        void ValidateSQResult(const ETMoveRequest& in_moveRequest);

        // Borrowed; first, as the kept value is built from it.
        const Support::SqlTypeMetadata* m_metadata;
        // The kept value of an uncorrelated subquery, whole.
        Support::DataRequest m_result;
        MemScopeManager* m_scopeManager;
        bool m_isCorrelated;
        bool m_isOpen;
        bool m_keepsForExecution;
        // m_result holds this execution's value.
        bool m_hasValue;
        Support::AutoPtr<ETCorrelatedValueCache> m_cache;
    };
}
}

#endif
