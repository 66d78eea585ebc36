#ifndef VIREO_TESTS_ETVIREOJOINPATHSTESTSUPPORT_H
#define VIREO_TESTS_ETVIREOJOINPATHSTESTSUPPORT_H

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <sql.h>

#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/Executor/ETMaterializerSqlTestSupport.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/ETTreeLog.h"
#include "SQLEngine/Executor/ETree/MemManager/ETMemoryManager.h"
#include "SQLEngine/Executor/ETree/Relational/ETMoveRequest.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/BlockJoinUnit.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/ETConditionedJoin.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/IJoinUnit.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/InMemJoinUnit.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/Partition.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/RelationWrapperJoinUnit.h"
#include "SQLEngine/Executor/ETree/Statement/ETQuery.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestDependencyRecordingMaterializer.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

// The road of the join-path tests of the default materializer: a join
// statement materialized and read, with the algorithm its conditioned join
// chose.
namespace EngineTestHelpers
{
    // l(k INTEGER) = 1, 2, 3 and m(c INTEGER) = 3, 1, 7: l.k < m.c holds for
    // the five pairs of JOIN_PATHS_LESS.
    inline void AddJoinPathsTables(Vireo::TestSqlEngine::TestSqlDataEngine& io_engine)
    {
        using namespace Vireo::TestSqlEngine;
        io_engine.AddTable(RowTablePtr(new TestRowTable("l", { TypedColumn("k", SQL_INTEGER) },
                                                        { { IntCell(1) }, { IntCell(2) }, { IntCell(3) } }, false)));
        io_engine.AddTable(RowTablePtr(new TestRowTable("m", { TypedColumn("c", SQL_INTEGER) },
                                                        { { IntCell(3) }, { IntCell(1) }, { IntCell(7) } }, false)));
    }

    inline const std::vector<std::string> JOIN_PATHS_LESS = { "1|3", "1|7", "2|3", "2|7", "3|7" };

    inline Vireo::SQLEngine::ETConditionedJoin* ConditionedJoinUnder(Vireo::SQLEngine::ETNode& in_node)
    {
        using Vireo::SQLEngine::ETConditionedJoin;
        if (ETConditionedJoin* join = dynamic_cast<ETConditionedJoin*>(&in_node))
        {
            return join;
        }
        for (vireo_uint32 i = 0; i < in_node.GetChildCount(); ++i)
        {
            if (ETConditionedJoin* join = ConditionedJoinUnder(*in_node.GetChild(i)))
            {
                return join;
            }
        }
        return nullptr;
    }

    // What a join statement gave: the tree, the algorithm of its
    // conditioned join (by the units it stands on at the first row; empty
    // without one) and the rows, sorted.
    struct JoinPathsRun
    {
        std::string m_tree;
        std::string m_algorithm;
        std::vector<std::string> m_rows;
    };

    // The algorithm by the units it stands on at the current row.
    inline std::string JoinPathsAlgorithmOf(Vireo::SQLEngine::ETConditionedJoin& in_join)
    {
        using namespace Vireo::SQLEngine;
        IJoinUnit* master = in_join.GetMasterUnit();
        IJoinUnit* slave = in_join.GetSlaveUnit();
        if ((nullptr != dynamic_cast<Partition*>(master)) && (nullptr != dynamic_cast<Partition*>(slave)))
        {
            return "hybrid hash";
        }
        if ((nullptr != dynamic_cast<BlockJoinUnit*>(master)) && (nullptr != dynamic_cast<BlockJoinUnit*>(slave)))
        {
            return "Hilbert block";
        }
        if ((nullptr != dynamic_cast<RelationWrapperJoinUnit*>(master)) &&
            (nullptr != dynamic_cast<InMemJoinUnit*>(slave)))
        {
            return "nested block";
        }
        return "other units";
    }

    // Materialized by the default materializer, with in_dependent (when
    // given) reporting a dependency on in_dependency, and read.
    inline JoinPathsRun JoinPathsRunOf(TestExecutionDoubles::ExecutionEngine& io_engine, const std::string& in_sql,
                                       const std::string& in_dependent = std::string(),
                                       const std::string& in_dependency = std::string())
    {
        using namespace Vireo::SQLEngine;
        Vireo::TestSqlEngine::TestStatementBuild build = Vireo::TestSqlEngine::BuiltAndOptimized(io_engine, in_sql);
        build.Rethrow();
        std::unique_ptr<TestExecutionDoubles::TestQueryExecutor> executor = NewMaterializingExecutor(io_engine);
        Vireo::TestSqlEngine::TestDependencyRecordingMaterializer materializer(executor->GetContext());
        materializer.m_dependentTable = in_dependent;
        for (AENamedRelationalExpr* relation : build.GetStatement()->GetReferencedNamedRelations())
        {
            Vireo::Support::vireo_wstring name;
            relation->GetTableName(name);
            if (name.IsEqual(Vireo::Support::vireo_wstring(in_dependency), false))
            {
                materializer.m_dependency = relation;
            }
            // As the result factory marks them before it materializes.
            for (AEColumn* column : relation->GetReferencedColumns())
            {
                column->GetNamedRelationalExpr()->SetDataNeeded(column->GetColumnNum(), true);
            }
        }
        Vireo::Support::SharedPtr<ETStatement> statement = materializer.Materialize(build.GetStatement());
        JoinPathsRun run;
        run.m_tree = ETTreeLog::DumpToString(statement.Get()).GetAsUTF8();
        ETQuery& query = *statement->GetAsQuery();
        query.GetMemoryManager()->Allocate();
        ETRelationalExpr& root = *query.GetRelationalExpr();
        root.Open(ETRelationalExpr::Context());
        ETConditionedJoin* join = ConditionedJoinUnder(root);
        while (root.Move(NEXT_ROW))
        {
            if ((nullptr != join) && run.m_algorithm.empty())
            {
                run.m_algorithm = JoinPathsAlgorithmOf(*join);
            }
            std::string row;
            for (vireo_uint16 i = 0; i < root.GetColumnCount(); ++i)
            {
                row += ((0 == i) ? "" : "|") + CellText(root, i);
            }
            run.m_rows.push_back(row);
        }
        root.Close();
        query.GetMemoryManager()->Free();
        std::sort(run.m_rows.begin(), run.m_rows.end());
        return run;
    }
}

#endif
