// SQL integers into the C intervals of a single field: every byte of the
// structure, the length and the posted result, for a real and a null target.

#include <sql.h>
#include <sqlext.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/ConversionResult.h"
#include "Support/IConversionListener.h"
#include "Support/Platform.h"
#include "Support/SqlCData.h"
#include "Support/SqlCDataTypeUtilities.h"
#include "Support/SqlCTypeMetadataFactory.h"
#include "Support/SqlConverterFactory.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlIntegerToCFunctor.h"
#include "Support/TypedDataWrapper/MetadataTestHelpers.h"
#include "Support/TypedDataWrapper/RecordingWarningListener.h"

using namespace Vireo::Support;

namespace SqlIntegerToCIntervalTests
{
namespace
{
    // Every post in order, as its key and specifier.
    class KeyListener : public IConversionListener
    {
    public:
        void Post(const ConversionResult& in_result) override
        {
            m_posted.push_back(in_result.GetMessageKey().GetAsUTF8() + "/" +
                               std::to_string(in_result.GetOverflowSpecifier()));
        }

        std::vector<std::string> m_posted;
    };

    typedef void (*Runner)(vireo_uint64 in_bits, vireo_int32 in_leadingPrecision,
                           void* in_target, SQLLEN& io_length, IConversionListener& in_listener);

    // The source is the low bytes of in_bits at the SQL type's own width.
    template <ZUZType S, ZUZType C>
    void Run(vireo_uint64 in_bits, vireo_int32 in_leadingPrecision, void* in_target,
             SQLLEN& io_length, IConversionListener& in_listener)
    {
        const typename SqlIntegerValue<S>::Type value =
            static_cast<typename SqlIntegerValue<S>::Type>(in_bits);
        SqlToCFunctor<S, C> functor;
        functor.m_leadingPrecision = in_leadingPrecision;
        functor(&value, 0, in_target, io_length, in_listener);
    }

    struct Runners
    {
        Runners() : m_runners()
        {
#define VIREO_TEST_RUNNER(S, C) m_runners[S][C] = &Run<S, C>;
#define VIREO_TEST_ROW(S, UNUSED) VIREO_C_SINGLE_FIELD_INTERVAL_TYPES(VIREO_TEST_RUNNER, S)
            VIREO_SQL_INTEGER_TYPES(VIREO_TEST_ROW, )
#undef VIREO_TEST_ROW
#undef VIREO_TEST_RUNNER
        }

        Runner m_runners[ZUZ_TYPE_COUNT][ZUZ_TYPE_COUNT];
    };

    const Runners RUNNERS;

    // Where each C type keeps its field in the 28 bytes (type at 0, sign at
    // 4, the union from 8), and its interval code.
    struct Target
    {
        ZUZType m_cType;
        vireo_int32 m_code;
        std::size_t m_fieldOffset;
    };

    const Target YEAR = {ZUZ_C_INTERVAL_YEAR, 1, 8};
    const Target MONTH = {ZUZ_C_INTERVAL_MONTH, 2, 12};
    const Target DAY = {ZUZ_C_INTERVAL_DAY, 3, 8};
    const Target HOUR = {ZUZ_C_INTERVAL_HOUR, 4, 12};
    const Target MINUTE = {ZUZ_C_INTERVAL_MINUTE, 5, 16};
    const Target SECOND = {ZUZ_C_INTERVAL_SECOND, 6, 20};

    const char* const NOTHING = "";
    const char* const ABOVE = "IntervalFieldOverflow/0";
    const char* const BELOW = "IntervalFieldOverflow/1";

    struct Case
    {
        ZUZType m_sqlType;
        vireo_uint64 m_bits;
        Target m_target;
        vireo_int32 m_leadingPrecision;
        vireo_int16 m_sign;
        vireo_uint32 m_field;
        const char* m_posted;
    };

    std::vector<unsigned char> Image(const Case& in_case)
    {
        std::vector<unsigned char> bytes(28, 0);
        const vireo_int32 code = in_case.m_target.m_code;
        std::memcpy(&bytes[0], &code, sizeof(code));
        std::memcpy(&bytes[4], &in_case.m_sign, sizeof(in_case.m_sign));
        std::memcpy(&bytes[in_case.m_target.m_fieldOffset], &in_case.m_field,
                    sizeof(in_case.m_field));
        return bytes;
    }

    std::string Describe(const Case& in_case)
    {
        return std::to_string(in_case.m_sqlType) + " bits " + std::to_string(in_case.m_bits) +
               " into " + std::to_string(in_case.m_target.m_cType) + " at " +
               std::to_string(in_case.m_leadingPrecision);
    }

    const vireo_uint64 INT64_MIN_BITS = 0x8000000000000000ULL;

    vireo_uint64 Bits(vireo_int64 in_value) { return static_cast<vireo_uint64>(in_value); }
}

TEST(SqlIntegerToCIntervalTest, FillsTheOneFieldWithSignAndTypeOrRefusesTheLeadingField)
{
    const Case cases[] = {
        // The magnitude goes to its one field, with no carry.
        {ZUZ_SQL_UINTEGER, 14, MONTH, 2, 0, 14, NOTHING},
        {ZUZ_SQL_SSMALLINT, 25, HOUR, 2, 0, 25, NOTHING},
        {ZUZ_SQL_UTINYINT, 7, SECOND, 2, 0, 7, NOTHING},
        {ZUZ_SQL_UINTEGER, 0, DAY, 1, 0, 0, NOTHING},
        {ZUZ_SQL_STINYINT, Bits(-128), YEAR, 3, 1, 128, NOTHING},
        {ZUZ_SQL_SSMALLINT, Bits(-32768), SECOND, 5, 1, 32768, NOTHING},
        {ZUZ_SQL_USMALLINT, 65535, MINUTE, 10, 0, 65535, NOTHING},
        {ZUZ_SQL_UBIGINT, 999999999, DAY, 12, 0, 999999999, NOTHING},
        {ZUZ_SQL_SBIGINT, Bits(-999999999), YEAR, 30, 1, 999999999, NOTHING},
        // The digit count against the leading precision.
        {ZUZ_SQL_SINTEGER, Bits(-5), DAY, 2, 1, 5, NOTHING},
        {ZUZ_SQL_SINTEGER, 99, DAY, 2, 0, 99, NOTHING},
        {ZUZ_SQL_SINTEGER, 100, DAY, 2, 0, 0, ABOVE},
        {ZUZ_SQL_SINTEGER, Bits(-100), DAY, 2, 1, 0, BELOW},
        {ZUZ_SQL_STINYINT, Bits(-128), YEAR, 2, 1, 0, BELOW},
        {ZUZ_SQL_SINTEGER, 999999999, MINUTE, 9, 0, 999999999, NOTHING},
        {ZUZ_SQL_SINTEGER, 1000000000, MINUTE, 9, 0, 0, ABOVE},
        {ZUZ_SQL_SBIGINT, INT64_MIN_BITS, HOUR, 18, 1, 0, BELOW},
        // A leading precision of 0 or less refuses zero too.
        {ZUZ_SQL_STINYINT, 0, YEAR, 0, 0, 0, ABOVE},
        {ZUZ_SQL_USMALLINT, 5, MONTH, -1, 0, 0, ABOVE},
        {ZUZ_SQL_SINTEGER, Bits(-1), SECOND, INT32_MIN, 1, 0, BELOW},
        // At 10 digits or more, nine digits is still the structure's limit.
        {ZUZ_SQL_UBIGINT, 4294967296ULL, DAY, 10, 0, 0, ABOVE},
        {ZUZ_SQL_SBIGINT, 1234567890, MONTH, 10, 0, 0, ABOVE},
        {ZUZ_SQL_SBIGINT, Bits(-1234567890), MONTH, 10, 1, 0, BELOW},
        {ZUZ_SQL_SBIGINT, INT64_MIN_BITS, HOUR, 19, 1, 0, BELOW},
        {ZUZ_SQL_UBIGINT, UINT64_MAX, YEAR, 20, 0, 0, ABOVE},
        {ZUZ_SQL_UINTEGER, 4294967295U, SECOND, 10, 0, 0, ABOVE},
        // SINTEGER has set its field before that test.
        {ZUZ_SQL_SINTEGER, Bits(INT32_MIN), HOUR, 10, 1, 2147483648U, BELOW},
        {ZUZ_SQL_SINTEGER, 2147483647, MINUTE, 10, 0, 2147483647U, ABOVE},
        {ZUZ_SQL_SINTEGER, Bits(-1000000000), YEAR, 10, 1, 1000000000U, BELOW},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Describe(c));
        const Runner run = RUNNERS.m_runners[c.m_sqlType][c.m_target.m_cType];
        ASSERT_NE(nullptr, run);
        const std::vector<std::string> posted =
            (NOTHING == c.m_posted) ? std::vector<std::string>()
                                    : std::vector<std::string>{c.m_posted};

        // One byte before and after the structure, which is unaligned.
        unsigned char buffer[31];
        std::memset(buffer, 0xAA, sizeof(buffer));
        SQLLEN length = -7;
        KeyListener listener;
        run(c.m_bits, c.m_leadingPrecision, buffer + 1, length, listener);
        EXPECT_EQ(28, length);
        EXPECT_EQ(posted, listener.m_posted);
        EXPECT_EQ(Image(c), std::vector<unsigned char>(buffer + 1, buffer + 29));
        EXPECT_EQ(0xAA, buffer[0]);
        EXPECT_EQ(0xAA, buffer[29]);

        // A length-only call checks and posts the same.
        SQLLEN nullLength = 500;
        KeyListener nullListener;
        run(c.m_bits, c.m_leadingPrecision, nullptr, nullLength, nullListener);
        EXPECT_EQ(28, nullLength);
        EXPECT_EQ(posted, nullListener.m_posted);
    }
}

TEST(SqlIntegerToCIntervalTest, ANullSourceFailsItsAssertionFirst)
{
    SqlToCFunctor<ZUZ_SQL_SINTEGER, ZUZ_C_INTERVAL_DAY> functor;
    unsigned char buffer[28];
    std::memset(buffer, 0xAA, sizeof(buffer));
    SQLLEN length = 3;
    KeyListener listener;
    try
    {
        functor(nullptr, 0, buffer, length, listener);
        FAIL() << "converted a null source";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_NE(std::string::npos, std::string(e.what()).find("in_source")) << e.what();
    }
    EXPECT_EQ(3, length);
    EXPECT_EQ(0xAA, buffer[0]);
    EXPECT_TRUE(listener.m_posted.empty());
}

    // The cells of the factory, as the cursor asks for them.
    class SqlIntegerToCIntervalCellsTest : public TypedDataTestHelpers::MetadataFactoryTest
    {
    protected:
        SqlIntegerToCIntervalCellsTest() : m_cFactory(&m_cUtilities)
        {
            Platform::InitializePlatform();
        }

        ~SqlIntegerToCIntervalCellsTest() override { Platform::UninitializePlatform(); }

        SqlCDataTypeUtilities m_cUtilities;
        SqlCTypeMetadataFactory m_cFactory;
        SqlDataFactory m_dataFactory;
        SqlConverterFactory m_converters;
        TypedDataTestFakes::RecordingWarningListener m_listener;
    };

TEST_F(SqlIntegerToCIntervalCellsTest, EveryIntegerRowHasTheSingleFieldColumns)
{
    const int columns[] = {ZUZ_C_INTERVAL_YEAR, ZUZ_C_INTERVAL_MONTH, ZUZ_C_INTERVAL_DAY,
                           ZUZ_C_INTERVAL_HOUR, ZUZ_C_INTERVAL_MINUTE, ZUZ_C_INTERVAL_SECOND};
    for (int row = ZUZ_SQL_STINYINT; row <= ZUZ_SQL_UBIGINT; ++row)
    {
        for (int column : columns)
        {
            SCOPED_TRACE(std::to_string(row) + "," + std::to_string(column));
            EXPECT_NE(nullptr, m_converters.GetSqlToCBuilder(static_cast<ZUZType>(row),
                                                             static_cast<ZUZType>(column)));
        }
    }
}

TEST_F(SqlIntegerToCIntervalCellsTest, TheCellTakesTheBuffersLeadingPrecision)
{
    std::unique_ptr<SqlTypeMetadata> metadata = Create(SQL_INTEGER, false);
    AutoPtr<SqlData> value = m_dataFactory.CreateNewSqlData(*metadata);
    const vireo_int32 hours = -123;
    std::memcpy(value->GetBuffer(), &hours, sizeof(hours));
    unsigned char buffer[28];
    SqlCData interval(m_cFactory, SQL_C_INTERVAL_HOUR);
    interval.SetBuffer(buffer);

    // The standard leading precision is 2.
    std::unique_ptr<ConversionResult> refused(
        m_converters.CreateNewSqlToCConverter(*value, interval, &m_listener)
            ->Convert(*value, interval));
    ASSERT_NE(nullptr, refused);
    EXPECT_EQ(CONV_INTERVAL_FIELD_OVERFLOW, refused->GetConversionState());
    EXPECT_EQ(CONV_OVERFLOW_TOO_SMALL, refused->GetOverflowSpecifier());
    EXPECT_EQ("IntervalFieldOverflow", refused->GetMessageKey().GetAsUTF8());

    interval.GetMetadata()->SetIntervalPrecision(3);
    std::memset(buffer, 0xAA, sizeof(buffer));
    EXPECT_EQ(nullptr, m_converters.CreateNewSqlToCConverter(*value, interval, &m_listener)
                           ->Convert(*value, interval));
    EXPECT_EQ(28, interval.GetLength());
    SQL_INTERVAL_STRUCT result;
    std::memcpy(&result, buffer, sizeof(result));
    EXPECT_EQ(SQL_IS_HOUR, result.interval_type);
    EXPECT_EQ(SQL_TRUE, result.interval_sign);
    EXPECT_EQ(123u, result.intval.day_second.hour);
}
}
