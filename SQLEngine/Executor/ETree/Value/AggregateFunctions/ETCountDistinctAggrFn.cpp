/*
 * Counts the distinct values of an argument by stepping through those the distinct base class
 * yields, without reading any of them. That is why one class with fixed integer template arguments
 * serves arguments of other types.
 */
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETCountDistinctAggrFn.h"

namespace Vireo
{
namespace SQLEngine
{
    ETCountDistinctAggrFn::ETCountDistinctAggrFn(Support::SharedPtr<ETValueExpr> in_operand,
                                                 const Support::SqlTypeMetadata& in_metadata,
                                                 const std::atomic<bool>& in_isCanceled,
                                                 RURExtExecutorContext& in_context) :
        ETDistinctAggregateFn<unsigned long long, unsigned long long>(std::move(in_operand), in_metadata,
                                                                      SE_FUNCT_COUNT, in_isCanceled, in_context)
    {
    }

    ETCountDistinctAggrFn::~ETCountDistinctAggrFn()
    {
    }

    Support::vireo_wstring ETCountDistinctAggrFn::GetLogString() const
    {
        return Support::vireo_wstring(L"ETCountDistinctAggrFn");
    }

    bool ETCountDistinctAggrFn::CalculateValue(unsigned long long& out_value)
    {
        // Steps only: the argument may be character or binary data.
        out_value = 0;
        while (MoveToNextDistinctValue())
        {
            ++out_value;
        }
        // Over no values the count is 0, which is still a result, so this does not return true as
        // an empty average does.
        return false;
    }
}
}
