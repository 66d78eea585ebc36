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
    class AEBooleanExpr;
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
    // - a filter whose condition compares a column with a literal or a
    //   parameter (INTEGER or character columns; NULL is UNKNOWN), into
    //   ETSelect over a TestETBoolean; a parameter is read from its slot at
    //   every evaluation;
    // - a projection of columns, into ETProject over ETColumnRefs;
    // - a column, into an ETColumnRef of the relation materialized for its
    //   table.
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
        Support::AutoPtr<SQLEngine::ETRelationalExpr> MaterializeRelation(SQLEngine::AERelationalExpr& in_relation);
        Support::AutoPtr<SQLEngine::ETBooleanExpr> MaterializeCondition(SQLEngine::AEBooleanExpr& in_condition);

        std::vector<const SQLEngine::AEStatement*>* m_materialized;
        // The statement being materialized, whose slots parameters read.
        SQLEngine::AEStatement* m_statement = nullptr;
        // The execution relation of each algebraic table materialized, for
        // the columns that read it.
        std::map<const SQLEngine::AENamedRelationalExpr*, SQLEngine::ETRelationalExpr*> m_relations;
    };
}
}

#endif
