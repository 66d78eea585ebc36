/*
 * Checks how a connection settings request edits the settings map it was given and tracks which
 * keys count as user input. The fixture holds two maps and builds the request over them, the tests
 * change settings through the request, and ToPlain turns a map into ordinary strings so that its
 * whole content is compared at once. A fresh fixture is built for each test or table row, so marks
 * and settings don't carry over.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "ODBC/ODBCConnectionSettingsRequest.h"

using namespace Vireo::ODBC;
using namespace Vireo::RUR;
using namespace Vireo::Support;

namespace
{
    typedef std::map<std::string, std::string> Plain;

    // Plain compares keys by exact case, so an equality check also proves which spelling of a key
    // the request kept.
    Plain ToPlain(const RURConnSettingRequestMap& in_settings)
    {
        Plain plain;
        for (const auto& entry : in_settings)
        {
            plain[entry.first.GetAsUTF8()] = entry.second.GetWStringValue().GetAsUTF8();
        }
        return plain;
    }

    vireo_wstring Text(const char* in_text)
    {
        return vireo_wstring::CreateFromUTF8(in_text);
    }

    // A request over two maps of its own, "UID" given by the user.
    struct RequestFixture
    {
        RequestFixture()
        {
            m_settings[Text("UID")] = Variant(Text("u"));
            m_settings[Text("Host")] = Variant(Text("h"));
            m_odbcSection[Text("Trace")] = Variant(Text("No"));
            ODBCConnectionSettingsRequest::KeySet keys;
            keys.insert(Text("UID"));
            m_request.reset(new ODBCConnectionSettingsRequest(m_settings, m_odbcSection, std::move(keys)));
        }

        // Both maps are declared before the request and so are destroyed after it; the request
        // works on these very objects, not on copies.
        RURConnSettingRequestMap m_settings;
        RURConnSettingRequestMap m_odbcSection;
        std::unique_ptr<ODBCConnectionSettingsRequest> m_request;
    };
}

TEST(ODBCConnectionSettingsRequestTest, AddingMarksOnlyWhatChanges)
{
    const struct
    {
        const char* m_key;
        const char* m_value;
        Plain m_settings;
        // Whether "Host", unmarked at the start, counts as user input afterwards. Keys match
        // without regard to case: "host" with the old value "h" changes nothing and sets no mark,
        // while "HOST" with "other" sets it and keeps the stored spelling "Host".
        bool m_hostMarked;
    } rows[] = {
        { "host", "h", { { "Host", "h" }, { "UID", "u" } }, false },
        { "HOST", "other", { { "Host", "other" }, { "UID", "u" } }, true },
        { "Port", "1", { { "Host", "h" }, { "Port", "1" }, { "UID", "u" } }, false },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::string(row.m_key) + "=" + row.m_value);
        RequestFixture fixture;
        fixture.m_request->AddOrUpdateConnectionSetting(Text(row.m_key), Variant(Text(row.m_value)));
        EXPECT_EQ(row.m_settings, ToPlain(fixture.m_settings)) << "changes land in the bound map";
        EXPECT_EQ(&fixture.m_settings, &fixture.m_request->GetSettings());
        EXPECT_EQ(row.m_hostMarked, fixture.m_request->IsUserInputSetting(Text("Host")));
        EXPECT_EQ(0 == std::string(row.m_key).compare("Port"),
                  fixture.m_request->IsUserInputSetting(Text("port")));
        // The mark handed over at construction survives changes to other keys.
        EXPECT_TRUE(fixture.m_request->IsUserInputSetting(Text("uid")));
    }
}

TEST(ODBCConnectionSettingsRequestTest, RemovingAKeyClearsItsMark)
{
    RequestFixture fixture;
    fixture.m_request->RemoveConnectionSetting(Text("uid"));
    EXPECT_EQ((Plain{ { "Host", "h" } }), ToPlain(fixture.m_settings));
    EXPECT_FALSE(fixture.m_request->IsUserInputSetting(Text("UID")));
    // Removing a key that isn't there leaves the map as it was and raises nothing.
    fixture.m_request->RemoveConnectionSetting(Text("Absent"));
    EXPECT_EQ((Plain{ { "Host", "h" } }), ToPlain(fixture.m_settings));
    // Given again with the same text it is new, and so marked.
    fixture.m_request->AddOrUpdateConnectionSetting(Text("UID"), Variant(Text("u")));
    EXPECT_TRUE(fixture.m_request->IsUserInputSetting(Text("UID")));
}

TEST(ODBCConnectionSettingsRequestTest, TheODBCSectionIsOfferedAndSettingsAreModifiable)
{
    RequestFixture fixture;
    EXPECT_TRUE(fixture.m_request->HasOdbcSettings());
    EXPECT_TRUE(fixture.m_request->AreSettingsModifiable());
    const ConnectionSettingsRequest& base = *fixture.m_request;
    EXPECT_EQ(&fixture.m_odbcSection, &base.GetOdbcSectionSettings());
    EXPECT_EQ((Plain{ { "Trace", "No" } }), ToPlain(base.GetOdbcSectionSettings()));
}
