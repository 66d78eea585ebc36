// The attribute exports: environment, connection and statement attributes,
// the ODBC 2 statement option and the cursor name.
#include "ODBC/AttributeFunctions.h"

#include <vector>

#include <sql.h>
#include <sqlext.h>

#include "ODBC/Attributes.h"
#include "ODBC/CInterfaceFrame.h"
#include "ODBC/ConnectionAttributes.h"
#include "ODBC/CInterfaceUtilities.h"
#include "ODBC/Connection.h"
#include "ODBC/DoTask.h"
#include "ODBC/Environment.h"
#include "ODBC/ExportLines.h"
#include "ODBC/HandleObjectKinds.h"
#include "ODBC/SQLSetConnectAttrTask.h"
#include "ODBC/Statement.h"
#include "ODBC/StatementAttributes.h"
#include "Support/NumberConverter.h"
#include "Support/vireo_wstring.h"

using namespace Vireo::ODBC;
using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    // A statement has no encoding of its own here; it takes the one of its parent connection.
    EncodingType GetSqlCCharEncodingOf(Statement& in_statement)
    {
        return GetSqlCCharEncodingOf(*in_statement.GetParentConnection());
    }

    // This overload and the ones below give connections and statements the same function names, so
    // code templated on the handle's class can call them without knowing which it has. A change to
    // one signature has to be made to its twin as well.
    bool IsCustomAttributeOf(Connection& in_connection, SQLINTEGER in_attribute)
    {
        return in_connection.GetAttributes()->IsCustomAttribute(in_attribute);
    }

    AttributeType GetCustomAttributeTypeOf(Connection& in_connection, SQLINTEGER in_attribute)
    {
        return in_connection.GetAttributes()->GetCustomAttributeType(in_attribute);
    }

    bool IsCustomAttributeOf(Statement& in_statement, SQLINTEGER in_attribute)
    {
        return in_statement.GetAttributes()->IsCustomAttribute(in_attribute);
    }

    // Asks the statement's own attributes, not those of its connection, so a custom attribute
    // known to one need not be known to the other.
    AttributeType GetCustomAttributeTypeOf(Statement& in_statement, SQLINTEGER in_attribute)
    {
        return in_statement.GetAttributes()->GetCustomAttributeType(in_attribute);
    }

    // The attribute number goes into the error as text, as the message's single parameter, so the
    // application can see which identifier was refused. Control does not come back to the caller.
    void AttributeFunctions::ThrowInvalidAttrIdent(SQLINTEGER in_attribute)
    {
        VIREO_THROW(ErrorException(DIAG_INVALID_ATTR_OPT_IDENT, ODBC_ERROR, OdbcErrInvalidAttrIdent,
                                   std::vector<vireo_wstring>{
                                       NumberConverter::ConvertInt32ToWString(in_attribute) },
                                   -1, -1));
    }
}
}

// C linkage keeps the plain ODBC name, by which a driver manager looks the function up, and
// default visibility keeps the symbol exported even when the library is built with hidden symbols.
#define VIREO_ODBC_EXPORT extern "C" __attribute__((visibility("default")))

// The body is handed to RunExport as a lambda, so code placed ahead of that call would run outside
// the frame. The export's name is a template argument and is therefore resolved at compile time.
// When copying an export, change the name, the SQL_API constant and the handle class together.
VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLGetEnvAttr(SQLHENV EnvironmentHandle, SQLINTEGER Attribute,
                                                  SQLPOINTER Value, SQLINTEGER BufferLength,
                                                  SQLINTEGER* StringLength)
{
    return RunExport(EXPORT_LINE<GetExportIndex("SQLGetEnvAttr")>, [&] {
        return RunDirectExport<Environment>(
            EnvironmentHandle, "SQLGetEnvAttr", SQL_API_SQLGETENVATTR, [&](Environment& io_environment) {
                return io_environment.SQLGetEnvAttr(Attribute, Value, BufferLength, StringLength);
            });
    });
}

// Environment attributes have no W twin in ODBC, so this single entry point serves both kinds of
// application.
VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLSetEnvAttr(SQLHENV EnvironmentHandle, SQLINTEGER Attribute,
                                                  SQLPOINTER Value, SQLINTEGER StringLength)
{
    return RunExport(EXPORT_LINE<GetExportIndex("SQLSetEnvAttr")>, [&] {
        return RunDirectExport<Environment>(
            EnvironmentHandle, "SQLSetEnvAttr", SQL_API_SQLSETENVATTR, [&](Environment& io_environment) {
                return io_environment.SQLSetEnvAttr(Attribute, Value, StringLength);
            });
    });
}

// Reads go through AttributeFunctions, while the setters below run as tasks through DoTask; a
// change to how connection attributes are handled may need both paths.
VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLGetConnectAttr(SQLHDBC ConnectionHandle, SQLINTEGER Attribute,
                                                      SQLPOINTER Value, SQLINTEGER BufferLength,
                                                      SQLINTEGER* StringLength)
{
    return RunExport(EXPORT_LINE<GetExportIndex("SQLGetConnectAttr")>, [&] {
        return AttributeFunctions::GetConnectAttr<Connection>(ConnectionHandle, Attribute, Value,
                                                              BufferLength, StringLength);
    });
}

// ODBC counts BufferLength in bytes here, even for wide text: room for 20 two-byte units is passed
// as 40.
VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLGetConnectAttrW(SQLHDBC ConnectionHandle, SQLINTEGER Attribute,
                                                       SQLPOINTER Value, SQLINTEGER BufferLength,
                                                       SQLINTEGER* StringLength)
{
    return RunExport(EXPORT_LINE<GetExportIndex("SQLGetConnectAttrW")>, [&] {
        return AttributeFunctions::GetConnectAttrW<Connection>(ConnectionHandle, Attribute, Value,
                                                               BufferLength, StringLength);
    });
}

// Setting shares one task template between the two text forms, and its bool argument selects
// between them: false here, true in the W export.
VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLSetConnectAttr(SQLHDBC ConnectionHandle, SQLINTEGER Attribute,
                                                      SQLPOINTER Value, SQLINTEGER StringLength)
{
    return RunExport(EXPORT_LINE<GetExportIndex("SQLSetConnectAttr")>, [&] {
        // The braces fill the parameters by position, so this order must follow the one in
        // TaskParameters.
        SQLSetConnectAttrTask<false>::TaskParameters parameters = { Attribute, Value, StringLength };
        return DoTask<SQLSetConnectAttrTask<false>>("SQLSetConnectAttr", ConnectionHandle, parameters);
    });
}

// Apart from the name, this differs from the ANSI export in the template argument, which must be
// the same in the parameter type and in the DoTask call.
VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLSetConnectAttrW(SQLHDBC ConnectionHandle, SQLINTEGER Attribute,
                                                       SQLPOINTER Value, SQLINTEGER StringLength)
{
    return RunExport(EXPORT_LINE<GetExportIndex("SQLSetConnectAttrW")>, [&] {
        SQLSetConnectAttrTask<true>::TaskParameters parameters = { Attribute, Value, StringLength };
        return DoTask<SQLSetConnectAttrTask<true>>("SQLSetConnectAttrW", ConnectionHandle, parameters);
    });
}

// Instantiated with Statement, where the connection exports use Connection; the handle is passed
// on raw and is not turned into an object here.
VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLGetStmtAttr(SQLHSTMT StatementHandle, SQLINTEGER Attribute,
                                                   SQLPOINTER Value, SQLINTEGER BufferLength,
                                                   SQLINTEGER* StringLength)
{
    return RunExport(EXPORT_LINE<GetExportIndex("SQLGetStmtAttr")>, [&] {
        return AttributeFunctions::GetStmtAttr<Statement>(StatementHandle, Attribute, Value,
                                                          BufferLength, StringLength);
    });
}

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLGetStmtAttrW(SQLHSTMT StatementHandle, SQLINTEGER Attribute,
                                                    SQLPOINTER Value, SQLINTEGER BufferLength,
                                                    SQLINTEGER* StringLength)
{
    return RunExport(EXPORT_LINE<GetExportIndex("SQLGetStmtAttrW")>, [&] {
        return AttributeFunctions::GetStmtAttrW<Statement>(StatementHandle, Attribute, Value,
                                                           BufferLength, StringLength);
    });
}

// Unlike SQLSetConnectAttr, this does not go through DoTask. Value may be an integer carried in
// the pointer itself, so it must not be dereferenced before the attribute's type is known.
VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLSetStmtAttr(SQLHSTMT StatementHandle, SQLINTEGER Attribute,
                                                   SQLPOINTER Value, SQLINTEGER StringLength)
{
    return RunExport(EXPORT_LINE<GetExportIndex("SQLSetStmtAttr")>, [&] {
        return AttributeFunctions::SetStmtAttr<Statement>(StatementHandle, Attribute, Value,
                                                          StringLength);
    });
}

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLSetStmtAttrW(SQLHSTMT StatementHandle, SQLINTEGER Attribute,
                                                    SQLPOINTER Value, SQLINTEGER StringLength)
{
    return RunExport(EXPORT_LINE<GetExportIndex("SQLSetStmtAttrW")>, [&] {
        return AttributeFunctions::SetStmtAttrW<Statement>(StatementHandle, Attribute, Value,
                                                           StringLength);
    });
}

// The ODBC 2 form passes the value as an SQLULEN instead of a pointer and carries no length, so a
// length cannot be forwarded. Option is also narrower than the SQLINTEGER attribute of
// SQLSetStmtAttr.
VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLSetStmtOption(SQLHSTMT StatementHandle, SQLUSMALLINT Option,
                                                     SQLULEN Value)
{
    return RunExport(EXPORT_LINE<GetExportIndex("SQLSetStmtOption")>, [&] {
        return AttributeFunctions::SetStmtOption<Statement>(StatementHandle, Option, Value);
    });
}

// Cursor name lengths are SQLSMALLINT, so neither the buffer size nor the reported length can
// exceed 32,767, unlike the SQLINTEGER lengths of the attribute exports.
VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLGetCursorName(SQLHSTMT StatementHandle, SQLCHAR* CursorName,
                                                     SQLSMALLINT BufferLength,
                                                     SQLSMALLINT* NameLengthPtr)
{
    return RunExport(EXPORT_LINE<GetExportIndex("SQLGetCursorName")>, [&] {
        return AttributeFunctions::GetCursorName<Statement>(StatementHandle, CursorName, BufferLength,
                                                            NameLengthPtr);
    });
}

// ODBC counts BufferLength in characters for this function, not in bytes as for SQLGetStmtAttrW:
// room for 20 two-byte units is passed as 20.
VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLGetCursorNameW(SQLHSTMT StatementHandle, SQLWCHAR* CursorName,
                                                      SQLSMALLINT BufferLength,
                                                      SQLSMALLINT* NameLengthPtr)
{
    return RunExport(EXPORT_LINE<GetExportIndex("SQLGetCursorNameW")>, [&] {
        return AttributeFunctions::GetCursorNameW<Statement>(StatementHandle, CursorName, BufferLength,
                                                             NameLengthPtr);
    });
}

// NameLength may be SQL_NTS, which is negative, so it must not be taken for a size without a
// check; it is forwarded unchanged.
VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLSetCursorName(SQLHSTMT StatementHandle, SQLCHAR* CursorName,
                                                     SQLSMALLINT NameLength)
{
    return RunExport(EXPORT_LINE<GetExportIndex("SQLSetCursorName")>, [&] {
        return AttributeFunctions::SetCursorName<Statement>(StatementHandle, CursorName, NameLength);
    });
}

// The name arrives as SQLWCHAR units, whose width depends on the driver manager, so it must not be
// treated as wchar_t text.
VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLSetCursorNameW(SQLHSTMT StatementHandle, SQLWCHAR* CursorName,
                                                      SQLSMALLINT NameLength)
{
    return RunExport(EXPORT_LINE<GetExportIndex("SQLSetCursorNameW")>, [&] {
        return AttributeFunctions::SetCursorNameW<Statement>(StatementHandle, CursorName, NameLength);
    });
}
