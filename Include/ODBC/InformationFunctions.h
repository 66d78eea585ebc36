#ifndef VIREO_ODBC_INFORMATIONFUNCTIONS_H
#define VIREO_ODBC_INFORMATIONFUNCTIONS_H

#include <sql.h>
#include <sqlext.h>

#include "ODBC/AnsiTextSteps.h"
#include "ODBC/CInterfaceUtilities.h"
#include "ODBC/DirectExport.h"
#include "Support/AttributeType.h"

namespace Vireo
{
namespace ODBC
{
    // The bodies of SQLGetInfo, SQLGetInfoW and SQLGetFunctions over the
    // connection object type (Connection in the driver, a recording double
    // in the tests), which provides SQLGetInfoW, SQLGetFunctions and
    // GetSqlCCharEncodingOf. The answers are the connection's; the ANSI form
    // only converts a text answer.
    class InformationFunctions
    {
    public:
        // A handle that is not registered also gets 0 as the length.
        template <class ConnectionT>
        static SQLRETURN GetInfoW(SQLHDBC in_handle, SQLUSMALLINT in_infoType, SQLPOINTER out_value,
                                  SQLSMALLINT in_bufferLength, SQLSMALLINT* out_stringLength)
        {
            return RunDirectExport<ConnectionT>(
                in_handle, "SQLGetInfoW", SQL_API_SQLGETINFO,
                [&] {
                    if (nullptr != out_stringLength)
                    {
                        *out_stringLength = 0;
                    }
                },
                [](ConnectionT&) {},
                [&](ConnectionT& io_connection) {
                    return io_connection.SQLGetInfoW(in_infoType, out_value, in_bufferLength,
                                                     out_stringLength);
                });
        }

        // An information type the driver does not define is refused before
        // the connection is asked (HY000 "InvalidGetInfoField").
        template <class ConnectionT>
        static SQLRETURN GetInfo(SQLHDBC in_handle, SQLUSMALLINT in_infoType, SQLPOINTER out_value,
                                 SQLSMALLINT in_bufferLength, SQLSMALLINT* out_stringLength)
        {
            return RunDirectExport<ConnectionT>(
                in_handle, "SQLGetInfo", SQL_API_SQLGETINFO, [&](ConnectionT& io_connection) {
                    auto call = [&](SQLPOINTER out_wide, SQLSMALLINT in_capacity) {
                        return io_connection.SQLGetInfoW(in_infoType, out_wide, in_capacity,
                                                         out_stringLength);
                    };
                    if (Support::ATTR_WSTRING != CInterfaceUtilities::GetInfoSqlType(in_infoType))
                    {
                        return call(out_value, in_bufferLength);
                    }
                    // Refused also without a buffer: there is no text length
                    // to answer with a negative one.
                    if (0 > in_bufferLength)
                    {
                        CInterfaceUtilities::ThrowInvalidBufferLength();
                    }
                    return AnsiTextSteps::GetTextInBytes<SQLSMALLINT>(
                        io_connection, out_value, in_bufferLength, out_stringLength,
                        CInterfaceUtilities::MAX_SMALLINT_BUFFER_LENGTH, in_bufferLength, call);
                });
        }

        // A handle that is not registered also gets 0 in the first element.
        template <class ConnectionT>
        static SQLRETURN GetFunctions(SQLHDBC in_handle, SQLUSMALLINT in_functionId,
                                      SQLUSMALLINT* out_supported)
        {
            return RunDirectExport<ConnectionT>(
                in_handle, "SQLGetFunctions", SQL_API_SQLGETFUNCTIONS,
                [&] {
                    if (nullptr != out_supported)
                    {
                        *out_supported = 0;
                    }
                },
                [](ConnectionT&) {},
                [&](ConnectionT& io_connection) {
                    return io_connection.SQLGetFunctions(in_functionId, out_supported);
                });
        }
    };
}
}

#endif
