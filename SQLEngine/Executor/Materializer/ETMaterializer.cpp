#include "SQLEngine/Executor/Materializer/ETMaterializer.h"

#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "SQLEngine/Executor/ETree/Statement/ETStatement.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETMaterializer::ETMaterializer(RURExtExecutorContext* in_context) :
        m_executorContext(in_context), m_functorFactory(nullptr)
    {
        VIREO_ASSERT_MSG(nullptr != in_context, "%s", "in_context");
        m_functorFactory = in_context->GetDataEngineContext()->GetCustomBehaviorProvider()->GetFunctorFactory();
    }

    ETMaterializer::~ETMaterializer()
    {
    }

    RURExtExecutorContext* ETMaterializer::GetExecutorContext() const
    {
        VIREO_ASSERT_MSG(nullptr != m_executorContext, "%s", "m_executorContext");
        return m_executorContext;
    }

    RUR::IConnection* ETMaterializer::GetConnection() const
    {
        return GetExecutorContext()->GetConnection();
    }

    ILogger* ETMaterializer::GetRURLog() const
    {
        return GetExecutorContext()->GetRURLog();
    }

    IFunctorFactory* ETMaterializer::GetFunctorFactory() const
    {
        return m_functorFactory;
    }

    SharedPtr<ETStatement> ETMaterializer::Materialize(AEStatement* in_aet)
    {
        VIREO_ASSERT_MSG(nullptr != in_aet, "%s", "in_aet");
        return DoMaterialize(in_aet);
    }

    SharedPtr<ETValueExpr> ETMaterializer::MaterializeValueExpr(AEValueExpr* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        return DoMaterializeValueExpr(in_node);
    }
}
}
