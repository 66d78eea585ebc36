#ifndef VIREO_SUPPORT_SQLDATATYPEUTILITIES_H
#define VIREO_SUPPORT_SQLDATATYPEUTILITIES_H

#include <map>

#include "Support/AttributeType.h"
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

        // The base knows no custom metadata fields.
        virtual bool IsSupportedCustomMetadataField(vireo_int16 in_sqlType,
                                                    vireo_int16 in_fieldId) const;

        // The kind of a custom field's value: ATTR_UINT32 unless overridden.
        virtual AttributeType GetCustomMetadataFieldType(vireo_int16 in_fieldId) const;

        // The ODBC column size of the fixed-size types; 0 for every type
        // whose size depends on the column (character, binary, exact
        // numeric, time, timestamp, SQL_FLOAT) and for unknown codes.
        virtual vireo_uint64 GetColumnSizeForSqlType(vireo_int16 in_sqlType,
                                                     bool in_isUnsigned) const;

        // The "SQL_" name of the code; "UNKNOWN" for a code without one.
        virtual vireo_wstring GetStringForSqlType(vireo_int16 in_sqlType) const;

        // "ZUZ_SQL_" and the enumerator name for the SQL-side codes,
        // "ZUZ_SQL_CUSTOM" for the custom code, "ZUZ_SQL_NOTYPE" otherwise
        // (C-side codes included).
        virtual vireo_wstring GetStringForZUZType(ZUZType in_zuzType) const;

        // The code of a "SQL_" type name, compared exactly after trimming
        // white space; 0 for a name that is not one.
        vireo_int16 GetTypeForSqlTypeString(vireo_wstring in_typeName) const;

        // The SQL-side internal type; the flag picks between the signed and
        // unsigned integer codes. ZUZ_SQL_NOTYPE for an unknown code.
        ZUZType GetZUZTypeForSQLType(vireo_int16 in_sqlType, bool in_isSigned) const;

        // The OLE DB type code of the SQL type; 0 for an unknown code.
        vireo_uint16 GetDBTYPEForSQLType(vireo_int16 in_sqlType, bool in_isSigned) const;

        // SQL_DATETIME for the date/time codes, SQL_INTERVAL for intervals,
        // any other code unchanged.
        vireo_int16 GetVerboseTypeFromConciseType(vireo_int16 in_sqlType) const;

        // The date/time or interval subcode; 0 for other codes.
        vireo_int16 GetIntervalCodeFromConciseType(vireo_int16 in_sqlType) const;

    private:
        SqlDataTypeUtilities(const SqlDataTypeUtilities&) = delete;
        SqlDataTypeUtilities& operator=(const SqlDataTypeUtilities&) = delete;

        // "SQL_" type name to ODBC code, in code-unit order.
        std::map<vireo_wstring, vireo_int16> m_typeNameMap;
    };
}
}

#endif
