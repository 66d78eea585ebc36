#include <gtest/gtest.h>

#include <string>

#include "Vozoro/TQPlainJsonScanner.h"

using Vireo::Vozoro::TQPlainJsonScanner;

namespace
{
    // The stop every step must find wherever it stands against the blocks
    // the scan reads: the first quote, backslash or control character.
    TEST(TQPlainJsonScannerTest, SkipPlainTextStopsAtTheFirstStopWhereverItStands)
    {
        struct Case
        {
            const char* name;
            std::string stop; // empty: the text runs to the end
            bool passes;
        };
        const Case cases[] = {
            { "closing quote", "\"", true },          { "escape", "\\", false },
            { "control 0x01", "\x01", false },        { "control 0x1F", "\x1F", false },
            { "NUL", std::string(1, '\0'), false },   { "newline", "\n", false },
            { "end of text", "", false },
        };
        // Bytes that are none of the stops, the high ones in particular,
        // which a signed comparison would take for control characters.
        const std::string filler = "a \x7F\xC3\xA9\xFF\x80~!#";
        for (const Case& c : cases)
        {
            for (std::size_t length = 0; length <= 40; ++length)
            {
                SCOPED_TRACE(std::string(c.name) + " after " + std::to_string(length) + " bytes");
                std::string text;
                for (std::size_t i = 0; i < length; ++i)
                {
                    text += filler[i % filler.size()];
                }
                text += c.stop;
                // What follows a stop must not be looked at: a quote there
                // would otherwise end the text.
                const std::size_t end = text.size();
                text += c.stop.empty() ? "" : "\"zzzzzzzzzzzzzzzzzz";
                TQPlainJsonScanner scanner(text.data(), text.data() + (c.stop.empty() ? end : text.size()));
                EXPECT_EQ(c.passes, scanner.SkipPlainText());
                const std::size_t expectedAt = c.passes ? length + 1 : length;
                EXPECT_EQ(expectedAt, static_cast<std::size_t>(scanner.At() - text.data()));
            }
        }
    }
}
