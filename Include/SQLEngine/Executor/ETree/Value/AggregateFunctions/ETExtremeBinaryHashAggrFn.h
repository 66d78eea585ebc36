#ifndef VIREO_SQLENGINE_ETEXTREMEBINARYHASHAGGRFN_H
#define VIREO_SQLENGINE_ETEXTREMEBINARYHASHAGGRFN_H

#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETExtremeVarLengthHashAggrFn.h"

namespace Vireo
{
namespace SQLEngine
{
    // MIN or MAX over BINARY and VARBINARY: whole byte strings, compared
    // over their common length and then the shorter first, nothing trimmed
    // (the order the sort gives binary keys). Asks for no collation.
    class ETExtremeBinaryHashAggrFn : public ETExtremeVarLengthHashAggrFn
    {
    public:
        // The column describes the aggregate's value and must outlive it.
        ETExtremeBinaryHashAggrFn(SEAggrFunctionID in_functionID, const RUR::IColumn& in_column);

        ~ETExtremeBinaryHashAggrFn() override;

        // "ETExtremeBinaryHashAggrFn".
        Support::vireo_wstring GetLogString() const override;
    };
}
}

#endif
