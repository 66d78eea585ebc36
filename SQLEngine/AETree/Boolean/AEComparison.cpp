#include "SQLEngine/AETree/Boolean/AEComparison.h"

#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/AETree/AEMetadataUtils.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/RURExt/ICoercionHandler.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SEUtils.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    using namespace Vireo::SQLEngine;

    const char* const COMPARISON_FILE = "AETree/Boolean/AEComparison";

    // Entries 0 to 5: the negation of each operator; 6 to 9: the operator
    // that says the same with the operands swapped, for GT to LE (entry
    // k + 4). EQ and NE are their own swapped forms.
    const vireo_int32 OPERATOR_TABLE[10] = { SE_COMP_NE, SE_COMP_EQ, SE_COMP_LE, SE_COMP_LT, SE_COMP_GE,
                                             SE_COMP_GT, SE_COMP_LT, SE_COMP_LE, SE_COMP_GT, SE_COMP_GE };

    const vireo_int32 SWAPPED_FORM_OFFSET = 4;

    bool IsEqualityKind(SEComparisonType in_compOp)
    {
        return (SE_COMP_EQ == in_compOp) || (SE_COMP_NE == in_compOp);
    }
}

namespace Vireo
{
namespace SQLEngine
{
    AEComparison::AEComparison(RURExtDataEngineContext* in_context, SEComparisonType in_compOp,
                               AutoPtr<AEValueList> in_left, AutoPtr<AEValueList> in_right) :
        AEBinaryExprT(std::move(in_left), std::move(in_right)), m_context(in_context), m_compOp(in_compOp)
    {
        VIREO_ASSERT(in_context);
        // Here, not in a base: the lists already have this node as parent (a
        // parameter finds its type through it), and a throw frees them.
        InitializeMetadata();
    }

    AEComparison::AEComparison(const AEComparison& in_other) :
        AEBinaryExprT(in_other), m_context(in_other.m_context), m_compOp(in_other.m_compOp)
    {
    }

    AEComparison::~AEComparison()
    {
    }

    void AEComparison::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitComparison(this);
    }

    AEComparison* AEComparison::Clone() const
    {
        return new AEComparison(*this);
    }

    AENodeType AEComparison::GetNodeType() const
    {
        return AE_NT_BX_COMPARISON;
    }

    vireo_wstring AEComparison::GetLogString() const
    {
        return vireo_wstring(L"AEComparison: ") + SEGetStringForComparisonType(m_compOp);
    }

    bool AEComparison::IsEquivalent(const AENode* in_another) const
    {
        VIREO_ASSERT(in_another);
        if (!IsEqual(in_another))
        {
            return false;
        }
        const AEComparison* other = in_another->GetAsBooleanExpr()->GetAsComparison();
        const AEValueList* left = GetLeftOperand();
        const AEValueList* right = GetRightOperand();
        const bool sameOrder = left->IsEquivalent(other->GetChild(0)) && right->IsEquivalent(other->GetChild(1));
        const bool swappedOrder = left->IsEquivalent(other->GetChild(1)) && right->IsEquivalent(other->GetChild(0));
        if (m_compOp == other->m_compOp)
        {
            return sameOrder || (IsEqualityKind(m_compOp) && swappedOrder);
        }
        if (IsEqualityKind(other->m_compOp))
        {
            return false;
        }
        const vireo_int32 swapped = OPERATOR_TABLE[other->m_compOp + SWAPPED_FORM_OFFSET];
        return (swapped == static_cast<vireo_int32>(m_compOp)) && swappedOrder;
    }

    bool AEComparison::IsPredicate() const
    {
        return true;
    }

    AEComparison* AEComparison::GetAsComparison()
    {
        return this;
    }

    const AEComparison* AEComparison::GetAsComparison() const
    {
        return this;
    }

    void AEComparison::Negate()
    {
        if ((m_compOp < SE_COMP_EQ) || (m_compOp > SE_COMP_LE))
        {
            SE_THROW_INVALID_ARG(COMPARISON_FILE);
        }
        m_compOp = static_cast<SEComparisonType>(OPERATOR_TABLE[m_compOp]);
    }

    void AEComparison::UpdateMetadata(RURExtDataEngineContext&)
    {
        const SqlTypeMetadata* const types[2] = { GetLeftOperand()->GetValueExpr(0)->GetMetadata(),
                                                  GetRightOperand()->GetValueExpr(0)->GetMetadata() };
        if (RetypesForBoundMarkers(Span<const SqlTypeMetadata* const>(types, 2)))
        {
            InitializeMetadata();
        }
    }

    void AEComparison::InitializeMetadata()
    {
        // A row comparison is typed by its first pair.
        AEValueExpr* left = GetLeftOperand()->GetValueExpr(0);
        AEValueExpr* right = GetRightOperand()->GetValueExpr(0);
        const SqlTypeMetadata* leftType = left->GetMetadata();
        const SqlTypeMetadata* rightType = right->GetMetadata();
        ICoercionHandler* handler = m_context->GetCustomBehaviorProvider()->GetCoercionHandler();
        AutoPtr<SqlTypeMetadata> type(handler->CoerceComparisonType(*leftType, *rightType));
        if (type.IsNull())
        {
            type = AEMetadataUtils::CoerceComparisonType(*left, *right);
        }
        const RUR::RURColumnMetadata& leftColumn = *left->GetColumnMetadata();
        const RUR::RURColumnMetadata& rightColumn = *right->GetColumnMetadata();
        AutoPtr<RUR::RURColumnMetadata> column(leftColumn.Clone());
        AEMetadataUtils::CoerceColumnMetadata(SE_OP_COMPARISON, type->GetSqlType(), !type->IsUnsigned(), leftColumn,
                                              rightColumn, *column);
        handler->CoerceOtherColumnMetadata(leftColumn, rightColumn, *column);
        SetMetadata(std::move(type));
        SetColumnMetadata(std::move(column));
    }
}
}
