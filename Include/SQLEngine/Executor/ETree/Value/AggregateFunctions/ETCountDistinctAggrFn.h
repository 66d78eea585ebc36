#ifndef VIREO_SQLENGINE_ETCOUNTDISTINCTAGGRFN_H
#define VIREO_SQLENGINE_ETCOUNTDISTINCTAGGRFN_H

#include "SQLEngine/Executor/ETree/Value/ETDistinctAggregateFn.h"

namespace Vireo
{
namespace SQLEngine
{
    // COUNT(DISTINCT x) over an argument of any type the sort can order: the
    // number of distinct non-NULL values, 0 for none, never NULL. Also
    // stands for a COUNT(*) that carries DISTINCT, as kind SE_FUNCT_COUNT.
    class ETCountDistinctAggrFn : public ETDistinctAggregateFn<unsigned long long, unsigned long long>
    {
    public:
        ETCountDistinctAggrFn(Support::SharedPtr<ETValueExpr> in_operand, const Support::SqlTypeMetadata& in_metadata,
                              const std::atomic<bool>& in_isCanceled, RURExtExecutorContext& in_context);

        ~ETCountDistinctAggrFn() override;

        // "ETCountDistinctAggrFn".
        Support::vireo_wstring GetLogString() const override;

    protected:
        bool CalculateValue(unsigned long long& out_value) override;
    };
}
}

#endif
