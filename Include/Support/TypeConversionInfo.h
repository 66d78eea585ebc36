#ifndef VIREO_SUPPORT_TYPECONVERSIONINFO_H
#define VIREO_SUPPORT_TYPECONVERSIONINFO_H

#include "Support/VireoTypes.h"
#include "Support/ZUZType.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    class SqlCDataTypeUtilities;
    class SqlConverterFactory;
    class SqlDataTypeUtilities;
    class TypeMetadata;

    // Translates between the ODBC type codes and the internal type codes,
    // names types for messages, resolves SQL_C_DEFAULT and answers whether a
    // pair of ODBC codes can be converted. Read-only after construction, so
    // any number of threads may share one.
    class TypeConversionInfo
    {
    public:
        // The smallest ODBC type code the maps index, and how many they hold.
        static const vireo_int16 C_TYPE_MIN = -28;
        static const vireo_int16 C_TYPE_MAX = 113;
        static const int TYPE_MAP_SIZE = C_TYPE_MAX - C_TYPE_MIN + 1;

        // C type codes from here on are the driver's own.
        static const vireo_int16 DRIVER_C_TYPE_BASE = 0x4000;

        // No utilities and no factory: the process-wide ones are asked.
        TypeConversionInfo();

        // None of the three is owned; each may be null.
        TypeConversionInfo(SqlCDataTypeUtilities* in_cTypeUtilities,
                           SqlDataTypeUtilities* in_sqlTypeUtilities,
                           SqlConverterFactory* in_converterFactory);

        // The default C type of a SQL type; a type without one throws
        // "InvalidArgumentParam" naming in_srcZUZType.
        ZUZType GetCDefaultType(ZUZType in_srcZUZType) const;

        // The printable name of a type for messages; the pointer must not be
        // null.
        vireo_wstring GetNameStringForTypeMetadata(const TypeMetadata* in_typeMetadata) const;

        // Whether a C value of the ODBC C type can become a SQL value of the
        // ODBC SQL type: the converter tables decide ordinary pairs, the
        // factory's hooks the driver's own C types.
        bool CanConvertCToSql(vireo_int16 in_cType, vireo_int16 in_sqlType) const;

        // The direction of output parameters.
        bool CanConvertSqlToC(vireo_int16 in_sqlType, vireo_int16 in_cType) const;

        // Whether the ODBC C type code names a C type: a mapped standard code
        // (SQL_C_DEFAULT among them), or one of the driver's own that its C
        // type utilities accept.
        bool IsSupportedCType(vireo_int16 in_cType) const;

        // Whether the ODBC SQL type code names a standard SQL type (the ODBC 2
        // date-time codes among them); codes outside SQL_GUID to the last
        // interval code are asked of the custom-type hook of the SQL type
        // utilities.
        bool IsSupportedSQLType(vireo_int16 in_sqlType) const;

        // Whether an internal type is a SQL type rather than a C type (or the
        // C side's no-type).
        static bool IsSqlType(ZUZType in_type) { return ZUZ_C_NOTYPE < in_type; }

        // The ODBC code of an internal C or SQL type: the sized and ODBC 3
        // forms where several codes share the type. A type without a code
        // throws "InvalidArgumentParam".
        vireo_int16 GetSqlTypeForZUZType(ZUZType in_type) const;

        // Used where no instance is associated with a converter factory.
        static TypeConversionInfo s_instance;

    private:
        TypeConversionInfo(const TypeConversionInfo&) = delete;
        TypeConversionInfo& operator=(const TypeConversionInfo&) = delete;

        void FillMaps();

        static bool IsInMaps(vireo_int16 in_code)
        {
            return (C_TYPE_MIN <= in_code) && (in_code <= C_TYPE_MAX);
        }

        // The map entries; an unknown code throws the type-not-found error.
        ZUZType LookUpSqlType(vireo_int16 in_sqlType) const;
        ZUZType LookUpCType(vireo_int16 in_cType) const;

        // A builder in the cell of any of the factory's three tables.
        bool HasBuilder(ZUZType in_source, ZUZType in_target) const;

        SqlConverterFactory& GetConverterFactory() const;
        const SqlCDataTypeUtilities& GetCTypeUtilities() const;
        const SqlDataTypeUtilities& GetSqlTypeUtilities() const;

        ZUZType m_sqlToZUZMap[TYPE_MAP_SIZE];
        ZUZType m_cToZUZMap[TYPE_MAP_SIZE];
        SqlConverterFactory* m_converterFactory;
        SqlCDataTypeUtilities* m_cTypeUtilities;
        SqlDataTypeUtilities* m_sqlTypeUtilities;
    };
}
}

#endif
