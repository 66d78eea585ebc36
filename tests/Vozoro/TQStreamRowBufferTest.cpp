/*
 * Checks how one line of a query result stream becomes a row of datums, comparing rows as lists of
 * strings. The two Describe overloads render parsed datums and expected cells in the same form, so
 * a single EXPECT_EQ covers count, order, NULLs and text. The first tests assign m_line directly
 * and call GetResultRow; the nesting test does so on a thread with a small stack. The last test
 * takes its lines from an emulator: a script is posted, the query is started and polled, and its
 * stream is split into lines that go through the same helper.
 */
#include <gtest/gtest.h>

#include <aws/core/auth/AWSCredentialsProvider.h>
#include <aws/vozoro/VozoroClient.h>
#include <aws/vozorostreaming/VozoroStreamingClient.h>
#include <pthread.h>

#include <sstream>
#include <string>
#include <vector>

#include "Aws/EmulatorJournal.h"
#include "Vozoro/TQStreamRowBuffer.h"

using Aws::Vozoro::Model::Datum;
using Vireo::Support::AutoPtr;
using Vireo::Vozoro::TQStreamRowBuffer;

namespace
{
    // One cell as the consumer sees it: null for SQL NULL, else the text.
    struct Cell
    {
        const char* m_text;
        // The text's length when it holds a NUL.
        std::size_t m_length = std::string::npos;
    };

    // The quotes keep a missing value apart from text: a datum without a value gives NULL, the
    // text null gives 'null' and an empty string gives ''.
    std::vector<std::string> Describe(const std::vector<AutoPtr<Datum>>& in_row)
    {
        std::vector<std::string> cells;
        for (const AutoPtr<Datum>& datum : in_row)
        {
            cells.push_back(datum->VarCharValueHasBeenSet() ? "'" + datum->GetVarCharValue() + "'" : "NULL");
        }
        return cells;
    }

    std::vector<std::string> Describe(const std::vector<Cell>& in_cells)
    {
        std::vector<std::string> cells;
        for (const Cell& cell : in_cells)
        {
            // Without a length the text ends at its first NUL, so a value holding one needs
            // m_length: "a\0b" with 3 keeps all three bytes, where the plain constructor would
            // stop after the a.
            cells.push_back(!cell.m_text ? "NULL"
                                         : "'" +
                                               (std::string::npos == cell.m_length
                                                    ? std::string(cell.m_text)
                                                    : std::string(cell.m_text, cell.m_length)) +
                                               "'");
        }
        return cells;
    }

    // Buffer and vector are both new, so nothing is left from an earlier line. A line that is no
    // row comes back as an empty list.
    std::vector<std::string> ParseOnFreshBuffer(const std::string& in_line)
    {
        TQStreamRowBuffer buffer;
        buffer.m_line = in_line;
        std::vector<AutoPtr<Datum>> row;
        buffer.GetResultRow(row);
        return Describe(row);
    }

    // The spelling of the row member fixes that of its cells: under data an upper case
    // VarCharValue is an unknown member, so the datum has no value, yet it still counts as a
    // column. A data member that is present decides alone, even when it is null.
    TEST(TQStreamRowBufferTest, EachLineGivesOneDatumPerElementOfItsRowArray)
    {
        // Empty m_cells means that the line gives no row. Malformed input must end the same way,
        // with a normal return and no partial row: one bad cell, such as the number 5, also keeps
        // back the good cell before it.
        const struct
        {
            const char* m_name;
            std::string m_line;
            std::vector<Cell> m_cells;
        } cases[] = {
            { "lower case, a null text is no value",
              R"({"data":[{"varCharValue":"1"},{},{"varCharValue":null}]})", { { "1" }, { nullptr }, { nullptr } } },
            // Read as NULL, these would lose a value: the line is no row.
            { "a cell that is a number", R"({"data":[{"varCharValue":"1"},{"varCharValue":5}]})", {} },
            { "a datum that is null", R"({"data":[{"varCharValue":"1"},null]})", {} },
            { "upper case, an empty string is set", R"({"Data":[{"VarCharValue":"a"},{"VarCharValue":""}]})",
              { { "a" }, { "" } } },
            { "lower row, upper cell", R"({"data":[{"VarCharValue":"x"}]})", { { nullptr } } },
            { "upper row, lower cell", R"({"Data":[{"varCharValue":"x"}]})", { { nullptr } } },
            { "lower row wins over upper", R"({"Data":[{"VarCharValue":"u"}],"data":[{"varCharValue":"l"}]})",
              { { "l" } } },
            { "data null hides Data", R"({"data":null,"Data":[{"VarCharValue":"x"}]})", {} },
            { "data an object", R"({"data":{"varCharValue":"x"}})", {} },
            { "data a string", R"({"data":"x"})", {} },
            { "empty row array", R"({"data":[]})", {} },
            { "empty object", "{}", {} },
            { "top-level array", R"([{"varCharValue":"x"}])", {} },
            { "empty line", "", {} },
            { "blank line", " \t ", {} },
            { "not JSON", "data: x", {} },
            { "truncated JSON", R"({"data":[{"varCharValue":"x"})", {} },
            { "JSON and more text", R"({"data":[{"varCharValue":"x"}]} x)", {} },
            { "two documents", R"({"data":[{"varCharValue":"x"}]}{})", {} },
            { "every kind of element and cell that is no text",
              R"({"data":[1,"s",[],true,{"varCharValue":true},{"varCharValue":{"a":"b"}},)"
              R"({"varCharValue":["c"]},{"varCharValue":-0.5},{"varCharValue":"ok"}]})",
              {} },
            { "other members and white space around",
              " {\"columnInfo\":[],\"data\":[{\"other\":1,\"varCharValue\":\"b\"}],\"x\":{\"data\":2}} \r",
              { { "b" } } },
            { "an escaped NUL is part of the value",
              R"({"data":[{"varCharValue":"a\u0000b"},{"varCharValue":"\u0000"},{"varCharValue":"\u0000\u0000x"}]})",
              { { "a\0b", 3 }, { "\0", 1 }, { "\0\0x", 3 } } },
            { "escapes are decoded", R"({"data":[{"varCharValue":"q\"\\\/\n\u00e9\ud83d\ude00"}]})",
              { { "q\"\\/\n\xC3\xA9\xF0\x9F\x98\x80" } } },
            { "UTF-8 bytes pass unchecked", "{\"data\":[{\"varCharValue\":\"\xC3\xA6\xE2\x82\xAC\xFF\"}]}",
              { { "\xC3\xA6\xE2\x82\xAC\xFF" } } },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            EXPECT_EQ(Describe(c.m_cells), ParseOnFreshBuffer(c.m_line)) << c.m_line;
            // A blank after the line leaves the layout read in place: the
            // JSON reader must read it to the same cells.
            EXPECT_EQ(Describe(c.m_cells), ParseOnFreshBuffer(c.m_line + " ")) << c.m_line;
        }
    }

    TEST(TQStreamRowBufferTest, ACallReplacesTheVectorAndRepeatsOnTheSameBuffer)
    {
        TQStreamRowBuffer buffer;
        EXPECT_TRUE(buffer.m_line.empty());
        EXPECT_TRUE(buffer.m_document.IsNull());
        EXPECT_FALSE(buffer.m_resultSetMetadata.ColumnInfoHasBeenSet());

        std::vector<AutoPtr<Datum>> row;
        // Stale cells expose a call that only appends, since they would still be in the row
        // afterwards.
        for (int i = 0; i < 3; ++i)
        {
            row.push_back(AutoPtr<Datum>(new Datum(Datum().WithVarCharValue("stale"))));
        }
        // The end marker: the old cells go, none come.
        buffer.GetResultRow(row);
        EXPECT_TRUE(row.empty());

        buffer.m_line = R"({"data":[{"varCharValue":"a"},{}]})";
        buffer.GetResultRow(row);
        // Kept as strings, because the next call replaces the datums in row.
        const std::vector<std::string> first = Describe(row);
        buffer.GetResultRow(row);
        // The first call must leave the line readable, so that the second gives the same two
        // cells, not four and not none.
        EXPECT_EQ(first, Describe(row));
        EXPECT_EQ((std::vector<std::string>{ "'a'", "NULL" }), first);
    }

    // Parses each line on a thread with a small stack, as a consumer thread may have.
    void* ParseLines(void* io_lines)
    {
        auto& lines = *static_cast<std::vector<std::pair<std::string, std::vector<std::string>>>*>(io_lines);
        for (auto& line : lines)
        {
            // Each result goes into its own pair, which the test reads after the join. The buffer
            // lives and dies inside this call, so freeing a deep document happens on the small
            // stack too.
            line.second = ParseOnFreshBuffer(line.first);
        }
        return nullptr;
    }

    TEST(TQStreamRowBufferTest, DeepNestingNeedsNoStack)
    {
        // At 100000 levels a stack of 256 KiB has under three bytes a level, so code that calls
        // itself once per level, in parsing or in freeing, runs out of it.
        const std::size_t depth = 100000;
        std::string objects;
        for (std::size_t i = 0; i < depth; ++i)
        {
            objects += R"({"data":)";
        }
        // Closes each object opened above. A depth of 2 would give {"data":{"data":1}}, which is
        // well-formed, so the line is refused for its shape and not for a syntax error.
        objects += "1" + std::string(depth, '}');
        const std::string arrays = std::string(depth, '[') + std::string(depth, ']');
        // The placeholder differs from the expected empty list, so a line that the thread did not
        // reach fails the checks below.
        std::vector<std::pair<std::string, std::vector<std::string>>> lines = {
            { arrays, { "<not run>" } },
            { objects, { "<not run>" } },
            // The same depth inside a row is a datum that is no object: no row.
            { R"({"data":[)" + arrays + "]}", { "<not run>" } },
        };

        pthread_attr_t attributes;
        ASSERT_EQ(0, pthread_attr_init(&attributes));
        ASSERT_EQ(0, pthread_attr_setstacksize(&attributes, 256 * 1024));
        pthread_t thread;
        ASSERT_EQ(0, pthread_create(&thread, &attributes, &ParseLines, &lines));
        ASSERT_EQ(0, pthread_join(thread, nullptr));
        pthread_attr_destroy(&attributes);

        EXPECT_EQ(std::vector<std::string>(), lines[0].second);
        EXPECT_EQ(std::vector<std::string>(), lines[1].second);
        EXPECT_EQ(std::vector<std::string>(), lines[2].second);
    }

    class TQStreamRowBufferStreamTest : public VireoTest::EmulatorTest
    {
    protected:
        Aws::Client::ClientConfiguration Configuration(const std::string& in_listener)
        {
            Aws::Client::ClientConfiguration configuration;
            configuration.region = VireoTest::EmulatorRegion;
            configuration.caFile = Emulator().CaFile();
            configuration.endpointOverride = Emulator().Url(in_listener);
            return configuration;
        }

        std::shared_ptr<Aws::Auth::AWSCredentialsProvider> Credentials()
        {
            return std::make_shared<Aws::Auth::SimpleAWSCredentialsProvider>(VireoTest::EmulatorKeyId,
                                                                              VireoTest::EmulatorSecret);
        }

        // The body lines of the stream of a scripted query, run to its end.
        std::vector<std::string> StreamLines(const std::string& in_script)
        {
            VireoTest::PostControl(Emulator(), "/script", in_script);
            const Aws::Vozoro::VozoroClient api(Credentials(), Configuration("api"));
            const auto started =
                api.StartQueryExecution(Aws::Vozoro::Model::StartQueryExecutionRequest().WithQueryString("SELECT r"));
            // EXPECT is used because ASSERT returns without a value, which does not compile in a
            // function that returns one.
            EXPECT_TRUE(started.IsSuccess()) << started.GetError().GetMessage();
            const std::string id = started.GetResult().GetQueryExecutionId();
            // A single poll goes between the start and the read; the script asks for no queued or
            // running polls.
            EXPECT_TRUE(api.GetQueryExecution(Aws::Vozoro::Model::GetQueryExecutionRequest().WithQueryExecutionId(id))
                            .IsSuccess());

            const Aws::VozoroStreaming::VozoroStreamingClient streaming(Credentials(), Configuration("streaming"));
            Aws::VozoroStreaming::Model::GetQueryResultsStreamRequest request;
            request.SetQueryExecutionId(id);
            // The outcome owns the payload stream, so it must stay alive while the loop below
            // reads from it.
            const auto outcome = streaming.GetQueryResultsStream(request);
            EXPECT_TRUE(outcome.IsSuccess()) << outcome.GetError().GetMessage();
            std::vector<std::string> lines;
            for (std::string line; std::getline(outcome.GetResult().GetPayload(), line);)
            {
                lines.push_back(line);
            }
            return lines;
        }
    };

    TEST_F(TQStreamRowBufferStreamTest, EveryRowLineOfBothSpellingsGivesItsRow)
    {
        // Has to match the rows in the script below, in the same order. The literal with UTF-8
        // bytes is split because a hex escape takes in all hex digits that follow, and the b after
        // \xA6 would be one of them.
        const std::vector<std::vector<Cell>> rows = {
            { { "1" }, { nullptr }, { "" } },
            { { nullptr }, { "" }, { "t\xC3\xA6" "bl\xE2\x82\xAC" } },
            { { "a \"quoted\" \\ text" }, { "null" }, { nullptr } },
        };
        // The rows with UTF-8 bytes are in an ordinary literal, as raw strings do not process \x
        // escapes. The backslashes in the raw parts are JSON's own.
        const std::string script =
            R"({"text":"SELECT r","queuedPolls":0,"runningPolls":0,"labelRow":false,)"
            R"("columns":[{"name":"a","type":"varchar"},{"name":"b","type":"varchar"},{"name":"c","type":"varchar"}],)"
            "\"rows\":[[\"1\",null,\"\"],[null,\"\",\"t\xC3\xA6" "bl\xE2\x82\xAC\"],"
            R"(["a \"quoted\" \\ text","null",null]]})";
        const struct
        {
            const char* m_spelling;
            const char* m_fault;
        } spellings[] = {
            { R"({"data":[)", nullptr },
            { R"({"Data":[)", R"({"operation":"Streaming.GetQueryResultsStream","kind":"pascal-case"})" },
        };
        for (const auto& spelling : spellings)
        {
            SCOPED_TRACE(spelling.m_spelling);
            std::string error;
            ASSERT_TRUE(Emulator().Reset(error)) << error;
            if (nullptr != spelling.m_fault)
            {
                VireoTest::PostControl(Emulator(), "/faults", spelling.m_fault);
            }
            const std::vector<std::string> lines = StreamLines(script);
            // The metadata line first, then one line per row, no token.
            ASSERT_EQ(rows.size() + 1, lines.size());
            for (std::size_t i = 0; i < rows.size(); ++i)
            {
                SCOPED_TRACE(lines[i + 1]);
                // Position 0 means that the line starts with this spelling, which shows that the
                // intended form was served and parsed.
                EXPECT_EQ(0U, lines[i + 1].find(spelling.m_spelling));
                EXPECT_EQ(Describe(rows[i]), ParseOnFreshBuffer(lines[i + 1]));
            }
        }
    }
}
