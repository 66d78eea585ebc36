#ifndef VIREO_TESTS_DRIVERTESTFIXTURE_H
#define VIREO_TESTS_DRIVERTESTFIXTURE_H

// A fixture over the ODBC driver object and the test double of a concrete
// driver: settings for the next start-up, a driver with one environment, and
// the one diagnostic record of a handle.

#include <cstdint>
#include <string>
#include <vector>

#include <sqlext.h>

#include <gtest/gtest.h>

#include "ODBC/AsyncConfig.h"
#include "ODBC/Connection.h"
#include "ODBC/Driver.h"
#include "ODBC/Environment.h"
#include "ODBC/EnvironmentAttributes.h"
#include "ODBC/ODBCDiagnostics/DiagTestDoubles.h"
#include "RUR/ErrorExpectations.h"
#include "RUR/RURDriverSingleton.h"
#include "RUR/SharedSingletonManager.h"
#include "Support/AttributeData.h"
#include "Support/AutoPtr.h"
#include "Support/ConversionUtilities.h"
#include "Support/VireoSettingReader.h"
#include "support/TestDriver/TestDriverControl.h"
#include "support/TestDriver/TestRURDriver.h"

namespace DriverTestFixture
{
    using namespace Vireo::ODBC;
    using namespace Vireo::RUR;
    using namespace Vireo::Support;
    using namespace Vireo::TestDriver;

    // The driver-wide Boolean settings of the start-up.
    const char* const BOOLEAN_SETTINGS[] = { "EnableODBCHandleValidation",
                                             "DisableOdbcAsyncExecution",
                                             "SqlGetDataCanBeCancelledOrRunAsynchronously" };

    inline SQLHANDLE AsHandle(std::uintptr_t in_value)
    {
        return reinterpret_cast<SQLHANDLE>(in_value);
    }

    class DriverFixture : public testing::Test
    {
    protected:
        void SetUp() override
        {
            ResetTestDriver();
            ASSERT_EQ(0u, SharedSingletonManager::GetInitCount());
            // Wide text of the diagnostics is read back as UTF-16.
            Set("DRIVERMANAGERENCODING", "UTF-16");
        }

        void TearDown() override
        {
            ResetTestDriver();
        }

        // Protected, so that the settings file read at start-up keeps it;
        // each start-up's teardown forgets it.
        static void Set(const std::string& in_name, const std::string& in_value)
        {
            VireoSettingReader::SetSetting(in_name, in_value, true);
        }

        // A new driver with one environment.
        SQLHANDLE Start()
        {
            Driver* driver = Driver::GetDriver();
            SQLHANDLE environment = nullptr;
            EXPECT_EQ(SQL_SUCCESS, driver->CreateEnvironment(&environment));
            return environment;
        }

        // Frees the environment; the last one hands the driver out, which is
        // destroyed here as the entry layer does.
        void Free(SQLHANDLE in_environment)
        {
            AutoPtr<Driver> taken;
            EXPECT_EQ(SQL_SUCCESS, Driver::GetDriverUnchecked()->FreeEnvironment(in_environment, taken));
        }

        TestRURDriver& RURDriver()
        {
            return *static_cast<TestRURDriver*>(RURDriverSingleton::GetRURDriver());
        }

        Environment& EnvironmentOf(SQLHANDLE in_handle)
        {
            Environment* environment = Driver::GetDriverUnchecked()->GetEnvironment(in_handle);
            EXPECT_NE(nullptr, environment);
            return *environment;
        }

        // The one record: its SQLSTATE and message ("<locale>:<key>(...)").
        static std::pair<std::string, std::string> OnlyRecord(DiagManager& in_diagnostics)
        {
            EXPECT_EQ(1, DiagTestDoubles::CountOf(in_diagnostics));
            const DiagTestDoubles::ReadRecord record = DiagTestDoubles::ReadRec(in_diagnostics, 1);
            return { record.m_sqlState, record.m_message };
        }

        static bool Contains(const std::vector<std::string>& in_lines, const std::string& in_text)
        {
            for (const std::string& line : in_lines)
            {
                if (std::string::npos != line.find(in_text))
                {
                    return true;
                }
            }
            return false;
        }
    };
}

#endif
