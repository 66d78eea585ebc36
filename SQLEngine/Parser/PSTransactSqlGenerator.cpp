/*
 * Turns parse-tree nodes for scalar function calls into T-SQL text, building on PSSql92Generator.
 * GenerateScalarFn writes a function under its own name and wraps the names listed in
 * IsUnRecognizedTransactFn in the ODBC escape. GenerateConvertScalarFn rebuilds CONVERT with its
 * operands swapped, and GetDataTypeForConvert supplies the type name through the table in
 * GetMappedTransactType. Both lookup tables are function-local statics that ignore case, and nodes
 * of the wrong shape are rejected with an invalid-argument exception before any text is built.
 */
#include "SQLEngine/Parser/PSTransactSqlGenerator.h"

#include <map>
#include <set>
#include <vector>

#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSSqlSyntax.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "SQLEngine/SEStrings.h"

using Vireo::Support::vireo_wstring;

namespace
{
    using namespace Vireo::SQLEngine;

    const char* const TRANSACT_FILE = "PSTransactSqlGenerator.cpp";

    // SQL words fold the same in every process locale: "integer" must
    // match "INTEGER" under a Turkish one too.
    vireo_wstring::CaseInsensitiveComparator SqlWordOrder()
    {
        return vireo_wstring::CaseInsensitiveComparator(vireo_wstring::CASE_FOLD_DOTTED_I_AS_I);
    }

    // The scalar functions T-SQL does not know, which go into the ODBC
    // escape. Built on first use.
    bool IsUnRecognizedTransactFn(const vireo_wstring& in_name)
    {
        // PS_SF_CURRENTTIMESTAMP_STR is not in the list, so GenerateScalarFn writes that name
        // without the escape. The set copies its strings and is initialised once, even when
        // several threads make the first call together.
        static const std::set<vireo_wstring, vireo_wstring::CaseInsensitiveComparator> s_functions(
            { PS_SF_CONCAT_STR, PS_SF_CURRENTDATE_STR, PS_SF_CURRENTTIME_STR, PS_SF_CURTIME_STR,
              PS_SF_DAYNAME_STR, PS_SF_DAYOFMONTH_STR, PS_SF_DAYOFWEEK_STR, PS_SF_DAYOFYEAR_STR,
              PS_SF_HOUR_STR, PS_SF_LCASE_STR, PS_SF_LENGTH_STR, PS_SF_LOCATE_STR, PS_SF_LOWER_STR,
              PS_SF_MINUTE_STR, PS_SF_MOD_STR, PS_SF_MONTHNAME_STR, PS_SF_NOW_STR, PS_SF_QUARTER_STR,
              PS_SF_SECOND_STR, PS_SF_TRUNCATE_STR, PS_SF_UCASE_STR, PS_SF_UPPER_STR, PS_SF_WEEK_STR },
            SqlWordOrder());
        return 0 != s_functions.count(in_name);
    }

    // The T-SQL name of an ODBC type name; null when it has none. SQL_NUMERIC
    // is exact, so it maps to decimal, not to the single-precision real.
    const vireo_wstring* GetMappedTransactType(const vireo_wstring& in_odbcName)
    {
        // Keys are copied into the map, but the values are addresses of the PS_ constants. The
        // pointer handed out therefore belongs to nobody and must not be deleted.
        typedef std::map<vireo_wstring, const vireo_wstring*, vireo_wstring::CaseInsensitiveComparator> TypeMap;
        // Several ODBC names may share one T-SQL name: SE_DATE_STR and SE_TYPEDATE_STR both lead
        // to PS_DATE_STR, and the time and timestamp pairs work the same way. A type left out of
        // this table makes GetDataTypeForConvert throw.
        static const TypeMap s_types(
            { { SE_CHAR_STR, &PS_CHAR_STR },
              { SE_VARCHAR_STR, &PS_VARCHAR_STR },
              { SE_LONGVARCHAR_STR, &PS_LONGVARCHAR_STR },
              { SE_WCHAR_STR, &PS_WCHAR_STR },
              { SE_WVARCHAR_STR, &PS_WVARCHAR_STR },
              { SE_WLONGVARCHAR_STR, &PS_WLONGVARCHAR_STR },
              { SE_BINARY_STR, &PS_BINARY_STR },
              { SE_VARBINARY_STR, &PS_VARBINARY_STR },
              { SE_LONGVARBINARY_STR, &PS_LONGVARBINARY_STR },
              { SE_BIT_STR, &PS_BIT_STR },
              { SE_DECIMAL_STR, &PS_DECIMAL_STR },
              { SE_FLOAT_STR, &PS_FLOAT_STR },
              { SE_BIGINT_STR, &PS_BIGINT_STR },
              { SE_INTEGER_STR, &PS_INTEGER_STR },
              { SE_NUMERIC_STR, &PS_DECIMAL_STR },
              { SE_REAL_STR, &PS_REAL_STR },
              { SE_SMALLINT_STR, &PS_SMALLINT_STR },
              { SE_TINYINT_STR, &PS_TINYINT_STR },
              { SE_DATE_STR, &PS_DATE_STR },
              { SE_TYPEDATE_STR, &PS_DATE_STR },
              { SE_TIME_STR, &PS_TIME_STR },
              { SE_TYPETIME_STR, &PS_TIME_STR },
              { SE_TIMESTAMP_STR, &PS_TIMESTAMP_STR },
              { SE_TYPETIMESTAMP_STR, &PS_TIMESTAMP_STR } },
            SqlWordOrder());
        const TypeMap::const_iterator found = s_types.find(in_odbcName);
        return (s_types.end() == found) ? nullptr : found->second;
    }
}

namespace Vireo
{
namespace SQLEngine
{
    PSTransactSqlGenerator::PSTransactSqlGenerator(bool in_reservedFlag, bool in_useLimitSyntax) :
        PSSql92Generator(in_reservedFlag, in_useLimitSyntax)
    {
    }

    PSTransactSqlGenerator::~PSTransactSqlGenerator()
    {
    }

    // Expects the wrapper node, whose first child is the function node; that node's first child is
    // the name. For ucase(x) the pieces come out in the order brace, fn, ucase, the arguments,
    // closing brace. A name outside the escape list gives just the name and its arguments.
    vireo_wstring PSTransactSqlGenerator::GenerateScalarFn(PSNonTerminalParseNode* in_node)
    {
        if ((nullptr == in_node) || (PS_NT_SCALAR_OR_AGGR_FN != in_node->GetNonTerminalType()))
        {
            SE_THROW_INVALID_ARG(TRANSACT_FILE);
        }
        PSParseNode* function = in_node->GetChild(0);
        const vireo_wstring& name = function->GetChild(0)->ToString();
        const bool escaped = IsUnRecognizedTransactFn(name);
        vireo_wstring text;
        if (escaped)
        {
            AddWord(text, PS_LBRACE_STR);
            AddWordWithSpace(text, PS_FN_STR);
        }
        // The name goes out in the spelling the query used; the upper-cased copy below serves the
        // comparison alone.
        AddWord(text, name);
        // A fixed locale: the process's could map "i" to a dotted capital.
        vireo_wstring upperName(name);
        // The current-timestamp function is written as a bare name, with no argument list and no
        // trailing space. Other names get their arguments from the base class helper.
        if (PS_SF_CURRENTTIMESTAMP_STR != upperName.ToUpper(vireo_wstring::US_LOCALE))
        {
            AppendFunctionArguments(function, text);
            AddWord(text, PS_SPACE_STR);
        }
        if (escaped)
        {
            AddWordWithSpace(text, PS_RBRACE_STR);
        }
        return text;
    }

    // The ODBC form is CONVERT(value, type) while T-SQL wants CONVERT(type, value), so the
    // children of the parameter list are written out of order: child 1, the type parameters, then
    // child 0.
    vireo_wstring PSTransactSqlGenerator::GenerateConvertScalarFn(PSNonTerminalParseNode* in_node)
    {
        if (nullptr == in_node)
        {
            SE_THROW_INVALID_ARG(TRANSACT_FILE);
        }
        PSParseNode* function = in_node->GetChild(0);
        PSParseNode* arguments = function->GetChild(1);
        // At least two parameters are required because children 0 and 1 are read unconditionally
        // below.
        if ((PS_DT_PARENT != function->GetDataType()) ||
            (PS_SF_CONVERT_STR != function->GetChild(0)->ToString()) ||
            (PS_NT_PARAMETER_LIST != arguments->GetNonTerminalType()) || (arguments->GetChildCount() < 2))
        {
            SE_THROW_INVALID_ARG(TRANSACT_FILE);
        }
        PSNonTerminalParseNode* list = arguments->GetAsNonTerminalParseNode();
        vireo_wstring text;
        AddWordWithSpace(text, PS_SF_CONVERT_STR);
        AddWord(text, PS_LPAREN_STR);
        AddWord(text, GetDataTypeForConvert(*list->GetChild(1)));
        // Children from index 2 on are the parameters of the type. With the list (price,
        // SQL_DECIMAL, 10, 2) the count is 4, so 10 and 2 are passed on as part of the type; with
        // two children the range 2 to 2 is empty.
        AppendTypeParameters(list, 2, list->GetChildCount(), text);
        AddWordWithSpace(text, PS_COMMA_STR);
        AddWord(text, GetChildText(list->GetChild(0)));
        AddWord(text, PS_RPAREN_STR);
        return text;
    }

    // Works in two steps: the base class finds the ODBC name for the node, then the table
    // translates it.
    vireo_wstring PSTransactSqlGenerator::GetDataTypeForConvert(const PSParseNode& in_typeNode)
    {
        const vireo_wstring odbcName = PSSql92Generator::GetDataTypeForCast(in_typeNode);
        const vireo_wstring* transactName = GetMappedTransactType(odbcName);
        if (nullptr == transactName)
        {
            // The ODBC name travels with the error as its message parameter, so the user can see
            // which type was refused.
            SETHROW(SESqlErrorException(SESqlError(SE_ERR_INVALID_SQL_TYPE_SPECIFIED),
                                        std::vector<vireo_wstring>(1, odbcName)));
        }
        return *transactName;
    }
}
}
