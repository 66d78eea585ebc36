/*
 * Runs one prepared SQL statement and manages the parameter data pushed for it. PrepareResults
 * must come first, as it builds the result factory that Execute uses. In the mode where data is
 * pushed before execution, pieces gather in a shared cache, FinalizePushedParamData joins them and
 * Execute runs through to the results. In the other mode Execute may stop without results, and
 * GetNextPushedParamRequested then names each parameter still needed, joins what was pushed and
 * resumes until execution is done. A lock guards the cancel flag together with the cache, so that
 * a cancel cannot slip between checking one and using the other.
 */
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

#include "RUR/IColumns.h"
#include "RUR/IParameterManager.h"
#include "RUR/IParameterSource.h"
#include "RUR/MemoryManager.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/Executor/ETResultFactory.h"
#include "SQLEngine/Executor/ETResults.h"
#include "SQLEngine/Executor/Materializer/ETVireoMaterializer.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtDataEnginePropertyKey.h"
#include "SQLEngine/RURExt/RURExtExecutionContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/RURExt/RURExtOperationHandlerFactory.h"
#include "SQLEngine/RURExt/RURExtPassdownInformation.h"
#include "SQLEngine/RURExt/RURExtSqlDataEngine.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SEOperationCanceledException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlEngineException.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/AttributeData.h"
#include "Support/CriticalSectionLock.h"
#include "Support/LocalizableStringVecBuilder.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"
#include "vireotrace.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const QUERY_EXECUTOR_FILE = "RURExt/RURExtQueryExecutor";

        [[noreturn]] void ThrowPushedDataError(SESqlErrorType in_error)
        {
            SETHROW(SESqlErrorException(SESqlError(in_error)));
        }

        // Turns the pieces pushed for one parameter into a single piece, in the order they were
        // pushed. Pieces of 3 bytes, no data and 4 bytes become one of 7 bytes, with copies made
        // at offsets 0 and 3. Since exactly one piece remains, finalizing the same parameter again
        // changes nothing.
        void FinalizeParameterPieces(std::vector<PushedParamData>& io_pieces,
                                     const SqlDataTypeUtilities& in_typeUtilities)
        {
            if (io_pieces.empty())
            {
                ThrowPushedDataError(SE_ERR_INVALID_PUSHED_PARAM_CONVERSION);
            }
            // A single piece is left as it is, whatever its type and even without data. This is
            // the only way a fixed-length value gets through.
            if (1 == io_pieces.size())
            {
                return;
            }
            const vireo_int16 sqlType = io_pieces.front().m_sqlType;
            if (!in_typeUtilities.IsCharacterOrBinaryType(sqlType))
            {
                ThrowPushedDataError(SE_ERR_CANT_PUSH_FIXED_IN_PARTS);
            }
            // The sum is kept in 64 bits and tested after each addition, so it cannot wrap before
            // the limit is noticed: the lengths added are 32-bit values.
            vireo_uint64 total = 0;
            for (const PushedParamData& piece : io_pieces)
            {
                if (piece.m_sqlType != sqlType)
                {
                    ThrowPushedDataError(SE_ERR_INVALID_PUSHED_PARAM_CONVERSION);
                }
                // Only bytes that are copied count: a piece without any adds
                // nothing to the joined value.
                if (nullptr != piece.m_data)
                {
                    total += piece.m_length;
                    if (total > UINT32_MAX)
                    {
                        ThrowPushedDataError(SE_ERR_PUSHED_PARAM_DATA_TOO_LARGE);
                    }
                }
            }
            // Starts without data, because the buffer is allocated and filled below. The length is
            // the true total and stays 0 for an empty join, even though the buffer then has one
            // byte.
            PushedParamData joined(sqlType, 0, nullptr);
            joined.m_length = static_cast<vireo_uint32>(total);
            // At least one byte, so that an empty join still has a buffer; the
            // total may be UINT32_MAX, which a 32-bit size cannot exceed.
            joined.m_data.reset(new unsigned char[std::max<size_t>(static_cast<size_t>(total), 1)]);
            size_t offset = 0;
            for (const PushedParamData& piece : io_pieces)
            {
                if (nullptr != piece.m_data)
                {
                    std::memcpy(joined.m_data.get() + offset, piece.m_data.get(), piece.m_length);
                    offset += piece.m_length;
                }
            }
            // The old pieces may be released only now, after their bytes have been copied.
            io_pieces.clear();
            io_pieces.push_back(std::move(joined));
        }
    }

    // The statements are taken over but not yet turned into a result factory; PrepareResults does
    // that. An m_numParams of -1 means that the parameters have not been counted.
    RURExtQueryExecutor::RURExtQueryExecutor(AutoPtr<AEStatements> in_statements,
                                             SharedPtr<RURExtDataEngineContext> in_context, ILogger* in_log) :
        m_aeStatements(std::move(in_statements)),
        m_log(in_log),
        m_parameterCacheManager(new RURExtParameterCacheManager()),
        m_needDataParamSet(0),
        m_numParams(-1),
        m_pushedParamMode(PUSH_PARAMS_BEFORE_EXECUTE),
        m_isExecuted(false)
    {
        VIREO_ASSERT_MSG(!m_aeStatements.IsNull(), "%s", "!m_aeStatements.IsNull()");
        m_context = new RURExtExecutorContext(in_context, this);
        const AttributeData* pushMode = in_context->GetProperty(RUREXT_DATAENGINE_PUSH_PARAMS_DURING_EXECUTE);
        // Only the exact text Y selects pushing during execution. The property must exist, since
        // the pointer is used without a test.
        if (pushMode->GetWStringValue() == vireo_wstring(L"Y"))
        {
            m_pushedParamMode = PUSH_PARAMS_DURING_EXECUTE;
        }
        RURExtSqlDataEngine* dataEngine = in_context->GetDataEngine();
        m_operationHandlerFactory = dataEngine->CreateOperationHandlerFactory();
        m_passdownInformation = dataEngine->CreatePassdownInformation();
        // The context receives plain pointers to objects that this executor owns, so they must not
        // be used through the context once the executor is gone.
        m_context->SetOperationHandlerFactory(m_operationHandlerFactory.Get());
        m_context->SetPassdownInformation(m_passdownInformation.Get());
    }

    // The order follows the dependencies: results and execution context go before the result
    // factory and context they were made from, the prepare metadata goes before its factory, and
    // the statements go last.
    RURExtQueryExecutor::~RURExtQueryExecutor()
    {
        ClearStreamedPushedData();
        m_needDataParameters.clear();
        m_parameterCacheManager.Reset(nullptr);
        m_passdownInformation.Reset(nullptr);
        m_operationHandlerFactory.Reset(nullptr);
        m_results.Reset(nullptr);
        m_executionContext.Reset(nullptr);
        m_prepareMetadata.Reset(nullptr);
        m_resultFactory.Reset(nullptr);
        m_context = SharedPtr<RURExtExecutorContext>();
        m_aeStatements.Reset(nullptr);
    }

    void RURExtQueryExecutor::CancelExecute()
    {
        // In this mode a cancel throws away the suspended execution and its streamed data, and
        // leaves the cancel flag cleared.
        if (PUSH_PARAMS_DURING_EXECUTE == m_pushedParamMode)
        {
            ClearCancel();
            return;
        }
        // The flag and the cache change under one lock. TakeParameterCacheReference uses the same
        // lock, so a push or an execution start sees either the state before the cancel or the
        // raised flag.
        CriticalSectionLock lock(m_lock);
        m_context->SetIsCanceled(true);
        RUR::MemoryManager::GetInstance()->NotifyCancellation();
        m_parameterCacheManager->ClearCache();
    }

    // Returns the executor to the state before an execution: no results, no suspended execution
    // and no streamed data. The parameter cache is not touched. The execution context goes before
    // the streamed data, because it may have been given a pointer to that map.
    void RURExtQueryExecutor::ClearCancel()
    {
        m_context->SetIsCanceled(false);
        m_results.Reset(nullptr);
        m_executionContext.Reset(nullptr);
        ClearStreamedPushedData();
        m_needDataParamSet = 0;
        m_isExecuted = false;
    }

    RUR::IColumns* RURExtQueryExecutor::GetPrepareMetadata()
    {
        // Null until PrepareResults has run. The executor stays the owner.
        return m_prepareMetadata.Get();
    }

    void RURExtQueryExecutor::PopulateParameters(RUR::IParameterManager* in_manager)
    {
        // Parameters that have default values in use are left out of this list, so the manager is
        // asked to register only the remaining ones.
        for (AEParameter* parameter : m_context->GetStatementParameters().GetNonDefaultParameters())
        {
            RUR::IParameterSource* source = in_manager->RegisterParameter(parameter->GetIndex());
            // The source gets a clone, so the statement tree keeps its own metadata.
            source->SetMetadata(AutoPtr<SqlTypeMetadata>(parameter->GetMetadata()->Clone()));
            // A marker takes the name of the procedure parameter it fills.
            if (!parameter->IsUnnamed())
            {
                vireo_wstring name;
                parameter->GetName(name);
                source->SetName(name);
                source->SetUnnamed(false);
            }
            source->SetParameterType(parameter->GetParameterType());
            source->SetNullable(parameter->GetNullable());
            source->SetCaseSensitive(parameter->IsCaseSensitive());
        }
    }

    // Records one piece of input for a parameter. Repeated calls for the same parameter append, so
    // call order decides the byte order of the joined value.
    void RURExtQueryExecutor::PushParamData(vireo_uint32 in_paramSet, RUR::IParameterSource* in_source)
    {
        const vireo_uint16 number = in_source->GetParameterNumber();
        if (in_source->IsInputDefaultValue())
        {
            AEParameter* target = nullptr;
            // The search covers the full parameter list and not the non-default one used for
            // registration.
            for (AEParameter* parameter : m_context->GetStatementParameters().GetParameters())
            {
                if (number == parameter->GetIndex())
                {
                    target = parameter;
                    break;
                }
            }
            // An unknown parameter number and a parameter without a default raise the same error,
            // which carries the number.
            if ((nullptr == target) || !target->HasDefaultValue())
            {
                LocalizableStringVecBuilder params(1);
                params.AddParameter(static_cast<int>(number));
                SETHROW(SESqlErrorException(SESqlError(SE_ERR_PARAM_HAS_NO_DEFAULT), std::move(params.GetParameters())));
            }
            target->SetUseDefaultValue(true);
            if (PUSH_PARAMS_DURING_EXECUTE == m_pushedParamMode)
            {
                // In this mode data is pushed while an execution is suspended, so there must be a
                // context to notify. No piece is stored for a default.
                VIREO_ASSERT_MSG(!m_executionContext.IsNull(), "%s", "!m_executionContext.IsNull()");
                m_executionContext->NotifyNeedDataParamIsDefault(number);
            }
            return;
        }

        vireo_uint32 length = 0;
        const void* data = in_source->GetInputData(length);
        PushedParamData piece(in_source->GetSqlType(), length, data);
        if (PUSH_PARAMS_DURING_EXECUTE == m_pushedParamMode)
        {
            // The set number is not needed as a key, because this map holds the data of one
            // parameter set at a time.
            m_streamedPushedData[number].push_back(std::move(piece));
            return;
        }
        // Throws if the execution has been canceled, so no piece is added after a cancel. The
        // local reference is held for as long as the cache is being written.
        RURExtParameterCacheManager::ParameterCacheReference cache = TakeParameterCacheReference();
        cache.GetParameterCache()[in_paramSet][number].push_back(std::move(piece));
    }

    void RURExtQueryExecutor::Finalize(PushedData& io_pushedData, const SqlDataTypeUtilities& in_typeUtilities)
    {
        for (auto& parameter : io_pushedData)
        {
            FinalizeParameterPieces(parameter.second, in_typeUtilities);
        }
    }

    // Has to run after the last piece and before the data is used. Here the cache holds many
    // parameter sets and each is finalized in turn, while the streamed map holds just the current
    // set.
    void RURExtQueryExecutor::FinalizePushedParamData()
    {
        const SqlDataTypeUtilities& typeUtilities = *m_context->GetDataEngineContext()->GetSqlDataTypeUtilities();
        if (PUSH_PARAMS_DURING_EXECUTE == m_pushedParamMode)
        {
            Finalize(m_streamedPushedData, typeUtilities);
            return;
        }
        RURExtParameterCacheManager::ParameterCacheReference cache = TakeParameterCacheReference();
        for (auto& set : cache.GetParameterCache())
        {
            Finalize(set.second, typeUtilities);
        }
    }

    // Starts an execution and runs it until it has results or, when data is pushed during
    // execution, until it needs more data. The previous m_results must already be gone in the
    // other mode, through ClearCancel or by having been handed out, because ContinueExecution
    // asserts that it is empty.
    void RURExtQueryExecutor::Execute(IWarningListener* in_listener, RUR::IParameterSetIter* in_inputs,
                                      RUR::IParameterSetIter* in_outputs, RUR::IParameterSetStatusSet* in_statuses)
    {
        std::optional<RURExtParameterCacheManager::ParameterCacheReference> cache;
        if (PUSH_PARAMS_DURING_EXECUTE == m_pushedParamMode)
        {
            ClearCancel();
        }
        else
        {
            // The reference must be taken before ClearCache, or the pushed data would be lost to
            // this execution. A cancel that came earlier makes this line throw before any
            // execution context exists.
            cache.emplace(TakeParameterCacheReference());
            // The execution's reference keeps the data readable until it ends.
            m_parameterCacheManager->ClearCache();
        }
        m_context->SetWarningListener(in_listener);
        try
        {
            m_executionContext.Reset(new RURExtExecutionContext(*m_context, *in_inputs, *in_outputs, cache, *in_statuses,
                                                            *m_resultFactory, *in_listener));
            // Drops the local reference, so that this method does not prolong the cache's life
            // while the execution runs.
            cache.reset();
            ContinueExecution();
            // Missing results are legal only when data is pushed during execution; they mean that
            // the execution is waiting for parameters.
            VIREO_ASSERT_MSG(!m_results.IsNull() || (PUSH_PARAMS_DURING_EXECUTE == m_pushedParamMode), "%s",
                             "!m_results.IsNull()");
        }
        catch (...)
        {
            // A failed execution cannot be resumed, so its context is dropped before the exception
            // goes on unchanged.
            m_executionContext.Reset(nullptr);
            VIREO_TRACE(1, "%s", "Rethrowing current exception");
            throw;
        }
    }

    // Called by Execute for the first run and by GetNextPushedParamRequested for each resumption,
    // on the same execution context.
    void RURExtQueryExecutor::ContinueExecution()
    {
        VIREO_ASSERT_MSG(!m_executionContext.IsNull(), "%s", "!m_executionContext.IsNull()");
        VIREO_ASSERT_MSG(m_results.IsNull(), "%s", "m_results.IsNull()");
        AutoPtr<ETResults> results = m_executionContext->Execute();
        // Null means suspended: the context is kept for the next call and m_isExecuted stays
        // false, which makes GetNextPushedParamRequested ask for data.
        if (results.IsNull())
        {
            VIREO_ASSERT_MSG(PUSH_PARAMS_DURING_EXECUTE == m_pushedParamMode, "%s",
                             "PUSH_PARAMS_DURING_EXECUTE == m_pushedParamMode");
            return;
        }
        // The state changes only after Execute has returned results, so an exception from it
        // leaves m_isExecuted as it was.
        m_results = std::move(results);
        m_executionContext.Reset(nullptr);
        m_isExecuted = true;
    }

    RUR::IResults* RURExtQueryExecutor::GetResults()
    {
        VIREO_ASSERT_MSG(!m_results.IsNull(), "%s", "!m_results.IsNull()");
        return m_results.Get();
    }

    AutoPtr<RUR::IQueryExecutor::Results> RURExtQueryExecutor::GetResults(Result& out_outcome)
    {
        VIREO_ASSERT_MSG(m_isExecuted, "%s", "m_isExecuted");
        VIREO_ASSERT_MSG(!m_results.IsNull(), "%s", "!m_results.IsNull()");
        out_outcome.m_outcome = RESULT_FROM_PARAM_SET_STATUSES;
        // Ownership passes to the caller and m_results becomes empty, so neither form of
        // GetResults may be called again until another execution has finished.
        return WrapIResults(AutoPtr<RUR::IResults>(m_results.Relinquish()));
    }

    vireo_uint16 RURExtQueryExecutor::GetNumParams()
    {
        // Counted on first use and then kept. The cap at INT32_MAX stops a huge count from turning
        // negative, which would read as not yet counted.
        if (m_numParams < 0)
        {
            const size_t count = m_context->GetStatementParameters().GetNonDefaultParameters().size();
            m_numParams = (count > static_cast<size_t>(INT32_MAX)) ? INT32_MAX : static_cast<vireo_int32>(count);
        }
        return VIREO_NUMBER_CAST(vireo_uint16, m_numParams);
    }

    RUR::IQueryExecutor::PushedParamMode RURExtQueryExecutor::GetPushedParamMode()
    {
        return m_pushedParamMode;
    }

    // Each call reports the next parameter that needs data, and also tells the executor that the
    // data for the one reported before is complete. If set 1 needs the list 5, 2, the calls give 2
    // and then 5, as the list is served from its end. The third call joins the pieces, resumes the
    // execution and returns either the first parameter of the next set or false when nothing is
    // left.
    bool RURExtQueryExecutor::GetNextPushedParamRequested(vireo_uint32& out_paramSet, vireo_uint16& out_paramNumber)
    {
        if (m_isExecuted)
        {
            return false;
        }
        // Zero means that no set is being collected, so the context must number its sets from a
        // nonzero value.
        if (0 == m_needDataParamSet)
        {
            VIREO_ASSERT_MSG(!m_executionContext.IsNull(), "%s", "!m_executionContext.IsNull()");
            // The data of the previous set has been used by now and must not mix with pieces for
            // the new one.
            ClearStreamedPushedData();
            m_needDataParamSet = m_executionContext->GetNextNeededParams(m_needDataParameters);
            VIREO_ASSERT_MSG(!m_needDataParameters.empty(), "%s", "!m_needDataParameters.empty()");
            out_paramSet = m_needDataParamSet;
            out_paramNumber = m_needDataParameters.back();
            return true;
        }
        m_needDataParameters.pop_back();
        if (!m_needDataParameters.empty())
        {
            out_paramSet = m_needDataParamSet;
            out_paramNumber = m_needDataParameters.back();
            return true;
        }
        // The pieces are joined before the execution sees them, and the set number is cleared so
        // that the call at the end starts on a new set.
        FinalizePushedParamData();
        m_needDataParamSet = 0;
        // The context gets a pointer to the member and not a copy, so the map has to stay
        // unchanged until ContinueExecution returns.
        m_executionContext->SetPushedParamDataForCurrentParamSet(&m_streamedPushedData);
        ContinueExecution();
        // Goes one level deep at most: the nested call finds either a finished execution or a set
        // number of 0, and both return at once.
        return GetNextPushedParamRequested(out_paramSet, out_paramNumber);
    }

    AutoPtr<ETMaterializer> RURExtQueryExecutor::CreateMaterializer()
    {
        return AutoPtr<ETMaterializer>(new ETVireoMaterializer(m_context.Get()));
    }

    RURExtExecutorContext* RURExtQueryExecutor::GetContext() const
    {
        VIREO_ASSERT_MSG(!m_context.IsNull(), "%s", "!m_context.IsNull()");
        return m_context.Get();
    }

    vireo_wstring RURExtQueryExecutor::GetExecutionTreeLog()
    {
        // A log is available once an execution has finished or while one is suspended; before that
        // the call throws.
        if (!m_isExecuted && m_executionContext.IsNull())
        {
            SE_THROW_INVALID_OPR("GetExecutionTreeLog", QUERY_EXECUTOR_FILE);
        }
        VIREO_ASSERT_MSG(!m_resultFactory.IsNull(), "%s", "!m_resultFactory.IsNull()");
        return m_resultFactory->GetETreeLog();
    }

    void RURExtQueryExecutor::PrepareResults()
    {
        const size_t numStatements = m_aeStatements->GetCount();
        VIREO_ASSERT_MSG(numStatements >= 1, "%s", "numStatements >= 1");
        // Exactly one statement is supported: an empty list trips the assertion above, and two or
        // more raise an invalid argument error.
        if (numStatements > 1)
        {
            SE_THROW_INVALID_ARG(QUERY_EXECUTOR_FILE);
        }
        // Execute dereferences this factory, so it has to be created first. The metadata comes
        // from the factory and thus is set second.
        m_resultFactory = CreateResultFactory(m_aeStatements->GetStatement(0), m_context.Get());
        m_prepareMetadata = m_resultFactory->GetMetadataForPrepare();
    }

    AutoPtr<ETResultFactory> RURExtQueryExecutor::CreateResultFactory(AEStatement* in_statement,
                                                                      RURExtExecutorContext* in_context)
    {
        return ETResultFactory::Create(in_statement, in_context);
    }

    // Check and access happen under one lock. Without it, a cancel could clear the cache between
    // the two, and the caller would go on with a reference taken after the cancel.
    RURExtParameterCacheManager::ParameterCacheReference RURExtQueryExecutor::TakeParameterCacheReference()
    {
        CriticalSectionLock lock(m_lock);
        CheckAndThrowIfCanceled(m_context->IsCanceled());
        return m_parameterCacheManager->GetParameterCacheReference();
    }

    void RURExtQueryExecutor::ClearStreamedPushedData()
    {
        m_streamedPushedData.clear();
    }
}
}
