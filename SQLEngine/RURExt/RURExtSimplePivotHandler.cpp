#include "SQLEngine/RURExt/RURExtSimplePivotHandler.h"

#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/RURExt/RURExtColumnRef.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    RURExtSimplePivotHandler::RURExtSimplePivotHandler()
    {
    }

    RURExtSimplePivotHandler::~RURExtSimplePivotHandler()
    {
    }

    bool RURExtSimplePivotHandler::SetAggregateFn(SEAggrFunctionID in_function, AEValueExpr& in_argument)
    {
        if (AE_NT_VX_LITERAL == in_argument.GetNodeType())
        {
            return SetAggregateLiteral(in_function, *in_argument.GetAsLiteral());
        }
        RURExtColumnRef column;
        if (GetTableColRef(&in_argument, column))
        {
            return SetAggregateColumn(in_function, column.GetColumnIndex());
        }
        return false;
    }

    bool RURExtSimplePivotHandler::SetCustomAggregateFn(const vireo_wstring& in_name, AEValueExpr& in_argument)
    {
        if (AE_NT_VX_LITERAL == in_argument.GetNodeType())
        {
            return SetCustomAggregateLiteral(in_name, *in_argument.GetAsLiteral());
        }
        RURExtColumnRef column;
        if (GetTableColRef(&in_argument, column))
        {
            return SetCustomAggregateColumn(in_name, column.GetColumnIndex());
        }
        return false;
    }

    bool RURExtSimplePivotHandler::SetCustomAggregateColumn(const vireo_wstring&, vireo_uint16)
    {
        return false;
    }

    bool RURExtSimplePivotHandler::SetCustomAggregateLiteral(const vireo_wstring&, AELiteral&)
    {
        return false;
    }
}
}
