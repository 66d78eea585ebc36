#include "ODBC/StatementState.h"

#include "ODBC/Connection.h"
#include "ODBC/ODBCInternalException.h"
#include "ODBC/Statement.h"
#include "ODBC/StatementAttributes.h"
#include "ODBC/VireoWStringHelper.h"
#include "Support/AttributeData.h"
#include "Support/ErrorException.h"
#include "Support/IODBCStringConverter.h"
#include "Support/Platform.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        // What the least state cannot answer yet.
        [[noreturn]] void RefuseNotAvailable()
        {
            VIREO_THROW(ErrorException(DIAG_OPTL_FEAT_NOT_IMPLD, ODBC_ERROR,
                                       vireo_wstring(L"StmtOperationNotAvailable")));
        }

        [[noreturn]] void RefuseCursorState()
        {
            VIREO_THROW(ErrorException(DIAG_INVALID_CURSOR_STATE, ODBC_ERROR,
                                       vireo_wstring(L"InvalidCursorState")));
        }

        [[noreturn]] void RefuseSequence()
        {
            VIREO_THROW(ErrorException(DIAG_FUNC_SQNCE_ERR, ODBC_ERROR,
                                       vireo_wstring(L"FuncSeqErr")));
        }
    }

    StatementState::StatementState(Statement& in_statement, bool in_hasCursor) :
        m_statement(in_statement),
        m_hasCursor(in_hasCursor)
    {
    }

    StatementState::~StatementState()
    {
    }

    bool StatementState::IsNeedDataState() const
    {
        return false;
    }

    void StatementState::SQLBindCol(SQLUSMALLINT, SQLSMALLINT, SQLPOINTER, SQLLEN, SQLLEN*)
    {
    }

    void StatementState::SQLBindParameter(SQLUSMALLINT, SQLSMALLINT, SQLSMALLINT, SQLSMALLINT,
                                          SQLULEN, SQLSMALLINT, SQLPOINTER, SQLLEN, SQLLEN*)
    {
        RefuseNotAvailable();
    }

    StatementState* StatementState::SQLCancel()
    {
        return nullptr;
    }

    StatementState* StatementState::SQLCloseCursor()
    {
        return m_hasCursor ? new StatementState(m_statement, false) : nullptr;
    }

    StatementStateResult StatementState::SQLColAttributeW(SQLUSMALLINT, SQLUSMALLINT, SQLPOINTER,
                                                          SQLSMALLINT, SQLSMALLINT*, SQLLEN*)
    {
        RefuseNotAvailable();
    }

    void StatementState::SQLDescribeColW(SQLUSMALLINT, SQLWCHAR*, SQLSMALLINT, SQLSMALLINT*,
                                         SQLSMALLINT*, SQLULEN*, SQLSMALLINT*, SQLSMALLINT*)
    {
        RefuseNotAvailable();
    }

    void StatementState::SQLDescribeParam(SQLUSMALLINT, SQLSMALLINT*, SQLULEN*, SQLSMALLINT*,
                                          SQLSMALLINT*)
    {
        RefuseNotAvailable();
    }

    StatementStateResult StatementState::EndTransaction(SQLSMALLINT in_completionType,
                                                        bool /* in_keepExecutedState */)
    {
        if (!m_hasCursor)
        {
            return { nullptr, SQL_SUCCESS };
        }
        if ((SQL_COMMIT != in_completionType) && (SQL_ROLLBACK != in_completionType))
        {
            VIREO_THROW(ODBCInternalException(vireo_wstring(L"InvalidTransType")));
        }
        AttributeData* behaviour = m_statement.GetParentConnection()->GetInfo(
            (SQL_COMMIT == in_completionType) ? SQL_CURSOR_COMMIT_BEHAVIOR
                                              : SQL_CURSOR_ROLLBACK_BEHAVIOR);
        if ((nullptr != behaviour) && (SQL_CB_PRESERVE == behaviour->GetUInt16Value()))
        {
            return { nullptr, SQL_SUCCESS };
        }
        return { new StatementState(m_statement, false), SQL_SUCCESS };
    }

    StatementStateResult StatementState::SQLExecDirectW(SQLWCHAR*, SQLINTEGER)
    {
        return SQLExecute();
    }

    StatementStateResult StatementState::SQLExecute()
    {
        return { m_hasCursor ? nullptr : new StatementState(m_statement, true), SQL_SUCCESS };
    }

    StatementStateResult StatementState::SQLExtendedFetch(SQLUSMALLINT, SQLLEN,
                                                          SQLULEN* out_rowCount, SQLUSMALLINT*)
    {
        if (nullptr != out_rowCount)
        {
            *out_rowCount = 0;
        }
        return SQLFetch();
    }

    StatementStateResult StatementState::SQLFetch()
    {
        if (!m_hasCursor)
        {
            RefuseCursorState();
        }
        return { nullptr, SQL_NO_DATA };
    }

    StatementStateResult StatementState::SQLFetchScroll(SQLSMALLINT, SQLLEN)
    {
        return SQLFetch();
    }

    StatementState* StatementState::SQLFreeStmt(SQLUSMALLINT in_option)
    {
        return (SQL_CLOSE == in_option) ? SQLCloseCursor() : nullptr;
    }

    void StatementState::SQLGetCursorNameW(SQLWCHAR* out_name, SQLSMALLINT in_bufferLength,
                                           SQLSMALLINT* out_nameLength)
    {
        VireoWStringHelper::ExtractWStringForODBCReturnValue(
            m_statement.GetCursorName(), true, reinterpret_cast<wchar_t*>(out_name),
            in_bufferLength, out_nameLength, &m_statement.GetDiagManager(), nullptr);
    }

    StatementStateResult StatementState::SQLGetData(SQLUSMALLINT, SQLSMALLINT, SQLPOINTER, SQLLEN,
                                                    SQLLEN*)
    {
        RefuseCursorState();
    }

    void StatementState::SQLGetStmtAttrW(SQLINTEGER in_attribute, SQLPOINTER out_value,
                                         SQLINTEGER in_bufferLength, SQLINTEGER* out_stringLength)
    {
        m_statement.GetAttributes()->GetAttribute(in_attribute, out_value, in_bufferLength,
                                                  out_stringLength);
    }

    StatementStateResult StatementState::SQLMoreResults()
    {
        return { nullptr, SQL_NO_DATA };
    }

    void StatementState::SQLNumParams(SQLSMALLINT* out_parameterCount)
    {
        if (nullptr != out_parameterCount)
        {
            *out_parameterCount = 0;
        }
    }

    void StatementState::SQLNumResultCols(SQLSMALLINT* out_columnCount)
    {
        if (nullptr != out_columnCount)
        {
            *out_columnCount = 0;
        }
    }

    StatementStateResult StatementState::SQLParamData(SQLPOINTER*)
    {
        RefuseSequence();
    }

    StatementStateResult StatementState::SQLPrepareW(SQLWCHAR*, SQLINTEGER)
    {
        return { nullptr, SQL_SUCCESS };
    }

    StatementStateResult StatementState::SQLPutData(SQLPOINTER, SQLLEN)
    {
        RefuseSequence();
    }

    void StatementState::SQLRowCount(SQLLEN* out_rowCount)
    {
        if (nullptr != out_rowCount)
        {
            *out_rowCount = -1;
        }
    }

    void StatementState::SQLSetCursorNameW(SQLWCHAR* in_name, SQLSMALLINT in_nameLength)
    {
        vireo_wstring name;
        Platform::GetPlatform()->GetODBCStringConverter()->ConvertSQLWCHARCharsToWString(
            reinterpret_cast<const unsigned char*>(in_name), in_nameLength, false, name, false);
        m_statement.GetParentConnection()->SetCursorNameForStatement(name, m_statement);
    }

    StatementStateResult StatementState::SQLSetPos(SQLSETPOSIROW, SQLUSMALLINT, SQLUSMALLINT)
    {
        if (!m_hasCursor)
        {
            RefuseCursorState();
        }
        VIREO_THROW(ErrorException(DIAG_INVALID_CURSOR_POS, ODBC_ERROR,
                                   vireo_wstring(L"InvalidCursorPos")));
    }

    void StatementState::SQLSetStmtAttrW(SQLINTEGER in_attribute, SQLPOINTER in_value,
                                         SQLINTEGER in_stringLength)
    {
        m_statement.GetAttributes()->SetAttribute(in_attribute, in_value, in_stringLength);
    }

    StatementStateResult StatementState::ExecuteCatalogFunction(
        CatalogFunctionId, const std::vector<Variant>&)
    {
        return SQLExecute();
    }
}
}
