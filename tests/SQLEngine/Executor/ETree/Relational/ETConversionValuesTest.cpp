/*
 * Checks how cell values are converted on their way through the executor: inside a table
 * constructor, by a conversion node over a table, by a wrapper round one value, and in whole
 * statements. Statements are built and optimized by the test engine, then either materialized and
 * run through Rows() or searched by OnlyRowOf() for their literals. Lossy conversions are reported
 * to the engine's recording listener, which the tests read through Listener(). The fixture keeps
 * hold of table t, so a test can change its cells or have it journal the reads it gets.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>

#include "RUR/IColumn.h"
#include "RUR/RURCursorType.h"
#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/AETree/Relational/AETableConstructor.h"
#include "SQLEngine/AETree/Value/AEDefault.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETResultSet.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/ETConvertFactory.h"
#include "SQLEngine/Executor/ETree/ETTreeLog.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalConvert.h"
#include "SQLEngine/Executor/ETree/Relational/ETTable.h"
#include "SQLEngine/Executor/ETree/Relational/ETTableConstructor.h"
#include "SQLEngine/Executor/ETree/Statement/ETQuery.h"
#include "SQLEngine/Executor/ETree/Value/ETConvert.h"
#include "SQLEngine/Executor/Materializer/ETMaterializerUtils.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "Support/DataRequest.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlConverterFactory.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "support/TestSqlDataEngine/TestCatalog.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestETConstant.h"
#include "support/TestSqlDataEngine/TestETMaterializer.h"
#include "support/TestSqlDataEngine/TestOptimizedStatement.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestSqlConnection.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::DataRequest;
using Vireo::Support::SharedPtr;
using Vireo::Support::Span;
using Vireo::Support::SqlTypeMetadata;
using namespace EngineTestHelpers;

namespace
{
    // Statements over the harness's t(a, b) = (1,'x'), (2,'y'), (3,NULL) and
    // u(a, c) = (1,1), (1,2), (4,1), built and optimized, then materialized
    // by the test materializer and read through a result set.
    class ETConversionValuesTest : public ::testing::Test
    {
    protected:
        ETConversionValuesTest() :
            m_t(MakeRowTableT()),
            m_executor(AutoPtr<AEStatements>(new AEStatements()),
                       SharedPtr<RURExtDataEngineContext>(&m_engine.GetContext()), nullptr)
        {
            m_engine.AddTable(m_t);
            m_engine.AddTable(MakeRowTableU());
            // The tests hand this same context to the materializer, so warnings from the nodes it
            // builds end up where Listener() can see them.
            m_executor.GetContext()->SetWarningListener(&Listener());
        }

        // Runs one statement and returns its rows as text, with the dump of the executor tree in
        // out_tree. The result set is made from both the optimized statement and the materialized
        // query, so build has to stay alive until the cursor is closed.
        std::vector<std::string> Rows(const std::string& in_sql, std::string& out_tree)
        {
            TestStatementBuild build = BuiltAndOptimized(m_engine, in_sql);
            TestETMaterializer materializer(m_executor.GetContext());
            SharedPtr<ETStatement> statement = materializer.Materialize(build.GetStatement());
            // The dump is taken before the run, so the caller has the tree at hand even when the
            // rows turn out wrong.
            out_tree = ETTreeLog::DumpToString(statement.Get()).GetAsUTF8();
            SharedPtr<ETQuery> query(statement->GetAsQuery());
            ETResultSet result(build.GetStatement()->GetAsQuery(), false, query);
            result.SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY);
            const std::vector<std::string> rows = RowsOf(m_engine, result);
            result.CloseCursor();
            return rows;
        }

        TypedDataTestFakes::RecordingWarningListener& Listener()
        {
            return m_engine.GetStatementListener();
        }

        // The order counts: m_executor is built from this engine's context. Members are built in
        // the order they are declared and destroyed in reverse, so the engine has to stand above
        // the executor.
        TestSqlDataEngine m_engine;
        LentDataFactory m_dataFactory;
        RowTablePtr m_t;
        RURExtQueryExecutor m_executor;
    };

    // The table constructor of a one-row VALUES statement.
    AETableConstructor* OnlyRowOf(TestStatementBuild& in_build)
    {
        // Follows first children down. The loop has no way out other than a table constructor, so
        // the statement must have one on that path. The pointer returned belongs to the tree of
        // in_build and is good only while that build lives.
        AENode* node = in_build.GetStatement();
        while (AE_NT_RX_TABLECONSTRUCTOR != node->GetNodeType())
        {
            node = node->GetChild(0);
        }
        return node->GetAsRelationalExpr()->GetAsTableConstructor();
    }

    // The process-wide converter factory, which the driver's start-up
    // installs: the connection's, lent while the test lives.
    class LentConverterFactory
    {
    public:
        // The initializer list saves the installed factory before the body replaces it; the other
        // way round the original would be lost.
        explicit LentConverterFactory(Vireo::Support::SqlConverterFactory* in_factory) :
            m_saved(Vireo::Support::SingletonWrapperT<Vireo::Support::SqlConverterFactory>::s_instance)
        {
            Vireo::Support::SingletonWrapperT<Vireo::Support::SqlConverterFactory>::s_instance = in_factory;
        }

        // Runs also when a failed ASSERT leaves the test early, so a later test does not meet the
        // lent factory.
        ~LentConverterFactory()
        {
            Vireo::Support::SingletonWrapperT<Vireo::Support::SqlConverterFactory>::s_instance = m_saved;
        }

    private:
        // Not owned, just kept to be put back; a null is kept and put back like any other value.
        Vireo::Support::SqlConverterFactory* m_saved;
    };

    TestColumnSpec Varchar(const std::string& in_name, vireo_uint64 in_length)
    {
        TestColumnSpec spec = TypedColumn(in_name, SQL_VARCHAR);
        spec.m_length = in_length;
        return spec;
    }
}

TEST_F(ETConversionValuesTest, ValuesRowsComeInStatementOrderConvertedToTheirColumns)
{
    // The three rows' cells as statements give them: small integers, wide
    // text and NULL (one statement per row, as a union of an integer and a
    // text column is refused).
    std::vector<std::unique_ptr<TestStatementBuild>> builds;
    // Raw pointers into the trees that builds owns, so builds has to outlive them. The unique_ptrs
    // keep each build at a fixed address while the vector grows.
    std::vector<AETableConstructor*> rows;
    for (const char* sql : { "VALUES (1, 'a')", "VALUES (2, NULL)", "VALUES (3, 4)" })
    {
        builds.emplace_back(new TestStatementBuild(BuiltAndOptimized(m_engine, sql)));
        rows.push_back(OnlyRowOf(*builds.back()));
    }
    ASSERT_EQ(3u, rows.size());
    TestETMaterializer materializer(m_executor.GetContext());
    // The columns the cells must fit, an INTEGER and a VARCHAR of length 5. Their types decide,
    // cell by cell, whether AddRow puts a conversion round the cell.
    ETTableConstructor values(AutoPtr<Vireo::RUR::IColumns>(
        MakeTestColumns("", "", "v", { TypedColumn("i", SQL_INTEGER), Varchar("s", 5) }).release()));
    for (AETableConstructor* row : rows)
    {
        values.AddRow(*row->GetOperand(), materializer, false);
    }
    // All rows share one flat list of 3 rows times 2 columns. A cell's index is its row times 2
    // plus its column, so item 3 is the NULL of the second row and item 5 is the integer 4 of the
    // third row, bound for the text column.
    ETValueList& cells = *values.GetOperand();
    ASSERT_EQ(6u, cells.GetChildCount());
    EXPECT_EQ(ET_NT_CONVERT, cells.GetItem(0)->GetNodeType()) << "a SMALLINT literal in an INTEGER column";
    EXPECT_EQ(ET_NT_NULL, cells.GetItem(3)->GetNodeType()) << "NULL stays unwrapped";
    EXPECT_EQ(ET_NT_CONVERT, cells.GetItem(5)->GetNodeType());

    vireo_uint64 count = 0;
    // The count comes from the rows added, so it is known before Open.
    EXPECT_TRUE(values.GetRowCount(count));
    EXPECT_EQ(3u, count);
    // A refused Open does no lasting harm: the plain one after it succeeds.
    ExpectInvalidArgumentAt([&] { values.Open(ETRelationalExpr::Context(static_cast<Vireo::RUR::RURCursorType>(3), 5)); },
                            "Executor/ETree/Relational/ETTableConstructor");
    values.Open(ETRelationalExpr::Context());
    EXPECT_EQ((std::vector<std::string>{ "1|a", "2|-", "3|4" }), RemainingRows(values));
    EXPECT_FALSE(values.Move(NEXT_ROW));
    EXPECT_FALSE(values.Move(NEXT_ROW)) << "and false again";
    // Nothing was lost on the way: SMALLINT values fit an INTEGER, and the texts are shorter than
    // five characters, so no warning is posted.
    EXPECT_TRUE(Listener().m_records.empty());

    // A bookmark here is the row number counted from 1, in eight bytes. 2 is the second row, while
    // 0 and 4 fall outside 1 to 3 and are turned down with false, not with an exception.
    const vireo_uint64 second = 2;
    const vireo_uint64 beyond = 4;
    const vireo_uint64 none = 0;
    EXPECT_FALSE(values.GotoBookmark(reinterpret_cast<const unsigned char*>(&none)));
    EXPECT_FALSE(values.GotoBookmark(reinterpret_cast<const unsigned char*>(&beyond)));
    ASSERT_TRUE(values.GotoBookmark(reinterpret_cast<const unsigned char*>(&second)));
    EXPECT_EQ(8, values.GetBookmarkSize());
    vireo_uint64 bookmark = 0;
    values.GetBookmark(reinterpret_cast<unsigned char*>(&bookmark));
    EXPECT_EQ(2u, bookmark);
    // Prior and absolute moves behave as next.
    EXPECT_TRUE(values.Move(ETMoveRequest(static_cast<Vireo::RUR::RURDirection>(3), 1)));
    // The request left from the second row; a real step back would have shown 1.
    EXPECT_EQ("3", CellText(values, 0));
    values.Reset();
    // The offset of 3 is ignored as well: after Reset the move gives the first row.
    EXPECT_TRUE(values.Move(ETMoveRequest(static_cast<Vireo::RUR::RURDirection>(4), 3)));
    EXPECT_EQ("1", CellText(values, 0));
    values.Close();
    EXPECT_FALSE(values.IsOpen());
    // Moving a closed node breaks a precondition and is caught by an assertion, unlike running
    // past the end, which returns false.
    ExpectAssertion([&] { values.Move(NEXT_ROW); }, "m_isOpen");
    // DEFAULT cells stay unwrapped too: the reader sees the default mark.
    AEValueList defaults;
    // One default for each column: neither the INTEGER nor the VARCHAR target causes a wrap.
    defaults.AddNode(SharedPtr<AEValueExpr>(new AEDefault()));
    defaults.AddNode(SharedPtr<AEValueExpr>(new AEDefault()));
    ETTableConstructor defaulted(AutoPtr<Vireo::RUR::IColumns>(
        MakeTestColumns("", "", "v", { TypedColumn("i", SQL_INTEGER), Varchar("s", 5) }).release()));
    defaulted.AddRow(defaults, materializer, false);
    EXPECT_EQ(ET_NT_DEFAULT, defaulted.GetOperand()->GetItem(0)->GetNodeType());
    EXPECT_EQ(ET_NT_DEFAULT, defaulted.GetOperand()->GetItem(1)->GetNodeType());
    defaulted.Open(ETRelationalExpr::Context());
    ASSERT_TRUE(defaulted.Move(NEXT_ROW));
    DataRequest cell = RequestFor(defaulted, 1);
    // The default mark travels in the request beside the data, so a reader has to ask IsDefault()
    // before using a value. The return value does not tell.
    EXPECT_FALSE(defaulted.RetrieveData(1, cell));
    EXPECT_TRUE(cell.IsDefault());
    defaulted.Close();
    // A table constructor needs at least one column, and the check is made during construction.
    ExpectAssertion([] { ETTableConstructor empty(AutoPtr<Vireo::RUR::IColumns>(
                             MakeTestColumns("", "", "v", {}).release())); },
                    "m_numColumns");
}

TEST_F(ETConversionValuesTest, AConversionNodePassesANullEntryThroughAndConvertsTheRest)
{
    // Makes the table write down the reads it gets, which is how the test sees whether a request
    // passed through unchanged.
    m_t->m_journalsRetrieveData = true;
    const SqlTypeMetadata* a = m_t->GetSelectColumns()->GetColumn(0)->GetMetadata();
    // One entry for each column. An entry holds the type of the cell as the table gives it, while
    // the caller's request holds the type wanted, so the number 1 can leave column 0 as text. A
    // null entry means the column is not converted.
    const SqlTypeMetadata* const entries[] = { a, nullptr };
    AutoPtr<ETRelationalExpr> convert(ETConvertFactory::MakeNewRelationalConvertNode(
        Span<const SqlTypeMetadata* const>(entries, 2),
        AutoPtr<ETRelationalExpr>(new ETTable(SharedPtr<RURExtResultSet>(m_t.Get()), false)), &Listener(),
        &m_engine.GetConnection()));
    EXPECT_EQ(ET_NT_RELATIONAL_CONVERT, convert->GetNodeType());
    EXPECT_EQ(2, convert->GetColumnCount());
    convert->Open(ETRelationalExpr::Context());
    ASSERT_TRUE(convert->Move(NEXT_ROW));

    // Column 0 read as text through the converter; column 1 straight from
    // the table, into the caller's own request.
    DataRequest text(SQL_VARCHAR, false);
    text.SetMaxSize(-1);
    // Drops what was journaled so far, so that the comparison below sees just the two reads.
    m_t->m_calls.clear();
    EXPECT_FALSE(convert->RetrieveData(0, text));
    EXPECT_EQ("1", std::string(static_cast<const char*>(text.GetSqlData()->GetBuffer()), text.GetSqlData()->GetLength()));
    DataRequest b = RequestFor(*convert, 1);
    // A limit that differs from the -1 used for column 0. It comes back as the last figure of
    // "RetrieveData 1 0 1", which shows that the caller's own limit reached the table.
    b.SetMaxSize(1);
    EXPECT_FALSE(convert->RetrieveData(1, b));
    EXPECT_EQ((std::vector<std::string>{ "RetrieveData 0 0 -1", "RetrieveData 1 0 1" }), m_t->m_calls);
    EXPECT_FALSE(convert->MarkCell(0));
    // With two columns the valid indexes are 0 and 1.
    ExpectInvalidArgumentAt([&] { convert->RetrieveData(2, text); }, "Executor/ETree/Relational/ETRelationalConvert");

    // The converter of the first read serves the next rows.
    ASSERT_TRUE(convert->Move(NEXT_ROW));
    // The request is used a second time, so the converter also has to replace the "1" left from
    // the first row.
    EXPECT_FALSE(convert->RetrieveData(0, text));
    EXPECT_EQ("2", std::string(static_cast<const char*>(text.GetSqlData()->GetBuffer()), text.GetSqlData()->GetLength()));
    EXPECT_TRUE(Listener().m_records.empty());
    convert->Close();
}

TEST_F(ETConversionValuesTest, ATruncatingConversionPostsOneWarningForColumnZeroRowZero)
{
    // The node below gets a null connection, so the converter factory has to come from the
    // process-wide slot. The loan is declared before the node and thus still holds when the node
    // is destroyed.
    LentConverterFactory converters(m_engine.GetConnection().GetSqlConverterFactory());
    // Text with a fraction, read as an INTEGER, gives a conversion that succeeds with loss: 7.5
    // becomes 7.
    m_t->m_rows[0][1] = TextCell("7.5");
    const SqlTypeMetadata* b = m_t->GetSelectColumns()->GetColumn(1)->GetMetadata();
    // Column 1 is converted and column 0 passed through, the reverse of the test above, which
    // gives the column number in the warning its meaning.
    const SqlTypeMetadata* const entries[] = { nullptr, b };
    ETRelationalConvert convert(Span<const SqlTypeMetadata* const>(entries, 2),
                                AutoPtr<ETRelationalExpr>(new ETTable(SharedPtr<RURExtResultSet>(m_t.Get()), false)),
                                &Listener(), nullptr);
    convert.Open(ETRelationalExpr::Context());
    ASSERT_TRUE(convert.Move(NEXT_ROW));
    // Its fraction is lost.
    DataRequest request(SQL_INTEGER, false);
    request.SetMaxSize(-1);
    EXPECT_FALSE(convert.RetrieveData(1, request));
    // An ASSERT, because the next line takes the first record by index.
    ASSERT_EQ(1u, Listener().m_records.size());
    const TypedDataTestFakes::Record& warning = Listener().m_records[0];
    EXPECT_EQ("PostWarning", warning.m_call);
    // Column 1 was read, yet the warning carries 0, so this number does not tell a consumer which
    // cell lost its fraction.
    EXPECT_EQ(0, warning.m_column);
    EXPECT_EQ(0, warning.m_row);
    EXPECT_EQ(7, *static_cast<const vireo_int32*>(request.GetSqlData()->GetBuffer()));
    EXPECT_EQ("FractionalTrunc", warning.m_keyOrText);
    convert.Close();
}

TEST_F(ETConversionValuesTest, TheValueConversionIsAddedOnlyWhereTheTypesDiffer)
{
    TestStatementBuild build = BuiltAndOptimized(m_engine, "VALUES (1, 'a')");
    AEValueList& row = *OnlyRowOf(build)->GetOperand();
    AEValueExpr* one = row.GetValueExpr(0);
    TestETMaterializer materializer(m_executor.GetContext());
    SharedPtr<ETValueExpr> same = materializer.MaterializeValueExpr(one);
    // Kept for comparison only. The node stays owned by same, at first directly and later through
    // the wrapper.
    ETValueExpr* original = same.Get();
    // The call takes the pointer by reference and may replace what it holds. Here the literal's
    // own metadata is the target, so the pointer is left alone.
    ETMaterializerUtils::AddConversionNode(one, *one->GetMetadata(), same, &Listener(), false,
                                           &m_engine.GetConnection());
    EXPECT_EQ(original, same.Get()) << "equal types need no conversion";
    std::unique_ptr<Vireo::RUR::RURResultSetColumns> columns =
        MakeTestColumns("", "", "v", { Varchar("s", 5) });
    // With a VARCHAR target the types differ, so same comes back holding a conversion node with
    // the old node as its child 0.
    ETMaterializerUtils::AddConversionNode(one, *columns->GetColumn(0)->GetMetadata(), same, &Listener(), false,
                                           &m_engine.GetConnection());
    ASSERT_EQ(ET_NT_CONVERT, same->GetNodeType());
    EXPECT_EQ(original, same->GetChild(0));
    EXPECT_EQ("ETConvert", same->GetLogString().GetAsUTF8());
    // The request is made from the target column's metadata, so it asks for the type the wrapper
    // was built to produce.
    DataRequest text(*columns->GetColumn(0)->GetMetadata(), false);
    text.SetMaxSize(-1);
    EXPECT_FALSE(same->RetrieveData(text));
    EXPECT_EQ("1", std::string(static_cast<const char*>(text.GetSqlData()->GetBuffer()), text.GetSqlData()->GetLength()));
    EXPECT_EQ(dynamic_cast<ETConvertBase*>(same.Get()), same->GetAsETConvertBase());
}

TEST_F(ETConversionValuesTest, StatementsOverJoinsUnionsDerivedTablesAndValuesGiveTheirRows)
{
    // Rows are compared in order, and NULL shows as a dash. The right outer join ends in "-|1"
    // because u's row (4,1) has no partner in t. The cross join pairs the 3 rows of t with the
    // single u row where c is 2. The union keeps duplicates and gives u's 1, 1, 4 before t's 1, 2,
    // 3.
    const struct
    {
        const char* m_sql;
        // SMALLINT cells hold a zero byte, at which a string made from a plain literal would end,
        // so those entries give their length. "\1\0|a" takes 4 bytes: two for the number, the bar
        // and the letter.
        std::vector<std::string> m_rows;
        // Looked for anywhere in the dump, so the node need not stand at the very top.
        const char* m_root;
    } rows[] = {
        { "SELECT t.a, u.c FROM t INNER JOIN u ON t.a = u.a", { "1|1", "1|2" }, "ETInnerJoin" },
        { "SELECT t.a, u.c FROM t LEFT OUTER JOIN u ON t.a = u.a", { "1|1", "1|2", "2|-", "3|-" },
          "ETLeftOuterJoin" },
        { "SELECT t.a, u.c FROM t RIGHT OUTER JOIN u ON t.a = u.a", { "1|1", "1|2", "-|1" }, "ETRightOuterJoin" },
        { "SELECT t.a, u.c FROM t FULL OUTER JOIN u ON t.a = u.a", { "1|1", "1|2", "2|-", "3|-", "-|1" },
          "ETFullOuterJoin" },
        { "SELECT t.a, u.c FROM t, u WHERE u.c = 2", { "1|2", "2|2", "3|2" }, "ETCrossJoin" },
        { "SELECT a FROM u UNION ALL SELECT a FROM t", { "1", "1", "4", "1", "2", "3" }, "ETUnionAll" },
        { "SELECT x.a FROM (SELECT a FROM t) x WHERE x.a > 1", { "2", "3" }, "ETSubQuery" },
        // SMALLINT cells, which the rows show as their two bytes.
        { "SELECT 1", { std::string("\1\0", 2) }, "ETDummyTable" },
        { "VALUES (1, 'a'), (2, NULL)", { std::string("\1\0|a", 4), std::string("\2\0|-", 4) }, "ETTableConstructor" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_sql);
        std::string tree;
        // Rows() also fills tree, so this call has to come before the search below. As an EXPECT
        // it lets the search run even when the rows differ.
        EXPECT_EQ(row.m_rows, Rows(row.m_sql, tree));
        EXPECT_NE(std::string::npos, tree.find(row.m_root)) << tree;
    }
}
