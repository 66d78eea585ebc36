#include "RUR/IStatement.h"

#include <string>

#include <sys/types.h>

#include "RUR/BatchResult.h"
#include "RUR/EmptyParamSetIter.h"
#include "RUR/EmptyParamSetStatusSet.h"
#include "RUR/IConnection.h"
#include "RUR/IDriver.h"
#include "RUR/IEnvironment.h"
#include "RUR/InterceptingWarningListener.h"
#include "RUR/RURDriverSingleton.h"
#include "RUR/RURException.h"
#include "Support/AttributeData.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ILogger.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
    const std::vector<ErrorException> g_emptyErrorVector;
    const std::string g_defaultLocale("en-US");

    namespace
    {
        const char* const BATCH_NAMESPACE = "Vireo::RUR";
        const char* const BATCH_CLASS = "IStatement";
        const char* const BATCH_FUNCTION = "ExecuteBatch";

        // Bit 0 of RUR_CONN_STOP_ON_ERROR.
        const vireo_uint32 STOP_ON_ERROR_BIT = 1;

        // What a text gave.
        struct BatchTextOutcome
        {
            BatchResult::Type m_type;
            vireo_uint64 m_rowCount;
        };

        const char* BatchOutcomeName(BatchResult::Type in_type)
        {
            switch (in_type)
            {
            case BatchResult::KNOWN_ROWCOUNT:
                return "KNOWN_ROWCOUNT";
            case BatchResult::UNKNOWN_ROWCOUNT:
                return "UNKNOWN_ROWCOUNT";
            default:
                return "ERRORS";
            }
        }

        [[noreturn]] void ThrowBatchError(const char* in_key)
        {
            VIREO_THROW(RURException(DIAG_GENERAL_ERROR, vireo_wstring(in_key), -1, -1));
        }

        // One line of a batch text at the level the driver asks for (0:
        // none). A bad level or any other failure of logging is logged and
        // ignored: it must not decide a text's outcome.
        void LogBatchText(ILogger* in_log, vireo_int32 in_level, const char* in_prefix,
                          const vireo_wstring& in_text)
        {
            if (0 == in_level)
            {
                return;
            }
            try
            {
                const LogLevel level = static_cast<LogLevel>(in_level);
                if (Impl::WillLogOrTr4ce(in_log, level))
                {
                    Impl::LogAndOrTr4ce(in_log, Impl::ToLogAndTr4ceType(level), true, __FILE__,
                                        BATCH_NAMESPACE, BATCH_CLASS, BATCH_FUNCTION, __LINE__,
                                        "%s%s", in_prefix, in_text.GetAsAnsiString(ENC_UTF8).c_str());
                }
            }
            catch (...)
            {
                Impl::SwallowLogFailure(in_log, __FILE__, BATCH_NAMESPACE, BATCH_CLASS,
                                        BATCH_FUNCTION, __LINE__, "Exception thrown during logging");
            }
        }

        // The results of an executed text: exactly one row count. The
        // outcome is decided before the second result is asked for, so that
        // errors posted from then on are not the text's.
        BatchTextOutcome ProcessBatchResults(IQueryExecutor& in_executor,
                                             InterceptingWarningListener& in_listener,
                                             EmptyParamSetIter& io_output,
                                             EmptyParamSetStatusSet& io_statuses)
        {
            IQueryExecutor::Result executed;
            AutoPtr<IQueryExecutor::Results> results(in_executor.GetResults(executed));
            VIREO_ASSERT(!results.IsNull());
            IResult* const first = results->Next(in_listener, io_output, io_statuses);
            if (nullptr == first)
            {
                ThrowBatchError("ExecuteBatchNoResults");
            }
            if (ROW_COUNT != first->GetResultType())
            {
                ThrowBatchError("ExecuteBatchResultSet");
            }
            BatchTextOutcome outcome = { BatchResult::ERRORS, 0 };
            {
                CriticalSectionLock lock(in_listener.GetCriticalSection());
                if (in_listener.GetErrors().empty())
                {
                    outcome.m_type = first->GetRowCount(outcome.m_rowCount)
                                         ? BatchResult::KNOWN_ROWCOUNT
                                         : BatchResult::UNKNOWN_ROWCOUNT;
                }
            }
            if (nullptr != results->Next(in_listener, io_output, io_statuses))
            {
                ThrowBatchError("ExecuteBatchMultipleResults");
            }
            const RURParamSetStatus status = io_statuses.GetStatus(1);
            VIREO_TRACE(2, "%d", static_cast<int>(status));
            if (RUR_PARAMSET_ERROR == status)
            {
                CriticalSectionLock lock(in_listener.GetCriticalSection());
                if (in_listener.GetErrors().empty())
                {
                    ThrowBatchError("ExecuteBatchUnknownError");
                }
            }
            return outcome;
        }

        // Prepares and executes one text as a direct execution. The
        // results, the executor and the data engine are destroyed in that
        // order, also when a step throws.
        BatchTextOutcome ExecuteStatementForBatch(IStatement& in_statement,
                                                  const vireo_wstring& in_text,
                                                  InterceptingWarningListener& in_listener)
        {
            AutoPtr<IDataEngine> engine(in_statement.CreateDataEngine());
            VIREO_ASSERT(!engine.IsNull());
            engine->SetDirectExecute();
            AutoPtr<IQueryExecutor> executor(engine->Prepare(in_text, false));
            VIREO_ASSERT(!executor.IsNull());
            if (0 != executor->GetNumParams())
            {
                ThrowBatchError("ExecuteBatchParameters");
            }
            EmptyParamSetStatusSet statuses(RUR_PARAMSET_UNUSED);
            EmptyParamSetIter input;
            EmptyParamSetIter output;
            const bool isPushedDuringExecute =
                (IQueryExecutor::PUSH_PARAMS_DURING_EXECUTE == executor->GetPushedParamMode());
            if (!isPushedDuringExecute)
            {
                executor->FinalizePushedParamData();
            }
            executor->Execute(&in_listener, &input, &output, &statuses);
            if (isPushedDuringExecute)
            {
                vireo_uint32 paramSet = 0;
                vireo_uint16 paramNumber = 0;
                VIREO_ASSERT_MSG(!executor->GetNextPushedParamRequested(paramSet, paramNumber), "%s",
                                 "A query without parameters may not return true from "
                                 "IQueryExecutor::GetNextPushedParamRequested()");
                executor->FinalizePushedParamData();
            }
            return ProcessBatchResults(*executor, in_listener, output, statuses);
        }
    }

    IStatement::IStatement() : m_batchWarningInterceptor(nullptr)
    {
    }

    IStatement::~IStatement()
    {
        delete m_batchWarningInterceptor;
    }

    AutoPtr<IBatchResult> IStatement::ExecuteBatch(const std::vector<vireo_wstring>& in_sqlTexts)
    {
        AutoPtr<BatchResult> batch(new BatchResult(in_sqlTexts.size()));
        IConnection* const connection = GetParentConnection();
        const vireo_uint32 stopOnError =
            connection->GetProperty(RUR_CONN_STOP_ON_ERROR)->GetUInt32Value();
        IDriver* const driver = RURDriverSingleton::GetRURDriver();
        VIREO_ASSERT(driver);
        const vireo_int32 nativeSql =
            driver->GetProperty(RUR_DRIVER_NATIVE_SQL_AT_PREPARE)->GetInt32Value();
        const vireo_int32 queryLogLevel = connection->GetParentEnvironment()
                                              ->GetParentDriver()
                                              ->GetProperty(RUR_DRIVER_LOG_QUERY_AT_PREPARE)
                                              ->GetInt32Value();

        if (nullptr == m_batchWarningInterceptor)
        {
            m_batchWarningInterceptor = new InterceptingWarningListener(*this);
        }
        InterceptingWarningListener& listener = *m_batchWarningInterceptor;
        listener.Attach();
        try
        {
            for (std::size_t i = 0; i < in_sqlTexts.size(); ++i)
            {
                vireo_wstring text = in_sqlTexts[i];
                if (1 == nativeSql)
                {
                    LogBatchText(GetLog(), queryLogLevel, "Query before IConnection::ToNativeSql: ",
                                 text);
                    vireo_wstring nativeText;
                    connection->ToNativeSQL(text, nativeText);
                    text = nativeText;
                }
                LogBatchText(GetLog(), queryLogLevel, "Executing query: ", text);

                BatchTextOutcome outcome = { BatchResult::ERRORS, 0 };
                try
                {
                    outcome = ExecuteStatementForBatch(*this, text, listener);
                }
                catch (...)
                {
                    const ErrorException error(ErrorException::GetCurrentExceptionAsErrorException(-1));
                    CriticalSectionLock lock(listener.GetCriticalSection());
                    listener.GetErrors().push_back(error);
                    outcome.m_type = BatchResult::ERRORS;
                    outcome.m_rowCount = 0;
                }
                DEBUG_LOG(GetLog(), BATCH_NAMESPACE, BATCH_CLASS, BATCH_FUNCTION,
                          "Result for statement %zd is %s(%llu)", static_cast<ssize_t>(i),
                          BatchOutcomeName(outcome.m_type),
                          static_cast<unsigned long long>(outcome.m_rowCount));

                bool isToContinue = true;
                if (BatchResult::ERRORS == outcome.m_type)
                {
                    CriticalSectionLock lock(listener.GetCriticalSection());
                    batch->AddErrors(listener.GetErrors());
                    isToContinue = (0 == (stopOnError & STOP_ON_ERROR_BIT));
                }
                else
                {
                    batch->AddRowCount(BatchResult::KNOWN_ROWCOUNT == outcome.m_type,
                                       outcome.m_rowCount);
                }
                // Errors posted after the outcome was decided are not the
                // text's: the statement hears of them.
                listener.RepostErrors();
                if (!isToContinue)
                {
                    break;
                }
            }
        }
        catch (...)
        {
            listener.Detach();
            throw;
        }
        listener.Detach();
        batch->Finish();
        return AutoPtr<IBatchResult>(batch.Relinquish());
    }
}
}
