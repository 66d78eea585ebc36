#include <sql.h>
#include <sqlext.h>

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/RURException.h"
#include "RUR/TemporaryTable/RowBlock.h"
#include "RUR/TemporaryTable/RowProperties.h"
#include "RUR/TemporaryTable/SwapManager.h"
#include "SQLEngine/Executor/ETSortTestSupport.h"
#include "SQLEngine/Executor/TemporaryTable/ETKeySet.h"
#include "SQLEngine/Executor/TemporaryTable/ETMSSwapAssistant.h"
#include "SQLEngine/Executor/TemporaryTable/ETRowComparator.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace EngineTestHelpers;
using Vireo::RUR::RowBlock;
using Vireo::RUR::RowProperties;
using Vireo::TestSqlEngine::TestColumnSpec;
using Vireo::TestSqlEngine::TypedColumn;

namespace
{
    // One cell: absent for NULL.
    struct RowCmpCell
    {
        bool m_isNull;
        std::string m_bytes;
    };

    RowCmpCell RowCmpInt(vireo_int32 in_value)
    {
        return { false, std::string(reinterpret_cast<const char*>(&in_value), sizeof(in_value)) };
    }

    RowCmpCell RowCmpText(const std::string& in_text)
    {
        return { false, in_text };
    }

    const RowCmpCell ROW_CMP_NULL = { true, std::string() };

    // (a INTEGER, b INTEGER, v VARCHAR, bin VARBINARY).
    std::vector<TestColumnSpec> RowCmpColumns()
    {
        return { TypedColumn("a", SQL_INTEGER), TypedColumn("b", SQL_INTEGER), TypedColumn("v", SQL_VARCHAR),
                 TypedColumn("bin", SQL_VARBINARY) };
    }

    class ETRowComparatorTest : public ETSortFixture
    {
    protected:
        ETRowComparatorTest() : m_columns(ColumnsOf(RowCmpColumns())), m_layout(m_columns.Get(), nullptr, 0, false)
        {
        }

        // A key set over the columns: (column, ascending) pairs.
        AutoPtr<ETKeySet> Keys(const std::vector<std::pair<vireo_uint16, bool>>& in_keys, vireo_uint32 in_collation)
        {
            std::vector<ETColumnKeyInfo> infos;
            for (const auto& key : in_keys)
            {
                const vireo_uint16 column = (key.first < m_columns->GetColumnCount()) ? key.first : 0;
                infos.emplace_back(key.first, *m_columns->GetColumn(column)->GetMetadata(),
                                   m_columns->GetColumn(column)->GetCollation(), key.second);
            }
            return AutoPtr<ETKeySet>(
                new ETKeySet(infos, *m_engine.GetContext().GetCustomBehaviorProvider(), in_collation));
        }

        std::vector<unsigned char> Buffer(const std::vector<RowCmpCell>& in_cells)
        {
            std::vector<unsigned char> row(static_cast<size_t>(m_layout.m_maxRowSize), 0xA5);
            for (vireo_uint16 c = 0; c < in_cells.size(); ++c)
            {
                m_layout.WriteData(row.data(), c, in_cells[c].m_isNull ? nullptr : in_cells[c].m_bytes.data(),
                                   static_cast<vireo_uint32>(in_cells[c].m_bytes.size()));
            }
            return row;
        }

        AutoPtr<Vireo::RUR::IColumns> m_columns;
        RowProperties m_layout;
    };


    std::vector<RowCmpCell> RowCmp(RowCmpCell in_a, RowCmpCell in_b, RowCmpCell in_v = RowCmpText("x"),
                                   RowCmpCell in_bin = RowCmpText("y"))
    {
        return { in_a, in_b, in_v, in_bin };
    }
}

TEST_F(ETRowComparatorTest, BuffersOrderByTheKeysInTurnAndTheDirectionReversesOnlyTheValues)
{
    AutoPtr<ETKeySet> keys = Keys({ { 0, true }, { 1, false } }, 1);
    ETRowComparator less(m_layout);
    less.SetKeySet(*keys);
    const std::vector<unsigned char> r15 = Buffer(RowCmp(RowCmpInt(1), RowCmpInt(5)));
    const std::vector<unsigned char> r17 = Buffer(RowCmp(RowCmpInt(1), RowCmpInt(7)));
    const std::vector<unsigned char> r17b = Buffer(RowCmp(RowCmpInt(1), RowCmpInt(7), RowCmpText("other")));
    const std::vector<unsigned char> rNull7 = Buffer(RowCmp(ROW_CMP_NULL, RowCmpInt(7)));
    const std::vector<unsigned char> r1Null = Buffer(RowCmp(RowCmpInt(1), ROW_CMP_NULL));
    const std::vector<unsigned char> rNullNull = Buffer(RowCmp(ROW_CMP_NULL, ROW_CMP_NULL));

    EXPECT_TRUE(less(r17.data(), r15.data()));
    EXPECT_FALSE(less(r15.data(), r17.data()));
    // Equal on the keys: neither first, and equal.
    EXPECT_FALSE(less(r17.data(), r17b.data()));
    EXPECT_FALSE(less(r17b.data(), r17.data()));
    EXPECT_TRUE(less.AreEqual(r17.data(), r17b.data()));
    EXPECT_FALSE(less.AreEqual(r17.data(), r15.data()));
    // Collation 1: NULLs first ascending, last descending.
    EXPECT_TRUE(less(rNull7.data(), r15.data()));
    EXPECT_FALSE(less(r1Null.data(), r15.data()));
    EXPECT_TRUE(less(r15.data(), r1Null.data()));
    // Two NULLs are equal and the next key decides.
    EXPECT_TRUE(less(rNull7.data(), rNullNull.data()));
    EXPECT_FALSE(less.AreEqual(rNull7.data(), rNullNull.data()));
    EXPECT_TRUE(less.AreEqual(rNullNull.data(), rNullNull.data()));

    // Collation 2: NULLs first on the descending key too.
    AutoPtr<ETKeySet> atStart = Keys({ { 0, true }, { 1, false } }, 2);
    less.SetKeySet(*atStart);
    EXPECT_TRUE(less(r1Null.data(), r15.data()));
}

TEST_F(ETRowComparatorTest, CharacterKeysGoThroughTheCollatorAndNullIsNoEmptyValue)
{
    AutoPtr<ETKeySet> keys = Keys({ { 2, true } }, 0);
    ETRowComparator less(m_layout);
    less.SetKeySet(*keys);
    const std::vector<unsigned char> ab = Buffer(RowCmp(RowCmpInt(1), RowCmpInt(1), RowCmpText("ab")));
    const std::vector<unsigned char> abBlank = Buffer(RowCmp(RowCmpInt(2), RowCmpInt(2), RowCmpText("ab ")));
    const std::vector<unsigned char> empty = Buffer(RowCmp(RowCmpInt(1), RowCmpInt(1), RowCmpText("")));
    const std::vector<unsigned char> null = Buffer(RowCmp(RowCmpInt(1), RowCmpInt(1), ROW_CMP_NULL));
    EXPECT_TRUE(less.AreEqual(ab.data(), abBlank.data()));
    EXPECT_FALSE(less(ab.data(), abBlank.data()));
    EXPECT_FALSE(less.AreEqual(empty.data(), null.data()));
    EXPECT_TRUE(less.AreEqual(null.data(), null.data()));
    // Collation 0, ascending: NULL after the empty value.
    EXPECT_TRUE(less(empty.data(), null.data()));
}

TEST_F(ETRowComparatorTest, AKeyColumnOutsideTheLayoutIsRefusedAtTheFirstComparison)
{
    AutoPtr<ETKeySet> keys = Keys({ { 0, true }, { 9, true } }, 0);
    ETRowComparator less(m_layout);
    less.SetKeySet(*keys);
    const std::vector<unsigned char> one = Buffer(RowCmp(RowCmpInt(1), RowCmpInt(1)));
    const std::vector<unsigned char> two = Buffer(RowCmp(RowCmpInt(2), RowCmpInt(1)));
    // The first key decides before the bad one is reached.
    EXPECT_TRUE(less(one.data(), two.data()));
    try
    {
        less(one.data(), one.data());
        ADD_FAILURE() << "a key outside the layout was read";
    }
    catch (const Vireo::RUR::RURException& e)
    {
        EXPECT_EQ("SwapInvalidColumnNum", e.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8());
        EXPECT_STREQ("HY000", SQLState(e.GetStateKey()).c_str());
    }
}

TEST_F(ETRowComparatorTest, ValueVectorsAreRowsZeroAndOneOnly)
{
    AutoPtr<ETKeySet> keys = Keys({ { 0, true } }, 0);
    SqlDataFactory factory;
    AutoPtr<SqlData> left = factory.CreateNewSqlData(*m_columns->GetColumn(0)->GetMetadata());
    AutoPtr<SqlData> right = factory.CreateNewSqlData(*m_columns->GetColumn(0)->GetMetadata());
    std::vector<SqlData*> row0 = { left.Get() };
    std::vector<SqlData*> row1 = { right.Get() };
    const vireo_int32 one = 1;
    const vireo_int32 two = 2;
    left->SetNull(false);
    std::memcpy(left->GetBuffer(), &one, sizeof(one));
    right->SetNull(false);
    std::memcpy(right->GetBuffer(), &two, sizeof(two));
    ETRowComparator less(*keys);
    less.SetData(&row0, &row1);
    EXPECT_TRUE(less(vireo_uint64(0), vireo_uint64(1)));
    EXPECT_FALSE(less.AreEqual(vireo_uint64(0), vireo_uint64(1)));
    EXPECT_ANY_THROW(less(vireo_uint64(1), vireo_uint64(0)));
    // The vectors are read afresh at every comparison.
    std::memcpy(right->GetBuffer(), &one, sizeof(one));
    EXPECT_TRUE(less.AreEqual(vireo_uint64(0), vireo_uint64(1)));
    right->SetNull(true);
    EXPECT_FALSE(less.AreEqual(vireo_uint64(0), vireo_uint64(1)));
}

TEST_F(ETRowComparatorTest, BlockRowsCompareAlikeRawAndCompressed)
{
    AutoPtr<ETKeySet> keys = Keys({ { 3, true }, { 0, false } }, 4);
    for (bool compressed : { false, true })
    {
        SCOPED_TRACE(compressed);
        Vireo::RUR::SwapManager store(m_engine.GetContext(), 4096, m_columns.Get(), nullptr, 0, 3,
                                      new ETMSSwapAssistant(0), compressed);
        // Rows: (bin, a) = ("", 1), ("a", 2), NULL, 3), ("", 4).
        const std::vector<std::vector<RowCmpCell>> rows = {
            RowCmp(RowCmpInt(1), RowCmpInt(0), RowCmpText("x"), RowCmpText("")),
            RowCmp(RowCmpInt(2), RowCmpInt(0), RowCmpText("x"), RowCmpText("a")),
            RowCmp(RowCmpInt(3), RowCmpInt(0), RowCmpText("x"), ROW_CMP_NULL),
            RowCmp(RowCmpInt(4), RowCmpInt(0), RowCmpText("x"), RowCmpText("")),
        };
        for (const std::vector<RowCmpCell>& row : rows)
        {
            RowBlock* block = store.AppendRow();
            for (vireo_uint16 c = 0; c < row.size(); ++c)
            {
                block->WriteData(c, row[c].m_isNull ? nullptr : row[c].m_bytes.data(),
                                 static_cast<vireo_uint32>(row[c].m_bytes.size()));
            }
        }
        store.MarkFinishAppending();
        RowBlock* block = nullptr;
        ASSERT_TRUE(store.MoveToRow(block, 0, false));
        ASSERT_TRUE(block->HasRow(3));
        ETRowComparator less(*keys);
        less.SetData(block);
        // The empty value before "a"; NULL last (collation 4); equal binary
        // keys fall to a descending.
        EXPECT_TRUE(less(vireo_uint64(0), vireo_uint64(1)));
        EXPECT_TRUE(less(vireo_uint64(1), vireo_uint64(2)));
        EXPECT_TRUE(less(vireo_uint64(3), vireo_uint64(0)));
        EXPECT_FALSE(less.AreEqual(vireo_uint64(0), vireo_uint64(3)));
        EXPECT_FALSE(less.AreEqual(vireo_uint64(0), vireo_uint64(2)));
        EXPECT_TRUE(less.AreEqual(vireo_uint64(2), vireo_uint64(2)));
        EXPECT_ANY_THROW(less(vireo_uint64(0), vireo_uint64(4)));
        store.MarkFinishRetrieving(block);
    }
}
