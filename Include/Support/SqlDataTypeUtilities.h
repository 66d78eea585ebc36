#ifndef VIREO_SUPPORT_SQLDATATYPEUTILITIES_H
#define VIREO_SUPPORT_SQLDATATYPEUTILITIES_H

#include "Support/ZUZType.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    // Classifies ODBC SQL type codes. The composite predicates call the basic
    // ones virtually, so a driver that adds custom types overrides the basic
    // ones and the rest follows.
    class SqlDataTypeUtilities
    {
    public:
        SqlDataTypeUtilities();

        virtual ~SqlDataTypeUtilities();

        virtual bool IsAnyCharacterType(vireo_int16 in_sqlType) const;
        virtual bool IsApproximateNumericType(vireo_int16 in_sqlType) const;
        virtual bool IsBinaryType(vireo_int16 in_sqlType) const;
        virtual bool IsCharacterType(vireo_int16 in_sqlType) const;
        virtual bool IsCharacterOrBinaryType(vireo_int16 in_sqlType) const;
        virtual bool IsDatetimeType(vireo_int16 in_sqlType) const;
        virtual bool IsExactNumericType(vireo_int16 in_sqlType) const;
        virtual bool IsIntegerType(vireo_int16 in_sqlType) const;
        virtual bool IsIntervalType(vireo_int16 in_sqlType) const;
        virtual bool IsLOBType(vireo_int16 in_sqlType) const;
        virtual bool IsNumericType(vireo_int16 in_sqlType) const;
        virtual bool IsSupportedCustomType(vireo_int16 in_sqlType) const;
        virtual bool IsSupportedType(vireo_int16 in_sqlType) const;
        virtual bool IsTimeType(vireo_int16 in_sqlType) const;
        virtual bool IsGUIDType(vireo_int16 in_sqlType) const;
        virtual bool IsWideCharacterType(vireo_int16 in_sqlType) const;

        // The "SQL_" name of the code; "UNKNOWN" for a code without one.
        virtual vireo_wstring GetStringForSqlType(vireo_int16 in_sqlType) const;

        // The SQL-side internal type; the flag picks between the signed and
        // unsigned integer codes. ZUZ_SQL_NOTYPE for an unknown code.
        ZUZType GetZUZTypeForSQLType(vireo_int16 in_sqlType, bool in_isSigned) const;

        // SQL_DATETIME for the date/time codes, SQL_INTERVAL for intervals,
        // any other code unchanged.
        vireo_int16 GetVerboseTypeFromConciseType(vireo_int16 in_sqlType) const;

        // The date/time or interval subcode; 0 for other codes.
        vireo_int16 GetIntervalCodeFromConciseType(vireo_int16 in_sqlType) const;
    };
}
}

#endif
