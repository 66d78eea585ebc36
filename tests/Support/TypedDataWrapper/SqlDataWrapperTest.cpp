/*
 * Checks the holders for exact numeric, date/time, GUID and interval values, and the wrappers that
 * let a data source of one type fill a target of an equivalent type without conversion.
 * CreateWrapperForStandardEquivalentTypes yields a wrapper to write into and a setter to steer it,
 * or null for both when the types do not qualify. Each request then runs in a fixed order:
 * SetWrappedSqlData names the target, the source writes into the wrapper, and Finalize ends the
 * request, also after a failure. Character wrappers work on the target's own array, whereas
 * fixed-size wrappers hold a value that is copied over at the end.
 */
#include <sql.h>
#include <sqlext.h>

#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "MetadataTestHelpers.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlFixedLengthType.h"
#include "Support/SqlVarLengthOwnedType.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZDayHourInterval.h"
#include "Support/ZUZDayMinuteInterval.h"
#include "Support/ZUZDaySecondInterval.h"
#include "Support/ZUZHourMinuteInterval.h"
#include "Support/ZUZHourSecondInterval.h"
#include "Support/ZUZMinuteSecondInterval.h"
#include "Support/ZUZSecondInterval.h"
#include "Support/ZUZSingleFieldInterval.h"
#include "Support/ZUZYearMonthInterval.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZGuid.h"
#include "Support/ZUZTime.h"
#include "Support/ZUZTimestamp.h"
#include "ValueErrorCapture.h"

using namespace Vireo::Support;
using TypedDataTestHelpers::ErrorOf;

namespace
{
    class SqlDataWrapperTest : public TypedDataTestHelpers::MetadataFactoryTest
    {
    protected:
        std::unique_ptr<SqlTypeMetadata> Numeric(vireo_int16 in_type, vireo_int16 in_precision,
                                                 vireo_int16 in_scale)
        {
            std::unique_ptr<SqlTypeMetadata> metadata = Create(in_type);
            metadata->SetPrecision(in_precision);
            metadata->SetScale(in_scale);
            return metadata;
        }

        std::unique_ptr<SqlTypeMetadata> Character(vireo_int16 in_type, EncodingType in_encoding,
                                                   ZUZBufferOwnership in_ownership = ZUZ_BUFFER_OWNED)
        {
            std::unique_ptr<SqlTypeMetadata> metadata = Create(in_type, false, in_ownership);
            metadata->SetEncoding(in_encoding);
            // A length of 8 keeps the first array small, so the long text used later forces the
            // target to grow.
            metadata->SetLength(8);
            return metadata;
        }

        template <typename T>
        static T& Value(AutoPtr<SqlData>& in_data)
        {
            // Nothing checks the cast, so T has to be the value type that the holder stores for
            // its metadata.
            return *static_cast<T*>(in_data->GetBuffer());
        }

        SqlDataFactory m_dataFactory;
    };
}

TEST_F(SqlDataWrapperTest, ValueTypesStartAtTheirTabledValues)
{
    const std::unique_ptr<SqlTypeMetadata> numericType = Numeric(SQL_DECIMAL, 10, 2);
    AutoPtr<SqlData> numeric = m_dataFactory.CreateNewSqlData(*numericType);
    EXPECT_EQ(sizeof(ZUZExactNumericType), numeric->GetLength());
    EXPECT_EQ("0", Value<ZUZExactNumericType>(numeric).ToString(true));

    const std::unique_ptr<SqlTypeMetadata> dateType = Create(SQL_TYPE_DATE);
    AutoPtr<SqlData> date = m_dataFactory.CreateNewSqlData(*dateType);
    // Dates and timestamps start at 1 January 1900, not at zeroed fields. The sizes 6, 12 and 16
    // are written as numbers, so a layout change in these value types fails here, which a
    // comparison with sizeof would let pass.
    EXPECT_EQ(6u, date->GetLength());
    EXPECT_EQ(ZUZDate(1900, 1, 1), Value<ZUZDate>(date));

    const std::unique_ptr<SqlTypeMetadata> timeType = Create(SQL_TYPE_TIME);
    AutoPtr<SqlData> time = m_dataFactory.CreateNewSqlData(*timeType);
    EXPECT_EQ(12u, time->GetLength());
    EXPECT_EQ(ZUZTime(0, 0, 0, 0), Value<ZUZTime>(time));

    const std::unique_ptr<SqlTypeMetadata> timestampType = Create(SQL_TYPE_TIMESTAMP);
    AutoPtr<SqlData> timestamp = m_dataFactory.CreateNewSqlData(*timestampType);
    EXPECT_EQ(16u, timestamp->GetLength());
    EXPECT_EQ(ZUZTimestamp(1900, 1, 1, 0, 0, 0, 0), Value<ZUZTimestamp>(timestamp));

    const std::unique_ptr<SqlTypeMetadata> guidType = Create(SQL_GUID);
    AutoPtr<SqlData> guid = m_dataFactory.CreateNewSqlData(*guidType);
    EXPECT_EQ(sizeof(ZUZGuid), guid->GetLength());
    EXPECT_TRUE(ZUZGuid() == Value<ZUZGuid>(guid));
}

namespace
{
    // The holder of the SQL type keeps a zero T inline.
    template <typename T>
    void ExpectZeroInterval(TypedDataTestHelpers::MetadataFactoryTest& io_test, SqlDataFactory& io_factory,
                            const std::unique_ptr<SqlTypeMetadata>& in_metadata, const char* in_name)
    {
        SCOPED_TRACE(in_name);
        // The caller may pass a temporary as in_metadata. It lives until the whole call expression
        // ends, which covers the holder made here.
        AutoPtr<SqlData> data = io_factory.CreateNewSqlData(*in_metadata);
        EXPECT_EQ(sizeof(T), data->GetLength());
        EXPECT_TRUE(T() == *static_cast<T*>(data->GetBuffer()));
        // The value has to sit in a fixed-size holder, not in a byte array that happens to have
        // the same length.
        EXPECT_EQ(nullptr, dynamic_cast<SqlVarLengthOwnedType*>(data.Get()));
        (void)io_test;
    }
}

TEST_F(SqlDataWrapperTest, IntervalTypesHoldTheirIntervalValue)
{
    // DAY, HOUR, MINUTE, MONTH and YEAR share one value class, so the class does not tell the
    // unit; the SQL type in the metadata does. SECOND has a class of its own.
    ExpectZeroInterval<ZUZSingleFieldInterval>(*this, m_dataFactory, Create(SQL_INTERVAL_DAY), "DAY");
    ExpectZeroInterval<ZUZSingleFieldInterval>(*this, m_dataFactory, Create(SQL_INTERVAL_HOUR), "HOUR");
    ExpectZeroInterval<ZUZSingleFieldInterval>(*this, m_dataFactory, Create(SQL_INTERVAL_MINUTE), "MINUTE");
    ExpectZeroInterval<ZUZSingleFieldInterval>(*this, m_dataFactory, Create(SQL_INTERVAL_MONTH), "MONTH");
    ExpectZeroInterval<ZUZSingleFieldInterval>(*this, m_dataFactory, Create(SQL_INTERVAL_YEAR), "YEAR");
    ExpectZeroInterval<ZUZDayHourInterval>(*this, m_dataFactory, Create(SQL_INTERVAL_DAY_TO_HOUR), "DAY TO HOUR");
    ExpectZeroInterval<ZUZDayMinuteInterval>(*this, m_dataFactory, Create(SQL_INTERVAL_DAY_TO_MINUTE),
                                             "DAY TO MINUTE");
    ExpectZeroInterval<ZUZDaySecondInterval>(*this, m_dataFactory, Create(SQL_INTERVAL_DAY_TO_SECOND),
                                             "DAY TO SECOND");
    ExpectZeroInterval<ZUZHourMinuteInterval>(*this, m_dataFactory, Create(SQL_INTERVAL_HOUR_TO_MINUTE),
                                              "HOUR TO MINUTE");
    ExpectZeroInterval<ZUZHourSecondInterval>(*this, m_dataFactory, Create(SQL_INTERVAL_HOUR_TO_SECOND),
                                              "HOUR TO SECOND");
    ExpectZeroInterval<ZUZMinuteSecondInterval>(*this, m_dataFactory,
                                                Create(SQL_INTERVAL_MINUTE_TO_SECOND), "MINUTE TO SECOND");
    ExpectZeroInterval<ZUZSecondInterval>(*this, m_dataFactory, Create(SQL_INTERVAL_SECOND), "SECOND");
    ExpectZeroInterval<ZUZYearMonthInterval>(*this, m_dataFactory, Create(SQL_INTERVAL_YEAR_TO_MONTH),
                                             "YEAR TO MONTH");
}

TEST_F(SqlDataWrapperTest, OnlyEquivalentPairsGetAWrapper)
{
    const struct
    {
        const char* m_name;
        std::unique_ptr<SqlTypeMetadata> m_source;
        std::unique_ptr<SqlTypeMetadata> m_target;
        // Wrapping needs source bytes that can stand unchanged as a target value. Exact numerics
        // need equal scales and at least the source's precision: NUMERIC(12,3) has room for the 8
        // integer digits of DECIMAL(10,2), yet the differing scale rules it out. ASCII text is
        // already valid UTF-8, but UTF-8 text may hold bytes ASCII lacks, so that pair works one
        // way. Latin-1 stores an accented e as E9, UTF-8 as C3 A9. TINYINT and BIT both take one
        // byte, SMALLINT two; REAL takes four, DOUBLE eight.
        bool m_wrapped;
    } cases[] = {
        {"DECIMAL(10,2) into NUMERIC(12,2)", Numeric(SQL_DECIMAL, 10, 2), Numeric(SQL_NUMERIC, 12, 2), true},
        {"NUMERIC(10,2) into NUMERIC(10,2)", Numeric(SQL_NUMERIC, 10, 2), Numeric(SQL_NUMERIC, 10, 2), true},
        {"DECIMAL(10,2) into NUMERIC(8,2)", Numeric(SQL_DECIMAL, 10, 2), Numeric(SQL_NUMERIC, 8, 2), false},
        {"DECIMAL(10,2) into NUMERIC(12,3)", Numeric(SQL_DECIMAL, 10, 2), Numeric(SQL_NUMERIC, 12, 3), false},
        {"FLOAT into DOUBLE", Create(SQL_FLOAT), Create(SQL_DOUBLE), true},
        {"DOUBLE into FLOAT", Create(SQL_DOUBLE), Create(SQL_FLOAT), true},
        {"REAL into DOUBLE", Create(SQL_REAL), Create(SQL_DOUBLE), false},
        {"unsigned TINYINT into BIT", Create(SQL_TINYINT, true), Create(SQL_BIT), true},
        {"signed TINYINT into BIT", Create(SQL_TINYINT, false), Create(SQL_BIT), true},
        {"SMALLINT into BIT", Create(SQL_SMALLINT), Create(SQL_BIT), false},
        {"INTEGER into VARCHAR", Create(SQL_INTEGER), Character(SQL_VARCHAR, ENC_UTF8), false},
        {"US-ASCII into UTF-8", Character(SQL_VARCHAR, ENC_US_ASCII), Character(SQL_CHAR, ENC_UTF8), true},
        {"UTF-8 into US-ASCII", Character(SQL_VARCHAR, ENC_UTF8), Character(SQL_CHAR, ENC_US_ASCII), false},
        {"US-ASCII into UTF-16", Character(SQL_VARCHAR, ENC_US_ASCII), Character(SQL_WVARCHAR, ENC_UTF16_LE), false},
        {"cp1252 into ibm-5348", Character(SQL_VARCHAR, ENC_CP1252), Character(SQL_VARCHAR, ENC_IBM_5348), true},
        {"ibm-5348 into cp1252", Character(SQL_VARCHAR, ENC_IBM_5348), Character(SQL_VARCHAR, ENC_CP1252), true},
        {"UTF-16 into WVARCHAR", Character(SQL_WCHAR, ENC_UTF16_LE), Character(SQL_WVARCHAR, ENC_UTF16_LE), true},
        {"latin1 into UTF-8", Character(SQL_VARCHAR, ENC_LATIN1), Character(SQL_VARCHAR, ENC_UTF8), false},
        {"BINARY into VARBINARY", Character(SQL_BINARY, ENC_UTF8), Character(SQL_VARBINARY, ENC_UTF8), true},
        {"VARCHAR into VARBINARY", Character(SQL_VARCHAR, ENC_UTF8), Character(SQL_VARBINARY, ENC_UTF8), false},
        {"attached character data", Character(SQL_VARCHAR, ENC_UTF8, ZUZ_BUFFER_ATTACHED),
         Character(SQL_VARCHAR, ENC_UTF8, ZUZ_BUFFER_ATTACHED), false},
        {"owned into attached", Character(SQL_VARCHAR, ENC_UTF8),
         Character(SQL_VARCHAR, ENC_UTF8, ZUZ_BUFFER_ATTACHED), false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        // The pointer starts out with an ordinary holder in it, so a refused pair must also reset
        // it to null; otherwise the caller could mistake the old holder for a wrapper.
        AutoPtr<SqlData> wrapper(m_dataFactory.CreateNewSqlData(*c.m_source));
        SqlDataFactory::WrappedSqlDataSetter* setter =
            m_dataFactory.CreateWrapperForStandardEquivalentTypes(*c.m_source, *c.m_target, wrapper);
        EXPECT_EQ(c.m_wrapped, nullptr != setter);
        EXPECT_EQ(c.m_wrapped, !wrapper.IsNull());
        if (c.m_wrapped)
        {
            // The wrapper presents itself with the source's type, so the data source can write in
            // its own format.
            EXPECT_EQ(c.m_source.get(), wrapper->GetMetadata());
        }
    }

    std::unique_ptr<SqlTypeMetadata> user = Numeric(SQL_DECIMAL, 10, 2);
    // This is the first pair of the table, accepted there. A user data type on the source is the
    // one difference, and it is enough to rule the wrapper out.
    user->SetUserDataType(7);
    AutoPtr<SqlData> wrapper;
    EXPECT_EQ(nullptr, m_dataFactory.CreateWrapperForStandardEquivalentTypes(
                           *user, *Numeric(SQL_NUMERIC, 12, 2), wrapper));
}

namespace
{
    // A converting data source: writes its value into whatever holder it is
    // given, possibly in parts, possibly failing half-way.
    void WriteText(SqlData& io_data, const std::string& in_text, bool in_fail)
    {
        io_data.SetNull(false);
        // The text must have at least 4 bytes, since the second copy takes its size minus 4. The
        // second SetLength has to keep the first part, and the buffer address is fetched again
        // after it because growing can move the array.
        io_data.SetLength(4);
        memcpy(io_data.GetBuffer(), in_text.data(), 4);
        io_data.SetLength(static_cast<vireo_uint32>(in_text.size()));
        memcpy(static_cast<char*>(io_data.GetBuffer()) + 4, in_text.data() + 4, in_text.size() - 4);
        if (in_fail)
        {
            throw std::runtime_error("source failed");
        }
    }

    // Serves one request the way the converter factory's data source does.
    void Serve(SqlDataFactory::WrappedSqlDataSetter& io_setter, SqlData& io_wrapper,
               SqlData& io_target, const std::function<void(SqlData&)>& in_source)
    {
        // Stays outside the try block: if the target is refused there is nothing to finalize, and
        // Finalize without a target aborts the process.
        io_setter.SetWrappedSqlData(io_target);
        try
        {
            in_source(io_wrapper);
        }
        catch (...)
        {
            // Without this a failed source would leave the wrapper attached to the target of the
            // finished request. The bare throw keeps the original exception type, which the
            // EXPECT_THROW below depends on.
            io_setter.Finalize();
            throw;
        }
        io_setter.Finalize();
    }
}

TEST_F(SqlDataWrapperTest, CharacterSourcesWriteStraightIntoTheTarget)
{
    const std::unique_ptr<SqlTypeMetadata> source = Character(SQL_VARCHAR, ENC_US_ASCII);
    const std::unique_ptr<SqlTypeMetadata> target = Character(SQL_VARCHAR, ENC_UTF8);
    AutoPtr<SqlData> wrapper;
    SqlDataFactory::WrappedSqlDataSetter* setter =
        m_dataFactory.CreateWrapperForStandardEquivalentTypes(*source, *target, wrapper);
    ASSERT_NE(nullptr, setter);
    const void* ownArray = wrapper->GetBuffer();

    AutoPtr<SqlData> first = m_dataFactory.CreateNewSqlData(*target);
    // With the 4 leading bytes this makes 70004, far more than the 8 the target starts with. The
    // target's array is replaced in the middle of the write, and the wrapper has to follow it to
    // the new address.
    const std::string longText(70000, 'q');
    Serve(*setter, *wrapper, *first, [&](SqlData& io_data) { WriteText(io_data, "abcd" + longText, false); });
    EXPECT_EQ(70004u, first->GetLength());
    EXPECT_EQ("abcd" + longText,
              std::string(static_cast<const char*>(first->GetBuffer()), first->GetLength()));
    EXPECT_FALSE(first->IsNull());
    // The grown array stays with the target. If the wrapper kept it, two holders would refer to
    // the same memory after the request.
    EXPECT_EQ(ownArray, wrapper->GetBuffer());

    // The same wrapper serves the next request; a failing source still
    // leaves the wrapper on its own array and the bytes it wrote in place.
    AutoPtr<SqlData> second = m_dataFactory.CreateNewSqlData(*target);
    // Starting as null shows that SetNull(false), called on the wrapper, reaches the target even
    // when the source fails afterwards.
    second->SetNull(true);
    EXPECT_THROW(Serve(*setter, *wrapper, *second,
                       [&](SqlData& io_data) { WriteText(io_data, "wxyz12", true); }),
                 std::runtime_error);
    EXPECT_EQ("wxyz12", std::string(static_cast<const char*>(second->GetBuffer()), second->GetLength()));
    EXPECT_FALSE(second->IsNull());
    EXPECT_EQ(ownArray, wrapper->GetBuffer());
    EXPECT_EQ(70004u, first->GetLength());

    // Taking the buffer through the wrapper takes the target's.
    AutoPtr<SqlData> third = m_dataFactory.CreateNewSqlData(*target);
    // Code that takes arrays out of a holder or puts them in needs the wrapper to be a
    // SqlVarLengthOwnedType as well; if it were not, this cast would throw bad_cast.
    SqlVarLengthOwnedType& presented = dynamic_cast<SqlVarLengthOwnedType&>(*wrapper);
    setter->SetWrappedSqlData(*third);
    AutoArrayPtr<unsigned char> taken = presented.TakeBuffer();
    EXPECT_EQ(nullptr, third->GetBuffer());
    // The length of 10 is capped at the 3 bytes of the array, as in a plain owned holder, and the
    // array ends up in the target.
    presented.SetBuffer(AutoArrayPtr<unsigned char>(3), 10);
    EXPECT_EQ(3u, third->GetLength());
    EXPECT_EQ(third->GetBuffer(), wrapper->GetBuffer());
    // From here on no target is set, so even a request for 5 bytes, below the 8 in the source
    // metadata, has to fail.
    setter->Finalize();

    // Without a target the wrapper refuses to grow.
    EXPECT_NE(std::string::npos, ErrorOf([&] { wrapper->SetLength(5); }).find("this->m_wrapped"));
}

TEST_F(SqlDataWrapperTest, FixedSizeWrappersCopyTheValueUnlessNull)
{
    const std::unique_ptr<SqlTypeMetadata> source = Numeric(SQL_DECIMAL, 10, 2);
    const std::unique_ptr<SqlTypeMetadata> target = Numeric(SQL_NUMERIC, 12, 2);
    AutoPtr<SqlData> wrapper;
    SqlDataFactory::WrappedSqlDataSetter* setter =
        m_dataFactory.CreateWrapperForStandardEquivalentTypes(*source, *target, wrapper);
    ASSERT_NE(nullptr, setter);
    AutoPtr<SqlData> cell = m_dataFactory.CreateNewSqlData(*target);

    Serve(*setter, *wrapper, *cell, [](SqlData& io_data) {
        io_data.SetNull(false);
        *static_cast<ZUZExactNumericType*>(io_data.GetBuffer()) = ZUZExactNumericType("12.34", true);
    });
    EXPECT_EQ("12.34", Value<ZUZExactNumericType>(cell).ToString(true));
    EXPECT_FALSE(cell->IsNull());

    Serve(*setter, *wrapper, *cell, [](SqlData& io_data) {
        *static_cast<ZUZExactNumericType*>(io_data.GetBuffer()) = ZUZExactNumericType("99", true);
        // The 99 is already written when the value is marked null, yet the cell keeps 12.34. The
        // source writes into the wrapper's own value, and for a null just the flag is passed on. A
        // reader must therefore test IsNull before using the bytes, which may date from an earlier
        // request.
        io_data.SetNull(true);
    });
    EXPECT_EQ("12.34", Value<ZUZExactNumericType>(cell).ToString(true));
    EXPECT_TRUE(cell->IsNull());

    // A signed tiny integer reaches BIT as the same byte.
    const std::unique_ptr<SqlTypeMetadata> tiny = Create(SQL_TINYINT, false);
    const std::unique_ptr<SqlTypeMetadata> bit = Create(SQL_BIT);
    AutoPtr<SqlData> bitWrapper;
    setter = m_dataFactory.CreateWrapperForStandardEquivalentTypes(*tiny, *bit, bitWrapper);
    ASSERT_NE(nullptr, setter);
    AutoPtr<SqlData> bitCell = m_dataFactory.CreateNewSqlData(*bit);
    Serve(*setter, *bitWrapper, *bitCell,
          [](SqlData& io_data) { *static_cast<vireo_int8*>(io_data.GetBuffer()) = 1; });
    EXPECT_EQ(1, Value<vireo_uint8>(bitCell));

    // A target of another holder class is refused before anything is written.
    const std::unique_ptr<SqlTypeMetadata> integer = Create(SQL_INTEGER);
    // An INTEGER holder has 4 bytes where BIT has 1, so copying the value needs the target to be
    // of the expected class. The check comes in SetWrappedSqlData, ahead of the source's first
    // write.
    AutoPtr<SqlData> other = m_dataFactory.CreateNewSqlData(*integer);
    EXPECT_NE(std::string::npos, ErrorOf([&] { setter->SetWrappedSqlData(*other); }).find("target"));
}

TEST_F(SqlDataWrapperTest, FinalizeWithoutATargetAborts)
{
    const std::unique_ptr<SqlTypeMetadata> source = Create(SQL_DOUBLE);
    AutoPtr<SqlData> wrapper;
    // The target metadata is a temporary, gone once this call returns. The source metadata is kept
    // in a variable because the wrapper goes on referring to it.
    SqlDataFactory::WrappedSqlDataSetter* setter =
        m_dataFactory.CreateWrapperForStandardEquivalentTypes(*source, *Create(SQL_FLOAT), wrapper);
    ASSERT_NE(nullptr, setter);
    // The process ends here instead of throwing, so gtest runs the call in a child process and
    // matches the text on its error output. SetLength without a target, by contrast, reports an
    // error that the caller can catch.
    EXPECT_DEATH(setter->Finalize(), "Assertion Failed: this->m_wrapped");
}
