// Until the driver object stands, the frame reads these.
#include "ODBC/FrameDriver.h"

#include "FrameDriverStandIn.h"

namespace FrameDriverStandIn
{
    // The getters below read these on each call and cache nothing, so a value a test assigns takes
    // effect at once and stays for later tests until it is reset.
    Vireo::Support::ILogger* g_log = nullptr;
    Vireo::Support::ThreadEventHandler g_eventHandler = nullptr;
    bool g_asyncDisabled = false;
}

namespace Vireo
{
namespace ODBC
{
namespace FrameDriver
{
    Support::ILogger* GetLog()
    {
        return FrameDriverStandIn::g_log;
    }

    Support::ThreadEventHandler GetEventHandler()
    {
        return FrameDriverStandIn::g_eventHandler;
    }

    bool IsAsyncExecutionDisabled()
    {
        return FrameDriverStandIn::g_asyncDisabled;
    }

    bool IsAsyncAllowed(int in_entry)
    {
        // An entry missing from this list, negative numbers included, yields false: 16 matches and
        // returns true, while 15 runs through the whole loop and is refused.
        static const int ALLOWED[] = { 2, 3, 10, 11, 12, 13, 14, 16, 22, 23, 24, 28, 29, 30, 31 };
        for (int entry : ALLOWED)
        {
            if (entry == in_entry)
            {
                return true;
            }
        }
        return false;
    }
}
}
}
