#ifndef VIREO_TESTS_TESTETMATERIALIZERCONDITIONS_H
#define VIREO_TESTS_TESTETMATERIALIZERCONDITIONS_H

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
    // The test materializer's conjunctions: AND into ETAnd, each conjunct
    // that compares a column with a literal into an ETComparison over the
    // data engine's comparison functor, when its functor factory gives one
    // (the harness's spy factory does); every other conjunct through the
    // condition step.
    struct TestETMaterializerConditions
    {
        typedef std::function<Support::AutoPtr<SQLEngine::ETBooleanExpr>(SQLEngine::AEBooleanExpr&)> ConditionStep;

        static Support::AutoPtr<SQLEngine::ETBooleanExpr> MaterializeAnd(SQLEngine::ETMaterializer& in_materializer,
                                                                         SQLEngine::AEBooleanExpr& in_condition,
                                                                         const ConditionStep& in_conditionStep);
    };
}
}

#endif
