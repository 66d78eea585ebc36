#ifndef VIREO_SQLENGINE_RUREXTABSTRACTPIVOTHANDLER_H
#define VIREO_SQLENGINE_RUREXTABSTRACTPIVOTHANDLER_H

#include "SQLEngine/RURExt/IPivotHandler.h"
#include "SQLEngine/SEDefs.h"
#include "Support/SharedPtr.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace RUR
{
    class RURResultSetColumns;
}

namespace SQLEngine
{
    class AEPivotColumnList;
    class AEValueExpr;
    class AEValueList;

    // The base of a data store's PIVOT handler: it offers the PIVOT part by
    // part (the aggregates in order, then the FOR columns, the IN entries,
    // the implied GROUP BY columns, the measure columns and the name) and
    // asks for the result only when every part was accepted. A refused part
    // ends the offer with null.
    class RURExtAbstractPivotHandler : public IPivotHandler
    {
    public:
        ~RURExtAbstractPivotHandler() override;

        // An aggregation item that is no aggregate raises
        // SEInvalidParseTreeException.
        Support::SharedPtr<RURExtResultSet> Passdown(AEPivot& in_node) override;

        // The table that produces the PIVOT's result.
        virtual Support::SharedPtr<RURExtResultSet> TakeResult() = 0;

        // A built-in aggregate over an argument.
        virtual bool SetAggregateFn(SEAggrFunctionID in_function, AEValueExpr& in_argument) = 0;

        // COUNT(*).
        virtual bool SetAggregateFn(SEAggrFunctionID in_function) = 0;

        // A data store's aggregate; refused here.
        virtual bool SetCustomAggregateFn(const Support::vireo_wstring& in_name, AEValueExpr& in_argument);

        virtual bool SetColumnReferenceList(AEValueList* in_columns) = 0;

        virtual bool SetPivotColumnList(AEPivotColumnList* in_entries) = 0;

        virtual bool SetGroupbyColumns(const RUR::RURResultSetColumns& in_columns) = 0;

        virtual bool SetPivotMeasureColumns(const RUR::RURResultSetColumns& in_columns) = 0;

        virtual bool SetTableName(const Support::vireo_wstring& in_name) = 0;

        // The PIVOT being offered, for the hooks; outside Passdown an
        // SEInvalidOperationException "GetPivot".
        AEPivot& GetPivot() const;

    protected:
        RURExtAbstractPivotHandler();

    private:
        // Each aggregate to its hook; false at the first refusal.
        bool OfferAggregates(AEPivot& in_node);

        AEPivot* m_pivot;
    };
}
}

#endif
