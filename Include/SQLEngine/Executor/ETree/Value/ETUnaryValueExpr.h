#ifndef VIREO_SQLENGINE_ETUNARYVALUEEXPR_H
#define VIREO_SQLENGINE_ETUNARYVALUEEXPR_H

#include "SQLEngine/Executor/ETree/ETUnaryExprT.h"
#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    // A value node over one shared value operand, opened, closed and reset
    // with it.
    class ETUnaryValueExpr : public ETUnaryExprT<ETValueExpr, ETValueExpr, Support::SharedPtr<ETValueExpr>>
    {
    public:
        ~ETUnaryValueExpr() override;

        void Open() override;
        void Close() override;
        bool IsOpen() const override;
        void Reset() override;

    protected:
        // A null operand raises SEInvalidArgumentException.
        explicit ETUnaryValueExpr(Support::SharedPtr<ETValueExpr> in_operand);
    };
}
}

#endif
