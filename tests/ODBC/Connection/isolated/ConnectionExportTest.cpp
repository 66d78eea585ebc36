// Statements and descriptors allocated and released through the exported
// functions, which reach the connection's entry methods. Its own process:
// the exports keep the driver state of the process.

#include <atomic>
#include <cstring>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include <gtest/gtest.h>

#include "ODBC/Connection.h"
#include "ODBC/Driver.h"
#include "ODBC/IODBCTask.h"
#include "ODBC/ODBCDiagnostics/DiagTestDoubles.h"
#include "ODBC/Statement.h"
#include "Support/CriticalSectionLock.h"
#include "Support/VireoSettingReader.h"
#include "support/TestDriver/TestDriverControl.h"

using namespace Vireo::ODBC;
using namespace Vireo::Support;

namespace
{
    // A pending asynchronous call that finishes when the test says so.
    class PendingTask : public IODBCTask
    {
    public:
        void Run() override {}

        vireo_int16 GetODBCFunctionID() const override { return SQL_API_SQLEXECUTE; }

        bool IsFinished() const override { return m_isFinished.load(); }

        std::atomic<bool> m_isFinished{ false };
    };

    std::vector<SQLWCHAR> W(const char* in_text)
    {
        std::vector<SQLWCHAR> text(in_text, in_text + std::strlen(in_text));
        text.push_back(0);
        return text;
    }
}

TEST(ConnectionExportTest, ChildrenGoThroughTheConnection)
{
    Vireo::TestDriver::ResetTestDriver();
    VireoSettingReader::SetSetting("DRIVERMANAGERENCODING", "UTF-16", true);
    // Validated handles, so that a released one is seen to be gone.
    VireoSettingReader::SetSetting("EnableODBCHandleValidation", "1", true);
    // No driver manager loaded the test: the DSN entry is read through the
    // installer library named here.
    VireoSettingReader::SetSetting("ODBCInstLib", "libodbcinst.so.2", true);
    SQLHANDLE environment = nullptr;
    ASSERT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment));
    SQLHANDLE handle = nullptr;
    ASSERT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_DBC, environment, &handle));
    Connection& connection = *Driver::GetDriverUnchecked()->GetConnection(handle);

    // Not connected: the connection refuses and the output stays null.
    SQLHANDLE statementHandle = &handle;
    EXPECT_EQ(SQL_ERROR, SQLAllocHandle(SQL_HANDLE_STMT, handle, &statementHandle));
    EXPECT_EQ(nullptr, statementHandle);
    EXPECT_EQ("08003", DiagTestDoubles::ReadRec(connection.GetDiagManager(), 1).m_sqlState);

    std::vector<SQLWCHAR> text = W("DSN=test");
    ASSERT_EQ(SQL_SUCCESS, connection.SQLDriverConnectW(nullptr, text.data(), SQL_NTS, nullptr, 0,
                                                        nullptr, SQL_DRIVER_NOPROMPT));
    ASSERT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_STMT, handle, &statementHandle));
    SQLHANDLE descriptorHandle = nullptr;
    ASSERT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_DESC, handle, &descriptorHandle));
    EXPECT_TRUE(connection.HasStatements());

    // A statement whose task still runs stays.
    Statement& statement = *Driver::GetDriverUnchecked()->GetStatement(statementHandle);
    PendingTask* task = new PendingTask();
    {
        CriticalSectionLock lock(statement.GetCondition());
        statement.SetTask(task);
    }
    EXPECT_EQ(SQL_ERROR, SQLFreeHandle(SQL_HANDLE_STMT, statementHandle));
    EXPECT_EQ("HY010", DiagTestDoubles::ReadRec(statement.GetDiagManager(), 1).m_sqlState);
    EXPECT_TRUE(connection.HasStatements());

    // Once it finished, the release removes it and counts it out.
    task->m_isFinished = true;
    EXPECT_EQ(SQL_SUCCESS, SQLFreeStmt(statementHandle, SQL_DROP));
    EXPECT_FALSE(connection.HasStatements());
    vireo_uint32 numAsync = 7;
    vireo_uint32 numNeedData = 7;
    EXPECT_FALSE(connection.HasStatementsInAsyncOrNeedData(numAsync, numNeedData));

    // The explicit descriptor is released through its connection; its
    // handle is gone afterwards.
    EXPECT_NE(nullptr, Driver::GetDriverUnchecked()->GetDescriptor(descriptorHandle));
    EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_DESC, descriptorHandle));
    EXPECT_EQ(nullptr, Driver::GetDriverUnchecked()->GetDescriptor(descriptorHandle));
    EXPECT_EQ(SQL_INVALID_HANDLE, SQLFreeHandle(SQL_HANDLE_DESC, descriptorHandle));

    EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_DBC, handle));
    EXPECT_EQ(1, Vireo::TestDriver::GetTestDriverRecord().m_disconnects);
    EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_ENV, environment));
}
