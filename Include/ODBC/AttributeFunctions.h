#ifndef VIREO_ODBC_ATTRIBUTEFUNCTIONS_H
#define VIREO_ODBC_ATTRIBUTEFUNCTIONS_H

#include <sql.h>
#include <sqlext.h>

#include "ODBC/AnsiTextSteps.h"
#include "ODBC/CInterfaceUtilities.h"
#include "ODBC/ConnectionAttributesInfo.h"
#include "ODBC/DirectExport.h"
#include "ODBC/FrameDriver.h"
#include "ODBC/StatementAttributesInfo.h"
#include "Support/AttributeType.h"
#include "Support/AutoArrayPtr.h"
#include "Support/ConditionalCriticalSectionLock.h"
#include "Support/ErrorException.h"
#include "vireotrace.h"

namespace Vireo
{
namespace ODBC
{
    class Connection;
    class Statement;

    // The application encoding of the statement's connection, for the back
    // conversions of the ANSI getters (the connection's own is declared with
    // the text utilities).
    Support::EncodingType GetSqlCCharEncodingOf(Statement& in_statement);

    // Whether the handle's data store defines the attribute, and its value
    // type (asked only of a driver-defined one).
    bool IsCustomAttributeOf(Connection& in_connection, SQLINTEGER in_attribute);
    Support::AttributeType GetCustomAttributeTypeOf(Connection& in_connection,
                                                    SQLINTEGER in_attribute);
    bool IsCustomAttributeOf(Statement& in_statement, SQLINTEGER in_attribute);
    Support::AttributeType GetCustomAttributeTypeOf(Statement& in_statement,
                                                    SQLINTEGER in_attribute);

    // The bodies of the attribute and cursor-name exports, over the handle
    // object types (Connection and Statement in the driver, recording
    // doubles in the tests). The wide forms pass their arguments through; the
    // ANSI forms decide by the attribute's value type whether the value is
    // text and convert only text.
    //
    // What a handle object type provides besides its HandleObjectTraits: the
    // handle methods each export names, and the free functions
    // GetSqlCCharEncodingOf, IsCustomAttributeOf and GetCustomAttributeTypeOf
    // (found by argument-dependent lookup). A statement also provides its
    // task container, IsSpecialAttrToSetOnStmt and GetPreparedBySQLPrepare.
    class AttributeFunctions
    {
    public:
        // Capacities of the temporary wide buffers of the ANSI getters.
        static const vireo_int64 MAX_CONNECT_ATTR_CAPACITY = 2147483647;

        // The value type of a connection attribute: the standard table, the
        // statement table (a statement attribute set on the connection for
        // its statements, as ODBC 2 applications do), then the data store;
        // HY092 "InvalidAttrIdent" when none knows it.
        template <class ConnectionT>
        static Support::AttributeType GetConnectAttrType(ConnectionT& in_connection,
                                                         SQLINTEGER in_attribute)
        {
            const ConnectionAttributesInfo& table = ConnectionAttributesInfo::s_instance;
            if (table.IsConnectionAttribute(in_attribute))
            {
                return table.GetAttributeType(in_attribute);
            }
            const StatementAttributesInfo& statementTable = StatementAttributesInfo::s_instance;
            if (statementTable.IsStatementAttribute(in_attribute))
            {
                return statementTable.GetAttributeType(in_attribute);
            }
            if (IsCustomAttributeOf(in_connection, in_attribute))
            {
                return GetCustomAttributeTypeOf(in_connection, in_attribute);
            }
            ThrowInvalidAttrIdent(in_attribute);
        }

        template <class StatementT>
        static Support::AttributeType GetStmtAttrType(StatementT& in_statement,
                                                      SQLINTEGER in_attribute)
        {
            const StatementAttributesInfo& table = StatementAttributesInfo::s_instance;
            if (table.IsStatementAttribute(in_attribute))
            {
                return table.GetAttributeType(in_attribute);
            }
            if (IsCustomAttributeOf(in_statement, in_attribute))
            {
                return GetCustomAttributeTypeOf(in_statement, in_attribute);
            }
            ThrowInvalidAttrIdent(in_attribute);
        }

        // The ANSI SQLSetConnectAttr inside its task: the lookup, then a text
        // value converted in bytes.
        template <class ConnectionT>
        static SQLRETURN SetConnectAttrFromAnsi(ConnectionT& io_connection, SQLINTEGER in_attribute,
                                                SQLPOINTER in_value, SQLINTEGER in_stringLength)
        {
            if (Support::ATTR_WSTRING != GetConnectAttrType(io_connection, in_attribute))
            {
                return io_connection.SQLSetConnectAttr(in_attribute, in_value, in_stringLength);
            }
            return AnsiTextSteps::SetTextInBytes(
                in_value, in_stringLength, [&](SQLPOINTER in_wide, SQLINTEGER in_length) {
                    return io_connection.SQLSetConnectAttr(in_attribute, in_wide, in_length);
                });
        }

        template <class ConnectionT>
        static SQLRETURN GetConnectAttrW(SQLHDBC in_handle, SQLINTEGER in_attribute,
                                         SQLPOINTER out_value, SQLINTEGER in_bufferLength,
                                         SQLINTEGER* out_stringLength)
        {
            return RunDirectExport<ConnectionT>(
                in_handle, "SQLGetConnectAttrW", SQL_API_SQLGETCONNECTATTR, [&](ConnectionT& io_connection) {
                    return io_connection.SQLGetConnectAttr(in_attribute, out_value, in_bufferLength,
                                                           out_stringLength);
                });
        }

        template <class ConnectionT>
        static SQLRETURN GetConnectAttr(SQLHDBC in_handle, SQLINTEGER in_attribute,
                                        SQLPOINTER out_value, SQLINTEGER in_bufferLength,
                                        SQLINTEGER* out_stringLength)
        {
            return RunDirectExport<ConnectionT>(
                in_handle, "SQLGetConnectAttr", SQL_API_SQLGETCONNECTATTR, [&](ConnectionT& io_connection) {
                    auto call = [&](SQLPOINTER out_wide, SQLINTEGER in_capacity) {
                        return io_connection.SQLGetConnectAttr(in_attribute, out_wide, in_capacity,
                                                               out_stringLength);
                    };
                    if (Support::ATTR_WSTRING != GetConnectAttrType(io_connection, in_attribute))
                    {
                        return call(out_value, in_bufferLength);
                    }
                    if ((nullptr != out_value) && (0 > in_bufferLength))
                    {
                        CInterfaceUtilities::ThrowInvalidBufferLength();
                    }
                    return AnsiTextSteps::GetTextInBytes<SQLINTEGER>(
                        io_connection, out_value, in_bufferLength, out_stringLength,
                        MAX_CONNECT_ATTR_CAPACITY, in_bufferLength, call);
                });
        }

        template <class StatementT>
        static SQLRETURN GetStmtAttrW(SQLHSTMT in_handle, SQLINTEGER in_attribute,
                                      SQLPOINTER out_value, SQLINTEGER in_bufferLength,
                                      SQLINTEGER* out_stringLength)
        {
            return RunDirectExport<StatementT>(
                in_handle, "SQLGetStmtAttrW", SQL_API_SQLGETSTMTATTR, [&](StatementT& io_statement) {
                    return io_statement.SQLGetStmtAttrW(in_attribute, out_value, in_bufferLength,
                                                        out_stringLength);
                });
        }

        template <class StatementT>
        static SQLRETURN GetStmtAttr(SQLHSTMT in_handle, SQLINTEGER in_attribute,
                                     SQLPOINTER out_value, SQLINTEGER in_bufferLength,
                                     SQLINTEGER* out_stringLength)
        {
            return RunDirectExport<StatementT>(
                in_handle, "SQLGetStmtAttr", SQL_API_SQLGETSTMTATTR, [&](StatementT& io_statement) {
                    auto call = [&](SQLPOINTER out_wide, SQLINTEGER in_capacity) {
                        return io_statement.SQLGetStmtAttrW(in_attribute, out_wide, in_capacity,
                                                            out_stringLength);
                    };
                    if (Support::ATTR_WSTRING != GetStmtAttrType(io_statement, in_attribute))
                    {
                        return call(out_value, in_bufferLength);
                    }
                    // Refused also without a buffer: there is no text length
                    // to answer with a negative one.
                    if (0 > in_bufferLength)
                    {
                        CInterfaceUtilities::ThrowInvalidBufferLength();
                    }
                    // Without a buffer the length goes on cut to 16 bits,
                    // sign-extended, as the statement has always received it.
                    const SQLINTEGER lengthWithoutBuffer =
                        static_cast<SQLSMALLINT>(static_cast<SQLUSMALLINT>(in_bufferLength & 0xFFFF));
                    return AnsiTextSteps::GetTextInBytes<SQLINTEGER>(
                        io_statement, out_value, in_bufferLength, out_stringLength,
                        CInterfaceUtilities::MAX_SMALLINT_BUFFER_LENGTH, lengthWithoutBuffer, call);
                });
        }

        template <class StatementT>
        static SQLRETURN SetStmtAttrW(SQLHSTMT in_handle, SQLINTEGER in_attribute, SQLPOINTER in_value,
                                      SQLINTEGER in_stringLength)
        {
            return RunDirectExport<StatementT>(
                in_handle, "SQLSetStmtAttrW", SQL_API_SQLSETSTMTATTR, [] {},
                [&](StatementT& in_statement) { CheckNoPendingTask(in_statement, in_attribute); },
                [&](StatementT& io_statement) {
                    return io_statement.SQLSetStmtAttrW(in_attribute, in_value, in_stringLength);
                });
        }

        // No pending-task test: the statement's own states guard the cursor
        // attributes during an asynchronous execution.
        template <class StatementT>
        static SQLRETURN SetStmtAttr(SQLHSTMT in_handle, SQLINTEGER in_attribute, SQLPOINTER in_value,
                                     SQLINTEGER in_stringLength)
        {
            return RunDirectExport<StatementT>(
                in_handle, "SQLSetStmtAttr", SQL_API_SQLSETSTMTATTR, [&](StatementT& io_statement) {
                    return SetStmtAttrFromAnsi(io_statement, in_attribute, in_value, in_stringLength);
                });
        }

        // ODBC 2: the option is 16 bits, and a text value ends at its zero
        // byte.
        template <class StatementT>
        static SQLRETURN SetStmtOption(SQLHSTMT in_handle, SQLUSMALLINT in_option, SQLULEN in_value)
        {
            return RunDirectExport<StatementT>(
                in_handle, "SQLSetStmtOption", SQL_API_SQLSETSTMTOPTION, [&](StatementT& io_statement) {
                    const SQLINTEGER option = in_option;
                    SQLPOINTER const value = reinterpret_cast<SQLPOINTER>(in_value);
                    const bool isText =
                        (Support::ATTR_WSTRING == GetStmtAttrType(io_statement, option));
                    return SetStmtAttrFromAnsi(io_statement, option, value, isText ? SQL_NTS : 0);
                });
        }

        // A handle that is not registered also gets 0 as the name's length.
        template <class StatementT>
        static SQLRETURN GetCursorNameW(SQLHSTMT in_handle, SQLWCHAR* out_name,
                                        SQLSMALLINT in_bufferLength, SQLSMALLINT* out_nameLength)
        {
            return RunDirectExport<StatementT>(
                in_handle, "SQLGetCursorNameW", SQL_API_SQLGETCURSORNAME,
                [&] { ZeroLength(out_nameLength); }, [](StatementT&) {},
                [&](StatementT& io_statement) {
                    return io_statement.SQLGetCursorNameW(out_name, in_bufferLength, out_nameLength);
                });
        }

        template <class StatementT>
        static SQLRETURN GetCursorName(SQLHSTMT in_handle, SQLCHAR* out_name,
                                       SQLSMALLINT in_bufferLength, SQLSMALLINT* out_nameLength)
        {
            return RunDirectExport<StatementT>(
                in_handle, "SQLGetCursorName", SQL_API_SQLGETCURSORNAME,
                [&] { ZeroLength(out_nameLength); }, [](StatementT&) {},
                [&](StatementT& io_statement) {
                    return AnsiTextSteps::GetTextInChars(
                        io_statement, out_name, in_bufferLength, out_nameLength,
                        [&](SQLWCHAR* out_wide, SQLSMALLINT in_capacity) {
                            return io_statement.SQLGetCursorNameW(out_wide, in_capacity,
                                                                  out_nameLength);
                        });
                });
        }

        template <class StatementT>
        static SQLRETURN SetCursorNameW(SQLHSTMT in_handle, SQLWCHAR* in_name, SQLSMALLINT in_nameLength)
        {
            return RunDirectExport<StatementT>(
                in_handle, "SQLSetCursorNameW", SQL_API_SQLSETCURSORNAME, [&](StatementT& io_statement) {
                    return io_statement.SQLSetCursorNameW(in_name, in_nameLength);
                });
        }

        template <class StatementT>
        static SQLRETURN SetCursorName(SQLHSTMT in_handle, SQLCHAR* in_name, SQLSMALLINT in_nameLength)
        {
            return RunDirectExport<StatementT>(
                in_handle, "SQLSetCursorName", SQL_API_SQLSETCURSORNAME, [&](StatementT& io_statement) {
                    Support::AutoArrayPtr<wchar_t> buffer;
                    SQLWCHAR* wide = nullptr;
                    const SQLSMALLINT length = CInterfaceUtilities::PrepareInputText<SQLSMALLINT>(
                        in_name, in_nameLength, buffer, wide, "CursorName");
                    return io_statement.SQLSetCursorNameW(wide, length);
                });
        }

        // The pending-task test of SQLSetStmtAttrW: an attribute may not
        // change under an asynchronous call that has not been collected. The
        // container's lock is held only for the test.
        template <class StatementT>
        static void CheckNoPendingTask(StatementT& in_statement, SQLINTEGER in_attribute)
        {
            Support::ConditionalCriticalSectionLock lock(in_statement.GetCondition(),
                                                         !FrameDriver::IsAsyncExecutionDisabled());
            if (!in_statement.IsAsyncEnabled() || (nullptr == in_statement.GetTask()))
            {
                return;
            }
            if (StatementT::IsSpecialAttrToSetOnStmt(in_attribute) &&
                in_statement.GetPreparedBySQLPrepare())
            {
                VIREO_THROW(Support::ErrorException(Support::DIAG_ATTR_CANT_BE_SET, Support::ODBC_ERROR,
                                                    Support::vireo_wstring(L"AttrCantBeSetNow"), -1, -1));
            }
            VIREO_THROW(Support::ErrorException(Support::DIAG_FUNC_SQNCE_ERR, Support::ODBC_ERROR,
                                                Support::vireo_wstring(L"FuncSeqErr"), -1, -1));
        }

        // HY092 "InvalidAttrIdent" with the attribute in signed decimal.
        [[noreturn]] static void ThrowInvalidAttrIdent(SQLINTEGER in_attribute);

    private:
        template <class StatementT>
        static SQLRETURN SetStmtAttrFromAnsi(StatementT& io_statement, SQLINTEGER in_attribute,
                                             SQLPOINTER in_value, SQLINTEGER in_stringLength)
        {
            if (Support::ATTR_WSTRING != GetStmtAttrType(io_statement, in_attribute))
            {
                return io_statement.SQLSetStmtAttrW(in_attribute, in_value, in_stringLength);
            }
            return AnsiTextSteps::SetTextInBytes(
                in_value, in_stringLength, [&](SQLPOINTER in_wide, SQLINTEGER in_length) {
                    return io_statement.SQLSetStmtAttrW(in_attribute, in_wide, in_length);
                });
        }

        static void ZeroLength(SQLSMALLINT* out_length)
        {
            if (nullptr != out_length)
            {
                *out_length = 0;
            }
        }
    };
}
}

#endif
