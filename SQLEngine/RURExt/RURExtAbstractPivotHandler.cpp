#include "SQLEngine/RURExt/RURExtAbstractPivotHandler.h"

#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AETree/Relational/AEPivot.h"
#include "SQLEngine/AETree/Value/AEAggrFunction.h"
#include "SQLEngine/AETree/Value/AECustomAggregateFn.h"
#include "SQLEngine/AETree/Value/AEPivotColumnList.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/RURExt/RURExtResultSet.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    const char PIVOT_HANDLER_SOURCE[] = "RURExt/RURExtAbstractPivotHandler";

    // Clears the handler's PIVOT on every way out of Passdown.
    class PivotOfferScope
    {
    public:
        PivotOfferScope(AEPivot*& io_pivot, AEPivot& in_pivot) : m_pivot(io_pivot)
        {
            m_pivot = &in_pivot;
        }

        ~PivotOfferScope()
        {
            m_pivot = nullptr;
        }

    private:
        PivotOfferScope(const PivotOfferScope&) = delete;
        PivotOfferScope& operator=(const PivotOfferScope&) = delete;

        AEPivot*& m_pivot;
    };
}

    RURExtAbstractPivotHandler::RURExtAbstractPivotHandler() : m_pivot(nullptr)
    {
    }

    RURExtAbstractPivotHandler::~RURExtAbstractPivotHandler()
    {
    }

    SharedPtr<RURExtResultSet> RURExtAbstractPivotHandler::Passdown(AEPivot& in_node)
    {
        PivotOfferScope scope(m_pivot, in_node);
        VIREO_ASSERT(in_node.GetAggregationList());
        if (!OfferAggregates(in_node))
        {
            return SharedPtr<RURExtResultSet>();
        }
        vireo_wstring tableName;
        in_node.GetTableName(tableName);
        if (!SetColumnReferenceList(in_node.GetColumnReferenceList()) ||
            !SetPivotColumnList(in_node.GetPivotColumnList()) || !SetGroupbyColumns(in_node.GetGroupbyColumns()) ||
            !SetPivotMeasureColumns(in_node.GetPivotMeasureColumns()) || !SetTableName(tableName))
        {
            return SharedPtr<RURExtResultSet>();
        }
        return TakeResult();
    }

    bool RURExtAbstractPivotHandler::OfferAggregates(AEPivot& in_node)
    {
        AEValueList& list = *in_node.GetAggregationList();
        for (vireo_uint32 i = 0; i < list.GetChildCount(); ++i)
        {
            AEValueExpr* item = list.GetChild(i)->GetAsValueExpr();
            if (AE_NT_VX_RENAME == item->GetNodeType())
            {
                item = item->GetAsUnaryValueExpr()->GetOperand();
            }
            bool accepted = false;
            switch (item->GetNodeType())
            {
                case AE_NT_VX_COUNTSTAR:
                    accepted = SetAggregateFn(SE_FUNCT_COUNT_STAR);
                    break;
                case AE_NT_VX_CUSTOM_AGGR_FN:
                {
                    AECustomAggregateFn* function = dynamic_cast<AECustomAggregateFn*>(item);
                    VIREO_ASSERT(function);
                    accepted = SetCustomAggregateFn(function->GetAggrFnName(), *function->GetOperand());
                    break;
                }
                case AE_NT_VX_AGGR_FN:
                {
                    AEAggrFunction* function = dynamic_cast<AEAggrFunction*>(item);
                    VIREO_ASSERT(function);
                    accepted = SetAggregateFn(function->GetFunctionID(), *function->GetOperand());
                    break;
                }
                default:
                    SE_THROW_INVALID_PT(PIVOT_HANDLER_SOURCE);
            }
            if (!accepted)
            {
                return false;
            }
        }
        return true;
    }

    bool RURExtAbstractPivotHandler::SetCustomAggregateFn(const vireo_wstring&, AEValueExpr&)
    {
        return false;
    }

    AEPivot& RURExtAbstractPivotHandler::GetPivot() const
    {
        if (nullptr == m_pivot)
        {
            SE_THROW_INVALID_OPR("GetPivot", PIVOT_HANDLER_SOURCE);
        }
        return *m_pivot;
    }
}
}
