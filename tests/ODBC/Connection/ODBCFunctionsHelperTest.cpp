// The SQLGetFunctions answers, checked against the ODBC headers' own macro
// (SQL_FUNC_EXISTS) and against ids named in the driver's contract, and the
// catalog-function display names.

#include <set>
#include <string>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include "ODBC/ODBCFunctionsHelper.h"
#include <stdexcept>

using Vireo::ODBC::ODBCFunctionsHelper;

namespace
{
    const unsigned short SENTINEL = 0xBEEF;

    bool Odbc2Supported(unsigned short in_id)
    {
        unsigned short answer = SENTINEL;
        ODBCFunctionsHelper::FunctionIsSupported(in_id, &answer, SQL_OV_ODBC2);
        return SQL_TRUE == answer;
    }

    bool Odbc3Supported(unsigned short in_id, int in_version)
    {
        unsigned short answer = SENTINEL;
        ODBCFunctionsHelper::FunctionIsSupported(in_id, &answer, in_version);
        EXPECT_TRUE(SQL_TRUE == answer || SQL_FALSE == answer) << answer;
        return SQL_TRUE == answer;
    }
}

TEST(ODBCFunctionsHelperTest, AllFunctionsArrayCoversTheOdbc2Ranges)
{
    unsigned short answer[ODBCFunctionsHelper::NUM_ODBC2_FUNCTIONS + 1];
    answer[ODBCFunctionsHelper::NUM_ODBC2_FUNCTIONS] = SENTINEL;
    ODBCFunctionsHelper::GetFunctionsODBC2(answer);
    ASSERT_EQ(SENTINEL, answer[ODBCFunctionsHelper::NUM_ODBC2_FUNCTIONS]);

    int count = 0;
    for (int id = 0; id < ODBCFunctionsHelper::NUM_ODBC2_FUNCTIONS; ++id)
    {
        SCOPED_TRACE(id);
        const bool expected = (1 <= id && id <= 23) || (40 <= id && id <= 67) ||
                              (70 <= id && id <= 72);
        EXPECT_EQ(expected ? SQL_TRUE : SQL_FALSE, answer[id]);
        count += (SQL_TRUE == answer[id]) ? 1 : 0;
        // The single-id answer under ODBC 2 agrees with the array.
        EXPECT_EQ(expected, Odbc2Supported(static_cast<unsigned short>(id)));
    }
    EXPECT_EQ(54, count);
    EXPECT_EQ(SQL_FALSE, answer[SQL_API_SQLSETPOS]);
    EXPECT_EQ(SQL_FALSE, answer[SQL_API_SQLBULKOPERATIONS]);
}

TEST(ODBCFunctionsHelperTest, Odbc3BitmapAgreesWithTheSingleIdAnswer)
{
    SQLUSMALLINT bitmap[SQL_API_ODBC3_ALL_FUNCTIONS_SIZE + 1];
    bitmap[SQL_API_ODBC3_ALL_FUNCTIONS_SIZE] = SENTINEL;
    ODBCFunctionsHelper::GetFunctionsODBC3(bitmap);
    ASSERT_EQ(SENTINEL, bitmap[SQL_API_ODBC3_ALL_FUNCTIONS_SIZE]);

    EXPECT_TRUE(SQL_FUNC_EXISTS(bitmap, SQL_API_SQLALLOCHANDLE));
    EXPECT_TRUE(SQL_FUNC_EXISTS(bitmap, SQL_API_SQLFETCHSCROLL));
    EXPECT_TRUE(SQL_FUNC_EXISTS(bitmap, SQL_API_SQLCANCELHANDLE));
    EXPECT_FALSE(SQL_FUNC_EXISTS(bitmap, SQL_API_SQLERROR));
    EXPECT_FALSE(SQL_FUNC_EXISTS(bitmap, SQL_API_SQLSETPOS));
    for (int word = 125; word < SQL_API_ODBC3_ALL_FUNCTIONS_SIZE; ++word)
    {
        SCOPED_TRACE(word);
        EXPECT_EQ(0, bitmap[word]);
    }

    // Every bit set is a supported id under ODBC 3, and there are 60 of them;
    // an unset one below 100 may still be an ODBC 2 function answered through
    // its replacement, so only the set bits are compared one to one.
    int count = 0;
    for (int id = 0; id < 16 * SQL_API_ODBC3_ALL_FUNCTIONS_SIZE; ++id)
    {
        if (SQL_FUNC_EXISTS(bitmap, id))
        {
            SCOPED_TRACE(id);
            ++count;
            EXPECT_TRUE(Odbc3Supported(static_cast<unsigned short>(id), SQL_OV_ODBC3));
        }
        else if (id >= ODBCFunctionsHelper::NUM_ODBC2_FUNCTIONS)
        {
            SCOPED_TRACE(id);
            EXPECT_FALSE(Odbc3Supported(static_cast<unsigned short>(id), SQL_OV_ODBC3));
        }
    }
    EXPECT_EQ(60, count);
}

TEST(ODBCFunctionsHelperTest, SingleIds)
{
    struct Row
    {
        const char* m_name;
        unsigned short m_id;
        int m_version;
        bool m_expected;
    };
    const Row rows[] = {
        { "SQLError under ODBC 3, through SQLGetDiagRec", SQL_API_SQLERROR, SQL_OV_ODBC3, true },
        { "SQLError under ODBC 3.80", SQL_API_SQLERROR, SQL_OV_ODBC3_80, true },
        { "SQLError under ODBC 2", SQL_API_SQLERROR, SQL_OV_ODBC2, true },
        { "SQLParamOptions under ODBC 3", SQL_API_SQLPARAMOPTIONS, SQL_OV_ODBC3, true },
        { "SQLTransact under ODBC 3", SQL_API_SQLTRANSACT, SQL_OV_ODBC3, true },
        { "SQLSetPos", SQL_API_SQLSETPOS, SQL_OV_ODBC3, false },
        { "SQLSetScrollOptions", SQL_API_SQLSETSCROLLOPTIONS, SQL_OV_ODBC2, false },
        { "SQLBindParam", SQL_API_SQLBINDPARAM, SQL_OV_ODBC3, false },
        { "SQLAllocHandleStd", SQL_API_SQLALLOCHANDLESTD, SQL_OV_ODBC3, false },
        { "id 1550", 1550, SQL_OV_ODBC3, false },
        { "SQLCancelHandle", SQL_API_SQLCANCELHANDLE, SQL_OV_ODBC3_80, true },
        { "SQLTables", SQL_API_SQLTABLES, SQL_OV_ODBC2, true },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        EXPECT_EQ(row.m_expected, Odbc3Supported(row.m_id, row.m_version));
    }
}

TEST(ODBCFunctionsHelperTest, NullOutputIsRefused)
{
    EXPECT_THROW(ODBCFunctionsHelper::GetFunctionsODBC2(nullptr),
                 std::runtime_error);
    EXPECT_THROW(ODBCFunctionsHelper::GetFunctionsODBC3(nullptr),
                 std::runtime_error);
}

TEST(ODBCFunctionsHelperTest, CatalogFunctionNames)
{
    const char* names[Vireo::ODBC::NUM_CATALOG_FUNCTIONS + 1] = {};
    const char* const sentinel = "sentinel";
    names[Vireo::ODBC::NUM_CATALOG_FUNCTIONS] = sentinel;
    Vireo::ODBC::InitializeCatalogFunctionIdToString(names);
    EXPECT_EQ(sentinel, names[Vireo::ODBC::NUM_CATALOG_FUNCTIONS]);

    EXPECT_STREQ("SQLTables", names[0]);
    EXPECT_STREQ("SQLTables (table types)", names[3]);
    EXPECT_STREQ("SQLGetTypeInfo", names[13]);

    std::set<std::string> distinct;
    for (int i = 0; i < Vireo::ODBC::NUM_CATALOG_FUNCTIONS; ++i)
    {
        SCOPED_TRACE(i);
        ASSERT_NE(nullptr, names[i]);
        EXPECT_EQ(0, std::string(names[i]).compare(0, 3, "SQL"));
        distinct.insert(names[i]);
    }
    EXPECT_EQ(static_cast<size_t>(Vireo::ODBC::NUM_CATALOG_FUNCTIONS), distinct.size());
}
