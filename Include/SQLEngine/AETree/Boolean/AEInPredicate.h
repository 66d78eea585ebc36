#ifndef VIREO_SQLENGINE_AEINPREDICATE_H
#define VIREO_SQLENGINE_AEINPREDICATE_H

#include <vector>

#include "SQLEngine/AETree/AEBinaryExprT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/Span.h"

namespace Vireo
{
namespace SQLEngine
{
    // value IN (candidates) or value IN (sub-query): child 0 the row whose
    // first value is tested, child 1 a value list or a sub-query. Built, it
    // derives once the type the value and all candidates are compared in
    // and the coerced column attributes; copies keep them.
    class AEInPredicate :
        public AEBinaryExprT<AEBooleanExpr, AEValueList, AENode, Support::AutoPtr<AEValueList>,
                             Support::AutoPtr<AENode>>
    {
    public:
        typedef Support::Span<const Support::SqlTypeMetadata* const> Types;

        // A null operand raises SEInvalidArgumentException, a right operand
        // of another kind AEInvalidAetException, a sub-query without
        // columns SEInvalidArgumentException, operands the engine cannot
        // compare their SQL error. Either way both operands are freed.
        AEInPredicate(RURExtDataEngineContext& in_context, Support::AutoPtr<AEValueList> in_left,
                      Support::AutoPtr<AENode> in_right);

        ~AEInPredicate() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;
        AEInPredicate* Clone() const override;
        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;

        bool IsPredicate() const override;
        AEInPredicate* GetAsInPredicate() override;
        const AEInPredicate* GetAsInPredicate() const override;

        // The type and column attributes of each candidate, in order
        // (borrowed).
        void GetRightOperandMetadata(std::vector<const Support::SqlTypeMetadata*>& out_types,
                                     std::vector<const RUR::RURColumnMetadata*>& out_columnMetadatas) const;

        // The candidates' common type by precedence, the attributes of the
        // candidate that last changed it, and whether all are unsigned.
        static void ComputeRightOprResultType(Types in_types,
                                              Support::Span<const RUR::RURColumnMetadata* const> in_columnMetadatas,
                                              vireo_int16& out_type,
                                              Support::AutoPtr<RUR::RURColumnMetadata>& out_columnMetadata,
                                              bool& out_allUnsigned);

        // Over the candidates, then the tested value.
        vireo_int16 ComputeCoercedPrecision(Types in_types, vireo_int16 in_coercedType) const;
        vireo_int16 ComputeCoercedScale(Types in_types, vireo_int16 in_coercedType,
                                        vireo_int16 in_coercedPrecision) const;
        vireo_uint64 ComputeCoercedLength(Types in_types) const;
        vireo_int32 ComputeCoercedIntervalPrecision(Types in_types) const;

        using AEBooleanExpr::UpdateMetadata;

        // Once markers have their bound types: a value and candidates that
        // are all numbers are compared in the type their types give, as
        // literals would be; others keep the type the predicate was built
        // with.
        void UpdateMetadata(RURExtDataEngineContext& in_context) override;

    private:
        AEInPredicate(const AEInPredicate& in_other);

        void InitializeMetadata();

        const Support::SqlTypeMetadata& GetTestedType() const;

        RURExtDataEngineContext* m_context;
    };
}
}

#endif
