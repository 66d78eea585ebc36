#include "SQLEngine/RURExt/RURExtExecutorContext.h"

#include "RUR/IStatement.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    RURExtExecutorContext::RURExtExecutorContext(SharedPtr<RURExtDataEngineContext> in_dataEngineCtx,
                                                 RURExtQueryExecutor* in_executor) :
        m_dataEngineContext(in_dataEngineCtx),
        m_executor(in_executor),
        m_operationHandlerFactory(nullptr),
        m_passdownInformation(nullptr),
        m_warningListener(nullptr),
        m_currentlyMaterializingStatement(nullptr)
    {
        VIREO_ASSERT_MSG(!in_dataEngineCtx.IsNull(), "%s", "!in_dataEngineCtx.IsNull()");
        VIREO_ASSERT_MSG(nullptr != m_executor, "%s", "m_executor");
        m_statementParameters = in_dataEngineCtx->TakeParameters();
    }

    RURExtExecutorContext::~RURExtExecutorContext()
    {
    }

    const std::atomic<bool>& RURExtExecutorContext::IsCanceled() const
    {
        return m_dataEngineContext->IsCanceled();
    }

    const void* RURExtExecutorContext::GetQuerySpecificID() const
    {
        return m_dataEngineContext->GetQuerySpecificID();
    }

    vireo_uint32 RURExtExecutorContext::GetQueryTimeOut() const
    {
        return m_dataEngineContext->GetQueryTimeOut();
    }

    RURExtDataEngineContext* RURExtExecutorContext::GetDataEngineContext() const
    {
        return m_dataEngineContext.Get();
    }

    RURExtDataEngineContext* RURExtExecutorContext::GetMemoryContext() const
    {
        return m_dataEngineContext.Get();
    }

    ILogger* RURExtExecutorContext::GetRURLog() const
    {
        return m_executor->GetLog();
    }

    RUR::IStatement* RURExtExecutorContext::GetStatement() const
    {
        return m_dataEngineContext->GetStatement();
    }

    RUR::IConnection* RURExtExecutorContext::GetConnection() const
    {
        return GetStatement()->GetParentConnection();
    }

    IWarningListener* RURExtExecutorContext::GetWarningListener() const
    {
        VIREO_ASSERT_MSG(nullptr != m_warningListener, "%s", "m_warningListener");
        return &m_dataEngineContext->GetRowWarnings();
    }

    void RURExtExecutorContext::SetWarningListener(IWarningListener* in_warningListener)
    {
        VIREO_ASSERT_MSG(nullptr != in_warningListener, "%s", "in_warningListener");
        m_warningListener = in_warningListener;
        m_dataEngineContext->GetRowWarnings().SetTarget(in_warningListener);
    }

    void RURExtExecutorContext::SetIsCanceled(bool in_isCanceled)
    {
        m_dataEngineContext->SetIsCanceled(in_isCanceled);
    }

    void RURExtExecutorContext::SetCurrentlyMaterializingStatement(AEStatement* in_statement)
    {
        if ((nullptr != in_statement) && (nullptr != m_currentlyMaterializingStatement))
        {
            SE_THROW_INVALID_ARG("RURExt/RURExtExecutorContext");
        }
        m_currentlyMaterializingStatement = in_statement;
    }
}
}
