#include "ODBC/StatementStateCursor.h"

#include <limits>

#include "ODBC/AppDescriptor.h"
#include "ODBC/Attributes.h"
#include "ODBC/Connection.h"
#include "ODBC/Cursor.h"
#include "ODBC/DescriptorHeader.h"
#include "ODBC/DescriptorHelper.h"
#include "ODBC/ImplRowDescriptor.h"
#include "ODBC/ODBCInternalException.h"
#include "ODBC/QueryManager.h"
#include "ODBC/Statement.h"
#include "ODBC/StatementAttributes.h"
#include "ODBC/StatementState1.h"
#include "ODBC/StatementState4.h"
#include "ODBC/StatementState5.h"
#include "ODBC/StatementState8.h"
#include "RUR/IConnection.h"
#include "RUR/IResult.h"
#include "RUR/IStatement.h"
#include "RUR/RURConnPropertyKey.h"
#include "RUR/ResultType.h"
#include "Support/AttributeData.h"
#include "Support/AutoPtr.h"
#include "Support/ConditionalCriticalSectionLock.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        const char* const CURSOR_LOG_NAMESPACE = "Vireo::ODBC";
        const char* const CURSOR_LOG_CLASS = "StatementStateCursor";

        // Whether a new execution, preparation or catalog function may drop
        // the open cursor: the data source must allow it.
        bool CanAbandonCursor(Statement& in_statement)
        {
            return 1 == in_statement.GetParentConnection()
                            ->GetRURConnection()
                            ->GetProperty(RUR::RUR_CONN_ALLOW_CURSOR_ABANDONMENT)
                            ->GetUInt32Value();
        }

        // 24000 while the open cursor may not be dropped: the application
        // closes it first.
        void RequireAbandonableCursor(Statement& in_statement)
        {
            if (!CanAbandonCursor(in_statement))
            {
                VIREO_THROW(ErrorException(DIAG_INVALID_CURSOR_STATE, ODBC_ERROR,
                                           vireo_wstring(L"InvalidCursorState")));
            }
        }
    }

    StatementStateCursor::StatementStateCursor(Statement& in_statement, bool in_isOnRow) :
        StatementState(in_statement, true),
        m_isOnRow(in_isOnRow)
    {
    }

    void StatementStateCursor::SQLDescribeParam(SQLUSMALLINT in_parameterNumber, SQLSMALLINT* out_dataType,
                                                SQLULEN* out_parameterSize, SQLSMALLINT* out_decimalDigits,
                                                SQLSMALLINT* out_nullable)
    {
        DescribeParamFromIpd(in_parameterNumber, out_dataType, out_parameterSize, out_decimalDigits,
                             out_nullable);
    }

    SQLRETURN StatementStateCursor::GetData(SQLUSMALLINT in_columnNumber,
                                            SQLSMALLINT in_targetType, SQLPOINTER out_targetValue,
                                            SQLLEN in_bufferLength, SQLLEN* out_strLenOrInd)
    {
        if (!m_isOnRow)
        {
            Refuse(DIAG_INVALID_CURSOR_STATE, L"InvalidCursorState");
        }
        return m_statement.GetQueryManager()->GetCursor().GetData(
            *m_statement.GetARD(), in_columnNumber, in_targetType, out_targetValue,
            in_bufferLength, out_strLenOrInd);
    }

    StatementState* StatementStateCursor::SQLCancel()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement.GetLog(), CURSOR_LOG_NAMESPACE, CURSOR_LOG_CLASS,
                                        "SQLCancel");
        if (m_statement.IsInCancelableFunction())
        {
            return StatementState::SQLCancel();
        }
        // Exactly ODBC 2: the version 380 counts as ODBC 3.
        if (!m_statement.GetDiagManager().IsAtLeastODBCVersion(SQL_OV_ODBC3))
        {
            m_statement.GetDiagManager().OnCancelTreatedAsCloseCursor();
            return CloseCursorState();
        }
        return nullptr;
    }

    StatementState* StatementStateCursor::SQLCloseCursor()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement.GetLog(), CURSOR_LOG_NAMESPACE, CURSOR_LOG_CLASS,
                                        "SQLCloseCursor");
        return CloseCursorState();
    }

    StatementStateResult StatementStateCursor::SQLColAttributeW(SQLUSMALLINT in_columnNumber,
                                                                SQLUSMALLINT in_fieldIdentifier,
                                                                SQLPOINTER out_characterAttribute,
                                                                SQLSMALLINT in_bufferLength,
                                                                SQLSMALLINT* out_stringLength,
                                                                SQLLEN* out_numericAttribute)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement.GetLog(), CURSOR_LOG_NAMESPACE, CURSOR_LOG_CLASS,
                                        "SQLColAttributeW");
        return DoColAttributeAllFields(in_columnNumber, in_fieldIdentifier, out_characterAttribute,
                                       in_bufferLength, out_stringLength, out_numericAttribute);
    }

    StatementStateResult StatementStateCursor::EndTransaction(SQLSMALLINT in_completionType,
                                                              bool in_keepExecutedState)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement.GetLog(), CURSOR_LOG_NAMESPACE, CURSOR_LOG_CLASS,
                                        "EndTransaction");
        const vireo_uint16 behaviour = ReadCursorBehaviour(in_completionType);
        if (SQL_CB_DELETE == behaviour)
        {
            RequireQueryManager().CloseCursor();
            return { new StatementState1(m_statement), SQL_SUCCESS };
        }
        if (SQL_CB_CLOSE == behaviour)
        {
            RequireQueryManager().CloseCursor();
            if (in_keepExecutedState)
            {
                return { new StatementState4(m_statement), SQL_SUCCESS };
            }
            if (m_statement.GetPreparedBySQLPrepare())
            {
                return { MakePreparedState(), SQL_SUCCESS };
            }
            return { new StatementState1(m_statement), SQL_SUCCESS };
        }
        return { nullptr, SQL_SUCCESS };
    }

    StatementStateResult StatementStateCursor::SQLExecDirectW(SQLWCHAR* in_statementText,
                                                              SQLINTEGER in_textLength)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement.GetLog(), CURSOR_LOG_NAMESPACE, CURSOR_LOG_CLASS,
                                        "SQLExecDirectW");
        RequireAbandonableCursor(m_statement);
        return ExecDirectPostingErrors(in_statementText, in_textLength);
    }

    StatementStateResult StatementStateCursor::SQLExecute()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement.GetLog(), CURSOR_LOG_NAMESPACE, CURSOR_LOG_CLASS,
                                        "SQLExecute");
        if (!m_statement.GetPreparedBySQLPrepare())
        {
            Refuse(DIAG_FUNC_SQNCE_ERR, L"FuncSeqErr");
        }
        RequireAbandonableCursor(m_statement);
        try
        {
            // The execution replaces the results the cursor reads: the cursor
            // goes first.
            RequireQueryManager().CloseCursor();
            const SQLRETURN code = DoExecute();
            switch (code)
            {
                case SQL_SUCCESS:
                case SQL_SUCCESS_WITH_INFO:
                    if (IsResultSetCurrent())
                    {
                        return { new StatementState5(m_statement), code };
                    }
                    return { new StatementState4(m_statement), code };
                case SQL_NEED_DATA:
                    return { new StatementState8(m_statement, NEED_DATA_SOURCE_EXECUTE), code };
                case SQL_NO_DATA:
                    return { new StatementState4(m_statement), code };
                case SQL_ERROR:
                    // The execution posted its diagnostics.
                    m_statement.ReplaceQueryManager(nullptr);
                    return { new StatementState1(m_statement), SQL_ERROR };
                default:
                    VIREO_ASSERT_MSG(false, "Unexpected result %d", static_cast<int>(code));
            }
        }
        catch (...)
        {
            PostCurrentException("SQLExecute");
        }
        m_statement.ReplaceQueryManager(nullptr);
        return { new StatementState1(m_statement), SQL_ERROR };
    }

    StatementState* StatementStateCursor::SQLFreeStmt(SQLUSMALLINT in_option)
    {
        if (SQL_CLOSE == in_option)
        {
            ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement.GetLog(), CURSOR_LOG_NAMESPACE,
                                            CURSOR_LOG_CLASS, "SQLFreeStmt");
            return CloseCursorState();
        }
        return StatementState::SQLFreeStmt(in_option);
    }

    StatementStateResult StatementStateCursor::SQLGetData(SQLUSMALLINT in_columnNumber,
                                                          SQLSMALLINT in_targetType,
                                                          SQLPOINTER out_targetValue,
                                                          SQLLEN in_bufferLength,
                                                          SQLLEN* out_strLenOrInd)
    {
        return { nullptr, GetData(in_columnNumber, in_targetType, out_targetValue, in_bufferLength,
                                  out_strLenOrInd) };
    }

    void StatementStateCursor::SQLGetStmtAttrW(SQLINTEGER in_attribute, SQLPOINTER out_value,
                                               SQLINTEGER in_bufferLength,
                                               SQLINTEGER* out_stringLength)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement.GetLog(), CURSOR_LOG_NAMESPACE, CURSOR_LOG_CLASS,
                                        "SQLGetStmtAttrW");
        if (SQL_ATTR_ROW_NUMBER != in_attribute)
        {
            StatementState::SQLGetStmtAttrW(in_attribute, out_value, in_bufferLength,
                                            out_stringLength);
            return;
        }
        vireo_uint64 row = RequireQueryManager().GetCursorRow();
        if (static_cast<vireo_uint64>(std::numeric_limits<SQLULEN>::max()) < row)
        {
            WARNING_LOG(m_statement.GetLog(), CURSOR_LOG_NAMESPACE, CURSOR_LOG_CLASS,
                        "SQLGetStmtAttrW",
                        "Current row number (%llu) couldn't fit into SQLULEN. Returning 0 instead.",
                        static_cast<unsigned long long>(row));
            row = 0;
        }
        const AutoPtr<AttributeData> data(AttributeData::MakeNewUIntNativeAttributeData(
            static_cast<vireo_unsigned_native>(row)));
        Attributes::ExtractAttrData(&m_statement.GetDiagManager(), data.Get(), in_bufferLength,
                                    out_value, out_stringLength);
    }

    StatementStateResult StatementStateCursor::SQLMoreResults()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement.GetLog(), CURSOR_LOG_NAMESPACE, CURSOR_LOG_CLASS,
                                        "SQLMoreResults");
        // Moving on closes the open cursor; the query stays.
        switch (MoveToNextResult())
        {
            case NextResult::NO_TRANSACTION:
                return { nullptr, SQL_ERROR };
            case NextResult::NONE:
                if (m_statement.GetPreparedBySQLPrepare())
                {
                    return { MakePreparedState(), SQL_NO_DATA };
                }
                return { new StatementState1(m_statement), SQL_NO_DATA };
            case NextResult::ROW_COUNT:
                return { new StatementState4(m_statement), SQL_SUCCESS };
            case NextResult::RESULT_SET:
                break;
        }
        return { new StatementState5(m_statement), SQL_SUCCESS };
    }

    StatementStateResult StatementStateCursor::SQLPrepareW(SQLWCHAR* in_statementText,
                                                           SQLINTEGER in_textLength)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement.GetLog(), CURSOR_LOG_NAMESPACE, CURSOR_LOG_CLASS,
                                        "SQLPrepareW");
        RequireAbandonableCursor(m_statement);
        return RePrepare(in_statementText, in_textLength, false);
    }

    void StatementStateCursor::SQLSetCursorNameW(SQLWCHAR*, SQLSMALLINT)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement.GetLog(), CURSOR_LOG_NAMESPACE, CURSOR_LOG_CLASS,
                                        "SQLSetCursorNameW");
        Refuse(DIAG_INVALID_CURSOR_STATE, L"InvalidCursorState");
    }

    StatementStateResult StatementStateCursor::SQLSetPos(SQLSETPOSIROW, SQLUSMALLINT, SQLUSMALLINT)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement.GetLog(), CURSOR_LOG_NAMESPACE, CURSOR_LOG_CLASS,
                                        "SQLSetPos");
        if (SQL_CURSOR_FORWARD_ONLY !=
            m_statement.GetAttributes()->GetAttribute(SQL_ATTR_CURSOR_TYPE)->GetUIntNativeValue())
        {
            VIREO_THROW(ODBCInternalException(vireo_wstring(L"InvalidCursorType")));
        }
        if (RequireQueryManager().IsCursorOnValidRow())
        {
            Refuse(DIAG_INVALID_CURSOR_POS, L"InvalidForwardSetPosOper");
        }
        Refuse(DIAG_INVALID_CURSOR_POS, L"InvalidCursorPos");
    }

    void StatementStateCursor::SQLSetStmtAttrW(SQLINTEGER in_attribute, SQLPOINTER in_value,
                                               SQLINTEGER in_stringLength)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement.GetLog(), CURSOR_LOG_NAMESPACE, CURSOR_LOG_CLASS,
                                        "SQLSetStmtAttrW");
        if (Statement::IsSpecialAttrToSetOnStmt(in_attribute))
        {
            Refuse(DIAG_INVALID_CURSOR_STATE, L"InvalidCursorState");
        }
        StatementState::SQLSetStmtAttrW(in_attribute, in_value, in_stringLength);
    }

    StatementStateResult StatementStateCursor::ExecuteCatalogFunction(
        CatalogFunctionId in_id, const std::vector<Variant>& in_arguments)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement.GetLog(), CURSOR_LOG_NAMESPACE, CURSOR_LOG_CLASS,
                                        "ExecuteCatalogFunction");
        RequireAbandonableCursor(m_statement);
        return CatalogFunctionPostingErrors(in_id, in_arguments);
    }

    SQLRETURN StatementStateCursor::DoFetchScroll(SQLSMALLINT in_orientation, SQLLEN in_offset)
    {
        // An asynchronous fetch cancelled before its work began moves nothing.
        m_statement.CheckAndThrowCanceledOperation();
        m_isOnRow = false;
        QueryManager* const queryManager = m_statement.GetQueryManager();
        VIREO_ASSERT(queryManager);
        AppDescriptor& ard = *m_statement.GetARD();
        // An explicit ARD may be shared with other statements; an implicit
        // one is this statement's alone.
        const ConditionalCriticalSectionLock ardLock(ard.GetCriticalSection(), ard.IsExplicit());
        // SQLSetDescField and SQLCopyDesc reach the size without the
        // attribute's check, on a descriptor that may serve parameters too.
        DescriptorHelper::CheckRowsetSize("SQL_DESC_ARRAY_SIZE", ard.GetHeader().GetArraySize());
        const DescriptorHeader& irdHeader = m_statement.GetIRD()->GetHeader();
        const SQLRETURN rc = queryManager->FetchRowset(
            in_orientation, in_offset, ard.GetHeader().GetArraySize(), irdHeader.GetArrayStatusPtr(),
            irdHeader.GetRowsProcessedPtr());
        m_isOnRow = (SQL_SUCCESS == rc) || (SQL_SUCCESS_WITH_INFO == rc);
        return rc;
    }

    SQLRETURN StatementStateCursor::DoExtendedFetch(SQLUSMALLINT in_orientation, SQLLEN in_offset,
                                                    SQLULEN* out_rowCount,
                                                    SQLUSMALLINT* out_rowStatus)
    {
        m_isOnRow = false;
        QueryManager& queryManager = RequireQueryManager();
        // SQLULEN in ODBC, whatever width the store writes for
        // SQL_IS_UINTEGER: zero first, so either width reads right.
        SQLULEN rowsetSize = 0;
        m_statement.GetAttributes()->GetAttribute(SQL_ROWSET_SIZE, &rowsetSize, SQL_IS_UINTEGER,
                                                  nullptr);
        AppDescriptor& ard = *m_statement.GetARD();
        const CriticalSectionLock ardLock(ard.GetCriticalSection());
        SQLULEN rowsFetched = 0;
        const SQLRETURN rc = queryManager.FetchRowset(static_cast<SQLSMALLINT>(in_orientation),
                                                      in_offset, rowsetSize, out_rowStatus,
                                                      &rowsFetched);
        if (nullptr != out_rowCount)
        {
            *out_rowCount = rowsFetched;
        }
        m_isOnRow = (SQL_SUCCESS == rc) || (SQL_SUCCESS_WITH_INFO == rc);
        return rc;
    }

    StatementStateResult StatementStateCursor::MoveOnAfterFetch(StatementStateCursor* in_next,
                                                                SQLRETURN in_code) const
    {
        in_next->m_isOnRow = m_isOnRow;
        return { in_next, in_code };
    }

    void StatementStateCursor::CheckFetchCode(SQLRETURN rc)
    {
        VIREO_ASSERT((SQL_SUCCESS == rc) || (SQL_SUCCESS_WITH_INFO == rc) || (SQL_NO_DATA == rc) ||
                     (SQL_ERROR == rc));
    }

    StatementState* StatementStateCursor::CloseCursorState()
    {
        QueryManager& queryManager = RequireQueryManager();
        queryManager.CloseCursor();
        queryManager.NotifyDoneWithResults();
        if (m_statement.GetPreparedBySQLPrepare())
        {
            m_statement.GetAttributes()->RevertToSavedSettings();
            return MakePreparedState();
        }
        m_statement.ReplaceQueryManager(nullptr);
        m_statement.GetAttributes()->RevertToSavedSettings();
        return new StatementState1(m_statement);
    }
}
}
