#ifndef VIREO_SQLENGINE_ETEXTREMECHARHASHAGGRFN_H
#define VIREO_SQLENGINE_ETEXTREMECHARHASHAGGRFN_H

#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETExtremeVarLengthHashAggrFn.h"

namespace Vireo
{
namespace SQLEngine
{
    // MIN or MAX over character data, ordered by a collator of the column's
    // collation for its encoding; what the collator finds equal is a tie.
    class ETExtremeCharHashAggrFn : public ETExtremeVarLengthHashAggrFn
    {
    public:
        // The column describes the aggregate's value and must outlive it; a
        // column without a collation fails "!collation.IsNull()".
        ETExtremeCharHashAggrFn(SEAggrFunctionID in_functionID, const RUR::IColumn& in_column);

        ~ETExtremeCharHashAggrFn() override;

        // "ETExtremeCharHashAggrFn".
        Support::vireo_wstring GetLogString() const override;
    };
}
}

#endif
