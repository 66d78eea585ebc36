#include "ODBC/StatementStatePrepared.h"

#include "ODBC/Descriptor.h"
#include "ODBC/Statement.h"
#include "ODBC/StatementState1.h"
#include "RUR/IConnection.h"
#include "RUR/IDriver.h"
#include "RUR/IEnvironment.h"
#include "RUR/IStatement.h"
#include "RUR/RURDriverPropertyKey.h"
#include "Support/AttributeData.h"
#include "Support/ILogger.h"
#include "Support/SqlDataTypeUtilities.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        bool IsTimeOrSecondsIntervalType(SQLSMALLINT in_type)
        {
            switch (in_type)
            {
                case SQL_TIME:
                case SQL_TIMESTAMP:
                case SQL_TYPE_TIME:
                case SQL_TYPE_TIMESTAMP:
                case SQL_INTERVAL_SECOND:
                case SQL_INTERVAL_DAY_TO_SECOND:
                case SQL_INTERVAL_HOUR_TO_SECOND:
                case SQL_INTERVAL_MINUTE_TO_SECOND:
                    return true;
                default:
                    return false;
            }
        }
    }

    StatementStatePrepared::StatementStatePrepared(Statement& in_statement) :
        StatementState(in_statement, false)
    {
        m_statement.SetPreparedBySQLPrepare(true);
    }

    void StatementStatePrepared::SQLDescribeParam(SQLUSMALLINT in_parameterNumber,
                                                  SQLSMALLINT* out_dataType,
                                                  SQLULEN* out_parameterSize,
                                                  SQLSMALLINT* out_decimalDigits,
                                                  SQLSMALLINT* out_nullable)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement.GetLog(), "Vireo::ODBC",
                                        "StatementStatePrepared", "SQLDescribeParam");
        Descriptor& ipd = *m_statement.GetIPD();
        DiagManager* const listener = &m_statement.GetDiagManager();
        SQLSMALLINT type = 0;
        ipd.GetField(listener, in_parameterNumber, SQL_DESC_CONCISE_TYPE, &type, 0, nullptr, true);
        if (nullptr != out_nullable)
        {
            ipd.GetField(listener, in_parameterNumber, SQL_DESC_NULLABLE, out_nullable, 0, nullptr,
                         true);
        }
        if (nullptr != out_dataType)
        {
            *out_dataType = type;
        }
        RUR::IStatement& rurStatement = *m_statement.GetRURStatement();
        SqlDataTypeUtilities& sqlTypes =
            *rurStatement.GetParentConnection()->GetSqlDataTypeUtilities();
        if (nullptr != out_parameterSize)
        {
            const bool byPrecision =
                sqlTypes.IsApproximateNumericType(type) &&
                (1 == rurStatement.GetParentConnection()
                          ->GetParentEnvironment()
                          ->GetParentDriver()
                          ->GetProperty(RUR::RUR_DRIVER_DESCRIBE_APPROXIMATE_BY_PRECISION)
                          ->GetUInt32Value());
            if (byPrecision)
            {
                SQLSMALLINT precision = 0;
                ipd.GetField(listener, in_parameterNumber, SQL_DESC_PRECISION, &precision, 0,
                             nullptr, true);
                *out_parameterSize = (SQL_NO_TOTAL == precision) ? 0 : static_cast<SQLULEN>(precision);
            }
            else
            {
                ipd.GetField(listener, in_parameterNumber, SQL_DESC_LENGTH, out_parameterSize, 0,
                             nullptr, true);
            }
        }
        if (nullptr != out_decimalDigits)
        {
            if (IsTimeOrSecondsIntervalType(type))
            {
                ipd.GetField(listener, in_parameterNumber, SQL_DESC_PRECISION, out_decimalDigits,
                             0, nullptr, true);
            }
            else if (sqlTypes.IsExactNumericType(type))
            {
                ipd.GetField(listener, in_parameterNumber, SQL_DESC_SCALE, out_decimalDigits, 0,
                             nullptr, true);
            }
            else
            {
                *out_decimalDigits = 0;
            }
        }
    }

    StatementStateResult StatementStatePrepared::EndTransaction(SQLSMALLINT in_completionType,
                                                                bool)
    {
        if (SQL_CB_DELETE == ReadCursorBehaviour(in_completionType))
        {
            return { new StatementState1(m_statement), SQL_SUCCESS };
        }
        return { nullptr, SQL_SUCCESS };
    }

    StatementStateResult StatementStatePrepared::SQLExecDirectW(SQLWCHAR* in_statementText,
                                                                SQLINTEGER in_textLength)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement.GetLog(), "Vireo::ODBC",
                                        "StatementStatePrepared", "SQLExecDirectW");
        return ExecDirectPostingErrors(in_statementText, in_textLength);
    }

    StatementStateResult StatementStatePrepared::SQLFetch()
    {
        Refuse(DIAG_FUNC_SQNCE_ERR, L"FuncSeqErr");
    }

    StatementStateResult StatementStatePrepared::SQLFetchScroll(SQLSMALLINT, SQLLEN)
    {
        Refuse(DIAG_FUNC_SQNCE_ERR, L"FuncSeqErr");
    }

    StatementStateResult StatementStatePrepared::SQLGetData(SQLUSMALLINT, SQLSMALLINT, SQLPOINTER,
                                                            SQLLEN, SQLLEN*)
    {
        Refuse(DIAG_FUNC_SQNCE_ERR, L"FuncSeqErr");
    }

    void StatementStatePrepared::SQLGetStmtAttrW(SQLINTEGER in_attribute, SQLPOINTER out_value,
                                                 SQLINTEGER in_bufferLength,
                                                 SQLINTEGER* out_stringLength)
    {
        if (SQL_ATTR_ROW_NUMBER == in_attribute)
        {
            Refuse(DIAG_INVALID_CURSOR_STATE, L"InvalidCursorState");
        }
        StatementState::SQLGetStmtAttrW(in_attribute, out_value, in_bufferLength,
                                        out_stringLength);
    }

    StatementStateResult StatementStatePrepared::SQLMoreResults()
    {
        return { nullptr, SQL_NO_DATA };
    }

    StatementStateResult StatementStatePrepared::SQLPrepareW(SQLWCHAR* in_statementText,
                                                             SQLINTEGER in_textLength)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement.GetLog(), "Vireo::ODBC",
                                        "StatementStatePrepared", "SQLPrepareW");
        return RePrepare(in_statementText, in_textLength, true);
    }

    void StatementStatePrepared::SQLRowCount(SQLLEN*)
    {
        Refuse(DIAG_FUNC_SQNCE_ERR, L"FuncSeqErr");
    }

    StatementStateResult StatementStatePrepared::SQLSetPos(SQLSETPOSIROW, SQLUSMALLINT,
                                                           SQLUSMALLINT)
    {
        Refuse(DIAG_FUNC_SQNCE_ERR, L"FuncSeqErr");
    }

    void StatementStatePrepared::SQLSetStmtAttrW(SQLINTEGER in_attribute, SQLPOINTER in_value,
                                                 SQLINTEGER in_stringLength)
    {
        if (Statement::IsSpecialAttrToSetOnStmt(in_attribute))
        {
            Refuse(DIAG_ATTR_CANT_BE_SET, L"AttrCantBeSetNow");
        }
        StatementState::SQLSetStmtAttrW(in_attribute, in_value, in_stringLength);
    }

    StatementStateResult StatementStatePrepared::ExecuteCatalogFunction(
        CatalogFunctionId in_id, const std::vector<Variant>& in_arguments)
    {
        return CatalogFunctionPostingErrors(in_id, in_arguments);
    }
}
}
