// The factory's cells of the date-time, GUID and binary functors: each
// builder gives its functor the settings of its form.

#include <sql.h>
#include <sqlext.h>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Support/IConversionFlagsSource.h"
#include "Support/PlatformAbstraction/ConverterTestHelpers.h"
#include "Support/SqlCData.h"
#include "Support/SqlCDataTypeUtilities.h"
#include "Support/SqlCTypeMetadataFactory.h"
#include "Support/SqlConverterFactory.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/InvalidTypeConversionException.h"
#include "Support/TypedDataWrapper/MetadataTestHelpers.h"
#include "Support/TypedDataWrapper/RecordingWarningListener.h"
#include "Support/ZUZGuid.h"
#include "Support/ZUZTimestamp.h"
#include "Support/vireo_wstring.h"
#include "FunctorOutcome.h"

using namespace Vireo::Support;

namespace DateTimeCellCases
{
using namespace FunctorOutcomeTest;

namespace
{
    // A connection that keeps zero fractions of timestamps only.
    class KeepTimestampFractions : public IConversionFlagsSource
    {
    public:
        bool ShouldNumericToStringKeepLeadingZero() override { return false; }
        // With true, a fraction of 0 at precision 3 is still printed as ".000". The first test
        // relies on it: without the flag its text would end at the seconds, 19 characters instead
        // of 23.
        bool IsKeepTimestampZeroFraction() override { return true; }
    };

    // Holds what a converter needs for one test. The order of the members matters, since they are
    // built from top to bottom: m_cUtilities must exist before m_cFactory takes its address, and
    // m_flags is declared before m_converters so that it outlives it.
    class DateTimeCellsTest : public TypedDataTestHelpers::MetadataFactoryTest
    {
    protected:
        // The longest output here is the GUID in UTF-32: 36 characters and a terminator at 4 bytes
        // each make 148, so 160 bytes leave some over.
        DateTimeCellsTest() : m_cFactory(&m_cUtilities), m_buffer(160)
        {
            m_converters.AssociateConversionFlagsSource(m_flags);
        }

        // Makes a non-null value of the given SQL type. Its metadata stays in m_metadata, so a
        // test can still change it through m_metadata.back() before it builds the converter. The
        // caller writes the value itself through GetBuffer().
        AutoPtr<SqlData> Value(vireo_int16 in_sqlType)
        {
            m_metadata.push_back(Create(in_sqlType));
            AutoPtr<SqlData> value = m_dataFactory.CreateNewSqlData(*m_metadata.back());
            value->SetNull(false);
            return value;
        }

        // Describes m_buffer as a C target of the given type, with all its 160 bytes as capacity,
        // so no test here meets a cut. Each target points at the same bytes; the tests read the
        // result from m_buffer.
        std::unique_ptr<SqlCData> Buffer(vireo_int16 in_cType, EncodingType in_encoding)
        {
            std::unique_ptr<SqlCData> buffer(new SqlCData(m_cFactory, in_cType));
            buffer->GetMetadata()->SetEncoding(in_encoding);
            buffer->GetMetadata()->SetOctetLength(static_cast<vireo_uint32>(m_buffer.m_bytes.size()));
            buffer->SetBuffer(m_buffer.m_bytes.data());
            return buffer;
        }

        VireoTest::ScopedPlatform m_platform;
        KeepTimestampFractions m_flags;
        SqlCDataTypeUtilities m_cUtilities;
        SqlCTypeMetadataFactory m_cFactory;
        SqlDataFactory m_dataFactory;
        SqlConverterFactory m_converters;
        TypedDataTestFakes::RecordingWarningListener m_listener;
        std::vector<std::unique_ptr<SqlTypeMetadata>> m_metadata;
        GuardedBuffer m_buffer;
    };
}

// TIMESTAMP into WCHAR: the column's precision, the buffer's encoding and the
// connection's timestamp flag.
TEST_F(DateTimeCellsTest, TimestampTextTakesTheColumnPrecisionAndTheConnectionFlag)
{
    AutoPtr<SqlData> value = Value(SQL_TYPE_TIMESTAMP);
    // Set before the converter is created, so that the builder can take it over. It gives the
    // three digits after the point.
    m_metadata.back()->SetPrecision(3);
    *static_cast<ZUZTimestamp*>(value->GetBuffer()) = ZUZTimestamp(2024, 1, 2, 3, 4, 5, 0);
    std::unique_ptr<SqlCData> target = Buffer(SQL_C_WCHAR, ENC_UTF16_BE);

    AutoPtr<ISqlToCConverter> converter =
        m_converters.CreateNewSqlToCConverter(*value, *target, &m_listener);
    std::unique_ptr<ConversionResult> result(converter->Convert(*value, *target));
    EXPECT_EQ(nullptr, result.get());
    // The length leaves out the terminator: 23 characters at 2 bytes make 46.
    EXPECT_EQ(46, target->GetLength());
    // The terminator is added by hand so that it is converted and compared too, 48 bytes in all.
    const std::string expected = VireoTest::IcuConvert(
        "US-ASCII", "UTF-16BE", std::string("2024-01-02 03:04:05.000") + std::string(1, '\0'));
    EXPECT_EQ(VireoTest::ToHex(expected), VireoTest::ToHex(m_buffer.Prefix(expected.size())));
}

// GUID into WCHAR: the driver manager's encoding when the converter was
// built, whatever the buffer's.
TEST_F(DateTimeCellsTest, GuidTextTakesTheDriverManagerEncodingOfBuildTime)
{
    AutoPtr<SqlData> value = Value(SQL_GUID);
    // The first two bytes print as the group 0123, the other six as 456789ABCDEF.
    const unsigned char data4[8] = { 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF };
    *static_cast<ZUZGuid*>(value->GetBuffer()) = ZUZGuid(0x12345678, 0x9ABC, 0xDEF0, data4);
    // Differs from the driver manager's encoding below, so the length tells which one was used: 72
    // bytes in UTF-16, 144 in UTF-32.
    std::unique_ptr<SqlCData> target = Buffer(SQL_C_WCHAR, ENC_UTF16_LE);

    // The setting is static and shared with other tests, so the old value is kept and put back.
    const EncodingType saved = vireo_wstring::GetDriverManagerEncoding();
    vireo_wstring::SetDriverManagerEncoding(ENC_UTF32_LE);
    AutoPtr<ISqlToCConverter> converter =
        m_converters.CreateNewSqlToCConverter(*value, *target, &m_listener);
    // Put back before Convert() runs: a converter that asked for the encoding only during the
    // conversion would see the saved one, not UTF-32LE.
    vireo_wstring::SetDriverManagerEncoding(saved);

    std::unique_ptr<ConversionResult> result(converter->Convert(*value, *target));
    EXPECT_EQ(nullptr, result.get());
    EXPECT_EQ(144, target->GetLength());
    const std::string expected = VireoTest::IcuConvert(
        "US-ASCII", "UTF-32LE",
        std::string("12345678-9ABC-DEF0-0123-456789ABCDEF") + std::string(1, '\0'));
    EXPECT_EQ(VireoTest::ToHex(expected), VireoTest::ToHex(m_buffer.Prefix(expected.size())));
}

// DATE has no C TIME cell and TIME no C DATE cell.
TEST_F(DateTimeCellsTest, MissingCellsAreRefused)
{
    const struct
    {
        vireo_int16 sqlType;
        vireo_int16 cType;
    } refused[] = { { SQL_TYPE_DATE, SQL_C_TYPE_TIME }, { SQL_TYPE_TIME, SQL_C_TYPE_DATE } };
    for (const auto& pair : refused)
    {
        SCOPED_TRACE(std::to_string(pair.sqlType) + "," + std::to_string(pair.cType));
        AutoPtr<SqlData> value = Value(pair.sqlType);
        std::unique_ptr<SqlCData> target = Buffer(pair.cType, ENC_UTF8);
        // The refusal comes from creating the converter, so the value needs no content and
        // Convert() is not called.
        EXPECT_THROW(m_converters.CreateNewSqlToCConverter(*value, *target, &m_listener),
                     InvalidTypeConversionException);
    }
}
}
