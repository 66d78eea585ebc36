/*
 * Checks the counting aggregates and the base that walks distinct values, each driven by hand
 * without a query plan. Table turns literal rows into an open scan with a column reference as
 * operand, and Collect resets a node and calls Update once per row. Nothing is computed for a
 * DISTINCT aggregate until RetrieveData, which walks the collected values once and keeps the
 * result until the next Reset. A node over T is therefore opened, collected, read and closed in
 * that order. The hash counts are tested apart through their states, with counts planted close to
 * the 64-bit limit.
 */
#include <atomic>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/Executor/ETree/Value/ETHashAggregateTestSupport.h"
#include "SQLEngine/Executor/ETree/ETNodeType.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETCountDistinctAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETCountHashAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETCountStarAggrFn.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SESqlEngineException.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using namespace EngineTestHelpers;
using Vireo::Support::AutoPtr;
using Vireo::Support::DataRequest;
using Vireo::Support::SharedPtr;
using Vireo::Support::SqlTypeMetadata;
using Vireo::Support::ZUZExactNumericType;

namespace
{
    // The overload is chosen by the walker's value type A, so a walk over another type needs one
    // more of these.
    std::string WalkedText(int in_value)
    {
        return std::to_string(in_value);
    }

    std::string WalkedText(double in_value)
    {
        return AggrDoubleText(in_value);
    }

    std::string WalkedText(const ZUZExactNumericType& in_value)
    {
        return in_value.ToString(false);
    }

    // With this type the walk normally reads no value, so a fixed mark stands for each step and
    // only the number of marks matters.
    std::string WalkedText(unsigned long long)
    {
        return "*";
    }

    // A DISTINCT aggregate that records its walk: each distinct value read
    // back (or "*" when it only counts), and how often it was computed.
    template <typename R, typename A>
    class TestDistinctWalker : public ETDistinctAggregateFn<R, A>
    {
    public:
        // The function ID handed to the base is SE_FUNCT_SUM in every instance, also in the walks
        // that only count.
        TestDistinctWalker(SharedPtr<ETValueExpr> in_operand, const SqlTypeMetadata& in_metadata, bool in_reads,
                           const std::atomic<bool>& in_isCanceled, RURExtExecutorContext& in_context) :
            ETDistinctAggregateFn<R, A>(in_operand, in_metadata, SE_FUNCT_SUM, in_isCanceled, in_context),
            m_reads(in_reads)
        {
        }

        Vireo::Support::vireo_wstring GetLogString() const override
        {
            return Vireo::Support::vireo_wstring(L"TestDistinctWalker");
        }

        // Asks for a value from outside CalculateValue, which lets a test do so before the walk
        // has moved to one.
        void ReadCurrent()
        {
            A value;
            this->GetDistinctValue(value);
        }

        std::vector<std::string> m_walk;
        // Not cleared by Reset, so it adds up over the groups of one walker: one group read twice
        // gives 1, two groups give 2.
        int m_calculations = 0;

    protected:
        // Runs when the result is asked for, not during Update. The walk is cleared first, so it
        // shows the last computation only. The return value is true when the group had no distinct
        // value, and the result is a plain R() because the tests look at the walk.
        bool CalculateValue(R& out_value) override
        {
            ++m_calculations;
            m_walk.clear();
            while (this->MoveToNextDistinctValue())
            {
                // Value-initialised, since a walk that reads nothing still passes it to
                // WalkedText.
                A value = A();
                if (m_reads)
                {
                    this->GetDistinctValue(value);
                }
                m_walk.push_back(WalkedText(value));
            }
            out_value = R();
            return m_walk.empty();
        }

    private:
        bool m_reads;
    };

    std::string Joined(const std::vector<std::string>& in_parts)
    {
        std::string text;
        for (const std::string& part : in_parts)
        {
            text += (text.empty() ? "" : " ") + part;
        }
        return text;
    }

    // An engine with an executor context, and T(x) of one column scanned
    // for the aggregate under test.
    class ETCountDistinctTest : public ::testing::Test
    {
    protected:
        // The executor takes the engine's context here, which is why m_engine is declared ahead of
        // m_executor.
        ETCountDistinctTest() :
            m_executor(AutoPtr<AEStatements>(new AEStatements()),
                       SharedPtr<RURExtDataEngineContext>(&m_engine.GetContext()), nullptr)
        {
        }

        // Lowers the flag in case a test failed while it was raised. The scan is null in a test
        // that never called Table, and otherwise has to be closed before the members go.
        ~ETCountDistinctTest() override
        {
            m_engine.GetContext().SetIsCanceled(false);
            if (!m_scan.IsNull())
            {
                m_scan->Close();
            }
        }

        RURExtExecutorContext& Context()
        {
            return *m_executor.GetContext();
        }

        // A reference to the flag itself, not a copy of its value, so that raising it after a node
        // was built can still reach the node.
        const std::atomic<bool>& Canceled()
        {
            return Context().IsCanceled();
        }

        // T(x) over the rows; the operand is x of the current row.
        const SqlTypeMetadata& Table(const TestColumnSpec& in_column, const std::vector<const char*>& in_rows)
        {
            std::vector<std::vector<TestCell>> cells;
            for (const char* text : in_rows)
            {
                // A signed INTEGER cell holds its number, any other its text.
                const bool isNumber = (SQL_INTEGER == in_column.m_sqlType) && !in_column.m_isUnsigned;
                // The null test comes first, so std::stoi never gets a null pointer. In a signed
                // INTEGER column "3" becomes the number 3, while "1.5" in a DOUBLE column is
                // passed on as text.
                cells.push_back({ (nullptr == text) ? NullCell() : isNumber ? IntCell(std::stoi(text)) : TextCell(text) });
            }
            // A test may call Table again; the earlier scan is closed before it is replaced.
            if (!m_scan.IsNull())
            {
                m_scan->Close();
            }
            m_table = RowTablePtr(new TestRowTable("T", { in_column }, cells, false));
            m_scan = AutoPtr<ETTable>(new ETTable(SharedPtr<RURExtResultSet>(m_table.Get()), false));
            // The operand refers to the scan just made, so a node that is to collect from this
            // table must be built after this call.
            m_operand = SharedPtr<ETValueExpr>(new ETColumnRef(*m_scan, 0, false));
            m_scan->Open(ETRelationalExpr::Context());
            return *m_scan->GetColumn(0)->GetMetadata();
        }

        // One group: Reset, then one Update per row of T.
        void Collect(ETValueExpr& io_node)
        {
            // Reset drops the values and the result of the group before, and the scan is rewound
            // so that a second Collect sees all rows again. The node must already be open.
            io_node.Reset();
            m_scan->Reset();
            while (m_scan->Move(NEXT_ROW))
            {
                io_node.Update();
            }
        }

        static vireo_uint64 ReadCount(ETValueExpr& io_node)
        {
            AutoPtr<SqlTypeMetadata> bigint = AggrResultType(SQL_BIGINT);
            DataRequest request(*bigint, true);
            // Starts as not NULL, so the check below fails if the node marks its count NULL.
            request.GetSqlData()->SetNull(false);
            EXPECT_FALSE(io_node.RetrieveData(request));
            EXPECT_FALSE(request.GetSqlData()->IsNull()) << "a count is never NULL";
            vireo_uint64 count = 0;
            // A BIGINT result is eight bytes in the buffer, copied out as an unsigned 64-bit
            // count.
            std::memcpy(&count, request.GetSqlData()->GetBuffer(), sizeof(count));
            return count;
        }

        // R is the type of the result and A the type the distinct values are read as. Returns the
        // walked values in walk order, parted by spaces, or an empty string when there were none.
        template <typename R, typename A>
        std::string Walk(const TestColumnSpec& in_column, const std::vector<const char*>& in_rows, bool in_reads)
        {
            const SqlTypeMetadata& type = Table(in_column, in_rows);
            SharedPtr<TestDistinctWalker<R, A>> walker(
                new TestDistinctWalker<R, A>(m_operand, type, in_reads, Canceled(), Context()));
            walker->Open();
            Collect(*walker);
            // The result is written as an R: the request must hold one.
            AutoPtr<SqlTypeMetadata> resultType = AggrResultType(
                std::is_same<R, double>::value ? SQL_DOUBLE
                : std::is_same<R, unsigned long long>::value ? SQL_BIGINT
                                                              : type.GetSqlType(), 2, type.GetPrecision(), type.GetScale());
            DataRequest result(*resultType, true);
            walker->RetrieveData(result);
            // The second read has to be served from the kept result; the walk would look the same
            // if it were computed again, so the counter is what tells.
            walker->RetrieveData(result);
            EXPECT_EQ(1, walker->m_calculations) << "computed once per group";
            walker->Close();
            return Joined(walker->m_walk);
        }

        // Members are destroyed in reverse order: the operand goes before the scan it refers to,
        // the scan before its table, and the engine last.
        TestSqlDataEngine m_engine;
        LentDataFactory m_dataFactory;
        RURExtQueryExecutor m_executor;
        RowTablePtr m_table;
        AutoPtr<ETTable> m_scan;
        SharedPtr<ETValueExpr> m_operand;
    };
}

// Each walk gives the values in ascending order, once each and without NULL, whatever the row
// order: 3, 1, 3, NULL, 2, 1 is walked as 1 2 3.
TEST_F(ETCountDistinctTest, DistinctValuesPerType)
{
    // The extra parentheses round Walk keep the comma between its template arguments from
    // splitting the macro's arguments.
    EXPECT_EQ("1 2 3", (Walk<double, int>(AggrColumn(SQL_INTEGER), { "3", "1", "3", nullptr, "2", "1" }, true)))
        << "SELECT SUM(DISTINCT x) FROM T -- INTEGER 3, 1, 3, NULL, 2, 1";
    EXPECT_EQ("", (Walk<double, int>(AggrColumn(SQL_INTEGER), { nullptr, nullptr }, true)))
        << "SELECT SUM(DISTINCT x) FROM T -- INTEGER NULL, NULL";
    // Only counted, because GetDistinctValue refuses character data.
    EXPECT_EQ("* *", (Walk<unsigned long long, unsigned long long>(AggrColumn(SQL_VARCHAR),
                                                                   { "b", "a", "b", nullptr }, false)))
        << "SELECT COUNT(DISTINCT s) FROM T -- VARCHAR 'b', 'a', 'b', NULL";
    EXPECT_EQ("-1 7", (Walk<double, int>(AggrColumn(SQL_INTEGER), { "7", "-1", "7", "-1" }, true)))
        << "SELECT SUM(DISTINCT x) FROM T -- INTEGER 7, -1, 7, -1";
    EXPECT_EQ(AggrDoubleText(-2.5) + " " + AggrDoubleText(1.5),
              (Walk<double, double>(AggrColumn(SQL_DOUBLE), { "1.5", "-2.5", "1.5" }, true)))
        << "SELECT SUM(DISTINCT f) FROM T -- DOUBLE 1.5, -2.5, 1.5";
    // Values come back at the column's scale of 2, so the row "1.5" reads as 1.50.
    EXPECT_EQ("1.50 2.25", (Walk<ZUZExactNumericType, ZUZExactNumericType>(AggrColumn(SQL_DECIMAL, false, 2, 5, 2),
                                                                           { "2.25", "1.5", "2.25" }, true)))
        << "SELECT SUM(DISTINCT d) FROM T -- DECIMAL(5,2) 2.25, 1.5, 2.25";
}

// The sorted table's key comparator puts every NaN after the numbers as one
// value, -0.0 with 0.0, and compares character keys by the column's collation.
TEST_F(ETCountDistinctTest, DistinctValuesByValueAndCollation)
{
    // Five rows make three values: both zeros are one, both NaN are one, and 1.5 stands between
    // them.
    EXPECT_EQ(AggrDoubleText(0.0) + " " + AggrDoubleText(1.5) + " nan",
              (Walk<double, double>(AggrColumn(SQL_DOUBLE), { "NaN", "1.5", "NaN", "-0.0", "0.0" }, true)))
        << "SELECT SUM(DISTINCT f) FROM T -- DOUBLE NaN, 1.5, NaN, -0.0, 0.0";
    // Equality goes by the number and not by its spelling: 1.0 and 1.00 are one value, and 2 is
    // the other.
    EXPECT_EQ("* *", (Walk<unsigned long long, unsigned long long>(AggrColumn(SQL_DECIMAL, false, 2, 5, 2),
                                                                   { "1.0", "1.00", "2" }, false)))
        << "SELECT COUNT(DISTINCT d) FROM T -- DECIMAL 1.0, 1.00, 2";
    EXPECT_EQ("* *", (Walk<unsigned long long, unsigned long long>(AggrColumn(SQL_VARCHAR, false, 10), { "ab", "ab ", "AB" },
                                                                   false)))
        << "SELECT COUNT(DISTINCT s) FROM T -- VARCHAR 'ab', 'ab ', 'AB'";
}

TEST_F(ETCountDistinctTest, GroupsCachingAndMisuse)
{
    const SqlTypeMetadata& type = Table(AggrColumn(SQL_INTEGER), { "3", "1", "3" });
    SharedPtr<TestDistinctWalker<double, int>> walker(
        new TestDistinctWalker<double, int>(m_operand, type, true, Canceled(), Context()));
    EXPECT_EQ(ET_NT_DISTINCT_AGGREGATE_FN, walker->GetNodeType());
    EXPECT_EQ(SE_SET_QUANTIFIER_DISTINCT, walker->GetQuantifierType());
    EXPECT_EQ(1u, walker->GetChildCount());
    EXPECT_EQ(m_operand.Get(), walker->GetChild(0));
    walker->Open();
    Collect(*walker);
    // Values have been collected, but the walk has not moved to one yet, so there is no current
    // value to read.
    ExpectInvalidOperationAt([&] { walker->ReadCurrent(); }, "GetDistinctValue",
                             "Executor/ETree/Value/ETDistinctAggregateFn");
    AutoPtr<SqlTypeMetadata> doubleType = AggrResultType(SQL_DOUBLE);
    DataRequest result(*doubleType, true);
    walker->RetrieveData(result);
    EXPECT_EQ("1 3", Joined(walker->m_walk));
    try
    {
        // The result of this group has been computed and kept, so one more value would make it
        // stale; the node refuses until Reset.
        walker->Update();
        ADD_FAILURE() << "an update after the result";
    }
    catch (const std::runtime_error& e)
    {
        const std::string what = e.what();
        EXPECT_NE(std::string::npos, what.find("at Update:")) << what;
        EXPECT_EQ("!m_hasCachedValue", what.substr(what.size() - std::string("!m_hasCachedValue").size())) << what;
    }
    // The next group sees only its own values.
    walker->Reset();
    // Only the first row is fed to the second group. A walk of "1 3" would mean that values of the
    // first group were left behind.
    m_scan->Reset();
    ASSERT_TRUE(m_scan->Move(NEXT_ROW));
    walker->Update();
    walker->RetrieveData(result);
    EXPECT_EQ("3", Joined(walker->m_walk));
    // One computation for each of the two groups.
    EXPECT_EQ(2, walker->m_calculations);
    walker->Close();
}

TEST_F(ETCountDistinctTest, GetDistinctValueRefusesCharacterData)
{
    const SqlTypeMetadata& type = Table(AggrColumn(SQL_VARCHAR), { "a" });
    SharedPtr<TestDistinctWalker<unsigned long long, unsigned long long>> walker(
        new TestDistinctWalker<unsigned long long, unsigned long long>(m_operand, type, true, Canceled(), Context()));
    walker->Open();
    // Collecting character values succeeds; the refusal comes from RetrieveData, where the walk
    // first tries to read one back.
    Collect(*walker);
    DataRequest result(*AggrResultType(SQL_BIGINT), true);
    try
    {
        walker->RetrieveData(result);
        ADD_FAILURE() << "a character value read back";
    }
    catch (const std::runtime_error& e)
    {
        const std::string what = e.what();
        const std::string expression = "!m_metadata.IsCharacterOrBinaryType()";
        // The message ends with the failed expression. std::min keeps the start of the substring
        // within the text when the message is shorter than that.
        EXPECT_EQ(expression, what.substr(what.size() - std::min(what.size(), expression.size()))) << what;
    }
    walker->Close();
}

TEST_F(ETCountDistinctTest, CountDistinctAndACancellationWhileCollecting)
{
    const SqlTypeMetadata& type = Table(AggrColumn(SQL_INTEGER), { "3", "1", "3", nullptr, "2", "1" });
    SharedPtr<ETCountDistinctAggrFn> count(new ETCountDistinctAggrFn(m_operand, type, Canceled(), Context()));
    EXPECT_EQ(L"ETCountDistinctAggrFn", count->GetLogString());
    EXPECT_EQ(SE_FUNCT_COUNT, count->GetAggregationType());
    count->Open();
    Collect(*count);
    EXPECT_EQ(3u, ReadCount(*count)) << "SELECT COUNT(DISTINCT x) FROM T -- 3, 1, 3, NULL, 2, 1";
    EXPECT_EQ(3u, ReadCount(*count));

    // Raised while collecting: collecting goes on, the read reports it.
    count->Reset();
    m_scan->Reset();
    ASSERT_TRUE(m_scan->Move(NEXT_ROW));
    count->Update();
    m_engine.GetContext().SetIsCanceled(true);
    while (m_scan->Move(NEXT_ROW))
    {
        count->Update();
    }
    try
    {
        ReadCount(*count);
        ADD_FAILURE() << "no cancellation";
    }
    catch (const SESqlEngineException& e)
    {
        EXPECT_EQ("OperationCanceled", e.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8());
        EXPECT_EQ(Vireo::Support::DIAG_OPER_CANCELED, e.GetStateKey());
    }
    // Has to be lowered before the next read, which would report the cancellation again. Collect
    // then resets the node, and the count starts from nothing.
    m_engine.GetContext().SetIsCanceled(false);
    Collect(*count);
    EXPECT_EQ(3u, ReadCount(*count)) << "usable again after Reset";

    const SqlTypeMetadata& empty = Table(AggrColumn(SQL_INTEGER), {});
    SharedPtr<ETCountDistinctAggrFn> none(new ETCountDistinctAggrFn(m_operand, empty, Canceled(), Context()));
    none->Open();
    Collect(*none);
    // A group without rows counts as 0 and is not NULL, which ReadCount checks too.
    EXPECT_EQ(0u, ReadCount(*none)) << "SELECT COUNT(DISTINCT x) FROM T -- no rows";
    none->Close();
    count->Close();
}

// COUNT(x) skips NULL rows and COUNT(*) does not: two NULL rows give 0 and 2. The second half
// plants counts in raw states to reach the limit, which no number of test rows could.
TEST_F(ETCountDistinctTest, CountHashValuesAndBoundaries)
{
    struct
    {
        const char* m_sql;
        SEAggrFunctionID m_kind;
        std::vector<const char*> m_rows;
        vireo_uint64 m_expected;
    } const cases[] = {
        { "SELECT COUNT(x) FROM T -- no rows", SE_FUNCT_COUNT, {}, 0 },
        { "SELECT COUNT(*) FROM T -- no rows", SE_FUNCT_COUNT_STAR, {}, 0 },
        { "SELECT COUNT(x) FROM T -- 1, NULL, 2", SE_FUNCT_COUNT, { "1", nullptr, "2" }, 2 },
        { "SELECT COUNT(x) FROM T -- NULL, NULL", SE_FUNCT_COUNT, { nullptr, nullptr }, 0 },
        { "SELECT COUNT(*) FROM T -- NULL, NULL", SE_FUNCT_COUNT_STAR, { nullptr, nullptr }, 2 },
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.m_sql);
        // Copied out of the case so that the factory lambda can capture the plain value.
        const SEAggrFunctionID kind = row.m_kind;
        AggrOverColumn aggregate(AggrColumn(SQL_INTEGER), row.m_rows, [kind](const SqlTypeMetadata& in_type) {
            return (SE_FUNCT_COUNT == kind)
                       ? AutoPtr<ETHashAggregateFn>(
                             new ETCountHashAggrFn<SE_FUNCT_COUNT>(&in_type, kind, SE_SET_QUANTIFIER_ALL))
                       : AutoPtr<ETHashAggregateFn>(
                             new ETCountHashAggrFn<SE_FUNCT_COUNT_STAR>(nullptr, kind, SE_SET_QUANTIFIER_ALL));
        });
        EXPECT_EQ("", aggregate.FoldAll());
        EXPECT_EQ(row.m_expected, ReadCount(*aggregate.m_wrapper));
        EXPECT_EQ(L"ETCountHashAggrFn", aggregate.m_wrapper->GetAggrFn().GetLogString());
    }

    AggrOverColumn counted(AggrColumn(SQL_INTEGER), { "1" }, [](const SqlTypeMetadata& in_type) {
        return AutoPtr<ETHashAggregateFn>(
            new ETCountHashAggrFn<SE_FUNCT_COUNT>(&in_type, SE_FUNCT_COUNT, SE_SET_QUANTIFIER_ALL));
    });
    typedef ETCountHashAggrFn<SE_FUNCT_COUNT>::State CountState;
    const ETHashAggregateFn& member = counted.m_wrapper->GetAggrFn();
    // The state is a single 64-bit counter. The literal 8 is checked beside sizeof so that a field
    // added to the state would be noticed.
    EXPECT_EQ(8u, member.GetStateSize());
    EXPECT_EQ(sizeof(CountState), member.GetStateSize());
    EXPECT_EQ(alignof(CountState), member.GetStateAlignment());
    EXPECT_EQ((4 == sizeof(void*)) ? 4u : 8u, member.GetStateAlignment()) << "4 on i386, 8 on x86_64";

    const vireo_uint64 most = std::numeric_limits<vireo_uint64>::max();
    TestAggrStateDriver driver(*counted.m_wrapper);
    const size_t full = driver.NewState();
    // With the counter at its greatest value, 2^64 - 1, one more row would wrap it to 0.
    static_cast<CountState*>(driver.At(full))->m_count = most;
    counted.m_scan->Reset();
    // The scan has to stand on a row with a value, as COUNT(x) would leave the state alone for
    // NULL.
    ASSERT_TRUE(counted.m_scan->Move(NEXT_ROW));
    try
    {
        driver.Update(full);
        ADD_FAILURE() << "no overflow";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ("ETCountHashAggrFn: Overflow on increment!", e.what());
    }
    EXPECT_EQ(most, static_cast<CountState*>(driver.At(full))->m_count);

    const size_t left = driver.NewState();
    const size_t right = driver.NewState();
    // The greatest sum that still fits: (2^64 - 2) + 1 = 2^64 - 1.
    static_cast<CountState*>(driver.At(left))->m_count = most - 1;
    static_cast<CountState*>(driver.At(right))->m_count = 1;
    driver.MergeInPlace(left, right);
    EXPECT_EQ(most, static_cast<CountState*>(driver.At(left))->m_count);
    // Two halves of 2^63 add up to 2^64, which wraps to exactly 0 in 64 bits.
    const vireo_uint64 half = vireo_uint64(1) << 63;
    static_cast<CountState*>(driver.At(left))->m_count = half;
    static_cast<CountState*>(driver.At(right))->m_count = half;
    try
    {
        // The result goes to a third state, which still holds the greatest value from the update
        // test, so a wrapped 0 written there would show.
        driver.MergeApart(left, right, full);
        ADD_FAILURE() << "no merge overflow";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ("ETCountHashAggrFn<>::CountAggrFnStateManager::MergeState(): Overflow during merge!", e.what());
    }
    EXPECT_EQ(most, static_cast<CountState*>(driver.At(full))->m_count) << "the result is not written";
}

TEST_F(ETCountDistinctTest, CountStarWrapperAndNode)
{
    ETHashAggrFnWrapper* wrapper = new ETHashAggrFnWrapper(
        AutoPtr<ETHashAggregateFn>(
            new ETCountHashAggrFn<SE_FUNCT_COUNT_STAR>(nullptr, SE_FUNCT_COUNT_STAR, SE_SET_QUANTIFIER_ALL)),
        SharedPtr<ETValueExpr>());
    // Owns the wrapper from here on; the raw pointer is kept for the wrapper's own methods.
    SharedPtr<ETValueExpr> held(wrapper);
    EXPECT_EQ(0u, wrapper->GetChildCount());
    // A member of the updater: kept by raw pointer only.
    ETNode* const child = wrapper->GetChild(0);
    ASSERT_NE(nullptr, child);
    EXPECT_EQ(L"ETNull", child->GetLogString());
    EXPECT_EQ(child, wrapper->GetStateUpdater().GetOperand());
    wrapper->Open();
    EXPECT_TRUE(wrapper->IsOpen());
    wrapper->Reset();
    // No scan is needed, since COUNT(*) counts calls of Update and reads no column.
    wrapper->Update();
    wrapper->Update();
    EXPECT_EQ(2u, ReadCount(*wrapper));
    wrapper->Close();

    SharedPtr<ETCountStarAggrFn> star(new ETCountStarAggrFn());
    EXPECT_EQ(ET_NT_COUNT_STAR_AGGR_FN, star->GetNodeType());
    EXPECT_EQ(L"ETCountStarAggrFn", star->GetLogString());
    EXPECT_EQ(0u, star->GetChildCount());
    star->Reset();
    star->Update();
    star->Update();
    star->Update();
    EXPECT_EQ(3u, ReadCount(*star));
    ExpectInvalidOperationAt([&] { star->GetChild(0); }, "GetChild",
                             "Executor/ETree/Value/AggregateFunctions/ETCountStarAggrFn");
    try
    {
        star->AcceptVisitor(nullptr);
        ADD_FAILURE() << "a null visitor accepted";
    }
    catch (const std::runtime_error& e)
    {
        const std::string what = e.what();
        // The failed expression is the bare parameter name, ten characters at the end of the
        // message.
        EXPECT_EQ("in_visitor", what.substr(what.size() - std::min<size_t>(what.size(), 10))) << what;
    }
}
