/*
 * Value node for an aggregate function over one operand, with an ALL or DISTINCT quantifier.
 * Construction checks the function identifier, then the operand's type, and then derives the
 * result's type and column metadata. A coercion handler, if there is one, has first say on the
 * type and last say on the column metadata; BuiltInType covers the cases it leaves open. The node
 * owns both metadata objects, and its getters lend them out.
 */
#include "SQLEngine/AETree/Value/AEAggrFunction.h"

#include <algorithm>
#include <sqlext.h>

#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/RURExt/ICoercionHandler.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "SQLEngine/SEUtils.h"
#include "Support/LocalizableStringVecBuilder.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    using namespace Vireo::SQLEngine;

    const char* const AGGR_FUNCTION_FILE = "AETree/Value/AEAggrFunction";

    // The engine's largest exact-numeric precision and computed scale.
    const vireo_int16 MAX_PRECISION = 134;
    const vireo_int16 MAX_SCALE = 37;
    // The digits AVG adds to its operand's precision and scale, at most.
    const vireo_int16 AVG_EXTRA_DIGITS = 11;
    // The precision of STDDEV and VAR over an exact numeric.
    const vireo_int16 DEVIATION_PRECISION = 38;

    // The operand, once the function is known to be one of this node's: the
    // text lookup refuses before anything is attached.
    SharedPtr<AEValueExpr> KnownFunctionOperand(SEAggrFunctionID in_functionID, SharedPtr<AEValueExpr> in_operand)
    {
        // The text is discarded; the call is made for its refusal of an unknown identifier. As
        // this runs while the base constructor's argument is evaluated, it comes before any part
        // of the node exists.
        SEGetStringForAggrFn(in_functionID);
        return in_operand;
    }

    bool IsDeviation(SEAggrFunctionID in_functionID)
    {
        // These four share one operand check and one result type rule.
        return (SE_FUNCT_STDDEV == in_functionID) || (SE_FUNCT_STDDEV_POP == in_functionID) ||
               (SE_FUNCT_VAR == in_functionID) || (SE_FUNCT_VAR_POP == in_functionID);
    }

    AutoPtr<SqlTypeMetadata> NewType(vireo_int16 in_sqlType, bool in_isUnsigned = false)
    {
        return AutoPtr<SqlTypeMetadata>(SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(
            in_sqlType, in_isUnsigned, ZUZ_BUFFER_OWNED));
    }

    AutoPtr<SqlTypeMetadata> NewDecimal(vireo_int16 in_precision, vireo_int16 in_scale)
    {
        AutoPtr<SqlTypeMetadata> type = NewType(SQL_DECIMAL);
        type->SetPrecision(in_precision);
        type->SetScale(in_scale);
        return type;
    }
}

namespace Vireo
{
namespace SQLEngine
{
    AEAggrFunction::AEAggrFunction(SEAggrFunctionID in_functionID, SESetQuantifier in_setQuantifier,
                                   SharedPtr<AEValueExpr> in_operand, ICoercionHandler* in_coercionHandler) :
        AEUnaryValueExpr(KnownFunctionOperand(in_functionID, std::move(in_operand))),
        m_functionID(in_functionID),
        m_functionStr(SEGetStringForAggrFn(in_functionID)),
        m_setQuantifier(in_setQuantifier),
        m_coercionHandler(in_coercionHandler)
    {
        // Validation goes first so that an unsuitable operand is reported before a handler or
        // BuiltInType is asked to derive a type from it.
        Validate();
        InitializeMetadata();
    }

    AEAggrFunction::AEAggrFunction(const AEAggrFunction& in_other) :
        AEUnaryValueExpr(in_other),
        m_functionID(in_other.m_functionID),
        m_functionStr(in_other.m_functionStr),
        m_setQuantifier(in_other.m_setQuantifier),
        m_coercionHandler(in_other.m_coercionHandler)
    {
    }

    AEAggrFunction::~AEAggrFunction()
    {
    }

    void AEAggrFunction::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitAggrFunction(this);
    }

    AEAggrFunction* AEAggrFunction::Clone() const
    {
        return new AEAggrFunction(*this);
    }

    AENodeType AEAggrFunction::GetNodeType() const
    {
        return AE_NT_VX_AGGR_FN;
    }

    vireo_wstring AEAggrFunction::GetLogString() const
    {
        // Only these two quantifiers are expected, because the text below prints anything other
        // than ALL as DISTINCT.
        VIREO_ASSERT_MSG((SE_SET_QUANTIFIER_ALL == m_setQuantifier) || (SE_SET_QUANTIFIER_DISTINCT == m_setQuantifier),
                         "Invalid enum value %lld", static_cast<long long>(m_setQuantifier));
        return vireo_wstring(L"AEAggrFunction: ") + m_functionStr +
               vireo_wstring((SE_SET_QUANTIFIER_ALL == m_setQuantifier) ? L" ALL" : L" DISTINCT");
    }

    void AEAggrFunction::RaiseInvalidOperandType(const SqlTypeMetadata& in_operandType) const
    {
        LocalizableStringVecBuilder params(2);
        // The order is fixed by the message: the operand's type name first, then the function's
        // name.
        params
            .AddParameter(
                SingletonWrapperT<SqlDataTypeUtilities>::GetInstance()->GetStringForSqlType(in_operandType.GetSqlType()))
            .AddParameter(m_functionStr);
        SETHROW(SESqlErrorException(SE_ERR_INVALID_OPERAND_TYPE_FOR_SET_FN, std::move(params.GetParameters())));
    }

    void AEAggrFunction::Validate()
    {
        // Null operands are refused ahead of the type checks, which dereference the operand's
        // metadata.
        const AEValueExpr* operand = GetOperand();
        if (nullptr == operand)
        {
            SE_THROW_INVALID_OPR("Validate", AGGR_FUNCTION_FILE);
        }
        const SqlTypeMetadata& type = *operand->GetMetadata();
        bool rejected = false;
        switch (m_functionID)
        {
            // AVG and SUM list what they refuse, so a type outside these groups gets through here.
            // It can still be refused at the end of BuiltInType when no handler supplies a result
            // type.
            case SE_FUNCT_AVG:
            case SE_FUNCT_SUM:
                rejected = type.IsBinaryType() || type.IsCharacterType() || type.IsWideCharacterType() ||
                           type.IsDatetimeType();
                break;
            case SE_FUNCT_MAX:
            case SE_FUNCT_MIN:
                // MAX and MIN turn away this one type and accept the rest.
                rejected = (SQL_LONGVARBINARY == type.GetSqlType());
                break;
            case SE_FUNCT_STDDEV:
            case SE_FUNCT_STDDEV_POP:
            case SE_FUNCT_VAR:
            case SE_FUNCT_VAR_POP:
                // The deviation functions work the other way round and list what they accept: BIT,
                // integer, approximate and exact numeric operands. A type not named here is
                // refused.
                rejected = !((SQL_BIT == type.GetSqlType()) || type.IsIntegerType() ||
                             type.IsApproximateNumericType() || type.IsExactNumericType());
                break;
            // COUNT ends up here, as its result does not depend on the operand's type.
            default:
                break;
        }
        if (rejected)
        {
            RaiseInvalidOperandType(type);
        }
        AEUnaryValueExpr::Validate();
    }

    AutoPtr<SqlTypeMetadata> AEAggrFunction::BuiltInType(const SqlTypeMetadata& in_operandType) const
    {
        if (SE_FUNCT_COUNT == m_functionID)
        {
            // The count is an unsigned BIGINT, whatever the operand.
            return NewType(SQL_BIGINT, true);
        }
        if ((SE_FUNCT_MAX == m_functionID) || (SE_FUNCT_MIN == m_functionID))
        {
            // The result has the operand's own type. It is cloned because the returned AutoPtr
            // owns its object, while the operand goes on owning the original.
            return AutoPtr<SqlTypeMetadata>(in_operandType.Clone());
        }
        if (IsDeviation(m_functionID))
        {
            // BIT, integer and approximate operands give DOUBLE; the decimal calculation below is
            // for exact numerics.
            if (!in_operandType.IsExactNumericType())
            {
                return NewType(SQL_DOUBLE);
            }
            // The division rule for a divisor of precision 10 and scale 0.
            const vireo_int16 scale = std::min<vireo_int16>(
                static_cast<vireo_int16>(std::max<vireo_int16>(static_cast<vireo_int16>(in_operandType.GetScale() + 10), 5) + 1),
                MAX_SCALE);
            // For a DECIMAL(10,2) operand the scale is max(2 + 10, 5) + 1 = 13, giving
            // DECIMAL(38,13). With scale 30 the sum is 41, which is cut to 37.
            return NewDecimal(DEVIATION_PRECISION, scale);
        }
        // AVG and SUM, tested in this order.
        if (in_operandType.IsExactNumericType())
        {
            const vireo_int16 precision = in_operandType.GetPrecision();
            const vireo_int16 scale = in_operandType.GetScale();
            if (SE_FUNCT_SUM == m_functionID)
            {
                // SUM keeps the scale and takes the largest precision to leave room for growth:
                // DECIMAL(10,2) becomes DECIMAL(134,2).
                return NewDecimal(MAX_PRECISION, scale);
            }
            // Precision and scale grow by the same amount, so the digits before the decimal point
            // stay the same in number. DECIMAL(10,2) gains 11 and becomes DECIMAL(21,13);
            // DECIMAL(130,2) has room for 4 and becomes DECIMAL(134,6).
            const vireo_int16 extra =
                std::min<vireo_int16>(static_cast<vireo_int16>(MAX_PRECISION - precision), AVG_EXTRA_DIGITS);
            return NewDecimal(static_cast<vireo_int16>(precision + extra), static_cast<vireo_int16>(scale + extra));
        }
        if (in_operandType.IsApproximateNumericType())
        {
            return NewType(SQL_DOUBLE);
        }
        if (in_operandType.IsIntervalType())
        {
            // An interval operand keeps its type, so its sum or average is again an interval.
            return AutoPtr<SqlTypeMetadata>(in_operandType.Clone());
        }
        // Integer and BIT operands give DOUBLE for SUM as well as for AVG, so an integer sum is
        // not returned as an integer.
        if (in_operandType.IsIntegerType() || (SQL_BIT == in_operandType.GetSqlType()))
        {
            return NewType(SQL_DOUBLE);
        }
        // This call throws in every case, which is why no return follows it.
        RaiseInvalidOperandType(in_operandType);
    }

    void AEAggrFunction::InitializeMetadata()
    {
        const AEValueExpr* operand = GetOperand();
        if (nullptr == operand)
        {
            SE_THROW_INVALID_OPR("InitializeMetadata", AGGR_FUNCTION_FILE);
        }
        const SqlTypeMetadata& operandType = *operand->GetMetadata();
        AutoPtr<SqlTypeMetadata> type;
        // A null handler and a handler that returns a null type lead to the same place, the
        // built-in rules below.
        if (nullptr != m_coercionHandler)
        {
            type = m_coercionHandler->CoerceAggrFunctionType(m_functionID, operandType);
        }
        if (type.IsNull())
        {
            type = BuiltInType(operandType);
        }
        const RUR::RURColumnMetadata& operandColumn = *operand->GetColumnMetadata();
        // Starting from a clone carries over the operand's other column attributes. The names are
        // then cleared and the column marked unnamed, because the result is a computed value:
        // SUM(price) must not present itself as the column price.
        AutoPtr<RUR::RURColumnMetadata> columnMetadata(operandColumn.Clone());
        columnMetadata->m_unnamed = true;
        columnMetadata->m_name = vireo_wstring(L"");
        columnMetadata->m_tableName = vireo_wstring(L"");
        columnMetadata->m_schemaName = vireo_wstring(L"");
        columnMetadata->m_catalogName = vireo_wstring(L"");
        // The members are set after both objects are complete, so an exception during the steps
        // above leaves them as they were.
        m_typeMetadata = std::move(type);
        m_colMetadata = std::move(columnMetadata);
        if (nullptr != m_coercionHandler)
        {
            // Runs last because it edits the stored column metadata in place. It also receives the
            // operand's own column, which still has the names cleared above.
            m_coercionHandler->CoerceAggrFunctionColumnMetadata(m_functionID, operandColumn, *m_colMetadata);
        }
    }

    bool AEAggrFunction::IsEqual(const AENode* in_another) const
    {
        VIREO_ASSERT(in_another);
        // The type is tested before the static_cast below, which makes no check itself.
        if (AE_NT_VX_AGGR_FN != in_another->GetNodeType())
        {
            return false;
        }
        const AEAggrFunction* other = static_cast<const AEAggrFunction*>(in_another);
        // Compares the function and the quantifier and does not look at the operand, so SUM(a) and
        // SUM(b) are equal here while SUM(a) and SUM(DISTINCT a) are not.
        return (m_functionID == other->m_functionID) && (m_setQuantifier == other->m_setQuantifier);
    }

    SqlTypeMetadata* AEAggrFunction::GetMetadata() const
    {
        // The node keeps ownership, so the pointer must not be deleted or used after the node is
        // gone. The same goes for GetColumnMetadata.
        return m_typeMetadata.Get();
    }

    RUR::RURColumnMetadata* AEAggrFunction::GetColumnMetadata() const
    {
        return m_colMetadata.Get();
    }

    AEAggrFunction* AEAggrFunction::GetAsAggrFunction()
    {
        return this;
    }

    const AEAggrFunction* AEAggrFunction::GetAsAggrFunction() const
    {
        return this;
    }
}
}
