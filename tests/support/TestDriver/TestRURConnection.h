#ifndef VIREO_TESTS_TESTRURCONNECTION_H
#define VIREO_TESTS_TESTRURCONNECTION_H

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "RUR/RURConnection.h"
#include "Support/ConnectionSetting.h"
#include "Support/ErrorException.h"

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

        RUR::IStatement* CreateStatement() override { return new TestRURStatement(this); }

        using RUR::RURConnection::Connect;
        void Connect(const RUR::RURConnSettingRequestMap& in_settings) override;

        using RUR::RURConnection::UpdateConnectionSettings;
        void UpdateConnectionSettings(const RUR::RURConnSettingRequestMap& in_settings,
                                      RUR::RURConnSettingResponseMap& out_neededSettings) override;

        void Disconnect() override;
        void DoReset() override {}

        void BeginTransaction() override;
        void Commit() override;
        void Rollback() override;

        void OnCancel() override;
        void ClearCancel() override;

        Support::AttributeData* GetProperty(RUR::RURConnPropertyKey in_key) override;

        bool IsSensitiveAttribute(const Support::vireo_wstring& in_key) override;

        // Steering, set by the test before the call.
        // Connect runs it when set (after its gate), to fail in any way.
        std::function<void()> m_onConnect;
        std::unique_ptr<Support::ErrorException> m_commitError;
        // Connect waits here when set.
        Latch* m_connectLatch = nullptr;
        // GetProperty of this key waits at m_propertyLatch when set.
        RUR::RURConnPropertyKey m_latchedProperty = RUR::RUR_CONN_ALL;
        Latch* m_propertyLatch = nullptr;
        // A setting that UpdateConnectionSettings asks for until it is given.
        std::string m_requiredSetting;
        // Keys masked besides UID and PWD.
        std::set<std::string> m_extraSensitiveKeys;
        // Keys GetProperty answers as a driver without them would.
        std::set<RUR::RURConnPropertyKey> m_absentProperties;

        // What it saw.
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

    inline void TestRURConnection::UpdateConnectionSettings(
        const RUR::RURConnSettingRequestMap& in_settings,
        RUR::RURConnSettingResponseMap& out_neededSettings)
    {
        if (m_requiredSetting.empty())
        {
            return;
        }
        const Support::vireo_wstring key(m_requiredSetting);
        if (in_settings.end() == in_settings.find(key))
        {
            out_neededSettings[key] = new Support::ConnectionSetting(Support::CONN_SETTING_REQUIRED);
        }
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

    inline bool TestRURConnection::IsSensitiveAttribute(const Support::vireo_wstring& in_key)
    {
        return RUR::RURConnection::IsSensitiveAttribute(in_key) ||
               (m_extraSensitiveKeys.end() != m_extraSensitiveKeys.find(in_key.GetAsUTF8()));
    }
}
}

#endif
