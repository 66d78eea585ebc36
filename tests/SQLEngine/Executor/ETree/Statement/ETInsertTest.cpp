/*
 * Runs hand-built INSERT nodes against in-memory row tables and checks three things: the outcome
 * text of each parameter set, the rows left in the table, and the store calls listed in the
 * table's m_dmlJournal. A test builds a table and a statement over it, calls BeginExecution with
 * the number of sets, then RunSet once per set it wants to run, then EndExecution. The journal
 * shows what the row contents cannot: where a batch starts and finishes, the order of column
 * writes, and the offsets of chunks. The last tests also cover the nodes' place in the tree: child
 * order, visitor dispatch and refused constructor arguments.
 */
#include <atomic>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include "RUR/RURDriverSingleton.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETDmlTestSupport.h"
#include "SQLEngine/Executor/ETree/Statement/ETInsert.h"
#include "SQLEngine/Executor/ETree/Statement/ETInsertDefaults.h"
#include "SQLEngine/Executor/ETree/Value/ETColumnRef.h"
#include "SQLEngine/Executor/ETree/Value/ETDefault.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "support/TestSqlDataEngine/TestETConstant.h"
#include "support/TestSqlDataEngine/TestValuesRow.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;
using namespace EngineTestHelpers;
using namespace ETDmlTestHelpers;

namespace
{
    // Shared by the refusal checks on ETInsert; those on ETInsertDefaults expect a string of their
    // own.
    const char* const DO_INSERT_FILE = "Executor/ETree/Statement/ETDoInsert";

    class ETInsertTest : public ETDmlFixture
    {
    protected:
        // The one row of a VALUES list over the values.
        template <typename... Nodes>
        static AutoPtr<ETRelationalExpr> Values(const SharedPtr<Nodes>&... in_values)
        {
            // The fold below runs left to right, so argument i becomes source column i, which the
            // column mapping tests rely on.
            AutoPtr<ETValueList> list(new ETValueList());
            // The count is intrusive: each node keeps its one count.
            (list->AddNode(SharedPtr<ETValueExpr>(in_values.Get())), ...);
            return AutoPtr<ETRelationalExpr>(new TestValuesRow(std::move(list)));
        }

        // INSERT INTO the table (the columns named, none: all) from the source.
        AutoPtr<ETInsert> Insert(const RowTablePtr& in_table, const std::vector<vireo_uint16>& in_columns,
                                 AutoPtr<ETRelationalExpr> in_source)
        {
            AutoPtr<ETTable> table = TableNode(in_table);
            // Stays null when no columns are named. That differs from a list that is present but
            // empty, which SlotCReadsSourceColumnIInTheTargetType builds by hand.
            AutoPtr<ETValueList> insertColumns;
            if (!in_columns.empty())
            {
                insertColumns.Reset(new ETValueList());
                // The column references are made from *table, so this loop has to run before the
                // table pointer is moved into the statement below.
                for (vireo_uint16 column : in_columns)
                {
                    insertColumns->AddNode(SharedPtr<ETValueExpr>(new ETColumnRef(*table, column, false)));
                }
            }
            return AutoPtr<ETInsert>(new ETInsert(std::move(table), ColumnsOf(in_table, "x"),
                                                  std::move(insertColumns), std::move(in_source), Memory(),
                                                  m_isCanceled));
        }

        // Handed to every ETInsert built here. A test may set it after building the statement, and
        // the statement still sees the change.
        std::atomic<bool> m_isCanceled{ false };
    };

    // Sees which Visit method a node calls.
    class InsertVisitor : public ETNodeVisitor
    {
    public:
        void VisitInsert(ETInsert*) override
        {
            m_visited = "VisitInsert";
        }

        void VisitInsertDefaults(ETInsertDefaults*) override
        {
            m_visited = "VisitInsertDefaults";
        }

        void VisitDefault(ETDefault*) override
        {
            m_visited = "VisitDefault";
        }

        // Holds only the name of the latest visit, so one visitor can serve several nodes in turn
        // if it is checked after each.
        std::string m_visited;
    };
}

// One statement runs three sets, and only the middle one is too long: 8 characters for a
// VARCHAR(5). The third set succeeds without another BeginExecution, so a failure must leave the
// statement ready for its next set.
TEST_F(ETInsertTest, AFailingSetEndsTheBatchAndTheRestRunInANewOne)
{
    RowTablePtr v5 = WritableTable("v5", { Column("s", SQL_VARCHAR, 5) });
    SettableTextPtr value(new SettableText("ab"));
    // The test keeps its own pointer to the value node inside the statement, so changing m_text
    // below gives each set a new value without rebuilding the tree.
    AutoPtr<ETInsert> insert = Insert(v5, {}, Values(value));

    insert->BeginExecution(3);
    std::vector<std::string> outcomes;
    for (const char* text : { "ab", "abcdefgh", "cd" })
    {
        value->m_text = text;
        outcomes.push_back(RunSet(*insert));
    }
    insert->EndExecution();

    // Columns in error texts count from 1, while the journal's WriteData counts from 0.
    EXPECT_EQ((std::vector<std::string>{ "count 1", "22001 RightDataTruncation row -1 column 1", "count 1" }),
              outcomes);
    EXPECT_EQ(FailingSetJournal(),
              v5->m_dmlJournal);
    EXPECT_EQ((std::vector<std::string>{ "ab", "cd" }), v5->LiveRows());
}

TEST_F(ETInsertTest, SlotCReadsSourceColumnIInTheTargetType)
{
    // INSERT INTO x (c, a) VALUES (7, 9): source 0 feeds column 2, source 1
    // column 0, column 1 gets its default.
    RowTablePtr x =
        WritableTable("x", { Column("a", SQL_INTEGER), Column("b", SQL_VARCHAR, 3), Column("c", SQL_INTEGER) });
    AutoPtr<ETInsert> insert = Insert(x, { 2, 0 }, Values(TestETConstant::Integer(7), TestETConstant::Integer(9)));
    insert->BeginExecution(1);
    EXPECT_EQ("count 1", RunSet(*insert));
    insert->EndExecution();
    EXPECT_EQ((std::vector<std::string>{ "9|-|7" }), x->LiveRows());
    // Writes follow the table's column order, not the order of the INSERT list: the 9 for column 0
    // goes first although it is the second source value. Column 1, which the list does not name,
    // is still written, with no data and the default flag set.
    EXPECT_EQ((std::vector<std::string>{ "OnStartDMLBatch(DML_INSERT, 1, [])", "AppendRow()",
                                         "WriteData(0, 4 bytes, 0, false)", "WriteData(1, none, 0, true)",
                                         "WriteData(2, 4 bytes, 0, false)", "OnFinishRowUpdate()",
                                         "OnFinishDMLBatch()" }),
              x->m_dmlJournal);

    // INSERT INTO x (c, b) VALUES (1, 'long'): the error names source
    // column 2, not table column 1 + 1; an empty list maps in order, and
    // DEFAULT writes the default.
    RowTablePtr y =
        WritableTable("y", { Column("a", SQL_INTEGER), Column("b", SQL_VARCHAR, 3), Column("c", SQL_INTEGER) });
    AutoPtr<ETInsert> tooLong =
        Insert(y, { 2, 1 }, Values(TestETConstant::Integer(1), TestETConstant::Text("long")));
    tooLong->BeginExecution(1);
    EXPECT_EQ("22001 RightDataTruncation row -1 column 2", RunSet(*tooLong));
    tooLong->EndExecution();

    RowTablePtr z =
        WritableTable("z", { Column("a", SQL_INTEGER), Column("b", SQL_VARCHAR, 3), Column("c", SQL_INTEGER) });
    AutoPtr<ETTable> table = TableNode(z);
    // Built without the Insert helper, which would pass a null list here. A list with no entries
    // has to behave the same: source value i goes to table column i.
    AutoPtr<ETInsert> inOrder(new ETInsert(
        std::move(table), ColumnsOf(z, "z"), AutoPtr<ETValueList>(new ETValueList()),
        Values(TestETConstant::Integer(4), SharedPtr<ETDefault>(new ETDefault()), TestETConstant::Integer(6)),
        Memory(), m_isCanceled));
    inOrder->BeginExecution(1);
    EXPECT_EQ("count 1", RunSet(*inOrder));
    inOrder->EndExecution();
    EXPECT_EQ((std::vector<std::string>{ "4|-|6" }), z->LiveRows());
    // Entry 3 follows the batch start, AppendRow and the write of column 0. A DEFAULT among the
    // source values gives the same store call as a column left out of the list.
    EXPECT_EQ("WriteData(1, none, 0, true)", z->m_dmlJournal.at(3));
}

TEST_F(ETInsertTest, ALongValueIsWrittenInChunksAtGrowingOffsets)
{
    // The offsets expected below hold only for this chunk size, so the test stops here if it
    // differs.
    ASSERT_EQ(65532, Vireo::RUR::RURDriverSingleton::GetMaxRetrieveDataChunkSize());
    RowTablePtr docs = WritableTable("docs", { Column("doc", SQL_LONGVARCHAR, 1000000) });
    std::string text(200000, 'x');
    // 65532 is not a multiple of 26 (the remainder is 12), so the second chunk starts with 'm' and
    // not 'a'. A chunk repeated or stored at the wrong offset therefore changes the text.
    for (size_t i = 0; i < text.size(); ++i)
    {
        text[i] = static_cast<char>('a' + i % 26);
    }
    SettableTextPtr value(new SettableText(text));
    AutoPtr<ETInsert> insert = Insert(docs, {}, Values(value));
    insert->BeginExecution(1);
    EXPECT_EQ("count 1", RunSet(*insert));
    insert->EndExecution();
    // Three full chunks cover 3 * 65532 = 196596 characters, and the fourth carries the remaining
    // 3404. All four belong to one AppendRow, and each offset is the sum of the lengths before it.
    EXPECT_EQ((std::vector<std::string>{ "OnStartDMLBatch(DML_INSERT, 1, [])", "AppendRow()",
                                         "WriteData(0, 65532 bytes, 0, false)",
                                         "WriteData(0, 65532 bytes, 65532, false)",
                                         "WriteData(0, 65532 bytes, 131064, false)",
                                         "WriteData(0, 3404 bytes, 196596, false)", "OnFinishRowUpdate()",
                                         "OnFinishDMLBatch()" }),
              docs->m_dmlJournal);
    ASSERT_EQ(1u, docs->LiveRows().size());
    // Comparing inside EXPECT_TRUE keeps two texts of 200000 characters out of a failure message.
    EXPECT_TRUE(text == docs->LiveRows()[0]);
}

TEST_F(ETInsertTest, ACancelSeenBeforeARowInsertsNothing)
{
    RowTablePtr v5 = WritableTable("v5", { Column("s", SQL_VARCHAR, 5) });
    AutoPtr<ETInsert> insert = Insert(v5, {}, Values(TestETConstant::Text("ab")));
    m_isCanceled = true;
    insert->BeginExecution(1);
    EXPECT_EQ("HY008 OperationCanceled row -1 column -1", RunSet(*insert));
    // The batch is opened, but no AppendRow follows. It is also finished without a call to
    // EndExecution, so the failing set closes the batch itself.
    EXPECT_EQ((std::vector<std::string>{ "OnStartDMLBatch(DML_INSERT, 1, [])", "OnFinishDMLBatch()" }),
              v5->m_dmlJournal);
    EXPECT_TRUE(v5->LiveRows().empty());
}

// The row count announced to the store is the source's count times the sets. It becomes
// 4294967295, the largest 32-bit value, when the source knows no count or the product does not
// fit. For example, 2147483647 * 2 = 4294967294 is passed as it is, while 2147483648 * 2 is one
// above the limit and is capped. A count of 4294967296 cut to 32 bits would be 0, which the last
// case rules out.
TEST_F(ETInsertTest, TheBatchExpectsTheSourceCountTimesTheSets)
{
    struct Case
    {
        const char* m_name;
        bool m_knowsCount;
        vireo_uint64 m_count;
        vireo_uint32 m_sets;
        const char* m_batch;
    };
    const std::vector<Case> cases = {
        { "10 rows, 3 sets", true, 10, 3, "OnStartDMLBatch(DML_INSERT, 30, [])" },
        { "no count", false, 10, 3, "OnStartDMLBatch(DML_INSERT, 4294967295, [])" },
        { "largest product that fits", true, 2147483647, 2, "OnStartDMLBatch(DML_INSERT, 4294967294, [])" },
        { "product above 32 bits", true, 2147483648u, 2, "OnStartDMLBatch(DML_INSERT, 4294967295, [])" },
        { "count above 32 bits", true, 4294967296ull, 1, "OnStartDMLBatch(DML_INSERT, 4294967295, [])" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        RowTablePtr v = WritableTable("v", { Column("a", SQL_INTEGER) });
        // The raw pointer is needed to set the claimed count; ownership passes to the statement
        // below. The relation has no rows whatever it claims, so the announced count and the
        // inserted count are checked apart from each other.
        ETResultTestHelpers::RowsRelation* source = new ETResultTestHelpers::RowsRelation("src", {}, m_journal);
        source->m_knowsRowCount = c.m_knowsCount;
        source->m_rowCount = c.m_count;
        AutoPtr<ETInsert> insert = Insert(v, {}, AutoPtr<ETRelationalExpr>(source));
        insert->BeginExecution(c.m_sets);
        EXPECT_EQ("count 0", RunSet(*insert)) << "an empty source inserts nothing";
        insert->EndExecution();
        // Even with nothing to insert, the batch is opened and finished, with no AppendRow
        // between.
        EXPECT_EQ((std::vector<std::string>{ c.m_batch, "OnFinishDMLBatch()" }), v->m_dmlJournal);
    }
}

// With no source to ask, the expected row count is simply the number of sets. All five rows share
// one batch, since the start and finish calls appear once around them.
TEST_F(ETInsertTest, InsertDefaultValuesAppendsOneRowPerSetInOneBatch)
{
    RowTablePtr d = WritableTable("d", { Column("k", SQL_INTEGER), Column("v", SQL_VARCHAR) });
    ETInsertDefaults insert(TableNode(d));
    insert.BeginExecution(5);
    std::vector<std::string> expected = { "OnStartDMLBatch(DML_INSERT, 5, [])" };
    for (int set = 0; set < 5; ++set)
    {
        EXPECT_EQ("count 1", RunSet(insert));
        expected.insert(expected.end(), { "AppendRow()", "WriteData(0, none, 0, true)", "WriteData(1, none, 0, true)",
                                          "OnFinishRowUpdate()" });
    }
    insert.EndExecution();
    expected.push_back("OnFinishDMLBatch()");
    EXPECT_EQ(expected, d->m_dmlJournal);
    EXPECT_EQ(5u, d->LiveRows().size());

    EXPECT_EQ(ET_NT_INSERT_DEFAULTS, insert.GetNodeType());
    EXPECT_EQ("ETInsertDefaults", insert.GetLogString().GetAsUTF8());
    EXPECT_EQ(1u, insert.GetChildCount());
    EXPECT_EQ(ET_NT_TABLE, insert.GetChild(0)->GetNodeType());
    ExpectInvalidArgumentAt([&] { insert.GetChild(1); }, "Executor/ETree/Statement/ETDoInsertDefaults");
    // The extra parentheses make this an object built from a null table; without them the line
    // would declare a function and check nothing.
    ExpectInvalidArgumentAt([] { ETInsertDefaults none((AutoPtr<ETTable>())); },
                            "Executor/ETree/Statement/ETDoInsertDefaults");
    InsertVisitor visitor;
    insert.AcceptVisitor(&visitor);
    EXPECT_EQ("VisitInsertDefaults", visitor.m_visited);
}

TEST_F(ETInsertTest, ADefaultTheStoreCannotKeepNamesItsTableColumn)
{
    // A store whose default of column 1 does not fit.
    class TightDefaults : public TestRowTable
    {
    public:
        TightDefaults() : TestRowTable("d", { TypedColumn("k", SQL_INTEGER), TypedColumn("v", SQL_VARCHAR) }, {}, true)
        {
        }

        // The base class still records the write, but its answer is replaced: true for column 1,
        // false for the rest. ETInsertDefaults turns that true into the 22001 below, naming column
        // 1 + 1 = 2, while ETInsert ignores it for a column it fills by default.
        bool WriteData(vireo_uint16 in_column, Vireo::Support::SqlData* in_data, vireo_int32 in_offset,
                       bool in_isDefault) override
        {
            TestRowTable::WriteData(in_column, in_data, in_offset, in_isDefault);
            return 1 == in_column;
        }
    };
    RowTablePtr d(new TightDefaults());
    ETInsertDefaults insert(TableNode(d));
    insert.BeginExecution(1);
    EXPECT_EQ("22001 RightDataTruncation row -1 column 2", RunSet(insert));
    // EndExecution has not been called, so the failing set alone has to discard the row it had
    // begun.
    EXPECT_TRUE(d->LiveRows().empty()) << "the unfinished row goes with the batch";

    // INSERT's own defaults are the store's matter: a column it does not
    // name is written as default whatever the store answers.
    RowTablePtr x(new TightDefaults());
    AutoPtr<ETInsert> named = Insert(x, { 0 }, Values(TestETConstant::Integer(3)));
    named->BeginExecution(1);
    EXPECT_EQ("count 1", RunSet(*named));
    named->EndExecution();
    EXPECT_EQ((std::vector<std::string>{ "3|-" }), x->LiveRows());
}

TEST_F(ETInsertTest, IsANodeWithItsChildrenAndRefusesMissingParts)
{
    RowTablePtr x = WritableTable("x", { Column("a", SQL_INTEGER), Column("b", SQL_INTEGER) });
    AutoPtr<ETInsert> withList = Insert(x, { 1 }, Values(TestETConstant::Integer(1)));
    EXPECT_EQ(ET_NT_INSERT, withList->GetNodeType());
    EXPECT_EQ("ETInsert", withList->GetLogString().GetAsUTF8());
    EXPECT_EQ(withList.Get(), withList->GetAsRowCountStatement());
    // The children are the table, the source and, last, the column list. Because the optional
    // child comes last, leaving it out moves no other index; only child 2 is then refused.
    ASSERT_EQ(3u, withList->GetChildCount());
    EXPECT_EQ(ET_NT_TABLE, withList->GetChild(0)->GetNodeType());
    EXPECT_EQ(ET_NT_TABLE_CONSTRUCTOR, withList->GetChild(1)->GetNodeType());
    EXPECT_EQ(withList->GetInsertColumns(), withList->GetChild(2));
    ExpectInvalidArgumentAt([&] { withList->GetChild(3); }, DO_INSERT_FILE);
    InsertVisitor visitor;
    withList->AcceptVisitor(&visitor);
    EXPECT_EQ("VisitInsert", visitor.m_visited);

    AutoPtr<ETInsert> withoutList = Insert(x, {}, Values(TestETConstant::Integer(1), TestETConstant::Integer(2)));
    EXPECT_EQ(2u, withoutList->GetChildCount());
    EXPECT_EQ(nullptr, withoutList->GetInsertColumns());
    ExpectInvalidArgumentAt([&] { withoutList->GetChild(2); }, DO_INSERT_FILE);

    // The source and the table's column description are both required, and each is left out in
    // turn. The null column list passed in both calls is not the cause, as withoutList above was
    // built with one.
    ExpectInvalidArgumentAt(
        [&] {
            ETInsert missing(TableNode(x), ColumnsOf(x, "x"), AutoPtr<ETValueList>(), AutoPtr<ETRelationalExpr>(),
                             Memory(), m_isCanceled);
        },
        DO_INSERT_FILE);
    ExpectInvalidArgumentAt(
        [&] {
            ETInsert missing(TableNode(x), AutoPtr<Vireo::RUR::IColumns>(), AutoPtr<ETValueList>(),
                             Values(TestETConstant::Integer(1)), Memory(), m_isCanceled);
        },
        DO_INSERT_FILE);

    // DEFAULT yields no value of its own: it marks the request as default, and the INSERT passes
    // that on as a default write.
    ETDefault defaultValue;
    Vireo::Support::DataRequest request(SQL_INTEGER, false);
    EXPECT_FALSE(defaultValue.RetrieveData(request));
    EXPECT_TRUE(request.IsDefault());
    EXPECT_EQ(ET_NT_DEFAULT, defaultValue.GetNodeType());
    defaultValue.AcceptVisitor(&visitor);
    EXPECT_EQ("VisitDefault", visitor.m_visited);
}
