#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/ErrorExpectations.h"
#include "RUR/RURConnectionTestHelpers.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;
using namespace RURTestHelpers;

namespace
{
    // The settings of one connect call, recording what is written back.
    class TestRequest : public ConnectionSettingsRequest
    {
    public:
        void AddOrUpdateConnectionSetting(const vireo_wstring& in_key, const Variant& in_value) override
        {
            m_written.push_back(std::make_pair(Narrow(in_key), Narrow(in_value.GetWStringValue())));
            m_settings[in_key] = in_value;
        }

        const RURConnSettingRequestMap& GetSettings() const override { return m_settings; }

        bool IsUserInputSetting(const vireo_wstring& /* in_key */) const override { return true; }

        void RemoveConnectionSetting(const vireo_wstring& in_key) override { m_settings.erase(in_key); }

        bool AreSettingsModifiable() const override { return true; }

        RURConnSettingRequestMap m_settings;
        std::vector<std::pair<std::string, std::string> > m_written;
    };

    // A driver that implements only the map forms.
    class MapFormConnection : public TestConnection
    {
    public:
        using TestConnection::TestConnection;
        using TestConnection::Connect;
        using TestConnection::PromptDialog;
        using TestConnection::UpdateConnectionSettings;

        void Connect(const RURConnSettingRequestMap& in_settings) override
        {
            m_connectedWith = in_settings;
        }

        void UpdateConnectionSettings(const RURConnSettingRequestMap& in_settings,
                                      RURConnSettingResponseMap& out_needed) override
        {
            VerifyRequiredSetting(vireo_wstring("UID"), in_settings, out_needed, false);
        }

        // Edits one key, as a user would, and answers as planned.
        bool PromptDialog(RURConnSettingResponseMap& /* io_needed */, RURConnSettingRequestMap& io_settings,
                          void* /* in_parentWindow */, PromptType /* in_promptType */) override
        {
            io_settings[vireo_wstring("uid")] = Variant(vireo_wstring("typed"));
            return m_confirm;
        }

        RURConnSettingRequestMap m_connectedWith;
        bool m_confirm = false;
    };

    class RecordingContext : public IConnection::OdbcContext
    {
    public:
        EncodingType GetSqlCCharEncoding() const override { return ENC_UTF8; }
        EncodingType GetSqlCWCharEncoding() const override { return ENC_UTF16_LE; }
    };

    class ContextConnection : public TestConnection
    {
    public:
        using TestConnection::TestConnection;

        void OnDataAccessApiContextSet(DataAccessApiContext& in_context) override { m_seen = &in_context; }

        DataAccessApiContext* m_seen = nullptr;
    };

    void FreeNeeded(RURConnSettingResponseMap& io_needed)
    {
        for (RURConnSettingResponseMap::value_type& entry : io_needed)
        {
            delete entry.second;
        }
        io_needed.clear();
    }
}

TEST_F(ConnectionTest, TheRequestFormsReachTheMapForms)
{
    MapFormConnection connection(m_environment.get());
    TestRequest request;
    request.m_settings[vireo_wstring("DSN")] = Variant(vireo_wstring("Sales"));
    connection.Connect(static_cast<const ConnectionSettingsRequest&>(request));
    ASSERT_EQ(1u, connection.m_connectedWith.size());
    EXPECT_EQ("Sales", Narrow(connection.m_connectedWith[vireo_wstring("dsn")].GetWStringValue()));

    RURConnSettingResponseMap needed;
    connection.UpdateConnectionSettings(static_cast<const ConnectionSettingsRequest&>(request), needed);
    EXPECT_EQ(1u, needed.count(vireo_wstring("UID")));
    FreeNeeded(needed);
}

TEST_F(ConnectionTest, TheMapFormsMustBeImplemented)
{
    RURConnSettingRequestMap settings;
    RURConnSettingResponseMap needed;
    TestRequest request;
    ExpectError([&] { m_connection->Connect(request); },
                { "HY000", RUR_ERROR,
                  "Connect(const ConnectionSettingsRequest& in_connSettingsRequest) must be implemented",
                  {} });
    ExpectError([&] { m_connection->UpdateConnectionSettings(settings, needed); },
                { "HY000", RUR_ERROR,
                  "UpdateConnectionSettings(const ConnectionSettingsRequest& in_connectionSettingsHelper, "
                  "RURConnSettingResponseMap& out_connectionSettings) must be implemented",
                  {} });
    ExpectError([&] { m_connection->PromptDialog(needed, request, nullptr, PROMPT_TYPE_NORMAL); },
                { "HY000", RUR_ERROR, "Vireo::RUR::IConnection::PromptDialog not implemented", {} });
    EXPECT_TRUE(m_connection->CanPrompt(request));
}

TEST_F(ConnectionTest, ThePromptAdapterWritesBackOnlyWhenConfirmed)
{
    MapFormConnection connection(m_environment.get());
    TestRequest request;
    request.m_settings[vireo_wstring("DSN")] = Variant(vireo_wstring("Sales"));
    request.m_settings[vireo_wstring("UID")] = Variant(vireo_wstring("old"));
    RURConnSettingResponseMap needed;

    EXPECT_FALSE(connection.PromptDialog(needed, request, nullptr, PROMPT_TYPE_REQUIRED));
    EXPECT_TRUE(request.m_written.empty());
    EXPECT_EQ("old", Narrow(request.m_settings[vireo_wstring("UID")].GetWStringValue()));

    connection.m_confirm = true;
    EXPECT_TRUE(connection.PromptDialog(needed, request, nullptr, PROMPT_TYPE_NORMAL));
    // Every key comes back, in key order, the unchanged ones too.
    const std::vector<std::pair<std::string, std::string> > expected = { { "DSN", "Sales" },
                                                                         { "UID", "typed" } };
    EXPECT_EQ(expected, request.m_written);
}

TEST_F(ConnectionTest, TheRequestHasNoIniSectionByDefault)
{
    TestRequest request;
    EXPECT_FALSE(request.HasOdbcSettings());
    ExpectError([&] { request.GetOdbcSectionSettings(); }, { "HY000", RUR_ERROR, "FuncNotSupported", {} });
}

TEST_F(ConnectionTest, TheDataAccessContextIsSetOnce)
{
    ContextConnection connection(m_environment.get());
    try
    {
        GetDataAccessApiContext(connection);
        ADD_FAILURE() << "no exception";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ("Vireo::RUR::GetDataAccessApiContext(): Context not set!", e.what());
    }
    RecordingContext context;
    connection.SetDataAccessApiContext(context);
    EXPECT_EQ(&context, connection.m_seen);
    IConnection::DataAccessApiContext& found = GetDataAccessApiContext(connection);
    ASSERT_EQ(IConnection::OdbcContext::ODBC_API_TAG, found.m_apiTag);
    EXPECT_EQ(ENC_UTF16_LE, static_cast<IConnection::OdbcContext&>(found).GetSqlCWCharEncoding());

    RecordingContext second;
    EXPECT_DEATH(connection.SetDataAccessApiContext(second), "!m_dataAccessApiContext");
}

TEST_F(ConnectionTest, VerifyingSettingsReportsWhatIsMissing)
{
    const RURConnSettingRequestMap settings = [] {
        RURConnSettingRequestMap map;
        map[vireo_wstring("UID")] = Variant(vireo_wstring(""));
        map[vireo_wstring("Region")] = Variant(vireo_wstring("eu-west-1"));
        return map;
    }();
    const std::vector<Variant> choices = { Variant(vireo_wstring("a")), Variant(vireo_wstring("b")) };
    struct Row
    {
        const char* m_name;
        const char* m_key;
        bool m_isRequired;
        bool m_withChoices;
        bool m_allowEmpty;
        bool m_answer;
        std::vector<std::string> m_values;
    };
    const Row rows[] = {
        { "present", "region", true, false, false, true, {} },
        { "empty refused", "uid", true, false, false, false, { "?" } },
        { "empty allowed", "UID", true, false, true, true, {} },
        { "absent optional", "Workgroup", false, false, false, false, { "?" } },
        { "absent with choices", "Mode", true, true, true, false, { "a", "b" } },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        RURConnSettingResponseMap needed;
        // An entry already there is replaced.
        needed[vireo_wstring(row.m_key)] = new ConnectionSetting(CONN_SETTING_PROCESSED);
        const vireo_wstring key(row.m_key);
        bool answer = false;
        if (row.m_isRequired)
        {
            answer = row.m_withChoices
                         ? RURConnection::VerifyRequiredSetting(key, settings, choices, needed, row.m_allowEmpty)
                         : RURConnection::VerifyRequiredSetting(key, settings, needed, row.m_allowEmpty);
        }
        else
        {
            answer = row.m_withChoices
                         ? RURConnection::VerifyOptionalSetting(key, settings, choices, needed, row.m_allowEmpty)
                         : RURConnection::VerifyOptionalSetting(key, settings, needed, row.m_allowEmpty);
        }
        EXPECT_EQ(row.m_answer, answer);
        ASSERT_EQ(1u, needed.size());
        const ConnectionSetting& setting = *needed.begin()->second;
        if (!row.m_answer)
        {
            EXPECT_EQ(row.m_isRequired, setting.IsRequired());
            EXPECT_EQ(!row.m_isRequired, setting.IsOptional());
            EXPECT_EQ(row.m_allowEmpty, setting.AllowsEmpty());
            vireo_wstring label;
            setting.GetLabel(label);
            EXPECT_EQ(row.m_key, Narrow(label));
            std::vector<std::string> values;
            for (const Variant& value : setting.GetValues())
            {
                values.push_back(Narrow(value.GetWStringValue()));
            }
            EXPECT_EQ(row.m_values, values);
        }
        else
        {
            EXPECT_TRUE(setting.IsProcessed());
        }
        FreeNeeded(needed);
    }
}

TEST_F(ConnectionTest, ReadingSettings)
{
    RURConnSettingRequestMap settings;
    settings[vireo_wstring("Region")] = Variant(vireo_wstring("eu-west-1"));
    const Variant* found = nullptr;
    EXPECT_TRUE(RURConnection::GetOptionalSetting(vireo_wstring("REGION"), settings, &found));
    EXPECT_EQ("eu-west-1", Narrow(found->GetWStringValue()));
    EXPECT_FALSE(RURConnection::GetOptionalSetting(vireo_wstring("Port"), settings, &found));
    const Variant fallback(vireo_wstring("443"));
    EXPECT_EQ(&fallback, &RURConnection::GetOptionalSettingOrDefault(vireo_wstring("Port"), settings, fallback));
    EXPECT_EQ("eu-west-1", Narrow(RURConnection::GetRequiredSetting(vireo_wstring("region"), settings)
                                      .GetWStringValue()));
    ExpectError([&] { RURConnection::GetRequiredSetting(vireo_wstring("Port"), settings); },
                { "28000", RUR_ERROR, "RURReqSettingNotFound", { "Port" } });
}
