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
    // EXISTS (subquery) over the owned subquery: TRUE when it has a row
    // for the current outer values, else FALSE, never UNKNOWN. Each
    // evaluation rewinds the subquery and moves it once; no column is read.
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
    };
}
}

#endif
