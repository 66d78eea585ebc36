/*
 * Types a comparison between a value list and the columns of a query, under an operator and a
 * quantifier. The constructor passes both operands to the binary base and then runs
 * InitializeMetadata, which asks the coercion handler for a type and otherwise works one out from
 * precedence, size and sign rules. UpdateMetadata repeats that pass when RetypesForBoundMarkers
 * says the types call for it. Each pass reads the operands afresh through GetColumnTypes, whose
 * pointers belong to the columns and are not kept afterwards.
 */
#include "SQLEngine/AETree/Boolean/AEQuantifiedComparison.h"

#include <algorithm>

#include "AECompareSizes.h"
#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/AEBuilder/AEInvalidAetException.h"
#include "SQLEngine/AETree/AEMetadataUtils.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AESemantics.h"
#include "SQLEngine/AETree/AESqlTypesLookupTable.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/RURExt/ICoercionHandler.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SEUtils.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const char* const QUANTIFIED_FILE = "AETree/Boolean/AEQuantifiedComparison";
}

namespace Vireo
{
namespace SQLEngine
{
    // The context is held as a plain pointer and read again on each typing pass, so it has to stay
    // valid for as long as the node can be retyped.
    AEQuantifiedComparison::AEQuantifiedComparison(RURExtDataEngineContext* in_context, SEComparisonType in_compOp,
                                                   SEQuantifierType in_quantifier, AutoPtr<AEValueList> in_left,
                                                   AutoPtr<AERelationalExpr> in_right) :
        AEBinaryExprT(std::move(in_left), std::move(in_right)),
        m_context(in_context),
        m_compOp(in_compOp),
        m_quantifier(in_quantifier)
    {
        VIREO_ASSERT(in_context);
        // Here, not in a base: the operands already have this node as parent
        // (a parameter finds its type through it), and a throw frees them.
        InitializeMetadata();
    }

    // No typing pass runs here: whatever metadata the copy starts with comes from the base copy
    // constructor. The context pointer is shared with the source.
    AEQuantifiedComparison::AEQuantifiedComparison(const AEQuantifiedComparison& in_other) :
        AEBinaryExprT(in_other),
        m_context(in_other.m_context),
        m_compOp(in_other.m_compOp),
        m_quantifier(in_other.m_quantifier)
    {
    }

    AEQuantifiedComparison::~AEQuantifiedComparison()
    {
    }

    void AEQuantifiedComparison::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitQuantifiedComparison(this);
    }

    AEQuantifiedComparison* AEQuantifiedComparison::Clone() const
    {
        return new AEQuantifiedComparison(*this);
    }

    AENodeType AEQuantifiedComparison::GetNodeType() const
    {
        return AE_NT_BX_QUANTIFIEDCOMPARISON;
    }

    vireo_wstring AEQuantifiedComparison::GetLogString() const
    {
        return vireo_wstring(L"AEQuantifiedComparison: ") + SEGetStringForComparisonType(m_compOp);
    }

    // Compares only the operator and the quantifier. The operands take no part, so a true result
    // says nothing about the subtrees below the two nodes.
    bool AEQuantifiedComparison::IsEqual(const AENode* in_another) const
    {
        VIREO_ASSERT(in_another);
        // The node type has to match before the other node is narrowed to this class below.
        if (AE_NT_BX_QUANTIFIEDCOMPARISON != in_another->GetNodeType())
        {
            return false;
        }
        const AEQuantifiedComparison* other = in_another->GetAsBooleanExpr()->GetAsQuantifiedComparison();
        return (m_compOp == other->m_compOp) && (m_quantifier == other->m_quantifier);
    }

    bool AEQuantifiedComparison::IsPredicate() const
    {
        return true;
    }

    AEQuantifiedComparison* AEQuantifiedComparison::GetAsQuantifiedComparison()
    {
        return this;
    }

    const AEQuantifiedComparison* AEQuantifiedComparison::GetAsQuantifiedComparison() const
    {
        return this;
    }

    // Sizes the coerced type against every column of the query together with the first left value,
    // not just against the first column.
    vireo_int16 AEQuantifiedComparison::ComputeCoercedPrecision(vireo_int16 in_coercedType)
    {
        std::vector<const SqlTypeMetadata*> types;
        GetColumnTypes(types);
        return AECompareSizes::Precision(AECompareSizes::Types(types.data(), types.size()),
                                         *GetLeftOperand()->GetValueExpr(0)->GetMetadata(), in_coercedType);
    }

    // Takes the precision already chosen for the coerced type, so ComputeCoercedPrecision has to
    // run first.
    vireo_int16 AEQuantifiedComparison::ComputeCoercedScale(vireo_int16 in_coercedType,
                                                            vireo_int16 in_coercedPrecision)
    {
        std::vector<const SqlTypeMetadata*> types;
        GetColumnTypes(types);
        return AECompareSizes::Scale(AECompareSizes::Types(types.data(), types.size()),
                                     *GetLeftOperand()->GetValueExpr(0)->GetMetadata(), in_coercedType,
                                     in_coercedPrecision);
    }

    // Reads the columns of the right operand's first child, not of the right operand itself. The
    // pointers are borrowed from those columns, in column order.
    void AEQuantifiedComparison::GetColumnTypes(std::vector<const SqlTypeMetadata*>& out_types)
    {
        AERelationalExpr* query = GetRightOperand()->GetChild(0)->GetAsRelationalExpr();
        const vireo_uint16 count = query->GetColumnCount();
        // Callers index the first entry without looking at the size, so a query without columns
        // has to stop here.
        if (0 == count)
        {
            AE_THROW_INVALID_AET(QUANTIFIED_FILE);
        }
        out_types.reserve(count);
        for (vireo_uint16 i = 0; i < count; ++i)
        {
            out_types.push_back(query->GetColumn(i)->GetMetadata());
        }
    }

    // Ignores the context it is given and retypes with the one stored at construction.
    void AEQuantifiedComparison::UpdateMetadata(RURExtDataEngineContext&)
    {
        std::vector<const SqlTypeMetadata*> types;
        GetColumnTypes(types);
        // The left value joins the list so that a marker on either side of the comparison can
        // trigger the retyping.
        types.push_back(GetLeftOperand()->GetValueExpr(0)->GetMetadata());
        if (RetypesForBoundMarkers(Span<const SqlTypeMetadata* const>(types.data(), types.size())))
        {
            InitializeMetadata();
        }
    }

    // Works out the type and column metadata in locals and stores them at the very end. It may run
    // more than once on the same node.
    void AEQuantifiedComparison::InitializeMetadata()
    {
        // Only the first value of the left list decides the type; further values are not looked at
        // here.
        AEValueExpr* value = GetLeftOperand()->GetValueExpr(0);
        const SqlTypeMetadata& leftType = *value->GetMetadata();
        std::vector<const SqlTypeMetadata*> types;
        GetColumnTypes(types);
        AERelationalExpr* query = GetRightOperand()->GetChild(0)->GetAsRelationalExpr();
        const RUR::RURColumnMetadata* rightColumn = query->GetColumn(0)->GetColumnMetadata();

        ICoercionHandler* handler = m_context->GetCustomBehaviorProvider()->GetCoercionHandler();
        // The handler sees the left type and the first column only. A type returned by it is used
        // as it stands, and the whole block below, operand validation included, is skipped.
        AutoPtr<SqlTypeMetadata> type(handler->CoerceComparisonType(leftType, *types[0]));
        if (type.IsNull())
        {
            // The first column seeds the running values, which is why the loop starts at 1.
            vireo_int16 rightType = types[0]->GetSqlType();
            vireo_uint64 length = types[0]->GetLength();
            vireo_int32 intervalPrecision = types[0]->GetIntervalPrecision();
            bool allUnsigned = types[0]->IsUnsigned();
            for (vireo_uint16 i = 1; i < types.size(); ++i)
            {
                // One signed column makes the whole right side signed: unsigned, signed, unsigned
                // ends as false.
                allUnsigned = allUnsigned && types[i]->IsUnsigned();
                const vireo_int16 next = AEUtils::ComputeTypeUsingPrecedence(rightType, types[i]->GetSqlType());
                if (next != rightType)
                {
                    // Follows the column that last changed the running type. If column 1 raises
                    // the type and column 2 leaves it alone, column 1 supplies the column metadata
                    // used further down.
                    rightColumn = query->GetColumn(i)->GetColumnMetadata();
                    rightType = next;
                }
                // Lengths and interval precisions keep the largest value seen, whichever column
                // sets the type: lengths 10, 40 and 20 give 40.
                length = std::max(length, types[i]->GetLength());
                intervalPrecision = std::max(intervalPrecision, types[i]->GetIntervalPrecision());
            }
            AESemantics::ValidatePredicateOperands(leftType.GetSqlType(), rightType, AE_ANY_PREDICATE);
            // A character string literal on the left takes the folded right type outright, without
            // a table lookup.
            const vireo_int16 coerced = AECompareSizes::IsCharacterStringLiteral(*value)
                                            ? rightType
                                            : AESqlTypesLookupTable::GetEntry(AE_LTC_BOOLEAN, leftType, *types.back());
            type = AECompareSizes::CreateType(
                coerced, AEUtils::IsCoercedTypeUnsigned(coerced, leftType.IsUnsigned(), allUnsigned));
            // An approximate type of its own keeps the factory's sizes.
            if (!type->IsApproximateNumericType() || (0 != type->GetUserDataType()))
            {
                // Precision comes before scale because the scale is computed from it.
                const vireo_int16 precision = ComputeCoercedPrecision(coerced);
                type->SetPrecision(precision);
                type->SetScale(ComputeCoercedScale(coerced, precision));
                // The longer side wins, so a left length of 50 against a column maximum of 40
                // gives 50.
                type->SetLength(std::max(leftType.GetLength(), length));
                type->SetIntervalPrecision(std::max(leftType.GetIntervalPrecision(), intervalPrecision));
            }
        }
        const RUR::RURColumnMetadata& valueColumn = *value->GetColumnMetadata();
        AutoPtr<RUR::RURColumnMetadata> column(valueColumn.Clone());
        // The clone of the left column's metadata is the starting point. The general comparison
        // rules adjust it first and the handler comes second, so the handler can still change what
        // those rules set.
        AEMetadataUtils::CoerceColumnMetadata(SE_OP_COMPARISON, 0, false, valueColumn, *rightColumn, *column);
        handler->CoerceOtherColumnMetadata(valueColumn, *rightColumn, *column);
        // Stored only once both objects are complete, so an exception in the steps above leaves
        // the node's earlier metadata untouched.
        SetMetadata(std::move(type));
        SetColumnMetadata(std::move(column));
    }
}
}
