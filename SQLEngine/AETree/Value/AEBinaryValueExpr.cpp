#include "SQLEngine/AETree/Value/AEBinaryValueExpr.h"

#include <algorithm>
#include <limits>
#include <sqlext.h>

#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/AETree/AEMetadataUtils.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/RURExt/ICoercionHandler.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/EncodingInfo.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    using namespace Vireo::SQLEngine;

    const char* const BINARY_VALUE_FILE = "AETree/Value/AEBinaryValueExpr";

    // A concatenation longer than this is a long character type.
    const vireo_uint64 MAX_SHORT_CONCAT_LENGTH = 4096;

    // The length of a long concatenation, as CONCAT states it: a size every
    // client's signed 32-bit column size holds.
    const vireo_uint64 LONG_CONCAT_LENGTH = 2147483647;

    // The leading precision of an interval result.
    const vireo_int32 INTERVAL_RESULT_LEADING_PRECISION = 9;

    const vireo_uint64 MAX_OCTET_LENGTH = static_cast<vireo_uint64>(std::numeric_limits<vireo_int64>::max());

    bool IsTimeOrTimestamp(const SqlTypeMetadata& in_type)
    {
        return (ZUZ_SQL_TYPE_TIME == in_type.GetZUZType()) || (ZUZ_SQL_TYPE_TIMESTAMP == in_type.GetZUZType());
    }

    bool IsNarrowNumeric(const SqlTypeMetadata& in_type)
    {
        return in_type.IsIntegerType() || in_type.IsExactNumericType() || in_type.IsApproximateNumericType();
    }

    // A number an interval can be multiplied or divided by.
    bool IsIntervalFactor(const SqlTypeMetadata& in_type)
    {
        return IsNarrowNumeric(in_type) || (SQL_BIT == in_type.GetSqlType());
    }

    // The sum of two lengths, saturated rather than wrapped.
    vireo_uint64 SaturatedSum(vireo_uint64 in_left, vireo_uint64 in_right)
    {
        const vireo_uint64 sum = in_left + in_right;
        return (sum < in_left) ? std::numeric_limits<vireo_uint64>::max() : sum;
    }

    vireo_int16 LongFormOf(vireo_int16 in_sqlType)
    {
        switch (in_sqlType)
        {
            case SQL_CHAR:
            case SQL_VARCHAR:
                return SQL_LONGVARCHAR;
            case SQL_WCHAR:
            case SQL_WVARCHAR:
                return SQL_WLONGVARCHAR;
            default:
                return in_sqlType;
        }
    }
}

namespace Vireo
{
namespace SQLEngine
{
    AEBinaryValueExpr::AEBinaryValueExpr(ICoercionHandler* in_coercionHandler, SharedPtr<AEValueExpr> in_leftOperand,
                                         SharedPtr<AEValueExpr> in_rightOperand) :
        AEBinaryExprT(std::move(in_leftOperand), std::move(in_rightOperand)),
        m_coercionHandler(in_coercionHandler),
        m_convertOperands(true)
    {
        VIREO_ASSERT(in_coercionHandler);
        m_isDynamicParameterExpr =
            GetLeftOperand()->IsDynamicParameterExpr() || GetRightOperand()->IsDynamicParameterExpr();
    }

    AEBinaryValueExpr::AEBinaryValueExpr(const AEBinaryValueExpr& in_other) :
        AEBinaryExprT(in_other),
        m_coercionHandler(in_other.m_coercionHandler),
        m_convertOperands(in_other.m_convertOperands)
    {
    }

    AEBinaryValueExpr::~AEBinaryValueExpr()
    {
    }

    bool AEBinaryValueExpr::IsBinaryValueExpr() const
    {
        return true;
    }

    AEBinaryValueExpr* AEBinaryValueExpr::GetAsBinaryValueExpr()
    {
        return this;
    }

    const AEBinaryValueExpr* AEBinaryValueExpr::GetAsBinaryValueExpr() const
    {
        return this;
    }

    AutoPtr<SqlTypeMetadata> AEBinaryValueExpr::AskHandlerType(AELookupTableCode in_code,
                                                               const SqlTypeMetadata& in_left,
                                                               const SqlTypeMetadata& in_right) const
    {
        switch (in_code)
        {
            case AE_LTC_PLUS:
                return m_coercionHandler->CoercePlusType(in_left, in_right);
            case AE_LTC_MINUS:
                return m_coercionHandler->CoerceMinusType(in_left, in_right);
            case AE_LTC_DIVIDE:
                return m_coercionHandler->CoerceDivideType(in_left, in_right);
            case AE_LTC_MULTIPLY:
                return m_coercionHandler->CoerceMultiplyType(in_left, in_right);
            default:
                SE_THROW_INVALID_ARG(BINARY_VALUE_FILE);
        }
    }

    void AEBinaryValueExpr::InitializeMetadata(AELookupTableCode in_code)
    {
        UpdateLiteralMetadata(in_code);
        AEValueExpr* left = GetLeftOperand();
        AEValueExpr* right = GetRightOperand();
        const SqlTypeMetadata& leftType = *left->GetMetadata();
        const SqlTypeMetadata& rightType = *right->GetMetadata();
        if (in_code > AE_LTC_MULTIPLY)
        {
            SE_THROW_INVALID_ARG(BINARY_VALUE_FILE);
        }

        // NULL with anything is NULL, typed as the other operand.
        if (left->IsNullExpr() || right->IsNullExpr())
        {
            const AEValueExpr* chosen = left->IsNullExpr() ? right : left;
            AutoPtr<SqlTypeMetadata> type(chosen->GetMetadata()->Clone());
            AutoPtr<RUR::RURColumnMetadata> columnMetadata(chosen->GetColumnMetadata()->Clone());
            columnMetadata->m_name = vireo_wstring();
            columnMetadata->m_unnamed = true;
            m_isNullExpr = true;
            m_typeMetadata = std::move(type);
            m_colMetadata = std::move(columnMetadata);
            return;
        }

        AutoPtr<SqlTypeMetadata> type = AskHandlerType(in_code, leftType, rightType);
        const SEOperatorID operatorId = AESqlTypesLookupTable::LUTCodeToOperatorID(in_code);
        bool convertOperands = m_convertOperands;
        if (type.IsNull())
        {
            type = DeriveType(in_code, leftType, rightType, convertOperands);
        }
        const vireo_int16 sqlType = type->GetSqlType();
        const bool isSigned = !type->IsUnsigned();
        m_typeMetadata = std::move(type);
        m_convertOperands = convertOperands;

        const RUR::RURColumnMetadata& leftColumn = *left->GetColumnMetadata();
        const RUR::RURColumnMetadata& rightColumn = *right->GetColumnMetadata();
        AEMetadataUtils::CoerceColumnMetadata(operatorId, sqlType, isSigned, leftColumn, rightColumn, *m_colMetadata);
        switch (in_code)
        {
            case AE_LTC_PLUS:
                m_coercionHandler->CoercePlusColumnMetadata(leftColumn, rightColumn, *m_colMetadata);
                break;
            case AE_LTC_MINUS:
                m_coercionHandler->CoerceMinusColumnMetadata(leftColumn, rightColumn, *m_colMetadata);
                break;
            case AE_LTC_DIVIDE:
                m_coercionHandler->CoerceDivideColumnMetadata(leftColumn, rightColumn, *m_colMetadata);
                break;
            default:
                m_coercionHandler->CoerceMultiplyColumnMetadata(leftColumn, rightColumn, *m_colMetadata);
                break;
        }
    }

    AutoPtr<SqlTypeMetadata> AEBinaryValueExpr::DeriveType(AELookupTableCode in_code, const SqlTypeMetadata& in_left,
                                                           const SqlTypeMetadata& in_right,
                                                           bool& io_convertOperands) const
    {
        const SqlDataTypeUtilities& utilities = *SingletonWrapperT<SqlDataTypeUtilities>::GetInstance();
        vireo_int16 sqlType = AESqlTypesLookupTable::GetEntry(in_code, in_left, in_right);
        const bool isExact = utilities.IsExactNumericType(sqlType);
        const bool isInterval = utilities.IsIntervalType(sqlType);
        const bool isCharacter = utilities.IsAnyCharacterType(sqlType);
        if (utilities.IsBinaryType(sqlType))
        {
            SE_THROW_INVALID_OPR("InitializeMetadata", BINARY_VALUE_FILE);
        }

        if (in_left.IsDatetimeType() || in_right.IsDatetimeType())
        {
            io_convertOperands = false;
        }
        else if (((AE_LTC_DIVIDE == in_code) || (AE_LTC_MULTIPLY == in_code)) &&
                 ((in_left.IsIntervalType() && IsIntervalFactor(in_right)) ||
                  (in_right.IsIntervalType() && IsIntervalFactor(in_left))))
        {
            io_convertOperands = false;
        }

        vireo_int16 precision = 0;
        vireo_int16 scale = 0;
        if (isExact)
        {
            const SEOperatorID operatorId = AESqlTypesLookupTable::LUTCodeToOperatorID(in_code);
            precision = AEMetadataUtils::CalcPrecision(operatorId, in_left.GetPrecision(), in_right.GetPrecision(),
                                                       in_left.GetScale(), in_right.GetScale());
            scale = AEMetadataUtils::CalcScale(operatorId, in_left.GetPrecision(), in_right.GetPrecision(),
                                               in_left.GetScale(), in_right.GetScale());
        }
        else if (isInterval)
        {
            if (utilities.IsNumericType(in_left.GetSqlType()))
            {
                precision = in_right.GetPrecision();
            }
            else
            {
                precision = in_left.GetPrecision();
                if (!utilities.IsNumericType(in_right.GetSqlType()) && (in_right.GetPrecision() > precision))
                {
                    precision = in_right.GetPrecision();
                }
            }
        }
        else if (IsTimeOrTimestamp(in_left))
        {
            precision = in_left.GetPrecision();
            if (in_right.IsIntervalType() && (in_right.GetPrecision() > precision))
            {
                precision = in_right.GetPrecision();
            }
        }
        else if (IsTimeOrTimestamp(in_right))
        {
            precision = in_right.GetPrecision();
            if (in_left.IsIntervalType() && (in_left.GetPrecision() > precision))
            {
                precision = in_left.GetPrecision();
            }
        }

        vireo_uint64 length = 0;
        if (isCharacter)
        {
            // Only addition, which concatenates, yields text.
            if (AE_LTC_PLUS != in_code)
            {
                SE_THROW_INVALID_ARG(BINARY_VALUE_FILE);
            }
            length = SaturatedSum(in_left.GetDisplaySize(), in_right.GetDisplaySize());
            if (length > MAX_SHORT_CONCAT_LENGTH)
            {
                sqlType = LongFormOf(sqlType);
                length = std::min(length, LONG_CONCAT_LENGTH);
            }
        }

        AutoPtr<SqlTypeMetadata> type(
            SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(sqlType, false,
                                                                                             ZUZ_BUFFER_OWNED));
        if (type->IsIntervalType())
        {
            type->SetIntervalPrecision(INTERVAL_RESULT_LEADING_PRECISION);
            type->SetPrecision(precision);
        }
        else if (type->IsExactNumericType())
        {
            type->SetPrecision(precision);
            type->SetScale(scale);
        }
        else if (type->IsDatetimeType())
        {
            type->SetPrecision(precision);
        }
        else if (type->IsAnyCharacterType())
        {
            type->SetLength(length);
            if (type->IsOctetLengthStored())
            {
                const vireo_uint64 maxBytes = EncodingInfo::GetMaxBytesInCodePoint(type->GetEncoding());
                type->SetOctetLength((length > (MAX_OCTET_LENGTH / maxBytes)) ? MAX_OCTET_LENGTH : length * maxBytes);
            }
        }
        return type;
    }

    void AEBinaryValueExpr::UpdateLiteralMetadata(AELookupTableCode in_code)
    {
        AEValueExpr* left = GetLeftOperand();
        AEValueExpr* right = GetRightOperand();
        const bool isLeftLiteral = (AE_NT_VX_LITERAL == left->GetNodeType());
        if (!isLeftLiteral && (AE_NT_VX_LITERAL != right->GetNodeType()))
        {
            return;
        }
        const SqlTypeMetadata& leftType = *left->GetMetadata();
        const SqlTypeMetadata& rightType = *right->GetMetadata();
        if ((leftType.GetSqlType() == rightType.GetSqlType()) || !IsNarrowNumeric(leftType) ||
            !IsNarrowNumeric(rightType))
        {
            return;
        }
        const vireo_int16 entry = AESqlTypesLookupTable::GetEntry(in_code, leftType, rightType);
        if (isLeftLiteral)
        {
            left->GetAsLiteral()->UpdateSqlType(rightType.IsExactNumericType() ? rightType.GetSqlType() : entry);
        }
        else
        {
            right->GetAsLiteral()->UpdateSqlType(leftType.IsExactNumericType() ? leftType.GetSqlType() : entry);
        }
    }

    bool AEBinaryValueExpr::IsCommutativelyEquivalent(const AENode* in_another) const
    {
        VIREO_ASSERT(in_another);
        if (!IsEqual(in_another))
        {
            return false;
        }
        const AENode* left = GetLeftOperand();
        const AENode* right = GetRightOperand();
        const AENode* otherLeft = in_another->GetChild(0);
        const AENode* otherRight = in_another->GetChild(1);
        return (left->IsEquivalent(otherLeft) && right->IsEquivalent(otherRight)) ||
               (left->IsEquivalent(otherRight) && right->IsEquivalent(otherLeft));
    }

    void AEBinaryValueExpr::DoUpdateMetadata(AELookupTableCode in_code)
    {
        const AEValueExpr* left = GetLeftOperand();
        const AEValueExpr* right = GetRightOperand();
        const SqlTypeMetadata& leftType = *left->GetMetadata();
        const SqlTypeMetadata& rightType = *right->GetMetadata();
        // The lookup table never typed these pairs, so it cannot tell
        // whether they changed: derive them the way they were derived.
        if (left->IsNullExpr() || right->IsNullExpr() || !AskHandlerType(in_code, leftType, rightType).IsNull())
        {
            InitializeMetadata(in_code);
            return;
        }
        if (AESqlTypesLookupTable::GetEntry(in_code, leftType, rightType) != m_typeMetadata->GetSqlType())
        {
            InitializeMetadata(in_code);
        }
    }
}
}
