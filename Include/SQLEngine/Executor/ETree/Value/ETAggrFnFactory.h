#ifndef VIREO_SQLENGINE_ETAGGRFNFACTORY_H
#define VIREO_SQLENGINE_ETAGGRFNFACTORY_H

#include <atomic>

#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEAggrFunction;
    class ETAggregateFn;
    class ETValueExpr;
    class RURExtExecutorContext;

    // Builds the sort-based node of a DISTINCT aggregate other than MIN and
    // MAX (those are hash aggregates), chosen by the kind and the operand's
    // SQL type and signedness.
    class ETAggrFnFactory
    {
    public:
        // A new node, the caller's, over in_operand. AVG, STDDEV and VAR
        // receive the scale of the aggregate's own result type. A call
        // without DISTINCT, a MIN, a MAX or an unknown kind fails the
        // assertion; an operand type the kind cannot take raises
        // "InvalidArgument" before anything is allocated. The flag and the
        // context go to the node's store of distinct values and must outlive
        // the node.
        static ETAggregateFn* MakeNewAggrFn(const AEAggrFunction& in_aggrFn, Support::SharedPtr<ETValueExpr> in_operand,
                                            const std::atomic<bool>& in_isCanceled,
                                            RURExtExecutorContext& in_context);
    };
}
}

#endif
