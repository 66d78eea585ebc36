#ifndef VIREO_SQLENGINE_ETHASHAGGRFNFACTORY_H
#define VIREO_SQLENGINE_ETHASHAGGRFNFACTORY_H

#include <atomic>

#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEAggrFunction;
    class ETHashAggrFnWrapper;
    class ETValueExpr;
    class RURExtExecutorContext;

    // Builds the hash aggregate of an aggregate call (every call but the
    // DISTINCT forms of AVG, COUNT, STDDEV, SUM and VAR, which are sorted),
    // chosen by the kind and the operand's SQL type and signedness.
    class ETHashAggrFnFactory
    {
    public:
        // A new wrapper, the caller's, whose updater reads in_operand. An
        // operand type the kind cannot take raises "InvalidArgument" before
        // anything is allocated; nothing is left behind when a constructor
        // fails. The flag and the context are not read.
        static ETHashAggrFnWrapper* MakeNewHashAggrFnWrapper(const AEAggrFunction& in_aggrFn,
                                                             Support::SharedPtr<ETValueExpr> in_operand,
                                                             const std::atomic<bool>& in_isCanceled,
                                                             RURExtExecutorContext& in_context);
    };
}
}

#endif
