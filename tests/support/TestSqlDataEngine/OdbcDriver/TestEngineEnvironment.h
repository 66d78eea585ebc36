#ifndef VIREO_TESTS_TESTENGINEENVIRONMENT_H
#define VIREO_TESTS_TESTENGINEENVIRONMENT_H

#include "RUR/RUREnvironment.h"

namespace Vireo
{
namespace TestSqlEngine
{
    // Makes the connections of the engine's test driver.
    class TestEngineEnvironment : public RUR::RUREnvironment
    {
    public:
        explicit TestEngineEnvironment(RUR::IDriver* in_driver);

        ~TestEngineEnvironment() override;

        // A new TestEngineConnection, owned by the caller.
        RUR::IConnection* CreateConnection() override;
    };
}
}

#endif
