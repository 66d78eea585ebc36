#include "ODBC/Statement.h"

#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include <sqlext.h>

#include "ODBC/AppDescriptor.h"
#include "ODBC/AppDescriptorRecord.h"
#include "ODBC/CancelableExecutionLock.h"
#include "ODBC/HandleCallGate.h"
#include "ODBC/CancelableStatementSection.h"
#include "ODBC/Attributes.h"
#include "ODBC/Connection.h"
#include "ODBC/Driver.h"
#include "ODBC/EntryExceptionTranslator.h"
#include "ODBC/ImplParamDescriptor.h"
#include "ODBC/ImplParamDescriptorRecord.h"
#include "ODBC/ImplRowDescriptor.h"
#include "ODBC/ImplicitAppDescriptor.h"
#include "ODBC/InvalidCTypeException.h"
#include "ODBC/NonCancelableStatementSection.h"
#include "ODBC/NoDataException.h"
#include "ODBC/ODBCInternalException.h"
#include "ODBC/QueryManager.h"
#include "ODBC/ColAttrStrings.h"
#include "ODBC/StmtAttrStrings.h"
#include "ODBC/StatementAttributes.h"
#include "ODBC/StatementState1.h"
#include "ODBC/StatementStateCursor.h"
#include "ODBC/VireoWStringHelper.h"
#include "RUR/IConnection.h"
#include "RUR/IDataEngine.h"
#include "RUR/ODBCSemantics.h"
#include "RUR/OperationCanceledException.h"
#include "RUR/IStatement.h"
#include "Support/AttributeData.h"
#include "Support/ConditionalCriticalSectionLock.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"
#include "Support/IODBCStringConverter.h"
#include "Support/ILogger.h"
#include "Support/Platform.h"
#include "Support/SqlCData.h"
#include "Support/SqlCTypeMetadata.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/StepUtilities.h"
#include "Support/Vireo.h"
#include "Support/VireoTypes.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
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

    namespace
    {
        const char* const LOG_FILE = "Statement/Statement";
        const char* const LOG_NAMESPACE = "Vireo::ODBC";
        const char* const LOG_CLASS = "Statement";

        // The prefixes of generated cursor names, kept away from
        // applications.
        const wchar_t* const RESERVED_CURSOR_PREFIXES[] = { L"SQL_CUR", L"SQLCUR" };

        // SQL_SUCCESS turns into SQL_SUCCESS_WITH_INFO after a warning of
        // this call; any other answer passes unchanged.
        SQLRETURN ApplyWarnings(SQLRETURN in_code, DiagManager& in_diagnostics)
        {
            return ((SQL_SUCCESS == in_code) && in_diagnostics.HasWarning()) ? SQL_SUCCESS_WITH_INFO
                                                                            : in_code;
        }

        // Posts the exception in flight and reports it. Call only inside a
        // catch handler.
        SQLRETURN PostCurrentException(Statement& io_statement, const char* in_function)
        {
            const ErrorException error = EntryExceptionTranslator::Translate();
            io_statement.GetDiagManager().PostError(error);
            ERROR_LOG(io_statement.GetLog(), LOG_NAMESPACE, LOG_CLASS, in_function, error);
            return SQL_ERROR;
        }

        // What a statement function's frame adds around its state call.
        struct CallFrame
        {
            // The name of the entrance and error records.
            const char* m_function;
            // The connection lock, unless the driver allows more
            // concurrency.
            bool m_locksConnection;
            // The connection-lock step messages; null for none.
            const char* m_getLockStep;
            const char* m_freeLockStep;
            // The second step message only when nothing was caught.
            bool m_freeStepOnlyOnSuccess;
            // The call waits for the connection lock as a running call, which
            // SQLCancel ends; only for a call that sends a query.
            bool m_waitsAsRunningCall = false;
        };

        // The frame of every statement function but SQLCancel: the
        // connection lock and its first step message, the statement lock,
        // the section, the entrance record, cleared diagnostics, the state's
        // answer, the return-code and exception rules, the second step
        // message, then the releases in reverse order. in_call answers the
        // state's return code after applying its next state.
        template <class SectionT, class CallT>
        SQLRETURN RunStatementCall(Statement& io_statement, const CallFrame& in_frame,
                                   CallT&& in_call)
        {
            const bool locksConnection = in_frame.m_locksConnection && !Driver::s_allowIncreasedStmtConc;
            std::optional<CancelableExecutionLock> executionLock;
            std::optional<ConditionalCriticalSectionLock> connectionLock;
            if (in_frame.m_waitsAsRunningCall)
            {
                executionLock.emplace(*io_statement.GetParentConnection(), io_statement, locksConnection);
            }
            else
            {
                connectionLock.emplace(io_statement.GetParentConnection()->GetCriticalSection(), locksConnection);
            }
            if (nullptr != in_frame.m_getLockStep)
            {
                StepUtilities::SendStepMessage(in_frame.m_getLockStep);
            }
            CriticalSectionLock lock(io_statement.GetCriticalSection());
            SectionT section(io_statement);
            SQLRETURN code = SQL_ERROR;
            bool caught = false;
            try
            {
                ENTRANCE_LOG_SWALLOW_EXCEPTIONS(io_statement.GetLog(), LOG_NAMESPACE, LOG_CLASS,
                                                in_frame.m_function);
                io_statement.GetDiagManager().Clear();
                code = ApplyWarnings(in_call(), io_statement.GetDiagManager());
            }
            catch (const NoDataException&)
            {
                code = SQL_NO_DATA;
            }
            catch (...)
            {
                caught = true;
                code = PostCurrentException(io_statement, in_frame.m_function);
            }
            if ((nullptr != in_frame.m_freeLockStep) &&
                !(caught && in_frame.m_freeStepOnlyOnSuccess))
            {
                StepUtilities::SendStepMessage(in_frame.m_freeLockStep);
            }
            return code;
        }

        // The frame of a function without connection lock.
        template <class SectionT, class CallT>
        SQLRETURN RunStatementCall(Statement& io_statement, const char* in_function,
                                   CallT&& in_call)
        {
            return RunStatementCall<SectionT>(
                io_statement, CallFrame{ in_function, false, nullptr, nullptr, false },
                                              std::forward<CallT>(in_call));
        }

        // For the calls whose section is opened before their step message.
        struct NoSection
        {
            explicit NoSection(Statement&) {}
        };

        // Leaves a section entered before, at the end of a scope.
        class EnteredSection
        {
        public:
            explicit EnteredSection(const CriticalSection& in_section) : m_section(in_section) {}
            ~EnteredSection() { m_section.Leave(); }

        private:
            EnteredSection(const EnteredSection&) = delete;
            EnteredSection& operator=(const EnteredSection&) = delete;

            const CriticalSection& m_section;
        };

        // Applies a state's answer and gives its return code.
        SQLRETURN Apply(Statement& io_statement, const StatementStateResult& in_result)
        {
            io_statement.TransitionState(in_result.m_nextState);
            return in_result.m_returnCode;
        }

        // The code of a call that runs or prepares the statement, told to
        // the connection, which keeps a failure's error for a rollback that
        // follows to name.
        SQLRETURN EndRun(Statement& io_statement, SQLRETURN in_code)
        {
            try
            {
                io_statement.GetParentConnection()->GetTransactionManager().OnStatementEnded(
                    in_code, io_statement.GetDiagManager());
            }
            catch (...)
            {
                // The call's own answer stands; a refused rollback then
                // names no cause.
                Impl::TraceCurrentException("EndRun", __FILE__, __LINE__);
            }
            return in_code;
        }
    }

    const StmtAttrStrings Statement::s_stmtAttrStrings;
    const ColAttrStrings Statement::s_colAttrStrings;

    Statement::Statement(Connection* in_connection) :
        m_messageSource(in_connection->GetRURConnection()->GetMessageSource()),
        m_diagMgr(*m_messageSource, vireo_wstring(L""), vireo_wstring(L"")),
        m_connection(in_connection),
        m_log(in_connection->GetRURConnection()->GetLog()),
        m_ARD(nullptr),
        m_APD(nullptr),
        m_isCanceled(false),
        m_isInCancelableFunction(false),
        m_callAwaitingWork(0),
        m_lastTaskSerial(0),
        m_canceledCall(0),
        m_preparedBySQLPrepare(false),
        m_workTransaction(0)
    {
        // One handler for the rest: the members give back what they own, and
        // the driver's maps must lose the descriptors registered so far.
        try
        {
            m_rurStatement.Reset(in_connection->GetRURConnection()->CreateStatement());
            VIREO_ASSERT(!m_rurStatement.IsNull());
            if (nullptr != m_rurStatement->GetLog())
            {
                m_log = m_rurStatement->GetLog();
            }
            m_attributes.Reset(new StatementAttributes(*this, *in_connection));
            m_rurStatement->RegisterWarningListener(&m_diagMgr);
            m_diagMgr.SetLocale(in_connection->GetDiagManager().GetLocale());
            m_diagMgr.SetODBCVersion(ODBCVersionOf(in_connection->GetDiagManager()));
            InitializeDescriptors(*m_messageSource);
            m_state.Reset(new StatementState1(*this));
            if (in_connection->GetStatementExecutionMode())
            {
                m_attributes->SetAttribute(SQL_ATTR_ASYNC_ENABLE,
                                           reinterpret_cast<SQLPOINTER>(SQL_ASYNC_ENABLE_ON),
                                           SQL_IS_UINTEGER);
            }
        }
        catch (...)
        {
            EXCEPTION_LOG_SWALLOW_EXCEPTIONS(
                m_log, LOG_NAMESPACE, LOG_CLASS, "Statement",
                ErrorException::LogCurrentException(m_log, LOG_FILE, LOG_NAMESPACE, LOG_CLASS,
                                                    "Statement", __LINE__));
            UnregisterDescriptors();
            VIREO_TRACE(1, "Rethrowing current exception");
            throw;
        }
    }

    Statement::~Statement()
    {
        // Its descriptors' handles go first too, so that a call that looks
        // one up after the drain finds nothing.
        UnregisterDescriptors();
        // A call that looked the statement, or one of its descriptors, up
        // after its release decided is still reading it until it has taken
        // its mark back.
        HandleCallGate::Drain(*this);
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
        try
        {
            if (!m_state.IsNull() && m_state->IsNeedDataState())
            {
                m_connection->OnChildStatementExitingNeedData();
            }
        }
        catch (...)
        {
            Impl::TraceCurrentException("~Statement", __FILE__, __LINE__);
        }
        m_connection->UnregisterCursorName(*this);
        for (AppDescriptor* current : { m_APD, m_ARD })
        {
            if ((nullptr != current) && current->IsExplicit())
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
        // The members go in reverse declaration order: the query manager
        // (which resets the IRD as it goes) while the descriptors still exist,
        // and the diagnostics after the RUR statement that reports to them.
    }

    void Statement::InitializeDescriptors(IMessageSource& in_messageSource)
    {
        m_IPD.Reset(new ImplParamDescriptor(&in_messageSource, GetLog(), *this));
        AlignDiagnostics(*m_IPD, m_diagMgr);
        m_IRD.Reset(new ImplRowDescriptor(&in_messageSource, GetLog(), *this));
        AlignDiagnostics(*m_IRD, m_diagMgr);
        m_implicitAPD.Reset(new ImplicitAppDescriptor(&in_messageSource, GetLog(), false, *this));
        AlignDiagnostics(*m_implicitAPD, m_diagMgr);
        m_implicitARD.Reset(new ImplicitAppDescriptor(&in_messageSource, GetLog(), true, *this));
        AlignDiagnostics(*m_implicitARD, m_diagMgr);
        m_APD = m_implicitAPD.Get();
        m_ARD = m_implicitARD.Get();
        // They go with the statement: a call on one of them keeps the
        // statement from being released.
        for (Descriptor* descriptor : { static_cast<Descriptor*>(m_IPD.Get()), static_cast<Descriptor*>(m_IRD.Get()),
                                        static_cast<Descriptor*>(m_implicitAPD.Get()),
                                        static_cast<Descriptor*>(m_implicitARD.Get()) })
        {
            descriptor->SetExportCallOwner(*this);
        }
    }

    void Statement::OnHandleSet()
    {
        // The descriptors take their handles right after the statement's, so
        // that values freed together with a statement come back in the same
        // roles. A failure leaves the statement unregistered (the handle map
        // takes its handle back), and its destructor returns what was
        // registered here.
        Driver* const driver = Driver::GetDriverUnchecked();
        driver->RegisterImplDescriptor(m_IPD.Get());
        driver->RegisterImplDescriptor(m_IRD.Get());
        driver->RegisterAppDescriptor(m_implicitAPD.Get());
        driver->RegisterAppDescriptor(m_implicitARD.Get());

        // The generated name skips the prefix rule: it is exactly what that
        // rule keeps from applications. A native handle has up to 20 digits.
        const vireo_wstring name(
            "SQL_CUR" + std::to_string(static_cast<unsigned long long>(
                            reinterpret_cast<std::uintptr_t>(GetHandle()))));
        m_rurStatement->NotifyCursorNameChange(name);
        m_cursorName = name;
        m_connection->RegisterCursorName(*this, name);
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
            if (!m_IRD.IsNull() && IsRegistered(*m_IRD))
            {
                driver->UnregisterImplDescriptor(m_IRD->GetHandle());
            }
            if (!m_IPD.IsNull() && IsRegistered(*m_IPD))
            {
                driver->UnregisterImplDescriptor(m_IPD->GetHandle());
            }
        }
        catch (...)
        {
            Impl::TraceCurrentException("UnregisterDescriptors", __FILE__, __LINE__);
        }
    }

    Descriptor* Statement::GetIRD() const
    {
        return m_IRD.Get();
    }

    Descriptor* Statement::GetIPD() const
    {
        return m_IPD.Get();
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
        SwitchAppDescriptor(m_ARD, in_descriptor);
    }

    void Statement::SetAPDExplicitDescriptor(AppDescriptor* in_descriptor)
    {
        SwitchAppDescriptor(m_APD, in_descriptor);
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
        if (in_descriptor == m_APD)
        {
            SetAPDExplicitDescriptor(m_implicitAPD.Get());
            if (in_descriptor == m_ARD)
            {
                SetARDExplicitDescriptor(m_implicitARD.Get());
            }
            return;
        }
        if (in_descriptor == m_ARD)
        {
            SetARDExplicitDescriptor(m_implicitARD.Get());
            return;
        }
        VIREO_THROW(ODBCInternalException(vireo_wstring(L"ExplAppDescNotFound")));
    }

    void Statement::LeaveDescriptor(Descriptor* in_descriptor)
    {
        CriticalSectionLock lock(m_criticalSection);
        if ((in_descriptor == m_ARD) || (in_descriptor == m_APD))
        {
            DropDescriptor(in_descriptor);
        }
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
        return m_log;
    }

    vireo_uint32 Statement::NextCallSerial()
    {
        // 0 stands for no call.
        const vireo_uint32 last = m_lastTaskSerial.load();
        const vireo_uint32 next = (VIREO_UINT32_MAX == last) ? 1 : last + 1;
        m_lastTaskSerial.store(next);
        return next;
    }

    void Statement::OnTaskStarted()
    {
        m_connection->OnChildStatementStartAsync();
        m_callAwaitingWork.store(NextCallSerial());
    }

    vireo_uint32 Statement::BeginAwaitingWork(bool& out_isNumbered)
    {
        const vireo_uint32 dispatched = m_callAwaitingWork.load();
        out_isNumbered = (0 == dispatched);
        if (!out_isNumbered)
        {
            return dispatched;
        }
        const vireo_uint32 call = NextCallSerial();
        m_callAwaitingWork.store(call);
        return call;
    }

    void Statement::EndAwaitingWork(vireo_uint32 in_call)
    {
        // Taken already when the call's work began.
        vireo_uint32 expected = in_call;
        m_callAwaitingWork.compare_exchange_strong(expected, 0);
    }

    void Statement::CheckAndThrowCanceledCall(vireo_uint32 in_call)
    {
        CriticalSectionLock lock(m_cancelCriticalSection);
        if (m_isCanceled && (0 != in_call) && (in_call == m_canceledCall))
        {
            VIREO_THROW(RUR::OperationCanceledException(ODBC_ERROR, vireo_wstring(L"OperationCanceled")));
        }
    }

    void Statement::OnTaskFinished()
    {
        // A call that ended before its work began (refused on the way) takes
        // no later cancel.
        m_callAwaitingWork.store(0);
        m_connection->OnChildStatementFinishAsync();
    }

    bool Statement::HasCursor() const
    {
        CriticalSectionLock lock(m_cancelCriticalSection);
        // The attribute store asks while the statement is still being built.
        return !m_state.IsNull() && m_state->HasCursor();
    }

    bool Statement::IsInUse(vireo_uint32 in_ownCalls) const
    {
        if (HasCallInProgress(in_ownCalls))
        {
            return true;
        }
        // A call that no export made (the end of a transaction, say) holds
        // one of them while it works; trying never waits, so the order of
        // the locks is kept.
        if (!m_criticalSection.TryEnter())
        {
            return true;
        }
        const EnteredSection statementLock(m_criticalSection);
        if (!m_cancelCriticalSection.TryEnter())
        {
            return true;
        }
        m_cancelCriticalSection.Leave();
        return false;
    }

    void Statement::TransitionState(StatementState* in_nextState)
    {
        if (nullptr == in_nextState)
        {
            return;
        }
        bool hadCursor = false;
        bool hasCursor = false;
        bool wasNeedData = false;
        bool isNeedData = false;
        {
            CriticalSectionLock lock(m_cancelCriticalSection);
            // Owned from here on, also when a question below throws.
            AutoPtr<StatementState> next((in_nextState == m_state.Get()) ? nullptr : in_nextState);
            hadCursor = m_state->HasCursor();
            hasCursor = in_nextState->HasCursor();
            wasNeedData = m_state->IsNeedDataState();
            isNeedData = in_nextState->IsNeedDataState();
            if (!next.IsNull())
            {
                m_state.Reset(next.Relinquish());
            }
        }
        // The connection takes its own counter locks: never under the cancel
        // lock.
        if (hadCursor && !hasCursor)
        {
            m_connection->NotifyCursorClosed();
        }
        else if (!hadCursor && hasCursor)
        {
            m_connection->NotifyCursorOpened();
        }
        if (isNeedData && !wasNeedData)
        {
            m_connection->OnChildStatementEnteringNeedData();
        }
        else if (wasNeedData && !isNeedData)
        {
            m_connection->OnChildStatementExitingNeedData();
        }
    }

    void Statement::ReplaceQueryManager(QueryManager* in_queryManager)
    {
        CriticalSectionLock lock(m_cancelCriticalSection);
        if (in_queryManager != m_queryManager.Get())
        {
            m_queryManager.Reset(in_queryManager);
        }
        if (nullptr == in_queryManager)
        {
            m_dataEngine.Reset(nullptr);
        }
    }

    RUR::IDataEngine& Statement::GetOrCreateDataEngine()
    {
        CriticalSectionLock lock(m_cancelCriticalSection);
        if (m_dataEngine.IsNull())
        {
            m_dataEngine = m_rurStatement->CreateDataEngine();
        }
        return *m_dataEngine;
    }

    void Statement::ClearCancelBetweenCalls(bool in_beginsWork)
    {
        const vireo_uint32 call = in_beginsWork ? m_callAwaitingWork.exchange(0) : m_callAwaitingWork.load();
        if (!m_isCanceled || ((0 != call) && (call == m_canceledCall)))
        {
            return;
        }
        m_rurStatement->ClearCancel();
        m_isCanceled = false;
        m_canceledCall = 0;
    }

    void Statement::CheckAndThrowCanceledOperation()
    {
        CriticalSectionLock lock(m_cancelCriticalSection);
        if (m_isInCancelableFunction && m_isCanceled)
        {
            VIREO_THROW(RUR::OperationCanceledException(ODBC_ERROR, vireo_wstring(L"OperationCanceled")));
        }
    }

    vireo_wstring Statement::GetCursorName() const
    {
        CriticalSectionLock lock(m_criticalSection);
        return m_cursorName;
    }

    void Statement::SetCursorName(const vireo_wstring& in_cursorName)
    {
        CriticalSectionLock lock(m_criticalSection);
        CheckCursorNamePrefix(in_cursorName);
        m_rurStatement->NotifyCursorNameChange(in_cursorName);
        m_cursorName = in_cursorName;
    }

    void Statement::CheckCursorNamePrefix(const vireo_wstring& in_cursorName)
    {
        for (const wchar_t* prefix : RESERVED_CURSOR_PREFIXES)
        {
            if (0 == in_cursorName.GetAsPlatformWString().rfind(prefix, 0))
            {
                VIREO_THROW(ErrorException(DIAG_INVALID_CURSOR_NAME, ODBC_ERROR,
                                           vireo_wstring(L"CursorNameBeginWithReservedPrefix")));
            }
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

    bool Statement::ShouldQIXHandlePushedParamsFor(const SqlTypeMetadata& in_sqlMetadata,
                                                   AppDescriptorRecord& in_appRecord) const
    {
        const SqlCTypeMetadata& cMetadata = *in_appRecord.GetSqlCData().GetMetadata();
        const bool cSidePassesThrough =
            (SQL_C_DEFAULT == cMetadata.GetCType()) || cMetadata.IsCharacterOrBinaryType();
        return !(cSidePassesThrough && in_sqlMetadata.IsCharacterOrBinaryType());
    }

    SQLRETURN Statement::EndTransaction(SQLSMALLINT in_completionType, bool in_keepExecutedState)
    {
        CriticalSectionLock lock(m_criticalSection);
        NonCancelableStatementSection section(*this);
        try
        {
            ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, LOG_NAMESPACE, LOG_CLASS, "EndTransaction");
            // The records of the last function stay.
            return ApplyWarnings(
                Apply(*this, m_state->EndTransaction(in_completionType, in_keepExecutedState)),
                m_diagMgr);
        }
        catch (...)
        {
            return PostCurrentException(*this, "EndTransaction");
        }
    }

    SQLRETURN Statement::EndTransaction(SQLSMALLINT in_completionType, bool in_keepExecutedState,
                                        vireo_uint32 in_endedTransaction)
    {
        CriticalSectionLock lock(m_criticalSection);
        // Numbers wrap: later is ahead by less than half the range.
        if (0 < static_cast<vireo_int32>(m_workTransaction - in_endedTransaction))
        {
            return SQL_SUCCESS;
        }
        return EndTransaction(in_completionType, in_keepExecutedState);
    }

    SQLRETURN Statement::SQLBindCol(SQLUSMALLINT in_columnNumber, SQLSMALLINT in_targetType,
                                    SQLPOINTER in_targetValue, SQLLEN in_bufferLength,
                                    SQLLEN* in_strLenOrInd)
    {
        return RunStatementCall<NonCancelableStatementSection>(*this, "SQLBindCol", [&] {
            try
            {
                m_state->SQLBindCol(in_columnNumber, in_targetType, in_targetValue,
                                    in_bufferLength, in_strLenOrInd);
            }
            catch (const InvalidCTypeException& e)
            {
                VIREO_THROW(ErrorException(DIAG_INVALID_APP_BUFFER_TYPE, e.GetLocalizableDiagnostic(),
                                           -1, -1));
            }
            return static_cast<SQLRETURN>(SQL_SUCCESS);
        });
    }

    SQLRETURN Statement::SQLBindParameter(SQLUSMALLINT in_parameterNumber,
                                          SQLSMALLINT in_inputOutputType,
                                          SQLSMALLINT in_valueType, SQLSMALLINT in_parameterType,
                                          SQLULEN in_columnSize, SQLSMALLINT in_decimalDigits,
                                          SQLPOINTER in_parameterValue, SQLLEN in_bufferLength,
                                          SQLLEN* in_strLenOrInd)
    {
        return RunStatementCall<NonCancelableStatementSection>(*this, "SQLBindParameter", [&] {
            m_state->SQLBindParameter(in_parameterNumber, in_inputOutputType, in_valueType,
                                      in_parameterType, in_columnSize, in_decimalDigits,
                                      in_parameterValue, in_bufferLength, in_strLenOrInd);
            return static_cast<SQLRETURN>(SQL_SUCCESS);
        });
    }

    SQLRETURN Statement::SQLCancel()
    {
        CriticalSectionLock lock(m_cancelCriticalSection);
        // What runs beside this call, read before it decides: its own mark
        // is a work call. Its refusal is never shown beyond its own thread.
        ExportCallCount::WorkCalls seen = GetWorkCalls(1, true);
        seen.m_isBesideWork = false;
        // The state's answer, applied unless a running function applies its
        // own outcome.
        const auto cancelState = [this, &seen]() -> SQLRETURN {
            try
            {
                ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, LOG_NAMESPACE, LOG_CLASS, "SQLCancel");
                AutoPtr<StatementState> next(m_state->SQLCancel());
                if (!next.IsNull() && !m_isInCancelableFunction)
                {
                    TransitionState(next.Relinquish());
                }
                return ApplyWarnings(SQL_SUCCESS, m_diagMgr);
            }
            catch (...)
            {
                const ErrorException error = ErrorException::GetCurrentExceptionAsErrorException(0);
                if (!m_isInCancelableFunction)
                {
                    m_diagMgr.PostError(error);
                }
                else
                {
                    // Kept apart from the running function's records, which
                    // it leaves alone, and shown on this thread alone:
                    // SQL_ERROR without a record would leave the application
                    // guessing whether the cancel reached the data source,
                    // and the running function's caller, whenever it reads,
                    // must find its own records, not this one.
                    m_diagMgr.PostRefusal(error, *this, seen);
                }
                ERROR_LOG(m_log, LOG_NAMESPACE, LOG_CLASS, "SQLCancel", error);
                return SQL_ERROR;
            }
        };
        if (m_isInCancelableFunction)
        {
            m_isCanceled = true;
            return cancelState();
        }
        // The call has returned SQL_STILL_EXECUTING, or waits for the
        // connection's execution lock, and its work has not begun: it is
        // running for the application all the same. The state is left alone;
        // the wait, or the work as it begins, finds the cancel and ends with
        // HY008.
        m_canceledCall = m_callAwaitingWork.load();
        if (0 != m_canceledCall)
        {
            ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, LOG_NAMESPACE, LOG_CLASS, "SQLCancel");
            m_isCanceled = true;
            return SQL_SUCCESS;
        }
        bool isAsync = false;
        {
            CriticalSectionLock conditionLock(GetCondition());
            isAsync = IsAsyncEnabled();
        }
        // Never wait for the statement lock: its holder may be waiting for
        // the cancel lock at the edge of its section, or reading from the
        // cursor (SQLGetData without a section) that a cancel would close.
        // Such a cancel is only recorded; the next section clears it.
        if (!m_criticalSection.TryEnter())
        {
            m_isCanceled = true;
            return SQL_SUCCESS;
        }
        // Released before the cancel lock.
        const EnteredSection statementLock(m_criticalSection);
        // A cancel aimed at an asynchronous statement leaves the diagnostics
        // alone.
        if (!isAsync)
        {
            m_diagMgr.Clear();
        }
        m_isCanceled = true;
        return cancelState();
    }

    SQLRETURN Statement::SQLCloseCursor()
    {
        return RunStatementCall<NonCancelableStatementSection>(
            *this, CallFrame{ "SQLCloseCursor", true, "GetConnectionLock_SQLCloseCursor",
                                         "FreeConnectionLock_SQLCloseCursor", true }, [&] {
                TransitionState(m_state->SQLCloseCursor());
                return static_cast<SQLRETURN>(SQL_SUCCESS);
            });
    }

    SQLRETURN Statement::SQLColAttributeW(SQLUSMALLINT in_columnNumber,
                                          SQLUSMALLINT in_fieldIdentifier,
                                          SQLPOINTER out_characterAttribute,
                                          SQLSMALLINT in_bufferLength,
                                          SQLSMALLINT* out_stringLength,
                                          SQLLEN* out_numericAttribute)
    {
        return RunStatementCall<CancelableStatementSection>(*this, "SQLColAttributeW", [&] {
            if (Impl::WillLogOrTr4ce(m_log, LOG_INFO))
            {
                const char* const name = s_colAttrStrings.Find(in_fieldIdentifier);
                INFO_LOG(m_log, LOG_NAMESPACE, LOG_CLASS, "SQLColAttributeW",
                         "FieldIdentifier: %s (%u)",
                         (nullptr == name) ? "Unknown FieldIdentifier" : name,
                         static_cast<unsigned>(in_fieldIdentifier));
            }
            return Apply(*this, m_state->SQLColAttributeW(in_columnNumber, in_fieldIdentifier,
                                                          out_characterAttribute, in_bufferLength,
                                                          out_stringLength, out_numericAttribute));
        });
    }

    SQLRETURN Statement::SQLDescribeColW(SQLUSMALLINT in_columnNumber, SQLWCHAR* out_columnName,
                                         SQLSMALLINT in_bufferLength, SQLSMALLINT* out_nameLength,
                                         SQLSMALLINT* out_dataType, SQLULEN* out_columnSize,
                                         SQLSMALLINT* out_decimalDigits, SQLSMALLINT* out_nullable)
    {
        return RunStatementCall<CancelableStatementSection>(*this, "SQLDescribeColW", [&] {
            m_state->SQLDescribeColW(in_columnNumber, out_columnName, in_bufferLength,
                                     out_nameLength, out_dataType, out_columnSize,
                                     out_decimalDigits, out_nullable);
            return static_cast<SQLRETURN>(SQL_SUCCESS);
        });
    }

    SQLRETURN Statement::SQLDescribeParam(SQLUSMALLINT in_parameterNumber,
                                          SQLSMALLINT* out_dataType, SQLULEN* out_parameterSize,
                                          SQLSMALLINT* out_decimalDigits, SQLSMALLINT* out_nullable)
    {
        return RunStatementCall<CancelableStatementSection>(*this, "SQLDescribeParam", [&] {
            m_state->SQLDescribeParam(in_parameterNumber, out_dataType, out_parameterSize,
                                      out_decimalDigits, out_nullable);
            RunDescribeParamHooks(in_parameterNumber, out_dataType, out_parameterSize,
                                  out_decimalDigits, out_nullable);
            return static_cast<SQLRETURN>(SQL_SUCCESS);
        });
    }

    SQLRETURN Statement::SQLExecDirectW(SQLWCHAR* in_statementText, SQLINTEGER in_textLength)
    {
        CriticalSectionLock lock(m_criticalSection);
        CancelableStatementSection section(*this);
        StepUtilities::SendStepMessage("SetCancelable_SQLExecDirect");
        return EndRun(*this, RunStatementCall<NoSection>(*this, "SQLExecDirectW", [&] {
            if ((SQL_NTS != in_textLength) && (in_textLength <= 0))
            {
                VIREO_THROW(ErrorException(DIAG_INVALID_STR_OR_BUFFER_LENGTH, ODBC_ERROR,
                                           vireo_wstring(L"InvalidStrOrBuffLen")));
            }
            return Apply(*this, m_state->SQLExecDirectW(in_statementText, in_textLength));
        }));
    }

    SQLRETURN Statement::SQLExecute()
    {
        CriticalSectionLock lock(m_criticalSection);
        CancelableStatementSection section(*this);
        StepUtilities::SendStepMessage("SetCancelable_SQLExecute");
        return EndRun(*this, RunStatementCall<NoSection>(*this, "SQLExecute",
                                                         [&] { return Apply(*this, m_state->SQLExecute()); }));
    }

    SQLRETURN Statement::SQLExtendedFetch(SQLUSMALLINT in_fetchOrientation, SQLLEN in_fetchOffset,
                                          SQLULEN* out_rowCount, SQLUSMALLINT* out_rowStatus)
    {
        return RunStatementCall<CancelableStatementSection>(*this, "SQLExtendedFetch", [&] {
            return Apply(*this, m_state->SQLExtendedFetch(in_fetchOrientation, in_fetchOffset,
                                                          out_rowCount, out_rowStatus));
        });
    }

    SQLRETURN Statement::SQLFetch()
    {
        return RunStatementCall<CancelableStatementSection>(
            *this, "SQLFetch", [&] { return Apply(*this, m_state->SQLFetch()); });
    }

    SQLRETURN Statement::SQLFetchScroll(SQLSMALLINT in_fetchOrientation, SQLLEN in_fetchOffset)
    {
        return RunStatementCall<CancelableStatementSection>(*this, "SQLFetchScroll", [&] {
            return Apply(*this, m_state->SQLFetchScroll(in_fetchOrientation, in_fetchOffset));
        });
    }

    SQLRETURN Statement::SQLFreeStmt(SQLUSMALLINT in_option)
    {
        return RunStatementCall<NonCancelableStatementSection>(
            *this, CallFrame{ "SQLFreeStmt", true, "GetConnectionLock_SQLFreeStmt",
                                         "FreeConnectionLock_SQLFreeStmt", true }, [&] {
                TransitionState(m_state->SQLFreeStmt(in_option));
                return static_cast<SQLRETURN>(SQL_SUCCESS);
            });
    }

    SQLRETURN Statement::SQLGetCursorNameW(SQLWCHAR* out_name, SQLSMALLINT in_bufferLength,
                                           SQLSMALLINT* out_nameLength)
    {
        return RunStatementCall<NonCancelableStatementSection>(*this, "SQLGetCursorNameW", [&] {
            m_state->SQLGetCursorNameW(out_name, in_bufferLength, out_nameLength);
            return static_cast<SQLRETURN>(SQL_SUCCESS);
        });
    }

    SQLRETURN Statement::SQLGetData(SQLUSMALLINT in_columnNumber, SQLSMALLINT in_targetType,
                                    SQLPOINTER out_targetValue, SQLLEN in_bufferLength,
                                    SQLLEN* out_strLenOrInd)
    {
        CriticalSectionLock lock(m_criticalSection);
        // The per-cell call: a section only when the setting asks for
        // cancellation, and no entrance record.
        std::optional<CancelableStatementSection> section;
        if (Driver::s_allowSqlGetDataToBeCancelledOrRunAsynchronously)
        {
            section.emplace(*this);
        }
        try
        {
            m_diagMgr.Clear();
            // With a cursor the cell is read straight from it: no virtual
            // state call and no transition, which would take the cancel lock.
            if (m_state->HasCursor())
            {
                return ApplyWarnings(static_cast<StatementStateCursor*>(m_state.Get())
                                         ->GetData(in_columnNumber, in_targetType, out_targetValue,
                                                   in_bufferLength, out_strLenOrInd),
                                     m_diagMgr);
            }
            return ApplyWarnings(Apply(*this, m_state->SQLGetData(in_columnNumber, in_targetType,
                                                                  out_targetValue, in_bufferLength,
                                                                  out_strLenOrInd)),
                                 m_diagMgr);
        }
        catch (const NoDataException&)
        {
            return SQL_NO_DATA;
        }
        catch (...)
        {
            return PostCurrentException(*this, "SQLGetData");
        }
    }

    SQLRETURN Statement::SQLGetStmtAttrW(SQLINTEGER in_attribute, SQLPOINTER out_value,
                                         SQLINTEGER in_bufferLength, SQLINTEGER* out_stringLength)
    {
        return RunStatementCall<NonCancelableStatementSection>(*this, "SQLGetStmtAttrW", [&] {
            LogAttribute("SQLGetStmtAttrW", in_attribute);
            m_state->SQLGetStmtAttrW(in_attribute, out_value, in_bufferLength, out_stringLength);
            return static_cast<SQLRETURN>(SQL_SUCCESS);
        });
    }

    SQLRETURN Statement::SQLMoreResults()
    {
        return RunStatementCall<CancelableStatementSection>(
            *this, CallFrame{ "SQLMoreResults", true, "GetConnectionLock_SQLMoreResults",
                                         "FreeConnectionLock_SQLMoreResults", false },
            [&] { return Apply(*this, m_state->SQLMoreResults()); });
    }

    SQLRETURN Statement::SQLNumParams(SQLSMALLINT* out_parameterCount)
    {
        return RunStatementCall<CancelableStatementSection>(*this, "SQLNumParams", [&] {
            m_state->SQLNumParams(out_parameterCount);
            return static_cast<SQLRETURN>(SQL_SUCCESS);
        });
    }

    SQLRETURN Statement::SQLNumResultCols(SQLSMALLINT* out_columnCount)
    {
        return RunStatementCall<CancelableStatementSection>(*this, "SQLNumResultCols", [&] {
            m_state->SQLNumResultCols(out_columnCount);
            return static_cast<SQLRETURN>(SQL_SUCCESS);
        });
    }

    SQLRETURN Statement::SQLParamData(SQLPOINTER* out_value)
    {
        // A call that names the next parameter runs nothing and waits for
        // nothing. The last call of the sequence runs the execution: once
        // the state knows it is due, the call waits for the connection's
        // execution lock as SQLExecute does, whatever concurrency the driver
        // allows the other statement functions, then runs it.
        bool isExecutionDue = false;
        const SQLRETURN named = RunStatementCall<CancelableStatementSection>(*this, "SQLParamData", [&] {
            const SQLRETURN code = Apply(*this, m_state->SQLParamData(out_value));
            isExecutionDue = m_state->IsExecutionDue();
            return code;
        });
        if (!isExecutionDue)
        {
            return EndRun(*this, named);
        }
        std::optional<CancelableExecutionLock> executionLock;
        try
        {
            executionLock.emplace(*m_connection, *this);
        }
        catch (const RUR::OperationCanceledException&)
        {
            // SQLCancel ended the wait: the sequence ends as a cancel between
            // its calls ends it, and the call answers HY008.
            return EndRun(*this, RunStatementCall<NonCancelableStatementSection>(
                                     *this, "SQLParamData", [&]() -> SQLRETURN {
                                         if (m_state->IsNeedDataState())
                                         {
                                             TransitionState(m_state->SQLCancel());
                                         }
                                         VIREO_THROW(RUR::OperationCanceledException(
                                             ODBC_ERROR, vireo_wstring(L"OperationCanceled")));
                                     }));
        }
        return EndRun(*this, RunStatementCall<CancelableStatementSection>(
                                 *this, "SQLParamData", [&] { return Apply(*this, m_state->SQLParamData(out_value)); }));
    }

    SQLRETURN Statement::SQLPrepareW(SQLWCHAR* in_statementText, SQLINTEGER in_textLength)
    {
        return EndRun(*this, RunStatementCall<CancelableStatementSection>(
                                 *this, CallFrame{ "SQLPrepareW", true, "GetConnectionLock_SQLPrepare",
                                                   "FreeConnectionLock_SQLPrepare", false, true },
                                 [&] { return Apply(*this, m_state->SQLPrepareW(in_statementText, in_textLength)); }));
    }

    SQLRETURN Statement::SQLPutData(SQLPOINTER in_data, SQLLEN in_length)
    {
        return RunStatementCall<CancelableStatementSection>(
            *this, CallFrame{ "SQLPutData", true, nullptr, nullptr, false },
            [&] { return Apply(*this, m_state->SQLPutData(in_data, in_length)); });
    }

    SQLRETURN Statement::SQLRowCount(SQLLEN* out_rowCount)
    {
        return RunStatementCall<NonCancelableStatementSection>(*this, "SQLRowCount", [&] {
            m_state->SQLRowCount(out_rowCount);
            return static_cast<SQLRETURN>(SQL_SUCCESS);
        });
    }

    SQLRETURN Statement::SQLSetCursorNameW(SQLWCHAR* in_name, SQLSMALLINT in_nameLength)
    {
        return RunStatementCall<NonCancelableStatementSection>(*this, "SQLSetCursorNameW", [&] {
            m_state->SQLSetCursorNameW(in_name, in_nameLength);
            return static_cast<SQLRETURN>(SQL_SUCCESS);
        });
    }

    SQLRETURN Statement::SQLSetPos(SQLSETPOSIROW in_rowNumber, SQLUSMALLINT in_operation,
                                   SQLUSMALLINT in_lockType)
    {
        return RunStatementCall<CancelableStatementSection>(*this, "SQLSetPos", [&] {
            return Apply(*this, m_state->SQLSetPos(in_rowNumber, in_operation, in_lockType));
        });
    }

    SQLRETURN Statement::SQLSetStmtAttrW(SQLINTEGER in_attribute, SQLPOINTER in_value,
                                         SQLINTEGER in_stringLength)
    {
        return RunStatementCall<NonCancelableStatementSection>(*this, "SQLSetStmtAttrW", [&] {
            LogAttribute("SQLSetStmtAttrW", in_attribute);
            m_state->SQLSetStmtAttrW(in_attribute, in_value, in_stringLength);
            return static_cast<SQLRETURN>(SQL_SUCCESS);
        });
    }

    SQLRETURN Statement::ExecuteCatalogFunction(CatalogFunctionId in_id,
                                                const std::vector<Variant>& in_arguments)
    {
        return RunStatementCall<CancelableStatementSection>(*this, "ExecuteCatalogFunction", [&] {
            return Apply(*this, m_state->ExecuteCatalogFunction(in_id, in_arguments));
        });
    }

    void Statement::LogAttribute(const char* in_function, SQLINTEGER in_attribute) const
    {
        if (Impl::WillLogOrTr4ce(m_log, LOG_INFO))
        {
            const char* const name = s_stmtAttrStrings.Find(in_attribute);
            INFO_LOG(m_log, LOG_NAMESPACE, LOG_CLASS, in_function, "Attribute: %s (%ld)",
                     (nullptr == name) ? "Unknown Attribute" : name,
                     static_cast<long>(in_attribute));
        }
    }

    void Statement::RunDescribeParamHooks(SQLUSMALLINT in_parameterNumber,
                                          SQLSMALLINT* in_dataType, SQLULEN* in_parameterSize,
                                          SQLSMALLINT* in_decimalDigits, SQLSMALLINT* in_nullable)
    {
        RUR::ODBCSemantics* const semantics = Driver::GetDriver()->GetODBCSemantics();
        VIREO_ASSERT(nullptr != semantics);
        // The driver may know more of the data source's parameter than the
        // record says, such as the longest value it takes.
        const ImplParamDescriptorRecord* const record =
            static_cast<ImplParamDescriptor*>(GetIPD())->FindRecord(in_parameterNumber);
        if (nullptr != record)
        {
            semantics->SQLDescribeParamPostHook(*m_rurStatement, in_parameterNumber, in_dataType,
                                                in_parameterSize, in_decimalDigits, in_nullable,
                                                record->GetMetadata());
        }
        if ((nullptr != in_parameterSize) && (0 == *in_parameterSize))
        {
            semantics->OnSqlDescribeParamReturnsZeroSize(*m_rurStatement);
        }
    }
}
}
