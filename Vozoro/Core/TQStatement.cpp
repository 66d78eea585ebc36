/*
 * Ties one statement to its connection, its data engine and the execution now running. The
 * parameter descriptions are handed over once known and answer later questions about single
 * parameters. Cancelling meets execution through two members under one lock, a request flag and a
 * pointer to the running context. A cancel that comes before the context is registered therefore
 * still takes effect, until ClearCancel resets the flag.
 */
#include "Vozoro/TQStatement.h"

#include <utility>

#include "RUR/IDataEngine.h"
#include "RUR/RURStmtPropertyKey.h"
#include "Support/AttributeData.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ILogger.h"
#include "Vozoro/TQClient.h"
#include "Vozoro/TQConnection.h"
#include "Vozoro/TQConstants.h"
#include "Vozoro/TQDataEngine.h"
#include "Vozoro/TQRunningExecution.h"

namespace Vireo
{
namespace Vozoro
{
    namespace
    {
        constexpr const char* STATEMENT_CLASS = "TQStatement";
    }

    TQStatement::TQStatement(TQConnection* in_connection, VozoroSettings& in_settings,
                             const std::string& in_catalog) :
        RUR::RURStatement(in_connection, true),
        m_connection(in_connection),
        m_catalog(in_catalog),
        m_settings(in_settings),
        m_runningExecution(nullptr),
        m_isCancelRequested(false)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(GetLog(), TQ_LOG_COMPONENT, STATEMENT_CLASS, "TQStatement");
    }

    TQStatement::~TQStatement()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(GetLog(), TQ_LOG_COMPONENT, STATEMENT_CLASS, "~TQStatement");
    }

    Support::AutoPtr<RUR::IDataEngine> TQStatement::CreateDataEngine()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(GetLog(), TQ_LOG_COMPONENT, STATEMENT_CLASS, "CreateDataEngine");
        return Support::AutoPtr<RUR::IDataEngine>(new TQDataEngine(this, m_catalog));
    }

    // Takes ownership and drops any earlier descriptions. Passing null makes the three queries
    // below answer false.
    void TQStatement::SetParameterDescriptions(std::unique_ptr<TQParameterDescriptions> in_descriptions)
    {
        m_parameterDescriptions = std::move(in_descriptions);
    }

    bool TQStatement::DescribeParameter(vireo_uint16 in_number,
                                        TQParameterDescriptions::Description& out_description)
    {
        if (!m_parameterDescriptions)
        {
            return false;
        }
        // A first description may look the columns up: the statement's
        // cancel reaches the lookup.
        TQExecutionContext call;
        // Has to stay in scope until Describe returns, and call must outlive it, so the order of
        // these two declarations matters.
        const TQRunningExecution running(*this, call);
        out_description = m_parameterDescriptions->Describe(call, in_number);
        return true;
    }

    bool TQStatement::MayWidenParameter(vireo_uint16 in_number) const
    {
        return m_parameterDescriptions && m_parameterDescriptions->MayWiden(in_number);
    }

    bool TQStatement::IsRowCountParameter(vireo_uint16 in_number) const
    {
        return m_parameterDescriptions && m_parameterDescriptions->IsRowCount(in_number);
    }

    void TQStatement::OnCancel()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(GetLog(), TQ_LOG_COMPONENT, STATEMENT_CLASS, "OnCancel");
        // Held through CancelQuery as well, so that SetRunningExecution can't replace the pointer
        // while it is in use.
        Support::CriticalSectionLock lock(m_cancelLock);
        // Set even when nothing is running, so that SetRunningExecution can pass the request on to
        // a context registered later.
        m_isCancelRequested = true;
        TQClient* const client = m_connection->GetClient();
        if ((nullptr != m_runningExecution) && (nullptr != client))
        {
            client->CancelQuery(*m_runningExecution);
        }
    }

    void TQStatement::ClearCancel()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(GetLog(), TQ_LOG_COMPONENT, STATEMENT_CLASS, "ClearCancel");
        Support::CriticalSectionLock lock(m_cancelLock);
        m_isCancelRequested = false;
    }

    // Null means that nothing is running any more.
    void TQStatement::SetRunningExecution(TQExecutionContext* in_context)
    {
        Support::CriticalSectionLock lock(m_cancelLock);
        TQClient* const client = m_connection->GetClient();
        // Without this test, a cancel that arrived between ClearCancel and this call would be
        // lost. The flag stays set, so further contexts are cancelled too.
        if (m_isCancelRequested && (nullptr != in_context) && (nullptr != client))
        {
            // Nothing started yet: only the context's flag is set.
            client->CancelQuery(*in_context);
        }
        m_runningExecution = in_context;
    }

    Support::vireo_wstring TQStatement::GetPreparedStatementCounter()
    {
        return m_connection->GetPreparedStatementCounter();
    }

    void TQStatement::AddPreparedStatement(const std::string& in_name)
    {
        // Holds one name; a second call replaces the first.
        m_preparedStatementName = in_name;
    }

    bool TQStatement::IsValueSupported(RUR::RURStmtPropertyKey in_key, Support::AttributeData* in_value)
    {
        if (RUR::RUR_STMT_QUERY_TIMEOUT == in_key)
        {
            // Zero, which in ODBC means no timeout, is the one value accepted.
            return 0 == in_value->GetUIntNativeValue();
        }
        return RURStatement::IsValueSupported(in_key, in_value);
    }

    Support::AttributeData* TQStatement::GetNewSimilarValue(RUR::RURStmtPropertyKey in_key,
                                                            Support::AttributeData* in_requested)
    {
        if (RUR::RUR_STMT_QUERY_TIMEOUT == in_key)
        {
            // Offers 0 in place of whatever timeout was asked for, matching IsValueSupported.
            return Support::AttributeData::MakeNewUIntNativeAttributeData(0);
        }
        return RURStatement::GetNewSimilarValue(in_key, in_requested);
    }
}
}
