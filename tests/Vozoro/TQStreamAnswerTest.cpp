#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Support/ErrorException.h"
#include "Vozoro/TQStreamAnswer.h"
#include "Vozoro/TQStreamBlockQueue.h"
#include "Vozoro/TQStreamRowBlock.h"
#include "Vozoro/TQStreamRowParser.h"

using Vireo::Support::ErrorException;
using Vireo::Vozoro::TQStreamAnswer;
using Vireo::Vozoro::TQStreamBlockQueue;
using Vireo::Vozoro::TQStreamRowBlock;
using Vireo::Vozoro::TQStreamRowParser;

namespace
{
    const char ANSWER_META[] = R"({"columnInfo":[{"name":"a"},{"name":"b"}]})";

    std::string RowLine(const char* in_a, const char* in_b)
    {
        return std::string(R"({"data":[{"varCharValue":")") + in_a + R"("},{"varCharValue":")" + in_b + "\"}]}";
    }

    // What an answer made of a body: each row as "a|b" ("~" for NULL, "!"
    // and the line for a line without a row), then the rest.
    struct AnswerReading
    {
        bool m_hasFirstLine = false;
        std::string m_firstLine;
        std::vector<std::string> m_rows;
        std::vector<std::size_t> m_blockRows;
        std::string m_lastLine = "-";
        std::string m_endError;
        std::string m_readable;

        bool operator==(const AnswerReading& in_other) const
        {
            return (m_hasFirstLine == in_other.m_hasFirstLine) && (m_firstLine == in_other.m_firstLine) &&
                   (m_rows == in_other.m_rows) && (m_blockRows == in_other.m_blockRows) &&
                   (m_lastLine == in_other.m_lastLine) && (m_endError == in_other.m_endError) &&
                   (m_readable == in_other.m_readable);
        }
    };

    std::ostream& operator<<(std::ostream& io_stream, const AnswerReading& in_reading)
    {
        io_stream << "first " << in_reading.m_hasFirstLine << " '" << in_reading.m_firstLine << "' rows";
        for (const std::string& row : in_reading.m_rows)
        {
            io_stream << " [" << row << "]";
        }
        io_stream << " blocks";
        for (std::size_t rows : in_reading.m_blockRows)
        {
            io_stream << ' ' << rows;
        }
        return io_stream << " last '" << in_reading.m_lastLine << "' end '" << in_reading.m_endError
                         << "' readable '" << in_reading.m_readable << "'";
    }

    std::string ReadStream(std::iostream& io_stream)
    {
        io_stream.clear();
        io_stream.seekg(0, std::ios::beg);
        return std::string((std::istreambuf_iterator<char>(io_stream)), std::istreambuf_iterator<char>());
    }

    // in_body written in pieces that end at in_ends (ascending, the last at
    // the body's end); the stream is read before Finish too, as the reader
    // of an error reads it.
    AnswerReading ReadAnswerCut(const std::string& in_body, const std::vector<std::size_t>& in_ends,
                                TQStreamBlockQueue& io_queue)
    {
        TQStreamRowParser parser;
        std::unique_ptr<TQStreamAnswer> answer(new TQStreamAnswer(io_queue, parser));
        std::size_t at = 0;
        for (std::size_t end : in_ends)
        {
            answer->write(in_body.data() + at, static_cast<std::streamsize>(end - at));
            at = end;
        }
        AnswerReading reading;
        reading.m_readable = ReadStream(*answer);
        answer->Finish();
        EXPECT_EQ(reading.m_readable, ReadStream(*answer)) << "Finish changed what the stream reads";
        reading.m_hasFirstLine = answer->HasFirstLine();
        reading.m_firstLine = answer->GetFirstLine();
        std::string last;
        if (answer->TakeLastLine(last))
        {
            reading.m_lastLine = last;
        }
        EXPECT_FALSE(answer->TakeLastLine(last)) << "the last line is taken once";
        std::vector<TQStreamRowBlock*> blocks;
        answer->TakeBlocks(blocks);
        std::vector<TQStreamRowBlock::Cell> cells;
        for (TQStreamRowBlock* block : blocks)
        {
            reading.m_blockRows.push_back(block->GetRowCount());
            for (vireo_uint32 i = 0; i < block->GetRowCount(); ++i)
            {
                const bool isRow = block->GetRow(i, cells);
                std::string row = isRow ? "" : "!";
                for (std::size_t c = 0; c < cells.size(); ++c)
                {
                    row += ((0 == c) ? "" : "|") +
                           ((nullptr == cells[c].first) ? std::string("~")
                                                        : std::string(cells[c].first, cells[c].second));
                }
                reading.m_rows.push_back(row);
            }
            io_queue.Recycle(block);
        }
        try
        {
            answer->CheckEnd();
        }
        catch (const ErrorException& e)
        {
            reading.m_endError = e.GetMessageKeyOrText().GetAsUTF8();
            for (const auto& parameter : e.GetMessageParams())
            {
                reading.m_endError += " " + parameter.GetAsUTF8();
            }
        }
        return reading;
    }

    // in_body written in pieces of in_piece bytes (0: at once).
    AnswerReading ReadAnswer(const std::string& in_body, std::size_t in_piece, TQStreamBlockQueue& io_queue)
    {
        const std::size_t piece = (0 == in_piece) ? std::max<std::size_t>(in_body.size(), 1) : in_piece;
        std::vector<std::size_t> ends;
        for (std::size_t at = 0; at < in_body.size(); at += piece)
        {
            ends.push_back(std::min(at + piece, in_body.size()));
        }
        return ReadAnswerCut(in_body, ends, io_queue);
    }

    // Each body is read the same whatever pieces it arrives in: a line cut
    // anywhere, a '\n' alone, a row whose successor comes in the next piece.
    // The line after the first that nothing follows is left to the producer,
    // blank lines end the answer, and a body whose first line is blank or no
    // JSON object is no stream of rows and reads back as it came.
    TEST(TQStreamAnswerTest, EveryBodyReadsTheSameInAnyPieces)
    {
        const std::string rows = std::string(ANSWER_META) + "\n" + RowLine("1", "x") + "\n" + R"({"data":[{},{"varCharValue":"\u0041"}]})" +
                                 "\nnot json\n" + RowLine("3", "z") + "\nTOKEN";
        const struct
        {
            const char* m_name;
            std::string m_body;
            std::vector<std::string> m_rows;
            std::string m_lastLine;
            std::string m_endError;
            bool m_isRows;
        } cases[] = {
            { "rows, a line without a row, a token", rows, { "1|x", "~|A", "!not json", "3|z" }, "TOKEN", "", true },
            { "metadata only", ANSWER_META, {}, "-", "", true },
            { "metadata and a newline", std::string(ANSWER_META) + "\n", {}, "-", "", true },
            { "the last row before a blank line", std::string(ANSWER_META) + "\n" + RowLine("1", "x") + "\n" + RowLine("2", "y") + "\n\n\n",
              { "1|x" }, RowLine("2", "y"), "", true },
            { "text after a blank line", std::string(ANSWER_META) + "\n" + RowLine("1", "x") + "\n\n\nlost row\nmore",
              {}, RowLine("1", "x"), "a blank line inside the result stream, before: lost row",
              true },
            { "an empty body", "", {}, "-", "", false },
            { "a blank first line", "\n\n" + std::string(ANSWER_META) + "\n" + RowLine("1", "x"), {}, "-",
              "a blank line inside the result stream, before: " + std::string(ANSWER_META), false },
            { "a first line that is no object", "[1]\n" + RowLine("1", "x"), {}, "-", "", false },
            { "an error's body", R"({"__type":"InvalidRequestException","message":"gone"})", {}, "-", "", true },
        };
        TQStreamBlockQueue queue(8);
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            const AnswerReading whole = ReadAnswer(c.m_body, 0, queue);
            EXPECT_EQ(c.m_rows, whole.m_rows);
            EXPECT_EQ(c.m_lastLine, whole.m_lastLine);
            if (c.m_endError.empty())
            {
                EXPECT_EQ("", whole.m_endError);
            }
            else
            {
                EXPECT_NE(std::string::npos, whole.m_endError.find(c.m_endError)) << whole.m_endError;
            }
            const std::string firstLine = c.m_body.substr(0, c.m_body.find('\n'));
            EXPECT_EQ(!firstLine.empty(), whole.m_hasFirstLine);
            EXPECT_EQ(firstLine, whole.m_firstLine);
            // A reader of the stream sees the first line, or all of a body
            // that holds no rows.
            EXPECT_EQ(c.m_isRows ? firstLine : c.m_body, whole.m_readable);
            for (std::size_t piece : { 1, 2, 3, 7, 64 })
            {
                SCOPED_TRACE(piece);
                EXPECT_EQ(whole, ReadAnswer(c.m_body, piece, queue));
            }
        }
    }

    // Rows fill blocks of the queue's block size, in order; the last one
    // holds what is left, and a last line that the producer takes for a row
    // joins it.
    TEST(TQStreamAnswerTest, RowsFillBlocksOfTheQueuesSize)
    {
        TQStreamBlockQueue queue(8);
        ASSERT_EQ(2U, queue.GetBlockRows());
        std::string body = ANSWER_META;
        std::vector<std::string> expected;
        for (int i = 0; i < 5; ++i)
        {
            const std::string n = std::to_string(i);
            body += "\n" + RowLine(n.c_str(), "v");
            expected.push_back(n + "|v");
        }
        TQStreamRowParser parser;
        TQStreamAnswer answer(queue, parser);
        answer.write(body.data(), static_cast<std::streamsize>(body.size()));
        answer.Finish();
        std::string last;
        ASSERT_TRUE(answer.TakeLastLine(last));
        answer.AddRow(last.data(), last.size());
        std::vector<TQStreamRowBlock*> blocks;
        answer.TakeBlocks(blocks);
        std::vector<std::string> rows;
        std::vector<vireo_uint32> sizes;
        std::vector<TQStreamRowBlock::Cell> cells;
        for (TQStreamRowBlock* block : blocks)
        {
            sizes.push_back(block->GetRowCount());
            for (vireo_uint32 i = 0; i < block->GetRowCount(); ++i)
            {
                EXPECT_TRUE(block->GetRow(i, cells));
                rows.push_back(std::string(cells[0].first, cells[0].second) + "|" +
                               std::string(cells[1].first, cells[1].second));
            }
            delete block;
        }
        EXPECT_EQ(expected, rows);
        EXPECT_EQ((std::vector<vireo_uint32>{ 2, 2, 1 }), sizes);
    }

    // A row line is read while its end is looked for when the piece holds
    // it and the next line's first byte; a body cut in two anywhere, or in
    // three around each cell's boundaries, reads as it does whole: rows in
    // the layout and around it, a line that leaves the layout after cells
    // were read, a line that holds no row after a cell, NULLs, a long cell,
    // a row before a blank line and one before the last line.
    TEST(TQStreamAnswerTest, ABodyCutAnywhereReadsAsItDoesWhole)
    {
        const std::string body = std::string(ANSWER_META) + "\n" + RowLine("1", "x") + "\n" +
                                 R"({"data":[{"varCharValue":"kept"},{"varCharValue":"b\u0041"}]})" + "\n" +
                                 R"({"data":[{},{"varCharValue":"a text longer than sixteen bytes"}]})" + "\n" +
                                 R"({"data":[{"varCharValue":"kept"},5]})" + "\n" + RowLine("", "") + "\n" +
                                 R"({"Data":[{"VarCharValue":"u"},{}]})" + "\n" + RowLine("3", "z") + "\nTOKEN";
        const std::vector<std::string> rows = { "1|x", "kept|bA", "~|a text longer than sixteen bytes",
                                                "!" R"({"data":[{"varCharValue":"kept"},5]})", "|", "u|~", "3|z" };
        TQStreamBlockQueue queue(8);
        const AnswerReading whole = ReadAnswer(body, 0, queue);
        EXPECT_EQ(rows, whole.m_rows);
        EXPECT_EQ("TOKEN", whole.m_lastLine);
        const std::string blankEnd = body.substr(0, body.rfind('\n')) + "\n\n";
        const AnswerReading wholeBlankEnd = ReadAnswer(blankEnd, 0, queue);
        EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.end() - 1), wholeBlankEnd.m_rows);
        EXPECT_EQ(RowLine("3", "z"), wholeBlankEnd.m_lastLine);
        for (const std::string* text : { &body, &blankEnd })
        {
            const AnswerReading& expected = (text == &body) ? whole : wholeBlankEnd;
            for (std::size_t cut = 0; cut <= text->size(); ++cut)
            {
                SCOPED_TRACE(cut);
                EXPECT_EQ(expected, ReadAnswerCut(*text, { cut, text->size() }, queue));
                // A piece of a few bytes around the cut: a cell's boundary
                // then lies at every place in it.
                for (std::size_t piece = 1; piece <= 3; ++piece)
                {
                    if (cut + piece < text->size())
                    {
                        EXPECT_EQ(expected, ReadAnswerCut(*text, { cut, cut + piece, text->size() }, queue));
                    }
                }
            }
        }
    }
}
