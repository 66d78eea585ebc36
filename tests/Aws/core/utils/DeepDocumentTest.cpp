// Answers nested deeper than any stack: the JSON and XML readers parse and
// free them without recursing once per level.

#include <aws/core/utils/json/JsonSerializer.h>
#include <aws/core/utils/xml/XmlSerializer.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
    constexpr std::size_t DEPTH = 400000;

    std::string Nested(const std::string& in_open, const std::string& in_inner, const std::string& in_close)
    {
        std::string text;
        text.reserve(DEPTH * (in_open.size() + in_close.size()) + in_inner.size());
        for (std::size_t i = 0; i < DEPTH; ++i)
        {
            text += in_open;
        }
        text += in_inner;
        for (std::size_t i = 0; i < DEPTH; ++i)
        {
            text += in_close;
        }
        return text;
    }

    TEST(AwsDeepDocument, JsonParsesAndFrees)
    {
        const Aws::Utils::Json::JsonValue arrays(Nested("[", "1", "]"));
        EXPECT_TRUE(arrays.WasParseSuccessful()) << arrays.GetErrorMessage();
        const Aws::Utils::Json::JsonValue objects("{\"k\":\"v\",\"a\":" + Nested("{\"a\":", "1", "}") + "}");
        ASSERT_TRUE(objects.WasParseSuccessful()) << objects.GetErrorMessage();
        EXPECT_EQ("v", objects.View().GetString("k"));
        // Unbalanced: an error, not a crash.
        EXPECT_FALSE(Aws::Utils::Json::JsonValue(Nested("[", "1", "]") + "]").WasParseSuccessful());
    }

    TEST(AwsDeepDocument, XmlParsesAndFrees)
    {
        const Aws::Utils::Xml::XmlDocument document =
            Aws::Utils::Xml::XmlDocument::CreateFromXmlString(Nested("<a>", "<b>x</b>", "</a>"));
        ASSERT_TRUE(document.WasParseSuccessful()) << document.GetErrorMessage();
        EXPECT_EQ("a", document.GetRootElement().GetName());
        // A document cut short is freed as far as it was built.
        EXPECT_FALSE(
            Aws::Utils::Xml::XmlDocument::CreateFromXmlString(Nested("<a>", "", "")).WasParseSuccessful());
    }
}
