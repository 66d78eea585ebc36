/*
 * Computes the standard deviation over distinct exact numerics: the variance base reads the values
 * and produces the variance, and the root is then taken in place at the result scale. The
 * population or sample choice is handed to the base and here affects only the log string.
 */
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETStdDevDistinctExactNumAggrFn.h"

#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETStdDevRoot.h"

namespace Vireo
{
namespace SQLEngine
{
    ETStdDevDistinctExactNumAggrFn::ETStdDevDistinctExactNumAggrFn(Support::SharedPtr<ETValueExpr> in_operand,
                                                                   const Support::SqlTypeMetadata& in_metadata,
                                                                   vireo_int16 in_resultScale,
                                                                   const std::atomic<bool>& in_isCanceled,
                                                                   RURExtExecutorContext& in_context,
                                                                   bool in_isPopulation) :
        ETVarDistinctExactNumAggrFn(std::move(in_operand), in_metadata, in_resultScale, in_isCanceled, in_context,
                                    in_isPopulation)
    {
    }

    ETStdDevDistinctExactNumAggrFn::~ETStdDevDistinctExactNumAggrFn()
    {
    }

    Support::vireo_wstring ETStdDevDistinctExactNumAggrFn::GetLogString() const
    {
        return Support::vireo_wstring(m_isPopulation ? L"ETStdDevDistinctExactNumAggrFn - Population"
                                                     : L"ETStdDevDistinctExactNumAggrFn - Sample");
    }

    bool ETStdDevDistinctExactNumAggrFn::CalculateValue(Support::ZUZExactNumericType& out_value)
    {
        // The call must be qualified, or it would recurse into this override. True means no value,
        // in which case the root is skipped.
        if (ETVarDistinctExactNumAggrFn::CalculateValue(out_value))
        {
            return true;
        }
        // The variance in out_value is overwritten by its root; a variance of 6.25 becomes 2.5.
        TakeStdDevRoot(out_value, m_resultScale);
        return false;
    }
}
}
