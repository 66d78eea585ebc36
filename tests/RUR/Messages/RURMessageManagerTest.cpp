/*
 * Tests the message manager above the readers: which text a caller gets when a lookup fails, what
 * is cached, and how a locale is checked before it is used. The fixture registers component 101
 * for the TQMessages files, and Get sends one lookup through the manager. Failures come back as a
 * text with code -1 and not as an exception, so the tests compare the whole text, including its
 * reason.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RUR/Messages/MessageTestHelpers.h"
#include "RUR/RURMessageManager.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;
using MessageTestHelpers::MessageFixture;

namespace
{
    // Ends with the quote that opens the key; the tests append the key, the closing quote and the
    // rest.
    const std::string PREFIX = "[Vireo][RUR] An error occurred while attempting to retrieve the "
                               "error message for key '";

    class RURMessageManagerTest : public MessageFixture
    {
    protected:
        RURMessageManagerTest() : m_manager(true)
        {
            m_manager.SetVendorName(vireo_wstring("Vireo"));
            m_manager.RegisterMessages(vireo_wstring("TQMessages"), std::vector<int>(1, 101));
        }

        std::string Get(const std::string& in_locale, const std::string& in_key, int in_component,
                        int& out_code)
        {
            vireo_wstring text;
            // Reset first, so that a -1 or 3 seen afterwards must have come from the manager.
            out_code = 0;
            m_manager.GetErrorMessage(in_locale, vireo_wstring(in_key), in_component, text,
                                      out_code, nullptr);
            return text.GetAsUTF8();
        }

        // Builds a path as the messages show it. The temporary directory's name holds no quotes,
        // so none need doubling.
        std::string Quoted(const std::string& in_relative) const
        {
            return "\"" + m_dir.Path(in_relative) + "\"";
        }

        RURMessageManager m_manager;
    };
}

// Each row breaks the lookup of key K in one way and expects the reason for just that failure.
TEST_F(RURMessageManagerTest, FallBackTexts)
{
    struct Case
    {
        const char* name;
        const char* fileText; // TQMessages_en-US.xml, or null for none
        std::string locale;
        int component;
        std::string reason;
    };
    // A well-formed file that holds only "Other", so K is missing from it while the file itself
    // reads without error.
    const std::string good = File("<Package ID=\"101\" DefaultComponent=\"Core\">",
                                  "<Error Key=\"Other\" NativeErrorCode=\"3\">t</Error>\n");
    // The first two rows have a good file, yet the component ID is the reason given: 6 and 900 are
    // turned down without the file mattering. The malformed, missing attribute, bad number and
    // nested element rows share one parse error text, so "12a" is refused as a number and not read
    // as 12. The last row uses component 1, which the fixture did not register and which is looked
    // up in the ODBCMessages files.
    const Case cases[] = {
        {"reserved component", good.c_str(), "en-US", 6, "Invalid source component ID: 6"},
        {"never registered", good.c_str(), "en-US", 900, "Invalid source component ID: 900"},
        {"key absent", good.c_str(), "en-US", 101,
         "Message not found in file " + Quoted("TQMessages_en-US.xml")},
        {"no files", nullptr, "en-US", 101,
         "Could not open error message files - Check that " + Quoted("en-US/TQMessages.xml") +
             " or " + Quoted("TQMessages_en-US.xml") + " exists and are accessible."},
        {"malformed", "<Messages><Package", "en-US", 101,
         "XML_Parse() failed while parsing error message file."},
        {"no package", "<Messages></Messages>", "en-US", 101,
         "Error message file contained no package tag."},
        {"empty file", "", "en-US", 101, "Error message file was empty."},
        {"missing attribute",
         "<Messages><Package ID=\"101\" DefaultComponent=\"C\"><Error Key=\"Z\"/></Package>"
         "</Messages>",
         "en-US", 101, "XML_Parse() failed while parsing error message file."},
        {"bad number",
         "<Messages><Package ID=\"101\" DefaultComponent=\"C\"><Error Key=\"Z\" "
         "NativeErrorCode=\"12a\"/></Package></Messages>",
         "en-US", 101, "XML_Parse() failed while parsing error message file."},
        {"nested element",
         "<Messages><Package ID=\"101\" DefaultComponent=\"C\"><Error Key=\"Z\" "
         "NativeErrorCode=\"1\"><b/></Error></Package></Messages>",
         "en-US", 101, "XML_Parse() failed while parsing error message file."},
        {"SDK file absent in a second locale", good.c_str(), "de-DE", 1,
         "Could not open error message files - Check that " + Quoted("de-DE/ODBCMessages.xml") +
             " or " + Quoted("ODBCMessages_de-DE.xml") + " exists and are accessible."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (nullptr == c.fileText)
        {
            // Removes the file an earlier row left behind; otherwise this row would find it.
            unlink(m_dir.Path("TQMessages_en-US.xml").c_str());
        }
        else
        {
            Write("TQMessages_en-US.xml", c.fileText);
        }
        // Without this the manager would go on with the reader and the result of the row before.
        m_manager.InvalidateCache();
        int code = 0;
        // For component 6 this gives "...for key 'K' and component ID 6: Invalid source component
        // ID: 6".
        EXPECT_EQ(PREFIX + "K' and component ID " + std::to_string(c.component) + ": " + c.reason,
                  Get(c.locale, "K", c.component, code));
        EXPECT_EQ(-1, code);
    }
}

TEST_F(RURMessageManagerTest, FallBackIsNotCachedAndFoundTextIs)
{
    int code = 0;
    // The comma runs Get first, which sets code, and then yields code as the value to compare.
    EXPECT_EQ(-1, (Get("en-US", "K", 101, code), code));
    // The reader that found no file does not look again until invalidated.
    Write("TQMessages_en-US.xml", File("<Package ID=\"101\" DefaultComponent=\"Core\">",
                                       "<Error Key=\"K\" NativeErrorCode=\"3\">t</Error>\n"));
    EXPECT_EQ(-1, (Get("en-US", "K", 101, code), code));
    m_manager.InvalidateCache();
    EXPECT_EQ("[Vireo][Core] (3) t", Get("en-US", "K", 101, code));
    // With the file gone, the same answer can only come from what the manager kept.
    unlink(m_dir.Path("TQMessages_en-US.xml").c_str());
    EXPECT_EQ("[Vireo][Core] (3) t", Get("en-US", "K", 101, code)) << "served from the cache";
    // The native code is cached together with the text.
    EXPECT_EQ(3, code);
}

// A locale that fails the check is replaced by the default one and so doesn't become part of a
// file path.
TEST_F(RURMessageManagerTest, UnsafeLocaleIsLookedUpInDefaultWithOneWarning)
{
    Write("TQMessages_en-US.xml", File("<Package ID=\"101\" DefaultComponent=\"Core\">",
                                       "<Error Key=\"K\" NativeErrorCode=\"3\">us</Error>\n"));
    // A file the bad locale would reach if it became a path.
    Write("x/TQMessages.xml", File("<Package ID=\"101\" DefaultComponent=\"Evil\">",
                                   "<Error Key=\"K\" NativeErrorCode=\"9\">evil</Error>\n"));
    // Drops earlier log entries, so the count below covers this one lookup.
    m_log.m_calls.clear();
    int code = 0;
    EXPECT_EQ("[Vireo][Core] (3) us", Get("../x", "K", 101, code));
    // The code shows which file was read: 3 is from en-US, while the other file would give 9.
    EXPECT_EQ(3, code);
    EXPECT_EQ(1u, CountCalls("LogWarning:"));

    struct Case
    {
        const char* locale;
        bool valid;
    };
    // Valid names are parts joined by hyphens, from one part ("de") to three ("zh-Hant-TW"). The
    // refused ones include a single letter, an underscore, dots and slashes, a hyphen with nothing
    // after it, and parts of nine characters.
    const Case cases[] = {{"en-US", true},     {"de", true},        {"zh-Hant-TW", true},
                          {"x", false},        {"../x", false},     {"en_US", false},
                          {"en-", false},      {"", false},         {"abcdefghi", false},
                          {"en-123456789", false}, {"en-US/..", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(c.valid, RURMessageManager::IsValidLocale(c.locale));
    }
}
