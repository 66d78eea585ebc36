#include "DriverSupport/DSLoggerFactory.h"

#include "RUR/IDriver.h"
#include "RUR/RURDriverSingleton.h"
#include "Support/ErrorException.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace DriverSupport
{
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
