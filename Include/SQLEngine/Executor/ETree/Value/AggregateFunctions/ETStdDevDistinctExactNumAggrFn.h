#ifndef VIREO_SQLENGINE_ETSTDDEVDISTINCTEXACTNUMAGGRFN_H
#define VIREO_SQLENGINE_ETSTDDEVDISTINCTEXACTNUMAGGRFN_H

#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETVarDistinctExactNumAggrFn.h"

namespace Vireo
{
namespace SQLEngine
{
    // STDDEV(DISTINCT x) and STDDEV_POP(DISTINCT x) over NUMERIC and
    // DECIMAL: the root of the exact VAR DISTINCT, taken in double, with at
    // most 17 significant digits.
    class ETStdDevDistinctExactNumAggrFn : public ETVarDistinctExactNumAggrFn
    {
    public:
        // The VAR DISTINCT node's arguments, unchanged.
        ETStdDevDistinctExactNumAggrFn(Support::SharedPtr<ETValueExpr> in_operand,
                                       const Support::SqlTypeMetadata& in_metadata, vireo_int16 in_resultScale,
                                       const std::atomic<bool>& in_isCanceled, RURExtExecutorContext& in_context,
                                       bool in_isPopulation);

        ~ETStdDevDistinctExactNumAggrFn() override;

        // "ETStdDevDistinctExactNumAggrFn - Population" or "... - Sample".
        Support::vireo_wstring GetLogString() const override;

    protected:
        bool CalculateValue(Support::ZUZExactNumericType& out_value) override;
    };
}
}

#endif
