#ifndef VIREO_TESTS_TESTETMATERIALIZERUNPIVOT_H
#define VIREO_TESTS_TESTETMATERIALIZERUNPIVOT_H

#include <functional>
#include <map>

#include "Support/AutoPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AENamedRelationalExpr;
    class AERelationalExpr;
    class ETMaterializer;
    class ETRelationalExpr;
}

namespace TestSqlEngine
{
    // The test materializer's UNPIVOT shape: ETUnpivot (INCLUDE NULLS) or
    // ETUnpivotNoNull over the operand, one group per IN entry over the
    // entry's operand column numbers, with its aliases (the test
    // materializer's values) or the entry's column names joined by "_".
    struct TestETMaterializerUnpivot
    {
        typedef std::function<Support::AutoPtr<SQLEngine::ETRelationalExpr>(SQLEngine::AERelationalExpr&)>
            RelationStep;

        // in_relations learns the UNPIVOT, for the columns read above it.
        static Support::AutoPtr<SQLEngine::ETRelationalExpr> MaterializeUnpivot(
            SQLEngine::ETMaterializer& in_materializer, SQLEngine::AERelationalExpr& in_unpivot,
            const RelationStep& in_relationStep,
            std::map<const SQLEngine::AENamedRelationalExpr*, SQLEngine::ETRelationalExpr*>& io_relations);
    };
}
}

#endif
