// The attribute and cursor-name exports over recording doubles of the
// connection and the statement: what the ANSI forms hand to the wide methods
// and what reaches the application's buffers, for each driver-manager
// encoding; the refusal of unknown attributes; the pending-task test of
// SQLSetStmtAttrW.

#include <cstring>
#include <string>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include <gtest/gtest.h>

#include "ExportTestDoubles.h"
#include "ODBC/AttributeFunctions.h"
#include "ODBC/DoTask.h"
#include "ODBC/Driver.h"
#include "ODBC/SQLSetConnectAttrTask.h"
#include "Support/EncodingInfo.h"

namespace AttributeFunctionsTestCases
{
    using namespace ExportTestDoubles;
    using namespace Vireo::ODBC;
    using namespace Vireo::Support;

    const unsigned char SENTINEL = 0xCC;
    // A driver-defined text attribute of the statement double's data store.
    const SQLINTEGER CUSTOM_TEXT_ATTRIBUTE = 20001;
    // A value of ten ASCII characters.
    const char* const TEN = "abcdefghij";

    enum Kind
    {
        CONNECTION_ATTRIBUTE, // SQL_ATTR_CURRENT_CATALOG
        STATEMENT_ATTRIBUTE,  // a driver-defined text attribute
        CURSOR_NAME
    };

    const char* KindName(Kind in_kind)
    {
        static const char* const names[] = { "connection attribute", "statement attribute",
                                             "cursor name" };
        return names[in_kind];
    }

    // The doubles of one row, with the value they answer.
    struct Handles
    {
        Handles()
        {
            m_connection.m_text = vireo_wstring(TEN);
            m_statement.m_text = vireo_wstring(TEN);
            m_statement.m_custom[CUSTOM_TEXT_ATTRIBUTE] = ATTR_WSTRING;
            m_connection.PostEarlierRecord();
            m_statement.PostEarlierRecord();
        }

        DiagnosticsOwner& Owner(Kind in_kind)
        {
            return (CONNECTION_ATTRIBUTE == in_kind) ? static_cast<DiagnosticsOwner&>(m_connection)
                                                     : m_statement;
        }

        Received& Get(Kind in_kind)
        {
            return (CONNECTION_ATTRIBUTE == in_kind) ? m_connection.m_get : m_statement.m_get;
        }

        Received& Set(Kind in_kind)
        {
            return (CONNECTION_ATTRIBUTE == in_kind) ? m_connection.m_set : m_statement.m_set;
        }

        // The ANSI getter of the kind; the length as the application sees it.
        SQLRETURN GetAnsi(Kind in_kind, SQLCHAR* out_value, SQLINTEGER in_bufferLength,
                          SQLINTEGER* out_length)
        {
            switch (in_kind)
            {
                case CONNECTION_ATTRIBUTE:
                    return AttributeFunctions::GetConnectAttr<FakeConnection>(
                        &m_connection, SQL_ATTR_CURRENT_CATALOG, out_value, in_bufferLength,
                        out_length);
                case STATEMENT_ATTRIBUTE:
                    return AttributeFunctions::GetStmtAttr<FakeStatement>(
                        &m_statement, CUSTOM_TEXT_ATTRIBUTE, out_value, in_bufferLength, out_length);
                case CURSOR_NAME:
                {
                    SQLSMALLINT length = -99;
                    const SQLRETURN result = AttributeFunctions::GetCursorName<FakeStatement>(
                        &m_statement, out_value, static_cast<SQLSMALLINT>(in_bufferLength),
                        &length);
                    *out_length = length;
                    return result;
                }
            }
            return SQL_ERROR;
        }

        SQLRETURN SetAnsi(Kind in_kind, const char* in_text, SQLINTEGER in_length)
        {
            SQLCHAR* const text = reinterpret_cast<SQLCHAR*>(const_cast<char*>(in_text));
            switch (in_kind)
            {
                case CONNECTION_ATTRIBUTE:
                {
                    SQLSetConnectAttrTask<false, FakeConnection>::TaskParameters parameters = {
                        SQL_ATTR_CURRENT_CATALOG, text, in_length
                    };
                    return DoTask<SQLSetConnectAttrTask<false, FakeConnection>>(
                        "SQLSetConnectAttr", &m_connection, parameters);
                }
                case STATEMENT_ATTRIBUTE:
                    return AttributeFunctions::SetStmtAttr<FakeStatement>(
                        &m_statement, CUSTOM_TEXT_ATTRIBUTE, text, in_length);
                case CURSOR_NAME:
                    return AttributeFunctions::SetCursorName<FakeStatement>(
                        &m_statement, text, static_cast<SQLSMALLINT>(in_length));
            }
            return SQL_ERROR;
        }

        FakeConnection m_connection;
        FakeStatement m_statement;
    };

    // The wide capacity an ANSI buffer of in_bufferLength bytes asks for:
    // bytes for the attributes, code units for the cursor name, capped as
    // each export caps it.
    vireo_int64 ExpectedCapacity(Kind in_kind, vireo_int64 in_bufferLength)
    {
        const EncodingType encoding = vireo_wstring::GetDriverManagerEncoding();
        vireo_int64 capacity = in_bufferLength * EncodingInfo::GetMaxCodeUnitsInCodePoint(encoding);
        if (CURSOR_NAME != in_kind)
        {
            capacity *= EncodingInfo::GetNumBytesInCodeUnit(encoding);
        }
        return (CONNECTION_ATTRIBUTE == in_kind) ? capacity : std::min<vireo_int64>(capacity, 32767);
    }

    class AttributeFunctionsTest : public testing::TestWithParam<EncodingType>
    {
    protected:
        AttributeFunctionsTest() : m_platform(GetParam())
        {
        }

        EncodingPlatform m_platform;
    };

    INSTANTIATE_TEST_SUITE_P(Encodings, AttributeFunctionsTest,
                             testing::Values(ENC_UTF16_LE, ENC_UTF32_LE),
                             [](const testing::TestParamInfo<EncodingType>& in_info) {
                                 return (ENC_UTF16_LE == in_info.param) ? "UTF16" : "UTF32";
                             });

    // The ANSI getters for each kind and buffer length: bytes written,
    // reported length, return code, records and what the wide method got.
    TEST_P(AttributeFunctionsTest, AnsiGettersOfTextValues)
    {
        enum Outcome
        {
            WHOLE,      // the text and a zero byte, SQL_SUCCESS
            CUT,        // four characters and a zero byte, 01004
            NOTHING,    // buffer untouched, full length, 01004
            LENGTH_ONLY,// null buffer: the length in characters
            REFUSED     // HY090 alone, wide method not called
        };
        const struct
        {
            const char* m_name;
            SQLINTEGER m_bufferLength;
            bool m_withBuffer;
            Outcome m_outcome;
            bool m_attributesOnly;
        } rows[] = {
            { "5", 5, true, CUT, false },
            { "11", 11, true, WHOLE, false },
            { "0", 0, true, NOTHING, false },
            { "-1", -1, true, REFUSED, false },
            { "SQL_NTS", SQL_NTS, true, REFUSED, false },
            { "null buffer", 11, false, LENGTH_ONLY, false },
            { "40000", 40000, true, WHOLE, true },
        };
        for (Kind kind : { CONNECTION_ATTRIBUTE, STATEMENT_ATTRIBUTE, CURSOR_NAME })
        {
            for (const auto& row : rows)
            {
                if (row.m_attributesOnly && (CURSOR_NAME == kind))
                {
                    continue;
                }
                SCOPED_TRACE(testing::Message() << KindName(kind) << ", BufferLength " << row.m_name);
                Handles handles;
                std::vector<unsigned char> buffer(40064, SENTINEL);
                SQLINTEGER length = -99;
                const SQLRETURN result =
                    handles.GetAnsi(kind, row.m_withBuffer ? buffer.data() : nullptr,
                                    row.m_bufferLength, &length);
                DiagnosticsOwner& owner = handles.Owner(kind);
                const Received& received = handles.Get(kind);

                // The earlier call's record never survives.
                EXPECT_FALSE(owner.Has("HY000"));
                if (REFUSED == row.m_outcome)
                {
                    EXPECT_EQ(SQL_ERROR, result);
                    EXPECT_EQ(0, received.m_calls);
                    EXPECT_EQ(1, owner.Count());
                    EXPECT_TRUE(owner.Has("HY090"));
                    EXPECT_EQ(SENTINEL, buffer[0]);
                    continue;
                }
                ASSERT_EQ(1, received.m_calls);
                EXPECT_EQ(10, length);
                if (LENGTH_ONLY == row.m_outcome)
                {
                    EXPECT_EQ(SQL_SUCCESS, result);
                    EXPECT_EQ(nullptr, received.m_value);
                    EXPECT_EQ(row.m_bufferLength, received.m_length);
                    EXPECT_EQ(0, owner.Count());
                    continue;
                }
                EXPECT_EQ(ExpectedCapacity(kind, row.m_bufferLength), received.m_length);
                const std::string expected = (WHOLE == row.m_outcome) ? TEN
                                             : (CUT == row.m_outcome) ? "abcd"
                                                                      : "";
                if (NOTHING == row.m_outcome)
                {
                    EXPECT_EQ(SENTINEL, buffer[0]);
                }
                else
                {
                    EXPECT_EQ(expected, std::string(reinterpret_cast<char*>(buffer.data())));
                }
                // Nothing past the application's buffer.
                for (std::size_t i = static_cast<std::size_t>(row.m_bufferLength); i < buffer.size(); ++i)
                {
                    ASSERT_EQ(SENTINEL, buffer[i]) << i;
                }
                if (WHOLE == row.m_outcome)
                {
                    EXPECT_EQ(SQL_SUCCESS, result);
                    EXPECT_EQ(0, owner.Count());
                }
                else
                {
                    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, result);
                    EXPECT_TRUE(owner.Has("01004"));
                    EXPECT_EQ(owner.Count(), owner.Posted("StrRightTruncWarn"));
                }
            }
        }
    }

    // The ANSI setters: the wide method receives the converted text with an
    // explicit length (bytes for attributes, characters for the cursor
    // name), a null text as null with the application's length.
    TEST_P(AttributeFunctionsTest, AnsiSettersOfTextValues)
    {
        const SQLINTEGER unit = EncodingPlatform::CodeUnit();
        for (Kind kind : { CONNECTION_ATTRIBUTE, STATEMENT_ATTRIBUTE, CURSOR_NAME })
        {
            const SQLINTEGER perCharacter = (CURSOR_NAME == kind) ? 1 : unit;
            const struct
            {
                const char* m_text;
                SQLINTEGER m_length;
                SQLRETURN m_result;
                bool m_reachesHandle;
                SQLINTEGER m_receivedLength;
                const char* m_receivedText;
            } rows[] = {
                { "abc", SQL_NTS, SQL_SUCCESS, true, 3 * perCharacter, "abc" },
                { "abcdef", 2, SQL_SUCCESS, true, 2 * perCharacter, "ab" },
                { "abc", 0, SQL_SUCCESS, true, 0, "" },
                { nullptr, SQL_NTS, SQL_SUCCESS, true, SQL_NTS, "" },
                { "abc", -5, SQL_ERROR, false, 0, "" },
            };
            for (const auto& row : rows)
            {
                SCOPED_TRACE(testing::Message() << KindName(kind) << ", text "
                                                << (row.m_text ? row.m_text : "null") << ", length "
                                                << row.m_length);
                Handles handles;
                const SQLRETURN result = handles.SetAnsi(kind, row.m_text, row.m_length);
                EXPECT_EQ(row.m_result, result);
                const Received& received = handles.Set(kind);
                if (!row.m_reachesHandle)
                {
                    EXPECT_EQ(0, received.m_calls);
                    EXPECT_EQ(1, handles.Owner(kind).Count());
                    EXPECT_TRUE(handles.Owner(kind).Has("HY090"));
                    continue;
                }
                ASSERT_EQ(1, received.m_calls);
                EXPECT_EQ(row.m_receivedLength, received.m_length);
                EXPECT_EQ(nullptr == row.m_text, nullptr == received.m_value);
                EXPECT_EQ(std::string(row.m_receivedText), received.m_text);
            }
        }
    }

    // The connection setter runs through the dispatcher on the calling
    // thread even when the connection's asynchronous mode is on: no task is
    // ever left behind.
    TEST_P(AttributeFunctionsTest, SetConnectAttrNeverBecomesATask)
    {
        Handles handles;
        handles.m_connection.SetExecutionModeAtomic(true);
        SQLCHAR text[] = "abc";
        SQLSetConnectAttrTask<true, FakeConnection>::TaskParameters wide = { SQL_ATTR_CURRENT_CATALOG,
                                                                             text, 3 };
        EXPECT_EQ(SQL_SUCCESS, (DoTask<SQLSetConnectAttrTask<true, FakeConnection>>(
                                   "SQLSetConnectAttrW", &handles.m_connection, wide)));
        // The wide form passes the bytes through as they are.
        EXPECT_EQ(static_cast<SQLPOINTER>(text), handles.m_connection.m_set.m_value);
        EXPECT_EQ(3, handles.m_connection.m_set.m_length);
        EXPECT_EQ(SQL_SUCCESS, handles.SetAnsi(CONNECTION_ATTRIBUTE, "abc", SQL_NTS));
        EXPECT_EQ(2, handles.m_connection.m_set.m_calls);
        EXPECT_EQ(2, handles.m_connection.m_eventsStarted);
        {
            Vireo::Support::CriticalSectionLock lock(handles.m_connection.GetCondition());
            EXPECT_EQ(nullptr, handles.m_connection.GetTask());
            EXPECT_FALSE(handles.m_connection.IsOperationExecutingSynchronously());
        }
        // The task interface is still served: the function's number and the
        // arguments kept.
        const SQLSetConnectAttrTask<true, FakeConnection> task(handles.m_connection, wide);
        EXPECT_EQ(SQL_API_SQLSETCONNECTATTR, task.GetODBCFunctionID());
        EXPECT_EQ(static_cast<SQLPOINTER>(text), task.m_parameters.m_value);
        EXPECT_FALSE(task.IsFinished());
    }

    // Attributes neither the standard tables nor the data store knows: the
    // ANSI forms refuse them before reading any value, with the number as
    // the message parameter; the wide forms leave the answer to the handle.
    TEST(AttributeFunctionsRefusalTest, UnknownAttributes)
    {
        EncodingPlatform platform(ENC_UTF16_LE);
        const SQLINTEGER DRIVER_DEFINED = 20002;
        enum Export
        {
            GET_CONNECT_ATTR,
            SET_CONNECT_ATTR,
            GET_STMT_ATTR,
            SET_STMT_ATTR,
            SET_STMT_OPTION,
            GET_CONNECT_ATTR_W,
            GET_STMT_ATTR_W,
            SET_STMT_ATTR_W
        };
        const struct
        {
            const char* m_name;
            Export m_export;
            bool m_isAnsi;
        } exports[] = {
            { "SQLGetConnectAttr", GET_CONNECT_ATTR, true },
            { "SQLSetConnectAttr", SET_CONNECT_ATTR, true },
            { "SQLGetStmtAttr", GET_STMT_ATTR, true },
            { "SQLSetStmtAttr", SET_STMT_ATTR, true },
            { "SQLSetStmtOption", SET_STMT_OPTION, true },
            { "SQLGetConnectAttrW", GET_CONNECT_ATTR_W, false },
            { "SQLGetStmtAttrW", GET_STMT_ATTR_W, false },
            { "SQLSetStmtAttrW", SET_STMT_ATTR_W, false },
        };
        const struct
        {
            const char* m_name;
            SQLINTEGER m_connectionAttribute;
            SQLINTEGER m_statementAttribute;
            bool m_isKnown;
            // The parameter of "InvalidAttrIdent" (SQLSetStmtOption takes 16
            // bits, zero-extended).
            const char* m_parameter;
            const char* m_optionParameter;
        } attributes[] = {
            { "standard", SQL_ATTR_AUTOCOMMIT, SQL_ATTR_QUERY_TIMEOUT, true, "", "" },
            // What an ODBC 2 application sets on the connection for its
            // statements (SQLSetConnectOption reaches SQLSetConnectAttr).
            { "a statement attribute, on the connection too", SQL_ATTR_MAX_LENGTH, SQL_ATTR_MAX_LENGTH, true,
              "", "" },
            { "driver-defined", DRIVER_DEFINED, DRIVER_DEFINED, true, "", "" },
            { "unknown", 30000, 30000, false, "30000", "30000" },
            { "negative unknown", -5, -5, false, "-5", "65531" },
        };
        for (const auto& target : exports)
        {
            for (const auto& attribute : attributes)
            {
                SCOPED_TRACE(testing::Message() << target.m_name << ", " << attribute.m_name);
                Handles handles;
                handles.m_connection.m_custom[DRIVER_DEFINED] = ATTR_INT32;
                handles.m_statement.m_custom[DRIVER_DEFINED] = ATTR_INT32;
                SQLINTEGER value = 0;
                SQLINTEGER length = 0;
                SQLPOINTER const given = reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(7));
                const SQLINTEGER statementAttribute = attribute.m_statementAttribute;
                SQLRETURN result = SQL_ERROR;
                switch (target.m_export)
                {
                    case GET_CONNECT_ATTR:
                        result = AttributeFunctions::GetConnectAttr<FakeConnection>(
                            &handles.m_connection, attribute.m_connectionAttribute, &value,
                            sizeof(value), &length);
                        break;
                    case SET_CONNECT_ATTR:
                    {
                        SQLSetConnectAttrTask<false, FakeConnection>::TaskParameters parameters = {
                            attribute.m_connectionAttribute, given, SQL_IS_UINTEGER
                        };
                        result = DoTask<SQLSetConnectAttrTask<false, FakeConnection>>(
                            "SQLSetConnectAttr", &handles.m_connection, parameters);
                        break;
                    }
                    case GET_STMT_ATTR:
                        result = AttributeFunctions::GetStmtAttr<FakeStatement>(
                            &handles.m_statement, statementAttribute, &value, sizeof(value), &length);
                        break;
                    case SET_STMT_ATTR:
                        result = AttributeFunctions::SetStmtAttr<FakeStatement>(
                            &handles.m_statement, statementAttribute, given, SQL_IS_UINTEGER);
                        break;
                    case SET_STMT_OPTION:
                        result = AttributeFunctions::SetStmtOption<FakeStatement>(
                            &handles.m_statement, static_cast<SQLUSMALLINT>(statementAttribute), 7);
                        break;
                    case GET_CONNECT_ATTR_W:
                        result = AttributeFunctions::GetConnectAttrW<FakeConnection>(
                            &handles.m_connection, attribute.m_connectionAttribute, &value,
                            sizeof(value), &length);
                        break;
                    case GET_STMT_ATTR_W:
                        result = AttributeFunctions::GetStmtAttrW<FakeStatement>(
                            &handles.m_statement, statementAttribute, &value, sizeof(value), &length);
                        break;
                    case SET_STMT_ATTR_W:
                        result = AttributeFunctions::SetStmtAttrW<FakeStatement>(
                            &handles.m_statement, statementAttribute, given, SQL_IS_UINTEGER);
                        break;
                }
                const bool isConnection = (GET_CONNECT_ATTR == target.m_export) ||
                                          (SET_CONNECT_ATTR == target.m_export) ||
                                          (GET_CONNECT_ATTR_W == target.m_export);
                DiagnosticsOwner& owner = isConnection ? static_cast<DiagnosticsOwner&>(handles.m_connection)
                                                       : handles.m_statement;
                const Received& get = isConnection ? handles.m_connection.m_get : handles.m_statement.m_get;
                const Received& set = isConnection ? handles.m_connection.m_set : handles.m_statement.m_set;
                if (attribute.m_isKnown || !target.m_isAnsi)
                {
                    // The arguments arrive unchanged.
                    EXPECT_EQ(1, get.m_calls + set.m_calls);
                    if (1 == set.m_calls)
                    {
                        EXPECT_EQ(given, set.m_value);
                        EXPECT_EQ((SET_STMT_OPTION == target.m_export) ? 0 : SQL_IS_UINTEGER,
                                  set.m_length);
                    }
                    else
                    {
                        EXPECT_EQ(static_cast<SQLPOINTER>(&value), get.m_value);
                        EXPECT_EQ(static_cast<SQLINTEGER>(sizeof(value)), get.m_length);
                    }
                    continue;
                }
                EXPECT_EQ(SQL_ERROR, result);
                EXPECT_EQ(0, get.m_calls + set.m_calls);
                ASSERT_EQ(1, owner.Count());
                const DiagTestDoubles::ReadRecord record = DiagTestDoubles::ReadRec(owner.m_diagManager, 1);
                EXPECT_EQ("HY092", record.m_sqlState);
                const std::string parameter = (SET_STMT_OPTION == target.m_export)
                                                  ? attribute.m_optionParameter
                                                  : attribute.m_parameter;
                EXPECT_NE(std::string::npos,
                          record.m_message.find("InvalidAttrIdent(" + parameter + ")"))
                    << record.m_message;
            }
        }
    }

    // SQLSetStmtAttrW under a pending asynchronous call: a cursor attribute
    // of a statement prepared by SQLPrepare cannot be set now (HY011), any
    // other attribute is a sequence error (HY010); without a pending call,
    // or through the ANSI form, the statement receives the call.
    TEST(AttributeFunctionsPendingTaskTest, SetStmtAttrWMatrix)
    {
        EncodingPlatform platform(ENC_UTF16_LE);
        for (bool prepared : { false, true })
        {
            for (SQLINTEGER attribute : { SQL_ATTR_CURSOR_TYPE, SQL_ATTR_QUERY_TIMEOUT })
            {
                for (bool pending : { false, true })
                {
                    SCOPED_TRACE(testing::Message() << "prepared " << prepared << ", attribute "
                                                    << attribute << ", pending " << pending);
                    FakeStatement statement;
                    statement.m_prepared = prepared;
                    if (pending)
                    {
                        statement.StartPendingTask();
                    }
                    const SQLRETURN result = AttributeFunctions::SetStmtAttrW<FakeStatement>(
                        &statement, attribute, nullptr, SQL_IS_UINTEGER);
                    if (!pending)
                    {
                        EXPECT_EQ(SQL_SUCCESS, result);
                        EXPECT_EQ(1, statement.m_set.m_calls);
                        continue;
                    }
                    EXPECT_EQ(SQL_ERROR, result);
                    EXPECT_EQ(0, statement.m_set.m_calls);
                    // Refused before the event bracket opens.
                    EXPECT_EQ(0, statement.m_eventsStarted);
                    EXPECT_EQ(1, statement.Count());
                    const bool cantBeSet = prepared && (SQL_ATTR_CURSOR_TYPE == attribute);
                    EXPECT_TRUE(statement.Has(cantBeSet ? "HY011" : "HY010"));

                    // The ANSI form leaves the protection to the statement.
                    EXPECT_EQ(SQL_SUCCESS, AttributeFunctions::SetStmtAttr<FakeStatement>(
                                               &statement, attribute, nullptr, SQL_IS_UINTEGER));
                    EXPECT_EQ(1, statement.m_set.m_calls);
                }
            }
        }
    }

    // The particular arguments of the statement exports.
    TEST(AttributeFunctionsStatementTest, ParticularArguments)
    {
        EncodingPlatform platform(ENC_UTF16_LE);
        const SQLINTEGER INTEGER_ATTRIBUTE = SQL_ATTR_QUERY_TIMEOUT;
        {
            SCOPED_TRACE("text attribute without a buffer: the length cut to 16 bits");
            Handles handles;
            SQLINTEGER length = 0;
            EXPECT_EQ(SQL_SUCCESS, AttributeFunctions::GetStmtAttr<FakeStatement>(
                                       &handles.m_statement, CUSTOM_TEXT_ATTRIBUTE, nullptr,
                                       70000, &length));
            EXPECT_EQ(70000 - 65536, handles.m_statement.m_get.m_length);
            EXPECT_EQ(10, length);
        }
        {
            SCOPED_TRACE("text attribute, BufferLength -1, no buffer: refused");
            Handles handles;
            EXPECT_EQ(SQL_ERROR, AttributeFunctions::GetStmtAttr<FakeStatement>(
                                     &handles.m_statement, CUSTOM_TEXT_ATTRIBUTE, nullptr, -1,
                                     nullptr));
            EXPECT_EQ(0, handles.m_statement.m_get.m_calls);
            EXPECT_EQ(1, handles.m_statement.Count());
            EXPECT_TRUE(handles.m_statement.Has("HY090"));
        }
        {
            SCOPED_TRACE("integer attribute, BufferLength -1, no buffer: unchanged");
            Handles handles;
            AttributeFunctions::GetStmtAttr<FakeStatement>(&handles.m_statement, INTEGER_ATTRIBUTE,
                                                           nullptr, -1, nullptr);
            EXPECT_EQ(1, handles.m_statement.m_get.m_calls);
            EXPECT_EQ(-1, handles.m_statement.m_get.m_length);
        }
        {
            SCOPED_TRACE("SQLSetStmtOption of a text option: text up to its zero byte");
            Handles handles;
            char text[] = "abc\0def";
            EXPECT_EQ(SQL_SUCCESS, AttributeFunctions::SetStmtOption<FakeStatement>(
                                       &handles.m_statement, CUSTOM_TEXT_ATTRIBUTE,
                                       reinterpret_cast<SQLULEN>(text)));
            EXPECT_EQ(CUSTOM_TEXT_ATTRIBUTE, handles.m_statement.m_set.m_attribute);
            EXPECT_EQ("abc", handles.m_statement.m_set.m_text);
            EXPECT_EQ(6, handles.m_statement.m_set.m_length);
        }
        {
            SCOPED_TRACE("SQLSetStmtOption of a number: the value itself, length 0");
            Handles handles;
            const SQLULEN value = (sizeof(SQLULEN) > 4) ? static_cast<SQLULEN>(0x100000007ULL) : 7;
            EXPECT_EQ(SQL_SUCCESS, AttributeFunctions::SetStmtOption<FakeStatement>(
                                       &handles.m_statement, INTEGER_ATTRIBUTE, value));
            EXPECT_EQ(reinterpret_cast<SQLPOINTER>(value), handles.m_statement.m_set.m_value);
            EXPECT_EQ(0, handles.m_statement.m_set.m_length);
        }
    }

    // Handles that are not registered: -2, and the cursor-name getters also
    // store 0 as the length.
    TEST(AttributeFunctionsStatementTest, UnregisteredHandles)
    {
        EncodingPlatform platform(ENC_UTF16_LE);
        SQLSMALLINT nameLength = 7;
        SQLCHAR name[8];
        EXPECT_EQ(SQL_INVALID_HANDLE,
                  AttributeFunctions::GetCursorName<FakeStatement>(nullptr, name, 8, &nameLength));
        EXPECT_EQ(0, nameLength);
        nameLength = 7;
        SQLWCHAR wideName[8];
        EXPECT_EQ(SQL_INVALID_HANDLE, AttributeFunctions::GetCursorNameW<FakeStatement>(
                                          nullptr, wideName, 8, &nameLength));
        EXPECT_EQ(0, nameLength);
        SQLINTEGER length = 7;
        SQLINTEGER value = 0;
        EXPECT_EQ(SQL_INVALID_HANDLE, AttributeFunctions::GetStmtAttrW<FakeStatement>(
                                          nullptr, SQL_ATTR_QUERY_TIMEOUT, &value, 4, &length));
        EXPECT_EQ(7, length);
        EXPECT_EQ(SQL_INVALID_HANDLE, AttributeFunctions::GetConnectAttr<FakeConnection>(
                                          nullptr, SQL_ATTR_CURRENT_CATALOG, &value, 4, &length));
        EXPECT_EQ(7, length);
    }
}
