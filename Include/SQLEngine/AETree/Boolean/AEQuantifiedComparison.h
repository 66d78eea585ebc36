#ifndef VIREO_SQLENGINE_AEQUANTIFIEDCOMPARISON_H
#define VIREO_SQLENGINE_AEQUANTIFIEDCOMPARISON_H

#include "SQLEngine/AETree/AEBinaryExprT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/SEDefs.h"

namespace Vireo
{
namespace SQLEngine
{
    // value operator ALL/ANY (sub-query): child 0 the row whose first value
    // is compared, child 1 the sub-query, whose own child 0 gives the
    // columns. Built, it derives once the type the value and the columns
    // are compared in and the coerced column attributes.
    class AEQuantifiedComparison :
        public AEBinaryExprT<AEBooleanExpr, AEValueList, AERelationalExpr, Support::AutoPtr<AEValueList>,
                             Support::AutoPtr<AERelationalExpr>>
    {
    public:
        // A null operand raises SEInvalidArgumentException, a sub-query
        // without columns AEInvalidAetException, operands the engine cannot
        // compare their SQL error. Either way both operands are freed.
        AEQuantifiedComparison(RURExtDataEngineContext* in_context, SEComparisonType in_compOp,
                               SEQuantifierType in_quantifier, Support::AutoPtr<AEValueList> in_left,
                               Support::AutoPtr<AERelationalExpr> in_right);

        ~AEQuantifiedComparison() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;
        AEQuantifiedComparison* Clone() const override;
        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;

        // Also the same operator and quantifier: the optimizer drops a
        // filter equal to a join's condition, so x > ALL (q) must not equal
        // x = ANY (q).
        bool IsEqual(const AENode* in_another) const override;

        bool IsPredicate() const override;
        AEQuantifiedComparison* GetAsQuantifiedComparison() override;
        const AEQuantifiedComparison* GetAsQuantifiedComparison() const override;

        SEComparisonType GetComparisonOp() const
        {
            return m_compOp;
        }

        SEQuantifierType GetQuantifierType() const
        {
            return m_quantifier;
        }

        // Over the sub-query's columns, then the value.
        vireo_int16 ComputeCoercedPrecision(vireo_int16 in_coercedType);
        vireo_int16 ComputeCoercedScale(vireo_int16 in_coercedType, vireo_int16 in_coercedPrecision);

        using AEBooleanExpr::UpdateMetadata;

        // Once markers have their bound types: a value and columns that are
        // all numbers are compared in the type their types give; others keep
        // the type the comparison was built with.
        void UpdateMetadata(RURExtDataEngineContext& in_context) override;

    private:
        AEQuantifiedComparison(const AEQuantifiedComparison& in_other);

        void InitializeMetadata();

        // The columns' types, in order; none raises AEInvalidAetException.
        void GetColumnTypes(std::vector<const Support::SqlTypeMetadata*>& out_types);

        RURExtDataEngineContext* m_context;
        SEComparisonType m_compOp;
        SEQuantifierType m_quantifier;
    };
}
}

#endif
