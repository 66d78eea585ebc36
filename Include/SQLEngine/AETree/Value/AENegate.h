#ifndef VIREO_SQLENGINE_AENEGATE_H
#define VIREO_SQLENGINE_AENEGATE_H

#include "SQLEngine/AETree/Value/AEUnaryValueExpr.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    // Unary minus: everything from its operand, and its type too but for an
    // unsigned integer's, whose negation is signed and needs the next wider
    // type (SMALLINT for TINYINT up to BIGINT for INTEGER; DECIMAL(20) for
    // BIGINT), so that every negated value fits; unnamed.
    class AENegate : public AEUnaryValueExpr
    {
    public:
        // A null operand raises SEInvalidArgumentException.
        explicit AENegate(Support::SharedPtr<AEValueExpr> in_operand);

        ~AENegate() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;
        AENegate* Clone() const override;
        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;

        // The operand's type, or the signed type above. Made again when the
        // operand's type changes.
        Support::SqlTypeMetadata* GetMetadata() const override;

    private:
        AENegate(const AENegate& in_other);

        // The signed type of an unsigned operand's negation; empty until
        // first asked.
        mutable Support::AutoPtr<Support::SqlTypeMetadata> m_signedType;
    };
}
}

#endif
