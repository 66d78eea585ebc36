#include "SQLEngine/RURExt/RURExtSimpleAggregationHandler.h"

#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/RURExt/RURExtColumnRef.h"
#include "SQLEngine/RURExt/RURExtResultSet.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using Vireo::Support::SqlTypeMetadata;
using Vireo::Support::vireo_wstring;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    const char SIMPLE_AGGREGATION_SOURCE[] = "RURExt/RURExtSimpleAggregationHandler";

    bool IsAggregateLiteral(const AEValueExpr& in_argument)
    {
        return AE_NT_VX_LITERAL == in_argument.GetNodeType();
    }
}

    RURExtSimpleAggregationHandler::RURExtSimpleAggregationHandler()
    {
    }

    RURExtSimpleAggregationHandler::~RURExtSimpleAggregationHandler()
    {
    }

    bool RURExtSimpleAggregationHandler::SetAggregateFn(SEAggrFunctionID in_aggrFnID, AEValueExpr& in_argument,
                                                        bool in_isDistinct, const SqlTypeMetadata& in_resultType)
    {
        if (IsAggregateLiteral(in_argument))
        {
            return SetAggregateLiteral(in_aggrFnID, *in_argument.GetAsLiteral(), in_isDistinct, in_resultType);
        }
        RURExtColumnRef ref;
        if (GetTableColRef(&in_argument, ref))
        {
            return SetAggregateColumn(in_aggrFnID, ref.GetColumnIndex(), in_isDistinct, in_resultType);
        }
        return false;
    }

    bool RURExtSimpleAggregationHandler::SetAggregateFn(SEAggrFunctionID in_aggrFnID, AEValueExpr* in_argument,
                                                        bool in_isDistinct)
    {
        VIREO_ASSERT(in_argument);
        if (IsAggregateLiteral(*in_argument))
        {
            return SetAggregateLiteral(in_aggrFnID, in_argument->GetAsLiteral(), in_isDistinct);
        }
        RURExtColumnRef ref;
        if (GetTableColRef(in_argument, ref))
        {
            return SetAggregateColumn(in_aggrFnID, ref.GetColumnIndex(), in_isDistinct);
        }
        return false;
    }

    bool RURExtSimpleAggregationHandler::SetCustomAggregateFn(const vireo_wstring& in_name, AEValueExpr& in_argument,
                                                              bool in_isDistinct,
                                                              const SqlTypeMetadata& in_resultType)
    {
        if (IsAggregateLiteral(in_argument))
        {
            return SetCustomAggregateLiteral(in_name, *in_argument.GetAsLiteral(), in_isDistinct, in_resultType);
        }
        RURExtColumnRef ref;
        if (GetTableColRef(&in_argument, ref))
        {
            return SetCustomAggregateColumn(in_name, ref.GetColumnIndex(), in_isDistinct, in_resultType);
        }
        return false;
    }

    bool RURExtSimpleAggregationHandler::SetCustomAggregateFn(const vireo_wstring& in_name, AEValueExpr* in_argument,
                                                              bool in_isDistinct)
    {
        VIREO_ASSERT(in_argument);
        if (IsAggregateLiteral(*in_argument))
        {
            return SetCustomAggregateLiteral(in_name, in_argument->GetAsLiteral(), in_isDistinct);
        }
        RURExtColumnRef ref;
        if (GetTableColRef(in_argument, ref))
        {
            return SetCustomAggregateColumn(in_name, ref.GetColumnIndex(), in_isDistinct);
        }
        return false;
    }

    bool RURExtSimpleAggregationHandler::SetGroupingExpr(AEValueExpr* in_expr)
    {
        VIREO_ASSERT(in_expr);
        RURExtColumnRef ref;
        return GetTableColRef(in_expr, ref) && SetGroupingColumn(ref.GetColumnIndex());
    }

    bool RURExtSimpleAggregationHandler::SetAggregateColumn(SEAggrFunctionID in_aggrFnID, vireo_uint16 in_column,
                                                            bool in_isDistinct, const SqlTypeMetadata&)
    {
        return SetAggregateColumn(in_aggrFnID, in_column, in_isDistinct);
    }

    bool RURExtSimpleAggregationHandler::SetAggregateColumn(SEAggrFunctionID, vireo_uint16, bool)
    {
        SE_THROW_INVALID_OPR("SetAggregateColumn", SIMPLE_AGGREGATION_SOURCE);
    }

    bool RURExtSimpleAggregationHandler::SetCustomAggregateColumn(const vireo_wstring& in_name, vireo_uint16 in_column,
                                                                  bool in_isDistinct, const SqlTypeMetadata&)
    {
        return SetCustomAggregateColumn(in_name, in_column, in_isDistinct);
    }

    bool RURExtSimpleAggregationHandler::SetCustomAggregateColumn(const vireo_wstring&, vireo_uint16, bool)
    {
        return false;
    }

    bool RURExtSimpleAggregationHandler::SetAggregateLiteral(SEAggrFunctionID in_aggrFnID, AELiteral& in_literal,
                                                             bool in_isDistinct, const SqlTypeMetadata&)
    {
        return SetAggregateLiteral(in_aggrFnID, &in_literal, in_isDistinct);
    }

    bool RURExtSimpleAggregationHandler::SetAggregateLiteral(SEAggrFunctionID, AELiteral*, bool)
    {
        SE_THROW_INVALID_OPR("SetAggregateLiteral", SIMPLE_AGGREGATION_SOURCE);
    }

    bool RURExtSimpleAggregationHandler::SetCustomAggregateLiteral(const vireo_wstring& in_name, AELiteral& in_literal,
                                                                   bool in_isDistinct, const SqlTypeMetadata&)
    {
        return SetCustomAggregateLiteral(in_name, &in_literal, in_isDistinct);
    }

    bool RURExtSimpleAggregationHandler::SetCustomAggregateLiteral(const vireo_wstring&, AELiteral*, bool)
    {
        return false;
    }
}
}
