// The product's driver factory, compiled against a stand-in driver (see
// FactoryStandIn/): the product information it sets is process-wide, so each
// test runs in a process of its own (tests/isolated.cmake), the refusal before
// anything has set it.

#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "DriverSupport/DSProductHelper.h"
#include "RUR/IDriver.h"
#include "RUR/RURDriverFactory.h"
#include "Support/VireoSettingReader.h"
#include "Vozoro/TQDriver.h"

using namespace Vireo;
using DriverSupport::DSProductHelper;
using Support::vireo_wstring;
using Support::VireoSettingReader;

namespace
{
    // Reads process-wide state, so it proves something only after a factory call in the same
    // process. EXPECT rather than ASSERT lets one run report every value that differs.
    void ExpectProductInformation()
    {
        EXPECT_EQ("Vireo", DSProductHelper::GetVendorName().GetAsUTF8());
        EXPECT_EQ("Vireo Tessera Driver", DSProductHelper::GetDriverName().GetAsUTF8());
        EXPECT_EQ("1.3.7.1000", DSProductHelper::GetVersionNumber().GetAsUTF8());
        EXPECT_EQ("Vireo Tessera Driver", DSProductHelper::GetProductName());
        // DriverIniTest relies on this file name and the variable below; change them together.
        EXPECT_EQ("vireo.tessera.ini", VireoSettingReader::GetConfigurationIniFile().GetAsUTF8());
        EXPECT_EQ("VIREO_TESSERA_DRV_INI", VireoSettingReader::GetUnixConfigEnvVariable().GetAsUTF8());
    }

    TEST(DriverFactoryTest, ARefusingDriverPassesItsErrorAfterTheProductInformationIsSet)
    {
        // If the name were already set, the check after the throw would pass without the factory's
        // doing. A null name is compared as an empty string, not converted.
        ASSERT_NE("Vireo Tessera Driver", DSProductHelper::GetDriverName().IsNull()
                                               ? std::string()
                                               : DSProductHelper::GetDriverName().GetAsUTF8());
        Vozoro::StandInDriverPlan::s_throws = true;
        unsigned int instance = 0;
        EXPECT_THROW(RUR::RURDriverFactory(instance), std::runtime_error);
        // The throwing construction counts too: one attempt, no retry.
        EXPECT_EQ(1, Vozoro::StandInDriverPlan::s_constructions);
        ExpectProductInformation();
        // The plan is static, so a later test in this process would inherit the throw.
        Vozoro::StandInDriverPlan::s_throws = false;
    }

    TEST(DriverFactoryTest, MakesTheDriverWithTheProcessIdAsInstance)
    {
        // Drops constructions counted earlier in the process, so the 1 expected below is this
        // call's alone.
        Vozoro::StandInDriverPlan::s_constructions = 0;
        unsigned int instance = 0;
        std::unique_ptr<RUR::IDriver> driver(RUR::RURDriverFactory(instance));
        ASSERT_NE(nullptr, driver);
        EXPECT_NE(nullptr, dynamic_cast<Vozoro::TQDriver*>(driver.get()));
        EXPECT_EQ(1, Vozoro::StandInDriverPlan::s_constructions);
        // No process has id 0, so a match shows the factory wrote instance.
        EXPECT_EQ(static_cast<unsigned int>(getpid()), instance);
        ExpectProductInformation();
    }
}
