#ifndef VIREO_TESTS_TESTETMATERIALIZERCALLS_H
#define VIREO_TESTS_TESTETMATERIALIZERCALLS_H

#include "Support/AutoPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AERelationalExpr;
    class AEProcedure;
    class ETRelationalExpr;
    class ETMaterializer;
}

namespace TestSqlEngine
{
    // The test materializer's procedure shape: an ETProcedure over its
    // arguments materialized as they stand (the test materializer's values;
    // no conversion to the expected argument types).
    // And the pass-through shape: an ETNativeRelationalExpr over its
    // parameters, its column types offered to the store; the node is never
    // wrapped in a conversion.
    struct TestETMaterializerCalls
    {
        static Support::AutoPtr<SQLEngine::ETRelationalExpr> MaterializeNative(
            SQLEngine::ETMaterializer& in_materializer, SQLEngine::AERelationalExpr& in_native);

        static Support::AutoPtr<SQLEngine::ETRelationalExpr> MaterializeProcedure(
            SQLEngine::ETMaterializer& in_materializer, SQLEngine::AEProcedure& in_procedure);
    };
}
}

#endif
