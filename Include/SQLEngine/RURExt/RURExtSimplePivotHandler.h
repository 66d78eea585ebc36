#ifndef VIREO_SQLENGINE_RUREXTSIMPLEPIVOTHANDLER_H
#define VIREO_SQLENGINE_RUREXTSIMPLEPIVOTHANDLER_H

#include "SQLEngine/RURExt/RURExtAbstractPivotHandler.h"

namespace Vireo
{
namespace SQLEngine
{
    class AELiteral;

    // A PIVOT handler for data stores that aggregate only columns of their
    // table and literals: each aggregate's argument is offered as the
    // column's index or as the literal; any other argument is refused.
    class RURExtSimplePivotHandler : public RURExtAbstractPivotHandler
    {
    public:
        ~RURExtSimplePivotHandler() override;

        using RURExtAbstractPivotHandler::SetAggregateFn;

        bool SetAggregateFn(SEAggrFunctionID in_function, AEValueExpr& in_argument) override;

        bool SetCustomAggregateFn(const Support::vireo_wstring& in_name, AEValueExpr& in_argument) override;

        // A column of the table under the PIVOT, by its index there.
        virtual bool SetAggregateColumn(SEAggrFunctionID in_function, vireo_uint16 in_column) = 0;

        // Refused here.
        virtual bool SetCustomAggregateColumn(const Support::vireo_wstring& in_name, vireo_uint16 in_column);

        virtual bool SetAggregateLiteral(SEAggrFunctionID in_function, AELiteral& in_literal) = 0;

        // Refused here.
        virtual bool SetCustomAggregateLiteral(const Support::vireo_wstring& in_name, AELiteral& in_literal);

    protected:
        RURExtSimplePivotHandler();
    };
}
}

#endif
