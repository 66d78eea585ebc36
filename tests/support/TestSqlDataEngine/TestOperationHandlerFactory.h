#ifndef VIREO_TESTS_TESTOPERATIONHANDLERFACTORY_H
#define VIREO_TESTS_TESTOPERATIONHANDLERFACTORY_H

#include <string>
#include <vector>

#include "SQLEngine/RURExt/RURExtOperationHandlerFactory.h"

namespace Vireo
{
namespace TestSqlEngine
{
    // What a handler of the harness does with an offer.
    enum class TestHandlerMode
    {
        // The factory creates no handler.
        ABSENT,
        // A handler that hears the whole offer and answers null.
        DECLINING,
        // A handler that computes the operator's rows at once into a new
        // in-memory table and answers with it.
        TAKING
    };

    // The switches of the harness's handlers and what they saw, shared by
    // the engine with every factory it makes.
    struct TestHandlerSwitches
    {
        TestHandlerMode m_pivot = TestHandlerMode::ABSENT;
        TestHandlerMode m_unpivot = TestHandlerMode::ABSENT;
        // In order: every handler asked for ("create aggregation" and the
        // like), every part of an offer a handler heard, and its answer.
        std::vector<std::string> m_recorder;
    };

    // The data store's handler factory in the engine tests: it records
    // every handler it is asked for and creates the PIVOT and UNPIVOT
    // handlers its switches ask for; every other creator answers null, as
    // the base does.
    class TestOperationHandlerFactory : public SQLEngine::RURExtOperationHandlerFactory
    {
    public:
        explicit TestOperationHandlerFactory(TestHandlerSwitches& io_switches);

        ~TestOperationHandlerFactory() override;

        Support::AutoPtr<SQLEngine::IAggregationHandler> CreateAggregationHandler(
            const Support::SharedPtr<SQLEngine::RURExtResultSet>& in_table) override;
        Support::AutoPtr<SQLEngine::IBooleanExprHandler> CreateFilterHandler(
            const Support::SharedPtr<SQLEngine::RURExtResultSet>& in_table) override;
        Support::AutoPtr<SQLEngine::IJoinHandler> CreateJoinHandler(
            const Support::SharedPtr<SQLEngine::RURExtResultSet>& in_left,
            const Support::SharedPtr<SQLEngine::RURExtResultSet>& in_right,
            SQLEngine::AEJoinType in_joinType) override;
        Support::AutoPtr<SQLEngine::IUnionHandler> CreateUnionHandler() override;
        Support::AutoPtr<SQLEngine::IUnpivotHandler> CreateUnpivotHandler(
            const Support::SharedPtr<SQLEngine::RURExtResultSet>& in_table) override;
        Support::AutoPtr<SQLEngine::IExceptHandler> CreateExceptHandler() override;
        Support::AutoPtr<SQLEngine::IIntersectHandler> CreateIntersectHandler() override;
        Support::AutoPtr<SQLEngine::IProjectionHandler> CreateProjectionHandler(
            const Support::SharedPtr<SQLEngine::RURExtResultSet>& in_table) override;
        Support::AutoPtr<SQLEngine::IProjectionHandler> CreateProjectionHandler() override;
        Support::AutoPtr<SQLEngine::IPivotHandler> CreatePivotHandler(
            const Support::SharedPtr<SQLEngine::RURExtResultSet>& in_table) override;
        Support::AutoPtr<SQLEngine::IDistinctHandler> CreateDistinctHandler() override;
        Support::AutoPtr<SQLEngine::INativeQueryHandler> CreateNativeQueryHandler() override;
        Support::AutoPtr<SQLEngine::ITopHandler> CreateTopHandler(
            const Support::SharedPtr<SQLEngine::RURExtResultSet>& in_table) override;
        Support::AutoPtr<SQLEngine::ISortHandler> CreateSortHandler(
            const Support::SharedPtr<SQLEngine::RURExtResultSet>& in_table) override;

    private:
        TestHandlerSwitches& m_switches;
    };
}
}

#endif
