#include "support/TestSqlDataEngine/TestOperationHandlerFactory.h"

#include "SQLEngine/RURExt/IAggregationHandler.h"
#include "SQLEngine/RURExt/IBooleanExprHandler.h"
#include "SQLEngine/RURExt/IDistinctHandler.h"
#include "SQLEngine/RURExt/IExceptHandler.h"
#include "SQLEngine/RURExt/IIntersectHandler.h"
#include "SQLEngine/RURExt/IJoinHandler.h"
#include "SQLEngine/RURExt/INativeQueryHandler.h"
#include "SQLEngine/RURExt/IProjectionHandler.h"
#include "SQLEngine/RURExt/ISortHandler.h"
#include "SQLEngine/RURExt/ITopHandler.h"
#include "SQLEngine/RURExt/IUnionHandler.h"
#include "SQLEngine/RURExt/RURExtResultSet.h"
#include "support/TestSqlDataEngine/TestPivotHandler.h"
#include "support/TestSqlDataEngine/TestUnpivotHandler.h"

using namespace Vireo::SQLEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;

namespace Vireo
{
namespace TestSqlEngine
{
    TestOperationHandlerFactory::TestOperationHandlerFactory(TestHandlerSwitches& io_switches) :
        m_switches(io_switches)
    {
    }

    TestOperationHandlerFactory::~TestOperationHandlerFactory()
    {
    }

    AutoPtr<IAggregationHandler> TestOperationHandlerFactory::CreateAggregationHandler(
        const SharedPtr<RURExtResultSet>&)
    {
        m_switches.m_recorder.push_back("create aggregation");
        return AutoPtr<IAggregationHandler>();
    }

    AutoPtr<IBooleanExprHandler> TestOperationHandlerFactory::CreateFilterHandler(const SharedPtr<RURExtResultSet>&)
    {
        m_switches.m_recorder.push_back("create filter");
        return AutoPtr<IBooleanExprHandler>();
    }

    AutoPtr<IJoinHandler> TestOperationHandlerFactory::CreateJoinHandler(const SharedPtr<RURExtResultSet>&,
                                                                         const SharedPtr<RURExtResultSet>&,
                                                                         AEJoinType)
    {
        m_switches.m_recorder.push_back("create join");
        return AutoPtr<IJoinHandler>();
    }

    AutoPtr<IUnionHandler> TestOperationHandlerFactory::CreateUnionHandler()
    {
        m_switches.m_recorder.push_back("create union");
        return AutoPtr<IUnionHandler>();
    }

    AutoPtr<IUnpivotHandler> TestOperationHandlerFactory::CreateUnpivotHandler(
        const SharedPtr<RURExtResultSet>& in_table)
    {
        m_switches.m_recorder.push_back("create unpivot");
        if (TestHandlerMode::ABSENT == m_switches.m_unpivot)
        {
            return AutoPtr<IUnpivotHandler>();
        }
        return AutoPtr<IUnpivotHandler>(new TestUnpivotHandler(
            in_table, TestHandlerMode::TAKING == m_switches.m_unpivot, m_switches.m_recorder));
    }

    AutoPtr<IExceptHandler> TestOperationHandlerFactory::CreateExceptHandler()
    {
        m_switches.m_recorder.push_back("create except");
        return AutoPtr<IExceptHandler>();
    }

    AutoPtr<IIntersectHandler> TestOperationHandlerFactory::CreateIntersectHandler()
    {
        m_switches.m_recorder.push_back("create intersect");
        return AutoPtr<IIntersectHandler>();
    }

    AutoPtr<IProjectionHandler> TestOperationHandlerFactory::CreateProjectionHandler(
        const SharedPtr<RURExtResultSet>&)
    {
        m_switches.m_recorder.push_back("create projection");
        return AutoPtr<IProjectionHandler>();
    }

    AutoPtr<IProjectionHandler> TestOperationHandlerFactory::CreateProjectionHandler()
    {
        m_switches.m_recorder.push_back("create projection");
        return AutoPtr<IProjectionHandler>();
    }

    AutoPtr<IPivotHandler> TestOperationHandlerFactory::CreatePivotHandler(const SharedPtr<RURExtResultSet>& in_table)
    {
        m_switches.m_recorder.push_back("create pivot");
        if (TestHandlerMode::ABSENT == m_switches.m_pivot)
        {
            return AutoPtr<IPivotHandler>();
        }
        return AutoPtr<IPivotHandler>(
            new TestPivotHandler(in_table, TestHandlerMode::TAKING == m_switches.m_pivot, m_switches.m_recorder));
    }

    AutoPtr<IDistinctHandler> TestOperationHandlerFactory::CreateDistinctHandler()
    {
        m_switches.m_recorder.push_back("create distinct");
        return AutoPtr<IDistinctHandler>();
    }

    AutoPtr<INativeQueryHandler> TestOperationHandlerFactory::CreateNativeQueryHandler()
    {
        m_switches.m_recorder.push_back("create native query");
        return AutoPtr<INativeQueryHandler>();
    }

    AutoPtr<ITopHandler> TestOperationHandlerFactory::CreateTopHandler(const SharedPtr<RURExtResultSet>&)
    {
        m_switches.m_recorder.push_back("create top");
        return AutoPtr<ITopHandler>();
    }

    AutoPtr<ISortHandler> TestOperationHandlerFactory::CreateSortHandler(const SharedPtr<RURExtResultSet>&)
    {
        m_switches.m_recorder.push_back("create sort");
        return AutoPtr<ISortHandler>();
    }
}
}
