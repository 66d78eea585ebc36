/*
 * Checks that a cloned statement tree stands on its own: no node is shared with the source, and
 * columns, proxy columns and common-table references point into the copy. The statements are built
 * by hand or from a corpus of SQL text and go through ExpectSelfContainedClone, which takes
 * snapshots of the source, clones, compares and validates once more. Further tests contrast the
 * strict validator, which refuses a reference leaving the copied tree, with the lenient one, which
 * leaves it on the source. Markers must be collected in m_markers before the check, so that the
 * source holds execution data when it is cloned.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sql.h>
#include <sqlext.h>
#include <string>
#include <vector>

#include "RUR/ExecutedSQLInfo.h"
#include "RUR/RURConnPropertyKey.h"
#include "RUR/RURReturnEscapeFlags.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AETreeLog.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Boolean/AEExistsPredicate.h"
#include "SQLEngine/AETree/Relational/AEAggregate.h"
#include "SQLEngine/AETree/Relational/AECommonTableExpr.h"
#include "SQLEngine/AETree/Relational/AECommonTableExprScope.h"
#include "SQLEngine/AETree/Relational/AENativeRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AEPivot.h"
#include "SQLEngine/AETree/Relational/AEProcedure.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Relational/AEUnpivot.h"
#include "SQLEngine/AETree/Statement/AEAlterTable.h"
#include "SQLEngine/AETree/Statement/AECloneValidator.h"
#include "SQLEngine/AETree/Statement/AECreateIndex.h"
#include "SQLEngine/AETree/Statement/AECreateTable.h"
#include "SQLEngine/AETree/Statement/AECreateTableAsSelect.h"
#include "SQLEngine/AETree/Statement/AECreateView.h"
#include "SQLEngine/AETree/Statement/AEDropIndex.h"
#include "SQLEngine/AETree/Statement/AEDropTable.h"
#include "SQLEngine/AETree/Statement/AEDropView.h"
#include "SQLEngine/AETree/Statement/AEGrant.h"
#include "SQLEngine/AETree/Statement/AEInsert.h"
#include "SQLEngine/AETree/Statement/AEInsertDefaults.h"
#include "SQLEngine/AETree/Statement/AEModifiedRows.h"
#include "SQLEngine/AETree/Statement/AEProcedureCall.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Statement/AERevoke.h"
#include "SQLEngine/AETree/Statement/AESearchedDelete.h"
#include "SQLEngine/AETree/Statement/AESearchedUpdate.h"
#include "SQLEngine/AETree/Statement/AESearchedUpsert.h"
#include "SQLEngine/AETree/Statement/AESetCatalog.h"
#include "SQLEngine/AETree/Statement/AESetSchema.h"
#include "SQLEngine/AETree/Statement/AEWithClause.h"
#include "SQLEngine/AETree/Value/AEDefault.h"
#include "SQLEngine/Executor/ETree/Value/ETParameterData.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AEPivotColumnList.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/AETree/Value/AEUnpivotGroupDefinitionList.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Parser/PSParseNode.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/TableSpecification.h"
#include "SQLEngine/SEDefs.h"
#include "SQLEngine/AETree/AEDataSourceFakes.h"
#include "SQLEngine/AETree/AERelationalFixture.h"
#include "support/TestSqlDataEngine/TestDeclaredProcedure.h"
#include "support/TestSqlDataEngine/TestNativeQuery.h"
#include "support/TestSqlDataEngine/TestStatementBuild.h"
#include "support/TestSqlDataEngine/TestStatementCorpus.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;
using EngineTestHelpers::AERelationalFixture;
using EngineTestHelpers::ExpectAssertion;
using EngineTestHelpers::ExpectInvalidArgumentAt;
using EngineTestHelpers::ExpectInvalidOperationAt;
using EngineTestHelpers::ExpectLogicErrorAt;
using EngineTestHelpers::TestNativeResultSet;
using EngineTestHelpers::TestParameterSpec;
using EngineTestHelpers::TestProcedure;

namespace
{
    typedef SharedPtr<AEValueExpr> ValuePtr;
    typedef std::function<AutoPtr<AEStatement>()> StatementMaker;

    const char* const VALIDATOR_FILE = "AETree/Statement/AECloneValidator";

    // Nodes are collected by address, so two sets can show whether two trees share a node. The
    // addresses mean something only while the tree is alive.
    std::set<const AENode*> NodesOf(AENode& in_root)
    {
        std::set<const AENode*> nodes;
        AETreeWalker walker(&in_root);
        while (walker.HasMore())
        {
            nodes.insert(walker.GetNext());
        }
        return nodes;
    }

    // Every relation's register of column references, by relation.
    std::map<const AENode*, std::vector<AEColumn*>> RegistersOf(AENode& in_root)
    {
        std::map<const AENode*, std::vector<AEColumn*>> registers;
        AETreeWalker walker(&in_root);
        while (walker.HasMore())
        {
            AENode* node = walker.GetNext();
            // The test is a range over the node type values, so it relies on the relation types
            // lying together between these two. A relation type placed outside the range would be
            // left out of the comparison.
            if ((AE_NT_RX_AGGREGATE <= node->GetNodeType()) && (node->GetNodeType() <= AE_NT_RX_UNPIVOT))
            {
                // The vector is copied, so a map taken earlier does not follow later changes of
                // the register. Comparing two maps therefore finds an added, removed or reordered
                // reference.
                registers[node] = node->GetAsRelationalExpr()->GetReferencedColumns();
            }
        }
        return registers;
    }

    // Adds builders for small statements and the clone check to the relational fixture. The state
    // of its own is m_markers, which must name markers of the statement under test and no others.
    class AECloneValidationTest : public AERelationalFixture
    {
    protected:
        // A marker with a bound NULL, so that a statement can hold its data.
        ValuePtr Marker()
        {
            ValuePtr marker = m_engine.MakeParameter();
            // The null data with length 0 is what InputOf later reads back as an empty text.
            marker->GetAsParameter()->SetInputData(nullptr, 0);
            m_markers.push_back(marker->GetAsParameter());
            return marker;
        }

        AutoPtr<AEBooleanExpr> Equals(ValuePtr in_left, ValuePtr in_right)
        {
            // Each side is wrapped in a list of one value, since a comparison works on rows.
            return AutoPtr<AEBooleanExpr>(
                new AEComparison(&m_engine.GetContext(), SE_COMP_EQ, List({ in_left }), List({ in_right })));
        }

        static DataSourceTablePtr T()
        {
            // Builds a new table description on each call. The tests address its columns by
            // position: 0 is a, the integer, and 1 is b, the text.
            return MakeDataSourceTable("t", { TypedColumn("a", SQL_INTEGER), TypedColumn("b", SQL_VARCHAR) });
        }

        static RelationPtr Rel(AERelationalExpr* in_relation)
        {
            // Takes ownership of a raw pointer, usually one just relinquished by a more derived
            // AutoPtr.
            return RelationPtr(in_relation);
        }

        AutoPtr<AEStatement> Query(AERelationalExpr* in_operation)
        {
            return AutoPtr<AEStatement>(new AEQuery(AutoPtr<AEQueryOperation>(in_operation)));
        }

        // Clones in_statement strictly and checks that the clone dumps as the
        // source does, stands on its own, carries the source's markers and
        // passes a second strict validation unchanged, and that the source
        // is as it was. Returns the number of the clone's references.
        size_t ExpectSelfContainedClone(AEStatement& in_statement)
        {
            for (AEParameter* marker : m_markers)
            {
                // Creates the execution data on the source before cloning. Without it, the later
                // check that the clone starts with no data would prove nothing.
                in_statement.GetOrCreateParameterData(marker);
            }
            // Both snapshots of the source have to be taken before Clone, or a change made by
            // cloning would already be part of them.
            const std::set<const AENode*> sourceNodes = NodesOf(in_statement);
            const auto registersBefore = RegistersOf(in_statement);
            AutoPtr<AEStatement> clone(static_cast<AEStatement*>(in_statement.Clone()));
            // Cloning must not enter the copy's columns in the registers of the source relations.
            // Such an entry would point to a node that dies with the clone.
            EXPECT_EQ(registersBefore, RegistersOf(in_statement));
            // This has to come before ExpectSameMarkers, which creates the clone's parameter data
            // while comparing.
            EXPECT_TRUE(clone->GetParameterDatas().empty());
            // The dumps compare structure and text, not identity; the pointer checks below cover
            // the links that a dump cannot show.
            EXPECT_EQ(U8(AETreeLog::DumpToString(&in_statement)), U8(AETreeLog::DumpToString(clone.Get())));
            ExpectSameMarkers(in_statement, *clone);
            const std::set<const AENode*> cloneNodes = NodesOf(*clone);
            for (const AENode* node : cloneNodes)
            {
                // A node found in both trees would have been shared instead of copied.
                EXPECT_EQ(0u, sourceNodes.count(node));
            }
            const References references = ReferencesOf(*clone);
            for (const auto& reference : references)
            {
                const AENode* target = reference.second;
                EXPECT_NE(nullptr, target);
                // A failed EXPECT does not end the function, so a null target is skipped here
                // before the code below dereferences it.
                if (nullptr == target)
                {
                    continue;
                }
                // The target itself must lie in the clone; a reference still bound to the source
                // gives a count of 0.
                EXPECT_EQ(1u, cloneNodes.count(target));
                // This reference leads to a WITH clause and not to a relation, so its origin is
                // checked by its own path. The index must also match that of the source reference,
                // or the copy could name another expression of the same clause.
                if (AE_NT_RX_COMMON_TABLE_EXPR == reference.first->GetNodeType())
                {
                    const AECommonTableExpr& cte =
                        static_cast<const AECommonTableExpr&>(*reference.first->GetAsRelationalExpr());
                    EXPECT_EQ(1u, sourceNodes.count(cte.GetCTERef().GetWithClause()->GetOrigin()));
                    EXPECT_EQ(static_cast<const AECommonTableExpr*>(cte.GetOrigin())->GetCTERef().GetIndex(),
                              cte.GetCTERef().GetIndex());
                    continue;
                }
                // The target must be the copy of a source relation, not merely some relation
                // inside the clone.
                EXPECT_EQ(1u, sourceNodes.count(target->GetAsRelationalExpr()->GetOrigin()));
                if (AE_NT_VX_COLUMN == reference.first->GetNodeType())
                {
                    // The link runs both ways: the column knows its relation, and the relation's
                    // register must list the column. Proxy columns are not looked up there.
                    const std::vector<AEColumn*>& registered = target->GetAsRelationalExpr()->GetReferencedColumns();
                    EXPECT_NE(registered.end(), std::find(registered.begin(), registered.end(), reference.first));
                }
            }
            // The loop above only sees references that exist, so the count catches one that was
            // lost or added by cloning.
            EXPECT_EQ(ReferencesOf(in_statement).size(), references.size());

            // The validation of a copy re-bound already finds every reference
            // in place.
            const auto cloneRegisters = RegistersOf(*clone);
            // Running the validator again must change nothing. A column registered a second time
            // would leave the references equal but make its register longer, which is why both are
            // compared.
            AECloneValidator(true).Validate(clone.Get());
            EXPECT_EQ(references, ReferencesOf(*clone));
            EXPECT_EQ(cloneRegisters, RegistersOf(*clone));
            return references.size();
        }

        // Each column reference, proxy column and common-table-expression
        // reference of the tree, with the relation or WITH clause it reads.
        typedef std::vector<std::pair<const AENode*, const AENode*>> References;

        static References ReferencesOf(AENode& in_root)
        {
            // The pairs are kept in walk order, so two calls on an unchanged tree give equal
            // vectors. An unbound column is recorded with a null target rather than left out,
            // which lets the caller report it.
            References references;
            AETreeWalker walker(&in_root);
            while (walker.HasMore())
            {
                AENode* node = walker.GetNext();
                switch (node->GetNodeType())
                {
                    case AE_NT_VX_COLUMN:
                        references.emplace_back(node, node->GetAsValueExpr()->GetAsColumn()->GetNamedRelationalExpr());
                        break;
                    case AE_NT_VX_PROXYCOLUMN:
                        references.emplace_back(node, node->GetAsValueExpr()->GetAsProxyColumn()->GetRelationalExpr());
                        break;
                    case AE_NT_RX_COMMON_TABLE_EXPR:
                    {
                        AECommonTableExpr& cte = static_cast<AECommonTableExpr&>(*node->GetAsRelationalExpr());
                        // The WITH clause is recorded instead of a relation, because that is what
                        // a common-table reference is bound to.
                        references.emplace_back(node, cte.GetCTERef().GetWithClause());
                        break;
                    }
                    default:
                        break;
                }
            }
            return references;
        }

        static std::vector<AEParameter*> MarkersOf(AENode& in_root)
        {
            // Walk order is what pairs a source marker with its copy in ExpectSameMarkers. The
            // pointers are not owned.
            std::vector<AEParameter*> markers;
            AETreeWalker walker(&in_root);
            while (walker.HasMore())
            {
                AENode* node = walker.GetNext();
                if (AE_NT_VX_PARAMETER == node->GetNodeType())
                {
                    markers.push_back(node->GetAsValueExpr()->GetAsParameter());
                }
            }
            return markers;
        }

        static std::string InputOf(const ETParameterData& in_data)
        {
            const char* input = reinterpret_cast<const char*>(in_data.GetInputData());
            // A std::string may not be built from a null pointer, so a bound NULL is turned into
            // an empty text.
            return (nullptr == input) ? std::string() : std::string(input, in_data.GetInputDataLength());
        }

        // The clone's markers, in walk order, are the source's: the same
        // index and type, and the same execution data from the bound values.
        static void ExpectSameMarkers(AEStatement& in_source, AEStatement& io_clone)
        {
            const std::vector<AEParameter*> source = MarkersOf(in_source);
            const std::vector<AEParameter*> copied = MarkersOf(io_clone);
            // ASSERT leaves this helper when the counts differ, so the loop can index both vectors
            // with i.
            ASSERT_EQ(source.size(), copied.size());
            for (size_t i = 0; i < source.size(); ++i)
            {
                // The markers must be separate nodes that agree in index and type.
                EXPECT_NE(source[i], copied[i]);
                EXPECT_EQ(source[i]->GetIndex(), copied[i]->GetIndex());
                EXPECT_EQ(source[i]->GetMetadata()->GetSqlType(), copied[i]->GetMetadata()->GetSqlType());
                // For the clone this call creates the data, since it started with none. Equal
                // bytes show that the bound value was carried over by the copied marker itself.
                EXPECT_EQ(InputOf(*in_source.GetOrCreateParameterData(source[i])),
                          InputOf(*io_clone.GetOrCreateParameterData(copied[i])));
            }
        }

        // Not owned: the markers belong to the statement tree. The list has to be cleared or
        // replaced before another statement is checked.
        std::vector<AEParameter*> m_markers;
    };
}

TEST_F(AECloneValidationTest, StrictClonesStandOnTheirOwn)
{
    // Both are declared outside the builders, which fill them through captured references, so they
    // live until the test ends. The parse tree has to stay because the pivot is built from
    // pointers to its nodes.
    SharedPtr<TestProcedure> procedure;
    std::unique_ptr<PSRootParseNode> pivotTree;
    const struct
    {
        const char* m_sql;
        StatementMaker m_build;
    } rows[] = {
        { "SELECT a FROM t WHERE b = 'x'",
          [&] {
              AutoPtr<AETable> t = Table(T());
              // The reference goes on naming the table after t gives up ownership; the select list
              // below is still built over it.
              AETable& table = *t;
              AutoPtr<AEBooleanExpr> condition = Equals(Column(table, 1), Text("'x'"));
              RelationPtr select(new AESelect(Rel(t.Relinquish()), std::move(condition)));
              return Query(new AEProject(std::move(select), List({ Column(table, 0) })));
          } },
        { "SELECT g FROM s GROUP BY g HAVING g > 1",
          [&] {
              AutoPtr<AETable> s = Table(Source("s", { "g", "v" }));
              AETable& table = *s;
              AutoPtr<AEValueList> grouping = List({ Column(table, 0) });
              AutoPtr<AEValueList> aggregation = List({ Column(table, 0) });
              // Taken before the list moves into the aggregate, because the proxies need the very
              // entry they stand for.
              ValuePtr entry(aggregation->GetValueExpr(0));
              AEAggregate* aggregate = new AEAggregate(Rel(s.Relinquish()), std::move(grouping),
                                                       AEAggregate::OrdinalReferenceMap(), std::move(aggregation), m_scope);
              // Ownership is taken at once, while the raw pointer stays usable for the proxies
              // until the query is complete.
              RelationPtr owned(aggregate);
              // Each call makes a new proxy for output 0 of the aggregate. HAVING and the select
              // list get one each, so two separate nodes must be re-bound to the same copied
              // aggregate.
              const auto proxy = [&] { return ValuePtr(new AEProxyColumn(entry, m_scope, aggregate, 0)); };
              AutoPtr<AEBooleanExpr> having = Equals(proxy(), Integer("1"));
              RelationPtr select(new AESelect(std::move(owned), std::move(having)));
              return Query(new AEProject(std::move(select), List({ proxy() })));
          } },
        { "WITH d AS (SELECT * FROM u), c AS (SELECT a FROM t) SELECT * FROM c",
          [&] {
              AutoPtr<AEWithClause> clause(new AEWithClause());
              // The expression d is not read by the query. It stands before c, so the reference
              // has to find its way past the first expression of the clause.
              clause->AddCommonTableExpression(AutoPtr<AENamedRelationalExpr>(Table(Source("u", { "a" }), "d").Relinquish()));
              AutoPtr<AETable> t = Table(T());
              // The list is built in its own statement before t is relinquished. Inside one call
              // the order in which arguments are evaluated is not fixed, and *t could be read
              // after t was emptied.
              AutoPtr<AEValueList> list = List({ Column(*t, 0) });
              clause->AddCommonTableExpression(AutoPtr<AENamedRelationalExpr>(
                  new AESubQuery(RelationPtr(new AEProject(Rel(t.Relinquish()), std::move(list))), W("c"), false,
                                 AE_QS_NONE)));
              // The reference is resolved while the clause is still held here; the clause moves
              // into the scope afterwards, together with the body that reads it.
              AutoPtr<AECommonTableExpr> c(new AECommonTableExpr(*clause->ResolveCommonTableExpression(W("c"), true)));
              AutoPtr<AEValueList> outer = List({ Column(*c, 0) });
              RelationPtr body(new AEProject(Rel(c.Relinquish()), std::move(outer)));
              return Query(new AECommonTableExprScope(std::move(clause), std::move(body), 1));
          } },
        { "INSERT INTO t (a) SELECT a FROM u",
          [&] {
              AutoPtr<AETable> t = Table(T());
              // The insert column reads the target and the select list reads u, so the clone has
              // to keep two relations apart when it re-binds.
              AutoPtr<AEValueList> columns = List({ Column(*t, 0) });
              AutoPtr<AETable> u = Table(Source("u", { "a" }));
              AutoPtr<AEValueList> list = List({ Column(*u, 0) });
              return AutoPtr<AEStatement>(new AEInsert(std::move(t), std::move(columns),
                                                       RelationPtr(new AEProject(Rel(u.Relinquish()), std::move(list))),
                                                       &m_engine.GetContext()));
          } },
        { "UPDATE t SET a = 1 WHERE b = 'x'",
          [&] {
              AutoPtr<AETable> t = Table(T());
              AutoPtr<AESetClauseList> set(new AESetClauseList());
              // The assigned column and the condition both read the target table, so they are
              // built before t moves into the statement.
              set->AddNode(SharedPtr<AESetClause>(new AESetClause(Ref(*t, 0), Integer("1"))));
              AutoPtr<AEBooleanExpr> condition = Equals(Column(*t, 1), Text("'x'"));
              return AutoPtr<AEStatement>(new AESearchedUpdate(std::move(t), std::move(set), std::move(condition)));
          } },
        { "UPSERT t SET a = 1 WHERE b = 'x'",
          [&] {
              AutoPtr<AETable> t = Table(T());
              AutoPtr<AESetClauseList> set(new AESetClauseList());
              // The same parts as in the UPDATE row, checked for a statement class with a Clone of
              // its own.
              set->AddNode(SharedPtr<AESetClause>(new AESetClause(Ref(*t, 0), Integer("1"))));
              AutoPtr<AEBooleanExpr> condition = Equals(Column(*t, 1), Text("'x'"));
              return AutoPtr<AEStatement>(new AESearchedUpsert(std::move(t), std::move(set), std::move(condition)));
          } },
        { "DELETE FROM t WHERE a = 1",
          [&] {
              AutoPtr<AETable> t = Table(T());
              AutoPtr<AEBooleanExpr> condition = Equals(Column(*t, 0), Integer("1"));
              return AutoPtr<AEStatement>(new AESearchedDelete(std::move(t), std::move(condition)));
          } },
        { "CREATE TABLE n AS SELECT a FROM t",
          [&] {
              AutoPtr<AETable> t = Table(T());
              // Here the column lies in the query under the statement; the new table is given by
              // name and has no reference to it.
              AutoPtr<AEValueList> list = List({ Column(*t, 0) });
              return AutoPtr<AEStatement>(new AECreateTableAsSelect(
                  W("s"), W("c"), W("n"), {}, RelationPtr(new AEProject(Rel(t.Relinquish()), std::move(list)))));
          } },
        { "CALL p(?)",
          [&] {
              const std::vector<TestParameterSpec> parameters = { { Vireo::RUR::RUR_PARAM_INPUT, 0, false, SQL_INTEGER } };
              procedure = SharedPtr<TestProcedure>(new TestProcedure("p", &parameters, TestProcedure::RESULT_SET));
              // The arguments hold a marker but no column, so this row is the one that is expected
              // to have no references.
              return AutoPtr<AEStatement>(new AEProcedureCall(AutoPtr<AEProcedure>(
                  new AEProcedure(SharedPtr<RURExtProcedure>(procedure.Get()), List({ Marker() }), false))));
          } },
        { "SELECT a FROM s4 AS q PIVOT (v FOR g IN ('a', 'b')) p WHERE id = ?",
          [&] {
              // The pivot needs parse nodes for its IN entries, so a matching text is parsed just
              // to obtain them; the rest of the tree is built by hand below.
              pivotTree = m_engine.Parse("SELECT * FROM s4 AS q PIVOT (SUM(v) FOR g IN ('a', 'b')) p");
              std::vector<PSParseNode*> entries;
              AETreeWalker* none = nullptr;
              (void)none;
              // The parse tree is searched depth first with an explicit stack.
              std::vector<PSParseNode*> pending{ pivotTree->GetRootNode() };
              while (!pending.empty())
              {
                  PSParseNode* node = pending.back();
                  pending.pop_back();
                  // Null children and leaves are skipped, as only a parent node has a non-terminal
                  // type and children to look at.
                  if ((nullptr == node) || (PS_DT_PARENT != node->GetDataType()))
                  {
                      continue;
                  }
                  if (PS_NT_PIVOT_COLUMN == node->GetNonTerminalType())
                  {
                      // The last child is popped first, so the entries are met from right to left:
                      // 'b', then 'a'. Inserting at the front restores the written order, which
                      // has to match the order of the values added below.
                      entries.insert(entries.begin(), node);
                  }
                  for (vireo_uint32 i = 0; i < node->GetChildCount(); ++i)
                  {
                      pending.push_back(node->GetChild(i));
                  }
              }
              AutoPtr<AETable> q = Table(Source("s4", { "id", "g", "v" }), "q");
              // In s4 column 2 is v, the value that is pivoted, and column 1 is g, the column the
              // IN entries are compared with.
              AutoPtr<AEValueList> items = List({ Column(*q, 2) });
              AutoPtr<AEValueList> references = List({ Column(*q, 1) });
              AutoPtr<AEPivotColumnList> values(new AEPivotColumnList());
              values->AddNode(SharedPtr<AEPivotColumn>(new AEPivotColumn(SharedPtr<AEValueList>(List({ Text("'a'") }).Relinquish()))));
              values->AddNode(SharedPtr<AEPivotColumn>(new AEPivotColumn(SharedPtr<AEValueList>(List({ Text("'b'") }).Relinquish()))));
              AEPivot* pivot = new AEPivot(m_scope, AutoPtr<AENamedRelationalExpr>(q.Relinquish()), std::move(items),
                                           std::move(references), std::move(values), entries, W("p"),
                                           m_engine.GetContext());
              RelationPtr owned(pivot);
              // The condition and the select list read the pivot's own output columns, not those
              // of s4, so the copies must be bound to the copied pivot.
              AutoPtr<AEBooleanExpr> condition = Equals(Column(*pivot, 0), Marker());
              RelationPtr select(new AESelect(std::move(owned), std::move(condition)));
              return Query(new AEProject(std::move(select), List({ Column(*pivot, 1) })));
          } },
        { "SELECT v FROM t4 UNPIVOT (v FOR n IN (a, b)) w WHERE id = ?",
          [&] {
              AutoPtr<AETable> t4 = Table(Source("t4", { "id", "a", "b" }));
              AutoPtr<AEUnpivotGroupDefinitionList> entries(new AEUnpivotGroupDefinitionList());
              // Columns 1 and 2 are a and b; column 0, the id, takes no part in the groups. Each
              // group has one column and no list of names.
              for (vireo_uint16 column = 1; column < 3; ++column)
              {
                  entries->AddNode(SharedPtr<AEUnpivotGroupDefinition>(
                      new AEUnpivotGroupDefinition(List({ Column(*t4, column) }), AutoPtr<AEValueList>())));
              }
              AEUnpivot* unpivot =
                  new AEUnpivot(Rel(t4.Relinquish()), { W("v") }, { W("n") }, std::move(entries),
                                *m_engine.GetContext().GetCustomBehaviorProvider()->GetCoercionHandler(), false, W("w"));
              RelationPtr owned(unpivot);
              // As with the pivot, the outer columns read the output of the unpivot itself, while
              // its groups read t4 beneath it.
              AutoPtr<AEBooleanExpr> condition = Equals(Column(*unpivot, 0), Marker());
              RelationPtr select(new AESelect(std::move(owned), std::move(condition)));
              return Query(new AEProject(std::move(select), List({ Column(*unpivot, 1) })));
          } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_sql);
        // The markers of the previous row died with its statement, so the list is emptied before
        // the builder may add new ones.
        m_markers.clear();
        AutoPtr<AEStatement> statement = row.m_build();
        // Both sides are booleans: the call must have no references and the other statements at
        // least one. A row whose references went unnoticed would otherwise pass without checking
        // anything.
        EXPECT_EQ(AE_NT_STMT_PROCEDURECALL != statement->GetNodeType(), 0u < ExpectSelfContainedClone(*statement));
    }
}

TEST_F(AECloneValidationTest, StatementCopiesKeepTheirFlagsAndDefaults)
{
    // INSERT INTO t (a) SELECT a FROM t: the copy keeps the recursion answer,
    // the context and the conversion checks already run.
    AutoPtr<AETable> t = Table(T());
    // The insert column is bound to the target t; the second table below has the same name but is
    // a separate node.
    AutoPtr<AEValueList> columns = List({ Column(*t, 0) });
    AutoPtr<AETable> source = Table(T());
    AutoPtr<AEValueList> list = List({ Column(*source, 0) });
    AEInsert insert(std::move(t), std::move(columns), RelationPtr(new AEProject(Rel(source.Relinquish()), std::move(list))),
                    &m_engine.GetContext());
    // Asked before cloning, so that the answer is already settled on the source when it is copied.
    EXPECT_TRUE(insert.IsRecursive());
    AutoPtr<AEInsert> copy(insert.Clone());
    EXPECT_TRUE(copy->IsRecursive());
    // The column list has to be a copy of its own, with the new statement as its parent.
    EXPECT_NE(insert.GetInsertColumns(), copy->GetInsertColumns());
    EXPECT_EQ(copy.Get(), copy->GetInsertColumns()->GetParent());
    // The copied column reads the copy's own target. This is checked without an extra validator
    // run, so Clone alone has to bring it about.
    EXPECT_EQ(copy->GetLeftOperand(),
              copy->GetInsertColumns()->GetValueExpr(0)->GetAsColumn()->GetNamedRelationalExpr());
    // The copy must pass validation without the source's help; an exception here fails the test.
    copy->Validate();

    // UPDATE t SET b = DEFAULT: the copied DEFAULT still describes column b.
    AutoPtr<AETable> updated = Table(T());
    // The metadata is taken before the table moves into the update. The pointer stays good because
    // the statement then owns the table.
    const SqlTypeMetadata* bType = updated->GetColumn(1)->GetMetadata();
    AutoPtr<AESetClauseList> set(new AESetClauseList());
    set->AddNode(SharedPtr<AESetClause>(new AESetClause(Ref(*updated, 1), ValuePtr(new AEDefault()))));
    // The condition TRUE stands for an UPDATE without a WHERE clause.
    AESearchedUpdate update(std::move(updated), std::move(set), AutoPtr<AEBooleanExpr>(new AEBooleanTrue()));
    AutoPtr<AESearchedUpdate> updateCopy(update.Clone());
    // The path leads from the set clause list to its first clause and on to the second child, the
    // assigned value.
    const AENode* copiedDefault = updateCopy->GetSecondOperand()->GetChild(0)->GetChild(1);
    EXPECT_NE(update.GetSecondOperand()->GetChild(0)->GetChild(1), copiedDefault);
    // Pointers are compared, not just types: the copied DEFAULT must refer to the same metadata
    // object as column b.
    EXPECT_EQ(bType, copiedDefault->GetAsValueExpr()->GetMetadata());
}

TEST_F(AECloneValidationTest, CorrelatedReferencesAndTheTwoModes)
{
    // SELECT * FROM t WHERE EXISTS (SELECT * FROM u WHERE u.a = t.a).
    AutoPtr<AETable> owned = Table(T());
    AETable& t = *owned;
    AutoPtr<AETable> u = Table(Source("u", { "a" }));
    // The right side reads t, which lies outside the EXISTS. That makes the sub-query correlated
    // and is what the two modes treat differently.
    AutoPtr<AEBooleanExpr> inner = Equals(Column(*u, 0), Column(t, 0));
    // The raw pointer is kept so that the condition can be cloned alone later; the select, and
    // then the query, owns the node.
    AEExistsPredicate* exists = new AEExistsPredicate(RelationPtr(new AESelect(Rel(u.Relinquish()), std::move(inner))));
    RelationPtr select(new AESelect(Rel(owned.Relinquish()), AutoPtr<AEBooleanExpr>(exists)));
    AutoPtr<AEStatement> query = Query(new AEProject(std::move(select), List({ Column(t, 0) })));
    // When the whole statement is cloned, t is copied too, so the correlated column can be bound
    // inside the copy.
    EXPECT_LT(0u, ExpectSelfContainedClone(*query));

    // A lenient copy of the condition alone keeps t.a on the source t.
    const std::vector<AEColumn*> registered = t.GetReferencedColumns();
    AutoPtr<AENode> lenient(exists->Clone());
    AECloneValidator(false).Validate(lenient.Get());
    std::vector<AEColumn*> outside;
    // Collects the columns of the copy that still read the source's t.
    AETreeWalker walker(lenient.Get());
    while (walker.HasMore())
    {
        AENode* node = walker.GetNext();
        if ((AE_NT_VX_COLUMN == node->GetNodeType()) &&
            (&t == node->GetAsValueExpr()->GetAsColumn()->GetNamedRelationalExpr()))
        {
            outside.push_back(node->GetAsValueExpr()->GetAsColumn());
        }
    }
    // One column is left outside, the copy of t.a. The copy of u.a reads the copied u and is not
    // counted.
    EXPECT_EQ(1u, outside.size());
    // The column that stayed on t is also entered in the register of t, so the register grows by
    // one.
    EXPECT_EQ(registered.size() + 1, t.GetReferencedColumns().size());

    // Strictly, the same copy is refused.
    AutoPtr<AENode> strict(exists->Clone());
    ExpectLogicErrorAt([&] { AECloneValidator(true).Validate(strict.Get()); }, VALIDATOR_FILE);
}

TEST_F(AECloneValidationTest, PassingClausesAreReBound)
{
    // SELECT * FROM t WHERE EXISTS (SELECT * FROM (pass-through PASSING t.a) d)
    SharedPtr<TestNativeResultSet> store(new TestNativeResultSet());
    // The store has one integer column, matching the single type and name given to the native
    // relation below.
    store->m_columns = { TypedColumn("x", SQL_INTEGER) };
    AutoPtr<AETable> owned = Table(T());
    AETable& t = *owned;
    AutoVector<SqlTypeMetadata> types;
    types.push_back(SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(SQL_INTEGER, false,
                                                                                                      ZUZ_BUFFER_OWNED));
    // The list with t.a is the PASSING clause: a column of the outer table held by a relation that
    // has no table of its own beneath it.
    RelationPtr native(new AENativeRelationalExpr(SharedPtr<RURExtNativeResultSet>(store.Get()), List({ Column(t, 0) }),
                                                  types, { W("p") },
                                                  AutoPtr<Vireo::RUR::RURResultSetColumns>(new Vireo::RUR::RURResultSetColumns(true))));
    AEExistsPredicate* exists =
        new AEExistsPredicate(RelationPtr(new AESubQuery(std::move(native), W("d"), false, AE_QS_FROM)));
    RelationPtr select(new AESelect(Rel(owned.Relinquish()), AutoPtr<AEBooleanExpr>(exists)));
    AutoPtr<AEStatement> query = Query(new AEProject(std::move(select), List({ Column(t, 0) })));
    // With the outer table inside the cloned statement, the passed column has to follow it into
    // the copy.
    EXPECT_LT(0u, ExpectSelfContainedClone(*query));

    AutoPtr<AENode> lenient(exists->Clone());
    // Counted after Clone and before Validate, so the comparison covers the validation alone.
    const size_t before = t.GetReferencedColumns().size();
    AECloneValidator(false).Validate(lenient.Get());
    // Unlike in the correlated test above, the register of t keeps its size here.
    EXPECT_EQ(before, t.GetReferencedColumns().size());
    // The path goes from the EXISTS to the sub-query, the native relation, its list of passed
    // values and the first of them, t.a.
    AENode* passed = lenient->GetChild(0)->GetChild(0)->GetChild(0)->GetChild(0);
    EXPECT_EQ(&t, passed->GetAsValueExpr()->GetAsColumn()->GetNamedRelationalExpr());
}

TEST_F(AECloneValidationTest, StatementsWithoutReferencesAndWrappersValidate)
{
    // One table description serves several rows; the tables built over it are separate nodes.
    DataSourceTablePtr source = T();
    AutoVector<TableConstraint> constraints;
    SharedPtr<TableSpecification> specification(new TableSpecification(
        W("c"), W("s"), W("n"), constraints, AutoPtr<Vireo::RUR::IColumns>(new Vireo::RUR::RURResultSetColumns(true))));
    // Each row returns a copy that has been cloned but not yet put through the strict validator by
    // the test.
    const struct
    {
        const char* m_case;
        std::function<AutoPtr<AENode>()> m_copy;
    } rows[] = {
        { "INSERT DEFAULT VALUES", [&] { return AutoPtr<AENode>(AEInsertDefaults(Table(source)).Clone()); } },
        { "CREATE TABLE", [&] { return AutoPtr<AENode>(AECreateTable(specification).Clone()); } },
        { "CREATE INDEX",
          [&] {
              return AutoPtr<AENode>(
                  AECreateIndex(W("i"), {}, W(""), false, SharedPtr<RURExtResultSet>(source.Get())).Clone());
          } },
        { "DROP INDEX",
          [&] { return AutoPtr<AENode>(AEDropIndex(W("i"), SharedPtr<RURExtResultSet>(source.Get())).Clone()); } },
        { "DROP TABLE", [&] { return AutoPtr<AENode>(AEDropTable(W("c"), W("s"), W("t")).Clone()); } },
        { "modified rows",
          [&] {
              AutoPtr<AETable> t = Table(source);
              // The returned column reads the table that the DELETE will own, so it is built
              // before t is moved into that statement.
              AutoPtr<AEValueList> returned = List({ Column(*t, 0) });
              AEModifiedRows rows(std::move(returned), AutoPtr<AERowCountStatement>(new AESearchedDelete(
                                                          std::move(t), AutoPtr<AEBooleanExpr>(new AEBooleanTrue()))));
              AutoPtr<AENode> copy(rows.Clone());
              // The returned column reads the copy's target, not the source's.
              const AENode* target = copy->GetChild(1)->GetChild(0);
              // Child 0 of the modified rows is the list of returned columns and child 1 is the
              // DELETE, whose first child is the target table.
              const AENode* column = copy->GetChild(0)->GetChild(0);
              EXPECT_EQ(target, column->GetAsValueExpr()->GetAsColumn()->GetNamedRelationalExpr());
              // The source's returned column must still read the source's own target after the
              // cloning.
              EXPECT_EQ(rows.GetRightOperand()->GetChild(0),
                        rows.GetLeftOperand()->GetChild(0)->GetAsValueExpr()->GetAsColumn()->GetNamedRelationalExpr());
              return copy;
          } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_case);
        // The source was a temporary or a local of the builder and is already destroyed, so the
        // copy is on its own here.
        AutoPtr<AENode> copy = row.m_copy();
        EXPECT_NO_THROW(AECloneValidator(true).Validate(copy.Get()));
    }

    // A table that was built, not copied, has no origin.
    AutoPtr<AEStatement> query = Query(Table(source).Relinquish());
    // Strict validation needs to know which relation a copy came from. The built table has none to
    // name, so it is refused as an invalid argument and not as a logic error.
    ExpectInvalidArgumentAt([&] { AECloneValidator(true).Validate(query.Get()); }, VALIDATOR_FILE);
    ExpectAssertion([&] { AECloneValidator(true).Validate(nullptr); }, "io_node");
}

// Every statement of the corpus that builds, built as Prepare builds it and
// with a value bound to each marker, as the result factories clone it for
// each execution.
TEST_F(AECloneValidationTest, CorpusStatementsClone)
{
    // The corpus's tables, procedure and store (TestStatementCorpus.h).
    TestSqlDataEngine engine;
    // The tables, the procedure and the connection properties are put in place before the first
    // statement is built against this engine.
    engine.AddTable(MakeCorpusTableT());
    engine.AddTable(Source("U", { "x", "a", "c", "d" }));
    engine.AddTable(Source("V", { "v" }));
    engine.AddTable(MakeDataSourceTable("W", { TypedColumn("i", SQL_INTEGER), TypedColumn("f", SQL_DOUBLE) }));
    SharedPtr<TestDeclaredProcedure> p(new TestDeclaredProcedure("p"));
    p->Declare({ { "a", Vireo::RUR::RUR_PARAM_INPUT, SQL_INTEGER, false, false },
                 { "b", Vireo::RUR::RUR_PARAM_INPUT, SQL_VARCHAR, false, false } });
    engine.AddProcedure(SharedPtr<RURExtProcedure>(p.Get()));
    engine.SetConnectionText(Vireo::RUR::RUR_CONN_DATA_SOURCE_READ_ONLY, "N");
    engine.SetConnectionUInt32(Vireo::RUR::RUR_CONN_ACCESS_MODE, 0);
    engine.SetConnectionUInt32(Vireo::RUR::RUR_CONN_CREATE_TABLE, 0x1 | 0x1000);
    engine.SetConnectionUInt32(Vireo::RUR::RUR_CONN_DDL_INDEX, 0x1 | 0x2);
    engine.SetConnectionUInt32(Vireo::RUR::RUR_CONN_DROP_TABLE, 0x1);
    engine.SetReturnEscapeClause(Vireo::RUR::RUR_RC_INSERT_MULTIPLE_ANY | Vireo::RUR::RUR_RC_INSERT_SELECT_ANY |
                                 Vireo::RUR::RUR_RC_UPDATE_ANY | Vireo::RUR::RUR_RC_DELETE_ANY);

    // The markers are given pointers into these strings. A deque leaves its elements in place when
    // it grows, whereas a growing vector would move them and leave earlier pointers dangling.
    std::deque<std::string> values;
    size_t cloned = 0;
    // in_namesKind: the outcome is the kind of statement built.
    const auto cloneEach = [&](const std::vector<TestStatementCorpus::Entry>& in_entries, bool in_namesKind) {
        for (const TestStatementCorpus::Entry& entry : in_entries)
        {
            SCOPED_TRACE(entry.m_sql);
            // A new native query is set before each build, so one statement does not meet what
            // another left behind.
            engine.SetNextNativeQuery(SharedPtr<TestNativeQuery>(new TestNativeQuery()));
            TestStatementBuild built = TestStatementBuild::Run(engine, entry.m_sql);
            // An outcome that starts with "error " marks a text that must fail to build, so there
            // is nothing to clone.
            if (0 == std::string(entry.m_outcome).find("error "))
            {
                EXPECT_EQ(nullptr, built.GetStatement());
                continue;
            }
            EXPECT_NO_THROW(built.Rethrow());
            // A build may end without an error and without a statement; such an entry is passed
            // over and not counted.
            if (nullptr == built.GetStatement())
            {
                continue;
            }
            AEStatement& statement = *built.GetStatement();
            if (in_namesKind)
            {
                std::string kind = U8(statement.GetLogString());
                // The kind of a modified-rows statement does not tell what modified them, so the
                // name of the inner statement is added after a space.
                if (AE_NT_STMT_MODIFIEDROWS == statement.GetNodeType())
                {
                    kind += " " + U8(statement.GetChild(1)->GetLogString());
                }
                EXPECT_EQ(entry.m_outcome, kind);
            }

            // Types settled as Prepare settles them, and a value per marker.
            m_markers = MarkersOf(statement);
            for (AEParameter* marker : m_markers)
            {
                // Called for its effect: the type is settled on the source before the clone is
                // taken.
                marker->GetMetadata();
                // The value depends on the index, for example "v1" for index 1, so two markers
                // that were mixed up in the copy would show different input.
                values.push_back("v" + std::to_string(marker->GetIndex()));
                marker->SetInputData(values.back().data(), values.back().size());
            }
            EXPECT_NO_THROW(ExpectSelfContainedClone(statement));
            // Counts the statements that really reached the clone check, for the comparison at the
            // end.
            ++cloned;
        }
    };
    for (const std::vector<TestStatementCorpus::Entry>* list :
         { &TestStatementCorpus::GroupByLists(), &TestStatementCorpus::ComposedSelectLists(),
           &TestStatementCorpus::CorrelatedSubQueries(), &TestStatementCorpus::ModifyingStatements(),
           &TestStatementCorpus::NotPushDown(), &TestStatementCorpus::FilterPlacement(),
           &TestStatementCorpus::Reordering(), &TestStatementCorpus::CountSimplification() })
    {
        // The outcomes of these lists are not compared with the kind of statement; only the error
        // prefix is looked at.
        cloneEach(*list, false);
    }
    std::vector<TestStatementCorpus::Entry> passdown;
    for (const TestStatementCorpus::PassdownEntry& entry : TestStatementCorpus::PassdownStatements())
    {
        // These entries have another type, so just their text is carried over, and their own
        // expectations are not compared here.
        passdown.push_back({ entry.m_sql, "" });
    }
    cloneEach(passdown, false);
    cloneEach(TestStatementCorpus::StatementKinds(), true);
    // The count must exceed the number of statement kinds, so at least one statement of the other
    // lists has to have been built and cloned. Otherwise the loops could skip their entries
    // unnoticed.
    EXPECT_LT(TestStatementCorpus::StatementKinds().size(), cloned);
}
