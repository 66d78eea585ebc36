#ifndef VIREO_ODBC_RESULTDESCRIPTIONFUNCTIONS_H
#define VIREO_ODBC_RESULTDESCRIPTIONFUNCTIONS_H

#include <sql.h>
#include <sqlext.h>

#include "ODBC/CInterfaceFrame.h"
#include "ODBC/DirectExport.h"

namespace Vireo
{
namespace ODBC
{
    class Statement;

    // The body of the one result-description export that bypasses the task
    // dispatcher, over the statement object type (Statement in the driver, a
    // double in the tests). It looks at no pending task and relies on the
    // statement's own lock.
    template <class StatementT = Statement>
    class ResultDescriptionFunctions
    {
    public:
        // A handle that is not registered also gets -1 as the count. Every
        // exception, an exhausted memory included, becomes the general error
        // of the frame.
        static SQLRETURN RowCount(SQLHSTMT in_handle, SQLLEN* out_rowCount)
        {
            return RunDirectExport<StatementT>(
                in_handle, "SQLRowCount", SQL_API_SQLROWCOUNT,
                [&] {
                    if (nullptr != out_rowCount)
                    {
                        *out_rowCount = -1;
                    }
                },
                [](StatementT&) {},
                [&](StatementT& io_statement) -> SQLRETURN {
                    try
                    {
                        return io_statement.SQLRowCount(out_rowCount);
                    }
                    catch (...)
                    {
                        LogODBCApiException<StatementT>(in_handle, "SQLRowCount");
                    }
                    return SQL_ERROR;
                });
        }
    };
}
}

#endif
