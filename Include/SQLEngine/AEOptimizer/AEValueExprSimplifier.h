#ifndef VIREO_SQLENGINE_AEVALUEEXPRSIMPLIFIER_H
#define VIREO_SQLENGINE_AEVALUEEXPRSIMPLIFIER_H

#include "SQLEngine/AEOptimizer/AEOptimizer.h"

namespace Vireo
{
namespace SQLEngine
{
    // Replaces value expressions by cheaper equivalents: a COUNT over a
    // literal, which is never NULL and never fails, becomes COUNT(*) at the
    // same position of its aggregation list. COUNT(DISTINCT literal) stays,
    // as it counts at most one value per group.
    class AEValueExprSimplifier : public AEOptimizer
    {
    public:
        AEValueExprSimplifier()
        {
        }

        ~AEValueExprSimplifier() override;

        // A null statement fails the assertion.
        void Optimize(AEStatement* io_node) override;
    };
}
}

#endif
