// Numeric parameters through the converter factory: the builders copy the
// application's scale, the column's length, precision and interval precision
// and the connection's numeric-text flags into the converter, which reports
// the last result to the caller.

#include <sql.h>
#include <sqlext.h>

#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EncodedTextTestSupport.h"
#include "MetadataTestHelpers.h"
#include "RecordingWarningListener.h"
#include "Support/AutoPtr.h"
#include "Support/ConversionResult.h"
#include "Support/ICToSqlConverter.h"
#include "Support/IConversionFlagsSource.h"
#include "Support/Platform.h"
#include "Support/SqlCData.h"
#include "Support/SqlCDataTypeUtilities.h"
#include "Support/SqlCTypeMetadataFactory.h"
#include "Support/SqlConverterFactory.h"
#include "Support/SqlDataFactory.h"
#include "Support/TypeConversionInfo.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CToSqlFunctor.h"
#include "Support/ZUZExactNumericType.h"

namespace
{
    using namespace Vireo::Support;

    // A fixed flags source for a test that needs the leading zero throughout. It overrides just
    // the one question, so the interface's own answer stands for truncating a zero.
    class KeepLeadingZeroFlags : public IConversionFlagsSource
    {
    public:
        bool ShouldNumericToStringKeepLeadingZero() override { return true; }
    };

    // The numeric-text flags a connection answers, changed per row.
    class NumericTextFlags : public IConversionFlagsSource
    {
    public:
        // Both answers are read from the fields at the time of the call, so a row's flags have to
        // be set before its converter is created.
        bool ShouldNumericToStringKeepLeadingZero() override { return m_keepLeadingZero; }
        bool ShouldNumericToStringTruncateZero() override { return m_truncateZero; }

        // These starting values match the DEFAULTS rows; the table test overwrites both fields
        // before each row.
        bool m_keepLeadingZero = false;
        bool m_truncateZero = true;
    };

    // A character value whose buffer runs on past any capacity the converter
    // gives it, filled with a marker, so that a byte written past the
    // capacity shows.
    class GuardedText : public SqlData
    {
    public:
        // Encoded digits, signs and points consist of ASCII bytes and zero bytes, and 0xA5 is
        // neither, so one of them written past the capacity cannot pass for the guard.
        static constexpr unsigned char GUARD = 0xA5;

        // The base is handed the metadata's address, so the column is declared before the value
        // and outlives it.
        explicit GuardedText(const SqlTypeMetadata& in_metadata) : SqlData(&in_metadata, 0)
        {
            std::memset(m_bytes, GUARD, sizeof(m_bytes));
        }

        // The array is part of the object, so the address stays the same whatever lengths are set
        // and setting a length allocates nothing.
        void* GetBuffer() override { return m_bytes; }

        // The first length set is the capacity; the converter may shrink it.
        void SetLength(vireo_uint32 in_length) override
        {
            // Zero stands for "not set yet". With SetLength(6) and then SetLength(3) the capacity
            // stays 6 and the length becomes 3, so the guard check still starts at byte 6. A first
            // length of 0 would leave the capacity open for the next call.
            if (0 == m_capacity)
            {
                m_capacity = in_length;
            }
            m_length = in_length;
        }

        // Looks at the bytes from the capacity to the end of the array. Bytes inside the capacity
        // are not checked, since a refused conversion may have written there.
        bool IsGuardIntact() const
        {
            for (vireo_uint32 i = m_capacity; i < sizeof(m_bytes); ++i)
            {
                if (GUARD != m_bytes[i])
                {
                    return false;
                }
            }
            // With a capacity of 512 or more the loop has nothing to look at, so the answer is
            // false rather than a success that proves nothing.
            return m_capacity < sizeof(m_bytes);
        }

        // Copies as many bytes as the value reports as converted, so guard bytes left between the
        // text and the capacity stay out of the comparison.
        std::vector<unsigned char> Bytes() const
        {
            return std::vector<unsigned char>(m_bytes, m_bytes + GetConvertedLength());
        }

    private:
        // The largest column in the table test is ten UTF-16 characters, twenty bytes, which
        // leaves most of the array as guard.
        unsigned char m_bytes[512];
        vireo_uint32 m_capacity = 0;
    };

    // Joins the factories into a working converter factory. Create and m_utilities are inherited;
    // the members below add the C side, the SQL values and the converters.
    class CToSqlNumericConverterTest : public TypedDataTestHelpers::MetadataFactoryTest
    {
    protected:
        CToSqlNumericConverterTest() :
            m_cFactory(&m_cUtilities),
            m_info(&m_cUtilities, &m_utilities, &m_converters)
        {
            // The conversion info takes the converter factory's address and the factory in turn
            // needs the info, so this second half of the link waits until both are constructed.
            m_converters.AssociateTypeConversionInfo(m_info);
        }

        // GoogleTest constructs the fixture before SetUp and destroys it after TearDown, so the
        // members exist outside the platform's lifetime, while values made inside a test body are
        // gone before it ends.
        void SetUp() override { Platform::InitializePlatform(); }
        void TearDown() override { Platform::UninitializePlatform(); }

        // One parameter value converted into a new SQL value of the column
        // type; the key of the returned result, or "" when none.
        struct Converted
        {
            std::string m_result;
            // Owned here so that a test can still read the buffer after the converter and the
            // source are gone.
            AutoPtr<SqlData> m_value;
        };

        // Runs the whole path for one value: describe the C source, create the SQL value, let the
        // factory pick a converter for the pair, convert. The length is passed apart from the
        // type, so a text can be given as its first character with the length of the whole text.
        // Column attributes and connection flags have to be in place before the call.
        template <typename T>
        Converted Convert(vireo_int16 in_cType, const T& in_source, vireo_int32 in_length,
                          SqlTypeMetadata& in_column, vireo_int16 in_cScale = 0,
                          vireo_int16 in_cPrecision = 0)
        {
            SqlCData source(m_cFactory, in_cType);
            // The scale and precision go in before the converter is created, because the builder
            // copies the scale at that point and a later change would not reach it.
            source.GetMetadata()->SetScale(in_cScale);
            source.GetMetadata()->SetPrecision(in_cPrecision);
            // SetBuffer takes a pointer to non-const data, hence the cast. The source refers to
            // the caller's object, which lives until this call returns.
            source.SetBuffer(const_cast<T*>(&in_source));
            source.SetLength(in_length);
            Converted converted{ "", m_dataFactory.CreateNewSqlData(in_column) };
            AutoPtr<ICToSqlConverter> converter =
                m_converters.CreateNewCToSqlConverter(source, *converted.m_value, &m_listener);
            // Convert hands back a raw pointer; the unique_ptr takes it over, and null means there
            // was nothing to report.
            std::unique_ptr<ConversionResult> result(converter->Convert(source, *converted.m_value));
            if (result)
            {
                converted.m_result = result->GetMessageKey().GetAsUTF8();
            }
            return converted;
        }

        // Takes the length from the value and expects no terminator. The bytes are used as they
        // are, so it suits one-byte text and not the wide encodings.
        static std::string Text(SqlData& in_value)
        {
            return std::string(static_cast<const char*>(in_value.GetBuffer()),
                               in_value.GetConvertedLength());
        }

        // Members are constructed in this order whatever the initializer list says. Each one whose
        // address is taken by the constructor stands above the member that receives it: the
        // utilities before the C factory, the converters before the conversion info.
        SqlCDataTypeUtilities m_cUtilities;
        SqlCTypeMetadataFactory m_cFactory;
        SqlDataFactory m_dataFactory;
        SqlConverterFactory m_converters;
        TypeConversionInfo m_info;
        // Given to each converter these tests create. They judge a conversion by the result it
        // returns and do not look at what was recorded here.
        TypedDataTestFakes::RecordingWarningListener m_listener;
    };

    // Each value turns on at most one flag. Keeping the leading zero and truncating a zero are not
    // combined, so KEEP_ZERO also means that truncation is off.
    enum TextFlags
    {
        DEFAULTS,  // truncate-zero alone, as a connection starts
        BOTH_OFF,
        KEEP_ZERO, // keep-leading-zero alone
    };

    // One conversion and its outcome. The number is m_digits divided by ten to the power m_scale:
    // 12345 at scale 2 is 123.45, and 12 at scale -2 is 1200.
    struct ExactTextRow
    {
        const char* m_name;
        vireo_int16 m_cType; // SQL_C_NUMERIC, SQL_C_SSHORT or SQL_C_SLONG
        // Signed, and wide enough for the NUMERIC rows. In an SSHORT or SLONG row it has to fit 16
        // or 32 bits, because it is narrowed to that type.
        vireo_int64 m_digits;
        vireo_int16 m_scale; // the application's
        TextFlags m_flags;
        vireo_int16 m_sqlType;
        // Counted in characters, not bytes: 10 with ENC_UTF16_LE is room for twenty bytes.
        vireo_uint64 m_columnLength;
        EncodingType m_encoding;
        // The message key of the returned result, or "" when the conversion returns none.
        const char* m_result;
        const char* m_text; // what is sent; null when nothing may be
    };

    // An exact number sent as text is sent whole or refused: a cut text is
    // "StrRightTruncErr", missing room for the integral digits
    // "NumericValOutOfRange", and a value below 1 is never sent as "0".
    TEST_F(CToSqlNumericConverterTest, ExactNumberTextIsSentWholeOrRefused)
    {
        const char* const CUT = "StrRightTruncErr";
        const char* const DIGITS = "NumericValOutOfRange";
        // The rows step across the limits. "123.45" needs six characters: 6 fits, 5 down to 3
        // still hold "123" and are a cut, and 2 loses an integral digit. "-.5" fits in 3, but with
        // its zero kept it needs 4. Zero at scale 2 shows the three flag settings: "0" when
        // truncated, ".00" with both flags off, "0.00" with the leading zero kept.
        const ExactTextRow rows[] = {
            {"123.45 into 10", SQL_C_NUMERIC, 12345, 2, DEFAULTS, SQL_VARCHAR, 10, ENC_UTF8, "", "123.45"},
            {"123.45 into 6", SQL_C_NUMERIC, 12345, 2, DEFAULTS, SQL_VARCHAR, 6, ENC_UTF8, "", "123.45"},
            {"123.45 into 5", SQL_C_NUMERIC, 12345, 2, DEFAULTS, SQL_VARCHAR, 5, ENC_UTF8, CUT, nullptr},
            {"123.45 into 4", SQL_C_NUMERIC, 12345, 2, DEFAULTS, SQL_CHAR, 4, ENC_UTF8, CUT, nullptr},
            {"123.45 into 3", SQL_C_NUMERIC, 12345, 2, DEFAULTS, SQL_CHAR, 3, ENC_UTF8, CUT, nullptr},
            {"123.45 into 2", SQL_C_NUMERIC, 12345, 2, DEFAULTS, SQL_CHAR, 2, ENC_UTF8, DIGITS, nullptr},
            {"0.05", SQL_C_NUMERIC, 5, 2, DEFAULTS, SQL_VARCHAR, 10, ENC_UTF8, "", ".05"},
            {"-0.5 into 3", SQL_C_NUMERIC, -5, 1, DEFAULTS, SQL_VARCHAR, 3, ENC_UTF8, "", "-.5"},
            {"-0.5 into 3 keeping the zero", SQL_C_NUMERIC, -5, 1, KEEP_ZERO, SQL_VARCHAR, 3, ENC_UTF8, CUT, nullptr},
            {"-0.5 into 4 keeping the zero", SQL_C_NUMERIC, -5, 1, KEEP_ZERO, SQL_VARCHAR, 4, ENC_UTF8, "", "-0.5"},
            {"zero scale 2", SQL_C_NUMERIC, 0, 2, DEFAULTS, SQL_VARCHAR, 10, ENC_UTF8, "", "0"},
            {"zero scale 2, both flags off", SQL_C_NUMERIC, 0, 2, BOTH_OFF, SQL_VARCHAR, 10, ENC_UTF8, "", ".00"},
            {"zero scale 2, both flags off, into 2", SQL_C_NUMERIC, 0, 2, BOTH_OFF, SQL_CHAR, 2, ENC_UTF8, CUT, nullptr},
            {"zero scale 2 keeping the zero", SQL_C_NUMERIC, 0, 2, KEEP_ZERO, SQL_VARCHAR, 10, ENC_UTF8, "", "0.00"},
            {"12 scale -2", SQL_C_NUMERIC, 12, -2, DEFAULTS, SQL_LONGVARCHAR, 10, ENC_UTF8, "", "1200"},
            {"123.45 UTF-16LE", SQL_C_NUMERIC, 12345, 2, DEFAULTS, SQL_WVARCHAR, 10, ENC_UTF16_LE, "", "123.45"},
            // Ten characters, twenty bytes: eleven do not fit.
            {"1234567890.5 UTF-16LE into 10", SQL_C_NUMERIC, 12345678905, 1, DEFAULTS, SQL_WVARCHAR, 10, ENC_UTF16_LE, CUT, nullptr},
            {"-0.5 UTF-32BE into 3", SQL_C_NUMERIC, -5, 1, DEFAULTS, SQL_WCHAR, 3, ENC_UTF32_BE, "", "-.5"},
            {"-0.5 UTF-32BE into 3 keeping the zero", SQL_C_NUMERIC, -5, 1, KEEP_ZERO, SQL_WCHAR, 3, ENC_UTF32_BE, CUT, nullptr},
            // The 16-bit integers take the application's scale.
            {"SSHORT 123.45 into 10", SQL_C_SSHORT, 12345, 2, DEFAULTS, SQL_VARCHAR, 10, ENC_UTF8, "", "123.45"},
            {"SSHORT 123.45 into 5", SQL_C_SSHORT, 12345, 2, DEFAULTS, SQL_VARCHAR, 5, ENC_UTF8, CUT, nullptr},
            {"SSHORT 123.45 into 3", SQL_C_SSHORT, 12345, 2, DEFAULTS, SQL_CHAR, 3, ENC_UTF8, CUT, nullptr},
            {"SSHORT 123.45 into 2", SQL_C_SSHORT, 12345, 2, DEFAULTS, SQL_CHAR, 2, ENC_UTF8, DIGITS, nullptr},
            {"SSHORT 0.05", SQL_C_SSHORT, 5, 2, DEFAULTS, SQL_VARCHAR, 10, ENC_UTF8, "", ".05"},
            {"SSHORT -0.5 into 3", SQL_C_SSHORT, -5, 1, DEFAULTS, SQL_VARCHAR, 3, ENC_UTF8, "", "-.5"},
            {"SSHORT -0.5 into 3 keeping the zero", SQL_C_SSHORT, -5, 1, KEEP_ZERO, SQL_VARCHAR, 3, ENC_UTF8, CUT, nullptr},
            {"SSHORT zero scale 2", SQL_C_SSHORT, 0, 2, DEFAULTS, SQL_VARCHAR, 10, ENC_UTF8, "", "0"},
            {"SSHORT zero scale 2, both flags off", SQL_C_SSHORT, 0, 2, BOTH_OFF, SQL_VARCHAR, 10, ENC_UTF8, "", ".00"},
            {"SSHORT zero scale 2 keeping the zero", SQL_C_SSHORT, 0, 2, KEEP_ZERO, SQL_VARCHAR, 10, ENC_UTF8, "", "0.00"},
            {"SSHORT 12 scale -2", SQL_C_SSHORT, 12, -2, DEFAULTS, SQL_VARCHAR, 10, ENC_UTF8, "", "1200"},
            {"SSHORT -0.5 UTF-32BE into 3", SQL_C_SSHORT, -5, 1, DEFAULTS, SQL_WCHAR, 3, ENC_UTF32_BE, "", "-.5"},
            // The 32-bit integers are taken whole whatever the scale.
            {"SLONG 12345 scale 2 into 5", SQL_C_SLONG, 12345, 2, DEFAULTS, SQL_VARCHAR, 5, ENC_UTF8, "", "12345"},
            {"SLONG 12345 scale 2 into 4", SQL_C_SLONG, 12345, 2, DEFAULTS, SQL_CHAR, 4, ENC_UTF8, DIGITS, nullptr},
            {"SLONG -5 scale 1 into 3", SQL_C_SLONG, -5, 1, KEEP_ZERO, SQL_VARCHAR, 3, ENC_UTF8, "", "-5"},
            {"SLONG zero scale 2, both flags off", SQL_C_SLONG, 0, 2, BOTH_OFF, SQL_VARCHAR, 10, ENC_UTF8, "", "0"},
            {"SLONG 12 scale -2", SQL_C_SLONG, 12, -2, DEFAULTS, SQL_VARCHAR, 10, ENC_UTF8, "", "12"},
            {"SLONG 100 into 2", SQL_C_SLONG, 100, 0, DEFAULTS, SQL_CHAR, 2, ENC_UTF8, DIGITS, nullptr},
        };
        NumericTextFlags flags;
        // The association is made once for the whole table; the rows then change this same object.
        m_converters.AssociateConversionFlagsSource(flags);
        for (const ExactTextRow& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            flags.m_keepLeadingZero = (KEEP_ZERO == row.m_flags);
            // Truncation is on for DEFAULTS alone. If it stayed on for KEEP_ZERO, that row would
            // not test the leading zero by itself.
            flags.m_truncateZero = (DEFAULTS == row.m_flags);
            std::unique_ptr<SqlTypeMetadata> column = Create(row.m_sqlType);
            column->SetLength(row.m_columnLength);
            column->SetEncoding(row.m_encoding);
            // The test sets no length on the target. The first non-zero length it receives while
            // the converter is created or run becomes the capacity.
            GuardedText target(*column);

            // The structure keeps sign and magnitude apart, so the sign is removed first. The
            // negation is done in signed 64 bits, which rules out the smallest 64-bit value as a
            // row.
            const vireo_uint64 magnitude =
                static_cast<vireo_uint64>((row.m_digits < 0) ? -row.m_digits : row.m_digits);
            SQL_NUMERIC_STRUCT numeric;
            // The loop below fills eight of the sixteen magnitude bytes, so the upper ones must
            // already be zero. The structure's own scale is zero too, and the scale under test
            // reaches the converter through the metadata.
            std::memset(&numeric, 0, sizeof(numeric));
            numeric.sign = (row.m_digits < 0) ? 0 : 1;
            for (int i = 0; i < 8; ++i)
            {
                // The magnitude is stored with its lowest byte first: 12345 is 0x3039, so val[0]
                // is 0x39 and val[1] is 0x30.
                numeric.val[i] = static_cast<SQLCHAR>(magnitude >> (8 * i));
            }
            // Narrowed in each row but used just for the matching type; 12345678905 fits neither
            // integer and is sent through the structure.
            const vireo_int16 shortValue = static_cast<vireo_int16>(row.m_digits);
            const vireo_int32 longValue = static_cast<vireo_int32>(row.m_digits);
            SqlCData source(m_cFactory, row.m_cType);
            // Set for the 32-bit rows as well, so that their results show it has no effect there:
            // 12345 at scale 2 is still sent as "12345".
            source.GetMetadata()->SetScale(row.m_scale);
            if (SQL_C_NUMERIC == row.m_cType)
            {
                source.SetBuffer(&numeric);
                source.SetLength(sizeof(numeric));
            }
            else if (SQL_C_SSHORT == row.m_cType)
            {
                source.SetBuffer(const_cast<vireo_int16*>(&shortValue));
                source.SetLength(sizeof(shortValue));
            }
            else
            {
                source.SetBuffer(const_cast<vireo_int32*>(&longValue));
                source.SetLength(sizeof(longValue));
            }

            AutoPtr<ICToSqlConverter> converter =
                m_converters.CreateNewCToSqlConverter(source, target, &m_listener);
            std::unique_ptr<ConversionResult> result(converter->Convert(source, target));
            EXPECT_EQ(row.m_result, result ? result->GetMessageKey().GetAsUTF8() : std::string());
            // Checked for refused rows too, since a cut text must also stay within the capacity.
            EXPECT_TRUE(target.IsGuardIntact());
            if (nullptr != row.m_text)
            {
                const std::vector<unsigned char> expected =
                    TypedDataTestHelpers::EncodedText(row.m_text, row.m_encoding);
                EXPECT_EQ(expected, target.Bytes());
                // The length must have shrunk from the capacity to the text: "123.45" in a column
                // of ten ends at 6 bytes in UTF-8 and 12 in UTF-16.
                EXPECT_EQ(expected.size(), target.GetLength());
            }
        }
    }

    // The application's precision says nothing about the value it binds: a
    // value wider than a NUMERIC column is refused whatever was declared.
    TEST_F(CToSqlNumericConverterTest, NumericStructWiderThanTheColumnIsRefusedWhateverItsDeclaredPrecision)
    {
        SQL_NUMERIC_STRUCT value;
        std::memset(&value, 0, sizeof(value));
        value.sign = 1;
        value.val[0] = 0x39; // 12345
        value.val[1] = 0x30;
        for (vireo_int16 type : {SQL_NUMERIC, SQL_DECIMAL})
        {
            // The value has five digits, so the declared precisions are wider than it, equal to it
            // and narrower. The outcome has to be the same for all three.
            for (vireo_int16 declared : {10, 5, 4})
            {
                SCOPED_TRACE(std::to_string(type) + " declared as " + std::to_string(declared));
                std::unique_ptr<SqlTypeMetadata> column = Create(type);
                column->SetPrecision(4);
                column->SetScale(0);
                EXPECT_EQ("NumericValOutOfRange", Convert(SQL_C_NUMERIC, value, 19, *column, 0, declared).m_result);
                // Convert creates a new value and converter each time, so the same column object
                // can be widened between calls. One more digit is all that 12345 needs.
                column->SetPrecision(5);
                Converted accepted = Convert(SQL_C_NUMERIC, value, 19, *column, 0, declared);
                EXPECT_EQ("", accepted.m_result);
                EXPECT_EQ("12345",
                          static_cast<ZUZExactNumericType*>(accepted.m_value->GetBuffer())->ToString(true));
            }
        }
    }

    TEST_F(CToSqlNumericConverterTest, IntegerTextTakesTheScaleAndTheConnectionFlags)
    {
        KeepLeadingZeroFlags flags;
        m_converters.AssociateConversionFlagsSource(flags);
        std::unique_ptr<SqlTypeMetadata> column = Create(SQL_VARCHAR);
        // Roomy enough that the length cannot decide the result, which leaves the scale and the
        // flag.
        column->SetLength(100);
        const vireo_int16 value = -5;
        // -5 at scale 1 is -0.5. The leading zero survives because of the flag; the default
        // settings would give "-.5".
        Converted converted = Convert(SQL_C_SSHORT, value, 2, *column, 1);
        EXPECT_EQ("", converted.m_result);
        EXPECT_EQ("-0.5", Text(*converted.m_value));
    }

    TEST_F(CToSqlNumericConverterTest, IntegerTextIntoAShortColumnIsOutOfRange)
    {
        std::unique_ptr<SqlTypeMetadata> column = Create(SQL_CHAR);
        // 100 has three digits and none of them is a fraction, so the short column gives a range
        // error and not a cut.
        column->SetLength(2);
        const vireo_int32 value = 100;
        EXPECT_EQ("NumericValOutOfRange", Convert(SQL_C_SLONG, value, 4, *column).m_result);
    }

    TEST_F(CToSqlNumericConverterTest, WideIntegerTextIsSizedInBytes)
    {
        std::unique_ptr<SqlTypeMetadata> column = Create(SQL_WVARCHAR);
        column->SetLength(100);
        // The longest text a signed 64-bit integer can give: nineteen digits and a minus sign, 20
        // characters.
        const vireo_int64 value = std::numeric_limits<vireo_int64>::min();
        Converted converted = Convert(SQL_C_SBIGINT, value, 8, *column);
        EXPECT_EQ("", converted.m_result);
        // The width comes from the encoding Create gave the column, so the expected size follows
        // it: 40 bytes with two-byte units, 80 with four-byte units.
        const vireo_uint32 width = CToSqlCodeUnitWidth(column->GetEncoding());
        EXPECT_EQ(20 * width, converted.m_value->GetConvertedLength());
    }

    TEST_F(CToSqlNumericConverterTest, NumericStructTakesTheDescriptorScaleAndTheColumn)
    {
        std::unique_ptr<SqlTypeMetadata> column = Create(SQL_NUMERIC);
        // Precision 4 and scale 1 leave three whole digits and one fraction digit, the two limits
        // the values below cross one at a time.
        column->SetPrecision(4);
        column->SetScale(1);
        SQL_NUMERIC_STRUCT value;
        std::memset(&value, 0, sizeof(value));
        value.sign = 1;
        value.val[0] = 0x34; // 12340, 123.40 at the descriptor's scale 2
        value.val[1] = 0x30;
        // 123.40 has one fraction digit more than the column, but the digit dropped is a zero, so
        // nothing is lost and no result is returned.
        Converted kept = Convert(SQL_C_NUMERIC, value, 19, *column, 2, 10);
        EXPECT_EQ("", kept.m_result);
        EXPECT_EQ("123.4",
                  static_cast<ZUZExactNumericType*>(kept.m_value->GetBuffer())->ToString(true));
        value.val[0] = 0x35; // 123.41: a fraction digit the column cannot keep
        EXPECT_EQ("StrRightTruncErr", Convert(SQL_C_NUMERIC, value, 19, *column, 2, 10).m_result);
        value.val[0] = 0x12; // 1234.10: a whole digit too many
        value.val[1] = 0xE2;
        // The third byte adds 65536 to 0xE212, 57874, which makes 123410. Its fraction .10 would
        // fit the column, so the fourth whole digit alone causes the refusal.
        value.val[2] = 0x01;
        EXPECT_EQ("NumericValOutOfRange", Convert(SQL_C_NUMERIC, value, 19, *column, 2, 10).m_result);
    }

    TEST_F(CToSqlNumericConverterTest, TextIntoIntegersAndIntervalsReportsThroughTheConverter)
    {
        std::unique_ptr<SqlTypeMetadata> integer = Create(SQL_INTEGER);
        const std::string whole = " 12 ";
        // Passing whole[0] by reference gives Convert the address of the string's first character,
        // and the length 4 covers both spaces, which the conversion has to skip.
        Converted converted = Convert(SQL_C_CHAR, whole[0], 4, *integer);
        EXPECT_EQ("", converted.m_result);
        vireo_int32 stored = 0;
        // Copied out bytewise, so the read does not depend on the type or alignment of the value's
        // buffer.
        std::memcpy(&stored, converted.m_value->GetBuffer(), sizeof(stored));
        EXPECT_EQ(12, stored);
        const std::string fraction = "12.5";
        EXPECT_EQ("StrRightTruncErr", Convert(SQL_C_CHAR, fraction[0], 4, *integer).m_result);

        std::unique_ptr<SqlTypeMetadata> seconds = Create(SQL_INTERVAL_SECOND);
        // Two leading digits allow up to 99 seconds, so 100 is the first value that overflows the
        // field.
        seconds->SetIntervalPrecision(2);
        const vireo_int32 tooMany = 100;
        EXPECT_EQ("IntervalFieldOverflow", Convert(SQL_C_SLONG, tooMany, 4, *seconds).m_result);
    }
}
