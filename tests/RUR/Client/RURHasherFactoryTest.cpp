/*
 * Checks which hasher RURHasherFactory builds for a result column, judged by the column's type
 * code and user type. The fixture builds a short-lived column for a type code and passes it with a
 * seed to CreateHasher. The tests then compare the returned hasher with RURBinaryHasher::HashBytes
 * or with the value type's own Hash, using one seed on both sides. A null result means that the
 * column has no hasher.
 */
#include <sql.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "RUR/ErrorExpectations.h"
#include "RUR/RURBinaryHasher.h"
#include "RUR/RURColumnMetadata.h"
#include "RUR/RURHasherFactory.h"
#include "RUR/RURResultSetColumn.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZGuid.h"
#include "Support/ZUZSingleFieldInterval.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;
using namespace RURTestHelpers;

namespace
{
    class HasherFactoryTest : public testing::Test
    {
    protected:
        HasherFactoryTest() : m_factory(&m_utilities, ENC_UTF8, ENC_UTF16_LE)
        {
        }

        // A column of the type code; the SQL type decides nothing here.
        std::unique_ptr<RURResultSetColumn> Column(ZUZType in_type, vireo_uint16 in_userType = 0)
        {
            // The metadata starts out as SQL_VARCHAR and gets its real type code just below, so
            // one path also serves codes such as ZUZ_SQL_NOTYPE and ZUZ_C_SLONG.
            AutoPtr<SqlTypeMetadata> metadata(
                m_factory.CreateNewSqlTypeMetadata(SQL_VARCHAR, false, ZUZ_BUFFER_OWNED));
            metadata->SetZUZType(in_type);
            metadata->SetUserDataType(in_userType);
            AutoPtr<RURColumnMetadata> columnMetadata(new RURColumnMetadata(SharedPtr<ICollation>()));
            return std::unique_ptr<RURResultSetColumn>(new RURResultSetColumn(metadata, columnMetadata));
        }

        // The column is a temporary that is destroyed when this return statement ends, so the
        // returned hasher has to work without it.
        AutoPtr<IHasher> Hasher(ZUZType in_type, vireo_uint32 in_seed = 11)
        {
            return RURHasherFactory::CreateHasher(*Column(in_type), in_seed);
        }

        // Declared before m_factory, which takes its address in the constructor: members are built
        // in this order and destroyed in reverse, so the utilities outlive the factory.
        SqlDataTypeUtilities m_utilities;
        SqlTypeMetadataFactory m_factory;
    };
}

TEST_F(HasherFactoryTest, EachTypeGetsItsHasherSeededAndLengthChecked)
{
    const struct
    {
        ZUZType m_type;
        // The byte length the hasher must accept; one byte more has to trip its assertion.
        vireo_uint32 m_length;
        const char* m_reason;
    } cases[] = {
        { ZUZ_SQL_BIT, 1, "in_length == LENGTH" },
        { ZUZ_SQL_STINYINT, 1, "in_length == LENGTH" },
        { ZUZ_SQL_UTINYINT, 1, "in_length == LENGTH" },
        { ZUZ_SQL_SSMALLINT, 2, "in_length == LENGTH" },
        { ZUZ_SQL_USMALLINT, 2, "in_length == LENGTH" },
        { ZUZ_SQL_SINTEGER, 4, "in_length == LENGTH" },
        { ZUZ_SQL_UINTEGER, 4, "in_length == LENGTH" },
        { ZUZ_SQL_SBIGINT, 8, "in_length == LENGTH" },
        { ZUZ_SQL_UBIGINT, 8, "in_length == LENGTH" },
        { ZUZ_SQL_REAL, 4, "in_length == sizeof(T)" },
        { ZUZ_SQL_FLOAT, 8, "in_length == sizeof(T)" },
        { ZUZ_SQL_DOUBLE, 8, "in_length == sizeof(T)" },
        { ZUZ_SQL_NUMERIC, sizeof(ZUZExactNumericType), "in_length == sizeof(ZUZExactNumericType)" },
        { ZUZ_SQL_DECIMAL, sizeof(ZUZExactNumericType), "in_length == sizeof(ZUZExactNumericType)" },
        { ZUZ_SQL_TYPE_DATE, sizeof(ZUZDate), "in_length == sizeof(ZUZTypeClass)" },
        { ZUZ_SQL_TYPE_TIME, 12, "in_length == sizeof(ZUZTypeClass)" },
        { ZUZ_SQL_TYPE_TIMESTAMP, 16, "in_length == sizeof(ZUZTypeClass)" },
        { ZUZ_SQL_INTERVAL_YEAR, sizeof(ZUZSingleFieldInterval), "in_length == sizeof(ZUZTypeClass)" },
        { ZUZ_SQL_INTERVAL_MONTH, sizeof(ZUZSingleFieldInterval), "in_length == sizeof(ZUZTypeClass)" },
        { ZUZ_SQL_INTERVAL_DAY_TO_SECOND, 24, "in_length == sizeof(ZUZTypeClass)" },
        { ZUZ_SQL_INTERVAL_YEAR_TO_MONTH, 12, "in_length == sizeof(ZUZTypeClass)" },
        { ZUZ_SQL_GUID, sizeof(ZUZGuid), "in_length == sizeof(ZUZTypeClass)" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.m_type));
        AutoPtr<IHasher> hasher = Hasher(c.m_type, 11);
        ASSERT_FALSE(hasher.IsNull());
        // A null buffer returns the seed itself, here 11, and the length is not checked: 999 fits
        // no type in the table.
        EXPECT_EQ(11u, hasher->Hash(nullptr, 999));
        // Zero bytes serve every type but the exact numerics, whose hash
        // reads a real number.
        std::unique_ptr<unsigned char[]> value(new unsigned char[c.m_length + 1]());
        if ((ZUZ_SQL_NUMERIC == c.m_type) || (ZUZ_SQL_DECIMAL == c.m_type))
        {
            const ZUZExactNumericType number(static_cast<vireo_int32>(42), 0);
            std::memcpy(value.get(), static_cast<const void*>(&number), sizeof(number));
        }
        // Two equal calls show that hashing does not alter the seed. Seed(12) then changes the
        // result on the same object, so the hasher need not be built again for another seed.
        const vireo_uint64 first = hasher->Hash(value.get(), c.m_length);
        EXPECT_EQ(first, hasher->Hash(value.get(), c.m_length));
        hasher->Seed(12);
        EXPECT_NE(first, hasher->Hash(value.get(), c.m_length));
        // For ZUZ_SQL_BIT the text searched for is "!in_buffer || (in_length == LENGTH)". Its
        // first half is why the null buffer above passed with a wrong length.
        EXPECT_NE(std::string::npos,
                  AssertionText([&] { hasher->Hash(value.get(), c.m_length + 1); })
                      .find(std::string("!in_buffer || (") + c.m_reason + ")"));
    }
}

TEST_F(HasherFactoryTest, IntegersHashTheirRawBytesAndValueTypesTheirOwnHash)
{
    const vireo_int32 value = -123456;
    EXPECT_EQ(RURBinaryHasher::HashBytes(&value, 4, 5),
              Hasher(ZUZ_SQL_SINTEGER, 5)->Hash(&value, 4));

    const ZUZDate date = { 2026, 12, 17 };
    EXPECT_EQ(date.Hash(reinterpret_cast<const unsigned char*>(&date), 5),
              Hasher(ZUZ_SQL_TYPE_DATE, 5)->Hash(&date, sizeof(date)));

    // Equal numbers of different scale are one value and hash alike.
    const ZUZExactNumericType ten(static_cast<vireo_int32>(10), 0);
    // 1000 at scale 2 is 10.00, the same number as 10 at scale 0. Hashing the raw bytes would
    // separate the two, so equal keys would no longer meet.
    ZUZExactNumericType tenScaled(static_cast<vireo_int32>(1000), 2);
    AutoPtr<IHasher> numeric = Hasher(ZUZ_SQL_NUMERIC, 5);
    EXPECT_EQ(ten.Hash(5), numeric->Hash(&ten, sizeof(ten)));
    EXPECT_EQ(numeric->Hash(&ten, sizeof(ten)), numeric->Hash(&tenScaled, sizeof(tenScaled)));
}

// The engine's one floating order: -0.0 is 0.0 and every NaN is one value;
// any other value hashes as its bytes.
TEST_F(HasherFactoryTest, FloatingValuesHashByTheOneFloatingOrder)
{
    AutoPtr<IHasher> doubles = Hasher(ZUZ_SQL_DOUBLE, 5);
    auto hashOf = [&](double in_value) { return doubles->Hash(&in_value, sizeof(in_value)); };
    EXPECT_EQ(hashOf(0.0), hashOf(-0.0));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Negating a NaN flips its sign bit, so the bytes differ although the hash may not.
    EXPECT_EQ(hashOf(nan), hashOf(-nan));
    EXPECT_EQ(hashOf(nan), hashOf(std::numeric_limits<double>::signaling_NaN()));
    const double value = -2.5;
    EXPECT_EQ(RURBinaryHasher::HashBytes(&value, sizeof(value), 5), hashOf(value));
    // The two values are neighbouring doubles, so a hash that first rounded to float would fail
    // here.
    EXPECT_NE(hashOf(1.0), hashOf(std::nextafter(1.0, 2.0)));
    AutoPtr<IHasher> reals = Hasher(ZUZ_SQL_REAL, 5);
    const float zero = 0.0f;
    const float negativeZero = -0.0f;
    EXPECT_EQ(reals->Hash(&zero, sizeof(zero)), reals->Hash(&negativeZero, sizeof(negativeZero)));
    // Negative zero has to give the hash of the bytes of positive zero, which fixes the direction
    // in which the two are merged.
    EXPECT_EQ(RURBinaryHasher::HashBytes(&zero, sizeof(zero), 5), reals->Hash(&negativeZero, sizeof(negativeZero)));
}

TEST_F(HasherFactoryTest, CharacterColumnsHashByTheirCollationAndBinaryAsIs)
{
    AutoPtr<IHasher> text = Hasher(ZUZ_SQL_VARCHAR, 3);
    AutoPtr<IHasher> binary = Hasher(ZUZ_SQL_VARBINARY, 3);
    ASSERT_FALSE(text.IsNull());
    ASSERT_FALSE(binary.IsNull());
    // The column has an empty collation pointer, and still the trailing blank does not count for
    // text: "ab" and "ab " hash alike. For binary the blank is one more byte and changes the hash.
    EXPECT_EQ(text->Hash("ab", 2), text->Hash("ab ", 3));
    EXPECT_NE(binary->Hash("ab", 2), binary->Hash("ab ", 3));
    EXPECT_EQ(RURBinaryHasher::HashBytes("ab ", 3, 3), binary->Hash("ab ", 3));
}

TEST_F(HasherFactoryTest, TypesWithoutAHasher)
{
    // For these codes the factory answers with a null pointer and does not throw, so a caller has
    // to test the result before hashing.
    for (ZUZType type : { ZUZ_SQL_NOTYPE, ZUZ_SQL_CUSTOM, ZUZ_C_SLONG, ZUZ_C_CHAR })
    {
        SCOPED_TRACE(static_cast<int>(type));
        EXPECT_TRUE(Hasher(type).IsNull());
    }
    // A driver's own type, whatever its code.
    EXPECT_TRUE(RURHasherFactory::CreateHasher(*Column(ZUZ_SQL_SINTEGER, 3), 0).IsNull());
}
