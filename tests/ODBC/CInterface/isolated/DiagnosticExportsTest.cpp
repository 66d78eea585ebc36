// The diagnostic exports, over managers of the test's own (whose
// driver-manager answers it chooses) and through the started driver's
// handles. One program per driver-manager encoding; the application
// encoding is UTF-8. Its own process: the driver state is process-wide.

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <gtest/gtest.h>

#include "ODBC/CInterfaceUtilities.h"
#include "ODBC/Connection.h"
#include "ODBC/DiagnosticFunctions.h"
#include "ODBC/Driver.h"
#include "ODBC/Environment.h"
#include "ODBC/ODBCDiagnostics/DiagTestDoubles.h"
#include "ODBC/Statement.h"
#include "RUR/RURDriverSingleton.h"
#include "Support/VireoSettingReader.h"
#include "TextTestSupport.h"
#include "support/TestDriver/TestDriverControl.h"
#include "support/TestDriver/TestRURDriver.h"

using namespace Vireo::ODBC;
using namespace Vireo::Support;
using namespace TextTestSupport;

namespace
{
    const unsigned char SENTINEL = 0xA5;
    const char* const TRUNCATION_WARNING = "LogWarning:en-US:StrRightTruncWarn";

    // A handle is the address of a manager of the test's own; a handle type
    // that is no handle type finds nothing.
    struct DoubleLookup
    {
        static DiagManager* FindForExport(SQLSMALLINT in_handleType, SQLHANDLE in_handle, ExportCallMark&)
        {
            return Find(in_handleType, in_handle);
        }

        static DiagManager* Find(SQLSMALLINT in_handleType, SQLHANDLE in_handle)
        {
            ++s_finds;
            if (s_throwBadAlloc)
            {
                throw std::bad_alloc();
            }
            const bool isHandleType = (SQL_HANDLE_ENV <= in_handleType) &&
                                      (SQL_HANDLE_DESC >= in_handleType);
            return isHandleType ? static_cast<DiagManager*>(in_handle) : nullptr;
        }

        static EncodingType GetAppCharEncoding(SQLSMALLINT, SQLHANDLE, const char*)
        {
            return vireo_wstring::GetAppCharEncoding();
        }

        static int s_finds;
        static bool s_throwBadAlloc;
    };

    int DoubleLookup::s_finds = 0;
    bool DoubleLookup::s_throwBadAlloc = false;

    typedef DiagnosticFunctions<DoubleLookup> Diagnostics;

    SQLHANDLE s_environment = nullptr;

    // The driver started as a driver manager starts it, with handle
    // validation on so that a stray handle value is refused.
    class DriverEnvironment : public testing::Environment
    {
    public:
        void SetUp() override
        {
            Vireo::TestDriver::ResetTestDriver();
            ApplyEncodingSettings();
            VireoSettingReader::SetSetting("EnableODBCHandleValidation", "1", true);
            VireoSettingReader::SetSetting("ODBCInstLib", "libodbcinst.so.2", true);
            ASSERT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &s_environment));
            ASSERT_EQ(SQL_SUCCESS, SQLSetEnvAttr(s_environment, SQL_ATTR_ODBC_VERSION,
                                                 reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0));
        }

        void TearDown() override
        {
            SQLFreeHandle(SQL_HANDLE_ENV, s_environment);
        }
    };

    const testing::Environment* const s_driverEnvironment =
        testing::AddGlobalTestEnvironment(new DriverEnvironment());

    std::vector<std::string>& DriverLog()
    {
        return static_cast<Vireo::TestDriver::TestRURDriver*>(
                   Vireo::RUR::RURDriverSingleton::GetRURDriver())
            ->m_log.m_calls;
    }

    // The text before the first zero byte, never beyond the buffer.
    std::string TextOf(const std::vector<unsigned char>& in_buffer)
    {
        return std::string(in_buffer.begin(), std::find(in_buffer.begin(), in_buffer.end(), 0));
    }

    // Whether an ANSI copy of text the manager wrote into a buffer sized for
    // in_bufferLength bytes can be cut: not when one code unit holds any
    // character, since the manager then cuts first, to what fits.
    bool AnsiCopyCanBeCut()
    {
        return 1 < MaxUnits();
    }

    int CountLogged(const std::string& in_line)
    {
        int count = 0;
        for (const std::string& line : DriverLog())
        {
            count += (line == in_line) ? 1 : 0;
        }
        return count;
    }

    class DiagnosticExportsTest : public testing::Test
    {
    protected:
        DiagnosticExportsTest() : m_manager(m_messageSource)
        {
            m_manager.m_needsWorkaround = false;
        }

        void SetUp() override
        {
            DriverLog().clear();
            DoubleLookup::s_finds = 0;
            DoubleLookup::s_throwBadAlloc = false;
        }

        SQLHANDLE Handle()
        {
            return static_cast<DiagManager*>(&m_manager);
        }

        void PostMessage(const std::string& in_utf8, vireo_signed_native in_row = -1,
                         vireo_int32 in_column = -1)
        {
            m_manager.PostPreformattedError(DIAG_GENERAL_ERROR, 7,
                                            vireo_wstring(in_utf8.c_str(), SQL_NTS), in_row,
                                            in_column);
        }

        SQLINTEGER Count()
        {
            SQLINTEGER count = -1;
            EXPECT_EQ(SQL_SUCCESS, Diagnostics::GetDiagField(SQL_HANDLE_STMT, Handle(), 0,
                                                             SQL_DIAG_NUMBER, &count, 0, nullptr));
            return count;
        }

        DiagTestDoubles::RenderingMessageSource m_messageSource;
        DiagTestDoubles::TestDiagManager m_manager;
    };
}

// The ANSI record: the message cut at whole characters within the buffer,
// the full length, the state, and a cut reported in the driver's log rather
// than as a record.
TEST_F(DiagnosticExportsTest, RecordTextIsCutIntoTheApplicationsBuffer)
{
    const std::string message(40, 'm');
    PostMessage(message);
    const struct
    {
        const char* m_name;
        SQLSMALLINT m_bufferLength;
        std::string m_written;
        SQLRETURN m_result;
    } rows[] = {
        { "10 bytes", 10, std::string(9, 'm'), SQL_SUCCESS_WITH_INFO },
        { "room for the zero byte only", 1, "", SQL_SUCCESS_WITH_INFO },
        { "one byte short", 40, std::string(39, 'm'), SQL_SUCCESS_WITH_INFO },
        { "exactly", 41, message, SQL_SUCCESS },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        DriverLog().clear();
        std::vector<unsigned char> text(64, SENTINEL);
        SQLCHAR state[7];
        std::memset(state, SENTINEL, sizeof(state));
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        EXPECT_EQ(row.m_result,
                  Diagnostics::GetDiagRec(SQL_HANDLE_STMT, Handle(), 1, state, &native,
                                          text.data(), row.m_bufferLength, &length));
        EXPECT_EQ(row.m_written, TextOf(text));
        EXPECT_EQ(SENTINEL, text[row.m_written.size() + 1]);
        EXPECT_EQ(40, length);
        EXPECT_EQ("HY000", std::string(reinterpret_cast<char*>(state)));
        EXPECT_EQ(SENTINEL, state[6]);
        EXPECT_EQ(7, native);
        EXPECT_EQ(((SQL_SUCCESS_WITH_INFO == row.m_result) && AnsiCopyCanBeCut()) ? 1 : 0,
                  CountLogged(TRUNCATION_WARNING));
        EXPECT_EQ(1, Count());
    }

    // An empty buffer is not read: nothing fits, the wide length stands.
    SQLCHAR untouched = SENTINEL;
    SQLSMALLINT length = 0;
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, Diagnostics::GetDiagRec(SQL_HANDLE_STMT, Handle(), 1, nullptr,
                                                             nullptr, &untouched, 0, &length));
    EXPECT_EQ(SENTINEL, untouched);
    EXPECT_EQ(40, length);

    // Without a text buffer the length still comes back; no cut.
    DriverLog().clear();
    EXPECT_EQ(SQL_SUCCESS, Diagnostics::GetDiagRec(SQL_HANDLE_STMT, Handle(), 1, nullptr, nullptr,
                                                   nullptr, 0, &length));
    EXPECT_EQ(40, length);
    EXPECT_EQ(0, CountLogged(TRUNCATION_WARNING));
    EXPECT_EQ(1, Count());
}

// The manager's refusals pass through unchanged and leave the application's
// buffers alone; a negative length is refused before anything is read.
TEST_F(DiagnosticExportsTest, RefusalsLeaveTheBuffersAlone)
{
    PostMessage("only");
    const struct
    {
        const char* m_name;
        SQLSMALLINT m_recNumber;
        SQLSMALLINT m_bufferLength;
        SQLRETURN m_result;
        int m_finds;
    } rows[] = {
        { "past the last record", 2, 10, SQL_NO_DATA, 1 },
        { "record 0", 0, 10, SQL_ERROR, 1 },
        { "negative length", 1, -1, SQL_ERROR, 0 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        DoubleLookup::s_finds = 0;
        SQLCHAR state[6] = { 'x', 'x', 'x', 'x', 'x', 0 };
        SQLCHAR text[10] = { 'y', 0 };
        SQLSMALLINT length = 99;
        EXPECT_EQ(row.m_result, Diagnostics::GetDiagRec(SQL_HANDLE_STMT, Handle(), row.m_recNumber,
                                                        state, nullptr, text, row.m_bufferLength,
                                                        &length));
        EXPECT_EQ("xxxxx", std::string(reinterpret_cast<char*>(state)));
        EXPECT_EQ("y", std::string(reinterpret_cast<char*>(text)));
        EXPECT_EQ(99, length);
        EXPECT_EQ(row.m_finds, DoubleLookup::s_finds);

        SQLWCHAR wide[10];
        EXPECT_EQ(row.m_result,
                  Diagnostics::GetDiagRecW(SQL_HANDLE_STMT, Handle(), row.m_recNumber, nullptr,
                                           nullptr, wide, row.m_bufferLength, &length));
    }
}

// String fields report characters of the driver-manager encoding (or the
// ANSI bytes when more), whatever the encoding's code unit.
TEST_F(DiagnosticExportsTest, FieldLengthsAreCharacters)
{
    PostMessage("twelve chars");
    PostMessage("\xC3\xA9t\xC3\xA9");
    const struct
    {
        const char* m_name;
        SQLSMALLINT m_recNumber;
        SQLSMALLINT m_identifier;
        bool m_withBuffer;
        std::string m_text;
        SQLSMALLINT m_length;
    } rows[] = {
        { "message", 1, SQL_DIAG_MESSAGE_TEXT, true, "twelve chars", 12 },
        { "message, no buffer", 1, SQL_DIAG_MESSAGE_TEXT, false, "", 12 },
        { "state", 1, SQL_DIAG_SQLSTATE, true, "HY000", 5 },
        // Three characters, five UTF-8 bytes: the larger count.
        { "two-byte characters", 2, SQL_DIAG_MESSAGE_TEXT, true, "\xC3\xA9t\xC3\xA9", 5 },
        { "two-byte characters, no buffer", 2, SQL_DIAG_MESSAGE_TEXT, false, "",
          static_cast<SQLSMALLINT>((1 == Unit()) ? 5 : 3) },
        { "empty text", 1, SQL_DIAG_DYNAMIC_FUNCTION, true, "", 0 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        std::vector<unsigned char> text(64, SENTINEL);
        SQLSMALLINT length = -7;
        EXPECT_EQ(SQL_SUCCESS, Diagnostics::GetDiagField(SQL_HANDLE_STMT, Handle(), row.m_recNumber,
                                                         row.m_identifier,
                                                         row.m_withBuffer ? text.data() : nullptr,
                                                         64, &length));
        EXPECT_EQ(row.m_length, length);
        if (row.m_withBuffer)
        {
            EXPECT_EQ(row.m_text, TextOf(text));
            EXPECT_EQ(SENTINEL, text[row.m_text.size() + 1]);
        }
    }
    EXPECT_EQ(0, CountLogged(TRUNCATION_WARNING));

    // A cut field: its whole length, the warning in the log, no record.
    SQLCHAR text[6];
    SQLSMALLINT length = 0;
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, Diagnostics::GetDiagField(SQL_HANDLE_STMT, Handle(), 1,
                                                               SQL_DIAG_MESSAGE_TEXT, text,
                                                               sizeof(text), &length));
    EXPECT_EQ("twelv", std::string(reinterpret_cast<char*>(text)));
    EXPECT_EQ(12, length);
    EXPECT_EQ(AnsiCopyCanBeCut() ? 1 : 0, CountLogged(TRUNCATION_WARNING));
    EXPECT_EQ(2, Count());

    // A string field with a negative length reads nothing.
    DoubleLookup::s_finds = 0;
    EXPECT_EQ(SQL_ERROR, Diagnostics::GetDiagField(SQL_HANDLE_STMT, Handle(), 1,
                                                   SQL_DIAG_MESSAGE_TEXT, text, -1, &length));
    EXPECT_EQ(SQL_ERROR, Diagnostics::GetDiagField(SQL_HANDLE_STMT, Handle(), 1,
                                                   SQL_DIAG_CLASS_ORIGIN, nullptr, -1, &length));
    EXPECT_EQ(0, DoubleLookup::s_finds);
}

// Fields that are no text reach the manager with the application's own
// buffer and length.
TEST_F(DiagnosticExportsTest, OtherFieldsPassStraightThrough)
{
    PostMessage("one");
    PostMessage("two");
    SQLINTEGER number = 0;
    SQLSMALLINT length = 55;
    EXPECT_EQ(SQL_SUCCESS, Diagnostics::GetDiagField(SQL_HANDLE_DBC, Handle(), 0, SQL_DIAG_NUMBER,
                                                     &number, -1, &length));
    EXPECT_EQ(2, number);
    SQLINTEGER native = 0;
    EXPECT_EQ(SQL_SUCCESS, Diagnostics::GetDiagField(SQL_HANDLE_DBC, Handle(), 1, SQL_DIAG_NATIVE,
                                                     &native, 0, nullptr));
    EXPECT_EQ(7, native);
}

// The row and column of a record are a statement's: other handle types are
// refused even when the record carries them.
TEST_F(DiagnosticExportsTest, RowAndColumnBelongToStatements)
{
    PostMessage("at a cell", 3, 4);
    const struct
    {
        const char* m_name;
        SQLSMALLINT m_handleType;
        SQLSMALLINT m_identifier;
        SQLRETURN m_result;
        SQLLEN m_value;
        // The wide export finds the handle before anything else.
        SQLRETURN m_wideResult;
    } rows[] = {
        { "statement row", SQL_HANDLE_STMT, SQL_DIAG_ROW_NUMBER, SQL_SUCCESS, 3, SQL_SUCCESS },
        { "statement column", SQL_HANDLE_STMT, SQL_DIAG_COLUMN_NUMBER, SQL_SUCCESS, 4,
          SQL_SUCCESS },
        { "environment row", SQL_HANDLE_ENV, SQL_DIAG_ROW_NUMBER, SQL_ERROR, -9, SQL_ERROR },
        { "connection column", SQL_HANDLE_DBC, SQL_DIAG_COLUMN_NUMBER, SQL_ERROR, -9,
          SQL_ERROR },
        { "descriptor row", SQL_HANDLE_DESC, SQL_DIAG_ROW_NUMBER, SQL_ERROR, -9, SQL_ERROR },
        { "no handle type", 5, SQL_DIAG_ROW_NUMBER, SQL_ERROR, -9, SQL_INVALID_HANDLE },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        SQLLEN ansiValue = -9;
        EXPECT_EQ(row.m_result, Diagnostics::GetDiagField(row.m_handleType, Handle(), 1,
                                                          row.m_identifier, &ansiValue, 0,
                                                          nullptr));
        // The column is 32 bits wide.
        if (SQL_DIAG_COLUMN_NUMBER == row.m_identifier)
        {
            ansiValue = static_cast<SQLLEN>(*reinterpret_cast<SQLINTEGER*>(&ansiValue));
        }
        EXPECT_EQ(row.m_value, ansiValue);
        SQLLEN wideValue = -9;
        EXPECT_EQ(row.m_wideResult, Diagnostics::GetDiagFieldW(row.m_handleType, Handle(), 1,
                                                           row.m_identifier, &wideValue, 0,
                                                           nullptr));
    }
    // Another field of a handle type that is none finds no handle.
    SQLINTEGER number = 0;
    EXPECT_EQ(SQL_INVALID_HANDLE, Diagnostics::GetDiagField(5, Handle(), 0, SQL_DIAG_NUMBER,
                                                            &number, 0, nullptr));
}

// A long message under a driver manager that wants it whole: the ANSI copy
// ends on a character boundary and the length place saturates. (A UTF-8
// driver manager counts the message in bytes, beyond what its 16-bit length
// holds: the manager refuses to read it.)
TEST_F(DiagnosticExportsTest, LongMultiByteMessageEndsOnACharacter)
{
    if (1 == Unit())
    {
        GTEST_SKIP() << "the wide length does not fit 16 bits";
    }
    std::string message = "a";
    for (int i = 0; i < 15000; ++i)
    {
        message += "\xE2\x82\xAC";
    }
    PostMessage(message);
    std::vector<unsigned char> text(32767 + 16, SENTINEL);
    SQLSMALLINT length = 0;
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, Diagnostics::GetDiagRec(SQL_HANDLE_STMT, Handle(), 1, nullptr,
                                                             nullptr, text.data(), 32767,
                                                             &length));
    const std::string written = TextOf(text);
    EXPECT_EQ(1 + 3 * 10921u, written.size());
    EXPECT_TRUE(message.substr(0, written.size()) == written);
    EXPECT_EQ(SENTINEL, text[32767]);
    EXPECT_EQ(32767, length);
    EXPECT_EQ(1, CountLogged(TRUNCATION_WARNING));
}

// Memory exhaustion in a diagnostic export is logged, not posted.
TEST_F(DiagnosticExportsTest, FailuresAreLoggedNotPosted)
{
    PostMessage("kept");
    DoubleLookup::s_throwBadAlloc = true;
    SQLCHAR text[16];
    EXPECT_EQ(SQL_ERROR, Diagnostics::GetDiagRec(SQL_HANDLE_STMT, Handle(), 1, nullptr, nullptr,
                                                 text, sizeof(text), nullptr));
    EXPECT_EQ(SQL_ERROR, Diagnostics::GetDiagField(SQL_HANDLE_STMT, Handle(), 1,
                                                   SQL_DIAG_MESSAGE_TEXT, text, sizeof(text),
                                                   nullptr));
    EXPECT_EQ(2, CountLogged("LogError:exception from SQLGetDiagRec") +
                     CountLogged("LogError:exception from SQLGetDiagField"));
    const auto& exceptions =
        static_cast<Vireo::TestDriver::TestRURDriver*>(Vireo::RUR::RURDriverSingleton::GetRURDriver())
            ->m_log.m_exceptions;
    ASSERT_FALSE(exceptions.empty());
    EXPECT_EQ(DIAG_MEM_ALLOC_ERR, exceptions.back().GetStateKey());
    EXPECT_EQ("MemAllocErr", exceptions.back().GetMessageKeyOrText().GetAsUTF8());
    DoubleLookup::s_throwBadAlloc = false;
    EXPECT_EQ(1, Count());
}

// The SQLSTATE goes back only as exactly five characters.
TEST_F(DiagnosticExportsTest, SQLStateOfOtherThanFiveCharactersIsRefused)
{
    for (const std::u32string state : { U"HY0", U"01004" })
    {
        SCOPED_TRACE(Utf8(state));
        const std::string wide = Wide(state);
        std::vector<unsigned char> buffer(wide.begin(), wide.end());
        buffer.resize(buffer.size() + 8 * Unit(), 0);
        SQLCHAR out[7];
        std::memset(out, SENTINEL, sizeof(out));
        const bool five = (5 == state.size());
        EXPECT_EQ(five, DiagnosticText::ConvertSQLState(
                            reinterpret_cast<const wchar_t*>(buffer.data()), out));
        EXPECT_EQ(five ? Utf8(state) : std::string(5, static_cast<char>(SENTINEL)),
                  std::string(reinterpret_cast<char*>(out), 5));
        EXPECT_EQ(five ? 0 : SENTINEL, out[5]);
    }
}

namespace
{
    // The exports themselves, over the driver's handles.
    class DriverDiagnosticsTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            DriverLog().clear();
            ASSERT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_DBC, s_environment, &m_connection));
        }

        void TearDown() override
        {
            EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_DBC, m_connection));
        }

        SQLHANDLE m_connection = nullptr;
    };
}

TEST_F(DriverDiagnosticsTest, EachHandleTypeFindsItsOwnManager)
{
    Driver* const driver = Driver::GetDriverUnchecked();
    Connection& connection = *driver->GetConnection(m_connection);
    EXPECT_EQ(&driver->GetEnvironment(s_environment)->GetDiagManager(),
              CInterfaceUtilities::GetDiagManager(driver, SQL_HANDLE_ENV, s_environment));
    EXPECT_EQ(&connection.GetDiagManager(),
              CInterfaceUtilities::GetDiagManager(driver, SQL_HANDLE_DBC, m_connection));
    // The wrong type for a handle finds nothing.
    EXPECT_EQ(nullptr, CInterfaceUtilities::GetDiagManager(driver, SQL_HANDLE_STMT, m_connection));
    EXPECT_EQ(nullptr, CInterfaceUtilities::GetDiagManager(driver, SQL_HANDLE_DESC, m_connection));
    EXPECT_EQ(nullptr, CInterfaceUtilities::GetDiagManager(driver, 5, m_connection));
    EXPECT_EQ(nullptr, CInterfaceUtilities::GetDiagManager(nullptr, SQL_HANDLE_DBC, m_connection));

    // A record posted on the connection reads back through both forms.
    connection.GetDiagManager().PostError(DIAG_GENERAL_ERROR, ODBC_ERROR,
                                          vireo_wstring(L"GenErr"), -1, -1);
    SQLCHAR state[6] = { 0 };
    SQLCHAR text[128] = { 0 };
    SQLSMALLINT length = 0;
    EXPECT_EQ(SQL_SUCCESS, SQLGetDiagRec(SQL_HANDLE_DBC, m_connection, 1, state, nullptr, text,
                                         sizeof(text), &length));
    EXPECT_EQ("HY000", std::string(reinterpret_cast<char*>(state)));
    EXPECT_EQ(static_cast<SQLSMALLINT>(std::strlen(reinterpret_cast<char*>(text))), length);
    SQLINTEGER number = 0;
    EXPECT_EQ(SQL_SUCCESS, SQLGetDiagFieldW(SQL_HANDLE_DBC, m_connection, 0, SQL_DIAG_NUMBER,
                                            &number, 0, nullptr));
    EXPECT_EQ(1, number);
    EXPECT_EQ(SQL_ERROR, SQLGetDiagField(SQL_HANDLE_DBC, m_connection, 1, SQL_DIAG_ROW_NUMBER,
                                         &number, 0, nullptr));
    connection.GetDiagManager().Clear();
}

// A handle that is not registered: the wide forms log it, the ANSI forms
// only answer.
TEST_F(DriverDiagnosticsTest, UnregisteredHandles)
{
    int stray = 0;
    const struct
    {
        const char* m_name;
        SQLSMALLINT m_handleType;
        SQLHANDLE m_handle;
    } rows[] = {
        { "null statement", SQL_HANDLE_STMT, nullptr },
        { "stray statement", SQL_HANDLE_STMT, &stray },
        { "connection as a statement", SQL_HANDLE_STMT, m_connection },
        { "stray descriptor", SQL_HANDLE_DESC, &stray },
        { "type 5", 5, m_connection },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        DriverLog().clear();
        SQLINTEGER number = 0;
        SQLCHAR text[16];
        EXPECT_EQ(SQL_INVALID_HANDLE, SQLGetDiagField(row.m_handleType, row.m_handle, 0,
                                                      SQL_DIAG_NUMBER, &number, 0, nullptr));
        EXPECT_EQ(SQL_INVALID_HANDLE, SQLGetDiagRec(row.m_handleType, row.m_handle, 1, nullptr,
                                                    nullptr, text, sizeof(text), nullptr));
        EXPECT_EQ(0, CountLogged("LogError:Invalid handle."));
        SQLWCHAR wide[16];
        EXPECT_EQ(SQL_INVALID_HANDLE, SQLGetDiagFieldW(row.m_handleType, row.m_handle, 0,
                                                       SQL_DIAG_NUMBER, &number, 0, nullptr));
        EXPECT_EQ(SQL_INVALID_HANDLE, SQLGetDiagRecW(row.m_handleType, row.m_handle, 1, nullptr,
                                                     nullptr, wide, 16, nullptr));
        EXPECT_EQ(2, CountLogged("LogError:Invalid handle."));
    }
}
