#include <unistd.h>

#include "DriverSupport/DSProductHelper.h"
#include "RUR/RURDriverFactory.h"
#include "Vozoro/TQDriver.h"

// Alone in its file: a test program that defines its own factory keeps it,
// since the linker then never needs this one.
namespace Vireo
{
namespace RUR
{
    IDriver* RURDriverFactory(unsigned int& out_instanceID)
    {
        out_instanceID = static_cast<unsigned int>(getpid());
        // Before the driver exists: its constructor takes the log file name
        // and the vendor name from it.
        DriverSupport::DSProductHelper::SetProductInfo(
            Support::vireo_wstring(L"Vireo Tessera Driver"), Support::vireo_wstring(L"1.3.7.1000"),
            "Vireo Tessera Driver", L"_TESSERA_DRV_INI", L".tessera.ini",
            Support::vireo_wstring(L"Vireo"));
        return new Vozoro::TQDriver();
    }
}
}
