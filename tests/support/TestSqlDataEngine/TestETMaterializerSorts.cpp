/*
 * Turns ORDER BY and TOP nodes into executable sort and top nodes. MaterializeSortShapes switches
 * on the node type, has the caller's in_input produce the operand's relation and wraps that in
 * SortOf, in TopOf, or in SortOf and then TopOf. Ownership moves along with the relation: each
 * wrapper takes its input by value and moves it into the new node. Node types without a case and
 * row counts that are not literals end in an exception.
 */
#include "support/TestSqlDataEngine/TestETMaterializerSorts.h"

#include <stdexcept>
#include <string>

#include "RUR/IColumn.h"
#include "RUR/RURResultSetColumn.h"
#include "RUR/RURResultSetColumns.h"
#include "RUR/TemporaryTable/RowProperties.h"
#include "SQLEngine/AETree/AESort.h"
#include "SQLEngine/AETree/AETopNSort.h"
#include "SQLEngine/AETree/Relational/AETop.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/Executor/ETree/Relational/ETSort.h"
#include "SQLEngine/Executor/ETree/Relational/ETTop.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "support/TestSqlDataEngine/TestETConstant.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    namespace
    {
        // Being [[noreturn]], it can close the switch in MaterializeSortShapes without a return
        // value after it.
        [[noreturn]] void NoSortShape(const AENode& in_node)
        {
            throw std::logic_error("the test materializer has no shape for " + in_node.GetLogString().GetAsUTF8());
        }

        AutoPtr<RUR::IColumns> CopiedColumns(ETRelationalExpr& in_relation)
        {
            AutoPtr<RUR::RURResultSetColumns> columns(new RUR::RURResultSetColumns(true));
            for (vireo_uint16 c = 0; c < in_relation.GetColumnCount(); ++c)
            {
                columns->AddColumn(AutoPtr<RUR::IColumn>(RUR::RowProperties::CopyIColumn(*in_relation.GetColumn(c))));
            }
            // AddColumn is called on the concrete class, while the caller wants the interface
            // type. Relinquish gives up ownership so that the new pointer is the only owner.
            return AutoPtr<RUR::IColumns>(columns.Relinquish());
        }

        // A literal's value: a count as BIGINT, a percentage as DOUBLE.
        SharedPtr<ETValueExpr> LiteralValue(AEValueExpr* in_value, bool in_isPercent)
        {
            if (AE_NT_VX_LITERAL != in_value->GetNodeType())
            {
                NoSortShape(*in_value);
            }
            const std::string text = in_value->GetAsLiteral()->GetLiteralValue().GetAsUTF8();
            // A count "10" becomes BIGINT 10 and a percentage "12.5" becomes DOUBLE 12.5. Both
            // std::stod and std::stoll throw when the text does not start with a number or the
            // number is out of range.
            return in_isPercent ? SharedPtr<ETValueExpr>(TestETConstant::Double(std::stod(text)).Get())
                                : SharedPtr<ETValueExpr>(TestETConstant::BigInt(std::stoll(text)).Get());
        }
    }

    namespace
    {
        AutoPtr<ETRelationalExpr> SortOf(AESort& in_sort, AutoPtr<ETRelationalExpr> in_input,
                                         RURExtExecutorContext& in_context)
        {
            // The columns have to be copied in a statement of their own. The constructor call
            // below moves in_input away, and the order in which its arguments are evaluated is not
            // fixed, so copying there could read an emptied pointer.
            AutoPtr<RUR::IColumns> columns = CopiedColumns(*in_input);
            return AutoPtr<ETRelationalExpr>(new ETSort(*in_context.GetMemoryContext(), std::move(in_input),
                                                        std::move(columns), in_sort.GetSortSpecs(),
                                                        in_sort.GetRestrictedColCount(), in_context.IsCanceled(),
                                                        in_context.GetDataEngineContext()));
        }

        AutoPtr<ETRelationalExpr> TopOf(AEValueExpr* in_top, AEValueExpr* in_skip, bool in_isPercent,
                                        AutoPtr<ETRelationalExpr> in_input, RURExtExecutorContext& in_context)
        {
            SharedPtr<ETValueExpr> topValue = LiteralValue(in_top, in_isPercent);
            if (nullptr != in_skip)
            {
                // The skip is read as a BIGINT count, hence the false. This constructor takes the
                // skip before the top value.
                SharedPtr<ETValueExpr> skipValue = LiteralValue(in_skip, false);
                return AutoPtr<ETRelationalExpr>(
                    new ETTop(*in_context.GetStatement(), std::move(in_input), skipValue, topValue));
            }
            return AutoPtr<ETRelationalExpr>(
                new ETTop(*in_context.GetStatement(), std::move(in_input), topValue, in_isPercent));
        }
    }

    AutoPtr<ETRelationalExpr> MaterializeSortShapes(AERelationalExpr& in_relation, RURExtExecutorContext& in_context,
                                                    const TestRelationMaterializer& in_input)
    {
        switch (in_relation.GetNodeType())
        {
            case AE_NT_RX_SORT:
            {
                AESort* sort = in_relation.GetAsSort();
                return SortOf(*sort, in_input(*sort->GetOperand()), in_context);
            }
            case AE_NT_RX_TOPNSORT:
            {
                AETopNSort* top = in_relation.GetAsTopNSort();
                // The sort goes below the top: TOP 3 with ORDER BY becomes ETTop with 3 over
                // ETSort over the input. The other way round, three rows would be picked before
                // sorting. SortOf accepts the node because an AETopNSort is also an AESort.
                AutoPtr<ETRelationalExpr> sorted = SortOf(*top, in_input(*top->GetOperand()), in_context);
                return TopOf(top->GetTopValueExpr(), top->GetSkipValueExpr(), top->IsPercent(), std::move(sorted),
                             in_context);
            }
            case AE_NT_RX_TOP:
            {
                AETop* top = in_relation.GetAsTop();
                return TopOf(top->GetTopValueExpr(), top->GetSkipValueExpr(), top->IsPercent(),
                             in_input(*top->GetOperand()), in_context);
            }
            default:
                NoSortShape(in_relation);
        }
    }
}
}
