#ifndef VIREO_SQLENGINE_ETARITHMETICEXPRMATERIALIZER_H
#define VIREO_SQLENGINE_ETARITHMETICEXPRMATERIALIZER_H

#include "SQLEngine/SEDefs.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEBinaryValueExpr;
    class AENegate;
    class ETMaterializer;
    class ETValueExpr;

    // Builds the arithmetic node of one algebraic operator for the call that
    // makes it. Unless the node keeps its operands' own types (date-time
    // operands, an interval times or by a number), each operand is first
    // converted to the result: an exact-numeric result of a standard type
    // keeps each operand's precision and scale, every other result is taken
    // as it is. The node itself is the arithmetic factory's, which asks the
    // data engine's functor factory first.
    class ETArithmeticExprMaterializer
    {
    public:
        // A null materializer raises SEInvalidArgumentException; it is not
        // owned and outlives this object.
        explicit ETArithmeticExprMaterializer(ETMaterializer* in_materializer);

        // A new node of the operator over both operands, given up to the
        // caller. A null node raises SEInvalidArgumentException; a
        // materializer without a functor factory fails the assertion
        // "m_functorFactory".
        Support::SharedPtr<ETValueExpr> Materialize(AEBinaryValueExpr* in_node, SEArithmeticExprType in_operator);

        // The same for negation, its operand converted to the negation's type.
        Support::SharedPtr<ETValueExpr> Materialize(AENegate* in_node);

    private:
        ETArithmeticExprMaterializer(const ETArithmeticExprMaterializer&) = delete;
        ETArithmeticExprMaterializer& operator=(const ETArithmeticExprMaterializer&) = delete;

        ETMaterializer* m_materializer;
    };
}
}

#endif
