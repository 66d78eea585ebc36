/*
 * Checks the two connection string dialects and the writers that go with them. The plain dialect
 * fills one map with decoded values and one with the text as written, and reports whether the
 * driver key came before the DSN; the browse dialect fills a map of settings with a status, a
 * label and a list of values. Tables of input and outcome cover the grammar and the refusals,
 * which must point at a part without quoting its text. Round trips then feed the writers' output
 * back to the parsers, so quoting on one side and unquoting on the other have to change together.
 */
#include <cctype>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/ConnectionSettingParser.h"
#include "Support/SupportException.h"

using namespace Vireo::Support;

namespace
{
    typedef ConnectionSettingParser::SettingsMap SettingsMap;
    typedef ConnectionSettingParser::RequestMap RequestMap;
    // A standard map of standard strings, so that a test can compare a whole result at once, extra
    // keys included, and a mismatch prints readably. Keys here differ by case.
    typedef std::map<std::string, std::string> PlainSettings;

    // Takes a std::string, so a literal passed to it is cut at its first NUL; text that holds one
    // must arrive as a std::string made with a length.
    vireo_wstring ConnText(const std::string& in_text)
    {
        return vireo_wstring::CreateFromUTF8(in_text);
    }

    // Keeps the keys in the spelling the map stored, so the tests also see which spelling was
    // kept.
    PlainSettings ToPlainSettings(const SettingsMap& in_map)
    {
        PlainSettings plain;
        for (const auto& entry : in_map)
        {
            plain[entry.first.GetAsUTF8()] = entry.second.GetStringValue();
        }
        return plain;
    }

    SettingsMap FromPlainSettings(const PlainSettings& in_plain)
    {
        SettingsMap map;
        for (const auto& entry : in_plain)
        {
            map[ConnText(entry.first)] = Variant(ConnText(entry.second));
        }
        return map;
    }

    // Runs a call that must fail with "InvalidConnStr".
    template <typename Call>
    void ExpectInvalidConnStr(Call in_call)
    {
        // Exceptions of other types are not caught here and fail the calling test. This general
        // refusal carries no parameters, unlike the detailed ones that name a part.
        try
        {
            in_call();
            ADD_FAILURE() << "accepted";
        }
        catch (const SupportException& e)
        {
            EXPECT_EQ("InvalidConnStr", e.GetMessageKeyOrText().GetAsUTF8());
            EXPECT_EQ(DIAG_GENERAL_ERROR, e.GetStateKey());
            EXPECT_FALSE(e.HasMessageParams());
        }
    }

    // The index is not checked here: the setting must hold more than in_index values.
    std::string SettingValueText(const ConnectionSetting& in_setting, vireo_size_t in_index)
    {
        return in_setting.GetValues()[in_index].GetStringValue();
    }
}

TEST(ConnectionStringParse, ValidStrings)
{
    // The rows fix the grammar. White space is dropped around a key and before a value but kept
    // after a plain one, so "A= x y " gives "x y ". A brace quotes only at the value's start:
    // "a{b}c" is plain text. Of keys that differ only in case the first wins, so "A=1;a=2" keeps A
    // with 1.
    const struct
    {
        const char* m_text;
        PlainSettings m_settings;
        // The value as written, braces and doubling included: "{x;y}}z}" stays so here while the
        // decoded value is "x;y}z". Both "A=" and "A={}" decode to an empty value, and only this
        // map tells them apart.
        PlainSettings m_raw;
        // True in just one row, where Driver stands before DSN. With "dsn=x;DRIVER=y" both keys
        // are stored, but the result is false.
        bool m_driverFirst;
    } rows[] = {
        { "", {}, {}, false },
        { ";;A=1;", { { "A", "1" } }, { { "A", "1" } }, false },
        { "A=1; ", { { "A", "1" } }, { { "A", "1" } }, false },
        { "A= x y ;B=2", { { "A", "x y " }, { "B", "2" } }, { { "A", "x y " }, { "B", "2" } },
          false },
        { " Key =v", { { "Key", "v" } }, { { "Key", "v" } }, false },
        { "A={x;y}}z};B=1", { { "A", "x;y}z" }, { "B", "1" } },
          { { "A", "{x;y}}z}" }, { "B", "1" } }, false },
        { "A=;B=1", { { "A", "" }, { "B", "1" } }, { { "A", "" }, { "B", "1" } }, false },
        { "A={};B=1", { { "A", "" }, { "B", "1" } }, { { "A", "{}" }, { "B", "1" } }, false },
        { "A= {x}", { { "A", "x" } }, { { "A", "{x}" } }, false },
        { "A=1;a=2", { { "A", "1" } }, { { "A", "1" } }, false },
        { "dsn=x;DRIVER=y", { { "dsn", "x" }, { "DRIVER", "y" } },
          { { "dsn", "x" }, { "DRIVER", "y" } }, false },
        { "Driver={d};DSN=x", { { "Driver", "d" }, { "DSN", "x" } },
          { { "Driver", "{d}" }, { "DSN", "x" } }, true },
        { "A=a{b}c", { { "A", "a{b}c" } }, { { "A", "a{b}c" } }, false },
        { "A={x} ;B=2", { { "A", "x" }, { "B", "2" } }, { { "A", "{x}" }, { "B", "2" } }, false },
        { "PWD=\xC3\xA9t\xC3\xA9", { { "PWD", "\xC3\xA9t\xC3\xA9" } },
          { { "PWD", "\xC3\xA9t\xC3\xA9" } }, false },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_text);
        SettingsMap settings;
        SettingsMap raw;
        EXPECT_EQ(row.m_driverFirst,
                  ConnectionSettingParser::ParseConnectionString(ConnText(row.m_text), settings, raw));
        EXPECT_EQ(row.m_settings, ToPlainSettings(settings));
        EXPECT_EQ(row.m_raw, ToPlainSettings(raw));
    }
}

TEST(ConnectionStringParse, InvalidStrings)
{
    // Close neighbours of accepted strings: "A=1; " passes because the blank tail follows a pair
    // directly, whereas a blank tail after an empty part, or with nothing before it, is refused.
    const char* rows[] = { "   ", "A=1;; ", "; " };
    for (const char* text : rows)
    {
        SCOPED_TRACE(text);
        SettingsMap settings;
        SettingsMap raw;
        ExpectInvalidConnStr([&] { ConnectionSettingParser::ParseConnectionString(ConnText(text), settings, raw); });
    }
    // A default-constructed string is not the same as an empty one: "" parses to empty maps in the
    // table above, this one is refused.
    SettingsMap settings;
    SettingsMap raw;
    ExpectInvalidConnStr(
        [&] { ConnectionSettingParser::ParseConnectionString(vireo_wstring(), settings, raw); });
    // What came before the fault stays.
    EXPECT_THROW(ConnectionSettingParser::ParseConnectionString(ConnText("A=1;B={x"), settings, raw),
                 ErrorException);
    // The maps are filled as the parts are read, so after an exception a caller may find settings
    // in them and must not take that for success.
    EXPECT_EQ((PlainSettings{ { "A", "1" } }), ToPlainSettings(settings));
}

// A malformed part is refused and named by its number and by the keys the
// driver knows, never by its text: it may be the rest of a secret whose ";"
// or "}" was not written as the grammar wants. Nothing is read into the next
// key.
TEST(ConnectionStringParse, ARefusalNamesThePartByItsPlaceAndKnownKeysOnly)
{
    const ConnectionSettingParser::KnownKeyTest isKnown = [](const vireo_wstring& in_key) {
        for (const char* key : { "PWD", "UID", "ProxyPWD", "AwsRegion", "A", "LogPath" })
        {
            if (in_key.IsEqual(ConnText(key), false))
            {
                return true;
            }
        }
        return false;
    };
    // Parts are counted from 1, and empty ones are not counted: in ";;A=1;;b c" the part "b c" is
    // number 2. A ";" inside braces splits nothing, so in "A={x;y};B;C=1" the part "B" is number 2
    // as well.
    const struct
    {
        const char* m_text;
        const char* m_key;
        // The part's number, then a key if one may be named. For a part that is no pair this is
        // the key of the part before it, and only if known: in "PWD=Qz7;Kq9=Vv3;Ww5" the third
        // part follows "Kq9", which is unknown, so the number stands alone. A first part that is
        // no pair has nothing before it and gets no parameters.
        std::vector<std::string> m_params;
    } rows[] = {
        { "A", "ConnStrFirstPartNotAPair", {} },
        { " ret;B=1", "ConnStrFirstPartNotAPair", {} },
        { "PWD=sec;ret;AwsRegion=us-east-1;", "ConnStrPartAfterKeyNotAPair", { "2", "PWD" } },
        { "UID=u;PWD=sec;ret", "ConnStrPartAfterKeyNotAPair", { "3", "PWD" } },
        { "UID=u;PWD=sec;ret ; ", "ConnStrPartAfterKeyNotAPair", { "3", "PWD" } },
        { "A={x;y};B;C=1", "ConnStrPartAfterKeyNotAPair", { "2", "A" } },
        { ";;A=1;;b c", "ConnStrPartAfterKeyNotAPair", { "2", "A" } },
        // The tail of a secret that reads as a pair names no key.
        { "PWD=Qz7;Kq9=Vv3;Ww5", "ConnStrPartNotAPair", { "3" } },
        { "ProxyPWD=Qz7;Kq9=Vv3;Ww5;AwsRegion=x", "ConnStrPartNotAPair", { "3" } },
        { "UID=u;=x", "ConnStrPartWithoutKey", { "2" } },
        { "=1", "ConnStrPartWithoutKey", { "1" } },
        { " = x", "ConnStrPartWithoutKey", { "1" } },
        // A brace in a key: a key cannot hold one, whatever it is.
        { "UID=u;{Schema}=x", "ConnStrKeyHoldsBrace", { "2" } },
        { "Qz7}=Kq9", "ConnStrKeyHoldsBrace", { "1" } },
        { "UID=u; Kq9{Vv3 =x;AwsRegion=x", "ConnStrKeyHoldsBrace", { "2" } },
        // A "}" not doubled ends the braced value early.
        { "PWD={Qz7}Kq9=Vv3}", "ConnStrTextAfterBraceInValueOf", { "1", "PWD" } },
        { "UID=u;ProxyPWD={Qz7} Kq9=Vv3};AwsRegion=x", "ConnStrTextAfterBraceInValueOf", { "2", "ProxyPWD" } },
        { "UID=u;Qz7={Kq9}Vv3", "ConnStrTextAfterBrace", { "2" } },
        { "A={abc", "ConnStrBraceNotClosedInValueOf", { "1", "A" } },
        { "A={a}}", "ConnStrBraceNotClosedInValueOf", { "1", "A" } },
        { "UID=u;Qz7={Kq9;Vv3", "ConnStrBraceNotClosed", { "2" } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_text);
        SettingsMap settings;
        SettingsMap raw;
        try
        {
            ConnectionSettingParser::ParseConnectionString(ConnText(row.m_text), settings, raw, isKnown);
            ADD_FAILURE() << "accepted";
        }
        catch (const ErrorException& e)
        {
            EXPECT_EQ(row.m_key, e.GetMessageKeyOrText().GetAsUTF8());
            EXPECT_EQ(DIAG_GENERAL_ERROR, e.GetStateKey());
            EXPECT_EQ(SUPPORT_ERROR, e.GetComponentId());
            std::vector<std::string> params;
            for (const vireo_wstring& param : e.GetMessageParams())
            {
                params.push_back(param.GetAsUTF8());
            }
            EXPECT_EQ(row.m_params, params);
            // Pieces of the values and stray parts in the rows. The whole rendered exception is
            // searched, so a leak through any of its text is found, not just one through the
            // parameters.
            for (const char* fragment : { "Qz7", "Kq9", "Vv3", "Ww5", "sec", "ret" })
            {
                EXPECT_EQ(std::string::npos, e.ToString().GetAsUTF8().find(fragment)) << e.ToString().GetAsUTF8();
            }
        }
        // A parser that looked only for the next "=" would read "ret;AwsRegion" as a key in
        // "PWD=sec;ret;AwsRegion=us-east-1;". No stored key may hold a ";".
        for (const auto& entry : settings)
        {
            EXPECT_EQ(std::string::npos, entry.first.GetAsUTF8().find(';')) << entry.first.GetAsUTF8();
        }
    }
    // Without a test of known keys no key is named.
    SettingsMap settings;
    SettingsMap raw;
    try
    {
        // With the test for known keys this shape of string names PWD; without one the parser
        // cannot tell a key from a piece of a secret and gives only the number.
        ConnectionSettingParser::ParseConnectionString(ConnText("PWD=sec;ret"), settings, raw);
        ADD_FAILURE() << "accepted";
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ("ConnStrPartNotAPair", e.GetMessageKeyOrText().GetAsUTF8());
        EXPECT_EQ(std::vector<vireo_wstring>{ ConnText("2") }, e.GetMessageParams());
    }
    // A braced value keeps its ";".
    settings.clear();
    // What precedes a fault stays in the maps, so the refused parse may have left PWD behind; both
    // are emptied before they are used again.
    raw.clear();
    ConnectionSettingParser::ParseConnectionString(ConnText("PWD={sec;ret};AwsRegion=us-east-1"), settings, raw);
    EXPECT_EQ((PlainSettings{ { "AwsRegion", "us-east-1" }, { "PWD", "sec;ret" } }), ToPlainSettings(settings));
}

// A NUL inside the text (a length given with the string) is refused where it
// stands, never taken for the end of the string, which dropped the rest
// without a word.
TEST(ConnectionStringParse, ANulIsRefusedWhereverItStands)
{
    const ConnectionSettingParser::KnownKeyTest isKnown = [](const vireo_wstring& in_key) {
        return in_key.IsEqual(ConnText("PWD"), false) || in_key.IsEqual(ConnText("AwsRegion"), false);
    };
    const struct
    {
        // Made with an explicit length, since a literal alone would end at the NUL. "PWD=exam" is
        // 8 characters, the NUL 1, "ple" 3, ";" 1 and "AwsRegion=x" 11, which gives 24. A wrong
        // count would cut the row or read past the literal.
        std::string m_text;
        const char* m_key;
        // The key is named only when it is known and the NUL is in its value. A NUL in a key, in
        // an unknown key's value or standing alone gives just the number, and a part that is
        // nothing but a NUL still counts as one.
        std::vector<std::string> m_params;
    } rows[] = {
        { std::string("PWD=exam\0ple;AwsRegion=x", 24), "ConnStrHoldsNulInValueOf", { "1", "PWD" } },
        { std::string("PWD={exam\0ple};AwsRegion=x", 26), "ConnStrHoldsNulInValueOf", { "1", "PWD" } },
        { std::string("AwsRegion=x;Qz\0=1", 18), "ConnStrHoldsNul", { "2" } },
        { std::string("AwsRegion=x;Qz7=a\0b", 20), "ConnStrHoldsNul", { "2" } },
        { std::string("AwsRegion=x;\0", 13), "ConnStrHoldsNul", { "2" } },
        { std::string("\0", 1), "ConnStrHoldsNul", { "1" } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_key);
        const vireo_wstring text = vireo_wstring::CreateFromUTF8(row.m_text);
        // Guards the test itself: if the conversion stopped at the NUL, the parser would never see
        // it. The texts are ASCII, so bytes and string units agree in number.
        ASSERT_EQ(static_cast<vireo_int32>(row.m_text.size()), text.GetLength()) << "the NUL is in the string";
        SettingsMap settings;
        SettingsMap raw;
        try
        {
            ConnectionSettingParser::ParseConnectionString(text, settings, raw, isKnown);
            ADD_FAILURE() << "accepted";
        }
        catch (const ErrorException& e)
        {
            EXPECT_EQ(row.m_key, e.GetMessageKeyOrText().GetAsUTF8());
            std::vector<std::string> params;
            for (const vireo_wstring& param : e.GetMessageParams())
            {
                params.push_back(param.GetAsUTF8());
            }
            EXPECT_EQ(row.m_params, params);
            // "ple" is what follows the NUL inside the secret value; it must not turn up in the
            // message.
            EXPECT_EQ(std::string::npos, e.ToString().GetAsUTF8().find("ple")) << e.ToString().GetAsUTF8();
        }
    }
}

// A value the driver writes into a request's head may hold no control
// character: a CR or LF there wrote lines of the value's making into every
// request. Refused with 08001 naming the key, its part and the character;
// other keys' values, and occurrences after the first of a key (which are
// not used), are kept as they are.
TEST(ConnectionStringParse, AControlCharacterInARequestHeadValueIsRefused)
{
    // Every key counts as known, so the key is always named and the outcome depends on the request
    // head test alone.
    const ConnectionSettingParser::KnownKeyTest isKnown = [](const vireo_wstring&) { return true; };
    const ConnectionSettingParser::RequestHeadKeyTest isHead = [](const vireo_wstring& in_key) {
        return in_key.IsEqual(ConnText("SessionToken"), false);
    };
    const auto parse = [&](const std::string& in_text, SettingsMap& out_settings) {
        SettingsMap raw;
        ConnectionSettingParser::ParseConnectionString(ConnText(in_text), out_settings, raw, isKnown, isHead);
    };
    // Flattens a refusal into one line, the message key and then its parameters, such as
    // "ConnStrHoldsControlInValueOf 2 SessionToken U+000A". The last return builds a std::string
    // because the returns of a lambda without a declared type must agree. The state is checked on
    // the way, for every refusal seen here.
    const auto refusal = [&](const std::string& in_text) {
        SettingsMap settings;
        try
        {
            parse(in_text, settings);
        }
        catch (const ErrorException& e)
        {
            EXPECT_EQ(DIAG_CLIENT_CANT_CONNECT, e.GetStateKey());
            std::string text = e.GetMessageKeyOrText().GetAsUTF8();
            for (const vireo_wstring& param : e.GetMessageParams())
            {
                text += " " + param.GetAsUTF8();
            }
            return text;
        }
        return std::string("accepted");
    };
    // Every ASCII character in a value, plain and braced, against the C
    // library's own class of control characters.
    for (int code = 1; code < 0x80; ++code)
    {
        const char byte = static_cast<char>(code);
        // The size counts the terminator: 6 characters and 1 make 7, enough for four hex digits.
        char name[sizeof("U+0000")] = {};
        std::snprintf(name, sizeof(name), "U+%04X", static_cast<unsigned int>(code));
        SCOPED_TRACE(name);
        // In the C locale the control characters are 1 to 31 and 127. So code 9 must be refused as
        // "U+0009", while code 65, an "A", must be accepted.
        const std::string expected =
            std::iscntrl(code) ? "ConnStrHoldsControlInValueOf 2 SessionToken " + std::string(name) : "accepted";
        // Inside braces a single "}" would end the value, so it is doubled; the other characters
        // stand for themselves.
        const std::string braced = ('}' == byte) ? std::string("}}") : std::string(1, byte);
        EXPECT_EQ(expected, refusal("AwsRegion=x;SessionToken={tok" + braced + "en};UID=u"));
        // Unbraced, a ";" would end the value and leave "en" as a part that is no pair. The two
        // braces are left to the braced form.
        if ((';' != byte) && ('{' != byte) && ('}' != byte))
        {
            EXPECT_EQ(expected, refusal("AwsRegion=x;SessionToken=tok" + std::string(1, byte) + "en;UID=u"));
        }
    }
    // The forms of the injection that was written into every request.
    EXPECT_EQ("ConnStrHoldsControlInValueOf 1 SessionToken U+000D",
              refusal("SessionToken=tok\r\nX-Injected-Token: 1;AwsRegion=x"));
    EXPECT_EQ("ConnStrHoldsControlInValueOf 1 SessionToken U+000A",
              refusal("SessionToken=tok\nHost: evil;AwsRegion=x"));
    // Braces do not exempt a value. Of several control characters the first is the one named, here
    // the CR and not the LF after it.
    EXPECT_EQ("ConnStrHoldsControlInValueOf 1 SessionToken U+000D",
              refusal("SessionToken={tok\r\nContent-Length: 0\r\n\r\nGET /smuggled HTTP/1.1};AwsRegion=x"));
    // A line break at the value's end, before the ";" or the string's end,
    // stays in the value.
    EXPECT_EQ("ConnStrHoldsControlInValueOf 1 SessionToken U+000D", refusal("SessionToken=tok\r\n;AwsRegion=x"));
    // No ";" follows, so the value runs to the end of the string. Dropping the line break as
    // trailing white space would let this pass unnoticed.
    EXPECT_EQ("ConnStrHoldsControlInValueOf 2 SessionToken U+000A", refusal("AwsRegion=x;SessionToken=tok\n"));

    SettingsMap settings;
    // White space before a value is no part of it; other keys, later
    // occurrences and characters beyond ASCII are kept.
    parse("SessionToken=\r\n\ttok\u00e9n;Schema=a\r\nb;sessiontoken=x\ny", settings);
    // Schema keeps its line break because it is not a request head key. The second "sessiontoken"
    // holds one too, but it is not used, so it neither fails the parse nor replaces the first
    // value.
    EXPECT_EQ((PlainSettings{ { "Schema", "a\r\nb" }, { "SessionToken", "tok\u00e9n" } }), ToPlainSettings(settings));
}

// A value from elsewhere than the connection string is refused alike,
// without a part.
TEST(ConnectionStringParse, ARequestHeadValueFromElsewhereIsRefusedWithoutAPart)
{
    // Must return without throwing: bytes beyond ASCII are not control characters. The 0 stands
    // for "no part", and the refusal below accordingly has its own message key and just two
    // parameters, the setting and the character.
    ConnectionSettingParser::CheckRequestHeadValue(ConnText("UID"), "AKID\u00e9", 0);
    try
    {
        ConnectionSettingParser::CheckRequestHeadValue(ConnText("UID"), "AKID\x7f", 0);
        ADD_FAILURE() << "accepted";
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ(DIAG_CLIENT_CANT_CONNECT, e.GetStateKey());
        EXPECT_EQ("SettingHoldsControl", e.GetMessageKeyOrText().GetAsUTF8());
        EXPECT_EQ((std::vector<vireo_wstring>{ ConnText("UID"), ConnText("U+007F") }), e.GetMessageParams());
    }
}

TEST(ConnectionStringParse, LongKeysAndValuesAreKeptWhole)
{
    // 70000 does not fit in 16 bits, so a length kept in such a field would come back as 4464 and
    // the comparison would fail.
    const std::string key(70000, 'K');
    const std::string value(70000, 'v');
    SettingsMap settings;
    SettingsMap raw;
    ConnectionSettingParser::ParseConnectionString(ConnText(key + "={" + value + "}"), settings, raw);
    EXPECT_EQ((PlainSettings{ { key, value } }), ToPlainSettings(settings));
    EXPECT_EQ((PlainSettings{ { key, "{" + value + "}" } }), ToPlainSettings(raw));
}

TEST(ConnectionStringBuild, LeadingEntryAndFormatting)
{
    // The flag picks the entry that is written first: DSN when false, the driver when true, found
    // here under its lower-case spelling. The rest follow in key order, and each entry ends with
    // ";", the last one too.
    EXPECT_EQ("DSN=d;PWD=p;UID=u;",
              ConnectionSettingParser::BuildConnectionString(
                  FromPlainSettings({ { "UID", "u" }, { "DSN", "d" }, { "PWD", "p" } }), false)
                  .GetAsUTF8());
    EXPECT_EQ("driver={x;y};DSN=d;",
              ConnectionSettingParser::BuildConnectionString(
                  FromPlainSettings({ { "DSN", "d" }, { "driver", "x;y" } }), true)
                  .GetAsUTF8());
    // With no entries there is nothing to put first, which is not an error: the result is an empty
    // string.
    EXPECT_EQ("", ConnectionSettingParser::BuildConnectionString(SettingsMap(), true).GetAsUTF8());

    // A key cannot be quoted as a value can, so one that the parser would split or misread is
    // refused instead of written. An empty key is refused as well.
    for (const char* key : { "A=B", "A;B", "{A", "A}", "" })
    {
        SCOPED_TRACE(key);
        ExpectInvalidConnStr([&] {
            ConnectionSettingParser::BuildConnectionString(FromPlainSettings({ { key, "v" } }), true);
        });
    }
}

TEST(ConnectionStringBuild, FormatAttrValue)
{
    // Quoting mirrors what the parser drops. A leading blank needs braces because the parser skips
    // it, a trailing one does not because the parser keeps it. Inside the braces only "}" is
    // doubled, so "a}b" becomes "{a}}b}" and "a{b" becomes "{a{b}". An empty value stays unquoted.
    const struct
    {
        const char* m_value;
        const char* m_formatted;
    } rows[] = {
        { "a}b", "{a}}b}" }, { "}", "{}}}" }, { "abc", "abc" }, { "", "" },  { "x;y", "{x;y}" },
        { " x", "{ x}" },    { "x ", "x " },  { "a{b", "{a{b}" }, { "@", "{@}" }, { "a b", "a b" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_value);
        EXPECT_EQ(row.m_formatted,
                  ConnectionSettingParser::FormatAttrValue(ConnText(row.m_value)).GetAsUTF8());
    }
    // One character at a time, to show that each of them alone calls for braces. Only the opening
    // brace is checked here.
    for (char special : std::string("!()*,;=?@[]{}"))
    {
        SCOPED_TRACE(special);
        EXPECT_EQ('{', ConnectionSettingParser::FormatAttrValue(ConnText(std::string(1, special)))
                           .GetAsUTF8()[0]);
    }
}

TEST(ConnectionStringBuild, ParseOfBuildGivesEveryValueBack)
{
    const std::string alphabet = ";}{=, ab\t";
    // The seed is fixed and the numbers are reduced with %, not through a library distribution
    // whose results may differ between platforms, so a failing round can be repeated.
    std::mt19937 random(20261217);
    for (int round = 0; round < 500; ++round)
    {
        std::string value;
        const int length = static_cast<int>(random() % 8);
        for (int i = 0; i < length; ++i)
        {
            value.push_back(alphabet[random() % alphabet.size()]);
        }
        SCOPED_TRACE("'" + value + "'");
        // DSN is written first, which puts the random value last, as in "DSN=d;K=...;". The whole
        // map is compared afterwards, so a value that spills over into another key fails too.
        const PlainSettings plain = { { "K", value }, { "DSN", "d" } };
        SettingsMap settings;
        SettingsMap raw;
        ConnectionSettingParser::ParseConnectionString(
            ConnectionSettingParser::BuildConnectionString(FromPlainSettings(plain), false), settings, raw);
        EXPECT_EQ(plain, ToPlainSettings(settings));
    }
}

TEST(ConnectionStringBuild, AValueCannotInjectAKey)
{
    SettingsMap settings;
    SettingsMap raw;
    ConnectionSettingParser::ParseConnectionString(ConnText("UID={a;OtherKey=x}"), settings, raw);
    // The decoded value is "a;OtherKey=x" and the builder must put the braces back. Written bare,
    // it would parse as UID with "a" and a second setting OtherKey.
    const vireo_wstring rebuilt = ConnectionSettingParser::BuildConnectionString(settings, false);
    SettingsMap again;
    ConnectionSettingParser::ParseConnectionString(rebuilt, again, raw);
    EXPECT_EQ((PlainSettings{ { "UID", "a;OtherKey=x" } }), ToPlainSettings(again));
}

TEST(BrowseConnect, ParseOfTheExampleString)
{
    RequestMap settings;
    ConnectionSettingParser::ParseConnectionString(ConnText("*UID:User Name=?;PWD={a,b};PORT=443"),
                                                   settings);
    // The browse form of an entry is an optional "*", the key, an optional ":" with a label, then
    // "=" and the values. Neither the mark nor the label is part of the key, and "uid" must find
    // the entry written as "UID".
    ASSERT_EQ(3u, settings.size());
    const ConnectionSetting& uid = settings[ConnText("uid")];
    EXPECT_TRUE(uid.IsOptional());
    vireo_wstring label;
    uid.GetLabel(label);
    EXPECT_EQ("User Name", label.GetAsUTF8());
    ASSERT_EQ(1u, uid.GetValues().size());
    EXPECT_EQ("?", SettingValueText(uid, 0));

    const ConnectionSetting& pwd = settings[ConnText("PWD")];
    EXPECT_TRUE(pwd.IsRequired());
    // In this dialect braces hold a list split at commas, so "{a,b}" gives two values. The plain
    // dialect would keep "a,b" as one.
    ASSERT_EQ(2u, pwd.GetValues().size());
    EXPECT_EQ("a", SettingValueText(pwd, 0));
    EXPECT_EQ("b", SettingValueText(pwd, 1));
    // label still holds "User Name" from above, so the getter has to overwrite it with null for a
    // setting that has none.
    pwd.GetLabel(label);
    EXPECT_TRUE(label.IsNull());

    const ConnectionSetting& port = settings[ConnText("PORT")];
    // A plain value, neither "?" nor a braced list, makes the entry neither required nor optional
    // but already processed.
    EXPECT_TRUE(port.IsProcessed());
    EXPECT_EQ("443", SettingValueText(port, 0));

    std::vector<std::string> keys;
    for (const auto& entry : settings)
    {
        keys.push_back(entry.first.GetAsUTF8());
    }
    // The settings come out in key order, not in the order written, and the lookups above must
    // have added no entry.
    EXPECT_EQ((std::vector<std::string>{ "PORT", "PWD", "UID" }), keys);
}

TEST(BrowseConnect, InvalidStrings)
{
    // A repeated key is an error here, unlike in the plain dialect, where the first one wins; the
    // "*" and the label do not make "*uid:x" a different key. In "{{x}" the one "}" closes the
    // inner brace and leaves the list open.
    for (const char* text : { "A=1;a=2", "UID=?;*uid:x=?", "A={{x}" })
    {
        SCOPED_TRACE(text);
        RequestMap settings;
        ExpectInvalidConnStr([&] { ConnectionSettingParser::ParseConnectionString(ConnText(text), settings); });
    }
    RequestMap settings;
    ExpectInvalidConnStr([&] { ConnectionSettingParser::ParseConnectionString(vireo_wstring(), settings); });
}

TEST(BrowseConnect, BuildWritesStatusLabelAndValues)
{
    RequestMap settings;
    ConnectionSetting uid(CONN_SETTING_OPTIONAL);
    uid.SetLabel(ConnText("User Name"));
    uid.InsertValue(Variant(L"?"));
    settings[ConnText("UID")] = uid;
    ConnectionSetting mode(CONN_SETTING_REQUIRED);
    mode.InsertValue(Variant(L"a"));
    mode.InsertValue(Variant(L"b"));
    settings[ConnText("MODE")] = mode;
    // A setting without values is written as "{}", so that its key still appears in the string.
    settings[ConnText("EMPTY")] = ConnectionSetting(CONN_SETTING_REQUIRED);
    EXPECT_EQ("EMPTY={};MODE={a,b};*UID:User Name=?;",
              ConnectionSettingParser::BuildConnectionString(settings).GetAsUTF8());

    // ":" joins the characters refused in a key, because here it would start a label. The setting
    // itself is the valid one from above, so the key must be what is refused.
    for (const char* key : { "A:B", "A=B", "A;B", "A{", "A}", "" })
    {
        SCOPED_TRACE(key);
        RequestMap bad;
        bad[ConnText(key)] = uid;
        ExpectInvalidConnStr([&] { ConnectionSettingParser::BuildConnectionString(bad); });
    }
    RequestMap badLabel;
    ConnectionSetting labelled;
    // The "=" would end the key and label early, so a label is checked as a key is.
    labelled.SetLabel(ConnText("a=b"));
    badLabel[ConnText("K")] = labelled;
    ExpectInvalidConnStr([&] { ConnectionSettingParser::BuildConnectionString(badLabel); });
}

TEST(BrowseConnect, ListsRoundTrip)
{
    // The values are made of the list's own marks: braces, commas and semicolons. Two empty values
    // must stay two, and an empty list must not turn into a list with one empty value.
    const std::vector<std::vector<std::string>> lists = {
        { "a}b", "c,d" }, { "{x", ";y" }, { "}", "," }, { "", "" }, { "p;q" }, { "{z}" },
        { "a,b" },        { "plain" },    {},           { "?" },    { "a}}b", "{{", "}}," },
    };
    for (const auto& list : lists)
    {
        // Brackets around the values keep the trace readable, for example "[a}b][c,d]", where a
        // bare join would hide empty values and where one ends.
        std::string name;
        for (const auto& value : list)
        {
            name += "[" + value + "]";
        }
        SCOPED_TRACE(name);
        ConnectionSetting setting(CONN_SETTING_REQUIRED);
        for (const auto& value : list)
        {
            setting.InsertValue(Variant(ConnText(value)));
        }
        RequestMap settings;
        settings[ConnText("KEY")] = setting;
        // Sorts after KEY, so a list that is closed at the wrong place runs into this entry; the
        // count and the status checked below would then be off.
        settings[ConnText("NEXT")] = ConnectionSetting(CONN_SETTING_OPTIONAL);
        RequestMap parsed;
        ConnectionSettingParser::ParseConnectionString(
            ConnectionSettingParser::BuildConnectionString(settings), parsed);
        ASSERT_EQ(2u, parsed.size());
        std::vector<std::string> values;
        for (const auto& value : parsed[ConnText("KEY")].GetValues())
        {
            values.push_back(value.GetStringValue());
        }
        // Compares number, order and text of the values at once.
        EXPECT_EQ(list, values);
        EXPECT_TRUE(parsed[ConnText("NEXT")].IsOptional());
    }
}
