/*
 * Tests the store that keeps the test engine's tables: what DDL, CREATE TABLE AS SELECT or a
 * direct Add puts there must be found again with its columns and rows. Most tests run SQL through
 * the fixture's engine, then open the table by name and look at the rows behind the cursor. Two
 * tests use threads: one fills a single store from several writers, the other stops an INSERT
 * before each row is finished and reads through a second cursor meanwhile. That second test passes
 * control back and forth through one mutex-guarded object, and the writer has to be released or
 * abandoned before its thread is joined.
 */
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include "RUR/RURConnPropertyKey.h"
#include "SQLEngine/Executor/ETDmlTestSupport.h"
#include "SQLEngine/Executor/ETree/Statement/ETCreateTableAsSelectStatement.h"
#include "SQLEngine/RURExt/IUseableIndexMetadata.h"
#include "SQLEngine/RURExt/RURExtIndex.h"
#include "SQLEngine/RURExt/TableSpecification.h"
#include "Support/DataRequest.h"
#include "Support/AutoVector.h"
#include "Support/ErrorException.h"
#include "Support/SQLState.h"
#include "support/TestSqlDataEngine/TestCatalog.h"
#include "support/TestSqlDataEngine/TestEngineStore.h"
#include "support/TestSqlDataEngine/TestRowTable.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;
using Vireo::Support::vireo_wstring;
using namespace ETDmlTestHelpers;

namespace
{
    vireo_wstring StoreWide(const std::string& in_text)
    {
        return vireo_wstring::CreateFromUTF8(in_text);
    }

    // The DDL switched on, as the driver's connection has it.
    void AcceptStoreDdl(TestSqlDataEngine& io_engine)
    {
        io_engine.m_acceptsDdl = true;
        io_engine.SetConnectionUInt32(Vireo::RUR::RUR_CONN_CREATE_TABLE, SQL_CT_CREATE_TABLE);
        io_engine.SetConnectionUInt32(Vireo::RUR::RUR_CONN_DROP_TABLE, SQL_DT_DROP_TABLE);
        io_engine.SetConnectionUInt32(Vireo::RUR::RUR_CONN_DDL_INDEX, SQL_DI_CREATE_INDEX | SQL_DI_DROP_INDEX);
    }

    // The cast is to a reference, so a result set of another class throws std::bad_cast instead of
    // yielding null. The handle is dereferenced unchecked and must not be null.
    TestRowTable* StoreRowsOf(const SharedPtr<RURExtResultSet>& in_table)
    {
        return &dynamic_cast<TestRowTable&>(*in_table.Get()).Store();
    }

    // The store behind the harness's DDL and the driver's engines.
    class TestEngineStoreTest : public ETDmlFixture
    {
    protected:
        // GoogleTest builds a new fixture for each test, so each one starts with DDL switched on
        // in an engine of its own.
        TestEngineStoreTest()
        {
            AcceptStoreDdl(m_engine);
        }

        // Looks the name up without catalog or schema. The tests read a null handle as "no such
        // table".
        SharedPtr<RURExtResultSet> Open(const std::string& in_name)
        {
            return m_engine.OpenTable(vireo_wstring(), vireo_wstring(), StoreWide(in_name), TABLE_OPEN_READ_ONLY);
        }
    };
}

// The inner block ends the first engine's life before the lookups, so they show that its table
// reached neither the fixture's engine nor the process-wide store.
TEST_F(TestEngineStoreTest, EachHarnessHasAStoreOfItsOwn)
{
    {
        TestSqlDataEngine earlier;
        AcceptStoreDdl(earlier);
        earlier.Run("CREATE TABLE kept (x INTEGER)");
        ASSERT_FALSE(earlier.OpenTable(vireo_wstring(), vireo_wstring(), StoreWide("kept"), TABLE_OPEN_READ_ONLY)
                         .IsNull());
    }
    EXPECT_TRUE(Open("KEPT").IsNull());
    EXPECT_TRUE(TestEngineStore::GetProcessStore().Find(StoreWide("kept")).IsNull());
}

TEST_F(TestEngineStoreTest, CreatedTablesKeepTheDeclaredColumnsAndTakeRows)
{
    m_engine.Run("CREATE TABLE every_type (i INTEGER NOT NULL, s SMALLINT, b BIGINT, d DECIMAL(12,3), r REAL, "
                 "f DOUBLE, v VARCHAR(9), dt DATE, ts TIMESTAMP)");
    SharedPtr<RURExtResultSet> table = Open("every_type");
    ASSERT_FALSE(table.IsNull());
    const std::vector<TestColumnSpec>& specs = StoreRowsOf(table)->GetColumnSpecs();
    struct Declared
    {
        const char* m_name;
        vireo_int16 m_sqlType;
    };
    const Declared declared[] = { { "i", SQL_INTEGER }, { "s", SQL_SMALLINT },     { "b", SQL_BIGINT },
                                  { "d", SQL_DECIMAL }, { "r", SQL_REAL },         { "f", SQL_DOUBLE },
                                  { "v", SQL_VARCHAR }, { "dt", SQL_TYPE_DATE }, { "ts", SQL_TYPE_TIMESTAMP } };
    // Fatal on a mismatch, because the loop below indexes declared by the number of specs.
    ASSERT_EQ(sizeof(declared) / sizeof(declared[0]), specs.size());
    for (size_t i = 0; i < specs.size(); ++i)
    {
        SCOPED_TRACE(declared[i].m_name);
        EXPECT_EQ(declared[i].m_name, specs[i].m_name);
        EXPECT_EQ(declared[i].m_sqlType, specs[i].m_sqlType);
        // Compares two truth values: column 0 must refuse nulls, and each later column must not be
        // marked so.
        EXPECT_EQ(0 == i, Vireo::RUR::RUR_NO_NULLS == specs[i].m_nullable);
    }
    // Position 3 is d, declared DECIMAL(12,3), and position 6 is v, declared VARCHAR(9).
    EXPECT_EQ(12, specs[3].m_precision);
    EXPECT_EQ(3, specs[3].m_scale);
    EXPECT_EQ(9u, specs[6].m_length);

    // The values press on the declared types: 9000000000 does not fit in 32 bits, 'ninechars'
    // fills all nine characters, and 0.5 and 0.25 are exact in binary, so their text comes back
    // unchanged.
    EXPECT_EQ((std::vector<std::string>{ "count 1" }),
              m_engine.Run("INSERT INTO every_type VALUES (1, -2, 9000000000, 12.345, 0.5, 0.25, 'ninechars', "
                           "DATE '2024-02-29', TIMESTAMP '2024-02-29 23:59:58')"));
    EXPECT_EQ((std::vector<std::string>{ "count 1" }),
              m_engine.Run("UPDATE every_type SET v = 'shorter', d = d + 1 WHERE i = 1"));
    // 12.345 + 1 gives 13.345, so the update kept the three decimals; the columns it did not name
    // are unchanged.
    EXPECT_EQ((std::vector<std::string>{ "1|-2|9000000000|13.345|0.5|0.25|'shorter'|2024-02-29|2024-02-29 23:59:58" }),
              m_engine.Run("SELECT * FROM every_type"));
}

TEST_F(TestEngineStoreTest, NotNullColumnsRefuseNullAndKeepTheirRows)
{
    m_engine.Run("CREATE TABLE strict_rows (a INTEGER NOT NULL, b VARCHAR(4))");
    m_engine.Run("INSERT INTO strict_rows VALUES (1, 'one')");
    // Three ways for a null to reach column a: written out, left out of the column list, and set
    // by an update.
    const char* const violations[] = {
        "INSERT INTO strict_rows VALUES (NULL, 'x')",
        "INSERT INTO strict_rows (b) VALUES ('x')",
        "UPDATE strict_rows SET a = NULL",
    };
    for (const char* sql : violations)
    {
        SCOPED_TRACE(sql);
        try
        {
            m_engine.Run(sql);
            ADD_FAILURE() << "accepted";
        }
        catch (const Vireo::Support::ErrorException& e)
        {
            // 23000 is the SQLSTATE for an integrity constraint violation.
            EXPECT_STREQ("23000", Vireo::Support::SQLState(e.GetStateKey()).c_str());
        }
        // Read after each statement rather than once at the end, so that the trace names the
        // statement that changed the table.
        EXPECT_EQ((std::vector<std::string>{ "1|'one'" }), m_engine.Run("SELECT a, b FROM strict_rows"));
    }
}

TEST_F(TestEngineStoreTest, TablesOfCreateTableAsSelectJoinTheStoreOnlyWhenFinished)
{
    m_engine.m_fillsCreatedTables = true;
    RowTablePtr source = WritableTable("S", { Column("k", SQL_INTEGER), Column("v", SQL_VARCHAR, 10) },
                                       { { IntCell(1), TextCell("ab") }, { IntCell(2), NullCell() } });
    std::atomic<bool> canceled{ false };
    // Builds a statement that creates in_name with the source's columns and fills it from a scan
    // of the source. Relinquish and release pass bare pointers straight to the next owner, so each
    // object has one owner at a time.
    auto ctas = [&](const std::string& in_name) {
        Vireo::Support::AutoVector<TableConstraint> constraints;
        SharedPtr<TableSpecification> specification(new TableSpecification(
            vireo_wstring(), vireo_wstring(), StoreWide(in_name), constraints,
            AutoPtr<Vireo::RUR::IColumns>(MakeTestColumns("", "", in_name, source->GetColumnSpecs()).release())));
        return AutoPtr<ETCreateTableAsSelectStatement>(new ETCreateTableAsSelectStatement(
            &m_engine.GetContext(), specification, AutoPtr<ETRelationalExpr>(TableNode(source).Relinquish()),
            Memory(), canceled));
    };

    AutoPtr<ETCreateTableAsSelectStatement> filled = ctas("filled");
    // The calls go in this order: begin, run, end. The table is opened only after EndExecution.
    filled->BeginExecution(1);
    EXPECT_EQ("count 2", RunSet(*filled));
    filled->EndExecution();
    SharedPtr<RURExtResultSet> table = Open("filled");
    ASSERT_FALSE(table.IsNull());
    // LiveRows writes text without quotes and a null as "-", whereas the SELECT results below
    // quote text and write NULL.
    EXPECT_EQ((std::vector<std::string>{ "1|ab", "2|-" }), StoreRowsOf(table)->LiveRows());
    // Its first reader, holding the table alone, starts before the first
    // row the writer appended.
    table = SharedPtr<RURExtResultSet>();
    EXPECT_EQ((std::vector<std::string>{ "1|'ab'", "2|NULL" }), m_engine.Run("SELECT k, v FROM filled ORDER BY k"));
    // Its rows are finished ones, which the end of a later batch keeps.
    m_engine.Run("INSERT INTO filled VALUES (3, 'c')");
    EXPECT_EQ((std::vector<std::string>{ "1|'ab'", "2|NULL", "3|'c'" }),
              m_engine.Run("SELECT k, v FROM filled ORDER BY k"));

    // Canceled before its first row: no table.
    canceled = true;
    AutoPtr<ETCreateTableAsSelectStatement> dropped = ctas("dropped");
    dropped->BeginExecution(1);
    // find returns 0 only if the outcome starts with HY008, the SQLSTATE for a canceled operation;
    // a text without it gives npos and fails the check.
    EXPECT_EQ(0u, RunSet(*dropped).find("HY008"));
    // The canceled statement is ended like the finished one before the store is asked for its
    // table.
    dropped->EndExecution();
    EXPECT_TRUE(Open("dropped").IsNull());
}

TEST(TestEngineStoreThreadsTest, TablesAddedFromSeveralThreadsAreAllKept)
{
    TestEngineStore store;
    const int threadCount = 4;
    const int tablesPerThread = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t)
    {
        // t is captured by value because the loop changes it while the threads run. The store is
        // captured by reference, which holds because the threads are joined before it goes out of
        // scope.
        threads.emplace_back([&store, t] {
            for (int i = 0; i < tablesPerThread; ++i)
            {
                // The thread's number is part of the name, so no two writers add the same table:
                // t0_0 to t3_49 make 4 * 50 = 200 names.
                const std::string name = "t" + std::to_string(t) + "_" + std::to_string(i);
                store.Add(SharedPtr<RURExtResultSet>(
                    new TestRowTable(name, { TypedColumn("a", SQL_INTEGER) }, {}, true)));
                // A reader between the writers.
                EXPECT_FALSE(store.Open(StoreWide(name)).IsNull());
            }
        });
    }
    // Joined before the final check, so that the check finds the work of every writer complete.
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    for (int t = 0; t < threadCount; ++t)
    {
        for (int i = 0; i < tablesPerThread; ++i)
        {
            // Added as "t0_0" and asked for as "T0_0": the store matches names without regard to
            // case.
            const vireo_wstring name = StoreWide("T" + std::to_string(t) + "_" + std::to_string(i));
            // A table lost between the threads would make Remove answer false; the Find after it
            // shows that the removal took effect.
            EXPECT_TRUE(store.Remove(name));
            EXPECT_TRUE(store.Find(name).IsNull());
        }
    }
}

namespace
{
    // Holds a writer in the store's hook until the test lets it go, each
    // wait bounded so that a fault fails the test instead of hanging it.
    class HeldWriter
    {
    public:
        static constexpr std::chrono::seconds BOUND{ 30 };

        // On the writer's thread: tells the row and waits to be let go.
        void Hold(size_t in_row)
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // Rows are appended and never cleared, so a test thread that starts waiting after the
            // writer stopped still sees the hold.
            m_heldRows.push_back(in_row);
            m_changed.notify_all();
            // The wait gives up the mutex, which lets the other thread call Release. If the
            // release was set beforehand, the predicate is already true and the writer does not
            // sleep. The result is ignored: after the bound the writer simply goes on.
            m_changed.wait_for(lock, BOUND, [this] { return m_released || m_abandoned; });
            // Uses up the release, so that the next row is held again. m_abandoned is left set and
            // ends later holds at once.
            m_released = false;
        }

        // The next row the writer is held on; false when it is not held in
        // time.
        bool WaitForHold(size_t in_count, size_t& out_row)
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // in_count is the total of holds so far, counted from 1: a count of 2 waits for two
            // entries and reads m_heldRows[1]. Zero must not be passed, since in_count - 1 would
            // wrap.
            if (!m_changed.wait_for(lock, BOUND, [&] { return m_heldRows.size() >= in_count; }))
            {
                return false;
            }
            out_row = m_heldRows[in_count - 1];
            return true;
        }

        // The flag changes under the mutex that the waiter holds while testing it, so the wake-up
        // cannot be missed. It is a flag and not a count: two releases before one hold let go of
        // only one row.
        void Release()
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_released = true;
            m_changed.notify_all();
        }

        // No more holds: what runs after a failure must not wait.
        void Abandon()
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_abandoned = true;
            m_changed.notify_all();
        }

    private:
        std::mutex m_mutex;
        std::condition_variable m_changed;
        std::vector<size_t> m_heldRows;
        bool m_released = false;
        bool m_abandoned = false;
    };

    // wait_for takes the duration by reference, and before C++17 a static constexpr member used
    // that way needs this definition outside the class.
    constexpr std::chrono::seconds HeldWriter::BOUND;

    // What a cursor of the table reads: its count, its scan and a whole
    // pass over its index, of column i.
    std::string ReadThrough(RURExtResultSet& io_reader, const IUseableIndexMetadata& in_index)
    {
        std::string read = std::to_string(io_reader.GetRowCount()) + " rows; scan";
        Vireo::Support::DataRequest value(SQL_INTEGER, false);
        // Brings the cursor back to before the first row, as the same reader is read through many
        // times.
        io_reader.Reset();
        while (io_reader.Move(Vireo::RUR::RUR_DIR_NEXT, 1))
        {
            io_reader.RetrieveData(0, value.GetSqlData(), 0, -1);
            // The buffer can be read as a 32-bit integer because value was made for SQL_INTEGER.
            read += " " + std::to_string(*static_cast<const vireo_int32*>(value.GetSqlData()->GetBuffer()));
        }
        io_reader.CloseCursor();
        read += "; index";
        AutoPtr<RURExtIndex> index = io_reader.OpenIndex(&in_index, false, false);
        index->Open();
        // With no key to look for, the walk takes in the whole index.
        index->Seek(nullptr);
        while (index->MoveToNextRow())
        {
            index->RetrieveData(0, value.GetSqlData(), 0, -1);
            read += " " + std::to_string(*static_cast<const vireo_int32*>(value.GetSqlData()->GetBuffer()));
        }
        index->Close();
        return read;
    }
}

// An INSERT of three rows on one thread, held before each row is finished,
// while another cursor of the table reads on the test's: its count, scan,
// index and fetch by bookmark take every row finished before (of this
// statement too) and never the row held; once the statement ends they take
// it.
TEST_F(TestEngineStoreTest, OtherCursorsReadARowOnceItIsFinishedAndNotBefore)
{
    m_engine.Run("CREATE TABLE held (i INTEGER, s VARCHAR(4))");
    m_engine.Run("INSERT INTO held VALUES (1, 'one')");
    // Made after the first row, so row 1 enters the index when it is built and the later rows
    // enter it through the insert.
    m_engine.Run("CREATE INDEX held_i ON held (i)");
    HeldWriter writer;
    SharedPtr<RURExtResultSet> reader;
    {
        // Dropped before the writer starts: the table's count changes on one
        // thread at a time.
        SharedPtr<RURExtResultSet> table = Open("held");
        TestRowTable* store = StoreRowsOf(table);
        // Set after the first INSERT, so that row is not held. The hook refers to writer, which
        // therefore has to outlive the insert.
        store->m_beforeAppendedRowFinishes = [&writer](size_t in_row) { writer.Hold(in_row); };
        reader = store->Clone();
    }
    const IUseableIndexMetadata& index =
        *reader->GetIndexes()->GetIndexMetadata(StoreWide("held_i"))->GetAsUseableIndexMetadata();
    // An ASSERT may return here because the thread has not started yet.
    ASSERT_EQ("1 rows; scan 1; index 1", ReadThrough(*reader, index));

    std::string written;
    // Exceptions are caught inside the thread, since one that escaped would end the process.
    // written is read by the test only after the join, which makes the plain string enough.
    std::thread insert([&] {
        try
        {
            const std::vector<std::string> outcome =
                m_engine.Run("INSERT INTO held VALUES (2, 'two'), (3, 'thr'), (4, 'fou')");
            written = outcome.empty() ? std::string("no outcome") : outcome.front();
        }
        catch (const std::exception& e)
        {
            written = e.what();
        }
    });
    // Entry held - 1 is what the reader sees while the insert's row number held is unfinished: at
    // held = 2 the values 1 and 2 are finished and 3 is not.
    const char* const whileHeld[] = { "1 rows; scan 1; index 1", "2 rows; scan 1 2; index 1 2",
                                      "3 rows; scan 1 2 3; index 1 2 3" };
    for (size_t held = 1; held <= 3; ++held)
    {
        SCOPED_TRACE("held on the insert's row " + std::to_string(held));
        size_t row = 0;
        if (!writer.WaitForHold(held, row))
        {
            // Leaves the loop instead of returning: destroying a thread that is still joinable
            // would call std::terminate.
            ADD_FAILURE() << "the writer was not held";
            break;
        }
        // Store rows count from 0 and row 0 came from the earlier INSERT, so the insert's first
        // row is store row 1.
        EXPECT_EQ(held, row) << "the store's row";
        EXPECT_EQ(whileHeld[held - 1], ReadThrough(*reader, index));
        // The held row's bookmark must be refused while that of the row just before it works. Each
        // temporary bookmark lives until its call is over.
        EXPECT_FALSE(reader->GotoBookmark(TestRowTable::BookmarkOf(static_cast<vireo_uint32>(row)).data()));
        EXPECT_TRUE(reader->GotoBookmark(TestRowTable::BookmarkOf(static_cast<vireo_uint32>(row - 1)).data()));
        writer.Release();
    }
    // After a normal pass nothing is held any more; after a break this lets the writer run to its
    // end, so that the join returns.
    writer.Abandon();
    insert.join();
    EXPECT_EQ("count 3", written);
    EXPECT_EQ("4 rows; scan 1 2 3 4; index 1 2 3 4", ReadThrough(*reader, index));
    // Row 3 was refused while it was held in the last pass.
    EXPECT_TRUE(reader->GotoBookmark(TestRowTable::BookmarkOf(3).data()));
    EXPECT_EQ((std::vector<std::string>{ "1|'one'", "2|'two'", "3|'thr'", "4|'fou'" }),
              m_engine.Run("SELECT i, s FROM held ORDER BY i"));
}
