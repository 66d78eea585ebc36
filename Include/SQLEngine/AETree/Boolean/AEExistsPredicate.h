/*
 * EXISTS is a one-operand node: the unary base owns the sub-query, acts as its parent and lets it
 * be taken or replaced, while this class adds the kind, log text and down-cast.
 */
#ifndef VIREO_SQLENGINE_AEEXISTSPREDICATE_H
#define VIREO_SQLENGINE_AEEXISTSPREDICATE_H

#include "SQLEngine/AETree/AEUnaryExprT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    // EXISTS over a sub-query of any width (child 0); it compares nothing,
    // so it has no metadata.
    class AEExistsPredicate :
        public AEUnaryExprT<AEBooleanExpr, AERelationalExpr, Support::AutoPtr<AERelationalExpr>>
    {
    public:
        // A null sub-query raises SEInvalidArgumentException.
        explicit AEExistsPredicate(Support::AutoPtr<AERelationalExpr> in_operand);

        ~AEExistsPredicate() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;
        AEExistsPredicate* Clone() const override;
        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;

        // Being a predicate does not imply a comparison type: GetMetadata answers null here.
        bool IsPredicate() const override;
        AEExistsPredicate* GetAsExistsPredicate() override;
        const AEExistsPredicate* GetAsExistsPredicate() const override;

    private:
        // The unary base copies the sub-query deeply and becomes the copy's parent.
        AEExistsPredicate(const AEExistsPredicate& in_other);
    };
}
}

#endif
