#ifndef VIREO_SQLENGINE_ETUNARYBOOLEANEXPR_H
#define VIREO_SQLENGINE_ETUNARYBOOLEANEXPR_H

#include "SQLEngine/Executor/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/Executor/ETree/ETUnaryExprT.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    // The base of the conditions over one owned condition (NOT): open,
    // close and reset are the operand's, and so is being open.
    class ETUnaryBooleanExpr
        : public ETUnaryExprT<ETBooleanExpr, ETBooleanExpr, Support::AutoPtr<ETBooleanExpr>>
    {
    public:
        // Deletes the operand.
        ~ETUnaryBooleanExpr() override;

        void Open() override;
        void Close() override;
        bool IsOpen() const override;
        void Reset() override;

    protected:
        // A null operand raises SEInvalidArgumentException.
        explicit ETUnaryBooleanExpr(Support::AutoPtr<ETBooleanExpr> in_operand);
    };
}
}

#endif
