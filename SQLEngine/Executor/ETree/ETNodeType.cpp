/*
 * Maps the four binary arithmetic operators to their execution node types.
 */
#include "SQLEngine/Executor/ETree/ETNodeType.h"

#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"

namespace Vireo
{
namespace SQLEngine
{
    ETNodeType GetBinaryArithmeticNodeType(SEArithmeticExprType in_operator)
    {
        switch (in_operator)
        {
            case SE_ARITH_ADDITION:
                return ET_NT_ADD;
            case SE_ARITH_SUBTRACTION:
                return ET_NT_SUBTRACT;
            case SE_ARITH_MULTIPLICATION:
                return ET_NT_MULTIPLY;
            case SE_ARITH_DIVISION:
                return ET_NT_DIVIDE;
            default:
                break;
        }
        // Any other operator raises instead of yielding a default type, so a new binary operator
        // must get a case above before it can be used here.
        SE_THROW_INVALID_ARG("Executor/ETree/ETNodeType");
    }
}
}
