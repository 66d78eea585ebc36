#ifndef VIREO_SQLENGINE_ETJOINMATERIALIZER_H
#define VIREO_SQLENGINE_ETJOINMATERIALIZER_H

#include "Support/AutoPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AECrossJoin;
    class AEJoin;
    class ETMaterializer;
    class ETRelationalExpr;
    class IPushDownContainer;

    // Builds the execution join of one join or cross join: offers the
    // conjuncts of the condition to the operands by join type, materializes
    // the operands, and picks the algorithm: a nested loop when the inner
    // operand reads the outer row or nothing is left to evaluate, a hybrid
    // hash join on the equalities that can be hashed, else a block join
    // (in Hilbert order for an inner join where block-join files may be
    // written, else nested). Filters of the caller's container are not
    // passed through the join; they stay with the caller.
    class ETJoinMaterializer
    {
    public:
        explicit ETJoinMaterializer(ETMaterializer& in_materializer);

        // The join, which the caller owns, bound to the algebraic node. The
        // execution join always takes the operands as written (left, then
        // right). Block and hash joins are registered as memory consumers in
        // the current memory scope.
        Support::AutoPtr<ETRelationalExpr> MaterializeJoin(AEJoin* in_join, IPushDownContainer* in_container);

        Support::AutoPtr<ETRelationalExpr> MaterializeCrossJoin(AECrossJoin& in_crossJoin,
                                                                IPushDownContainer* in_container);

    private:
        ETJoinMaterializer(const ETJoinMaterializer&) = delete;
        ETJoinMaterializer& operator=(const ETJoinMaterializer&) = delete;

        ETMaterializer& m_materializer;
    };
}
}

#endif
