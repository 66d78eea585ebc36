#ifndef VIREO_TESTS_TESTETMATERIALIZERCOMPARING_H
#define VIREO_TESTS_TESTETMATERIALIZERCOMPARING_H

#include "support/TestSqlDataEngine/TestETMaterializer.h"

namespace Vireo
{
namespace TestSqlEngine
{
    // The harness materializer (building mode) with the engine's own
    // comparison materializer behind slots 5, 7 and 12: the operands are
    // built by the harness, the comparisons, IN and ANY/ALL nodes by the
    // engine, also inside the harness's filters.
    class TestETMaterializerComparing : public TestETMaterializer
    {
    public:
        explicit TestETMaterializerComparing(SQLEngine::RURExtExecutorContext* in_context);

        Support::AutoPtr<SQLEngine::ETBooleanExpr> MaterializeComparison(SQLEngine::AEComparison* in_node) override;
        Support::AutoPtr<SQLEngine::ETBooleanExpr> MaterializeInPredicate(SQLEngine::AEInPredicate* in_node) override;
        Support::AutoPtr<SQLEngine::ETBooleanExpr> MaterializeQuantifiedComparison(
            SQLEngine::AEQuantifiedComparison* in_node) override;
    };
}
}

#endif
