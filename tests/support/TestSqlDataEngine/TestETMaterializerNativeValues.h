#ifndef VIREO_TESTS_TESTETMATERIALIZERNATIVEVALUES_H
#define VIREO_TESTS_TESTETMATERIALIZERNATIVEVALUES_H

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
    // The test materializer's pass-through values: an ETNativeValueExpr
    // over its PASSING values, one child per parameter type, offered the
    // statement's type; when the store delivers another type a CONVERT node
    // goes over it.
    struct TestETMaterializerNativeValues
    {
        // in_value is an AENativeValueExpr.
        static Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeNativeValue(
            SQLEngine::ETMaterializer& in_materializer, SQLEngine::AEValueExpr& in_value);
    };
}
}

#endif
