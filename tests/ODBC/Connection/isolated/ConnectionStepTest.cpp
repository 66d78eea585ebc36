// The step points of the connection lock, seen by a stepping tool. The
// program exports "Vireo_GetStepKey" (linked with its symbols exported), so
// the hook is on; its own process.

#include <pthread.h>

#include <string>
#include <thread>
#include <vector>

#include "ODBC/Connection/isolated/ConnectionTestFixture.h"
#include "Support/Step/StepTool.h"
#include "Support/StepUtilities.h"

using namespace ConnectionTestFixture;
using StepTest::Message;
using StepTest::StepTool;

namespace
{
    pthread_key_t s_stepKey;
    pthread_once_t s_stepKeyOnce = PTHREAD_ONCE_INIT;

    void CreateStepKey()
    {
        pthread_key_create(&s_stepKey, nullptr);
    }
}

extern "C" __attribute__((visibility("default"))) pthread_key_t* Vireo_GetStepKey()
{
    pthread_once(&s_stepKeyOnce, CreateStepKey);
    return &s_stepKey;
}

namespace
{
    using ConnectionStepTest = ConnectionFixture;
}

TEST_F(ConnectionStepTest, TheFiveMethodsReportTheConnectionLock)
{
    StepUtilities::GetStepKey();
    Connection& connection = NewConnection();
    ASSERT_EQ(SQL_SUCCESS, DriverConnect(connection));
    StepTool tool("@t:");
    ASSERT_TRUE(tool.IsOk());
    std::vector<std::string> messages;
    std::thread reader([&] {
        for (;;)
        {
            const std::string message = tool.Read();
            if (message.empty() || ("<timeout>" == message))
            {
                return;
            }
            messages.push_back(message);
            tool.Reply(0);
        }
    });
    pthread_setspecific(*Vireo_GetStepKey(), tool.Handle());

    const SQLHANDLE statement = AllocateStatement(connection);
    // Nothing is prepared: the statement refuses, and the steps come all the
    // same.
    EXPECT_EQ(SQL_ERROR, connection.SQLExecute(&StatementOf(statement)));
    // A row count: no cursor stands in the catalog function's way.
    std::vector<SQLWCHAR> text = W("UPDATE t SET a = 1");
    EXPECT_EQ(SQL_SUCCESS, connection.SQLExecDirectW(&StatementOf(statement), text.data(), SQL_NTS));
    EXPECT_EQ(SQL_SUCCESS, connection.ExecuteCatalogFunction(&StatementOf(statement),
                                                             CATALOG_FUNCTION_TABLES,
                                                             std::vector<Variant>(4)));
    EXPECT_EQ(SQL_SUCCESS, connection.SQLFreeHandle(SQL_HANDLE_STMT, statement));
    // A failed allocation does not report the release of the lock.
    SQLHANDLE other = nullptr;
    EXPECT_EQ(SQL_ERROR, connection.SQLAllocHandle(SQL_HANDLE_ENV, connection.GetHandle(), &other));
    // Other methods send nothing.
    SQLUSMALLINT capable = 0;
    EXPECT_EQ(SQL_SUCCESS, connection.SQLGetInfoW(SQL_TXN_CAPABLE, &capable, 2, nullptr));

    pthread_setspecific(*Vireo_GetStepKey(), nullptr);
    close(tool.Handle()->sock);
    tool.Handle()->sock = -1;
    reader.join();

    const std::vector<std::string> expected = {
        Message("@t:GetConnectionLock_SQLAllocHandle"),
        Message("@t:FreeConnectionLock_SQLAllocHandle"),
        Message("@t:GetConnectionLock_SQLExecute"),
        // The statement's own step inside the connection's.
        Message("@t:SetCancelable_SQLExecute"),
        Message("@t:FreeConnectionLock_SQLExecute"),
        Message("@t:GetConnectionLock_SQLExecDirect"),
        Message("@t:SetCancelable_SQLExecDirect"),
        Message("@t:FreeConnectionLock_SQLExecDirect"),
        Message("@t:GetConnectionLock_ExecuteCatalogFunction"),
        Message("@t:FreeConnectionLock_ExecuteCatalogFunction"),
        Message("@t:GetConnectionLock_SQLFreeHandle"),
        Message("@t:FreeConnectionLock_SQLFreeHandle"),
        Message("@t:GetConnectionLock_SQLAllocHandle"),
    };
    EXPECT_EQ(expected, messages);
}
