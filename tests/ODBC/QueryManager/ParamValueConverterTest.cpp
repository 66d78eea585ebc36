// Input parameter values: the length and indicator conventions, measuring
// the source, sizing the target, and the converters kept per parameter.

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include <gtest/gtest.h>

#include "ODBC/Descriptor/ParamDescriptorTestFixture.h"
#include "ODBC/ExecuteParamSource.h"
#include "ODBC/ParamValueConverter.h"
#include "ODBC/ParameterSets.h"
#include "Support/ConversionResult.h"
#include "Support/EncodingInfo.h"
#include "Support/SqlCData.h"
#include "Support/SqlCTypeMetadata.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlConverterFactory.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/RecordingWarningListener.h"

using namespace Vireo::ODBC;
using namespace ParamDescriptorTestFixture;
using Vireo::Support::EncodingInfo;
using Vireo::Support::EncodingType;
using Vireo::Support::ErrorException;
using Vireo::Support::SqlCData;

namespace
{
    // Marks a length or indicator for which a null pointer is passed. It is the smallest SQLLEN,
    // so it can't be mistaken for a length or for one of the ODBC codes used in the rows, such as
    // SQL_NTS.
    const SQLLEN NO_VALUE = std::numeric_limits<SQLLEN>::min();

    // What the converter of the last conversion saw.
    struct ConverterSeen
    {
        int m_made = 0;
        int m_converted = 0;
        // The room in bytes that the target offered when Convert was entered, not the length of
        // the value written.
        vireo_uint32 m_room = 0;
        bool m_sourceNull = false;
        // What the converter reports for each value; a clone is returned.
        const Vireo::Support::ConversionResult* m_report = nullptr;
    };

    // Copies the source's bytes into the room the target was given.
    class RecordingCToSqlConverter : public Vireo::Support::ICToSqlConverter
    {
    public:
        explicit RecordingCToSqlConverter(ConverterSeen& io_seen) : m_seen(io_seen) {}

        // Stands in for a real conversion: notes what it was given, passes the null flag on and
        // copies the bytes as they are. An integer sent to a varchar therefore arrives as its four
        // raw bytes, which is why the expected values below are not digits.
        Vireo::Support::ConversionResult* Convert(SqlCData& io_source, Vireo::Support::SqlData& io_target) override
        {
            ++m_seen.m_converted;
            // Must be read before SetLength below, which replaces the room with the length of the
            // value.
            m_seen.m_room = io_target.GetLength();
            m_seen.m_sourceNull = io_source.IsNull();
            io_target.SetNull(io_source.IsNull());
            if (!io_source.IsNull())
            {
                // Copies no more than fits: a source of 100 bytes and a room of 10 give 10.
                const vireo_uint32 length =
                    std::min(io_target.GetLength(), static_cast<vireo_uint32>(io_source.GetLength()));
                std::memcpy(io_target.GetBuffer(), io_source.GetBufferAtOffset(), length);
                io_target.SetLength(length);
            }
            // The report is returned after the copy, so the target holds the bytes even when a
            // truncation or a refusal is reported. Returning a clone lets one m_report serve any
            // number of conversions.
            return (nullptr == m_seen.m_report) ? nullptr : m_seen.m_report->Clone();
        }

    private:
        ConverterSeen& m_seen;
    };

    // The real factory with its table consulted only after this hook, which
    // answers every pair with a copying converter.
    class RecordingCToSqlFactory : public Vireo::Support::SqlConverterFactory
    {
    public:
        // The converters keep a reference to this member. Assigning a fresh ConverterSeen to it
        // clears the counts, and the report too, for converters that already exist.
        ConverterSeen m_seen;

    protected:
        Vireo::Support::AutoPtr<Vireo::Support::ICToSqlConverter> CreateNewCustomCToSqlConverter(
            const SqlCData&, const Vireo::Support::SqlData&, Vireo::Support::IWarningListener*) override
        {
            // Counts creations and not uses, which is how the tests see whether a converter was
            // kept or made anew.
            ++m_seen.m_made;
            return Vireo::Support::AutoPtr<Vireo::Support::ICToSqlConverter>(new RecordingCToSqlConverter(m_seen));
        }
    };

    // The record of one parameter and the execution source over it.
    struct ConverterTarget
    {
        // Declared before m_source, which is built over it, so it is destroyed after it.
        std::unique_ptr<ImplParamDescriptorRecord> m_record;
        std::unique_ptr<ExecuteParamSource> m_source;
    };

    class ParamValueConverterTest : public ParamDescriptorTest
    {
    protected:
        void SetUp() override
        {
            // The base fixture comes first, because the converter is built from its descriptor and
            // connection.
            ParamDescriptorTest::SetUp();
            m_converter.reset(new ParamValueConverter(m_ipd->GetDiagManager(), m_factory,
                                                      *m_rurConnection->GetTypeConversionInfo()));
        }

        void TearDown() override
        {
            // The reverse of SetUp: the converter goes before the base fixture it was built on.
            m_converter.reset();
            ParamDescriptorTest::TearDown();
        }

        // Builds a descriptor record of the given SQL type and an execution source over it. The
        // column size counts for character and binary types only, so callers pass 0 for
        // SQL_INTEGER and SQL_BIT.
        ConverterTarget MakeTarget(SQLSMALLINT in_sqlType, vireo_uint64 in_columnSize)
        {
            ConverterTarget target;
            target.m_record = NewRecord();
            // The type has to be written first, as the metadata asked on the next line depends on
            // it.
            WriteRecordField<SQLSMALLINT>(*target.m_record, SQL_DESC_CONCISE_TYPE, in_sqlType);
            if (target.m_record->GetMetadata().IsCharacterOrBinaryType())
            {
                target.m_record->GetMetadata().SetLength(in_columnSize);
            }
            target.m_source.reset(new ExecuteParamSource(*target.m_record, true, false));
            return target;
        }

        // Sets up a source as a bound parameter buffer. Only the bare pointer is handed over, so
        // the caller's buffer has to stay alive while the source is used; null stands for a
        // parameter without data.
        std::unique_ptr<SqlCData> MakeSource(SQLSMALLINT in_cType, EncodingType in_encoding, void* in_data,
                                             vireo_uint32 in_bufferLength)
        {
            std::unique_ptr<SqlCData> source(new SqlCData(*m_rurConnection->GetSqlCTypeMetadataFactory(), in_cType));
            // As the APD sets it, also for SQL_C_DEFAULT (delivered as text for
            // a character target).
            source->GetMetadata()->SetEncoding(in_encoding);
            // The size of the buffer in bytes, not the length of the value. That follows from the
            // length pointer or a terminator at conversion.
            source->GetMetadata()->SetOctetLength(in_bufferLength);
            source->SetBuffer(in_data);
            return source;
        }

        RecordingCToSqlFactory m_factory;
        std::unique_ptr<ParamValueConverter> m_converter;
    };

    std::string ConverterBytes(Vireo::Support::SqlData& in_value)
    {
        // Takes the length from the value, because the bytes may hold zeros: an integer 42 is 2A
        // 00 00 00 and would otherwise end after its first byte.
        return std::string(static_cast<const char*>(in_value.GetBuffer()), in_value.GetLength());
    }
}

// Each row binds one parameter in a different way and names either the outcome or the error. A row
// with a null m_state expects success, and its error fields are not used; a row with a state
// expects an exception, and its outcome fields are not used.
TEST_F(ParamValueConverterTest, LengthsIndicatorsAndPointersDecideWhatIsConverted)
{
    struct Row
    {
        const char* m_name;
        SQLSMALLINT m_cType;
        EncodingType m_cEncoding;
        // The buffer's bytes; null data when m_hasData is false.
        std::string m_bytes;
        bool m_hasData;
        // Passed by pointer, as an application would bind it; NO_VALUE becomes a null pointer. The
        // same holds for the indicator.
        SQLLEN m_length;
        SQLLEN m_indicator;
        SQLSMALLINT m_sqlType;
        vireo_uint64 m_columnSize;
        // Outcome when no error.
        bool m_returns;
        bool m_sourceNull;
        // In bytes, also for wide text: "hi" in UTF-16 has length 4.
        SQLLEN m_sourceLength;
        bool m_targetNull;
        // Set only when the application asked for the parameter's default. Such a target is also
        // null, and no converter runs.
        bool m_targetDefault;
        std::string m_targetBytes;
        // Or the error.
        const char* m_state;
        const char* m_key;
    };
    // The set and the parameter number come back as row and column of an error. They differ so
    // that an exchange is noticed.
    const vireo_int32 SET = 7;
    const vireo_uint16 PARAMETER = 2;
    // The length is given because the text holds zero bytes, at the first of which a plain literal
    // would end.
    const std::string FORTY_TWO("\x2A\x00\x00\x00", 4);
    const Vireo::Support::EncodingType UTF8 = Vireo::Support::ENC_UTF8;
    const Vireo::Support::EncodingType UTF16BE = Vireo::Support::ENC_UTF16_BE;
    // The rows fix which rule wins. SQL_NULL_DATA in the indicator comes before data at execution
    // in the length. Missing data with an indicator other than SQL_NULL_DATA is still NULL, but
    // without an indicator it is an error. A length of -6 is none of the ODBC codes used here:
    // text refuses it, while a fixed type ignores it and takes its own 4 bytes. Without a length
    // pointer, text is read up to its terminator.
    const Row rows[] = {
        { "default value", SQL_C_CHAR, UTF8, "abc", true, SQL_DEFAULT_PARAM, NO_VALUE, SQL_VARCHAR, 10,
          true, false, 0, true, true, "", nullptr, nullptr },
        { "data at execution", SQL_C_CHAR, UTF8, "abc", true, SQL_DATA_AT_EXEC, NO_VALUE, SQL_VARCHAR, 10,
          false, false, 0, true, false, "", nullptr, nullptr },
        { "length at execution", SQL_C_CHAR, UTF8, "abc", true, SQL_LEN_DATA_AT_EXEC(10), NO_VALUE, SQL_VARCHAR, 10,
          false, false, 0, true, false, "", nullptr, nullptr },
        { "NULL beats data at execution", SQL_C_CHAR, UTF8, "abc", true, SQL_DATA_AT_EXEC, SQL_NULL_DATA,
          SQL_VARCHAR, 10, true, true, 0, true, false, "", nullptr, nullptr },
        { "no data with an indicator", SQL_C_CHAR, UTF8, "", false, NO_VALUE, 3, SQL_VARCHAR, 10,
          true, true, 0, true, false, "", nullptr, nullptr },
        { "no data, no indicator", SQL_C_CHAR, UTF8, "", false, 3, NO_VALUE, SQL_VARCHAR, 10,
          false, false, 0, false, false, "", "HY009", "InvalidNullPointerInputParamConv" },
        { "negative character length", SQL_C_CHAR, UTF8, "abc", true, -6, NO_VALUE, SQL_VARCHAR, 10,
          false, false, 0, false, false, "", "HY090", "InvalidStrOrBuffLen" },
        { "negative length of a fixed type", SQL_C_SLONG, UTF8, FORTY_TWO, true, -6, NO_VALUE, SQL_INTEGER, 0,
          true, false, 4, false, false, FORTY_TWO, nullptr, nullptr },
        { "null-terminated text", SQL_C_CHAR, UTF8, std::string("hello\0zz", 8), true, SQL_NTS, NO_VALUE, SQL_VARCHAR,
          50, true, false, 5, false, false, "hello", nullptr, nullptr },
        { "no length pointer", SQL_C_CHAR, UTF8, std::string("hi\0", 3), true, NO_VALUE, NO_VALUE, SQL_VARCHAR, 50,
          true, false, 2, false, false, "hi", nullptr, nullptr },
        { "explicit length", SQL_C_CHAR, UTF8, "hello", true, 3, 3, SQL_VARCHAR, 50,
          true, false, 3, false, false, "hel", nullptr, nullptr },
        { "zero length", SQL_C_CHAR, UTF8, "hello", true, 0, NO_VALUE, SQL_VARCHAR, 50,
          true, false, 0, false, false, "", nullptr, nullptr },
        { "null-terminated UTF-16BE", SQL_C_WCHAR, UTF16BE, std::string("\0h\0i\0\0", 6), true, SQL_NTS, NO_VALUE,
          SQL_VARCHAR, 50, true, false, 4, false, false, std::string("\0h\0i", 4), nullptr, nullptr },
        { "null-terminated binary", SQL_C_BINARY, UTF8, std::string("ab\0cd", 5), true, SQL_NTS, NO_VALUE,
          SQL_VARBINARY, 10, true, false, 2, false, false, "ab", nullptr, nullptr },
        { "default C type of an integer", SQL_C_DEFAULT, UTF8, FORTY_TWO, true, SQL_NTS, NO_VALUE, SQL_INTEGER, 0,
          true, false, 4, false, false, FORTY_TWO, nullptr, nullptr },
        { "default C type of a varchar", SQL_C_DEFAULT, UTF8, std::string("xyz\0", 4), true, SQL_NTS, NO_VALUE,
          SQL_VARCHAR, 20, true, false, 3, false, false, "xyz", nullptr, nullptr },
        { "an integer into a varchar of size 0", SQL_C_SLONG, UTF8, FORTY_TWO, true, NO_VALUE, NO_VALUE, SQL_VARCHAR, 0,
          true, false, 4, false, false, FORTY_TWO, nullptr, nullptr },
        { "an integer into a varchar of size 2^31", SQL_C_SLONG, UTF8, FORTY_TWO, true, NO_VALUE, NO_VALUE, SQL_VARCHAR,
          static_cast<vireo_uint64>(1) << 31, true, false, 4, false, false, FORTY_TWO, nullptr, nullptr },
        { "an integer into a varbinary of size 0", SQL_C_SLONG, UTF8, FORTY_TWO, true, NO_VALUE, NO_VALUE, SQL_VARBINARY,
          0, true, false, 4, false, false, FORTY_TWO, nullptr, nullptr },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        ConverterTarget target = MakeTarget(row.m_sqlType, row.m_columnSize);
        std::vector<char> buffer(row.m_bytes.begin(), row.m_bytes.end());
        // Adds a terminator that is not counted in the buffer length passed below. It also keeps
        // the vector from being empty, for which data() may be null and would look like missing
        // data.
        buffer.push_back('\0');
        auto source = MakeSource(row.m_cType, row.m_cEncoding, row.m_hasData ? buffer.data() : nullptr,
                                 static_cast<vireo_uint32>(row.m_bytes.size()));
        const SQLLEN length = row.m_length;
        const SQLLEN indicator = row.m_indicator;
        // All rows use parameter 2, and converters are kept per parameter. Without this a row
        // would get the converter made for the types of the row before.
        m_converter->Reset();
        m_factory.m_seen = ConverterSeen();
        try
        {
            // The result tells whether the value has been dealt with. It is false for data at
            // execution, where the value is still to come, and true for NULL and for the default.
            const bool returned = m_converter->ConvertInputParamValue(
                (NO_VALUE == length) ? nullptr : &length, (NO_VALUE == indicator) ? nullptr : &indicator, *source, SET,
                PARAMETER, *target.m_source);
            // Reached only when nothing was thrown, so a row that expects an error stops the test
            // here.
            ASSERT_EQ(nullptr, row.m_state) << "no error";
            EXPECT_EQ(row.m_returns, returned);
            EXPECT_EQ(row.m_sourceNull, source->IsNull());
            EXPECT_EQ(row.m_sourceLength, source->GetLength());
            EXPECT_EQ(row.m_targetNull, target.m_source->IsNull());
            EXPECT_EQ(row.m_targetDefault, target.m_source->IsInputDefaultValue());
            // Converted, as NULL or not, exactly when handled and not the default.
            EXPECT_EQ(row.m_returns && !row.m_targetDefault, 1 == m_factory.m_seen.m_converted);
            // A null target has no bytes to compare, which covers NULL, the default and data at
            // execution alike.
            if (!row.m_targetNull)
            {
                EXPECT_EQ(row.m_targetBytes, ConverterBytes(target.m_source->GetSqlData()));
            }
        }
        catch (const ErrorException& e)
        {
            // An error nobody expected is shown with its key.
            ASSERT_NE(nullptr, row.m_state) << KeyOfError(e);
            EXPECT_EQ(row.m_key, KeyOfError(e));
            EXPECT_EQ(SET, e.GetRowNumber());
            EXPECT_EQ(PARAMETER, e.GetColumnNumber());
            // The exception carries a state, and the SQLSTATE is read back from the diagnostics
            // manager once the error is posted. The manager is cleared afterwards so that the next
            // row does not find this error.
            m_ipd->GetDiagManager().PostError(e);
            EXPECT_EQ(row.m_state, State());
            m_ipd->GetDiagManager().Clear();
        }
    }
}

// Checks the size calculation alone, with no conversion. The room is in bytes and is the smaller
// of what the source can become and what the column holds, where a column size of 0 sets no limit.
TEST_F(ParamValueConverterTest, TheTargetGetsRoomForTheConvertedValue)
{
    struct Row
    {
        const char* m_name;
        SQLSMALLINT m_cType;
        EncodingType m_cEncoding;
        // The length of the value in bytes, whatever the encoding: 8 bytes of UTF-16 are 4
        // characters.
        vireo_uint64 m_sourceLength;
        SQLSMALLINT m_sqlType;
        vireo_uint64 m_columnSize;
        EncodingType m_sqlEncoding;
        vireo_uint64 m_room;
    };
    const EncodingType UTF8 = Vireo::Support::ENC_UTF8;
    const EncodingType UTF16 = Vireo::Support::ENC_UTF16_LE;
    const EncodingType UTF32 = Vireo::Support::ENC_UTF32_LE;
    // Non-text C types get room for their longest rendering: 512 characters.
    const vireo_uint64 RENDERING_UTF8 = 512u * EncodingInfo::GetMaxBytesInCodePoint(UTF8);
    // The same 512 characters need room by the target's encoding and not by that of the source.
    const vireo_uint64 RENDERING_UTF16 = 512u * EncodingInfo::GetMaxBytesInCodePoint(UTF16);
    // Hexadecimal text gives one byte for two characters: 8 bytes of UTF-16 are 4 digits and so 2
    // bytes, and 10 digits in UTF-8 are 5 bytes, cut to 3 by the column. A wide column of 10 holds
    // 10 characters, 20 bytes in UTF-16, while a varchar of 10 holds 10 bytes. For the largest
    // column size the product of characters and bytes would not fit in 64 bits, and the source's 6
    // bytes decide instead.
    const Row rows[] = {
        { "binary into a smaller varbinary", SQL_C_BINARY, UTF8, 20, SQL_VARBINARY, 10, UTF8, 10 },
        { "binary into a varbinary of size 0", SQL_C_BINARY, UTF8, 20, SQL_VARBINARY, 0, UTF8, 20 },
        { "UTF-16 hexadecimal into binary", SQL_C_WCHAR, UTF16, 8, SQL_BINARY, 0, UTF8, 2 },
        { "UTF-32 hexadecimal into binary", SQL_C_WCHAR, UTF32, 16, SQL_BINARY, 0, UTF8, 2 },
        { "UTF-8 hexadecimal into a smaller binary", SQL_C_CHAR, UTF8, 10, SQL_BINARY, 3, UTF8, 3 },
        { "text into a varchar of size 0", SQL_C_CHAR, UTF8, 3, SQL_VARCHAR, 0, UTF16,
          EncodingInfo::DoGetMaxBytesAfterConversion(3, UTF8, UTF16) },
        { "text cut at the column size", SQL_C_CHAR, UTF8, 100, SQL_VARCHAR, 10, UTF8, 10 },
        { "wide column sizes count characters", SQL_C_WCHAR, UTF16, 100, SQL_WVARCHAR, 10, UTF16, 20 },
        { "an integer into a varchar", SQL_C_SLONG, UTF8, 4, SQL_VARCHAR, 50, UTF8, 50 },
        { "an integer into a varchar of size 0", SQL_C_SLONG, UTF8, 4, SQL_VARCHAR, 0, UTF8, RENDERING_UTF8 },
        { "a double into a wvarchar of size 0", SQL_C_DOUBLE, UTF8, 8, SQL_WVARCHAR, 0, UTF16, RENDERING_UTF16 },
        { "an integer into a varbinary of size 0", SQL_C_SLONG, UTF8, 4, SQL_VARBINARY, 0, UTF8, 4 },
        { "an integer into a varchar of size 2^31", SQL_C_SLONG, UTF8, 4, SQL_VARCHAR,
          static_cast<vireo_uint64>(1) << 31, UTF8, RENDERING_UTF8 },
        { "a huge wide column size", SQL_C_WCHAR, UTF16, 6, SQL_WVARCHAR, std::numeric_limits<vireo_uint64>::max(),
          UTF16, EncodingInfo::DoGetMaxBytesAfterConversion(6, UTF16, UTF16) },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        // Metadata is enough for the calculation, so neither a record nor an execution source is
        // built.
        std::unique_ptr<Vireo::Support::SqlTypeMetadata> sqlMetadata(
            m_rurConnection->GetSqlTypeMetadataFactory()->CreateNewSqlTypeMetadata(
                row.m_sqlType, false, Vireo::Support::ZUZ_BUFFER_OWNED));
        sqlMetadata->SetLength(row.m_columnSize);
        sqlMetadata->SetEncoding(row.m_sqlEncoding);
        // No buffer is needed: only the C type and its encoding count, and the value's length is
        // passed separately.
        auto source = MakeSource(row.m_cType, row.m_cEncoding, nullptr, 0);
        EXPECT_EQ(row.m_room, ParamValueConverter::GetTargetRoom(row.m_cType, *source->GetMetadata(),
                                                                 row.m_sourceLength, *sqlMetadata));
    }
}

TEST_F(ParamValueConverterTest, OneConverterPerParameterUntilReset)
{
    ConverterTarget target = MakeTarget(SQL_INTEGER, 0);
    vireo_int32 value = 5;
    auto source = MakeSource(SQL_C_SLONG, Vireo::Support::ENC_UTF8, &value, 4);
    // The first request for parameter 3 makes the converter; the next one must return the same
    // object, not an equal one.
    Vireo::Support::ICToSqlConverter& first = m_converter->GetConverter(3, *source, target.m_source->GetSqlData());
    EXPECT_EQ(&first, &m_converter->GetConverter(3, *source, target.m_source->GetSqlData()));
    EXPECT_EQ(1, m_factory.m_seen.m_made);

    // A copy takes the converters over.
    ParamValueConverter copy(*m_converter);
    // The converter moved with the copy and was not rebuilt, so the reference obtained earlier is
    // still good.
    EXPECT_EQ(&first, &copy.GetConverter(3, *source, target.m_source->GetSqlData()));
    // The copied-from object has lost its converters and makes a new one on demand. The first
    // still lives in the copy, so the two addresses are bound to differ. That makes two creations
    // in all.
    EXPECT_NE(&first, &m_converter->GetConverter(3, *source, target.m_source->GetSqlData()));

    EXPECT_EQ(2, m_factory.m_seen.m_made);

    // Values of later sets reuse it; Reset forgets it.
    ASSERT_TRUE(copy.ConvertInputParamValue(nullptr, nullptr, *source, 1, 3, *target.m_source));
    ASSERT_TRUE(copy.ConvertInputParamValue(nullptr, nullptr, *source, 2, 3, *target.m_source));
    EXPECT_EQ(2, m_factory.m_seen.m_made);
    // The value has passed through the reused converter.
    EXPECT_EQ(5, *static_cast<vireo_int32*>(target.m_source->GetSqlData().GetBuffer()));
    copy.Reset();
    // After Reset the same parameter needs a third converter. Reset is therefore called for when a
    // parameter's types may have changed, as between the rows of the first test.
    ASSERT_TRUE(copy.ConvertInputParamValue(nullptr, nullptr, *source, 3, 3, *target.m_source));
    EXPECT_EQ(3, m_factory.m_seen.m_made);
}

// Follows the room calculation into a real conversion. For an integer the column size of 2^31
// would ask for two gigabytes; the converter must instead see room for 512 characters.
TEST_F(ParamValueConverterTest, AHugeColumnSizeIsNotAllocatedForANonTextValue)
{
    ConverterTarget target = MakeTarget(SQL_VARCHAR, static_cast<vireo_uint64>(1) << 31);
    vireo_int32 value = 7;
    auto source = MakeSource(SQL_C_SLONG, Vireo::Support::ENC_UTF8, &value, 4);
    ASSERT_TRUE(m_converter->ConvertInputParamValue(nullptr, nullptr, *source, 1, 1, *target.m_source));
    // Taken from the record, since the expected room depends on the encoding the target really
    // has.
    const EncodingType encoding = target.m_record->GetMetadata().GetEncoding();
    EXPECT_EQ(512u * EncodingInfo::GetMaxBytesInCodePoint(encoding), m_factory.m_seen.m_room);
}

TEST_F(ParamValueConverterTest, ASourceLongerThanTheConvertersTakeIsRefusedBeforeItIsConverted)
{
    // Where SQLLEN has 32 bits the casts below would change the lengths, and the test would no
    // longer check what it says.
    if (sizeof(SQLLEN) < 8)
    {
        GTEST_SKIP() << "a 32-bit SQLLEN cannot state such a length";
    }
    // 2147483648 is 2^31, one more than a signed 32-bit length can hold. 4294967300 is 2^32 + 4:
    // cut to 32 bits it would be 4, exactly the size of the buffer, so a check made after
    // narrowing would accept it.
    for (const long long length : {2147483648LL, 4294967300LL})
    {
        SCOPED_TRACE(length);
        ConverterTarget target = MakeTarget(SQL_VARCHAR, 10);
        char data[] = "abcd";
        auto source = MakeSource(SQL_C_CHAR, Vireo::Support::ENC_UTF8, data, 4);
        const SQLLEN sqlLength = static_cast<SQLLEN>(length);
        m_factory.m_seen = ConverterSeen();
        try
        {
            // The buffer really has four characters, so the refusal has to come from the stated
            // length before any of the data is read by it.
            m_converter->ConvertInputParamValue(&sqlLength, nullptr, *source, 7, 2, *target.m_source);
            ADD_FAILURE() << "accepted";
        }
        catch (const ErrorException& e)
        {
            EXPECT_EQ("InvalidStrOrBuffLen", KeyOfError(e));
            EXPECT_EQ(7, e.GetRowNumber());
            EXPECT_EQ(2, e.GetColumnNumber());
            m_ipd->GetDiagManager().PostError(e);
            EXPECT_EQ("HY090", State());
            m_ipd->GetDiagManager().Clear();
        }
        // No converter was even made, so the length is checked ahead of the converter lookup.
        EXPECT_EQ(0, m_factory.m_seen.m_made);
        EXPECT_EQ(0, m_factory.m_seen.m_converted);
    }
}

// 40000 fits in 16 bits only without a sign; as a signed 16-bit number it would be reported as
// -25536.
TEST_F(ParamValueConverterTest, AReportNamesTheWholeParameterNumber)
{
    TypedDataTestFakes::RecordingWarningListener listener;
    // Reports go to a recording listener here and not to the diagnostics manager, so row and
    // column can be read as they were passed.
    ParamValueConverter converter(listener, m_factory, *m_rurConnection->GetTypeConversionInfo());
    ConverterTarget target = MakeTarget(SQL_INTEGER, 0);
    vireo_int32 value = 5;
    auto source = MakeSource(SQL_C_SLONG, Vireo::Support::ENC_UTF8, &value, 4);
    // A truncation warning lets the conversion succeed, so the call returns true and the report
    // arrives at the listener.
    m_factory.m_seen.m_report = Vireo::Support::ConversionResult::MAKE_STRING_TRUNCATION();
    ASSERT_TRUE(converter.ConvertInputParamValue(nullptr, nullptr, *source, 3, 40000, *target.m_source));
    ASSERT_EQ(1u, listener.m_records.size());
    EXPECT_EQ(40000, listener.m_records[0].m_column);
    EXPECT_EQ(3, listener.m_records[0].m_row);
}

// A refused value is told again with its parameter, its row in a parameter
// array (the application's: an ignored row counts) and the type it was to
// become, under the conversion's SQLSTATE, row and column; a warning and an
// error that is no value's fault pass as they were.
TEST_F(ParamValueConverterTest, ARefusalNamesTheParameterItsRowAndTheType)
{
    using Vireo::Support::ConversionResult;
    // The report a converter gives, and the error the application is to see for it.
    struct Refusal
    {
        const ConversionResult* m_report;
        const char* m_key;      // for one parameter set
        const char* m_arrayKey; // in a parameter array
        // The same for one set and for an array; only the message key changes.
        const char* m_state;
    };
    // A bad datetime format and a bad datetime value share their key and SQLSTATE 22007. Running
    // out of memory is not the value's fault, so it keeps its own key in an array as well.
    const Refusal refusals[] = {
        { ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST(), "ParamValueNotOfType", "ParamSetValueNotOfType",
          "22018" },
        { ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(Vireo::Support::CONV_OVERFLOW_TOO_LARGE),
          "ParamValueOutOfRange", "ParamSetValueOutOfRange", "22003" },
        { ConversionResult::MAKE_STRING_TRUNCATION_ERR(), "ParamValueTooLong", "ParamSetValueTooLong", "22001" },
        { ConversionResult::MAKE_INVALID_DATETIME_FORMAT(), "ParamValueNotADatetime", "ParamSetValueNotADatetime",
          "22007" },
        { ConversionResult::MAKE_INVALID_DATETIME_VALUE(), "ParamValueNotADatetime", "ParamSetValueNotADatetime",
          "22007" },
        { ConversionResult::MAKE_DATETIME_FIELD_OVERFLOW(), "ParamValueDatetimeOverflow",
          "ParamSetValueDatetimeOverflow", "22008" },
        { ConversionResult::MAKE_INTERVAL_FIELD_OVERFLOW(Vireo::Support::CONV_OVERFLOW_TOO_LARGE),
          "ParamValueIntervalOverflow", "ParamSetValueIntervalOverflow", "22015" },
        { ConversionResult::MAKE_OUT_OF_MEMORY(), "OutOfMemoryError", "OutOfMemoryError", "HY013" },
    };
    // Four application rows, the second ignored: data-store set 2 is row 3.
    const vireo_uint16 operations[] = { SQL_PARAM_PROCEED, SQL_PARAM_IGNORE, SQL_PARAM_PROCEED, SQL_PARAM_PROCEED };
    // Sets sent to the data store count only the rows that proceed: set 1 is row 1, set 2 is row 3
    // and set 3 is row 4.
    const ParameterSets array(4, operations, true);
    // One set is not an array, so its messages name no row.
    const ParameterSets single(1, nullptr, true);
    ConverterTarget target = MakeTarget(SQL_BIT, 0);
    vireo_int32 value = 5;
    auto source = MakeSource(SQL_C_SLONG, Vireo::Support::ENC_UTF8, &value, 4);
    for (const Refusal& refusal : refusals)
    {
        // Having no parameter sets must give the same messages as a single set.
        for (const ParameterSets* sets : { static_cast<const ParameterSets*>(nullptr), &single, &array })
        {
            const bool isArray = (&array == sets);
            SCOPED_TRACE(std::string(refusal.m_key) + (isArray ? " in an array" : ""));
            m_converter->SetParameterSets(sets);
            // No Reset is needed between the rounds. The converter kept for parameter 7 looks the
            // report up at each call, so changing it here is enough.
            m_factory.m_seen.m_report = refusal.m_report;
            try
            {
                m_converter->ConvertInputParamValue(nullptr, nullptr, *source, 2, 7, *target.m_source);
                ADD_FAILURE() << "not refused";
            }
            catch (const ErrorException& e)
            {
                EXPECT_EQ(isArray ? refusal.m_arrayKey : refusal.m_key, KeyOfError(e));
                // The exception keeps the data store's set number, 2, while the message below
                // names row 3 of the application's array.
                EXPECT_EQ(2, e.GetRowNumber());
                EXPECT_EQ(7, e.GetColumnNumber());
                // The out-of-memory error names no parameter, so its message parameters are left
                // out of the comparison.
                if (0 != std::strcmp("HY013", refusal.m_state))
                {
                    // The order is fixed by the message texts: parameter number, then the row if
                    // there is an array, then the SQL type. Set 2 of the array gives 7, 3 and
                    // SQL_BIT.
                    const std::vector<Vireo::Support::vireo_wstring> expected =
                        isArray ? std::vector<Vireo::Support::vireo_wstring>{ "7", "3", "SQL_BIT" }
                                : std::vector<Vireo::Support::vireo_wstring>{ "7", "SQL_BIT" };
                    EXPECT_EQ(expected, e.GetMessageParams());
                }
                m_ipd->GetDiagManager().PostError(e);
                EXPECT_EQ(refusal.m_state, State());
                m_ipd->GetDiagManager().Clear();
            }
        }
    }

    // A warning stays one.
    TypedDataTestFakes::RecordingWarningListener listener;
    // Needs a converter of its own, since the listener is given at construction. The parameter
    // sets are those of the array, which shows that a warning is not turned into a refusal there
    // either.
    ParamValueConverter converter(listener, m_factory, *m_rurConnection->GetTypeConversionInfo());
    converter.SetParameterSets(&array);
    m_factory.m_seen.m_report = ConversionResult::MAKE_STRING_TRUNCATION();
    EXPECT_TRUE(converter.ConvertInputParamValue(nullptr, nullptr, *source, 2, 7, *target.m_source));
    // Exactly one record: the warning is passed on once and not reported a second time in other
    // words.
    EXPECT_EQ(1u, listener.m_records.size());
    m_factory.m_seen.m_report = nullptr;
}
