/*
 * Checks MIN and MAX over character and binary columns, whose state is only a handle into an
 * allocator and a length. ExtremeOverBytes builds a scan, the aggregate and a driver, then folds
 * chosen rows into states, merges them and reads them back. Much of the checking is about who owns
 * an allocation: after a merge the winner's bytes belong to the result, and a losing right state
 * keeps its own. The tests free what is left by hand, so each of them has to know which states
 * still hold a handle.
 */
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include "RUR/RURColumnMetadata.h"
#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/Executor/ETree/Value/ETHashAggregateTestSupport.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETExtremeBinaryHashAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETExtremeCharHashAggrFn.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using namespace EngineTestHelpers;
using Vireo::Support::AutoPtr;
using Vireo::Support::DataRequest;
using Vireo::Support::SharedPtr;
using Vireo::Support::SqlTypeMetadata;

namespace
{
    // An empty optional is SQL NULL, which is not the same as an empty string: MAX over '' reads
    // as '' and MAX over NULL as NULL.
    typedef std::optional<std::string> XCell;
    // Handle 0 means that the state holds no value. The handle has a meaning only in the allocator
    // that gave it.
    typedef ETHashAggregateFn::VariableLengthState XState;

    // A failed assertion whose expression text is in_expression.
    void ExpectExtremeAssertion(const std::function<void()>& in_action, const std::string& in_expression)
    {
        try
        {
            in_action();
            ADD_FAILURE() << "no assertion, expected " << in_expression;
        }
        catch (const std::runtime_error& e)
        {
            const std::string what = e.what();
            EXPECT_EQ(0u, what.find("Assertion Failed at ")) << what;
            // Stops the helper for a message shorter than the expression, since the unsigned
            // subtraction below would wrap.
            ASSERT_LE(in_expression.size(), what.size()) << what;
            EXPECT_EQ(in_expression, what.substr(what.size() - in_expression.size())) << what;
        }
    }

    // T(x) of one character or binary column over the rows (nullopt:
    // NULL), its scan, and MIN or MAX over x in a wrapper; the aggregate's
    // column has the binary collation unless told otherwise.
    struct ExtremeOverBytes
    {
        ExtremeOverBytes(SEAggrFunctionID in_kind, vireo_int16 in_sqlType, const std::vector<XCell>& in_rows,
                         vireo_uint64 in_length = 300)
        {
            TestColumnSpec spec = TypedColumn("x", in_sqlType);
            // 300 bytes by default, enough for the longest values in the tests.
            spec.m_length = in_length;
            std::vector<std::vector<TestCell>> cells;
            for (const XCell& row : in_rows)
            {
                cells.push_back({ row ? TextCell(*row) : NullCell() });
            }
            m_table = RowTablePtr(new TestRowTable("T", { spec }, cells, false));
            m_scan = AutoPtr<ETTable>(new ETTable(SharedPtr<RURExtResultSet>(m_table.Get()), false));
            m_operand = SharedPtr<ETValueExpr>(new ETColumnRef(*m_scan, 0, false));
            // The aggregate gets a column description of its own, separate from the scan's, so its
            // collation can be set here. This has to happen before the member is built, because
            // the character aggregate refuses a column without one.
            m_columns = MakeTestColumns("", "", "T", { spec });
            m_columns->GetColumn(0)->GetColumnMetadata()->m_collation = Vireo::RUR::RURColumnMetadata::GetDefaultCollation();
            const bool isBinary = (SQL_BINARY == in_sqlType) || (SQL_VARBINARY == in_sqlType);
            // The cast gives both branches of the conditional one pointer type, as the two
            // aggregate classes are unrelated to it otherwise.
            AutoPtr<ETHashAggregateFn> member(
                isBinary ? static_cast<ETHashAggregateFn*>(new ETExtremeBinaryHashAggrFn(in_kind, *m_columns->GetColumn(0)))
                         : new ETExtremeCharHashAggrFn(in_kind, *m_columns->GetColumn(0)));
            m_wrapper = new ETHashAggrFnWrapper(std::move(member), m_operand);
            // Takes ownership of the wrapper, while m_wrapper stays as a raw pointer for the
            // methods that ETValueExpr does not offer.
            m_held = SharedPtr<ETValueExpr>(m_wrapper);
            m_scan->Open(ETRelationalExpr::Context());
            m_driver.reset(new TestAggrStateDriver(*m_wrapper));
        }

        // Closes the scan only. Allocations still held by states are for the test to free through
        // Destroy.
        ~ExtremeOverBytes()
        {
            m_scan->Close();
        }

        // Rows [in_from, in_to) folded into the state.
        void Fold(size_t in_state, size_t in_from, size_t in_to)
        {
            // Rewinds and walks from the first row, passing over the rows before in_from without
            // an update. With rows m, c, x the range [1, 3) folds c and x; an empty range folds
            // nothing.
            m_scan->Reset();
            for (size_t i = 0; (i < in_to) && m_scan->Move(NEXT_ROW); ++i)
            {
                // NULL rows are passed to the aggregate as well, which has to ignore them by
                // itself.
                if (i >= in_from)
                {
                    m_driver->Update(in_state);
                }
            }
        }

        XState& StateAt(size_t in_state)
        {
            return *static_cast<XState*>(m_driver->At(in_state));
        }

        // The state's whole value, or "-" for NULL; the request starts
        // marked NULL.
        std::string Read(size_t in_state)
        {
            // Starting from NULL shows that a value clears the mark. The quotes in the returned
            // text keep an empty string, '', apart from NULL, "-".
            DataRequest request(*m_columns->GetColumn(0)->GetMetadata(), true);
            request.SetOffset(0);
            request.SetMaxSize(-1);
            request.GetSqlData()->SetNull(true);
            EXPECT_FALSE(m_driver->Read(in_state, request));
            Vireo::Support::SqlData& data = *request.GetSqlData();
            return data.IsNull() ? std::string("-")
                                 : "'" + std::string(static_cast<const char*>(data.GetBuffer()), data.GetLength()) + "'";
        }

        void Destroy(size_t in_state)
        {
            // Frees the allocation that the state's handle names. It must not be called for both
            // states when a merge has left them with the same handle.
            m_wrapper->GetStateManager().DestroyState(m_driver->m_allocator, m_driver->At(in_state));
        }

        // Members are destroyed from the last to the first, so the driver goes before the wrapper
        // it works on, and the wrapper before the columns, the operand and the scan.
        RowTablePtr m_table;
        AutoPtr<ETTable> m_scan;
        SharedPtr<ETValueExpr> m_operand;
        std::unique_ptr<Vireo::RUR::RURResultSetColumns> m_columns;
        ETHashAggrFnWrapper* m_wrapper = nullptr;
        SharedPtr<ETValueExpr> m_held;
        std::unique_ptr<TestAggrStateDriver> m_driver;
    };

    // A statement over T(x): the first m_split rows into a left state, the
    // rest into a right one merged into it (no merge when every row is on
    // the left), and what the left state reads.
    struct BytesExtremeCase
    {
        const char* m_sql;
        SEAggrFunctionID m_kind;
        vireo_int16 m_sqlType;
        std::vector<XCell> m_rows;
        // From 0 to the number of rows. At the full number the right state stays empty.
        size_t m_split;
        // In the form that Read returns: the value in quotes, or "-" for NULL.
        std::string m_expected;
    };

    class ETHashExtremeCharTest : public ::testing::Test
    {
    protected:
        // The tests call neither member, but both are built before a test's body and outlive the
        // aggregates made in it.
        TestSqlDataEngine m_engine;
        LentDataFactory m_dataFactory;
    };

    // Takes a list and not a literal, so that zero bytes are kept as data wherever they stand.
    std::string Bytes(std::initializer_list<unsigned char> in_bytes)
    {
        return std::string(in_bytes.begin(), in_bytes.end());
    }
}

TEST_F(ETHashExtremeCharTest, ExtremesUpdatesAndMerges)
{
    const std::string b01 = Bytes({ 0x01 });
    const std::string b0100 = Bytes({ 0x01, 0x00 });
    const std::string b0020 = Bytes({ 0x00, 0x20 });
    const std::string b00 = Bytes({ 0x00 });
    // The two long values differ only in byte 300, so a comparison or a copy that stopped earlier
    // would give a wrong answer.
    const std::string long1(300, 'y');
    const std::string long2 = std::string(299, 'y') + 'z';
    // In the statements a bar marks where the rows are split between the two states. Under the
    // collation 'ab' and 'ab ' are equal, and the tie goes to the greater by bytes for MIN as well
    // as MAX, so the answer does not depend on row order or split. Binary values have no such tie:
    // x'01' is less than x'0100'.
    const std::vector<BytesExtremeCase> cases = {
        { "SELECT MAX(x) FROM T -- VARCHAR 'b', 'c', 'a'", SE_FUNCT_MAX, SQL_VARCHAR, { "b", "c", "a" }, 3, "'c'" },
        { "SELECT MIN(x) FROM T -- VARCHAR 'b', 'c', 'a'", SE_FUNCT_MIN, SQL_VARCHAR, { "b", "c", "a" }, 3, "'a'" },
        { "SELECT MAX(x) FROM T -- VARCHAR 'b' | 'c', 'a'", SE_FUNCT_MAX, SQL_VARCHAR, { "b", "c", "a" }, 1, "'c'" },
        { "SELECT MIN(x) FROM T -- VARCHAR 'b', 'c' | 'a'", SE_FUNCT_MIN, SQL_VARCHAR, { "b", "c", "a" }, 2, "'a'" },
        { "SELECT MAX(x) FROM T -- VARCHAR 'ab', 'ab ': a tie takes the greater by bytes", SE_FUNCT_MAX,
          SQL_VARCHAR, { "ab", "ab " }, 2, "'ab '" },
        { "SELECT MIN(x) FROM T -- VARCHAR 'ab ', 'ab', whichever comes first", SE_FUNCT_MIN, SQL_VARCHAR,
          { "ab ", "ab" }, 2, "'ab '" },
        { "SELECT MAX(x) FROM T -- VARCHAR 'ab' | 'ab ': a merged tie too", SE_FUNCT_MAX, SQL_VARCHAR,
          { "ab", "ab " }, 1, "'ab '" },
        { "SELECT MIN(x) FROM T -- VARCHAR 'ab' | 'ab '", SE_FUNCT_MIN, SQL_VARCHAR, { "ab", "ab " }, 1, "'ab '" },
        { "SELECT MIN(x) FROM T -- VARCHAR 'ab  ' | 'ab'", SE_FUNCT_MIN, SQL_VARCHAR, { "ab  ", "ab" }, 1,
          "'ab  '" },
        { "SELECT MIN(x) FROM T -- VARCHAR 'a', 'B': bytes, case kept", SE_FUNCT_MIN, SQL_VARCHAR, { "a", "B" }, 2,
          "'B'" },
        { "SELECT MAX(x) FROM T -- VARCHAR 'ab', 'abc'", SE_FUNCT_MAX, SQL_VARCHAR, { "ab", "abc" }, 1, "'abc'" },
        { "SELECT MIN(x) FROM T -- VARCHAR 'abc', 'ab'", SE_FUNCT_MIN, SQL_VARCHAR, { "abc", "ab" }, 2, "'ab'" },
        { "SELECT MAX(x) FROM T -- VARCHAR ''", SE_FUNCT_MAX, SQL_VARCHAR, { std::string() }, 1, "''" },
        { "SELECT MIN(x) FROM T -- VARCHAR NULL | ''", SE_FUNCT_MIN, SQL_VARCHAR, { std::nullopt, std::string() }, 1,
          "''" },
        { "SELECT MAX(x) FROM T -- VARCHAR NULL, NULL", SE_FUNCT_MAX, SQL_VARCHAR, { std::nullopt, std::nullopt }, 1,
          "-" },
        { "SELECT MAX(x) FROM T -- VARCHAR, no rows", SE_FUNCT_MAX, SQL_VARCHAR, {}, 0, "-" },
        { "SELECT MAX(x) FROM T -- VARCHAR(300) 300 bytes", SE_FUNCT_MAX, SQL_VARCHAR, { long1, long2, long1 }, 1,
          "'" + long2 + "'" },
        { "SELECT MIN(x) FROM T -- VARBINARY x'0100', x'01'", SE_FUNCT_MIN, SQL_VARBINARY, { b0100, b01 }, 2,
          "'" + b01 + "'" },
        { "SELECT MAX(x) FROM T -- VARBINARY x'01' | x'0100'", SE_FUNCT_MAX, SQL_VARBINARY, { b01, b0100 }, 1,
          "'" + b0100 + "'" },
        { "SELECT MAX(x) FROM T -- VARBINARY x'00', x'0020': nothing trimmed", SE_FUNCT_MAX, SQL_VARBINARY,
          { b00, b0020 }, 2, "'" + b0020 + "'" },
        { "SELECT MIN(x) FROM T -- VARBINARY x'0020' | x'00'", SE_FUNCT_MIN, SQL_VARBINARY, { b0020, b00 }, 1,
          "'" + b00 + "'" },
        { "SELECT MAX(x) FROM T -- BINARY 300 bytes", SE_FUNCT_MAX, SQL_BINARY, { long2, long1 }, 1,
          "'" + long2 + "'" },
    };
    for (const BytesExtremeCase& row : cases)
    {
        SCOPED_TRACE(row.m_sql);
        ExtremeOverBytes aggregate(row.m_kind, row.m_sqlType, row.m_rows);
        // Both states are made for every case. When the left one takes all rows, the merge is with
        // an empty state and must change nothing.
        const size_t left = aggregate.m_driver->NewState();
        const size_t right = aggregate.m_driver->NewState();
        aggregate.Fold(left, 0, row.m_split);
        aggregate.Fold(right, row.m_split, row.m_rows.size());
        // The right state is spent when it wins; when it loses, or was empty,
        // it still holds what it had.
        const XState rightBefore = aggregate.StateAt(right);
        aggregate.m_driver->MergeInPlace(left, right);
        EXPECT_EQ(row.m_expected, aggregate.Read(left));
        // If the left state now has the right one's old handle, the right value won and destroying
        // both would free it twice. MAX over 'b' | 'c', 'a' ends like that. In MIN over 'ab  ' |
        // 'ab' the left value stays, so the right allocation is still there to be freed.
        if ((0 != rightBefore.m_handle) && (aggregate.StateAt(left).m_handle != rightBefore.m_handle))
        {
            aggregate.Destroy(right);
        }
        aggregate.Destroy(left);
    }
}

TEST_F(ETHashExtremeCharTest, AllocationsAreExactlyAsLongAsTheValue)
{
    {
        SCOPED_TRACE("SELECT MAX(x) FROM T -- 'a', 'zzzz', 'b'");
        ExtremeOverBytes aggregate(SE_FUNCT_MAX, SQL_VARCHAR, { "a", "zzzz", "b" });
        TestMovingAllocator& allocator = aggregate.m_driver->m_allocator;
        const size_t state = aggregate.m_driver->NewState();
        // 'zzzz' takes the place of 'a', and the allocation grows from one byte to four.
        aggregate.Fold(state, 0, 2);
        EXPECT_EQ(4u, allocator.GetAllocationSize(aggregate.StateAt(state).m_handle));
        aggregate.Fold(state, 2, 3);
        EXPECT_EQ(4u, aggregate.StateAt(state).m_length);
        // The longer value was put into the allocation made for 'a', and the losing 'b' needed
        // none, so one create serves all three rows.
        EXPECT_EQ(1, allocator.m_creates);
        EXPECT_EQ("'zzzz'", aggregate.Read(state));
        aggregate.Destroy(state);
    }
    {
        SCOPED_TRACE("SELECT MIN(x) FROM T -- 'zzzz', 'a'");
        ExtremeOverBytes aggregate(SE_FUNCT_MIN, SQL_VARCHAR, { "zzzz", "a" });
        TestMovingAllocator& allocator = aggregate.m_driver->m_allocator;
        const size_t state = aggregate.m_driver->NewState();
        aggregate.Fold(state, 0, 2);
        // The allocation shrinks as well: from four bytes for 'zzzz' to one for 'a'.
        EXPECT_EQ(1u, allocator.GetAllocationSize(aggregate.StateAt(state).m_handle));
        EXPECT_EQ("'a'", aggregate.Read(state));
        // Reset frees the value and puts the handle back to 0. The state then reads as NULL and
        // holds nothing, so no Destroy follows.
        aggregate.m_wrapper->GetStateManager().ResetState(allocator, aggregate.m_driver->At(state));
        EXPECT_EQ(0u, aggregate.StateAt(state).m_handle);
        EXPECT_EQ(1, allocator.m_frees);
        EXPECT_EQ("-", aggregate.Read(state));
    }
}

TEST_F(ETHashExtremeCharTest, MergesOverOneAndTwoAllocators)
{
    // Built without rows, only for its state manager; the states below are made by hand.
    // MergeState takes three pairs of allocator and state: two inputs and then the result, which
    // may be one of the inputs.
    ExtremeOverBytes aggregate(SE_FUNCT_MAX, SQL_VARCHAR, {});
    ETHashAggregateFn::AggrFnStateManager& manager = aggregate.m_wrapper->GetStateManager();
    // Makes a state as the aggregate would, with an allocation exactly as long as the value.
    auto hold = [](TestMovingAllocator& io_allocator, const std::string& in_value) {
        XState state;
        state.m_handle = io_allocator.Create(in_value.size());
        state.m_length = static_cast<vireo_uint32>(in_value.size());
        std::memcpy(io_allocator.GetAllocation(state.m_handle), in_value.data(), in_value.size());
        return state;
    };
    auto text = [](TestMovingAllocator& io_allocator, const XState& in_state) {
        return (0 == in_state.m_handle)
                   ? std::string("-")
                   : std::string(static_cast<const char*>(io_allocator.GetAllocation(in_state.m_handle)),
                                 in_state.m_length);
    };
    {
        SCOPED_TRACE("two empty states, one allocator and two");
        TestMovingAllocator one;
        TestMovingAllocator two;
        XState left = { 0, 0 };
        XState right = { 0, 0 };
        manager.MergeState(one, &left, one, &right, one, &left);
        EXPECT_EQ(0u, left.m_handle);
        manager.MergeState(one, &left, two, &right, one, &left);
        // Two empty states give an empty one, with no allocation made up for it.
        EXPECT_EQ(0u, left.m_handle);
    }
    {
        SCOPED_TRACE("two allocators: 'a' (left) with 'b'");
        TestMovingAllocator leftAllocator;
        TestMovingAllocator rightAllocator;
        XState left = hold(leftAllocator, "a");
        XState right = hold(rightAllocator, "b");
        // A handle cannot pass from one allocator to another, so the winning 'b' is copied over
        // 'a' in the left allocation. That is why the left allocator counts no further create and
        // no free.
        manager.MergeState(leftAllocator, &left, rightAllocator, &right, leftAllocator, &left);
        EXPECT_EQ("b", text(leftAllocator, left));
        EXPECT_EQ(1u, left.m_length);
        EXPECT_EQ(1, leftAllocator.m_creates);
        EXPECT_EQ(0, leftAllocator.m_frees);
        EXPECT_EQ(1, rightAllocator.m_frees) << "the right allocation is freed in its allocator";
        // The only allocation left, since the right one was freed by the merge.
        leftAllocator.Free(left.m_handle);
    }
    {
        SCOPED_TRACE("one allocator: 'a' (left) with 'b' takes the right handle");
        TestMovingAllocator allocator;
        XState left = hold(allocator, "a");
        XState right = hold(allocator, "b");
        // Within one allocator nothing is copied: the left state frees 'a' and takes the handle of
        // 'b'. Both states then name the same allocation, so it is freed once below.
        manager.MergeState(allocator, &left, allocator, &right, allocator, &left);
        EXPECT_EQ(right.m_handle, left.m_handle);
        EXPECT_EQ(1, allocator.m_frees);
        allocator.Free(left.m_handle);
    }
    {
        SCOPED_TRACE("one allocator: 'b' (left) with 'a' leaves the right allocation with the right state");
        TestMovingAllocator allocator;
        XState left = hold(allocator, "b");
        XState right = hold(allocator, "a");
        const vireo_uint64 leftHandle = left.m_handle;
        // The left value wins and the merge frees nothing, so two allocations remain and both
        // states have to be destroyed.
        manager.MergeState(allocator, &left, allocator, &right, allocator, &left);
        EXPECT_EQ(leftHandle, left.m_handle);
        EXPECT_EQ(0, allocator.m_frees);
        manager.DestroyState(allocator, &right);
        manager.DestroyState(allocator, &left);
    }
    {
        SCOPED_TRACE("two allocators: an empty right into a held left empties it");
        TestMovingAllocator leftAllocator;
        TestMovingAllocator rightAllocator;
        XState left = hold(leftAllocator, "a");
        XState right = { 0, 0 };
        XState result = hold(rightAllocator, "zz");
        // The names do not match the places here: the empty state goes in first, 'a' second, and
        // the result is a third state that already holds 'zz' in the other allocator. Its old
        // value is replaced by a copy of 'a', and the source of the copy is freed.
        manager.MergeState(leftAllocator, &right, leftAllocator, &left, rightAllocator, &result);
        EXPECT_EQ("a", text(rightAllocator, result));
        EXPECT_EQ(1, leftAllocator.m_frees);
        manager.DestroyState(rightAllocator, &result);
    }
    {
        SCOPED_TRACE("another function ID");
        TestMovingAllocator allocator;
        // The manager can be built for a function that is neither MIN nor MAX; it is the merge
        // that refuses it.
        ETExtremeVarLengthHashAggrFn::ExtremeVarLengthAggrFnStateManager sum(
            *aggregate.m_columns->GetColumn(0)->GetMetadata(), SE_FUNCT_SUM, nullptr);
        XState left = hold(allocator, "a");
        XState right = hold(allocator, "b");
        ExpectExtremeAssertion([&] { sum.MergeState(allocator, &left, allocator, &right, allocator, &left); },
                               "Invalid enum value 7");
        // The refusal comes before either state is touched, so both still own their allocations
        // and are destroyed here.
        EXPECT_EQ("a", text(allocator, left));
        sum.DestroyState(allocator, &left);
        sum.DestroyState(allocator, &right);
    }
}

TEST_F(ETHashExtremeCharTest, ASpilledStateMergesFromASecondAllocator)
{
    // The store writes a state out as its 32-bit length and bytes and reads
    // it back into another allocator.
    ExtremeOverBytes aggregate(SE_FUNCT_MIN, SQL_VARCHAR, { "m", "c", "x" });
    // The left state holds 'm' and the right one 'c', the lesser of 'c' and 'x'.
    const size_t left = aggregate.m_driver->NewState();
    const size_t right = aggregate.m_driver->NewState();
    aggregate.Fold(left, 0, 1);
    aggregate.Fold(right, 1, 3);
    TestMovingAllocator& first = aggregate.m_driver->m_allocator;
    XState& spilled = aggregate.StateAt(right);
    // For 'c' this makes five bytes: four of length and one of data. The handle is not written, as
    // it would mean nothing in another allocator.
    std::string file(reinterpret_cast<const char*>(&spilled.m_length), sizeof(vireo_uint32));
    file.append(static_cast<const char*>(first.GetAllocation(spilled.m_handle)), spilled.m_length);
    // Must come after the bytes were copied out, because it frees the allocation they were read
    // from.
    aggregate.Destroy(right);

    TestMovingAllocator second;
    vireo_uint32 length = 0;
    std::memcpy(&length, file.data(), sizeof(length));
    XState readBack;
    // The state read back gets a new handle from the second allocator, and its length comes from
    // the written bytes.
    readBack.m_handle = second.Create(length);
    readBack.m_length = length;
    std::memcpy(second.GetAllocation(readBack.m_handle), file.data() + sizeof(length), length);

    // 'c' is less than 'm', so it is copied into the first allocator and its source freed in the
    // second. Only the left state remains to be destroyed.
    aggregate.m_wrapper->GetStateManager().MergeState(first, aggregate.m_driver->At(left), second, &readBack, first,
                                                      aggregate.m_driver->At(left));
    EXPECT_EQ("'c'", aggregate.Read(left));
    EXPECT_EQ(1, second.m_frees);
    aggregate.Destroy(left);
}

TEST_F(ETHashExtremeCharTest, AReadInPartsMovesOn)
{
    const std::string value = std::string(100, 'a') + std::string(100, 'b') + std::string(100, 'c');
    ExtremeOverBytes aggregate(SE_FUNCT_MAX, SQL_VARCHAR, { value });
    const size_t state = aggregate.m_driver->NewState();
    aggregate.Fold(state, 0, 1);
    DataRequest request(*aggregate.m_columns->GetColumn(0)->GetMetadata(), true);
    std::string parts;
    std::vector<bool> more;
    // Each read asks for 100 of 300 bytes. The result is true while bytes remain after the part,
    // so it turns false at offset 200, where the part ends exactly at the end of the value.
    for (const vireo_int32 offset : { 0, 100, 200 })
    {
        request.SetOffset(offset);
        request.SetMaxSize(100);
        more.push_back(aggregate.m_driver->Read(state, request));
        Vireo::Support::SqlData& data = *request.GetSqlData();
        EXPECT_FALSE(data.IsNull());
        // The bar after each part shows where it ended, so parts of a wrong size could not add up
        // to the expected text.
        parts += std::string(static_cast<const char*>(data.GetBuffer()), data.GetLength()) + "|";
    }
    EXPECT_EQ(std::vector<bool>({ true, true, false }), more);
    EXPECT_EQ(std::string(100, 'a') + "|" + std::string(100, 'b') + "|" + std::string(100, 'c') + "|", parts);
    aggregate.Destroy(state);
}

TEST_F(ETHashExtremeCharTest, ConstructionAndDescription)
{
    std::unique_ptr<Vireo::RUR::RURResultSetColumns> columns =
        MakeTestColumns("", "", "T", { TypedColumn("s", SQL_VARCHAR), TypedColumn("b", SQL_VARBINARY) });
    Vireo::RUR::IColumn& text = *columns->GetColumn(0);
    Vireo::RUR::IColumn& bytes = *columns->GetColumn(1);
    // No collation is set first, so the columns must come from MakeTestColumns with one.
    ETExtremeCharHashAggrFn max(SE_FUNCT_MAX, text);
    EXPECT_EQ(L"ETExtremeCharHashAggrFn", max.GetLogString());
    EXPECT_TRUE(max.HasVarLengState());
    EXPECT_EQ(SE_SET_QUANTIFIER_ALL, max.GetQuantifierType());
    EXPECT_EQ(SE_FUNCT_MAX, max.GetAggregationType());
    EXPECT_EQ(sizeof(XState), max.GetStateSize());
    EXPECT_EQ(alignof(XState), max.GetStateAlignment());
    ETExtremeBinaryHashAggrFn min(SE_FUNCT_MIN, bytes);
    EXPECT_EQ(L"ETExtremeBinaryHashAggrFn", min.GetLogString());
    EXPECT_TRUE(min.HasVarLengState());

    // Refused when it is built, before any state exists.
    ExpectExtremeAssertion([&] { ETExtremeCharHashAggrFn sum(SE_FUNCT_SUM, text); },
                           "(SE_FUNCT_MAX == in_functionID) || (SE_FUNCT_MIN == in_functionID)");
    // text refers to this same column, so the next construction sees the collation gone.
    columns->GetColumn(0)->GetColumnMetadata()->m_collation = Vireo::Support::SharedPtr<Vireo::RUR::ICollation>();
    ExpectExtremeAssertion([&] { ETExtremeCharHashAggrFn noCollation(SE_FUNCT_MAX, text); }, "!collation.IsNull()");
    ETExtremeBinaryHashAggrFn binaryNeedsNone(SE_FUNCT_MAX, *columns->GetColumn(1));
    columns->GetColumn(1)->GetColumnMetadata()->m_collation = Vireo::Support::SharedPtr<Vireo::RUR::ICollation>();
    // Binary values are compared by their bytes, so a column without a collation is accepted here,
    // where the character aggregate above refused it.
    ETExtremeBinaryHashAggrFn stillBuilt(SE_FUNCT_MIN, bytes);
    EXPECT_EQ(SE_FUNCT_MIN, stillBuilt.GetAggregationType());
}
