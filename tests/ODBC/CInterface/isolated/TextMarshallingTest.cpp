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
#include "ODBC/DoTask.h"
#include "ODBC/Driver.h"
#include "ODBC/ODBCDiagnostics/DiagTestDoubles.h"
#include "ODBC/OdbcContextImpl.h"
#include "ODBC/SQLBrowseConnectTask.h"
#include "ODBC/SQLConnectTask.h"
#include "ODBC/SQLDisconnectTask.h"
#include "ODBC/SQLDriverConnectTask.h"
#include "ODBC/SQLEndTranTask.h"
#include "ODBC/SQLNativeSqlExport.h"
#include "ODBC/VireoWStringHelper.h"
#include "RUR/IConnection.h"
#include "RUR/RURDriverSingleton.h"
#include "Support/AttributeData.h"
#include "Support/ErrorException.h"
#include "ExportTestDoubles.h"
#include "TextTestSupport.h"
#include "support/TestDriver/TestDriverControl.h"
#include "support/TestDriver/TestRURConnection.h"
#include "support/TestDriver/TestRURDriver.h"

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
            // No driver manager loaded the test: DSN entries are read through
            // the installer library named here.
            Vireo::Support::VireoSettingReader::SetSetting("ODBCInstLib", "libodbcinst.so.2", true);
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
        std::vector<std::string> m_params;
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
            for (const vireo_wstring& param : e.GetMessageParams())
            {
                thrown.m_params.push_back(param.GetAsUTF8());
            }
        }
        return thrown;
    }

    std::string ReadWide(const SQLWCHAR* in_text, SQLINTEGER in_units)
    {
        return std::string(reinterpret_cast<const char*>(in_text), in_units * Unit());
    }

    std::vector<std::string>& LogCalls()
    {
        return static_cast<Vireo::TestDriver::TestRURDriver*>(
                   Vireo::RUR::RURDriverSingleton::GetRURDriver())
            ->m_log.m_calls;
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
    } texts[] = { { "ASCII", U"Ab1" },
                  { "two-byte", U"A\u00e9" },
                  { "four-byte", U"A\U0001F600" } };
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
            std::string source =
                ansi + ((EXPLICIT == kind) ? std::string("XYZ") : std::string(1, '\0'));
            const SQLCHAR* input =
                (NULL_TEXT == kind) ? nullptr : reinterpret_cast<const SQLCHAR*>(source.data());
            const SQLINTEGER lengths[] = { SQL_NTS, 0, SQL_NTS,
                                           static_cast<SQLINTEGER>(ansi.size()), -5 };

            AutoArrayPtr<wchar_t> inputBuffer;
            SQLWCHAR* wide = reinterpret_cast<SQLWCHAR*>(&inputBuffer);
            SQLSMALLINT wideLength = 0;
            const Thrown thrown = ThrownBy([&] {
                wideLength = CInterfaceUtilities::PrepareInputText<SQLSMALLINT>(
                    input, lengths[kind], inputBuffer, wide, "InConnectionString");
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
            VireoWStringHelper::ExtractWStringForODBCReturnValue(
                received, true, reinterpret_cast<wchar_t*>(wideOutput), capacity, &length,
                &m_diagnostics, nullptr);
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
                      reinterpret_cast<const SQLCHAR*>(text), SQL_NTS, inputBuffer, wide, "ServerName"));
    EXPECT_EQ(11 * MaxUnits(), inputBuffer.GetLength());

    // An output of 10 bytes: 20, 10 and 40 code units.
    unsigned char output[10];
    AutoArrayPtr<wchar_t> outputBuffer;
    EXPECT_EQ(static_cast<SQLSMALLINT>(10 * MaxUnits()),
              CInterfaceUtilities::PrepareOutputBuffer<SQLSMALLINT>(output, 10, outputBuffer,
                                                                    wide));
    EXPECT_EQ(10 * MaxUnits(), outputBuffer.GetLength());

    // A null output gets no buffer and the application's length.
    EXPECT_EQ(-1, CInterfaceUtilities::PrepareOutputBuffer<SQLSMALLINT>(nullptr, -1, outputBuffer,
                                                                        wide));
    EXPECT_EQ(nullptr, wide);
}

TEST_F(TextMarshallingTest, LengthsBeyondTheWideMethodsType)
{
    // A 16-bit wide length carries at most 32,767 code units: a longer
    // text is refused naming its argument, its length and the limit, in the
    // driver's words rather than a failed narrowing's.
    AutoArrayPtr<wchar_t> inputBuffer;
    SQLWCHAR* wide = nullptr;
    const std::string largest(32767, 'x');
    EXPECT_EQ(32767, CInterfaceUtilities::PrepareInputText<SQLSMALLINT>(
                         reinterpret_cast<const SQLCHAR*>(largest.c_str()), SQL_NTS, inputBuffer,
                         wide, "InConnectionString"));
    for (const std::size_t length : { std::size_t(32768), std::size_t(40000) })
    {
        const std::string text(length, 'x');
        const Thrown thrown = ThrownBy([&] {
            CInterfaceUtilities::PrepareInputText<SQLSMALLINT>(
                reinterpret_cast<const SQLCHAR*>(text.c_str()), SQL_NTS, inputBuffer, wide,
                "InConnectionString");
        });
        EXPECT_EQ(DIAG_INVALID_STR_OR_BUFFER_LENGTH, thrown.m_state);
        EXPECT_EQ("InputTextTooLong", thrown.m_key);
        EXPECT_EQ((std::vector<std::string>{ "InConnectionString", std::to_string(length), "32767" }),
                  thrown.m_params);
    }
    const std::string text(40000, 'x');
    EXPECT_EQ(40000, CInterfaceUtilities::PrepareInputText<SQLINTEGER>(
                         reinterpret_cast<const SQLCHAR*>(text.c_str()), SQL_NTS, inputBuffer,
                         wide, "InStatementText"));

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
        CInterfaceUtilities::PrepareOutputBuffer<SQLSMALLINT>(output.data(), -1, outputBuffer,
                                                              wide);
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

    // Bytes that are no character of the application encoding would become
    // other characters: the flag, nothing written, and the recipe's error.
    for (const char* broken : {"a\xFF" "b", "a\xC3", "\xED\xA0\x80"})
    {
        SCOPED_TRACE(broken);
        std::fill(buffer.begin(), buffer.end(), static_cast<wchar_t>(0x5A5A5A5A));
        truncated = false;
        EXPECT_EQ(0, CInterfaceUtilities::ConvertSQLCHARBufferToSQLWCHARBuffer(
                         reinterpret_cast<const SQLCHAR*>(broken), SQL_NTS, AsSqlWChar(buffer), 8,
                         false, truncated));
        EXPECT_TRUE(truncated);
        EXPECT_EQ(static_cast<wchar_t>(0x5A5A5A5A), buffer[0]);
        AutoArrayPtr<wchar_t> converted;
        SQLWCHAR* wide = nullptr;
        const Thrown thrown = ThrownBy([&] {
            CInterfaceUtilities::PrepareInputText<SQLSMALLINT>(
                reinterpret_cast<const SQLCHAR*>(broken), SQL_NTS, converted, wide, "UserName");
        });
        EXPECT_EQ(DIAG_GENERAL_ERROR, thrown.m_state);
        EXPECT_EQ("InputStringToUnicodeConvErr", thrown.m_key);
    }
    const char whole[] = "\xC3\xA9\xF0\x9F\x98\x80";
    truncated = true;
    EXPECT_EQ(Units(U"\u00E9\U0001F600"),
              CInterfaceUtilities::ConvertSQLCHARBufferToSQLWCHARBuffer(
                  reinterpret_cast<const SQLCHAR*>(whole), SQL_NTS, AsSqlWChar(buffer), 8, false,
                  truncated));
    EXPECT_FALSE(truncated);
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
    EXPECT_EQ(2, CInterfaceUtilities::CopySQLWCHARBufferFromDriverManager(AsSqlWChar(wide), 2,
                                                                          copy));
    EXPECT_EQ(Wide(U"h\u00e9").substr(0, 2 * Unit()),
              std::string(reinterpret_cast<const char*>(copy.Get()), copy.GetLength()));

    // A negative length other than SQL_NTS, and a null text, are faults of
    // the caller.
    EXPECT_ANY_THROW(
        CInterfaceUtilities::CopySQLWCHARBufferFromDriverManager(AsSqlWChar(wide), -5, copy));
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
    const char* const FUNCTION = "SQLGetDiagRec";
    const EncodingType process = vireo_wstring::GetAppCharEncoding();
    EXPECT_EQ(process, GetAppCharEncodingFromHandle(SQL_HANDLE_ENV, s_environment, FUNCTION));
    EXPECT_EQ(process, GetAppCharEncodingFromHandle(SQL_HANDLE_STMT, nullptr, FUNCTION));
    EXPECT_EQ(process, GetAppCharEncodingFromHandle(SQL_HANDLE_DBC, nullptr, FUNCTION));
    EXPECT_EQ(process, GetAppCharEncodingFromHandle(99, s_environment, FUNCTION));

    SQLHANDLE connection = nullptr;
    ASSERT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_DBC, s_environment, &connection));
    EXPECT_EQ(CONNECTION_ENCODING,
              GetAppCharEncodingFromHandle(SQL_HANDLE_DBC, connection, FUNCTION));

    // The connection may settle its encoding while it connects: the cache
    // follows.
    Connection& object = *Driver::GetDriverUnchecked()->GetConnection(connection);
    object.GetRURConnection()->SetProperty(Vireo::RUR::RUR_CONN_APP_CHAR_ENCODING,
                                           AttributeData::MakeNewInt16AttributeData(ENC_LATIN1));
    std::vector<wchar_t> dsn = WideBuffer(U"DSN=test");
    ASSERT_EQ(SQL_SUCCESS, object.SQLDriverConnectW(nullptr, AsSqlWChar(dsn), SQL_NTS, nullptr, 0,
                                                    nullptr, SQL_DRIVER_NOPROMPT));
    EXPECT_EQ(ENC_LATIN1, GetAppCharEncodingFromHandle(SQL_HANDLE_DBC, connection, FUNCTION));

    SQLHANDLE statement = nullptr;
    ASSERT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_STMT, connection, &statement));
    EXPECT_EQ(ENC_LATIN1, GetAppCharEncodingFromHandle(SQL_HANDLE_STMT, statement, FUNCTION));
    SQLHANDLE descriptor = nullptr;
    ASSERT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_DESC, connection, &descriptor));
    EXPECT_EQ(ENC_LATIN1, GetAppCharEncodingFromHandle(SQL_HANDLE_DESC, descriptor, FUNCTION));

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

namespace
{
    using ExportTestDoubles::FakeConnection;

    template <class TaskT>
    SQLRETURN Dispatch(const char* in_name, FakeConnection& io_connection,
                       typename TaskT::TaskParameters in_parameters)
    {
        return DoTask<TaskT>(in_name, &io_connection, in_parameters);
    }

    typedef SQLDriverConnectTask<false, FakeConnection> AnsiDriverConnect;
    typedef SQLBrowseConnectTask<false, FakeConnection> AnsiBrowseConnect;

    // The connection functions over a recording double.
    class ConnectionFunctionsTest : public testing::Test
    {
    protected:
        FakeConnection m_connection;
    };
}

// The recipes of a whole ANSI export: what the wide method received and
// what the application gets back, with the records the call leaves.
TEST_F(ConnectionFunctionsTest, DriverConnectCarriesTextBothWays)
{
    const struct
    {
        const char* m_name;
        std::u32string m_text;
    } texts[] = { { "ASCII", U"DSN=a" }, { "two-byte", U"DSN=\u00e9" },
                  { "four-byte", U"DSN=\U0001F600" } };
    const struct
    {
        const char* m_name;
        bool m_isNull;
        SQLSMALLINT m_length; // 1 stands for the text's own byte length
    } lengths[] = { { "SQL_NTS", false, SQL_NTS }, { "zero", false, 0 }, { "null", true, SQL_NTS },
                    { "explicit", false, 1 }, { "-5", false, -5 } };

    for (const auto& text : texts)
    {
        for (const auto& length : lengths)
        {
            SCOPED_TRACE(testing::Message() << text.m_name << ", length " << length.m_name);
            FakeConnection connection;
            connection.m_answer = vireo_wstring(Utf8(text.m_text).c_str(), SQL_NTS);
            const std::string ansi = Utf8(text.m_text);
            std::string source = ansi + "XYZ";
            const SQLSMALLINT applicationLength =
                (1 == length.m_length) ? static_cast<SQLSMALLINT>(ansi.size()) : length.m_length;
            if (1 != length.m_length)
            {
                source[ansi.size()] = '\0';
            }
            std::vector<unsigned char> output(40, SENTINEL);
            SQLSMALLINT outLength = -1;
            const SQLRETURN result = Dispatch<AnsiDriverConnect>(
                "SQLDriverConnect", connection,
                { nullptr,
                  length.m_isNull ? nullptr : reinterpret_cast<SQLCHAR*>(&source[0]),
                  applicationLength, output.data(), 32, &outLength, SQL_DRIVER_NOPROMPT });

            if (-5 == length.m_length)
            {
                EXPECT_EQ(SQL_ERROR, result);
                EXPECT_EQ(0, connection.m_calls);
                EXPECT_EQ(std::vector<std::string>{ "HY090" }, StatesOf(connection.m_diagManager));
                EXPECT_EQ(SENTINEL, output[0]);
                continue;
            }
            EXPECT_EQ(SQL_SUCCESS, result);
            ASSERT_EQ(1u, connection.m_texts.size());
            const ExportTestDoubles::Received& received = connection.m_texts[0];
            EXPECT_EQ(length.m_isNull, received.m_isNull);
            const std::u32string sent = (0 == length.m_length) ? U"" : text.m_text;
            if (!length.m_isNull)
            {
                EXPECT_EQ(Units(sent), received.m_length);
                EXPECT_EQ(Wide(sent), received.m_bytes);
            }
            else
            {
                EXPECT_EQ(SQL_NTS, received.m_length);
            }
            EXPECT_EQ(static_cast<SQLINTEGER>(32 * MaxUnits()), connection.m_capacity);
            EXPECT_EQ(ansi, ReadAnsi(output));
            EXPECT_EQ(static_cast<SQLSMALLINT>(ansi.size()), outLength);
            EXPECT_EQ(0, connection.m_diagManager.GetNumberOfRecords());
            EXPECT_EQ(SENTINEL, output[32]);
        }
    }
}

TEST_F(ConnectionFunctionsTest, DriverConnectCutsTheCompletedString)
{
    // 25 characters into 10 bytes.
    m_connection.m_answer = vireo_wstring("DSN=abcdefghij;UID=klmnop");
    ASSERT_EQ(25, m_connection.m_answer.GetLength());
    char input[] = "DSN=abcdefghij";
    std::vector<unsigned char> output(16, SENTINEL);
    SQLSMALLINT outLength = 0;
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO,
              Dispatch<AnsiDriverConnect>("SQLDriverConnect", m_connection,
                                          { nullptr, reinterpret_cast<SQLCHAR*>(input), SQL_NTS,
                                            output.data(), 10, &outLength, SQL_DRIVER_NOPROMPT }));
    EXPECT_EQ("DSN=abcde", ReadAnsi(output));
    EXPECT_EQ(SENTINEL, output[10]);
    EXPECT_EQ(25, outLength);
    // The wide method's own cut, if its capacity was short, is not merged
    // with the ANSI layer's.
    const std::vector<std::string> states = StatesOf(m_connection.m_diagManager);
    ASSERT_FALSE(states.empty());
    for (const std::string& state : states)
    {
        EXPECT_EQ("01004", state);
    }
}

TEST_F(ConnectionFunctionsTest, NegativeBufferLengthsAreRefusedAlone)
{
    char input[] = "DSN=a";
    unsigned char output[8];
    const struct
    {
        const char* m_name;
        bool m_hasInput;
        bool m_hasOutput;
        bool m_refused;
    } rows[] = {
        { "input, output", true, true, true },
        { "input, no output", true, false, true },
        { "no input, output", false, true, true },
        { "neither", false, false, false },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        FakeConnection connection;
        // An earlier failed call left a record: a refusal reports only its
        // own.
        connection.PostEarlierRecord();
        const SQLRETURN result = Dispatch<AnsiDriverConnect>(
            "SQLDriverConnect", connection,
            { nullptr, row.m_hasInput ? reinterpret_cast<SQLCHAR*>(input) : nullptr, SQL_NTS,
              row.m_hasOutput ? output : nullptr, -1, nullptr, SQL_DRIVER_NOPROMPT });
        if (row.m_refused)
        {
            EXPECT_EQ(SQL_ERROR, result);
            EXPECT_EQ(0, connection.m_calls);
            EXPECT_EQ(std::vector<std::string>{ "HY090" }, StatesOf(connection.m_diagManager));
        }
        else
        {
            EXPECT_EQ(SQL_SUCCESS, result);
            EXPECT_EQ(1, connection.m_calls);
            EXPECT_EQ(-1, connection.m_capacity);
        }
    }

    // SQLNativeSql refuses the same way.
    FakeConnection connection;
    connection.PostEarlierRecord();
    SQLINTEGER length = 0;
    EXPECT_EQ(SQL_ERROR, SQLNativeSqlExport<FakeConnection>::RunAnsi(
                             &connection, reinterpret_cast<SQLCHAR*>(input), SQL_NTS, output, -1,
                             &length));
    EXPECT_EQ(0, connection.m_calls);
    EXPECT_EQ(std::vector<std::string>{ "HY090" }, StatesOf(connection.m_diagManager));
}

TEST_F(ConnectionFunctionsTest, BrowseConnectKeepsNeedData)
{
    m_connection.m_answer = vireo_wstring("UID:User name=?;PWD:Password=?");
    m_connection.m_result = SQL_NEED_DATA;
    char input[] = "DSN=a";
    std::vector<unsigned char> output(16, SENTINEL);
    SQLSMALLINT outLength = 0;
    EXPECT_EQ(SQL_NEED_DATA, Dispatch<AnsiBrowseConnect>(
                                 "SQLBrowseConnect", m_connection,
                                 { reinterpret_cast<SQLCHAR*>(input), SQL_NTS, output.data(), 8,
                                   &outLength }));
    EXPECT_EQ("UID:Use", ReadAnsi(output));
    EXPECT_EQ(SENTINEL, output[8]);
    EXPECT_EQ(m_connection.m_answer.GetLength(), outLength);
    EXPECT_EQ("01004", StateOf(m_connection.m_diagManager, 1));

    // A cut turns SQL_SUCCESS into SQL_SUCCESS_WITH_INFO; an error leaves
    // the buffer alone.
    const struct
    {
        SQLRETURN m_result;
        SQLRETURN m_expected;
        bool m_writes;
    } rows[] = { { SQL_SUCCESS, SQL_SUCCESS_WITH_INFO, true },
                 { SQL_SUCCESS_WITH_INFO, SQL_SUCCESS_WITH_INFO, true },
                 { SQL_ERROR, SQL_ERROR, false } };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_result);
        m_connection.m_diagManager.Clear();
        m_connection.m_result = row.m_result;
        std::vector<unsigned char> fresh(16, SENTINEL);
        EXPECT_EQ(row.m_expected, Dispatch<AnsiBrowseConnect>(
                                      "SQLBrowseConnect", m_connection,
                                      { reinterpret_cast<SQLCHAR*>(input), SQL_NTS, fresh.data(),
                                        8, &outLength }));
        EXPECT_EQ(row.m_writes, SENTINEL != fresh[0]);
    }
}

TEST_F(ConnectionFunctionsTest, ConnectPassesExplicitLengths)
{
    char server[] = "Vozoro\xc3\xa9";
    char authentication[] = "secret";
    typedef SQLConnectTask<false, FakeConnection> AnsiConnect;
    EXPECT_EQ(SQL_SUCCESS, Dispatch<AnsiConnect>(
                               "SQLConnect", m_connection,
                               { reinterpret_cast<SQLCHAR*>(server), SQL_NTS, nullptr, 0,
                                 reinterpret_cast<SQLCHAR*>(authentication), SQL_NTS }));
    ASSERT_EQ(3u, m_connection.m_texts.size());
    EXPECT_EQ(Wide(U"Vozoro\u00e9"), m_connection.m_texts[0].m_bytes);
    EXPECT_EQ(Units(U"Vozoro\u00e9"), m_connection.m_texts[0].m_length);
    EXPECT_TRUE(m_connection.m_texts[1].m_isNull);
    EXPECT_EQ(0, m_connection.m_texts[1].m_length);
    EXPECT_EQ(Wide(U"secret"), m_connection.m_texts[2].m_bytes);
    EXPECT_EQ(6, m_connection.m_texts[2].m_length);
}

TEST_F(ConnectionFunctionsTest, ConnectionFunctionsNeverRunAsynchronously)
{
    m_connection.SetExecutionModeAtomic(true);
    std::vector<wchar_t> server = WideBuffer(U"Vozoro");
    const SQLRETURN results[] = {
        Dispatch<SQLConnectTask<true, FakeConnection>>(
            "SQLConnectW", m_connection, { AsSqlWChar(server), SQL_NTS, nullptr, 0, nullptr, 0 }),
        Dispatch<SQLDriverConnectTask<true, FakeConnection>>(
            "SQLDriverConnectW", m_connection,
            { nullptr, AsSqlWChar(server), SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT }),
        Dispatch<SQLDisconnectTask<FakeConnection>>("SQLDisconnect", m_connection, {}),
        Dispatch<SQLEndTranTask<FakeConnection>>("SQLEndTran", m_connection, { SQL_ROLLBACK }),
    };
    for (SQLRETURN result : results)
    {
        EXPECT_EQ(SQL_SUCCESS, result);
    }
    EXPECT_EQ(4, m_connection.m_calls);
    EXPECT_TRUE(pthread_equal(pthread_self(), m_connection.m_thread));
    // The wide text passed unchanged; the end of the transaction reports to
    // the connection alone.
    EXPECT_EQ(SQL_HANDLE_DBC, m_connection.m_endTranHandleType);
    EXPECT_EQ(SQL_ROLLBACK, m_connection.m_completionType);
    EXPECT_EQ(nullptr, m_connection.m_endTranDiagnostics);
}

TEST_F(ConnectionFunctionsTest, EndTranOnOtherHandleKinds)
{
    std::vector<std::string>& log = LogCalls();
    const size_t before = log.size();
    for (SQLSMALLINT type : { SQL_HANDLE_STMT, SQL_HANDLE_DESC })
    {
        // Not a handle at all: nothing is looked at.
        EXPECT_EQ(SQL_INVALID_HANDLE,
                  SQLEndTran(type, reinterpret_cast<SQLHANDLE>(&m_connection), SQL_COMMIT));
    }
    EXPECT_EQ(2, std::count(log.begin() + before, log.end(),
                            std::string("LogError:Invalid handle.")));
    EXPECT_EQ(0, m_connection.m_calls);

    // An environment ends its connections' transactions itself.
    EXPECT_EQ(SQL_SUCCESS, SQLEndTran(SQL_HANDLE_ENV, s_environment, SQL_COMMIT));
    EXPECT_EQ(SQL_INVALID_HANDLE, SQLEndTran(SQL_HANDLE_ENV, nullptr, SQL_COMMIT));
    EXPECT_EQ(1, std::count(log.begin() + before, log.end(),
                            std::string("LogError:Invalid environment handle.")));
}

// Long texts through SQLNativeSql, whose 32-bit lengths reach the back
// conversion whole: exact-size buffers, so that a write past BufferLength is
// caught under the address sanitizer.
TEST_F(ConnectionFunctionsTest, NativeSqlCarriesLongTexts)
{
    const struct
    {
        const char* m_name;
        std::u32string m_text;
        size_t m_characterBytes;
    } texts[] = { { "40,000 ASCII bytes", std::u32string(40000, U'a'), 1 },
                  { "15,000 three-byte characters", std::u32string(15000, U'\u20ac'), 3 } };
    for (const auto& text : texts)
    {
        const std::string ansi = Utf8(text.m_text);
        for (SQLINTEGER bufferLength : { 100, 101, 60000 })
        {
            SCOPED_TRACE(testing::Message() << text.m_name << " into " << bufferLength);
            FakeConnection connection;
            connection.m_answer = vireo_wstring(ansi.c_str(), SQL_NTS);
            std::vector<unsigned char> output(static_cast<size_t>(bufferLength));
            char input[] = "SELECT 1";
            SQLINTEGER length = -1;
            const SQLRETURN result = SQLNativeSqlExport<FakeConnection>::RunAnsi(
                &connection, reinterpret_cast<SQLCHAR*>(input), SQL_NTS, output.data(),
                bufferLength, &length);

            const bool fits = ansi.size() < static_cast<size_t>(bufferLength);
            const size_t copied = fits ? ansi.size()
                                       : (static_cast<size_t>(bufferLength) - 1) /
                                             text.m_characterBytes * text.m_characterBytes;
            EXPECT_EQ(ansi.substr(0, copied), ReadAnsi(output));
            // The larger of the wide method's full length and the ANSI bytes.
            const SQLINTEGER expectedLength =
                fits ? static_cast<SQLINTEGER>(ansi.size()) : Units(text.m_text);
            EXPECT_EQ(std::max(expectedLength, static_cast<SQLINTEGER>(copied)), length);
            EXPECT_EQ(fits ? SQL_SUCCESS : SQL_SUCCESS_WITH_INFO, result);
            const std::vector<std::string> states = StatesOf(connection.m_diagManager);
            EXPECT_EQ(fits, states.empty());
            for (const std::string& state : states)
            {
                EXPECT_EQ("01004", state);
            }
        }
    }
}

// The members a wide connection task has for the pool's road, which the
// asynchronous configuration keeps closed: its own copy of the input, its own
// output, and the delivery to the call that collects it.
TEST_F(ConnectionFunctionsTest, WideTaskKeepsItsOwnTextsUntilCollected)
{
    typedef SQLDriverConnectTask<true, FakeConnection> WideDriverConnect;
    m_connection.m_answer = vireo_wstring("DSN=abc;UID=d\xc3\xa9", SQL_NTS);
    const SQLSMALLINT fullLength = static_cast<SQLSMALLINT>(Units(U"DSN=abc;UID=d\u00e9"));
    std::vector<wchar_t> input = WideBuffer(U"DSN=abc");
    std::vector<wchar_t> applicationOutput(8, 0);
    SQLSMALLINT applicationLength = -1;
    WideDriverConnect task(m_connection,
                           { nullptr, AsSqlWChar(input), SQL_NTS, AsSqlWChar(applicationOutput),
                             static_cast<SQLSMALLINT>(fullLength + 1), &applicationLength,
                             SQL_DRIVER_NOPROMPT });
    std::fill(input.begin(), input.end(), static_cast<wchar_t>(0x42424242));
    task.Run();
    ASSERT_EQ(1u, m_connection.m_texts.size());
    EXPECT_EQ(Wide(U"DSN=abc"), m_connection.m_texts[0].m_bytes);
    EXPECT_EQ(Units(U"DSN=abc"), m_connection.m_texts[0].m_length);
    // Nothing reached the application's buffers yet.
    EXPECT_EQ(0, applicationOutput[0]);
    EXPECT_EQ(-1, applicationLength);

    const struct
    {
        const char* m_name;
        SQLSMALLINT m_bufferLength;
        std::u32string m_expected;
        SQLRETURN m_result;
        int m_warnings;
    } rows[] = {
        { "the task's own length", static_cast<SQLSMALLINT>(fullLength + 1),
          U"DSN=abc;UID=d\u00e9", SQL_SUCCESS, 0 },
        { "a longer buffer", 40, U"DSN=abc;UID=d\u00e9", SQL_SUCCESS, 0 },
        { "a shorter buffer", 5, U"", SQL_SUCCESS_WITH_INFO, 1 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        m_connection.m_diagManager.Clear();
        std::vector<unsigned char> output(200, SENTINEL);
        SQLSMALLINT length = -1;
        WideDriverConnect::TaskParameters collecting = {
            nullptr, nullptr, 0, reinterpret_cast<SQLWCHAR*>(output.data()), row.m_bufferLength,
            &length, SQL_DRIVER_NOPROMPT
        };
        EXPECT_EQ(row.m_result, task.GetResults(collecting));
        EXPECT_EQ(fullLength, length);
        EXPECT_EQ(row.m_warnings, m_connection.m_diagManager.GetNumberOfRecords());
        // A cut keeps whole code units and a terminator within the buffer.
        const std::string expected =
            row.m_expected.empty()
                ? Wide(U"DSN=abc;UID=d\u00e9").substr(0, (row.m_bufferLength - 1) * Unit())
                : Wide(row.m_expected);
        EXPECT_EQ(expected + std::string(Unit(), '\0'),
                  std::string(reinterpret_cast<const char*>(output.data()),
                              expected.size() + Unit()));
        EXPECT_EQ(SENTINEL, output[expected.size() + Unit()]);
    }
}
