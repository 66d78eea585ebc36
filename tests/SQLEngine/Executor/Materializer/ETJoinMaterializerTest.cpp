#include <cxxabi.h>

#include <algorithm>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>
#include <sqlext.h>

#include "RUR/IDriver.h"
#include "RUR/RURDriver.h"
#include "RUR/RURDriverPropertyKey.h"
#include "RUR/RURDriverSingleton.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Relational/AECrossJoin.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/Executor/ETree/MemManager/ETMemoryManager.h"
#include "SQLEngine/Executor/ETree/MemManager/MemScopeManager.h"
#include "SQLEngine/Executor/ETree/Relational/ETCrossJoin.h"
#include "SQLEngine/Executor/ETree/Relational/ETFullOuterJoin.h"
#include "SQLEngine/Executor/ETree/Relational/ETInnerJoin.h"
#include "SQLEngine/Executor/ETree/Relational/ETLeftOuterJoin.h"
#include "SQLEngine/Executor/ETree/Relational/ETMoveRequest.h"
#include "SQLEngine/Executor/ETree/Relational/ETProject.h"
#include "SQLEngine/Executor/ETree/Relational/ETRightOuterJoin.h"
#include "SQLEngine/Executor/ETree/Relational/ETSelect.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/ETConditionedJoin.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/IJoinUnit.h"
#include "SQLEngine/Executor/ETree/Statement/ETQuery.h"
#include "SQLEngine/Executor/ETree/Value/ETColumnRef.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/Executor/Materializer/ETJoinMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETMaterializerContext.h"
#include "SQLEngine/Executor/Materializer/ETMaterializerUtils.h"
#include "SQLEngine/Executor/Materializer/IPushDownContainer.h"
#include "SQLEngine/Executor/Materializer/IPushDownFilter.h"
#include "SQLEngine/Executor/Materializer/MemScopeTreeNode.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "Support/AttributeData.h"
#include "Support/TypedDataWrapper/RecordingWarningListener.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/SEDefs.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestETBoolean.h"
#include "support/TestSqlDataEngine/TestETMaterializer.h"
#include "support/TestSqlDataEngine/TestETMaterializerTypedComparisons.h"
#include "support/TestSqlDataEngine/TestExecutionDoubles.h"
#include "support/TestSqlDataEngine/TestJoinReference.h"
#include "support/TestSqlDataEngine/TestJoinTables.h"
#include "support/TestSqlDataEngine/TestOptimizedStatement.h"
#include "support/TestSqlDataEngine/TestScratchFiles.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using Vireo::Support::AttributeData;
using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;
using Vireo::Support::vireo_wstring;

// Joins built by the join materializer from SQL text, over operands the
// harness builds: the node and algorithm chosen per join type and
// condition, what is offered to the operands, the memory registration, and
// the rows against a plain nested-loop reference.
namespace JoinMaterializerTests
{
    std::string JmTableName(AENode* in_relation)
    {
        vireo_wstring name;
        static_cast<AETable*>(in_relation->GetAsRelationalExpr())->GetTableName(name);
        return name.GetAsUTF8();
    }

    // The harness materializer with the engine's joins. Projections send
    // their operand through the dispatch (so that joins below reach the join
    // slots), columns re-pointed at a join read it. A table named in
    // m_applying enforces every filter it is offered (under an ETSelect)
    // and reports the other tables they read as dependencies, as an index
    // seek on the outer row would; one named in m_dependent reports them
    // only. Every filter offered is listed in m_offered by table.
    class JmMaterializer : public TestETMaterializer
    {
    public:
        explicit JmMaterializer(RURExtExecutorContext* in_context) : TestETMaterializer(in_context)
        {
        }

        AutoPtr<ETRelationalExpr> MaterializeJoin(AEJoin* in_node, IPushDownContainer* in_container) override
        {
            return Joined(in_node, [&] { return ETJoinMaterializer(*this).MaterializeJoin(in_node, in_container); });
        }

        AutoPtr<ETRelationalExpr> MaterializeCrossJoin(AECrossJoin* in_node, IPushDownContainer* in_container) override
        {
            return Joined(in_node,
                          [&] { return ETJoinMaterializer(*this).MaterializeCrossJoin(*in_node, in_container); });
        }

        AutoPtr<ETRelationalExpr> MaterializeProject(AEProject* in_node, IPushDownContainer*) override
        {
            AutoPtr<ETRelationalExpr> operand = MaterializeRelationalExpr(in_node->GetOperand(), nullptr);
            AEValueList& items = *in_node->GetProjectionList();
            AutoPtr<ETValueList> list(new ETValueList());
            for (vireo_uint32 i = 0; i < items.GetChildCount(); ++i)
            {
                list->AddNode(MaterializeValueExpr(items.GetValueExpr(i)));
            }
            return AutoPtr<ETRelationalExpr>(new ETProject(std::move(operand), std::move(list), items));
        }

        AutoPtr<ETRelationalExpr> MaterializeTable(AETable* in_node, IPushDownContainer* in_container) override
        {
            AutoPtr<ETRelationalExpr> table = TestETMaterializer::MaterializeTable(in_node, in_container);
            const std::string name = JmTableName(in_node);
            if (nullptr == in_container)
            {
                return table;
            }
            for (IPushDownFilter* filter : in_container->GetFilters())
            {
                m_offered[name].push_back(filter->GetFilter()->GetLogString().GetAsUTF8());
                const bool applies = (0 != m_applying.count(name));
                if (!applies && (0 == m_dependent.count(name)))
                {
                    continue;
                }
                if (applies)
                {
                    AutoPtr<ETBooleanExpr> condition = MaterializeBooleanExpr(filter->GetFilter());
                    table = AutoPtr<ETRelationalExpr>(new ETSelect(std::move(table), std::move(condition)));
                    filter->SetIsPushedDown();
                }
                for (AETreeWalker walker(filter->GetFilter()); walker.HasMore();)
                {
                    AENode* node = walker.GetNext();
                    if ((AE_NT_VX_COLUMN == node->GetNodeType()) &&
                        (node->GetAsValueExpr()->GetAsColumn()->GetNamedRelationalExpr() != in_node))
                    {
                        in_container->AddSubtreeDependency(node->GetAsValueExpr()->GetAsColumn()->GetNamedRelationalExpr());
                    }
                }
            }
            return table;
        }

        // An equality of two columns of different integer types: both read
        // in the type they are compared in, as BIGINT.
        AutoPtr<ETBooleanExpr> MaterializeComparison(AEComparison* in_node) override
        {
            AEValueExpr* left = in_node->GetLeftOperand()->GetValueExpr(0);
            AEValueExpr* right = in_node->GetRightOperand()->GetValueExpr(0);
            const Vireo::Support::SqlTypeMetadata& type = *in_node->GetMetadata();
            if ((SQL_BIGINT != type.GetSqlType()) || (SE_COMP_EQ != in_node->GetComparisonOp()))
            {
                return TestETMaterializer::MaterializeComparison(in_node);
            }
            struct Sides
            {
                SharedPtr<ETValueExpr> m_values[2];
                std::unique_ptr<Vireo::Support::DataRequest> m_requests[2];
            };
            std::shared_ptr<Sides> sides(new Sides());
            AEValueExpr* operands[2] = { left, right };
            for (int i = 0; i < 2; ++i)
            {
                sides->m_values[i] = MaterializeValueExpr(operands[i]);
                ETMaterializerUtils::AddConversionNode(operands[i], type, sides->m_values[i],
                                                       GetExecutorContext()->GetWarningListener(), false,
                                                       GetConnection());
                sides->m_requests[i].reset(new Vireo::Support::DataRequest(type, true));
            }
            return AutoPtr<ETBooleanExpr>(new TestETBoolean([sides] {
                vireo_int64 values[2] = { 0, 0 };
                for (int i = 0; i < 2; ++i)
                {
                    Vireo::Support::DataRequest& request = *sides->m_requests[i];
                    request.SetOffset(0);
                    request.SetMaxSize(-1);
                    request.GetSqlData()->SetNull(false);
                    sides->m_values[i]->RetrieveData(request);
                    if (request.GetSqlData()->IsNull())
                    {
                        return ET_UNKNOWN;
                    }
                    std::memcpy(&values[i], request.GetSqlData()->GetBuffer(), sizeof(values[i]));
                }
                return (values[0] == values[1]) ? ET_TRUE : ET_FALSE;
            }));
        }

        SharedPtr<ETValueExpr> MaterializeColumn(AEColumn* in_node) override
        {
            if (nullptr != in_node->GetMaterializedRelationalExpr())
            {
                return SharedPtr<ETValueExpr>(
                    new ETColumnRef(*in_node->GetMaterializedRelationalExpr(), in_node->GetColumnNum(), false));
            }
            return TestETMaterializer::MaterializeColumn(in_node);
        }

        std::set<std::string> m_applying;
        // Tables that report the dependencies of the filters they are
        // offered but leave the filters to the join.
        std::set<std::string> m_dependent;
        // While set, each join is materialized in a memory scope of its
        // own, as one inside a correlated sub-query is.
        bool m_joinsInSubScope = false;
        std::map<std::string, std::vector<std::string>> m_offered;
        // The consumers of each such scope, as its manager counts them.
        std::vector<vireo_uint32> m_subScopeConsumers;
        // Each execution join built, by its algebraic join.
        std::map<const AENode*, ETRelationalExpr*> m_joins;

    private:
        template <typename Build>
        AutoPtr<ETRelationalExpr> Joined(AERelationalExpr* in_node, const Build& in_build)
        {
            if (m_joinsInSubScope)
            {
                GetMaterializerContext()->AddSubScope();
            }
            AutoPtr<ETRelationalExpr> join = in_build();
            if (m_joinsInSubScope)
            {
                m_subScopeConsumers.push_back(GetMaterializerContext()->GetScopeManager()->GetNumConsumer());
            }
            EXPECT_EQ(join.Get(), in_node->GetMaterializedExpr());
            m_joins[in_node] = join.Get();
            return join;
        }
    };

    std::string JmDemangled(const std::type_info& in_type)
    {
        int status = 0;
        char* name = abi::__cxa_demangle(in_type.name(), nullptr, nullptr, &status);
        std::string text = (0 == status) ? name : in_type.name();
        std::free(name);
        const size_t last = text.rfind("::");
        return (std::string::npos == last) ? text : text.substr(last + 2);
    }

    class ETJoinMaterializerTest : public ::testing::Test
    {
    protected:
        ETJoinMaterializerTest() :
            m_a(GenerateJoinRows(JoinTable::A, 7, 120, 12, 20)),
            m_b(GenerateJoinRows(JoinTable::B, 8, 150, 12)),
            m_executor(AutoPtr<AEStatements>(new AEStatements()),
                       SharedPtr<RURExtDataEngineContext>(&m_engine.GetContext()), nullptr)
        {
            m_engine.m_scripted = false;
            m_engine.AddTable(MakeJoinTable(JoinTable::A, m_a));
            m_engine.AddTable(MakeJoinTable(JoinTable::B, m_b));
            // As an execution sets it.
            m_executor.GetContext()->SetWarningListener(&m_warnings);
        }

        // The statement materialized; its materializer and build live on in
        // the fixture.
        ETQuery& Materialized(const std::string& in_sql, bool in_optimized = true)
        {
            m_build.reset(new TestStatementBuild(in_optimized ? BuiltAndOptimized(m_engine, in_sql)
                                                              : TestStatementBuild::Run(m_engine, in_sql)));
            m_build->Rethrow();
            // As the result factory marks them before it materializes.
            for (AENamedRelationalExpr* relation : m_build->GetStatement()->GetReferencedNamedRelations())
            {
                for (AEColumn* column : relation->GetReferencedColumns())
                {
                    column->GetNamedRelationalExpr()->SetDataNeeded(column->GetColumnNum(), true);
                }
            }
            m_materializer.reset(new JmMaterializer(m_executor.GetContext()));
            m_materializer->m_applying = m_applying;
            m_materializer->m_dependent = m_dependent;
            m_materializer->m_joinsInSubScope = m_joinsInSubScope;
            m_statement = m_materializer->Materialize(m_build->GetStatement());
            return *m_statement->GetAsQuery();
        }

        // The only join built.
        ETRelationalExpr& Join()
        {
            EXPECT_EQ(1u, m_materializer->m_joins.size());
            return *m_materializer->m_joins.begin()->second;
        }

        // The rows of the materialized query, twice over (the second run
        // after a reset of the memory).
        std::vector<std::string> Rows(ETQuery& io_query)
        {
            std::vector<std::string> rows;
            for (int run = 0; run < 2; ++run)
            {
                io_query.GetMemoryManager()->Allocate();
                ETRelationalExpr& root = *io_query.GetRelationalExpr();
                root.Open(ETRelationalExpr::Context());
                std::vector<std::string> read = SortedJoinRows(ReadJoinRows(root));
                root.Close();
                io_query.GetMemoryManager()->Free();
                if (0 == run)
                {
                    rows = read;
                }
                else
                {
                    EXPECT_EQ(rows, read) << "second run";
                }
            }
            return rows;
        }

        // What the only join is: its node class, and for a conditioned
        // join the classes of the units its algorithm stands on at the first
        // row (a test-only lookup of the algorithm).
        std::string Kind(ETQuery& io_query)
        {
            ETRelationalExpr& join = Join();
            std::string kind = JmDemangled(typeid(join));
            ETConditionedJoin* conditioned = dynamic_cast<ETConditionedJoin*>(&join);
            if (nullptr == conditioned)
            {
                return kind;
            }
            io_query.GetMemoryManager()->Allocate();
            ETRelationalExpr& root = *io_query.GetRelationalExpr();
            root.Open(ETRelationalExpr::Context());
            if (!root.Move(ETMoveRequest(Vireo::RUR::RUR_DIR_NEXT, 1)))
            {
                root.Close();
                io_query.GetMemoryManager()->Free();
                return kind + " without rows";
            }
            IJoinUnit& master = *conditioned->GetMasterUnit();
            IJoinUnit& slave = *conditioned->GetSlaveUnit();
            const std::string units = JmDemangled(typeid(master)) + "/" + JmDemangled(typeid(slave));
            root.Close();
            io_query.GetMemoryManager()->Free();
            if (std::string::npos != units.find("artitionState"))
            {
                return kind + " hybrid hash";
            }
            if ("BlockJoinUnit/BlockJoinUnit" == units)
            {
                return kind + " Hilbert block";
            }
            if ("RelationWrapperJoinUnit/InMemJoinUnit" == units)
            {
                return kind + " nested block";
            }
            return kind + " " + units;
        }

        std::vector<std::string> Reference(AEJoinType in_type, const TestJoinPredicate& in_predicate)
        {
            return ReferenceJoin({ JoinTableColumns(JoinTable::A), m_a }, { JoinTableColumns(JoinTable::B), m_b },
                                 in_type, in_predicate, { 0, 1, 4, 5 });
        }

        std::vector<std::vector<TestCell>> m_a;
        std::vector<std::vector<TestCell>> m_b;
        EngineTestHelpers::LentDataFactory m_dataFactory;
        // Before the engine: the driver reads the swap folder when installed.
        TestScratchFiles m_scratch{ 1 };
        TestExecutionDoubles::ExecutionEngine m_engine;
        TypedDataTestFakes::RecordingWarningListener m_warnings;
        RURExtQueryExecutor m_executor;
        TestETMaterializerTypedComparisons::Scope m_typedComparisons;
        std::set<std::string> m_applying;
        std::set<std::string> m_dependent;
        bool m_joinsInSubScope = false;
        std::unique_ptr<TestStatementBuild> m_build;
        std::unique_ptr<JmMaterializer> m_materializer;
        SharedPtr<ETStatement> m_statement;
    };


    const char* const JM_SELECT = "SELECT A.id, A.k, B.id, B.k FROM A ";
    const std::string JM_HASH = "ETConditionedJoin hybrid hash";
    const std::string JM_HILBERT = "ETConditionedJoin Hilbert block";
    const std::string JM_NESTED_BLOCK = "ETConditionedJoin nested block";

    const AEJoinType JM_TYPES[] = { AE_INNER_JOIN, AE_LEFT_OUTER_JOIN, AE_RIGHT_OUTER_JOIN, AE_FULL_OUTER_JOIN };

    std::string JmJoinWord(AEJoinType in_type)
    {
        switch (in_type)
        {
            case AE_INNER_JOIN:
                return "INNER JOIN";
            case AE_LEFT_OUTER_JOIN:
                return "LEFT OUTER JOIN";
            case AE_RIGHT_OUTER_JOIN:
                return "RIGHT OUTER JOIN";
            default:
                return "FULL OUTER JOIN";
        }
    }

    // A condition and the reference predicate over (A row, B row).
    struct JmCondition
    {
        const char* m_sql;
        TestJoinPredicate m_predicate;
    };

    Vireo::SQLEngine::ETBoolean JmTruth(bool in_unknown, bool in_true)
    {
        return in_unknown ? ET_UNKNOWN : (in_true ? ET_TRUE : ET_FALSE);
    }

    const JmCondition JM_EQUI = { "A.k = B.k", EqualIntegerKeys(1, 1) };
    const JmCondition JM_NON_EQUI = { "A.k < B.k", [](const std::vector<TestCell>& in_a,
                                                      const std::vector<TestCell>& in_b) {
                                         return JmTruth(in_a[1].m_isNull || in_b[1].m_isNull,
                                                        in_a[1].m_number < in_b[1].m_number);
                                     } };
    // UNKNOWN AND FALSE is FALSE: enough for a join, which keeps TRUE only.
    const JmCondition JM_MIXED = { "A.k = B.k AND A.id < B.id", [](const std::vector<TestCell>& in_a,
                                                                   const std::vector<TestCell>& in_b) {
                                      const bool unknown = in_a[1].m_isNull || in_b[1].m_isNull;
                                      return JmTruth(unknown, in_a[1].m_number == in_b[1].m_number &&
                                                                  in_a[0].m_number < in_b[0].m_number);
                                  } };

    // Every join type over an equality, a non-equality and a mix gives the
    // reference rows with the algorithm its type and condition call for.
    TEST_F(ETJoinMaterializerTest, EachJoinTypeAndConditionGivesTheReferenceRowsWithItsAlgorithm)
    {
        struct Case
        {
            const JmCondition* m_condition;
            std::string m_innerKind;
            std::string m_outerKind;
        };
        const std::vector<Case> cases = { { &JM_EQUI, JM_HASH, JM_HASH },
                                          { &JM_NON_EQUI, JM_HILBERT, JM_NESTED_BLOCK },
                                          { &JM_MIXED, JM_HASH, JM_HASH } };
        for (const Case& c : cases)
        {
            for (AEJoinType type : JM_TYPES)
            {
                const std::string sql = JM_SELECT + JmJoinWord(type) + " B ON " + c.m_condition->m_sql;
                SCOPED_TRACE(sql);
                ETQuery& query = Materialized(sql);
                EXPECT_EQ((AE_INNER_JOIN == type) ? c.m_innerKind : c.m_outerKind, Kind(query));
                EXPECT_EQ(Reference(type, c.m_condition->m_predicate), Rows(query));
            }
        }
    }

    // A predicate that reads one side only, or both in one expression,
    // gives no key.
    TEST_F(ETJoinMaterializerTest, ConditionsWithoutKeysRunBlockWise)
    {
        const std::vector<std::pair<std::string, std::string>> cases = {
            { "A INNER JOIN B ON A.k < A.id", JM_HILBERT },
            { "A LEFT OUTER JOIN B ON A.k = 5", JM_NESTED_BLOCK },
            { "A INNER JOIN B ON A.k = B.k OR A.id = B.id", JM_HILBERT },
            { "A CROSS JOIN B", JM_HILBERT },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.first);
            EXPECT_EQ(c.second, Kind(Materialized("SELECT A.id, A.k, B.id, B.k FROM " + c.first, false)));
        }
        // A.k = 5 reads only the preserved side: offered to nobody, it stays
        // in the join's condition.
        ETQuery& query = Materialized(std::string(JM_SELECT) + "LEFT OUTER JOIN B ON A.k = 5");
        EXPECT_TRUE(m_materializer->m_offered.empty());
        EXPECT_EQ(Reference(AE_LEFT_OUTER_JOIN,
                            [](const std::vector<TestCell>& in_a, const std::vector<TestCell>&) {
                                return JmTruth(in_a[1].m_isNull, 5 == in_a[1].m_number);
                            }),
                  Rows(query));
        ETQuery& cross = Materialized(std::string(JM_SELECT) + "CROSS JOIN B");
        EXPECT_EQ(Reference(AE_INNER_JOIN, [](const std::vector<TestCell>&, const std::vector<TestCell>&) {
                      return ET_TRUE;
                  }),
                  Rows(cross));
    }

    // Which conjuncts each operand is offered, by join type: the inner
    // join's reading only A go to A, the null-supplying side gets what reads
    // it, the preserved side nothing, a full join offers none.
    TEST_F(ETJoinMaterializerTest, ConjunctsAreOfferedByJoinType)
    {
        struct Case
        {
            AEJoinType m_type;
            size_t m_toA;
            size_t m_toB;
        };
        const std::vector<Case> cases = { { AE_INNER_JOIN, 1, 2 },
                                          { AE_LEFT_OUTER_JOIN, 0, 2 },
                                          { AE_RIGHT_OUTER_JOIN, 2, 0 },
                                          { AE_FULL_OUTER_JOIN, 0, 0 } };
        for (const Case& c : cases)
        {
            const std::string sql = JM_SELECT + JmJoinWord(c.m_type) + " B ON A.k = B.k AND A.id > 3 AND B.id > 4";
            SCOPED_TRACE(sql);
            // As built: the optimizer would move the one-sided conjuncts of
            // an inner join out of it.
            ETQuery& query = Materialized(sql, false);
            EXPECT_EQ(c.m_toA, m_materializer->m_offered["A"].size());
            EXPECT_EQ(c.m_toB, m_materializer->m_offered["B"].size());
            EXPECT_EQ(JM_HASH, Kind(query));
            EXPECT_EQ(Reference(c.m_type,
                                [](const std::vector<TestCell>& in_a, const std::vector<TestCell>& in_b) {
                                    return JmTruth(in_a[1].m_isNull || in_b[1].m_isNull,
                                                   (in_a[1].m_number == in_b[1].m_number) &&
                                                       (in_a[0].m_number > 3) && (in_b[0].m_number > 4));
                                }),
                      Rows(query));
        }
    }

    // Nested loops: an inner operand that reads the outer row, handled
    // conjuncts or none (the loop re-reads it per outer row), and a join
    // whose every conjunct an operand applied.
    TEST_F(ETJoinMaterializerTest, NestedLoopsServeDependentOperandsAndAppliedConditions)
    {
        struct Case
        {
            std::set<std::string> m_applying;
            std::set<std::string> m_dependent;
            AEJoinType m_type;
            const char* m_condition;
            std::string m_kind;
            TestJoinPredicate m_predicate;
        };
        const TestJoinPredicate bK3 = [](const std::vector<TestCell>&, const std::vector<TestCell>& in_b) {
            return JmTruth(in_b[1].m_isNull, 3 == in_b[1].m_number);
        };
        const TestJoinPredicate aK3 = [](const std::vector<TestCell>& in_a, const std::vector<TestCell>&) {
            return JmTruth(in_a[1].m_isNull, 3 == in_a[1].m_number);
        };
        const std::vector<Case> cases = {
            // Applied inside B as a seek on A's row: nothing is left.
            { { "B" }, {}, AE_INNER_JOIN, "A.k = B.k", "ETCrossJoin", JM_EQUI.m_predicate },
            { { "B" }, {}, AE_LEFT_OUTER_JOIN, "A.k = B.k AND A.id < B.id", "ETLeftOuterJoin",
              JM_MIXED.m_predicate },
            // B reads A's row but applies nothing: every conjunct stays.
            { {}, { "B" }, AE_INNER_JOIN, "A.k < B.k", "ETInnerJoin", JM_NON_EQUI.m_predicate },
            { {}, { "A" }, AE_RIGHT_OUTER_JOIN, "A.k = B.k", "ETRightOuterJoin", JM_EQUI.m_predicate },
            // No dependency, every conjunct applied.
            { { "B" }, {}, AE_LEFT_OUTER_JOIN, "B.k = 3", "ETLeftOuterJoin", bK3 },
            { { "A" }, {}, AE_RIGHT_OUTER_JOIN, "A.k = 3", "ETRightOuterJoin", aK3 },
        };
        for (const Case& c : cases)
        {
            const std::string sql = JM_SELECT + JmJoinWord(c.m_type) + " B ON " + c.m_condition;
            SCOPED_TRACE(sql);
            m_applying = c.m_applying;
            m_dependent = c.m_dependent;
            ETQuery& query = Materialized(sql, false);
            EXPECT_EQ(c.m_kind, Kind(query));
            EXPECT_TRUE(m_materializer->GetMaterializerContext()->GetRootScope().GetMemConsumers().empty());
            EXPECT_EQ(Reference(c.m_type, c.m_predicate), Rows(query));
        }
    }

    // With swap files to be encrypted no block-join file may be written:
    // the inner non-equi join and the cross join run as nested block joins,
    // with the same rows, and the folder stays empty.
    TEST_F(ETJoinMaterializerTest, EncryptedSwapFilesTurnHilbertJoinsIntoNestedBlockJoins)
    {
        Vireo::RUR::RURDriver& driver = *dynamic_cast<Vireo::RUR::RURDriver*>(Vireo::RUR::RURDriverSingleton::GetRURDriver());
        driver.SetProperty(Vireo::RUR::RUR_DRIVER_ENCRYPT_SWAP_FILE, AttributeData::MakeNewUInt32AttributeData(1));
        ETQuery& query = Materialized(std::string(JM_SELECT) + "INNER JOIN B ON " + JM_NON_EQUI.m_sql);
        EXPECT_EQ(JM_NESTED_BLOCK, Kind(query));
        const std::vector<std::string> rows = Rows(query);
        EXPECT_EQ(JM_NESTED_BLOCK, Kind(Materialized(std::string(JM_SELECT) + "CROSS JOIN B")));
        driver.SetProperty(Vireo::RUR::RUR_DRIVER_ENCRYPT_SWAP_FILE, AttributeData::MakeNewUInt32AttributeData(0));
        EXPECT_EQ(Reference(AE_INNER_JOIN, JM_NON_EQUI.m_predicate), rows);
        EXPECT_TRUE(m_scratch.NamedFiles().empty());
    }

    // Block and hash joins register with the scope open when they are
    // built, so a join inside a sub-query's scope belongs to it.
    TEST_F(ETJoinMaterializerTest, ConditionedJoinsRegisterInTheCurrentScope)
    {
        for (const char* condition : { JM_EQUI.m_sql, JM_NON_EQUI.m_sql })
        {
            SCOPED_TRACE(condition);
            Materialized(std::string(JM_SELECT) + "LEFT OUTER JOIN B ON " + condition);
            EXPECT_EQ(std::vector<IMemoryConsumer*>({ dynamic_cast<ETConditionedJoin*>(&Join()) }),
                      m_materializer->GetMaterializerContext()->GetRootScope().GetMemConsumers());
        }
        m_joinsInSubScope = true;
        Materialized(std::string(JM_SELECT) + "LEFT OUTER JOIN B ON " + JM_EQUI.m_sql);
        EXPECT_TRUE(m_materializer->GetMaterializerContext()->GetRootScope().GetMemConsumers().empty());
        EXPECT_EQ(std::vector<vireo_uint32>({ 1 }), m_materializer->m_subScopeConsumers);
    }

    // After the join the projection's columns and the condition's read the
    // join node, B's moved by A's four columns; columns inside an operand
    // keep reading it.
    TEST_F(ETJoinMaterializerTest, ColumnReferencesArePointedAtTheJoin)
    {
        ETQuery& query = Materialized(
            "SELECT A.id, D.k FROM A RIGHT OUTER JOIN (SELECT B.id, B.k FROM B WHERE B.k > 2) D ON A.k = D.k");
        ETRelationalExpr* join = &Join();
        std::vector<std::string> bound;
        for (AETreeWalker walker(m_build->GetStatement()); walker.HasMore();)
        {
            AENode* node = walker.GetNext();
            if (AE_NT_VX_COLUMN == node->GetNodeType())
            {
                AEColumn& column = *node->GetAsValueExpr()->GetAsColumn();
                vireo_wstring name;
                column.GetNamedRelationalExpr()->GetTableName(name);
                bound.push_back(name.GetAsUTF8() + std::to_string(column.GetColumnNum()) +
                                ((join == column.GetMaterializedRelationalExpr()) ? "@join" : ""));
            }
        }
        std::sort(bound.begin(), bound.end());
        EXPECT_EQ(std::vector<std::string>({ "A0@join", "A1@join", "B0", "B1", "B1", "D5@join", "D5@join" }), bound);
        std::vector<std::vector<TestCell>> d;
        for (const std::vector<TestCell>& row : m_b)
        {
            if (!row[1].m_isNull && (row[1].m_number > 2))
            {
                d.push_back({ row[0], row[1] });
            }
        }
        const std::vector<TestColumnSpec> bColumns = JoinTableColumns(JoinTable::B);
        const std::vector<TestColumnSpec> dColumns(bColumns.begin(), bColumns.begin() + 2);
        EXPECT_EQ(ReferenceJoin({ JoinTableColumns(JoinTable::A), m_a }, { dColumns, d }, AE_RIGHT_OUTER_JOIN,
                                EqualIntegerKeys(1, 1), { 0, 5 }),
                  Rows(query));
    }
}

namespace JoinMaterializerTests
{
    // Keys of two integer types: each side is converted to the type the
    // equality compares in (BIGINT) before it is hashed, the right operand
    // of a right outer join being the one whose keys come first.
    TEST_F(ETJoinMaterializerTest, KeysOfDifferentTypesMeetInTheComparisonsType)
    {
        std::vector<TestColumnSpec> cColumns = { TypedColumn("id", SQL_INTEGER), TypedColumn("k", SQL_BIGINT) };
        std::vector<std::vector<TestCell>> cRows;
        std::vector<std::vector<TestCell>> cNumbers;
        for (vireo_int32 i = 0; i < 90; ++i)
        {
            const bool isNull = (4 == i % 9);
            const vireo_int32 key = (i * 7) % 15;
            cRows.push_back({ IntCell(1000 + i), isNull ? NullCell() : TextCell(std::to_string(key)) });
            cNumbers.push_back({ IntCell(1000 + i), isNull ? NullCell() : IntCell(key) });
        }
        m_engine.AddTable(RowTablePtr(new TestRowTable("C", cColumns, cRows, false)));
        const std::vector<TestColumnSpec> cAsIntegers = { TypedColumn("id", SQL_INTEGER),
                                                          TypedColumn("k", SQL_INTEGER) };
        for (AEJoinType type : JM_TYPES)
        {
            const std::string sql = "SELECT A.id, A.k, C.id FROM A " + JmJoinWord(type) + " C ON A.k = C.k";
            SCOPED_TRACE(sql);
            ETQuery& query = Materialized(sql);
            EXPECT_EQ(JM_HASH, Kind(query));
            EXPECT_EQ(ReferenceJoin({ JoinTableColumns(JoinTable::A), m_a }, { cAsIntegers, cNumbers }, type,
                                    EqualIntegerKeys(1, 1), { 0, 1, 4 }),
                      Rows(query));
        }
    }
}
