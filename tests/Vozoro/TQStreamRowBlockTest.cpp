#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "Vozoro/TQStreamRowBlock.h"

using Vireo::Vozoro::TQStreamRowBlock;

namespace
{
    std::vector<std::string> LinesOfBlock(const TQStreamRowBlock& in_block)
    {
        std::vector<std::string> lines;
        for (vireo_uint32 i = 0; i < in_block.GetLineCount(); ++i)
        {
            std::size_t length = 0;
            const char* text = in_block.GetLine(i, length);
            lines.emplace_back(text, length);
        }
        return lines;
    }

    // Appends in_lines as one run, laid out as in a body: one '\n' apart.
    void AppendRunOf(TQStreamRowBlock& io_block, const std::vector<std::string>& in_lines)
    {
        std::string body;
        std::vector<std::size_t> ends;
        for (const std::string& line : in_lines)
        {
            if (!ends.empty())
            {
                body += '\n';
            }
            body += line;
            ends.push_back(body.size());
        }
        io_block.AppendLines(body.data(), ends.data(), ends.size());
    }

    // Lines come back exactly as appended, one at a time or in runs, in any
    // mix, with empty lines, carriage returns and the separator's neighbours
    // intact; a cleared block is filled again from its start.
    TEST(TQStreamRowBlockTest, LinesComeBackAsAppendedAloneOrInRuns)
    {
        const struct
        {
            const char* m_name;
            // Each inner list is one call: a single line through AppendLine
            // when it is marked "one:", else one run.
            std::vector<std::vector<std::string>> m_calls;
        } cases[] = {
            { "one run", { { "{\"data\":[1]}", "{\"data\":[2]}", "{\"data\":[3]}" } } },
            { "single lines", { { "one:a" }, { "one:bc" }, { "one:" }, { "one:d" } } },
            { "a run after single lines and before one", { { "one:x" }, { "p", "q\r", "" }, { "one:y" } } },
            { "runs back to back", { { "1", "22" }, { "333" }, { "", "" }, { "4444" } } },
            { "an empty run changes nothing", { { "a" }, {}, { "b" } } },
        };
        TQStreamRowBlock block;
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            block.Clear();
            std::vector<std::string> expected;
            for (const std::vector<std::string>& call : c.m_calls)
            {
                if ((1 == call.size()) && (0 == call[0].compare(0, 4, "one:")))
                {
                    const std::string line = call[0].substr(4);
                    block.AppendLine(line.data(), line.size());
                    expected.push_back(line);
                    continue;
                }
                AppendRunOf(block, call);
                expected.insert(expected.end(), call.begin(), call.end());
            }
            EXPECT_EQ(expected, LinesOfBlock(block));
            EXPECT_FALSE(block.IsMetadata());
            EXPECT_EQ(expected.empty(), block.IsEndMarker());
        }
    }

    // A block reused for a longer run than it held before grows to hold it;
    // the lines of the earlier fill are gone.
    TEST(TQStreamRowBlockTest, AReusedBlockHoldsALongerRun)
    {
        TQStreamRowBlock block;
        AppendRunOf(block, { "short", "rows" });
        block.Clear();
        EXPECT_TRUE(block.IsEndMarker());
        std::vector<std::string> longer;
        for (int i = 0; i < 500; ++i)
        {
            longer.push_back(std::string(static_cast<std::size_t>(i % 37), static_cast<char>('a' + i % 26)) +
                             std::to_string(i));
        }
        AppendRunOf(block, longer);
        EXPECT_EQ(longer, LinesOfBlock(block));
    }
}
