#include "support/TestSqlDataEngine/TestETMaterializerCasts.h"

#include <vector>

#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Value/AECastFn.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEScalarFn.h"
#include "SQLEngine/AETree/Value/AESearchedCase.h"
#include "SQLEngine/AETree/Value/AESearchedWhenClause.h"
#include "SQLEngine/AETree/Value/AESimpleCase.h"
#include "SQLEngine/AETree/Value/AESimpleWhenClause.h"
#include "SQLEngine/AETree/Value/AEUnaryValueExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Executor/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/Executor/ETree/ETConvertFactory.h"
#include "SQLEngine/Executor/ETree/Value/ETConvert.h"
#include "SQLEngine/Executor/ETree/Value/ETLiteral.h"
#include "SQLEngine/Executor/ETree/Value/ETLiteralFactory.h"
#include "SQLEngine/Executor/ETree/Value/ETNull.h"
#include "SQLEngine/Executor/ETree/Value/ETSearchedCase.h"
#include "SQLEngine/Executor/ETree/Value/ETSearchedWhenClause.h"
#include "SQLEngine/Executor/ETree/Value/ETSimpleCase.h"
#include "SQLEngine/Executor/ETree/Value/ETSimpleWhenClause.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/Executor/Materializer/ETMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETMaterializerUtils.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/SEDefs.h"
#include "Support/SqlTypeMetadata.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    namespace
    {
        bool IsCastsShape(AEValueExpr& in_node)
        {
            switch (in_node.GetNodeType())
            {
                case AE_NT_VX_CAST_FN:
                case AE_NT_VX_SEARCHEDCASE:
                case AE_NT_VX_SIMPLECASE:
                    return true;
                case AE_NT_VX_SCALAR_FN:
                    return SE_FN_CONVERT == in_node.GetAsScalarFn()->GetScalarFnID();
                default:
                    return false;
            }
        }

        // A literal keeps its own type, so that a conversion over it sees a
        // literal node; anything else is the materializer's.
        SharedPtr<ETValueExpr> CastsOperand(ETMaterializer& in_materializer, AEValueExpr& in_node)
        {
            switch (in_node.GetNodeType())
            {
                case AE_NT_VX_LITERAL:
                    return SharedPtr<ETValueExpr>(
                        ETLiteralFactory::MakeNewLiteral(in_node.GetAsLiteral()->GetLiteralValue(), *in_node.GetMetadata()));
                case AE_NT_VX_NULL:
                    return SharedPtr<ETValueExpr>(new ETNull());
                default:
                    return in_materializer.MaterializeValueExpr(&in_node);
            }
        }

        // The operand delivered in in_target, which the statement keeps alive.
        SharedPtr<ETValueExpr> CastsOperandIn(ETMaterializer& in_materializer, AEValueExpr& in_node,
                                              const SqlTypeMetadata& in_target)
        {
            SharedPtr<ETValueExpr> value = CastsOperand(in_materializer, in_node);
            ETMaterializerUtils::AddConversionNode(&in_node, in_target, value,
                                                   in_materializer.GetExecutorContext()->GetWarningListener(), false,
                                                   in_materializer.GetConnection());
            return value;
        }

        SharedPtr<ETValueExpr> MaterializeConversion(ETMaterializer& in_materializer, AEValueExpr& in_node)
        {
            AEValueExpr& operand = *in_node.GetAsScalarFn()->GetArguments()->GetValueExpr(0);
            return SharedPtr<ETValueExpr>(ETConvertFactory::MakeNewConvertNode(
                *in_node.GetMetadata(), CastsOperand(in_materializer, operand), *operand.GetMetadata(),
                *in_materializer.GetExecutorContext()->GetWarningListener(), *in_materializer.GetConnection()));
        }

        // The ELSE value in the CASE's type; null without ELSE.
        SharedPtr<ETValueExpr> CastsElse(ETMaterializer& in_materializer, AEValueExpr* in_else,
                                         const SqlTypeMetadata& in_result)
        {
            return (nullptr == in_else) ? SharedPtr<ETValueExpr>()
                                        : CastsOperandIn(in_materializer, *in_else, in_result);
        }

        SharedPtr<ETValueExpr> MaterializeSearchedCase(ETMaterializer& in_materializer, AESearchedCase& in_case,
                                                       const TestETMaterializerCasts::ConditionBuilder& in_condition)
        {
            const SqlTypeMetadata& result = *in_case.GetMetadata();
            AutoPtr<ETValueList> clauses(new ETValueList());
            AEValueList& items = *in_case.GetWhenClauseList();
            for (vireo_uint32 i = 0; i < items.GetChildCount(); ++i)
            {
                AESearchedWhenClause& clause = *items.GetValueExpr(i)->GetAsSearchedWhenClause();
                AutoPtr<ETBooleanExpr> condition = in_condition(*clause.GetLeftOperand());
                SharedPtr<ETValueExpr> value = CastsOperandIn(in_materializer, *clause.GetRightOperand(), result);
                clauses->AddNode(SharedPtr<ETValueExpr>(new ETSearchedWhenClause(condition.Relinquish(), value)));
            }
            SharedPtr<ETValueExpr> otherwise =
                CastsElse(in_materializer, in_case.HasElseClause() ? in_case.GetElseClause() : nullptr, result);
            return SharedPtr<ETValueExpr>(new ETSearchedCase(clauses.Relinquish(), otherwise));
        }

        SharedPtr<ETValueExpr> MaterializeSimpleCase(ETMaterializer& in_materializer, AESimpleCase& in_case)
        {
            const SqlTypeMetadata& result = *in_case.GetMetadata();
            AEValueExpr& aeOperand = *in_case.GetCaseOperand();
            SharedPtr<ETValueExpr> operand = CastsOperand(in_materializer, aeOperand);
            AutoPtr<ETValueList> clauses(new ETValueList());
            AEValueList& items = *in_case.GetWhenClauseList();
            std::vector<SqlTypeMetadata*> comparisonTypes;
            std::vector<RUR::RURColumnMetadata*> comparisonColumns;
            for (vireo_uint32 i = 0; i < items.GetChildCount(); ++i)
            {
                AESimpleWhenClause& clause = *items.GetValueExpr(i)->GetAsSimpleWhenClause();
                SqlTypeMetadata& comparison = *in_case.GetComparisonMetadata()[i];
                comparisonTypes.push_back(&comparison);
                comparisonColumns.push_back(in_case.GetComparisonColumnMetadata()[i]);
                // WHEN NULL stays the NULL node, which the CASE makes an IS NULL test.
                AEValueExpr& aeWhen = *clause.GetLeftOperand();
                SharedPtr<ETValueExpr> when = (AE_NT_VX_NULL == aeWhen.GetNodeType())
                                                  ? CastsOperand(in_materializer, aeWhen)
                                                  : CastsOperandIn(in_materializer, aeWhen, comparison);
                SharedPtr<ETValueExpr> value = CastsOperandIn(in_materializer, *clause.GetRightOperand(), result);
                clauses->AddNode(SharedPtr<ETValueExpr>(new ETSimpleWhenClause(when, value)));
            }
            SharedPtr<ETValueExpr> otherwise =
                CastsElse(in_materializer, in_case.HasElseClause() ? in_case.GetElseClause() : nullptr, result);
            return SharedPtr<ETValueExpr>(new ETSimpleCase(operand, std::move(clauses), otherwise, in_materializer,
                                                           *aeOperand.GetMetadata(), comparisonTypes,
                                                           comparisonColumns));
        }
    }

    SharedPtr<ETValueExpr> TestETMaterializerCasts::MaterializeValue(ETMaterializer& in_materializer,
                                                                     AEValueExpr& in_node,
                                                                     const ConditionBuilder& in_condition)
    {
        // A select-list item names its expression: the value is the operand's.
        if ((AE_NT_VX_RENAME == in_node.GetNodeType()) && IsCastsShape(*in_node.GetAsUnaryValueExpr()->GetOperand()))
        {
            return MaterializeValue(in_materializer, *in_node.GetAsUnaryValueExpr()->GetOperand(), in_condition);
        }
        if (!IsCastsShape(in_node))
        {
            return SharedPtr<ETValueExpr>();
        }
        switch (in_node.GetNodeType())
        {
            case AE_NT_VX_SEARCHEDCASE:
                return MaterializeSearchedCase(in_materializer, *in_node.GetAsSearchedCase(), in_condition);
            case AE_NT_VX_SIMPLECASE:
                return MaterializeSimpleCase(in_materializer, *in_node.GetAsSimpleCase());
            default:
                return MaterializeConversion(in_materializer, in_node);
        }
    }
}
}
