#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <typeinfo>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include "RUR/ICollation.h"
#include "RUR/IColumn.h"
#include "RUR/RURBinarySortKeyGetter.h"
#include "RUR/RURColumnMetadata.h"
#include "RUR/RURHasherFactory.h"
#include "RUR/RURResultSetColumn.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/RURExt/RURExtHasherFactory.h"
#include "SQLEngine/RURExt/RURExtSortKeyGetterFactory.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZDayHourInterval.h"
#include "Support/ZUZDayMinuteInterval.h"
#include "Support/ZUZDaySecondInterval.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZGuid.h"
#include "Support/ZUZHourMinuteInterval.h"
#include "Support/ZUZHourSecondInterval.h"
#include "Support/ZUZMinuteSecondInterval.h"
#include "Support/ZUZSecondInterval.h"
#include "Support/ZUZSingleFieldInterval.h"
#include "Support/ZUZTime.h"
#include "Support/ZUZTimestamp.h"
#include "Support/ZUZYearMonthInterval.h"
#include "support/TestSqlDataEngine/TestCatalog.h"
#include "support/TestSqlDataEngine/TestSqlConnection.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using Vireo::RUR::ICollation;
using Vireo::RUR::IColumn;
using EngineTestHelpers::ExpectAssertion;

namespace
{
    typedef std::vector<unsigned char> SortKeyBytes;

    // The class of the object behind a reference.
    template <typename T>
    const std::type_info& SortKeyDynamicType(const T& in_object)
    {
        return typeid(in_object);
    }

    // The bytes of one value as a table column holds it.
    template <typename T>
    SortKeyBytes SortKeyValueBytes(const T& in_value)
    {
        SortKeyBytes bytes(sizeof(T));
        std::memcpy(bytes.data(), static_cast<const void*>(&in_value), sizeof(T));
        return bytes;
    }

    // A collation that keeps every default of ICollation, and counts the
    // ones alive so that a test sees its reference released.
    class SortKeyDefaultCollation : public ICollation
    {
    public:
        static int s_alive;

        explicit SortKeyDefaultCollation(bool in_throwOnQuestion = false) : m_throwOnQuestion(in_throwOnQuestion)
        {
            ++s_alive;
        }

        ~SortKeyDefaultCollation() override
        {
            --s_alive;
        }

        bool IsEqual(const ICollation& in_other) const override
        {
            return this == &in_other;
        }

        const ZUZGuid& GetTypeID() const override
        {
            static const ZUZGuid id;
            return id;
        }

        AutoPtr<Vireo::RUR::ICollator> CreateCollator(EncodingType) const override
        {
            return AutoPtr<Vireo::RUR::ICollator>();
        }

        AutoPtr<Vireo::RUR::ILikeMatcher> CreateLikeMatcher(const void*, vireo_uint32, const void*, vireo_uint32,
                                                            EncodingType) const override
        {
            return AutoPtr<Vireo::RUR::ILikeMatcher>();
        }

        AutoPtr<IHasher> CreateHasher(EncodingType) const override
        {
            return AutoPtr<IHasher>();
        }

        bool CanConstructOriginalKey(Vireo::RUR::IConnection& in_connection, IColumn& in_column) const override
        {
            if (m_throwOnQuestion)
            {
                throw std::runtime_error("collation refuses");
            }
            return ICollation::CanConstructOriginalKey(in_connection, in_column);
        }

    private:
        bool m_throwOnQuestion;
    };

    int SortKeyDefaultCollation::s_alive = 0;

    class RURExtSortKeyGetterFactoryTest : public ::testing::Test
    {
    protected:
        std::unique_ptr<IColumn> Column(vireo_int16 in_sqlType, bool in_isUnsigned = false,
                                        SharedPtr<ICollation> in_collation = SharedPtr<ICollation>(),
                                        vireo_uint16 in_userDataType = 0)
        {
            AutoPtr<SqlTypeMetadata> type(SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()
                                              ->CreateNewSqlTypeMetadata(in_sqlType, in_isUnsigned,
                                                                         ZUZ_BUFFER_OWNED));
            type->SetUserDataType(in_userDataType);
            AutoPtr<Vireo::RUR::RURColumnMetadata> column(new Vireo::RUR::RURColumnMetadata(in_collation));
            return std::unique_ptr<IColumn>(new Vireo::RUR::RURResultSetColumn(std::move(type), std::move(column)));
        }

        AutoPtr<SqlData> Data(const IColumn& in_column)
        {
            return m_engine.GetConnection().GetSqlDataFactory()->CreateNewSqlData(*in_column.GetMetadata());
        }

        Vireo::TestSqlEngine::TestSqlDataEngine m_engine;
        RURExtSortKeyGetterFactory m_factory;
    };

    struct SortKeyOrderCaseRow
    {
        const char* m_name;
        vireo_int16 m_sqlType;
        bool m_isUnsigned;
        // The key length every value reports; 0 for exact numerics, whose
        // length is the maximum and whose keys are shorter.
        vireo_uint32 m_keyLength;
        // In SQL order, strictly ascending.
        std::vector<SortKeyBytes> m_values;
    };

    // The type's minimum, -1, 0, 1 and maximum; 0, 1, 2, maximum - 1 and
    // maximum for an unsigned type.
    template <typename T>
    std::vector<SortKeyBytes> SortKeyIntegerRange()
    {
        const T low = std::numeric_limits<T>::min();
        const T high = std::numeric_limits<T>::max();
        if (std::numeric_limits<T>::is_signed)
        {
            return { SortKeyValueBytes(low), SortKeyValueBytes(static_cast<T>(-1)), SortKeyValueBytes(static_cast<T>(0)),
                     SortKeyValueBytes(static_cast<T>(1)), SortKeyValueBytes(high) };
        }
        return { SortKeyValueBytes(low), SortKeyValueBytes(static_cast<T>(1)), SortKeyValueBytes(static_cast<T>(2)),
                 SortKeyValueBytes(static_cast<T>(high - 1)), SortKeyValueBytes(high) };
    }

    ZUZExactNumericType SortKeyNumeric(const char* in_text)
    {
        return ZUZExactNumericType(in_text, true);
    }
}

TEST_F(RURExtSortKeyGetterFactoryTest, KeysFollowTheOrderOfTheValuesAndDecodeBack)
{
    const std::vector<SortKeyOrderCaseRow> cases = {
        { "TINYINT", SQL_TINYINT, false, 1, SortKeyIntegerRange<vireo_int8>() },
        { "TINYINT UNSIGNED", SQL_TINYINT, true, 1, SortKeyIntegerRange<vireo_uint8>() },
        { "SMALLINT", SQL_SMALLINT, false, 2, SortKeyIntegerRange<vireo_int16>() },
        { "SMALLINT UNSIGNED", SQL_SMALLINT, true, 2, SortKeyIntegerRange<vireo_uint16>() },
        { "INTEGER", SQL_INTEGER, false, 4, SortKeyIntegerRange<vireo_int32>() },
        { "INTEGER UNSIGNED", SQL_INTEGER, true, 4, SortKeyIntegerRange<vireo_uint32>() },
        { "BIGINT", SQL_BIGINT, false, 8, SortKeyIntegerRange<vireo_int64>() },
        { "BIGINT UNSIGNED", SQL_BIGINT, true, 8, SortKeyIntegerRange<vireo_uint64>() },
        { "BIT", SQL_BIT, false, 1, { SortKeyValueBytes(vireo_uint8(0)), SortKeyValueBytes(vireo_uint8(1)) } },
        { "NUMERIC", SQL_NUMERIC, false, 0,
          { SortKeyValueBytes(SortKeyNumeric("-12.30")), SortKeyValueBytes(SortKeyNumeric("-0.5")), SortKeyValueBytes(SortKeyNumeric("0")),
            SortKeyValueBytes(SortKeyNumeric("0.00001")), SortKeyValueBytes(SortKeyNumeric("12.30")), SortKeyValueBytes(SortKeyNumeric("123")) } },
        { "DATE", SQL_TYPE_DATE, false, 6,
          { SortKeyValueBytes(ZUZDate(-44, 3, 15)), SortKeyValueBytes(ZUZDate(-1, 12, 31)), SortKeyValueBytes(ZUZDate(1999, 12, 31)),
            SortKeyValueBytes(ZUZDate(2000, 1, 1)), SortKeyValueBytes(ZUZDate(2000, 2, 1)) } },
        { "TIME", SQL_TYPE_TIME, false, 10,
          { SortKeyValueBytes(ZUZTime(0, 0, 0, 0)), SortKeyValueBytes(ZUZTime(0, 0, 0, 1)), SortKeyValueBytes(ZUZTime(0, 0, 59, 0)),
            SortKeyValueBytes(ZUZTime(23, 59, 59, 999999999)) } },
        { "TIMESTAMP", SQL_TYPE_TIMESTAMP, false, 16,
          { SortKeyValueBytes(ZUZTimestamp(-1, 12, 31, 23, 59, 59, 0)), SortKeyValueBytes(ZUZTimestamp(2020, 1, 2, 3, 4, 5, 0)),
            SortKeyValueBytes(ZUZTimestamp(2020, 1, 2, 3, 4, 5, 1)), SortKeyValueBytes(ZUZTimestamp(2020, 1, 3, 0, 0, 0, 0)) } },
        { "INTERVAL DAY", SQL_INTERVAL_DAY, false, 5,
          { SortKeyValueBytes(ZUZSingleFieldInterval(7, true)), SortKeyValueBytes(ZUZSingleFieldInterval(1, true)),
            SortKeyValueBytes(ZUZSingleFieldInterval(0, false)), SortKeyValueBytes(ZUZSingleFieldInterval(1, false)),
            SortKeyValueBytes(ZUZSingleFieldInterval(7, false)) } },
        { "INTERVAL YEAR TO MONTH", SQL_INTERVAL_YEAR_TO_MONTH, false, 9,
          { SortKeyValueBytes(ZUZYearMonthInterval(2, 1, true)), SortKeyValueBytes(ZUZYearMonthInterval(1, 11, true)),
            SortKeyValueBytes(ZUZYearMonthInterval(0, 0, false)), SortKeyValueBytes(ZUZYearMonthInterval(1, 11, false)),
            SortKeyValueBytes(ZUZYearMonthInterval(2, 1, false)) } },
        { "INTERVAL DAY TO HOUR", SQL_INTERVAL_DAY_TO_HOUR, false, 9,
          { SortKeyValueBytes(ZUZDayHourInterval(1, 2, true)), SortKeyValueBytes(ZUZDayHourInterval(0, 0, false)),
            SortKeyValueBytes(ZUZDayHourInterval(1, 2, false)) } },
        { "INTERVAL DAY TO MINUTE", SQL_INTERVAL_DAY_TO_MINUTE, false, 13,
          { SortKeyValueBytes(ZUZDayMinuteInterval(1, 2, 3, true)), SortKeyValueBytes(ZUZDayMinuteInterval(1, 2, 4, false)) } },
        { "INTERVAL DAY TO SECOND", SQL_INTERVAL_DAY_TO_SECOND, false, 21,
          { SortKeyValueBytes(ZUZDaySecondInterval(1, 2, 3, 4, 5, true)), SortKeyValueBytes(ZUZDaySecondInterval(1, 2, 3, 4, 5, false)),
            SortKeyValueBytes(ZUZDaySecondInterval(1, 2, 3, 4, 6, false)) } },
        { "INTERVAL HOUR TO MINUTE", SQL_INTERVAL_HOUR_TO_MINUTE, false, 9,
          { SortKeyValueBytes(ZUZHourMinuteInterval(3, 0, true)), SortKeyValueBytes(ZUZHourMinuteInterval(2, 59, false)) } },
        { "INTERVAL HOUR TO SECOND", SQL_INTERVAL_HOUR_TO_SECOND, false, 17,
          { SortKeyValueBytes(ZUZHourSecondInterval(0, 0, 1, 0, true)), SortKeyValueBytes(ZUZHourSecondInterval(0, 0, 0, 1, false)) } },
        { "INTERVAL MINUTE TO SECOND", SQL_INTERVAL_MINUTE_TO_SECOND, false, 13,
          { SortKeyValueBytes(ZUZMinuteSecondInterval(5, 0, 0, true)), SortKeyValueBytes(ZUZMinuteSecondInterval(5, 0, 0, false)) } },
        { "INTERVAL SECOND", SQL_INTERVAL_SECOND, false, 9,
          { SortKeyValueBytes(ZUZSecondInterval(1, 5, true)), SortKeyValueBytes(ZUZSecondInterval(1, 0, true)),
            SortKeyValueBytes(ZUZSecondInterval(1, 0, false)), SortKeyValueBytes(ZUZSecondInterval(1, 5, false)) } },
        { "GUID", SQL_GUID, false, 16,
          { SortKeyValueBytes(ZUZGuid("00000001-0000-0000-0000-000000000000", true)),
            SortKeyValueBytes(ZUZGuid("00000001-0000-0000-0000-0000000000FF", true)),
            SortKeyValueBytes(ZUZGuid("00000002-0000-0000-0000-000000000000", true)) } },
    };
    for (const SortKeyOrderCaseRow& row : cases)
    {
        SCOPED_TRACE(row.m_name);
        std::unique_ptr<IColumn> column = Column(row.m_sqlType, row.m_isUnsigned);
        AutoPtr<ISortKeyGetter> getter = m_factory.CreateSortKeyGetter(*column);
        ASSERT_FALSE(getter.IsNull());
        EXPECT_TRUE(getter->GetSortKeyProperty(SORT_KEY_PROPERTY_0));
        EXPECT_TRUE(getter->GetSortKeyProperty(SORT_KEY_PROPERTY_1));
        EXPECT_TRUE(m_factory.CanConstructOriginalKey(m_engine.GetConnection(), *column));
        AutoPtr<SqlData> data = Data(*column);
        SortKeyBytes previous;
        for (const SortKeyBytes& value : row.m_values)
        {
            const vireo_uint32 keyLength = getter->GetSortKeyLength(value.data(), 0);
            EXPECT_EQ((0 == row.m_keyLength) ? 140u : row.m_keyLength, keyLength);
            // One byte more than needed and unaligned, to see the key stay in
            // its length.
            std::vector<unsigned char> buffer(keyLength + 2, 0xA5);
            const vireo_uint32 written = getter->GetSortKey(value.data(), 0, buffer.data() + 1, keyLength);
            if (0 != row.m_keyLength)
            {
                EXPECT_EQ(row.m_keyLength, written);
            }
            EXPECT_EQ(0xA5, buffer[0]);
            EXPECT_EQ(0xA5, buffer[written + 1]);
            const SortKeyBytes key(buffer.begin() + 1, buffer.begin() + 1 + written);
            EXPECT_LT(previous, key);
            previous = key;

            data->SetNull(true);
            EXPECT_FALSE(getter->RetrieveData(key.data(), written, *data, 0, -1));
            EXPECT_FALSE(data->IsNull());
            // The rebuilt value gives the same key again: equal values have
            // equal keys and the order is strict, so it is the same value.
            std::vector<unsigned char> again(keyLength, 0);
            const vireo_uint32 rewritten = getter->GetSortKey(data->GetBuffer(), 0, again.data(), keyLength);
            EXPECT_EQ(key, SortKeyBytes(again.begin(), again.begin() + rewritten));
            if (0 != row.m_keyLength && row.m_keyLength == value.size())
            {
                EXPECT_EQ(0, std::memcmp(value.data(), data->GetBuffer(), value.size()));
            }
        }
    }
}

TEST_F(RURExtSortKeyGetterFactoryTest, ExactNumericKeysAreShorterThanTheirBound)
{
    std::unique_ptr<IColumn> column = Column(SQL_DECIMAL);
    AutoPtr<ISortKeyGetter> getter = m_factory.CreateSortKeyGetter(*column);
    ASSERT_FALSE(getter.IsNull());
    std::vector<unsigned char> key(140, 0);
    const ZUZExactNumericType zero;
    EXPECT_EQ(6u, getter->GetSortKey(&zero, 0, key.data(), 140));
    const ZUZExactNumericType twelve = SortKeyNumeric("12.30");
    // Digits 1, 2, 3 padded to four, two to a byte.
    EXPECT_EQ(8u, getter->GetSortKey(&twelve, 0, key.data(), 140));
}

TEST_F(RURExtSortKeyGetterFactoryTest, TypesWithoutKeysGetNoGetter)
{
    struct NoSortKeyCase
    {
        const char* m_name;
        vireo_int16 m_sqlType;
        vireo_uint16 m_userDataType;
        bool m_canConstruct;
    };
    const std::vector<NoSortKeyCase> cases = {
        { "REAL", SQL_REAL, 0, false },
        { "FLOAT", SQL_FLOAT, 0, false },
        { "DOUBLE", SQL_DOUBLE, 0, false },
        { "custom INTEGER", SQL_INTEGER, 7, false },
        { "custom VARBINARY", SQL_VARBINARY, 7, false },
    };
    for (const NoSortKeyCase& row : cases)
    {
        SCOPED_TRACE(row.m_name);
        std::unique_ptr<IColumn> column = Column(row.m_sqlType, false, SharedPtr<ICollation>(), row.m_userDataType);
        EXPECT_TRUE(m_factory.CreateSortKeyGetter(*column).IsNull());
        EXPECT_EQ(row.m_canConstruct, m_factory.CanConstructOriginalKey(m_engine.GetConnection(), *column));
    }
}

TEST_F(RURExtSortKeyGetterFactoryTest, CharacterColumnsAskTheirCollation)
{
    {
        std::unique_ptr<IColumn> column = Column(SQL_VARCHAR, false, SharedPtr<ICollation>(new SortKeyDefaultCollation()));
        EXPECT_TRUE(m_factory.CreateSortKeyGetter(*column).IsNull());
        EXPECT_FALSE(m_factory.CanConstructOriginalKey(m_engine.GetConnection(), *column));
        EXPECT_EQ(1, SortKeyDefaultCollation::s_alive);
    }
    EXPECT_EQ(0, SortKeyDefaultCollation::s_alive);

    // A collation that makes keys gives its own getter.
    std::unique_ptr<IColumn> unicode = Column(SQL_WVARCHAR, false, Vireo::TestSqlEngine::MakeCollation(Vireo::TestSqlEngine::COLLATION_A));
    AutoPtr<ISortKeyGetter> expected = unicode->GetCollation()->CreateSortKeyGetter(unicode->GetMetadata()->GetEncoding());
    AutoPtr<ISortKeyGetter> getter = m_factory.CreateSortKeyGetter(*unicode);
    EXPECT_EQ(expected.IsNull(), getter.IsNull());
    if (!getter.IsNull())
    {
        EXPECT_EQ(SortKeyDynamicType(*expected), SortKeyDynamicType(*getter));
    }

    // The column's collation reference goes also when its answer throws.
    {
        std::unique_ptr<IColumn> column = Column(SQL_CHAR, false, SharedPtr<ICollation>(new SortKeyDefaultCollation(true)));
        EXPECT_THROW(m_factory.CanConstructOriginalKey(m_engine.GetConnection(), *column), std::runtime_error);
        column.reset();
        EXPECT_EQ(0, SortKeyDefaultCollation::s_alive);
    }
}

TEST_F(RURExtSortKeyGetterFactoryTest, BinaryColumnsGetTheBinaryGetterAndCustomOnesAnAssertion)
{
    std::unique_ptr<IColumn> column = Column(SQL_VARBINARY);
    AutoPtr<ISortKeyGetter> getter = m_factory.CreateSortKeyGetter(*column);
    ASSERT_FALSE(getter.IsNull());
    EXPECT_EQ(typeid(Vireo::RUR::RURBinarySortKeyGetter), SortKeyDynamicType(*getter));
    EXPECT_TRUE(m_factory.CanConstructOriginalKey(m_engine.GetConnection(), *column));

    ExpectAssertion([&] { m_factory.CreateCustomSortKeyGetter(*column); }, "Not implemented!");
    std::unique_ptr<IColumn> integer = Column(SQL_INTEGER);
    getter = m_factory.CreateSortKeyGetter(*integer);
    ExpectAssertion([&] { getter->GetSortKeyProperty(static_cast<SortKeyProperties>(2)); }, "Invalid enum value 2");
}

TEST_F(RURExtSortKeyGetterFactoryTest, HashersAreTheRurLayersOwn)
{
    RURExtHasherFactory factory;
    for (vireo_int16 type : { SQL_INTEGER, SQL_VARCHAR, SQL_VARBINARY, SQL_DECIMAL, SQL_TYPE_DATE, SQL_REAL, SQL_DOUBLE })
    {
        SCOPED_TRACE(type);
        std::unique_ptr<IColumn> column =
            Column(type, false, Vireo::TestSqlEngine::MakeCollation(Vireo::TestSqlEngine::COLLATION_A));
        AutoPtr<IHasher> ours = factory.CreateHasher(*column, 17);
        AutoPtr<IHasher> theirs = Vireo::RUR::RURHasherFactory::CreateHasher(*column, 17);
        ASSERT_EQ(theirs.IsNull(), ours.IsNull());
        if (!ours.IsNull())
        {
            EXPECT_EQ(SortKeyDynamicType(*theirs), SortKeyDynamicType(*ours));
            const vireo_int32 value = 42;
            EXPECT_EQ(theirs->Hash(nullptr, 0), ours->Hash(nullptr, 0));
            if (SQL_INTEGER == type)
            {
                EXPECT_EQ(theirs->Hash(&value, sizeof(value)), ours->Hash(&value, sizeof(value)));
            }
        }
    }
    std::unique_ptr<IColumn> custom = Column(SQL_INTEGER, false, SharedPtr<ICollation>(), 3);
    EXPECT_TRUE(factory.CreateHasher(*custom, 1).IsNull());
}
