// The information exports over a recording double of the connection, and
// the value types of the information types.

#include <map>
#include <set>
#include <string>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include <gtest/gtest.h>

#include "ExportTestDoubles.h"
#include "ODBC/CInterfaceUtilities.h"
#include "ODBC/InfoTypeStrings.h"
#include "ODBC/InformationFunctions.h"
#include "Support/AttributeType.h"
#include "Support/ErrorException.h"

namespace InformationFunctionsTestCases
{
    using namespace ExportTestDoubles;
    using namespace Vireo::ODBC;
    using namespace Vireo::Support;

    // A nonzero fill, so an untouched byte can be told from a terminator or a cleared buffer.
    const unsigned char SENTINEL = 0xCC;

    // Every number: 186 information types with a value type, each also
    // named for the log; every other number refused with the key the export
    // reports.
    TEST(GetInfoSqlTypeTest, ValueTypesOfEveryNumber)
    {
        std::map<vireo_int32, int> perType;
        std::set<std::string> namedWithoutType;
        // The counter is wider than the 16-bit information type: a 16-bit counter would wrap from
        // 0xFFFF to 0 and the loop would never end.
        for (vireo_uint32 number = 0; number <= 0xFFFF; ++number)
        {
            const SQLUSMALLINT infoType = static_cast<SQLUSMALLINT>(number);
            try
            {
                // The argument is evaluated before the map is touched, so a number that throws
                // adds no entry to perType and the comparison below sees accepted numbers alone.
                ++perType[CInterfaceUtilities::GetInfoSqlType(infoType)];
                EXPECT_NE(nullptr, InfoTypeStrings::Find(infoType)) << number;
            }
            catch (const ErrorException& e)
            {
                EXPECT_EQ(DIAG_GENERAL_ERROR, e.GetStateKey());
                EXPECT_EQ("InvalidGetInfoField", e.GetMessageKeyOrText().GetAsUTF8());
                // A refused number may still have a name for the log; those names are collected
                // and compared with logOnly below.
                if (nullptr != InfoTypeStrings::Find(infoType))
                {
                    namedWithoutType.insert(InfoTypeStrings::Find(infoType));
                }
            }
        }
        // The counts add up to the accepted numbers: 39 + 7 + 103 + 3 + 29 + 5 = 186. Comparing
        // whole maps also fails on a value type that is not listed here.
        const std::map<vireo_int32, int> expected = { { ATTR_WSTRING, 39 }, { ATTR_INT32, 7 },
                                                      { ATTR_UINT32, 103 }, { ATTR_INT16, 3 },
                                                      { ATTR_UINT16, 29 }, { ATTR_UINT_NATIVE, 5 } };
        EXPECT_EQ(expected, perType);
        const std::set<std::string> logOnly = {
            "SQL_SCHEMA_INFERENCE",     "SQL_BINARY_FUNCTIONS",    "SQL_ISO_STRING_FUNCTIONS",
            "SQL_ISO_BINARY_FUNCTIONS", "SQL_LIMIT_ESCAPE_CLAUSE", "SQL_NATIVE_ESCAPE_CLAUSE",
            "SQL_RETURN_ESCAPE_CLAUSE", "SQL_FORMAT_ESCAPE_CLAUSE"
        };
        EXPECT_EQ(logOnly, namedWithoutType);

        // Totals would not notice two information types that had swapped their value types, so
        // single numbers are pinned as well.
        const struct
        {
            SQLUSMALLINT m_infoType;
            AttributeType m_type;
        } spots[] = { { SQL_DBMS_NAME, ATTR_WSTRING },        { SQL_ACTIVE_STATEMENTS, ATTR_UINT16 },
                      { SQL_DRIVER_HDESC, ATTR_UINT_NATIVE }, { SQL_ALTER_TABLE, ATTR_INT32 },
                      { SQL_ODBC_SQL_CONFORMANCE, ATTR_INT16 }, { SQL_ASYNC_NOTIFICATION, ATTR_UINT32 },
                      { SQL_COLLATION_SEQ, ATTR_WSTRING },    { SQL_MAX_IDENTIFIER_LEN, ATTR_UINT16 },
                      { SQL_DTC_TRANSITION_COST, ATTR_UINT32 } };
        for (const auto& spot : spots)
        {
            EXPECT_EQ(spot.m_type, CInterfaceUtilities::GetInfoSqlType(spot.m_infoType))
                << spot.m_infoType;
        }
    }

    class InformationFunctionsTest : public testing::TestWithParam<EncodingType>
    {
    protected:
        InformationFunctionsTest() : m_platform(GetParam())
        {
            // The five characters here are the source of the length 5 that the text tests expect.
            m_connection.m_text = vireo_wstring("VOZOR");
            // Each test starts with a record already present, so the expected counts also show
            // that a call clears what an earlier one left.
            m_connection.PostEarlierRecord();
        }

        SQLRETURN GetInfo(SQLUSMALLINT in_infoType, SQLPOINTER out_value, SQLSMALLINT in_bufferLength,
                          SQLSMALLINT* out_length)
        {
            return InformationFunctions::GetInfo<FakeConnection>(&m_connection, in_infoType, out_value,
                                                                 in_bufferLength, out_length);
        }

        // Declared ahead of the connection on purpose of order: members are constructed in
        // declaration order and destroyed in reverse, so the platform outlives the connection.
        EncodingPlatform m_platform;
        FakeConnection m_connection;
    };

    // Runs each parameterized test of the fixture once per encoding; the lambda supplies the
    // readable suffix of the test name.
    INSTANTIATE_TEST_SUITE_P(Encodings, InformationFunctionsTest,
                             testing::Values(ENC_UTF16_LE, ENC_UTF32_LE),
                             [](const testing::TestParamInfo<EncodingType>& in_info) {
                                 return (ENC_UTF16_LE == in_info.param) ? "UTF16" : "UTF32";
                             });

    // A five-character name into three bytes: two characters and a zero
    // byte, the full length, 01004.
    TEST_P(InformationFunctionsTest, TextAnswerCut)
    {
        SQLCHAR buffer[8];
        std::fill(buffer, buffer + 8, SENTINEL);
        // No valid length is negative, so a call that never writes the length cannot pass by
        // accident.
        SQLSMALLINT length = -99;
        EXPECT_EQ(SQL_SUCCESS_WITH_INFO, GetInfo(SQL_DBMS_NAME, buffer, 3, &length));
        EXPECT_STREQ("VO", reinterpret_cast<char*>(buffer));
        // Three bytes were offered, holding V, O and the zero byte at indexes 0 to 2; index 3 is
        // the first that must stay untouched.
        EXPECT_EQ(SENTINEL, buffer[3]);
        EXPECT_EQ(5, length);
        EXPECT_TRUE(m_connection.Has("01004"));
        EXPECT_FALSE(m_connection.Has("HY000"));
        EXPECT_EQ(SQL_DBMS_NAME, m_connection.m_get.m_attribute);
    }

    TEST_P(InformationFunctionsTest, TextAnswerLengthWithoutBuffer)
    {
        SQLSMALLINT length = -99;
        EXPECT_EQ(SQL_SUCCESS, GetInfo(SQL_DBMS_NAME, nullptr, 0, &length));
        EXPECT_EQ(5, length);
        // The missing buffer has to reach the connection as null, so that asking for the length
        // alone is not taken for a cut and leaves no 01004.
        EXPECT_EQ(nullptr, m_connection.m_get.m_value);
        EXPECT_EQ(0, m_connection.Count());
    }

    // A negative length for a text answer is refused, with or without a
    // buffer; a numeric answer takes the arguments as they are.
    TEST_P(InformationFunctionsTest, NegativeBufferLength)
    {
        // The second pass starts with the first pass's HY090 record still there, so a count of 1
        // shows that the refusal replaces old records instead of adding to them. Zero calls show
        // that it happens before the connection is asked.
        for (bool withBuffer : { false, true })
        {
            SCOPED_TRACE(withBuffer ? "buffer" : "no buffer");
            SQLCHAR buffer[8] = { 0 };
            EXPECT_EQ(SQL_ERROR, GetInfo(SQL_DBMS_NAME, withBuffer ? buffer : nullptr, -1, nullptr));
            EXPECT_EQ(0, m_connection.m_get.m_calls);
            EXPECT_EQ(1, m_connection.Count());
            EXPECT_TRUE(m_connection.Has("HY090"));
        }
        SQLUSMALLINT value = 0;
        // The result is left unchecked because the point is forwarding: the same pointer and the
        // same -4 must arrive, with no temporary buffer in between.
        GetInfo(SQL_ACTIVE_STATEMENTS, &value, -4, nullptr);
        EXPECT_EQ(1, m_connection.m_get.m_calls);
        EXPECT_EQ(static_cast<SQLPOINTER>(&value), m_connection.m_get.m_value);
        EXPECT_EQ(-4, m_connection.m_get.m_length);
    }

    // SQL_SCHEMA_INFERENCE and numbers outside the table: the ANSI form
    // refuses them before asking the connection; the wide form asks it.
    TEST_P(InformationFunctionsTest, InformationTypesWithoutValueType)
    {
        for (SQLUSMALLINT infoType : { 174, 189, 9999 })
        {
            SCOPED_TRACE(infoType);
            SQLCHAR buffer[8];
            EXPECT_EQ(SQL_ERROR, GetInfo(infoType, buffer, 8, nullptr));
            EXPECT_EQ(0, m_connection.m_get.m_calls);
            EXPECT_EQ(1, m_connection.Count());
            EXPECT_TRUE(m_connection.Has("HY000"));
            EXPECT_EQ(1, m_connection.Posted("InvalidGetInfoField"));
            // The recorded message loads are emptied so that the next pass can again expect
            // exactly one InvalidGetInfoField.
            m_connection.m_messageSource.m_loads.clear();
        }
        SQLCHAR buffer[32];
        // The wide form needs no value type to convert an answer, so the number and the length of
        // 32 arrive unchanged.
        InformationFunctions::GetInfoW<FakeConnection>(&m_connection, 174, buffer, 32, nullptr);
        EXPECT_EQ(1, m_connection.m_get.m_calls);
        EXPECT_EQ(174, m_connection.m_get.m_attribute);
        EXPECT_EQ(32, m_connection.m_get.m_length);
    }

    TEST_P(InformationFunctionsTest, UnregisteredHandles)
    {
        // The nonzero start value shows who writes the length for a null handle: the ANSI form
        // leaves the 7, the wide form sets it to 0.
        SQLSMALLINT length = 7;
        SQLCHAR buffer[8];
        EXPECT_EQ(SQL_INVALID_HANDLE, InformationFunctions::GetInfo<FakeConnection>(
                                          nullptr, SQL_DBMS_NAME, buffer, 8, &length));
        EXPECT_EQ(7, length);
        EXPECT_EQ(SQL_INVALID_HANDLE, InformationFunctions::GetInfoW<FakeConnection>(
                                          nullptr, SQL_DBMS_NAME, buffer, 8, &length));
        EXPECT_EQ(0, length);
        // Asking for all functions normally fills a large array, but with a null handle just the
        // first element is cleared. The second keeps its 7, which shows that nothing is written
        // past the first.
        SQLUSMALLINT supported[2] = { 7, 7 };
        EXPECT_EQ(SQL_INVALID_HANDLE, InformationFunctions::GetFunctions<FakeConnection>(
                                          nullptr, SQL_API_ODBC3_ALL_FUNCTIONS, supported));
        EXPECT_EQ(0, supported[0]);
        EXPECT_EQ(7, supported[1]);
    }

    TEST_P(InformationFunctionsTest, FunctionsAnswerPassesThrough)
    {
        m_connection.m_supported = SQL_TRUE;
        // A result other than plain success shows that the connection's return code is handed on
        // as it is, and the answer has to change from 0 to SQL_TRUE.
        m_connection.m_functionsResult = SQL_SUCCESS_WITH_INFO;
        SQLUSMALLINT supported = 0;
        EXPECT_EQ(SQL_SUCCESS_WITH_INFO, InformationFunctions::GetFunctions<FakeConnection>(
                                             &m_connection, SQL_API_SQLGETINFO, &supported));
        EXPECT_EQ(SQL_TRUE, supported);
        EXPECT_EQ(SQL_API_SQLGETINFO, m_connection.m_get.m_attribute);
        EXPECT_EQ(1, m_connection.m_eventsStarted);
    }
}
