#ifndef VIREO_SQLENGINE_RUREXTEXECUTORCONTEXT_H
#define VIREO_SQLENGINE_RUREXTEXECUTORCONTEXT_H

#include <atomic>

#include "RUR/IMemoryContext.h"
#include "SQLEngine/RURExt/RURExtRNG.h"
#include "SQLEngine/RURExt/RURExtStatementParameters.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace Support
{
    class ILogger;
    class IWarningListener;
}

namespace RUR
{
    class IConnection;
    class IStatement;
}

namespace SQLEngine
{
    class AEStatement;
    class RURExtDataEngineContext;
    class RURExtOperationHandlerFactory;
    class RURExtPassdownInformation;
    class RURExtQueryExecutor;

    // What every stage after preparation reads of a prepared statement: the
    // data-engine context, the executor, the statement's parameters, the
    // warning listener of the current execution, the data store's pass-down
    // objects, the statement being materialized and the generator behind
    // RAND. Lives as long as its query executor; the pointers it holds are
    // borrowed.
    class RURExtExecutorContext : public RUR::IMemoryContext
    {
    public:
        // Takes the parameters registered with the data-engine context: those
        // of the executor's statement. A null context or executor fails the
        // assertion.
        RURExtExecutorContext(Support::SharedPtr<RURExtDataEngineContext> in_dataEngineCtx,
                              RURExtQueryExecutor* in_executor);

        ~RURExtExecutorContext() override;

        // The data-engine context's.
        const std::atomic<bool>& IsCanceled() const override;
        const void* GetQuerySpecificID() const override;
        vireo_uint32 GetQueryTimeOut() const override;

        RURExtDataEngineContext* GetDataEngineContext() const;
        RURExtDataEngineContext* GetMemoryContext() const;

        RURExtQueryExecutor* GetExecutor() const
        {
            return m_executor;
        }

        // The parameter nodes of the executor's statement.
        const RURExtStatementParameters& GetStatementParameters() const
        {
            return m_statementParameters;
        }

        // The executor's log.
        Support::ILogger* GetRURLog() const;

        RUR::IStatement* GetStatement() const;
        RUR::IConnection* GetConnection() const;

        // Null: nothing is passed down.
        RURExtOperationHandlerFactory* GetOperationHandlerFactory() const
        {
            return m_operationHandlerFactory;
        }

        void SetOperationHandlerFactory(RURExtOperationHandlerFactory* in_factory)
        {
            m_operationHandlerFactory = in_factory;
        }

        RURExtPassdownInformation* GetPassdownInformation() const
        {
            return m_passdownInformation;
        }

        void SetPassdownInformation(RURExtPassdownInformation* in_information)
        {
            m_passdownInformation = in_information;
        }

        // The listener the trees post through: the data-engine context's
        // ETRowWarnings over the one set. None set fails the assertion.
        Support::IWarningListener* GetWarningListener() const;

        // A null listener fails the assertion.
        void SetWarningListener(Support::IWarningListener* in_warningListener);

        // Reaches the statement's memory context.
        void SetIsCanceled(bool in_isCanceled);

        AEStatement* GetCurrentlyMaterializingStatement() const
        {
            return m_currentlyMaterializingStatement;
        }

        // Null clears; a second statement while one is recorded raises
        // SEInvalidArgumentException.
        void SetCurrentlyMaterializingStatement(AEStatement* in_statement);

        // RAND without a seed draws from it.
        RURExtRNG& GetRNG()
        {
            return m_rng;
        }

    private:
        RURExtExecutorContext(const RURExtExecutorContext&) = delete;
        RURExtExecutorContext& operator=(const RURExtExecutorContext&) = delete;

        Support::SharedPtr<RURExtDataEngineContext> m_dataEngineContext;
        RURExtQueryExecutor* m_executor;
        RURExtStatementParameters m_statementParameters;
        RURExtOperationHandlerFactory* m_operationHandlerFactory;
        RURExtPassdownInformation* m_passdownInformation;
        Support::IWarningListener* m_warningListener;
        AEStatement* m_currentlyMaterializingStatement;
        RURExtRNG m_rng;
    };
}
}

#endif
