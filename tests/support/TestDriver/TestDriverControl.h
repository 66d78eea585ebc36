#ifndef VIREO_TESTS_TESTDRIVERCONTROL_H
#define VIREO_TESTS_TESTDRIVERCONTROL_H

#include <functional>
#include <utility>
#include <vector>

#include "RUR/DataChange.h"
#include "Support/LogLevel.h"

namespace Vireo
{
namespace Support
{
    class ICredentials;
}

namespace RUR
{
    class ODBCSemantics;
}

namespace TestDriver
{
    class TestRURConnection;
    class TestRURDriver;

    // How the next drivers and environments of the test double behave. Reset
    // by ResetTestDriver.
    struct TestDriverPlan
    {
        // RURDriverFactory throws instead of making a driver.
        bool m_factoryThrows = false;
        // Runs at the end of each new driver's constructor, to override
        // defaults through SetProperty.
        std::function<void(TestRURDriver&)> m_configure;
        // The level of each new driver's recording log.
        Support::LogLevel m_logLevel = Support::LOG_TRACE;
        // CreateEnvironment throws.
        bool m_environmentThrows = false;
        // After the shared start-up (its last call into the driver makes the
        // utility factory) the driver answers no log, until CreateODBCSemantics
        // gives it back: a start-up failure with no log to write to.
        bool m_noLogAfterSharedStartUp = false;
        // CreateODBCSemantics throws.
        bool m_semanticsThrows = false;
        // When set, CreateODBCSemantics returns what it makes (owned by the
        // caller) instead of the default semantics.
        std::function<RUR::ODBCSemantics*()> m_makeSemantics;
        // Runs at the end of each new connection's constructor.
        std::function<void(TestRURConnection&)> m_configureConnection;
        // CreateConnection with credentials makes a connection, recording
        // them; otherwise it refuses as the base environment does.
        bool m_acceptCredentials = false;
        // Each new driver gives the event callback that TakeTestDriverEvents
        // reads; otherwise none.
        bool m_recordEvents = false;
        // What each in-process execution tells its connection it did to
        // data, as the query executor does once the data store ran.
        RUR::DataChange m_dataChange = RUR::DATA_CHANGED;
    };

    // What the test double saw since the last reset.
    struct TestDriverRecord
    {
        int m_factoryCalls = 0;
        int m_driversCreated = 0;
        int m_driversDeleted = 0;
        int m_environmentsCreated = 0;
        int m_environmentsDeleted = 0;
        int m_semanticsCreated = 0;
        int m_connectionsCreated = 0;
        int m_connectionsDeleted = 0;
        int m_disconnects = 0;
        // The latest connection made, for the test to steer and read.
        TestRURConnection* m_lastConnection = nullptr;
        // Connections made with credentials, and the latest credentials.
        int m_connectionsWithCredentials = 0;
        const Support::ICredentials* m_lastCredentials = nullptr;
    };

    TestDriverPlan& GetTestDriverPlan();
    TestDriverRecord& GetTestDriverRecord();

    // A fresh plan and record.
    void ResetTestDriver();

    // The calls of the driver's recording event callback since the last
    // take, in order: the code and the argument. Any thread may call back.
    std::vector<std::pair<int, const void*>> TakeTestDriverEvents();

    // The instance ID RURDriverFactory hands out.
    const unsigned int TEST_DRIVER_INSTANCE_ID = 7;
}
}

#endif
