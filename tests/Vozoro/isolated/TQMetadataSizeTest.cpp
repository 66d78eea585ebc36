// Runs in a process of its own: it switches the process-wide application
// character encoding.

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>
#include <stdlib.h>

#include <limits>
#include <string>

#include "RUR/ErrorExpectations.h"
#include "Support/vireo_wstring.h"
#include "Vozoro/TQMetadataHelperUtilities.h"

using namespace Vireo::Support;
using Vireo::Vozoro::TQMetadataHelperUtilities;

namespace
{
    // A length whose product would pass this value is expected to come back as exactly this value,
    // not wrapped or negative: 600000000 characters at 4 bytes would be 2400000000, so the row
    // expects 2147483647. The largest count that still multiplies exactly is 536870911, giving
    // 2147483644.
    constexpr vireo_int32 INT32_CAP = std::numeric_limits<vireo_int32>::max();

    // The application encodings of the size table, in its column order, and
    // the driver manager's beside each (unixODBC's UTF-16, iODBC's UTF-32).
    const struct
    {
        const char* m_setting;
        EncodingType m_encoding;
        // Only the wide types depend on this one. UTF-16 and UTF-32 both need at most 4 bytes for
        // a character, so a wide row expects the same length in all four columns.
        EncodingType m_driverManager;
    } ENCODINGS[] = {
        { "UTF-8", ENC_UTF8, ENC_UTF16_LE },
        { "UTF-16LE", ENC_UTF16_LE, ENC_UTF16_LE },
        { "UTF-32LE", ENC_UTF32_LE, ENC_UTF32_LE },
        { "cp1252", ENC_CP1252, ENC_UTF16_LE },
    };
    // Sizes the expected lengths of each row below, so a new encoding also needs a new value in
    // every row; one left out would be zero and fail the comparison.
    constexpr std::size_t ENCODING_COUNT = sizeof(ENCODINGS) / sizeof(ENCODINGS[0]);

    // The setting outlives the test that made it, so each test calls this before it measures. A
    // failed ASSERT in here leaves only this function, not the calling test.
    void UseAppEncoding(const char* in_setting)
    {
        ASSERT_EQ(0, setenv("VIREO_APP_ANSI_ENCODING", in_setting, 1));
        // Must follow setenv, since it is this call that makes the new setting take effect.
        vireo_wstring::InitializeAppCharEncoding();
    }

    // A text column's buffer length is what SQL_C_DEFAULT delivers at most:
    // its characters times the widest character of the encoding they arrive
    // in (the application's for the narrow types, the driver manager's for
    // the wide ones); a decimal's is its text, one code unit a character.
    TEST(TQMetadataSizeTest, ColumnSizesAndBufferLengthsUnderEachApplicationEncoding)
    {
        // Arguments a type does not use are set, so that reading the wrong one shows.
        const struct
        {
            const char* m_name;
            vireo_int16 m_type;
            // Used by decimals alone: the text is the precision plus two characters, for a sign
            // and a decimal point. Precision 10 gives 12 characters, so 12, 24, 48 and 12 bytes.
            // Precision 32767 gives 32769, which no longer fits the 16-bit type of the argument.
            vireo_int16 m_precision;
            vireo_int32 m_charLength;
            // Counts bytes already, so no encoding multiplies it. The VARBINARY row pairs 32767
            // here with a character length of 255 to tell the two apart.
            vireo_int32 m_binaryLength;
            vireo_int32 m_columnSize;
            // Indexed by position in ENCODINGS. VARCHAR 255 expects 1020 in the three Unicode
            // columns and 255 under cp1252, where a character is one byte.
            vireo_int32 m_bufferLength[ENCODING_COUNT];
        } rows[] = {
            { "CHAR", SQL_CHAR, 7, 40, 9, 40, { 160, 160, 160, 40 } },
            { "VARCHAR", SQL_VARCHAR, 0, 255, 32767, 255, { 1020, 1020, 1020, 255 } },
            { "WCHAR", SQL_WCHAR, 7, 10, 9, 10, { 40, 40, 40, 40 } },
            { "WVARCHAR", SQL_WVARCHAR, 7, 255, 0, 255, { 1020, 1020, 1020, 1020 } },
            { "VARBINARY", SQL_VARBINARY, 0, 255, 32767, 32767, { 32767, 32767, 32767, 32767 } },
            { "VARBINARY 100", SQL_VARBINARY, 0, 0, 100, 100, { 100, 100, 100, 100 } },
            { "DECIMAL 38", SQL_DECIMAL, 38, 0, 0, 38, { 40, 80, 160, 40 } },
            { "DECIMAL 10", SQL_DECIMAL, 10, 50, 60, 10, { 12, 24, 48, 12 } },
            { "BIT", SQL_BIT, 7, 40, 9, 1, { 1, 1, 1, 1 } },
            { "TINYINT", SQL_TINYINT, 7, 40, 9, 3, { 1, 1, 1, 1 } },
            { "SMALLINT", SQL_SMALLINT, 7, 40, 9, 5, { 2, 2, 2, 2 } },
            { "INTEGER", SQL_INTEGER, 7, 40, 9, 10, { 4, 4, 4, 4 } },
            { "BIGINT", SQL_BIGINT, 0, 0, 0, 19, { 20, 20, 20, 20 } },
            { "REAL", SQL_REAL, 7, 40, 9, 24, { 4, 4, 4, 4 } },
            { "FLOAT", SQL_FLOAT, 7, 40, 9, 53, { 8, 8, 8, 8 } },
            { "DOUBLE", SQL_DOUBLE, 7, 40, 9, 53, { 8, 8, 8, 8 } },
            { "DATE", SQL_DATE, 7, 40, 9, 10, { 6, 6, 6, 6 } },
            { "TYPE_DATE", SQL_TYPE_DATE, 7, 40, 9, 10, { 6, 6, 6, 6 } },
            { "TIMESTAMP", SQL_TIMESTAMP, 7, 40, 9, 23, { 16, 16, 16, 16 } },
            { "TYPE_TIMESTAMP", SQL_TYPE_TIMESTAMP, 7, 40, 9, 23, { 16, 16, 16, 16 } },
            // "StringColumnLength" may be set to anything: products stop at the 32-bit maximum.
            { "VARCHAR 6e8", SQL_VARCHAR, 0, 600000000, 0, 600000000, { INT32_CAP, INT32_CAP, INT32_CAP, 600000000 } },
            { "WVARCHAR 6e8", SQL_WVARCHAR, 0, 600000000, 0, 600000000, { INT32_CAP, INT32_CAP, INT32_CAP, INT32_CAP } },
            { "VARCHAR widest below the cap", SQL_VARCHAR, 0, 536870911, 0, 536870911,
              { 2147483644, 2147483644, 2147483644, 536870911 } },
            { "VARCHAR max", SQL_VARCHAR, 0, INT32_CAP, 0, INT32_CAP, { INT32_CAP, INT32_CAP, INT32_CAP, INT32_CAP } },
            { "VARBINARY max", SQL_VARBINARY, 0, 0, INT32_CAP, INT32_CAP,
              { INT32_CAP, INT32_CAP, INT32_CAP, INT32_CAP } },
            { "DECIMAL max", SQL_DECIMAL, 32767, 0, 0, 32767, { 32769, 65538, 131076, 32769 } },
        };
        for (const auto& encoding : ENCODINGS)
        {
            SCOPED_TRACE(encoding.m_setting);
            UseAppEncoding(encoding.m_setting);
            // Stops at a setting that did not take effect, before every row would be compared with
            // the wrong column.
            ASSERT_EQ(encoding.m_encoding, vireo_wstring::GetAppCharEncoding());
            vireo_wstring::SetDriverManagerEncoding(encoding.m_driverManager);
            // The loop has to bind by reference: the index is the element's distance from the
            // start of the array, and a copy would have an unrelated address.
            const std::size_t e = static_cast<std::size_t>(&encoding - ENCODINGS);
            for (const auto& row : rows)
            {
                SCOPED_TRACE(row.m_name);
                EXPECT_EQ(row.m_columnSize, TQMetadataHelperUtilities::GetColumnSize(
                                                row.m_type, row.m_precision, row.m_charLength, row.m_binaryLength));
                EXPECT_EQ(row.m_bufferLength[e], TQMetadataHelperUtilities::GetBufferLength(
                                                     row.m_type, row.m_precision, row.m_charLength, row.m_binaryLength));
            }
        }
    }

    TEST(TQMetadataSizeTest, TypesWithoutASizeAreRefusedWithTheirCode)
    {
        // Replaces whatever encoding an earlier test in this process left behind.
        UseAppEncoding("UTF-16LE");
        // Several are close relatives of types that do have a size, such as SQL_NUMERIC beside
        // SQL_DECIMAL and SQL_BINARY beside SQL_VARBINARY. The last is the lowest 16-bit value,
        // whose sign must survive into the message as "-32768".
        const vireo_int16 types[] = { SQL_TYPE_TIME, SQL_LONGVARCHAR, SQL_NUMERIC, SQL_TIME, SQL_BINARY,
                                      SQL_LONGVARBINARY, SQL_WLONGVARCHAR, SQL_GUID, 0, -32768 };
        for (const vireo_int16 type : types)
        {
            const std::string code = std::to_string(type);
            SCOPED_TRACE(code);
            const RURTestHelpers::ExpectedError refusal{ "HY004", 101, "TQInvalidSqlType", { code } };
            // The lengths are plausible and nonzero, so the type alone can cause the refusal.
            RURTestHelpers::ExpectError([&] { TQMetadataHelperUtilities::GetColumnSize(type, 10, 20, 30); }, refusal);
            RURTestHelpers::ExpectError([&] { TQMetadataHelperUtilities::GetBufferLength(type, 10, 20, 30); }, refusal);
        }
    }
}
