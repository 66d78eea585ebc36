/*
 * Checks LIKE matching over raw code units: a pattern and an escape are compiled by the
 * collation's CreateLikeMatcher, and the resulting matcher is run on encoded values. The tables
 * hold ASCII or UTF-8 text, which helpers turn into the bytes of the encoding under test, so one
 * row of expectations can serve several encodings. The fixture brings the platform up before each
 * test and down after it, and owns the collation that compiles the patterns. Besides match
 * results, the tests look at the compiled node list, the errors for bad escapes and the behaviour
 * on long inputs. Random short patterns are finally compared with a plain recursive definition of
 * LIKE.
 */
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../EncodedText.h"
#include "../ErrorExpectations.h"
#include "RUR/RURBinaryCollation.h"
#include "RUR/RURBinaryLikeMatcher.h"
#include "Support/Platform.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;
using RURTestHelpers::ExpectError;

namespace
{
    // Describes how to widen one ASCII byte to a code unit. m_width is the size of the unit in
    // bytes, and m_offset must be below it because Encode writes to that index.
    struct EncodingCase
    {
        EncodingType m_encoding;
        int m_width;
        // Where the ASCII byte stands in a unit.
        int m_offset;
    };

    // The tests pick entries by position: 0 is UTF-8, 1 and 2 are the two UTF-16 orders, 4 is
    // big-endian UTF-32 and 5 is Latin-1. Append new entries at the end, since a reordering would
    // still compile but run the tests in other encodings.
    const EncodingCase ENCODINGS[] = { { ENC_UTF8, 1, 0 },     { ENC_UTF16_LE, 2, 0 },
                                       { ENC_UTF16_BE, 2, 1 }, { ENC_UTF32_LE, 4, 0 },
                                       { ENC_UTF32_BE, 4, 3 }, { ENC_LATIN1, 1, 0 } };

    // ASCII text as whole code units of the encoding.
    std::string Encode(const EncodingCase& in_encoding, const std::string& in_text)
    {
        std::string out;
        for (char c : in_text)
        {
            // A zeroed unit gets the byte at the encoding's offset: 'a' becomes 61 00 in
            // little-endian UTF-16 and 00 00 00 61 in big-endian UTF-32. With a width of one the
            // text is copied byte for byte, which lets the UTF-8 tests pass multi-byte characters
            // through here unchanged.
            std::string unit(static_cast<std::size_t>(in_encoding.m_width), '\0');
            unit[static_cast<std::size_t>(in_encoding.m_offset)] = c;
            out += unit;
        }
        return out;
    }

    // The matcher creation reads the metacharacters through the platform's
    // converter.
    class RURBinaryLike : public testing::Test
    {
    protected:
        void SetUp() override
        {
            Platform::InitializePlatform();
        }

        void TearDown() override
        {
            Platform::UninitializePlatform();
        }

        // Lengths are passed in bytes, not units, and an empty escape means that the pattern has
        // none. The encoded pattern and escape are locals that end with this call, so the matcher
        // handed back has to work without these buffers.
        AutoPtr<ILikeMatcher> Matcher(const EncodingCase& in_encoding,
                                      const std::string& in_pattern, const std::string& in_escape)
        {
            const std::string pattern = Encode(in_encoding, in_pattern);
            const std::string escape = Encode(in_encoding, in_escape);
            return m_collation.CreateLikeMatcher(
                pattern.data(), static_cast<vireo_uint32>(pattern.size()), escape.data(),
                static_cast<vireo_uint32>(escape.size()), in_encoding.m_encoding);
        }

        // Compiles the pattern anew for each call, then matches the value in the same encoding. A
        // pattern that is refused throws from here before any matching.
        bool Match(const EncodingCase& in_encoding, const std::string& in_pattern,
                   const std::string& in_escape, const std::string& in_value)
        {
            AutoPtr<ILikeMatcher> matcher = Matcher(in_encoding, in_pattern, in_escape);
            const std::string value = Encode(in_encoding, in_value);
            return matcher->Match(value.data(), static_cast<vireo_uint32>(value.size()));
        }

        // The node list as text: L'lit', P'lit', U<count>, each with @restart
        // when it has one.
        std::string Nodes(const EncodingCase& in_encoding, const std::string& in_pattern,
                          const std::string& in_escape)
        {
            AutoPtr<ILikeMatcher> matcher = Matcher(in_encoding, in_pattern, in_escape);
            // The node list belongs to the concrete matcher class and is not part of the
            // interface, hence the cast. The pointer is only borrowed: the AutoPtr above keeps the
            // object alive while the nodes are read.
            const RURBinaryLikeMatcher* binary =
                dynamic_cast<const RURBinaryLikeMatcher*>(matcher.Get());
            EXPECT_NE(nullptr, binary);
            std::string text;
            for (const LikeNode& node : binary->GetNodes())
            {
                text += text.empty() ? "" : " ";
                if (LIKE_NODE_UNDERSCORE == node.m_nodeType)
                {
                    text += "U" + std::to_string(node.m_skipCount);
                }
                else
                {
                    std::string literal;
                    // Picks the ASCII byte out of each unit by starting at its offset and stepping
                    // by the width. For 00 61 00 62 in big-endian UTF-16 it reads indexes 1 and 3,
                    // which gives "ab".
                    for (int i = in_encoding.m_offset; i < node.m_literalLength;
                         i += in_encoding.m_width)
                    {
                        literal += static_cast<char>(node.m_literal[i]);
                    }
                    // The loop above skips the padding bytes, so the text is encoded again and
                    // compared with the raw literal. This catches a wrong padding byte or a length
                    // that is not a whole number of units.
                    EXPECT_EQ(Encode(in_encoding, literal),
                              std::string(reinterpret_cast<const char*>(node.m_literal),
                                          static_cast<std::size_t>(node.m_literalLength)));
                    text += ((LIKE_NODE_PERCENT == node.m_nodeType) ? "P'" : "L'") + literal + "'";
                }
                // A restart index of -1 means that there is no % to go back to. Otherwise it is a
                // position in this same list: for a%b_c the nodes after P'b' carry @1, because
                // P'b' is node 1.
                if (-1 != node.m_restartIndex)
                {
                    text += "@" + std::to_string(node.m_restartIndex);
                }
            }
            return text;
        }

        // Used by the helpers and directly by tests that need to pass exact bytes. GoogleTest
        // builds a new fixture for each test, so no state carries over between them.
        RURBinaryCollation m_collation;
    };

    // One value tried against one pattern. The text must be ASCII because Encode turns each byte
    // into a unit of its own.
    struct LikeRow
    {
        const char* m_pattern;
        const char* m_escape;
        const char* m_value;
        bool m_matches;
    };

    // Trailing blanks of the value may be left over, but blanks in the pattern count: "abc"
    // matches "abc  ", while "a " does not match "a". A tab is not dropped at the end, yet it
    // satisfies a blank in the pattern. For "%a_" against "aab", the first 'a' leaves a 'b' over
    // after the _, so the % has to move on one character. Backslashes are doubled for C++, so
    // "\\\\%" is the pattern \\%, an escaped backslash followed by a wildcard.
    const LikeRow LIKE_ROWS[] = {
        { "%", "", "", true },
        { "%", "", "anything", true },
        { "", "", "", true },
        { "", "", "   ", true },
        { "", "", "x", false },
        { "_", "", "", false },
        { "_", "", "x", true },
        { "_", "", "xy", false },
        { "abc", "", "abc", true },
        { "abc", "", "abc  ", true },
        { "abc", "", "abcd", false },
        { "abc", "", " abc", false },
        { "abc", "", "ABC", false },
        { "a%", "", "a", true },
        { "a%", "", "abc", true },
        { "a%", "", "a  ", true },
        { "%a", "", "ba", true },
        { "%a", "", "ba ", true },
        { "%a", "", "aa", true },
        { "%a", "", "ab", false },
        { "%a_", "", "aab", true },
        { "%a_", "", "xay", true },
        { "%a_", "", "a", false },
        { "%a_", "", "ab c", false },
        { "%a_b%c%", "", "aXcaYb", false },
        { "%a_b%c%", "", "aXcaYbc", true },
        { "a%b_c", "", "aXXbYc", true },
        { "a%b_c", "", "abbYc", true },
        { "a%b_c", "", "abc", false },
        { "%_", "", "", false },
        { "%_", "", "x", true },
        { "%_", "", "xyz", true },
        { "_%", "", "", false },
        { "_%", "", "x", true },
        { "_%", "", "xyz", true },
        { "%%", "", "", true },
        { "a%%_b", "", "ab", false },
        { "a%%_b", "", "axb", true },
        { "%ab%ab%", "", "xabyab", true },
        { "%ab%ab%", "", "xaby", false },
        { "__%__", "", "abc", false },
        { "__%__", "", "abcd", true },
        // Escapes.
        { "a\\%b", "\\", "a%b", true },
        { "a\\%b", "\\", "axb", false },
        { "\\\\%", "\\", "\\", true },
        { "\\\\%", "\\", "\\abc", true },
        { "\\\\%", "\\", "abc", false },
        { "\\\\\\%", "\\", "\\%", true },
        { "\\\\\\%", "\\", "\\%  ", true },
        { "\\\\\\%", "\\", "\\%x", false },
        { "\\_", "\\", "_", true },
        { "\\_", "\\", "a", false },
        { "%\\%", "\\", "100%", true },
        { "%\\%", "\\", "100", false },
        { "a!%", "!", "a%", true },
        // A backslash without an escape is an ordinary character.
        { "a\\", "", "a\\", true },
        // Trailing blanks and tabs.
        { "abc", "", "abc\t", false },
        { "abc", "", "abc \t", false },
        { "a ", "", "a", false },
        { "a ", "", "a ", true },
        { "a ", "", "a\t", true },
        { "a%", "", "a\t", true },
        { "%a", "", "a\t", false },
        { "_", "", "x ", true },
        { "_", "", "x\t", false },
        { "a_", "", "a ", true },
    };
}

TEST_F(RURBinaryLike, PatternTableInEveryEncoding)
{
    for (const EncodingCase& encoding : ENCODINGS)
    {
        SCOPED_TRACE("encoding " + std::to_string(encoding.m_encoding));
        for (const LikeRow& row : LIKE_ROWS)
        {
            SCOPED_TRACE(std::string("'") + row.m_pattern + "' escape '" + row.m_escape +
                         "' value '" + row.m_value + "'");
            EXPECT_EQ(row.m_matches, Match(encoding, row.m_pattern, row.m_escape, row.m_value));
        }
    }
}

TEST_F(RURBinaryLike, NodeLists)
{
    // Shows how patterns are normalised. Adjacent underscores merge into one count, repeated %
    // collapse into one, and "%_x" and "_%x" give the same list because the skip is moved before
    // the %. An empty pattern still yields one empty literal node. Nodes before the first % have
    // no restart, and neither has a % node itself.
    const struct
    {
        const char* m_pattern;
        const char* m_escape;
        const char* m_nodes;
    } cases[] = {
        { "abc", "", "L'abc'" },
        { "", "", "L''" },
        { "a%b_c", "", "L'a' P'b' U1@1 L'c'@1" },
        { "%_x", "", "U1 P'x'" },
        { "_%x", "", "U1 P'x'" },
        { "%%", "", "P''" },
        { "a\\%", "\\", "L'a%'" },
        { "a__b%c_", "", "L'a' U2 L'b' P'c' U1@3" },
        { "%a%b", "", "P'a' P'b'" },
    };
    // One expected text serves units of one and two bytes, because Nodes converts literals back to
    // ASCII and the skip counts are in characters, not bytes.
    for (const EncodingCase& encoding : { ENCODINGS[0], ENCODINGS[1], ENCODINGS[2] })
    {
        SCOPED_TRACE("encoding " + std::to_string(encoding.m_encoding));
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.m_pattern);
            EXPECT_EQ(c.m_nodes, Nodes(encoding, c.m_pattern, c.m_escape));
        }
    }
}

TEST_F(RURBinaryLike, SearchesOnCodeUnitBoundaries)
{
    const EncodingCase& utf16le = ENCODINGS[1];
    AutoPtr<ILikeMatcher> matcher = Matcher(utf16le, "%A%", "");
    // Units 0x4120 and 0x2000: the bytes 41 00 only across their boundary.
    const std::string straddling("\x20\x41\x00\x20", 4);
    // The literal is 41 00, and these two bytes do occur at offset 1 of the value. A plain byte
    // search would find them there, so the search has to advance by whole units.
    EXPECT_FALSE(matcher->Match(straddling.data(), 4));
    const std::string aligned("\x20\x00\x41\x00", 4);
    EXPECT_TRUE(matcher->Match(aligned.data(), 4));
    // _ skips one unit: a surrogate pair is two.
    const std::string pair("\x3D\xD8\x00\xDE", 4);
    // The bytes are the surrogates D83D DE00, one character outside the basic plane. One _ covers
    // only the first of them, and the second is left over.
    EXPECT_FALSE(Matcher(utf16le, "_", "")->Match(pair.data(), 4));
    EXPECT_TRUE(Matcher(utf16le, "__", "")->Match(pair.data(), 4));
    // A trailing part unit is never a blank.
    const std::string partial("\x61\x00\x20", 3);
    // After the 'a' one byte 20 remains. It is only half of a UTF-16 blank, so it must not be
    // trimmed and the match fails.
    EXPECT_FALSE(Matcher(utf16le, "a", "")->Match(partial.data(), 3));
    // An empty value may come as a null pointer with length 0, so the length has to decide whether
    // anything is read.
    EXPECT_TRUE(Matcher(utf16le, "%", "")->Match(nullptr, 0));
}

// In UTF-8 a _ is one whole character and a literal is found only on
// character boundaries; in a one-byte encoding every byte is a character.
TEST_F(RURBinaryLike, Utf8CharactersStayWhole)
{
    const EncodingCase& utf8 = ENCODINGS[0];
    const EncodingCase& latin1 = ENCODINGS[5];
    const std::string e = "\xC3\xA9";            // U+00E9
    const std::string euro = "\xE2\x82\xAC";    // U+20AC
    const std::string smiley = "\xF0\x9F\x98\x80"; // U+1F600
    // Each row names its encoding because the same bytes mean different things: C3 A9 is one
    // character in UTF-8 and two in Latin-1. So "__" fails on it in UTF-8 and matches in Latin-1.
    // Likewise "%\xA9" finds its byte at offset 1 in both, but in UTF-8 that offset lies inside a
    // character and does not count.
    const struct
    {
        const EncodingCase* m_encoding;
        std::string m_pattern;
        std::string m_escape;
        std::string m_value;
        bool m_matches;
    } cases[] = {
        { &utf8, "_t_", "", e + "t" + e, true },
        { &utf8, "_", "", e, true },
        { &utf8, "__", "", e, false },
        { &utf8, "_", "", smiley, true },
        { &utf8, "a_c", "", "a" + euro + "c", true },
        { &utf8, "___", "", e + "t" + e, true },
        { &utf8, "__", "", e + "t" + e, false },
        { &utf8, e + "_", "", e + e, true },
        { &utf8, e + "_", "", e, false },
        { &utf8, "_%", "", e, true },
        { &utf8, "%_", "", smiley, true },
        { &utf8, "%_" + e, "", "a" + e, true },
        // The % is re-tried after the _ that follows its literal.
        { &utf8, "%" + e + "_x", "", e + e + "x", true },
        { &utf8, "%" + e + "_", "", "x" + e + euro, true },
        // Trailing blanks, case and escapes as for any text.
        { &utf8, "_", "", e + "  ", true },
        { &utf8, "\xC3\x89", "", e, false },
        { &utf8, e + "\\_", "\\", e + "_", true },
        { &utf8, e + "\\_", "\\", e + "x", false },
        { &utf8, "\\%_", "\\", "%" + e, true },
        // A literal that is part of a character never matches it.
        { &utf8, "%\xA9", "", e, false },
        { &utf8, "%\xA9%", "", e + "x", false },
        { &utf8, "%\xC3%", "", e + "x", false },
        { &utf8, "\xC3%", "", e, false },
        // Latin-1: the two bytes of 'é' in UTF-8 are two characters.
        { &latin1, "_", "", e, false },
        { &latin1, "__", "", e, true },
        { &latin1, "%\xA9", "", e, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE("encoding " + std::to_string(c.m_encoding->m_encoding) + " '" + c.m_pattern +
                     "' against '" + c.m_value + "'");
        EXPECT_EQ(c.m_matches, Match(*c.m_encoding, c.m_pattern, c.m_escape, c.m_value));
    }
}

TEST_F(RURBinaryLike, EscapeErrors)
{
    // These have units of one, two and four bytes. The expected errors are written once in ASCII,
    // so the escape named in an error must not be reported as raw units of the input.
    for (const EncodingCase& encoding : { ENCODINGS[0], ENCODINGS[1], ENCODINGS[4] })
    {
        SCOPED_TRACE("encoding " + std::to_string(encoding.m_encoding));
        // State 22019 is for an escape that cannot serve as one: two characters, or a wildcard. It
        // is expected even though the pattern "a" contains no escape. State 22025 is for a bad use
        // in the pattern: an escape before an ordinary character or at the very end. In the row
        // with three backslashes the first two form a literal backslash, and the third has nothing
        // left to escape.
        const struct
        {
            const char* m_pattern;
            const char* m_escape;
            RURTestHelpers::ExpectedError m_error;
        } cases[] = {
            { "a", "\\\\", { "22019", RUR_ERROR, "InvalidEscapeChar", { "\\\\" } } },
            { "a", "%", { "22019", RUR_ERROR, "InvalidEscapeChar", { "%" } } },
            { "a", "_", { "22019", RUR_ERROR, "InvalidEscapeChar", { "_" } } },
            { "a\\b", "\\", { "22025", RUR_ERROR, "InvalidEscapeSequence", {} } },
            { "ab\\", "\\", { "22025", RUR_ERROR, "InvalidEscapeSequence", {} } },
            { "\\\\\\", "\\", { "22025", RUR_ERROR, "InvalidEscapeSequence", {} } },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(c.m_pattern) + " escape " + c.m_escape);
            // The error has to come from compiling the pattern, so no value is matched here.
            ExpectError([&] { Matcher(encoding, c.m_pattern, c.m_escape); }, c.m_error);
        }
    }
    // One byte is no whole unit of UTF-16.
    try
    {
        // The pattern is one whole little-endian unit, 61 00, with its length given explicitly
        // because it contains a zero byte. That leaves the one-byte escape as the only thing to
        // refuse.
        m_collation.CreateLikeMatcher("a\0", 2, "\\", 1, ENC_UTF16_LE);
        FAIL() << "half a unit accepted as escape";
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ(DIAG_INVALID_ESC_CHAR, e.GetStateKey());
    }
}

namespace
{
    // Whole code units of the UTF encodings: the text of each case is
    // converted from UTF-8.
    const EncodingType UTF_ENCODINGS[] = { ENC_UTF8, ENC_UTF16_LE, ENC_UTF16_BE, ENC_UTF32_LE, ENC_UTF32_BE };

    // Unlike Encode, this converts characters, so one of them may become several units or a single
    // one. The expectation reports text that cannot be converted, which would otherwise show up as
    // a puzzling match result.
    std::string InEncoding(const std::string& in_utf8, EncodingType in_encoding)
    {
        std::vector<unsigned char> bytes;
        EXPECT_TRUE(RURTestHelpers::EncodeIn(in_utf8, in_encoding, bytes)) << in_utf8;
        return std::string(bytes.begin(), bytes.end());
    }

    // U+00E9 takes two units in UTF-8 and one in the other encodings. U+1F600 takes four in UTF-8,
    // two in UTF-16 and one in UTF-32. Together they cover escapes of one, two and four units.
    const std::string E_ACUTE = "\xC3\xA9";
    const std::string SMILEY = "\xF0\x9F\x98\x80";
}

// An escape is one character, of one code unit or of several: its units are
// found only where a character begins, an escaped escape is one literal
// character of the pattern, and nothing of the value but that character
// matches it. Each case in each UTF encoding.
TEST_F(RURBinaryLike, AnEscapeOfSeveralUnitsIsOneCharacterInEveryEncoding)
{
    const std::string controls = RURTestHelpers::ControlCharacters();
    // Escapes are read in pairs from the left. Three smileys, a % and two smileys give a literal
    // smiley, a literal % and another literal smiley, so "x" in the place of the % fails. The
    // "\x01" values would expose a matcher that replaced a long escape by a single control
    // character, because that byte would then pass for the escaped character.
    const struct
    {
        std::string m_pattern;
        std::string m_escape;
        std::string m_value;
        bool m_matches;
    } cases[] = {
        { SMILEY + SMILEY + "%", SMILEY, SMILEY + "x", true },
        { SMILEY + SMILEY + "%", SMILEY, "\x01x", false },
        { SMILEY + SMILEY + "%", SMILEY, "x" + SMILEY, false },
        { "a" + E_ACUTE + E_ACUTE, E_ACUTE, "a" + E_ACUTE, true },
        { "a" + E_ACUTE + E_ACUTE, E_ACUTE, "a" + E_ACUTE + "  ", true },
        { "a" + E_ACUTE + E_ACUTE, E_ACUTE, "a\x01", false },
        { "%" + E_ACUTE + E_ACUTE + "%", E_ACUTE, "a" + E_ACUTE + "b", true },
        { "%" + E_ACUTE + E_ACUTE + "%", E_ACUTE, E_ACUTE, true },
        { "%" + E_ACUTE + E_ACUTE + "%", E_ACUTE, "ab", false },
        { "%" + E_ACUTE + E_ACUTE + "%", E_ACUTE, "\x01", false },
        { "a" + E_ACUTE + "%", E_ACUTE, "a%", true },
        { "a" + E_ACUTE + "%", E_ACUTE, "ab", false },
        { E_ACUTE + "_" + E_ACUTE + "%%", E_ACUTE, "_%x", true },
        { E_ACUTE + "_" + E_ACUTE + "%%", E_ACUTE, "a%", false },
        { "_" + SMILEY + "%", SMILEY, "x%", true },
        { "_" + SMILEY + "%", SMILEY, "xy", false },
        { SMILEY + SMILEY + SMILEY + "%" + SMILEY + SMILEY, SMILEY, SMILEY + "%" + SMILEY, true },
        { SMILEY + SMILEY + SMILEY + "%" + SMILEY + SMILEY, SMILEY, SMILEY + "x" + SMILEY, false },
        // A pattern that holds every control character takes its escape.
        { controls + E_ACUTE + E_ACUTE + "%", E_ACUTE, controls + E_ACUTE + "z", true },
        { controls + E_ACUTE + E_ACUTE + "%", E_ACUTE, controls + "\x01", false },
        { controls + SMILEY + "_", SMILEY, controls + "_", true },
    };
    for (const EncodingType encoding : UTF_ENCODINGS)
    {
        SCOPED_TRACE("encoding " + std::to_string(encoding));
        for (const auto& c : cases)
        {
            SCOPED_TRACE("'" + c.m_value + "' LIKE '" + c.m_pattern + "' ESCAPE '" + c.m_escape + "'");
            const std::string pattern = InEncoding(c.m_pattern, encoding);
            const std::string escape = InEncoding(c.m_escape, encoding);
            const std::string value = InEncoding(c.m_value, encoding);
            // The fixture's Matcher is bypassed because it would put each UTF-8 byte into a unit
            // of its own and so break these characters apart.
            AutoPtr<ILikeMatcher> matcher = m_collation.CreateLikeMatcher(
                pattern.data(), static_cast<vireo_uint32>(pattern.size()), escape.data(),
                static_cast<vireo_uint32>(escape.size()), encoding);
            EXPECT_EQ(c.m_matches, matcher->Match(value.data(), static_cast<vireo_uint32>(value.size())));
        }
        // The same two kinds of refusal as for ASCII escapes. An escape of several units is still
        // valid, but one of two characters is not, whether it repeats a character or adds another.
        // The expected parameter stays in UTF-8 for each encoding.
        const struct
        {
            std::string m_pattern;
            std::string m_escape;
            RURTestHelpers::ExpectedError m_error;
        } refusals[] = {
            { "a" + SMILEY + "b", SMILEY, { "22025", RUR_ERROR, "InvalidEscapeSequence", {} } },
            { "a" + E_ACUTE, E_ACUTE, { "22025", RUR_ERROR, "InvalidEscapeSequence", {} } },
            { "a" + SMILEY + SMILEY + SMILEY, SMILEY, { "22025", RUR_ERROR, "InvalidEscapeSequence", {} } },
            { "a", E_ACUTE + E_ACUTE, { "22019", RUR_ERROR, "InvalidEscapeChar", { E_ACUTE + E_ACUTE } } },
            { "a", SMILEY + "x", { "22019", RUR_ERROR, "InvalidEscapeChar", { SMILEY + "x" } } },
        };
        for (const auto& refusal : refusals)
        {
            SCOPED_TRACE("'" + refusal.m_pattern + "' ESCAPE '" + refusal.m_escape + "'");
            const std::string pattern = InEncoding(refusal.m_pattern, encoding);
            const std::string escape = InEncoding(refusal.m_escape, encoding);
            ExpectError(
                [&] {
                    m_collation.CreateLikeMatcher(pattern.data(), static_cast<vireo_uint32>(pattern.size()),
                                                  escape.data(), static_cast<vireo_uint32>(escape.size()), encoding);
                },
                refusal.m_error);
        }
    }
    // Units that are no one character: a lead byte without its
    // continuation, continuation bytes alone, a pair in the wrong order.
    const struct
    {
        EncodingType m_encoding;
        std::string m_escape;
    } broken[] = {
        { ENC_UTF8, "\xC3\x41" },
        { ENC_UTF8, "\xA9\xA9" },
        { ENC_UTF8, "\xF0\x9F\x98" },
        { ENC_UTF16_LE, std::string("\x00\xDE\x3D\xD8", 4) },
        { ENC_UTF16_BE, std::string("\xD8\x3D\x00\x41", 4) },
    };
    for (const auto& b : broken)
    {
        SCOPED_TRACE("encoding " + std::to_string(b.m_encoding));
        try
        {
            m_collation.CreateLikeMatcher("%", 1, b.m_escape.data(), static_cast<vireo_uint32>(b.m_escape.size()),
                                          b.m_encoding);
            // ADD_FAILURE records the failure and lets the loop go on to the remaining escapes,
            // whereas FAIL would return from the test.
            ADD_FAILURE() << "taken as one character";
        }
        catch (const ErrorException& e)
        {
            // Checks which error was raised, not merely that creation threw.
            EXPECT_EQ(DIAG_INVALID_ESC_CHAR, e.GetStateKey());
        }
    }
}

// Patterns with many % and values that almost match: only the latest % is
// re-tried, so these finish quickly instead of trying every split.
TEST_F(RURBinaryLike, HostilePatternsFinish)
{
    const EncodingCase& utf8 = ENCODINGS[0];
    std::string manyPercents;
    for (int i = 0; i < 2000; ++i)
    {
        // Re-trying only the latest % is enough: taking the leftmost place for each literal leaves
        // the longest rest for what follows. Here each "%a" consumes one 'a', so 2000 are used,
        // and the search for the final 'b' scans the remaining 98000 once and fails.
        manyPercents += "%a";
    }
    const std::string longValue(100000, 'a');
    EXPECT_FALSE(Match(utf8, manyPercents + "%b", "", longValue));
    EXPECT_TRUE(Match(utf8, manyPercents + "%", "", longValue));
    // Each 'a' is a possible start, and the _ after it fits, but the 'x' fails each time. The
    // restarts must therefore move on through the value without repeating earlier work.
    EXPECT_FALSE(Match(utf8, "%a_x", "", longValue));
    EXPECT_FALSE(Match(utf8, std::string(5000, '%') + "b", "", longValue));
    // A bad case for the literal search itself: at each start 500 characters agree before the 'b'
    // differs. Comparing at about 19500 starts costs some ten million steps, which is still quick.
    EXPECT_FALSE(Match(utf8, "%" + std::string(500, 'a') + "b%", "", std::string(20000, 'a')));
    EXPECT_TRUE(Match(utf8, std::string(3000, '_') + "%", "", longValue));
}

namespace
{
    // LIKE by its definition, trying every split: the pattern must match a
    // prefix of the value exactly and only blanks may follow.
bool MatchesExactly(const std::string& in_pattern, std::size_t in_p, const std::string& in_value,
                    std::size_t in_v)
{
    // Both positions are indexes into unchanged strings. Reaching the end of the pattern is a
    // match only if the value is used up too; trailing blanks are left to ReferenceLike.
    if (in_p == in_pattern.size())
    {
        return in_v == in_value.size();
    }
    if ('%' == in_pattern[in_p])
    {
        // The end of the value is included, so that a % can take everything that is left. Since
        // each % tries every split, the cost grows steeply with their number, and the callers keep
        // their texts short.
        for (std::size_t v = in_v; v <= in_value.size(); ++v)
        {
            if (MatchesExactly(in_pattern, in_p + 1, in_value, v))
            {
                return true;
            }
        }
        return false;
    }
    // This has to come after the % branch, because a % still matches at the end of the value while
    // a literal or a _ needs a character.
    if (in_v == in_value.size())
    {
        return false;
    }
    if (('_' != in_pattern[in_p]) && (in_pattern[in_p] != in_value[in_v]))
    {
        return false;
    }
    return MatchesExactly(in_pattern, in_p + 1, in_value, in_v + 1);
    }

    // Up to in_most - 1 characters drawn from in_chars.
    template <std::size_t N>
    std::string RandomText(std::mt19937& io_random, const char (&in_chars)[N], std::size_t in_most)
    {
        std::string text;
        // The length is drawn once, when the loop starts: with in_most of 7 it is 0 to 6, so empty
        // texts occur. in_most must not be zero, as it is a divisor.
        for (std::size_t i = io_random() % in_most; i > 0; --i)
        {
            // N counts all elements of the array, so the callers use brace lists. A string literal
            // would add its terminating zero to the characters drawn.
            text += in_chars[io_random() % N];
        }
        return text;
    }

    bool ReferenceLike(const std::string& in_pattern, const std::string& in_value)
    {
        // Tries the whole value first and then drops one trailing blank at a time, so blanks in
        // the pattern can still claim theirs. "a " against "a  " fails at length 3 and matches at
        // length 2.
        std::size_t end = in_value.size();
        for (;;)
        {
            if (MatchesExactly(in_pattern, 0, in_value.substr(0, end), 0))
            {
                return true;
            }
            // Only blanks may be given up, so the first other character, or an empty value,
            // settles the result as no match.
            if ((0 == end) || (' ' != in_value[end - 1]))
            {
                return false;
            }
            --end;
        }
    }
}

// Without tabs the literal comparison is exact, so the compiled matcher must
// agree with the definition on every pattern.
TEST_F(RURBinaryLike, AgreesWithTheDefinitionOnRandomPatterns)
{
    // The fixed seed, and plain remainders in place of a library distribution, give the same
    // sequence with any standard library, so a failure can be repeated. The generator runs on
    // across both encodings, so the second one gets different pairs.
    std::mt19937 random(4242);
    const char patternChars[] = { 'a', 'b', ' ', '%', '_' };
    const char valueChars[] = { 'a', 'b', ' ' };
    for (const EncodingCase& encoding : { ENCODINGS[0], ENCODINGS[2] })
    {
        for (int round = 0; round < 3000; ++round)
        {
            const std::string pattern = RandomText(random, patternChars, 7);
            const std::string value = RandomText(random, valueChars, 9);
            SCOPED_TRACE("'" + pattern + "' against '" + value + "'");
            // Stops at the first disagreement, and the trace above names the pair that caused it.
            ASSERT_EQ(ReferenceLike(pattern, value), Match(encoding, pattern, "", value));
        }
    }
}

// The same in UTF-8 over characters of two, three and four bytes that share
// lead and continuation bytes: the definition reads each as one letter.
TEST_F(RURBinaryLike, AgreesWithTheDefinitionOnRandomUtf8Patterns)
{
    // The letters stand for characters chosen to overlap in bytes: C3 A9 and C3 A8 share the lead
    // byte, C3 A9 and C2 A9 the continuation byte. A matcher that compared or skipped part of a
    // character could confuse them.
    const struct
    {
        char m_letter;
        const char* m_utf8;
    } characters[] = { { 'E', "\xC3\xA9" }, { 'e', "\xC3\xA8" }, { 'c', "\xC2\xA9" },
                       { 'u', "\xE2\x82\xAC" }, { 's', "\xF0\x9F\x98\x80" } };
    const auto toUtf8 = [&](const std::string& in_letters) {
        std::string out;
        for (char letter : in_letters)
        {
            std::string bytes(1, letter);
            for (const auto& character : characters)
            {
                // Replaces the letter when the table has an entry for it and otherwise keeps the
                // byte, so 'a', the blank, % and _ pass through unchanged. "a_E" becomes 61 5F C3
                // A9.
                bytes = (character.m_letter == letter) ? character.m_utf8 : bytes;
            }
            out += bytes;
        }
        return out;
    };
    std::mt19937 random(4343);
    const char patternChars[] = { 'a', 'E', 'e', 'c', 'u', 's', ' ', '%', '_' };
    const char valueChars[] = { 'a', 'E', 'e', 'c', 'u', 's', ' ' };
    for (int round = 0; round < 4000; ++round)
    {
        const std::string pattern = RandomText(random, patternChars, 7);
        const std::string value = RandomText(random, valueChars, 9);
        SCOPED_TRACE("'" + toUtf8(pattern) + "' against '" + toUtf8(value) + "'");
        // The reference works on the letters, where one byte is one character, and the matcher
        // gets the UTF-8 form. Both agree only if the matcher treats each sequence of bytes as a
        // unit.
        ASSERT_EQ(ReferenceLike(pattern, value),
                  Match(ENCODINGS[0], toUtf8(pattern), "", toUtf8(value)));
    }
}
