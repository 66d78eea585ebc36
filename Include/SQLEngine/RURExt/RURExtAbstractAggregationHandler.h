#ifndef VIREO_SQLENGINE_RUREXTABSTRACTAGGREGATIONHANDLER_H
#define VIREO_SQLENGINE_RUREXTABSTRACTAGGREGATIONHANDLER_H

#include "SQLEngine/RURExt/IAggregationHandler.h"
#include "SQLEngine/SEDefs.h"
#include "Support/SharedPtr.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    class SqlTypeMetadata;
}
namespace SQLEngine
{
    class AEValueExpr;

    // The base of a data store's aggregation handler: it hands the items of
    // the aggregation list to one hook each, in list order (the grouping
    // expressions come first), and asks for the table only when every item
    // was accepted. The engine calls the hooks that carry the result type;
    // they forward to the shorter ones, so a store may ignore the type. The
    // plain built-in forms raise SEInvalidOperationException unless
    // overridden; custom aggregates are refused.
    class RURExtAbstractAggregationHandler : public IAggregationHandler
    {
    public:
        ~RURExtAbstractAggregationHandler() override;

        // The first refused item ends the offer with null. COUNT(*) over an
        // operand that is not a data-store table, and a grouping item in an
        // aggregation without grouping list, raise SELogicErrorException.
        Support::SharedPtr<RURExtResultSet> Passdown(AEAggregate* in_node) override;

        // The table that computes every item accepted.
        virtual Support::SharedPtr<RURExtResultSet> TakeResult() = 0;

        virtual bool SetAggregateFn(SEAggrFunctionID in_aggrFnID, AEValueExpr& in_argument, bool in_isDistinct,
                                    const Support::SqlTypeMetadata& in_resultType);

        virtual bool SetAggregateFn(SEAggrFunctionID in_aggrFnID, AEValueExpr* in_argument, bool in_isDistinct);

        // COUNT(*).
        virtual bool SetAggregateFn(SEAggrFunctionID in_aggrFnID, const Support::SqlTypeMetadata& in_resultType);

        virtual bool SetAggregateFn(SEAggrFunctionID in_aggrFnID);

        virtual bool SetCustomAggregateFn(const Support::vireo_wstring& in_name, AEValueExpr& in_argument,
                                          bool in_isDistinct, const Support::SqlTypeMetadata& in_resultType);

        virtual bool SetCustomAggregateFn(const Support::vireo_wstring& in_name, AEValueExpr* in_argument,
                                          bool in_isDistinct);

        virtual bool SetGroupingExpr(AEValueExpr* in_expr) = 0;

    protected:
        RURExtAbstractAggregationHandler();
    };
}
}

#endif
