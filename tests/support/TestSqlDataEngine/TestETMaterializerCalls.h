#ifndef VIREO_TESTS_TESTETMATERIALIZERCALLS_H
#define VIREO_TESTS_TESTETMATERIALIZERCALLS_H

#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AERelationalExpr;
    class AEStatement;
    class ETRelationalExpr;
    class ETMaterializer;
    class ETStatement;
}

namespace TestSqlEngine
{
    // The test materializer's CALL shape: a procedure call into an
    // ETProcedureCall over an ETProcedure, its arguments materialized as
    // they stand (the test materializer's values; no conversion to the
    // expected argument types).
    // And the pass-through shape: an ETNativeRelationalExpr over its
    // parameters, its column types offered to the store; the node is never
    // wrapped in a conversion.
    struct TestETMaterializerCalls
    {
        static Support::AutoPtr<SQLEngine::ETRelationalExpr> MaterializeNative(
            SQLEngine::ETMaterializer& in_materializer, SQLEngine::AERelationalExpr& in_native);

        static Support::SharedPtr<SQLEngine::ETStatement> MaterializeCall(SQLEngine::ETMaterializer& in_materializer,
                                                                          SQLEngine::AEStatement& in_call);
    };
}
}

#endif
