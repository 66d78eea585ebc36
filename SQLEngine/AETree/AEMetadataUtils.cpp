/*
 * Works out the type and column metadata that result when two operands are compared or combined by
 * UNION, EXCEPT or INTERSECT. For the type of a set operation the data engine's ICoercionHandler
 * is asked first, and a null answer brings in the rules here. Column attributes go the other way:
 * the rules here fill the result and the handler adjusts it last. A null TypePtr means that no
 * common type was found, and the methods that work on whole columns turn it into an SQL error.
 */
#include "SQLEngine/AETree/AEMetadataUtils.h"

#include <algorithm>

#include <sql.h>
#include <sqlext.h>

#include "RUR/IColumn.h"
#include "RUR/RURColumnMetadata.h"
#include "RUR/RURResultSetColumn.h"
#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/AETree/AECoercibility.h"
#include "SQLEngine/AETree/AESemantics.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/RURExt/ICoercionHandler.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/EncodingInfo.h"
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
    using Vireo::RUR::RURColumnMetadata;

    const char* const METADATA_UTILS_FILE = "AETree/AEMetadataUtils";

    const vireo_int16 MAX_PRECISION = 134;
    const vireo_int16 MAX_SCALE = 37;
    // The least precision a division's integer digits get past the point.
    const vireo_int16 MIN_DIVISION_DIGITS = 5;
    // One more than MIN_DIVISION_DIGITS, which is what CalcPrecision adds for the fraction of a
    // short division; the two constants have to change together.
    const vireo_int16 MIN_DIVISION_SCALE = 6;
    // Without a shared leading field a compared interval gets the largest
    // leading precision.
    const vireo_int32 MAX_LEADING_PRECISION = 9;
    // A character set-operation result longer than this becomes long.
    const vireo_uint64 MAX_SHORT_CHARACTER_LENGTH = 255;
    // The largest signed 64-bit value, so a capped length still fits a signed length field of that
    // width.
    const vireo_uint64 MAX_OCTET_LENGTH = 0x7FFFFFFFFFFFFFFFULL;

    SqlDataTypeUtilities& TypeUtilities()
    {
        return *SingletonWrapperT<SqlDataTypeUtilities>::GetInstance();
    }

    AEMetadataUtils::TypePtr NewType(vireo_int16 in_type, bool in_isUnsigned)
    {
        return AEMetadataUtils::TypePtr(SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()
                                            ->CreateNewSqlTypeMetadata(in_type, in_isUnsigned, ZUZ_BUFFER_OWNED));
    }

    // The leading field of an interval type: YEAR, MONTH, DAY, HOUR,
    // MINUTE or SECOND from 0.
    int LeadingField(vireo_int16 in_type)
    {
        // The numbers serve just to tell whether two intervals lead with the same field: DAY and
        // DAY TO SECOND both give 2, HOUR TO MINUTE gives 3. The caller checks for interval types
        // first, since two other types would both give -1 and seem to match.
        switch (in_type)
        {
            case SQL_INTERVAL_YEAR:
            case SQL_INTERVAL_YEAR_TO_MONTH:
                return 0;
            case SQL_INTERVAL_MONTH:
                return 1;
            case SQL_INTERVAL_DAY:
            case SQL_INTERVAL_DAY_TO_HOUR:
            case SQL_INTERVAL_DAY_TO_MINUTE:
            case SQL_INTERVAL_DAY_TO_SECOND:
                return 2;
            case SQL_INTERVAL_HOUR:
            case SQL_INTERVAL_HOUR_TO_MINUTE:
            case SQL_INTERVAL_HOUR_TO_SECOND:
                return 3;
            case SQL_INTERVAL_MINUTE:
            case SQL_INTERVAL_MINUTE_TO_SECOND:
                return 4;
            case SQL_INTERVAL_SECOND:
                return 5;
            default:
                VIREO_ASSERT_MSG(false, "%d is not an interval type", static_cast<int>(in_type));
                return -1;
        }
    }

    // in_length times in_bytes, or the largest octet length when that would
    // exceed it; computed in 64 bits on every width.
    vireo_uint64 OctetLength(vireo_uint64 in_length, vireo_uint64 in_bytes)
    {
        // Dividing first keeps the test itself from overflowing. With 4 bytes a length of 10 gives
        // 40, and a length above a quarter of the limit gives the limit. in_bytes must not be
        // zero.
        return (in_length > MAX_OCTET_LENGTH / in_bytes) ? MAX_OCTET_LENGTH : in_length * in_bytes;
    }

    bool IsCharacterLiteral(AEValueExpr& in_value)
    {
        // The node type is tested first because GetAsLiteral is meant for literal nodes alone.
        return (AE_NT_VX_LITERAL == in_value.GetNodeType()) &&
               (PS_LITERAL_CHARSTR == in_value.GetAsLiteral()->GetLiteralType());
    }

    // The weaker of two attribute codes in an order from weakest to strongest.
    template <typename Code, size_t Count>
    Code Weaker(const Code (&in_order)[Count], Code in_left, Code in_right)
    {
        // The first code met in the order wins, so for nullability the pair RUR_NO_NULLS and
        // RUR_NULLABLE gives RUR_NULLABLE, whichever side each is on.
        for (Code code : in_order)
        {
            if ((code == in_left) || (code == in_right))
            {
                return code;
            }
        }
        // Reached when neither code is listed in the order; the left one then stands.
        return in_left;
    }

    // The texts become the message parameters in the order given, so a caller must list them as
    // the message of in_error expects them.
    [[noreturn]] void ThrowTexts(SESqlErrorType in_error, const std::vector<vireo_wstring>& in_texts)
    {
        LocalizableStringVecBuilder params(static_cast<vireo_uint32>(in_texts.size()));
        for (const vireo_wstring& text : in_texts)
        {
            params.AddParameter(text);
        }
        SETHROW(SESqlErrorException(in_error, std::move(params.GetParameters())));
    }

    vireo_wstring ColumnDescription(Vireo::RUR::IColumn& in_column)
    {
        vireo_wstring table;
        vireo_wstring name;
        in_column.GetTableName(table);
        in_column.GetName(name);
        return table + vireo_wstring(L".") + name;
    }

    // The type of a set-operation column: the data engine's, else the
    // engine's own.
    AEMetadataUtils::TypePtr SetOperationType(ICoercionHandler& in_handler, const SqlTypeMetadata& in_left,
                                              const SqlTypeMetadata& in_right, AELookupTableCode in_code)
    {
        // Null from the handler is no error at this point; it means that the engine's own rules
        // decide. If they find nothing either, the null goes on to the caller, which knows which
        // error to raise.
        AEMetadataUtils::TypePtr type = AEMetadataUtils::CoerceTypeMetadataSetOpRUR(
            in_handler, in_left, in_right, AESqlTypesLookupTable::LUTCodeToOperatorID(in_code));
        if (type.IsNull())
        {
            type = AEMetadataUtils::CoerceTypeMetadataSetOp(in_left, in_right, in_code);
        }
        return type;
    }
}

#define AE_ASSERT_SET_OPERATION_CODE(in_setOpLookupCode)                                          \
    VIREO_ASSERT_MSG((AE_LTC_UNION == in_setOpLookupCode) || (AE_LTC_EXCEPT == in_setOpLookupCode) || \
                         (AE_LTC_INTERSECT == in_setOpLookupCode),                                \
                     "%s",                                                                        \
                     "in_setOpLookupCode == AE_LTC_UNION || in_setOpLookupCode == AE_LTC_EXCEPT || " \
                     "in_setOpLookupCode == AE_LTC_INTERSECT")

namespace Vireo
{
namespace SQLEngine
{
    // Sets the octet length to the room that the declared number of characters can need at worst.
    // With a widest code point of 4 bytes, a length of 10 gives 40 octets.
    void AEMetadataUtils::StateCharacterRoom(SqlTypeMetadata& io_type)
    {
        // LOB types and encodings with one code unit per code point keep the octet length they
        // have.
        if (!io_type.IsAnyCharacterType() || io_type.IsLOBType() ||
            (1 == EncodingInfo::GetMaxCodeUnitsInCodePoint(io_type.GetEncoding())))
        {
            return;
        }
        const vireo_uint64 widest = EncodingInfo::GetMaxBytesInCodePoint(io_type.GetEncoding());
        io_type.SetOctetLength(OctetLength(io_type.GetLength(), widest));
    }

    // Gives the total digits of an exact numeric result. It pairs with CalcScale, and both must be
    // called with the same operands for the digits before the point to come out right. An
    // operation outside the cases throws.
    vireo_int16 AEMetadataUtils::CalcPrecision(SEOperatorID in_operation, vireo_int16 in_leftPrecision,
                                               vireo_int16 in_rightPrecision, vireo_int16 in_leftScale,
                                               vireo_int16 in_rightScale)
    {
        // Digits before the point and after it are maximised apart, since the wider operand need
        // not be the one with the larger scale. Precision 5, scale 2 and precision 4, scale 3 give
        // 3 and 3.
        const vireo_int32 digits = std::max(in_leftPrecision - in_leftScale, in_rightPrecision - in_rightScale);
        const vireo_int32 scale = std::max(in_leftScale, in_rightScale);
        vireo_int32 precision = 0;
        switch (in_operation)
        {
            case SE_OP_ADD:
            case SE_OP_SUBTRACT:
                // The extra digit takes the carry: 999.99 + 999.99 needs four digits before the
                // point. With the operands above the result is 3 + 3 + 1 = 7.
                precision = scale + digits + 1;
                break;
            case SE_OP_MULTIPLY:
                precision = in_leftPrecision + in_rightPrecision + 1;
                break;
            case SE_OP_DIVIDE:
                // Digits before the point are the left operand's plus the right scale, since
                // dividing by 0.1 moves the point one place. The rest is the fraction that
                // CalcScale gives. Precision 5, scale 2 over precision 3, scale 1 makes 5 - 2 + 1
                // + max(5, 5) + 1 = 10.
                precision = in_leftPrecision - in_leftScale + in_rightScale +
                            std::max<vireo_int32>(MIN_DIVISION_DIGITS, in_leftScale + in_rightPrecision) + 1;
                break;
            case SE_OP_UNION:
            case SE_OP_EXCEPT:
            case SE_OP_INTERSECT:
                // No carry digit is needed, as a set operation passes values through and does not
                // add them.
                precision = scale + digits;
                break;
            default:
                SE_THROW_INVALID_ARG(METADATA_UTILS_FILE);
        }
        // The sum is kept in 32 bits up to this cap, so narrowing cannot change the value.
        return static_cast<vireo_int16>(std::min<vireo_int32>(precision, MAX_PRECISION));
    }

    vireo_int16 AEMetadataUtils::CalcScale(SEOperatorID in_operation, vireo_int16, vireo_int16 in_rightPrecision,
                                           vireo_int16 in_leftScale, vireo_int16 in_rightScale)
    {
        vireo_int32 scale = 0;
        switch (in_operation)
        {
            case SE_OP_ADD:
            case SE_OP_SUBTRACT:
            case SE_OP_UNION:
            case SE_OP_EXCEPT:
            case SE_OP_INTERSECT:
                scale = std::max(in_leftScale, in_rightScale);
                break;
            case SE_OP_MULTIPLY:
                scale = in_leftScale + in_rightScale;
                break;
            case SE_OP_DIVIDE:
                // Equals max(5, left scale + right precision) + 1, the fraction that CalcPrecision
                // counts. Left scale 1 and right precision 2 give 3, hence 6; left scale 2 and
                // right precision 6 give 9.
                scale = (in_leftScale + in_rightPrecision < MIN_DIVISION_DIGITS)
                            ? MIN_DIVISION_SCALE
                            : in_leftScale + in_rightPrecision + 1;
                break;
            default:
                SE_THROW_INVALID_ARG(METADATA_UTILS_FILE);
        }
        // This cap is applied apart from the one on precision. Multiplying two operands of
        // precision 100 and scale 30 gives 201 and 60, which are cut to 134 and 37.
        return static_cast<vireo_int16>(std::min<vireo_int32>(scale, MAX_SCALE));
    }

    vireo_int16 AEMetadataUtils::CalcComparePrecision(vireo_int16 in_type, vireo_int16 in_leftPrecision,
                                                      vireo_int16 in_rightPrecision)
    {
        const vireo_int16 precision = std::max(in_leftPrecision, in_rightPrecision);
        // Other types pass through uncapped, because MAX_PRECISION is a limit on exact numerics.
        return (TypeUtilities().IsExactNumericType(in_type) && (precision > MAX_PRECISION)) ? MAX_PRECISION
                                                                                             : precision;
    }

    // in_precision is the result of CalcComparePrecision, so that has to be called first.
    vireo_int16 AEMetadataUtils::CalcCompareScale(vireo_int16 in_type, vireo_int16 in_precision,
                                                  vireo_int16 in_leftScale, vireo_int16 in_rightScale)
    {
        const vireo_int16 scale = std::max(in_leftScale, in_rightScale);
        // An exact numeric cannot keep more fraction digits than it has digits: a scale of 6 with
        // a precision of 4 becomes 4.
        return (TypeUtilities().IsExactNumericType(in_type) && (scale > in_precision)) ? in_precision : scale;
    }

    // Finds the type in which two operands are compared. Validation comes first and the type is
    // chosen next; sizes are then set from the larger value of each operand attribute, within the
    // limits for the type.
    AEMetadataUtils::TypePtr AEMetadataUtils::CoerceComparisonType(const SqlTypeMetadata& in_left,
                                                                   const SqlTypeMetadata& in_right,
                                                                   bool in_isLeftCharLiteral,
                                                                   bool in_isRightCharLiteral)
    {
        AESemantics::ValidatePredicateOperands(in_left.GetSqlType(), in_right.GetSqlType(), AE_ANY_PREDICATE);
        // A character-string literal alone takes the other operand's type.
        vireo_int16 type = 0;
        if (in_isLeftCharLiteral && !in_isRightCharLiteral)
        {
            type = in_right.GetSqlType();
        }
        else if (in_isRightCharLiteral && !in_isLeftCharLiteral)
        {
            type = in_left.GetSqlType();
        }
        else
        {
            // Two literals or two non-literals land here, since neither side then has a better
            // claim and the lookup table has to decide.
            type = AESqlTypesLookupTable::GetEntry(AE_LTC_BOOLEAN, in_left, in_right);
        }
        try
        {
            TypePtr result = NewType(type, AEUtils::IsCoercedTypeUnsigned(type, in_left.IsUnsigned(),
                                                                           in_right.IsUnsigned()));
            // Approximate numerics keep the precision and scale that the factory gave them, unless
            // they carry a nonzero user data type.
            if (!result->IsApproximateNumericType() || (0 != result->GetUserDataType()))
            {
                const vireo_int16 precision =
                    CalcComparePrecision(type, in_left.GetPrecision(), in_right.GetPrecision());
                const vireo_int16 scale = CalcCompareScale(type, precision, in_left.GetScale(), in_right.GetScale());
                if (result->IsIntervalType())
                {
                    // Leading precisions are digit counts and compare only within one unit. DAY(2)
                    // and DAY(5) give 5, but 99 days are 2376 hours, so with DAY against HOUR
                    // neither operand's count can be relied on and 9 is used.
                    const bool sameLeadingField = in_left.IsIntervalType() && in_right.IsIntervalType() &&
                                                  (LeadingField(in_left.GetSqlType()) ==
                                                   LeadingField(in_right.GetSqlType()));
                    result->SetIntervalPrecision(
                        sameLeadingField ? std::max(in_left.GetIntervalPrecision(), in_right.GetIntervalPrecision())
                                         : MAX_LEADING_PRECISION);
                }
                else if (result->IsCharacterOrBinaryType())
                {
                    result->SetLength(std::max(in_left.GetLength(), in_right.GetLength()));
                }
                result->SetPrecision(precision);
                result->SetScale(scale);
            }
            return result;
        }
        catch (...)
        {
            // An incompatible pair is the error to report.
            AESqlTypesLookupTable::GetEntry(AE_LTC_BOOLEAN, in_left, in_right);
            // Reached when the lookup accepts the pair, and passes on the error that was first
            // caught. The lookup matters most for a lone literal, whose type was chosen without
            // asking the table.
            throw;
        }
    }

    // The literal test needs the expression nodes, as the metadata alone does not tell a literal
    // from a column of the same type.
    AEMetadataUtils::TypePtr AEMetadataUtils::CoerceComparisonType(AEValueExpr& in_left, AEValueExpr& in_right)
    {
        return CoerceComparisonType(*in_left.GetMetadata(), *in_right.GetMetadata(), IsCharacterLiteral(in_left),
                                    IsCharacterLiteral(in_right));
    }

    bool AEMetadataUtils::IsNumberType(const SqlTypeMetadata& in_type)
    {
        return in_type.IsExactNumericType() || in_type.IsApproximateNumericType() || in_type.IsIntegerType();
    }

    // The engine's own rule for a set-operation column: the lookup table chooses the type, the
    // sizes are computed for its family, and a new type object receives them. Returns null when
    // the table rejects the pair as incompatible; other errors are passed on.
    AEMetadataUtils::TypePtr AEMetadataUtils::CoerceTypeMetadataSetOp(const SqlTypeMetadata& in_left,
                                                                      const SqlTypeMetadata& in_right,
                                                                      AELookupTableCode in_setOpLookupCode)
    {
        AE_ASSERT_SET_OPERATION_CODE(in_setOpLookupCode);
        const SEOperatorID operation = AESqlTypesLookupTable::LUTCodeToOperatorID(in_setOpLookupCode);
        vireo_int16 type = 0;
        try
        {
            type = AESqlTypesLookupTable::GetEntry(in_setOpLookupCode, in_left, in_right);
        }
        catch (const SESqlErrorException& e)
        {
            // The message key is what tells an incompatible pair from another SQL error, so a
            // change of that key in the error table is followed here without an edit.
            if (e.GetLocalizableDiagnostic().GetMessageKey() !=
                SESqlError::GetErrorRec(SE_ERR_INCOMP_BINARY_OPERAND_TYPES).m_msgKey)
            {
                throw;
            }
            return TypePtr();
        }
        SqlDataTypeUtilities& types = TypeUtilities();
        vireo_int16 precision = 0;
        vireo_int16 scale = 0;
        vireo_uint64 length = 0;
        vireo_int32 leadingPrecision = 0;
        // The sizes start at zero and just those of the chosen family are computed. The branches
        // after NewType repeat the same families, so a size added here needs its setter there too.
        if (types.IsExactNumericType(type))
        {
            precision = CalcPrecision(operation, in_left.GetPrecision(), in_right.GetPrecision(), in_left.GetScale(),
                                      in_right.GetScale());
            scale = CalcScale(operation, in_left.GetPrecision(), in_right.GetPrecision(), in_left.GetScale(),
                              in_right.GetScale());
        }
        else if (types.IsCharacterOrBinaryType(type))
        {
            length = std::max(in_left.GetLength(), in_right.GetLength());
            // A length of 255 keeps the type and 256 changes it: VARCHAR(200) with VARCHAR(300)
            // becomes SQL_LONGVARCHAR of length 300. Binary types pass through unchanged. This has
            // to precede NewType, which builds the object from the code.
            if (length > MAX_SHORT_CHARACTER_LENGTH)
            {
                if ((SQL_CHAR == type) || (SQL_VARCHAR == type))
                {
                    type = SQL_LONGVARCHAR;
                }
                else if ((SQL_WCHAR == type) || (SQL_WVARCHAR == type))
                {
                    type = SQL_WLONGVARCHAR;
                }
            }
        }
        else if (types.IsIntervalType(type))
        {
            // Unlike in CoerceComparisonType, the larger leading precision is taken even when the
            // leading fields differ.
            leadingPrecision = std::max(in_left.GetIntervalPrecision(), in_right.GetIntervalPrecision());
            precision = std::max(in_left.GetPrecision(), in_right.GetPrecision());
        }
        else if (types.IsDatetimeType(type))
        {
            precision = std::max(in_left.GetPrecision(), in_right.GetPrecision());
        }

        TypePtr result = NewType(type, false);
        if (result->IsExactNumericType())
        {
            result->SetPrecision(precision);
            result->SetScale(scale);
        }
        else if (result->IsBinaryType())
        {
            result->SetLength(length);
            if (result->IsOctetLengthStored())
            {
                // A byte string has one octet per unit of length, so the length needs the cap but
                // no multiplication.
                result->SetOctetLength(std::min(length, MAX_OCTET_LENGTH));
            }
        }
        else if (result->IsAnyCharacterType())
        {
            result->SetLength(length);
            if (result->IsOctetLengthStored())
            {
                // Length counts characters, so the octets are reckoned for the widest code point
                // of the encoding that the new type has.
                result->SetOctetLength(
                    OctetLength(length, EncodingInfo::GetMaxBytesInCodePoint(result->GetEncoding())));
            }
        }
        else if (result->IsIntervalType())
        {
            result->SetIntervalPrecision(leadingPrecision);
            result->SetPrecision(precision);
        }
        else if (types.IsDatetimeType(type))
        {
            result->SetPrecision(precision);
        }
        return result;
    }

    // Sends the request to the handler method for the operation. The answer may be null, which
    // callers take as leave to use CoerceTypeMetadataSetOp.
    AEMetadataUtils::TypePtr AEMetadataUtils::CoerceTypeMetadataSetOpRUR(ICoercionHandler& in_handler,
                                                                         const SqlTypeMetadata& in_left,
                                                                         const SqlTypeMetadata& in_right,
                                                                         SEOperatorID in_setOprID)
    {
        switch (in_setOprID)
        {
            case SE_OP_UNION:
                return in_handler.CoerceUnionType(in_left, in_right);
            case SE_OP_EXCEPT:
                return in_handler.CoerceExceptType(in_left, in_right);
            case SE_OP_INTERSECT:
                return in_handler.CoerceIntersectType(in_left, in_right);
            default:
                VIREO_ASSERT_MSG(false, "%s",
                                 "in_setOprID == SE_OP_UNION || in_setOprID == SE_OP_EXCEPT || "
                                 "in_setOprID == SE_OP_INTERSECT");
                return TypePtr();
        }
    }

    // io_result arrives already filled by CoerceColumnMetadata. The handler works on top of that,
    // so what it sets is final and what it leaves alone keeps the engine's value.
    void AEMetadataUtils::CoerceColumnMetadataSetOpRUR(ICoercionHandler& in_handler, const RURColumnMetadata& in_left,
                                                       const RURColumnMetadata& in_right, RURColumnMetadata& io_result,
                                                       SEOperatorID in_setOprID)
    {
        switch (in_setOprID)
        {
            case SE_OP_UNION:
                in_handler.CoerceUnionColumnMetadata(in_left, in_right, io_result);
                return;
            case SE_OP_EXCEPT:
                in_handler.CoerceExceptColumnMetadata(in_left, in_right, io_result);
                return;
            case SE_OP_INTERSECT:
                in_handler.CoerceIntersectColumnMetadata(in_left, in_right, io_result);
                return;
            default:
                VIREO_ASSERT_MSG(false, "%s",
                                 "in_setOprID == SE_OP_UNION || in_setOprID == SE_OP_EXCEPT || "
                                 "in_setOprID == SE_OP_INTERSECT");
        }
    }

    // Merges the attributes that depend on both operands. Fields of io_result not named here stay
    // as they were, so callers start from a clone of the left column's metadata.
    void AEMetadataUtils::CoerceColumnMetadata(SEOperatorID in_operation, vireo_int16, bool,
                                               const RURColumnMetadata& in_left, const RURColumnMetadata& in_right,
                                               RURColumnMetadata& io_result)
    {
        // The three arrays run from the weakest promise to the strongest, as Weaker expects. Their
        // order is the rule itself: RUR_READ_ONLY with RUR_WRITE gives RUR_READ_ONLY.
        static const RUR::RURNullable NULLABILITY[] = { RUR::RUR_NULLABLE, RUR::RUR_NULLABLE_UNKNOWN,
                                                        RUR::RUR_NO_NULLS };
        static const RUR::RURSearchable SEARCHABILITY[] = { RUR::RUR_PRED_NONE, RUR::RUR_PRED_CHAR,
                                                            RUR::RUR_PRED_BASIC, RUR::RUR_PRED_SEARCHABLE };
        static const RUR::RURUpdatable UPDATABILITY[] = { RUR::RUR_READ_ONLY, RUR::RUR_READWRITE_UNKNOWN,
                                                          RUR::RUR_WRITE };
        // Computed before anything is stored: the result may be an operand.
        const bool caseSensitive = in_left.m_caseSensitive || in_right.m_caseSensitive;
        const bool autoUnique = in_left.m_autoUnique || in_right.m_autoUnique;
        const RUR::RURNullable nullable = Weaker(NULLABILITY, in_left.m_nullable, in_right.m_nullable);
        const RUR::RURSearchable searchable = Weaker(SEARCHABILITY, in_left.m_searchable, in_right.m_searchable);
        const RUR::RURUpdatable updatable = Weaker(UPDATABILITY, in_left.m_updatable, in_right.m_updatable);
        io_result.m_caseSensitive = caseSensitive;
        io_result.m_autoUnique = autoUnique;
        io_result.m_nullable = nullable;
        io_result.m_searchable = searchable;
        io_result.m_updatable = updatable;
        // Done last and able to throw, at which point the fields above have already been stored;
        // after an exception io_result holds a partial merge.
        CoerceCollationMetadata(in_operation, in_left, in_right, io_result);
    }

    // Decides which operand's collation the result takes and how firmly it holds. Both operands
    // must have a collation, even where the table would pick one side without looking at it.
    void AEMetadataUtils::CoerceCollationMetadata(SEOperatorID in_operation, const RURColumnMetadata& in_left,
                                                  const RURColumnMetadata& in_right, RURColumnMetadata& io_result)
    {
        if (in_left.m_collation.IsNull() || in_right.m_collation.IsNull())
        {
            SE_THROW_INVALID_ARG(METADATA_UTILS_FILE);
        }
        enum Outcome
        {
            LEFT,
            RIGHT,
            EQUAL_OR_ERROR,
            EQUAL_OR_CONFLICT,
            CONFLICT
        };
        // Rows: the left coercibility; columns: the right one.
        static const Outcome OUTCOMES[4][4] = {
            { LEFT, RIGHT, RIGHT, CONFLICT },
            { LEFT, EQUAL_OR_ERROR, LEFT, LEFT },
            { LEFT, RIGHT, EQUAL_OR_CONFLICT, CONFLICT },
            { CONFLICT, RIGHT, CONFLICT, CONFLICT },
        };
        // The coercibility codes index the table directly, so their numeric values have to stay 0
        // to 3 in the order of its rows.
        const int left = static_cast<int>(in_left.m_collatingCoercibility);
        const int right = static_cast<int>(in_right.m_collatingCoercibility);
        VIREO_ASSERT((0 <= left) && (left < 4) && (0 <= right) && (right < 4));
        Outcome outcome = OUTCOMES[left][right];
        if ((EQUAL_OR_ERROR == outcome) || (EQUAL_OR_CONFLICT == outcome))
        {
            // Collations are compared just for the two undecided outcomes. If they are equal,
            // either side would do and the left is taken.
            const bool equal = in_left.m_collation->IsEqual(*in_right.m_collation);
            if (equal)
            {
                outcome = LEFT;
            }
            else if (EQUAL_OR_ERROR == outcome)
            {
                SETHROW(SESqlErrorException(SE_ERR_INCOMP_COLLS));
            }
            else
            {
                outcome = CONFLICT;
            }
        }
        switch (outcome)
        {
            case LEFT:
            case RIGHT:
            {
                const RURColumnMetadata& source = (LEFT == outcome) ? in_left : in_right;
                const RUR::RURCollatingCoercibility coercibility = source.m_collatingCoercibility;
                // io_result may be the chosen operand itself, as in CoerceMetadataForUnion, and
                // then has the collation already.
                if (&source != &io_result)
                {
                    io_result.m_collation = source.m_collation;
                }
                io_result.m_collatingCoercibility = coercibility;
                return;
            }
            default:
                // A comparison cannot be carried out without one collation, so the conflict is an
                // error here. Other operations go on and have it recorded in the result.
                if (SE_OP_COMPARISON == in_operation)
                {
                    SETHROW(SESqlErrorException(SE_ERR_INCOMP_COLLS));
                }
                // m_collation is left as it stood, so the coercibility is what tells a reader that
                // no collation was agreed on.
                io_result.m_collatingCoercibility = AE_NO_COLLATION;
                return;
        }
    }

    // Folds the columns from left to right into one type and one column metadata. The list must
    // not be empty; a single column comes back as a clone marked unnamed. The out parameters are
    // set at the very end, so a failure leaves them untouched.
    void AEMetadataUtils::CoerceMetadataForUnion(ICoercionHandler& in_handler,
                                                 const std::vector<RUR::IColumn*>& in_resultSetColumn,
                                                 TypePtr& out_type, AutoPtr<RURColumnMetadata>& out_columnMetadata)
    {
        VIREO_ASSERT(in_resultSetColumn.size());
        TypePtr type(in_resultSetColumn[0]->GetMetadata()->Clone());
        AutoPtr<RURColumnMetadata> column(in_resultSetColumn[0]->GetColumnMetadata()->Clone());
        for (size_t i = 1; i < in_resultSetColumn.size(); ++i)
        {
            const SqlTypeMetadata& next = *in_resultSetColumn[i]->GetMetadata();
            // The left side is the running result, not the previous column. Under the engine's own
            // rules, exact numerics (5,2), (4,3) and (7,0) go through (6,3) to (10,3).
            TypePtr coerced = in_handler.CoerceUnionType(*type, next);
            if (coerced.IsNull())
            {
                coerced = CoerceTypeMetadataSetOp(*type, next, AE_LTC_UNION);
            }
            if (coerced.IsNull())
            {
                vireo_wstring names(L"(");
                // The message lists the columns' own types up to the failing one, not the running
                // type: a failure at index 2 names three types.
                for (size_t j = 0; j <= i; ++j)
                {
                    if (0 != j)
                    {
                        names += vireo_wstring(L", ");
                    }
                    names += TypeUtilities().GetStringForSqlType(in_resultSetColumn[j]->GetMetadata()->GetSqlType());
                }
                names += vireo_wstring(L")");
                ThrowTexts(SE_ERR_INCOMP_COLUMN_TYPES, { names });
            }
            type.Reset(coerced.Relinquish());
            // The next call overwrites *column, which is both its left operand and its result. The
            // handler is still owed the left operand as it was before the merge, hence the copy.
            AutoPtr<RURColumnMetadata> before(column->Clone());
            const RURColumnMetadata& nextColumn = *in_resultSetColumn[i]->GetColumnMetadata();
            CoerceColumnMetadata(SE_OP_UNION, type->GetSqlType(), !type->IsUnsigned(), *column, nextColumn, *column);
            in_handler.CoerceUnionColumnMetadata(*before, nextColumn, *column);
        }
        // The result draws on several columns, so it does not pass for the first one, whose
        // metadata it was cloned from.
        column->m_unnamed = true;
        out_type.Reset(type.Relinquish());
        out_columnMetadata.Reset(column.Relinquish());
    }

    // Builds the result columns of a set operation by pairing the operands' columns by position.
    // in_error is raised with the descriptions of both columns at the first pair without a common
    // type.
    AutoPtr<RUR::RURResultSetColumns> AEMetadataUtils::GetMetadataColsForSetOperation(
        ICoercionHandler& in_handler, AERelationalExpr& in_left, AERelationalExpr& in_right,
        AELookupTableCode in_setOpLookupCode, SESqlErrorType in_error)
    {
        AE_ASSERT_SET_OPERATION_CODE(in_setOpLookupCode);
        const SEOperatorID operation = AESqlTypesLookupTable::LUTCodeToOperatorID(in_setOpLookupCode);
        AutoPtr<RUR::RURResultSetColumns> columns(new RUR::RURResultSetColumns(true));
        // The left operand sets the count, so the right one must have at least as many columns by
        // the time this is called.
        const vireo_uint16 count = in_left.GetColumnCount();
        for (vireo_uint16 c = 0; c < count; ++c)
        {
            RUR::IColumn& left = *in_left.GetColumn(c);
            RUR::IColumn& right = *in_right.GetColumn(c);
            TypePtr type = SetOperationType(in_handler, *left.GetMetadata(), *right.GetMetadata(), in_setOpLookupCode);
            if (type.IsNull())
            {
                ThrowTexts(in_error, { ColumnDescription(left), ColumnDescription(right) });
            }
            // Cloning the left column lets the result keep its remaining attributes, and lets the
            // merge write without touching the operand.
            AutoPtr<RURColumnMetadata> column(left.GetColumnMetadata()->Clone());
            CoerceColumnMetadata(operation, type->GetSqlType(), !type->IsUnsigned(), *left.GetColumnMetadata(),
                                 *right.GetColumnMetadata(), *column);
            // The handler gets the operands' own metadata, which the merge above has not changed,
            // along with the merged result to adjust.
            CoerceColumnMetadataSetOpRUR(in_handler, *left.GetColumnMetadata(), *right.GetColumnMetadata(), *column,
                                         operation);
            // The new column takes over both objects, so type and column must not be used after
            // this line.
            columns->AddColumn(AutoPtr<RUR::IColumn>(new RUR::RURResultSetColumn(std::move(type), std::move(column))));
        }
        return columns;
    }
}
}
