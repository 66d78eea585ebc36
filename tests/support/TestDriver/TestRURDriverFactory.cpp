#include <stdexcept>

#include "RUR/RURDriverFactory.h"
#include "support/TestDriver/TestDriverControl.h"
#include "support/TestDriver/TestRURDriver.h"

// Alone in its file: a test program that defines its own factory keeps it,
// since the linker then never needs this one.
namespace Vireo
{
namespace RUR
{
    IDriver* RURDriverFactory(unsigned int& out_instanceID)
    {
        ++TestDriver::GetTestDriverRecord().m_factoryCalls;
        if (TestDriver::GetTestDriverPlan().m_factoryThrows)
        {
            throw std::runtime_error("driver factory refused");
        }
        out_instanceID = TestDriver::TEST_DRIVER_INSTANCE_ID;
        return new TestDriver::TestRURDriver();
    }
}
}
