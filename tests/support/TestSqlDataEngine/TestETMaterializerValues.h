#ifndef VIREO_TESTS_TESTETMATERIALIZERVALUES_H
#define VIREO_TESTS_TESTETMATERIALIZERVALUES_H

#include <functional>

#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AERelationalExpr;
    class AEValueExpr;
    class ETMaterializer;
    class ETRelationalExpr;
    class ETValueExpr;
}

namespace TestSqlEngine
{
    // The test materializer's scalar subqueries: an ETValueSubQuery over the
    // materialized operator, whose only column gives the value type. A
    // correlated subquery reads an outer column in its filter, which may
    // compare two INTEGER columns (NULL gives UNKNOWN); it gets a memory
    // scope of its own, which lives as long as the node.
    struct TestETMaterializerValues
    {
        typedef std::function<Support::AutoPtr<SQLEngine::ETRelationalExpr>(SQLEngine::AERelationalExpr&)>
            RelationStep;

        // in_value is an AEValueSubQuery.
        static Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeValueSubQuery(
            SQLEngine::ETMaterializer& in_materializer, SQLEngine::AEValueExpr& in_value,
            const RelationStep& in_relationStep);
    };
}
}

#endif
