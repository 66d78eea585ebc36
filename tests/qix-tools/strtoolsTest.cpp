/*
 * Checks the string helpers, mostly through tables that pair an input with its exact result:
 * key=value lists, value comparison, bracket matching, joining, splitting, replacing and quoting.
 * Results that the helpers allocate go through Owned, which copies and frees them, so a comparison
 * cannot leak. Helpers that write into a caller's buffer are also given one that is too small, and
 * must end the process instead of writing past it.
 */
#include "strtools.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tools.h"

using namespace Vireo;

namespace
{
    // Takes ownership of the text. A null pointer turns into "<null>", so it cannot pass for an
    // empty result.
    std::string Owned(char* in_text)
    {
        const std::string text = in_text ? in_text : "<null>";
        free(in_text);
        return text;
    }

    TEST(KeyValueTest, Lookup)
    {
        // Both a space and a tab separate entries. The lookups that must fail try the beginning of
        // a key ("por") and texts that occur only as values ("x", "a").
        const char* text = "host=a port=42\tuser=x empty= =v";
        const struct
        {
            const char* key;
            const char* value; // null: not found
        } cases[] = {
            { "port", "42" }, { "host", "a" }, { "user", "x" }, { "empty", "" },
            { "por", nullptr }, { "x", nullptr }, { "a", nullptr }, { "", "v" },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.key);
            const val_s value = keyval(text, c.key);
            // A missing key gives null data with length -1, while a key with an empty value gives
            // a real pointer with length 0. Callers can thus tell the two apart.
            if (!c.value)
            {
                EXPECT_EQ(nullptr, value.data);
                EXPECT_EQ(-1, value.leng);
                continue;
            }
            ASSERT_TRUE(value.data);
            EXPECT_EQ(c.value, std::string(static_cast<char*>(value.data),
                                           static_cast<size_t>(value.leng)));
            // The value is a pointer into the searched text, not a copy. For "port", "port=42"
            // starts at offset 7, and adding the 4 characters of the key and the '=' gives offset
            // 12.
            EXPECT_EQ(strstr(text, (std::string(c.key) + "=" + c.value).c_str()) + strlen(c.key) + 1,
                      value.data);
        }
    }

    TEST(KeyValueTest, AddAndDelete)
    {
        char text[16] = "";
        char* value = keyadd(text, "a", "1", sizeof(text));
        EXPECT_STREQ("a=1", text);
        EXPECT_EQ(text + 2, value);
        keyadd(text, "b", "2", sizeof(text));
        EXPECT_STREQ("a=1 b=2", text);
        // keyadd appends without looking for an existing key, and keyval finds the first one:
        // after this call "a" still reads as 1.
        keyadd(text, "a", "9", sizeof(text));
        EXPECT_STREQ("a=1 b=2 a=9", text);
        EXPECT_EQ('1', *static_cast<char*>(keyval(text, "a").data));
        keyadd(text, "c", "", sizeof(text));
        EXPECT_STREQ("a=1 b=2 a=9 c=", text);
        // The list holds 14 characters. Adding " d=" makes 17 and the terminator 18, more than the
        // 16 bytes of the array.
        EXPECT_DEATH(keyadd(text, "d", "", sizeof(text)), "in_destSize = ");

        const struct
        {
            const char* key;
            const char* after;
        } deletions[] = {
            { "b", "a=1 c=3" }, { "c", "a=1 b=2 " }, { "a", "b=2 c=3" }, { "z", "a=1 b=2 c=3" },
        };
        for (const auto& d : deletions)
        {
            SCOPED_TRACE(d.key);
            // keydel edits the text in place, so each row needs a fresh copy. An entry goes
            // together with the space after it, which is why deleting the last one leaves the
            // space before it.
            char list[] = "a=1 b=2 c=3";
            keydel(list, d.key);
            EXPECT_STREQ(d.after, list);
        }
    }

    TEST(StringHelpersTest, CompareValues)
    {
        char ab[] = "ab", abc[] = "abc", abd[] = "abd", high[] = "\xff";
        const val_s vab = { ab, 2 }, vabc = { abc, 3 }, vabd = { abd, 3 }, vhigh = { high, 1 };
        // A negative length marks a null value, whatever the data pointer is. Null values equal
        // each other and sort after all the others tried here, while an empty value sorts first.
        const val_s empty = { nullptr, 0 }, null1 = { nullptr, -1 }, null2 = { abc, -5 };
        EXPECT_LT(cmpval(vab, vabc), 0);
        EXPECT_GT(cmpval(vabc, vab), 0);
        EXPECT_LT(cmpval(vabc, vabd), 0);
        EXPECT_LT(cmpval(vabd, vhigh), 0); // bytes compare unsigned
        EXPECT_LT(cmpval(empty, vab), 0);
        EXPECT_LT(cmpval(vabd, null1), 0);
        EXPECT_GT(cmpval(null1, empty), 0);
        EXPECT_EQ(0, cmpval(null1, null2));
        EXPECT_EQ(0, cmpval(vabc, vabc));

        // The result is the number of equal leading bytes, not an ordering: "abc" and "abd" share
        // 2. It equals the length when nothing differs.
        EXPECT_EQ(2u, memsame("abc", "abd", 3));
        EXPECT_EQ(3u, memsame("abc", "abc", 3));
        EXPECT_EQ(0u, memsame("abc", "xbc", 3));
        EXPECT_EQ(1u, memsame("abc", "abc", 1));
    }

    TEST(StringHelpersTest, BalancedBrackets)
    {
        // The result is the closing bracket that matches the first character, or the start of the
        // text if there is none. In "(a'(')b)" the quoted bracket is passed over and position 5
        // closes. In "[a(]b)]" only square brackets count, giving 3. A quote or backtick that is
        // never closed hides the rest, giving 0.
        const struct
        {
            const char* text;
            int expected; // position of the result
        } cases[] = {
            { "(a'(')b)", 5 }, { "(ab", 0 }, { "x(a)", 0 }, { "[a(]b)]", 3 }, { "{a{b}c}d", 6 },
            { "(a\"))\")", 6 }, { "(a`)", 0 }, { "(a'b)", 0 }, { "()", 1 }, { "", 0 },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.text);
            EXPECT_EQ(c.expected, strbal(c.text) - c.text);
        }
    }

    TEST(StringHelpersTest, JoinSplitSubstitute)
    {
        const char* strings[] = { "a", "", "b", nullptr };
        EXPECT_EQ("a,,b", Owned(strjoin(',', strings, 3)));
        // A count of -1 means that the null pointer ends the list.
        EXPECT_EQ("a,,b", Owned(strjoin(',', strings, -1)));
        EXPECT_EQ("a", Owned(strjoin(',', strings, 1)));
        EXPECT_EQ("", Owned(strjoin(',', strings, 0)));

        const struct
        {
            const char* text;
            std::vector<std::string> pieces;
        } splits[] = {
            { "a,,b,", { "a", "", "b", "" } },
            { "", { "" } },
            { "abc", { "abc" } },
            { ",", { "", "" } },
        };
        for (const auto& s : splits)
        {
            SCOPED_TRACE(s.text);
            int count = -1;
            char** pieces = strsplit(',', s.text, &count);
            ASSERT_TRUE(pieces);
            EXPECT_EQ(static_cast<int>(s.pieces.size()), count);
            std::vector<std::string> got;
            for (char** p = pieces; *p; ++p)
            {
                got.push_back(*p);
            }
            EXPECT_EQ(s.pieces, got);
            // One free releases the result; the pieces are not freed one by one.
            free(pieces);
        }
        // A null text differs from an empty one: no pieces rather than one empty piece. The
        // returned list still ends with a null pointer and must be freed.
        int count = -1;
        char** none = strsplit(',', nullptr, &count);
        EXPECT_EQ(0, count);
        EXPECT_EQ(nullptr, none[0]);
        free(none);

        // Replacement runs from left to right without overlap, so "aaa" becomes "b" and the
        // remaining "a". Inserted text is not searched again, or "a" replaced by "aa" would never
        // end.
        EXPECT_EQ("ba", Owned(strsub("aaa", "aa", "b")));
        EXPECT_EQ("xaax", Owned(strsub("xax", "a", "aa")));
        EXPECT_EQ("", Owned(strsub("abab", "ab", "")));
        EXPECT_EQ("none", Owned(strsub("none", "zz", "y")));
        EXPECT_DEATH(strsub("aaa", "", "b"), "findlen > 0");
    }

    TEST(StringHelpersTest, Quoting)
    {
        const struct
        {
            const char* text;
            const char* dequoted;
        } dequotes[] = {
            { "'x y'", "x y" }, { "\"q\"", "q" }, { "'open", "'open" }, { "'", "" },
            { "''", "" }, { "plain", "plain" }, { "'mixed\"", "'mixed\"" }, { "", "" },
        };
        for (const auto& d : dequotes)
        {
            SCOPED_TRACE(d.text);
            char dest[16];
            char* result = dequote(d.text, dest, sizeof(dest));
            EXPECT_STREQ(d.dequoted, result);
            // The result may start after the beginning of the buffer, so the test asks only that
            // it lies inside. Callers must use the returned pointer, not dest.
            EXPECT_TRUE(result >= dest && result < dest + sizeof(dest));
        }
        char tiny[3];
        EXPECT_DEATH(dequote("abcd", tiny, sizeof(tiny)), "in_destSize = ");

        // Text with a blank or a quote is wrapped in double quotes, or in single ones if it
        // contains double quotes. Text that holds both kinds, or is already wrapped, stays as it
        // is. Empty text becomes a visible pair of quotes.
        const struct
        {
            const char* text;
            const char* quoted;
        } quotes[] = {
            { "abc", "abc" },
            { "a b", "\"a b\"" },
            { "it's me", "\"it's me\"" },
            { "say \"hi\"", "'say \"hi\"'" },
            { "'a' \"b\"", "'a' \"b\"" },
            { "\"x y\"", "\"x y\"" },
            { "'", "\"'\"" },
            { "", "\"\"" },
        };
        for (const auto& q : quotes)
        {
            SCOPED_TRACE(q.text);
            EXPECT_EQ(q.quoted, Owned(safequote(q.text)));
        }
        EXPECT_EQ(nullptr, safequote(nullptr));
    }
}
