#ifndef VIREO_TESTS_TESTRURDRIVER_H
#define VIREO_TESTS_TESTRURDRIVER_H

#include <atomic>
#include <memory>

#include "RUR/RURDriver.h"
#include "RUR/RUREnvironment.h"
#include "Support/Exceptions/ExceptionTestFakes.h"

namespace Vireo
{
namespace TestDriver
{
    // The shared stand-in for a concrete driver: the base driver with a
    // recording log and a message source that renders "<locale>:<key>(...)",
    // steered by the plan of TestDriverControl.h.
    class TestRURDriver : public RUR::RURDriver
    {
    public:
        TestRURDriver();

        ~TestRURDriver() override;

        RUR::IEnvironment* CreateEnvironment() override;

        Support::ILogger* GetDriverLog() override;

        Support::SharedPtr<Support::IMessageSource> GetMessageSource() override;

        Support::AutoPtr<Support::UtilityFactory> CreateUtilityFactory() override;

        RUR::ODBCSemantics* CreateODBCSemantics() override;

        Support::ThreadEventHandler GetEventHandler() override;

        ExceptionTestFakes::FakeLogger m_log;

    private:
        Support::SharedPtr<Support::IMessageSource> m_messages;
        // Connections of several threads set it at once.
        std::atomic<bool> m_logWithheld{ false };
        // The script's driver log, in place of the recording one.
        std::unique_ptr<Support::ILogger> m_fileLog;
    };

    // Makes TestRURConnection objects.
    class TestRUREnvironment : public RUR::RUREnvironment
    {
    public:
        explicit TestRUREnvironment(RUR::IDriver* in_driver);

        ~TestRUREnvironment() override;

        RUR::IConnection* CreateConnection() override;

        // As the plan says; the credentials stay the caller's.
        RUR::IConnection* CreateConnection(Support::ICredentials* in_credentials) override;
    };
}
}

#endif
