#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>

#include "RUR/IColumn.h"
#include "SQLEngine/Executor/ETRelationalTestRelation.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/AbstractJoinAlgorithmAdapter.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/ETConditionedJoin.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/IMasterJoinUnit.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/ISlaveJoinUnit.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestETBoolean.h"
#include "support/TestSqlDataEngine/TestJoinReference.h"
#include "support/TestSqlDataEngine/TestJoinTables.h"
#include "support/TestSqlDataEngine/TestMemoryConsumer.h"
#include "support/TestSqlDataEngine/TestMemoryScopeDriver.h"
#include "support/TestSqlDataEngine/TestStatementCorpus.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::DataRequest;
using namespace EngineTestHelpers;

// The shared master/slave walk of the algorithms (the outer-row rules of the
// four join types, with the master on either side) through the conditioned
// join, over in-memory units of the harness tables A and B, against the
// reference join; and the harness pieces the join tests stand on.
namespace ConditionedJoinWalkTests
{
    // One input's rows as read from it: each cell's bytes, or NULL.
    struct StoredCell
    {
        bool m_isNull;
        std::string m_bytes;
    };
    typedef std::vector<std::vector<StoredCell>> StoredRows;

    StoredRows ReadAll(ETRelationalExpr& io_input)
    {
        StoredRows rows;
        while (io_input.Move(NEXT_ROW))
        {
            std::vector<StoredCell> row;
            for (vireo_uint16 c = 0; c < io_input.GetColumnCount(); ++c)
            {
                DataRequest request(*io_input.GetColumn(c)->GetMetadata(), false);
                request.SetOffset(0);
                request.SetMaxSize(-1);
                io_input.RetrieveData(c, request);
                const Vireo::Support::SqlData& data = *request.GetSqlData();
                row.push_back({ data.IsNull(),
                                data.IsNull() ? std::string()
                                              : std::string(static_cast<const char*>(request.GetSqlData()->GetBuffer()),
                                                            data.GetLength()) });
            }
            rows.push_back(row);
        }
        return rows;
    }

    // Rows held in memory, read by position, honouring offset and size.
    class StoredRowsCursor
    {
    public:
        bool Deliver(vireo_uint16 in_column, DataRequest& io_request) const
        {
            const StoredCell& cell = m_rows.at(static_cast<size_t>(m_position)).at(in_column);
            io_request.GetSqlData()->SetNull(cell.m_isNull);
            return !cell.m_isNull && DeliverTestPiece(cell.m_bytes.data(), cell.m_bytes.size(),
                                                      *io_request.GetSqlData(), io_request.GetOffset(),
                                                      io_request.GetMaxSize());
        }

        StoredRows m_rows;
        vireo_int64 m_position = -1;
    };

    // The reading and moving both kinds of unit share.
    template <typename Unit>
    class StoredUnitT : public Unit
    {
    public:
        bool RetrieveData(vireo_uint16 in_column, DataRequest& io_request) override
        {
            return m_cursor.Deliver(in_column, io_request);
        }

        void Close() override
        {
            ++m_closes;
        }

        bool MoveToNextRow() override
        {
            return ++m_cursor.m_position < static_cast<vireo_int64>(m_cursor.m_rows.size());
        }

        StoredRowsCursor m_cursor;
        int m_closes = 0;
    };

    class StoredMasterUnit : public StoredUnitT<IMasterJoinUnit>
    {
    public:
        void Match() override
        {
        }

        IRowView* GetRow() override
        {
            return nullptr;
        }
    };

    // Every row is a candidate for every master row; the condition decides.
    class StoredSlaveUnit : public StoredUnitT<ISlaveJoinUnit>
    {
    public:
        void Match() override
        {
            m_matched.at(static_cast<size_t>(m_cursor.m_position)) = true;
        }

        bool Seek(IRowView*) override
        {
            m_cursor.m_position = -1;
            return true;
        }

        bool MoveOuter() override
        {
            while (++m_cursor.m_position < static_cast<vireo_int64>(m_cursor.m_rows.size()))
            {
                if (!m_matched[static_cast<size_t>(m_cursor.m_position)])
                {
                    return true;
                }
            }
            return false;
        }

        void SetOutputOuter() override
        {
            m_cursor.m_position = -1;
        }

        bool HasOuterRows() const override
        {
            for (bool matched : m_matched)
            {
                if (!matched)
                {
                    return true;
                }
            }
            return false;
        }

        std::vector<bool> m_matched;
    };

    // Reads both inputs on Open and deals their rows into partitions by the
    // key column (NULL keys to partition 0), one pair of units each, as a
    // hash join would: a partition may be empty on either side.
    class PartitionedTestAlgorithm : public AbstractJoinAlgorithmAdapter
    {
    public:
        PartitionedTestAlgorithm(AEJoinType in_joinType, ETRelationalExpr& io_left, ETRelationalExpr& io_right,
                                 bool in_masterOnLeft, size_t in_partitions) :
            AbstractJoinAlgorithmAdapter(in_joinType),
            m_left(io_left),
            m_right(io_right),
            m_masterOnLeft(in_masterOnLeft),
            m_partitions(in_partitions)
        {
        }

        void RegisterManagerAgent(IMemManagerAgent*) override
        {
        }

        vireo_uint64 Assign(vireo_uint64) override
        {
            return 0;
        }

        vireo_uint64 GetRequiredMemory() const override
        {
            return 0;
        }

        bool IsMasterJoinUnitOnLeft() const override
        {
            return m_masterOnLeft;
        }

        void Open(Vireo::RUR::RURCursorType) override
        {
            m_masters.clear();
            m_slaves.clear();
            for (size_t p = 0; p < m_partitions; ++p)
            {
                m_masters.emplace_back(new StoredMasterUnit());
                m_slaves.emplace_back(new StoredSlaveUnit());
            }
            ETRelationalExpr& master = m_masterOnLeft ? m_left : m_right;
            ETRelationalExpr& slave = m_masterOnLeft ? m_right : m_left;
            for (ETRelationalExpr* input : { &master, &slave })
            {
                input->Open(ETRelationalExpr::Context());
                const StoredRows rows = ReadAll(*input);
                for (const std::vector<StoredCell>& row : rows)
                {
                    vireo_int32 key = 0;
                    if (!row.at(KEY_COLUMN).m_isNull)
                    {
                        std::memcpy(&key, row[KEY_COLUMN].m_bytes.data(), sizeof(key));
                    }
                    const size_t partition = static_cast<size_t>(key) % m_partitions;
                    if (input == &master)
                    {
                        m_masters[partition]->m_cursor.m_rows.push_back(row);
                    }
                    else
                    {
                        m_slaves[partition]->m_cursor.m_rows.push_back(row);
                        m_slaves[partition]->m_matched.push_back(false);
                    }
                }
            }
            m_next = 0;
        }

        bool LoadMasterSlave(SlaveMasterPair& io_units) override
        {
            if (m_next == m_partitions)
            {
                return false;
            }
            io_units = SlaveMasterPair(m_slaves[m_next].get(), m_masters[m_next].get());
            ++m_next;
            return true;
        }

        void CloseRelations() override
        {
            m_left.Close();
            m_right.Close();
            m_masters.clear();
            m_slaves.clear();
        }

        void Reset() override
        {
            throw std::logic_error("not used");
        }

        // Both tables' key is their column 1.
        static const vireo_uint16 KEY_COLUMN = 1;

        std::vector<std::unique_ptr<StoredMasterUnit>> m_masters;
        std::vector<std::unique_ptr<StoredSlaveUnit>> m_slaves;

    private:
        ETRelationalExpr& m_left;
        ETRelationalExpr& m_right;
        bool m_masterOnLeft;
        size_t m_partitions;
        size_t m_next = 0;
    };

    // A.k = B.k over the join's own columns: A.k is column 1, B.k column 5.
    class KeyCondition
    {
    public:
        explicit KeyCondition(ETRelationalExpr*& in_join) : m_join(in_join)
        {
        }

        ETBoolean operator()()
        {
            const std::string left = ReadJoinCell(*m_join, 1);
            const std::string right = ReadJoinCell(*m_join, 5);
            if (("-" == left) || ("-" == right))
            {
                return ET_UNKNOWN;
            }
            return (left == right) ? ET_TRUE : ET_FALSE;
        }

    private:
        ETRelationalExpr*& m_join;
    };

    const char* JoinName(AEJoinType in_type)
    {
        const char* const names[] = { "INNER", "LEFT OUTER", "RIGHT OUTER", "FULL OUTER" };
        return names[in_type];
    }

    AEJoinType JoinTypeNamed(const std::string& in_name)
    {
        for (const AEJoinType type : { AE_INNER_JOIN, AE_LEFT_OUTER_JOIN, AE_RIGHT_OUTER_JOIN, AE_FULL_OUTER_JOIN })
        {
            if (in_name == JoinName(type))
            {
                return type;
            }
        }
        throw std::logic_error("no join type " + in_name);
    }

    struct JoinUnderTest
    {
        TestJoinRelation* m_a = nullptr;
        TestJoinRelation* m_b = nullptr;
        PartitionedTestAlgorithm* m_algorithm = nullptr;
        ETRelationalExpr* m_self = nullptr;
        std::unique_ptr<ETConditionedJoin> m_join;
    };

    class ETConditionedJoinWalkTest : public ::testing::Test
    {
    protected:
        std::unique_ptr<JoinUnderTest> Build(AEJoinType in_type, const std::vector<std::vector<TestCell>>& in_a,
                                             const std::vector<std::vector<TestCell>>& in_b, bool in_masterOnLeft,
                                             size_t in_partitions)
        {
            std::unique_ptr<JoinUnderTest> built(new JoinUnderTest());
            AutoPtr<TestJoinRelation> a = MakeJoinRelation(JoinTable::A, in_a);
            AutoPtr<TestJoinRelation> b = MakeJoinRelation(JoinTable::B, in_b);
            built->m_a = a.Get();
            built->m_b = b.Get();
            built->m_algorithm = new PartitionedTestAlgorithm(in_type, *a, *b, in_masterOnLeft, in_partitions);
            AutoPtr<IJoinAlgorithmAdapter> algorithm(built->m_algorithm);
            AutoPtr<ETBooleanExpr> condition(new TestETBoolean(KeyCondition(built->m_self)));
            AutoPtr<ETRelationalExpr> left(a.Relinquish());
            AutoPtr<ETRelationalExpr> right(b.Relinquish());
            built->m_join.reset(new ETConditionedJoin(condition, left, right, algorithm, m_cancel));
            built->m_self = built->m_join.get();
            return built;
        }

        ETDataFactories m_factories;
        std::atomic<bool> m_cancel{ false };
    };

    std::vector<std::vector<TestCell>> Keyed(const std::vector<TestCell>& in_keys, bool in_isA)
    {
        std::vector<std::vector<TestCell>> rows;
        for (size_t i = 0; i < in_keys.size(); ++i)
        {
            const vireo_int32 id = static_cast<vireo_int32>(i);
            std::vector<TestCell> row = { IntCell(id), in_keys[i], TextCell("s" + std::to_string(id)) };
            if (in_isA)
            {
                row.push_back(TextCell(GeneratedText(i, 40 * i)));
            }
            rows.push_back(row);
        }
        return rows;
    }

    // The ids of the current row's two sides, "-" for a NULL side.
    std::vector<std::string> IdPairs(ETRelationalExpr& io_join)
    {
        std::vector<std::string> pairs;
        while (io_join.Move(NEXT_ROW))
        {
            pairs.push_back(ReadJoinCell(io_join, 0) + "|" + ReadJoinCell(io_join, 4));
        }
        return pairs;
    }


// The corpus's SELECT * FROM A <type> JOIN B ON A.k = B.k for every join type, with the
// master on either side and one or three pairs of units, over generated
// tables of 0 to 25 rows with duplicate and NULL keys: the output multiset is
// the reference join's, long values included.
TEST_F(ETConditionedJoinWalkTest, EveryJoinTypeGivesTheReferenceRows)
{
    const std::pair<size_t, size_t> sizes[] = { { 0, 0 }, { 0, 5 }, { 6, 0 }, { 1, 1 }, { 7, 12 }, { 25, 18 } };
    vireo_uint32 seed = 1;
    for (const std::pair<size_t, size_t>& size : sizes)
    {
        const std::vector<std::vector<TestCell>> a = GenerateJoinRows(JoinTable::A, seed, size.first, 4, 120);
        const std::vector<std::vector<TestCell>> b = GenerateJoinRows(JoinTable::B, seed + 100, size.second, 4);
        ++seed;
        for (const TestStatementCorpus::Entry& entry : TestStatementCorpus::ConditionedJoins())
        {
            const AEJoinType type = JoinTypeNamed(entry.m_outcome);
            const std::vector<std::string> expected =
                ReferenceJoin({ JoinTableColumns(JoinTable::A), a }, { JoinTableColumns(JoinTable::B), b }, type,
                              EqualIntegerKeys(1, 1));
            for (const bool masterOnLeft : { true, false })
            {
                for (const size_t partitions : { size_t(1), size_t(3) })
                {
                    SCOPED_TRACE(std::string(entry.m_sql) + ": A " + std::to_string(size.first) + " rows, B " +
                                 std::to_string(size.second) + (masterOnLeft ? ", master A, " : ", master B, ") +
                                 std::to_string(partitions) + " pairs");
                    std::unique_ptr<JoinUnderTest> built = Build(type, a, b, masterOnLeft, partitions);
                    built->m_join->Open(ETRelationalExpr::Context());
                    EXPECT_EQ(expected, SortedJoinRows(ReadJoinRows(*built->m_join)));
                    for (size_t p = 0; p < partitions; ++p)
                    {
                        EXPECT_EQ(1, built->m_algorithm->m_masters[p]->m_closes) << "each pair's units closed once";
                        EXPECT_EQ(1, built->m_algorithm->m_slaves[p]->m_closes);
                    }
                    built->m_join->Close();
                }
            }
        }
    }
}

// The order within a pair: each master row, then its partners, then (master
// side preserved, no partner) its outer row; the slave's unmatched rows last.
// A.k = 1, 2, NULL; B.k = 1, 1, 3, NULL.
TEST_F(ETConditionedJoinWalkTest, RowOrderWithinAPair)
{
    const std::vector<std::vector<TestCell>> a = Keyed({ IntCell(1), IntCell(2), NullCell() }, true);
    const std::vector<std::vector<TestCell>> b = Keyed({ IntCell(1), IntCell(1), IntCell(3), NullCell() }, false);
    struct Case
    {
        AEJoinType m_type;
        bool m_masterOnLeft;
        std::vector<std::string> m_ids;
    };
    const Case cases[] = {
        { AE_FULL_OUTER_JOIN, true, { "0|0", "0|1", "1|-", "2|-", "-|2", "-|3" } },
        { AE_FULL_OUTER_JOIN, false, { "0|0", "0|1", "-|2", "-|3", "1|-", "2|-" } },
        { AE_LEFT_OUTER_JOIN, true, { "0|0", "0|1", "1|-", "2|-" } },
        { AE_LEFT_OUTER_JOIN, false, { "0|0", "0|1", "1|-", "2|-" } },
        { AE_RIGHT_OUTER_JOIN, true, { "0|0", "0|1", "-|2", "-|3" } },
        { AE_INNER_JOIN, false, { "0|0", "0|1" } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(JoinName(c.m_type)) + (c.m_masterOnLeft ? ", master A" : ", master B"));
        std::unique_ptr<JoinUnderTest> built = Build(c.m_type, a, b, c.m_masterOnLeft, 1);
        built->m_join->Open(ETRelationalExpr::Context());
        EXPECT_EQ(c.m_ids, IdPairs(*built->m_join));
        built->m_join->Close();
    }
}

// A failure of an input reaches the caller unchanged and leaves the join
// closed; the data-needed flags reach the consumer through the join.
TEST_F(ETConditionedJoinWalkTest, InputFailuresPropagateAndFlagsRouteBySide)
{
    const std::vector<std::vector<TestCell>> a = GenerateJoinRows(JoinTable::A, 7, 5);
    const std::vector<std::vector<TestCell>> b = GenerateJoinRows(JoinTable::B, 8, 5);
    struct Case
    {
        const char* m_name;
        std::function<void(JoinUnderTest&)> m_arm;
        const char* m_what;
    };
    const Case cases[] = {
        { "open", [](JoinUnderTest& io) { io.m_b->m_throwOnOpen = true; }, "open refused" },
        { "third move", [](JoinUnderTest& io) { io.m_a->m_throwOnMove = 3; }, "move refused" },
        { "long column", [](JoinUnderTest& io) { io.m_a->m_throwOnColumn = 3; }, "retrieve refused" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        std::unique_ptr<JoinUnderTest> built = Build(AE_FULL_OUTER_JOIN, a, b, true, 1);
        c.m_arm(*built);
        try
        {
            built->m_join->Open(ETRelationalExpr::Context());
            ADD_FAILURE() << "nothing thrown";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_STREQ(c.m_what, e.what());
        }
        EXPECT_FALSE(built->m_join->IsOpen());
    }

    std::unique_ptr<JoinUnderTest> built = Build(AE_INNER_JOIN, a, b, true, 1);
    built->m_a->m_dataNeeded = { true, true, false, false };
    built->m_b->m_dataNeeded = { false, true, true };
    const std::vector<bool> expected = { true, true, false, false, false, true, true };
    for (vireo_uint16 i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(expected[i], built->m_join->GetDataNeeded(i)) << "column " << i;
    }
    built->m_join->Open(ETRelationalExpr::Context());
    EXPECT_EQ(std::vector<vireo_uint64>(4, 5), built->m_a->m_retrieves) << "each of A's cells read once";
    built->m_join->Close();
}

// The generator: the same seed gives the same rows; keys repeat and some are
// NULL; ids are the row numbers; texts fit their columns.
TEST(TestJoinTablesTest, GeneratorIsSeededWithDuplicateAndNullKeys)
{
    const std::vector<std::vector<TestCell>> a = GenerateJoinRows(JoinTable::A, 42, 60, 5, 300);
    const std::vector<std::vector<TestCell>> again = GenerateJoinRows(JoinTable::A, 42, 60, 5, 300);
    const std::vector<std::vector<TestCell>> other = GenerateJoinRows(JoinTable::A, 43, 60, 5, 300);
    ASSERT_EQ(60u, a.size());
    size_t nullKeys = 0;
    size_t nullLongs = 0;
    std::vector<size_t> perKey(5, 0);
    bool differs = false;
    for (size_t i = 0; i < a.size(); ++i)
    {
        ASSERT_EQ(4u, a[i].size());
        EXPECT_EQ(static_cast<vireo_int32>(i), a[i][0].m_number);
        EXPECT_EQ(RenderJoinCell(a[i][1], SQL_INTEGER), RenderJoinCell(again[i][1], SQL_INTEGER));
        EXPECT_EQ(a[i][3].m_text, again[i][3].m_text);
        differs = differs || (RenderJoinCell(a[i][1], SQL_INTEGER) != RenderJoinCell(other[i][1], SQL_INTEGER));
        EXPECT_LE(a[i][2].m_text.size(), 20u);
        EXPECT_LE(a[i][3].m_text.size(), 300u);
        if (a[i][1].m_isNull)
        {
            ++nullKeys;
        }
        else
        {
            ASSERT_LT(a[i][1].m_number, 5);
            ++perKey.at(static_cast<size_t>(a[i][1].m_number));
        }
        nullLongs += a[i][3].m_isNull ? 1 : 0;
    }
    EXPECT_TRUE(differs) << "another seed, other keys";
    EXPECT_LT(0u, nullKeys);
    EXPECT_LT(0u, nullLongs);
    for (size_t count : perKey)
    {
        EXPECT_LT(1u, count) << "every key repeats";
    }
    EXPECT_EQ(3u, GenerateJoinRows(JoinTable::B, 1, 1)[0].size());
}

// The reference join by hand: NULL keys never join, not even two NULLs.
TEST(TestJoinReferenceTest, FourJoinTypesByHand)
{
    const TestJoinSide left = { { TypedColumn("id", SQL_INTEGER), TypedColumn("k", SQL_INTEGER) },
                                { { IntCell(0), IntCell(1) }, { IntCell(1), IntCell(2) }, { IntCell(2), NullCell() } } };
    const TestJoinSide right = {
        { TypedColumn("id", SQL_INTEGER), TypedColumn("k", SQL_INTEGER) },
        { { IntCell(0), IntCell(1) }, { IntCell(1), IntCell(1) }, { IntCell(2), IntCell(3) }, { IntCell(3), NullCell() } }
    };
    const TestJoinPredicate keys = EqualIntegerKeys(1, 1);
    const std::vector<vireo_uint16> ids = { 0, 2 };
    EXPECT_EQ((std::vector<std::string>{ "0|0", "0|1" }), ReferenceJoin(left, right, AE_INNER_JOIN, keys, ids));
    EXPECT_EQ((std::vector<std::string>{ "0|0", "0|1", "1|-", "2|-" }),
              ReferenceJoin(left, right, AE_LEFT_OUTER_JOIN, keys, ids));
    EXPECT_EQ((std::vector<std::string>{ "-|2", "-|3", "0|0", "0|1" }),
              ReferenceJoin(left, right, AE_RIGHT_OUTER_JOIN, keys, ids));
    EXPECT_EQ((std::vector<std::string>{ "-|2", "-|3", "0|0", "0|1", "1|-", "2|-" }),
              ReferenceJoin(left, right, AE_FULL_OUTER_JOIN, keys, ids));
    EXPECT_EQ((std::vector<std::string>{ "0|1|0|1", "0|1|1|1" }), ReferenceJoin(left, right, AE_INNER_JOIN, keys));
}

// The memory-scope driver: requirement, then the surplus; Require granted
// while the budget allows and the test says so; RecycleMemory frees.
TEST(TestMemoryScopeDriverTest, FundsRecordsAndGrants)
{
    TestMemoryJournal journal;
    TestMemoryConsumer consumer(journal, 1, 300, 700);
    TestMemoryScopeDriver scope(1000);
    EXPECT_EQ(700u, scope.Fund(consumer));
    EXPECT_EQ(&scope, consumer.GetAgent());
    EXPECT_EQ((std::vector<vireo_uint64>{ 300, 700 }), scope.m_offers);
    EXPECT_EQ((std::vector<vireo_uint64>{ 300, 400 }), scope.m_taken);
    EXPECT_EQ(300u, scope.GetFree());

    EXPECT_EQ(200u, scope.Require(200));
    EXPECT_EQ(0u, scope.Require(101)) << "more than is free";
    scope.m_grantsRequire = false;
    EXPECT_EQ(0u, scope.Require(50));
    scope.RecycleMemory(500);
    EXPECT_EQ(600u, scope.GetFree());
    EXPECT_EQ((std::vector<vireo_uint64>{ 200, 101, 50 }), scope.m_requested);
    EXPECT_EQ((std::vector<vireo_uint64>{ 200, 0, 0 }), scope.m_granted);
    EXPECT_EQ((std::vector<vireo_uint64>{ 500 }), scope.m_recycled);
    EXPECT_THROW(scope.RecycleMemory(401), std::logic_error);
    scope.Detach(consumer);
    EXPECT_EQ(nullptr, consumer.GetAgent());

    TestMemoryConsumer greedy(journal, 2, 1001, 2000);
    TestMemoryScopeDriver small(1000);
    EXPECT_THROW(small.Fund(greedy), std::logic_error);
}
}
