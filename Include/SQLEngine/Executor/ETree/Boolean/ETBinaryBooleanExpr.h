#ifndef VIREO_SQLENGINE_ETBINARYBOOLEANEXPR_H
#define VIREO_SQLENGINE_ETBINARYBOOLEANEXPR_H

#include "SQLEngine/Executor/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/Executor/ETree/ETBinaryExprT.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    // The base of AND and OR: two owned boolean operands, opened, closed and
    // reset together. A half-opened node (left open, right failed) closes its
    // left operand again, so it is never left half open.
    class ETBinaryBooleanExpr
        : public ETBinaryExprT<ETBooleanExpr, ETBooleanExpr, ETBooleanExpr, Support::AutoPtr<ETBooleanExpr>,
                               Support::AutoPtr<ETBooleanExpr>>
    {
    public:
        ~ETBinaryBooleanExpr() override;

        // Left, then right; when the right one fails the left one is closed
        // again and the exception rethrown.
        void Open() override;

        // Nothing unless both operands are open; then left, then right.
        void Close() override;

        // The right operand is asked only when the left one is open.
        bool IsOpen() const override;

        // Left, then right.
        void Reset() override;

    protected:
        // A null operand raises SEInvalidArgumentException; the other is
        // deleted.
        ETBinaryBooleanExpr(Support::AutoPtr<ETBooleanExpr> in_left, Support::AutoPtr<ETBooleanExpr> in_right);
    };
}
}

#endif
