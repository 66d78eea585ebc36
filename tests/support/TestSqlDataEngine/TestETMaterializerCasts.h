#ifndef VIREO_TESTS_TESTETMATERIALIZERCASTS_H
#define VIREO_TESTS_TESTETMATERIALIZERCASTS_H

#include <functional>

#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEBooleanExpr;
    class AEValueExpr;
    class ETBooleanExpr;
    class ETMaterializer;
    class ETValueExpr;
}

namespace TestSqlEngine
{
    // The test materializer's conversions and CASE forms, as the
    // materializer builds them: CAST and CONVERT through the conversion
    // factory, searched and simple CASE with every THEN and ELSE value in
    // the CASE's type and every WHEN value in its clause's comparison type
    // (+ over character operands is the arithmetic shape's). Literal
    // operands are the literal factory's nodes of their own type, so that a
    // CAST of a literal is cached; a NULL is an ETNull. A select-list rename
    // of such a node gives the node's value. Null for any other node.
    struct TestETMaterializerCasts
    {
        typedef std::function<Support::AutoPtr<SQLEngine::ETBooleanExpr>(SQLEngine::AEBooleanExpr&)> ConditionBuilder;

        static Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeValue(SQLEngine::ETMaterializer& in_materializer,
                                                                           SQLEngine::AEValueExpr& in_node,
                                                                           const ConditionBuilder& in_condition);
    };
}
}

#endif
