#ifndef VIREO_SQLENGINE_ETEXISTSPREDICATE_H
#define VIREO_SQLENGINE_ETEXISTSPREDICATE_H

#include "SQLEngine/Executor/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/Executor/ETree/ETUnaryExprT.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class ETCorrelatedValueCache;

    // EXISTS (subquery) over the owned subquery: TRUE when it has a row
    // for the current outer values, else FALSE, never UNKNOWN. Each
    // evaluation rewinds the subquery and moves it once; no column is read.
    // Given a cache of a correlated subquery's answers by the outer values
    // it reads, outer values met before are answered from it.
    class ETExistsPredicate
        : public ETUnaryExprT<ETBooleanExpr, ETRelationalExpr, Support::AutoPtr<ETRelationalExpr>>
    {
    public:
        // A null subquery raises SEInvalidArgumentException.
        explicit ETExistsPredicate(Support::AutoPtr<ETRelationalExpr> in_subquery);

        // Deletes the subquery (it does not close it).
        ~ETExistsPredicate() override;

        // A null visitor fails the assertion "in_visitor".
        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        // "ETExistsPredicate".
        Support::vireo_wstring GetLogString() const override;

        // Forward-only with a row limit of 1: one row is all it ever asks.
        void Open() override;

        void Close() override;
        bool IsOpen() const override;
        void Reset() override;

        ETBoolean Evaluate() override;

        // Only for a correlated subquery; not null. The statement's memory
        // manager clears it at each execution.
        void SetValueCache(Support::AutoPtr<ETCorrelatedValueCache> in_cache);

    private:
        // Rewinds and moves once.
        bool HasRow();

        Support::AutoPtr<ETCorrelatedValueCache> m_cache;
    };
}
}

#endif
