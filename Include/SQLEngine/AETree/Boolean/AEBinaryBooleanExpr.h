#ifndef VIREO_SQLENGINE_AEBINARYBOOLEANEXPR_H
#define VIREO_SQLENGINE_AEBINARYBOOLEANEXPR_H

#include "SQLEngine/AETree/AEBinaryExprT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    // The base of AND and OR: a left (child 0) and a right (child 1)
    // condition, owned.
    class AEBinaryBooleanExpr :
        public AEBinaryExprT<AEBooleanExpr, AEBooleanExpr, AEBooleanExpr, Support::AutoPtr<AEBooleanExpr>,
                             Support::AutoPtr<AEBooleanExpr>>
    {
    public:
        ~AEBinaryBooleanExpr() override;

        bool IsBinaryBooleanExpr() const override;
        AEBinaryBooleanExpr* GetAsBinaryBooleanExpr() override;
        const AEBinaryBooleanExpr* GetAsBinaryBooleanExpr() const override;

    protected:
        // A null operand raises SEInvalidArgumentException and frees the other.
        AEBinaryBooleanExpr(Support::AutoPtr<AEBooleanExpr> in_left, Support::AutoPtr<AEBooleanExpr> in_right);

        AEBinaryBooleanExpr(const AEBinaryBooleanExpr& in_other);
    };
}
}

#endif
