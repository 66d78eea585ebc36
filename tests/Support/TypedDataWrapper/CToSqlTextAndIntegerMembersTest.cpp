// Parameters from text, bit and integer C types into the fixed-size numeric,
// date-time, interval and GUID columns, and hexadecimal wide text into
// VARBINARY, through converters that the factory builds: what each value
// leaves in the target and what comes back.

#include <sql.h>
#include <sqlext.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CToSqlIntervalTestSupport.h"
#include "Support/SqlVarLengthOwnedType.h"

namespace CToSqlIntervalTest
{
namespace TextAndIntegerMembers
{
    // Fill byte for a target's buffer before a conversion. If the bytes are still 0xAB afterwards,
    // the converter wrote nothing there. Four of them read as the integer 0xABABABAB, which no row
    // feeds in, so a written value can't pass for an untouched one.
    const unsigned char SENTINEL = 0xAB;

    // Gives the value's bytes in the machine's own order, as an application's bound buffer would
    // hold them. Callers name T explicitly because a plain literal is an int: BytesOfValue(123)
    // would yield four bytes where an SSHORT row needs two.
    template <typename T>
    Bytes BytesOfValue(T in_value)
    {
        Bytes bytes(sizeof(T));
        // Copying raw memory is right only for types without pointers or constructors of their
        // own; the callers pass fixed-width integers.
        std::memcpy(bytes.data(), &in_value, sizeof(T));
        return bytes;
    }

    // The column: its type and the precisions the converters read.
    struct Column
    {
        vireo_int16 m_type;
        // Total digits for NUMERIC and DECIMAL, but digits of the second's fraction for TIMESTAMP
        // and for the intervals that end in seconds.
        vireo_int16 m_precision;
        vireo_int16 m_scale;
        // Digits allowed in an interval's first field. With 2 the field ends at 99, so 12 days are
        // accepted and 123 overflow.
        vireo_int32 m_leadingPrecision;
    };

    // What Run brings back after its source, target and converter are gone, so everything here is
    // a copy.
    struct Converted
    {
        // Stays "none" when Convert returns no result object, which is how a conversion with
        // nothing to report ends.
        std::string m_result = "none";
        vireo_uint32 m_convertedLength = 0;
        Bytes m_value; // the target's first N bytes
    };

    // Run carries the signed-column and the wide-text tests. The tests for unsigned columns and
    // for VARBINARY build their own targets, because Column can't express the first and the second
    // needs a target that records calls.
    class CToSqlTextAndIntegerMembersTest : public CToSqlParameterTest
    {
    protected:
        // One value through a converter the factory builds; with
        // in_sentinel the target's N bytes are filled with SENTINEL first.
        Converted Run(vireo_int16 in_cType, EncodingType in_encoding, vireo_int16 in_cScale,
                      const Bytes& in_value, const Column& in_column, vireo_uint32 in_size,
                      bool in_sentinel)
        {
            // The source is declared exactly as long as the value, so a text such as "-42" gets
            // three bytes with no terminator counted.
            std::unique_ptr<SqlCData> source =
                Source({in_cType, 0, 0, in_encoding}, static_cast<vireo_uint32>(in_value.size()));
            // The scale must be in the metadata before the factory is called below, since a
            // converter may read its settings while it is being built.
            source->GetMetadata()->SetScale(in_cScale);
            AutoPtr<SqlData> target = Target({in_column.m_type, in_column.m_precision, in_column.m_scale,
                                              in_column.m_leadingPrecision, 0, ENC_UTF8});
            if (in_sentinel)
            {
                // This writes in_size bytes without asking the target how many it has, so in_size
                // must not exceed the column's real buffer. It has to run before Convert, or it
                // would wipe the converted value.
                std::memset(target->GetBuffer(), SENTINEL, in_size);
            }
            // The factory chooses the converter from this pair of source and target, so both must
            // be fully described by now.
            AutoPtr<ICToSqlConverter> converter =
                m_converters.CreateNewCToSqlConverter(*source, *target, &m_listener);
            // One byte in: application buffers carry no alignment promise.
            Bytes input(1, 0);
            // The insertion may move the vector's storage, so the address handed to the source is
            // taken only afterwards.
            input.insert(input.end(), in_value.begin(), in_value.end());
            // The value starts at index 1. An eight-byte integer thus lies at bytes 1 to 8, and a
            // converter that read it through a typed pointer would depend on unaligned access. The
            // vector must stay alive until Convert has returned.
            source->SetBuffer(input.data() + 1);
            source->SetLength(static_cast<vireo_signed_native>(in_value.size()));
            // The caller owns the result object, and the unique_ptr releases it on return.
            std::unique_ptr<ConversionResult> result(converter->Convert(*source, *target));
            Converted converted;
            if (result)
            {
                converted.m_result = Describe(*result);
            }
            // An EXPECT is used because the ASSERT macros return without a value and can't stand
            // in a function that returns Converted. It also means that a refused value must not
            // turn the target into NULL.
            EXPECT_FALSE(target->IsNull());
            converted.m_convertedLength = target->GetConvertedLength();
            const unsigned char* bytes = static_cast<const unsigned char*>(target->GetBuffer());
            // Copies in_size bytes whatever converted length the target reports, so a wrong length
            // shows up in the caller's comparison and doesn't change how much is read here.
            converted.m_value.assign(bytes, bytes + in_size);
            return converted;
        }
    };

    // Every non-NULL value ends with the converted length N of its column,
    // whatever comes back; an integer refused for its range leaves the
    // column's value as it was, while a number too wide for NUMERIC's
    // precision is written and still reported.
    TEST_F(CToSqlTextAndIntegerMembersTest, EveryValueEndsWithTheColumnsSize)
    {
        struct Row
        {
            const char* m_name;
            vireo_int16 m_cType;
            Bytes m_value;
            Column m_column;
            const char* m_result;
            // Serves twice: as the converted length expected and as the number of bytes that Run
            // fills and copies.
            vireo_uint32 m_size;
            // Also decides whether Run lays down the sentinel at all. Rows with false check only
            // the result and the length, even when their value is refused.
            bool m_untouched; // the sentinel survives
        };
        // Seven digits with two after the point leave five before it: "12345.67" just fits, while
        // "123456.7" has six whole digits and is refused although it also has seven in total.
        const Column NUMERIC_7_2 = {SQL_NUMERIC, 7, 2, 0};
        const Column DECIMAL_4 = {SQL_DECIMAL, 4, 0, 0};
        // Holds -99 to 99, so -5 fits and -128 is one digit too wide.
        const Column NUMERIC_2 = {SQL_NUMERIC, 2, 0, 0};
        const Column INTEGER = {SQL_INTEGER, 0, 0, 0};
        const Column BIGINT = {SQL_BIGINT, 0, 0, 0};
        const Column REAL = {SQL_REAL, 0, 0, 0};
        const Column DOUBLE = {SQL_DOUBLE, 0, 0, 0};
        const Column DATE = {SQL_TYPE_DATE, 0, 0, 0};
        const Column TIME = {SQL_TYPE_TIME, 0, 0, 0};
        const Column TIMESTAMP = {SQL_TYPE_TIMESTAMP, 3, 0, 0};
        const Column GUID = {SQL_GUID, 0, 0, 0};
        const Column DAY_2 = {SQL_INTERVAL_DAY, 0, 0, 2};
        const Column HOUR_2 = {SQL_INTERVAL_HOUR, 0, 0, 2};
        // The 6 is for the fraction and the 2 for the seconds themselves, so 12 is accepted and
        // 123 overflows.
        const Column SECOND_2 = {SQL_INTERVAL_SECOND, 6, 0, 2};
        const Column DAY_TO_SECOND = {SQL_INTERVAL_DAY_TO_SECOND, 6, 0, 2};
        // Many rows sit on a limit. INTEGER ends at 2147483647, so 2147483648 is the first
        // refused, and -2147483649 is the first below the other end. The suffix tells the
        // direction for these: /0 above the range, /1 below it. UINT32_MAX has the bits of -1,
        // which would fit INTEGER if the source were read as signed, so its refusal shows that the
        // C type's sign is respected. 2024 is a leap year, which makes "2024-02-29" a real date.
        const Row rows[] = {
            // Text.
            {"text into NUMERIC(7,2)", SQL_C_CHAR, BytesOf("12345.67"), NUMERIC_7_2, "none", 68, false},
            {"too wide a text for NUMERIC(7,2)", SQL_C_CHAR, BytesOf("123456.7"), NUMERIC_7_2, "NumericValOutOfRange/0", 68, false},
            {"text into INTEGER", SQL_C_CHAR, BytesOf("-42"), INTEGER, "none", 4, false},
            {"text beyond INTEGER", SQL_C_CHAR, BytesOf("2147483648"), INTEGER, "NumericValOutOfRange/0", 4, false},
            {"text into BIGINT", SQL_C_CHAR, BytesOf("9223372036854775807"), BIGINT, "none", 8, false},
            {"no number for REAL", SQL_C_CHAR, BytesOf("abc"), REAL, "InvalidCharValForCast", 4, false},
            {"text into DOUBLE", SQL_C_CHAR, BytesOf("1e3"), DOUBLE, "none", 8, false},
            {"text into DATE", SQL_C_CHAR, BytesOf("2024-02-29"), DATE, "none", 6, false},
            {"no date", SQL_C_CHAR, BytesOf("2024-02-xx"), DATE, "InvalidCharValForCast", 6, false},
            {"text into TIME", SQL_C_CHAR, BytesOf("13:45:59"), TIME, "none", 12, false},
            {"text into TIMESTAMP", SQL_C_CHAR, BytesOf("2024-02-29 01:02:03.5"), TIMESTAMP, "none", 16, false},
            {"text into GUID", SQL_C_CHAR, BytesOf("12345678-9ABC-DEF0-0123-456789ABCDEF"), GUID, "none", 20, false},
            {"no GUID", SQL_C_CHAR, BytesOf("zz"), GUID, "NumericValOutOfRange/2", 20, false},
            {"text into INTERVAL DAY(2)", SQL_C_CHAR, BytesOf("12"), DAY_2, "none", 8, false},
            {"text beyond INTERVAL DAY(2)", SQL_C_CHAR, BytesOf("123"), DAY_2, "IntervalFieldOverflow/0", 8, false},
            {"text into DAY TO SECOND", SQL_C_CHAR, BytesOf("1 02:03:04"), DAY_TO_SECOND, "none", 24, false},
            {"no DAY TO SECOND", SQL_C_CHAR, BytesOf("x"), DAY_TO_SECOND, "InvalidCharValForCast", 24, false},
            // Bit: nothing to refuse.
            {"bit into NUMERIC", SQL_C_BIT, {1}, NUMERIC_2, "none", 68, false},
            {"bit into INTEGER", SQL_C_BIT, {1}, INTEGER, "none", 4, false},
            {"bit into DOUBLE", SQL_C_BIT, {0}, DOUBLE, "none", 8, false},
            {"bit into INTERVAL SECOND", SQL_C_BIT, {1}, SECOND_2, "none", 12, false},
            // 8 and 16 bits.
            {"-128 into NUMERIC(2): written and reported", SQL_C_STINYINT, BytesOfValue<int8_t>(-128), NUMERIC_2,
             "NumericValOutOfRange/2", 68, false},
            {"-5 into NUMERIC(2)", SQL_C_STINYINT, BytesOfValue<int8_t>(-5), NUMERIC_2, "none", 68, false},
            {"255 beyond INTERVAL HOUR(2)", SQL_C_UTINYINT, BytesOfValue<uint8_t>(255), HOUR_2,
             "IntervalFieldOverflow/0", 8, false},
            {"65535 into DECIMAL(4)", SQL_C_USHORT, BytesOfValue<uint16_t>(65535), DECIMAL_4, "NumericValOutOfRange/2",
             68, false},
            {"-1 into BIGINT", SQL_C_SSHORT, BytesOfValue<int16_t>(-1), BIGINT, "none", 8, false},
            {"123 beyond INTERVAL SECOND(2)", SQL_C_SSHORT, BytesOfValue<int16_t>(123), SECOND_2,
             "IntervalFieldOverflow/0", 12, false},
            {"12 into INTERVAL SECOND(2)", SQL_C_SSHORT, BytesOfValue<int16_t>(12), SECOND_2, "none", 12, false},
            // 32 bits.
            {"the smallest SLONG into INTEGER", SQL_C_SLONG, BytesOfValue<int32_t>(INT32_MIN), INTEGER, "none", 4,
             false},
            {"the largest ULONG beyond INTEGER", SQL_C_ULONG, BytesOfValue<uint32_t>(UINT32_MAX), INTEGER,
             "NumericValOutOfRange/0", 4, true},
            {"123 beyond INTERVAL DAY(2)", SQL_C_SLONG, BytesOfValue<int32_t>(123), DAY_2, "IntervalFieldOverflow/0",
             8, false},
            {"SLONG into REAL", SQL_C_SLONG, BytesOfValue<int32_t>(7), REAL, "none", 4, false},
            // 64 bits.
            {"2^31 beyond INTEGER", SQL_C_SBIGINT, BytesOfValue<int64_t>(INT64_C(2147483648)), INTEGER,
             "NumericValOutOfRange/0", 4, true},
            {"-2^31 - 1 below INTEGER", SQL_C_SBIGINT, BytesOfValue<int64_t>(INT64_C(-2147483649)), INTEGER,
             "NumericValOutOfRange/1", 4, true},
            {"2^63 beyond BIGINT", SQL_C_UBIGINT, BytesOfValue<uint64_t>(UINT64_C(9223372036854775808)), BIGINT,
             "NumericValOutOfRange/0", 8, true},
            {"the smallest SBIGINT into BIGINT", SQL_C_SBIGINT, BytesOfValue<int64_t>(INT64_MIN), BIGINT, "none", 8,
             false},
            {"123456 into DECIMAL(4)", SQL_C_UBIGINT, BytesOfValue<uint64_t>(123456), DECIMAL_4,
             "NumericValOutOfRange/2", 68, false},
            {"123 beyond INTERVAL DAY(2) from 64 bits", SQL_C_SBIGINT, BytesOfValue<int64_t>(123), DAY_2,
             "IntervalFieldOverflow/0", 8, false},
            {"SBIGINT into DOUBLE", SQL_C_SBIGINT, BytesOfValue<int64_t>(-5), DOUBLE, "none", 8, false},
        };
        for (const Row& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            // The untouched flag is passed as in_sentinel. The scale is 0 throughout, so the
            // integers keep their plain value.
            const Converted converted =
                Run(row.m_cType, ENC_UTF8, 0, row.m_value, row.m_column, row.m_size, row.m_untouched);
            // One side is a std::string, so the texts are compared and not the addresses of the
            // literals.
            EXPECT_EQ(row.m_result, converted.m_result);
            EXPECT_EQ(row.m_size, converted.m_convertedLength);
            if (row.m_untouched)
            {
                // The whole buffer must still be sentinel; one changed byte would mean that the
                // converter stored something before it refused the value.
                EXPECT_EQ(Bytes(row.m_size, SENTINEL), converted.m_value);
            }
        }
    }

    // A refused negative value into an unsigned column leaves it as it was.
    TEST_F(CToSqlTextAndIntegerMembersTest, ANegativeValueIsRefusedByTheUnsignedColumns)
    {
        struct Row
        {
            const char* m_name;
            vireo_int16 m_cType;
            Bytes m_value;
            vireo_int16 m_sqlType;
            vireo_uint32 m_size;
        };
        // In two's complement -1 has every bit set. Copied as it stands into four unsigned bytes
        // it would become 4294967295, a valid value, so each converter has to look at the sign and
        // not only at the width. The rows cover sources narrower than, as wide as and wider than
        // their column.
        const Row rows[] = {
            {"SSHORT -1 into UINTEGER", SQL_C_SSHORT, BytesOfValue<int16_t>(-1), SQL_INTEGER, 4},
            {"SLONG -1 into UBIGINT", SQL_C_SLONG, BytesOfValue<int32_t>(-1), SQL_BIGINT, 8},
            {"SBIGINT -1 into UBIGINT", SQL_C_SBIGINT, BytesOfValue<int64_t>(-1), SQL_BIGINT, 8},
            {"SBIGINT -1 into UINTEGER", SQL_C_SBIGINT, BytesOfValue<int64_t>(-1), SQL_INTEGER, 4},
            {"STINYINT -1 into UINTEGER", SQL_C_STINYINT, BytesOfValue<int8_t>(-1), SQL_INTEGER, 4},
        };
        for (const Row& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            // Eight bytes are room enough for the widest source in the table, the SBIGINT; the
            // actual length is set for each row below.
            std::unique_ptr<SqlCData> source = Source({row.m_cType, 0, 0, ENC_UTF8}, 8);
            // SQL_INTEGER and SQL_BIGINT name signed and unsigned columns alike; the true makes
            // this one unsigned. The fixture's list owns the metadata, so it outlives the target
            // built on it.
            m_metadata.emplace_back(m_factory.CreateNewSqlTypeMetadata(row.m_sqlType, true, ZUZ_BUFFER_OWNED));
            AutoPtr<SqlData> target = m_dataFactory.CreateNewSqlData(*m_metadata.back());
            std::memset(target->GetBuffer(), SENTINEL, row.m_size);
            AutoPtr<ICToSqlConverter> converter =
                m_converters.CreateNewCToSqlConverter(*source, *target, &m_listener);
            // The rows are const, so the source gets a copy of its own that lives until the end of
            // the iteration.
            Bytes value = row.m_value;
            source->SetBuffer(value.data());
            source->SetLength(static_cast<vireo_signed_native>(value.size()));
            std::unique_ptr<ConversionResult> result(converter->Convert(*source, *target));
            // A missing result must stop the test here, because the next line dereferences it. The
            // remaining rows are then not run.
            ASSERT_NE(nullptr, result.get());
            EXPECT_EQ("NumericValOutOfRange/1", Describe(*result));
            // The converted length is set even though the value was refused and the buffer left
            // alone.
            EXPECT_EQ(row.m_size, target->GetConvertedLength());
            const unsigned char* bytes = static_cast<const unsigned char*>(target->GetBuffer());
            EXPECT_EQ(Bytes(row.m_size, SENTINEL), Bytes(bytes, bytes + row.m_size));
        }
    }

    // Wide text reads as narrow text does: the same values, the same
    // refusals, byte for byte.
    TEST_F(CToSqlTextAndIntegerMembersTest, WideTextGivesTheTargetsOfNarrowText)
    {
        struct Row
        {
            Column m_column;
            vireo_uint32 m_size;
            // Accepted values are compared only this far, since the bytes behind it carry no value
            // and may differ between two targets. For the GUID that is 17 of 20 bytes. It must not
            // exceed m_size, or the ranges built below would run past the copied bytes.
            vireo_uint32 m_valueBytes; // the record's bytes before its padding
            const char* m_valid;
            const char* m_invalid;
        };
        // The invalid texts fail in different ways: a stray letter, a day that February lacks, an
        // hour past 23, a GUID that stops early, and letters in the seconds field of an interval.
        const Row rows[] = {
            {{SQL_NUMERIC, 7, 2, 0}, 68, 68, "-12345.6", "12x"},
            {{SQL_TYPE_DATE, 0, 0, 0}, 6, 6, "2024-02-29", "2024-02-30"},
            {{SQL_TYPE_TIMESTAMP, 6, 0, 0}, 16, 16, "2024-02-29 23:59:59.123456", "2024-02-29 24:00:00"},
            {{SQL_GUID, 0, 0, 0}, 20, 17, "{12345678-9ABC-DEF0-0123-456789ABCDEF}", "12345678-9ABC-DEF0-0123"},
            {{SQL_INTERVAL_DAY_TO_SECOND, 6, 0, 2}, 24, 21, "-1 02:03:04.5", "1 02:03:xx"},
        };
        for (const Row& row : rows)
        {
            for (const char* text : {row.m_valid, row.m_invalid})
            {
                SCOPED_TRACE(std::string(text) + " into " + std::to_string(row.m_column.m_type));
                const Converted narrow = Run(SQL_C_CHAR, ENC_UTF8, 0, BytesOf(text), row.m_column, row.m_size, false);
                // This compares pointers, which works because text is copied from one of the two
                // row fields. It pins the narrow outcome first: without it, a valid text refused
                // in both widths would count as agreement.
                EXPECT_EQ(text == row.m_valid, "none" == narrow.m_result) << narrow.m_result;
                for (EncodingType encoding : {ENC_UTF16_LE, ENC_UTF32_LE})
                {
                    SCOPED_TRACE(encoding);
                    // The same characters take two or four bytes each: "12x" becomes 6 bytes in
                    // UTF-16 and 12 in UTF-32. The source length that Run sets is therefore in
                    // bytes.
                    const Bytes wide = EncodedText(text, encoding);
                    const Converted converted =
                        Run(SQL_C_WCHAR, encoding, 0, wide, row.m_column, row.m_size, false);
                    EXPECT_EQ(narrow.m_result, converted.m_result);
                    EXPECT_EQ(narrow.m_convertedLength, converted.m_convertedLength);
                    // After a refusal the buffers have no defined content to compare, because
                    // these runs lay no sentinel.
                    if ("none" == narrow.m_result)
                    {
                        EXPECT_EQ(Bytes(narrow.m_value.begin(), narrow.m_value.begin() + row.m_valueBytes),
                                  Bytes(converted.m_value.begin(), converted.m_value.begin() + row.m_valueBytes));
                    }
                }
            }
        }
    }

    // A variable-length value that records each size it is given.
    class RecordingBytes : public SqlVarLengthOwnedType
    {
    public:
        explicit RecordingBytes(const SqlTypeMetadata& in_metadata) : SqlVarLengthOwnedType(in_metadata) {}

        // The converter reaches this through the virtual call. The size must be passed on to the
        // base class, or the target would never get its room.
        void SetLength(vireo_uint32 in_length) override
        {
            m_sizes.push_back(in_length);
            SqlVarLengthOwnedType::SetLength(in_length);
        }

        // Sizes in the order of the calls. The test empties the list before each value, so that
        // one value's calls don't mix with the next.
        std::vector<vireo_uint32> m_sizes;
    };

    // Hexadecimal wide text sizes each value by its own pairs of digits,
    // capped by the column, and cuts the target to the bytes decoded.
    TEST_F(CToSqlTextAndIntegerMembersTest, HexadecimalWideTextSizesEachValueItself)
    {
        // The cast comes before the shift because shifting a 32-bit int by 32 places is undefined.
        const vireo_uint64 FOUR_GIB = static_cast<vireo_uint64>(1) << 32;
        struct Row
        {
            const char* m_name;
            EncodingType m_encoding;
            vireo_uint64 m_columnSize;
            std::vector<std::string> m_texts; // one converter, value after value
            // This list and the two below run parallel to m_texts and need one entry for each
            // text, as they are read by the same index.
            std::vector<std::string> m_results;
            // The first call gives the room and a second one follows only if fewer bytes were
            // decoded. "0x41" has four characters, so room for 2, then a cut to 1 because the
            // prefix yields no byte.
            std::vector<std::vector<vireo_uint32>> m_sizes; // SetLength calls per value
            std::vector<Bytes> m_values;
        };
        // A column size of 0 sets no cap: "414243" gets its full 3 bytes. With a column of 1,
        // "4142" asks for 2, is capped at 1 and is refused. The last row grows from 2 to 3 and
        // shrinks to 1, so a room carried over from an earlier value would show in the recorded
        // sizes.
        const Row rows[] = {
            // Refused, never cut; the room is the column's byte.
            {"more pairs than the column", ENC_UTF32_LE, 1, {"4142"}, {"StrRightTruncErr"}, {{1}}, {{}}},
            {"a prefix counts in the room, not in the bytes", ENC_UTF16_LE, 0, {"0x41"}, {"none"}, {{2, 1}}, {{0x41}}},
            {"a column of 2^32 caps nothing", ENC_UTF16_LE, FOUR_GIB, {"414243"}, {"none"}, {{3}}, {{0x41, 0x42, 0x43}}},
            {"each value its own room", ENC_UTF16_LE, 0, {"4142", "414243", "41"}, {"none", "none", "none"},
             {{2}, {3}, {1}}, {{0x41, 0x42}, {0x41, 0x42, 0x43}, {0x41}}},
        };
        for (const Row& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            std::unique_ptr<SqlCData> source = Source({SQL_C_WCHAR, 0, 0, row.m_encoding}, 64);
            m_metadata.push_back(Create(SQL_VARBINARY));
            // The column's size must be set before the target and the converter are built from
            // this metadata.
            m_metadata.back()->SetLength(row.m_columnSize);
            RecordingBytes target(*m_metadata.back());
            // Built once for each row and used for all its texts, which is what lets the test see
            // state left over between values.
            AutoPtr<ICToSqlConverter> converter = m_converters.CreateNewCToSqlConverter(*source, target, &m_listener);
            for (size_t i = 0; i < row.m_texts.size(); ++i)
            {
                SCOPED_TRACE(row.m_texts[i]);
                Bytes wide = EncodedText(row.m_texts[i], row.m_encoding);
                source->SetBuffer(wide.data());
                source->SetLength(static_cast<vireo_signed_native>(wide.size()));
                target.m_sizes.clear();
                std::unique_ptr<ConversionResult> result(converter->Convert(*source, target));
                const std::string described = result ? Describe(*result) : std::string("none");
                EXPECT_EQ(row.m_results[i], described);
                EXPECT_EQ(row.m_sizes[i], target.m_sizes);
                // The bytes are read only where success is expected; a refused text has just an
                // empty placeholder in m_values.
                if ("none" == row.m_results[i])
                {
                    const unsigned char* bytes = static_cast<const unsigned char*>(target.GetBuffer());
                    EXPECT_EQ(row.m_values[i], Bytes(bytes, bytes + target.GetConvertedLength()));
                    // The target's own length must equal the decoded bytes too, and not the larger
                    // room it was first given.
                    EXPECT_EQ(row.m_values[i].size(), target.GetLength());
                }
            }
        }
    }
}
}
