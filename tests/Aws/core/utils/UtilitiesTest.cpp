/*
 * Exercises the small helpers under Aws::Utils, mostly at their edges: JSON and XML reading,
 * Base64, string handling, UUIDs and Outcome. A common thread is that bad or missing input yields
 * an empty, zero or null value instead of an exception, so the tests compare against those values
 * and, for parsers, also look at the success flag and message. Apart from the UUID test, which
 * shares a set between threads, each test works on its own local data.
 */
#include <aws/core/utils/HashingUtils.h>
#include <aws/core/utils/Outcome.h>
#include <aws/core/utils/StringUtils.h>
#include <aws/core/utils/UUID.h>
#include <aws/core/utils/base64/Base64.h>
#include <aws/core/utils/json/JsonSerializer.h>
#include <aws/core/utils/xml/XmlSerializer.h>

#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <regex>
#include <set>
#include <thread>

namespace
{
    using namespace Aws::Utils;
    using Json::JsonValue;
    using Json::JsonView;

    TEST(AwsJson, ParseErrorsCarryTheOffset)
    {
        // Offsets count from zero and point at the first character that cannot be accepted. In
        // {"a":1,} that is the closing brace at 7, not the comma at 6; in {"a":01} it is the 1
        // after the leading zero.
        const char* bad[][2] = {{"{\"a\":1,}", "offset 7"}, {"[1 2]", "offset 3"}, {"", "offset 0"},
                                {"{\"a\":01}", "offset 6"}, {"{'a':1}", "offset 1"}};
        for (const auto& c : bad)
        {
            SCOPED_TRACE(c[0]);
            const JsonValue value{Aws::String(c[0])};
            EXPECT_FALSE(value.WasParseSuccessful());
            EXPECT_NE(std::string::npos, value.GetErrorMessage().find(c[1])) << value.GetErrorMessage();
            // A failed parse still gives a view that can be read; it is null and holds no partly
            // built content.
            EXPECT_TRUE(value.View().IsNull());
        }
    }

    TEST(AwsJson, LimitsNulAndWrongKindsReadSafely)
    {
        const Aws::String text = "{\"max\":9223372036854775807,\"min\":-9223372036854775808,"
                                 "\"big\":9223372036854775808,\"nul\":\"a\\u0000b\",\"k\\u0000y\":true,"
                                 "\"list\":[1,\"two\",null],\"obj\":{\"x\":1.5}}";
        const JsonValue value(text);
        ASSERT_TRUE(value.WasParseSuccessful()) << value.GetErrorMessage();
        const JsonView view = value.View();
        EXPECT_EQ(INT64_MAX, view.GetInt64("max"));
        EXPECT_EQ(INT64_MIN, view.GetInt64("min"));
        // A number that does not fit reads as 0 and is not clamped to the nearest limit; the same
        // goes for "max" when read as a plain integer.
        EXPECT_EQ(0, view.GetInt64("big"));
        EXPECT_EQ(0, view.GetInteger("max"));
        // The explicit length is needed, because building the string from the literal alone would
        // stop at the NUL.
        EXPECT_EQ(std::string("a\0b", 3), view.GetString("nul"));
        EXPECT_TRUE(view.GetBool(std::string("k\0y", 3)));
        // Keys are compared at full length. Were the stored key cut at its NUL, it would become
        // "k" and this would be true.
        EXPECT_FALSE(view.GetBool("k"));
        EXPECT_EQ("", view.GetString("max"));
        EXPECT_EQ(0, view.GetInteger("nul"));
        EXPECT_EQ(1.5, view.GetObject("obj").GetDouble("x"));
        EXPECT_TRUE(view.GetObject("missing").IsNull());
        // A missing object gives a null view that can itself be read, so lookups can be chained
        // without testing each level.
        EXPECT_EQ("", view.GetObject("missing").GetString("x"));
        const auto list = view.GetArray("list");
        ASSERT_EQ(3U, list.GetLength());
        EXPECT_EQ(1, list[0].AsInteger());
        EXPECT_EQ("two", list[1].AsString());
        EXPECT_TRUE(list[2].IsNull());
        EXPECT_FALSE(view.ValueExists("missing"));
        EXPECT_EQ(0U, view.GetArray("obj").GetLength());
    }

    TEST(AwsJson, BuildCopyAndWriteRoundTrip)
    {
        JsonValue inner;
        inner.WithString("s", std::string("x\0y", 3)).WithBool("b", true);
        JsonValue outer;
        outer.WithObject("inner", inner)
            .WithInt64("n", INT64_MIN)
            .WithInteger("i", -7)
            .WithDouble("d", 0.25)
            .WithArray("names", Array<Aws::String>{"a", "b"})
            .WithArray("objects", Array<JsonValue>{inner});
        // The copy has to be independent: the changes to inner and outer that follow must not show
        // up in it, neither in "i" nor in the nested "s".
        JsonValue copy = outer;
        inner.WithString("s", "changed");
        outer.WithInteger("i", 1);
        EXPECT_EQ(-7, copy.View().GetInteger("i"));
        const Aws::String readable = copy.View().WriteReadable();
        EXPECT_NE(std::string::npos, readable.find('\n'));
        const JsonValue again(readable);
        ASSERT_TRUE(again.WasParseSuccessful());
        // The compact form drops the layout added by WriteReadable, so equal strings here mean
        // that content and order survived the round trip.
        EXPECT_EQ(copy.View().WriteCompact(), again.View().WriteCompact());
        EXPECT_EQ(std::string("x\0y", 3), again.View().GetObject("inner").GetString("s"));
        EXPECT_EQ(INT64_MIN, again.View().GetInt64("n"));
        EXPECT_EQ("b", again.View().GetArray("names")[1].AsString());
    }

    TEST(AwsXml, NamesEntitiesAndErrors)
    {
        const auto doc = Xml::XmlDocument::CreateFromXmlString(
            "<saml2p:Response xmlns:saml2p=\"urn:p\" ID=\"r&amp;1\"><saml2:Attribute Name=\"Role\">"
            "<saml2:AttributeValue>a &lt;b&gt; <![CDATA[<c>]]></saml2:AttributeValue>"
            "<other/><saml2:AttributeValue>two</saml2:AttributeValue></saml2:Attribute></saml2p:Response>");
        ASSERT_TRUE(doc.WasParseSuccessful()) << doc.GetErrorMessage();
        const auto root = doc.GetRootElement();
        // Names are matched with their prefix as written. The saml2 prefix is used without being
        // declared, and the document still has to parse.
        EXPECT_EQ("saml2p:Response", root.GetName());
        EXPECT_EQ("r&1", root.GetAttributeValue("ID"));
        EXPECT_EQ("", root.GetAttributeValue("Missing"));
        const auto attribute = root.FirstChild("saml2:Attribute");
        EXPECT_TRUE(attribute.HasChildren());
        const auto first = attribute.FirstChild();
        // Decoded entities and the CDATA section are joined into one text, "a <b> " followed by
        // "<c>", and neither counts as a child below.
        EXPECT_EQ("a <b> <c>", first.GetText());
        EXPECT_FALSE(first.HasChildren());
        EXPECT_EQ("other", first.NextNode().GetName());
        // Asking by name skips the <other/> element in between, which the call without a name
        // returns.
        EXPECT_EQ("two", first.NextNode("saml2:AttributeValue").GetText());
        EXPECT_TRUE(first.NextNode("saml2:AttributeValue").NextNode().IsNull());
        EXPECT_TRUE(root.FirstChild("absent").IsNull());

        const char* malformed[] = {"<a><b></a>", "", "<a>&undefined;</a>", "<a/><b/>"};
        for (const char* text : malformed)
        {
            SCOPED_TRACE(text);
            const auto broken = Xml::XmlDocument::CreateFromXmlString(text);
            EXPECT_FALSE(broken.WasParseSuccessful());
            EXPECT_NE(std::string::npos, broken.GetErrorMessage().find("line 1")) << broken.GetErrorMessage();
            EXPECT_TRUE(broken.GetRootElement().IsNull());
        }
    }

    TEST(AwsXml, EntityExpansionAndExternalEntitiesAreRefused)
    {
        std::string laughs = "<?xml version=\"1.0\"?><!DOCTYPE l [<!ENTITY l0 \"ha\">";
        // Each entity stands for ten of the one before, so l11 would expand to 10^11 copies of
        // "ha", about 200 GB, from a text of well under a kilobyte or so.
        for (int i = 1; i < 12; ++i)
        {
            laughs += "<!ENTITY l" + std::to_string(i) + " \"";
            for (int j = 0; j < 10; ++j) laughs += "&l" + std::to_string(i - 1) + ";";
            laughs += "\">";
        }
        laughs += "]><l>&l11;</l>";
        const auto bomb = Xml::XmlDocument::CreateFromXmlString(laughs);
        EXPECT_FALSE(bomb.WasParseSuccessful());
        EXPECT_TRUE(bomb.GetRootElement().IsNull());

        const auto external = Xml::XmlDocument::CreateFromXmlString(
            "<!DOCTYPE a [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><a>&x;</a>");
        // Either outcome is accepted, refusing the document or dropping the reference, as long as
        // no file content ends up in the text.
        if (external.WasParseSuccessful())
        {
            EXPECT_EQ("", external.GetRootElement().GetText());
        }
    }

    TEST(AwsBase64, PaddingWhiteSpaceAndRefusals)
    {
        Base64::Base64 codec;
        const char* encodeCases[][2] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}};
        for (const auto& c : encodeCases)
        {
            SCOPED_TRACE(c[0]);
            const ByteBuffer bytes(reinterpret_cast<const unsigned char*>(c[0]), std::strlen(c[0]));
            EXPECT_EQ(c[1], codec.Encode(bytes));
            EXPECT_EQ(bytes, codec.Decode(c[1]));
        }
        // Chosen so that the output holds a slash, which the URL variant of the alphabet would
        // write as an underscore.
        const ByteBuffer binary{0x00, 0xFF, 0xFB, 0x80};
        EXPECT_EQ("AP/7gA==", codec.Encode(binary));
        EXPECT_EQ(binary, codec.Decode(" AP/7\r\n\tgA== "));
        // A foreign character, too little or too much padding, and data after padding each void
        // the whole input: "Zg==Zg==" does not return its first group. An empty result therefore
        // looks the same as decoding "".
        for (const char* bad : {"QU!=", "Zg=", "Z===", "Zg==Zg==", "Zm9v=", "Z=g="})
        {
            SCOPED_TRACE(bad);
            EXPECT_EQ(0U, codec.Decode(bad).GetLength());
        }
    }

    TEST(AwsStringUtils, UrlEncodeDecodeSplitTrimAndNumbers)
    {
        EXPECT_EQ("a-_.~%20%2B%2F%3D%25%C3%A9", StringUtils::URLEncode("a-_.~ +/=%\xC3\xA9"));
        // Decoding turns a plus into a space, though the encoder writes spaces as %20. Hex digits
        // may be of either case, and an incomplete or invalid escape is kept as it stands.
        const char* decodeCases[][2] = {{"a+b", "a b"}, {"%2b%2B", "++"}, {"%zz%4", "%zz%4"}, {"%", "%"}, {"%C3%a9", "\xC3\xA9"}};
        for (const auto& c : decodeCases)
        {
            SCOPED_TRACE(c[0]);
            EXPECT_EQ(c[1], StringUtils::URLDecode(c[0]));
        }
        // Empty parts are dropped and do not use up the limit of two, so "=a=b" still gives a and
        // b. The last part takes the rest unsplit: "a=b=c" ends in "b=c".
        struct SplitCase
        {
            const char* text;
            std::vector<std::string> parts;
        } splits[] = {{"a=b", {"a", "b"}}, {"a==b", {"a", "b"}}, {"a=b=c", {"a", "b=c"}},
                      {"=a=b", {"a", "b"}}, {"a=", {"a"}}, {"=", {}}, {"", {}}};
        for (const auto& c : splits)
        {
            SCOPED_TRACE(c.text);
            EXPECT_EQ(c.parts, StringUtils::Split(c.text, '=', 2));
        }
        EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), StringUtils::Split(",a,,b,c,", ','));
        EXPECT_EQ("x y", StringUtils::Trim(" \t x y\r\n"));
        EXPECT_EQ("abc-1", StringUtils::ToLower("AbC-1"));
        EXPECT_EQ(INT64_MIN, StringUtils::ConvertToInt64("-9223372036854775808"));
        // The whole text has to be a decimal number in range; "12x" gives 0, not 12. Callers
        // cannot tell such a 0 from a real one.
        for (const char* bad : {"", "12x", "9223372036854775808", " 1", "0x10"})
        {
            SCOPED_TRACE(bad);
            EXPECT_EQ(0, StringUtils::ConvertToInt64(bad));
        }
        EXPECT_EQ(HashingUtils::HashString("GetQueryExecution"), HashingUtils::HashString("GetQueryExecution"));
        EXPECT_NE(HashingUtils::HashString("GetQueryExecution"), HashingUtils::HashString("GetQueryResults"));
    }

    TEST(AwsUuid, VersionFourFormatUniqueAcrossThreads)
    {
        // The fixed 4 is the version digit, and [89ab] holds the variant bits of a random UUID.
        const std::regex shape("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
        std::mutex lock;
        std::set<std::string> seen;
        std::vector<std::thread> threads;
        for (int t = 0; t < 8; ++t)
        {
            threads.emplace_back([&] {
                for (int i = 0; i < 200; ++i)
                {
                    const std::string id = UUID::PseudoRandomUUID();
                    // Taken after the id is made, so the generator itself runs in parallel; the
                    // lock covers the shared set.
                    std::lock_guard<std::mutex> guard(lock);
                    EXPECT_TRUE(std::regex_match(id, shape)) << id;
                    seen.insert(id);
                }
            });
        }
        // Joining first lets the set be read below without the lock, and keeps the captured locals
        // alive while threads use them.
        for (auto& thread : threads) thread.join();
        // 8 threads times 200 ids; a duplicate would be swallowed by the set and lower the count.
        EXPECT_EQ(1600U, seen.size());
    }

    TEST(AwsOutcome, DefaultIsUnsuccessful)
    {
        Outcome<std::string, int> none;
        EXPECT_FALSE(none.IsSuccess());
        // The argument's type decides the outcome: a string makes a success, an int a failure.
        Outcome<std::string, int> done(std::string("r"));
        EXPECT_TRUE(done.IsSuccess());
        EXPECT_EQ("r", done.GetResultWithOwnership());
        const Outcome<std::string, int> failed(7);
        EXPECT_FALSE(failed.IsSuccess());
        EXPECT_EQ(7, failed.GetError());
    }
}
