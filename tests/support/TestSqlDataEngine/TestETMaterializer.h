#ifndef VIREO_TESTS_TESTETMATERIALIZER_H
#define VIREO_TESTS_TESTETMATERIALIZER_H

#include <map>
#include <vector>

#include "SQLEngine/Executor/Materializer/ETMaterializer.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEAggregate;
    class AEBooleanExpr;
    class AEDistinct;
    class AEValueExpr;
    class AENamedRelationalExpr;
    class AERelationalExpr;
    class AETable;
    class AEValueList;
    class ETTable;
    class ETBooleanExpr;
    class ETMemoryManager;
    class ETRelationalExpr;
}

namespace TestSqlEngine
{
    // The engine tests' materializer, taught the shapes of the algebraic
    // trees that the execution-tree issues can run so far:
    // - a query, into ETQuery with a memory manager without consumers;
    // - a table, into ETTable;
    // - a filter whose condition compares a column with a literal or a
    //   parameter (INTEGER or character columns; NULL is UNKNOWN), into
    //   ETSelect over a TestETBoolean; a parameter is read from its slot at
    //   every evaluation;
    // - a projection of columns, into ETProject over ETColumnRefs;
    // - a column, into an ETColumnRef of the relation materialized for its
    //   table;
    // - INSERT from one VALUES row (a TestValuesRow over its values: the
    //   insertion table of one row, or a table constructor) or from
    //   a query, with or without a column list, into ETInsert; INSERT ...
    //   DEFAULT VALUES into ETInsertDefaults; searched UPDATE, upsert and
    //   DELETE into ETSearchedUpdate and ETSearchedDelete, a statement
    //   without WHERE getting ETBooleanTrue. The target's column
    //   descriptions are a list over the store's own columns, which the
    //   store's table keeps alive;
    // - a literal (an integer as a 4-byte INTEGER, a character one as its
    //   UTF-8 text) into a TestETConstant, DEFAULT into
    //   ETDefault, and a parameter marker into a value over its slot that
    //   delivers the bound bytes (or the DEFAULT mark); in a select list,
    //   a literal or marker (named by a rename or not) is the engine's own
    //   literal or ETParameter node (TestETMaterializerLiterals.cpp);
    // - DISTINCT into ETDistinctMove over an ETSort on every column, and
    //   GROUP BY of columns with COUNT(*), SUM and AVG into
    //   ETHashAggregation over the grouping columns, those aggregates
    //   without GROUP BY into a scalar ETAggregation, each aggregate a hash
    //   aggregate in its wrapper (VAR and VAR_POP too), and a GROUP BY with
    //   aggregates over distinct values into a grouped ETAggregation over the
    //   table sorted on the grouping columns; the columns above it read from
    //   it (TestETMaterializerAggregation.cpp);
    // - a numeric scalar function into its function node
    //   (TestETMaterializerScalarFns.cpp).
    // Any other shape raises std::logic_error naming it. As the engine's
    // materializer does, it gives every parameter marker of the statement its
    // slot in the statement's parameter-slot map (GetParameterDatas).
    class TestETMaterializer : public SQLEngine::ETMaterializer
    {
    public:
        // Each statement materialized is appended to *io_materialized when
        // given, which so counts the calls.
        explicit TestETMaterializer(SQLEngine::RURExtExecutorContext* in_context,
                                    std::vector<const SQLEngine::AEStatement*>* io_materialized = nullptr);

        ~TestETMaterializer() override;

    protected:
        Support::SharedPtr<SQLEngine::ETStatement> DoMaterialize(SQLEngine::AEStatement* in_aet) override;
        Support::SharedPtr<SQLEngine::ETValueExpr> DoMaterializeValueExpr(SQLEngine::AEValueExpr* in_node) override;

    private:
        Support::SharedPtr<SQLEngine::ETStatement> MaterializeRowCountStatement(SQLEngine::AEStatement& in_statement);
        Support::SharedPtr<SQLEngine::ETStatement> MaterializeInsert(SQLEngine::AEStatement& in_statement);
        Support::SharedPtr<SQLEngine::ETStatement> MaterializeUpdate(SQLEngine::AEStatement& in_statement);
        Support::AutoPtr<SQLEngine::ETTable> MaterializeTable(SQLEngine::AETable& in_table);
        Support::AutoPtr<SQLEngine::ETRelationalExpr> MaterializeValuesRow(SQLEngine::AEValueList& in_row);
        Support::AutoPtr<SQLEngine::ETBooleanExpr> MaterializeWhere(SQLEngine::AEBooleanExpr& in_condition);
        Support::AutoPtr<SQLEngine::ETMemoryManager> MakeMemoryManager();
        Support::AutoPtr<SQLEngine::ETRelationalExpr> MaterializeRelation(SQLEngine::AERelationalExpr& in_relation);
        Support::AutoPtr<SQLEngine::ETBooleanExpr> MaterializeCondition(SQLEngine::AEBooleanExpr& in_condition);
        Support::AutoPtr<SQLEngine::ETRelationalExpr> MaterializeAggregationShape(SQLEngine::AERelationalExpr& in_relation);
        Support::AutoPtr<SQLEngine::ETRelationalExpr> MaterializeDistinct(SQLEngine::AEDistinct& in_distinct);
        Support::AutoPtr<SQLEngine::ETRelationalExpr> MaterializeSortGrouping(SQLEngine::AEAggregate& in_aggregate);
        Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeAggregationValue(SQLEngine::AEValueExpr& in_node);

        std::vector<const SQLEngine::AEStatement*>* m_materialized;
        // The statement being materialized, whose slots parameters read.
        SQLEngine::AEStatement* m_statement = nullptr;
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
