#include "SQLEngine/SEUtils.h"

#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SEStrings.h"

using namespace Vireo::Support;

namespace
{
    using namespace Vireo::SQLEngine;

    const char* const SE_UTILS_FILE = "SEUtils";

    // The EXTRACT fields in the order of SEExtractType.
    const vireo_wstring* const EXTRACT_FIELDS[] = {
        &SE_SCALAR_EXTRACT_YEAR_STRING,   &SE_SCALAR_EXTRACT_MONTH_STRING,
        &SE_SCALAR_EXTRACT_DAY_STRING,    &SE_SCALAR_EXTRACT_HOUR_STRING,
        &SE_SCALAR_EXTRACT_MINUTE_STRING, &SE_SCALAR_EXTRACT_SECOND_STRING,
        &SE_SCALAR_EXTRACT_WEEK_STRING,   &SE_SCALAR_EXTRACT_QUARTER_STRING,
        &SE_SCALAR_EXTRACT_DAYOFWEEK_STRING,
    };

    // The names of SE_FN_ASCII to SE_FN_UPPER, with the digit of the form
    // appended for the functions of two forms; null for EXTRACT.
    struct ScalarFnName
    {
        const vireo_wstring* m_name;
        const wchar_t* m_form;
    };

    const ScalarFnName SCALAR_FN_NAMES[] = {
        { &SE_ASCII_STR, nullptr },
        { &SE_CHARFN_STR, nullptr },
        { &SE_CONCAT_STR, nullptr },
        { &SE_INSERT_SCALAR_STR, nullptr },
        { &SE_LCASE_STR, nullptr },
        { &SE_LEFT_STR, nullptr },
        { &SE_LENGTH_STR, nullptr },
        { &SE_LOCATE_STR, L"2" },
        { &SE_LOCATE_STR, L"3" },
        { &SE_LTRIM_STR, nullptr },
        { &SE_REPEAT_STR, nullptr },
        { &SE_REPLACE_STR, nullptr },
        { &SE_RIGHT_STR, nullptr },
        { &SE_RTRIM_STR, nullptr },
        { &SE_SOUNDEX_STR, nullptr },
        { &SE_SPACE_STR, nullptr },
        { &SE_SUBSTRING_STR, L"3" },
        { &SE_SUBSTRING_STR, L"2" },
        { &SE_UCASE_STR, nullptr },
        { &SE_CURDATE_STR, nullptr },
        { &SE_CURTIME_STR, nullptr },
        { &SE_CURRENT_DATE_STR, nullptr },
        { &SE_CURRENT_TIME_STR, nullptr },
        { &SE_CURRENT_TIME_STR, L"1" },
        { &SE_CURRENT_TIMESTAMP_STR, nullptr },
        { &SE_CURRENT_TIMESTAMP_STR, L"1" },
        { &SE_DAYNAME_STR, nullptr },
        { &SE_DAYOFMONTH_STR, nullptr },
        { &SE_DAYOFWEEK_STR, nullptr },
        { &SE_DAYOFYEAR_STR, nullptr },
        { nullptr, nullptr },
        { &SE_HOUR_STR, nullptr },
        { &SE_MINUTE_STR, nullptr },
        { &SE_MONTH_STR, nullptr },
        { &SE_MONTHNAME_STR, nullptr },
        { &SE_NOW_STR, nullptr },
        { &SE_QUARTER_STR, nullptr },
        { &SE_SECOND_STR, nullptr },
        { &SE_TIMESTAMPADD_STR, nullptr },
        { &SE_TIMESTAMPDIFF_STR, nullptr },
        { &SE_WEEK_STR, nullptr },
        { &SE_WEEK_ISO_STR, nullptr },
        { &SE_YEAR_STR, nullptr },
        { &SE_ABS_STR, nullptr },
        { &SE_ACOS_STR, nullptr },
        { &SE_ASIN_STR, nullptr },
        { &SE_ATAN_STR, nullptr },
        { &SE_ATAN2_STR, nullptr },
        { &SE_CEILING_STR, nullptr },
        { &SE_COS_STR, nullptr },
        { &SE_COT_STR, nullptr },
        { &SE_DEGREES_STR, nullptr },
        { &SE_EXP_STR, nullptr },
        { &SE_FLOOR_STR, nullptr },
        { &SE_LOG_STR, nullptr },
        { &SE_LOG10_STR, nullptr },
        { &SE_MOD_STR, nullptr },
        { &SE_PI_STR, nullptr },
        { &SE_POWER_STR, nullptr },
        { &SE_RADIANS_STR, nullptr },
        { &SE_RAND_STR, L"0" },
        { &SE_RAND_STR, L"1" },
        { &SE_ROUND_STR, nullptr },
        { &SE_SIGN_STR, nullptr },
        { &SE_SIN_STR, nullptr },
        { &SE_SQRT_STR, nullptr },
        { &SE_TAN_STR, nullptr },
        { &SE_TRUNCATE_STR, nullptr },
        { &SE_DATABASE_STR, nullptr },
        { &SE_IFNULL_STR, nullptr },
        { &SE_NULL_STR, nullptr },
        { &SE_USER_STR, nullptr },
        { &SE_CONVERT_STR, nullptr },
        { &SE_CAST_STR, nullptr },
        { &SE_LOWER_STR, nullptr },
        { &SE_UPPER_STR, nullptr },
    };
    static_assert(sizeof(SCALAR_FN_NAMES) / sizeof(SCALAR_FN_NAMES[0]) == size_t(SE_FN_UNKNOWN),
                  "one name per built-in function");

    const vireo_wstring* const AGGR_FN_NAMES[] = {
        &SE_AVG_STR,    &SE_COUNT_STR,      nullptr,     &SE_MAX_STR,      &SE_MIN_STR,
        &SE_STDDEV_STR, &SE_STDDEV_POP_STR, &SE_SUM_STR, &SE_VARIANCE_STR, &SE_VARIANCE_POP_STR,
    };

    const vireo_wstring* const ARITHMETIC_FN_NAMES[] = {
        &SE_ARITH_ADDITION_STR, &SE_ARITH_SUBTRACTION_STR, &SE_ARITH_MULTIPLY_STR,
        &SE_ARITH_DIVIDE_STR,   &SE_ARITH_NEGATION_STR,
    };

    const wchar_t* const COMPARISON_NAMES[] = { L"EQ", L"NE", L"GT", L"GE", L"LT", L"LE" };
    const wchar_t* const COMPARISON_OPERATORS[] = { L"=", L"<>", L">", L">=", L"<", L"<=" };

    // The entry of a table indexed by an enumeration; null outside it.
    template <typename Entry, size_t Count>
    const Entry* EntryOf(const Entry (&in_table)[Count], long long in_value)
    {
        return ((in_value < 0) || (static_cast<unsigned long long>(in_value) >= Count))
                   ? nullptr
                   : &in_table[in_value];
    }
}

namespace Vireo
{
namespace SQLEngine
{
    SEExtractType SEGetExtractTypeTypeFromString(const vireo_wstring& in_fieldName)
    {
        for (size_t i = 0; i < sizeof(EXTRACT_FIELDS) / sizeof(EXTRACT_FIELDS[0]); ++i)
        {
            if (EXTRACT_FIELDS[i]->IsEqual(in_fieldName, vireo_wstring::CASE_FOLD_DOTTED_I_AS_I))
            {
                return static_cast<SEExtractType>(i);
            }
        }
        return SE_EXTRACT_INVALID;
    }

    const vireo_wstring& SEGetStringForAggrFn(SEAggrFunctionID in_aggrFn)
    {
        const vireo_wstring* const* name = EntryOf(AGGR_FN_NAMES, in_aggrFn);
        if ((nullptr == name) || (nullptr == *name))
        {
            SE_THROW_INVALID_ARG(SE_UTILS_FILE);
        }
        return **name;
    }

    const vireo_wstring& SEGetStringForArithmeticFn(SEArithmeticExprType in_arithmeticFn)
    {
        const vireo_wstring* const* name = EntryOf(ARITHMETIC_FN_NAMES, in_arithmeticFn);
        if (nullptr == name)
        {
            SE_THROW_INVALID_ARG(SE_UTILS_FILE);
        }
        return **name;
    }

    vireo_wstring SEGetStringForComparisonType(SEComparisonType in_compType)
    {
        const wchar_t* const* name = EntryOf(COMPARISON_NAMES, in_compType);
        if (nullptr == name)
        {
            SE_THROW_INVALID_ARG(SE_UTILS_FILE);
        }
        return vireo_wstring(*name);
    }

    vireo_wstring SEGetOperatorStringForComparisonType(SEComparisonType in_compType)
    {
        const wchar_t* const* name = EntryOf(COMPARISON_OPERATORS, in_compType);
        if (nullptr == name)
        {
            SE_THROW_INVALID_ARG(SE_UTILS_FILE);
        }
        return vireo_wstring(*name);
    }

    SEComparisonType SEGetSwappedComparisonType(SEComparisonType in_compType)
    {
        switch (in_compType)
        {
            case SE_COMP_GT:
                return SE_COMP_LT;
            case SE_COMP_GE:
                return SE_COMP_LE;
            case SE_COMP_LT:
                return SE_COMP_GT;
            case SE_COMP_LE:
                return SE_COMP_GE;
            default:
                return in_compType;
        }
    }

    vireo_wstring SEGetStringForScalarFn(SEScalarFnID in_scalarFn)
    {
        const ScalarFnName* name = EntryOf(SCALAR_FN_NAMES, in_scalarFn);
        if ((nullptr == name) || (nullptr == name->m_name))
        {
            SE_THROW_INVALID_ARG(SE_UTILS_FILE);
        }
        vireo_wstring result(*name->m_name);
        if (nullptr != name->m_form)
        {
            result += vireo_wstring(name->m_form);
        }
        return result;
    }

    vireo_wstring GetSchemaQualifiedNameForEntity(const bool& in_qualify, const vireo_wstring& in_catalog,
                                                  const vireo_wstring& in_schema,
                                                  const vireo_wstring& in_name,
                                                  const vireo_wstring& in_separator)
    {
        if (!in_qualify)
        {
            return in_name;
        }
        vireo_wstring result(in_catalog);
        result += in_separator;
        result += in_schema;
        result += in_separator;
        result += in_name;
        return result;
    }
}
}
