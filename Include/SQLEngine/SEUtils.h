#ifndef VIREO_SQLENGINE_SEUTILS_H
#define VIREO_SQLENGINE_SEUTILS_H

#include "SQLEngine/SEDefs.h"
#include "Support/vireo_wstring.h"

// The texts of the engine's enumerations and the qualified entity name. A
// value without a text, or outside its enumeration, raises
// SEInvalidArgumentException.
namespace Vireo
{
namespace SQLEngine
{
    // The EXTRACT field a word names, ignoring case independently of the
    // process locale; SE_EXTRACT_INVALID for any other word.
    SEExtractType SEGetExtractTypeTypeFromString(const Support::vireo_wstring& in_fieldName);

    // "AVG" ... "VAR_POP"; COUNT(*) has none.
    const Support::vireo_wstring& SEGetStringForAggrFn(SEAggrFunctionID in_aggrFn);

    // "addition" ... "negation".
    const Support::vireo_wstring& SEGetStringForArithmeticFn(SEArithmeticExprType in_arithmeticFn);

    // "EQ" ... "LE".
    Support::vireo_wstring SEGetStringForComparisonType(SEComparisonType in_compType);

    // "=" ... "<=".
    Support::vireo_wstring SEGetOperatorStringForComparisonType(SEComparisonType in_compType);

    // The operator read with its operands swapped: a < b is b > a.
    SEComparisonType SEGetSwappedComparisonType(SEComparisonType in_compType);

    // The function's name, with the digit of its argument count for the
    // functions of two forms ("SUBSTRING2"); EXTRACT and SE_FN_UNKNOWN have none.
    Support::vireo_wstring SEGetStringForScalarFn(SEScalarFnID in_scalarFn);

    // Catalog, separator, schema, separator and name when in_qualify is set
    // (both separators even when catalog or schema is empty); the name alone
    // otherwise.
    Support::vireo_wstring GetSchemaQualifiedNameForEntity(const bool& in_qualify,
                                                           const Support::vireo_wstring& in_catalog,
                                                           const Support::vireo_wstring& in_schema,
                                                           const Support::vireo_wstring& in_name,
                                                           const Support::vireo_wstring& in_separator);
}
}

#endif
