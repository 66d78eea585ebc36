/*
 * Tests the message source as callers use it: finding the file for a locale, building the
 * prefixes, filling in parameters, and registering component IDs. Load fetches a text as it
 * stands, while LoadWith uses the overload that replaces placeholders. Each test writes its files
 * before the first lookup, because the source keeps what it has read until a setting or name
 * changes. Failed lookups give a fall-back text and code -1; a duplicate registration throws.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RUR/Messages/MessageTestHelpers.h"
#include "RUR/RURMessageSource.h"
#include "Support/SharedPtr.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;
using MessageTestHelpers::MessageFixture;

namespace
{
    // Just the opening tag; File adds the closing one. "Core" is the name shown when neither the
    // message nor the source gives another.
    const char* const CORE = "<Package ID=\"101\" DefaultComponent=\"Core\">";

    class RURMessageSourceTest : public MessageFixture
    {
    protected:
        RURMessageSourceTest() : m_source(new RURMessageSource(true))
        {
            m_source->RegisterMessages("TQMessages", 101);
        }

        std::string Load(const std::string& in_key, int* out_code = nullptr,
                         const std::string& in_locale = "en-US")
        {
            vireo_wstring text;
            vireo_int32 code = 0;
            // The overload without parameters, so placeholders stay in the text.
            m_source->LoadMessage(in_locale, vireo_wstring(in_key), 101, text, code);
            if (nullptr != out_code)
            {
                *out_code = code;
            }
            return text.GetAsUTF8();
        }

        std::string LoadWith(const std::string& in_key, const std::vector<std::string>& in_params)
        {
            // Converts each string to the library's own string type as the vector is built.
            std::vector<vireo_wstring> params(in_params.begin(), in_params.end());
            vireo_wstring text;
            vireo_int32 code = 0;
            m_source->LoadMessage("en-US", vireo_wstring(in_key), 101, params, text, code);
            return text.GetAsUTF8();
        }

        SharedPtr<RURMessageSource> m_source;
    };
}

// Both candidates exist and differ in code and text, so the answer tells which one was read.
TEST_F(RURMessageSourceTest, LocaleSubdirectoryWinsOverSuffixedFile)
{
    Write("en-US/TQMessages.xml",
          File(CORE, "<Error Key=\"K\" NativeErrorCode=\"3\">Bad value %1%</Error>\n"));
    Write("TQMessages_en-US.xml",
          File(CORE, "<Error Key=\"K\" NativeErrorCode=\"4\">other</Error>\n"));
    int code = 0;
    EXPECT_EQ("[Vireo][Core] (3) Bad value %1%", Load("K", &code));
    EXPECT_EQ(3, code);
    // This call takes no locale, yet it gives the code from the en-US file.
    EXPECT_EQ(3, m_source->GetNativeErrorCode(vireo_wstring("K"), 101));
}

TEST_F(RURMessageSourceTest, SuffixedFileIsTheSecondCandidate)
{
    Write("TQMessages_en-US.xml",
          File(CORE, "<Error Key=\"K\" NativeErrorCode=\"4\">\nline\n</Error>\n"
                     "<Error Key=\"E\" NativeErrorCode=\"5\"></Error>\n"
                     "<Error Key=\"C\" NativeErrorCode=\"6\" Component=\"Own\">x &amp; y</Error>\n"));
    // Line breaks around the text are kept, not trimmed.
    EXPECT_EQ("[Vireo][Core] (4) \nline\n", Load("K"));
    // A message without text still counts as found and keeps its prefix and the space after it.
    EXPECT_EQ("[Vireo][Core] (5) ", Load("E"));
    // The Component attribute of an Error wins over the package's DefaultComponent, and the entity
    // is decoded.
    EXPECT_EQ("[Vireo][Own] (6) x & y", Load("C"));
}

TEST_F(RURMessageSourceTest, RelativeAbsoluteAndChangedMessagePath)
{
    Write("msgs/en-US/TQMessages.xml",
          File(CORE, "<Error Key=\"K\" NativeErrorCode=\"1\">relative</Error>\n"));
    Write("abs/TQMessages_en-US.xml",
          File(CORE, "<Error Key=\"K\" NativeErrorCode=\"2\">absolute</Error>\n"));
    // A relative path is taken from the driver's directory, so this is "msgs" below the temporary
    // one.
    VireoSettingReader::SetSetting("ERRORMESSAGESPATH", "msgs");
    EXPECT_EQ("[Vireo][Core] (1) relative", Load("K"));
    // The listener drops the cached text and the readers.
    VireoSettingReader::SetSetting("ERRORMESSAGESPATH", m_dir.Path("abs"));
    EXPECT_EQ("[Vireo][Core] (2) absolute", Load("K"));
}

TEST_F(RURMessageSourceTest, VendorAndComponentPrefixes)
{
    Write("en-US/TQMessages.xml",
          File(CORE, "<Error Key=\"K\" NativeErrorCode=\"3\">text</Error>\n"));
    // A name set on the source replaces the file's "Core" for this component.
    m_source->SetComponentName(101, vireo_wstring("Named"));
    EXPECT_EQ("[Vireo][Named] (3) text", Load("K"));
    m_source->SetVendorName(vireo_wstring("Acme"));
    EXPECT_EQ("[Acme][Named] (3) text", Load("K")) << "re-read after the new vendor name";
    // Drops just the vendor bracket; the component name stays.
    m_source->SetVendorStringPrefixed(false);
    EXPECT_EQ("[Named] (3) text", Load("K"));
    // Component 2 supplies the name shown in fall-back texts, so "[RUR]" becomes "[Base]". No
    // vendor stands before it because the prefix is still switched off.
    m_source->SetComponentName(2, vireo_wstring("Base"));
    int code = 0;
    EXPECT_EQ("[Base] An error occurred while attempting to retrieve the error message for key "
              "'Z' and component ID 101: Message not found in file \"" +
                  m_dir.Path("en-US/TQMessages.xml") + "\"",
              Load("Z", &code));
    EXPECT_EQ(-1, code);
}

// Placeholders count from 1 but the warnings count from 0, so "%3%" is reported as index 2.
TEST_F(RURMessageSourceTest, PlaceholderSubstitution)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> params;
        const char* expected;
        std::vector<std::string> warnings;
    };
    // A percent sign that doesn't open a valid placeholder is kept, and the scan can start again
    // at the next one: in "%x%1%" the second sign opens "%1%", giving "%xP". "%0%" and the number
    // too large for an index stay as they are without a warning. A plus sign is accepted, so
    // "%+1%" gives P, but a leading space is not.
    const Case cases[] = {
        {"Query %1% failed: %2%", {"q1", "timeout"}, "Query q1 failed: timeout", {}},
        {"%2% before %1%", {"a", "b"}, "b before a", {}},
        {"%x%1%", {"P"}, "%xP", {}},
        {"%0% and %1%", {"P"}, "%0% and P", {}},
        {"100% sure %1%", {"P"}, "100% sure P", {}},
        {"%% %1% end%", {"P"}, "%% P end%", {}},
        {"%1%%1%", {"P"},
         "PP",
         {"LogWarning:The parameter with index = 0 has been used multiple times in error "
          "message [Vireo][Core] (1)."}},
        {"%3%", {"a", "b"},
         "%3%",
         {"LogWarning:The parameter with index = 2 is out of range in error message "
          "[Vireo][Core] (1).",
          "LogWarning:The parameter with index = 0 has not been used in error message "
          "[Vireo][Core] (1).",
          "LogWarning:The parameter with index = 1 has not been used in error message "
          "[Vireo][Core] (1)."}},
        {"%1%", std::vector<std::string>(12, "p"),
         "p",
         {}},
        {"% 1% %+1% %99999999999%", {"P"}, "% 1% P %99999999999%", {}},
    };
    std::string errors;
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i)
    {
        // Every message has code 1, which is why all the warnings name "[Vireo][Core] (1)".
        errors += "<Error Key=\"K" + std::to_string(i) + "\" NativeErrorCode=\"1\">" +
                  cases[i].text + "</Error>\n";
    }
    Write("en-US/TQMessages.xml", File(CORE, errors));
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i)
    {
        SCOPED_TRACE(cases[i].text);
        // Cleared for each case, so warnings from the one before don't count.
        m_log.m_calls.clear();
        EXPECT_EQ(std::string("[Vireo][Core] (1) ") + cases[i].expected,
                  LoadWith("K" + std::to_string(i), cases[i].params));
        std::vector<std::string> warnings;
        for (const std::string& call : m_log.m_calls)
        {
            if (0 == call.compare(0, 11, "LogWarning:"))
            {
                warnings.push_back(call);
            }
        }
        if (12 == cases[i].params.size())
        {
            // Eleven unused parameters, the last printed in hexadecimal.
            ASSERT_EQ(11u, warnings.size());
            // Twelve parameters with only the first used leave indexes 1 to 11, and 11 is printed
            // as b.
            EXPECT_NE(std::string::npos, warnings.back().find("index = b has not been used"));
            continue;
        }
        // The order counts too: the out-of-range warning comes first, then the unused parameters
        // by index.
        EXPECT_EQ(cases[i].warnings, warnings);
    }
}

// Code -1 also marks a fall-back, so a message from a file that carries this code is left unfilled
// as well.
TEST_F(RURMessageSourceTest, FallBackAndMinusOneCodesAreNeverSubstituted)
{
    Write("en-US/TQMessages.xml",
          File(CORE, "<Error Key=\"M\" NativeErrorCode=\"-1\">keep %1%</Error>\n"
                     "<Error Key=\"N\" NativeErrorCode=\"2\">no params %1%</Error>\n"));
    EXPECT_EQ("[Vireo][Core] (-1) keep %1%", LoadWith("M", {"x"}));
    // Here the code is an ordinary one; the placeholder stays because no parameters were passed.
    EXPECT_EQ("[Vireo][Core] (2) no params %1%", Load("N"));
    // The fall-back lists the parameters in single quotes and doubles a quote inside one, so
    // "it's" appears as 'it''s'.
    EXPECT_EQ("[Vireo][RUR] An error occurred while attempting to retrieve the error message for "
              "key 'Q' with message parameters ['a', 'it''s'] and component ID 101: Message not "
              "found in file \"" +
                  m_dir.Path("en-US/TQMessages.xml") + "\"",
              LoadWith("Q", {"a", "it's"}));
}

// The IDs are taken one after another, and those before the duplicate stay registered.
TEST_F(RURMessageSourceTest, DuplicateRegistrationThrowsAndKeepsEarlierIds)
{
    try
    {
        // 110 is registered, 101 is already held by TQMessages and throws, and 111 is not reached.
        m_source->RegisterMessages("DSMessages", std::vector<int>{110, 101, 111});
        FAIL() << "no exception";
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ(vireo_wstring("DuplicateComponentErr"), e.GetMessageKeyOrText());
        ASSERT_EQ(3u, e.GetMessageParams().size());
        // The parameters are the ID, the file name asked for now, and the one that already holds
        // the ID.
        EXPECT_EQ(vireo_wstring("101"), e.GetMessageParams()[0]);
        EXPECT_EQ(vireo_wstring("DSMessages"), e.GetMessageParams()[1]);
        EXPECT_EQ(vireo_wstring("TQMessages"), e.GetMessageParams()[2]);
    }
    // 110 now counts as a duplicate itself, while 111 is still free.
    EXPECT_THROW(m_source->RegisterMessages("DSMessages", 110), ErrorException);
    EXPECT_NO_THROW(m_source->RegisterMessages("DSMessages", 111));
    // Component 2 is taken in a new source without the test having registered it.
    EXPECT_THROW(m_source->RegisterMessages("X", 2), ErrorException);
}
