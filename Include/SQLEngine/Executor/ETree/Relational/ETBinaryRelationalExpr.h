#ifndef VIREO_SQLENGINE_ETBINARYRELATIONALEXPR_H
#define VIREO_SQLENGINE_ETBINARYRELATIONALEXPR_H

#include "SQLEngine/Executor/ETree/ETBinaryExprT.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    // The base of operators with two relational inputs (joins, UNION ALL),
    // both owned and never null; the operators give the behaviour.
    class ETBinaryRelationalExpr
        : public ETBinaryExprT<ETRelationalExpr, ETRelationalExpr, ETRelationalExpr,
                               Support::AutoPtr<ETRelationalExpr>, Support::AutoPtr<ETRelationalExpr>>
    {
    public:
        ~ETBinaryRelationalExpr() override;

    protected:
        // A null input raises SEInvalidArgumentException; the other is deleted.
        ETBinaryRelationalExpr(Support::AutoPtr<ETRelationalExpr> in_left,
                               Support::AutoPtr<ETRelationalExpr> in_right);
    };
}
}

#endif
