/*
 * Checks how a parameter value reads its input from a source and writes its output into the buffer
 * behind a source, over a wide range of SQL types. A table of rows supplies closures that store,
 * read, write and compare one value per type, and two tests run the same steps over it, one for
 * the getters and one for the setters. Further tests cover null results, reading in pieces, named
 * values, missing output buffers and writes that pass through a conversion. The fixture installs
 * the factories behind the type metadata and the data holders, so these helpers work within its
 * lifetime.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include "RUR/IResult.h"
#include "SQLEngine/AETree/AERelationalFixture.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/RURExt/RURExtInputParameterValue.h"
#include "SQLEngine/RURExt/RURExtNamedInputParameterValue.h"
#include "SQLEngine/RURExt/RURExtParameterValue.h"
#include "Support/ConversionResult.h"
#include "Support/ConversionUtilities.h"
#include "Support/DataRequest.h"
#include "Support/ErrorException.h"
#include "Support/SqlDataFactory.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/RecordingWarningListener.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"
#include "support/TestSqlDataEngine/TestValueSources.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using EngineTestHelpers::ExpectAssertion;
using EngineTestHelpers::ExpectInvalidArgumentAt;
using EngineTestHelpers::ExpectInvalidOperationAt;
using EngineTestHelpers::ExpectSqlError;
using Vireo::TestSqlEngine::TestETConversion;
using Vireo::TestSqlEngine::TestETParameter;

namespace
{
    typedef RURExtInputParameterValue Input;
    typedef RURExtParameterValue Output;

    // Goes through the process-wide type factory, which the fixture's engine installs, and passes
    // the ownership of the new metadata to the caller.
    AutoPtr<SqlTypeMetadata> ParameterType(vireo_int16 in_sqlType, bool in_unsigned = false)
    {
        return AutoPtr<SqlTypeMetadata>(SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()
                                            ->CreateNewSqlTypeMetadata(in_sqlType, in_unsigned, ZUZ_BUFFER_OWNED));
    }

    // One family of the getters and setters: how the test stores a value in
    // the source, and how it checks what a getter read and what a setter
    // wrote into an output holder of the type.
    struct ValueRow
    {
        // Put into the trace of each loop round, so a failure inside a shared closure can be tied
        // to its type.
        std::string m_name;
        vireo_int16 m_sqlType;
        // Tells the signed and unsigned integers apart, as both share one SQL type code:
        // SQL_TINYINT stands for the -5 row and the 200 row alike.
        bool m_unsigned;
        // Must be repeatable: the getter test stores the value, sets the source to null and stores
        // the value again.
        std::function<void(TestETParameter&)> m_store;
        // Compares inside the closure because the getters differ in shape: some return the value,
        // others fill an argument or report a length.
        std::function<bool(Input&)> m_readsValue;
        // Run both on a source set to null and on a value that has no source at all.
        std::function<bool(Input&)> m_readsNull;
        std::function<void(Output&)> m_write;
        // Has to look at the null flag as well as the bytes, since the setter test starts from a
        // null holder.
        std::function<bool(SqlData&)> m_holdsValue;
        // Another family's getter and setter.
        std::function<void(Input&)> m_wrongGet;
        std::function<void(Output&)> m_wrongSet;
    };

    // Builds the row of a type whose value lies in the holder's buffer as a single T. T is deduced
    // from the value and from the getter's return type, and both must agree, which is why the
    // table writes vireo_int8(-5) rather than a plain -5. The setter's argument has its own
    // template parameter, so it may be T or a const reference to it.
    template <typename T, typename SetterArgument>
    ValueRow FixedRow(const std::string& in_name, vireo_int16 in_sqlType, bool in_unsigned, const T& in_value,
                   T (Input::*in_getter)(), void (Output::*in_setter)(SetterArgument))
    {
        ValueRow row;
        row.m_name = in_name;
        row.m_sqlType = in_sqlType;
        row.m_unsigned = in_unsigned;
        // The closures capture the value and the member pointers by copy, because they run long
        // after this function's arguments are gone.
        row.m_store = [in_value](TestETParameter& io_source) { io_source.SetValue(in_value); };
        row.m_readsValue = [in_value, in_getter](Input& io_value) { return (io_value.*in_getter)() == in_value; };
        // The expected null result is a value-initialized T: zero for the numbers, and whatever
        // the default constructor yields for the class types.
        row.m_readsNull = [in_getter](Input& io_value) { return (io_value.*in_getter)() == T(); };
        row.m_write = [in_value, in_setter](Output& io_value) { (io_value.*in_setter)(in_value); };
        row.m_holdsValue = [in_value](SqlData& in_data) {
            // The null test comes first, so the buffer is read only when the holder has a value.
            return !in_data.IsNull() && (*static_cast<const T*>(in_data.GetBuffer()) == in_value);
        };
        // The 32-bit signed accessors serve as the wrong family for every row except signed
        // INTEGER, where they are the right ones and the 64-bit pair steps in. INTEGER UNSIGNED
        // keeps the signed 32-bit pair, so its row also shows that signedness is part of the
        // family.
        const bool isInteger = (SQL_INTEGER == in_sqlType) && !in_unsigned;
        row.m_wrongGet = [isInteger](Input& io_value) {
            if (isInteger)
            {
                io_value.GetInt64Value();
            }
            else
            {
                io_value.GetInt32Value();
            }
        };
        row.m_wrongSet = [isInteger](Output& io_value) {
            if (isInteger)
            {
                io_value.SetInt64Value(1);
            }
            else
            {
                io_value.SetInt32Value(1);
            }
        };
        return row;
    }

    // The length comes from the holder and not from a terminator, so embedded zero bytes survive
    // the comparison.
    std::string HolderBytes(SqlData& in_data)
    {
        return std::string(static_cast<const char*>(in_data.GetBuffer()), in_data.GetLength());
    }

    // The bytes of a wide text in the holder's own encoding.
    std::string WideBytes(vireo_int16 in_sqlType, const vireo_wstring& in_text)
    {
        // A scratch holder of the same type does the encoding, so the rows need not assume a unit
        // width or a byte order.
        AutoPtr<SqlTypeMetadata> type = ParameterType(in_sqlType);
        DataRequest holder(*type, true);
        ConvertWStringToSqlData(in_text, *holder.GetSqlData());
        return HolderBytes(*holder.GetSqlData());
    }

    ValueRow TextRow(const std::string& in_name, vireo_int16 in_sqlType)
    {
        ValueRow row;
        row.m_name = in_name;
        row.m_sqlType = in_sqlType;
        row.m_unsigned = false;
        // The zero byte in the middle needs the explicit length of 5. Code that stopped at a
        // terminator would deliver "abc" and fail the comparison.
        row.m_store = [](TestETParameter& io_source) { io_source.SetBytes("abc\0d", 5); };
        row.m_readsValue = [](Input& io_value) {
            std::string text = "old";
            io_value.GetStringValue(text);
            return std::string("abc\0d", 5) == text;
        };
        row.m_readsNull = [](Input& io_value) {
            // The text starts out filled because a null must empty it: a getter that left its
            // argument alone would still show "old".
            std::string text = "old";
            io_value.GetStringValue(text);
            return text.empty();
        };
        // Differs from the stored text in content and length, 4 bytes against 5, so input and
        // output cannot be mistaken for each other.
        row.m_write = [](Output& io_value) { io_value.SetStringValue(std::string("xy\0z", 4)); };
        row.m_holdsValue = [](SqlData& in_data) {
            return !in_data.IsNull() && (std::string("xy\0z", 4) == HolderBytes(in_data));
        };
        row.m_wrongGet = [](Input& io_value) {
            vireo_wstring text;
            io_value.GetWideStringValue(text);
        };
        row.m_wrongSet = [](Output& io_value) { io_value.SetWideStringValue(vireo_wstring(L"x")); };
        return row;
    }

    ValueRow WideTextRow(const std::string& in_name, vireo_int16 in_sqlType)
    {
        // The literal is split because a hex escape swallows all hex digits that follow it:
        // written in one piece, the b would become part of the last escape.
        const vireo_wstring text = vireo_wstring::CreateFromUTF8("\xC3\xA4\xE2\x82\xAC" "b");
        ValueRow row;
        row.m_name = in_name;
        row.m_sqlType = in_sqlType;
        row.m_unsigned = false;
        row.m_store = [in_sqlType, text](TestETParameter& io_source) {
            // The source takes raw bytes, so the text is first encoded the way a holder of the
            // row's type keeps it.
            const std::string bytes = WideBytes(in_sqlType, text);
            io_source.SetBytes(bytes.data(), static_cast<vireo_uint32>(bytes.size()));
        };
        row.m_readsValue = [text](Input& io_value) {
            vireo_wstring read(L"old");
            io_value.GetWideStringValue(read);
            return text.GetAsUTF8() == read.GetAsUTF8();
        };
        row.m_readsNull = [](Input& io_value) {
            vireo_wstring read(L"old");
            io_value.GetWideStringValue(read);
            return 0 == read.GetLength();
        };
        row.m_write = [text](Output& io_value) { io_value.SetWideStringValue(text); };
        row.m_holdsValue = [in_sqlType, text](SqlData& in_data) {
            return !in_data.IsNull() && (WideBytes(in_sqlType, text) == HolderBytes(in_data));
        };
        // Narrow and wide text count as different families, so each refuses the other's accessors
        // even though both hold characters.
        row.m_wrongGet = [](Input& io_value) {
            std::string read;
            io_value.GetStringValue(read);
        };
        row.m_wrongSet = [](Output& io_value) { io_value.SetStringValue("x"); };
        return row;
    }

    ValueRow BinaryRow(const std::string& in_name, vireo_int16 in_sqlType)
    {
        // Static storage lets the closures use the bytes without capturing them and keeps them
        // valid after the row has been returned.
        static const unsigned char BYTES[] = { 0x00, 0xFF, 0x10 };
        ValueRow row;
        row.m_name = in_name;
        row.m_sqlType = in_sqlType;
        row.m_unsigned = false;
        row.m_store = [](TestETParameter& io_source) { io_source.SetBytes(BYTES, 3); };
        row.m_readsValue = [](Input& io_value) {
            // The length starts at 99, so the getter has to write it in either case: 3 for the
            // stored bytes, 0 together with a null pointer for a null.
            vireo_uint32 length = 99;
            const unsigned char* bytes = io_value.GetBinaryValue(length);
            return (3 == length) && (nullptr != bytes) && (0 == std::memcmp(BYTES, bytes, 3));
        };
        row.m_readsNull = [](Input& io_value) {
            vireo_uint32 length = 99;
            return (nullptr == io_value.GetBinaryValue(length)) && (0 == length);
        };
        // Writes the second and third byte only, which gives the output a length of 2 and keeps it
        // distinct from the stored input.
        row.m_write = [](Output& io_value) { io_value.SetBinaryValue(BYTES + 1, 2); };
        row.m_holdsValue = [](SqlData& in_data) {
            return !in_data.IsNull() && (std::string("\xFF\x10", 2) == HolderBytes(in_data));
        };
        row.m_wrongGet = [](Input& io_value) {
            std::string read;
            io_value.GetStringValue(read);
        };
        row.m_wrongSet = [](Output& io_value) { io_value.SetStringValue("x"); };
        return row;
    }

    // Types that share accessors, such as FLOAT and DOUBLE or NUMERIC and DECIMAL, have rows of
    // their own, because each type code must be accepted separately. Several integers lie outside
    // the range of a neighbouring type, so a wrong width or sign would show: 200 does not fit a
    // signed 8-bit value, 60000 a signed 16-bit one, and -5000000000 needs more than 32 bits. A
    // new type needs a row here to be covered by both table tests.
    std::vector<ValueRow> EveryFamily()
    {
        static const unsigned char GUID_TAIL[] = { 1, 2, 3, 4, 5, 6, 7, 8 };
        return {
            FixedRow("BIT", SQL_BIT, false, vireo_uint8(1), &Input::GetBitValue, &Output::SetBitValue),
            FixedRow("TINYINT", SQL_TINYINT, false, vireo_int8(-5), &Input::GetInt8Value, &Output::SetInt8Value),
            FixedRow("TINYINT UNSIGNED", SQL_TINYINT, true, vireo_uint8(200), &Input::GetUInt8Value,
                  &Output::SetUInt8Value),
            FixedRow("SMALLINT", SQL_SMALLINT, false, vireo_int16(-300), &Input::GetInt16Value, &Output::SetInt16Value),
            FixedRow("SMALLINT UNSIGNED", SQL_SMALLINT, true, vireo_uint16(60000), &Input::GetUInt16Value,
                  &Output::SetUInt16Value),
            FixedRow("INTEGER", SQL_INTEGER, false, vireo_int32(-70000), &Input::GetInt32Value, &Output::SetInt32Value),
            FixedRow("INTEGER UNSIGNED", SQL_INTEGER, true, vireo_uint32(4000000000u), &Input::GetUInt32Value,
                  &Output::SetUInt32Value),
            FixedRow("BIGINT", SQL_BIGINT, false, vireo_int64(-5000000000LL), &Input::GetInt64Value,
                  &Output::SetInt64Value),
            FixedRow("BIGINT UNSIGNED", SQL_BIGINT, true, vireo_uint64(18000000000000000000ULL), &Input::GetUInt64Value,
                  &Output::SetUInt64Value),
            FixedRow("REAL", SQL_REAL, false, 1.5f, &Input::GetSingleValue, &Output::SetSingleValue),
            FixedRow("FLOAT", SQL_FLOAT, false, 2.25, &Input::GetDoubleValue, &Output::SetDoubleValue),
            FixedRow("DOUBLE", SQL_DOUBLE, false, -0.125, &Input::GetDoubleValue, &Output::SetDoubleValue),
            FixedRow("NUMERIC", SQL_NUMERIC, false, ZUZExactNumericType(vireo_int64(-1234), 2), &Input::GetNumericValue,
                  &Output::SetNumericValue),
            FixedRow("DECIMAL", SQL_DECIMAL, false, ZUZExactNumericType(vireo_int64(98765), 3), &Input::GetNumericValue,
                  &Output::SetNumericValue),
            FixedRow("GUID", SQL_GUID, false, ZUZGuid(0x12345678, 0x9ABC, 0xDEF0, GUID_TAIL), &Input::GetGuidValue,
                  &Output::SetGuidValue),
            FixedRow("DATE", SQL_TYPE_DATE, false, ZUZDate(2020, 2, 29), &Input::GetDateValue, &Output::SetDateValue),
            FixedRow("TIME", SQL_TYPE_TIME, false, ZUZTime(23, 59, 58, 0), &Input::GetTimeValue, &Output::SetTimeValue),
            FixedRow("TIMESTAMP", SQL_TYPE_TIMESTAMP, false, ZUZTimestamp(1999, 12, 31, 23, 59, 59, 500),
                  &Input::GetTimestampValue, &Output::SetTimestampValue),
            TextRow("CHAR", SQL_CHAR),
            TextRow("VARCHAR", SQL_VARCHAR),
            TextRow("LONGVARCHAR", SQL_LONGVARCHAR),
            WideTextRow("WCHAR", SQL_WCHAR),
            WideTextRow("WVARCHAR", SQL_WVARCHAR),
            WideTextRow("WLONGVARCHAR", SQL_WLONGVARCHAR),
            BinaryRow("BINARY", SQL_BINARY),
            BinaryRow("VARBINARY", SQL_VARBINARY),
            BinaryRow("LONGVARBINARY", SQL_LONGVARBINARY),
            FixedRow("INTERVAL DAY", SQL_INTERVAL_DAY, false, ZUZSingleFieldInterval(5, true), &Input::GetDayValue,
                  &Output::SetDayValue),
            FixedRow("INTERVAL DAY TO HOUR", SQL_INTERVAL_DAY_TO_HOUR, false, ZUZDayHourInterval(5, 4, false),
                  &Input::GetDayHourValue, &Output::SetDayHourValue),
            FixedRow("INTERVAL DAY TO MINUTE", SQL_INTERVAL_DAY_TO_MINUTE, false, ZUZDayMinuteInterval(5, 4, 3, true),
                  &Input::GetDayMinuteValue, &Output::SetDayMinuteValue),
            FixedRow("INTERVAL DAY TO SECOND", SQL_INTERVAL_DAY_TO_SECOND, false,
                  ZUZDaySecondInterval(5, 4, 3, 2, 1, false), &Input::GetDaySecondValue, &Output::SetDaySecondValue),
            FixedRow("INTERVAL HOUR", SQL_INTERVAL_HOUR, false, ZUZSingleFieldInterval(7, false), &Input::GetHourValue,
                  &Output::SetHourValue),
            FixedRow("INTERVAL HOUR TO MINUTE", SQL_INTERVAL_HOUR_TO_MINUTE, false, ZUZHourMinuteInterval(7, 6, true),
                  &Input::GetHourMinuteValue, &Output::SetHourMinuteValue),
            FixedRow("INTERVAL HOUR TO SECOND", SQL_INTERVAL_HOUR_TO_SECOND, false,
                  ZUZHourSecondInterval(7, 6, 5, 4, false), &Input::GetHourSecondValue, &Output::SetHourSecondValue),
            FixedRow("INTERVAL MINUTE", SQL_INTERVAL_MINUTE, false, ZUZSingleFieldInterval(9, false),
                  &Input::GetMinuteValue, &Output::SetMinuteValue),
            FixedRow("INTERVAL MINUTE TO SECOND", SQL_INTERVAL_MINUTE_TO_SECOND, false,
                  ZUZMinuteSecondInterval(9, 8, 7, true), &Input::GetMinuteSecondValue, &Output::SetMinuteSecondValue),
            FixedRow("INTERVAL MONTH", SQL_INTERVAL_MONTH, false, ZUZSingleFieldInterval(11, false),
                  &Input::GetMonthValue, &Output::SetMonthValue),
            FixedRow("INTERVAL SECOND", SQL_INTERVAL_SECOND, false, ZUZSecondInterval(12, 34, false),
                  &Input::GetSecondValue, &Output::SetSecondValue),
            FixedRow("INTERVAL YEAR", SQL_INTERVAL_YEAR, false, ZUZSingleFieldInterval(13, true), &Input::GetYearValue,
                  &Output::SetYearValue),
            FixedRow("INTERVAL YEAR TO MONTH", SQL_INTERVAL_YEAR_TO_MONTH, false, ZUZYearMonthInterval(13, 11, false),
                  &Input::GetYearMonthValue, &Output::SetYearMonthValue),
        };
    }

    // Swaps the process-wide data factory for the duration of one test. GoogleTest builds a new
    // fixture for each test, so the swap and its reversal happen around every one of them.
    class ParameterValueTest : public testing::Test
    {
    protected:
        // The holders of the values come from the process-wide data factory,
        // which the driver's start-up installs: the test lends one.
        ParameterValueTest() : m_savedDataFactory(SingletonWrapperT<SqlDataFactory>::s_instance)
        {
            // The former pointer was saved in the initializer list, before this line overwrites
            // it.
            SingletonWrapperT<SqlDataFactory>::s_instance = &m_dataFactory;
        }

        ~ParameterValueTest() override
        {
            // Runs before the members are destroyed, so the global pointer has left m_dataFactory
            // by the time that object goes away.
            SingletonWrapperT<SqlDataFactory>::s_instance = m_savedDataFactory;
        }

        // Installs the process-wide type factory.
        Vireo::TestSqlEngine::TestSqlDataEngine m_engine;
        SqlDataFactory m_dataFactory;
        SqlDataFactory* m_savedDataFactory;
    };

    // The expected origin of a refused accessor. The getters are expected to report an invalid
    // argument, the setters an invalid operation.
    const char INPUT_SOURCE[] = "RURExtInputParameterValue";
    const char OUTPUT_SOURCE[] = "RURExtParameterValue";
}

TEST_F(ParameterValueTest, EveryGetterReadsItsFamilyAndRefusesTheOthers)
{
    for (const ValueRow& row : EveryFamily())
    {
        SCOPED_TRACE(row.m_name);
        AutoPtr<SqlTypeMetadata> type = ParameterType(row.m_sqlType, row.m_unsigned);
        // The null pointer stands for a missing output buffer: this source is input only and gets
        // its value from m_store.
        TestETParameter source(nullptr);
        Input value(*type, &source, false);
        EXPECT_FALSE(value.IsDefaultValue());

        row.m_store(source);
        EXPECT_TRUE(row.m_readsValue(value));

        source.SetNullValue();
        EXPECT_TRUE(row.m_readsNull(value));

        // The family check comes before any reading.
        row.m_store(source);
        // Serves as the mark for both refusals below: neither the wrong getter nor the default
        // value may ask the source for data, so the count has to stay here.
        const vireo_uint32 retrievals = source.GetRetrievalCount();
        ExpectInvalidArgumentAt([&] { row.m_wrongGet(value); }, INPUT_SOURCE);
        EXPECT_EQ(retrievals, source.GetRetrievalCount());

        // A default value is never read, whatever the family.
        Input defaulted(*type, &source, true);
        EXPECT_TRUE(defaulted.IsDefaultValue());
        // The closure's result is dropped, as the getter has to throw before any comparison is
        // made.
        ExpectSqlError([&] { row.m_readsValue(defaulted); }, "HY000", "CannotRetrieveDefaultParam");
        EXPECT_EQ(retrievals, source.GetRetrievalCount());

        // Without a source the value is NULL.
        Input sourceless(*type, nullptr, false);
        EXPECT_TRUE(row.m_readsNull(sourceless));
        // The untyped read must agree with the typed getter: it returns a holder marked as null,
        // not a null pointer.
        EXPECT_TRUE(sourceless.RetrieveData()->IsNull());
    }
}

TEST_F(ParameterValueTest, TheNullResultsAreTheTypesZeroes)
{
    // Spelled out once, apart from the default constructors the table uses.
    TestETParameter source(nullptr);
    AutoPtr<SqlTypeMetadata> date = ParameterType(SQL_TYPE_DATE);
    // The source has been given no value, which reads as null. The same source serves all the
    // types below.
    const ZUZDate nullDate = Input(*date, &source, false).GetDateValue();
    // The null date is not all zeroes: it is 1 January 1900, so month and day stay in their valid
    // range. The timestamp below shares that day, at midnight.
    EXPECT_EQ(1900, nullDate.Year);
    EXPECT_EQ(1, nullDate.Month);
    EXPECT_EQ(1, nullDate.Day);

    AutoPtr<SqlTypeMetadata> timestamp = ParameterType(SQL_TYPE_TIMESTAMP);
    EXPECT_TRUE(ZUZTimestamp(1900, 1, 1, 0, 0, 0, 0) == Input(*timestamp, &source, false).GetTimestampValue());
    AutoPtr<SqlTypeMetadata> time = ParameterType(SQL_TYPE_TIME);
    EXPECT_TRUE(ZUZTime(0, 0, 0, 0) == Input(*time, &source, false).GetTimeValue());
    AutoPtr<SqlTypeMetadata> interval = ParameterType(SQL_INTERVAL_DAY_TO_SECOND);
    EXPECT_TRUE(ZUZDaySecondInterval(0, 0, 0, 0, 0, false) == Input(*interval, &source, false).GetDaySecondValue());
    AutoPtr<SqlTypeMetadata> guid = ParameterType(SQL_GUID);
    static const unsigned char ZEROES[8] = {};
    const ZUZGuid nullGuid = Input(*guid, &source, false).GetGuidValue();
    EXPECT_EQ(0u, nullGuid.Data1);
    EXPECT_EQ(0, nullGuid.Data2);
    EXPECT_EQ(0, nullGuid.Data3);
    // Data4 is an array, so its eight bytes are compared as a block.
    EXPECT_EQ(0, std::memcmp(ZEROES, nullGuid.Data4, sizeof(ZEROES)));
    AutoPtr<SqlTypeMetadata> numeric = ParameterType(SQL_DECIMAL);
    EXPECT_TRUE(ZUZExactNumericType(vireo_int32(0)) == Input(*numeric, &source, false).GetNumericValue());
}

TEST_F(ParameterValueTest, ALongValueIsReadInPieces)
{
    AutoPtr<SqlTypeMetadata> type = ParameterType(SQL_VARCHAR);
    TestETParameter source(nullptr);
    source.SetBytes("abcdef", 6);
    Input value(*type, &source, false);

    DataRequest holder(*type, true);
    // The arguments are the target, the offset and the largest piece, and the result tells whether
    // more data follows. Four of the six bytes from offset 0 leave two behind, hence true.
    EXPECT_TRUE(value.RetrieveData(holder.GetSqlData(), 0, 4));
    EXPECT_EQ("abcd", HolderBytes(*holder.GetSqlData()));
    // From offset 4 only two bytes are left, fewer than the four allowed, so the result is false.
    // The piece replaces the earlier one and the holder's length shrinks to 2.
    EXPECT_FALSE(value.RetrieveData(holder.GetSqlData(), 4, 4));
    EXPECT_EQ("ef", HolderBytes(*holder.GetSqlData()));
    // Reading in pieces uses nothing up: the whole value can still be fetched from its start.
    EXPECT_EQ("abcdef", HolderBytes(*value.RetrieveData()));

    ExpectAssertion([&] { value.RetrieveData(nullptr, 0, 1); }, "io_data");
}

TEST_F(ParameterValueTest, ANamedValueIsNeverTheDefault)
{
    AutoPtr<SqlTypeMetadata> type = ParameterType(SQL_INTEGER);
    TestETParameter source(nullptr);
    source.SetValue(vireo_int32(42));
    // Unlike the positional value, this constructor is given no default flag, and the source is
    // passed as an object rather than a pointer that could be null.
    RURExtNamedInputParameterValue value(vireo_wstring(L"p1"), *type, source);
    EXPECT_EQ("p1", value.GetParamName().GetAsUTF8());
    EXPECT_FALSE(value.IsDefaultValue());
    EXPECT_EQ(42, value.GetInt32Value());
}

TEST_F(ParameterValueTest, EverySetterWritesTheOutputBufferOfItsFamily)
{
    for (const ValueRow& row : EveryFamily())
    {
        SCOPED_TRACE(row.m_name);
        AutoPtr<SqlTypeMetadata> type = ParameterType(row.m_sqlType, row.m_unsigned);
        DataRequest output(*type, true);
        // Starting from null makes the later check prove two things: that the setter wrote the
        // bytes and that it cleared the null flag.
        output.GetSqlData()->SetNull(true);
        TestETParameter source(output.GetSqlData());
        Output value(*type, &source, false);

        row.m_write(value);
        EXPECT_TRUE(row.m_holdsValue(*output.GetSqlData()));

        ExpectInvalidOperationAt([&] { row.m_wrongSet(value); }, "CheckType", OUTPUT_SOURCE);
        // The refused setter must leave the earlier value as it was, so the type check has to come
        // before any write.
        EXPECT_TRUE(row.m_holdsValue(*output.GetSqlData()));

        value.SetNull(true);
        EXPECT_TRUE(output.GetSqlData()->IsNull());
    }
}

TEST_F(ParameterValueTest, WithoutAnOutputBufferThereIsNothingToSet)
{
    // Records which of the two callbacks SetValue chooses. One instance is passed to all three
    // values below, so its list also shows that each of them made exactly one call.
    class RecordingSetter : public Output::Setter
    {
    public:
        void SetValue(SqlData&) override
        {
            m_calls.push_back("SetValue");
        }

        void OnNothingToSet() override
        {
            m_calls.push_back("OnNothingToSet");
        }

        std::vector<std::string> m_calls;
    };

    AutoPtr<SqlTypeMetadata> type = ParameterType(SQL_INTEGER);
    TestETParameter inputOnly(nullptr);
    Output value(*type, &inputOnly, false);
    // Both calls have to return quietly. With no buffer behind the source there is nothing to
    // inspect, so the test is that neither raises an error.
    value.SetNull(true);
    value.SetInt32Value(3);
    RecordingSetter setter;
    value.SetValue(setter);

    Output sourceless(*type, nullptr, false);
    // A missing source is treated like a source without an output buffer.
    sourceless.SetValue(setter);

    // A conversion over an input-only parameter.
    TypedDataTestFakes::RecordingWarningListener listener;
    // The missing buffer lies one level down, below the conversion. The callback throws, so an
    // attempt to convert would fail the test instead of passing unnoticed.
    TestETConversion conversion(
        SharedPtr<ETValueExpr>(new TestETParameter(nullptr)), AutoPtr<SqlData>(),
        [](SqlData&, SqlData&) -> ConversionResult* { throw std::logic_error("no conversion expected"); }, &listener);
    Output converted(*type, &conversion, false);
    converted.SetValue(setter);
    // One entry each for the input-only source, the missing source and the conversion, with no
    // SetValue among them.
    EXPECT_EQ((std::vector<std::string>{ "OnNothingToSet", "OnNothingToSet", "OnNothingToSet" }), setter.m_calls);
    EXPECT_TRUE(listener.m_records.empty());
}

TEST_F(ParameterValueTest, AConvertedParameterIsWrittenThroughItsConversion)
{
    AutoPtr<SqlTypeMetadata> integer = ParameterType(SQL_INTEGER);
    AutoPtr<SqlTypeMetadata> bigint = ParameterType(SQL_BIGINT);
    // The output is a BIGINT while the value is an INTEGER, so a write that went around the
    // conversion would be of the wrong width.
    DataRequest output(*bigint, true);
    output.GetSqlData()->SetNull(true);
    TypedDataTestFakes::RecordingWarningListener listener;
    // Decides what the next conversion reports, with null for plain success. The callback captures
    // it by reference, so assigning it between two writes changes the result of the second.
    const ConversionResult* outcome = nullptr;
    int conversions = 0;
    // A write takes two steps: the setter fills the conversion's own INTEGER buffer, then the
    // callback widens it into the BIGINT output. With -5 the callback reads a 32-bit -5 and stores
    // a 64-bit -5.
    TestETConversion conversion(
        SharedPtr<ETValueExpr>(new TestETParameter(output.GetSqlData())),
        SingletonWrapperT<SqlDataFactory>::GetInstance()->CreateNewSqlData(*integer),
        [&](SqlData& in_source, SqlData& io_target) -> ConversionResult* {
            ++conversions;
            // The null flag has to be carried over too, because the output starts as null and
            // would otherwise stay so.
            io_target.SetNull(in_source.IsNull());
            *static_cast<vireo_int64*>(io_target.GetBuffer()) = *static_cast<const vireo_int32*>(in_source.GetBuffer());
            // Hands out a copy, so outcome keeps pointing at a result that was not given away.
            return (nullptr == outcome) ? nullptr : outcome->Clone();
        },
        &listener);
    Output value(*integer, &conversion, false);

    value.SetInt32Value(-5);
    EXPECT_EQ(1, conversions);
    EXPECT_FALSE(output.GetSqlData()->IsNull());
    EXPECT_EQ(-5, *static_cast<const vireo_int64*>(output.GetSqlData()->GetBuffer()));
    EXPECT_TRUE(listener.m_records.empty());

    // A warning of the conversion reaches the conversion's own listener.
    outcome = ConversionResult::MAKE_STRING_TRUNCATION();
    value.SetInt32Value(7);
    // A warning does not hold back the value: 7 arrives in the output all the same.
    EXPECT_EQ(7, *static_cast<const vireo_int64*>(output.GetSqlData()->GetBuffer()));
    ASSERT_EQ(1u, listener.m_records.size());
    EXPECT_EQ("PostWarning", listener.m_records[0].m_call);

    // An error is raised, not posted.
    outcome = ConversionResult::MAKE_STRING_TRUNCATION_ERR();
    EXPECT_THROW(value.SetInt32Value(8), ErrorException);
    // Still the one record from the truncation warning, as the error took the path of the
    // exception.
    EXPECT_EQ(1u, listener.m_records.size());

    // The family check is the value's: the output's type does not count.
    ExpectInvalidOperationAt([&] { value.SetInt64Value(1); }, "CheckType", OUTPUT_SOURCE);
    // The three are the writes of -5, 7 and 8. The refused 64-bit setter did not reach the
    // conversion.
    EXPECT_EQ(3, conversions);

    // A conversion without its own buffer lets the setter write the output.
    DataRequest direct(*integer, true);
    // The empty pointer takes the place of the conversion's buffer. The setter then works on the
    // output holder itself, which is why direct has the value's own type, and the throwing
    // callback shows that no conversion is run.
    TestETConversion unbuffered(
        SharedPtr<ETValueExpr>(new TestETParameter(direct.GetSqlData())), AutoPtr<SqlData>(),
        [](SqlData&, SqlData&) -> ConversionResult* { throw std::logic_error("no conversion expected"); }, &listener);
    Output directValue(*integer, &unbuffered, false);
    directValue.SetInt32Value(6);
    EXPECT_EQ(6, *static_cast<const vireo_int32*>(direct.GetSqlData()->GetBuffer()));
}
