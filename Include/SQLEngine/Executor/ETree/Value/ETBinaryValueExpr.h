#ifndef VIREO_SQLENGINE_ETBINARYVALUEEXPR_H
#define VIREO_SQLENGINE_ETBINARYVALUEEXPR_H

#include "SQLEngine/Executor/ETree/ETBinaryExprT.h"
#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    // A value node over two shared value operands (children 0 and 1),
    // opened, closed and reset with them, left first.
    class ETBinaryValueExpr : public ETBinaryExprT<ETValueExpr, ETValueExpr, ETValueExpr, Support::SharedPtr<ETValueExpr>,
                                                   Support::SharedPtr<ETValueExpr>>
    {
    public:
        ~ETBinaryValueExpr() override;

        void Open() override;
        void Close() override;
        // The right operand is asked only when the left one is open.
        bool IsOpen() const override;
        void Reset() override;

    protected:
        // A null operand raises SEInvalidArgumentException; the other is
        // released.
        ETBinaryValueExpr(Support::SharedPtr<ETValueExpr> in_left, Support::SharedPtr<ETValueExpr> in_right);
    };
}
}

#endif
