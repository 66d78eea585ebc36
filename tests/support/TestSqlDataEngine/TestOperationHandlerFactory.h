#ifndef VIREO_TESTS_TESTOPERATIONHANDLERFACTORY_H
#define VIREO_TESTS_TESTOPERATIONHANDLERFACTORY_H

#include <set>
#include <string>
#include <vector>

#include "SQLEngine/RURExt/RURExtOperationHandlerFactory.h"
#include "support/TestSqlDataEngine/TestRowTable.h"

namespace Vireo
{
namespace TestSqlEngine
{
    // What a PIVOT or UNPIVOT handler of the harness does with an offer.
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

    // The other kinds of handler the harness store has.
    enum class TestHandlerKind
    {
        AGGREGATION,
        FILTER,
        JOIN,
        PROJECTION,
        TOP,
        SORT,
        DISTINCT,
        UNION,
        EXCEPT,
        INTERSECT,
        NATIVE_QUERY
    };

    // Every kind, in the order above.
    const std::vector<TestHandlerKind>& AllTestHandlerKinds();

    // "aggregation", "filter", "join", "projection", "top", "sort",
    // "distinct", "union", "except", "intersect", "native".
    const char* TestHandlerKindName(TestHandlerKind in_kind);

    // The switches of the harness's handlers and what they saw, shared by
    // the engine with every factory it makes.
    struct TestHandlerSwitches
    {
        TestHandlerMode m_pivot = TestHandlerMode::ABSENT;
        TestHandlerMode m_unpivot = TestHandlerMode::ABSENT;
        // The kinds whose handlers take what they can; the factory creates
        // none of the others.
        std::set<TestHandlerKind> m_taking;
        // Kinds whose next offer raises SESqlEngineException
        // (DIAG_GENERAL_ERROR, "PassdownFailed"), once.
        std::set<TestHandlerKind> m_failOnce;
        // The rows a pass-through query is answered with; none refuses it.
        RowTablePtr m_nativeResult;
        // In order: every handler asked for ("create aggregation" and the
        // like), every part of an offer a handler heard, and its answer:
        // "<kind>(<tables>) <what> -> <answer>", and "<kind>(<tables>)
        // result <n> rows" when a handler gives its table.
        std::vector<std::string> m_recorder;
        // Every count SetParameterSetCount was told.
        std::vector<vireo_uint32> m_parameterSetCounts;
    };

    // The data store's handler factory in the engine tests. It records every
    // handler it is asked for and creates those its switches ask for, each
    // computing its result at once into a new in-memory table over the
    // harness's tables with rows (TestRowTable); over a table without rows it
    // creates none. The handlers of the taking kinds take:
    // - filters and join conditions: a column compared with a literal of its
    //   type or with another column, IN lists of literals, IS [NOT] NULL
    //   (a join: those over the columns of its inputs, TRUE, and ANDs of
    //   those, for every join type);
    // - projections: columns, literals and products of integer columns and
    //   literals (a sum is refused, so its columns are offered);
    // - aggregations: grouping columns, COUNT(*), and COUNT, SUM, MIN, MAX
    //   of a column, with DISTINCT;
    // - TOP and SKIP TOP with fixed counts (not PERCENT), sorts by columns
    //   (NULL first), DISTINCT, and UNION, EXCEPT, INTERSECT with or
    //   without ALL of inputs with the same column types.
    // A joined table resolves the columns of both its inputs.
    class TestOperationHandlerFactory : public SQLEngine::RURExtOperationHandlerFactory
    {
    public:
        explicit TestOperationHandlerFactory(TestHandlerSwitches& io_switches);

        ~TestOperationHandlerFactory() override;

        void SetParameterSetCount(vireo_uint32 in_count) override;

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
        // Records the request; whether the kind takes.
        bool IsTaking(TestHandlerKind in_kind, const char* in_request);

        TestHandlerSwitches& m_switches;
    };
}
}

#endif
