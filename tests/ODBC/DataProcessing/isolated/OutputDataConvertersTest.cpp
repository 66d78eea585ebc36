/*
 * Feeds made-up result cells through the output converters and checks the outcome, bytes, reported
 * length, terminator and untouched memory behind the buffer. Each case sets the shared encoding or
 * chunk sizes it needs, builds a FakeResult with a current row, makes a converter over it, binds a
 * C-type target to a buffer and converts. Long values go through a multipart converter, whose
 * strategy depends on the SQL type, C type and encodings; fixed-width cells go through
 * FixedWidthCellConverter. Counters on the fake result show whether a value was taken from held
 * text or retrieved. A converter works on the result it was built from, so replacing m_result
 * calls for a new converter.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unicode/unistr.h>

#include "ODBC/DataProcessing/FixedWidthCellConverter.h"
#include "ODBC/DataProcessing/OutputDataAnsiBinaryStrategy.h"
#include "ODBC/DataProcessing/OutputDataCopyStrategy.h"
#include "ODBC/DataProcessing/OutputDataMultipartConverter.h"
#include "ODBC/DataProcessing/OutputDataWStreamStrategy.h"
#include "ODBC/DataProcessing/OutputParamAdaptor.h"
#include "ODBC/DataProcessing/ResultDeliveryFakes.h"
#include "ODBC/DataProcessing/ResultSetAdaptor.h"
#include "RUR/RURConnPropertyKey.h"
#include "Support/ErrorException.h"
#include "Support/IWStreamConverterFactory.h"
#include "Support/Platform.h"
#include "Support/vireo_wstring.h"

using namespace Vireo;
using namespace Vireo::ODBC;
using namespace ResultDeliveryFakes;

namespace
{
    // Fills the buffers before a conversion, so a byte the converter wrote can be told from one it
    // left alone. It differs from zero, which lets the terminator checks tell a written terminator
    // from untouched memory.
    const unsigned char BUFFER_GUARD = 0xEE;
    // Extra room behind the length told to the converter. An overrun of up to this many bytes
    // lands in memory the test owns and can inspect.
    const size_t BUFFER_GUARD_BYTES = 8;

    // One call: outcome, bytes delivered, length written.
    struct Part
    {
        // In the table 2 marks a part after which data or a terminator is still to come, and 0
        // marks the part that finishes the value, NULL included.
        int m_outcome;
        // Excludes the terminator: a 4-byte SQL_C_CHAR buffer delivers at most 3 bytes, an 8-byte
        // UTF-16 one at most 6.
        SQLLEN m_bytes;
        // What was left of the value before this call, in bytes of the target form, so it counts
        // the part just delivered: ten characters in parts of three report 10, 7, 4 and 1.
        // SQL_NO_TOTAL stands where the rest is not known, SQL_NULL_DATA for NULL.
        SQLLEN m_length;
    };

    // One case of the delivery table. The table fills it by position, so a field added or moved
    // here shifts the values in the rows; the last two fields have defaults and may be left out of
    // a row.
    struct MultipartRow
    {
        const char* m_name;
        SQLSMALLINT m_sqlType;
        Support::EncodingType m_sourceEncoding;
        SQLSMALLINT m_cType;
        // Sets the form of SQL_C_WCHAR data: a character such as 'a' takes two bytes under UTF-16
        // and four under UTF-32, and under UTF-16BE the digit 1 arrives as 00 31. Rows with a
        // narrow or binary target carry it too, but their expected bytes do not depend on it.
        Support::EncodingType m_driverManagerEncoding;
        // Length in bytes told to the converter, terminator included. It may be 0, the case where
        // a call can report only NULL, emptiness or a length.
        SQLLEN m_bufferLength;
        Cell m_value;
        // Asks the converter to work out a length it does not have at hand. The emoji text sent to
        // UTF-16 through an 8-byte buffer in chunks of 4 reports SQL_NO_TOTAL without it and 10
        // with it.
        bool m_computeLength;
        // Whether the fake result tells how much of the value remains. When it does not, twenty
        // characters in parts of three report SQL_NO_TOTAL five times and then 5 and 2 near the
        // end.
        bool m_knownLength;
        vireo_int32 m_chunkSize;
        // Bounds the counting ahead that m_computeLength asks for: forty characters are reported
        // as 40 under a limit of 1000, but as SQL_NO_TOTAL under a limit of 20.
        vireo_int32 m_countLimit;
        // The whole value as the application reads it, parts joined.
        std::string m_expected;
        // One entry for each Convert call, in order. The list may stop before the value is
        // finished; m_expected then holds only what these calls deliver.
        std::vector<Part> m_parts;
        // The result also holds the cell as text, as a service's result does.
        bool m_holdsText = false;
        // Values read through RetrieveData; -1: not counted.
        int m_retrieves = -1;
    };

    // Widens ASCII to UTF-16LE by putting a zero byte after each character: "ab" becomes 61 00 62
    // 00. This holds for ASCII alone, since a byte of a multi-byte UTF-8 character would become a
    // code unit of its own. No terminator is added.
    std::string U16(const std::string& in_ascii)
    {
        std::string result;
        for (char c : in_ascii)
        {
            result += c;
            result += '\0';
        }
        return result;
    }

    class OutputDataConvertersTest : public ResultDeliveryTest
    {
    protected:
        void SetUp() override
        {
            // The base fixture is set up first, because the next statement already uses the
            // connection.
            ResultDeliveryTest::SetUp();
            // Narrow application text is UTF-8 in these tests. That makes UTF-8 into SQL_C_CHAR a
            // plain copy, while a Latin-1 source into SQL_C_CHAR has to be transcoded.
            m_rurConnection->SetProperty(RUR::RUR_CONN_APP_CHAR_ENCODING,
                                         Support::AttributeData::MakeNewInt16AttributeData(Support::ENC_UTF8));
        }

        // A result of one column and one row holding in_value, positioned.
        void OneCell(SQLSMALLINT in_sqlType, Support::EncodingType in_encoding, const Cell& in_value)
        {
            // Replaces the result, and with it any flags, held texts and call counters set on the
            // old one. Settings on m_result therefore have to follow this call, and converters
            // over the old result must not be used again.
            m_result.reset(new FakeResult(*m_rurConnection));
            m_result->AddColumn(in_sqlType, in_encoding, 100);
            m_result->AddRow({ in_value });
            m_result->SetCurrentRow(0);
        }

        // Hands over a bare pointer to the current m_result, so the result has to be in place
        // first and has to outlive the use of the converter.
        Support::AutoPtr<OutputDataMultipartConverter> Converter(bool in_computeLength)
        {
            return OutputDataMultipartConverter::MakeNewResultSetMultipartConverter(
                *m_rurConnection, &Diagnostics(), 1, m_result.get(), in_computeLength, nullptr);
        }

        // Plays one table row as an application would: a single converter and target, and for each
        // expected part a new buffer and one Convert call. The delivered bytes are joined and
        // compared with the whole at the end.
        void RunMultipart(const MultipartRow& in_row)
        {
            SCOPED_TRACE(in_row.m_name);
            // The driver manager encoding is static state shared beyond this test, so the earlier
            // value is kept here and put back after the last part.
            const Support::EncodingType saved = Support::vireo_wstring::GetDriverManagerEncoding();
            Support::vireo_wstring::SetDriverManagerEncoding(in_row.m_driverManagerEncoding);
            SetChunkSizes(in_row.m_chunkSize, in_row.m_countLimit);
            OneCell(in_row.m_sqlType, in_row.m_sourceEncoding, in_row.m_value);
            // Has to follow OneCell, which creates a new FakeResult.
            m_result->m_knownLength = in_row.m_knownLength;
            if (in_row.m_holdsText)
            {
                // Held texts are listed by row, and this result has one row. A missing optional
                // says the cell is NULL, which differs from an empty string, the text of an empty
                // value.
                m_result->m_cellTexts = { in_row.m_value.m_null ? std::nullopt
                                                                : std::optional<std::string>(in_row.m_value.m_bytes) };
            }
            Support::AutoPtr<OutputDataMultipartConverter> converter = Converter(in_row.m_computeLength);
            // Done once for the value and not again between parts: the converter keeps its place
            // from one Convert to the next, and a reset would start the value over.
            converter->ResetForNewValue();
            converter->InitializeStrategy(in_row.m_cType);
            Support::SqlCData target(*m_rurConnection->GetSqlCTypeMetadataFactory(), in_row.m_cType);
            std::string delivered;
            for (size_t call = 0; call < in_row.m_parts.size(); ++call)
            {
                SCOPED_TRACE("part " + std::to_string(call + 1));
                // A new buffer for each part keeps bytes of the previous part from passing as
                // fresh output. The guard bytes also leave the vector non-empty when
                // m_bufferLength is 0, so data() still points at real memory.
                std::vector<unsigned char> buffer(static_cast<size_t>(in_row.m_bufferLength) + BUFFER_GUARD_BYTES, BUFFER_GUARD);
                target.SetBuffer(buffer.data());
                target.GetMetadata()->SetOctetLength(static_cast<vireo_uint32>(in_row.m_bufferLength));
                // Bound again for each part, since the buffer behind the target has moved.
                converter->GetStrategy()->SetTarget(&target);
                // A starting value that no row expects, so a Convert that leaves the length
                // unwritten fails the comparison.
                SQLLEN length = 0x5A5A5A5A;
                const Part& part = in_row.m_parts[call];
                // Length and indicator share one variable, as applications often bind them. A NULL
                // therefore shows up as SQL_NULL_DATA in the same place as a length.
                const int outcome = converter->GetStrategy()->Convert(&length, &length);
                EXPECT_EQ(part.m_outcome, outcome);
                EXPECT_EQ(part.m_length, length);
                EXPECT_EQ(part.m_bytes, static_cast<SQLLEN>(target.GetLength()));
                // Takes the expected count rather than the reported one. A wrong count has already
                // failed above, and the table's count stays within the buffer, so the copy does
                // not read outside it.
                delivered.append(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(part.m_bytes));
                // Starts at the length told to the converter, not behind the terminator, so bytes
                // inside the buffer may be used freely and only an overrun fails.
                for (size_t index = static_cast<size_t>(in_row.m_bufferLength); index < buffer.size(); ++index)
                {
                    ASSERT_EQ(BUFFER_GUARD, buffer[index]) << "written past the buffer at " << index;
                }
            }
            EXPECT_EQ(in_row.m_expected, delivered);
            if (0 <= in_row.m_retrieves)
            {
                // Zero proves that the held text was handed over whole; one proves that a text too
                // long for the buffer was retrieved once and then served in parts from that one
                // retrieval.
                EXPECT_EQ(in_row.m_retrieves, m_result->m_retrieveCalls);
            }
            Support::vireo_wstring::SetDriverManagerEncoding(saved);
        }
    };

    TEST_F(OutputDataConvertersTest, MultipartDeliveryTable)
    {
        // The literal is split before the c because c is a hexadecimal digit: joined, it would be
        // taken into the escape that precedes it. The text is 7 bytes long, and chunks of 4 cut
        // the 4-byte character after its second byte.
        const std::string emoji = "ab\xF0\x9F\x98\x80" "c";
        // The emoji is the surrogate pair D83D DE00, low byte first. The whole is 4 + 4 + 2 = 10
        // bytes. An 8-byte buffer holds "ab", the first surrogate and a terminator, so the pair is
        // split and the second part brings the other surrogate and c, 4 bytes.
        const std::string emojiUtf16 = U16("ab") + std::string("\x3D\xD8\x00\xDE", 4) + U16("c");
        // The explicit lengths keep the zero bytes, at which a plain C string would end. Three
        // ASCII characters and one emoji at four bytes each make 16 bytes.
        const std::string emojiUtf32 = std::string("a\0\0\0b\0\0\0", 8) + std::string("\x00\xF6\x01\x00", 4) +
                                       std::string("c\0\0\0", 4);
        // Starts with a zero byte, so a conversion that treated binary data as a C string would
        // deliver nothing. Ten bytes become twenty hexadecimal digits.
        const std::string binary("\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09", 10);
        const std::string forty(40, 'x');
        const Support::EncodingType U16LE = Support::ENC_UTF16_LE;
        // Each part is outcome, bytes and length. For binary in hexadecimal with a 9-byte buffer,
        // 8 digits and a terminator fit: the ten bytes give 8 of 20 digits, 8 of 12, then the last
        // 4. With a 4-byte buffer only 3 digits fit, so the first part ends in the middle of the
        // second byte and the next part must begin with that byte's other digit. In wide form the
        // digits count two bytes each, so 6 source bytes report a length of 24.
        const MultipartRow rows[] = {
            { "same encoding, 10 characters into 4-byte buffers", SQL_VARCHAR, Support::ENC_UTF8, SQL_C_CHAR, U16LE, 4,
              Text("abcdefghij"), false, true, 65532, 65532, "abcdefghij",
              { { 2, 3, 10 }, { 2, 3, 7 }, { 2, 3, 4 }, { 0, 1, 1 } } },
            { "same encoding, unknown remaining length", SQL_VARCHAR, Support::ENC_UTF8, SQL_C_CHAR, U16LE, 4,
              Text("abcdefghijklmnopqrst"), false, false, 65532, 65532, "abcdefghijklmnopqrst",
              { { 2, 3, SQL_NO_TOTAL }, { 2, 3, SQL_NO_TOTAL }, { 2, 3, SQL_NO_TOTAL }, { 2, 3, SQL_NO_TOTAL },
                { 2, 3, SQL_NO_TOTAL }, { 2, 3, 5 }, { 0, 2, 2 } } },
            { "unknown remaining length counted to the end", SQL_VARCHAR, Support::ENC_UTF8, SQL_C_CHAR, U16LE, 11,
              Text(forty), true, false, 16, 1000, forty.substr(0, 10), { { 2, 10, 40 } } },
            { "unknown remaining length past the count limit", SQL_VARCHAR, Support::ENC_UTF8, SQL_C_CHAR, U16LE, 11,
              Text(forty), true, false, 16, 20, forty.substr(0, 10), { { 2, 10, SQL_NO_TOTAL } } },
            { "US-ASCII into UTF-8 is copied byte for byte", SQL_VARCHAR, Support::ENC_US_ASCII, SQL_C_CHAR, U16LE, 16,
              Text("ab\xC3\xA9"), false, true, 65532, 65532, "ab\xC3\xA9", { { 0, 4, 4 } } },
            { "UTF-8 into UTF-16LE, a 4-byte character across chunks", SQL_VARCHAR, Support::ENC_UTF8, SQL_C_WCHAR,
              U16LE, 64, Text(emoji), false, true, 4, 65532, emojiUtf16, { { 0, 10, 10 } } },
            { "UTF-8 into UTF-16LE in parts, the pair cut at the terminator", SQL_VARCHAR, Support::ENC_UTF8,
              SQL_C_WCHAR, U16LE, 8, Text(emoji), false, true, 4, 65532, emojiUtf16,
              { { 2, 6, SQL_NO_TOTAL }, { 0, 4, 4 } } },
            { "UTF-8 into UTF-16LE, remaining length counted", SQL_VARCHAR, Support::ENC_UTF8, SQL_C_WCHAR, U16LE, 8,
              Text(emoji), true, true, 4, 65532, U16("ab") + "\x3D\xD8", { { 2, 6, 10 } } },
            { "UTF-8 into UTF-32LE, a 4-byte character across chunks", SQL_VARCHAR, Support::ENC_UTF8, SQL_C_WCHAR,
              Support::ENC_UTF32_LE, 64, Text(emoji), false, true, 4, 65532, emojiUtf32, { { 0, 16, 16 } } },
            { "binary into hexadecimal SQL_C_CHAR", SQL_VARBINARY, Support::ENC_UTF8, SQL_C_CHAR, U16LE, 9, Text(binary),
              false, true, 65532, 65532, "00010203040506070809", { { 2, 8, 20 }, { 2, 8, 12 }, { 0, 4, 4 } } },
            { "binary into hexadecimal SQL_C_WCHAR", SQL_VARBINARY, Support::ENC_UTF8, SQL_C_WCHAR, U16LE, 18,
              Text(binary.substr(0, 6)), false, true, 65532, 65532, U16("000102030405"), { { 2, 16, 24 }, { 0, 8, 8 } } },
            // A cut part fills the buffer to its terminator: a digit pair
            // that straddles it is split between two parts.
            { "binary into hexadecimal SQL_C_CHAR in parts of three digits", SQL_VARBINARY, Support::ENC_UTF8,
              SQL_C_CHAR, U16LE, 4, Text(binary), false, true, 65532, 65532, "00010203040506070809",
              { { 2, 3, 20 }, { 2, 3, 17 }, { 2, 3, 14 }, { 2, 3, 11 }, { 2, 3, 8 }, { 2, 3, 5 }, { 0, 2, 2 } } },
            { "binary into hexadecimal SQL_C_WCHAR in parts of three digits", SQL_VARBINARY, Support::ENC_UTF8,
              SQL_C_WCHAR, U16LE, 8, Text(binary.substr(0, 3)), false, true, 65532, 65532, U16("000102"),
              { { 2, 6, 12 }, { 0, 6, 6 } } },
            { "binary into hexadecimal SQL_C_WCHAR, big-endian, a digit a part", SQL_VARBINARY, Support::ENC_UTF8,
              SQL_C_WCHAR, Support::ENC_UTF16_BE, 4, Text(std::string("\x1F", 1)), false, true, 65532, 65532,
              std::string("\0" "1\0" "F", 4), { { 2, 2, 4 }, { 0, 2, 2 } } },
            { "binary into hexadecimal SQL_C_CHAR, a digit a part", SQL_VARBINARY, Support::ENC_UTF8, SQL_C_CHAR,
              U16LE, 2, Text(binary.substr(0, 2)), false, true, 65532, 65532, "0001",
              { { 2, 1, 4 }, { 2, 1, 3 }, { 2, 1, 2 }, { 0, 1, 1 } } },
            { "NULL with an indicator", SQL_VARCHAR, Support::ENC_UTF8, SQL_C_CHAR, U16LE, 10, Null(), false, true,
              65532, 65532, "", { { 0, 0, SQL_NULL_DATA } } },
            { "empty value in a one-unit buffer", SQL_VARCHAR, Support::ENC_UTF8, SQL_C_CHAR, U16LE, 1, Text(""), false,
              true, 65532, 65532, "", { { 0, 0, 0 } } },
            { "value in a one-unit buffer", SQL_VARCHAR, Support::ENC_UTF8, SQL_C_CHAR, U16LE, 1, Text("abc"), false,
              true, 65532, 65532, "", { { 2, 0, 3 } } },
            { "empty wide value in a one-unit buffer", SQL_WVARCHAR, U16LE, SQL_C_WCHAR, U16LE, 2, Text(""), false,
              true, 65532, 65532, "", { { 0, 0, 0 } } },
            // No room for any of the value still tells NULL, empty or the
            // length, and a terminator that does not fit is still to come.
            { "binary NULL into no room", SQL_VARBINARY, Support::ENC_UTF8, SQL_C_BINARY, U16LE, 0, Null(), false,
              true, 65532, 65532, "", { { 0, 0, SQL_NULL_DATA } } },
            { "binary NULL as hexadecimal into room for the terminator alone", SQL_VARBINARY, Support::ENC_UTF8,
              SQL_C_CHAR, U16LE, 2, Null(), false, true, 65532, 65532, "", { { 0, 0, SQL_NULL_DATA } } },
            { "empty binary into no room", SQL_VARBINARY, Support::ENC_UTF8, SQL_C_BINARY, U16LE, 0, Text(""), false,
              true, 65532, 65532, "", { { 0, 0, 0 } } },
            { "empty binary as hexadecimal into no room", SQL_VARBINARY, Support::ENC_UTF8, SQL_C_CHAR, U16LE, 0,
              Text(""), false, true, 65532, 65532, "", { { 2, 0, 0 } } },
            { "binary into no room", SQL_VARBINARY, Support::ENC_UTF8, SQL_C_BINARY, U16LE, 0, Text(binary), false,
              true, 65532, 65532, "", { { 2, 0, 10 }, { 2, 0, 10 } } },
            { "binary as hexadecimal into room for the terminator alone", SQL_VARBINARY, Support::ENC_UTF8,
              SQL_C_CHAR, U16LE, 1, Text(binary), false, true, 65532, 65532, "", { { 2, 0, 20 } } },
            { "binary into no room, the store telling no total", SQL_VARBINARY, Support::ENC_UTF8, SQL_C_BINARY, U16LE,
              0, Text(binary), false, false, 65532, 65532, "", { { 2, 0, SQL_NO_TOTAL } } },
            { "empty text into no room as wide characters", SQL_VARCHAR, Support::ENC_UTF8, SQL_C_WCHAR, U16LE, 0,
              Text(""), false, true, 65532, 65532, "", { { 2, 0, 0 } } },
            // A value that came whole in one chunk is at hand: its converted
            // length is told without counting ahead.
            { "text into no room as wide characters", SQL_VARCHAR, Support::ENC_UTF8, SQL_C_WCHAR, U16LE, 0,
              Text(emoji), false, true, 65532, 65532, "", { { 2, 0, 10 } } },
            { "text in wide parts, the whole value at hand", SQL_VARCHAR, Support::ENC_UTF8, SQL_C_WCHAR, U16LE, 6,
              Text(emoji), false, true, 65532, 65532, emojiUtf16, { { 2, 4, 10 }, { 2, 4, 6 }, { 0, 2, 2 } } },
            // A result holding the cell's text hands a value that fits over
            // whole, reading no value; one that does not fit is read in parts.
            { "held text that fits", SQL_VARCHAR, Support::ENC_UTF8, SQL_C_CHAR, U16LE, 16, Text("ab\xC3\xA9"),
              false, true, 65532, 65532, "ab\xC3\xA9", { { 0, 4, 4 } }, true, 0 },
            { "held text that fills the buffer to its terminator", SQL_VARCHAR, Support::ENC_UTF8, SQL_C_CHAR, U16LE,
              5, Text("abcd"), false, true, 65532, 65532, "abcd", { { 0, 4, 4 } }, true, 0 },
            { "held text one byte too long, in parts", SQL_VARCHAR, Support::ENC_UTF8, SQL_C_CHAR, U16LE, 5,
              Text("abcde"), false, true, 65532, 65532, "abcde", { { 2, 4, 5 }, { 0, 1, 1 } }, true, 1 },
            { "held text in 4-byte buffers", SQL_VARCHAR, Support::ENC_UTF8, SQL_C_CHAR, U16LE, 4,
              Text("abcdefghij"), false, true, 65532, 65532, "abcdefghij",
              { { 2, 3, 10 }, { 2, 3, 7 }, { 2, 3, 4 }, { 0, 1, 1 } }, true, 1 },
            { "held empty text", SQL_VARCHAR, Support::ENC_UTF8, SQL_C_CHAR, U16LE, 8, Text(""), false, true, 65532,
              65532, "", { { 0, 0, 0 } }, true, 0 },
            { "held NULL", SQL_VARCHAR, Support::ENC_UTF8, SQL_C_CHAR, U16LE, 8, Null(), false, true, 65532, 65532, "",
              { { 0, 0, SQL_NULL_DATA } }, true, 0 },
            { "held text in a one-unit buffer", SQL_VARCHAR, Support::ENC_UTF8, SQL_C_CHAR, U16LE, 1, Text("abc"),
              false, true, 65532, 65532, "", { { 2, 0, 3 } }, true },
            { "held text into wide characters is converted", SQL_VARCHAR, Support::ENC_UTF8, SQL_C_WCHAR, U16LE, 64,
              Text(emoji), false, true, 4, 65532, emojiUtf16, { { 0, 10, 10 } }, true },
        };
        for (const MultipartRow& row : rows)
        {
            // Every row gets its own result and converter, so no position in a value carries over
            // from one row to the next.
            RunMultipart(row);
        }
    }

    TEST_F(OutputDataConvertersTest, APartEndsWithATerminatorOfTheTargetWidth)
    {
        // One route to a text target, with the width of its code unit; each value is eight
        // characters, too long for the buffer used below.
        struct Row
        {
            const char* m_name;
            SQLSMALLINT m_sqlType;
            Support::EncodingType m_encoding;
            SQLSMALLINT m_cType;
            std::string m_value;
            // Bytes in one code unit of the target, and so the width of the terminator.
            size_t m_unit;
        };
        const Row rows[] = { { "char copy", SQL_VARCHAR, Support::ENC_UTF8, SQL_C_CHAR, "abcdefgh", 1 },
                             { "wide copy", SQL_WVARCHAR, Support::ENC_UTF16_LE, SQL_C_WCHAR, U16("abcdefgh"), 2 },
                             { "transcoded", SQL_VARCHAR, Support::ENC_UTF8, SQL_C_WCHAR, "abcdefgh", 2 } };
        for (const Row& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            OneCell(row.m_sqlType, row.m_encoding, Text(row.m_value));
            Support::AutoPtr<OutputDataMultipartConverter> converter = Converter(false);
            converter->ResetForNewValue();
            converter->InitializeStrategy(row.m_cType);
            Support::SqlCData target(*m_rurConnection->GetSqlCTypeMetadataFactory(), row.m_cType);
            // Seven bytes is no whole number of 2-byte units. A wide part can hold two characters
            // and a terminator, 4 + 2 bytes, and the seventh byte is of no use; a narrow part can
            // hold six characters and a terminator.
            std::vector<unsigned char> buffer(7, BUFFER_GUARD);
            target.SetBuffer(buffer.data());
            target.GetMetadata()->SetOctetLength(7);
            converter->GetStrategy()->SetTarget(&target);
            SQLLEN length = 0;
            // No indicator is passed, which is allowed because the value is not NULL.
            EXPECT_EQ(OUTPUT_TRUNCATED, converter->GetStrategy()->Convert(&length, nullptr));
            const size_t written = static_cast<size_t>(target.GetLength());
            EXPECT_EQ(0u, written % row.m_unit);
            // Stops the test here, since the loop below reads m_unit bytes from this position.
            ASSERT_LE(written + row.m_unit, buffer.size());
            for (size_t index = 0; index < row.m_unit; ++index)
            {
                // Both bytes of a wide terminator are looked at: a single zero byte would leave
                // the guard value in the second.
                EXPECT_EQ(0, buffer[written + index]);
            }
        }
    }

    // The text in_utf8 in the encoding, by ICU.
    std::string Encoded(const std::string& in_utf8, Support::EncodingType in_encoding)
    {
        // Going through ICU gives expected bytes that do not come from the converters' own output.
        const icu::UnicodeString text = icu::UnicodeString::fromUTF8(in_utf8);
        std::string bytes;
        if (Support::ENC_UTF8 == in_encoding)
        {
            return text.toUTF8String(bytes);
        }
        // Steps by code point, so a surrogate pair is visited once and not as two characters.
        for (int32_t index = 0; index < text.length(); index = text.moveIndex32(index, 1))
        {
            const UChar32 c = text.char32At(index);
            // Just three encodings are served: UTF-8 returned above, UTF-16LE here, and whatever
            // else is passed is written as UTF-32LE. A character outside the basic plane takes two
            // units in UTF-16 and one in UTF-32.
            const int32_t units = (Support::ENC_UTF16_LE == in_encoding) ? U16_LENGTH(c) : 1;
            for (int32_t unit = 0; unit < units; ++unit)
            {
                // For UTF-16 the unit is read straight from the string, which gives the two
                // surrogates in turn; for UTF-32 the code point itself is the unit.
                const vireo_uint32 value =
                    (Support::ENC_UTF16_LE == in_encoding) ? text.charAt(index + unit) : static_cast<vireo_uint32>(c);
                for (int byte = 0; byte < ((Support::ENC_UTF16_LE == in_encoding) ? 2 : 4); ++byte)
                {
                    // Writes the low byte first: the unit D83D comes out as 3D D8.
                    bytes += static_cast<char>((value >> (8 * byte)) & 0xFF);
                }
            }
        }
        return bytes;
    }

    // An application reading in parts takes a truncated part as the buffer
    // less its terminator: every such part must be exactly that, wherever a
    // character of one to four bytes or a surrogate pair falls, on both
    // converter routes and whatever the chunks of the source.
    TEST_F(OutputDataConvertersTest, ATruncatedTextPartFillsTheBufferToItsTerminator)
    {
        // One direction of transcoding. Source and target encodings differ in each, so that a
        // stream converter is needed and not a copy.
        struct Road
        {
            const char* m_name;
            SQLSMALLINT m_sqlType;
            Support::EncodingType m_sourceEncoding;
            SQLSMALLINT m_cType;
            Support::EncodingType m_targetEncoding;
        };
        const Road roads[] = {
            { "UTF-8 into UTF-16LE", SQL_VARCHAR, Support::ENC_UTF8, SQL_C_WCHAR, Support::ENC_UTF16_LE },
            { "UTF-8 into UTF-32LE", SQL_VARCHAR, Support::ENC_UTF8, SQL_C_WCHAR, Support::ENC_UTF32_LE },
            { "UTF-16LE into UTF-8", SQL_WVARCHAR, Support::ENC_UTF16_LE, SQL_C_CHAR, Support::ENC_UTF8 },
        };
        const std::string pair = "\xF0\x9F\x98\x80";
        // The first text is nothing but 4-byte characters, 14 units in UTF-16, so a part with an
        // odd number of units ends inside a pair. The second mixes characters of one to four bytes
        // to shift the cut points. The third is ASCII, where no character can be cut in UTF-8 or
        // UTF-16.
        const std::string texts[] = { pair + pair + pair + pair + pair + pair + pair,
                                      "a" + pair + "bc\xE2\x82\xAC" + pair + pair + "\xC3\xA9" "d\xF0\x9D\x84\x9E",
                                      "abcdefghijklm" };
        // The factory belongs to the platform and is shared, so the route chosen in the loop stays
        // in force until it is set again at the end.
        Support::IWStreamConverterFactory* factory = Support::Platform::GetPlatform()->GetWStreamConverterFactory();
        const Support::EncodingType saved = Support::vireo_wstring::GetDriverManagerEncoding();
        for (const bool firstParty : { true, false })
        {
            factory->SetUseSiconv(firstParty);
            for (const Road& road : roads)
            {
                // Only a wide target takes its encoding from here. The narrow road gets UTF-8 from
                // the application encoding set in SetUp.
                Support::vireo_wstring::SetDriverManagerEncoding(
                    (SQL_C_WCHAR == road.m_cType) ? road.m_targetEncoding : Support::ENC_UTF16_LE);
                const size_t unit = Support::EncodingInfo::GetNumBytesInCodeUnit(road.m_targetEncoding);
                for (const std::string& text : texts)
                {
                    const std::string expected = Encoded(text, road.m_targetEncoding);
                    // Starts at two units, the smallest buffer that holds any text beside the
                    // terminator. The steps are single bytes, so for wide targets the lengths
                    // between whole units are tried too: 4 to 13 bytes for UTF-16, 8 to 25 for
                    // UTF-32.
                    for (size_t bufferLength = 2 * unit; bufferLength <= 6 * unit + 1; ++bufferLength)
                    {
                        SCOPED_TRACE(std::string(firstParty ? "first-party, " : "ICU, ") + road.m_name + ", " +
                                     text + ", buffer " + std::to_string(bufferLength));
                        // Five is no multiple of the 4-byte characters in the texts, so characters
                        // and chunk ends do not line up.
                        SetChunkSizes(5, 65532);
                        OneCell(road.m_sqlType, road.m_sourceEncoding,
                                Text(Encoded(text, road.m_sourceEncoding)));
                        Support::AutoPtr<OutputDataMultipartConverter> converter = Converter(false);
                        converter->ResetForNewValue();
                        converter->InitializeStrategy(road.m_cType);
                        // Makes sure the case runs the stream converters: with a copy strategy the
                        // checks below would say nothing about transcoding.
                        ASSERT_NE(nullptr, dynamic_cast<OutputDataWStreamStrategy*>(converter->GetStrategy()));
                        Support::SqlCData target(*m_rurConnection->GetSqlCTypeMetadataFactory(), road.m_cType);
                        // Whole units that fit, less one for the terminator. A 13-byte buffer for
                        // UTF-16 gives (13 / 2 - 1) * 2 = 10 bytes; a 9-byte one for UTF-32 gives
                        // 4.
                        const size_t room = (bufferLength / unit - 1) * unit;
                        std::string delivered;
                        int outcome = OUTPUT_TRUNCATED;
                        // A truncated part brings at least one byte, so the number of expected
                        // bytes bounds the number of such parts. The second condition ends the
                        // loop should the converter stop making progress.
                        for (size_t call = 0; (OUTPUT_TRUNCATED == outcome) && (call <= expected.size()); ++call)
                        {
                            std::vector<unsigned char> buffer(bufferLength + BUFFER_GUARD_BYTES, BUFFER_GUARD);
                            target.SetBuffer(buffer.data());
                            target.GetMetadata()->SetOctetLength(static_cast<vireo_uint32>(bufferLength));
                            converter->GetStrategy()->SetTarget(&target);
                            SQLLEN length = 0x5A5A5A5A;
                            outcome = converter->GetStrategy()->Convert(&length, &length);
                            const size_t bytes = static_cast<size_t>(target.GetLength());
                            if (OUTPUT_TRUNCATED == outcome)
                            {
                                // Exactly the room, not merely at most: the application finds the
                                // end of the text from the buffer size, so a part cut short to
                                // keep a character whole would leave it reading bytes that are not
                                // text.
                                ASSERT_EQ(room, bytes) << "part " << call + 1;
                                // No counting ahead was asked for and the value comes in several
                                // chunks, so the converted length of the rest is not known.
                                EXPECT_EQ(SQL_NO_TOTAL, length);
                            }
                            else
                            {
                                ASSERT_EQ(OUTPUT_DONE, outcome);
                                // The last part reports its own size, because nothing else is
                                // left.
                                EXPECT_EQ(static_cast<SQLLEN>(bytes), length);
                            }
                            // Shows that the terminator lies inside the buffer before the next
                            // lines read it.
                            ASSERT_LE(bytes + unit, bufferLength);
                            EXPECT_EQ(std::string(unit, '\0'),
                                      std::string(reinterpret_cast<const char*>(buffer.data()) + bytes, unit));
                            // Stricter than the multipart table: here even the spare bytes inside
                            // the buffer, behind the terminator, have to be untouched.
                            for (size_t index = bytes + unit; index < buffer.size(); ++index)
                            {
                                ASSERT_EQ(BUFFER_GUARD, buffer[index]) << "written past the terminator at " << index;
                            }
                            delivered.append(reinterpret_cast<const char*>(buffer.data()), bytes);
                        }
                        // Tells a finished value from a loop that ran out of calls.
                        EXPECT_EQ(OUTPUT_DONE, outcome);
                        EXPECT_EQ(expected, delivered);
                    }
                }
            }
        }
        // Leaves the shared factory on the first-party route, since the last pass of the loop
        // switched it to ICU.
        factory->SetUseSiconv(true);
        Support::vireo_wstring::SetDriverManagerEncoding(saved);
    }

    TEST_F(OutputDataConvertersTest, NullWithoutAnIndicatorIsOutcomeOneOnEveryPath)
    {
        struct Row
        {
            const char* m_name;
            SQLSMALLINT m_sqlType;
            SQLSMALLINT m_cType;
        };
        // The rows reach the copy, stream and binary strategies, the last one both for raw bytes
        // and for hexadecimal digits, because each has to notice NULL itself.
        const Row rows[] = { { "copy", SQL_VARCHAR, SQL_C_CHAR },
                             { "wide stream", SQL_VARCHAR, SQL_C_WCHAR },
                             { "binary", SQL_VARBINARY, SQL_C_BINARY },
                             { "hexadecimal", SQL_VARBINARY, SQL_C_CHAR } };
        for (const Row& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            OneCell(row.m_sqlType, Support::ENC_UTF8, Null());
            Support::AutoPtr<OutputDataMultipartConverter> converter = Converter(false);
            converter->ResetForNewValue();
            converter->InitializeStrategy(row.m_cType);
            Support::SqlCData target(*m_rurConnection->GetSqlCTypeMetadataFactory(), row.m_cType);
            // Left unset, since a NULL delivers no bytes that the test would read.
            char buffer[16];
            target.SetBuffer(buffer);
            target.GetMetadata()->SetOctetLength(sizeof(buffer));
            converter->GetStrategy()->SetTarget(&target);
            // With neither a length nor an indicator there is nowhere to report NULL, so the
            // outcome has to carry it.
            EXPECT_EQ(OUTPUT_NULL_WITHOUT_INDICATOR, converter->GetStrategy()->Convert(nullptr, nullptr));
            SQLLEN length = 0;
            SQLLEN indicator = 0;
            // Lets the same NULL be converted a second time from the start, now with an indicator.
            // Strategy and target stay as they were.
            converter->ResetForNewValue();
            EXPECT_EQ(OUTPUT_DONE, converter->GetStrategy()->Convert(&length, &indicator));
            EXPECT_EQ(SQL_NULL_DATA, indicator);
        }
    }

    TEST_F(OutputDataConvertersTest, TheStrategyFollowsTheEncodings)
    {
        // The strategies the converter can choose in these cases. The number in the copy names is
        // the template argument of the copy strategy: 1 for narrow text, 2 for UTF-16.
        enum Kind
        {
            COPY_1,
            COPY_2,
            STREAM,
            ANSI_BINARY
        };
        struct Row
        {
            const char* m_name;
            SQLSMALLINT m_sqlType;
            Support::EncodingType m_encoding;
            SQLSMALLINT m_cType;
            // Properties 184, 185 and 186; -1 leaves one unset.
            vireo_int32 m_defaultForBinary;
            vireo_int32 m_stringEncoding;
            vireo_int32 m_wideStringEncoding;
            Kind m_kind;
            // Looked at only for STREAM rows; the others carry ENC_INVALID as a filler.
            Support::EncodingType m_streamTarget;
        };
        // The rows differ by one condition at a time. Text to binary is transcoded only when the
        // first property is on and the store encoding differs from the source's. The row for wide
        // text sets the narrow property to the source's own encoding and the wide one to UTF-8:
        // streaming to UTF-8 proves that the wide property was read. Binary to char ignores the
        // properties even with the first one on.
        const Row rows[] = {
            { "char to binary", SQL_VARCHAR, Support::ENC_UTF8, SQL_C_BINARY, -1, -1, -1, ANSI_BINARY,
              Support::ENC_INVALID },
            { "char to binary, store encoding differs", SQL_VARCHAR, Support::ENC_UTF8, SQL_C_BINARY, 1,
              Support::ENC_LATIN1, Support::ENC_UTF8, STREAM, Support::ENC_LATIN1 },
            { "char to binary, store encoding is the source's", SQL_VARCHAR, Support::ENC_UTF8, SQL_C_BINARY, 1,
              Support::ENC_UTF8, Support::ENC_LATIN1, ANSI_BINARY, Support::ENC_INVALID },
            { "char to binary, default encoding off", SQL_VARCHAR, Support::ENC_UTF8, SQL_C_BINARY, 0,
              Support::ENC_LATIN1, -1, ANSI_BINARY, Support::ENC_INVALID },
            { "wide to binary reads the wide property", SQL_WVARCHAR, Support::ENC_UTF16_LE, SQL_C_BINARY, 1,
              Support::ENC_UTF16_LE, Support::ENC_UTF8, STREAM, Support::ENC_UTF8 },
            { "binary to char", SQL_VARBINARY, Support::ENC_UTF8, SQL_C_CHAR, 1, Support::ENC_LATIN1, -1, ANSI_BINARY,
              Support::ENC_INVALID },
            { "char to char, same encoding", SQL_VARCHAR, Support::ENC_UTF8, SQL_C_CHAR, -1, -1, -1, COPY_1,
              Support::ENC_INVALID },
            { "char to char, other encoding", SQL_VARCHAR, Support::ENC_LATIN1, SQL_C_CHAR, -1, -1, -1, STREAM,
              Support::ENC_UTF8 },
            { "wide to wide, same encoding", SQL_WVARCHAR, Support::ENC_UTF16_LE, SQL_C_WCHAR, -1, -1, -1, COPY_2,
              Support::ENC_INVALID },
            { "char to wide", SQL_VARCHAR, Support::ENC_UTF8, SQL_C_WCHAR, -1, -1, -1, STREAM, Support::ENC_UTF16_LE },
        };
        for (const Row& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            const RUR::RURConnPropertyKey keys[] = { RUR::RUR_CONN_ENABLE_DEFAULT_ENCODING_FOR_BINARY_CONVERSION,
                                                     RUR::RUR_CONN_STRING_DATA_ENCODING,
                                                     RUR::RUR_CONN_WIDE_STRING_DATA_ENCODING };
            // In the same order as keys, since the loop pairs the two by index.
            const vireo_int32 values[] = { row.m_defaultForBinary, row.m_stringEncoding, row.m_wideStringEncoding };
            for (int index = 0; index < 3; ++index)
            {
                // A -1 becomes 0 for the switch and UTF-8 for the two encodings. The properties
                // are written for every row, so a setting from the row before does not linger on
                // the shared connection.
                const vireo_int32 value = (0 > values[index]) ? ((0 == index) ? 0 : Support::ENC_UTF8) : values[index];
                // The switch is stored as an unsigned 32-bit value and the encodings as 16-bit
                // ones, so the two kinds need different attribute makers.
                m_rurConnection->SetProperty(
                    keys[index], (0 == index)
                                     ? Support::AttributeData::MakeNewUInt32AttributeData(static_cast<vireo_uint32>(value))
                                     : Support::AttributeData::MakeNewInt16AttributeData(static_cast<vireo_int16>(value)));
            }
            // The content does not matter here, as nothing is converted: only the choice of
            // strategy is examined.
            OneCell(row.m_sqlType, row.m_encoding, Text("a"));
            Support::AutoPtr<OutputDataMultipartConverter> converter = Converter(false);
            converter->InitializeStrategy(row.m_cType);
            OutputDataMultipartStrategy* strategy = converter->GetStrategy();
            switch (row.m_kind)
            {
                case COPY_1:
                    EXPECT_NE(nullptr, dynamic_cast<OutputDataCopyStrategy<1>*>(strategy));
                    break;
                case COPY_2:
                    EXPECT_NE(nullptr, dynamic_cast<OutputDataCopyStrategy<2>*>(strategy));
                    break;
                case ANSI_BINARY:
                    EXPECT_NE(nullptr, dynamic_cast<OutputDataAnsiBinaryStrategy*>(strategy));
                    break;
                case STREAM:
                {
                    OutputDataWStreamStrategy* stream = dynamic_cast<OutputDataWStreamStrategy*>(strategy);
                    // Ends the test on a wrong strategy, because the next line goes through the
                    // pointer.
                    ASSERT_NE(nullptr, stream);
                    EXPECT_EQ(row.m_streamTarget, stream->GetTargetEncoding());
                    break;
                }
            }
            EXPECT_EQ(row.m_cType, strategy->GetCType());
        }
    }

    // Runs the call and returns the message key of the ErrorException it throws. Without a throw
    // it returns a text that matches no key, so the comparison fails with a readable reason. Other
    // exception types are not caught and fail the test by themselves.
    std::string KeyOf(const std::function<void()>& in_call)
    {
        try
        {
            in_call();
        }
        catch (const Support::ErrorException& e)
        {
            return e.GetMessageKeyOrText().GetAsUTF8();
        }
        return "nothing thrown";
    }

    TEST_F(OutputDataConvertersTest, InconsistentSourcesAreInternalErrors)
    {
        Support::SqlCData target(*m_rurConnection->GetSqlCTypeMetadataFactory(), SQL_C_CHAR);
        char small[4];
        char large[64];
        SQLLEN length = 0;

        OneCell(SQL_VARCHAR, Support::ENC_UTF8, Text("abcdefghijklmnopqrst"));
        m_result->m_knownLength = false;
        Support::AutoPtr<OutputDataMultipartConverter> converter = Converter(false);
        converter->ResetForNewValue();
        converter->InitializeStrategy(SQL_C_CHAR);
        converter->GetStrategy()->SetTarget(&target);
        target.SetBuffer(small);
        target.GetMetadata()->SetOctetLength(sizeof(small));
        // Leaves the value half read: three of twenty characters delivered, more to come, and the
        // total not told.
        ASSERT_EQ(OUTPUT_TRUNCATED, converter->GetStrategy()->Convert(&length, &length));
        // Changes the cell beneath the converter, so a value that has already delivered text now
        // turns out to be NULL. The larger buffer has room for the remaining 17 characters, and
        // the next call must report the contradiction instead of ending the value quietly.
        m_result->m_rows[0][0] = Null();
        target.SetBuffer(large);
        target.GetMetadata()->SetOctetLength(sizeof(large));
        EXPECT_EQ("InvalidSrcData", KeyOf([&] { converter->GetStrategy()->Convert(&length, &length); }));

        // Replaces the result the first converter points to; that converter is not used to convert
        // from here on.
        OneCell(SQL_VARCHAR, Support::ENC_UTF8, Text("abc"));
        // Makes the source hand out chunks without data for a value that is not finished. Taken as
        // they are they would bring no progress, so an error is expected. The target still points
        // at the 64-byte buffer.
        m_result->m_emptyChunks = true;
        Support::AutoPtr<OutputDataMultipartConverter> empty = Converter(false);
        empty->ResetForNewValue();
        empty->InitializeStrategy(SQL_C_CHAR);
        empty->GetStrategy()->SetTarget(&target);
        EXPECT_EQ("InvalidSrcData", KeyOf([&] { empty->GetStrategy()->Convert(&length, &length); }));

        EXPECT_EQ("InvalidSrcData", KeyOf([&] { empty->ResetSqlData(nullptr); }));

        // Has to live as long as the parameter adaptor below, which is given only the bare
        // pointer.
        Support::AutoPtr<Support::SqlData> value = m_rurConnection->GetSqlDataFactory()->CreateNewSqlData(
            *m_result->m_columns.GetColumn(0)->GetMetadata());
        OutputParamAdaptor parameter(value.Get(), 1);
        parameter.ResetForNewValue();
        // The adaptor returns the very object it was given and has nothing more after that. A
        // second request without another ResetForNewValue is an error, not a repeat.
        EXPECT_EQ(value.Get(), parameter.GetData(0, -1));
        EXPECT_FALSE(parameter.HasMoreData());
        EXPECT_EQ("NoMoreDataToGet", KeyOf([&] { parameter.GetData(0, -1); }));
    }

    // A cell is converted from the result's text wherever the result holds
    // it and the converter takes text: copied where the text is already the
    // value's own, read as the value where it is not. A result that holds
    // none is asked once, and a converter that takes no text never asks.
    TEST_F(OutputDataConvertersTest, AFixedWidthCellTakesTheResultsTextWhereBothAllowIt)
    {
        m_result.reset(new FakeResult(*m_rurConnection));
        m_result->AddColumn(SQL_INTEGER, Support::ENC_UTF8, 100);
        m_result->AddRow({ Int(42) });
        m_result->AddRow({ Int(7) });
        m_result->AddRow({ Null() });
        // One text for each row. "007" is not how the value 7 is normally written, so the text
        // output for this row shows whether the text was copied as it stands or read as a number
        // first.
        m_result->m_cellTexts = { std::string("42"), std::string("007"), std::nullopt };
        // This one converter serves both targets and the four rounds below, so the call counters
        // add up over them.
        FixedWidthCellConverter converter(*m_rurConnection, m_result.get(), &Diagnostics(), 0);
        char text[16] = {};
        vireo_int32 number = 0;
        Support::SqlCData textTarget(*m_rurConnection->GetSqlCTypeMetadataFactory(), SQL_C_CHAR);
        textTarget.SetBuffer(text);
        textTarget.GetMetadata()->SetOctetLength(sizeof(text));
        Support::SqlCData numberTarget(*m_rurConnection->GetSqlCTypeMetadataFactory(), SQL_C_SLONG);
        // No octet length is set for this target: the C type itself fixes the size.
        numberTarget.SetBuffer(&number);
        SQLLEN length = 0;

        m_result->SetCurrentRow(1);
        converter.SetTarget(&numberTarget);
        EXPECT_EQ(OUTPUT_DONE, converter.ConvertFixedWidthType(&length, &length, 1));
        // The text "007" was parsed into the number, at the cost of one request for text and no
        // retrieval.
        EXPECT_EQ(7, number);
        EXPECT_EQ(1, m_result->m_textCalls);

        m_result->SetCurrentRow(0);
        converter.SetTarget(&textTarget);
        EXPECT_EQ(OUTPUT_DONE, converter.ConvertFixedWidthType(&length, &length, 1));
        EXPECT_STREQ("42", text);
        // The terminator is not counted in the length.
        EXPECT_EQ(2, length);
        // Not the value's own text: read as the value, then written.
        m_result->SetCurrentRow(1);
        EXPECT_EQ(OUTPUT_DONE, converter.ConvertFixedWidthType(&length, &length, 1));
        EXPECT_STREQ("7", text);
        EXPECT_EQ(1, length);
        m_result->SetCurrentRow(2);
        EXPECT_EQ(OUTPUT_DONE, converter.ConvertFixedWidthType(&length, &length, 1));
        EXPECT_EQ(SQL_NULL_DATA, length);
        // Four conversions so far, each with one request for text, the NULL included, since the
        // missing text already tells NULL.
        EXPECT_EQ(4, m_result->m_textCalls);
        EXPECT_EQ(0, m_result->m_retrieveCalls);

        // A result without text: asked once, then every value is retrieved,
        // under a new target too.
        m_result->m_cellTexts.clear();
        m_result->SetCurrentRow(0);
        EXPECT_EQ(OUTPUT_DONE, converter.ConvertFixedWidthType(&length, &length, 1));
        EXPECT_STREQ("42", text);
        m_result->SetCurrentRow(1);
        converter.SetTarget(&numberTarget);
        EXPECT_EQ(OUTPUT_DONE, converter.ConvertFixedWidthType(&length, &length, 1));
        EXPECT_EQ(7, number);
        EXPECT_EQ(5, m_result->m_textCalls);
        EXPECT_EQ(2, m_result->m_retrieveCalls);

        // A character column's text is its value: a converter to a number
        // reads it through the value, as any other source.
        m_result.reset(new FakeResult(*m_rurConnection));
        m_result->AddColumn(SQL_VARCHAR, Support::ENC_UTF8, 10);
        m_result->AddRow({ Text("12") });
        // Text is held, but the counters below show that it is not asked for: the number is read
        // from the retrieved value.
        m_result->m_cellTexts = { std::string("12") };
        FixedWidthCellConverter textConverter(*m_rurConnection, m_result.get(), &Diagnostics(), 0);
        m_result->SetCurrentRow(0);
        textConverter.SetTarget(&numberTarget);
        EXPECT_EQ(OUTPUT_DONE, textConverter.ConvertFixedWidthType(&length, &length, 1));
        EXPECT_EQ(12, number);
        EXPECT_EQ(0, m_result->m_textCalls);
        EXPECT_EQ(1, m_result->m_retrieveCalls);

        // A boolean's texts true, false, 1 and 0 are read as its value;
        // another goes through the value, which the result reads (or
        // refuses) as it does.
        m_result.reset(new FakeResult(*m_rurConnection));
        m_result->AddColumn(SQL_BIT, Support::ENC_UTF8, 1);
        // The capital "TRUE" is not among the four accepted spellings, so that row has to fall
        // back on the value, whose byte is 1.
        const char* const bitTexts[] = { "1", "false", "true", "0", "TRUE" };
        const vireo_int32 bits[] = { 1, 0, 1, 0, 1 };
        for (const vireo_int32 bit : bits)
        {
            // A boolean cell is one raw byte, 0 or 1, and not the digit character.
            m_result->AddRow({ Cell{ false, std::string(1, static_cast<char>(bit)) } });
            // The size is read before the push, so it is the index of the row being added: 0 for
            // the first, 4 for the last.
            m_result->m_cellTexts.push_back(std::string(bitTexts[m_result->m_cellTexts.size()]));
        }
        FixedWidthCellConverter bitConverter(*m_rurConnection, m_result.get(), &Diagnostics(), 0);
        bitConverter.SetTarget(&numberTarget);
        for (vireo_int64 row = 0; row < 5; ++row)
        {
            SCOPED_TRACE(bitTexts[row]);
            m_result->SetCurrentRow(row);
            // Neither 0 nor 1, so a conversion that writes nothing cannot pass on the number left
            // by the row before.
            number = -1;
            EXPECT_EQ(OUTPUT_DONE, bitConverter.ConvertFixedWidthType(&length, &length, 1));
            EXPECT_EQ(bits[row], number);
        }
        EXPECT_EQ(5, m_result->m_textCalls);
        // Only the "TRUE" row needed a retrieval, although all five rows were asked for their
        // text.
        EXPECT_EQ(1, m_result->m_retrieveCalls);

        // A column of a type whose text no converter reads.
        m_result.reset(new FakeResult(*m_rurConnection));
        // The fourth argument is what sets this column apart from the first one in this test. With
        // it the held "5" is left alone: no request for text, one retrieval.
        m_result->AddColumn(SQL_INTEGER, Support::ENC_UTF8, 4, true);
        m_result->AddRow({ Int(5) });
        m_result->m_cellTexts = { std::string("5") };
        FixedWidthCellConverter unsignedConverter(*m_rurConnection, m_result.get(), &Diagnostics(), 0);
        m_result->SetCurrentRow(0);
        unsignedConverter.SetTarget(&numberTarget);
        EXPECT_EQ(OUTPUT_DONE, unsignedConverter.ConvertFixedWidthType(&length, &length, 1));
        EXPECT_EQ(5, number);
        EXPECT_EQ(0, m_result->m_textCalls);
        EXPECT_EQ(1, m_result->m_retrieveCalls);
    }

    // Where the result keeps its row of texts, a column's converters ask
    // for the text once and read every later row's from that list.
    TEST_F(OutputDataConvertersTest, AResultsRowOfTextsIsReadWithoutAskingAgain)
    {
        // The integer column runs through the fixed-width converter and the character column
        // through the multipart one, as both have to keep hold of the row of texts.
        for (const SQLSMALLINT sqlType : { SQL_INTEGER, SQL_VARCHAR })
        {
            SCOPED_TRACE(sqlType);
            const bool isText = (SQL_VARCHAR == sqlType);
            m_result.reset(new FakeResult(*m_rurConnection));
            m_result->AddColumn(sqlType, Support::ENC_UTF8, 100);
            for (const Cell& cell : { isText ? Text("42") : Int(42), isText ? Text("7") : Int(7), Null() })
            {
                m_result->AddRow({ cell });
            }
            m_result->m_cellTexts = { std::string("42"), std::string("7"), std::nullopt };
            // Lets the converters hold on to the result's list of texts, which follows the current
            // row.
            m_result->m_keepsRowTexts = true;
            char text[16] = {};
            Support::SqlCData target(*m_rurConnection->GetSqlCTypeMetadataFactory(), SQL_C_CHAR);
            target.SetBuffer(text);
            target.GetMetadata()->SetOctetLength(sizeof(text));
            FixedWidthCellConverter fixed(*m_rurConnection, m_result.get(), &Diagnostics(), 0);
            Support::AutoPtr<OutputDataMultipartConverter> multipart = Converter(false);
            if (isText)
            {
                // Strategy and target are set once for the three rows; only ResetForNewValue is
                // repeated for each new row.
                multipart->InitializeStrategy(SQL_C_CHAR);
                multipart->GetStrategy()->SetTarget(&target);
            }
            else
            {
                fixed.SetTarget(&target);
            }
            const char* const expected[] = { "42", "7", nullptr };
            for (vireo_int64 row = 0; row < 3; ++row)
            {
                m_result->SetCurrentRow(row);
                SQLLEN length = 0;
                if (isText)
                {
                    multipart->ResetForNewValue();
                    EXPECT_EQ(OUTPUT_DONE, multipart->GetStrategy()->Convert(&length, &length));
                }
                else
                {
                    EXPECT_EQ(OUTPUT_DONE, fixed.ConvertFixedWidthType(&length, &length, 1));
                }
                if (nullptr == expected[row])
                {
                    // The buffer is not compared for NULL, as it may still hold the text of the
                    // row before.
                    EXPECT_EQ(SQL_NULL_DATA, length);
                }
                else
                {
                    EXPECT_STREQ(expected[row], text);
                }
            }
            // One request covers three rows. Without the kept list the count would grow with each
            // row, as in the test before.
            EXPECT_EQ(1, m_result->m_textCalls);
            EXPECT_EQ(0, m_result->m_retrieveCalls);
        }
    }

    TEST_F(OutputDataConvertersTest, AFixedWidthCellReportsWhatTheStoreKnows)
    {
        struct Row
        {
            const char* m_name;
            bool m_reportNoTotal;
            Cell m_value;
            SQLLEN m_length;
            SQLLEN m_indicator;
            int m_outcome;
        };
        // A known length reports 4, the size of the SQL_C_SLONG, and an indicator of 0. A store
        // without totals delivers the same number but reports SQL_NO_TOTAL. NULL reports a length
        // of 0 and leaves the rest to the indicator.
        const Row rows[] = { { "whole length known", false, Int(123456), 4, 0, OUTPUT_DONE },
                             { "store without totals", true, Int(123456), SQL_NO_TOTAL, 0, OUTPUT_DONE },
                             { "NULL", false, Null(), 0, SQL_NULL_DATA, OUTPUT_DONE } };
        for (const Row& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            OneCell(SQL_INTEGER, Support::ENC_UTF8, row.m_value);
            // Set after OneCell, which has just replaced the result.
            m_result->m_reportNoTotal = row.m_reportNoTotal;
            FixedWidthCellConverter converter(*m_rurConnection, m_result.get(), &Diagnostics(), 0);
            Support::SqlCData target(*m_rurConnection->GetSqlCTypeMetadataFactory(), SQL_C_SLONG);
            vireo_int32 value = -1;
            target.SetBuffer(&value);
            converter.SetTarget(&target);
            // Length and indicator are separate here to show which of them receives what. Neither
            // starting value is expected by a row, so the zero in the indicator must really have
            // been written.
            SQLLEN length = 0x5A5A;
            SQLLEN indicator = 0x5A5A;
            EXPECT_EQ(row.m_outcome, converter.ConvertFixedWidthType(&length, &indicator, 1));
            EXPECT_EQ(row.m_length, length);
            EXPECT_EQ(row.m_indicator, indicator);
            // For NULL there is no number to compare, so the content of value is left open.
            if (!row.m_value.m_null)
            {
                EXPECT_EQ(123456, value);
            }
        }
        OneCell(SQL_INTEGER, Support::ENC_UTF8, Null());
        FixedWidthCellConverter converter(*m_rurConnection, m_result.get(), &Diagnostics(), 0);
        Support::SqlCData target(*m_rurConnection->GetSqlCTypeMetadataFactory(), SQL_C_SLONG);
        vireo_int32 value = -1;
        target.SetBuffer(&value);
        converter.SetTarget(&target);
        // The same rule as for the multipart strategies: NULL with nowhere to report it has an
        // outcome of its own.
        EXPECT_EQ(OUTPUT_NULL_WITHOUT_INDICATOR, converter.ConvertFixedWidthType(nullptr, nullptr, 1));
    }
}
