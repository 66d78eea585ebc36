#ifndef VIREO_SQLENGINE_ETARITHMETICEXPRFACTORY_H
#define VIREO_SQLENGINE_ETARITHMETICEXPRFACTORY_H

#include "SQLEngine/SEDefs.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace Support
{
    class SqlTypeMetadata;
}

namespace SQLEngine
{
    class ETBinaryArithmeticExpr;
    class ETUnaryArithmeticExpr;
    class ETValueExpr;
    class IFunctorFactory;

    // Turns one arithmetic operator into a value node: the data engine's
    // functor when it offers one, else a built-in node chosen by the result
    // type and the left operand's type. It converts nothing: operands must
    // already hold the type the chosen functor reads (a mismatch is refused).
    // Each call returns a new node owned by the caller, or raises and leaves
    // no node and no reference behind. Metadata is only read (nodes clone).
    class ETArithmeticExprFactory
    {
    public:
        // An empty operand raises SEInvalidArgumentException before the data
        // engine is asked.
        static ETValueExpr* MakeNewBinaryExpr(SEArithmeticExprType in_exprType,
                                              const Support::SqlTypeMetadata& in_result,
                                              const Support::SqlTypeMetadata& in_lMetadata,
                                              Support::SharedPtr<ETValueExpr> in_left,
                                              const Support::SqlTypeMetadata& in_rMetadata,
                                              Support::SharedPtr<ETValueExpr> in_right,
                                              IFunctorFactory& in_functorFactory);

        // The form above with in_metadata as the result and both operands'.
        static ETValueExpr* MakeNewBinaryExpr(SEArithmeticExprType in_exprType,
                                              const Support::SqlTypeMetadata& in_metadata,
                                              Support::SharedPtr<ETValueExpr> in_left,
                                              Support::SharedPtr<ETValueExpr> in_right,
                                              IFunctorFactory& in_functorFactory);

        // Negation; in_metadata is the result type, to which the operand is
        // already converted. An empty operand raises
        // SEInvalidArgumentException.
        static ETValueExpr* MakeNewUnaryExpr(const Support::SqlTypeMetadata& in_metadata,
                                             Support::SharedPtr<ETValueExpr> in_operand,
                                             IFunctorFactory& in_functorFactory);

        // The built-in table. in_rMetadata is null, and in_right empty, only
        // for negation (else an assertion fails). TIMESTAMP and DATE results
        // and interval-result multiplications are decided before the switch
        // on the left operand's SQL type.
        static ETValueExpr* MakeNewExpr(SEArithmeticExprType in_exprType, const Support::SqlTypeMetadata& in_result,
                                        const Support::SqlTypeMetadata& in_lMetadata,
                                        Support::SharedPtr<ETValueExpr> in_left,
                                        const Support::SqlTypeMetadata* in_rMetadata,
                                        Support::SharedPtr<ETValueExpr> in_right);

        // A new node (count 0) over the data engine's functor for the
        // operator, or null when it offers none; then nothing is allocated
        // and the operands are untouched. Only the operator and the result
        // metadata are offered; the node's operand requests are made from
        // the operands' metadata, the operands kept in call order. A raise of
        // the data engine passes unchanged; a node that cannot be built
        // deletes the functor and releases the references it took.
        static ETBinaryArithmeticExpr* MakeNewCustomBinaryExpr(IFunctorFactory& in_functorFactory,
                                                               SEArithmeticExprType in_exprType,
                                                               const Support::SqlTypeMetadata& in_result,
                                                               const Support::SqlTypeMetadata& in_lMetadata,
                                                               Support::SharedPtr<ETValueExpr> in_left,
                                                               const Support::SqlTypeMetadata& in_rMetadata,
                                                               Support::SharedPtr<ETValueExpr> in_right);

        // The same for negation: in_metadata is offered and is the operand's.
        static ETUnaryArithmeticExpr* MakeNewCustomUnaryExpr(IFunctorFactory& in_functorFactory,
                                                             const Support::SqlTypeMetadata& in_metadata,
                                                             Support::SharedPtr<ETValueExpr> in_operand);

    private:
        ETArithmeticExprFactory() = delete;
    };
}
}

#endif
