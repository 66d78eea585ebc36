// The catalog function exports: each hands its arguments, as they came, to
// its task, whose one generic body builds the catalog call.
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include "ODBC/CatalogTask.h"
#include "ODBC/Connection.h"
#include "ODBC/DirectExport.h"
#include "ODBC/Environment.h"
#include "ODBC/EnvironmentAttributes.h"
#include "ODBC/HandleObjectKinds.h"
#include "ODBC/ODBCExport.h"
#include "ODBC/Statement.h"
#include "ODBC/StatementAttributes.h"

using namespace Vireo::ODBC;

// Forwards the ODBC catalog calls to statement tasks, in pairs: a narrow export taking SQLCHAR
// text and a W export taking SQLWCHAR text. Each body fills a TaskParameters aggregate in two
// parts, first the strings as pointer and length pairs, then the numeric arguments, and returns
// what RunTaskExport returns for the statement handle. The task's bool template argument is false
// for narrow text and true for wide; the type-info task takes no text and serves both its exports.
// The exports share no state of their own, and they neither measure nor convert the text before
// handing it on.
VIREO_ODBC_EXPORT SQLRETURN SQL_API
SQLColumnPrivileges(SQLHSTMT StatementHandle, SQLCHAR* CatalogName, SQLSMALLINT NameLength1,
                    SQLCHAR* SchemaName, SQLSMALLINT NameLength2, SQLCHAR* TableName,
                    SQLSMALLINT NameLength3, SQLCHAR* ColumnName, SQLSMALLINT NameLength4)
{
    // The pairs follow the signature: catalog, schema, table, column. All four have the same
    // types, so two swapped pairs would still compile and the names would be matched against the
    // wrong things. The empty second part means that this function has no numeric arguments.
    SQLColumnPrivilegesTask<false>::TaskParameters parameters = { { { CatalogName, NameLength1 },
                                                                    { SchemaName, NameLength2 },
                                                                    { TableName, NameLength3 },
                                                                    { ColumnName, NameLength4 } },
                                                                  {} };
    // GetExportIndex is used as a template argument, so the name is resolved at compile time and
    // costs nothing per call. The string has to be this export's own name: a body copied from
    // another export with the old string left in would run under that other export's index.
    return RunTaskExport<SQLColumnPrivilegesTask<false>, GetExportIndex("SQLColumnPrivileges")>(
        StatementHandle, parameters);
}

// The parameter list and SQL_API together form the binary interface that applications and the
// Driver Manager call through. Reordering or retyping a parameter would break callers that are
// already built, even if this code still compiled.
VIREO_ODBC_EXPORT SQLRETURN SQL_API
SQLColumnPrivilegesW(SQLHSTMT StatementHandle, SQLWCHAR* CatalogName, SQLSMALLINT NameLength1,
                     SQLWCHAR* SchemaName, SQLSMALLINT NameLength2, SQLWCHAR* TableName,
                     SQLSMALLINT NameLength3, SQLWCHAR* ColumnName, SQLSMALLINT NameLength4)
{
    // The lengths of a W function count characters, not bytes, and they are passed on unscaled. A
    // six-character name such as ORDERS arrives as 6, although it fills 12 bytes where SQLWCHAR is
    // two bytes wide.
    SQLColumnPrivilegesTask<true>::TaskParameters parameters = { { { CatalogName, NameLength1 },
                                                                   { SchemaName, NameLength2 },
                                                                   { TableName, NameLength3 },
                                                                   { ColumnName, NameLength4 } },
                                                                 {} };
    // Three things have to agree in a wide export: the true in the parameter type, the true in the
    // task type, and the W at the end of the export name.
    return RunTaskExport<SQLColumnPrivilegesTask<true>, GetExportIndex("SQLColumnPrivilegesW")>(
        StatementHandle, parameters);
}

// The arguments have the same shape as those of SQLColumnPrivileges, so the task type and the
// export name are what set the two calls apart.
VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLColumns(SQLHSTMT StatementHandle, SQLCHAR* CatalogName,
                                               SQLSMALLINT NameLength1, SQLCHAR* SchemaName,
                                               SQLSMALLINT NameLength2, SQLCHAR* TableName,
                                               SQLSMALLINT NameLength3, SQLCHAR* ColumnName,
                                               SQLSMALLINT NameLength4)
{
    // A length may be SQL_NTS, which is -3 and means that the text ends at its terminator. It goes
    // through as it is, so the type has to stay signed all the way: read as an unsigned 16-bit
    // number, -3 would become 65533.
    SQLColumnsTask<false>::TaskParameters parameters = { { { CatalogName, NameLength1 },
                                                           { SchemaName, NameLength2 },
                                                           { TableName, NameLength3 },
                                                           { ColumnName, NameLength4 } },
                                                         {} };
    return RunTaskExport<SQLColumnsTask<false>, GetExportIndex("SQLColumns")>(StatementHandle, parameters);
}

// The wide twin of SQLColumns. A parameter added to or moved in one of them has to change in the
// other too, as the bodies are written out separately.
VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLColumnsW(SQLHSTMT StatementHandle, SQLWCHAR* CatalogName,
                                                SQLSMALLINT NameLength1, SQLWCHAR* SchemaName,
                                                SQLSMALLINT NameLength2, SQLWCHAR* TableName,
                                                SQLSMALLINT NameLength3, SQLWCHAR* ColumnName,
                                                SQLSMALLINT NameLength4)
{
    // A null name pointer stays in its pair beside its length. That keeps an omitted argument
    // distinct from an empty string, which has a valid pointer and the length 0; substituting one
    // for the other here would lose the difference.
    SQLColumnsTask<true>::TaskParameters parameters = { { { CatalogName, NameLength1 },
                                                          { SchemaName, NameLength2 },
                                                          { TableName, NameLength3 },
                                                          { ColumnName, NameLength4 } },
                                                        {} };
    return RunTaskExport<SQLColumnsTask<true>, GetExportIndex("SQLColumnsW")>(StatementHandle, parameters);
}

// Takes two table names, each in three parts, where the other catalog functions here take one. The
// primary key side comes first and the foreign key side second.
VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLForeignKeys(SQLHSTMT StatementHandle, SQLCHAR* PKCatalogName,
                                                   SQLSMALLINT NameLength1, SQLCHAR* PKSchemaName,
                                                   SQLSMALLINT NameLength2, SQLCHAR* PKTableName,
                                                   SQLSMALLINT NameLength3, SQLCHAR* FKCatalogName,
                                                   SQLSMALLINT NameLength4, SQLCHAR* FKSchemaName,
                                                   SQLSMALLINT NameLength5, SQLCHAR* FKTableName,
                                                   SQLSMALLINT NameLength6)
{
    // The six pairs have to keep this order, with NameLength1 to NameLength3 for the primary key
    // table and NameLength4 to NameLength6 for the foreign key table. Which side is filled in
    // decides the direction of the lookup, so exchanging the two halves would turn the question
    // round without a compile error.
    SQLForeignKeysTask<false>::TaskParameters parameters = { { { PKCatalogName, NameLength1 },
                                                               { PKSchemaName, NameLength2 },
                                                               { PKTableName, NameLength3 },
                                                               { FKCatalogName, NameLength4 },
                                                               { FKSchemaName, NameLength5 },
                                                               { FKTableName, NameLength6 } },
                                                             {} };
    return RunTaskExport<SQLForeignKeysTask<false>, GetExportIndex("SQLForeignKeys")>(
        StatementHandle, parameters);
}

// Keeps the same two halves as the narrow form, with wide text in all six names.
VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLForeignKeysW(
    SQLHSTMT StatementHandle, SQLWCHAR* PKCatalogName, SQLSMALLINT NameLength1,
    SQLWCHAR* PKSchemaName, SQLSMALLINT NameLength2, SQLWCHAR* PKTableName, SQLSMALLINT NameLength3,
    SQLWCHAR* FKCatalogName, SQLSMALLINT NameLength4, SQLWCHAR* FKSchemaName,
    SQLSMALLINT NameLength5, SQLWCHAR* FKTableName, SQLSMALLINT NameLength6)
{
    // An application may name just one of the two tables. The pairs of the other side are still
    // passed, null pointers included, so each name stays at its fixed position among the six.
    SQLForeignKeysTask<true>::TaskParameters parameters = { { { PKCatalogName, NameLength1 },
                                                              { PKSchemaName, NameLength2 },
                                                              { PKTableName, NameLength3 },
                                                              { FKCatalogName, NameLength4 },
                                                              { FKSchemaName, NameLength5 },
                                                              { FKTableName, NameLength6 } },
                                                            {} };
    return RunTaskExport<SQLForeignKeysTask<true>, GetExportIndex("SQLForeignKeysW")>(
        StatementHandle, parameters);
}

// The one catalog function here without text arguments, so the narrow and wide forms have
// identical parameter lists.
VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLGetTypeInfo(SQLHSTMT StatementHandle, SQLSMALLINT DataType)
{
    // The parts are reversed compared with most exports: the string part is empty and the numeric
    // part holds the type. DataType is signed because ODBC type codes can be negative, for example
    // SQL_WVARCHAR is -9, while SQL_ALL_TYPES is 0 and asks for every type.
    SQLGetTypeInfoTask<>::TaskParameters parameters = { {}, { DataType } };
    return RunTaskExport<SQLGetTypeInfoTask<>, GetExportIndex("SQLGetTypeInfo")>(StatementHandle, parameters);
}

// Exists because the Driver Manager looks up W entry points by name, even though there is no text
// to widen.
VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLGetTypeInfoW(SQLHSTMT StatementHandle, SQLSMALLINT DataType)
{
    SQLGetTypeInfoTask<>::TaskParameters parameters = { {}, { DataType } };
    // Runs the same task type as SQLGetTypeInfo. The export index is the only difference, which
    // keeps the two entry points distinguishable to RunTaskExport.
    return RunTaskExport<SQLGetTypeInfoTask<>, GetExportIndex("SQLGetTypeInfoW")>(
        StatementHandle, parameters);
}

// Needs just three names, as the key belongs to a whole table and there is no column to filter by.
VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLPrimaryKeys(SQLHSTMT StatementHandle, SQLCHAR* CatalogName,
                                                   SQLSMALLINT NameLength1, SQLCHAR* SchemaName,
                                                   SQLSMALLINT NameLength2, SQLCHAR* TableName,
                                                   SQLSMALLINT NameLength3)
{
    // The inner braces group the three pairs into the string part; the empty braces after them are
    // the numeric part. List initialization also refuses narrowing conversions, so giving a length
    // a wider type in the signature would show up as a compile error and not as a cut value.
    SQLPrimaryKeysTask<false>::TaskParameters parameters = {
        { { CatalogName, NameLength1 }, { SchemaName, NameLength2 }, { TableName, NameLength3 } },
        {}
    };
    return RunTaskExport<SQLPrimaryKeysTask<false>, GetExportIndex("SQLPrimaryKeys")>(
        StatementHandle, parameters);
}

// Differs from SQLPrimaryKeys in the character type, the task's flag and the export name, and
// these have to change together.
VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLPrimaryKeysW(SQLHSTMT StatementHandle, SQLWCHAR* CatalogName,
                                                    SQLSMALLINT NameLength1, SQLWCHAR* SchemaName,
                                                    SQLSMALLINT NameLength2, SQLWCHAR* TableName,
                                                    SQLSMALLINT NameLength3)
{
    SQLPrimaryKeysTask<true>::TaskParameters parameters = {
        { { CatalogName, NameLength1 }, { SchemaName, NameLength2 }, { TableName, NameLength3 } },
        {}
    };
    return RunTaskExport<SQLPrimaryKeysTask<true>, GetExportIndex("SQLPrimaryKeysW")>(
        StatementHandle, parameters);
}

// Here the third name is a procedure, not a table, and the fourth is one of its columns, a term
// that in ODBC covers parameters and result columns alike.
VIREO_ODBC_EXPORT SQLRETURN SQL_API
SQLProcedureColumns(SQLHSTMT StatementHandle, SQLCHAR* CatalogName, SQLSMALLINT NameLength1,
                    SQLCHAR* SchemaName, SQLSMALLINT NameLength2, SQLCHAR* ProcName,
                    SQLSMALLINT NameLength3, SQLCHAR* ColumnName, SQLSMALLINT NameLength4)
{
    // ProcName takes the position that TableName has in the table functions. The position, not the
    // variable's name, tells the task what the text means.
    SQLProcedureColumnsTask<false>::TaskParameters parameters = { { { CatalogName, NameLength1 },
                                                                    { SchemaName, NameLength2 },
                                                                    { ProcName, NameLength3 },
                                                                    { ColumnName, NameLength4 } },
                                                                  {} };
    return RunTaskExport<SQLProcedureColumnsTask<false>, GetExportIndex("SQLProcedureColumns")>(
        StatementHandle, parameters);
}

// Wide form of the procedure column lookup, with the same four positions.
VIREO_ODBC_EXPORT SQLRETURN SQL_API
SQLProcedureColumnsW(SQLHSTMT StatementHandle, SQLWCHAR* CatalogName, SQLSMALLINT NameLength1,
                     SQLWCHAR* SchemaName, SQLSMALLINT NameLength2, SQLWCHAR* ProcName,
                     SQLSMALLINT NameLength3, SQLWCHAR* ColumnName, SQLSMALLINT NameLength4)
{
    SQLProcedureColumnsTask<true>::TaskParameters parameters = { { { CatalogName, NameLength1 },
                                                                   { SchemaName, NameLength2 },
                                                                   { ProcName, NameLength3 },
                                                                   { ColumnName, NameLength4 } },
                                                                 {} };
    // StatementHandle travels beside the parameters and not inside them, so the parameter types
    // stay free of any handle and describe the arguments alone.
    return RunTaskExport<SQLProcedureColumnsTask<true>, GetExportIndex("SQLProcedureColumnsW")>(
        StatementHandle, parameters);
}

// Looks up the procedures themselves, so it stops at the procedure name and has no fourth pair for
// columns.
VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLProcedures(SQLHSTMT StatementHandle, SQLCHAR* CatalogName,
                                                  SQLSMALLINT NameLength1, SQLCHAR* SchemaName,
                                                  SQLSMALLINT NameLength2, SQLCHAR* ProcName,
                                                  SQLSMALLINT NameLength3)
{
    // Three string pairs and no numeric arguments, the same layout as for SQLPrimaryKeys, but with
    // a procedure name in the third place.
    SQLProceduresTask<false>::TaskParameters parameters = {
        { { CatalogName, NameLength1 }, { SchemaName, NameLength2 }, { ProcName, NameLength3 } }, {}
    };
    return RunTaskExport<SQLProceduresTask<false>, GetExportIndex("SQLProcedures")>(
        StatementHandle, parameters);
}

// The wide counterpart, whose three lengths count SQLWCHAR characters.
VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLProceduresW(SQLHSTMT StatementHandle, SQLWCHAR* CatalogName,
                                                   SQLSMALLINT NameLength1, SQLWCHAR* SchemaName,
                                                   SQLSMALLINT NameLength2, SQLWCHAR* ProcName,
                                                   SQLSMALLINT NameLength3)
{
    SQLProceduresTask<true>::TaskParameters parameters = {
        { { CatalogName, NameLength1 }, { SchemaName, NameLength2 }, { ProcName, NameLength3 } }, {}
    };
    return RunTaskExport<SQLProceduresTask<true>, GetExportIndex("SQLProceduresW")>(
        StatementHandle, parameters);
}

// Mixes text and numbers: IdentifierType comes before the names in the signature, and Scope and
// Nullable come after them.
VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLSpecialColumns(SQLHSTMT StatementHandle,
                                                      SQLUSMALLINT IdentifierType,
                                                      SQLCHAR* CatalogName, SQLSMALLINT NameLength1,
                                                      SQLCHAR* SchemaName, SQLSMALLINT NameLength2,
                                                      SQLCHAR* TableName, SQLSMALLINT NameLength3,
                                                      SQLUSMALLINT Scope, SQLUSMALLINT Nullable)
{
    // The numbers are gathered into the second part in signature order, although IdentifierType
    // stands apart from the other two in the call. For SQL_BEST_ROWID (1), SQL_SCOPE_SESSION (2)
    // and SQL_NULLABLE (1) the second part is { 1, 2, 1 }. All three have the same type, so a
    // wrong order would not be caught by the compiler.
    SQLSpecialColumnsTask<false>::TaskParameters parameters = {
        { { CatalogName, NameLength1 }, { SchemaName, NameLength2 }, { TableName, NameLength3 } },
        { IdentifierType, Scope, Nullable }
    };
    return RunTaskExport<SQLSpecialColumnsTask<false>, GetExportIndex("SQLSpecialColumns")>(
        StatementHandle, parameters);
}

// Just the names change type in the wide form; the three numeric arguments are the same as in
// SQLSpecialColumns.
VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLSpecialColumnsW(
    SQLHSTMT StatementHandle, SQLUSMALLINT IdentifierType, SQLWCHAR* CatalogName,
    SQLSMALLINT NameLength1, SQLWCHAR* SchemaName, SQLSMALLINT NameLength2, SQLWCHAR* TableName,
    SQLSMALLINT NameLength3, SQLUSMALLINT Scope, SQLUSMALLINT Nullable)
{
    // The order identifier type, scope, nullable has to match the narrow export, since both forms
    // use the same task template.
    SQLSpecialColumnsTask<true>::TaskParameters parameters = {
        { { CatalogName, NameLength1 }, { SchemaName, NameLength2 }, { TableName, NameLength3 } },
        { IdentifierType, Scope, Nullable }
    };
    return RunTaskExport<SQLSpecialColumnsTask<true>, GetExportIndex("SQLSpecialColumnsW")>(
        StatementHandle, parameters);
}

// Takes the three table names plus two numeric options, both at the end of the signature.
VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLStatistics(SQLHSTMT StatementHandle, SQLCHAR* CatalogName,
                                                  SQLSMALLINT NameLength1, SQLCHAR* SchemaName,
                                                  SQLSMALLINT NameLength2, SQLCHAR* TableName,
                                                  SQLSMALLINT NameLength3, SQLUSMALLINT Unique,
                                                  SQLUSMALLINT Reserved)
{
    // Both options are passed on without a range check. Asking for all indexes with quick
    // statistics, SQL_INDEX_ALL (1) and SQL_QUICK (0), gives { 1, 0 }; reversed, the same numbers
    // would mean unique indexes with SQL_ENSURE.
    SQLStatisticsTask<false>::TaskParameters parameters = {
        { { CatalogName, NameLength1 }, { SchemaName, NameLength2 }, { TableName, NameLength3 } },
        { Unique, Reserved }
    };
    // Reserved is forwarded in spite of its name, because ODBC uses that argument to choose
    // between SQL_QUICK and SQL_ENSURE.
    return RunTaskExport<SQLStatisticsTask<false>, GetExportIndex("SQLStatistics")>(
        StatementHandle, parameters);
}

// Wide names, with Unique and Reserved unchanged from the narrow form.
VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLStatisticsW(SQLHSTMT StatementHandle, SQLWCHAR* CatalogName,
                                                   SQLSMALLINT NameLength1, SQLWCHAR* SchemaName,
                                                   SQLSMALLINT NameLength2, SQLWCHAR* TableName,
                                                   SQLSMALLINT NameLength3, SQLUSMALLINT Unique,
                                                   SQLUSMALLINT Reserved)
{
    SQLStatisticsTask<true>::TaskParameters parameters = {
        { { CatalogName, NameLength1 }, { SchemaName, NameLength2 }, { TableName, NameLength3 } },
        { Unique, Reserved }
    };
    return RunTaskExport<SQLStatisticsTask<true>, GetExportIndex("SQLStatisticsW")>(
        StatementHandle, parameters);
}

// Asks about privileges on whole tables, so unlike SQLColumnPrivileges it has no column pair.
VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLTablePrivileges(SQLHSTMT StatementHandle,
                                                       SQLCHAR* CatalogName,
                                                       SQLSMALLINT NameLength1, SQLCHAR* SchemaName,
                                                       SQLSMALLINT NameLength2, SQLCHAR* TableName,
                                                       SQLSMALLINT NameLength3)
{
    // The three-pair layout shows the number of strings this task takes; a fourth pair belongs to
    // the column variant.
    SQLTablePrivilegesTask<false>::TaskParameters parameters = {
        { { CatalogName, NameLength1 }, { SchemaName, NameLength2 }, { TableName, NameLength3 } },
        {}
    };
    return RunTaskExport<SQLTablePrivilegesTask<false>, GetExportIndex("SQLTablePrivileges")>(
        StatementHandle, parameters);
}

// Wide form of the table privilege lookup, which has to keep the same three positions as the
// narrow one.
VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLTablePrivilegesW(
    SQLHSTMT StatementHandle, SQLWCHAR* CatalogName, SQLSMALLINT NameLength1, SQLWCHAR* SchemaName,
    SQLSMALLINT NameLength2, SQLWCHAR* TableName, SQLSMALLINT NameLength3)
{
    SQLTablePrivilegesTask<true>::TaskParameters parameters = {
        { { CatalogName, NameLength1 }, { SchemaName, NameLength2 }, { TableName, NameLength3 } },
        {}
    };
    return RunTaskExport<SQLTablePrivilegesTask<true>, GetExportIndex("SQLTablePrivilegesW")>(
        StatementHandle, parameters);
}

// The fourth string is a filter on the kind of table, not the name of a column.
VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLTables(SQLHSTMT StatementHandle, SQLCHAR* CatalogName,
                                              SQLSMALLINT NameLength1, SQLCHAR* SchemaName,
                                              SQLSMALLINT NameLength2, SQLCHAR* TableName,
                                              SQLSMALLINT NameLength3, SQLCHAR* TableType,
                                              SQLSMALLINT NameLength4)
{
    // TableType may list several kinds separated by commas, such as TABLE,VIEW. It is still a
    // single pair here: the 10 characters of that list travel as one text with one length, and
    // nothing is split at this level.
    SQLTablesTask<false>::TaskParameters parameters = { { { CatalogName, NameLength1 },
                                                          { SchemaName, NameLength2 },
                                                          { TableName, NameLength3 },
                                                          { TableType, NameLength4 } },
                                                        {} };
    return RunTaskExport<SQLTablesTask<false>, GetExportIndex("SQLTables")>(StatementHandle, parameters);
}

// Wide form of SQLTables, whose type list is wide text as well.
VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLTablesW(SQLHSTMT StatementHandle, SQLWCHAR* CatalogName,
                                               SQLSMALLINT NameLength1, SQLWCHAR* SchemaName,
                                               SQLSMALLINT NameLength2, SQLWCHAR* TableName,
                                               SQLSMALLINT NameLength3, SQLWCHAR* TableType,
                                               SQLSMALLINT NameLength4)
{
    // The type list has to stay last, after the three parts of the table name, as in the narrow
    // form.
    SQLTablesTask<true>::TaskParameters parameters = { { { CatalogName, NameLength1 },
                                                         { SchemaName, NameLength2 },
                                                         { TableName, NameLength3 },
                                                         { TableType, NameLength4 } },
                                                       {} };
    return RunTaskExport<SQLTablesTask<true>, GetExportIndex("SQLTablesW")>(StatementHandle, parameters);
}
