/*
 * Runs searched DELETE and UPDATE nodes against an in-memory table and compares the outcome of
 * each set, the use of the condition, the journalled store calls and the rows left. The trees are
 * put together by hand: Target supplies the table, Sets the assignments, and Scripted or
 * CountingTrue the condition. Execute then begins an execution, runs its sets in order and ends
 * it. Later tests cover the children, visitor dispatch and argument checks of the nodes, and how
 * the table scan treats a row appended while it runs.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>

#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETDmlTestSupport.h"
#include "SQLEngine/Executor/ETree/Boolean/ETBooleanTrue.h"
#include "SQLEngine/Executor/ETree/Statement/ETSearchedDelete.h"
#include "SQLEngine/Executor/ETree/Statement/ETSearchedUpdate.h"
#include "SQLEngine/Executor/ETree/Value/ETDefault.h"
#include "SQLEngine/Executor/ETree/Value/ETSetClauseList.h"
#include "support/TestSqlDataEngine/TestETBoolean.h"
#include "support/TestSqlDataEngine/TestETConstant.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;
using namespace EngineTestHelpers;
using namespace ETDmlTestHelpers;

namespace
{
    // The place the refusals are expected to name: the "Do" sources, not those of ETSearchedDelete
    // and ETSearchedUpdate.
    const char* const DO_DELETE_FILE = "Executor/ETree/Statement/ETDoSearchedDelete";
    const char* const DO_UPDATE_FILE = "Executor/ETree/Statement/ETDoSearchedUpdate";

    // The condition of a statement without WHERE, counting what was asked
    // of it.
    class CountingTrue : public ETBooleanTrue
    {
    public:
        // The counter belongs to the test and is held by reference, so it can be read after the
        // statement has taken the node over. It must outlive the node.
        explicit CountingTrue(int& io_uses) : m_uses(io_uses)
        {
        }

        void Open() override
        {
            // Opening and evaluating add to the same counter, so a count of 0 proves that neither
            // has happened.
            ++m_uses;
            ETBooleanTrue::Open();
        }

        ETBoolean Evaluate() override
        {
            ++m_uses;
            return ETBooleanTrue::Evaluate();
        }

    private:
        int& m_uses;
    };

    class ETSearchedTest : public ETDmlFixture
    {
    protected:
        static AutoPtr<ETUpdatableRelationalExpr> Target(const RowTablePtr& in_table)
        {
            // Relinquish gives up the ownership of the concrete node, so that the pointer to the
            // base type becomes its only owner.
            return AutoPtr<ETUpdatableRelationalExpr>(TableNode(in_table).Relinquish());
        }

        // e(k INTEGER, w INTEGER, x INTEGER, v VARCHAR(3)) with three rows.
        static RowTablePtr TableE()
        {
            // The column indexes used by the tests follow from this order: k is 0, w is 1, x is 2
            // and v is 3. The NULL in the last row is shown as "-".
            return WritableTable("e",
                                 { Column("k", SQL_INTEGER), Column("w", SQL_INTEGER), Column("x", SQL_INTEGER),
                                   Column("v", SQL_VARCHAR, 3) },
                                 { { IntCell(1), IntCell(10), IntCell(100), TextCell("a") },
                                   { IntCell(2), IntCell(20), IntCell(200), TextCell("b") },
                                   { IntCell(3), IntCell(30), IntCell(300), NullCell() } });
        }

        // A condition answering the results in turn, one per evaluation.
        static AutoPtr<ETBooleanExpr> Scripted(const std::vector<ETBoolean>& in_results, TestETBoolean** out_node)
        {
            // The position lives on the heap because the lambda captures by value and cannot
            // change its captures. Copies of the lambda therefore also advance one common
            // position.
            std::shared_ptr<size_t> next(new size_t(0));
            // at() throws when there are more evaluations than results, so a condition that is
            // asked too often cannot go unnoticed.
            TestETBoolean* node = new TestETBoolean([in_results, next] { return in_results.at((*next)++); });
            *out_node = node;
            // Ownership goes to the caller. out_node is only a borrowed pointer and is valid as
            // long as the statement holding the node.
            return AutoPtr<ETBooleanExpr>(node);
        }

        // Builds one SET clause for each value. The comma fold runs from left to right, so i pairs
        // the values with the columns in order: Sets({ 2, 0 }, 5, 9) gives column 2 = 5 and then
        // column 0 = 9. Fewer columns than values makes at() throw.
        template <typename... Values>
        static AutoPtr<ETSetClauseList> Sets(const std::vector<vireo_uint16>& in_columns,
                                             const SharedPtr<Values>&... in_values)
        {
            AutoPtr<ETSetClauseList> list(new ETSetClauseList());
            size_t i = 0;
            (list->AddNode(SharedPtr<ETSetClause>(
                 new ETSetClause(in_columns.at(i++), SharedPtr<ETValueExpr>(in_values.Get())))),
             ...);
            return list;
        }

        // The set list and the condition are moved into the statement. With in_isUpsert a set that
        // matches no row appends one, and without it the set just counts 0.
        AutoPtr<ETSearchedUpdate> Update(const RowTablePtr& in_table, AutoPtr<ETSetClauseList> in_sets,
                                         AutoPtr<ETBooleanExpr> in_condition, bool in_isUpsert)
        {
            return AutoPtr<ETSearchedUpdate>(new ETSearchedUpdate(Target(in_table), ColumnsOf(in_table, "e"),
                                                                  std::move(in_sets), std::move(in_condition),
                                                                  Memory(), in_isUpsert));
        }

        // Runs the sets of one execution, their outcomes in order.
        static std::vector<std::string> Execute(ETRowCountStatement& io_statement, vireo_uint32 in_sets)
        {
            std::vector<std::string> outcomes;
            io_statement.BeginExecution(in_sets);
            for (vireo_uint32 i = 0; i < in_sets; ++i)
            {
                // RunSet turns a count or an error into text, for example "count 3". A failing set
                // therefore does not leave the loop, and EndExecution is still reached.
                outcomes.push_back(RunSet(io_statement));
            }
            io_statement.EndExecution();
            return outcomes;
        }
    };

    // Records which visit method a node calls. The methods do not go down to the children, so each
    // AcceptVisitor adds one entry.
    class SearchedVisitor : public ETNodeVisitor
    {
    public:
        void VisitSearchedDelete(ETSearchedDelete*) override
        {
            m_visited.push_back("VisitSearchedDelete");
        }

        void VisitSearchedUpdate(ETSearchedUpdate*) override
        {
            m_visited.push_back("VisitSearchedUpdate");
        }

        void VisitSetClause(ETSetClause*) override
        {
            m_visited.push_back("VisitSetClause");
        }

        void VisitSetClauseList(ETSetClauseList*) override
        {
            m_visited.push_back("VisitSetClauseList");
        }

        void VisitBooleanTrue(ETBooleanTrue*) override
        {
            m_visited.push_back("VisitBooleanTrue");
        }

        std::vector<std::string> m_visited;
    };
}

TEST_F(ETSearchedTest, DeleteWithoutWhereNeverAsksItsCondition)
{
    RowTablePtr e = TableE();
    int uses = 0;
    ETSearchedDelete remove(Target(e), AutoPtr<ETBooleanExpr>(new CountingTrue(uses)), Memory());
    EXPECT_EQ((std::vector<std::string>{ "count 3" }), Execute(remove, 1));
    // All three rows are deleted although the condition was neither opened nor evaluated.
    EXPECT_EQ(0, uses);
    EXPECT_TRUE(e->LiveRows().empty());
    // One batch encloses a DeleteRow for each row. The empty brackets show that no columns are
    // asked back.
    EXPECT_EQ((std::vector<std::string>{ "OnStartDMLBatch(DML_DELETE, 4294967295, [])", "DeleteRow()", "DeleteRow()",
                                         "DeleteRow()", "OnFinishDMLBatch()" }),
              e->m_dmlJournal);
}

TEST_F(ETSearchedTest, OnlyTrueRowsAreDeleted)
{
    RowTablePtr e = TableE();
    TestETBoolean* condition = nullptr;
    // The results belong to rows 1, 2 and 3. Only row 2 goes, since unknown is treated like false.
    ETSearchedDelete remove(Target(e), Scripted({ ET_UNKNOWN, ET_TRUE, ET_FALSE }, &condition), Memory());
    EXPECT_EQ((std::vector<std::string>{ "count 1" }), Execute(remove, 1));
    EXPECT_EQ((std::vector<std::string>{ "1|10|100|a", "3|30|300|-" }), e->LiveRows());
    // Three evaluations show that deleting row 2 did not make the scan skip row 3.
    EXPECT_EQ(3, condition->m_evaluations);
    EXPECT_EQ(1, condition->m_opens);
    EXPECT_EQ(1, condition->m_closes);
}

TEST_F(ETSearchedTest, CoalescedSetsOpenTheTargetOnceAndRescanIt)
{
    RowTablePtr e = TableE();
    TestETBoolean* condition = nullptr;
    // Nine results for three rows in three sets: true three times gives count 3, then false,
    // unknown, false gives 0, and false, false, true gives 1.
    AutoPtr<ETSearchedUpdate> update =
        Update(e, Sets({ 1, 3 }, SharedPtr<ETDefault>(new ETDefault()), TestETConstant::Text("zz")),
               Scripted({ ET_TRUE, ET_TRUE, ET_TRUE, ET_FALSE, ET_UNKNOWN, ET_FALSE, ET_FALSE, ET_FALSE, ET_TRUE },
                        &condition),
               false);
    // Drops the calls made while the statement was built, so that the list below holds only those
    // of the execution.
    e->m_calls.clear();
    EXPECT_EQ((std::vector<std::string>{ "count 3", "count 0", "count 1" }), Execute(*update, 3));
    // The cursor is set up and closed once for the whole execution, with one DoReset for each of
    // the three sets.
    EXPECT_EQ((std::vector<std::string>{ "SetCursorType 0", "DoReset", "DoReset", "DoReset", "DoCloseCursor" }),
              e->m_calls);
    // Unlike the target, the condition is opened and closed anew for each set.
    EXPECT_EQ(3, condition->m_opens);
    EXPECT_EQ(3, condition->m_closes);
    EXPECT_EQ("OnStartDMLBatch(DML_UPDATE, 4294967295, [])", e->m_dmlJournal.front());
    // The range skips the batch start and takes the next four entries, which are the update of the
    // first row. The default for w carries no data and has the last argument true, while "zz" is
    // written as 2 bytes.
    EXPECT_EQ((std::vector<std::string>{ "OnStartRowUpdate()", "WriteData(1, none, 0, true)",
                                         "WriteData(3, 2 bytes, 0, false)", "OnFinishRowUpdate()" }),
              std::vector<std::string>(e->m_dmlJournal.begin() + 1, e->m_dmlJournal.begin() + 5));
    // The finish occurs once and comes last, so all three sets ran in one batch.
    EXPECT_EQ(1, std::count(e->m_dmlJournal.begin(), e->m_dmlJournal.end(), "OnFinishDMLBatch()"));
    EXPECT_EQ("OnFinishDMLBatch()", e->m_dmlJournal.back());
    // The first set already changed all the rows, and the third one writes the same values to row
    // 3 again. The default of w is NULL, hence the "-".
    EXPECT_EQ((std::vector<std::string>{ "1|-|100|zz", "2|-|200|zz", "3|-|300|zz" }), e->LiveRows());
}

TEST_F(ETSearchedTest, AnUpsertThatMatchesNothingAppendsTheSetValuesAndDefaults)
{
    RowTablePtr e = TableE();
    TestETBoolean* condition = nullptr;
    // The clauses name column 2 before column 0, so the order of the writes can be told apart from
    // the order in the table.
    AutoPtr<ETSearchedUpdate> upsert = Update(e, Sets({ 2, 0 }, TestETConstant::Integer(5), TestETConstant::Integer(9)),
                                              Scripted({ ET_FALSE, ET_UNKNOWN, ET_FALSE }, &condition), true);
    EXPECT_EQ((std::vector<std::string>{ "count 1" }), Execute(*upsert, 1));
    // The set values are written first, in clause order 2, 0. The columns without a clause, 1 and
    // 3, follow as defaults, and only then is the row finished.
    EXPECT_EQ((std::vector<std::string>{ "OnStartDMLBatch(DML_UPSERT, 4294967295, [])", "AppendRow()",
                                         "WriteData(2, 4 bytes, 0, false)", "WriteData(0, 4 bytes, 0, false)",
                                         "WriteData(1, none, 0, true)", "WriteData(3, none, 0, true)",
                                         "OnFinishRowUpdate()", "OnFinishDMLBatch()" }),
              e->m_dmlJournal);
    // k is 9 from the second clause and x is 5 from the first. The appended row counts as the one
    // affected row.
    EXPECT_EQ("9|-|5|-", e->LiveRows().back());

    // The counterpart without upsert has the same clauses and results but a fresh table, because e
    // now has four rows.
    RowTablePtr plain = TableE();
    AutoPtr<ETSearchedUpdate> update =
        Update(plain, Sets({ 2, 0 }, TestETConstant::Integer(5), TestETConstant::Integer(9)),
               Scripted({ ET_FALSE, ET_UNKNOWN, ET_FALSE }, &condition), false);
    EXPECT_EQ((std::vector<std::string>{ "count 0" }), Execute(*update, 1));
    EXPECT_EQ(3u, plain->LiveRows().size());
}

TEST_F(ETSearchedTest, ATruncatedSetValueNamesItsPlaceInTheSetList)
{
    RowTablePtr e = TableE();
    int uses = 0;
    // SET k = 7, v = 'abcd': the second clause, table column 3.
    AutoPtr<ETSearchedUpdate> update =
        Update(e, Sets({ 0, 3 }, TestETConstant::Integer(7), TestETConstant::Text("abcd")),
               AutoPtr<ETBooleanExpr>(new CountingTrue(uses)), false);
    // "abcd" has 4 characters and v takes 3. The reported column 2 is the clause's place in the
    // SET list counted from 1, not the table index 3.
    EXPECT_EQ((std::vector<std::string>{ "22001 RightDataTruncation row -2 column 2" }), Execute(*update, 1));
    EXPECT_EQ(0, uses);
    // k = 7 comes first and would fit, yet it must not be stored when a later value of the same
    // row fails.
    EXPECT_EQ("1|10|100|a", e->LiveRows().front()) << "no value of the row is written";
}

TEST_F(ETSearchedTest, AreNodesWithTheirChildrenAndRefuseMissingParts)
{
    RowTablePtr e = TableE();
    int uses = 0;
    ETSearchedDelete remove(Target(e), AutoPtr<ETBooleanExpr>(new CountingTrue(uses)), Memory());
    EXPECT_EQ(ET_NT_SEARCHED_DELETE, remove.GetNodeType());
    EXPECT_EQ("ETSearchedDelete", remove.GetLogString().GetAsUTF8());
    // Child 0 is the target and child 1 the condition. The check is fatal because the lines below
    // use both.
    ASSERT_EQ(2u, remove.GetChildCount());
    EXPECT_EQ(ET_NT_TABLE, remove.GetChild(0)->GetNodeType());
    EXPECT_EQ(remove.GetDeleteCond(), remove.GetChild(1));
    EXPECT_EQ(ET_NT_BOOLEAN_TRUE, remove.GetDeleteCond()->GetNodeType());
    // The first index past the children is refused.
    ExpectInvalidArgumentAt([&] { remove.GetChild(2); }, DO_DELETE_FILE);

    AutoPtr<ETSearchedUpdate> update = Update(e, Sets({ 3 }, TestETConstant::Text("q")),
                                              AutoPtr<ETBooleanExpr>(new ETBooleanTrue()), false);
    EXPECT_EQ(ET_NT_SEARCHED_UPDATE, update->GetNodeType());
    EXPECT_EQ("ETSearchedUpdate", update->GetLogString().GetAsUTF8());
    // An update has the set list between the target and the condition, so its condition is child
    // 2.
    ASSERT_EQ(3u, update->GetChildCount());
    ETSetClauseList* sets = static_cast<ETSetClauseList*>(update->GetChild(1));
    EXPECT_EQ(ET_NT_SET_CLAUSE_LIST, sets->GetNodeType());
    EXPECT_EQ("ETSetClauseList", sets->GetLogString().GetAsUTF8());
    ASSERT_EQ(1u, sets->GetChildCount());
    EXPECT_EQ(ET_NT_SET_CLAUSE, sets->GetChild(0)->GetNodeType());
    EXPECT_EQ("ETSetClause", sets->GetChild(0)->GetLogString().GetAsUTF8());
    // Translates the place of a clause in the list into the column index of the table.
    EXPECT_EQ(3u, sets->GetColumnIndex(0));
    // The list guards its index with an assertion, whereas the statements throw an invalid
    // argument error for a bad child index.
    ExpectAssertion([&] { sets->GetColumnIndex(1); }, "in_index < m_nodes.size()");
    ExpectAssertion([&] { sets->IsOpen(1); }, "in_index < m_nodes.size()");
    EXPECT_EQ(update->GetUpdateCond(), update->GetChild(2));
    ExpectInvalidArgumentAt([&] { update->GetChild(3); }, DO_UPDATE_FILE);

    SearchedVisitor visitor;
    remove.AcceptVisitor(&visitor);
    update->AcceptVisitor(&visitor);
    sets->AcceptVisitor(&visitor);
    sets->GetChild(0)->AcceptVisitor(&visitor);
    update->GetUpdateCond()->AcceptVisitor(&visitor);
    EXPECT_EQ((std::vector<std::string>{ "VisitSearchedDelete", "VisitSearchedUpdate", "VisitSetClauseList",
                                         "VisitSetClause", "VisitBooleanTrue" }),
              visitor.m_visited);

    ExpectInvalidArgumentAt([&] { ETSearchedDelete none(Target(e), AutoPtr<ETBooleanExpr>(), Memory()); },
                            DO_DELETE_FILE);
    // The column metadata is missing here while all other parts are present, so the refusal can
    // only come from it.
    ExpectInvalidArgumentAt(
        [&] {
            ETSearchedUpdate none(Target(e), AutoPtr<Vireo::RUR::IColumns>(), Sets({ 0 }, TestETConstant::Integer(1)),
                                  AutoPtr<ETBooleanExpr>(new ETBooleanTrue()), Memory(), false);
        },
        DO_UPDATE_FILE);
    // The columns of e are numbered 0 to 3, so 4 is the first index out of range. It is refused on
    // construction, before any execution.
    ExpectInvalidArgumentAt([&] { Update(e, Sets({ 4 }, TestETConstant::Integer(1)),
                                         AutoPtr<ETBooleanExpr>(new ETBooleanTrue()), false); },
                            DO_UPDATE_FILE);
    ExpectInvalidArgument([] { ETSetClause clause(0, SharedPtr<ETValueExpr>()); });
}

TEST_F(ETSearchedTest, TheHarnessScanNeverReachesARowAppendedDuringIt)
{
    RowTablePtr e = TableE();
    ETTable table(SharedPtr<RURExtResultSet>(e.Get()), false);
    table.Open(ETRelationalExpr::Context());
    // The scan has to stand on a row before the append, otherwise the new row would not arrive
    // during it.
    ASSERT_TRUE(table.Move(NEXT_ROW));
    e->AppendRow();
    // Completes the appended row, so the table holds four rows while the scan still ends after
    // three.
    e->OnFinishRowUpdate();
    EXPECT_TRUE(table.Move(NEXT_ROW)) << "the scan goes on from where it was";
    EXPECT_TRUE(table.Move(NEXT_ROW));
    EXPECT_FALSE(table.Move(NEXT_ROW)) << "the appended row belongs to the next scan";
    // Reset begins a new scan, which now includes the appended row and so finds 4.
    table.Reset();
    EXPECT_EQ(4u, RemainingRows(table).size());
    table.Close();
}
