#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "DriverSupport/DSStringUtils.h"
#include "RUR/ErrorExpectations.h"
#include "Support/Exceptions/ExceptionTestFakes.h"

using namespace Vireo::DriverSupport;
using namespace Vireo::Support;
using RURTestHelpers::Narrow;

TEST(DSStringUtilsTest, NumericValuesWithMultipliers)
{
    const vireo_uint64 MAX = std::numeric_limits<vireo_uint64>::max();
    const struct
    {
        const char* m_text;
        bool m_ok;
        vireo_uint64 m_expected;
        const char* m_warning; // empty: none
    } rows[] = {
        { "10K", true, 10240, "" },
        { "  7", true, 21, "" },
        { "7 m", true, 7340032, "" },
        { "2gigabytes", true, 2147483648ull, "" },
        { "7X", true, 21, "LogWarning:No matching multiplier found for 7X, using default multiplier 3." },
        { "", false, 0, "LogWarning:Empty value string." },
        { "x7", false, 0, "LogWarning:Malformed value string: x7" },
        { "   ", false, 0, "LogWarning:Malformed value string: " },
        { "-5", false, 0, "LogWarning:Malformed value string: -5" },
        { "99999999999999999999", false, 0, "LogWarning:Malformed value string: 99999999999999999999" },
        { "18446744073709551615k", false, 0, "LogWarning:Value too large: 18446744073709551615k" },
        { "18446744073709551615b", true, MAX, "" },
        { "6148914691236517206", false, 0, "LogWarning:Value too large: 6148914691236517206" },
        { "6148914691236517205", true, 18446744073709551615ull, "" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_text);
        ExceptionTestFakes::FakeLogger logger(LOG_WARNING);
        vireo_uint64 value = 42;
        EXPECT_EQ(row.m_ok,
                  DSStringUtils::ParseNumericValueStrWithMiltiplier(row.m_text, 3, value, nullptr, &logger));
        EXPECT_EQ(row.m_ok ? row.m_expected : 42u, value);
        const std::vector<std::string> expected =
            ('\0' == row.m_warning[0]) ? std::vector<std::string>() : std::vector<std::string>{ row.m_warning };
        EXPECT_EQ(expected, logger.m_calls);
    }

    // A caller's table replaces the default one and is matched exactly.
    const std::map<char, vireo_uint64> own = { { 's', 1000 } };
    vireo_uint64 value = 0;
    EXPECT_TRUE(DSStringUtils::ParseNumericValueStrWithMiltiplier("4s", 1, value, &own, nullptr));
    EXPECT_EQ(4000u, value);
    EXPECT_TRUE(DSStringUtils::ParseNumericValueStrWithMiltiplier("4k", 1, value, &own, nullptr));
    EXPECT_EQ(4u, value);

    // Below warning level nothing is written.
    ExceptionTestFakes::FakeLogger quiet(LOG_ERROR);
    EXPECT_FALSE(DSStringUtils::ParseNumericValueStrWithMiltiplier("", 1, value, nullptr, &quiet));
    EXPECT_TRUE(quiet.m_calls.empty());
}

TEST(DSStringUtilsTest, DurationsInMilliseconds)
{
    const struct
    {
        const char* m_text;
        vireo_int64 m_expected;
    } rows[] = {
        { "30", 30 },        { "30s", 30000 },   { "2min", 120000 },    { "2m", 120000 },
        { "1500us", 1 },     { "999us", 0 },     { "250ms", 250 },      { "3h", 10800000 },
        { "1d", 86400000 },  { "-2s", -2000 },   { "5x", -1 },          { "", -1 },
        { "s", -1 },         { "1.5s", -1 },     { "30 s", -1 },
        { "9223372036854775807", 9223372036854775807ll },
        { "106751991167d", 9223372036828800000ll },
        { "106751991168d", -1 },                   // beyond the signed 64-bit range
        { "9223372036854775808", -1 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_text);
        ExceptionTestFakes::FakeLogger logger(LOG_WARNING);
        EXPECT_EQ(row.m_expected, DSStringUtils::ConvertTimeStringToMilliseconds(row.m_text, logger));
        const std::vector<std::string> expected =
            (-1 == row.m_expected) ? std::vector<std::string>{ "LogWarning:SessionTimeoutInMilliSeconds: stoi error." }
                                   : std::vector<std::string>();
        EXPECT_EQ(expected, logger.m_calls);
    }
}

TEST(DSStringUtilsTest, TableTypesBecomeAQuotedList)
{
    const struct
    {
        const char* m_types;
        const char* m_expected;
    } rows[] = {
        { "TABLE, 'VIEW'", "'TABLE', 'VIEW'" },
        { " 'TABLE' ", "'TABLE'" },
        { "' SYSTEM TABLE ',VIEW,", "'SYSTEM TABLE', 'VIEW'" },
        { "O'Brien", "'O''Brien'" },
        { "'it''s'", "'it''''s'" },
        { "'", "''''" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_types);
        EXPECT_EQ(row.m_expected,
                  Narrow(DSStringUtils::ConvertTableTypesListToInClause(vireo_wstring(row.m_types))));
    }
    EXPECT_TRUE(DSStringUtils::ConvertTableTypesListToInClause(vireo_wstring()).IsNull());
    EXPECT_TRUE(DSStringUtils::ConvertTableTypesListToInClause(vireo_wstring(L"%")).IsNull());
}

TEST(DSStringUtilsTest, Escaping)
{
    const struct
    {
        const char* m_text;
        const char* m_token;
        const char* m_expected;
    } rows[] = {
        { "a'b", "'", "a''b" }, { "''", "'", "''''" },   { "abab", "ab", "abababab" },
        { "aaa", "aa", "aaaaa" }, { "x", "", "x" },     { "", "'", "" },
        { "end'", "'", "end''" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::string(row.m_text) + " / " + row.m_token);
        EXPECT_EQ(row.m_expected, Narrow(DSStringUtils::EscapeWString(vireo_wstring(row.m_text),
                                                                      vireo_wstring(row.m_token))));
    }
    EXPECT_EQ("it''s a\\\\b", Narrow(DSStringUtils::EscapeCatalogQueryParam(vireo_wstring("it's a\\b"))));
    EXPECT_EQ("a%%b__", Narrow(DSStringUtils::EscapeCatalogQueryParam(vireo_wstring("a%b_"),
                                                                       vireo_wstring("%_"))));
}

TEST(DSStringUtilsTest, EndsWith)
{
    EXPECT_TRUE(DSStringUtils::DoesStringEndsWith("file.log", ".log"));
    EXPECT_TRUE(DSStringUtils::DoesStringEndsWith("file.log", ""));
    EXPECT_TRUE(DSStringUtils::DoesStringEndsWith("", ""));
    EXPECT_FALSE(DSStringUtils::DoesStringEndsWith("log", ".log"));
    EXPECT_FALSE(DSStringUtils::DoesStringEndsWith("file.LOG", ".log"));
}

TEST(DSStringUtilsTest, Utf8BytesOfTheFirstCharactersStayInsideTheLength)
{
    // a, e-acute (2 bytes), euro (3 bytes), G clef (4 bytes).
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E";
    const struct
    {
        vireo_uint32 m_length;
        vireo_uint32 m_chars;
        vireo_uint32 m_expected;
    } rows[] = {
        { 10, 4, 10 }, { 10, 9, 10 }, { 10, 1, 1 }, { 10, 2, 3 }, { 10, 3, 6 },
        { 3, 2, 3 },   { 4, 3, 3 },   { 9, 4, 6 },  { 10, 0, 0 }, { 0, 3, 0 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.m_length << " bytes, " << row.m_chars << " chars");
        // A copy of exactly the given length on the heap: a read past it is
        // caught by the sanitizer build.
        std::vector<char> exact(text.begin(), text.begin() + row.m_length);
        EXPECT_EQ(row.m_expected,
                  DSStringUtils::GetNumBytesToFetchFromUTF8String(exact.data(), row.m_length, row.m_chars));
    }
    const std::string euro = "a\xE2\x82\xAC";
    EXPECT_EQ(1u, DSStringUtils::GetNumBytesToFetchFromUTF8String(euro.data(), 3, 2));

    // The ASCII fast path against a plain count, for every length and count
    // around the eight-byte blocks, with a multi-byte character at each place.
    for (size_t place = 0; place < 20; ++place)
    {
        std::string mixed(20, 'x');
        mixed.replace(place, 1, "\xC3\xA9");
        for (vireo_uint32 length = 0; length <= mixed.size(); ++length)
        {
            for (vireo_uint32 chars = 0; chars <= 22; ++chars)
            {
                vireo_uint32 position = 0;
                vireo_uint32 counted = 0;
                while ((counted < chars) && (position < length))
                {
                    const vireo_uint32 size = (static_cast<unsigned char>(mixed[position]) < 0x80) ? 1 : 2;
                    if (size > length - position)
                    {
                        break;
                    }
                    position += size;
                    ++counted;
                }
                std::vector<char> exact(mixed.begin(), mixed.begin() + length);
                ASSERT_EQ(position, DSStringUtils::GetNumBytesToFetchFromUTF8String(exact.data(), length, chars))
                    << "place " << place << " length " << length << " chars " << chars;
            }
        }
    }
}

TEST(DSStringUtilsTest, TrimLeadingWhiteSpaceStopsAtTheLastCharacter)
{
    const char text[] = " \t\n\v\f\rx  ";
    const char* cursor = text;
    EXPECT_EQ(text + 6, DSStringUtils::TrimLeadingWhiteSpace(cursor, text + 8));
    EXPECT_EQ(text + 6, cursor);

    const char blanks[] = "   ";
    cursor = blanks;
    EXPECT_EQ(blanks + 2, DSStringUtils::TrimLeadingWhiteSpace(cursor, blanks + 1))
        << "not beyond the last character";
}

TEST(DSStringUtilsTest, SplitKeepsEmptyTokensOnlyWhenAsked)
{
    const struct
    {
        const char* m_text;
        std::vector<std::string> m_kept;
        std::vector<std::string> m_dropped;
    } rows[] = {
        { "a,,b", { "a", "", "b" }, { "a", "b" } },
        { ",a,", { "", "a", "" }, { "a" } },
        { "", { "" }, {} },
        { "abc", { "abc" }, { "abc" } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_text);
        std::vector<std::string> kept(1, "before");
        DSStringUtils::Split(row.m_text, ',', kept, true);
        std::vector<std::string> expected(1, "before");
        expected.insert(expected.end(), row.m_kept.begin(), row.m_kept.end());
        EXPECT_EQ(expected, kept) << "appended after what was there";
        std::vector<std::string> dropped;
        DSStringUtils::Split(row.m_text, ',', dropped, false);
        EXPECT_EQ(row.m_dropped, dropped);
    }
}

TEST(DSStringUtilsTest, IpAddressIsACharacterTest)
{
    const struct
    {
        const char* m_text;
        bool m_expected;
    } rows[] = {
        { "192.168.0.1", true }, { " ::1 ", true },         { "fe80::AbCd", true },
        { "", true },            { "host.example", false }, { "10.0.0.1:80x", false },
        { "999.999", true },     { "1 2", false },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_text);
        EXPECT_EQ(row.m_expected, DSStringUtils::IsIpAddress(row.m_text));
    }
}
