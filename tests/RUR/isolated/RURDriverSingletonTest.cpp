// The folder of Hilbert-curve files: the swap-file encryption flag that an
// installed driver sets never resets, so this runs in a process of its own.

#include <sys/stat.h>

#include <string>

#include <gtest/gtest.h>

#include "RUR/RURDriverSingleton.h"
#include "Support/AttributeData.h"
#include "Support/Files/FileTestHelpers.h"
#include "Support/VireoSettingReader.h"
#include "support/TestDriver/TestDriverControl.h"
#include "support/TestDriver/TestRURDriver.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;
using namespace Vireo::TestDriver;

namespace
{
    bool HasWarning(const TestRURDriver& in_driver)
    {
        for (const std::string& line : in_driver.m_log.m_calls)
        {
            if (line == "LogWarning:Cannot create encrypted folder for Chilbert on Non-Windows "
                        "platform currently")
            {
                return true;
            }
        }
        return false;
    }
}

TEST(RURDriverSingletonTest, AFolderIsMadeOnceAndAnEncryptedSwapFileRefusesIt)
{
    FileTestHelpers::TempDir dir;
    const std::string folder = dir.m_path + "/chilbert";
    {
        // The folder is the swap path with a separator; made when missing.
        VireoSettingReader::SetSetting("SWAPFILEPATH", folder);
        TestRURDriver driver;
        RURDriverSingleton::SetInstance(&driver, 1);
        EXPECT_EQ(folder + "//", RURDriverSingleton::GetChilbertFilePath().GetAsUTF8());
        struct stat info;
        EXPECT_EQ(0, stat(folder.c_str(), &info));
        EXPECT_EQ(folder + "//", RURDriverSingleton::GetChilbertFilePath().GetAsUTF8());
        EXPECT_FALSE(HasWarning(driver));
        RURDriverSingleton::SetInstance(nullptr, 0);
    }

    // The folder exists already: encryption is still honoured.
    TestRURDriver driver;
    driver.SetProperty(RUR_DRIVER_ENCRYPT_SWAP_FILE, AttributeData::MakeNewUInt32AttributeData(1));
    RURDriverSingleton::SetInstance(&driver, 1);
    EXPECT_TRUE(RURDriverSingleton::GetEncryptSwapFile());
    EXPECT_TRUE(RURDriverSingleton::GetChilbertFilePath().IsNull());
    EXPECT_TRUE(HasWarning(driver));
    RURDriverSingleton::SetInstance(nullptr, 0);
    rmdir(folder.c_str());
    EXPECT_NE(std::string::npos,
              [] {
                  try
                  {
                      RURDriverSingleton::GetChilbertFilePath();
                  }
                  catch (const std::runtime_error& e)
                  {
                      return std::string(e.what());
                  }
                  return std::string();
              }()
                  .find("s_rurDriver"));
}
