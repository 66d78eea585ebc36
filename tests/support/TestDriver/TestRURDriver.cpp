#include "support/TestDriver/TestRURDriver.h"

#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

#include "RUR/ODBCSemantics.h"
#include "RUR/RURConnProperties.h"
#include "RUR/RURFileLogger.h"
#include "Support/UtilityFactory.h"

#include "support/TestDriver/TestDriverControl.h"
#include "support/TestDriver/TestQueryExecution.h"
#include "support/TestDriver/TestRURConnection.h"
#include "support/TestDriver/TestScript.h"

namespace Vireo
{
namespace TestDriver
{
    namespace
    {
        TestDriverPlan g_plan;
        TestDriverRecord g_record;
        TestQueryServices g_queryServices;

        std::mutex g_eventsMutex;
        std::vector<std::pair<int, const void*>> g_events;

        void RecordEvent(Support::ThreadEventID in_code, void* in_argument)
        {
            std::lock_guard<std::mutex> lock(g_eventsMutex);
            g_events.emplace_back(static_cast<int>(in_code), in_argument);
        }
    }

    std::vector<std::pair<int, const void*>> TakeTestDriverEvents()
    {
        std::lock_guard<std::mutex> lock(g_eventsMutex);
        std::vector<std::pair<int, const void*>> events;
        events.swap(g_events);
        return events;
    }

    TestDriverPlan& GetTestDriverPlan()
    {
        return g_plan;
    }

    TestDriverRecord& GetTestDriverRecord()
    {
        return g_record;
    }

    void ResetTestDriver()
    {
        g_plan = TestDriverPlan();
        g_record = TestDriverRecord();
    }

    TestRURDriver::TestRURDriver() :
        m_log(g_plan.m_logLevel),
        m_messages(new ExceptionTestFakes::FakeMessageSource())
    {
        ++g_record.m_driversCreated;
        const TestScript* const script = TestScript::Get();
        if (nullptr == script)
        {
            // In process, statements prepare and run queries through the
            // test's query seam.
            ODBC::StatementStateQueryServices::Set(&g_queryServices);
        }
        else
        {
            // Scripted, the real query managers run over the scripted
            // executors of the data engine.
            for (const auto& property : script->m_driverProperties)
            {
                const RUR::RURDriverPropertyKey key = static_cast<RUR::RURDriverPropertyKey>(property.first);
                SetProperty(key, TestScript::MakeAttribute(GetProperty(key)->GetType(), property.second));
            }
            if (0 != script->m_logLevel)
            {
                m_fileLog.reset(new RUR::RURFileLogger(Support::vireo_wstring::CreateFromUTF8(script->m_logFile),
                                                       static_cast<Support::LogLevel>(script->m_logLevel), ""));
            }
        }
        if (g_plan.m_configure)
        {
            g_plan.m_configure(*this);
        }
    }

    TestRURDriver::~TestRURDriver()
    {
        ++g_record.m_driversDeleted;
    }

    RUR::IEnvironment* TestRURDriver::CreateEnvironment()
    {
        if (g_plan.m_environmentThrows)
        {
            throw std::runtime_error("no environment");
        }
        return new TestRUREnvironment(this);
    }

    Support::ILogger* TestRURDriver::GetDriverLog()
    {
        if (m_logWithheld)
        {
            return nullptr;
        }
        return m_fileLog ? static_cast<Support::ILogger*>(m_fileLog.get()) : &m_log;
    }

    Support::AutoPtr<Support::UtilityFactory> TestRURDriver::CreateUtilityFactory()
    {
        m_logWithheld = g_plan.m_noLogAfterSharedStartUp;
        return RURDriver::CreateUtilityFactory();
    }

    RUR::ODBCSemantics* TestRURDriver::CreateODBCSemantics()
    {
        m_logWithheld = false;
        if (g_plan.m_semanticsThrows)
        {
            throw std::runtime_error("no semantics");
        }
        ++g_record.m_semanticsCreated;
        if (g_plan.m_makeSemantics)
        {
            return g_plan.m_makeSemantics();
        }
        return RURDriver::CreateODBCSemantics();
    }

    Support::ThreadEventHandler TestRURDriver::GetEventHandler()
    {
        return g_plan.m_recordEvents ? &RecordEvent : nullptr;
    }

    Support::SharedPtr<Support::IMessageSource> TestRURDriver::GetMessageSource()
    {
        return m_messages;
    }

    TestRUREnvironment::TestRUREnvironment(RUR::IDriver* in_driver) : RUR::RUREnvironment(in_driver)
    {
        ++g_record.m_environmentsCreated;
    }

    TestRUREnvironment::~TestRUREnvironment()
    {
        ++g_record.m_environmentsDeleted;
    }

    RUR::IConnection* TestRUREnvironment::CreateConnection()
    {
        std::unique_ptr<TestRURConnection> connection(new TestRURConnection(this));
        const TestScript* const script = TestScript::Get();
        if (nullptr != script)
        {
            for (const auto& property : script->m_connectionProperties)
            {
                const RUR::RURConnPropertyKey key = static_cast<RUR::RURConnPropertyKey>(property.first);
                connection->SetProperty(
                    key, TestScript::MakeAttribute(RUR::RURConnProperties::GetPropertyType(key), property.second));
            }
            for (const auto& info : script->m_infoTypes)
            {
                RUR::RURConnPropertyKey key = RUR::RUR_CONN_ALL;
                if (!RUR::RURConnProperties::MapConnInfoKeyToRURConnPropKey(info.first, key))
                {
                    throw std::runtime_error("test script: no connection property answers information type " +
                                             std::to_string(info.first));
                }
                connection->SetProperty(
                    key, TestScript::MakeAttribute(RUR::RURConnProperties::GetPropertyType(key), info.second));
            }
        }
        g_record.m_lastConnection = connection.get();
        return connection.release();
    }

    RUR::IConnection* TestRUREnvironment::CreateConnection(Support::ICredentials* in_credentials)
    {
        if (!g_plan.m_acceptCredentials)
        {
            return RUR::RUREnvironment::CreateConnection(in_credentials);
        }
        ++g_record.m_connectionsWithCredentials;
        g_record.m_lastCredentials = in_credentials;
        return CreateConnection();
    }
}
}
