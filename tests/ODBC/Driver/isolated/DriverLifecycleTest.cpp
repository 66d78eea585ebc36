// The ODBC driver object over the test double of a concrete driver: start-up
// and its failures, the end of the last environment, the handle maps of both
// designs and the driver-wide switches. Its own process: each start-up
// installs process-wide singletons.

#include <cstdint>
#include <string>
#include <vector>

#include <sqlext.h>

#include <gtest/gtest.h>

#include "ODBC/Driver/isolated/DriverTestFixture.h"

using namespace DriverTestFixture;

namespace
{
    using DriverLifecycleTest = DriverFixture;
    using DriverLifecycleDeathTest = DriverFixture;
}
TEST_F(DriverLifecycleTest, TheLastEnvironmentEndsTheDriverAndTheNextStartsAfresh)
{
    Set("EnableODBCHandleValidation", "1");
    EXPECT_FALSE(nullptr == Driver::GetDriver());
    EXPECT_EQ(1, GetTestDriverRecord().m_factoryCalls);
    SQLHANDLE environment = nullptr;
    ASSERT_EQ(SQL_SUCCESS, Driver::GetDriverUnchecked()->CreateEnvironment(&environment));
    EXPECT_EQ(AsHandle(1), environment);
    EXPECT_EQ(1u, SharedSingletonManager::GetInitCount());
    AutoPtr<Driver> taken;
    EXPECT_EQ(SQL_INVALID_HANDLE, Driver::GetDriverUnchecked()->FreeEnvironment(AsHandle(7), taken));
    EXPECT_TRUE(taken.IsNull());

    ASSERT_EQ(SQL_SUCCESS, Driver::GetDriverUnchecked()->FreeEnvironment(environment, taken));
    ASSERT_FALSE(taken.IsNull());
    EXPECT_EQ(1u, SharedSingletonManager::GetInitCount());
    taken.Reset(nullptr);
    EXPECT_EQ(0u, SharedSingletonManager::GetInitCount());
    EXPECT_EQ(1, GetTestDriverRecord().m_driversDeleted);
    EXPECT_NE(std::string::npos, RURTestHelpers::AssertionText([] { Driver::GetDriverUnchecked(); })
                                     .find("result"));

    // The settings are read again: validation stays on only because it is
    // set again.
    Set("EnableODBCHandleValidation", "1");
    environment = Start();
    EXPECT_EQ(AsHandle(1), environment);
    EXPECT_EQ(2, GetTestDriverRecord().m_factoryCalls);
    Free(environment);
}

TEST_F(DriverLifecycleTest, ARefusedFactoryPublishesNothingAndTheNextAllocationRetries)
{
    GetTestDriverPlan().m_factoryThrows = true;
    EXPECT_ANY_THROW(Driver::GetDriver());
    EXPECT_EQ(0u, SharedSingletonManager::GetInitCount());
    EXPECT_ANY_THROW(Driver::GetDriverUnchecked());

    GetTestDriverPlan().m_factoryThrows = false;
    SQLHANDLE environment = Start();
    EXPECT_EQ(2, GetTestDriverRecord().m_factoryCalls);
    Free(environment);
}

TEST_F(DriverLifecycleTest, AFailureWithNoLogGoesToStandardErrorAndEndsTheSharedStartUpOnce)
{
    GetTestDriverPlan().m_noLogAfterSharedStartUp = true;
    GetTestDriverPlan().m_semanticsThrows = true;
    testing::internal::CaptureStderr();
    EXPECT_ANY_THROW(Driver::GetDriver());
    const std::string error = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, error.find("[ODBC] Driver initialization error: ")) << error;
    EXPECT_NE(std::string::npos, error.find("no semantics")) << error;
    EXPECT_EQ(0u, SharedSingletonManager::GetInitCount());
    EXPECT_EQ(1, GetTestDriverRecord().m_driversDeleted);
    EXPECT_ANY_THROW(Driver::GetDriverUnchecked());
}

TEST_F(DriverLifecycleTest, StartUpCopiesTheConversionFlagsAndLogsItsFacts)
{
    GetTestDriverPlan().m_configure = [](TestRURDriver& io_driver) {
        io_driver.SetProperty(RUR_DRIVER_KEEP_NUMSTRING_LEADING_ZERO,
                              AttributeData::MakeNewUInt32AttributeData(1));
        io_driver.SetProperty(RUR_DRIVER_TRUNCATE_NUMSTRING_ZERO,
                              AttributeData::MakeNewUInt32AttributeData(0));
        io_driver.SetProperty(RUR_DRIVER_ALLOW_INCREASED_STMT_CONCURRENCY,
                              AttributeData::MakeNewUInt32AttributeData(2));
        io_driver.SetProperty(RUR_DRIVER_KEEP_TIMESTRING_FRACTION_ZERO,
                              AttributeData::MakeNewUInt32AttributeData(1));
    };
    SQLHANDLE environment = Start();
    EXPECT_TRUE(ConversionUtilities::s_keepNumstringLeadingZero);
    EXPECT_FALSE(ConversionUtilities::s_numstringTruncateZero);
    EXPECT_FALSE(ConversionUtilities::s_padIntervalLeadingField);
    EXPECT_FALSE(ConversionUtilities::s_keepZeroTimestampFraction);
    EXPECT_TRUE(ConversionUtilities::s_keepZeroTimeFraction);
    EXPECT_FALSE(Driver::s_allowIncreasedStmtConc);
    EXPECT_FALSE(nullptr == Driver::GetDriverUnchecked()->GetODBCSemantics());
    EXPECT_EQ(RURDriver().GetDriverLog(), Driver::GetDriverUnchecked()->GetRURLog());

    const char* const facts[] = { "Default Database CHAR Encoding: ",
                                  "Default Database WCHAR Encoding: ",
                                  "Driver ANSI CHAR Encoding: ",
                                  "Driver Manager WCHAR Encoding: UTF-16",
                                  "Detected Driver Manager: ",
                                  "Locale name: " };
    const std::vector<std::string>& lines = RURDriver().m_log.m_calls;
    size_t position = 0;
    for (const char* fact : facts)
    {
        SCOPED_TRACE(fact);
        bool found = false;
        for (; position < lines.size() && !found; ++position)
        {
            found = (0 == lines[position].find(std::string("LogInfo:") + fact));
        }
        EXPECT_TRUE(found);
    }
    EXPECT_TRUE(Contains(lines, "LogInfo:Bitness: " + std::to_string(8 * sizeof(void*)) + "-bit"));
    Free(environment);
}

TEST_F(DriverLifecycleTest, BooleanSettingsReadAsFalseOnlyForTheNoWords)
{
    const struct
    {
        const char* m_text;
        bool m_expected;
    } cases[] = { { "", false },    { "0", false },   { "false", false }, { "FALSE", false },
                  { "No", false },  { "N", false },   { "n", false },     { "f", false },
                  { "F", false },   { "1", true },    { "yes", true },    { "true", true },
                  { "x", true } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string("\"") + c.m_text + "\"");
        for (const char* setting : BOOLEAN_SETTINGS)
        {
            Set(setting, c.m_text);
        }
        SQLHANDLE environment = Start();
        EXPECT_EQ(c.m_expected, Driver::s_disableOdbcAsyncExecution);
        EXPECT_EQ(c.m_expected, Driver::s_allowSqlGetDataToBeCancelledOrRunAsynchronously);
        Environment* object = Driver::GetDriverUnchecked()->GetEnvironment(environment);
        ASSERT_NE(nullptr, object);
        // Validation issues 1; otherwise the handle is the object's address.
        EXPECT_EQ(c.m_expected, AsHandle(1) == environment);
        EXPECT_EQ(!c.m_expected, static_cast<SQLHANDLE>(object) == environment);
        Free(environment);
    }
}

TEST_F(DriverLifecycleTest, GeneratedHandlesAreReusedOldestFirstAndNeverCrossKinds)
{
    Set("EnableODBCHandleValidation", "true");
    SQLHANDLE environment = Start();
    Environment& env = EnvironmentOf(environment);
    Driver& driver = *Driver::GetDriverUnchecked();
    SQLHANDLE connections[2] = { nullptr, nullptr };
    ASSERT_EQ(SQL_SUCCESS, env.SQLAllocHandle(SQL_HANDLE_DBC, environment, &connections[0]));
    ASSERT_EQ(SQL_SUCCESS, env.SQLAllocHandle(SQL_HANDLE_DBC, environment, &connections[1]));
    EXPECT_EQ(AsHandle(2), connections[0]);
    EXPECT_EQ(AsHandle(3), connections[1]);

    EXPECT_NE(nullptr, driver.GetConnection(AsHandle(2)));
    EXPECT_EQ(nullptr, driver.GetStatement(AsHandle(2)));
    EXPECT_EQ(nullptr, driver.GetEnvironment(AsHandle(2)));
    EXPECT_EQ(nullptr, driver.GetDescriptor(AsHandle(2)));
    EXPECT_EQ(nullptr, driver.GetAppDescriptor(AsHandle(2)));
    EXPECT_EQ(nullptr, driver.GetConnection(AsHandle(1)));
    EXPECT_EQ(nullptr, driver.GetConnection(AsHandle(1000)));
    EXPECT_EQ(nullptr, driver.GetConnection(nullptr));

    EXPECT_EQ(SQL_SUCCESS, env.SQLFreeHandle(SQL_HANDLE_DBC, AsHandle(2)));
    EXPECT_EQ(SQL_SUCCESS, env.SQLFreeHandle(SQL_HANDLE_DBC, AsHandle(3)));
    EXPECT_EQ(nullptr, driver.GetConnection(AsHandle(2)));
    ASSERT_EQ(SQL_SUCCESS, env.SQLAllocHandle(SQL_HANDLE_DBC, environment, &connections[0]));
    ASSERT_EQ(SQL_SUCCESS, env.SQLAllocHandle(SQL_HANDLE_DBC, environment, &connections[1]));
    EXPECT_EQ(AsHandle(2), connections[0]);
    EXPECT_EQ(AsHandle(3), connections[1]);
    Free(environment);
}

TEST_F(DriverLifecycleTest, AsyncTableFollowsTheHandleOnlyForExecutionAndCatalogFunctions)
{
    int following = 0;
    for (int function = 0; function < AsyncConfig::ASYNC_UNUSED; ++function)
    {
        following += (-1 == AsyncConfig::s_asyncConfig[static_cast<AsyncConfig::Function>(function)]);
    }
    EXPECT_EQ(13, following);
    EXPECT_EQ(-1, AsyncConfig::s_asyncConfig[AsyncConfig::ASYNC_SQL_EXEC_DIRECT]);
    EXPECT_EQ(-1, AsyncConfig::s_asyncConfig[AsyncConfig::ASYNC_SQL_TABLES]);
    EXPECT_EQ(0, AsyncConfig::s_asyncConfig[AsyncConfig::ASYNC_SQL_FETCH]);
    EXPECT_EQ(0, AsyncConfig::s_asyncConfig[AsyncConfig::ASYNC_SQL_FETCH_SCROLL]);
    EXPECT_EQ(0, AsyncConfig::s_asyncConfig[AsyncConfig::ASYNC_SQL_GET_DATA]);
    EXPECT_EQ(0, AsyncConfig::s_asyncConfig[AsyncConfig::ASYNC_SQL_END_TRAN]);
}

TEST_F(DriverLifecycleDeathTest, TakingADriverThatStillHasEnvironmentsStops)
{
    EXPECT_DEATH(
        {
            Start();
            Driver::TakeDriver();
        },
        "result->m_environments.empty\\(\\)");
}

TEST_F(DriverLifecycleTest, WithoutValidationAValueThatIsNoEnvironmentOfTheDriverIsRefused)
{
    SQLHANDLE environment = Start();
    int notAnEnvironment = 0;
    AutoPtr<Driver> taken;
    EXPECT_EQ(SQL_INVALID_HANDLE,
              Driver::GetDriverUnchecked()->FreeEnvironment(&notAnEnvironment, taken));
    EXPECT_TRUE(taken.IsNull());
    Free(environment);
}
