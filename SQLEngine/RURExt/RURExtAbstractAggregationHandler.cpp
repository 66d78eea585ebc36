#include "SQLEngine/RURExt/RURExtAbstractAggregationHandler.h"

#include "SQLEngine/AETree/Relational/AEAggregate.h"
#include "SQLEngine/AETree/Value/AEAggrFunction.h"
#include "SQLEngine/AETree/Value/AECustomAggregateFn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/RURExt/RURExtResultSet.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SELogicErrorException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using Vireo::Support::SharedPtr;
using Vireo::Support::SqlTypeMetadata;
using Vireo::Support::vireo_wstring;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    const char ABSTRACT_AGGREGATION_SOURCE[] = "RURExt/RURExtAbstractAggregationHandler";
}

    RURExtAbstractAggregationHandler::RURExtAbstractAggregationHandler()
    {
    }

    RURExtAbstractAggregationHandler::~RURExtAbstractAggregationHandler()
    {
    }

    SharedPtr<RURExtResultSet> RURExtAbstractAggregationHandler::Passdown(AEAggregate* in_node)
    {
        VIREO_ASSERT(in_node);
        AEValueList* items = in_node->GetAggregationList();
        VIREO_ASSERT(items);
        const vireo_uint32 count = items->GetChildCount();
        for (vireo_uint32 i = 0; i < count; ++i)
        {
            AEValueExpr* item = items->GetChild(i)->GetAsValueExpr();
            bool accepted = false;
            switch (item->GetNodeType())
            {
                case AE_NT_VX_COUNTSTAR:
                {
                    VIREO_ASSERT(in_node->GetOperand());
                    if (AE_NT_RX_TABLE != in_node->GetOperand()->GetNodeType())
                    {
                        SE_THROW_LOGIC_ERROR(ABSTRACT_AGGREGATION_SOURCE);
                    }
                    accepted = SetAggregateFn(SE_FUNCT_COUNT_STAR, *item->GetMetadata());
                    break;
                }
                case AE_NT_VX_CUSTOM_AGGR_FN:
                {
                    AECustomAggregateFn* function = item->GetAsCustomAggregateFn();
                    VIREO_ASSERT(function);
                    accepted = SetCustomAggregateFn(function->GetAggrFnName(), *function->GetOperand(),
                                                    SE_SET_QUANTIFIER_DISTINCT == function->GetSetQuantifier(),
                                                    *function->GetMetadata());
                    break;
                }
                case AE_NT_VX_AGGR_FN:
                {
                    AEAggrFunction* function = item->GetAsAggrFunction();
                    VIREO_ASSERT(function);
                    accepted = SetAggregateFn(function->GetFunctionID(), *function->GetOperand(),
                                              SE_SET_QUANTIFIER_DISTINCT == function->GetSetQuantifier(), *function->GetMetadata());
                    break;
                }
                default:
                {
                    if (!in_node->HasGroupingList())
                    {
                        SE_THROW_LOGIC_ERROR(ABSTRACT_AGGREGATION_SOURCE);
                    }
                    accepted = SetGroupingExpr(item);
                    break;
                }
            }
            if (!accepted)
            {
                return SharedPtr<RURExtResultSet>();
            }
        }
        return TakeResult();
    }

    bool RURExtAbstractAggregationHandler::SetAggregateFn(SEAggrFunctionID in_aggrFnID, AEValueExpr& in_argument,
                                                          bool in_isDistinct, const SqlTypeMetadata&)
    {
        return SetAggregateFn(in_aggrFnID, &in_argument, in_isDistinct);
    }

    bool RURExtAbstractAggregationHandler::SetAggregateFn(SEAggrFunctionID, AEValueExpr*, bool)
    {
        SE_THROW_INVALID_OPR("SetAggregateFn", ABSTRACT_AGGREGATION_SOURCE);
    }

    bool RURExtAbstractAggregationHandler::SetAggregateFn(SEAggrFunctionID in_aggrFnID, const SqlTypeMetadata&)
    {
        return SetAggregateFn(in_aggrFnID);
    }

    bool RURExtAbstractAggregationHandler::SetAggregateFn(SEAggrFunctionID)
    {
        SE_THROW_INVALID_OPR("SetAggregateFn", ABSTRACT_AGGREGATION_SOURCE);
    }

    bool RURExtAbstractAggregationHandler::SetCustomAggregateFn(const vireo_wstring& in_name, AEValueExpr& in_argument,
                                                                bool in_isDistinct, const SqlTypeMetadata&)
    {
        return SetCustomAggregateFn(in_name, &in_argument, in_isDistinct);
    }

    bool RURExtAbstractAggregationHandler::SetCustomAggregateFn(const vireo_wstring&, AEValueExpr*, bool)
    {
        return false;
    }
}
}
