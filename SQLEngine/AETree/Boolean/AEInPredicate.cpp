#include "SQLEngine/AETree/Boolean/AEInPredicate.h"

#include <sql.h>

#include "AECompareSizes.h"
#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/AEBuilder/AEInvalidAetException.h"
#include "SQLEngine/AETree/AEMetadataUtils.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AESemantics.h"
#include "SQLEngine/AETree/AESqlTypesLookupTable.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/RURExt/ICoercionHandler.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"

using namespace Vireo::Support;

namespace
{
    const char* const IN_PREDICATE_FILE = "AETree/Boolean/AEInPredicate";
}

namespace Vireo
{
namespace SQLEngine
{
    AEInPredicate::AEInPredicate(RURExtDataEngineContext& in_context, AutoPtr<AEValueList> in_left,
                                 AutoPtr<AENode> in_right) :
        AEBinaryExprT(std::move(in_left), std::move(in_right)), m_context(&in_context)
    {
        // Here, not in a base: the operands already have this node as parent
        // (a parameter finds its type through it), and a throw frees them.
        InitializeMetadata();
    }

    AEInPredicate::AEInPredicate(const AEInPredicate& in_other) :
        AEBinaryExprT(in_other), m_context(in_other.m_context)
    {
    }

    AEInPredicate::~AEInPredicate()
    {
    }

    void AEInPredicate::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitInPredicate(this);
    }

    AEInPredicate* AEInPredicate::Clone() const
    {
        return new AEInPredicate(*this);
    }

    AENodeType AEInPredicate::GetNodeType() const
    {
        return AE_NT_BX_IN;
    }

    vireo_wstring AEInPredicate::GetLogString() const
    {
        return vireo_wstring(L"AEInPredicate");
    }

    bool AEInPredicate::IsPredicate() const
    {
        return true;
    }

    AEInPredicate* AEInPredicate::GetAsInPredicate()
    {
        return this;
    }

    const AEInPredicate* AEInPredicate::GetAsInPredicate() const
    {
        return this;
    }

    void AEInPredicate::GetRightOperandMetadata(std::vector<const SqlTypeMetadata*>& out_types,
                                                std::vector<const RUR::RURColumnMetadata*>& out_columnMetadatas) const
    {
        const AENode* right = GetRightOperand();
        switch (right->GetNodeType())
        {
            case AE_NT_RX_SUBQUERY:
            {
                AERelationalExpr* query = const_cast<AENode*>(right->GetChild(0))->GetAsRelationalExpr();
                const vireo_uint16 count = query->GetColumnCount();
                if (0 == count)
                {
                    SE_THROW_INVALID_ARG(IN_PREDICATE_FILE);
                }
                out_types.reserve(count);
                out_columnMetadatas.reserve(count);
                for (vireo_uint16 i = 0; i < count; ++i)
                {
                    RUR::IColumn* column = query->GetColumn(i);
                    out_types.push_back(column->GetMetadata());
                    out_columnMetadatas.push_back(column->GetColumnMetadata());
                }
                return;
            }
            case AE_NT_VALUELIST:
            {
                const vireo_uint32 count = right->GetChildCount();
                out_types.reserve(count);
                out_columnMetadatas.reserve(count);
                for (vireo_uint32 i = 0; i < count; ++i)
                {
                    const AEValueExpr* candidate = right->GetChild(i)->GetAsValueExpr();
                    out_types.push_back(candidate->GetMetadata());
                    out_columnMetadatas.push_back(candidate->GetColumnMetadata());
                }
                return;
            }
            default:
                SE_THROW_INVALID_OPR("InitializeMetadata", IN_PREDICATE_FILE);
        }
    }

    void AEInPredicate::ComputeRightOprResultType(Types in_types,
                                                  Span<const RUR::RURColumnMetadata* const> in_columnMetadatas,
                                                  vireo_int16& out_type,
                                                  AutoPtr<RUR::RURColumnMetadata>& out_columnMetadata,
                                                  bool& out_allUnsigned)
    {
        if (in_types.empty() || (in_columnMetadatas.size() < in_types.size()))
        {
            SE_THROW_INVALID_ARG(IN_PREDICATE_FILE);
        }
        vireo_int16 type = in_types.data()[0]->GetSqlType();
        bool allUnsigned = in_types.data()[0]->IsUnsigned();
        out_columnMetadata.Reset(in_columnMetadatas.data()[0]->Clone());
        for (size_t i = 1; i < in_types.size(); ++i)
        {
            const vireo_int16 next = AEUtils::ComputeTypeUsingPrecedence(type, in_types.data()[i]->GetSqlType());
            if (next != type)
            {
                *out_columnMetadata = *in_columnMetadatas.data()[i];
            }
            allUnsigned = allUnsigned && in_types.data()[i]->IsUnsigned();
            type = next;
        }
        out_type = type;
        out_allUnsigned = allUnsigned;
    }

    vireo_int16 AEInPredicate::ComputeCoercedPrecision(Types in_types, vireo_int16 in_coercedType) const
    {
        return AECompareSizes::Precision(in_types, GetTestedType(), in_coercedType);
    }

    vireo_int16 AEInPredicate::ComputeCoercedScale(Types in_types, vireo_int16 in_coercedType,
                                                   vireo_int16 in_coercedPrecision) const
    {
        return AECompareSizes::Scale(in_types, GetTestedType(), in_coercedType, in_coercedPrecision);
    }

    vireo_uint64 AEInPredicate::ComputeCoercedLength(Types in_types) const
    {
        return AECompareSizes::Length(in_types, GetTestedType());
    }

    vireo_int32 AEInPredicate::ComputeCoercedIntervalPrecision(Types in_types) const
    {
        return AECompareSizes::IntervalPrecision(in_types, GetTestedType());
    }

    const SqlTypeMetadata& AEInPredicate::GetTestedType() const
    {
        return *GetLeftOperand()->GetValueExpr(0)->GetMetadata();
    }

    void AEInPredicate::UpdateMetadata(RURExtDataEngineContext&)
    {
        std::vector<const SqlTypeMetadata*> types;
        std::vector<const RUR::RURColumnMetadata*> columns;
        GetRightOperandMetadata(types, columns);
        types.push_back(&GetTestedType());
        if (RetypesForBoundMarkers(Span<const SqlTypeMetadata* const>(types.data(), types.size())))
        {
            InitializeMetadata();
        }
    }

    void AEInPredicate::InitializeMetadata()
    {
        AEValueExpr* tested = GetLeftOperand()->GetValueExpr(0);
        const SqlTypeMetadata& leftType = *tested->GetMetadata();
        const AENodeType rightKind = GetRightOperand()->GetNodeType();
        if ((AE_NT_RX_SUBQUERY != rightKind) && (AE_NT_VALUELIST != rightKind))
        {
            AE_THROW_INVALID_AET(IN_PREDICATE_FILE);
        }
        std::vector<const SqlTypeMetadata*> rightTypes;
        std::vector<const RUR::RURColumnMetadata*> rightColumns;
        GetRightOperandMetadata(rightTypes, rightColumns);
        const Types types(rightTypes.data(), rightTypes.size());

        ICoercionHandler* handler = m_context->GetCustomBehaviorProvider()->GetCoercionHandler();
        AutoPtr<SqlTypeMetadata> type(handler->CoerceInType(leftType, types));
        AutoPtr<RUR::RURColumnMetadata> rightColumn;
        if (!type.IsNull())
        {
            rightColumn.Reset(rightColumns[0]->Clone());
        }
        else
        {
            vireo_int16 rightType = 0;
            bool allUnsigned = false;
            ComputeRightOprResultType(types, Span<const RUR::RURColumnMetadata* const>(rightColumns.data(),
                                                                                          rightColumns.size()),
                                      rightType, rightColumn, allUnsigned);
            AESemantics::ValidatePredicateOperands(leftType.GetSqlType(), rightType, AE_ANY_PREDICATE);
            const vireo_int16 coerced =
                AECompareSizes::IsCharacterStringLiteral(*tested)
                    ? rightType
                    : AESqlTypesLookupTable::GetEntry(AE_LTC_BOOLEAN, leftType.GetSqlType(), leftType.IsUnsigned(),
                                                      rightType, allUnsigned);
            type = AECompareSizes::CreateType(
                coerced, AEUtils::IsCoercedTypeUnsigned(coerced, leftType.IsUnsigned(), allUnsigned));
            // An approximate type of its own keeps the factory's sizes.
            if (!type->IsApproximateNumericType() || (0 != type->GetUserDataType()))
            {
                const vireo_int16 precision = ComputeCoercedPrecision(types, coerced);
                type->SetPrecision(precision);
                type->SetScale(ComputeCoercedScale(types, coerced, precision));
                if (type->IsCharacterOrBinaryType())
                {
                    type->SetLength(ComputeCoercedLength(types));
                }
                else if (type->IsIntervalType())
                {
                    type->SetIntervalPrecision(ComputeCoercedIntervalPrecision(types));
                }
            }
        }
        const RUR::RURColumnMetadata& testedColumn = *tested->GetColumnMetadata();
        AutoPtr<RUR::RURColumnMetadata> column(new RUR::RURColumnMetadata(SharedPtr<RUR::ICollation>()));
        AEMetadataUtils::CoerceColumnMetadata(SE_OP_COMPARISON, 0, false, testedColumn, *rightColumn, *column);
        handler->CoerceOtherColumnMetadata(testedColumn, *rightColumn, *column);
        SetMetadata(std::move(type));
        SetColumnMetadata(std::move(column));
    }
}
}
