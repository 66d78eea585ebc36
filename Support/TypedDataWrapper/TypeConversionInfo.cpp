/*
 * Translates between ODBC type codes and the internal ZUZType values, and answers which
 * conversions between SQL and C types exist. FillMaps spreads the constant code tables over two
 * arrays indexed by code, which the lookups and support checks read; going from type to code
 * searches the tables instead. The CanConvert methods settle special codes first, then turn codes
 * into types and ask the converter factory. Codes beyond the arrays are left to the type utilities
 * or the factory, which come from the constructor or, if null there, from singletons.
 */
#include "Support/TypeConversionInfo.h"

#include <vector>

#include "Support/InvalidArgumentException.h"
#include "Support/NumberConverter.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlCDataTypeUtilities.h"
#include "Support/SqlCTypeMetadata.h"
#include "Support/SqlConverterFactory.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SupportException.h"
#include "Support/Vireo.h"



namespace Vireo
{
namespace Support
{
    namespace
    {
        // SQL_C_DEFAULT, which asks for the C type that belongs to the SQL type. It names no
        // concrete type, so the CanConvert methods answer for it before any lookup.
        const vireo_int16 ODBC_C_DEFAULT_CODE = 99;

        // SQL_GUID: no standard SQL type code lies below it.
        const vireo_int16 SQL_TYPE_CODE_LOWEST = -11;

        // One row of the code tables, read in both directions: FillMaps goes from code to type,
        // GetSqlTypeForZUZType from type to code.
        struct TypeCodeMapping
        {
            // Unique within each of the two tables that FillMaps reads; a repeated code would let
            // the later row overwrite the earlier one.
            vireo_int16 m_code;
            // May repeat within a table. Codes 91 and 9 both give ZUZ_SQL_TYPE_DATE, and because
            // 91 is listed first it is the code handed back for that type.
            ZUZType m_type;
        };

        // ODBC SQL type codes; the ODBC 2 date-time codes share the ODBC 3
        // types, and SQL_TINYINT is unsigned.
        const TypeCodeMapping ODBC_SQL_TYPE_CODES[] = {
            {1, ZUZ_SQL_CHAR},
            {12, ZUZ_SQL_VARCHAR},
            {-1, ZUZ_SQL_LONGVARCHAR},
            {-8, ZUZ_SQL_WCHAR},
            {-9, ZUZ_SQL_WVARCHAR},
            {-10, ZUZ_SQL_WLONGVARCHAR},
            {-7, ZUZ_SQL_BIT},
            {-2, ZUZ_SQL_BINARY},
            {-3, ZUZ_SQL_VARBINARY},
            {-4, ZUZ_SQL_LONGVARBINARY},
            {2, ZUZ_SQL_NUMERIC},
            {3, ZUZ_SQL_DECIMAL},
            {-6, ZUZ_SQL_UTINYINT},
            {5, ZUZ_SQL_SSMALLINT},
            {4, ZUZ_SQL_SINTEGER},
            {-5, ZUZ_SQL_SBIGINT},
            {7, ZUZ_SQL_REAL},
            {6, ZUZ_SQL_FLOAT},
            {8, ZUZ_SQL_DOUBLE},
            {91, ZUZ_SQL_TYPE_DATE},
            {9, ZUZ_SQL_TYPE_DATE},
            {92, ZUZ_SQL_TYPE_TIME},
            {10, ZUZ_SQL_TYPE_TIME},
            {93, ZUZ_SQL_TYPE_TIMESTAMP},
            {11, ZUZ_SQL_TYPE_TIMESTAMP},
            {101, ZUZ_SQL_INTERVAL_YEAR},
            {102, ZUZ_SQL_INTERVAL_MONTH},
            {103, ZUZ_SQL_INTERVAL_DAY},
            {104, ZUZ_SQL_INTERVAL_HOUR},
            {105, ZUZ_SQL_INTERVAL_MINUTE},
            {106, ZUZ_SQL_INTERVAL_SECOND},
            {107, ZUZ_SQL_INTERVAL_YEAR_TO_MONTH},
            {108, ZUZ_SQL_INTERVAL_DAY_TO_HOUR},
            {109, ZUZ_SQL_INTERVAL_DAY_TO_MINUTE},
            {110, ZUZ_SQL_INTERVAL_DAY_TO_SECOND},
            {111, ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE},
            {112, ZUZ_SQL_INTERVAL_HOUR_TO_SECOND},
            {113, ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND},
            {-11, ZUZ_SQL_GUID},
        };

        // ODBC C type codes; the unsized integer codes stand for the signed
        // (SHORT, LONG) or unsigned (TINYINT) sized types.
        const TypeCodeMapping ODBC_C_TYPE_CODES[] = {
            {1, ZUZ_C_CHAR},
            {-7, ZUZ_C_BIT},
            {-8, ZUZ_C_WCHAR},
            {-2, ZUZ_C_BINARY},
            {2, ZUZ_C_NUMERIC},
            {-26, ZUZ_C_STINYINT},
            {-28, ZUZ_C_UTINYINT},
            {-6, ZUZ_C_UTINYINT},
            {-25, ZUZ_C_SBIGINT},
            {-27, ZUZ_C_UBIGINT},
            {-15, ZUZ_C_SSHORT},
            {-17, ZUZ_C_USHORT},
            {5, ZUZ_C_SSHORT},
            {-16, ZUZ_C_SLONG},
            {-18, ZUZ_C_ULONG},
            {4, ZUZ_C_SLONG},
            {7, ZUZ_C_FLOAT},
            {8, ZUZ_C_DOUBLE},
            {91, ZUZ_C_TYPE_DATE},
            {9, ZUZ_C_TYPE_DATE},
            {92, ZUZ_C_TYPE_TIME},
            {10, ZUZ_C_TYPE_TIME},
            {93, ZUZ_C_TYPE_TIMESTAMP},
            {11, ZUZ_C_TYPE_TIMESTAMP},
            {101, ZUZ_C_INTERVAL_YEAR},
            {102, ZUZ_C_INTERVAL_MONTH},
            {103, ZUZ_C_INTERVAL_DAY},
            {104, ZUZ_C_INTERVAL_HOUR},
            {105, ZUZ_C_INTERVAL_MINUTE},
            {106, ZUZ_C_INTERVAL_SECOND},
            {107, ZUZ_C_INTERVAL_YEAR_TO_MONTH},
            {108, ZUZ_C_INTERVAL_DAY_TO_HOUR},
            {109, ZUZ_C_INTERVAL_DAY_TO_MINUTE},
            {110, ZUZ_C_INTERVAL_DAY_TO_SECOND},
            {111, ZUZ_C_INTERVAL_HOUR_TO_MINUTE},
            {112, ZUZ_C_INTERVAL_HOUR_TO_SECOND},
            {113, ZUZ_C_INTERVAL_MINUTE_TO_SECOND},
            {-11, ZUZ_C_GUID},
            {ODBC_C_DEFAULT_CODE, ZUZ_C_DEFAULT},
        };

        // Types that no code maps to but that still have one: the unsized C
        // integers, and the SQL integers of the other signedness, which share
        // their ODBC code.
        const TypeCodeMapping ODBC_CODES_OF_UNMAPPED_TYPES[] = {
            {-6, ZUZ_C_TINYINT},
            {5, ZUZ_C_SHORT},
            {4, ZUZ_C_LONG},
            {-6, ZUZ_SQL_STINYINT},
            {5, ZUZ_SQL_USMALLINT},
            {4, ZUZ_SQL_UINTEGER},
            {-5, ZUZ_SQL_UBIGINT},
        };

        // The default C type of each SQL type, by position from ZUZ_SQL_CHAR;
        // ZUZ_C_NOTYPE marks a type without one. The SQL and C interval
        // codes run in the same order, so each interval defaults to its own.
        const ZUZType DEFAULT_C_TYPES[ZUZ_SQL_CUSTOM - ZUZ_SQL_CHAR + 1] = {
            ZUZ_C_CHAR, ZUZ_C_CHAR, ZUZ_C_CHAR,           // CHAR, VARCHAR, LONGVARCHAR
            ZUZ_C_WCHAR, ZUZ_C_WCHAR, ZUZ_C_WCHAR,        // the wide forms
            ZUZ_C_BIT,                                    // BIT
            ZUZ_C_BINARY, ZUZ_C_BINARY, ZUZ_C_BINARY,     // the binary types
            ZUZ_C_CHAR, ZUZ_C_CHAR,                       // NUMERIC, DECIMAL
            ZUZ_C_STINYINT, ZUZ_C_UTINYINT,               // the tiny integers
            ZUZ_C_SSHORT, ZUZ_C_USHORT,                   // the small integers
            ZUZ_C_SLONG, ZUZ_C_ULONG,                     // the integers
            ZUZ_C_SBIGINT, ZUZ_C_UBIGINT,                 // the big integers
            ZUZ_C_FLOAT, ZUZ_C_DOUBLE, ZUZ_C_DOUBLE,      // REAL, FLOAT, DOUBLE
            ZUZ_C_TYPE_DATE, ZUZ_C_TYPE_TIME, ZUZ_C_TYPE_TIMESTAMP,
            ZUZ_C_INTERVAL_DAY, ZUZ_C_INTERVAL_DAY_TO_HOUR, ZUZ_C_INTERVAL_DAY_TO_MINUTE,
            ZUZ_C_INTERVAL_DAY_TO_SECOND, ZUZ_C_INTERVAL_HOUR, ZUZ_C_INTERVAL_HOUR_TO_MINUTE,
            ZUZ_C_INTERVAL_HOUR_TO_SECOND, ZUZ_C_INTERVAL_MINUTE,
            ZUZ_C_INTERVAL_MINUTE_TO_SECOND, ZUZ_C_INTERVAL_MONTH, ZUZ_C_INTERVAL_SECOND,
            ZUZ_C_INTERVAL_YEAR, ZUZ_C_INTERVAL_YEAR_TO_MONTH,
            ZUZ_C_GUID,                                   // GUID
            ZUZ_C_NOTYPE,                                 // no type
            ZUZ_C_BINARY,                                 // a custom SQL type
        };

        // Printable names by internal type; null where the metadata itself
        // is asked.
        const wchar_t* const PRINTABLE_TYPE_NAMES[ZUZ_TYPE_COUNT] = {
            L"SQL_C_CHAR", L"SQL_C_BIT", L"SQL_C_WCHAR", L"SQL_C_BINARY", L"SQL_C_NUMERIC",
            L"SQL_C_STINYINT", L"SQL_C_UTINYINT", L"SQL_C_TINYINT", L"SQL_C_SBIGINT",
            L"SQL_C_UBIGINT", L"SQL_C_SSHORT", L"SQL_C_USHORT", L"SQL_C_SHORT", L"SQL_C_SLONG",
            L"SQL_C_ULONG", L"SQL_C_LONG", L"SQL_C_FLOAT", L"SQL_C_DOUBLE", L"SQL_C_TYPE_DATE",
            L"SQL_C_TYPE_TIME", L"SQL_C_TYPE_TIMESTAMP", L"SQL_C_INTERVAL_DAY",
            L"SQL_C_INTERVAL_DAY_TO_HOUR", L"SQL_C_INTERVAL_DAY_TO_MINUTE",
            L"SQL_C_INTERVAL_DAY_TO_SECOND", L"SQL_C_INTERVAL_HOUR",
            L"SQL_C_INTERVAL_HOUR_TO_MINUTE", L"SQL_C_INTERVAL_HOUR_TO_SECOND",
            L"SQL_C_INTERVAL_MINUTE", L"SQL_C_INTERVAL_MINUTE_TO_SECOND", L"SQL_C_INTERVAL_MONTH",
            L"SQL_C_INTERVAL_SECOND", L"SQL_C_INTERVAL_YEAR", L"SQL_C_INTERVAL_YEAR_TO_MONTH",
            L"SQL_C_GUID", L"SQL_C_DEFAULT", L"SQL_C_XML",
            nullptr,    // the custom C type
            L"UNKNOWN", // between the C and the SQL side
            L"SQL_CHAR", L"SQL_VARCHAR", L"SQL_LONGVARCHAR", L"SQL_WCHAR", L"SQL_WVARCHAR",
            L"SQL_WLONGVARCHAR", L"SQL_BIT", L"SQL_BINARY", L"SQL_VARBINARY",
            L"SQL_LONGVARBINARY", L"SQL_NUMERIC", L"SQL_DECIMAL", L"SQL_TINYINT", L"SQL_TINYINT",
            L"SQL_SMALLINT", L"SQL_SMALLINT", L"SQL_INTEGER", L"SQL_INTEGER", L"SQL_BIGINT",
            L"SQL_BIGINT", L"SQL_REAL", L"SQL_FLOAT", L"SQL_DOUBLE", L"SQL_TYPE_DATE",
            L"SQL_TYPE_TIME", L"SQL_TYPE_TIMESTAMP", L"SQL_INTERVAL_DAY",
            L"SQL_INTERVAL_DAY_TO_HOUR", L"SQL_INTERVAL_DAY_TO_MINUTE",
            L"SQL_INTERVAL_DAY_TO_SECOND", L"SQL_INTERVAL_HOUR", L"SQL_INTERVAL_HOUR_TO_MINUTE",
            L"SQL_INTERVAL_HOUR_TO_SECOND", L"SQL_INTERVAL_MINUTE",
            L"SQL_INTERVAL_MINUTE_TO_SECOND", L"SQL_INTERVAL_MONTH", L"SQL_INTERVAL_SECOND",
            L"SQL_INTERVAL_YEAR", L"SQL_INTERVAL_YEAR_TO_MONTH", L"SQL_GUID",
            nullptr, // no type: the data source's name may stand
            nullptr, // the custom SQL type
        };

        // Shared by both LookUp methods, which pass their own error key. The parameters go in as
        // name first, then the code as decimal text.
        [[noreturn]] void ThrowTypeCodeNotFound(SupportErrorType in_error, const vireo_wstring& in_name,
                                            vireo_int16 in_code)
        {
            std::vector<vireo_wstring> params;
            params.push_back(in_name);
            params.push_back(NumberConverter::ConvertInt16ToWString(in_code));
            VIREO_THROW(SupportException(SupportError(in_error), params));
        }
    }

    // Built during static initialisation. That works in whatever order other globals are built,
    // because the default constructor only stores nulls and copies from constant tables, without
    // touching a singleton.
    TypeConversionInfo TypeConversionInfo::s_instance;

    // The null pointers are meaningful: they make the Get methods at the end fall back to the
    // singletons.
    TypeConversionInfo::TypeConversionInfo() :
        m_converterFactory(nullptr),
        m_cTypeUtilities(nullptr),
        m_sqlTypeUtilities(nullptr)
    {
        FillMaps();
    }

    // Lets the caller supply its own helpers. Each pointer is judged separately, so a null
    // argument falls back to the singleton for that helper alone.
    TypeConversionInfo::TypeConversionInfo(SqlCDataTypeUtilities* in_cTypeUtilities,
                                           SqlDataTypeUtilities* in_sqlTypeUtilities,
                                           SqlConverterFactory* in_converterFactory) :
        m_converterFactory(in_converterFactory),
        m_cTypeUtilities(in_cTypeUtilities),
        m_sqlTypeUtilities(in_sqlTypeUtilities)
    {
        FillMaps();
    }

    // Both constructors must call this, as every lookup and support check on standard codes reads
    // the two arrays.
    void TypeConversionInfo::FillMaps()
    {
        for (int i = 0; i < TYPE_MAP_SIZE; ++i)
        {
            m_sqlToZUZMap[i] = ZUZ_SQL_NOTYPE;
            // The C map is also marked with ZUZ_SQL_NOTYPE, not ZUZ_C_NOTYPE. IsSupportedCType and
            // LookUpCType test for this very value, so all three must change together.
            m_cToZUZMap[i] = ZUZ_SQL_NOTYPE;
        }
        for (const TypeCodeMapping& mapping : ODBC_SQL_TYPE_CODES)
        {
            // Codes can be negative, so subtracting C_TYPE_MIN moves them to indexes from 0. The
            // tables run from -28 to 113, which puts the last code 141 slots after the first.
            // There is no bounds check, so a new row must lie within the arrays.
            m_sqlToZUZMap[mapping.m_code - C_TYPE_MIN] = mapping.m_type;
        }
        for (const TypeCodeMapping& mapping : ODBC_C_TYPE_CODES)
        {
            m_cToZUZMap[mapping.m_code - C_TYPE_MIN] = mapping.m_type;
        }
    }

    // Picks the default by the type's distance from ZUZ_SQL_CHAR. C types, values past
    // ZUZ_SQL_CUSTOM and the "no type" entry end in an InvalidArgumentException.
    ZUZType TypeConversionInfo::GetCDefaultType(ZUZType in_srcZUZType) const
    {
        if ((ZUZ_SQL_CHAR <= in_srcZUZType) && (in_srcZUZType <= ZUZ_SQL_CUSTOM))
        {
            // Depends on the table following the enum order. ZUZ_SQL_DECIMAL, for example, is at
            // position 11 and gives ZUZ_C_CHAR. A new enumerator needs an entry at the same place;
            // if it were left out, the code would still compile, with later entries shifted and
            // the last one zero.
            const ZUZType defaultType = DEFAULT_C_TYPES[in_srcZUZType - ZUZ_SQL_CHAR];
            if (ZUZ_C_NOTYPE != defaultType)
            {
                return defaultType;
            }
        }
        std::vector<vireo_wstring> params;
        params.push_back(vireo_wstring(L"in_srcZUZType"));
        params.push_back(vireo_wstring(L"TypedDataWrapper/TypeConversionInfo"));
        params.push_back(NumberConverter::ConvertInt32ToWString(__LINE__));
        VIREO_THROW(InvalidArgumentException(SupportError(VE_ERR_INVALID_ARG_PARAM), params));
    }

    // A standard code is supported if its slot is filled, which includes 99. Codes from
    // DRIVER_C_TYPE_BASE upwards are for the C type utilities to decide, and those in between are
    // refused without asking.
    bool TypeConversionInfo::IsSupportedCType(vireo_int16 in_cType) const
    {
        if (IsInMaps(in_cType))
        {
            return ZUZ_SQL_NOTYPE != m_cToZUZMap[in_cType - C_TYPE_MIN];
        }
        return (DRIVER_C_TYPE_BASE <= in_cType) && GetCTypeUtilities().IsSupportedCustomType(in_cType);
    }

    // Codes from -11 to C_TYPE_MAX are judged by the array alone, so a gap such as 0 is refused
    // outright. Codes on either side are treated as custom types and passed to the SQL type
    // utilities.
    bool TypeConversionInfo::IsSupportedSQLType(vireo_int16 in_sqlType) const
    {
        if ((SQL_TYPE_CODE_LOWEST <= in_sqlType) && (in_sqlType <= C_TYPE_MAX))
        {
            return ZUZ_SQL_NOTYPE != m_sqlToZUZMap[in_sqlType - C_TYPE_MIN];
        }
        return GetSqlTypeUtilities().IsSupportedCustomType(in_sqlType);
    }

    // Works for C types as well as SQL types, despite the name. ZUZ_C_SSHORT gives -15 rather than
    // 5, since the -15 row comes first. Types without a row in the three tables, such as the
    // custom types, throw.
    vireo_int16 TypeConversionInfo::GetSqlTypeForZUZType(ZUZType in_type) const
    {
        // The tables list the preferred code of a type first.
        for (const TypeCodeMapping& mapping : ODBC_C_TYPE_CODES)
        {
            if (mapping.m_type == in_type)
            {
                return mapping.m_code;
            }
        }
        for (const TypeCodeMapping& mapping : ODBC_SQL_TYPE_CODES)
        {
            if (mapping.m_type == in_type)
            {
                return mapping.m_code;
            }
        }
        // Kept apart from the tables FillMaps reads, because these rows reuse codes: merged in
        // after the others, code 5 would turn from ZUZ_C_SSHORT into ZUZ_C_SHORT. The way back
        // therefore loses signedness: ZUZ_SQL_USMALLINT gives 5, which looks up as
        // ZUZ_SQL_SSMALLINT.
        for (const TypeCodeMapping& mapping : ODBC_CODES_OF_UNMAPPED_TYPES)
        {
            if (mapping.m_type == in_type)
            {
                return mapping.m_code;
            }
        }
        std::vector<vireo_wstring> params;
        params.push_back(vireo_wstring(L"in_type"));
        params.push_back(vireo_wstring(L"TypedDataWrapper/TypeConversionInfo"));
        params.push_back(NumberConverter::ConvertInt32ToWString(__LINE__));
        VIREO_THROW(InvalidArgumentException(SupportError(VE_ERR_INVALID_ARG_PARAM), params));
    }

    // Most names come from PRINTABLE_TYPE_NAMES. The custom C type, the custom SQL type and "no
    // type" have null entries there, so each is handled before the table is read.
    vireo_wstring TypeConversionInfo::GetNameStringForTypeMetadata(
        const TypeMetadata* in_typeMetadata) const
    {
        VIREO_ASSERT(in_typeMetadata);
        const ZUZType type = in_typeMetadata->GetZUZType();
        // Checked first because the type is used as an array index at the end.
        if ((type < 0) || (ZUZ_TYPE_COUNT <= type))
        {
            return vireo_wstring(L"UNKNOWN");
        }
        if (ZUZ_C_CUSTOM == type)
        {
            // The cast has no run-time check: metadata reporting ZUZ_C_CUSTOM must really be a
            // SqlCTypeMetadata. The same goes for SqlTypeMetadata in the two branches that follow.
            const SqlCTypeMetadata& metadata = static_cast<const SqlCTypeMetadata&>(*in_typeMetadata);
            return GetCTypeUtilities().GetStringForCType(metadata.GetCType());
        }
        if (ZUZ_SQL_CUSTOM == type)
        {
            const SqlTypeMetadata& metadata = static_cast<const SqlTypeMetadata&>(*in_typeMetadata);
            return GetSqlTypeUtilities().GetStringForSqlType(metadata.GetSqlType());
        }
        if (ZUZ_SQL_NOTYPE == type)
        {
            const SqlTypeMetadata& metadata = static_cast<const SqlTypeMetadata&>(*in_typeMetadata);
            // A nonzero user data type means the metadata's own type name is used; with zero the
            // generic name stands in.
            return (0 != metadata.GetUserDataType()) ? metadata.GetTypeName()
                                                     : vireo_wstring(L"SQL_NOTYPE");
        }
        // A type with a null entry must not get here. An enumerator added without a name would
        // shift the later names and leave the last slot null.
        return vireo_wstring(PRINTABLE_TYPE_NAMES[type]);
    }

    // Indexes without checking the range, so callers must test IsInMaps first, as both CanConvert
    // methods do. A code inside the range but without a row, such as 0, throws with its name and
    // number.
    ZUZType TypeConversionInfo::LookUpSqlType(vireo_int16 in_sqlType) const
    {
        const ZUZType type = m_sqlToZUZMap[in_sqlType - C_TYPE_MIN];
        if (ZUZ_SQL_NOTYPE == type)
        {
            ThrowTypeCodeNotFound(VE_ERR_ZUZ_SQL_TYPE_NOT_FOUND,
                              GetSqlTypeUtilities().GetStringForSqlType(in_sqlType), in_sqlType);
        }
        return type;
    }

    // Callers must first divert codes from DRIVER_C_TYPE_BASE upwards, which have no slot here. A
    // code between the map and that base fails the assertion.
    ZUZType TypeConversionInfo::LookUpCType(vireo_int16 in_cType) const
    {
        VIREO_ASSERT_MSG(IsInMaps(in_cType), "C type code %d is neither standard nor the driver's",
                         static_cast<int>(in_cType));
        const ZUZType type = m_cToZUZMap[in_cType - C_TYPE_MIN];
        if (ZUZ_SQL_NOTYPE == type)
        {
            ThrowTypeCodeNotFound(VE_ERR_ZUZ_C_TYPE_NOT_FOUND,
                              GetCTypeUtilities().GetStringForCType(in_cType), in_cType);
        }
        return type;
    }

    // Asks the factory for all three directions, so one method serves both CanConvert methods. The
    // source type goes first in each query.
    bool TypeConversionInfo::HasBuilder(ZUZType in_sourceType, ZUZType in_targetType) const
    {
        // The upper bound shuts out "no type" and the custom SQL type that follows it, as well as
        // values past the enum.
        VIREO_ASSERT(in_sourceType >= 0 && in_sourceType < ZUZ_SQL_NOTYPE);
        VIREO_ASSERT(in_targetType >= 0 && in_targetType < ZUZ_SQL_NOTYPE);
        const SqlConverterFactory& factory = GetConverterFactory();
        return (nullptr != factory.GetSqlToCBuilder(in_sourceType, in_targetType)) ||
               (nullptr != factory.GetSqlToSqlBuilder(in_sourceType, in_targetType)) ||
               (nullptr != factory.GetCToSqlBuilder(in_sourceType, in_targetType));
    }

    // The order of the tests decides the result. 99 on both sides returns true because the C side
    // is tested first, while 99 as the SQL type alone throws.
    bool TypeConversionInfo::CanConvertCToSql(vireo_int16 in_cType, vireo_int16 in_sqlType) const
    {
        if (ODBC_C_DEFAULT_CODE == in_cType)
        {
            return true;
        }
        if (ODBC_C_DEFAULT_CODE == in_sqlType)
        {
            VIREO_THROW(SupportException(SupportError(VE_ERR_INVALID_PARAM_SQL_TYPE)));
        }
        // An SQL code outside the maps has no ZUZType to ask the factory about, so the answer is
        // yes without a query.
        if (!IsInMaps(in_sqlType))
        {
            return true;
        }
        // Comes before the split on the C code, so an SQL code without a row throws even when the
        // C type is the driver's own.
        const ZUZType sqlType = LookUpSqlType(in_sqlType);
        // Driver C types have no slot in the map, so the factory is given the raw code instead of
        // a ZUZType.
        if (DRIVER_C_TYPE_BASE <= in_cType)
        {
            return GetConverterFactory().CanConvertCustomCTypeToSql(in_cType, sqlType);
        }
        const ZUZType cType = LookUpCType(in_cType);
        if (ZUZ_C_CUSTOM == cType)
        {
            return GetConverterFactory().CanConvertCustomCTypeToSql(in_cType, sqlType);
        }
        return HasBuilder(cType, sqlType);
    }

    // Follows the same steps as CanConvertCToSql, with the types swapped in the factory calls. 99
    // as the SQL type has no test of its own here; lacking a row in the SQL table, it ends in the
    // error from LookUpSqlType.
    bool TypeConversionInfo::CanConvertSqlToC(vireo_int16 in_sqlType, vireo_int16 in_cType) const
    {
        if (ODBC_C_DEFAULT_CODE == in_cType)
        {
            return true;
        }
        if (!IsInMaps(in_sqlType))
        {
            return true;
        }
        const ZUZType sqlType = LookUpSqlType(in_sqlType);
        if (DRIVER_C_TYPE_BASE <= in_cType)
        {
            return GetConverterFactory().CanConvertSqlToCustomCType(sqlType, in_cType);
        }
        const ZUZType cType = LookUpCType(in_cType);
        if (ZUZ_C_CUSTOM == cType)
        {
            return GetConverterFactory().CanConvertSqlToCustomCType(sqlType, in_cType);
        }
        return HasBuilder(sqlType, cType);
    }

    // The singleton is fetched at each call rather than stored, so s_instance can be built before
    // the factory exists.
    SqlConverterFactory& TypeConversionInfo::GetConverterFactory() const
    {
        return (nullptr != m_converterFactory)
                   ? *m_converterFactory
                   : *SingletonWrapperT<SqlConverterFactory>::GetInstance();
    }

    // Used for driver C codes and for the names in error messages; resolved in the same way as the
    // factory.
    const SqlCDataTypeUtilities& TypeConversionInfo::GetCTypeUtilities() const
    {
        return (nullptr != m_cTypeUtilities)
                   ? *m_cTypeUtilities
                   : *SingletonWrapperT<SqlCDataTypeUtilities>::GetInstance();
    }

    // The SQL counterpart, asked about custom SQL codes and their names.
    const SqlDataTypeUtilities& TypeConversionInfo::GetSqlTypeUtilities() const
    {
        return (nullptr != m_sqlTypeUtilities)
                   ? *m_sqlTypeUtilities
                   : *SingletonWrapperT<SqlDataTypeUtilities>::GetInstance();
    }
}
}
