/*
 * Supplies the driver's name, its environments and one file log, which is created on first request
 * and then shared by all callers.
 */
#include "support/TestSqlDataEngine/OdbcDriver/TestEngineDriver.h"

#include "DriverSupport/DSProductHelper.h"
#include "RUR/RURFileLogger.h"
#include "Support/AttributeData.h"

#include "support/TestSqlDataEngine/OdbcDriver/TestEngineEnvironment.h"

namespace Vireo
{
namespace TestSqlEngine
{
    TestEngineDriver::TestEngineDriver()
    {
        SetProperty(RUR::RUR_DRIVER_DRIVER_NAME, Support::AttributeData::MakeNewWStringAttributeData(
                                                     DriverSupport::DSProductHelper::GetDriverName()));
    }

    TestEngineDriver::~TestEngineDriver()
    {
    }

    RUR::IEnvironment* TestEngineDriver::CreateEnvironment()
    {
        return new TestEngineEnvironment(this);
    }

    Support::ILogger* TestEngineDriver::GetDriverLog()
    {
        // The ODBC layer asks from several threads.
        std::lock_guard<std::mutex> lock(m_logMutex);
        // Test and creation happen under the same lock, so two threads asking first cannot each
        // make a logger. The returned pointer stays owned by m_log.
        if (!m_log)
        {
            m_log.reset(new RUR::RURFileLogger(DriverSupport::DSProductHelper::GetStandardizedDriverLogFileName()));
        }
        return m_log.get();
    }
}
}
