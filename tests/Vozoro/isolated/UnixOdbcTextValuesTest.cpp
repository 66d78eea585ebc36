// Text values of the product driver library, loaded by unixODBC, against the
// emulator, on the paged, prefetched and streamed roads: long texts of
// characters outside the BMP read in parts as an application that follows
// the ODBC rules reads them (a truncated part is the buffer less its
// terminator), through bound columns, and texts that hold NUL characters.

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Aws/EmulatorJournal.h"
#include "VozoroEmulator.h"
#include "Vozoro/isolated/UnixOdbcRoads.h"
#include "Vozoro/isolated/UnixOdbcStatementFixture.h"

namespace
{
    using VozoroTestHelpers::Road;
    using VozoroTestHelpers::RoadName;

    const unsigned char GUARD = 0xEE;
    const std::size_t GUARD_BYTES = 8;
    // pyodbc's first buffer for a text read in parts.
    const SQLLEN PYODBC_BUFFER = 4096;

    template <typename S>
    S Repeated(const S& in_piece, std::size_t in_count)
    {
        S text;
        for (std::size_t i = 0; i < in_count; ++i)
        {
            text += in_piece;
        }
        return text;
    }

    // The bytes of UTF-16 text, as SQLWCHAR text on this platform.
    std::string Bytes(const std::u16string& in_text)
    {
        return std::string(reinterpret_cast<const char*>(in_text.data()), in_text.size() * sizeof(char16_t));
    }

    // A piece repeated, spelled in UTF-16 and in UTF-8.
    struct Text
    {
        const char* m_name;
        std::u16string m_utf16Piece;
        std::string m_utf8Piece;
        std::size_t m_count;

        std::u16string Utf16() const { return Repeated(m_utf16Piece, m_count); }
        std::string Utf8() const { return Repeated(m_utf8Piece, m_count); }
    };

    // 1,023 emoji fill pyodbc's first buffer but for one code unit; from
    // 1,024 on a surrogate pair straddles its terminator. The mixed text
    // puts characters of one to four UTF-8 bytes at every offset.
    const Text TEXTS[] = {
        { "1023 emoji", u"\U0001F600", u8"\U0001F600", 1023 },
        { "1024 emoji", u"\U0001F600", u8"\U0001F600", 1024 },
        { "5000 emoji", u"\U0001F600", u8"\U0001F600", 5000 },
        { "mixed", u"a\U0001F600\u00E9\u20AC\U0001D11E", u8"a\U0001F600\u00E9\u20AC\U0001D11E", 600 },
    };

    class UnixOdbcTextValuesTest : public VozoroTestHelpers::UnixOdbcStatementFixture,
                                   public testing::WithParamInterface<Road>
    {
    protected:
        std::string ConnectionKeys() const override
        {
            return "MetadataRetrievalMethod=Glue;ConnectionTest=0;LogLevel=0;" +
                   VozoroTestHelpers::RoadKeys(GetParam());
        }

        // Runs in_sql (UTF-16) and closes the previous cursor first.
        void Execute(const std::u16string& in_sql)
        {
            SQLFreeStmt(m_stmt, SQL_CLOSE);
            SQLFreeStmt(m_stmt, SQL_UNBIND);
            ASSERT_TRUE(SQL_SUCCEEDED(SQLExecDirectW(
                m_stmt, reinterpret_cast<SQLWCHAR*>(const_cast<char16_t*>(in_sql.c_str())), SQL_NTS)))
                << StatementDiagnostic();
        }

        void SelectText(const Text& in_text)
        {
            Execute(u"SELECT '" + in_text.Utf16() + u"' AS t");
        }

        // Column 1 of the current row through SQLGetData in parts of
        // in_bufferLength bytes, as an application that follows the ODBC
        // rules reads it: a truncated part (01004) is the buffer's whole code
        // units less the terminator, its length SQL_NO_TOTAL or more than
        // that, and the last part is as long as its length says.
        std::string ReadInParts(SQLSMALLINT in_cType, SQLLEN in_bufferLength)
        {
            const SQLLEN unit = (SQL_C_WCHAR == in_cType) ? static_cast<SQLLEN>(sizeof(SQLWCHAR)) : 1;
            const SQLLEN whole = in_bufferLength - (in_bufferLength % unit) - unit;
            std::string value;
            for (int call = 1;; ++call)
            {
                SCOPED_TRACE("part " + std::to_string(call));
                // Each call delivers a code unit at least.
                if (call > 100000)
                {
                    ADD_FAILURE() << "the parts do not end";
                    return value;
                }
                std::vector<unsigned char> buffer(static_cast<std::size_t>(in_bufferLength) + GUARD_BYTES, GUARD);
                SQLLEN length = 0;
                const SQLRETURN rc = SQLGetData(m_stmt, 1, in_cType, buffer.data(), in_bufferLength, &length);
                SQLLEN bytes = length;
                if (SQL_SUCCESS_WITH_INFO == rc)
                {
                    EXPECT_EQ(0U, StatementDiagnostic().find("01004")) << StatementDiagnostic();
                    // A part whose length would fit before the terminator
                    // would be the last one: a truncated part never says so.
                    EXPECT_TRUE((SQL_NO_TOTAL == length) || (length > whole)) << length;
                    bytes = whole;
                }
                else if (SQL_SUCCESS != rc)
                {
                    ADD_FAILURE() << "SQLGetData answers " << rc << ": " << StatementDiagnostic();
                    return value;
                }
                if ((0 > bytes) || (bytes > whole))
                {
                    ADD_FAILURE() << "a part of " << bytes << " bytes in a buffer of " << in_bufferLength;
                    return value;
                }
                value.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(bytes));
                if (std::string(static_cast<std::size_t>(unit), '\0') !=
                    std::string(reinterpret_cast<const char*>(buffer.data()) + bytes, static_cast<std::size_t>(unit)))
                {
                    ADD_FAILURE() << "no terminator after a part of " << bytes << " bytes";
                    return value;
                }
                for (std::size_t index = static_cast<std::size_t>(in_bufferLength); index < buffer.size(); ++index)
                {
                    EXPECT_EQ(GUARD, buffer[index]) << "written past the buffer at " << index;
                }
                if (SQL_SUCCESS == rc)
                {
                    EXPECT_EQ(SQL_NO_DATA, SQLGetData(m_stmt, 1, in_cType, buffer.data(), in_bufferLength, &length));
                    return value;
                }
            }
        }

        std::size_t ResultRequests()
        {
            return VireoTest::Journal(Emulator(), VozoroTestHelpers::ResultOperation(GetParam()))["entries"].Size();
        }
    };

    TEST_P(UnixOdbcTextValuesTest, TextOutsideTheBmpReadInPartsIsTheTextSent)
    {
        const SQLLEN buffers[] = { PYODBC_BUFFER, 6, 9 };
        for (const Text& text : TEXTS)
        {
            const std::string wide = Bytes(text.Utf16());
            for (const SQLLEN bufferLength : buffers)
            {
                SCOPED_TRACE(std::string(text.m_name) + ", SQL_C_WCHAR in parts of " + std::to_string(bufferLength));
                SelectText(text);
                ASSERT_EQ(SQL_SUCCESS, SQLFetch(m_stmt)) << StatementDiagnostic();
                EXPECT_TRUE(wide == ReadInParts(SQL_C_WCHAR, bufferLength));
            }
            SCOPED_TRACE(std::string(text.m_name) + ", SQL_C_CHAR");
            SelectText(text);
            ASSERT_EQ(SQL_SUCCESS, SQLFetch(m_stmt)) << StatementDiagnostic();
            EXPECT_TRUE(text.Utf8() == ReadInParts(SQL_C_CHAR, PYODBC_BUFFER));
        }
        EXPECT_LT(0U, ResultRequests());
    }

    // A bound buffer that holds the text gets it whole; a shorter one gets
    // as much of it as fits before the terminator, with the whole length.
    TEST_P(UnixOdbcTextValuesTest, TextOutsideTheBmpThroughABoundColumn)
    {
        for (const Text& text : TEXTS)
        {
            SCOPED_TRACE(text.m_name);
            const std::string wide = Bytes(text.Utf16());
            const SQLLEN sizes[] = { static_cast<SQLLEN>(wide.size() + sizeof(SQLWCHAR)), PYODBC_BUFFER };
            for (const SQLLEN size : sizes)
            {
                SCOPED_TRACE("buffer " + std::to_string(size));
                SelectText(text);
                std::vector<unsigned char> buffer(static_cast<std::size_t>(size) + GUARD_BYTES, GUARD);
                SQLLEN length = 0;
                ASSERT_TRUE(SQL_SUCCEEDED(SQLBindCol(m_stmt, 1, SQL_C_WCHAR, buffer.data(), size, &length)));
                const SQLRETURN rc = SQLFetch(m_stmt);
                const std::size_t held = std::min(wide.size(), static_cast<std::size_t>(size) - sizeof(SQLWCHAR));
                EXPECT_EQ((held == wide.size()) ? SQL_SUCCESS : SQL_SUCCESS_WITH_INFO, rc) << StatementDiagnostic();
                EXPECT_EQ(static_cast<SQLLEN>(wide.size()), length);
                EXPECT_TRUE(wide.substr(0, held) == std::string(reinterpret_cast<const char*>(buffer.data()), held));
                EXPECT_EQ(std::string(sizeof(SQLWCHAR), '\0'),
                          std::string(reinterpret_cast<const char*>(buffer.data()) + held, sizeof(SQLWCHAR)));
                EXPECT_EQ(GUARD, buffer[static_cast<std::size_t>(size)]);
                EXPECT_EQ(SQL_NO_DATA, SQLFetch(m_stmt));
            }
        }
    }

    // A NUL is a character like any other: the value keeps its length, in
    // parts, whole and bound.
    TEST_P(UnixOdbcTextValuesTest, NulCharactersComeBackWhole)
    {
        const std::u16string query = u"SELECT 'a' || chr(0) || 'b' AS t";
        const std::string narrow("a\0b", 3);
        const std::string wide = Bytes(std::u16string(u"a\0b", 3));

        Execute(query);
        ASSERT_EQ(SQL_SUCCESS, SQLFetch(m_stmt)) << StatementDiagnostic();
        EXPECT_TRUE(wide == ReadInParts(SQL_C_WCHAR, PYODBC_BUFFER));
        Execute(query);
        ASSERT_EQ(SQL_SUCCESS, SQLFetch(m_stmt)) << StatementDiagnostic();
        EXPECT_TRUE(wide == ReadInParts(SQL_C_WCHAR, 6));
        Execute(query);
        ASSERT_EQ(SQL_SUCCESS, SQLFetch(m_stmt)) << StatementDiagnostic();
        EXPECT_EQ(narrow, ReadInParts(SQL_C_CHAR, 16));

        Execute(query);
        SQLWCHAR bound[8] = {};
        SQLLEN length = 0;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindCol(m_stmt, 1, SQL_C_WCHAR, bound, sizeof(bound), &length)));
        ASSERT_EQ(SQL_SUCCESS, SQLFetch(m_stmt)) << StatementDiagnostic();
        EXPECT_EQ(static_cast<SQLLEN>(wide.size()), length);
        EXPECT_TRUE(wide == std::string(reinterpret_cast<const char*>(bound), wide.size()));
        EXPECT_LT(0U, ResultRequests());
    }

    INSTANTIATE_TEST_SUITE_P(Roads, UnixOdbcTextValuesTest,
                             testing::Values(Road::Paged, Road::Prefetched, Road::Streamed), RoadName);
}
