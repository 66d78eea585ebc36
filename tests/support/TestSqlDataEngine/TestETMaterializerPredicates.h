#ifndef VIREO_TESTS_TESTETMATERIALIZERPREDICATES_H
#define VIREO_TESTS_TESTETMATERIALIZERPREDICATES_H

#include <functional>

#include "Support/AutoPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEBooleanExpr;
    class ETBooleanExpr;
    class ETMaterializer;
}

namespace TestSqlEngine
{
    // The test materializer's NOT, OR, IS NULL of one value and LIKE into
    // ETNot, ETOr, ETNullPredicate and ETLikePredicate, the inner conditions
    // through the condition step, with the data engine's
    // empty-string-is-NULL setting; LIKE operands converted to the
    // predicate's type where theirs is another. Any other condition gives
    // an empty holder, for the other shapes.
    struct TestETMaterializerPredicates
    {
        typedef std::function<Support::AutoPtr<SQLEngine::ETBooleanExpr>(SQLEngine::AEBooleanExpr&)> ConditionStep;

        static Support::AutoPtr<SQLEngine::ETBooleanExpr> MaterializeCondition(
            SQLEngine::ETMaterializer& in_materializer, SQLEngine::AEBooleanExpr& in_condition,
            const ConditionStep& in_conditionStep);
    };
}
}

#endif
