#ifndef VIREO_SQLENGINE_ETNULLPREDICATE_H
#define VIREO_SQLENGINE_ETNULLPREDICATE_H

#include "SQLEngine/Executor/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/Executor/ETree/ETUnaryExprT.h"
#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "Support/DataRequest.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    // IS NULL of one shared value operand: TRUE or FALSE, never UNKNOWN.
    // With in_emptyIsNull a value of length 0 counts as NULL too; a
    // fixed-length value keeps its length, so it is never taken as empty.
    class ETNullPredicate
        : public ETUnaryExprT<ETBooleanExpr, ETValueExpr, Support::SharedPtr<ETValueExpr>>
    {
    public:
        // A null operand raises SEInvalidArgumentException before the buffer
        // is made; a buffer that cannot be made releases the operand and
        // propagates.
        ETNullPredicate(const Support::SqlTypeMetadata& in_metadata, Support::SharedPtr<ETValueExpr> in_operand,
                        bool in_emptyIsNull);

        // Destroys the buffer, then releases the operand.
        ~ETNullPredicate() override;

        // A null visitor fails the assertion "in_visitor".
        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        // "ETNullPredicate".
        Support::vireo_wstring GetLogString() const override;

        void Open() override;
        void Close() override;
        bool IsOpen() const override;
        void Reset() override;

        ETBoolean Evaluate() override;

    private:
        Support::DataRequest m_request;
        Support::SqlData* m_value;
        bool m_emptyIsNull;
    };
}
}

#endif
