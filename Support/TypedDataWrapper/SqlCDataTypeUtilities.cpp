#include "Support/SqlCDataTypeUtilities.h"

#include <sql.h>
#include <sqlext.h>

#include "Support/NumberConverter.h"
#include "Support/SqlCTypeMetadata.h"
#include "Support/SqlTypeMetadata.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        struct CTypeName
        {
            vireo_int16 m_cType;
            const wchar_t* m_name;
        };

        // The C types that print by name; every other code prints as its
        // number.
        const CTypeName C_TYPE_NAMES[] = {
            { SQL_C_CHAR, L"SQL_C_CHAR" },
            { SQL_C_NUMERIC, L"SQL_C_NUMERIC" },
            { SQL_C_LONG, L"SQL_C_LONG" },
            { SQL_C_SHORT, L"SQL_C_SHORT" },
            { SQL_C_FLOAT, L"SQL_C_FLOAT" },
            { SQL_C_DOUBLE, L"SQL_C_DOUBLE" },
            { SQL_C_DATE, L"SQL_C_DATE" },
            { SQL_C_TIME, L"SQL_C_TIME" },
            { SQL_C_TIMESTAMP, L"SQL_C_TIMESTAMP" },
            { SQL_C_TYPE_DATE, L"SQL_C_TYPE_DATE" },
            { SQL_C_TYPE_TIME, L"SQL_C_TYPE_TIME" },
            { SQL_C_TYPE_TIMESTAMP, L"SQL_C_TYPE_TIMESTAMP" },
            { SQL_C_INTERVAL_YEAR, L"SQL_C_INTERVAL_YEAR" },
            { SQL_C_INTERVAL_MONTH, L"SQL_C_INTERVAL_MONTH" },
            { SQL_C_INTERVAL_DAY, L"SQL_C_INTERVAL_DAY" },
            { SQL_C_INTERVAL_HOUR, L"SQL_C_INTERVAL_HOUR" },
            { SQL_C_INTERVAL_MINUTE, L"SQL_C_INTERVAL_MINUTE" },
            { SQL_C_INTERVAL_SECOND, L"SQL_C_INTERVAL_SECOND" },
            { SQL_C_INTERVAL_YEAR_TO_MONTH, L"SQL_C_INTERVAL_YEAR_TO_MONTH" },
            { SQL_C_INTERVAL_DAY_TO_HOUR, L"SQL_C_INTERVAL_DAY_TO_HOUR" },
            { SQL_C_INTERVAL_DAY_TO_MINUTE, L"SQL_C_INTERVAL_DAY_TO_MINUTE" },
            { SQL_C_INTERVAL_DAY_TO_SECOND, L"SQL_C_INTERVAL_DAY_TO_SECOND" },
            { SQL_C_INTERVAL_HOUR_TO_MINUTE, L"SQL_C_INTERVAL_HOUR_TO_MINUTE" },
            { SQL_C_INTERVAL_HOUR_TO_SECOND, L"SQL_C_INTERVAL_HOUR_TO_SECOND" },
            { SQL_C_INTERVAL_MINUTE_TO_SECOND, L"SQL_C_INTERVAL_MINUTE_TO_SECOND" },
            { SQL_C_UTINYINT, L"SQL_C_UTINYINT" },
            { SQL_C_UBIGINT, L"SQL_C_UBIGINT" },
            { SQL_C_STINYINT, L"SQL_C_STINYINT" },
            { SQL_C_SBIGINT, L"SQL_C_SBIGINT" },
            { SQL_C_ULONG, L"SQL_C_ULONG" },
            { SQL_C_USHORT, L"SQL_C_USHORT" },
            { SQL_C_SLONG, L"SQL_C_SLONG" },
            { SQL_C_SSHORT, L"SQL_C_SSHORT" },
            { SQL_C_WCHAR, L"SQL_C_WCHAR" },
            { SQL_C_BIT, L"SQL_C_BIT" },
            { SQL_C_TINYINT, L"SQL_C_TINYINT" },
            { SQL_C_BINARY, L"SQL_C_BINARY" },
        };

        bool IsIntegerOrBigint(vireo_int16 in_sqlType)
        {
            return (SQL_INTEGER == in_sqlType) || (SQL_BIGINT == in_sqlType);
        }
    } // namespace

    SqlCDataTypeUtilities::SqlCDataTypeUtilities() {}

    SqlCDataTypeUtilities::~SqlCDataTypeUtilities() {}

    bool SqlCDataTypeUtilities::IsCharacterOrBinaryType(vireo_int16 in_cType) const
    {
        return (SQL_C_CHAR == in_cType) || (SQL_C_WCHAR == in_cType) || (SQL_C_BINARY == in_cType);
    }

    bool SqlCDataTypeUtilities::IsApproximateNumericType(vireo_int16 in_cType) const
    {
        return (SQL_C_FLOAT == in_cType) || (SQL_C_DOUBLE == in_cType);
    }

    bool SqlCDataTypeUtilities::IsExactNumericType(vireo_int16 in_cType) const
    {
        return SQL_C_NUMERIC == in_cType;
    }

    bool SqlCDataTypeUtilities::IsDatetimeType(vireo_int16 in_cType) const
    {
        return (SQL_C_TYPE_DATE == in_cType) || (SQL_C_TYPE_TIME == in_cType) ||
               IsTimeType(in_cType);
    }

    bool SqlCDataTypeUtilities::IsIntegerType(vireo_int16 in_cType) const
    {
        switch (in_cType)
        {
            case SQL_C_TINYINT:
            case SQL_C_STINYINT:
            case SQL_C_UTINYINT:
            case SQL_C_SHORT:
            case SQL_C_SSHORT:
            case SQL_C_USHORT:
            case SQL_C_LONG:
            case SQL_C_SLONG:
            case SQL_C_ULONG:
            case SQL_C_SBIGINT:
            case SQL_C_UBIGINT:
                return true;
            default:
                return false;
        }
    }

    bool SqlCDataTypeUtilities::IsIntervalType(vireo_int16 in_cType) const
    {
        return (SQL_C_INTERVAL_YEAR <= in_cType) && (in_cType <= SQL_C_INTERVAL_MINUTE_TO_SECOND);
    }

    bool SqlCDataTypeUtilities::IsSupportedCustomType(vireo_int16 /* in_cType */) const
    {
        return false;
    }

    bool SqlCDataTypeUtilities::IsSupportedCustomMetadataField(vireo_int16 /* in_cType */,
                                                               vireo_int16 /* in_fieldId */) const
    {
        return false;
    }

    AttributeType SqlCDataTypeUtilities::GetCustomMetadataFieldType(
        vireo_int16 /* in_fieldId */) const
    {
        return ATTR_UINT32;
    }

    bool SqlCDataTypeUtilities::IsTimeType(vireo_int16 in_cType) const
    {
        return (SQL_C_TIME == in_cType) || (SQL_C_TIMESTAMP == in_cType) ||
               (SQL_C_TYPE_TIME == in_cType) || (SQL_C_TYPE_TIMESTAMP == in_cType);
    }

    vireo_wstring SqlCDataTypeUtilities::GetStringForCType(vireo_int16 in_cType) const
    {
        for (const CTypeName& entry : C_TYPE_NAMES)
        {
            if (entry.m_cType == in_cType)
            {
                return vireo_wstring(entry.m_name);
            }
        }
        return NumberConverter::ConvertInt16ToWString(in_cType);
    }

    bool SqlCDataTypeUtilities::RequiresPrecision(vireo_int16 in_cType) const
    {
        switch (in_cType)
        {
            case SQL_C_UTINYINT:
            case SQL_C_UBIGINT:
            case SQL_C_STINYINT:
            case SQL_C_SBIGINT:
            case SQL_C_ULONG:
            case SQL_C_USHORT:
            case SQL_C_SLONG:
            case SQL_C_SSHORT:
            case SQL_C_WCHAR:
            case SQL_C_TINYINT:
            case SQL_C_BINARY:
            case SQL_C_CHAR:
            case SQL_C_LONG:
            case SQL_C_SHORT:
            case SQL_C_DATE:
            case SQL_C_TYPE_DATE:
            case SQL_C_DEFAULT:
                return false;
            default:
                return true;
        }
    }

    bool SqlCDataTypeUtilities::IsUnsigned(vireo_int16 in_cType) const
    {
        return (SQL_C_UTINYINT == in_cType) || (SQL_C_UBIGINT == in_cType) ||
               (SQL_C_ULONG == in_cType) || (SQL_C_USHORT == in_cType);
    }

    bool SqlCDataTypeUtilities::ChangeSignedness(const SqlCTypeMetadata& in_cMetadata,
                                                 const SqlTypeMetadata& in_sqlMetadata,
                                                 bool& io_isUnsigned) const
    {
        const vireo_int16 sqlType = in_sqlMetadata.GetSqlType();
        bool applies = false;
        bool isUnsigned = false;
        switch (in_cMetadata.GetCType())
        {
            case SQL_C_UTINYINT:
            case SQL_C_UBIGINT:
            case SQL_C_ULONG:
            case SQL_C_USHORT:
                applies = true;
                isUnsigned = true;
                break;
            case SQL_C_STINYINT:
                applies = true;
                break;
            case SQL_C_SBIGINT:
                applies = (SQL_BIGINT == sqlType);
                break;
            case SQL_C_SLONG:
                applies = IsIntegerOrBigint(sqlType);
                break;
            case SQL_C_SSHORT:
                applies = (SQL_TINYINT != sqlType);
                break;
            case SQL_C_TINYINT:
                applies = true;
                isUnsigned = IsUnsigned(SQL_C_TINYINT);
                break;
            case SQL_C_LONG:
                isUnsigned = IsUnsigned(SQL_C_LONG);
                applies = isUnsigned || IsIntegerOrBigint(sqlType);
                break;
            case SQL_C_SHORT:
                isUnsigned = IsUnsigned(SQL_C_SHORT);
                applies = isUnsigned || (SQL_TINYINT != sqlType);
                break;
            default:
                break;
        }
        if (applies)
        {
            io_isUnsigned = isUnsigned;
        }
        return applies;
    }
}
}
