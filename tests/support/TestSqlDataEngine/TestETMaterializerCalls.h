#ifndef VIREO_TESTS_TESTETMATERIALIZERCALLS_H
#define VIREO_TESTS_TESTETMATERIALIZERCALLS_H

#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEStatement;
    class ETMaterializer;
    class ETStatement;
}

namespace TestSqlEngine
{
    // The test materializer's CALL shape: a procedure call into an
    // ETProcedureCall over an ETProcedure, its arguments materialized as
    // they stand (the test materializer's values; no conversion to the
    // expected argument types).
    struct TestETMaterializerCalls
    {
        static Support::SharedPtr<SQLEngine::ETStatement> MaterializeCall(SQLEngine::ETMaterializer& in_materializer,
                                                                          SQLEngine::AEStatement& in_call);
    };
}
}

#endif
