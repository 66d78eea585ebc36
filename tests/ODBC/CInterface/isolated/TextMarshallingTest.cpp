// Text across the boundary, once per driver-manager encoding: this program
// runs in three processes, with "DRIVERMANAGERENCODING" set to "UTF-16",
// "UTF-32" and "UTF-8" (fixed at start-up). The application encoding is
// UTF-8, so that ANSI text holds two- and four-byte characters.

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include <gtest/gtest.h>

#include "ODBC/CInterfaceUtilities.h"
#include "ODBC/Connection.h"
#include "ODBC/Driver.h"
#include "ODBC/ODBCDiagnostics/DiagTestDoubles.h"
#include "ODBC/OdbcContextImpl.h"
#include "ODBC/VireoWStringHelper.h"
#include "RUR/IConnection.h"
#include "Support/AttributeData.h"
#include "Support/ErrorException.h"
#include "TextTestSupport.h"
#include "support/TestDriver/TestDriverControl.h"
#include "support/TestDriver/TestRURConnection.h"

using namespace TextTestSupport;
using namespace Vireo::ODBC;
using namespace Vireo::Support;

namespace
{
    const unsigned char SENTINEL = 0xCC;
    // The application encoding the test connections announce.
    const vireo_int16 CONNECTION_ENCODING = ENC_CP1252;

    SQLHANDLE s_environment = nullptr;

    // The driver started through the exports, as a driver manager does.
    class EncodingEnvironment : public testing::Environment
    {
    public:
        void SetUp() override
        {
            Vireo::TestDriver::ResetTestDriver();
            // Errors only: the frame's records of unregistered handles.
            Vireo::TestDriver::GetTestDriverPlan().m_logLevel = LOG_ERROR;
            Vireo::TestDriver::GetTestDriverPlan().m_configureConnection =
                [](Vireo::TestDriver::TestRURConnection& io_connection) {
                    io_connection.SetProperty(
                        Vireo::RUR::RUR_CONN_APP_CHAR_ENCODING,
                        AttributeData::MakeNewInt16AttributeData(CONNECTION_ENCODING));
                };
            m_encoding = ApplyEncodingSettings();
            ASSERT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &s_environment));
        }

        void TearDown() override
        {
            SQLFreeHandle(SQL_HANDLE_ENV, s_environment);
        }

        std::string m_encoding;
    };

    EncodingEnvironment* const s_encodingEnvironment = static_cast<EncodingEnvironment*>(
        testing::AddGlobalTestEnvironment(new EncodingEnvironment()));

    // Diagnostics of the utilities' own warnings.
    class TextMarshallingTest : public testing::Test
    {
    protected:
        TextMarshallingTest() : m_diagnostics(m_source)
        {
            m_source.m_nativeCodes["StrRightTruncWarn"] = 1;
        }

        DiagTestDoubles::RenderingMessageSource m_source;
        DiagTestDoubles::TestDiagManager m_diagnostics;
    };

    // An ErrorException's state and key, or empty ones when none was thrown.
    struct Thrown
    {
        DiagState m_state = DIAG_GENERAL_WARNING;
        std::string m_key;
    };

    template <class CallT>
    Thrown ThrownBy(CallT in_call)
    {
        Thrown thrown;
        try
        {
            in_call();
        }
        catch (const ErrorException& e)
        {
            thrown.m_state = e.GetStateKey();
            thrown.m_key = e.GetMessageKeyOrText().GetAsUTF8();
        }
        return thrown;
    }

    std::string ReadWide(const SQLWCHAR* in_text, SQLINTEGER in_units)
    {
        return std::string(reinterpret_cast<const char*>(in_text), in_units * Unit());
    }

    std::string ReadAnsi(const std::vector<unsigned char>& in_buffer)
    {
        return std::string(reinterpret_cast<const char*>(in_buffer.data()));
    }
}

TEST_F(TextMarshallingTest, TheProcessRunsInTheChosenEncodings)
{
    const std::string chosen = s_encodingEnvironment->m_encoding;
    const EncodingType expected =
        ("UTF-8" == chosen) ? ENC_UTF8 : (("UTF-32" == chosen) ? ENC_UTF32_LE : ENC_UTF16_LE);
    EXPECT_EQ(expected, vireo_wstring::GetDriverManagerEncoding());
    EXPECT_EQ(ENC_UTF8, vireo_wstring::GetAppCharEncoding());
}

// Recipe A into a wide method that answers with the text it received
// through Recipe B: what the wide method saw, and what the ANSI caller gets
// back.
TEST_F(TextMarshallingTest, RecipesCarryTextBothWays)
{
    enum LengthKind
    {
        NTS,
        ZERO,
        NULL_TEXT,
        EXPLICIT,
        NEGATIVE
    };
    const struct
    {
        const char* m_name;
        std::u32string m_text;
    } texts[] = { { "ASCII", U"Ab1" }, { "two-byte", U"A\u00e9" }, { "four-byte", U"A\U0001F600" } };
    const LengthKind kinds[] = { NTS, ZERO, NULL_TEXT, EXPLICIT, NEGATIVE };

    for (const auto& text : texts)
    {
        for (LengthKind kind : kinds)
        {
            SCOPED_TRACE(testing::Message() << text.m_name << " length kind " << kind);
            m_diagnostics.Clear();
            const std::string ansi = Utf8(text.m_text);
            // Without a terminator where the length is explicit: the junk
            // after it must not travel.
            std::string source = ansi + ((EXPLICIT == kind) ? std::string("XYZ") : std::string(1, '\0'));
            const SQLCHAR* input =
                (NULL_TEXT == kind) ? nullptr : reinterpret_cast<const SQLCHAR*>(source.data());
            const SQLINTEGER lengths[] = { SQL_NTS, 0, SQL_NTS, static_cast<SQLINTEGER>(ansi.size()),
                                           -5 };

            AutoArrayPtr<wchar_t> inputBuffer;
            SQLWCHAR* wide = reinterpret_cast<SQLWCHAR*>(&inputBuffer);
            SQLSMALLINT wideLength = 0;
            const Thrown thrown = ThrownBy([&] {
                wideLength = CInterfaceUtilities::PrepareInputText<SQLSMALLINT>(
                    input, lengths[kind], inputBuffer, wide);
            });
            if (NEGATIVE == kind)
            {
                EXPECT_EQ(DIAG_INVALID_STR_OR_BUFFER_LENGTH, thrown.m_state);
                EXPECT_EQ("InvalidStrOrBuffLen", thrown.m_key);
                continue;
            }
            ASSERT_EQ("", thrown.m_key);

            // What the wide method received.
            const std::u32string expected = (ZERO == kind) ? U"" : text.m_text;
            if (NULL_TEXT == kind)
            {
                EXPECT_EQ(nullptr, wide);
                EXPECT_EQ(SQL_NTS, wideLength);
            }
            else
            {
                ASSERT_NE(nullptr, wide);
                EXPECT_EQ(Units(expected), wideLength);
                EXPECT_EQ(Wide(expected), ReadWide(wide, wideLength));
            }

            // Its answer, through an output of 64 bytes.
            vireo_wstring received;
            Platform::GetPlatform()->GetODBCStringConverter()->ConvertSQLWCHARCharsToWString(
                reinterpret_cast<const unsigned char*>(wide), wideLength, false, received, false);
            std::vector<unsigned char> output(72, SENTINEL);
            AutoArrayPtr<wchar_t> outputBuffer;
            SQLWCHAR* wideOutput = nullptr;
            const SQLSMALLINT capacity = CInterfaceUtilities::PrepareOutputBuffer<SQLSMALLINT>(
                output.data(), 64, outputBuffer, wideOutput);
            SQLSMALLINT length = -1;
            VireoWStringHelper::ExtractWStringForODBCReturnValue(received, true, reinterpret_cast<wchar_t*>(wideOutput),
                                                                 capacity, &length, &m_diagnostics,
                                                                 nullptr);
            EXPECT_FALSE(CInterfaceUtilities::FinishOutputBuffer<SQLSMALLINT>(
                wideOutput, output.data(), 64, &length, ENC_UTF8, m_diagnostics));

            const std::string back = (ZERO == kind || NULL_TEXT == kind) ? "" : ansi;
            EXPECT_EQ(back, ReadAnsi(output));
            // The byte length, never less than the code units.
            EXPECT_EQ(static_cast<SQLSMALLINT>(back.size()), length);
            EXPECT_EQ(0, m_diagnostics.GetNumberOfRecords());
            EXPECT_EQ(SENTINEL, output[64]);
        }
    }
}

TEST_F(TextMarshallingTest, BuffersAreSizedForTheWidestCharacters)
{
    // 10 bytes of ANSI text and a terminator, each at most MaxUnits() code
    // units: 22, 11 and 44 under UTF-16, UTF-32 and UTF-8.
    const char text[] = "0123456789";
    AutoArrayPtr<wchar_t> inputBuffer;
    SQLWCHAR* wide = nullptr;
    EXPECT_EQ(10, CInterfaceUtilities::PrepareInputText<SQLSMALLINT>(
                      reinterpret_cast<const SQLCHAR*>(text), SQL_NTS, inputBuffer, wide));
    EXPECT_EQ(11 * MaxUnits(), inputBuffer.GetLength());

    // An output of 10 bytes: 20, 10 and 40 code units.
    unsigned char output[10];
    AutoArrayPtr<wchar_t> outputBuffer;
    EXPECT_EQ(static_cast<SQLSMALLINT>(10 * MaxUnits()),
              CInterfaceUtilities::PrepareOutputBuffer<SQLSMALLINT>(output, 10, outputBuffer, wide));
    EXPECT_EQ(10 * MaxUnits(), outputBuffer.GetLength());

    // A null output gets no buffer and the application's length.
    EXPECT_EQ(-1, CInterfaceUtilities::PrepareOutputBuffer<SQLSMALLINT>(nullptr, -1, outputBuffer,
                                                                        wide));
    EXPECT_EQ(nullptr, wide);
}

TEST_F(TextMarshallingTest, LengthsBeyondTheWideMethodsType)
{
    // A 16-bit wide length cannot carry 40,000 code units.
    const std::string text(40000, 'x');
    AutoArrayPtr<wchar_t> inputBuffer;
    SQLWCHAR* wide = nullptr;
    const Thrown thrown = ThrownBy([&] {
        CInterfaceUtilities::PrepareInputText<SQLSMALLINT>(
            reinterpret_cast<const SQLCHAR*>(text.c_str()), SQL_NTS, inputBuffer, wide);
    });
    EXPECT_EQ(DIAG_GENERAL_ERROR, thrown.m_state);
    EXPECT_EQ("NumberCastError", thrown.m_key);
    EXPECT_EQ(40000, CInterfaceUtilities::PrepareInputText<SQLINTEGER>(
                         reinterpret_cast<const SQLCHAR*>(text.c_str()), SQL_NTS, inputBuffer,
                         wide));

    // A large output buffer is not refused: the wide capacity stops at the
    // largest value of its type.
    std::vector<unsigned char> output(32000);
    AutoArrayPtr<wchar_t> outputBuffer;
    const SQLSMALLINT capacity = CInterfaceUtilities::PrepareOutputBuffer<SQLSMALLINT>(
        output.data(), 32000, outputBuffer, wide);
    EXPECT_EQ(std::min<size_t>(32000 * MaxUnits(), 32767), static_cast<size_t>(capacity));
    EXPECT_EQ(static_cast<unsigned int>(capacity), outputBuffer.GetLength());

    // A negative buffer length with an output is refused before any call.
    const Thrown refused = ThrownBy([&] {
        CInterfaceUtilities::PrepareOutputBuffer<SQLSMALLINT>(output.data(), -1, outputBuffer, wide);
    });
    EXPECT_EQ(DIAG_INVALID_STR_OR_BUFFER_LENGTH, refused.m_state);
    EXPECT_EQ("InvalidStrOrBuffLen", refused.m_key);
}

TEST_F(TextMarshallingTest, ConversionFailureIsReportedByTheFlag)
{
    // Room for two code units holds one character and the terminator.
    const char text[] = "abc";
    std::vector<wchar_t> buffer(8, 0);
    bool truncated = false;
    EXPECT_EQ(1, CInterfaceUtilities::ConvertSQLCHARBufferToSQLWCHARBuffer(
                     reinterpret_cast<const SQLCHAR*>(text), SQL_NTS, AsSqlWChar(buffer), 2, false,
                     truncated));
    EXPECT_TRUE(truncated);
    EXPECT_EQ(Wide(U"a") + std::string(Unit(), '\0'),
              std::string(reinterpret_cast<const char*>(buffer.data()), 2 * Unit()));

    // A null text touches nothing.
    truncated = true;
    EXPECT_EQ(0, CInterfaceUtilities::ConvertSQLCHARBufferToSQLWCHARBuffer(
                     nullptr, SQL_NTS, AsSqlWChar(buffer), 8, false, truncated));
    EXPECT_TRUE(truncated);
}

TEST_F(TextMarshallingTest, ShortAnsiOutputs)
{
    const std::u32string text = U"0123456789ab";
    std::vector<wchar_t> wide = WideBuffer(text);

    // BufferLength 1: only the zero byte, the full length, 01004.
    std::vector<unsigned char> output(4, SENTINEL);
    SQLSMALLINT length = Units(text);
    EXPECT_TRUE(CInterfaceUtilities::FinishOutputBuffer<SQLSMALLINT>(
        AsSqlWChar(wide), output.data(), 1, &length, ENC_UTF8, m_diagnostics));
    EXPECT_EQ(0, output[0]);
    EXPECT_EQ(SENTINEL, output[1]);
    EXPECT_EQ(12, length);
    EXPECT_EQ(std::vector<std::string>{ "01004" }, StatesOf(m_diagnostics));

    // BufferLength 0: the empty wide buffer is not read, nothing is written,
    // the wide method's length stands and the truncation is reported.
    m_diagnostics.Clear();
    std::fill(output.begin(), output.end(), SENTINEL);
    std::vector<wchar_t> unreadable;
    length = 345;
    EXPECT_TRUE(CInterfaceUtilities::FinishOutputBuffer<SQLSMALLINT>(
        reinterpret_cast<const SQLWCHAR*>(unreadable.data()), output.data(), 0, &length, ENC_UTF8,
        m_diagnostics));
    EXPECT_EQ(SENTINEL, output[0]);
    EXPECT_EQ(345, length);
    EXPECT_EQ(std::vector<std::string>{ "01004" }, StatesOf(m_diagnostics));
}

TEST_F(TextMarshallingTest, BackConversionLengthsAndCuts)
{
    const struct
    {
        const char* m_name;
        std::u32string m_text;
        SQLINTEGER m_bufferLength;
        std::string m_written;
        bool m_truncated;
    } rows[] = {
        { "12 bytes into 10", U"0123456789ab", 10, "012345678", true },
        { "12 bytes into 12", U"0123456789ab", 12, "0123456789a", true },
        { "12 bytes into 13", U"0123456789ab", 13, "0123456789ab", false },
        { "cut inside a two-byte character", U"abcdefgh\u00e9", 10, "abcdefgh", true },
        { "cut inside a three-byte character", U"abcdefg\u20ac", 10, "abcdefg", true },
        { "cut inside a four-byte character", U"abcdef\U0001F600", 10, "abcdef", true },
        { "cut after a whole character", U"abcdefgh\u00e9z", 11, "abcdefgh\xc3\xa9", true },
        { "empty", U"", 1, "", false },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        std::vector<wchar_t> wide = WideBuffer(row.m_text);
        const size_t fullLength = Utf8(row.m_text).size();
        for (bool narrow : { true, false })
        {
            SCOPED_TRACE(narrow ? "16-bit lengths" : "32-bit lengths");
            std::vector<unsigned char> output(row.m_bufferLength + 8, SENTINEL);
            bool truncated = !row.m_truncated;
            if (narrow)
            {
                SQLSMALLINT length = -1;
                CInterfaceUtilities::ConvertSQLWCHARBufferToSQLCHARBuffer<SQLSMALLINT>(
                    AsSqlWChar(wide), SQL_NTS, output.data(),
                    static_cast<SQLSMALLINT>(row.m_bufferLength), &length, false, ENC_UTF8,
                    truncated);
                EXPECT_EQ(static_cast<SQLSMALLINT>(fullLength), length);
            }
            else
            {
                SQLINTEGER length = -1;
                CInterfaceUtilities::ConvertSQLWCHARBufferToSQLCHARBuffer<SQLINTEGER>(
                    AsSqlWChar(wide), SQL_NTS, output.data(), row.m_bufferLength, &length, false,
                    ENC_UTF8, truncated);
                EXPECT_EQ(static_cast<SQLINTEGER>(fullLength), length);
            }
            EXPECT_EQ(row.m_truncated, truncated);
            EXPECT_EQ(row.m_written, ReadAnsi(output));
            for (size_t i = row.m_bufferLength; i < output.size(); ++i)
            {
                ASSERT_EQ(SENTINEL, output[i]) << "byte " << i;
            }
        }
    }
}

TEST_F(TextMarshallingTest, BackConversionOfLongTexts)
{
    // 40,000 bytes: the counts are not 16-bit, and a 16-bit length place
    // receives its largest value.
    const std::u32string text(40000, U'q');
    std::vector<wchar_t> wide = WideBuffer(text);
    std::vector<unsigned char> output(108, SENTINEL);
    bool truncated = false;
    SQLINTEGER length = 0;
    CInterfaceUtilities::ConvertSQLWCHARBufferToSQLCHARBuffer<SQLINTEGER>(
        AsSqlWChar(wide), SQL_NTS, output.data(), 100, &length, false, ENC_UTF8, truncated);
    EXPECT_TRUE(truncated);
    EXPECT_EQ(40000, length);
    EXPECT_EQ(std::string(99, 'q'), ReadAnsi(output));
    EXPECT_EQ(SENTINEL, output[100]);

    SQLSMALLINT narrowLength = 0;
    CInterfaceUtilities::ConvertSQLWCHARBufferToSQLCHARBuffer<SQLSMALLINT>(
        AsSqlWChar(wide), SQL_NTS, output.data(), 100, &narrowLength, false, ENC_UTF8, truncated);
    EXPECT_EQ(32767, narrowLength);

    // A null output changes neither the length nor the flag.
    for (bool flag : { true, false })
    {
        length = 77;
        truncated = flag;
        CInterfaceUtilities::ConvertSQLWCHARBufferToSQLCHARBuffer<SQLINTEGER>(
            AsSqlWChar(wide), SQL_NTS, nullptr, 100, &length, false, ENC_UTF8, truncated);
        EXPECT_EQ(77, length);
        EXPECT_EQ(flag, truncated);
    }
}

TEST_F(TextMarshallingTest, TaskCopyFromTheDriverManager)
{
    const std::u32string text = U"h\u00e9llo\U0001F600";
    std::vector<wchar_t> wide = WideBuffer(text);
    AutoArrayPtr<unsigned char> copy;

    // SQL_NTS is measured once; the code units are copied unchanged and
    // without terminator.
    EXPECT_EQ(Units(text), CInterfaceUtilities::CopySQLWCHARBufferFromDriverManager(
                               AsSqlWChar(wide), SQL_NTS, copy));
    EXPECT_EQ(Wide(text), std::string(reinterpret_cast<const char*>(copy.Get()), copy.GetLength()));

    // The same length keeps the array.
    unsigned char* const array = copy.Get();
    EXPECT_EQ(Units(text), CInterfaceUtilities::CopySQLWCHARBufferFromDriverManager(
                               AsSqlWChar(wide), Units(text), copy));
    EXPECT_EQ(array, copy.Get());

    // An explicit length counts code units.
    EXPECT_EQ(2, CInterfaceUtilities::CopySQLWCHARBufferFromDriverManager(AsSqlWChar(wide), 2, copy));
    EXPECT_EQ(Wide(U"h\u00e9").substr(0, 2 * Unit()),
              std::string(reinterpret_cast<const char*>(copy.Get()), copy.GetLength()));

    // A negative length other than SQL_NTS, and a null text, are faults of
    // the caller.
    EXPECT_ANY_THROW(CInterfaceUtilities::CopySQLWCHARBufferFromDriverManager(AsSqlWChar(wide), -5, copy));
    EXPECT_ANY_THROW(CInterfaceUtilities::CopySQLWCHARBufferFromDriverManager(nullptr, 3, copy));
}

TEST_F(TextMarshallingTest, TaskCopyToTheDriverManager)
{
    const size_t u = Unit();
    const std::string terminator(u, '\0');
    // A task's output: five characters and the terminator the wide method
    // wrote.
    const std::string written = Wide(U"abcde") + terminator;
    AutoArrayPtr<unsigned char> copy(static_cast<unsigned int>(written.size()));
    memcpy(copy.Get(), written.data(), written.size());

    const struct
    {
        const char* m_name;
        SQLINTEGER m_textLength;
        SQLINTEGER m_capacity;
        bool m_inBytes;
        bool m_withTerminator;
        std::string m_expected;
        bool m_truncated;
    } rows[] = {
        { "into 4 characters", 5, 4, false, true, Wide(U"abc") + terminator, true },
        { "into 6 characters", 5, 6, false, true, written, false },
        // The wide method cut its output and reported the full length: the
        // copy is not read beyond its own bytes.
        { "longer than the copy", 9, 20, false, true, written, true },
        { "without terminator", 5, 3, false, false, Wide(U"abc"), true },
        // An odd byte capacity loses its last byte, the terminator stays
        // whole.
        { "in bytes", 5 * static_cast<SQLINTEGER>(u), 3 * static_cast<SQLINTEGER>(u) + 1, true,
          true, ((1 == u) ? Wide(U"abc") : Wide(U"ab")) + terminator, true },
        { "no room for a terminator", 5, 0, false, true, "", true },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        std::vector<unsigned char> output(32 * u, SENTINEL);
        bool truncated = !row.m_truncated;
        CInterfaceUtilities::CopySQLWCHARBufferToDriverManager(
            copy, row.m_textLength, reinterpret_cast<SQLWCHAR*>(output.data()), row.m_capacity,
            row.m_inBytes, truncated, row.m_withTerminator);
        EXPECT_EQ(row.m_truncated, truncated);
        EXPECT_EQ(row.m_expected,
                  std::string(reinterpret_cast<const char*>(output.data()), row.m_expected.size()));
        EXPECT_EQ(SENTINEL, output[row.m_expected.size()]);
    }

    // A null output only tells whether anything was to be copied.
    for (SQLINTEGER length : { 0, 5 })
    {
        bool truncated = (0 != length) ? false : true;
        CInterfaceUtilities::CopySQLWCHARBufferToDriverManager(copy, length, nullptr, 10, false,
                                                               truncated, false);
        EXPECT_EQ(0 != length, truncated);
    }
}

TEST_F(TextMarshallingTest, EncodingOfAHandle)
{
    const EncodingType process = vireo_wstring::GetAppCharEncoding();
    EXPECT_EQ(process, GetAppCharEncodingFromHandle(SQL_HANDLE_ENV, s_environment, "SQLGetDiagRec"));
    EXPECT_EQ(process, GetAppCharEncodingFromHandle(SQL_HANDLE_STMT, nullptr, "SQLGetDiagRec"));
    EXPECT_EQ(process, GetAppCharEncodingFromHandle(SQL_HANDLE_DBC, nullptr, "SQLGetDiagRec"));
    EXPECT_EQ(process, GetAppCharEncodingFromHandle(99, s_environment, "SQLGetDiagRec"));

    SQLHANDLE connection = nullptr;
    ASSERT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_DBC, s_environment, &connection));
    EXPECT_EQ(CONNECTION_ENCODING,
              GetAppCharEncodingFromHandle(SQL_HANDLE_DBC, connection, "SQLGetDiagRec"));

    // The connection may settle its encoding while it connects: the cache
    // follows.
    Connection& object = *Driver::GetDriverUnchecked()->GetConnection(connection);
    object.GetRURConnection()->SetProperty(Vireo::RUR::RUR_CONN_APP_CHAR_ENCODING,
                                           AttributeData::MakeNewInt16AttributeData(ENC_LATIN1));
    std::vector<wchar_t> dsn = WideBuffer(U"DSN=test");
    ASSERT_EQ(SQL_SUCCESS, object.SQLDriverConnectW(nullptr, AsSqlWChar(dsn), SQL_NTS, nullptr, 0,
                                                    nullptr, SQL_DRIVER_NOPROMPT));
    EXPECT_EQ(ENC_LATIN1, GetAppCharEncodingFromHandle(SQL_HANDLE_DBC, connection, "SQLGetDiagRec"));

    SQLHANDLE statement = nullptr;
    ASSERT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_STMT, connection, &statement));
    EXPECT_EQ(ENC_LATIN1, GetAppCharEncodingFromHandle(SQL_HANDLE_STMT, statement, "SQLGetDiagRec"));
    SQLHANDLE descriptor = nullptr;
    ASSERT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_DESC, connection, &descriptor));
    EXPECT_EQ(ENC_LATIN1, GetAppCharEncodingFromHandle(SQL_HANDLE_DESC, descriptor, "SQLGetDiagRec"));

    // The context the connection registered answers both encodings.
    auto& context = static_cast<Vireo::RUR::IConnection::OdbcContext&>(
        Vireo::RUR::GetDataAccessApiContext(*object.GetRURConnection()));
    EXPECT_EQ(ENC_LATIN1, context.GetSqlCCharEncoding());
    EXPECT_EQ(vireo_wstring::GetDriverManagerEncoding(), context.GetSqlCWCharEncoding());

    // Never without a connection, and one context per connection (the
    // connection's own assertion ends the process).
    EXPECT_ANY_THROW(OdbcContextImpl none(nullptr));
    EXPECT_DEATH(OdbcContextImpl second(object.GetRURConnection()), "!m_dataAccessApiContext");

    EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_STMT, statement));
    EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_DESC, descriptor));
    EXPECT_EQ(SQL_SUCCESS, object.SQLDisconnect());
    EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_DBC, connection));
}

