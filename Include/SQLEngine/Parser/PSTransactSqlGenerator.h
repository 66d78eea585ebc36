#ifndef VIREO_SQLENGINE_PSTRANSACTSQLGENERATOR_H
#define VIREO_SQLENGINE_PSTRANSACTSQLGENERATOR_H

#include "SQLEngine/Parser/PSSql92Generator.h"

namespace Vireo
{
namespace SQLEngine
{
    // The T-SQL dialect: the scalar functions T-SQL lacks go into the ODBC
    // function escape ({FN UCASE(x) } ), CURRENT_TIMESTAMP loses its
    // parentheses, and CONVERT puts the type first, its ODBC type name mapped
    // to the T-SQL one. Everything else prints as in SQL-92. Function and
    // type names match ignoring case, whatever the process locale.
    class PSTransactSqlGenerator : public PSSql92Generator
    {
    public:
        // Both flags go to the base unchanged.
        PSTransactSqlGenerator(bool in_reservedFlag, bool in_useLimitSyntax);

        ~PSTransactSqlGenerator() override;

        using PSSql92Generator::GenerateSqlStatement;

        Support::vireo_wstring GenerateScalarFn(PSNonTerminalParseNode* in_node) override;

        // CONVERT (type, value). A function node that is no non-terminal, a
        // name other than CONVERT, or an argument list of another kind or
        // with fewer than two children: SEInvalidArgumentException.
        Support::vireo_wstring GenerateConvertScalarFn(PSNonTerminalParseNode* in_node) override;

        // The T-SQL name of an ODBC type name (SQL_INTEGER gives int); any
        // other name raises SESqlErrorException for
        // SE_ERR_INVALID_SQL_TYPE_SPECIFIED with the name as parameter.
        Support::vireo_wstring GetDataTypeForConvert(const PSParseNode& in_typeNode) override;
    };
}
}

#endif
