/*
 * Supplies MIN and MAX over binary columns by handing the variable-length base an empty collator
 * pointer. The base then orders values by their raw bytes, and a shorter value sorts before a
 * longer one it begins.
 */
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETExtremeBinaryHashAggrFn.h"

namespace Vireo
{
namespace SQLEngine
{
    ETExtremeBinaryHashAggrFn::ETExtremeBinaryHashAggrFn(SEAggrFunctionID in_functionID,
                                                         const RUR::IColumn& in_column) :
        ETExtremeVarLengthHashAggrFn(in_functionID, in_column, Support::AutoPtr<RUR::ICollator>())
    {
    }

    ETExtremeBinaryHashAggrFn::~ETExtremeBinaryHashAggrFn()
    {
    }

    Support::vireo_wstring ETExtremeBinaryHashAggrFn::GetLogString() const
    {
        return Support::vireo_wstring(L"ETExtremeBinaryHashAggrFn");
    }
}
}
