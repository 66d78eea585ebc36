#ifndef VIREO_TESTS_TESTETMATERIALIZERSUBQUERYPREDICATES_H
#define VIREO_TESTS_TESTETMATERIALIZERSUBQUERYPREDICATES_H

#include <functional>

#include "Support/AutoPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEBooleanExpr;
    class AERelationalExpr;
    class ETBooleanExpr;
    class ETMaterializer;
    class ETRelationalExpr;
}

namespace TestSqlEngine
{
    // The test materializer's subquery predicates: a comparison with ANY or
    // ALL, and IN, of one value against a subquery whose column has the
    // predicate's type, into the node the engine's comparison factory
    // builds, with the data engine's functor factory and its
    // empty-string-is-NULL setting. Any other condition gives an empty
    // holder, for the other shapes.
    struct TestETMaterializerSubqueryPredicates
    {
        typedef std::function<Support::AutoPtr<SQLEngine::ETRelationalExpr>(SQLEngine::AERelationalExpr&)>
            RelationStep;

        static Support::AutoPtr<SQLEngine::ETBooleanExpr> MaterializeCondition(
            SQLEngine::ETMaterializer& in_materializer, SQLEngine::AEBooleanExpr& in_condition,
            const RelationStep& in_relationStep);
    };
}
}

#endif
