#ifndef VIREO_TESTS_TESTRURCONNECTION_H
#define VIREO_TESTS_TESTRURCONNECTION_H

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "RUR/RURConnection.h"
#include "Support/AttributeData.h"
#include "Support/ConnectionSetting.h"
#include "Support/ErrorException.h"
#include "Support/IWarningListener.h"
#include "Support/SQLState.h"

#include "support/TestDriver/TestDriverControl.h"
#include "support/TestDriver/TestRURStatement.h"

namespace Vireo
{
namespace TestDriver
{
    // A gate a fake call waits at: the test sees that the call arrived and
    // then lets it go. Waits are bounded, so a broken test fails instead of
    // hanging.
    class Latch
    {
    public:
        // Called by the fake: marks the arrival and waits for Release.
        void Arrive();

        // Called by the test: true once a call is waiting.
        bool WaitForArrival();

        void Release();

    private:
        std::mutex m_mutex;
        std::condition_variable m_condition;
        bool m_arrived = false;
        bool m_released = false;
    };

    // The connection of the test double: the base connection with recorded
    // connects, transactions and cancels, failures on demand and gates at
    // Connect and at one property.
    class TestRURConnection : public RUR::RURConnection
    {
    public:
        explicit TestRURConnection(RUR::IEnvironment* in_environment);

        ~TestRURConnection() override;

        // Throws HY000 "GenErr" while m_createStatementFails.
        RUR::IStatement* CreateStatement() override
        {
            if (m_createStatementFails)
            {
                throw Support::ErrorException(Support::DIAG_GENERAL_ERROR, Support::ODBC_ERROR,
                                              Support::vireo_wstring(L"GenErr"));
            }
            return new TestRURStatement(this);
        }

        bool m_createStatementFails = false;

        using RUR::RURConnection::Connect;
        void Connect(const RUR::RURConnSettingRequestMap& in_settings) override;

        void Connect(const RUR::ConnectionSettingsRequest& in_request) override;

        void UpdateConnectionSettings(const RUR::RURConnSettingRequestMap& in_settings,
                                      RUR::RURConnSettingResponseMap& out_neededSettings) override;
        void UpdateConnectionSettings(const RUR::ConnectionSettingsRequest& in_request,
                                      RUR::RURConnSettingResponseMap& out_neededSettings) override;

        bool CanPrompt(const RUR::ConnectionSettingsRequest& in_request) override;

        using RUR::RURConnection::PromptDialog;
        bool PromptDialog(RUR::RURConnSettingResponseMap& io_neededSettings,
                          RUR::ConnectionSettingsRequest& io_request, void* in_parentWindow,
                          RUR::PromptType in_promptType) override;

        void SetAppDialogInfo(bool in_isDialogAllowed, void* in_parentWindow) override;

        void Disconnect() override;
        void DoReset() override {}

        void BeginTransaction() override;
        void Commit() override;
        void Rollback() override;

        void OnCancel() override;
        void ClearCancel() override;

        Support::AttributeData* GetProperty(RUR::RURConnPropertyKey in_key) override;

        bool IsSensitiveAttribute(const Support::vireo_wstring& in_key) override;

        // Every key but those of m_unknownKeys.
        bool IsKnownAttribute(const Support::vireo_wstring& in_key) override;

        static std::map<std::string, std::string> Plain(const RUR::RURConnSettingRequestMap& in_settings);

        // Steering, set by the test before the call.
        // Connect runs it when set (after its gate), to fail in any way.
        std::function<void()> m_onConnect;
        std::unique_ptr<Support::ErrorException> m_commitError;
        // Connect waits here when set.
        Latch* m_connectLatch = nullptr;
        // Commit waits here when set.
        Latch* m_commitLatch = nullptr;
        // GetProperty of this key waits at m_propertyLatch when set.
        RUR::RURConnPropertyKey m_latchedProperty = RUR::RUR_CONN_ALL;
        Latch* m_propertyLatch = nullptr;
        // A setting that UpdateConnectionSettings asks for until it is given.
        std::string m_requiredSetting;
        // Keys masked besides UID and PWD, in any case.
        std::set<std::string> m_extraSensitiveKeys;
        // Keys the connection does not read, in any case.
        std::set<std::string> m_unknownKeys;
        // Keys GetProperty answers as a driver without them would.
        std::set<RUR::RURConnPropertyKey> m_absentProperties;

        // A setting the connection declares: asked for while absent (or,
        // with m_askAgain, always). No values means any value ("?").
        struct Declared
        {
            std::string m_key;
            std::string m_label;
            bool m_required;
            std::vector<std::string> m_values;
        };
        std::vector<Declared> m_declared;
        bool m_askAgain = false;
        // Answered as processed on every negotiation step: key, values.
        std::map<std::string, std::vector<std::string>> m_processed;
        // The first negotiation posts 01S00, as when an attribute is refused.
        bool m_rejectAnAttribute = false;
        bool m_canPrompt = true;
        // The dialog: fills the request and answers whether it was completed.
        // Without it the dialog is cancelled.
        std::function<bool(RUR::ConnectionSettingsRequest&)> m_dialog;

        // What it saw.
        int m_canPromptCalls = 0;
        std::vector<RUR::PromptType> m_promptTypes;
        std::vector<std::pair<bool, void*>> m_dialogInfo;
        // Property 167 and the "ODBC" section at the last Connect, and the
        // section at the last negotiation.
        std::string m_connectionStringAtConnect;
        std::map<std::string, std::string> m_odbcSectionAtConnect;
        std::map<std::string, std::string> m_settingsAtConnect;
        std::map<std::string, std::string> m_odbcSectionAtUpdate;
        int m_connects = 0;
        int m_disconnects = 0;
        int m_begins = 0;
        int m_commits = 0;
        int m_rollbacks = 0;
        int m_cancels = 0;
        int m_clearedCancels = 0;
    };

    // Bounded, so that a broken test fails instead of hanging.
    const std::chrono::seconds LATCH_TIMEOUT(10);

    inline void Latch::Arrive()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_arrived = true;
        m_condition.notify_all();
        m_condition.wait_for(lock, LATCH_TIMEOUT, [this] { return m_released; });
    }

    inline bool Latch::WaitForArrival()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_condition.wait_for(lock, LATCH_TIMEOUT, [this] { return m_arrived; });
    }

    inline void Latch::Release()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_released = true;
        m_condition.notify_all();
    }

    inline TestRURConnection::TestRURConnection(RUR::IEnvironment* in_environment) :
        RUR::RURConnection(in_environment, true)
    {
        ++GetTestDriverRecord().m_connectionsCreated;
        if (GetTestDriverPlan().m_configureConnection)
        {
            GetTestDriverPlan().m_configureConnection(*this);
        }
    }

    inline TestRURConnection::~TestRURConnection()
    {
        ++GetTestDriverRecord().m_connectionsDeleted;
    }

    inline void TestRURConnection::Connect(const RUR::RURConnSettingRequestMap& in_settings)
    {
        ++m_connects;
        if (nullptr != m_connectLatch)
        {
            m_connectLatch->Arrive();
        }
        if (m_onConnect)
        {
            m_onConnect();
        }
        SetConnectionSettings(in_settings);
    }

    inline std::map<std::string, std::string> TestRURConnection::Plain(
        const RUR::RURConnSettingRequestMap& in_settings)
    {
        std::map<std::string, std::string> plain;
        for (const auto& entry : in_settings)
        {
            plain[entry.first.GetAsUTF8()] = entry.second.GetWStringValue().GetAsUTF8();
        }
        return plain;
    }

    inline void TestRURConnection::Connect(const RUR::ConnectionSettingsRequest& in_request)
    {
        const Support::AttributeData* text = GetProperty(RUR::RUR_CONN_CONNECTION_STRING);
        m_connectionStringAtConnect = text->GetWStringValue().GetAsUTF8();
        m_odbcSectionAtConnect = Plain(in_request.GetOdbcSectionSettings());
        m_settingsAtConnect = Plain(in_request.GetSettings());
        RUR::RURConnection::Connect(in_request);
    }

    inline void TestRURConnection::UpdateConnectionSettings(
        const RUR::ConnectionSettingsRequest& in_request,
        RUR::RURConnSettingResponseMap& out_neededSettings)
    {
        m_odbcSectionAtUpdate = Plain(in_request.GetOdbcSectionSettings());
        if (m_rejectAnAttribute)
        {
            m_rejectAnAttribute = false;
            GetWarningListener()->PostWarning(Support::SQLState("01S00"), Support::ODBC_ERROR,
                                              Support::vireo_wstring(L"OptAttrValChangedWarn"), -1,
                                              -1);
        }
        RUR::RURConnection::UpdateConnectionSettings(in_request, out_neededSettings);
    }

    inline void TestRURConnection::UpdateConnectionSettings(
        const RUR::RURConnSettingRequestMap& in_settings,
        RUR::RURConnSettingResponseMap& out_neededSettings)
    {
        auto add = [&](const std::string& in_key, Support::ConnectionSetting* in_setting) {
            std::unique_ptr<Support::ConnectionSetting> setting(in_setting);
            Support::ConnectionSetting*& slot = out_neededSettings[Support::vireo_wstring(in_key)];
            delete slot;
            slot = setting.release();
        };
        if (!m_requiredSetting.empty() &&
            (in_settings.end() == in_settings.find(Support::vireo_wstring(m_requiredSetting))))
        {
            add(m_requiredSetting, new Support::ConnectionSetting(Support::CONN_SETTING_REQUIRED));
        }
        for (const Declared& declared : m_declared)
        {
            if (!m_askAgain &&
                (in_settings.end() != in_settings.find(Support::vireo_wstring(declared.m_key))))
            {
                continue;
            }
            std::unique_ptr<Support::ConnectionSetting> setting(new Support::ConnectionSetting(
                declared.m_required ? Support::CONN_SETTING_REQUIRED : Support::CONN_SETTING_OPTIONAL));
            setting->SetLabel(Support::vireo_wstring::CreateFromUTF8(declared.m_label));
            std::vector<Support::Variant> values;
            for (const std::string& value : declared.m_values)
            {
                values.push_back(Support::Variant(Support::vireo_wstring::CreateFromUTF8(value)));
            }
            if (values.empty())
            {
                values.push_back(Support::Variant(Support::vireo_wstring(L"?")));
            }
            setting->SetValues(values);
            add(declared.m_key, setting.release());
        }
        for (const auto& processed : m_processed)
        {
            // Values first: a processed setting would refuse a second one,
            // which a broken driver may still send.
            std::unique_ptr<Support::ConnectionSetting> setting(new Support::ConnectionSetting());
            for (const std::string& value : processed.second)
            {
                setting->InsertValue(Support::Variant(Support::vireo_wstring::CreateFromUTF8(value)));
            }
            setting->SetStatus(Support::CONN_SETTING_PROCESSED);
            add(processed.first, setting.release());
        }
    }

    inline bool TestRURConnection::CanPrompt(const RUR::ConnectionSettingsRequest& /* in_request */)
    {
        ++m_canPromptCalls;
        return m_canPrompt;
    }

    inline bool TestRURConnection::PromptDialog(RUR::RURConnSettingResponseMap& /* io_neededSettings */,
                                                RUR::ConnectionSettingsRequest& io_request,
                                                void* /* in_parentWindow */,
                                                RUR::PromptType in_promptType)
    {
        m_promptTypes.push_back(in_promptType);
        return m_dialog ? m_dialog(io_request) : false;
    }

    inline void TestRURConnection::SetAppDialogInfo(bool in_isDialogAllowed, void* in_parentWindow)
    {
        m_dialogInfo.emplace_back(in_isDialogAllowed, in_parentWindow);
        RUR::RURConnection::SetAppDialogInfo(in_isDialogAllowed, in_parentWindow);
    }

    inline void TestRURConnection::Disconnect()
    {
        ++m_disconnects;
        ++GetTestDriverRecord().m_disconnects;
    }

    inline void TestRURConnection::BeginTransaction()
    {
        ++m_begins;
    }

    inline void TestRURConnection::Commit()
    {
        if (nullptr != m_commitLatch)
        {
            m_commitLatch->Arrive();
        }
        ++m_commits;
        if (m_commitError)
        {
            throw *m_commitError;
        }
    }

    inline void TestRURConnection::Rollback()
    {
        ++m_rollbacks;
    }

    inline void TestRURConnection::OnCancel()
    {
        ++m_cancels;
    }

    inline void TestRURConnection::ClearCancel()
    {
        ++m_clearedCancels;
    }

    inline Support::AttributeData* TestRURConnection::GetProperty(RUR::RURConnPropertyKey in_key)
    {
        if ((nullptr != m_propertyLatch) && (in_key == m_latchedProperty))
        {
            m_propertyLatch->Arrive();
        }
        if (m_absentProperties.end() != m_absentProperties.find(in_key))
        {
            throw Support::ErrorException(Support::DIAG_GENERAL_ERROR, Support::RUR_ERROR,
                                          Support::vireo_wstring(L"RURConnPropNotFound"));
        }
        return RUR::RURConnection::GetProperty(in_key);
    }

    inline bool TestRURConnection::IsKnownAttribute(const Support::vireo_wstring& in_key)
    {
        for (const std::string& key : m_unknownKeys)
        {
            if (in_key.IsEqual(Support::vireo_wstring::CreateFromUTF8(key), false))
            {
                return false;
            }
        }
        return true;
    }

    inline bool TestRURConnection::IsSensitiveAttribute(const Support::vireo_wstring& in_key)
    {
        if (RUR::RURConnection::IsSensitiveAttribute(in_key))
        {
            return true;
        }
        // Keys compare without case, as connection-string keys do.
        for (const std::string& key : m_extraSensitiveKeys)
        {
            if (in_key.IsEqual(Support::vireo_wstring::CreateFromUTF8(key), false))
            {
                return true;
            }
        }
        return false;
    }
}
}

#endif
