#include <gtest/gtest.h>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "Vozoro/TQStreamRowBlock.h"
#include "Vozoro/TQStreamRowParser.h"

using Vireo::Vozoro::TQStreamRowBlock;
using Vireo::Vozoro::TQStreamRowParser;

namespace
{
    // A row as the test writes it: "~" is NULL, anything else a cell's text;
    // a row of one "!" entry is a line that holds no row, the text after "!".
    typedef std::vector<std::string> Row;

    void Append(TQStreamRowBlock& io_block, const Row& in_row)
    {
        if ((1 == in_row.size()) && !in_row[0].empty() && ('!' == in_row[0][0]))
        {
            io_block.AppendNonRow(in_row[0].data() + 1, in_row[0].size() - 1);
            return;
        }
        std::vector<TQStreamRowBlock::Cell> cells;
        for (const std::string& text : in_row)
        {
            cells.emplace_back(("~" == text) ? nullptr : text.data(), static_cast<vireo_uint32>(text.size()));
        }
        io_block.AppendRow(cells.data(), cells.size());
    }

    std::vector<Row> RowsOf(const TQStreamRowBlock& in_block)
    {
        std::vector<Row> rows;
        std::vector<TQStreamRowBlock::Cell> cells(3, TQStreamRowBlock::Cell("stale", 5));
        for (vireo_uint32 i = 0; i < in_block.GetRowCount(); ++i)
        {
            const bool isRow = in_block.GetRow(i, cells);
            Row row;
            for (const TQStreamRowBlock::Cell& cell : cells)
            {
                row.push_back((nullptr == cell.first) ? "~" : std::string(cell.first, cell.second));
            }
            if (!isRow)
            {
                EXPECT_EQ(1U, row.size());
                row[0] = "!" + row[0];
            }
            rows.push_back(row);
        }
        return rows;
    }

    // Rows come back as appended: NULL apart from the empty text, at the
    // start, middle and end of a row, rows of any width (none too), lines
    // that hold no row between rows, and a NUL inside a cell; a cleared
    // block is filled again from its start.
    TEST(TQStreamRowBlockTest, RowsComeBackAsAppended)
    {
        const struct
        {
            const char* m_name;
            std::vector<Row> m_rows;
        } cases[] = {
            { "texts", { { "1", "ab", "" }, { "22", "", "c" } } },
            { "NULL around texts", { { "~", "x", "~" }, { "~" }, { "~", "~" }, { "", "~", "" } } },
            { "widths", { {}, { "one" }, { "a", "b", "c", "d", "e" }, {} } },
            { "lines without a row", { { "!{\"data\":5}" }, { "r" }, { "!" }, { "!not json" } } },
            { "a NUL inside", { { std::string("a\0b", 3), "~" } } },
        };
        TQStreamRowBlock block;
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            block.Clear();
            for (const Row& row : c.m_rows)
            {
                Append(block, row);
            }
            EXPECT_EQ(c.m_rows, RowsOf(block));
            EXPECT_FALSE(block.IsMetadata());
            EXPECT_FALSE(block.IsEndMarker());
        }
        block.Clear();
        EXPECT_TRUE(block.IsEndMarker());
        EXPECT_EQ(0U, block.GetTextSize());
    }

    // A block reused for more rows than it held before grows to hold them;
    // the rows of the earlier fill are gone, and only the cells' texts take
    // room.
    TEST(TQStreamRowBlockTest, AReusedBlockHoldsMoreRows)
    {
        TQStreamRowBlock block;
        Append(block, { "short", "row" });
        block.Clear();
        std::vector<Row> longer;
        std::size_t bytes = 0;
        for (int i = 0; i < 500; ++i)
        {
            longer.push_back({ std::string(static_cast<std::size_t>(i % 37), static_cast<char>('a' + i % 26)),
                               (0 == i % 3) ? "~" : std::to_string(i) });
            Append(block, longer.back());
            bytes += longer.back()[0].size() + ((0 == i % 3) ? 0 : longer.back()[1].size());
        }
        EXPECT_EQ(longer, RowsOf(block));
        EXPECT_EQ(bytes, block.GetTextSize());
    }

    // A line read into a block gives the row Parse gives, whether its cells
    // were copied in as they were read (the service's layout) or read by the
    // JSON reader; a line that holds no row leaves the block as it was, also
    // when cells were copied before the line left the layout. ParseRowLine
    // reads a line of the layout only when its '\n' and the next line's
    // first byte lie within the bound, never one that a blank line follows,
    // and otherwise leaves the block as it was: tried at every bound on one
    // block, so that a row dropped half-way leaves nothing behind.
    TEST(TQStreamRowBlockTest, ALineReadInPlaceGivesTheRowOfParseOrLeavesTheBlockAsItWas)
    {
        std::string nulls = "{\"data\":[{}";
        for (int i = 0; i < 40; ++i)
        {
            nulls += ",{}";
        }
        nulls += "]}";
        const struct
        {
            const char* m_name;
            std::string m_line;
            bool m_isInLayout;
        } cases[] = {
            { "texts, NULL, an empty and a long text",
              R"({"data":[{"varCharValue":"1"},{},{"varCharValue":""},{"varCharValue":"longer than sixteen bytes"}]})",
              true },
            { "upper case", R"({"Data":[{},{"VarCharValue":"x"},{}]})", true },
            // As many cells as a line of its length can hold.
            { "NULLs only", nulls, true },
            { "no cells", R"({"data":[]})", true },
            { "an escape after a cell", R"({"data":[{"varCharValue":"kept"},{"varCharValue":"b\u0041"}]})", false },
            { "no row after a cell", R"({"data":[{"varCharValue":"kept"},{"varCharValue":5}]})", false },
            { "a member after the row", R"({"data":[{"varCharValue":"a"}],"x":1})", false },
            { "a blank after the row", R"({"data":[{"varCharValue":"a"}]} )", false },
            { "not JSON", "not json", false },
        };
        TQStreamRowParser parser;
        std::vector<TQStreamRowBlock::Cell> cells;
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            const bool isRow = parser.Parse(c.m_line.data(), c.m_line.size(), cells);
            TQStreamRowBlock expected;
            Append(expected, { "before", "~" });
            const std::vector<Row> before = RowsOf(expected);
            if (isRow)
            {
                expected.AppendRow(cells.data(), cells.size());
            }
            TQStreamRowBlock block;
            Append(block, { "before", "~" });
            EXPECT_EQ(isRow, parser.ParseInto(c.m_line.data(), c.m_line.size(), block));
            EXPECT_EQ(RowsOf(expected), RowsOf(block));
            EXPECT_EQ(expected.GetTextSize(), block.GetTextSize());
            for (const std::string next : { "\nx", "\n\n" })
            {
                SCOPED_TRACE(next.size());
                const std::string text = c.m_line + next;
                TQStreamRowBlock inPlace;
                Append(inPlace, { "before", "~" });
                ASSERT_TRUE(inPlace.MakeRowRoom(text.size()));
                for (std::size_t bound = 0; bound <= text.size(); ++bound)
                {
                    SCOPED_TRACE(bound);
                    const bool isRead = c.m_isInLayout && ("\nx" == next) && (text.size() == bound);
                    EXPECT_EQ(isRead ? text.data() + c.m_line.size() : nullptr,
                              parser.ParseRowLine(text.data(), text.data() + bound, inPlace));
                    EXPECT_EQ(isRead ? RowsOf(expected) : before, RowsOf(inPlace));
                }
            }
        }
        // Without the room, the line is left to be read whole.
        const std::string text = cases[0].m_line + "\nx";
        TQStreamRowBlock small;
        Append(small, { "before", "~" });
        ASSERT_LT(small.GetRowRoom(), text.size());
        EXPECT_EQ(nullptr, parser.ParseRowLine(text.data(), text.data() + text.size(), small));
        EXPECT_EQ(1U, small.GetRowCount());
    }
}
