#include "SQLEngine/AETree/Value/AELiteral.h"

#include <sql.h>
#include <sqlext.h>

#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/AETree/AECoercibility.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/ErrorException.h"
#include "Support/LocalizableStringVecBuilder.h"
#include "Support/NumberConverter.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/Vireo.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZGuid.h"
#include "Support/ZUZTime.h"
#include "Support/ZUZTimestamp.h"

using namespace Vireo::Support;

namespace
{
    using namespace Vireo::SQLEngine;

    const char* const LITERAL_FILE = "AETree/Value/AELiteral";

    // The largest precision an exact-numeric literal may have.
    const vireo_int32 MAX_EXACT_PRECISION = 134;
    // The least precision of an exact-numeric literal's type.
    const vireo_int16 MIN_LITERAL_PRECISION = 38;

    // The words of each literal kind in the log string.
    const wchar_t* const KIND_WORDS[] = {
        L"Approximate Numeric Literal", L"Binary Literal", L"Character String Literal",
        L"SQL Data Type Keyword Literal", L"Date Literal", L"Decimal Numeric Literal", nullptr,
        L"Guid Literal", L"Time Literal", L"Date Time Literal", L"Unsigned Integer Literal",
    };

    // Precision and scale of an exact-numeric text; a value that does not
    // fit raises SQL error 8.
    void ParseExactNumeric(const vireo_wstring& in_value, vireo_int16& out_precision,
                           vireo_int16& out_scale)
    {
        ZUZExactNumericType number;
        try
        {
            number.Set(in_value, true);
        }
        catch (const ErrorException& e)
        {
            if (!e.GetLocalizableDiagnostic().GetMessageKey().IsEqual(vireo_wstring(L"ZUZNumericOutOfRangeError"), true))
            {
                throw;
            }
            LocalizableStringVecBuilder params(2);
            params.AddParameter(in_value).AddParameter(MAX_EXACT_PRECISION);
            SETHROW(SESqlErrorException(SE_ERR_MAX_PRECISION_EXCEEDED, std::move(params.GetParameters())));
        }
        const vireo_int32 precision = number.GetPrecision();
        out_precision = static_cast<vireo_int16>((precision > MAX_EXACT_PRECISION) ? MAX_EXACT_PRECISION + 1
                                                                                    : precision);
        out_scale = (number.GetScale() < 0) ? 0 : number.GetScale();
    }

    // The digits after the last "." of a date-time text.
    vireo_int16 FractionDigits(const vireo_wstring& in_value)
    {
        vireo_wstring trimmed(in_value);
        trimmed.RTrim();
        const vireo_int32 dot = trimmed.FindLast(vireo_wstring(L"."));
        return (dot < 0) ? 0 : static_cast<vireo_int16>(trimmed.GetLength() - dot - 1);
    }

    // The length of a text in the code units of an encoding.
    vireo_uint64 LengthInEncoding(const vireo_wstring& in_value, EncodingType in_encoding)
    {
        switch (EncodingInfo::GetNumBytesInCodeUnit(in_encoding))
        {
            case 2:
                return static_cast<vireo_uint64>(in_value.GetLength());
            case 4:
                return static_cast<vireo_uint64>(in_value.GetLengthInCodePoints());
            default:
                return in_value.GetAsAnsiString(in_encoding).size();
        }
    }
}

namespace Vireo
{
namespace SQLEngine
{
    AELiteral::AELiteral(PSLiteralType in_literalType, const vireo_wstring& in_value,
                         bool in_wideCharacterLiterals, bool in_isUnsigned) :
        m_literalType(in_literalType), m_value(in_value), m_sqlType(0), m_isUnsigned(in_isUnsigned)
    {
        if (0 == in_value.GetLength())
        {
            SE_THROW_INVALID_ARG(LITERAL_FILE);
        }
        m_value = AEUtils::StripCharFromEnds(m_value, g_singleQuote);
        vireo_int16 precision = 0;
        vireo_int16 scale = 0;
        m_sqlType = GetSqlTypeForLiteral(in_literalType, m_value, precision, scale, in_wideCharacterLiterals);
        if (SQL_BINARY == m_sqlType)
        {
            if (0 != (m_value.GetLength() % 2))
            {
                LocalizableStringVecBuilder params(1);
                params.AddParameter(m_value);
                SETHROW(SESqlErrorException(SE_ERR_ODD_NUM_HEXDIGITS, std::move(params.GetParameters())));
            }
            m_value = m_value.Substr(2, m_value.GetLength() - 2);
        }
        UpdateSqlType(m_sqlType, scale, precision);
        m_colMetadata->m_collatingCoercibility = AE_COERCIBLE;
    }

    AELiteral::AELiteral(const AELiteral& in_other) :
        AETerminalExprT(in_other),
        m_literalType(in_other.m_literalType),
        m_value(in_other.m_value),
        m_sqlType(in_other.m_sqlType),
        m_isUnsigned(in_other.m_isUnsigned)
    {
    }

    AELiteral::~AELiteral()
    {
    }

    void AELiteral::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitLiteral(this);
    }

    AELiteral* AELiteral::Clone() const
    {
        return new AELiteral(*this);
    }

    AENodeType AELiteral::GetNodeType() const
    {
        return AE_NT_VX_LITERAL;
    }

    vireo_wstring AELiteral::GetLogString() const
    {
        const int kind = static_cast<int>(m_literalType);
        VIREO_ASSERT_MSG((0 <= kind) && (kind <= PS_LITERAL_USINT) && (PS_LITERAL_FORMAT != kind),
                         "Invalid enum value %lld", static_cast<long long>(kind));
        const wchar_t* words = ((PS_LITERAL_USINT == kind) && !m_isUnsigned) ? L"Signed Integer Literal"
                                                                             : KIND_WORDS[kind];
        return vireo_wstring(L"AELiteral: ") + m_value + vireo_wstring(L"; ") + vireo_wstring(words);
    }

    bool AELiteral::IsEqual(const AENode* in_another) const
    {
        VIREO_ASSERT(in_another);
        return (AE_NT_VX_LITERAL == in_another->GetNodeType()) &&
               IsEqualComprehensive(static_cast<const AELiteral*>(in_another));
    }

    bool AELiteral::IsEqualComprehensive(const AELiteral* in_another) const
    {
        if (m_literalType != in_another->m_literalType)
        {
            return false;
        }
        switch (m_literalType)
        {
            case PS_LITERAL_APPROXNUM:
            case PS_LITERAL_BINARY:
            case PS_LITERAL_GUID:
                return m_value.IsEqual(in_another->m_value, false);
            case PS_LITERAL_DATATYPE:
                return false;
            default:
                return m_value == in_another->m_value;
        }
    }

    AELiteral* AELiteral::GetAsLiteral()
    {
        return this;
    }

    const AELiteral* AELiteral::GetAsLiteral() const
    {
        return this;
    }

    void AELiteral::UpdateSqlType(vireo_int16 in_sqlType)
    {
        if (in_sqlType == m_sqlType)
        {
            return;
        }
        vireo_int16 precision = 0;
        vireo_int16 scale = 0;
        if (SingletonWrapperT<SqlDataTypeUtilities>::GetInstance()->IsExactNumericType(in_sqlType))
        {
            vireo_wstring trimmed(m_value);
            trimmed.RTrim();
            ParseExactNumeric(trimmed, precision, scale);
        }
        else if ((SQL_TYPE_TIMESTAMP == in_sqlType) || (SQL_TIMESTAMP == in_sqlType))
        {
            precision = FractionDigits(m_value);
        }
        UpdateSqlType(in_sqlType, scale, precision);
    }

    void AELiteral::UpdateSqlType(vireo_int16 in_sqlType, vireo_int16 in_scale, vireo_int16 in_precision)
    {
        AutoPtr<SqlTypeMetadata> metadata(
            SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(
                in_sqlType, m_isUnsigned, ZUZ_BUFFER_OWNED));
        PSLiteralType literalType = m_literalType;
        if (metadata->IsAnyCharacterType())
        {
            metadata->SetLength(LengthInEncoding(m_value, metadata->GetEncoding()));
            literalType = PS_LITERAL_CHARSTR;
        }
        else if (metadata->IsExactNumericType())
        {
            VIREO_ASSERT(in_scale <= in_precision);
            metadata->SetPrecision((in_precision < MIN_LITERAL_PRECISION) ? MIN_LITERAL_PRECISION : in_precision);
            metadata->SetScale(in_scale);
            literalType = PS_LITERAL_DECIMAL;
        }
        else if (metadata->IsApproximateNumericType())
        {
            literalType = PS_LITERAL_APPROXNUM;
        }
        else if ((SQL_TYPE_TIMESTAMP == in_sqlType) || (SQL_TIMESTAMP == in_sqlType))
        {
            metadata->SetPrecision(in_precision);
            literalType = PS_LITERAL_TIMESTAMP;
        }
        else if ((SQL_TYPE_DATE == in_sqlType) || (SQL_DATE == in_sqlType))
        {
            literalType = PS_LITERAL_DATE;
        }
        else if ((SQL_TYPE_TIME == in_sqlType) || (SQL_TIME == in_sqlType))
        {
            metadata->SetPrecision(in_precision);
            literalType = PS_LITERAL_TIME;
        }
        else if (metadata->IsIntegerType())
        {
            literalType = PS_LITERAL_USINT;
        }
        else if (metadata->IsBinaryType())
        {
            metadata->SetLength(static_cast<vireo_uint64>(m_value.GetLength() / 2));
            literalType = PS_LITERAL_BINARY;
        }
        m_sqlType = in_sqlType;
        m_literalType = literalType;
        m_typeMetadata.Reset(metadata.Relinquish());
    }

    vireo_int16 AELiteral::GetSqlTypeForLiteral(PSLiteralType in_literalType, const vireo_wstring& in_value,
                                                vireo_int16& out_precision, vireo_int16& out_scale,
                                                bool in_wideCharacterLiterals) const
    {
        out_precision = 0;
        out_scale = 0;
        switch (in_literalType)
        {
            case PS_LITERAL_APPROXNUM:
            case PS_LITERAL_DECIMAL:
                ParseExactNumeric(in_value, out_precision, out_scale);
                if (out_precision > MAX_EXACT_PRECISION)
                {
                    out_precision = 0;
                    out_scale = 0;
                    return SQL_DOUBLE;
                }
                return SQL_DECIMAL;
            case PS_LITERAL_BINARY:
                return SQL_BINARY;
            case PS_LITERAL_CHARSTR:
                return in_wideCharacterLiterals ? SQL_WCHAR : SQL_CHAR;
            case PS_LITERAL_DATATYPE:
                return SQL_CHAR;
            case PS_LITERAL_DATE:
                ZUZDate(in_value, true);
                return SQL_TYPE_DATE;
            case PS_LITERAL_GUID:
                ZUZGuid(in_value.GetAsUTF8().c_str(), true);
                return SQL_GUID;
            case PS_LITERAL_TIME:
                if (0 != ZUZTime(in_value, true).Fraction)
                {
                    out_precision = FractionDigits(in_value);
                }
                return SQL_TYPE_TIME;
            case PS_LITERAL_TIMESTAMP:
                if (0 != ZUZTimestamp(in_value, true).Fraction)
                {
                    out_precision = FractionDigits(in_value);
                }
                return SQL_TYPE_TIMESTAMP;
            case PS_LITERAL_USINT:
            {
                // One size wider than the smallest type that holds the value,
                // so that it keeps its magnitude under a sign.
                const vireo_uint64 value = NumberConverter::ConvertWStringToUInt64(in_value, true);
                const vireo_uint64 smallest = m_isUnsigned ? 0xFF : 0x7F;
                const vireo_uint64 middle = m_isUnsigned ? 0xFFFF : 0x7FFF;
                return (value <= smallest) ? SQL_SMALLINT : ((value <= middle) ? SQL_INTEGER : SQL_BIGINT);
            }
            default:
                SE_THROW_INVALID_ARG(LITERAL_FILE);
        }
    }
}
}
