/*
 * Exercises the holders that SqlDataFactory makes from type metadata: owned variable-length
 * arrays, attached buffers and fixed-size values stored inside the holder. Metadata built through
 * the fixture goes to CreateNewSqlData, and the resulting holder is read and changed through the
 * SqlData interface. Tests of capacity and array ownership go down to SqlVarLengthOwnedType. A
 * holder points back at the metadata it was made from, so the metadata is declared first and
 * outlives it.
 */
#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "Support/ErrorException.h"
#include "Support/InvalidOperationException.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/SqlVarLengthOwnedType.h"
#include "Support/SupportException.h"
#include "ValueErrorCapture.h"

using namespace Vireo::Support;
using TypedDataTestHelpers::ErrorOf;

namespace
{
    class SqlDataTest : public testing::Test
    {
    protected:
        // The metadata factory receives the address of m_utilities, so that member must stay
        // declared ahead of it. The two encodings are why SQL_VARCHAR data below reads as UTF-8
        // and SQL_WCHAR data as UTF-16 little endian.
        SqlDataTest() : m_metadataFactory(&m_utilities, ENC_UTF8, ENC_UTF16_LE)
        {
        }

        // A character metadata whose octet length is the given one.
        std::unique_ptr<SqlTypeMetadata> Metadata(vireo_int16 in_sqlType, vireo_uint64 in_octetLength,
                                                  ZUZBufferOwnership in_ownership = ZUZ_BUFFER_OWNED)
        {
            std::unique_ptr<SqlTypeMetadata> metadata(
                m_metadataFactory.CreateNewSqlTypeMetadata(in_sqlType, false, in_ownership));
            metadata->SetLength(in_octetLength);
            return metadata;
        }

        SqlVarLengthOwnedType& Owned(AutoPtr<SqlData>& in_data)
        {
            // Pass only holders made for owned character or binary metadata. The check is an
            // EXPECT because a fatal gtest assertion needs a function returning void.
            SqlVarLengthOwnedType* owned = dynamic_cast<SqlVarLengthOwnedType*>(in_data.Get());
            EXPECT_NE(nullptr, owned);
            return *owned;
        }

        SqlDataTypeUtilities m_utilities;
        SqlTypeMetadataFactory m_metadataFactory;
        SqlDataFactory m_dataFactory;
    };
}

TEST_F(SqlDataTest, OwnedHolderStartsAtMost256Bytes)
{
    const struct
    {
        vireo_uint64 m_octetLength;
        // The smaller of the octet length and 256. The limit has to be applied before the 64-bit
        // length is narrowed: the low 32 bits of 0x100000000 are zero, so narrowing first would
        // give 0.
        vireo_uint32 m_capacity;
    } cases[] = { { 10, 10 }, { 256, 256 }, { 1000, 256 }, { 0x100000000ULL, 256 }, { 0, 0 } };
    for (const auto& c : cases)
    {
        const std::unique_ptr<SqlTypeMetadata> metadata = Metadata(SQL_VARCHAR, c.m_octetLength);
        AutoPtr<SqlData> data = m_dataFactory.CreateNewSqlData(*metadata);
        EXPECT_EQ(c.m_capacity, Owned(data).GetCapacity()) << c.m_octetLength;
        EXPECT_EQ(c.m_capacity, data->GetLength());
        EXPECT_EQ(metadata.get(), data->GetMetadata());
        EXPECT_FALSE(data->IsNull());
    }
}

TEST_F(SqlDataTest, OwnedHolderGrowsByHalvesThenExactlyKeepingItsBytes)
{
    // One holder through a growth sequence: each step keeps every byte held.
    const struct
    {
        vireo_uint32 m_request;
        // The old capacity is multiplied by 1.5 until the request fits: 256 becomes 384 for 300,
        // and 384 becomes 576 for 385. The fraction is dropped at the end, not at each step: 864
        // times 1.5 to the 11th power is 74733.89, giving 74733, where cutting at each step would
        // give 74724. A request of 65535 still grows this way, but 80000 gets exactly 80000. A
        // smaller request, such as 10, changes the length and leaves the capacity alone.
        vireo_uint32 m_capacity;
    } steps[] = { { 100, 256 }, { 300, 384 }, { 384, 384 }, { 385, 576 }, { 577, 864 },
                  { 65535, 74733 }, { 70000, 74733 }, { 80000, 80000 },
                  { 10, 80000 }, { 200000, 200000 } };
    const std::unique_ptr<SqlTypeMetadata> metadata = Metadata(SQL_BINARY, 256);
    AutoPtr<SqlData> data = m_dataFactory.CreateNewSqlData(*metadata);
    vireo_uint32 filled = 256;
    for (vireo_uint32 i = 0; i < filled; ++i)
    {
        static_cast<unsigned char*>(data->GetBuffer())[i] = static_cast<unsigned char>(i * 7);
    }
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.m_request);
        data->SetLength(step.m_request);
        EXPECT_EQ(step.m_request, data->GetLength());
        EXPECT_EQ(step.m_capacity, Owned(data).GetCapacity());
        const unsigned char* bytes = static_cast<const unsigned char*>(data->GetBuffer());
        // Checks up to the highest byte written, even when the current length is shorter. After
        // the request for 10, the growth to 200000 must still carry over 80000 bytes, so a copy
        // limited to the old length would fail here.
        for (vireo_uint32 i = 0; i < filled; ++i)
        {
            ASSERT_EQ(static_cast<unsigned char>(i * 7), bytes[i]) << i;
        }
        // Fill what the holder holds now, so the next growth must keep it.
        unsigned char* writable = static_cast<unsigned char*>(data->GetBuffer());
        for (vireo_uint32 i = filled; i < step.m_request; ++i)
        {
            writable[i] = static_cast<unsigned char>(i * 7);
        }
        filled = std::max(filled, step.m_request);
    }

    // Multiplying a capacity of 0 by 1.5 never reaches 5, so an empty holder has to take the
    // requested size directly.
    const std::unique_ptr<SqlTypeMetadata> empty = Metadata(SQL_VARCHAR, 0);
    AutoPtr<SqlData> small = m_dataFactory.CreateNewSqlData(*empty);
    EXPECT_EQ(0u, Owned(small).GetCapacity());
    small->SetLength(5);
    EXPECT_EQ(5u, Owned(small).GetCapacity());
}

TEST_F(SqlDataTest, OwnedHolderHandsItsArrayOverAndTakesOneIn)
{
    const std::unique_ptr<SqlTypeMetadata> metadata = Metadata(SQL_VARBINARY, 16);
    AutoPtr<SqlData> data = m_dataFactory.CreateNewSqlData(*metadata);
    SqlVarLengthOwnedType& owned = Owned(data);
    memcpy(data->GetBuffer(), "0123456789abcdef", 16);

    AutoArrayPtr<unsigned char> taken = owned.TakeBuffer();
    EXPECT_EQ(16u, taken.GetLength());
    EXPECT_EQ(0, memcmp(taken.Get(), "0123456789abcdef", 16));
    EXPECT_EQ(0u, data->GetLength());
    EXPECT_EQ(nullptr, data->GetBuffer());
    EXPECT_EQ(0u, owned.GetCapacity());
    data->SetLength(1);
    EXPECT_EQ(1u, owned.GetCapacity());

    unsigned char* const array = taken.Get();
    // The array moves without being copied, and the length is capped by its size: 100 with a
    // 16-byte array gives 16, while 20 with a 32-byte array gives length 20 and capacity 32.
    owned.SetBuffer(taken, 100);
    EXPECT_TRUE(taken.IsNull());
    EXPECT_EQ(array, data->GetBuffer());
    EXPECT_EQ(16u, data->GetLength());
    owned.SetBuffer(AutoArrayPtr<unsigned char>(32), 20);
    EXPECT_EQ(20u, data->GetLength());
    EXPECT_EQ(32u, owned.GetCapacity());
}
TEST_F(SqlDataTest, CharacterValueReadsAsAWideString)
{
    const std::unique_ptr<SqlTypeMetadata> metadata = Metadata(SQL_VARCHAR, 16);
    AutoPtr<SqlData> data = m_dataFactory.CreateNewSqlData(*metadata);
    memcpy(data->GetBuffer(), "caf\xC3\xA9", 5);
    // A new holder reports its full starting length, here 16, so without this the 11 bytes after
    // the text would be converted too. C3 A9 is one character in UTF-8, so 5 bytes read as 4
    // characters.
    data->SetLength(5);
    EXPECT_EQ(std::wstring(L"caf\u00E9"), vireo_wstring(*data).GetAsPlatformWString());

    data->SetNull(true);
    EXPECT_TRUE(vireo_wstring(*data).IsNull());
}

TEST_F(SqlDataTest, AttachedHolderPointsIntoTheCallersBuffer)
{
    const std::unique_ptr<SqlTypeMetadata> metadata = Metadata(SQL_WCHAR, 4, ZUZ_BUFFER_ATTACHED);
    AutoPtr<SqlData> data = m_dataFactory.CreateNewSqlData(*metadata);
    EXPECT_EQ(nullptr, data->GetBuffer());

    unsigned char buffer[4] = { 'h', 0, 'i', 0 };
    data->AttachBuffer(buffer, 4);
    EXPECT_EQ(buffer, data->GetBuffer());
    EXPECT_EQ(std::wstring(L"hi"), vireo_wstring(*data).GetAsPlatformWString());

    try
    {
        // The array belongs to the caller, so an attached holder throws even for a length that
        // would fit. The owned holder below refuses the opposite call, AttachBuffer.
        data->SetLength(2);
        FAIL() << "accepted";
    }
    catch (const InvalidOperationException& e)
    {
        ASSERT_EQ(3u, e.GetMessageParams().size());
        EXPECT_EQ("SetLength", e.GetMessageParams()[0].GetAsUTF8());
        EXPECT_EQ("TypedDataWrapper/SqlVarLengthAttachedType", e.GetMessageParams()[1].GetAsUTF8());
    }

    const std::unique_ptr<SqlTypeMetadata> owned = Metadata(SQL_CHAR, 4);
    AutoPtr<SqlData> ownedData = m_dataFactory.CreateNewSqlData(*owned);
    EXPECT_THROW(ownedData->AttachBuffer(buffer, 4), InvalidOperationException);
}

TEST_F(SqlDataTest, TypesWithoutAHolderAreRefused)
{
    // SQL type code 0 maps to ZUZ_SQL_NOTYPE, a known SQL type without a holder, so the error
    // gives its name.
    std::unique_ptr<SqlTypeMetadata> unknown = Metadata(0, 0);
    try
    {
        m_dataFactory.CreateNewSqlData(*unknown);
        FAIL() << "accepted";
    }
    catch (const SupportException& e)
    {
        EXPECT_EQ("SQLZUZTypeNotSupported", e.GetMessageKeyOrText().GetAsUTF8());
        ASSERT_EQ(1u, e.GetMessageParams().size());
        EXPECT_EQ("ZUZ_SQL_NOTYPE", e.GetMessageParams()[0].GetAsUTF8());
    }

    // A C type is not among the SQL types the factory tells apart, so it fails by another path,
    // with a runtime_error that gives the number. The value 81 below, one past ZUZ_SQL_CUSTOM,
    // ends there too.
    unknown->SetZUZType(ZUZ_C_CHAR);
    try
    {
        m_dataFactory.CreateNewSqlData(*unknown);
        FAIL() << "accepted";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_NE(nullptr, strstr(e.what(), ": Invalid enum value 0"));
    }

    unknown->SetZUZType(ZUZ_SQL_CUSTOM);
    EXPECT_EQ("SQLZUZTypeNotSupported|ZUZ_SQL_CUSTOM",
              ErrorOf([&] { m_dataFactory.CreateNewSqlData(*unknown); }));
    unknown->SetZUZType(static_cast<ZUZType>(81));
    EXPECT_NE(std::string::npos,
              ErrorOf([&] { m_dataFactory.CreateNewSqlData(*unknown); }).find(": Invalid enum value 81"));
}

TEST_F(SqlDataTest, OwnershipMustMatchTheHolder)
{
    const std::unique_ptr<SqlTypeMetadata> attached = Metadata(SQL_CHAR, 4, ZUZ_BUFFER_ATTACHED);
    try
    {
        // Built directly, because the factory chooses the holder class by ownership and would not
        // reach this check. The message contains the text of the checked condition, so rewording
        // that condition in the constructor changes the result here.
        SqlVarLengthOwnedType holder(*attached);
        FAIL() << "accepted";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_NE(nullptr, strstr(e.what(), ": ZUZ_BUFFER_OWNED == in_metadata.GetBufferOwnership()"));
    }
}

TEST_F(SqlDataTest, FixedSizeValuesAreHeldInline)
{
    const struct
    {
        vireo_int16 m_sqlType;
        bool m_isUnsigned;
        ZUZType m_zuzType;
        vireo_uint32 m_length;
    } cases[] = {
        {SQL_BIT, false, ZUZ_SQL_BIT, 1},
        {SQL_TINYINT, false, ZUZ_SQL_STINYINT, 1},
        {SQL_TINYINT, true, ZUZ_SQL_UTINYINT, 1},
        {SQL_SMALLINT, false, ZUZ_SQL_SSMALLINT, 2},
        {SQL_SMALLINT, true, ZUZ_SQL_USMALLINT, 2},
        {SQL_INTEGER, false, ZUZ_SQL_SINTEGER, 4},
        {SQL_INTEGER, true, ZUZ_SQL_UINTEGER, 4},
        {SQL_BIGINT, false, ZUZ_SQL_SBIGINT, 8},
        {SQL_BIGINT, true, ZUZ_SQL_UBIGINT, 8},
        {SQL_REAL, false, ZUZ_SQL_REAL, 4},
        {SQL_FLOAT, false, ZUZ_SQL_FLOAT, 8},
        {SQL_DOUBLE, false, ZUZ_SQL_DOUBLE, 8},
    };
    for (const auto& c : cases)
    {
        const std::unique_ptr<SqlTypeMetadata> metadata(
            m_metadataFactory.CreateNewSqlTypeMetadata(c.m_sqlType, c.m_isUnsigned, ZUZ_BUFFER_OWNED));
        ASSERT_EQ(c.m_zuzType, metadata->GetZUZType()) << c.m_sqlType;
        AutoPtr<SqlData> data = m_dataFactory.CreateNewSqlData(*metadata);
        ASSERT_FALSE(data.IsNull()) << c.m_sqlType;
        EXPECT_EQ(metadata.get(), data->GetMetadata());
        EXPECT_EQ(c.m_length, data->GetLength()) << c.m_sqlType;
        EXPECT_FALSE(data->IsNull());

        // Starts at zero, holds what is written, and keeps its size.
        unsigned char* value = static_cast<unsigned char*>(data->GetBuffer());
        const std::string zeros(c.m_length, '\0');
        EXPECT_EQ(zeros, std::string(reinterpret_cast<char*>(value), c.m_length)) << c.m_sqlType;
        memset(value, 0xA5, c.m_length);
        // Unlike an attached holder, a fixed-size one ignores the request without throwing. The
        // same address and bytes afterwards show that nothing was reallocated.
        data->SetLength(100);
        EXPECT_EQ(c.m_length, data->GetLength());
        EXPECT_EQ(value, data->GetBuffer());
        EXPECT_EQ(std::string(c.m_length, '\xA5'),
                  std::string(static_cast<char*>(data->GetBuffer()), c.m_length));
    }
}
