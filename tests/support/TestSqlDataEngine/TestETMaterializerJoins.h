#ifndef VIREO_TESTS_TESTETMATERIALIZERJOINS_H
#define VIREO_TESTS_TESTETMATERIALIZERJOINS_H

#include <functional>
#include <map>

#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEBooleanExpr;
    class AENamedRelationalExpr;
    class AERelationalExpr;
    class AEValueExpr;
    class ETBooleanExpr;
    class ETMaterializer;
    class ETRelationalExpr;
    class ETValueExpr;
}

namespace TestSqlEngine
{
    // The test materializer's shapes of relations that combine or make rows:
    // joins (cross, inner, left, right and full; a condition comparing two
    // columns, others as the test materializer takes them), UNION ALL (with a
    // column conversion over an input whose column types differ from the
    // union's), uncorrelated derived tables, the dummy table and VALUES
    // rows. Values: literals (any type their text converts into), NULL, a
    // renamed literal, and a column read through the outermost join below
    // the place that reads it, so that NULL-extended rows read NULL.
    struct TestETMaterializerJoins
    {
        typedef std::function<Support::AutoPtr<SQLEngine::ETRelationalExpr>(SQLEngine::AERelationalExpr&)>
            RelationStep;
        typedef std::function<Support::AutoPtr<SQLEngine::ETBooleanExpr>(SQLEngine::AEBooleanExpr&)> ConditionStep;
        typedef std::map<const SQLEngine::AENamedRelationalExpr*, SQLEngine::ETRelationalExpr*> Relations;

        // The relation of one of the shapes above; in_relations learns the
        // derived tables. Another shape raises std::logic_error naming it.
        static Support::AutoPtr<SQLEngine::ETRelationalExpr> MaterializeRelation(
            SQLEngine::ETMaterializer& in_materializer, SQLEngine::AERelationalExpr& in_relation,
            const RelationStep& in_relationStep, const ConditionStep& in_conditionStep, Relations& io_relations);

        // The value of one of the shapes above, or null for the test
        // materializer's own.
        static Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeValue(SQLEngine::ETMaterializer& in_materializer,
                                                                           SQLEngine::AEValueExpr& in_value);
    };
}
}

#endif
