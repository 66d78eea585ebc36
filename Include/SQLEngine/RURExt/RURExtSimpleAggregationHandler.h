/*
 * Turns aggregation requests stated as value expressions into requests stated as a column index or
 * a literal, so that a derived handler need not take expression trees apart. The engine-facing
 * overrides receive the expression, and the column and literal virtuals are the points where a
 * store answers. Each override has counterparts with the same result-type choice: a request that
 * carries result metadata pairs with the four-argument forms, one without it with the
 * three-argument forms.
 */
#ifndef VIREO_SQLENGINE_RUREXTSIMPLEAGGREGATIONHANDLER_H
#define VIREO_SQLENGINE_RUREXTSIMPLEAGGREGATIONHANDLER_H

#include "SQLEngine/RURExt/RURExtAbstractAggregationHandler.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    class AELiteral;

    // An aggregation handler for stores that aggregate plain columns of
    // their table or literals, grouped by plain columns: an argument or a
    // grouping expression of any other form (a negated literal included) is
    // refused. The built-in column and literal forms raise
    // SEInvalidOperationException unless overridden.
    class RURExtSimpleAggregationHandler : public RURExtAbstractAggregationHandler
    {
    public:
        ~RURExtSimpleAggregationHandler() override;

        using RURExtAbstractAggregationHandler::SetAggregateFn;
        using RURExtAbstractAggregationHandler::SetCustomAggregateFn;

        // Declaring this name here would hide the base's other overloads from calls made through
        // this class; the using declarations above keep them visible.
        bool SetAggregateFn(SEAggrFunctionID in_aggrFnID, AEValueExpr& in_argument, bool in_isDistinct,
                            const Support::SqlTypeMetadata& in_resultType) override;

        bool SetAggregateFn(SEAggrFunctionID in_aggrFnID, AEValueExpr* in_argument, bool in_isDistinct) override;

        bool SetCustomAggregateFn(const Support::vireo_wstring& in_name, AEValueExpr& in_argument, bool in_isDistinct,
                                  const Support::SqlTypeMetadata& in_resultType) override;

        bool SetCustomAggregateFn(const Support::vireo_wstring& in_name, AEValueExpr* in_argument,
                                  bool in_isDistinct) override;

        // For example, grouping by the plain column at index 2 corresponds to
        // SetGroupingColumn(2), while grouping by that column plus 1 has no such form and is
        // refused.
        bool SetGroupingExpr(AEValueExpr* in_expr) override;

        virtual bool SetAggregateColumn(SEAggrFunctionID in_aggrFnID, vireo_uint16 in_column, bool in_isDistinct,
                                        const Support::SqlTypeMetadata& in_resultType);

        // A derived class that overrides just one of the two SetAggregateColumn overloads hides
        // the other from calls through its own type unless it adds a using declaration.
        virtual bool SetAggregateColumn(SEAggrFunctionID in_aggrFnID, vireo_uint16 in_column, bool in_isDistinct);

        virtual bool SetCustomAggregateColumn(const Support::vireo_wstring& in_name, vireo_uint16 in_column,
                                              bool in_isDistinct, const Support::SqlTypeMetadata& in_resultType);

        virtual bool SetCustomAggregateColumn(const Support::vireo_wstring& in_name, vireo_uint16 in_column,
                                              bool in_isDistinct);

        virtual bool SetAggregateLiteral(SEAggrFunctionID in_aggrFnID, AELiteral& in_literal, bool in_isDistinct,
                                         const Support::SqlTypeMetadata& in_resultType);

        virtual bool SetAggregateLiteral(SEAggrFunctionID in_aggrFnID, AELiteral* in_literal, bool in_isDistinct);

        virtual bool SetCustomAggregateLiteral(const Support::vireo_wstring& in_name, AELiteral& in_literal,
                                               bool in_isDistinct, const Support::SqlTypeMetadata& in_resultType);

        virtual bool SetCustomAggregateLiteral(const Support::vireo_wstring& in_name, AELiteral* in_literal,
                                               bool in_isDistinct);

        // Pure virtual, unlike the column and literal forms above: a derived handler stays
        // abstract until it implements this, even if it has no use for grouping.
        virtual bool SetGroupingColumn(vireo_uint16 in_column) = 0;

    protected:
        RURExtSimpleAggregationHandler();
    };
}
}

#endif
