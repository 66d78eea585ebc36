#include <unistd.h>

#include "DriverSupport/DSProductHelper.h"
#include "RUR/RURDriverFactory.h"
#include "support/TestSqlDataEngine/OdbcDriver/TestEngineDriver.h"

// Alone in its file, as every driver factory is: one factory per library.
namespace Vireo
{
namespace RUR
{
    IDriver* RURDriverFactory(unsigned int& out_instanceID)
    {
        out_instanceID = static_cast<unsigned int>(getpid());
        // Before the driver exists: its log file is named after the product,
        // so it never mixes with the product driver's, and its driver-wide
        // settings come from "vireo.ini", found through "VIREOINI".
        DriverSupport::DSProductHelper::SetProductInfo(
            Support::vireo_wstring(L"Vireo Engine Test Driver"), Support::vireo_wstring(L"1.0.0.1000"),
            "Vireo Engine Test Driver", L"INI", L".ini", Support::vireo_wstring(L"Vireo"));
        return new TestSqlEngine::TestEngineDriver();
    }
}
}
