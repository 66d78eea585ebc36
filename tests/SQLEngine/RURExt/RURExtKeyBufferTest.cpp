#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <typeinfo>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/RURExt/RURExtAttachedKeyBuffer.h"
#include "SQLEngine/RURExt/RURExtFixedLengthKeyBuffer.h"
#include "SQLEngine/RURExt/RURExtIndexKey.h"
#include "SQLEngine/RURExt/RURExtVarLengthKeyBuffer.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/SupportException.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZDaySecondInterval.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZGuid.h"
#include "Support/ZUZSingleFieldInterval.h"
#include "Support/ZUZTimestamp.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using EngineTestHelpers::ExpectAssertion;
using EngineTestHelpers::ExpectError;
using EngineTestHelpers::ExpectInvalidArgument;

namespace
{
    class RURExtKeyBufferTest : public ::testing::Test
    {
    protected:
        AutoPtr<SqlTypeMetadata> Type(vireo_int16 in_sqlType, bool in_isUnsigned = false,
                                      vireo_uint16 in_userDataType = 0)
        {
            AutoPtr<SqlTypeMetadata> type(SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()
                                              ->CreateNewSqlTypeMetadata(in_sqlType, in_isUnsigned,
                                                                         ZUZ_BUFFER_OWNED));
            type->SetUserDataType(in_userDataType);
            return type;
        }

        Vireo::TestSqlEngine::TestSqlDataEngine m_engine;
    };

    std::vector<unsigned char> KeyBufferBytes(const RURExtKeySegment& in_segment)
    {
        const unsigned char* data = static_cast<const unsigned char*>(in_segment.m_data);
        return std::vector<unsigned char>(data, data + in_segment.m_length);
    }

    struct KeyBufferKindCase
    {
        const char* m_name;
        vireo_int16 m_sqlType;
        bool m_isUnsigned;
        vireo_uint16 m_userDataType;
        bool m_copy;
        // The class CreateBuffer makes and the value length it reports.
        const std::type_info& m_class;
        vireo_uint32 m_length;
    };
}

TEST_F(RURExtKeyBufferTest, CreateBufferChoosesByTypeAndCopyAndKeepsOrSharesTheCallersBytes)
{
    const std::vector<KeyBufferKindCase> cases = {
        { "custom INTEGER, copy", SQL_INTEGER, false, 9, true, typeid(RURExtVarLengthKeyBuffer), 16 },
        { "custom INTEGER, attached", SQL_INTEGER, false, 9, false, typeid(RURExtAttachedKeyBuffer), 16 },
        { "VARCHAR, attached", SQL_VARCHAR, false, 0, false, typeid(RURExtAttachedKeyBuffer), 16 },
        { "WLONGVARCHAR, copy", SQL_WLONGVARCHAR, false, 0, true, typeid(RURExtVarLengthKeyBuffer), 16 },
        { "BINARY, attached", SQL_BINARY, false, 0, false, typeid(RURExtAttachedKeyBuffer), 16 },
        { "LONGVARBINARY, copy", SQL_LONGVARBINARY, false, 0, true, typeid(RURExtVarLengthKeyBuffer), 16 },
        { "INTEGER", SQL_INTEGER, false, 0, false, typeid(RURExtFixedLengthKeyBuffer<int>), 4 },
        { "INTEGER UNSIGNED", SQL_INTEGER, true, 0, true, typeid(RURExtFixedLengthKeyBuffer<unsigned int>), 4 },
        { "SMALLINT", SQL_SMALLINT, false, 0, false, typeid(RURExtFixedLengthKeyBuffer<short>), 2 },
        { "TINYINT", SQL_TINYINT, false, 0, false, typeid(RURExtFixedLengthKeyBuffer<signed char>), 1 },
        { "TINYINT UNSIGNED", SQL_TINYINT, true, 0, false, typeid(RURExtFixedLengthKeyBuffer<unsigned char>), 1 },
        { "BIGINT", SQL_BIGINT, false, 0, false, typeid(RURExtFixedLengthKeyBuffer<long long>), 8 },
        { "BIT", SQL_BIT, false, 0, false, typeid(RURExtFixedLengthKeyBuffer<unsigned char>), 1 },
        { "REAL", SQL_REAL, false, 0, false, typeid(RURExtFixedLengthKeyBuffer<float>), 4 },
        { "FLOAT", SQL_FLOAT, false, 0, false, typeid(RURExtFixedLengthKeyBuffer<double>), 8 },
        { "DECIMAL", SQL_DECIMAL, false, 0, false, typeid(RURExtFixedLengthKeyBuffer<ZUZExactNumericType>),
          sizeof(ZUZExactNumericType) },
        { "DATE", SQL_TYPE_DATE, false, 0, true, typeid(RURExtFixedLengthKeyBuffer<ZUZDate>), sizeof(ZUZDate) },
        { "TIMESTAMP", SQL_TYPE_TIMESTAMP, false, 0, false, typeid(RURExtFixedLengthKeyBuffer<ZUZTimestamp>),
          sizeof(ZUZTimestamp) },
        { "INTERVAL MONTH", SQL_INTERVAL_MONTH, false, 0, false,
          typeid(RURExtFixedLengthKeyBuffer<ZUZSingleFieldInterval>), sizeof(ZUZSingleFieldInterval) },
        { "INTERVAL DAY TO SECOND", SQL_INTERVAL_DAY_TO_SECOND, false, 0, false,
          typeid(RURExtFixedLengthKeyBuffer<ZUZDaySecondInterval>), sizeof(ZUZDaySecondInterval) },
        { "GUID", SQL_GUID, false, 0, false, typeid(RURExtFixedLengthKeyBuffer<ZUZGuid>), sizeof(ZUZGuid) },
    };
    for (const KeyBufferKindCase& row : cases)
    {
        SCOPED_TRACE(row.m_name);
        AutoPtr<SqlTypeMetadata> type = Type(row.m_sqlType, row.m_isUnsigned, row.m_userDataType);
        AutoPtr<RURExtKeyBuffer> buffer = RURExtKeyBuffer::CreateBuffer(*type, row.m_copy);
        ASSERT_FALSE(buffer.IsNull());
        const RURExtKeyBuffer& made = *buffer;
        EXPECT_EQ(row.m_class, typeid(made));
        const bool attached = (typeid(RURExtAttachedKeyBuffer) == row.m_class);
        EXPECT_EQ(!attached, buffer->IsOwning());
        EXPECT_EQ(nullptr, buffer->GetValue().m_data);
        EXPECT_EQ(0u, buffer->GetValue().m_length);

        // The caller's bytes, one past the start so that wide values sit
        // unaligned, and longer than any fixed value.
        std::vector<unsigned char> caller(1 + sizeof(ZUZExactNumericType) + 16);
        for (size_t i = 0; i < caller.size(); ++i)
        {
            caller[i] = static_cast<unsigned char>(i);
        }
        if (typeid(RURExtFixedLengthKeyBuffer<ZUZExactNumericType>) == row.m_class)
        {
            const ZUZExactNumericType value("12.5", true);
            std::memcpy(caller.data() + 1, static_cast<const void*>(&value), sizeof(value));
        }
        else if (typeid(RURExtFixedLengthKeyBuffer<ZUZGuid>) == row.m_class)
        {
            const ZUZGuid value("01020304-0506-0708-090A-0B0C0D0E0F10", true);
            std::memcpy(caller.data() + 1, static_cast<const void*>(&value), sizeof(value));
        }
        // Fixed-length buffers get a longer segment and take one value of it.
        const bool variable = attached || (typeid(RURExtVarLengthKeyBuffer) == row.m_class);
        const RURExtKeySegment segment(caller.data() + 1,
                                       variable ? 16 : static_cast<vireo_uint32>(caller.size() - 1));
        buffer->SetValue(segment);
        const std::vector<unsigned char> expected(caller.begin() + 1, caller.begin() + 1 + row.m_length);
        EXPECT_EQ(row.m_length, buffer->GetValue().m_length);
        EXPECT_EQ(expected, KeyBufferBytes(buffer->GetValue()));
        EXPECT_EQ(attached, caller.data() + 1 == buffer->GetValue().m_data);

        AutoPtr<RURExtKeyBuffer> clone = buffer->Clone();
        EXPECT_TRUE(clone->IsOwning());
        // A GUID copies its fields, not the padding after them.
        const size_t compared = (typeid(RURExtFixedLengthKeyBuffer<ZUZGuid>) == row.m_class) ? 17 : row.m_length;
        const std::vector<unsigned char> expectedInClone(expected.begin(), expected.begin() + compared);
        const std::vector<unsigned char> cloned = KeyBufferBytes(clone->GetValue());
        EXPECT_EQ(row.m_length, cloned.size());
        EXPECT_EQ(expectedInClone, std::vector<unsigned char>(cloned.begin(), cloned.begin() + compared));

        // Only an attached buffer sees the caller's bytes change.
        caller[1] ^= 0xFF;
        std::vector<unsigned char> changed = expected;
        changed[0] ^= 0xFF;
        EXPECT_EQ(attached ? changed : expected, KeyBufferBytes(buffer->GetValue()));
        EXPECT_EQ(cloned, KeyBufferBytes(clone->GetValue()));

        // NULL clears the value.
        buffer->SetValue(RURExtKeySegment());
        EXPECT_EQ(nullptr, buffer->GetValue().m_data);
        EXPECT_EQ(0u, buffer->GetValue().m_length);
    }
}

TEST_F(RURExtKeyBufferTest, UnknownTypesAreRefusedWithTheirNameAndCode)
{
    for (vireo_int16 code : { 0, 1234, SQL_C_SLONG })
    {
        SCOPED_TRACE(code);
        AutoPtr<SqlTypeMetadata> type = Type(SQL_INTEGER);
        type->SetSqlType(code);
        const std::string name =
            SingletonWrapperT<SqlDataTypeUtilities>::GetInstance()->GetStringForSqlType(code).GetAsUTF8();
        ExpectError<SupportException>([&] { RURExtKeyBuffer::CreateBuffer(*type, true); },
                                      { "HY000", SUPPORT_ERROR, "SQLTypeNotSupported", { name, std::to_string(code) } });
    }
}

TEST_F(RURExtKeyBufferTest, VariableLengthStorageOnlyGrows)
{
    RURExtVarLengthKeyBuffer buffer;
    const unsigned char ten[10] = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 };
    const unsigned char four[4] = { 9, 8, 7, 6 };
    buffer.SetValue(RURExtKeySegment(ten, 10));
    const void* storage = buffer.GetValue().m_data;
    buffer.SetValue(RURExtKeySegment(four, 4));
    EXPECT_EQ(10u, buffer.GetCapacity());
    EXPECT_EQ(storage, buffer.GetValue().m_data);
    EXPECT_EQ(std::vector<unsigned char>(four, four + 4), KeyBufferBytes(buffer.GetValue()));
    AutoPtr<RURExtKeyBuffer> clone = buffer.Clone();
    EXPECT_EQ(4u, static_cast<RURExtVarLengthKeyBuffer*>(clone.Get())->GetCapacity());
    EXPECT_EQ(std::vector<unsigned char>(four, four + 4), KeyBufferBytes(clone->GetValue()));

    // NULL keeps the storage; its clone holds no value either.
    buffer.SetValue(RURExtKeySegment(nullptr, 3));
    EXPECT_EQ(nullptr, buffer.GetValue().m_data);
    EXPECT_EQ(0u, buffer.GetValue().m_length);
    EXPECT_EQ(10u, buffer.GetCapacity());
    EXPECT_EQ(nullptr, buffer.Clone()->GetValue().m_data);

    // An empty value is not NULL.
    buffer.SetValue(RURExtKeySegment(four, 0));
    EXPECT_NE(nullptr, buffer.GetValue().m_data);
    EXPECT_EQ(0u, buffer.GetValue().m_length);
    EXPECT_NE(nullptr, buffer.Clone()->GetValue().m_data);

    RURExtAttachedKeyBuffer attached;
    RURExtKeySegment nullWithLength;
    nullWithLength.m_length = 5;
    attached.SetValue(nullWithLength);
    EXPECT_EQ(0u, attached.GetValue().m_length);
    EXPECT_EQ(nullptr, attached.Clone()->GetValue().m_data);
}

TEST_F(RURExtKeyBufferTest, FixedLengthBuffersTakeOneValueAndRefuseShortSegments)
{
    RURExtFixedLengthKeyBuffer<ZUZDate> date;
    const ZUZDate day(2020, 2, 29);
    std::vector<unsigned char> bytes(sizeof(ZUZDate) + 5, 0x11);
    std::memcpy(bytes.data(), static_cast<const void*>(&day), sizeof(day));
    date.SetValue(RURExtKeySegment(bytes.data(), static_cast<vireo_uint32>(bytes.size())));
    EXPECT_EQ(sizeof(ZUZDate), date.GetValue().m_length);
    EXPECT_EQ(0, std::memcmp(&day, date.GetValue().m_data, sizeof(day)));

    // A NULL keeps the stored value for a later clone, which always holds one.
    date.SetValue(RURExtKeySegment());
    EXPECT_EQ(nullptr, date.GetValue().m_data);
    AutoPtr<RURExtKeyBuffer> clone = date.Clone();
    ASSERT_NE(nullptr, clone->GetValue().m_data);
    EXPECT_EQ(0, std::memcmp(&day, clone->GetValue().m_data, sizeof(day)));

    // Two bytes do not make an int: refused, and the old value stays.
    RURExtFixedLengthKeyBuffer<int> integer(7);
    const unsigned char two[2] = { 1, 2 };
    ExpectInvalidArgument([&] { integer.SetValue(RURExtKeySegment(two, 2)); });
    ASSERT_NE(nullptr, integer.GetValue().m_data);
    int held = 0;
    std::memcpy(&held, integer.GetValue().m_data, sizeof(held));
    EXPECT_EQ(7, held);
}

TEST_F(RURExtKeyBufferTest, IndexKeyOwnsOneArrayPerSegment)
{
    AutoArrayPtr<RURExtIndexKey::SegmentBytes> segments(2);
    segments.Get()[0] = RURExtIndexKey::SegmentBytes(3);
    RURExtIndexKey key(segments);
    EXPECT_TRUE(segments.IsNull());
    EXPECT_EQ(2, key.GetSegmentCount());
    EXPECT_EQ(3u, key.GetSegment(0).GetLength());
    EXPECT_TRUE(key.GetSegment(1).IsNull());
    ExpectAssertion([&] { key.GetSegment(2); }, "in_segment < m_segmentValues.GetLength()");

    AutoArrayPtr<RURExtIndexKey::SegmentBytes> none;
    ExpectAssertion([&] { RURExtIndexKey bad(none); }, "!m_segmentValues.IsNull()");
    AutoArrayPtr<RURExtIndexKey::SegmentBytes> empty(0);
    ExpectAssertion([&] { RURExtIndexKey bad(empty); }, "m_segmentValues.GetLength()");
}
