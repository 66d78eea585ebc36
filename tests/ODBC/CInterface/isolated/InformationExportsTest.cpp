// The information and attribute exports through the whole entry layer, over
// the test double of a concrete driver: the driver is made by the first
// environment allocation, as a driver manager makes it, so the exports' frame
// admits the calls. Handle validation is switched per test through the
// driver-wide setting, which the driver reads when it starts.

#include <cstdint>
#include <string>
#include <vector>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <gtest/gtest.h>

#include "ODBC/CInterfaceUtilities.h"
#include "ODBC/Connection.h"
#include "ODBC/Descriptor.h"
#include "ODBC/Driver.h"
#include "ODBC/ODBCDiagnostics/DiagTestDoubles.h"
#include "RUR/RURDriverSingleton.h"
#include "Support/VireoSettingReader.h"
#include "support/TestDriver/TestDriverControl.h"
#include "support/TestDriver/TestRURDriver.h"

namespace InformationExportsTestCases
{
    using namespace Vireo::ODBC;
    using namespace Vireo::Support;

    const SQLUSMALLINT SCHEMA_INFERENCE = 174;

    class InformationExportsTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            Vireo::TestDriver::ResetTestDriver();
            // Diagnostics are read back as UTF-16.
            VireoSettingReader::SetSetting("DRIVERMANAGERENCODING", "UTF-16", true);
            // No driver manager loaded the test: DSN entries are read through
            // the installer library named here.
            VireoSettingReader::SetSetting("ODBCInstLib", "libodbcinst.so.2", true);
        }

        void TearDown() override
        {
            if (nullptr != m_connection)
            {
                EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_DBC, m_connection));
            }
            if (nullptr != m_environment)
            {
                EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_ENV, m_environment));
            }
            VireoSettingReader::SetSetting("EnableODBCHandleValidation", "", true);
            Vireo::TestDriver::ResetTestDriver();
        }

        void Start(bool in_validateHandles)
        {
            VireoSettingReader::SetSetting("EnableODBCHandleValidation",
                                           in_validateHandles ? "1" : "0", true);
            ASSERT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_ENV, nullptr, &m_environment));
            ASSERT_EQ(SQL_SUCCESS, SQLSetEnvAttr(m_environment, SQL_ATTR_ODBC_VERSION,
                                                 reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0));
            ASSERT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_DBC, m_environment, &m_connection));
        }

        DiagManager& Diagnostics()
        {
            return Driver::GetDriverUnchecked()->GetConnection(m_connection)->GetDiagManager();
        }

        static bool Logged(const std::string& in_text)
        {
            const std::vector<std::string>& lines =
                static_cast<Vireo::TestDriver::TestRURDriver*>(
                    Vireo::RUR::RURDriverSingleton::GetRURDriver())
                    ->m_log.m_calls;
            for (const std::string& line : lines)
            {
                if (std::string::npos != line.find(in_text))
                {
                    return true;
                }
            }
            return false;
        }

        // Connects the connection through its object (the test double's
        // data source takes any string) and allocates an explicit
        // application descriptor through the export.
        SQLHANDLE ConnectAndAllocateDescriptor()
        {
            Connection* const connection = Driver::GetDriverUnchecked()->GetConnection(m_connection);
            std::vector<SQLWCHAR> text;
            for (char c : std::string("DSN=test;UID=u;PWD=p"))
            {
                text.push_back(static_cast<SQLWCHAR>(c));
            }
            text.push_back(0);
            SQLWCHAR out[256];
            SQLSMALLINT length = 0;
            EXPECT_EQ(SQL_SUCCESS, connection->SQLDriverConnectW(nullptr, text.data(), SQL_NTS, out,
                                                                256, &length, SQL_DRIVER_NOPROMPT));
            SQLHANDLE descriptor = nullptr;
            EXPECT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_DESC, m_connection, &descriptor));
            return descriptor;
        }

        void FreeDescriptorAndDisconnect(SQLHANDLE in_descriptor)
        {
            EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_DESC, in_descriptor));
            EXPECT_EQ(SQL_SUCCESS,
                      Driver::GetDriverUnchecked()->GetConnection(m_connection)->SQLDisconnect());
        }

        static int CountLogged(const std::string& in_text)
        {
            int count = 0;
            for (const std::string& line : static_cast<Vireo::TestDriver::TestRURDriver*>(
                                               Vireo::RUR::RURDriverSingleton::GetRURDriver())
                                               ->m_log.m_calls)
            {
                count += (std::string::npos != line.find(in_text)) ? 1 : 0;
            }
            return count;
        }

        SQLHANDLE m_environment = nullptr;
        SQLHANDLE m_connection = nullptr;
    };

    class UnregisteredHandleTest : public InformationExportsTest,
                                   public testing::WithParamInterface<bool>
    {
    };

    INSTANTIATE_TEST_SUITE_P(Validation, UnregisteredHandleTest, testing::Bool(),
                             [](const testing::TestParamInfo<bool>& in_info) {
                                 return in_info.param ? "On" : "Off";
                             });

    // Handles that are not registered: a null one, and with validation on
    // one that was never handed out. SQLGetInfoW, SQLGetFunctions and
    // SQLGetCursorNameW clear the given output; SQLGetInfo and
    // SQLGetStmtAttrW write nothing.
    TEST_P(UnregisteredHandleTest, OutputsOfTheInformationAndStatementExports)
    {
        Start(GetParam());
        std::vector<SQLHANDLE> handles = { nullptr };
        if (GetParam())
        {
            handles.push_back(reinterpret_cast<SQLHANDLE>(static_cast<std::uintptr_t>(0x5A5A0)));
        }
        for (SQLHANDLE handle : handles)
        {
            SCOPED_TRACE(nullptr == handle ? "null handle" : "never handed out");
            SQLSMALLINT length = 7;
            SQLCHAR buffer[8];
            EXPECT_EQ(SQL_INVALID_HANDLE, SQLGetInfoW(handle, SQL_DBMS_NAME, buffer, 8, &length));
            EXPECT_EQ(0, length);
            length = 7;
            EXPECT_EQ(SQL_INVALID_HANDLE, SQLGetInfo(handle, SQL_DBMS_NAME, buffer, 8, &length));
            EXPECT_EQ(7, length);
            SQLUSMALLINT supported = 7;
            EXPECT_EQ(SQL_INVALID_HANDLE, SQLGetFunctions(handle, SQL_API_SQLGETINFO, &supported));
            EXPECT_EQ(0, supported);
            SQLSMALLINT nameLength = 7;
            SQLWCHAR name[8];
            EXPECT_EQ(SQL_INVALID_HANDLE, SQLGetCursorNameW(handle, name, 8, &nameLength));
            EXPECT_EQ(0, nameLength);
            SQLINTEGER attributeLength = 7;
            SQLULEN value = 0;
            EXPECT_EQ(SQL_INVALID_HANDLE, SQLGetStmtAttrW(handle, SQL_ATTR_QUERY_TIMEOUT, &value,
                                                          sizeof(value), &attributeLength));
            EXPECT_EQ(7, attributeLength);
        }
    }

    // SQL_SCHEMA_INFERENCE has a name but no value type: the ANSI form
    // refuses it before the connection is asked; the wide form asks the
    // connection, whose log line names it, and which has no answer for it.
    TEST_F(InformationExportsTest, SchemaInference)
    {
        Start(false);
        SQLCHAR buffer[64];
        SQLSMALLINT length = 0;
        EXPECT_EQ(SQL_ERROR, SQLGetInfo(m_connection, SCHEMA_INFERENCE, buffer, 64, &length));
        EXPECT_FALSE(Logged("InfoType: SQL_SCHEMA_INFERENCE (174)"));
        ASSERT_EQ(1, DiagTestDoubles::CountOf(Diagnostics()));
        DiagTestDoubles::ReadRecord record = DiagTestDoubles::ReadRec(Diagnostics(), 1);
        EXPECT_EQ("HY000", record.m_sqlState);
        EXPECT_NE(std::string::npos, record.m_message.find("InvalidGetInfoField")) << record.m_message;

        EXPECT_EQ(SQL_ERROR, SQLGetInfoW(m_connection, SCHEMA_INFERENCE, buffer, 64, &length));
        EXPECT_TRUE(Logged("InfoType: SQL_SCHEMA_INFERENCE (174)"));
        ASSERT_EQ(1, DiagTestDoubles::CountOf(Diagnostics()));
        record = DiagTestDoubles::ReadRec(Diagnostics(), 1);
        EXPECT_EQ("HY096", record.m_sqlState);
        EXPECT_NE(std::string::npos, record.m_message.find("GetInfoPropNotFound(174)")) << record.m_message;
    }

    // The wide form checks the value type of every answer it copies: so no
    // information type that a connection answers may lack one.
    TEST_F(InformationExportsTest, EveryAnsweredInformationTypeHasAValueType)
    {
        Start(false);
        Connection& connection = *Driver::GetDriverUnchecked()->GetConnection(m_connection);
        int answered = 0;
        for (vireo_uint32 infoType = 0; infoType <= 0xFFFF; ++infoType)
        {
            if (nullptr == connection.GetInfo(static_cast<SQLUSMALLINT>(infoType)))
            {
                continue;
            }
            ++answered;
            SCOPED_TRACE(infoType);
            EXPECT_NO_THROW(CInterfaceUtilities::GetInfoSqlType(static_cast<SQLUSMALLINT>(infoType)));
        }
        EXPECT_LT(150, answered);
    }

    // A real descriptor behind the exports: a number field passes through,
    // and a copy into a target that is no descriptor is logged once.
    TEST_F(InformationExportsTest, DescriptorExports)
    {
        Start(false);
        const SQLHANDLE descriptor = ConnectAndAllocateDescriptor();
        ASSERT_NE(nullptr, descriptor);
        SQLSMALLINT count = 7;
        EXPECT_EQ(SQL_SUCCESS,
                  SQLGetDescField(descriptor, 0, SQL_DESC_COUNT, &count, SQL_IS_SMALLINT, nullptr));
        EXPECT_EQ(0, count);
        const int before = CountLogged("Invalid descriptor handle.");
        EXPECT_EQ(SQL_INVALID_HANDLE, SQLCopyDesc(descriptor, nullptr));
        EXPECT_EQ(before + 1, CountLogged("Invalid descriptor handle."));
        FreeDescriptorAndDisconnect(descriptor);
    }
}
