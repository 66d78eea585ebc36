#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>

#include "RUR/RURConnPropertyKey.h"
#include "RUR/RURDirection.h"
#include "RUR/RURReturnEscapeFlags.h"
#include "SQLEngine/Executor/ETMaterializerSqlTestSupport.h"
#include "SQLEngine/Executor/Materializer/ETVireoMaterializer.h"
#include "SQLEngine/RURExt/RURExtColumnConditionType.h"
#include "SQLEngine/RURExt/RURExtResultSet.h"
#include "Support/AttributeData.h"
#include "Support/ErrorException.h"
#include "Support/SQLState.h"
#include "Support/Variant.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestIndexJournal.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestSqlConnection.h"
#include "support/TestSqlDataEngine/TestUseableIndex.h"

using namespace Vireo::TestSqlEngine;
using Vireo::Support::Variant;

// Data-changing statements through the harness's Run and Plan on the
// default materializer: what the DML materializer builds of them, and what
// the tables were told.
namespace
{
    typedef std::vector<std::string> DmLines;

    TestColumnSpec DmColumn(const std::string& in_name, vireo_int16 in_sqlType, vireo_uint64 in_length = 10)
    {
        TestColumnSpec spec = TypedColumn(in_name, in_sqlType);
        spec.m_length = in_length;
        return spec;
    }

    // The lines of the plan below the first line that starts with in_node,
    // one level deeper than it, with their own children.
    DmLines DmSubtreeOf(const DmLines& in_plan, const std::string& in_node)
    {
        DmLines subtree;
        size_t depth = std::string::npos;
        for (const std::string& line : in_plan)
        {
            const size_t indent = line.find_first_not_of(' ');
            if (std::string::npos == depth)
            {
                if (0 == line.compare(indent, in_node.size(), in_node))
                {
                    depth = indent;
                }
                continue;
            }
            if (indent <= depth)
            {
                break;
            }
            subtree.push_back(line.substr(depth + 4));
        }
        return subtree;
    }

    class ETDmlMaterializerTest : public EngineTestHelpers::MaterializerSqlTestT<Vireo::SQLEngine::ETVireoMaterializer>
    {
    protected:
        RowTablePtr AddWritable(const std::string& in_name, const std::vector<TestColumnSpec>& in_columns,
                                const std::vector<std::vector<TestCell>>& in_rows = {})
        {
            RowTablePtr table(new TestRowTable(in_name, in_columns, in_rows, true));
            m_engine.AddTable(table);
            return table;
        }

        // src(n SMALLINT, s VARCHAR(5), l VARCHAR(10)) = (7, 'ab', 'xyz').
        void AddTypedSource()
        {
            m_engine.AddTable(RowTablePtr(new TestRowTable(
                "src", { DmColumn("n", SQL_SMALLINT), DmColumn("s", SQL_VARCHAR, 5), DmColumn("l", SQL_VARCHAR, 10) },
                { { TextCell("7"), TextCell("ab"), TextCell("xyz") } }, false)));
        }

        // The data-engine context keeps the first value it reads of a
        // connection property, so each setting gets an engine of its own,
        // running the default materializer.
        std::unique_ptr<TestExecutionDoubles::ExecutionEngine> NewEngine()
        {
            std::unique_ptr<TestExecutionDoubles::ExecutionEngine> engine(new TestExecutionDoubles::ExecutionEngine());
            engine->m_scripted = false;
            engine->m_materializerMaker = m_engine.m_materializerMaker;
            return engine;
        }

        static void SetCursorSensitivity(TestSqlDataEngine& io_engine, vireo_unsigned_native in_value)
        {
            io_engine.GetConnection().SetProperty(
                Vireo::RUR::RUR_CONN_CURSOR_SENSITIVITY,
                Vireo::Support::AttributeData::MakeNewUIntNativeAttributeData(in_value));
        }
    };
}

// A harness table's scan ends at the rows there were when it began, unless
// the table lets it see rows appended during it, as a sensitive store does.
TEST_F(ETDmlMaterializerTest, TheTableSwitchDecidesWhetherAScanSeesAppendedRows)
{
    for (bool seesAppended : { false, true })
    {
        SCOPED_TRACE(seesAppended ? "sees appended rows" : "hides them");
        RowTablePtr table(new TestRowTable("g", { DmColumn("a", SQL_INTEGER) }, { { IntCell(1) }, { IntCell(2) } },
                                           true));
        table->m_scansSeeAppendedRows = seesAppended;
        Vireo::Support::SharedPtr<Vireo::SQLEngine::RURExtResultSet> reader = table->Clone();
        ASSERT_TRUE(reader->Move(Vireo::RUR::RUR_DIR_NEXT, 1));
        table->OnStartDMLBatch(Vireo::SQLEngine::RURExtResultSet::DML_INSERT, 1, {});
        table->AppendRow();
        table->OnFinishRowUpdate();
        table->OnFinishDMLBatch();
        int rest = 0;
        while (reader->Move(Vireo::RUR::RUR_DIR_NEXT, 1))
        {
            ++rest;
        }
        EXPECT_EQ(seesAppended ? 2 : 1, rest);
        EXPECT_EQ(3u, table->LiveRows().size());
    }
}

// INSERT INTO r SELECT * FROM r reads the 1,000 rows there were: a cache
// holds them all before the first insert wherever the store's cursors may
// see the new rows. Where they cannot, the query's rows are cached all the
// same, as every INSERT's query is: its values are all computed and checked
// before the first row goes in, and the rows inserted are those checked.
TEST_F(ETDmlMaterializerTest, ARecursiveInsertReadsOnlyTheRowsThereWere)
{
    const vireo_unsigned_native wide = (sizeof(vireo_unsigned_native) > 4)
                                           ? static_cast<vireo_unsigned_native>((static_cast<vireo_uint64>(1) << 32) + 1)
                                           : 0;
    const struct
    {
        const char* m_name;
        bool m_scansSeeAppendedRows;
        vireo_unsigned_native m_sensitivity;
        vireo_uint16 m_compress;
        bool m_cached;
    } cases[] = {
        { "sensitive cursors, sensitivity unspecified", true, 0, 0, true },
        { "sensitive cursors, compressed cache", true, 0, 1, true },
        { "insensitive cursors, sensitivity 1", false, 1, 0, true },
        // Its low 32 bits are 1: a truncating read would take it for
        // insensitive.
        { "sensitivity 2^32 + 1 on a 64-bit build (0 elsewhere)", false, wide, 0, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        std::unique_ptr<TestExecutionDoubles::ExecutionEngine> engine = NewEngine();
        std::vector<std::vector<TestCell>> rows;
        for (vireo_int32 i = 0; i < 1000; ++i)
        {
            rows.push_back({ IntCell(i), TextCell("v" + std::to_string(i % 7)) });
        }
        RowTablePtr table(
            new TestRowTable("r", { DmColumn("a", SQL_INTEGER), DmColumn("b", SQL_VARCHAR) }, rows, true));
        table->m_scansSeeAppendedRows = c.m_scansSeeAppendedRows;
        engine->AddTable(table);
        SetCursorSensitivity(*engine, c.m_sensitivity);
        engine->SetConnectionUInt16(Vireo::RUR::RUR_CONN_SHOULD_COMPRESS, c.m_compress);
        const std::string sql = "INSERT INTO r SELECT * FROM r";
        // Asked before it runs: a missing cache over a sensitive store
        // would read its own rows without end.
        const std::string tree = EngineTestHelpers::MaterializedTreeOf<Vireo::SQLEngine::ETVireoMaterializer>(*engine, sql);
        ASSERT_EQ(c.m_cached, std::string::npos != tree.find("ETRelationalCache")) << tree;
        EXPECT_EQ(DmLines{ "count 1000" }, engine->Run(sql));
        const std::vector<std::string> live = table->LiveRows();
        ASSERT_EQ(2000u, live.size());
        EXPECT_EQ(std::vector<std::string>(live.begin(), live.begin() + 1000),
                  std::vector<std::string>(live.begin() + 1000, live.end()));
    }
}

// Each source column goes to its listed column's type, in list order (the
// table's order would take 'ab' for an INTEGER), with lengths compared: a
// SMALLINT reaches the INTEGER as its four bytes, VARCHAR(5) into
// VARCHAR(10) is converted, and only an equal type goes unconverted. The
// columns not listed get the store's defaults.
TEST_F(ETDmlMaterializerTest, InsertConvertsEachSourceColumnToItsListedColumn)
{
    RowTablePtr target = AddWritable("w", { DmColumn("a", SQL_INTEGER), DmColumn("b", SQL_VARCHAR, 10),
                                            DmColumn("c", SQL_CHAR, 4) });
    AddTypedSource();
    const struct
    {
        const char* m_sql;
        bool m_converted;
        DmLines m_writes;
        const char* m_row;
    } cases[] = {
        { "INSERT INTO w (c, a) SELECT s, n FROM src", true,
          { "WriteData(0, 4 bytes, 0, false)", "WriteData(1, none, 0, true)", "WriteData(2, 2 bytes, 0, false)" },
          "7|-|ab" },
        { "INSERT INTO w (b) SELECT s FROM src", true,
          { "WriteData(0, none, 0, true)", "WriteData(1, 2 bytes, 0, false)", "WriteData(2, none, 0, true)" },
          "-|ab|-" },
        { "INSERT INTO w (b) SELECT l FROM src", false,
          { "WriteData(0, none, 0, true)", "WriteData(1, 3 bytes, 0, false)", "WriteData(2, none, 0, true)" },
          "-|xyz|-" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_sql);
        const std::string tree = Tree(c.m_sql);
        EXPECT_EQ(c.m_converted, std::string::npos != tree.find("ETRelationalConvert")) << tree;
        target->m_dmlJournal.clear();
        EXPECT_EQ(DmLines{ "count 1" }, m_engine.Run(c.m_sql));
        DmLines writes;
        for (const std::string& entry : target->m_dmlJournal)
        {
            if (0 == entry.find("WriteData"))
            {
                writes.push_back(entry);
            }
        }
        EXPECT_EQ(c.m_writes, writes);
        EXPECT_EQ(c.m_row, target->LiveRows().back());
    }
}

// INSERT ... DEFAULT VALUES builds its own statement, and every column gets
// the store's default.
TEST_F(ETDmlMaterializerTest, InsertDefaultValuesWritesTheDefaults)
{
    RowTablePtr target = AddWritable("w", { DmColumn("a", SQL_INTEGER), DmColumn("b", SQL_VARCHAR, 10) },
                                     { { IntCell(1), TextCell("x") } });
    const std::string sql = "INSERT INTO w DEFAULT VALUES";
    EXPECT_EQ((DmLines{ "ETInsertDefaults", "    ETTable: ..w" }), m_engine.Plan(sql));
    target->m_dmlJournal.clear();
    EXPECT_EQ(DmLines{ "count 1" }, m_engine.Run(sql));
    EXPECT_EQ((DmLines{ "OnStartDMLBatch(DML_INSERT, 1, [])", "AppendRow()", "WriteData(0, none, 0, true)",
                        "WriteData(1, none, 0, true)", "OnFinishRowUpdate()", "OnFinishDMLBatch()" }),
              target->m_dmlJournal);
    // Plan ran it once as well.
    EXPECT_EQ((DmLines{ "1|x", "-|-", "-|-" }), target->LiveRows());
}

namespace
{
    // k(a, b) with a seekable index over the given columns; data-engine
    // property 9 asks for filter push-down.
    class ETDmlPushDownTest : public ETDmlMaterializerTest
    {
    protected:
        ETDmlPushDownTest()
        {
            m_engine.SetDataEngineProperty(9, "Y");
        }

        static std::vector<std::vector<TestCell>> KRows()
        {
            return { { IntCell(1), IntCell(2) }, { IntCell(1), IntCell(3) }, { IntCell(2), IntCell(2) },
                     { IntCell(1), IntCell(2) } };
        }

        RowTablePtr AddIndexedTable(const std::vector<std::string>& in_keys, vireo_int32 in_deleteSupport)
        {
            RowTablePtr table = AddWritable("k", { DmColumn("a", SQL_INTEGER), DmColumn("b", SQL_INTEGER) }, KRows());
            TestUseableIndexMetadata& index = table->AddUseableIndex("k_index", in_keys);
            index.m_conditionKinds.assign(in_keys.size(), Vireo::SQLEngine::RUREXT_COND_RANGE |
                                                              Vireo::SQLEngine::RUREXT_COND_IN_SET);
            index.m_partialKeySeek = true;
            index.m_canProduceTableBookmarks = true;
            index.m_deleteSupport = in_deleteSupport;
            return table;
        }
    };
}

// The conjuncts the index takes are not evaluated again: with an index on
// a the engine evaluates b = 2 alone, with one on (a, b) nothing, and an
// index that does not support deletes is not opened, so both are evaluated
// over a scan. Each way the same rows go.
TEST_F(ETDmlPushDownTest, DeleteEvaluatesOnlyTheConjunctsTheIndexRefused)
{
    const struct
    {
        const char* m_name;
        std::vector<std::string> m_keys;
        vireo_int32 m_deleteSupport;
        size_t m_seeks;
        DmLines m_condition;
    } cases[] = {
        { "index on a",
          { "a" },
          1,
          1,
          { "ETComparison: EQ", "    ETColumnRef: k.b", "    ETConvert", "        ETFixedLiteral" } },
        { "index on (a, b)", { "a", "b" }, 1, 1, { "ETBooleanTrue" } },
        { "no delete support",
          { "a" },
          0,
          0,
          { "ETAnd", "    ETComparison: EQ", "        ETColumnRef: k.a", "        ETConvert",
            "            ETFixedLiteral", "    ETComparison: EQ", "        ETColumnRef: k.b", "        ETConvert",
            "            ETFixedLiteral" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        m_engine.ClearTables();
        RowTablePtr table = AddIndexedTable(c.m_keys, c.m_deleteSupport);
        const std::string sql = "DELETE FROM k WHERE a = 1 AND b = 2";
        const DmLines plan = m_engine.Plan(sql);
        // The plan ran the statement: the rows come back for the counted run.
        table->m_rows = KRows();
        table->m_deleted.assign(4, false);
        table->m_indexJournal->Clear();
        EXPECT_EQ(DmLines{ "count 2" }, m_engine.Run(sql));
        EXPECT_EQ(c.m_seeks, table->m_indexJournal->m_seeks.size());
        EXPECT_EQ((DmLines{ "1|3", "2|2" }), table->LiveRows());
        ASSERT_FALSE(plan.empty());
        EXPECT_EQ("ETSearchedDelete", plan.front());
        // Target first, then the residual condition: its last child.
        const DmLines below = DmSubtreeOf(plan, "ETSearchedDelete");
        size_t last = 0;
        for (size_t i = 0; i < below.size(); ++i)
        {
            last = (0 == below[i].find_first_not_of(' ')) ? i : last;
        }
        const DmLines residual(below.begin() + static_cast<std::ptrdiff_t>(last), below.end());
        EXPECT_EQ(c.m_condition, residual) << ::testing::PrintToString(plan);
    }
}

// An upsert writes its SET values into a row it may not find, so they may
// not read the target; the same SET clause updates.
TEST_F(ETDmlMaterializerTest, AnUpsertValueMayNotReadItsTable)
{
    RowTablePtr table = AddWritable("v", { DmColumn("a", SQL_INTEGER), DmColumn("c", SQL_INTEGER) },
                                    { { IntCell(1), IntCell(10) }, { IntCell(2), IntCell(20) } });
    try
    {
        m_engine.Run("UPSERT v SET c = v.c + 1 WHERE a = 1");
        ADD_FAILURE() << "the upsert ran";
    }
    catch (const Vireo::Support::ErrorException& e)
    {
        EXPECT_STREQ("42000", Vireo::Support::SQLState(e.GetStateKey()).c_str());
        EXPECT_EQ(4, e.GetComponentId());
        EXPECT_EQ("UPSERTValueExpressionReferencesTable", e.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8());
    }
    EXPECT_EQ((DmLines{ "1|10", "2|20" }), table->LiveRows());
    EXPECT_EQ(DmLines{ "count 1" }, m_engine.Run("UPDATE v SET c = v.c + 1 WHERE a = 1"));
    EXPECT_EQ((DmLines{ "1|11", "2|20" }), table->LiveRows());
    EXPECT_EQ(DmLines{ "count 1" }, m_engine.Run("UPSERT v SET c = 5 WHERE a = 2"));
    EXPECT_EQ((DmLines{ "1|11", "2|5" }), table->LiveRows());
}

// A SET value goes to its column's type with lengths compared, as INSERT's
// do: a SMALLINT into INTEGER and a VARCHAR(5) into VARCHAR(10) each get a
// conversion, an equal type none.
TEST_F(ETDmlMaterializerTest, SetValuesAreConvertedToTheirColumns)
{
    AddWritable("v", { DmColumn("a", SQL_INTEGER), DmColumn("b", SQL_VARCHAR, 10) }, { { IntCell(1), TextCell("x") } });
    AddTypedSource();
    const struct
    {
        const char* m_sql;
        size_t m_converts;
        const char* m_row;
    } cases[] = {
        { "UPDATE v SET a = (SELECT n FROM src), b = (SELECT s FROM src)", 2, "7|ab" },
        { "UPDATE v SET b = (SELECT l FROM src)", 0, "7|xyz" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_sql);
        const std::string tree = Tree(c.m_sql);
        const DmLines plan = m_engine.Plan(c.m_sql);
        size_t converts = 0;
        for (const std::string& line : DmSubtreeOf(plan, "ETSetClauseList"))
        {
            converts += (std::string::npos != line.find("ETConvert")) ? 1 : 0;
        }
        EXPECT_EQ(c.m_converts, converts) << tree;
    }
}

// Three parameter sets of a statement that returns its rows give one
// result set when RUR_CONN_PARAM_ARRAY_SELECTS is 2, else one per set.
TEST_F(ETDmlMaterializerTest, ReturnedRowsOfAParameterArrayFormOneResultSetOnlyUnderTwo)
{
    const std::vector<std::vector<Variant>> sets = { { Variant(static_cast<vireo_int32>(1)) },
                                                     { Variant(static_cast<vireo_int32>(2)) },
                                                     { Variant(static_cast<vireo_int32>(3)) } };
    const struct
    {
        const char* m_sql;
        DmLines m_separate;
        DmLines m_coalesced;
    } cases[] = {
        { "{RETURN a FROM 'INSERT INTO m (a) VALUES (?)'}",
          { "set 1", "1", "set 2", "2", "set 3", "3" },
          { "1", "2", "3" } },
        { "{RETURN b FROM 'DELETE FROM m WHERE a = ?'}",
          { "set 1", "'x'", "set 2", "'y'", "set 3", "'z'" },
          { "'x'", "'y'", "'z'" } },
        { "{RETURN b FROM 'UPDATE m SET b = ''u'' WHERE a = ?'}",
          { "set 1", "'u'", "set 2", "'u'", "set 3", "'u'" },
          { "'u'", "'u'", "'u'" } },
    };
    for (vireo_uint32 selects : { 1u, 2u, 3u })
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(c.m_sql) + " selects " + std::to_string(selects));
            std::unique_ptr<TestExecutionDoubles::ExecutionEngine> engine = NewEngine();
            engine->SetReturnEscapeClause(Vireo::RUR::RUR_RC_INSERT_SINGLE_ANY | Vireo::RUR::RUR_RC_DELETE_ANY |
                                          Vireo::RUR::RUR_RC_UPDATE_ANY);
            engine->SetConnectionUInt32(Vireo::RUR::RUR_CONN_PARAM_ARRAY_SELECTS, selects);
            RowTablePtr table(new TestRowTable(
                "m", { DmColumn("a", SQL_INTEGER), DmColumn("b", SQL_VARCHAR) },
                (std::string::npos != std::string(c.m_sql).find("INSERT"))
                    ? std::vector<std::vector<TestCell>>()
                    : std::vector<std::vector<TestCell>>{ { IntCell(1), TextCell("x") },
                                                          { IntCell(2), TextCell("y") },
                                                          { IntCell(3), TextCell("z") } },
                true));
            table->m_changedRows = TestRowTable::ChangedRows::RETURNED;
            engine->AddTable(table);
            EXPECT_EQ((2 == selects) ? c.m_coalesced : c.m_separate, engine->Run(c.m_sql, sets));
        }
    }
}

// A value longer than its VARCHAR(3) column is refused with 22001, from a
// query or as a SET value, literal or not; a conversion to the column's
// length would have cut it with no more than a warning. What fits goes in.
TEST_F(ETDmlMaterializerTest, AnOverlongValueIsRefusedNotCut)
{
    RowTablePtr target = AddWritable("x", { DmColumn("s", SQL_VARCHAR, 3) }, { { TextCell("abc") } });
    m_engine.AddTable(RowTablePtr(new TestRowTable("src", { DmColumn("l", SQL_VARCHAR, 10), DmColumn("f", SQL_VARCHAR, 10) },
                                                   { { TextCell("long"), TextCell("ok") } }, false)));
    const char* const refused[] = {
        "INSERT INTO x (s) SELECT l FROM src",
        "UPDATE x SET s = 'long'",
        "UPDATE x SET s = (SELECT l FROM src)",
    };
    for (const char* sql : refused)
    {
        SCOPED_TRACE(sql);
        try
        {
            m_engine.Run(sql);
            ADD_FAILURE() << "the statement ran";
        }
        catch (const Vireo::Support::ErrorException& e)
        {
            EXPECT_STREQ("22001", Vireo::Support::SQLState(e.GetStateKey()).c_str());
        }
    }
    EXPECT_EQ(DmLines{ "count 1" }, m_engine.Run("UPDATE x SET s = (SELECT f FROM src)"));
    EXPECT_EQ(DmLines{ "count 1" }, m_engine.Run("INSERT INTO x (s) SELECT f FROM src"));
    EXPECT_EQ((DmLines{ "ok", "ok" }), target->LiveRows());
}
