#ifndef VIREO_SQLENGINE_AENULLPREDICATE_H
#define VIREO_SQLENGINE_AENULLPREDICATE_H

#include "SQLEngine/AETree/AEUnaryExprT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"

namespace Vireo
{
namespace SQLEngine
{
    // value IS NULL over a row (child 0) whose first value is tested; any
    // type may be tested, so nothing is derived.
    class AENullPredicate : public AEUnaryExprT<AEBooleanExpr, AEValueList, Support::AutoPtr<AEValueList>>
    {
    public:
        // A null list raises SEInvalidArgumentException.
        explicit AENullPredicate(Support::AutoPtr<AEValueList> in_operand);

        ~AENullPredicate() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;
        AENullPredicate* Clone() const override;
        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;

        // The tested value's type; not transferred.
        Support::SqlTypeMetadata* GetMetadata() const override;

        bool IsPredicate() const override;
        AENullPredicate* GetAsNullPredicate() override;
        const AENullPredicate* GetAsNullPredicate() const override;

    private:
        AENullPredicate(const AENullPredicate& in_other);
    };
}
}

#endif
