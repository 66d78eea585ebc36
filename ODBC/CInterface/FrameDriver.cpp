#include "ODBC/FrameDriver.h"

#include "ODBC/Driver.h"

namespace Vireo
{
namespace ODBC
{
namespace FrameDriver
{
    // The frame asks only while a driver exists; should it ever not, the
    // frame goes on without a log or a callback rather than fail the call.
    Support::ILogger* GetLog()
    {
        try
        {
            return Driver::GetDriverUnchecked()->GetRURLog();
        }
        catch (...)
        {
            return nullptr;
        }
    }

    Support::ThreadEventHandler GetEventHandler()
    {
        try
        {
            return Driver::GetDriverUnchecked()->GetEventHandler();
        }
        catch (...)
        {
            return nullptr;
        }
    }

    bool IsAsyncExecutionDisabled()
    {
        return Driver::s_disableOdbcAsyncExecution;
    }
}
}
}
