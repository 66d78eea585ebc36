#ifndef VIREO_TESTS_TESTENGINEDRIVER_H
#define VIREO_TESTS_TESTENGINEDRIVER_H

#include <memory>
#include <mutex>

#include "RUR/RURDriver.h"

namespace Vireo
{
namespace TestSqlEngine
{
    // The driver of the engine's test-only ODBC driver: the base driver
    // with its own log file, named after the product information the
    // factory set. The message source is the base's RURMessageSource, over
    // the message files beside the library.
    class TestEngineDriver : public RUR::RURDriver
    {
    public:
        TestEngineDriver();

        ~TestEngineDriver() override;

        // A new TestEngineEnvironment, owned by the caller.
        RUR::IEnvironment* CreateEnvironment() override;

        // Made on first use, in "LogPath"; not transferred.
        Support::ILogger* GetDriverLog() override;

    private:
        TestEngineDriver(const TestEngineDriver&) = delete;
        TestEngineDriver& operator=(const TestEngineDriver&) = delete;

        std::mutex m_logMutex;
        std::unique_ptr<Support::ILogger> m_log;
    };
}
}

#endif
