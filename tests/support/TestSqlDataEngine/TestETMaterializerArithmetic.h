#ifndef VIREO_TESTS_TESTETMATERIALIZERARITHMETIC_H
#define VIREO_TESTS_TESTETMATERIALIZERARITHMETIC_H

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
    // The test materializer's arithmetic: +, -, *, / and unary minus through
    // the arithmetic factory, with the algebraic nodes' own metadata and the
    // data engine's functor factory, as the materializer will call it. A
    // numeric operand of another SQL type than a numeric result is first
    // converted to the result's type. Intervals take the factory's
    // interval rules. A select-list rename of such a node gives the node's
    // value.
    // Null for any other node.
    struct TestETMaterializerArithmetic
    {
        static Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeValue(SQLEngine::ETMaterializer& in_materializer,
                                                                           SQLEngine::AEValueExpr& in_node);
    };
}
}

#endif
