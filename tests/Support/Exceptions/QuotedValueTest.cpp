#include <gtest/gtest.h>

#include <string>

#include "Support/QuotedValue.h"

using Vireo::Support::QuotedValue;

namespace
{
    // A value is quoted whole up to the limit; beyond it, its first bytes up
    // to a whole UTF-8 character and its length.
    TEST(QuotedValueTest, CutsALongValueAtACharacterAndNamesItsLength)
    {
        const std::string limit(QuotedValue::MAX_QUOTED_BYTES, 'x');
        // "é" takes bytes 63 and 64: the cut stops before it.
        const std::string split = std::string(QuotedValue::MAX_QUOTED_BYTES - 1, 'y') + "\xC3\xA9z";
        const struct
        {
            const char* m_name;
            std::string m_text;
            std::string m_quoted;
        } cases[] = {
            { "empty", "", "" },
            { "at the limit", limit, limit },
            { "one byte more", limit + "1", limit + "... (65 bytes)" },
            { "a character across the limit", split, split.substr(0, 63) + "... (66 bytes)" },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            EXPECT_EQ(c.m_quoted, QuotedValue::Cut(c.m_text.data(), c.m_text.size()));
        }
        EXPECT_EQ("", QuotedValue::Cut(nullptr, 5));
        EXPECT_EQ("ab... (4 bytes)", QuotedValue::Cut("abcd", 4, 2));
    }
}
