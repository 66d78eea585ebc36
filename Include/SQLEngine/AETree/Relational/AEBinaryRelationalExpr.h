#ifndef VIREO_SQLENGINE_AEBINARYRELATIONALEXPR_H
#define VIREO_SQLENGINE_AEBINARYRELATIONALEXPR_H

#include "SQLEngine/AETree/AEBinaryExprT.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    // The base of the relational nodes over two relational operands (joins
    // and set operations): child 0 the left, child 1 the right. Each defines
    // how a data-needed mark reaches its operands.
    class AEBinaryRelationalExpr :
        public AEBinaryExprT<AERelationalExpr, AERelationalExpr, AERelationalExpr,
                             Support::AutoPtr<AERelationalExpr>, Support::AutoPtr<AERelationalExpr>>
    {
    public:
        ~AEBinaryRelationalExpr() override;

        bool IsBinaryRelationalExpr() const override;
        AEBinaryRelationalExpr* GetAsBinaryRelationalExpr() override;
        const AEBinaryRelationalExpr* GetAsBinaryRelationalExpr() const override;

    protected:
        AEBinaryRelationalExpr(Support::AutoPtr<AERelationalExpr> in_left,
                               Support::AutoPtr<AERelationalExpr> in_right);

        AEBinaryRelationalExpr(const AEBinaryRelationalExpr& in_other);
    };
}
}

#endif
