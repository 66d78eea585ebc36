/*
 * Answers size, precision and alignment questions about one SQL type, mostly by computing them
 * from the type code and a few stored fields. The setters branch on the type, so it has to be in
 * place before a precision or octet length is set. They also raise flags that the getters read
 * later, to tell a stored length from a computed one and a known precision from an unknown one.
 * CheckValidity then tests values that may have been stored unchecked. The factory given at
 * construction supplies the conversion flags and carries out changes of sign.
 */
#include "Support/SqlTypeMetadata.h"

#include <sql.h>
#include <sqlext.h>

#include <string>
#include <vector>

#include "Support/BadPrecisionException.h"
#include "Support/BadScaleException.h"
#include "Support/EncodingInfo.h"
#include "Support/IConversionFlagsSource.h"
#include "Support/NumberConverter.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        // The largest signed 64-bit value, so a length capped here also fits a signed 64-bit
        // variable.
        const vireo_uint64 MAX_OCTET_LENGTH = 0x7FFFFFFFFFFFFFFFULL;

        // The decimal precision of an SQL_DECIMAL without a user data type
        // whose precision is not known: the widest the driver reports.
        const vireo_int16 UNTYPED_DECIMAL_DISPLAY_PRECISION = 134;
        // The 134 digits above plus a sign and a point, the same sum that SetPrecision makes for a
        // known precision.
        const vireo_uint64 UNTYPED_DECIMAL_OCTET_LENGTH = 136;

        // Limits the fraction digits of times, timestamps and intervals, nine digits being
        // nanoseconds. CheckValidity applies the same limit to an interval's leading precision.
        const vireo_int16 MAX_FRACTION_PRECISION = 9;


        [[noreturn]] void ThrowPrecisionLessThanZero()
        {
            VIREO_THROW(BadPrecisionException(SupportError(VE_ERR_PREC_LESS_THAN_ZERO)));
        }

        // Passes the rejected value first and the limit second, so a precision of 12 yields the
        // parameters 12 and 9. The order has to match what the message expects.
        [[noreturn]] void ThrowPrecisionExceeded(vireo_int32 in_precision)
        {
            std::vector<vireo_wstring> params;
            params.push_back(NumberConverter::ConvertInt32ToWString(in_precision));
            params.push_back(NumberConverter::ConvertInt32ToWString(MAX_FRACTION_PRECISION));
            VIREO_THROW(BadPrecisionException(SupportError(VE_ERR_PREC_EXCEEDED), params));
        }

        // Time and timestamp: the fraction digits take one more place for the
        // point.
        vireo_uint64 TimeSize(vireo_uint64 in_base, vireo_int16 in_precision)
        {
            // With base 8 and precision 3 this gives 8 + 1 + 3 = 12, the length of hh:mm:ss.fff.
            // With precision 0 there is no point either, and the base is returned as it is.
            return (0 == in_precision) ? in_base : in_base + 1 + in_precision;
        }
    }

    // Starts with no type, no stored octet length and an unknown precision. An SQL_DECIMAL without
    // a user data type therefore counts as the widest decimal until SetPrecision is called.
    SqlTypeMetadata::SqlTypeMetadata(SqlTypeMetadataFactory& in_factory) :
        m_factory(in_factory),
        m_columnSize(0),
        m_displaySize(0),
        m_octetLength(0),
        m_dataSourceType(0),
        m_sqlType(0),
        m_userDataType(0),
        m_verboseType(0),
        m_dataTypeVersion(1),
        m_intervalCode(0),
        m_scale(0),
        m_precision(0),
        m_bufferOwnership(ZUZ_BUFFER_OWNED),
        m_charOctetLengthStored(false),
        m_binaryOctetLengthStored(false),
        m_isFixedPrecScale(false),
        m_isUnsigned(false),
        m_isWideType(false),
        m_hasKnownLength(true),
        m_isPrecisionKnown(false)
    {
    }

    SqlTypeMetadata::~SqlTypeMetadata()
    {
    }

    // Tests exact numeric and interval types only; every other type passes. Zero is accepted for
    // precision and scale alike, and the first value out of range throws.
    void SqlTypeMetadata::CheckValidity() const
    {
        if (IsExactNumericType())
        {
            if (m_precision < 0)
            {
                ThrowPrecisionLessThanZero();
            }
            // SetScale stores whatever it is given, so a negative scale comes to light here.
            if (m_scale < 0)
            {
                VIREO_THROW(BadScaleException(SupportError(VE_ERR_SCALE_LESS_THAN_ZERO)));
            }
        }
        else if (IsIntervalType())
        {
            // For an interval this is the number of digits of the leading field. The fraction
            // digits are in m_precision, which SetPrecision has already checked.
            if (GetIntervalPrecision() < 0)
            {
                ThrowPrecisionLessThanZero();
            }
            if (GetIntervalPrecision() > MAX_FRACTION_PRECISION)
            {
                ThrowPrecisionExceeded(GetIntervalPrecision());
            }
        }
    }

    // The tests run from broad type groups to single types, and a type that none of them matches
    // reports the stored column size.
    vireo_uint64 SqlTypeMetadata::GetColumnSize() const
    {
        if (IsCharacterOrBinaryType())
        {
            return GetLength();
        }
        if (IsExactNumericType())
        {
            return static_cast<vireo_uint64>(m_precision);
        }
        if (ZUZ_SQL_TYPE_TIMESTAMP == GetZUZType())
        {
            // 19 is the length of yyyy-mm-dd hh:mm:ss. Precision 6 gives 19 + 1 + 6 = 26.
            return TimeSize(19, m_precision);
        }
        if (ZUZ_SQL_TYPE_TIME == GetZUZType())
        {
            return TimeSize(8, m_precision);
        }
        if (IsIntervalType())
        {
            const vireo_uint64 leading = static_cast<vireo_uint64>(GetIntervalPrecision());
            // Each field after the leading one adds three places, a separator and two digits. For
            // DAY TO SECOND with a leading precision of 2 and a precision of 3 that is 2 + 9 = 11,
            // then a point and three digits: 15, as in dd hh:mm:ss.fff. No place is counted for a
            // sign.
            switch (m_sqlType)
            {
                case SQL_INTERVAL_YEAR:
                case SQL_INTERVAL_MONTH:
                case SQL_INTERVAL_DAY:
                case SQL_INTERVAL_HOUR:
                case SQL_INTERVAL_MINUTE:
                    return leading;
                case SQL_INTERVAL_SECOND:
                    return TimeSize(leading, m_precision);
                case SQL_INTERVAL_YEAR_TO_MONTH:
                case SQL_INTERVAL_DAY_TO_HOUR:
                case SQL_INTERVAL_HOUR_TO_MINUTE:
                    return leading + 3;
                case SQL_INTERVAL_DAY_TO_MINUTE:
                    return leading + 6;
                case SQL_INTERVAL_DAY_TO_SECOND:
                    return TimeSize(leading + 9, m_precision);
                case SQL_INTERVAL_HOUR_TO_SECOND:
                    return TimeSize(leading + 6, m_precision);
                case SQL_INTERVAL_MINUTE_TO_SECOND:
                    return TimeSize(leading + 3, m_precision);
                default:
                    VIREO_ASSERT_MSG(false, "%d is not an interval SQL type", m_sqlType);
            }
        }
        return m_columnSize;
    }

    vireo_uint64 SqlTypeMetadata::GetDisplaySize() const
    {
        if (IsAnyCharacterType())
        {
            return GetLength();
        }
        // The limit is the largest length whose double still fits in 64 bits; one byte more would
        // wrap round to 0. A length of 5 gives 10.
        if (IsBinaryType())
        {
            // Two hexadecimal digits per byte, saturating.
            return (GetLength() > MAX_OCTET_LENGTH) ? ~0ULL : 2 * GetLength();
        }
        if (IsExactNumericType())
        {
            // An unknown precision is replaced by the widest one, giving 134 + 2 = 136 places. The
            // leading-zero test below then compares the scale with 134 and not with m_precision.
            const vireo_int16 precision =
                IsWidestDecimal() ? UNTYPED_DECIMAL_DISPLAY_PRECISION : m_precision;
            // Sign and point, and a zero before the point when every digit
            // is a fraction digit and the connection keeps it. Without a
            // conversion-flags source no such zero is written.
            IConversionFlagsSource* flags = GetConversionFlagsSource();
            const bool keepsLeadingZero = (m_scale == precision) && (nullptr != flags) &&
                                          flags->ShouldNumericToStringKeepLeadingZero();
            // Precision 5 and scale 2 give 7, as in -123.45. Precision 4 and scale 4 give 6 for
            // -.1234, or 7 for -0.1234 when the zero is kept.
            return static_cast<vireo_uint64>(precision) + (keepsLeadingZero ? 3 : 2);
        }
        if (ZUZ_SQL_TYPE_TIMESTAMP == GetZUZType())
        {
            return TimeSize(19, m_precision);
        }
        if (ZUZ_SQL_TYPE_TIME == GetZUZType())
        {
            return TimeSize(8, m_precision);
        }
        if (IsIntervalType())
        {
            const vireo_uint64 leading = static_cast<vireo_uint64>(GetIntervalPrecision());
            const vireo_uint64 precision = static_cast<vireo_uint64>(m_precision);
            // The figures are those of GetColumnSize plus one place for the sign, and in the types
            // with seconds the place for the point is part of the constant. DAY TO SECOND with
            // leading precision 2 and precision 3 gives 2 + 11 + 3 = 16, as in -dd hh:mm:ss.fff. A
            // change to one of the two switches usually needs the same change in the other.
            switch (m_sqlType)
            {
                case SQL_INTERVAL_YEAR:
                case SQL_INTERVAL_MONTH:
                case SQL_INTERVAL_DAY:
                case SQL_INTERVAL_HOUR:
                case SQL_INTERVAL_MINUTE:
                    return leading + 1;
                case SQL_INTERVAL_SECOND:
                    return leading + 2 + precision;
                case SQL_INTERVAL_YEAR_TO_MONTH:
                case SQL_INTERVAL_DAY_TO_HOUR:
                case SQL_INTERVAL_HOUR_TO_MINUTE:
                    return leading + 4;
                case SQL_INTERVAL_DAY_TO_MINUTE:
                    return leading + 7;
                case SQL_INTERVAL_DAY_TO_SECOND:
                    return leading + 11 + precision;
                case SQL_INTERVAL_HOUR_TO_SECOND:
                    return leading + 8 + precision;
                case SQL_INTERVAL_MINUTE_TO_SECOND:
                    return leading + 5 + precision;
                default:
                    VIREO_ASSERT_MSG(false, "%d is not an interval SQL type", m_sqlType);
            }
        }
        return m_displaySize;
    }

    // For character and binary types a length stored by SetOctetLength wins over the computed one.
    // Every other type reports m_octetLength directly, which for exact numerics is what
    // SetPrecision derived.
    vireo_uint64 SqlTypeMetadata::GetOctetLength() const
    {
        if (IsBinaryType())
        {
            // Binary and character types have separate flags, so a length stored while the type
            // was of one kind is not taken for the other kind after a change of type.
            if (m_binaryOctetLengthStored)
            {
                return m_octetLength;
            }
            return (GetLength() > MAX_OCTET_LENGTH) ? MAX_OCTET_LENGTH : GetLength();
        }
        if (IsAnyCharacterType())
        {
            if (m_charOctetLengthStored)
            {
                return m_octetLength;
            }
            // Dividing the limit by the width, instead of multiplying first, keeps the test itself
            // from overflowing. With two-byte code units a length of 10 gives 20, and a length
            // above half the limit is capped.
            const vireo_uint64 width = EncodingInfo::GetNumBytesInCodeUnit(GetEncoding());
            return (GetLength() > MAX_OCTET_LENGTH / width) ? MAX_OCTET_LENGTH
                                                            : GetLength() * width;
        }
        return m_octetLength;
    }

    // Which flag is raised depends on the current type, so the type has to be set first. For an
    // exact numeric no flag is raised, and a later SetPrecision overwrites the value.
    void SqlTypeMetadata::SetOctetLength(vireo_uint64 in_octetLength)
    {
        m_octetLength = in_octetLength;
        if (IsAnyCharacterType())
        {
            m_charOctetLengthStored = true;
        }
        else if (IsBinaryType())
        {
            m_binaryOctetLengthStored = true;
        }
    }

    // The result is in bytes and is not the size of the type: SQL_BIGINT and SQL_DOUBLE values
    // take eight bytes but report 4.
    vireo_uint32 SqlTypeMetadata::GetAlignment() const
    {
        switch (m_sqlType)
        {
            case SQL_CHAR:
            case SQL_VARCHAR:
            case SQL_LONGVARCHAR:
            case SQL_WCHAR:
            case SQL_WVARCHAR:
            case SQL_WLONGVARCHAR:
                VIREO_ASSERT_MSG(ENC_INVALID != GetEncoding(), "%s", "ENC_INVALID != m_encoding");
                // Text is aligned to its code unit, so the result follows the encoding and not the
                // type code: 1 for UTF-8, 2 for UTF-16.
                return static_cast<vireo_uint32>(EncodingInfo::GetNumBytesInCodeUnit(GetEncoding()));

            case SQL_SMALLINT:
            case SQL_DATE:
            case SQL_TYPE_DATE:
                return 2;

            case SQL_NUMERIC:
            case SQL_DECIMAL:
            case SQL_INTEGER:
            case SQL_BIGINT:
            case SQL_FLOAT:
            case SQL_REAL:
            case SQL_DOUBLE:
            case SQL_TIME:
            case SQL_TIMESTAMP:
            case SQL_TYPE_TIME:
            case SQL_TYPE_TIMESTAMP:
            case SQL_GUID:
            case SQL_INTERVAL_YEAR:
            case SQL_INTERVAL_MONTH:
            case SQL_INTERVAL_DAY:
            case SQL_INTERVAL_HOUR:
            case SQL_INTERVAL_MINUTE:
            case SQL_INTERVAL_SECOND:
            case SQL_INTERVAL_YEAR_TO_MONTH:
            case SQL_INTERVAL_DAY_TO_HOUR:
            case SQL_INTERVAL_DAY_TO_MINUTE:
            case SQL_INTERVAL_DAY_TO_SECOND:
            case SQL_INTERVAL_HOUR_TO_MINUTE:
            case SQL_INTERVAL_HOUR_TO_SECOND:
            case SQL_INTERVAL_MINUTE_TO_SECOND:
                return 4;

            case SQL_BIT:
            case SQL_TINYINT:
            case SQL_BINARY:
            case SQL_VARBINARY:
            case SQL_LONGVARBINARY:
                return 1;

            default:
                // A code not listed above gets the strictest result, a multiple of the 1, 2 and 4
                // returned for the listed types.
                return 16;
        }
    }

    void SqlTypeMetadata::SetScale(vireo_int16 in_scale)
    {
        m_scale = in_scale;
    }

    // Every check comes before the first assignment, so a call that throws leaves the object
    // unchanged. For types outside the three groups the value is stored unchecked. For an interval
    // it is the number of fraction digits, not the leading precision.
    void SqlTypeMetadata::SetPrecision(vireo_int16 in_precision)
    {
        if (IsIntervalType())
        {
            if (in_precision > MAX_FRACTION_PRECISION)
            {
                ThrowPrecisionExceeded(in_precision);
            }
            if (in_precision < 0)
            {
                ThrowPrecisionLessThanZero();
            }
        }
        else if (IsExactNumericType())
        {
            if (in_precision < 0)
            {
                ThrowPrecisionLessThanZero();
            }
            // Digits, sign and point.
            m_octetLength = static_cast<vireo_uint64>(in_precision) + 2;
            // From here on IsWidestDecimal is false, so the display size uses the real precision.
            // A precision of 10 has just set the octet length to 12.
            m_isPrecisionKnown = true;
        }
        else if ((ZUZ_SQL_TYPE_TIMESTAMP == GetZUZType()) || (ZUZ_SQL_TYPE_TIME == GetZUZType()))
        {
            if (in_precision < 0)
            {
                ThrowPrecisionLessThanZero();
            }
            if (in_precision > MAX_FRACTION_PRECISION)
            {
                ThrowPrecisionExceeded(in_precision);
            }
        }
        m_precision = in_precision;
    }

    // The flag has to be cleared before the test, because IsWidestDecimal reads it. m_precision
    // keeps its old value, and for any type but an SQL_DECIMAL without a user data type the octet
    // length stays as well.
    void SqlTypeMetadata::SetPrecisionUnknown()
    {
        m_isPrecisionKnown = false;
        if (IsWidestDecimal())
        {
            m_octetLength = UNTYPED_DECIMAL_OCTET_LENGTH;
        }
    }

    // All three conditions count: SQL_NUMERIC never qualifies, nor does a decimal with a user data
    // type or one whose precision has been set.
    bool SqlTypeMetadata::IsWidestDecimal() const
    {
        return (SQL_DECIMAL == m_sqlType) && (0 == m_userDataType) && !m_isPrecisionKnown;
    }

    // The result can be null, and GetDisplaySize tests for that before using it.
    IConversionFlagsSource* SqlTypeMetadata::GetConversionFlagsSource() const
    {
        return m_factory.GetConversionFlagsSource();
    }

    // The copy is allocated with new and returned as a raw pointer, so the caller has to delete
    // it.
    SqlTypeMetadata* SqlTypeMetadata::Clone() const
    {
        return new SqlTypeMetadata(*this);
    }

    // Nothing is assigned here: the factory receives this object and applies the sign to it.
    void SqlTypeMetadata::SetIsUnsigned(bool in_isUnsigned)
    {
        m_factory.SetTypeSign(*this, in_isUnsigned);
    }
}
}
