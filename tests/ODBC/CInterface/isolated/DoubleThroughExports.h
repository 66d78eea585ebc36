#ifndef VIREO_TESTS_DOUBLETHROUGHEXPORTS_H
#define VIREO_TESTS_DOUBLETHROUGHEXPORTS_H

// The test double's driver started through the exports, as a driver manager
// starts a driver, for tests whose calls run on several threads at once:
// text in UTF-16, DSN entries read through unixODBC's installer library,
// nothing logged.

#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include <gtest/gtest.h>

#include "Support/VireoSettingReader.h"
#include "support/TestDriver/TestDriverControl.h"

namespace DoubleThroughExports
{
    inline std::vector<SQLWCHAR> W(const char* in_text)
    {
        std::vector<SQLWCHAR> text(in_text, in_text + std::strlen(in_text));
        text.push_back(0);
        return text;
    }

    // The SQLSTATEs of the handle's records, as the calling thread reads
    // them.
    inline std::vector<std::string> States(SQLSMALLINT in_type, SQLHANDLE in_handle)
    {
        std::vector<std::string> states;
        SQLCHAR state[6] = {};
        for (SQLSMALLINT record = 1;
             SQL_SUCCEEDED(SQLGetDiagRec(in_type, in_handle, record, state, nullptr, nullptr, 0, nullptr)); ++record)
        {
            states.push_back(reinterpret_cast<const char*>(state));
        }
        return states;
    }

    // A fresh double and an ODBC 3 environment of it, with the driver-wide
    // in_settings besides; ASSERT from a test suite's set-up.
    inline void StartDriver(SQLHANDLE& out_environment,
                            std::initializer_list<std::pair<const char*, const char*>> in_settings)
    {
        Vireo::TestDriver::ResetTestDriver();
        // The calls run on several threads at once: nothing logs.
        Vireo::TestDriver::GetTestDriverPlan().m_logLevel = Vireo::Support::LOG_OFF;
        Vireo::Support::VireoSettingReader::SetSetting("DRIVERMANAGERENCODING", "UTF-16", true);
        // No driver manager loaded the test: the DSN entry is read through
        // the installer library named here.
        Vireo::Support::VireoSettingReader::SetSetting("ODBCInstLib", "libodbcinst.so.2", true);
        for (const std::pair<const char*, const char*>& setting : in_settings)
        {
            Vireo::Support::VireoSettingReader::SetSetting(setting.first, setting.second, true);
        }
        ASSERT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &out_environment));
        ASSERT_EQ(SQL_SUCCESS, SQLSetEnvAttr(out_environment, SQL_ATTR_ODBC_VERSION,
                                             reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0));
    }
}

#endif
