#include "support/TestSqlDataEngine/TestETMaterializerArithmetic.h"

#include "SQLEngine/AETree/Value/AEBinaryValueExpr.h"
#include "SQLEngine/AETree/Value/AEUnaryValueExpr.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/Executor/ETree/ETConvertFactory.h"
#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "SQLEngine/Executor/ETree/Value/ETConvert.h"
#include "Support/SqlTypeMetadata.h"
#include "SQLEngine/Executor/ETree/Value/ETArithmeticExprFactory.h"
#include "SQLEngine/Executor/Materializer/ETMaterializer.h"
#include "SQLEngine/RURExt/IFunctorFactory.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    namespace
    {
        bool ArithmeticOperatorOf(AENodeType in_type, SEArithmeticExprType& out_operator)
        {
            switch (in_type)
            {
                case AE_NT_VX_ADD:
                    out_operator = SE_ARITH_ADDITION;
                    return true;
                case AE_NT_VX_SUBTRACT:
                    out_operator = SE_ARITH_SUBTRACTION;
                    return true;
                case AE_NT_VX_MULTIPLY:
                    out_operator = SE_ARITH_MULTIPLICATION;
                    return true;
                case AE_NT_VX_DIVIDE:
                    out_operator = SE_ARITH_DIVISION;
                    return true;
                case AE_NT_VX_NEGATE:
                    out_operator = SE_ARITH_NEGATION;
                    return true;
                default:
                    return false;
            }
        }

        bool IsNumber(const SqlTypeMetadata& in_type)
        {
            return in_type.IsIntegerType() || in_type.IsApproximateNumericType() || in_type.IsExactNumericType();
        }

        // The operand, converted to the result's type when its SQL type is
        // another (the materializer's coercion; numbers only, as the
        // statements of the tests need). The conversion reads the operand
        // in its own metadata, which the statement keeps alive.
        SharedPtr<ETValueExpr> CoercedOperand(ETMaterializer& in_materializer, AEValueExpr& in_operand,
                                              const SqlTypeMetadata& in_result, const SqlTypeMetadata*& out_metadata)
        {
            SharedPtr<ETValueExpr> value = in_materializer.MaterializeValueExpr(&in_operand);
            out_metadata = in_operand.GetMetadata();
            if ((out_metadata->GetSqlType() == in_result.GetSqlType()) || !IsNumber(in_result) || !IsNumber(*out_metadata))
            {
                return value;
            }
            const SqlTypeMetadata& source = *out_metadata;
            out_metadata = &in_result;
            return SharedPtr<ETValueExpr>(ETConvertFactory::MakeNewConvertNode(
                in_result, value, source, *in_materializer.GetExecutorContext()->GetWarningListener(),
                *in_materializer.GetConnection()));
        }
    }

    SharedPtr<ETValueExpr> TestETMaterializerArithmetic::MaterializeValue(ETMaterializer& in_materializer,
                                                                          AEValueExpr& in_node)
    {
        SEArithmeticExprType op = SE_ARITH_ADDITION;
        // A select-list item names its expression: the value is the operand's.
        if ((AE_NT_VX_RENAME == in_node.GetNodeType()) &&
            ArithmeticOperatorOf(in_node.GetAsUnaryValueExpr()->GetOperand()->GetNodeType(), op))
        {
            return in_materializer.MaterializeValueExpr(in_node.GetAsUnaryValueExpr()->GetOperand());
        }
        if (!ArithmeticOperatorOf(in_node.GetNodeType(), op))
        {
            return SharedPtr<ETValueExpr>();
        }
        IFunctorFactory& functors =
            *in_materializer.GetExecutorContext()->GetDataEngineContext()->GetCustomBehaviorProvider()->GetFunctorFactory();
        if (SE_ARITH_NEGATION == op)
        {
            const SqlTypeMetadata* type = nullptr;
            SharedPtr<ETValueExpr> operand = CoercedOperand(
                in_materializer, *in_node.GetAsUnaryValueExpr()->GetOperand(), *in_node.GetMetadata(), type);
            return SharedPtr<ETValueExpr>(
                ETArithmeticExprFactory::MakeNewUnaryExpr(*in_node.GetMetadata(), operand, functors));
        }
        AEBinaryValueExpr& binary = *in_node.GetAsBinaryValueExpr();
        const SqlTypeMetadata* leftType = nullptr;
        const SqlTypeMetadata* rightType = nullptr;
        SharedPtr<ETValueExpr> left =
            CoercedOperand(in_materializer, *binary.GetLeftOperand(), *in_node.GetMetadata(), leftType);
        SharedPtr<ETValueExpr> right =
            CoercedOperand(in_materializer, *binary.GetRightOperand(), *in_node.GetMetadata(), rightType);
        return SharedPtr<ETValueExpr>(ETArithmeticExprFactory::MakeNewBinaryExpr(
            op, *in_node.GetMetadata(), *leftType, left, *rightType, right, functors));
    }
}
}
