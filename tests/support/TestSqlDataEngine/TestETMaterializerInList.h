#ifndef VIREO_TESTS_TESTETMATERIALIZERINLIST_H
#define VIREO_TESTS_TESTETMATERIALIZERINLIST_H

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
    // The test materializer's IN over a value list, for an INTEGER value and
    // items that are integer literals, INTEGER columns or NULL: with an
    // equality functor from the data engine's functor factory it becomes
    // ETInVLPredicate over it; without one, the OR chain of the comparison
    // factory's equalities, in item order. Any other condition gives an
    // empty holder, for the other shapes.
    struct TestETMaterializerInList
    {
        static Support::AutoPtr<SQLEngine::ETBooleanExpr> MaterializeCondition(
            SQLEngine::ETMaterializer& in_materializer, SQLEngine::AEBooleanExpr& in_condition);
    };
}
}

#endif
