#ifndef VIREO_SQLENGINE_ETVARDISTINCTEXACTNUMAGGRFN_H
#define VIREO_SQLENGINE_ETVARDISTINCTEXACTNUMAGGRFN_H

#include "SQLEngine/Executor/ETree/Value/ETDistinctAggregateFn.h"

namespace Vireo
{
namespace SQLEngine
{
    // VAR(DISTINCT x) and VAR_POP(DISTINCT x) over NUMERIC and DECIMAL in
    // the sort-based design: exact sums of the distinct values and of their
    // squares, the variance formed from them and rounded half away from zero
    // to the result scale. NULL as for the double form. The STDDEV DISTINCT
    // node derives from it.
    class ETVarDistinctExactNumAggrFn :
        public ETDistinctAggregateFn<Support::ZUZExactNumericType, Support::ZUZExactNumericType>
    {
    public:
        // The metadata and the cancellation flag must outlive the node.
        // in_isPopulation: VAR_POP rather than VAR.
        ETVarDistinctExactNumAggrFn(Support::SharedPtr<ETValueExpr> in_operand,
                                    const Support::SqlTypeMetadata& in_metadata, vireo_int16 in_resultScale,
                                    const std::atomic<bool>& in_isCanceled, RURExtExecutorContext& in_context,
                                    bool in_isPopulation);

        ~ETVarDistinctExactNumAggrFn() override;

        // "ETVarDistinctExactNumAggrFn - Population" or "... - Sample".
        Support::vireo_wstring GetLogString() const override;

        // The base's, into a NUMERIC or DECIMAL output (HY004 otherwise,
        // before anything is written).
        bool RetrieveData(Support::DataRequest& io_request) override;

    protected:
        bool CalculateValue(Support::ZUZExactNumericType& out_value) override;

        vireo_int16 m_resultScale;
        bool m_isPopulation;
    };
}
}

#endif
