#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DriverSupport/DSConnectionUtils.h"
#include "RUR/ErrorExpectations.h"

using namespace Vireo::DriverSupport;
using namespace Vireo::RUR;
using namespace Vireo::Support;
using RURTestHelpers::ExpectError;

TEST(DSUserAgentTest, EntriesAndTheirFaults)
{
    const struct
    {
        const char* m_entry;
        const char* m_key; // null: valid
        std::vector<std::string> m_params;
    } rows[] = {
        { "MyApp/1.0 (Linux; x86)", nullptr, {} },
        { "MyApp (a) (b)", nullptr, {} },
        { "(test)", nullptr, {} },
        { "", nullptr, {} },
        { "MyApp", nullptr, {} },
        { " MyApp / 1.0 ", nullptr, {} },
        { "MyApp (caf\xC3\xA9 \x7F)", nullptr, {} },
        { "MyApp (a)  (b())", "InvalidCharacterInUserAgentComment", { "(" } },
        { "MyApp/", "UserAgentEmptyProductVer", {} },
        { "/1.0", "UserAgentEmptyProductName", {} },
        { "/", "UserAgentEmptyProductName", {} },
        { "My@App/1.0", "InvalidCharacterInUserAgentProductName", { "@" } },
        { "@MyApp/1.0", "InvalidCharacterInUserAgentProductName", { "@" } },
        { "MyApp@/1.0", "InvalidCharacterInUserAgentProductName", { "@" } },
        { "My App", "InvalidCharacterInUserAgentProductName", { " " } },
        { "My\tApp", "InvalidCharacterInUserAgentProductName", { "\t" } },
        { "MyApp/1.0/2", "InvalidCharacterInUserAgentProductVer", { "/" } },
        { "MyApp/1;0", "InvalidCharacterInUserAgentProductVer", { ";" } },
        { "MyApp (a(b))", "InvalidCharacterInUserAgentComment", { "(" } },
        { "MyApp (a) x (b)", "InvalidCharacterInUserAgentComment", { "x" } },
        { "MyApp (a\x01)", "InvalidCharacterInUserAgentComment", { "\x01" } },
        { "MyApp (a", "UserAgentCommentNotEnclosedInParen", {} },
        { "MyApp (", "UserAgentCommentNotEnclosedInParen", {} },
        { "MyApp (a) b", "UserAgentCommentNotEnclosedInParen", {} },
        // Name first, then version, then comment.
        { "M@/1;0 (x", "InvalidCharacterInUserAgentProductName", { "@" } },
        { "M/1;0 (x", "InvalidCharacterInUserAgentProductVer", { ";" } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_entry);
        if (nullptr == row.m_key)
        {
            EXPECT_NO_THROW(DSConnectionUtils::ValidateUserAgentEntry(row.m_entry));
        }
        else
        {
            ExpectError([&] { DSConnectionUtils::ValidateUserAgentEntry(row.m_entry); },
                        { "HY000", 110, row.m_key, row.m_params });
        }
    }
}

TEST(DSUserAgentTest, BytesAboveAsciiAreNoTokenCharacters)
{
    for (const char* entry : { "Caf\xC3\xA9/1.0", "App/\xC3\xA9" })
    {
        SCOPED_TRACE(entry);
        try
        {
            DSConnectionUtils::ValidateUserAgentEntry(entry);
            ADD_FAILURE() << "accepted";
        }
        catch (const ErrorException& e)
        {
            EXPECT_EQ(1u, e.GetMessageParams().size());
        }
    }
}

TEST(DSUserAgentTest, OnlyAValidEntryIsStored)
{
    const DSConnectionSettingProperties properties;
    const struct
    {
        const char* m_entry; // null: absent
        bool m_found;
        const char* m_stored;
    } rows[] = {
        { "  MyApp/2.0 (x) ", true, "MyApp/2.0 (x)" },
        { nullptr, false, "unchanged" },
        { "   ", true, "" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE((nullptr == row.m_entry) ? "absent" : row.m_entry);
        RURConnSettingRequestMap settings;
        if (nullptr != row.m_entry)
        {
            settings[vireo_wstring(L"useragententry")] = Variant(vireo_wstring(row.m_entry));
        }
        std::string userAgent = "unchanged";
        EXPECT_EQ(row.m_found, DSConnectionUtils::ReadUserAgentSettings(settings, userAgent, false,
                                                                         nullptr, properties));
        EXPECT_EQ(row.m_stored, userAgent);
    }

    RURConnSettingRequestMap bad;
    bad[vireo_wstring(L"UserAgentEntry")] = Variant(vireo_wstring(L"My@App"));
    std::string userAgent = "unchanged";
    EXPECT_THROW(DSConnectionUtils::ReadUserAgentSettings(bad, userAgent, false, nullptr, properties),
                 ErrorException);
    EXPECT_EQ("unchanged", userAgent);

    ExpectError(
        [&] {
            DSConnectionUtils::ReadUserAgentSettings(RURConnSettingRequestMap(), userAgent, true,
                                                     nullptr, properties);
        },
        { "28000", 2, "RURReqSettingNotFound", { "UserAgentEntry" } });
}
