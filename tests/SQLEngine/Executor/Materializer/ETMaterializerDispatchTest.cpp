/*
 * Checks how AE nodes are routed to the numbered slots of a materializer, using a recorder that
 * notes which slot each node reached in place of a real execution tree builder. A test builds a
 * statement from SQL, digs the node of interest out of its tree with the fixture's finders, and
 * hands it to a fresh recorder. It then compares three things: the ET node returned, the slot
 * records in call order, and the ET node that the AE node now remembers through
 * GetMaterializedExpr. The finders return raw pointers into the statement, so the build has to
 * stay alive until the last check.
 */
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Relational/AECommonTableExprScope.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Statement/AESetClauseList.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/AETree/Statement/AEWithClause.h"
#include "SQLEngine/AETree/Value/AERename.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/EngineErrorExpectations.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/Boolean/ETAnd.h"
#include "SQLEngine/Executor/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/Executor/ETree/ETNodeType.h"
#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/Executor/ETree/Statement/ETStatement.h"
#include "SQLEngine/Executor/ETree/Value/ETSetClauseList.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/Executor/Materializer/ETBooleanExprMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETRelationalExprMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETStatementMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETValueExprMaterializer.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "support/TestSqlDataEngine/TestETMaterializer.h"
#include "support/TestSqlDataEngine/TestExecutionDoubles.h"
#include "support/TestSqlDataEngine/TestOptimizedStatement.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;
using EngineTestHelpers::ExpectAssertion;
using EngineTestHelpers::ExpectInvalidArgumentAt;
using EngineTestHelpers::ExpectInvalidOperationAt;
using EngineTestHelpers::ExpectSqlError;

namespace
{
    // Pairs a slot number with the AE node that reached it. The tests compare whole vectors of
    // these, so a missing call, an extra call and a changed order all fail.
    typedef TestETMaterializer::SlotRecord SlotRecord;

    // Statements built from SQL and optimized as the query factory does,
    // handed to a recording materializer.
    class ETMaterializerDispatchTest : public ::testing::Test
    {
    protected:
        ETMaterializerDispatchTest() :
            m_executor(AutoPtr<AEStatements>(new AEStatements()),
                       SharedPtr<RURExtDataEngineContext>(&m_engine.GetContext()), nullptr)
        {
        }

        RURExtExecutorContext* Context()
        {
            return m_executor.GetContext();
        }

        // Gives an optimized statement. Tests that need the tree as written, or that start from an
        // UPDATE, call TestStatementBuild::Run themselves instead.
        TestStatementBuild Build(const std::string& in_sql)
        {
            TestStatementBuild build = BuiltAndOptimized(m_engine, in_sql);
            // Surfaces a failed build here, at its cause, rather than later when a finder walks
            // the statement's tree.
            build.Rethrow();
            return build;
        }

        // The first node of the kind in walk order.
        static AENode* FindNode(AENode* in_root, AENodeType in_type)
        {
            AETreeWalker walker(in_root);
            while (walker.HasMore())
            {
                AENode* node = walker.GetNext();
                if (in_type == node->GetNodeType())
                {
                    return node;
                }
            }
            // ADD_FAILURE marks the test as failed but lets it run on, and a fatal ASSERT cannot
            // be used in a function that returns a value. A miss therefore comes back as null,
            // which the WITH test checks for before going on.
            ADD_FAILURE() << "no node of type " << in_type;
            return nullptr;
        }

        // The first select-list expression, under its alias.
        static AEValueExpr* FirstSelected(const TestStatementBuild& in_build)
        {
            AENode* project = FindNode(in_build.GetStatement(), AE_NT_RX_PROJECT);
            AEValueExpr* item = project->GetAsRelationalExpr()->GetAsProject()->GetProjectionList()->GetValueExpr(0);
            // An alias is dispatched to a slot of its own, as the literal in the value list test
            // shows, so it is peeled off here to let a test see the slot of the expression beneath
            // it.
            return (AE_NT_VX_RENAME == item->GetNodeType()) ? static_cast<AERename*>(item)->GetOperand() : item;
        }

        static AEBooleanExpr* WhereOf(const TestStatementBuild& in_build)
        {
            AENode* select = FindNode(in_build.GetStatement(), AE_NT_RX_SELECT);
            return select->GetAsRelationalExpr()->GetAsSelect()->GetSelectCond();
        }

        // The non-AND nodes under nested ANDs, left to right.
        static void Conjuncts(AEBooleanExpr* in_condition, std::vector<AEBooleanExpr*>& out_conjuncts)
        {
            // Recursion stops at the first node that is no AND, so a condition without any AND is
            // its own single conjunct. Both c1 AND (c2 AND c3) and (c1 AND c2) AND c3 come out as
            // c1, c2, c3. Results are appended; the vector is not cleared first.
            if (AE_NT_BX_AND != in_condition->GetNodeType())
            {
                out_conjuncts.push_back(in_condition);
                return;
            }
            Conjuncts(in_condition->GetAsAnd()->GetLeftOperand(), out_conjuncts);
            Conjuncts(in_condition->GetAsAnd()->GetRightOperand(), out_conjuncts);
        }

        // The execution tree with each node named after the AE conjunct it
        // was recorded on; an unrecorded TRUE is "TRUE", an AND of a value
        // "and", a filter's "AND".
        static std::string Shape(ETNode* in_node, const std::map<const ETNode*, std::string>& in_names)
        {
            // Names are tried before node types, so a node recorded on a conjunct prints as that
            // conjunct whatever kind of ET node the recorder returned for it, and its children are
            // not looked at.
            const auto name = in_names.find(in_node);
            if (in_names.end() != name)
            {
                return name->second;
            }
            if (ET_NT_AND == in_node->GetNodeType())
            {
                // The filter flag shows in the case of the word, so one string comparison covers
                // nesting, order and flag together: a value's AND over c1 and c3 would print "(c1
                // and c3)" and not match "(c1 AND c3)".
                const char* const connective = static_cast<ETAnd*>(in_node)->IsFilter() ? " AND " : " and ";
                return "(" + Shape(in_node->GetChild(0), in_names) + connective + Shape(in_node->GetChild(1), in_names) +
                       ")";
            }
            // No expected shape holds a question mark, so an unrecorded node of another kind makes
            // the comparison fail.
            return (ET_NT_BOOLEAN_TRUE == in_node->GetNodeType()) ? "TRUE" : "?";
        }

        // Has to stay declared before m_executor, which is constructed from this engine's context;
        // members are initialized in declaration order and destroyed in reverse.
        TestExecutionDoubles::ExecutionEngine m_engine;
        RURExtQueryExecutor m_executor;
    };
}

// Only the members of the set are built, as a right-deep chain of a filter's
// ANDs in written order whatever the nesting of the ANDs; a conjunct left out
// gets no record, and an AND in the set selects nothing of its own.
TEST_F(ETMaterializerDispatchTest, TheSelectiveFormBuildsTheChosenConjunctsInOrder)
{
    const struct
    {
        const char* m_name;
        // Numbers rather than node pointers, because each pass below builds its own statement and
        // the nodes do not exist yet.
        std::vector<int> m_members;  // 1 to 3 the conjuncts, 0 the top AND
        // A single member stands alone, with no AND and no trailing TRUE around it; with nothing
        // selected the result is TRUE rather than null.
        const char* m_shape;
    } sets[] = {
        { "none", {}, "TRUE" },
        { "c1", { 1 }, "c1" },
        { "c1 and c3", { 1, 3 }, "(c1 AND c3)" },
        { "all", { 1, 2, 3 }, "(c1 AND (c2 AND c3))" },
        { "the top AND", { 0 }, "TRUE" },
    };
    // Both nestings are held to the same expected shapes, so the left-deep input must also come
    // out right-deep.
    for (const bool leftDeep : { false, true })
    {
        for (const auto& set : sets)
        {
            SCOPED_TRACE(std::string(leftDeep ? "((c1 AND c2) AND c3)" : "(c1 AND (c2 AND c3))") + ", " + set.m_name);
            // The builder nests to the right; the other nesting is made by
            // hand from the same three conjuncts.
            TestStatementBuild build = Build("SELECT a FROM t WHERE a > 1 AND b = 'x' AND a < 3");
            AEBooleanExpr* where = WhereOf(build);
            std::vector<AEBooleanExpr*> conjuncts;
            Conjuncts(where, conjuncts);
            ASSERT_EQ(3u, conjuncts.size());
            // Three conjuncts would fit either nesting. This pins the right-deep one, which the
            // Take calls below depend on when they treat the right operand as an AND.
            ASSERT_EQ(AE_NT_BX_AND, where->GetAsAnd()->GetRightOperand()->GetNodeType());
            // Declared outside the branch because it owns the tree that where points to for the
            // rest of the pass.
            AutoPtr<AEBooleanExpr> handMade;
            if (leftDeep)
            {
                AEAnd& top = *where->GetAsAnd();
                // Taking an operand moves its ownership but not the object, so the pointers
                // already gathered in conjuncts stay good. The emptied top AND remains with the
                // build, while the emptied inner one dies with rest at the end of this block.
                AutoPtr<AEBooleanExpr> first = top.TakeLeftOperand();
                AutoPtr<AEBooleanExpr> rest = top.TakeRightOperand();
                AutoPtr<AEBooleanExpr> second = rest->GetAsAnd()->TakeLeftOperand();
                AutoPtr<AEBooleanExpr> third = rest->GetAsAnd()->TakeRightOperand();
                handMade.Reset(new AEAnd(AutoPtr<AEBooleanExpr>(new AEAnd(std::move(first), std::move(second))),
                                         std::move(third)));
                where = handMade.Get();
            }

            // Records add up over the life of a recorder, so each pass starts with a new one.
            TestETMaterializer recorder(Context(), TestETMaterializer::TEST_RECORDING);
            std::set<AEBooleanExpr*> members;
            for (int member : set.m_members)
            {
                // Member 0 is whichever AND is on top by now, the hand-made one in the left-deep
                // pass; 1 to 3 map to indexes 0 to 2.
                members.insert((0 == member) ? where : conjuncts[member - 1]);
            }
            AutoPtr<ETBooleanExpr> built = recorder.MaterializeBooleanExpr(where, members);
            std::map<const ETNode*, std::string> names;
            std::vector<SlotRecord> expected;
            // Testing i and indexing with i - 1 keeps the unsigned counter from wrapping below
            // zero. For members 1 and 3 the expected records are c3, then c1, although the shape
            // still reads "(c1 AND c3)".
            for (size_t i = conjuncts.size(); i > 0; --i)
            {
                AEBooleanExpr* conjunct = conjuncts[i - 1];
                // The top AND is never among the conjuncts, so in the case that selects only it,
                // all three take the other branch and no record is expected.
                if (members.count(conjunct))
                {
                    // Fatal, since the pointer becomes a key of names on the next line and a null
                    // key would name no node of the built tree.
                    ASSERT_NE(nullptr, conjunct->GetMaterializedExpr());
                    names[conjunct->GetMaterializedExpr()] = "c" + std::to_string(i);
                    // Right to left: the stack meets the last conjunct first.
                    expected.push_back(SlotRecord{ 5, conjunct });
                }
                else
                {
                    EXPECT_EQ(nullptr, conjunct->GetMaterializedExpr()) << "c" << i;
                }
            }
            // Holds even when the AND was put in the set. The plain form, tested next, does record
            // its result on the top node.
            EXPECT_EQ(nullptr, where->GetMaterializedExpr());
            EXPECT_EQ(std::string(set.m_shape), Shape(built.Get(), names));
            EXPECT_EQ(expected, recorder.GetSlotRecords());
        }
    }
}

// The plain form builds the whole condition in one slot and records it; so
// does the value dispatcher. The relational one leaves the binding of its
// nodes to the operations.
TEST_F(ETMaterializerDispatchTest, OnlyValueAndBooleanNodesAreRecorded)
{
    TestStatementBuild build = Build("SELECT a + 1 FROM t WHERE a > 1 AND b = 'x'");
    TestETMaterializer recorder(Context(), TestETMaterializer::TEST_RECORDING);
    AEBooleanExpr* where = WhereOf(build);
    AutoPtr<ETBooleanExpr> condition = recorder.MaterializeBooleanExpr(where);
    EXPECT_EQ(condition.Get(), where->GetMaterializedExpr());
    AEValueExpr* sum = FirstSelected(build);
    SharedPtr<ETValueExpr> value = recorder.MaterializeValueExpr(sum);
    EXPECT_EQ(value.Get(), sum->GetMaterializedExpr());
    AERelationalExpr* root = build.GetStatement()->GetAsQuery()->GetOperand()->GetAsRelationalExpr();
    AutoPtr<ETRelationalExpr> relation = recorder.MaterializeRelationalExpr(root, nullptr);
    // A dummy table is what the recorder hands back for this relational node; it shows that the
    // call returned a result even though nothing was bound to root.
    EXPECT_EQ(ET_NT_DUMMY_TABLE, relation->GetNodeType());
    EXPECT_EQ(nullptr, root->GetMaterializedExpr());
    // One record per call, in call order. The recording slots do not descend, so the two conjuncts
    // of the AND and the operands of a + 1 leave no records of their own.
    EXPECT_EQ((std::vector<SlotRecord>{ { 2, where }, { 32, sum }, { 20, root } }), recorder.GetSlotRecords());
}

// A CAST with a format string is refused, even an empty one; without one it
// is a scalar function, as CONVERT is with or without.
TEST_F(ETMaterializerDispatchTest, ACastWithAFormatIsRefused)
{
    for (const char* sql : { "SELECT CAST(a AS VARCHAR(10)) FROM t", "SELECT CONVERT(a, SQL_VARCHAR) FROM t" })
    {
        SCOPED_TRACE(sql);
        TestStatementBuild build = Build(sql);
        TestETMaterializer recorder(Context(), TestETMaterializer::TEST_RECORDING);
        AEValueExpr* cast = FirstSelected(build);
        recorder.MaterializeValueExpr(cast);
        // Both spellings have to arrive at the same slot, once, with the function node itself and
        // not its argument.
        EXPECT_EQ((std::vector<SlotRecord>{ { 49, cast } }), recorder.GetSlotRecords());
    }
    TestStatementBuild build = Build("SELECT CAST(a AS VARCHAR(10) FORMAT '') FROM t");
    TestETMaterializer recorder(Context(), TestETMaterializer::TEST_RECORDING);
    AEValueExpr* cast = FirstSelected(build);
    // Makes sure a cast node is what gets dispatched, so that the error expected next can only be
    // about the cast.
    ASSERT_EQ(AE_NT_VX_CAST_FN, cast->GetNodeType());
    ExpectSqlError([&] { recorder.MaterializeValueExpr(cast); }, "42000", "CastFormatNotSupported");
    // The refusal comes before a slot is reached, so there is neither a record nor a materialized
    // expression left on the node.
    EXPECT_TRUE(recorder.GetSlotRecords().empty());
    EXPECT_EQ(nullptr, cast->GetMaterializedExpr());
}

// NULL, and arithmetic over it, is a new ETNull that reaches no slot and is
// not recorded; a negation of NULL goes to its slot.
TEST_F(ETMaterializerDispatchTest, NullArithmeticTakesTheShortCutButNegationDoesNot)
{
    // The third statement puts NULL one level down and next to a column, so the outcome must carry
    // up through nested arithmetic and not just from a direct NULL operand.
    for (const char* sql : { "SELECT NULL FROM t", "SELECT NULL + 1 FROM t", "SELECT 2 * (NULL - a) FROM t" })
    {
        SCOPED_TRACE(sql);
        TestStatementBuild build = Build(sql);
        TestETMaterializer recorder(Context(), TestETMaterializer::TEST_RECORDING);
        AEValueExpr* value = FirstSelected(build);
        SharedPtr<ETValueExpr> built = recorder.MaterializeValueExpr(value);
        EXPECT_EQ(ET_NT_NULL, built->GetNodeType());
        EXPECT_TRUE(recorder.GetSlotRecords().empty());
        // With nothing stored on the AE node, the returned pointer is the only way to the new
        // ETNull.
        EXPECT_EQ(nullptr, value->GetMaterializedExpr());
    }
    TestStatementBuild build = Build("SELECT -NULL FROM t");
    TestETMaterializer recorder(Context(), TestETMaterializer::TEST_RECORDING);
    AEValueExpr* negation = FirstSelected(build);
    // Confirms that the negation is still in the tree after optimizing; otherwise the slot check
    // below would be about some other node.
    ASSERT_EQ(AE_NT_VX_NEGATE, negation->GetNodeType());
    SharedPtr<ETValueExpr> built = recorder.MaterializeValueExpr(negation);
    EXPECT_EQ((std::vector<SlotRecord>{ { 44, negation } }), recorder.GetSlotRecords());
    EXPECT_EQ(built.Get(), negation->GetMaterializedExpr());
}

// A WITH clause materializes as its body; a common table expression alone
// is refused.
TEST_F(ETMaterializerDispatchTest, AScopeIsItsBodyAndACommonTableExpressionIsRefused)
{
    // Unoptimized, so that the body still reads w through its reference.
    TestStatementBuild build = TestStatementBuild::Run(m_engine, "WITH w AS (SELECT a FROM t) SELECT a FROM w");
    // Run is called directly here to skip the optimizer, so the check that Build makes has to be
    // repeated.
    build.Rethrow();
    AENode* found = FindNode(build.GetStatement(), AE_NT_RX_COMMON_TABLE_EXPR_SCOPE);
    ASSERT_NE(nullptr, found);
    AECommonTableExprScope* scope = static_cast<AECommonTableExprScope*>(found->GetAsRelationalExpr());
    TestETMaterializer recorder(Context(), TestETMaterializer::TEST_RECORDING);
    recorder.MaterializeRelationalExpr(scope, nullptr);
    ASSERT_EQ(1u, recorder.GetSlotRecords().size());
    // The single record sits on the right operand, which shows that the scope passed its body on
    // without reaching a slot itself.
    EXPECT_EQ(scope->GetRightOperand(), recorder.GetSlotRecords()[0].m_node);

    // The body's reference to w.
    AENode* cte = FindNode(scope->GetRightOperand(), AE_NT_RX_COMMON_TABLE_EXPR);
    ASSERT_NE(nullptr, cte);
    ExpectInvalidOperationAt([&] { recorder.MaterializeRelationalExpr(cte->GetAsRelationalExpr(), nullptr); },
                             "VisitCommonTableExpr", "Executor/Materializer/ETRelationalExprMaterializer");
    // Still just the record made for the body: the refused call added none.
    EXPECT_EQ(1u, recorder.GetSlotRecords().size());
}

// Each dispatcher refuses a missing materializer or node with its own
// source; the materializer's operations assert their node first.
TEST_F(ETMaterializerDispatchTest, MissingArgumentsAreRefused)
{
    TestETMaterializer recorder(Context(), TestETMaterializer::TEST_RECORDING);
    const std::string site = "Executor/Materializer/";
    ExpectInvalidArgumentAt([] { ETRelationalExprMaterializer(nullptr, nullptr); },
                            site + "ETRelationalExprMaterializer");
    ExpectInvalidArgumentAt([] { ETValueExprMaterializer{ nullptr }; }, site + "ETValueExprMaterializer");
    ExpectInvalidArgumentAt([] { ETBooleanExprMaterializer{ nullptr }; }, site + "ETBooleanExprMaterializer");
    ExpectInvalidArgumentAt([] { ETStatementMaterializer{ nullptr }; }, site + "ETStatementMaterializer");
    ExpectInvalidArgumentAt([&] { ETRelationalExprMaterializer(&recorder, nullptr).Materialize(nullptr); },
                            site + "ETRelationalExprMaterializer");
    ExpectInvalidArgumentAt([&] { ETValueExprMaterializer(&recorder).Materialize(nullptr); },
                            site + "ETValueExprMaterializer");
    ExpectInvalidArgumentAt([&] { ETBooleanExprMaterializer(&recorder).Materialize(nullptr); },
                            site + "ETBooleanExprMaterializer");
    // The empty braces select the overload that takes a set of members. An empty set is accepted
    // with a real node, as the "none" case shows, so the refusal here is for the null node.
    ExpectInvalidArgumentAt([&] { ETBooleanExprMaterializer(&recorder).Materialize(nullptr, {}); },
                            site + "ETBooleanExprMaterializer");
    ExpectInvalidArgumentAt([&] { ETStatementMaterializer(&recorder).Materialize(nullptr); },
                            site + "ETStatementMaterializer");
    // The same null nodes given to the materializer's own operations stop at an assertion naming
    // in_node, before a dispatcher could raise its invalid argument error.
    ExpectAssertion([&] { recorder.MaterializeRelationalExpr(nullptr, nullptr); }, "in_node");
    ExpectAssertion([&] { recorder.MaterializeBooleanExpr(nullptr); }, "in_node");
    ExpectAssertion([&] { recorder.MaterializeBooleanExpr(nullptr, {}); }, "in_node");
    ExpectAssertion([&] { recorder.MaterializeValueList(nullptr); }, "in_node");
    ExpectAssertion([&] { recorder.MaterializeSetClauseList(nullptr); }, "in_node");
    EXPECT_TRUE(recorder.GetSlotRecords().empty());
}

// A list keeps its order, element by element through the value
// dispatcher; an empty list is an empty list.
TEST_F(ETMaterializerDispatchTest, AValueListKeepsItsOrder)
{
    TestStatementBuild build = Build("SELECT a, b, 7 FROM t");
    AEValueList* list =
        FindNode(build.GetStatement(), AE_NT_RX_PROJECT)->GetAsRelationalExpr()->GetAsProject()->GetProjectionList();
    TestETMaterializer recorder(Context(), TestETMaterializer::TEST_RECORDING);
    AutoPtr<ETValueList> built = recorder.MaterializeValueList(list);
    // Fatal, because the loop below reads items 0 to 2 of the built list.
    ASSERT_EQ(3u, built->GetChildCount());
    std::vector<SlotRecord> expected;
    for (vireo_uint32 i = 0; i < 3; ++i)
    {
        // Columns as they are, the literal under its alias.
        expected.push_back(SlotRecord{ (2 == i) ? 48 : 34, list->GetValueExpr(i) });
        // Item i must be the very node recorded on select-list entry i, so the order is checked in
        // the result as well as in the calls.
        EXPECT_EQ(built->GetItem(i), list->GetValueExpr(i)->GetMaterializedExpr()) << i;
    }
    EXPECT_EQ(expected, recorder.GetSlotRecords());

    SharedPtr<AEValueList> empty(new AEValueList());
    EXPECT_EQ(0u, recorder.MaterializeValueList(empty.Get())->GetChildCount());
}

// SET clauses go to their own slot, in list order.
TEST_F(ETMaterializerDispatchTest, ASetClauseListKeepsItsOrder)
{
    TestStatementBuild build = TestStatementBuild::Run(m_engine, "UPDATE d SET v = 'a', k = 2 WHERE k = 1");
    build.Rethrow();
    AESetClauseList* clauses = static_cast<AESetClauseList*>(FindNode(build.GetStatement(), AE_NT_SETCLAUSELIST));
    // Fatal, because children 0 and 1 are read below for the expected records.
    ASSERT_EQ(2u, clauses->GetChildCount());
    TestETMaterializer recorder(Context(), TestETMaterializer::TEST_RECORDING);
    AutoPtr<ETSetClauseList> built = recorder.MaterializeSetClauseList(clauses);
    EXPECT_EQ(2u, built->GetChildCount());
    // Both clauses share slot 57, so only the node pointers tell them apart: the clause for v has
    // to come before the one for k.
    EXPECT_EQ((std::vector<SlotRecord>{ { 57, clauses->GetChild(0) }, { 57, clauses->GetChild(1) } }),
              recorder.GetSlotRecords());
    AESetClauseList none;
    EXPECT_EQ(0u, recorder.MaterializeSetClauseList(&none)->GetChildCount());
}
