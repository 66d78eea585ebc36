#ifndef VIREO_SQLENGINE_AECOMPARISON_H
#define VIREO_SQLENGINE_AECOMPARISON_H

#include "SQLEngine/AETree/AEBinaryExprT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/SEDefs.h"

namespace Vireo
{
namespace SQLEngine
{
    // left-row operator right-row. Built, it derives once, from the first
    // value of each row, the type both sides are compared in and the coerced
    // column attributes; copies keep them.
    class AEComparison :
        public AEBinaryExprT<AEBooleanExpr, AEValueList, AEValueList, Support::AutoPtr<AEValueList>,
                             Support::AutoPtr<AEValueList>>
    {
    public:
        // A null list raises SEInvalidArgumentException; a pair the engine
        // cannot compare, its SQL error. Either way both lists are freed.
        AEComparison(RURExtDataEngineContext* in_context, SEComparisonType in_compOp,
                     Support::AutoPtr<AEValueList> in_left, Support::AutoPtr<AEValueList> in_right);

        ~AEComparison() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;
        AEComparison* Clone() const override;
        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;

        // The same statement with the operands in either order where the
        // operator allows it: a < b matches b > a, a = b matches b = a.
        bool IsEquivalent(const AENode* in_another) const override;

        bool IsPredicate() const override;
        AEComparison* GetAsComparison() override;
        const AEComparison* GetAsComparison() const override;

        SEComparisonType GetComparisonOp() const
        {
            return m_compOp;
        }

        // The opposite operator; the operands and the type stay.
        void Negate();

        using AEBooleanExpr::UpdateMetadata;

        // Once markers have their bound types: two numbers are compared in
        // the type their types give, as two literals would be, so that a
        // bound value past the range of the sibling a marker was typed from,
        // or with a fraction, is compared rather than narrowed; any other
        // pair keeps the type the comparison was built with.
        void UpdateMetadata(RURExtDataEngineContext& in_context) override;

    private:
        AEComparison(const AEComparison& in_other);

        void InitializeMetadata();

        RURExtDataEngineContext* m_context;
        SEComparisonType m_compOp;
    };
}
}

#endif
