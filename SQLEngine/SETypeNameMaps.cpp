#include "SQLEngine/SETypeNameMaps.h"

#include <sql.h>
#include <sqlext.h>

#include "SQLEngine/SEStrings.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    SETypeNameMaps::SETypeNameMaps() :
        // A Turkish process locale must not make "integer" miss "INTEGER".
        m_odbcTypeNames(vireo_wstring::CaseInsensitiveComparator(vireo_wstring::CASE_FOLD_DOTTED_I_AS_I)),
        m_sql92TypeNames(vireo_wstring::CaseInsensitiveComparator(vireo_wstring::CASE_FOLD_DOTTED_I_AS_I))
    {
        // The ODBC 2 date-time names map to the ODBC 3 codes.
        m_odbcTypeNames = {
            { SE_BIGINT_STR, SQL_BIGINT },
            { SE_BINARY_STR, SQL_BINARY },
            { SE_BIT_STR, SQL_BIT },
            { SE_CHAR_STR, SQL_CHAR },
            { SE_DATE_STR, SQL_TYPE_DATE },
            { SE_DECIMAL_STR, SQL_DECIMAL },
            { SE_DOUBLE_STR, SQL_DOUBLE },
            { SE_FLOAT_STR, SQL_FLOAT },
            { SE_GUID_STR, SQL_GUID },
            { SE_INTEGER_STR, SQL_INTEGER },
            { SE_INTERVAL_DAY_STR, SQL_INTERVAL_DAY },
            { SE_INTERVAL_DAY_TO_HOUR_STR, SQL_INTERVAL_DAY_TO_HOUR },
            { SE_INTERVAL_DAY_TO_MINUTE_STR, SQL_INTERVAL_DAY_TO_MINUTE },
            { SE_INTERVAL_DAY_TO_SECOND_STR, SQL_INTERVAL_DAY_TO_SECOND },
            { SE_INTERVAL_HOUR_STR, SQL_INTERVAL_HOUR },
            { SE_INTERVAL_HOUR_TO_MINUTE_STR, SQL_INTERVAL_HOUR_TO_MINUTE },
            { SE_VARBINARY_STR, SQL_VARBINARY },
            { SE_VARCHAR_STR, SQL_VARCHAR },
            { SE_WCHAR_STR, SQL_WCHAR },
            { SE_WLONGVARCHAR_STR, SQL_WLONGVARCHAR },
            { SE_INTERVAL_HOUR_TO_SECOND_STR, SQL_INTERVAL_HOUR_TO_SECOND },
            { SE_INTERVAL_MINUTE_STR, SQL_INTERVAL_MINUTE },
            { SE_INTERVAL_MINUTE_TO_SECOND_STR, SQL_INTERVAL_MINUTE_TO_SECOND },
            { SE_INTERVAL_MONTH_STR, SQL_INTERVAL_MONTH },
            { SE_INTERVAL_SECOND_STR, SQL_INTERVAL_SECOND },
            { SE_INTERVAL_YEAR_STR, SQL_INTERVAL_YEAR },
            { SE_INTERVAL_YEAR_TO_MONTH_STR, SQL_INTERVAL_YEAR_TO_MONTH },
            { SE_LONGVARBINARY_STR, SQL_LONGVARBINARY },
            { SE_LONGVARCHAR_STR, SQL_LONGVARCHAR },
            { SE_NUMERIC_STR, SQL_NUMERIC },
            { SE_REAL_STR, SQL_REAL },
            { SE_SMALLINT_STR, SQL_SMALLINT },
            { SE_TIME_STR, SQL_TYPE_TIME },
            { SE_TIMESTAMP_STR, SQL_TYPE_TIMESTAMP },
            { SE_TINYINT_STR, SQL_TINYINT },
            { SE_TYPEDATE_STR, SQL_TYPE_DATE },
            { SE_TYPETIME_STR, SQL_TYPE_TIME },
            { SE_TYPETIMESTAMP_STR, SQL_TYPE_TIMESTAMP },
            { SE_WVARCHAR_STR, SQL_WVARCHAR },
        };
        // BIT VARYING is a name the engine knows but no type it maps to.
        m_sql92TypeNames = {
            { SE_SQL92_CHARACTER_STR, SQL_CHAR },
            { SE_SQL92_CHAR_STR, SQL_CHAR },
            { SE_SQL92_CHARACTER_VARYING_STR, SQL_VARCHAR },
            { SE_SQL92_CHAR_VARYING_STR, SQL_VARCHAR },
            { SE_SQL92_VARCHAR_STR, SQL_VARCHAR },
            { SE_SQL92_NATIONAL_CHARACTER_STR, SQL_WCHAR },
            { SE_SQL92_NATIONAL_CHAR_STR, SQL_WCHAR },
            { SE_SQL92_NCHAR_STR, SQL_WCHAR },
            { SE_SQL92_NATIONAL_CHARACTER_VARYING_STR, SQL_WVARCHAR },
            { SE_SQL92_NATIONAL_CHAR_VARYING_STR, SQL_WVARCHAR },
            { SE_SQL92_NCHAR_VARYING_STR, SQL_WVARCHAR },
            { SE_SQL92_BIT_STR, SQL_BIT },
            { SE_SQL92_NUMERIC_STR, SQL_NUMERIC },
            { SE_SQL92_DECIMAL_STR, SQL_DECIMAL },
            { SE_SQL92_DEC_STR, SQL_DECIMAL },
            { SE_SQL92_INTEGER_STR, SQL_INTEGER },
            { SE_SQL92_INT_STR, SQL_INTEGER },
            { SE_SQL92_SMALLINT_STR, SQL_SMALLINT },
            { SE_SQL92_TIME_STR, SQL_TYPE_TIME },
            { SE_SQL92_TIMESTAMP_STR, SQL_TYPE_TIMESTAMP },
            { SE_SQL92_FLOAT_STR, SQL_FLOAT },
            { SE_SQL92_REAL_STR, SQL_REAL },
            { SE_SQL92_DOUBLE_PRECISION_STR, SQL_DOUBLE },
            { SE_SQL92_INTERVAL_DAY_STR, SQL_INTERVAL_DAY },
            { SE_SQL92_INTERVAL_DAY_TO_HOUR_STR, SQL_INTERVAL_DAY_TO_HOUR },
            { SE_SQL92_INTERVAL_DAY_TO_MINUTE_STR, SQL_INTERVAL_DAY_TO_MINUTE },
            { SE_SQL92_INTERVAL_DAY_TO_SECOND_STR, SQL_INTERVAL_DAY_TO_SECOND },
            { SE_SQL92_INTERVAL_HOUR_STR, SQL_INTERVAL_HOUR },
            { SE_SQL92_INTERVAL_HOUR_TO_MINUTE_STR, SQL_INTERVAL_HOUR_TO_MINUTE },
            { SE_SQL92_INTERVAL_HOUR_TO_SECOND_STR, SQL_INTERVAL_HOUR_TO_SECOND },
            { SE_SQL92_INTERVAL_MINUTE_STR, SQL_INTERVAL_MINUTE },
            { SE_SQL92_INTERVAL_MINUTE_TO_SECOND_STR, SQL_INTERVAL_MINUTE_TO_SECOND },
            { SE_SQL92_INTERVAL_MONTH_STR, SQL_INTERVAL_MONTH },
            { SE_SQL92_INTERVAL_SECOND_STR, SQL_INTERVAL_SECOND },
            { SE_SQL92_INTERVAL_YEAR_STR, SQL_INTERVAL_YEAR },
            { SE_SQL92_INTERVAL_YEAR_TO_MONTH_STR, SQL_INTERVAL_YEAR_TO_MONTH },
            { SE_SQL92_DATE_STR, SQL_TYPE_DATE },
        };
    }

    vireo_int16 SETypeNameMaps::TypeNameToSQLType(const vireo_wstring& in_typeName)
    {
        return Find(s_instance.m_odbcTypeNames, in_typeName);
    }

    vireo_int16 SETypeNameMaps::SQL92TypeNameToSQLType(const vireo_wstring& in_typeName)
    {
        return Find(s_instance.m_sql92TypeNames, in_typeName);
    }

    vireo_int16 SETypeNameMaps::Find(const TypeNameMap& in_map, const vireo_wstring& in_typeName)
    {
        const TypeNameMap::const_iterator found = in_map.find(in_typeName);
        return (in_map.end() == found) ? 0 : found->second;
    }
}
}
