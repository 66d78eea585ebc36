#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/RURCollatingSequence.h"
#include "RUR/RURException.h"
#include "RUR/RURUnicodeCollation.h"
#include "RUR/TemporaryTable/RowBlock.h"
#include "RUR/TemporaryTable/RowProperties.h"
#include "RUR/TemporaryTable/SwapManager.h"
#include "SQLEngine/Executor/ETSortTestSupport.h"
#include "SQLEngine/Executor/TemporaryTable/ETKeySet.h"
#include "SQLEngine/Executor/TemporaryTable/ETLongValueSource.h"
#include "SQLEngine/Executor/TemporaryTable/ETMSSwapAssistant.h"
#include "SQLEngine/Executor/TemporaryTable/ETRowComparator.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/vireo_wstring.h"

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

namespace
{
    // The whole values of a block's rows by column and row number, as a
    // table would read them through the rows' bookmarks; counts the reads.
    class WholeValuesByRow : public ETLongValueSource
    {
    public:
        explicit WholeValuesByRow(const std::vector<std::vector<std::string>>& in_values) :
            m_values(in_values), m_reads(0)
        {
        }

        const void* GetWholeValue(vireo_uint32& out_length, const RowBlock&, vireo_uint64 in_row,
                                  vireo_uint16 in_column, vireo_uint32) override
        {
            ++m_reads;
            const std::string& value = m_values.at(in_column).at(static_cast<size_t>(in_row));
            out_length = static_cast<vireo_uint32>(value.size());
            return value.data();
        }

        const std::vector<std::vector<std::string>>& m_values;
        int m_reads;
    };
}

// A row keeps the first 256 bytes of a long value. Those decide when they
// can, without reading further; a tie there, or trailing blanks a cut may
// have split, takes the whole values: byte order for binary keys, the
// blank-trimming byte order of the binary collation (over UTF-8 and over
// UTF-16), and any comparison of a cut value under the rules of a Unicode
// collation.
TEST_F(ETRowComparatorTest, LongValuesCutInTheRowCompareWholeWhereTheirFirstBytesCannotTell)
{
    // A to H, rows 0 to 7, after 250 bytes of 'p': "aaaaaab", "aaaaaaa",
    // "aaaaaa", "aaaaaa ", eight blanks and "x", "\x10", nothing, six
    // blanks.
    const std::vector<std::string> tails = { "aaaaaab", "aaaaaaa", "aaaaaa", "aaaaaa ", "        x", "\x10", "",
                                             "      " };
    enum Value
    {
        A,
        B,
        C,
        D,
        E,
        F,
        G,
        H
    };
    std::vector<std::vector<std::string>> values(3);
    for (const std::string& tail : tails)
    {
        values[0].push_back(std::string(250, 'p') + tail);
        values[1].push_back(values[0].back());
        // UTF-16 as the wide string holds it, little-endian on every host
        // the tests run on.
        const vireo_wstring wide = vireo_wstring::CreateFromUTF8(std::string(125, 'p') + tail);
        values[2].emplace_back(reinterpret_cast<const char*>(wide.GetConstBuffer()),
                               static_cast<size_t>(wide.GetLengthInBytes()));
    }
    Vireo::TestSqlEngine::TestColumnSpec doc = TypedColumn("doc", SQL_LONGVARCHAR);
    Vireo::TestSqlEngine::TestColumnSpec bin = TypedColumn("bin", SQL_LONGVARBINARY);
    Vireo::TestSqlEngine::TestColumnSpec wide = TypedColumn("wide", SQL_WLONGVARCHAR);
    for (Vireo::TestSqlEngine::TestColumnSpec* column : { &doc, &bin, &wide })
    {
        column->m_length = 1u << 20;
        column->m_collation = Vireo::TestSqlEngine::COLLATION_BINARY;
    }
    AutoPtr<Vireo::RUR::IColumns> columns = ColumnsOf({ doc, bin, wide });
    // The wide column's text as UTF-16 holds it.
    AutoPtr<SqlTypeMetadata> utf16(columns->GetColumn(2)->GetMetadata()->Clone());
    utf16->SetEncoding(ENC_UTF16_LE);
    Vireo::RUR::SwapManager store(m_engine.GetContext(), 1u << 16, columns.Get(), nullptr, 256, 3,
                                  new ETMSSwapAssistant(0), false);
    for (size_t row = 0; row < tails.size(); ++row)
    {
        RowBlock* block = store.AppendRow();
        for (vireo_uint16 c = 0; c < 3; ++c)
        {
            const std::string& value = values[c][row];
            block->WriteData(c, value.data(), static_cast<vireo_uint32>(std::min<size_t>(value.size(), 256)));
        }
    }
    store.MarkFinishAppending();
    RowBlock* block = nullptr;
    ASSERT_TRUE(store.MoveToRow(block, 0, false));
    ASSERT_TRUE(block->HasRow(tails.size() - 1));

    Vireo::RUR::RURCollatingSequence english;
    english.m_language = "en";
    const SharedPtr<Vireo::RUR::ICollation> unicode(new Vireo::RUR::RURUnicodeCollation(english));
    struct Road
    {
        const char* m_name;
        vireo_uint16 m_column;
        const SqlTypeMetadata* m_type;
        SharedPtr<Vireo::RUR::ICollation> m_collation;
    };
    const Road roads[] = {
        { "binary collation", 0, columns->GetColumn(0)->GetMetadata(), columns->GetColumn(0)->GetCollation() },
        { "bytes", 1, columns->GetColumn(1)->GetMetadata(), columns->GetColumn(1)->GetCollation() },
        { "Unicode collation", 0, columns->GetColumn(0)->GetMetadata(), unicode },
        { "binary collation over UTF-16", 2, utf16.Get(), columns->GetColumn(2)->GetCollation() }
    };
    struct Case
    {
        Value m_left;
        Value m_right;
        // Per road: the order's sign and the whole values read (of the cut
        // ones: those of 256 bytes or more).
        int m_order[4];
        int m_reads[4];
    };
    const Case cases[] = {
        // Equal first bytes: the rest decides.
        { A, B, { 1, 1, 1, 1 }, { 2, 2, 2, 2 } },
        { C, B, { -1, -1, -1, -1 }, { 2, 2, 2, 2 } },
        { C, D, { 0, -1, 0, 0 }, { 2, 2, 2, 2 } },
        // The collation's blanks run on past the cut of E: its 'x' orders
        // it after F, where its first bytes trimmed would not.
        { E, F, { 1, 1, 1, 1 }, { 1, 0, 1, 1 } },
        { G, H, { 0, -1, 0, 0 }, { 1, 0, 1, 1 } },
        // A difference before any trailing blank, or a whole shorter value
        // that the other's first bytes hold, decides by bytes; a Unicode
        // collation reads every cut value.
        { B, F, { 1, 1, 1, 1 }, { 0, 0, 1, 0 } },
        { G, A, { -1, -1, -1, -1 }, { 0, 0, 1, 0 } },
    };
    for (int road = 0; road < 4; ++road)
    {
        SCOPED_TRACE(roads[road].m_name);
        std::vector<ETColumnKeyInfo> infos = { ETColumnKeyInfo(roads[road].m_column, *roads[road].m_type,
                                                               roads[road].m_collation, true) };
        ETKeySet keys(infos, *m_engine.GetContext().GetCustomBehaviorProvider(), 1);
        WholeValuesByRow whole(values);
        ETRowComparator less(keys);
        less.SetData(block);
        less.SetLongValueSource(&whole);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(1, static_cast<char>('A' + c.m_left)) + " against " +
                         std::string(1, static_cast<char>('A' + c.m_right)));
            whole.m_reads = 0;
            const vireo_int32 order = less.Compare(c.m_left, c.m_right);
            EXPECT_EQ(c.m_order[road], (order > 0) - (order < 0));
            EXPECT_EQ(c.m_reads[road], whole.m_reads);
            EXPECT_EQ(0 == c.m_order[road], less.AreEqual(c.m_left, c.m_right));
            const vireo_int32 reversed = less.Compare(c.m_right, c.m_left);
            EXPECT_EQ(-c.m_order[road], (reversed > 0) - (reversed < 0));
        }
        // Without a source a cell is taken whole, as in a block of whole
        // values.
        less.SetLongValueSource(nullptr);
        whole.m_reads = 0;
        EXPECT_EQ(0, less.Compare(A, B));
        EXPECT_EQ(0, whole.m_reads);
    }
    store.MarkFinishRetrieving(block);
}
