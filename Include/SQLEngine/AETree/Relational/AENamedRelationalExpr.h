#ifndef VIREO_SQLENGINE_AENAMEDRELATIONALEXPR_H
#define VIREO_SQLENGINE_AENAMEDRELATIONALEXPR_H

#include "SQLEngine/AETree/Relational/AERelationalExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    // A relation that column references are bound to by name (a table, a
    // derived table, a common table expression). Only its kind stands yet:
    // the names and their overrides come with the relational nodes.
    class AENamedRelationalExpr : public AERelationalExpr
    {
    public:
        ~AENamedRelationalExpr() override;

        bool IsNamed() const override;
        AENamedRelationalExpr* GetAsNamedRelationalExpr() override;
        const AENamedRelationalExpr* GetAsNamedRelationalExpr() const override;

    protected:
        AENamedRelationalExpr();
        AENamedRelationalExpr(const AENamedRelationalExpr& in_other);
    };
}
}

#endif
