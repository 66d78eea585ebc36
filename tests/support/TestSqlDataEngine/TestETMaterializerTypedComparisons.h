#ifndef VIREO_TESTS_TESTETMATERIALIZERTYPEDCOMPARISONS_H
#define VIREO_TESTS_TESTETMATERIALIZERTYPEDCOMPARISONS_H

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
    // The test materializer's typed comparisons: while a Scope lives, a
    // comparison of two INTEGER operands, each a column or an integer
    // literal, becomes the engine's ETComparisonT over the typed functor of
    // its operator for int. Without a Scope (and for every other shape)
    // Materialize gives null and the materializer keeps its own test
    // condition, which the earlier tests read in their trees.
    struct TestETMaterializerTypedComparisons
    {
        class Scope
        {
        public:
            Scope();
            ~Scope();

        private:
            Scope(const Scope&) = delete;
            Scope& operator=(const Scope&) = delete;
        };

        static Support::AutoPtr<SQLEngine::ETBooleanExpr> Materialize(SQLEngine::ETMaterializer& in_materializer,
                                                                      SQLEngine::AEBooleanExpr& in_condition);
    };
}
}

#endif
