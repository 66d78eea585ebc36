#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/ErrorExpectations.h"
#include "RUR/RURDriverProperties.h"
#include "RUR/RURDriverSingleton.h"
#include "RUR/RUREnvProperties.h"
#include "RUR/RUREnvironment.h"
#include "Support/AttributeData.h"
#include "Support/AutoPtr.h"
#include "Support/DMCharacteristicsSingleton.h"
#include "Support/Platform.h"
#include "Support/VireoSettingReader.h"
#include "support/TestDriver/TestDriverControl.h"
#include "support/TestDriver/TestRURDriver.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;
using namespace Vireo::TestDriver;
using namespace RURTestHelpers;

namespace
{
    // Sets driver-wide settings for one test and empties them afterwards.
    class ScopedSettings
    {
    public:
        ~ScopedSettings()
        {
            for (const std::string& name : m_names)
            {
                VireoSettingReader::SetSetting(name, "");
            }
        }

        void Set(const std::string& in_name, const std::string& in_value)
        {
            m_names.push_back(in_name);
            VireoSettingReader::SetSetting(in_name, in_value);
        }

    private:
        std::vector<std::string> m_names;
    };

    class RURDriverTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            ResetTestDriver();
        }

        void TearDown() override
        {
            ResetTestDriver();
        }
    };

    std::string Text(AttributeData* in_value)
    {
        return Narrow(in_value->GetWStringValue());
    }
}

TEST_F(RURDriverTest, DefaultsOfVersionKeysAndAMissingKey)
{
    TestRURDriver driver;
    EXPECT_EQ("10.03.1000", Text(driver.GetProperty(RUR_DRIVER_DRIVER_VER)));
    EXPECT_EQ("03.80", Text(driver.GetProperty(RUR_DRIVER_DRIVER_ODBC_VER)));
    EXPECT_EQ(1u, driver.GetProperty(RUR_DRIVER_TRUNCATE_NUMSTRING_ZERO)->GetUInt32Value());
    EXPECT_TRUE(driver.ShouldNumericToStringTruncateZero());
    EXPECT_FALSE(driver.ShouldNumericToStringKeepLeadingZero());
    EXPECT_EQ(ENC_UTF32_LE, driver.GetProperty(RUR_DRIVER_WIDE_STRING_DATA_ENCODING)->GetInt16Value());
    ExpectError([&] { driver.GetProperty(static_cast<RURDriverPropertyKey>(0)); },
                { "HY000", RUR_ERROR, "RURDriverPropNotFound", { "0" } });
}

TEST_F(RURDriverTest, TheDirigoManagerGetsTheOlderODBCVersion)
{
    {
        ScopedSettings settings;
        settings.Set("OverrideDM", "DDDM");
        DMCharacteristicsSingleton::DestroyInstance();
        TestRURDriver driver;
        EXPECT_EQ("03.52", Text(driver.GetProperty(RUR_DRIVER_DRIVER_ODBC_VER)));
    }
    DMCharacteristicsSingleton::DestroyInstance();
}

TEST_F(RURDriverTest, LogQueryLevelAboveSixIsRefused)
{
    TestRURDriver driver;
    EXPECT_NE(std::string::npos,
              AssertionText([&] {
                  driver.SetProperty(RUR_DRIVER_LOG_QUERY_AT_PREPARE,
                                     AttributeData::MakeNewInt32AttributeData(7));
              }).find("Invalid value for RUR_DRIVER_LOG_QUERY_AT_PREPARE: 7"));
    EXPECT_EQ(4, driver.GetProperty(RUR_DRIVER_LOG_QUERY_AT_PREPARE)->GetInt32Value());
    driver.SetProperty(RUR_DRIVER_LOG_QUERY_AT_PREPARE, AttributeData::MakeNewInt32AttributeData(6));
    EXPECT_EQ(6, driver.GetProperty(RUR_DRIVER_LOG_QUERY_AT_PREPARE)->GetInt32Value());
}

// The driver-wide numbers take the range the memory budget and the log
// files honour. The driver starts on the defaults whatever the text, but
// one it cannot honour is kept as the refusal every connect then meets:
// 08001 naming the key, the text and the range, never a default in silence.
TEST_F(RURDriverTest, DriverWideNumbersOutOfTheirRangesAreRefused)
{
    const struct
    {
        const char* m_setting;
        const char* m_value;
        RURDriverPropertyKey m_key;
        vireo_unsigned_native m_expected;
        std::vector<std::string> m_range;
    } cases[] = {
        { "MemoryManagerStrategy", "", RUR_DRIVER_MEMORY_MANAGER_STRATEGY, 2, {} },
        { "MemoryManagerStrategy", "3", RUR_DRIVER_MEMORY_MANAGER_STRATEGY, 3, {} },
        { "MemoryManagerStrategy", "1", RUR_DRIVER_MEMORY_MANAGER_STRATEGY, 1, {} },
        { "MemoryManagerStrategy", "4", RUR_DRIVER_MEMORY_MANAGER_STRATEGY, 2, { "1", "3" } },
        { "MemoryManagerStrategy", "abc", RUR_DRIVER_MEMORY_MANAGER_STRATEGY, 2, { "1", "3" } },
        { "MemoryManagerStrategy", "0", RUR_DRIVER_MEMORY_MANAGER_STRATEGY, 2, { "1", "3" } },
        { "MemoryManagerMemoryLimit", "4095", RUR_DRIVER_MEMORY_MANAGER_MEMORY_LIMIT, 4095, {} },
        { "MemoryManagerMemoryLimit", "1", RUR_DRIVER_MEMORY_MANAGER_MEMORY_LIMIT, 1, {} },
        { "MemoryManagerMemoryLimit", "0", RUR_DRIVER_MEMORY_MANAGER_MEMORY_LIMIT, 1024, { "1", "4095" } },
        { "MemoryManagerMemoryLimit", "x", RUR_DRIVER_MEMORY_MANAGER_MEMORY_LIMIT, 1024, { "1", "4095" } },
        { "MemoryManagerMemoryLimit", "4096", RUR_DRIVER_MEMORY_MANAGER_MEMORY_LIMIT, 1024, { "1", "4095" } },
        { "MemoryManagerMemoryLimit", "-5", RUR_DRIVER_MEMORY_MANAGER_MEMORY_LIMIT, 1024, { "1", "4095" } },
        { "MemoryManagerThresholdPercent", "100", RUR_DRIVER_MEMORY_MANAGER_THRESHOLD_PERCENT, 100, {} },
        { "MemoryManagerThresholdPercent", "0", RUR_DRIVER_MEMORY_MANAGER_THRESHOLD_PERCENT, 0, {} },
        { "MemoryManagerThresholdPercent", "", RUR_DRIVER_MEMORY_MANAGER_THRESHOLD_PERCENT, 80, {} },
        { "MemoryManagerThresholdPercent", "101", RUR_DRIVER_MEMORY_MANAGER_THRESHOLD_PERCENT, 80, { "0", "100" } },
        { "MemoryManagerSwapDiskLimit", "", RUR_DRIVER_MEMORY_MANAGER_SWAP_DISK_LIMIT, 0, {} },
        { "MemoryManagerSwapDiskLimit", "500", RUR_DRIVER_MEMORY_MANAGER_SWAP_DISK_LIMIT, 500, {} },
        { "MemoryManagerSwapDiskLimit", "4294967295", RUR_DRIVER_MEMORY_MANAGER_SWAP_DISK_LIMIT, 4294967295u, {} },
        { "MemoryManagerSwapDiskLimit", "-5", RUR_DRIVER_MEMORY_MANAGER_SWAP_DISK_LIMIT, 0, { "0", "4294967295" } },
        { "MemoryManagerSwapDiskLimit", "99999999999", RUR_DRIVER_MEMORY_MANAGER_SWAP_DISK_LIMIT, 0,
          { "0", "4294967295" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.m_setting) + "=" + c.m_value);
        ScopedSettings settings;
        settings.Set(c.m_setting, c.m_value);
        TestRURDriver driver;
        AttributeData* value = driver.GetProperty(c.m_key);
        const vireo_unsigned_native actual = (ATTR_UINT16 == value->GetType())
                                                 ? value->GetUInt16Value()
                                                 : value->GetUIntNativeValue();
        EXPECT_EQ(c.m_expected, actual);
        if (c.m_range.empty())
        {
            driver.CheckDriverWideSettings();
            continue;
        }
        ExpectError([&] { driver.CheckDriverWideSettings(); },
                    { "08001", SUPPORT_ERROR, "SettingNotInRangeFromProgram",
                      { c.m_setting, c.m_value, c.m_range[0], c.m_range[1] } });
    }
}

// The log files' two settings are read by the loggers, which take their
// defaults for a refused text; the driver keeps the refusal.
TEST_F(RURDriverTest, DriverWideLogFileSettingsOutOfTheirRangesAreRefused)
{
    const struct
    {
        const char* m_setting;
        const char* m_value;
        const char* m_key;
        std::vector<std::string> m_params;
    } cases[] = {
        { "LogFileSize", "10M", nullptr, {} },
        { "LogFileSize", "0", nullptr, {} },
        { "LogFileSize", "abc", "SettingSizeNotInRangeFromProgram", { "LogFileSize", "abc", "4294967295" } },
        { "LogFileSize", "-5", "SettingSizeNotInRangeFromProgram", { "LogFileSize", "-5", "4294967295" } },
        { "LogFileSize", "99999999999", "SettingSizeNotInRangeFromProgram",
          { "LogFileSize", "99999999999", "4294967295" } },
        { "LogFileCount", "7", nullptr, {} },
        { "LogFileCount", "0", "SettingNotInRangeFromProgram", { "LogFileCount", "0", "1", "4294967295" } },
        { "LogFileCount", "abc", "SettingNotInRangeFromProgram", { "LogFileCount", "abc", "1", "4294967295" } },
        // 7 logged as 6, -1 and "verbose" turned logging off.
        { "LogLevel", "DEBUG", nullptr, {} },
        { "LogLevel", "0", nullptr, {} },
        { "LogLevel", "7", "SettingNotALogLevelFromProgram", { "LogLevel", "7" } },
        { "LogLevel", "-1", "SettingNotALogLevelFromProgram", { "LogLevel", "-1" } },
        { "LogLevel", "verbose", "SettingNotALogLevelFromProgram", { "LogLevel", "verbose" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.m_setting) + "=" + c.m_value);
        ScopedSettings settings;
        settings.Set(c.m_setting, c.m_value);
        TestRURDriver driver;
        if (nullptr == c.m_key)
        {
            driver.CheckDriverWideSettings();
            continue;
        }
        ExpectError([&] { driver.CheckDriverWideSettings(); }, { "08001", SUPPORT_ERROR, c.m_key, c.m_params });
    }
    // The first refusal is the one kept.
    ScopedSettings settings;
    settings.Set("MemoryManagerStrategy", "9");
    settings.Set("LogFileCount", "0");
    TestRURDriver driver;
    ExpectError([&] { driver.CheckDriverWideSettings(); },
                { "08001", SUPPORT_ERROR, "SettingNotInRangeFromProgram", { "MemoryManagerStrategy", "9", "1", "3" } });
}

// Only 1 encrypts; a text other than 0 or 1 ("true") left the swap files
// plain without a word, and is refused.
TEST_F(RURDriverTest, EncryptSwapFileOnlyForExactlyOne)
{
    for (const char* value : { "1", "0", "true", "yes", "2", "" })
    {
        SCOPED_TRACE(value);
        ScopedSettings settings;
        settings.Set("EncryptSwapFile", value);
        TestRURDriver driver;
        const std::string text(value);
        EXPECT_EQ("1" == text ? 1u : 0u, driver.GetProperty(RUR_DRIVER_ENCRYPT_SWAP_FILE)->GetUInt32Value());
        if (text.empty() || ("0" == text) || ("1" == text))
        {
            driver.CheckDriverWideSettings();
            continue;
        }
        ExpectError([&] { driver.CheckDriverWideSettings(); },
                    { "08001", SUPPORT_ERROR, "SettingNotInRangeFromProgram", { "EncryptSwapFile", value, "0", "1" } });
    }
}

TEST_F(RURDriverTest, LogPrefixIsUserAndProcessOnceAndAnEarlierOneIsKept)
{
    ScopedSettings settings;
    settings.Set("UseLogPrefix", "true");
    Platform::InitializePlatform(false, Platform::DRIVER);
    RURDriver::SetDriverLogPrefix(vireo_wstring());
    const std::string expected = Narrow(Platform::GetPlatform()->GetCurrentUserName()) + "_" +
                                 Narrow(Platform::GetPlatform()->GetDriverProcessId()) + "_";
    EXPECT_EQ(expected, Narrow(RURDriver::GetDriverLogPrefix()));

    RURDriver::SetDriverLogPrefix(vireo_wstring(L"mine_"));
    EXPECT_EQ("mine_", Narrow(RURDriver::GetDriverLogPrefix()));
    RURDriver::SetDriverLogPrefix(vireo_wstring());
    Platform::UninitializePlatform();
}

TEST_F(RURDriverTest, InstallingCopiesChunkSizesAndRefusesANegativeOne)
{
    {
        TestRURDriver driver;
        driver.SetProperty(RUR_DRIVER_MAXIMUM_PUSH_PARAM_DATA_CHUNK_SIZE,
                           AttributeData::MakeNewInt32AttributeData(100));
        RURDriverSingleton::SetInstance(&driver, 3);
        EXPECT_EQ(&driver, RURDriverSingleton::GetRURDriver());
        EXPECT_EQ(3u, driver.GetInstanceID());
        EXPECT_EQ(65532, RURDriverSingleton::GetMaxRetrieveDataChunkSize());
        EXPECT_EQ(100, RURDriverSingleton::GetMaxPushParamDataChunkSize());
        EXPECT_EQ(65532, RURDriverSingleton::GetMaxExtraRetrieveDataChunkSize());
        RURDriverSingleton::SetInstance(nullptr, 0);
        EXPECT_EQ(nullptr, RURDriverSingleton::GetRURDriver());
    }
    TestRURDriver driver;
    driver.SetProperty(RUR_DRIVER_MAXIMUM_RETRIEVE_DATA_CHUNK_SIZE,
                       AttributeData::MakeNewInt32AttributeData(-1));
    EXPECT_NE(std::string::npos,
              AssertionText([&] { RURDriverSingleton::SetInstance(&driver, 1); })
                  .find("RUR_DRIVER_MAXIMUM_RETRIEVE_DATA_CHUNK_SIZE was -1, must be non-negative."));
    EXPECT_EQ(nullptr, RURDriverSingleton::GetRURDriver());
}

TEST_F(RURDriverTest, L2CacheSizeIsPositive)
{
    // 262144 stands in when the machine does not tell.
    EXPECT_LT(0, RURDriverSingleton::GetL2CacheSize());
}

TEST_F(RURDriverTest, EnvironmentDefaultsAndOutputNts)
{
    TestRURDriver driver;
    Vireo::Support::AutoPtr<IEnvironment> env(driver.CreateEnvironment());
    EXPECT_EQ(1u, env->GetProperty(RUR_ENV_OUTPUT_NTS)->GetUInt32Value());
    EXPECT_EQ(0u, env->GetProperty(RUR_ENV_MAX_DRIVER_CONNECTIONS)->GetUInt16Value());
    EXPECT_EQ(3, env->GetProperty(RUR_ENV_ODBC_VERSION)->GetInt32Value());
    EXPECT_EQ("", Text(env->GetProperty(RUR_ENV_APPLICATION_KEY)));
    EXPECT_EQ("", Text(env->GetProperty(RUR_ENV_PRIVATE_DRIVER_LOCATION)));
    ExpectError([&] { env->GetProperty(RUR_ENV_DATA_ACCESS_API); },
                { "HY000", RUR_ERROR, "RUREnvPropNotFound", { "4" } });

    env->SetProperty(RUR_ENV_OUTPUT_NTS, AttributeData::MakeNewInt32AttributeData(1));
    ExpectError([&] { env->SetProperty(RUR_ENV_OUTPUT_NTS, AttributeData::MakeNewInt32AttributeData(0)); },
                { "HYC00", RUR_ERROR, "EnvAttrOutputNtsNotSupported", {} });
    EXPECT_EQ(1u, env->GetProperty(RUR_ENV_OUTPUT_NTS)->GetUInt32Value());

    env->SetProperty(RUR_ENV_ODBC_VERSION, AttributeData::MakeNewInt32AttributeData(380));
    EXPECT_EQ(380, env->GetProperty(RUR_ENV_ODBC_VERSION)->GetInt32Value());
    ExpectError([&] { env->CreateConnection(nullptr); },
                { "HY000", RUR_ERROR, "FuncNotSupported", {} });
    EXPECT_EQ(driver.GetDriverLog(), env->GetLog());
    EXPECT_EQ(&driver, env->GetParentDriver());
}

TEST_F(RURDriverTest, PropertyMapsOfInformationTypesAndAttributes)
{
    RURDriverPropertyKey driverKey = static_cast<RURDriverPropertyKey>(-1);
    EXPECT_TRUE(RURDriverProperties::GetInstance().MapDriverInfoKeyToRURDriverPropKey(77, driverKey));
    EXPECT_EQ(RUR_DRIVER_DRIVER_ODBC_VER, driverKey);
    EXPECT_FALSE(RURDriverProperties::GetInstance().MapDriverInfoKeyToRURDriverPropKey(37, driverKey));
    EXPECT_EQ(RUR_DRIVER_DRIVER_ODBC_VER, driverKey);

    RUREnvPropertyKey envKey = static_cast<RUREnvPropertyKey>(-1);
    EXPECT_FALSE(RUREnvProperties::GetInstance().MapEnvAttrKeyToRUREnvPropKey(201, envKey));
    EXPECT_EQ(-1, static_cast<int>(envKey));
    EXPECT_TRUE(RUREnvProperties::GetInstance().MapEnvAttrKeyToRUREnvPropKey(10001, envKey));
    EXPECT_EQ(RUR_ENV_OUTPUT_NTS, envKey);
    EXPECT_TRUE(RUREnvProperties::GetInstance().MapEnvInfoKeyToRUREnvPropKey(0, envKey));
    EXPECT_EQ(RUR_ENV_MAX_DRIVER_CONNECTIONS, envKey);
}
