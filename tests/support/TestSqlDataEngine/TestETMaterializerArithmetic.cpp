#include "support/TestSqlDataEngine/TestETMaterializerArithmetic.h"

#include "SQLEngine/AETree/Value/AEBinaryValueExpr.h"
#include "SQLEngine/AETree/Value/AEUnaryValueExpr.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/Executor/ETree/ETValueExpr.h"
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
            AEValueExpr* operand = in_node.GetAsUnaryValueExpr()->GetOperand();
            return SharedPtr<ETValueExpr>(ETArithmeticExprFactory::MakeNewUnaryExpr(
                *in_node.GetMetadata(), in_materializer.MaterializeValueExpr(operand), functors));
        }
        AEBinaryValueExpr& binary = *in_node.GetAsBinaryValueExpr();
        AEValueExpr* left = binary.GetLeftOperand();
        AEValueExpr* right = binary.GetRightOperand();
        return SharedPtr<ETValueExpr>(ETArithmeticExprFactory::MakeNewBinaryExpr(
            op, *in_node.GetMetadata(), *left->GetMetadata(), in_materializer.MaterializeValueExpr(left),
            *right->GetMetadata(), in_materializer.MaterializeValueExpr(right), functors));
    }
}
}
