#include "SQLEngine/RURExt/RURExtOperationHandlerFactory.h"

#include "SQLEngine/RURExt/IAggregationHandler.h"
#include "SQLEngine/RURExt/IBooleanExprHandler.h"
#include "SQLEngine/RURExt/IDistinctHandler.h"
#include "SQLEngine/RURExt/IExceptHandler.h"
#include "SQLEngine/RURExt/IIntersectHandler.h"
#include "SQLEngine/RURExt/IJoinHandler.h"
#include "SQLEngine/RURExt/INativeQueryHandler.h"
#include "SQLEngine/RURExt/IPivotHandler.h"
#include "SQLEngine/RURExt/IProjectionHandler.h"
#include "SQLEngine/RURExt/ISortHandler.h"
#include "SQLEngine/RURExt/ITopHandler.h"
#include "SQLEngine/RURExt/IUnionHandler.h"
#include "SQLEngine/RURExt/IUnpivotHandler.h"
#include "SQLEngine/RURExt/RURExtResultSet.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    RURExtOperationHandlerFactory::RURExtOperationHandlerFactory() : m_parameterSetCount(1)
    {
    }

    RURExtOperationHandlerFactory::~RURExtOperationHandlerFactory()
    {
    }

    void RURExtOperationHandlerFactory::SetParameterSetCount(vireo_uint32 in_count)
    {
        VIREO_ASSERT(0 != in_count);
        m_parameterSetCount = in_count;
    }

    AutoPtr<IAggregationHandler> RURExtOperationHandlerFactory::CreateAggregationHandler(
        const SharedPtr<RURExtResultSet>&)
    {
        return AutoPtr<IAggregationHandler>();
    }

    AutoPtr<IBooleanExprHandler> RURExtOperationHandlerFactory::CreateFilterHandler(const SharedPtr<RURExtResultSet>&)
    {
        return AutoPtr<IBooleanExprHandler>();
    }

    AutoPtr<IJoinHandler> RURExtOperationHandlerFactory::CreateJoinHandler(const SharedPtr<RURExtResultSet>&,
                                                                           const SharedPtr<RURExtResultSet>&,
                                                                           AEJoinType)
    {
        return AutoPtr<IJoinHandler>();
    }

    AutoPtr<IUnionHandler> RURExtOperationHandlerFactory::CreateUnionHandler()
    {
        return AutoPtr<IUnionHandler>();
    }

    AutoPtr<IUnpivotHandler> RURExtOperationHandlerFactory::CreateUnpivotHandler(const SharedPtr<RURExtResultSet>&)
    {
        return AutoPtr<IUnpivotHandler>();
    }

    AutoPtr<IExceptHandler> RURExtOperationHandlerFactory::CreateExceptHandler()
    {
        return AutoPtr<IExceptHandler>();
    }

    AutoPtr<IIntersectHandler> RURExtOperationHandlerFactory::CreateIntersectHandler()
    {
        return AutoPtr<IIntersectHandler>();
    }

    AutoPtr<IProjectionHandler> RURExtOperationHandlerFactory::CreateProjectionHandler(
        const SharedPtr<RURExtResultSet>&)
    {
        return AutoPtr<IProjectionHandler>();
    }

    AutoPtr<IProjectionHandler> RURExtOperationHandlerFactory::CreateProjectionHandler()
    {
        return AutoPtr<IProjectionHandler>();
    }

    AutoPtr<IPivotHandler> RURExtOperationHandlerFactory::CreatePivotHandler(const SharedPtr<RURExtResultSet>&)
    {
        return AutoPtr<IPivotHandler>();
    }

    AutoPtr<IDistinctHandler> RURExtOperationHandlerFactory::CreateDistinctHandler()
    {
        return AutoPtr<IDistinctHandler>();
    }

    AutoPtr<INativeQueryHandler> RURExtOperationHandlerFactory::CreateNativeQueryHandler()
    {
        return AutoPtr<INativeQueryHandler>();
    }

    AutoPtr<ITopHandler> RURExtOperationHandlerFactory::CreateTopHandler(const SharedPtr<RURExtResultSet>&)
    {
        return AutoPtr<ITopHandler>();
    }

    AutoPtr<ISortHandler> RURExtOperationHandlerFactory::CreateSortHandler(const SharedPtr<RURExtResultSet>&)
    {
        return AutoPtr<ISortHandler>();
    }
}
}
