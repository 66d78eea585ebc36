#include "ODBC/Statement.h"

#include <atomic>
#include <cstdint>
#include <string>

#include <sqlext.h>

#include "ODBC/AppDescriptor.h"
#include "ODBC/Attributes.h"
#include "ODBC/Connection.h"
#include "ODBC/Driver.h"
#include "ODBC/EntryExceptionTranslator.h"
#include "ODBC/ImplRowDescriptor.h"
#include "ODBC/ImplicitAppDescriptor.h"
#include "ODBC/NoDataException.h"
#include "ODBC/ODBCInternalException.h"
#include "ODBC/StatementAttributes.h"
#include "ODBC/VireoWStringHelper.h"
#include "RUR/IConnection.h"
#include "RUR/IStatement.h"
#include "Support/AttributeData.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"
#include "Support/IODBCStringConverter.h"
#include "Support/Platform.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        // Generated cursor names are unique in the process.
        std::atomic<vireo_uint32> s_cursorNumber(0);

        vireo_wstring MakeCursorName()
        {
            return vireo_wstring(
                "SQL_CUR" + std::to_string(s_cursorNumber.fetch_add(1, std::memory_order_relaxed)));
        }

        // The version the diagnostics map SQLSTATEs for.
        vireo_uint32 ODBCVersionOf(const DiagManager& in_diagnostics)
        {
            if (in_diagnostics.IsAtLeastODBCVersion(SQL_OV_ODBC3_80))
            {
                return SQL_OV_ODBC3_80;
            }
            return in_diagnostics.IsAtLeastODBCVersion(SQL_OV_ODBC3) ? SQL_OV_ODBC3 : SQL_OV_ODBC2;
        }

        // A handle object's value before the driver registers it.
        bool IsRegistered(const ObjectWithHandle& in_object)
        {
            return reinterpret_cast<void*>(static_cast<std::intptr_t>(SQL_INVALID_HANDLE)) !=
                   in_object.GetHandle();
        }

        // A descriptor of the statement takes the statement's locale and
        // ODBC version.
        void AlignDiagnostics(Descriptor& io_descriptor, DiagManager& in_statementDiagnostics)
        {
            io_descriptor.GetDiagManager().SetLocale(in_statementDiagnostics.GetLocale());
            io_descriptor.GetDiagManager().SetODBCVersion(ODBCVersionOf(in_statementDiagnostics));
        }
    }

    Statement::Statement(Connection* in_connection) :
        m_connection(in_connection),
        m_messageSource(in_connection->GetRURConnection()->GetMessageSource()),
        m_diagMgr(*m_messageSource, vireo_wstring(L""), vireo_wstring(L"")),
        m_currentARD(nullptr),
        m_currentAPD(nullptr),
        m_cursorName(MakeCursorName()),
        m_hasCursor(false)
    {
        m_diagMgr.SetLocale(in_connection->GetDiagManager().GetLocale());
        m_diagMgr.SetODBCVersion(ODBCVersionOf(in_connection->GetDiagManager()));
        m_rurStatement.Reset(in_connection->GetRURConnection()->CreateStatement());
        VIREO_ASSERT(!m_rurStatement.IsNull());
        m_rurStatement->RegisterWarningListener(&m_diagMgr);
        InitializeDescriptors(*m_messageSource);
        m_attributes.Reset(new StatementAttributes(*this, *in_connection));
        if (in_connection->GetStatementExecutionMode())
        {
            m_attributes->SetAttribute(SQL_ATTR_ASYNC_ENABLE,
                                       reinterpret_cast<SQLPOINTER>(SQL_ASYNC_ENABLE_ON),
                                       SQL_IS_UINTEGER);
        }
    }

    Statement::~Statement()
    {
        try
        {
            CriticalSectionLock lock(GetCondition());
            if (nullptr != GetTask())
            {
                SetTask(nullptr);
            }
        }
        catch (...)
        {
            Impl::TraceCurrentException("~Statement", __FILE__, __LINE__);
        }
        // The store goes first: it listens to the connection's store.
        m_attributes.Reset(nullptr);
        for (AppDescriptor* current : { m_currentARD, m_currentAPD })
        {
            if (current->IsExplicit())
            {
                try
                {
                    current->UnregisterListener(this);
                }
                catch (...)
                {
                    Impl::TraceCurrentException("~Statement", __FILE__, __LINE__);
                }
            }
        }
        UnregisterDescriptors();
    }

    void Statement::InitializeDescriptors(IMessageSource& in_messageSource)
    {
        m_ird.Reset(new ImplRowDescriptor(&in_messageSource, GetLog(), *this));
        AlignDiagnostics(*m_ird, m_diagMgr);
        m_implicitAPD.Reset(new ImplicitAppDescriptor(&in_messageSource, GetLog(), false, *this));
        AlignDiagnostics(*m_implicitAPD, m_diagMgr);
        m_implicitARD.Reset(new ImplicitAppDescriptor(&in_messageSource, GetLog(), true, *this));
        AlignDiagnostics(*m_implicitARD, m_diagMgr);
        m_currentAPD = m_implicitAPD.Get();
        m_currentARD = m_implicitARD.Get();
    }

    void Statement::OnHandleSet()
    {
        // The descriptors take their handles right after the statement's, so
        // that values freed together with a statement come back in the same
        // roles. A failure leaves the statement unregistered (the handle map
        // takes its handle back), and its destructor returns what was
        // registered here.
        Driver* const driver = Driver::GetDriverUnchecked();
        driver->RegisterImplDescriptor(m_ird.Get());
        driver->RegisterAppDescriptor(m_implicitAPD.Get());
        driver->RegisterAppDescriptor(m_implicitARD.Get());
    }

    void Statement::UnregisterDescriptors() noexcept
    {
        Driver* const driver = Driver::GetDriverUnchecked();
        // Only what was registered: a descriptor keeps SQL_INVALID_HANDLE
        // until the driver gives it a handle.
        try
        {
            if (!m_implicitARD.IsNull() && IsRegistered(*m_implicitARD))
            {
                driver->UnregisterAppDescriptor(m_implicitARD->GetHandle());
            }
            if (!m_implicitAPD.IsNull() && IsRegistered(*m_implicitAPD))
            {
                driver->UnregisterAppDescriptor(m_implicitAPD->GetHandle());
            }
            if (!m_ird.IsNull() && IsRegistered(*m_ird))
            {
                driver->UnregisterImplDescriptor(m_ird->GetHandle());
            }
        }
        catch (...)
        {
            Impl::TraceCurrentException("UnregisterDescriptors", __FILE__, __LINE__);
        }
    }

    Descriptor* Statement::GetIRD() const
    {
        return m_ird.Get();
    }

    AppDescriptor* Statement::GetImplicitARD() const
    {
        return m_implicitARD.Get();
    }

    AppDescriptor* Statement::GetImplicitAPD() const
    {
        return m_implicitAPD.Get();
    }

    void Statement::SwitchAppDescriptor(AppDescriptor*& io_current, AppDescriptor* in_descriptor)
    {
        VIREO_ASSERT(nullptr != in_descriptor);
        if (io_current->IsExplicit())
        {
            io_current->UnregisterListener(this);
        }
        if (in_descriptor->IsExplicit())
        {
            in_descriptor->RegisterListener(this);
        }
        io_current = in_descriptor;
    }

    void Statement::SetARDExplicitDescriptor(AppDescriptor* in_descriptor)
    {
        SwitchAppDescriptor(m_currentARD, in_descriptor);
    }

    void Statement::SetAPDExplicitDescriptor(AppDescriptor* in_descriptor)
    {
        SwitchAppDescriptor(m_currentAPD, in_descriptor);
    }

    bool Statement::IsOriginalImplicitARD(const AppDescriptor* in_descriptor) const
    {
        return in_descriptor == m_implicitARD.Get();
    }

    bool Statement::IsOriginalImplicitAPD(const AppDescriptor* in_descriptor) const
    {
        return in_descriptor == m_implicitAPD.Get();
    }

    void Statement::DropDescriptor(Descriptor* in_descriptor)
    {
        if (!in_descriptor->IsExplicit())
        {
            VIREO_THROW(ODBCInternalException(vireo_wstring(L"DropImplicitAppDesc")));
        }
        if (in_descriptor == m_currentAPD)
        {
            SetAPDExplicitDescriptor(m_implicitAPD.Get());
            if (in_descriptor == m_currentARD)
            {
                SetARDExplicitDescriptor(m_implicitARD.Get());
            }
            return;
        }
        if (in_descriptor == m_currentARD)
        {
            SetARDExplicitDescriptor(m_implicitARD.Get());
            return;
        }
        VIREO_THROW(ODBCInternalException(vireo_wstring(L"ExplAppDescNotFound")));
    }

    vireo_uint32 Statement::GetApplicationODBCVersion() const
    {
        return ODBCVersionOf(m_diagMgr);
    }

    bool Statement::IsUsingBookmarks() const
    {
        try
        {
            return SQL_UB_OFF != m_attributes->GetAttribute(SQL_ATTR_USE_BOOKMARKS)->GetUIntNativeValue();
        }
        catch (const NoDataException&)
        {
            return false;
        }
    }

    EncodingType Statement::GetApplicationCharEncoding() const
    {
        RUR::IConnection::DataAccessApiContext& context =
            RUR::GetDataAccessApiContext(*m_connection->GetRURConnection());
        VIREO_ASSERT(RUR::IConnection::OdbcContext::ODBC_API_TAG == context.m_apiTag);
        return static_cast<RUR::IConnection::OdbcContext&>(context).GetSqlCCharEncoding();
    }

    Support::ILogger* Statement::GetLog() const
    {
        return m_connection->GetLog();
    }

    void Statement::OnTaskStarted()
    {
        m_connection->OnChildStatementStartAsync();
    }

    void Statement::OnTaskFinished()
    {
        m_connection->OnChildStatementFinishAsync();
    }

    bool Statement::HasCursor() const
    {
        CriticalSectionLock lock(m_cancelCriticalSection);
        return m_hasCursor;
    }

    SQLRETURN Statement::OpenCursor()
    {
        {
            CriticalSectionLock lock(m_cancelCriticalSection);
            if (m_hasCursor)
            {
                return SQL_SUCCESS;
            }
            m_hasCursor = true;
        }
        try
        {
            m_connection->NotifyCursorOpened();
        }
        catch (...)
        {
            CriticalSectionLock lock(m_cancelCriticalSection);
            m_hasCursor = false;
            throw;
        }
        return SQL_SUCCESS;
    }

    void Statement::CloseCursor()
    {
        {
            CriticalSectionLock lock(m_cancelCriticalSection);
            if (!m_hasCursor)
            {
                return;
            }
            m_hasCursor = false;
        }
        m_connection->NotifyCursorClosed();
        // Values replaced by similar ones last only as long as the cursor. A
        // failure here comes after the cursor is closed. The cancel lock is
        // left first: the attribute store asks HasCursor under its own lock.
        m_attributes->RevertToSavedSettings();
    }

    SQLRETURN Statement::SQLCloseCursor()
    {
        CriticalSectionLock lock(m_connection->GetCriticalSection());
        m_diagMgr.Clear();
        try
        {
            CloseCursor();
            return SQL_SUCCESS;
        }
        catch (...)
        {
            m_diagMgr.PostError(EntryExceptionTranslator::Translate());
            return SQL_ERROR;
        }
    }

    void Statement::EndTransaction(SQLSMALLINT in_completionType, bool /* in_keepExecutedState */)
    {
        if ((SQL_COMMIT != in_completionType) && (SQL_ROLLBACK != in_completionType))
        {
            VIREO_THROW(ODBCInternalException(vireo_wstring(L"InvalidTransType")));
        }
        AttributeData* behaviour = m_connection->GetInfo(
            (SQL_COMMIT == in_completionType) ? SQL_CURSOR_COMMIT_BEHAVIOR
                                              : SQL_CURSOR_ROLLBACK_BEHAVIOR);
        if ((nullptr != behaviour) && (SQL_CB_PRESERVE == behaviour->GetUInt16Value()))
        {
            return;
        }
        CloseCursor();
    }

    SQLRETURN Statement::SQLExecute()
    {
        return OpenCursor();
    }

    SQLRETURN Statement::SQLExecDirectW(SQLWCHAR* /* in_statementText */,
                                        SQLINTEGER /* in_textLength */)
    {
        return OpenCursor();
    }

    SQLRETURN Statement::ExecuteCatalogFunction(CatalogFunctionId /* in_id */,
                                                const std::vector<Variant>& /* in_arguments */)
    {
        return OpenCursor();
    }

    vireo_wstring Statement::GetCursorName() const
    {
        CriticalSectionLock lock(m_criticalSection);
        return m_cursorName;
    }

    void Statement::SetCursorName(const vireo_wstring& in_cursorName)
    {
        CriticalSectionLock lock(m_criticalSection);
        m_cursorName = in_cursorName;
    }

    SQLRETURN Statement::SQLSetStmtAttrW(SQLINTEGER in_attribute, SQLPOINTER in_value,
                                         SQLINTEGER in_length)
    {
        CriticalSectionLock lock(m_criticalSection);
        m_diagMgr.Clear();
        try
        {
            m_attributes->SetAttribute(in_attribute, in_value, in_length);
            return m_diagMgr.HasWarning() ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
        }
        catch (...)
        {
            m_diagMgr.PostError(EntryExceptionTranslator::Translate());
            return SQL_ERROR;
        }
    }

    // Least forms of preparation, cancellation and fetch: nothing is
    // prepared, bound or fetched yet.
    namespace
    {
        SQLRETURN PostCursorError(DiagManager& io_diagnostics, DiagState in_state,
                                  const wchar_t* in_key)
        {
            io_diagnostics.PostError(in_state, ODBC_ERROR, vireo_wstring(in_key), -1, -1);
            return SQL_ERROR;
        }
    }

    SQLRETURN Statement::SQLPrepareW(SQLWCHAR* /* in_statementText */,
                                     SQLINTEGER /* in_textLength */)
    {
        CriticalSectionLock lock(m_criticalSection);
        m_diagMgr.Clear();
        return SQL_SUCCESS;
    }

    SQLRETURN Statement::SQLCancel()
    {
        bool isAsync = false;
        {
            CriticalSectionLock lock(GetCondition());
            isAsync = IsAsyncEnabled();
        }
        if (!isAsync)
        {
            m_diagMgr.Clear();
        }
        return m_diagMgr.HasWarning() ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
    }

    SQLRETURN Statement::SQLBindCol(SQLUSMALLINT /* in_columnNumber */,
                                    SQLSMALLINT /* in_targetType */,
                                    SQLPOINTER /* in_targetValue */,
                                    SQLLEN /* in_bufferLength */, SQLLEN* /* in_strLenOrInd */)
    {
        CriticalSectionLock lock(m_criticalSection);
        m_diagMgr.Clear();
        return SQL_SUCCESS;
    }

    SQLRETURN Statement::SQLFetch()
    {
        CriticalSectionLock lock(m_criticalSection);
        m_diagMgr.Clear();
        return m_hasCursor ? SQL_NO_DATA
                           : PostCursorError(m_diagMgr, DIAG_INVALID_CURSOR_STATE,
                                             L"InvalidCursorState");
    }

    SQLRETURN Statement::SQLFetchScroll(SQLSMALLINT /* in_fetchOrientation */,
                                        SQLLEN /* in_fetchOffset */)
    {
        return SQLFetch();
    }

    SQLRETURN Statement::SQLExtendedFetch(SQLUSMALLINT /* in_fetchOrientation */,
                                          SQLLEN /* in_fetchOffset */, SQLULEN* out_rowCount,
                                          SQLUSMALLINT* /* out_rowStatus */)
    {
        if (nullptr != out_rowCount)
        {
            *out_rowCount = 0;
        }
        return SQLFetch();
    }

    SQLRETURN Statement::SQLGetData(SQLUSMALLINT /* in_columnNumber */,
                                    SQLSMALLINT /* in_targetType */,
                                    SQLPOINTER /* out_targetValue */,
                                    SQLLEN /* in_bufferLength */, SQLLEN* /* out_strLenOrInd */)
    {
        CriticalSectionLock lock(m_criticalSection);
        m_diagMgr.Clear();
        return PostCursorError(m_diagMgr, DIAG_INVALID_CURSOR_STATE, L"InvalidCursorState");
    }

    SQLRETURN Statement::SQLSetPos(SQLSETPOSIROW /* in_rowNumber */,
                                   SQLUSMALLINT /* in_operation */, SQLUSMALLINT /* in_lockType */)
    {
        CriticalSectionLock lock(m_criticalSection);
        m_diagMgr.Clear();
        return m_hasCursor
                   ? PostCursorError(m_diagMgr, DIAG_INVALID_CURSOR_POS, L"InvalidCursorPos")
                   : PostCursorError(m_diagMgr, DIAG_INVALID_CURSOR_STATE, L"InvalidCursorState");
    }

    // Least forms for the cursor-name exports; attributes come from the store.
    SQLRETURN Statement::SQLGetStmtAttrW(SQLINTEGER in_attribute, SQLPOINTER out_value,
                                         SQLINTEGER in_bufferLength, SQLINTEGER* out_stringLength)
    {
        CriticalSectionLock lock(m_criticalSection);
        m_diagMgr.Clear();
        try
        {
            m_attributes->GetAttribute(in_attribute, out_value, in_bufferLength, out_stringLength);
            return m_diagMgr.HasWarning() ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
        }
        catch (const NoDataException&)
        {
            return SQL_NO_DATA;
        }
        catch (...)
        {
            m_diagMgr.PostError(EntryExceptionTranslator::Translate());
            return SQL_ERROR;
        }
    }

    SQLRETURN Statement::SQLGetCursorNameW(SQLWCHAR* out_name, SQLSMALLINT in_bufferLength,
                                           SQLSMALLINT* out_nameLength)
    {
        m_diagMgr.Clear();
        try
        {
            VireoWStringHelper::ExtractWStringForODBCReturnValue(
                GetCursorName(), true, reinterpret_cast<wchar_t*>(out_name), in_bufferLength,
                out_nameLength, &m_diagMgr, nullptr);
            return m_diagMgr.HasWarning() ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
        }
        catch (const ErrorException& e)
        {
            m_diagMgr.PostError(e);
            return SQL_ERROR;
        }
    }

    SQLRETURN Statement::SQLSetCursorNameW(SQLWCHAR* in_name, SQLSMALLINT in_nameLength)
    {
        m_diagMgr.Clear();
        try
        {
            vireo_wstring name;
            Platform::GetPlatform()->GetODBCStringConverter()->ConvertSQLWCHARCharsToWString(
                reinterpret_cast<const unsigned char*>(in_name), in_nameLength, false, name, false);
            m_connection->SetCursorNameForStatement(name, *this);
            return SQL_SUCCESS;
        }
        catch (const ErrorException& e)
        {
            m_diagMgr.PostError(e);
            return SQL_ERROR;
        }
    }

    bool Statement::IsSpecialAttrToSetOnStmt(SQLINTEGER in_attribute)
    {
        switch (in_attribute)
        {
            case SQL_ATTR_CURSOR_TYPE:
            case SQL_ATTR_CONCURRENCY:
            case SQL_ATTR_SIMULATE_CURSOR:
            case SQL_ATTR_USE_BOOKMARKS:
            case SQL_ATTR_CURSOR_SCROLLABLE:
            case SQL_ATTR_CURSOR_SENSITIVITY:
                return true;
            default:
                return false;
        }
    }
}
}
