#ifndef VIREO_TESTS_TESTETMATERIALIZER_H
#define VIREO_TESTS_TESTETMATERIALIZER_H

#include <map>

#include "SQLEngine/Executor/Materializer/ETMaterializer.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEBooleanExpr;
    class AEDistinct;
    class AEValueExpr;
    class AENamedRelationalExpr;
    class AERelationalExpr;
    class ETBooleanExpr;
    class ETRelationalExpr;
}

namespace TestSqlEngine
{
    // The engine tests' materializer, taught the shapes of the algebraic
    // trees that the execution-tree issues can run so far:
    // - a query, into ETQuery with a memory manager without consumers;
    // - a table, into ETTable;
    // - a filter whose condition compares a column with a literal (INTEGER
    //   or character columns; NULL is UNKNOWN), into ETSelect over a
    //   TestETBoolean;
    // - a projection of columns, into ETProject over ETColumnRefs;
    // - a column, into an ETColumnRef of the relation materialized for its
    //   table;
    // - DISTINCT into ETDistinctMove over an ETSort on every column, and
    //   GROUP BY of columns with COUNT(*) into ETHashAggregation over the
    //   grouping columns, the columns above it read from it
    //   (TestETMaterializerAggregation.cpp).
    // Any other shape raises std::logic_error naming it.
    class TestETMaterializer : public SQLEngine::ETMaterializer
    {
    public:
        explicit TestETMaterializer(SQLEngine::RURExtExecutorContext* in_context);

        ~TestETMaterializer() override;

    protected:
        Support::SharedPtr<SQLEngine::ETStatement> DoMaterialize(SQLEngine::AEStatement* in_aet) override;
        Support::SharedPtr<SQLEngine::ETValueExpr> DoMaterializeValueExpr(SQLEngine::AEValueExpr* in_node) override;

    private:
        Support::AutoPtr<SQLEngine::ETRelationalExpr> MaterializeRelation(SQLEngine::AERelationalExpr& in_relation);
        Support::AutoPtr<SQLEngine::ETBooleanExpr> MaterializeCondition(SQLEngine::AEBooleanExpr& in_condition);
        Support::AutoPtr<SQLEngine::ETRelationalExpr> MaterializeAggregationShape(SQLEngine::AERelationalExpr& in_relation);
        Support::AutoPtr<SQLEngine::ETRelationalExpr> MaterializeDistinct(SQLEngine::AEDistinct& in_distinct);
        Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeAggregationValue(SQLEngine::AEValueExpr& in_node);

        // The execution relation of each algebraic table materialized, for
        // the columns that read it.
        std::map<const SQLEngine::AENamedRelationalExpr*, SQLEngine::ETRelationalExpr*> m_relations;
        // The execution form of each aggregation and distinct, for the
        // proxy columns that read it.
        std::map<const SQLEngine::AERelationalExpr*, SQLEngine::ETRelationalExpr*> m_aggregations;
    };
}
}

#endif
