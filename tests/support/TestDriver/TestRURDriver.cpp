#include "support/TestDriver/TestRURDriver.h"

#include <stdexcept>

#include "RUR/ODBCSemantics.h"
#include "Support/UtilityFactory.h"

#include "support/TestDriver/TestDriverControl.h"
#include "support/TestDriver/TestQueryExecution.h"
#include "support/TestDriver/TestRURConnection.h"

namespace Vireo
{
namespace TestDriver
{
    namespace
    {
        TestDriverPlan g_plan;
        TestDriverRecord g_record;
        TestQueryServices g_queryServices;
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
        // Statements of the test driver prepare and run queries through it.
        ODBC::StatementStateQueryServices::Set(&g_queryServices);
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
        return m_logWithheld ? nullptr : &m_log;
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
        TestRURConnection* connection = new TestRURConnection(this);
        g_record.m_lastConnection = connection;
        return connection;
    }
}
}
