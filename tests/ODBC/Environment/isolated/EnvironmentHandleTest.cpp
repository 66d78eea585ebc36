// The environment handle over the test double of a concrete driver: its
// states E1 and E2, its attributes, its transactions and the connections it
// owns. Its own process: each start-up installs process-wide singletons.

#include <cstdint>
#include <string>
#include <vector>

#include <sqlext.h>

#include <gtest/gtest.h>

#include "ODBC/Driver/isolated/DriverTestFixture.h"

using namespace DriverTestFixture;

namespace
{
    using EnvironmentHandleTest = DriverFixture;
}
TEST_F(EnvironmentHandleTest, AStaleConnectionOfAFreedEnvironmentMapsToNothing)
{
    // The setting is made before Start, so that the start-up already finds it.
    Set("EnableODBCHandleValidation", "1");
    SQLHANDLE first = Start();
    SQLHANDLE second = nullptr;
    ASSERT_EQ(SQL_SUCCESS, Driver::GetDriverUnchecked()->CreateEnvironment(&second));
    SQLHANDLE connection = nullptr;
    ASSERT_EQ(SQL_SUCCESS, EnvironmentOf(first).SQLAllocHandle(SQL_HANDLE_DBC, first, &connection));
    ASSERT_NE(nullptr, Driver::GetDriverUnchecked()->GetConnection(connection));

    // The second environment is still allocated when the first is freed, and in that case the call
    // is expected to leave taken null.
    AutoPtr<Driver> taken;
    ASSERT_EQ(SQL_SUCCESS, Driver::GetDriverUnchecked()->FreeEnvironment(first, taken));
    EXPECT_TRUE(taken.IsNull());
    // The handle value in connection is unchanged, yet the lookup that found an object a few lines
    // earlier must now return null.
    EXPECT_EQ(nullptr, Driver::GetDriverUnchecked()->GetConnection(connection));
    Free(second);
}

TEST_F(EnvironmentHandleTest, EnvironmentAttributesBeforeAndAfterTheODBCVersion)
{
    SQLHANDLE handle = Start();
    Environment& env = EnvironmentOf(handle);
    // Neither start value is an expected result, so the 3 and the 4 checked below must have been
    // written by the call.
    SQLUINTEGER value = 0xFFFFFFFF;
    SQLINTEGER length = -1;

    // Before a version is set, the pooling attribute is refused with HY010, while the version
    // itself can already be read.
    EXPECT_EQ(SQL_ERROR, env.SQLGetEnvAttr(SQL_ATTR_CONNECTION_POOLING, &value, 0, &length));
    EXPECT_EQ("HY010", OnlyRecord(env.GetDiagManager()).first);
    EXPECT_EQ(SQL_SUCCESS, env.SQLGetEnvAttr(SQL_ATTR_ODBC_VERSION, &value, 0, &length));
    EXPECT_EQ(3u, value);
    EXPECT_EQ(4, length);

    // The integer travels by value in the pointer argument, as ODBC has it for integer attributes.
    // The read that follows shows that the refused 4 did not replace the 3.
    EXPECT_EQ(SQL_ERROR, env.SQLSetEnvAttr(SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(4), 0));
    EXPECT_EQ("HY024", OnlyRecord(env.GetDiagManager()).first);
    EXPECT_EQ(SQL_SUCCESS, env.SQLGetEnvAttr(SQL_ATTR_ODBC_VERSION, &value, 0, &length));
    EXPECT_EQ(3u, value);
    // The refused version did not count as set: another attribute still gets the sequence error
    // HY010.
    EXPECT_EQ(SQL_ERROR, env.SQLSetEnvAttr(SQL_ATTR_CP_MATCH, nullptr, 0));
    EXPECT_EQ("HY010", OnlyRecord(env.GetDiagManager()).first);

    // Once this version is accepted, the pooling read that failed above succeeds.
    EXPECT_EQ(SQL_SUCCESS,
              env.SQLSetEnvAttr(SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(380), 0));
    EXPECT_EQ(SQL_SUCCESS, env.SQLGetEnvAttr(SQL_ATTR_ODBC_VERSION, &value, 0, &length));
    EXPECT_EQ(380u, value);
    EXPECT_EQ(SQL_SUCCESS, env.SQLGetEnvAttr(SQL_ATTR_CONNECTION_POOLING, &value, 0, &length));
    EXPECT_EQ(0u, value);
    EXPECT_EQ(SQL_SUCCESS, env.SQLGetEnvAttr(EnvironmentAttributes::ATTR_DM_UNICODE_TYPE, &value, 0,
                                             &length));
    EXPECT_EQ(1u, value);

    // The attribute is known but cannot be turned off: the set is refused with HYC00, and the read
    // below still gives 1.
    EXPECT_EQ(SQL_ERROR, env.SQLSetEnvAttr(SQL_ATTR_OUTPUT_NTS, reinterpret_cast<SQLPOINTER>(0), 0));
    const auto refused = OnlyRecord(env.GetDiagManager());
    EXPECT_EQ("HYC00", refused.first);
    EXPECT_NE(std::string::npos, refused.second.find("EnvAttrOutputNtsNotSupported"));
    EXPECT_EQ(SQL_SUCCESS, env.SQLGetEnvAttr(SQL_ATTR_OUTPUT_NTS, &value, 0, &length));
    EXPECT_EQ(1u, value);

    // Setting these gives an error with exactly one record, and each round reads its own record
    // before the next call.
    for (SQLINTEGER unsettable : { 203, 204, 1065 })
    {
        SCOPED_TRACE(unsettable);
        EXPECT_EQ(SQL_ERROR, env.SQLSetEnvAttr(unsettable, nullptr, 0));
        const auto record = OnlyRecord(env.GetDiagManager());
        EXPECT_EQ("HY000", record.first);
        EXPECT_NE(std::string::npos, record.second.find("CannotFindAttrType"));
    }
    // Reading an unknown attribute is no error: it returns SQL_NO_DATA and leaves no record, not
    // even the one from the last round of the loop.
    EXPECT_EQ(SQL_NO_DATA, env.SQLGetEnvAttr(12345, &value, 0, &length));
    EXPECT_EQ(0, DiagTestDoubles::CountOf(env.GetDiagManager()));

    const std::vector<std::string>& lines = RURDriver().m_log.m_calls;
    EXPECT_TRUE(Contains(lines, "Attribute: SQL_ATTR_OUTPUT_NTS (10001)"));
    EXPECT_TRUE(Contains(lines, "Attribute: Unknown Attribute (1065)"));
    Free(handle);
}

TEST_F(EnvironmentHandleTest, TheDriverManagerUnicodeTypeFollowsItsEncoding)
{
    const struct
    {
        const char* m_encoding;
        SQLUINTEGER m_expected;
    } cases[] = { { "UTF-8", 2 }, { "UTF-16", 1 }, { "UTF-32", 3 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_encoding);
        Set("DRIVERMANAGERENCODING", c.m_encoding);
        SQLHANDLE handle = Start();
        Environment& env = EnvironmentOf(handle);
        // The version comes first, because an attribute such as pooling is refused with HY010
        // until it is set.
        ASSERT_EQ(SQL_SUCCESS, env.SQLSetEnvAttr(SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(3), 0));
        SQLUINTEGER value = 0;
        EXPECT_EQ(SQL_SUCCESS,
                  env.SQLGetEnvAttr(EnvironmentAttributes::ATTR_DM_UNICODE_TYPE, &value, 0, nullptr));
        EXPECT_EQ(c.m_expected, value);
        Free(handle);
    }
}

TEST_F(EnvironmentHandleTest, EnvironmentStatesFromE1ToE2AndBack)
{
    // Only generated handles tell a wrong kind of handle.
    Set("EnableODBCHandleValidation", "1");
    SQLHANDLE handle = Start();
    Environment& env = EnvironmentOf(handle);
    DiagManager& diagnostics = env.GetDiagManager();
    SQLPOINTER v3 = reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3);

    EXPECT_EQ(SQL_SUCCESS, env.SQLSetEnvAttr(SQL_ATTR_ODBC_VERSION, v3, 0));
    // No connection, no transaction to end; a completion type that is none
    // is refused all the same.
    EXPECT_EQ(SQL_ERROR, env.SQLEndTran(2));
    // HY012 comes back although there is no connection, so the completion type is checked even
    // when there is nothing to end.
    EXPECT_EQ("HY012", OnlyRecord(diagnostics).first);
    EXPECT_EQ(SQL_SUCCESS, env.SQLEndTran(SQL_COMMIT));
    EXPECT_EQ(0, DiagTestDoubles::CountOf(diagnostics));
    // With no connection allocated, the state refuses the call. The same call with a wrong handle
    // further down, made while a connection exists, gets InvalidConn instead.
    EXPECT_EQ(SQL_ERROR, env.SQLFreeHandle(SQL_HANDLE_DBC, AsHandle(99)));
    EXPECT_NE(std::string::npos,
              OnlyRecord(diagnostics).second.find("InvalidFreeHandleOperationInEnvAllocState"));

    SQLHANDLE connection = nullptr;
    ASSERT_EQ(SQL_SUCCESS, env.SQLAllocHandle(SQL_HANDLE_DBC, handle, &connection));
    EXPECT_EQ(1u, env.NumAssociatedConnections());
    // While a connection exists the version is frozen, even for the value it already has.
    EXPECT_EQ(SQL_ERROR, env.SQLSetEnvAttr(SQL_ATTR_ODBC_VERSION, v3, 0));
    EXPECT_EQ("HY010", OnlyRecord(diagnostics).first);

    SQLHANDLE statement = nullptr;
    // The specific key AllocNonConnInEnv appears inside the text of the general GenErr1 message,
    // hence the two searches in one record. The failed call must leave the output handle null and
    // the connection count at 1.
    EXPECT_EQ(SQL_ERROR, env.SQLAllocHandle(SQL_HANDLE_STMT, handle, &statement));
    const auto general = OnlyRecord(diagnostics);
    EXPECT_EQ("HY000", general.first);
    EXPECT_NE(std::string::npos, general.second.find("GenErr1(")) << general.second;
    EXPECT_NE(std::string::npos, general.second.find("AllocNonConnInEnv")) << general.second;
    EXPECT_EQ(nullptr, statement);
    EXPECT_EQ(1u, env.NumAssociatedConnections());

    EXPECT_EQ(SQL_ERROR, env.SQLEndTran(2));
    EXPECT_EQ("HY012", OnlyRecord(diagnostics).first);
    // The connection has begun no transaction, so commit and rollback both succeed and leave no
    // record.
    EXPECT_EQ(SQL_SUCCESS, env.SQLEndTran(SQL_COMMIT));
    EXPECT_EQ(SQL_SUCCESS, env.SQLEndTran(SQL_ROLLBACK));
    EXPECT_EQ(0, DiagTestDoubles::CountOf(diagnostics));

    // The environment's own handle is passed as if it were a connection. It is a real handle of
    // the wrong kind, which is the case that needs the validation switched on above.
    EXPECT_EQ(SQL_ERROR, env.SQLFreeHandle(SQL_HANDLE_DBC, handle));
    EXPECT_NE(std::string::npos, OnlyRecord(diagnostics).second.find("InvalidConn"));
    EXPECT_EQ(SQL_SUCCESS, env.SQLFreeHandle(SQL_HANDLE_DBC, connection));
    EXPECT_EQ(0u, env.NumAssociatedConnections());
    // Freeing the last connection brings the first state back, so the version that was refused
    // with HY010 can be set again.
    EXPECT_EQ(SQL_SUCCESS, env.SQLSetEnvAttr(SQL_ATTR_ODBC_VERSION, v3, 0));
    Free(handle);
}

TEST_F(EnvironmentHandleTest, TransactionsOfAConnectionWithoutThemAreRefused)
{
    SQLHANDLE handle = Start();
    Environment& env = EnvironmentOf(handle);
    SQLHANDLE connection = nullptr;
    ASSERT_EQ(SQL_SUCCESS, env.SQLAllocHandle(SQL_HANDLE_DBC, handle, &connection));
    Connection* object = Driver::GetDriverUnchecked()->GetConnection(connection);
    // The refusal must come before the transaction is counted, or the count checked next would be
    // 1.
    RURTestHelpers::ExpectError([&] { env.BeginTransaction(object); },
                                { "HYC00", ODBC_ERROR, "TransNotSupported", {} });
    EXPECT_EQ(0, env.GetNumActiveTransactions());
    // Finishing without a successful begin must leave the count at 0 and not take it to -1.
    env.FinishTransaction();
    EXPECT_EQ(0, env.GetNumActiveTransactions());
    Free(handle);
}

namespace
{
    // Both makers take the wide signed type, so that they share the one signature the m_make
    // column of the table below needs.
    AttributeData* UInt32(vireo_int64 in_value)
    {
        return AttributeData::MakeNewUInt32AttributeData(static_cast<vireo_uint32>(in_value));
    }

    AttributeData* Int32(vireo_int64 in_value)
    {
        return AttributeData::MakeNewInt32AttributeData(static_cast<vireo_int32>(in_value));
    }
}

// Bit 0 of driver property 20, read as the property's own type, makes each
// new connection with the process's credentials; a RUR environment that
// refuses them leaves no connection behind.
TEST_F(EnvironmentHandleTest, CredentialsAtAllocationFollowBitZeroOfDriverProperty20)
{
    // No maker: the driver keeps its default.
    const struct
    {
        const char* m_name;
        AttributeData* (*m_make)(vireo_int64);
        vireo_int64 m_value;
        // True for the odd values: 3 is binary 11 and has bit 0 set, 2 is binary 10 and has not.
        // In two's complement -1 has all bits set, while -2 ends in a 0 bit.
        bool m_withCredentials;
    } rows[] = {
        { "default", nullptr, 0, false },
        { "0", UInt32, 0, false },
        { "1", UInt32, 1, true },
        { "bit 1 only", UInt32, 2, false },
        { "3", UInt32, 3, true },
        { "signed -1", Int32, -1, true },
        { "signed -2", Int32, -2, false },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        // Each row expects exactly one connection created, so neither the counts nor the plan of
        // the row before may carry over.
        ResetTestDriver();
        GetTestDriverPlan().m_acceptCredentials = true;
        if (nullptr != row.m_make)
        {
            // The lambda holds row by reference and so may run only during this iteration. Start
            // is called within it.
            GetTestDriverPlan().m_configure = [&row](TestRURDriver& io_driver) {
                io_driver.SetProperty(RUR_DRIVER_CREDENTIALS_AT_ALLOCATION, row.m_make(row.m_value));
            };
        }
        SQLHANDLE handle = Start();
        SQLHANDLE connection = nullptr;
        ASSERT_EQ(SQL_SUCCESS, EnvironmentOf(handle).SQLAllocHandle(SQL_HANDLE_DBC, handle, &connection));
        EXPECT_EQ(row.m_withCredentials ? 1 : 0, GetTestDriverRecord().m_connectionsWithCredentials);
        EXPECT_EQ(row.m_withCredentials, nullptr != GetTestDriverRecord().m_lastCredentials);
        EXPECT_EQ(1, GetTestDriverRecord().m_connectionsCreated);
        EXPECT_EQ(SQL_SUCCESS, EnvironmentOf(handle).SQLFreeHandle(SQL_HANDLE_DBC, connection));
        Free(handle);
    }

    // After this reset the plan is not told to accept credentials, unlike in the loop, so bit 0
    // now leads to a refusal.
    ResetTestDriver();
    GetTestDriverPlan().m_configure = [](TestRURDriver& io_driver) {
        io_driver.SetProperty(RUR_DRIVER_CREDENTIALS_AT_ALLOCATION, AttributeData::MakeNewUInt32AttributeData(1));
    };
    // Each start-up's teardown forgot it.
    Set("DRIVERMANAGERENCODING", "UTF-16");
    SQLHANDLE handle = Start();
    Environment& env = EnvironmentOf(handle);
    SQLHANDLE connection = nullptr;
    EXPECT_EQ(SQL_ERROR, env.SQLAllocHandle(SQL_HANDLE_DBC, handle, &connection));
    const auto refused = OnlyRecord(env.GetDiagManager());
    EXPECT_EQ("HY000", refused.first);
    EXPECT_NE(std::string::npos, refused.second.find("FuncNotSupported")) << refused.second;
    // The failed allocation must leave no trace on either side: the environment lists no
    // connection and the driver has created none.
    EXPECT_EQ(0u, env.NumAssociatedConnections());
    EXPECT_EQ(0, GetTestDriverRecord().m_connectionsCreated);
    Free(handle);
}
