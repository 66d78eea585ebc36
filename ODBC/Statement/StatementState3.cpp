#include "ODBC/StatementState3.h"

#include "ODBC/Statement.h"
#include "ODBC/StatementState4.h"
#include "ODBC/StatementState5.h"
#include "ODBC/StatementState8.h"
#include "Support/ILogger.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    StatementState3::StatementState3(Statement& in_statement) : StatementStatePrepared(in_statement)
    {
    }

    StatementStateResult StatementState3::SQLColAttributeW(SQLUSMALLINT in_columnNumber,
                                                           SQLUSMALLINT in_fieldIdentifier,
                                                           SQLPOINTER out_characterAttribute,
                                                           SQLSMALLINT in_bufferLength,
                                                           SQLSMALLINT* out_stringLength,
                                                           SQLLEN* out_numericAttribute)
    {
        return DoColAttributeAllFields(in_columnNumber, in_fieldIdentifier, out_characterAttribute,
                                       in_bufferLength, out_stringLength, out_numericAttribute);
    }

    StatementStateResult StatementState3::SQLExecute()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement.GetLog(), "Vireo::ODBC", "StatementState3",
                                        "SQLExecute");
        const SQLRETURN code = DoExecute();
        switch (code)
        {
            case SQL_SUCCESS:
            case SQL_SUCCESS_WITH_INFO:
            {
                if (IsStateFromExecutedResult() && !IsResultSetCurrent())
                {
                    return { new StatementState4(m_statement), code };
                }
                return { new StatementState5(m_statement), code };
            }
            case SQL_ERROR:
                return { nullptr, SQL_ERROR };
            case SQL_NEED_DATA:
                return { new StatementState8(m_statement, NEED_DATA_SOURCE_EXECUTE), code };
            case SQL_NO_DATA:
                return { new StatementState4(m_statement), code };
            default:
                VIREO_ASSERT_MSG(false, "Invalid enum value %lld", static_cast<long long>(code));
                return { nullptr, SQL_ERROR };
        }
    }
}
}
