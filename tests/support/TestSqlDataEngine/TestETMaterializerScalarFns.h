#ifndef VIREO_TESTS_TESTETMATERIALIZERSCALARFNS_H
#define VIREO_TESTS_TESTETMATERIALIZERSCALARFNS_H

#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEValueExpr;
    class ETMaterializer;
    class ETValueExpr;
}

namespace TestSqlEngine
{
    // The test materializer's scalar-function calls, as the engine's
    // materializer builds them: each argument is materialized and converted
    // to the call's expected argument type when its SQL type or sign
    // differs; a built-in call (all but CONVERT and CAST) then goes through
    // ETScalarFnFactory, a call of a data-engine function becomes an
    // ETCustomFn over the function. A select-list rename of such a call
    // gives the call's value. Null for any other node.
    struct TestETMaterializerScalarFns
    {
        static Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeValue(SQLEngine::ETMaterializer& in_materializer,
                                                                           SQLEngine::AEValueExpr& in_node);
    };
}
}

#endif
