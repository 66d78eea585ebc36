#include "DriverSupport/DSLoggerFactory.h"

#include "DriverSupport/DSLogger.h"

#include "RUR/IDriver.h"
#include "RUR/RURDriverSingleton.h"
#include "Support/ErrorException.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace DriverSupport
{
    DSLogger* DSLoggerFactory::CreateLogger(const vireo_wstring& in_logName)
    {
        return new DSLogger(in_logName);
    }

    void DSLoggerFactory::SetActivityId(const vireo_wstring& in_activityId, DSLogger& io_logger)
    {
        io_logger.SetActivityId(in_activityId);
    }

    vireo_wstring DSLoggerFactory::GetErrorMessageEnUS(const ErrorException& in_error)
    {
        RUR::IDriver* driver = RUR::RURDriverSingleton::GetRURDriver();
        if (nullptr == driver)
        {
            return vireo_wstring();
        }
        return in_error.GetMessageText(driver->GetMessageSource(), "en-US");
    }
}
}
