#include "support/TestSqlDataEngine/OdbcDriver/TestEngineEnvironment.h"

#include "support/TestSqlDataEngine/OdbcDriver/TestEngineConnection.h"

namespace Vireo
{
namespace TestSqlEngine
{
    TestEngineEnvironment::TestEngineEnvironment(RUR::IDriver* in_driver) : RUR::RUREnvironment(in_driver)
    {
    }

    TestEngineEnvironment::~TestEngineEnvironment()
    {
    }

    RUR::IConnection* TestEngineEnvironment::CreateConnection()
    {
        return new TestEngineConnection(this);
    }
}
}
