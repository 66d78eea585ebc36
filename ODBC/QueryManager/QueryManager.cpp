#include "ODBC/QueryManager.h"

#include "ODBC/AppDescriptor.h"
#include "ODBC/Driver.h"
#include "ODBC/ImplRowDescriptor.h"
#include "ODBC/ODBCInternalException.h"
#include "ODBC/Statement.h"
#include "ODBC/StatementAttributes.h"
#include "RUR/IStatement.h"
#include "RUR/IDriver.h"
#include "RUR/RURDriverPropertyKey.h"
#include "RUR/RURDriverSingleton.h"
#include "RUR/RURStmtPropertyKey.h"
#include "Support/AttributeData.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    QueryManager::QueryManager(Statement& in_statement) :
        m_statement(in_statement),
        m_lastRowsetSize(static_cast<SQLULEN>(
            in_statement.GetRURStatement()->GetProperty(RUR::RUR_STMT_ROWSET_SIZE)->GetUIntNativeValue()))
    {
    }

    QueryManager::~QueryManager()
    {
    }

    void QueryManager::NotifyDoneWithResults()
    {
    }

    bool QueryManager::MoveToNextResult()
    {
        return false;
    }

    vireo_uint16 QueryManager::GetNumParams()
    {
        return 0;
    }

    void QueryManager::InitializeCursor()
    {
        VIREO_ASSERT(!m_cursor);
        RUR::IResult* const result = GetCurrentResult();
        if (nullptr == result)
        {
            VIREO_THROW(ODBCInternalException(vireo_wstring(L"NoMoreDataToFetch")));
        }
        StatementAttributes& attributes = *m_statement.GetAttributes();
        if (SQL_CURSOR_FORWARD_ONLY != attributes.GetAttribute(SQL_ATTR_CURSOR_TYPE)->GetUIntNativeValue())
        {
            VIREO_THROW(ODBCInternalException(vireo_wstring(L"InvalidCursorType")));
        }
        // Unrestricted column retrieval is the default (1).
        const AttributeData* retrieveOrder =
            RUR::RURDriverSingleton::GetRURDriver()->GetProperty(RUR::RUR_DRIVER_RETRIEVE_DATA_ORDER);
        const bool restrictedGetData =
            (nullptr != retrieveOrder) && (1 != retrieveOrder->GetInt16Value());
        // SQL_UB_ON names fixed-length bookmarks, which the cursor does not
        // serve.
        const bool useBookmarks =
            (SQL_UB_VARIABLE == attributes.GetAttribute(SQL_ATTR_USE_BOOKMARKS)->GetUIntNativeValue());
        m_cursor.emplace(m_statement, result, &m_statement.GetDiagManager(), useBookmarks,
                         restrictedGetData, Driver::GetDriver()->GetODBCSemantics());
    }

    SQLRETURN QueryManager::FetchRowset(SQLSMALLINT in_orientation, SQLLEN in_offset,
                                        SQLULEN in_rowsetSize, SQLUSMALLINT* out_rowStatus,
                                        SQLULEN* out_rowsFetched)
    {
        if (!m_cursor)
        {
            InitializeCursor();
        }
        if (in_rowsetSize != m_lastRowsetSize)
        {
            RUR::IStatement& rurStatement = *m_statement.GetRURStatement();
            AutoPtr<AttributeData> value(AttributeData::MakeNewUIntNativeAttributeData(
                static_cast<vireo_unsigned_native>(in_rowsetSize)));
            AttributeData* const substitute =
                rurStatement.GetNewSimilarValue(RUR::RUR_STMT_ROWSET_SIZE, value.Get());
            if ((nullptr != substitute) && (substitute != value.Get()))
            {
                value.Reset(substitute);
            }
            rurStatement.SetProperty(RUR::RUR_STMT_ROWSET_SIZE, value.Relinquish());
            // The requested size, so a repeat asks nothing of the statement
            // even when it substituted another value.
            m_lastRowsetSize = in_rowsetSize;
        }
        return m_cursor->FetchRowset(in_orientation, in_offset, in_rowsetSize,
                                     *m_statement.GetARD(), out_rowStatus, out_rowsFetched);
    }

    void QueryManager::CloseCursor()
    {
        static_cast<ImplRowDescriptor*>(m_statement.GetIRD())->Reset();
        m_cursor.reset();
    }

    Cursor& QueryManager::GetCursor()
    {
        VIREO_ASSERT(m_cursor);
        return *m_cursor;
    }

    vireo_uint64 QueryManager::GetCursorRow()
    {
        VIREO_ASSERT(m_cursor);
        return m_cursor->GetCurrentRow();
    }

    bool QueryManager::IsCursorOnValidRow() const
    {
        return m_cursor && (Cursor::IN_RESULT_SET == m_cursor->GetLocation());
    }

    void QueryManager::CancelOperation(bool in_isFunctionRunning)
    {
        DoCancelOperation(in_isFunctionRunning);
    }
}
}
