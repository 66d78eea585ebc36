// Fixed-size parameters written as text: the room each converter gives its
// target is the column's size capped at the longest text of the source, and
// that text must always fit it whole: with the application's scale, with a
// year's minus sign, with no column size at all and with one beyond 32 bits.
// The conversion flags are read once, when a converter is built.

#include <sql.h>
#include <sqlext.h>

#include <cstring>
#include <string>

#include "CToSqlIntervalTestSupport.h"

namespace CToSqlIntervalTest
{
namespace
{
    // Copies every byte of the object, padding included, so structures should be zeroed before
    // they are filled. The integer cases name T because their literals are ints and would
    // otherwise give four bytes.
    template <typename T>
    Bytes ImageOf(const T& in_value)
    {
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&in_value);
        return Bytes(bytes, bytes + sizeof(in_value));
    }

    // A sign of 1 is positive and the table's 2 reads as negative. The structure's own precision
    // and scale stay 0; the cases give them through the C side instead, so 12345 at scale 2 is
    // 123.45.
    SQL_NUMERIC_STRUCT Numeric(SQLCHAR in_sign, vireo_uint32 in_magnitude)
    {
        SQL_NUMERIC_STRUCT value;
        std::memset(&value, 0, sizeof(value));
        value.sign = in_sign;
        for (int i = 0; i < 4; ++i)
        {
            // The magnitude is stored lowest byte first whatever the machine's order: 12345 is
            // 0x3039, so val[0] is 0x39 and val[1] is 0x30. The other twelve bytes keep their
            // zeros.
            value.val[i] = static_cast<SQLCHAR>(in_magnitude >> (8 * i));
        }
        return value;
    }

    // The day and the time are fixed at the 15th, 13:05:09. The fraction counts billionths of a
    // second, so 123456000 prints as .123456 at precision 6. The month isn't checked here, which
    // lets a test pass 13.
    SQL_TIMESTAMP_STRUCT Stamp(SQLSMALLINT in_year, SQLUSMALLINT in_month, SQLUINTEGER in_fraction)
    {
        SQL_TIMESTAMP_STRUCT value;
        std::memset(&value, 0, sizeof(value));
        value.year = in_year;
        value.month = in_month;
        value.day = 15;
        value.hour = 13;
        value.minute = 5;
        value.second = 9;
        value.fraction = in_fraction;
        return value;
    }

    // Answers as it is told and counts the questions, in the interface's
    // order.
    class CountingFlags : public IConversionFlagsSource
    {
    public:
        bool ShouldNumericToStringKeepLeadingZero() override { return Ask(0, m_keepLeadingZero); }
        bool ShouldNumericToStringTruncateZero() override { return Ask(1, m_truncateZero); }
        bool IsPaddingIntervalLeadingField() override { return Ask(2, m_pad); }
        bool IsKeepTimestampZeroFraction() override { return Ask(3, m_keepTimestampZero); }
        // The answer has no field to set, because the last test expects this question never to be
        // asked.
        bool IsKeepTimeZeroFraction() override { return Ask(4, true); }

        bool m_keepLeadingZero = false;
        bool m_truncateZero = false;
        bool m_pad = false;
        bool m_keepTimestampZero = false;
        // Indexed by the question numbers above and zeroed for each new object, so a test can
        // compare counts before and after a step.
        int m_asked[5] = {};

    private:
        bool Ask(int in_question, bool in_answer)
        {
            ++m_asked[in_question];
            return in_answer;
        }
    };

    class CToSqlTextCapTest : public CToSqlParameterTest
    {
    };

    // Its low 32 bits are 5. A converter that cut the size to 32 bits would see a column of five
    // characters, too short for "-2147483648".
    const vireo_uint64 BEYOND_32_BITS = (1ull << 32) + 5;

    TEST_F(CToSqlTextCapTest, TheRoomHoldsTheLongestTextOfTheSource)
    {
        SQLGUID guid;
        guid.Data1 = 0x12345678;
        guid.Data2 = 0x9ABC;
        guid.Data3 = 0xDEF0;
        // These eight bytes already stand in the order of the text, "0123-456789ABCDEF", while the
        // three fields before them are numbers in the machine's order.
        const unsigned char data4[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
        std::memcpy(guid.Data4, data4, sizeof(data4));
        SQL_DATE_STRUCT date = {-44, 3, 15};
        // The 61 is deliberate: a seconds field may pass 59, and the text must show it as it is.
        SQL_TIME_STRUCT time = {23, 59, 61};
        const std::string guidText = "12345678-9ABC-DEF0-0123-456789ABCDEF";
        const std::string negativeStamp = "-0044-03-15 13:05:09.123456";
        const SQL_TIMESTAMP_STRUCT stamp = Stamp(-44, 3, 123456000);
        struct Case
        {
            const char* m_name;
            CSide m_c;
            Bytes m_value;
            // Counted in characters, with 0 for no size given. "655.35" fills a column of 6 in the
            // wide encodings as well, where it takes 12 or 24 bytes.
            vireo_uint64 m_columnSize;
            bool m_keepLeadingZero;
            std::string m_result;
            std::string m_text; // the text written when accepted
        };
        // The scale changes how long a text gets. -32768 has six characters, becomes "-327.68"
        // with seven at scale 2 and "-3276800" with eight at scale -2, while -5 at scale 5 grows
        // from two to eight. The timestamp needs 1 for the sign, 19 up to the seconds, 1 for the
        // point and 6 for the fraction: 27 fits and 26 is refused. A NUMERIC in 2 characters has
        // no room for the whole digits 123.
        const Case cases[] = {
            // The 8- and 16-bit sources count their scale.
            {"SSHORT -32768 at scale 2", {SQL_C_SSHORT, 0, 0, ENC_UTF8, 2},
             ImageOf<vireo_int16>(-32768), 10, false, "none", "-327.68"},
            {"SSHORT -32768 at scale -2", {SQL_C_SSHORT, 0, 0, ENC_UTF8, -2},
             ImageOf<vireo_int16>(-32768), 10, false, "none", "-3276800"},
            {"UTINYINT 255 at scale 3", {SQL_C_UTINYINT, 0, 0, ENC_UTF8, 3},
             ImageOf<vireo_uint8>(255), 10, false, "none", ".255"},
            {"UTINYINT 255 at scale 3, leading zero kept", {SQL_C_UTINYINT, 0, 0, ENC_UTF8, 3},
             ImageOf<vireo_uint8>(255), 10, true, "none", "0.255"},
            {"STINYINT -5 at scale 5, leading zero kept", {SQL_C_STINYINT, 0, 0, ENC_UTF8, 5},
             ImageOf<vireo_int8>(-5), 10, true, "none", "-0.00005"},
            {"USHORT at scale 2 into exactly its text", {SQL_C_USHORT, 0, 0, ENC_UTF8, 2},
             ImageOf<vireo_uint16>(65535), 6, false, "none", "655.35"},
            {"SLONG ignores the scale", {SQL_C_SLONG, 0, 0, ENC_UTF8, 2},
             ImageOf<vireo_int32>(INT32_MIN), 11, false, "none", "-2147483648"},
            {"SLONG one character short", {SQL_C_SLONG, 0, 0, ENC_UTF8},
             ImageOf<vireo_int32>(INT32_MIN), 10, false, "NumericValOutOfRange/2", ""},
            {"NUMERIC 123.45", {SQL_C_NUMERIC, 5, 0, ENC_UTF8, 2}, ImageOf(Numeric(1, 12345)), 10,
             false, "none", "123.45"},
            {"NUMERIC without room for its whole digits", {SQL_C_NUMERIC, 5, 0, ENC_UTF8, 2},
             ImageOf(Numeric(1, 12345)), 2, false, "NumericValOutOfRange/2", ""},
            // A timestamp's room counts a year's minus sign.
            {"negative year at precision 6 into 27", {SQL_C_TYPE_TIMESTAMP, 6, 0, ENC_UTF8},
             ImageOf(stamp), 27, false, "none", negativeStamp},
            {"negative year at precision 6 into 26", {SQL_C_TYPE_TIMESTAMP, 6, 0, ENC_UTF8},
             ImageOf(stamp), 26, false, "StrRightTruncErr", ""},
            // Without a column size every source gets its whole text.
            {"SSHORT, no column size", {SQL_C_SSHORT, 0, 0, ENC_UTF8, 2},
             ImageOf<vireo_int16>(-32768), 0, false, "none", "-327.68"},
            {"SBIGINT, no column size", {SQL_C_SBIGINT, 0, 0, ENC_UTF8},
             ImageOf<vireo_int64>(INT64_MIN), 0, false, "none", "-9223372036854775808"},
            {"NUMERIC, no column size", {SQL_C_NUMERIC, 5, 0, ENC_UTF8, 2},
             ImageOf(Numeric(2, 12345)), 0, false, "none", "-123.45"},
            {"FLOAT, no column size", {SQL_C_FLOAT, 0, 0, ENC_UTF8}, ImageOf(0.5f), 0, false,
             "none", "0.5"},
            {"DOUBLE, no column size", {SQL_C_DOUBLE, 0, 0, ENC_UTF8}, ImageOf(-1e20), 0, false,
             "none", "-1e+020"},
            {"DATE, no column size", {SQL_C_TYPE_DATE, 0, 0, ENC_UTF8}, ImageOf(date), 0, false,
             "none", "-0044-03-15"},
            {"TIME, no column size", {SQL_C_TYPE_TIME, 0, 0, ENC_UTF8}, ImageOf(time), 0, false,
             "none", "23:59:61"},
            {"TIMESTAMP, no column size", {SQL_C_TYPE_TIMESTAMP, 6, 0, ENC_UTF8}, ImageOf(stamp),
             0, false, "none", negativeStamp},
            {"GUID, no column size", {SQL_C_GUID, 0, 0, ENC_UTF8}, ImageOf(guid), 0, false, "none",
             guidText},
            {"YEAR TO MONTH, no column size", {SQL_C_INTERVAL_YEAR_TO_MONTH, 0, 9, ENC_UTF8},
             YearMonth(SQL_IS_YEAR_TO_MONTH, NEG, 999999999, 11), 0, false, "none", "-999999999-11"},
            {"BIT, no column size", {SQL_C_BIT, 0, 0, ENC_UTF8}, {2}, 0, false, "none", "1"},
            // A size beyond 32 bits is a large column, not its low bits.
            {"SLONG into 2^32 + 5", {SQL_C_SLONG, 0, 0, ENC_UTF8}, ImageOf<vireo_int32>(INT32_MIN),
             BEYOND_32_BITS, false, "none", "-2147483648"},
            {"GUID into 2^32 + 5", {SQL_C_GUID, 0, 0, ENC_UTF8}, ImageOf(guid), BEYOND_32_BITS,
             false, "none", guidText},
            {"TIMESTAMP into 2^32 + 5", {SQL_C_TYPE_TIMESTAMP, 6, 0, ENC_UTF8}, ImageOf(stamp),
             BEYOND_32_BITS, false, "none", negativeStamp},
            {"MONTH into 2^32 + 5", {SQL_C_INTERVAL_MONTH, 0, 2, ENC_UTF8},
             YearMonth(SQL_IS_MONTH, NEG, 0, 5), BEYOND_32_BITS, false, "none", "-5"},
        };
        for (const Case& c : cases)
        {
            for (EncodingType encoding : {ENC_UTF8, ENC_UTF16_LE, ENC_UTF32_BE})
            {
                // The narrow column, and the wide one in each encoding.
                for (const vireo_int16 sqlType : {SQL_VARCHAR, SQL_WVARCHAR})
                {
                    // The narrow column is tried with UTF-8 alone, so each case runs four times:
                    // once as VARCHAR and three times as WVARCHAR.
                    if ((SQL_VARCHAR == sqlType) && (ENC_UTF8 != encoding))
                    {
                        continue;
                    }
                    SCOPED_TRACE(std::string(c.m_name) + ", SQL type " + std::to_string(sqlType) +
                                 " in encoding " + std::to_string(encoding));
                    // A new object for each run, so no setting is carried from one case to the
                    // next.
                    CountingFlags flags;
                    flags.m_keepLeadingZero = c.m_keepLeadingZero;
                    const ParameterOutcome outcome =
                        Convert(c.m_c, {sqlType, 0, 0, 0, c.m_columnSize, encoding}, &c.m_value,
                                &flags);
                    // The wide text of a timestamp that does not fit is a
                    // range error, as for dates and times.
                    const bool wideStamp = (SQL_WVARCHAR == sqlType) &&
                                           (SQL_C_TYPE_TIMESTAMP == c.m_c.m_type) &&
                                           ("StrRightTruncErr" == c.m_result);
                    EXPECT_EQ(wideStamp ? "NumericValOutOfRange/2" : c.m_result, outcome.m_result);
                    if ("none" == c.m_result)
                    {
                        EXPECT_EQ(EncodedText(c.m_text, encoding), outcome.m_value);
                        // Both lengths are in bytes. Eleven characters in UTF-32 must give 44,
                        // with no terminator counted.
                        EXPECT_EQ(outcome.m_value.size(), outcome.m_convertedLength);
                    }
                }
            }
        }
    }

    // The room is settled when the converter is built: a refused value shows
    // it as its length.
    TEST_F(CToSqlTextCapTest, TheRoomIsTheColumnCappedAtTheLongestText)
    {
        struct Case
        {
            const char* m_name;
            CSide m_c;
            Bytes m_value;
            vireo_int16 m_sqlType;
            vireo_uint64 m_columnSize;
            EncodingType m_encoding;
            // In bytes of the column's encoding, whereas the column size above is in characters.
            vireo_uint32 m_room; // bytes
        };
        // Hour 24 here and month 13 below make the values themselves invalid. The conversion stops
        // before any text sets a shorter length, so the room stays visible.
        SQL_TIME_STRUCT badTime = {24, 0, 0};
        const Bytes badStamp = ImageOf(Stamp(2020, 13, 0));
        // A timestamp's longest text is 1 + 19 + 1 + precision characters: 24 at precision 3, 30
        // at 9, and 21 at 0, where the point's place still counts. In UTF-16, precision 6 gives 27
        // characters and so 54 bytes. A time has 8 characters, which is 32 bytes in UTF-32, but a
        // column of 5 caps it at 5.
        const Case cases[] = {
            {"timestamp precision 3 into 30", {SQL_C_TYPE_TIMESTAMP, 3, 0, ENC_UTF8}, badStamp,
             SQL_CHAR, 30, ENC_UTF8, 24},
            {"timestamp precision 0 into 30", {SQL_C_TYPE_TIMESTAMP, 0, 0, ENC_UTF8}, badStamp,
             SQL_CHAR, 30, ENC_UTF8, 21},
            {"timestamp precision 9, no column size", {SQL_C_TYPE_TIMESTAMP, 9, 0, ENC_UTF8},
             badStamp, SQL_VARCHAR, 0, ENC_UTF8, 30},
            {"timestamp precision 6 in UTF-16", {SQL_C_TYPE_TIMESTAMP, 6, 0, ENC_UTF8}, badStamp,
             SQL_WVARCHAR, 100, ENC_UTF16_LE, 54},
            {"time in UTF-32, column 2^32 + 5", {SQL_C_TYPE_TIME, 0, 0, ENC_UTF8}, ImageOf(badTime),
             SQL_WCHAR, BEYOND_32_BITS, ENC_UTF32_BE, 32},
            {"time below its text", {SQL_C_TYPE_TIME, 0, 0, ENC_UTF8}, ImageOf(badTime), SQL_CHAR,
             5, ENC_UTF8, 5},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            const ParameterOutcome outcome =
                Convert(c.m_c, {c.m_sqlType, 0, 0, 0, c.m_columnSize, c.m_encoding}, &c.m_value);
            EXPECT_EQ("DatetimeFieldOverflow", outcome.m_result);
            EXPECT_EQ(c.m_room, outcome.m_length);
            EXPECT_EQ(c.m_room, outcome.m_convertedLength);
        }
    }

    // The steps build on each other through the fixture: first no flags source, then one on the
    // metadata's factory, then one on the converter factory as well. Neither is taken away again,
    // so changing the order would change what the earlier checks see.
    TEST_F(CToSqlTextCapTest, FlagsAreReadOnceWhenTheConverterIsBuilt)
    {
        const Bytes fiveHundredths = ImageOf(Numeric(1, 5));
        const Bytes zero = ImageOf(Numeric(1, 0));
        const CSide scaled = {SQL_C_NUMERIC, 5, 0, ENC_UTF8, 2};
        const SqlSide column = {SQL_VARCHAR, 0, 0, 0, 10, ENC_UTF8};

        // No flags source anywhere: every flag is off.
        EXPECT_EQ(BytesOf(".05"), Convert(scaled, column, &fiveHundredths).m_value);
        // At scale 2 a zero keeps both its decimals, and without the leading-zero flag nothing
        // stands before the point.
        EXPECT_EQ(BytesOf(".00"), Convert(scaled, column, &zero).m_value);

        // The metadata's source answers when the factory has none.
        CountingFlags metadataFlags;
        metadataFlags.m_keepLeadingZero = true;
        metadataFlags.m_truncateZero = true;
        // From here on the metadata created by this factory brings a flags source along, so the
        // checks that need none had to come first.
        m_factory.AssociateConversionFlagsSource(metadataFlags);
        EXPECT_EQ(BytesOf("0.05"), Convert(scaled, column, &fiveHundredths).m_value);
        // Cutting the zeros leaves "0", while "0.05" above has no trailing zero to lose.
        EXPECT_EQ(BytesOf("0"), Convert(scaled, column, &zero).m_value);

        // A converter keeps what it read, whatever the connection says later.
        CountingFlags flags;
        flags.m_keepLeadingZero = true;
        m_converters.AssociateConversionFlagsSource(flags);
        // Nineteen bytes is the size of the numeric structure: precision, scale and sign with one
        // byte each, and sixteen for the value.
        std::unique_ptr<SqlCData> source = Source(scaled, 19);
        AutoPtr<SqlData> target = Target(column);
        AutoPtr<ICToSqlConverter> converter =
            m_converters.CreateNewCToSqlConverter(*source, *target, &m_listener);
        // Taken after the converter is built and before it runs, so any later question would raise
        // the count.
        const int asked = flags.m_asked[0];
        flags.m_keepLeadingZero = false;
        Bytes input = fiveHundredths;
        source->SetBuffer(input.data());
        source->SetLength(static_cast<vireo_signed_native>(input.size()));
        // The result object is taken over only to be deleted; the text checked next tells whether
        // the conversion worked.
        std::unique_ptr<ConversionResult>(converter->Convert(*source, *target));
        EXPECT_EQ(BytesOf("0.05"), Bytes(static_cast<unsigned char*>(target->GetBuffer()),
                                         static_cast<unsigned char*>(target->GetBuffer()) +
                                             target->GetLength()));
        EXPECT_EQ(asked, flags.m_asked[0]);
        // A converter built now reads the changed flag. The metadata's source still says to keep
        // the zero, so ".05" also shows that the converter factory's own source takes precedence.
        EXPECT_EQ(BytesOf(".05"), Convert(scaled, column, &fiveHundredths).m_value);

        // Every text converter is built without asking for the time flag.
        for (int cType = ZUZ_C_CHAR; cType <= ZUZ_C_GUID; ++cType)
        {
            for (int sqlType = ZUZ_SQL_CHAR; sqlType <= ZUZ_SQL_WLONGVARCHAR; ++sqlType)
            {
                // Pairs without a converter give a null builder and are skipped.
                const CToSqlConverterBuilder builder = m_converters.GetCToSqlBuilder(
                    static_cast<ZUZType>(cType), static_cast<ZUZType>(sqlType));
                if (nullptr == builder)
                {
                    continue;
                }
                SCOPED_TRACE(std::to_string(cType) + " into " + std::to_string(sqlType));
                // The source is created as plain text and then relabelled with the loop's C type,
                // so one description serves for all types. Nothing is converted here; the builder
                // gets only the metadata.
                std::unique_ptr<SqlCData> any = Source({SQL_C_CHAR, 0, 2, ENC_UTF8}, 8);
                any->GetMetadata()->SetZUZType(static_cast<ZUZType>(cType));
                // Listed in the order of the ZUZ_SQL values, since the index below is the distance
                // from ZUZ_SQL_CHAR. Another order would pair a builder with the metadata of a
                // different type.
                const vireo_int16 odbcTypes[] = {SQL_CHAR,  SQL_VARCHAR,  SQL_LONGVARCHAR,
                                                 SQL_WCHAR, SQL_WVARCHAR, SQL_WLONGVARCHAR};
                // Called for its side effect: it leaves the column's metadata at the end of
                // m_metadata, where the next line picks it up. The target itself isn't needed.
                Target({odbcTypes[sqlType - ZUZ_SQL_CHAR], 0, 0, 0, 10, ENC_UTF16_LE});
                builder(*any->GetMetadata(), *m_metadata.back(), &flags);
            }
        }
        // Index 4 is the time flag. The counts span the whole test, so the conversions further up
        // are covered too, for both flag sources.
        EXPECT_EQ(0, flags.m_asked[4]);
        EXPECT_EQ(0, metadataFlags.m_asked[4]);
    }
}
}
