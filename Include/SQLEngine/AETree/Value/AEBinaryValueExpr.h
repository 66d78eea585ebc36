#ifndef VIREO_SQLENGINE_AEBINARYVALUEEXPR_H
#define VIREO_SQLENGINE_AEBINARYVALUEEXPR_H

#include "SQLEngine/AETree/AEBinaryExprT.h"
#include "SQLEngine/AETree/AESqlTypesLookupTable.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class ICoercionHandler;

    // The base of the four arithmetic operators. It derives the result type
    // from the operand types: a NULL operand makes the result a NULL of the
    // other operand's type; otherwise the data engine's coercion handler is
    // asked first, then the SQL type lookup table decides (with precision,
    // scale and the concatenation length). Numeric literal operands are
    // retyped to fit the other operand before. The handler must outlive the
    // node.
    class AEBinaryValueExpr :
        public AEBinaryExprT<AEValueExpr, AEValueExpr, AEValueExpr, Support::SharedPtr<AEValueExpr>,
                             Support::SharedPtr<AEValueExpr>>
    {
    public:
        ~AEBinaryValueExpr() override;

        bool IsBinaryValueExpr() const override;
        AEBinaryValueExpr* GetAsBinaryValueExpr() override;
        const AEBinaryValueExpr* GetAsBinaryValueExpr() const override;

        // Whether the execution converts both operands to the result type
        // before the operation: not for a date-time operand, nor for an
        // interval multiplied or divided by a number.
        bool IsConvertOperands() const
        {
            return m_convertOperands;
        }

        ICoercionHandler* GetCoercionHandler() const
        {
            return m_coercionHandler;
        }

    protected:
        // A null operand raises SEInvalidArgumentException; nothing is
        // derived until the subclass calls InitializeMetadata.
        AEBinaryValueExpr(ICoercionHandler* in_coercionHandler, Support::SharedPtr<AEValueExpr> in_leftOperand,
                          Support::SharedPtr<AEValueExpr> in_rightOperand);

        AEBinaryValueExpr(const AEBinaryValueExpr& in_other);

        // Derives type and column metadata from scratch. Incompatible
        // operand types raise the lookup table's SQL error; a binary result
        // SEInvalidOperationException; a character result of anything but
        // addition SEInvalidArgumentException.
        void InitializeMetadata(AELookupTableCode in_code);

        // Retypes a numeric literal operand to the other operand's type.
        void UpdateLiteralMetadata(AELookupTableCode in_code);

        // Derives again when the result would change: always when an operand
        // is NULL or the handler types the pair, else when the lookup table's
        // result differs from the type held.
        void DoUpdateMetadata(AELookupTableCode in_code);

        // The equivalence of a commutative operator: the same node type and
        // the operands equivalent to in_another's children in either order.
        // A null in_another fails the assertion.
        bool IsCommutativelyEquivalent(const AENode* in_another) const;

    private:
        // The handler's type for the pair under in_code; null to let the
        // engine decide.
        Support::AutoPtr<Support::SqlTypeMetadata> AskHandlerType(AELookupTableCode in_code,
                                                                  const Support::SqlTypeMetadata& in_left,
                                                                  const Support::SqlTypeMetadata& in_right) const;

        // The engine's own result type for the pair under in_code, clearing
        // io_convertOperands where the operation converts nothing.
        Support::AutoPtr<Support::SqlTypeMetadata> DeriveType(AELookupTableCode in_code,
                                                              const Support::SqlTypeMetadata& in_left,
                                                              const Support::SqlTypeMetadata& in_right,
                                                              bool& io_convertOperands) const;

        ICoercionHandler* m_coercionHandler;
        bool m_convertOperands;
    };
}
}

#endif
