// The bulk converter factory of the SQL types CHAR to FLOAT through its
// Create: which pairs answer a converter, the C default, the range check,
// the character converters chosen by their two encodings, and the
// connection handed to the builders.

#include <sql.h>
#include <sqlext.h>

#include <cstring>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/Client/RURDefaultSqlToCBulkConverterFactory_CharToFloat.h"
#include "RUR/Client/BulkConversionTestHelpers.h"
#include "RUR/RURSqlToCBulkConverterFactory.h"
#include "Support/AbstractColumnSegment.h"
#include "Support/InvalidArgumentException.h"
#include "Support/SqlCTypeMetadataFactory.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/MetadataTestHelpers.h"
#include "Support/TypedDataWrapper/RecordingBulkListener.h"
#include "Support/TypedDataWrapper/RecordingWarningListener.h"
#include "Support/ZUZExactNumericType.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;

namespace RURCharToFloatBulkFactoryTests
{
    using BulkConversionTestHelpers::CHAR_TO_FLOAT_SQL_TYPES;
    using BulkConversionTestHelpers::RepeatedValueSegment;

    class BulkFactoryTest : public BulkConversionTestHelpers::BulkFactoryConnectionTest
    {
    protected:
        // Character C metadata that claims the given type code and encoding.
        AutoPtr<SqlCTypeMetadata> CharC(int in_zuzType, EncodingType in_encoding)
        {
            AutoPtr<SqlCTypeMetadata> metadata = C(SQL_C_CHAR);
            metadata->SetZUZType(static_cast<ZUZType>(in_zuzType));
            metadata->SetEncoding(in_encoding);
            metadata->SetOctetLength(64);
            return metadata;
        }

        AutoPtr<ISqlToCBulkConverter> Create(const SqlTypeMetadata& in_sql, const SqlCTypeMetadata& in_c)
        {
            return m_factory->Create(in_sql, in_c, m_warnings);
        }
    };
}

using namespace RURCharToFloatBulkFactoryTests;

// Exactly the 614 pairs answer a converter, each call a new one; the C
// default resolves to the type's own default pair and leaves the C metadata
// as it was; nothing stands in the columns from C 36 on.
TEST_F(BulkFactoryTest, AnswersTheSupportedPairsAndResolvesTheCDefault)
{
    AutoPtr<SqlCTypeMetadata> cMetadata = C(SQL_C_CHAR);
    AutoPtr<SqlCTypeMetadata> cDefault = C(SQL_C_DEFAULT);
    ASSERT_EQ(ZUZ_C_DEFAULT, cDefault->GetZUZType());
    int converters = 0;
    for (int sqlType = ZUZ_SQL_CHAR; sqlType <= ZUZ_SQL_FLOAT; ++sqlType)
    {
        SCOPED_TRACE(sqlType);
        std::unique_ptr<SqlTypeMetadata> sqlMetadata = Sql(sqlType);
        for (int cType = 0; cType < SQL_TO_C_BULK_COLUMNS; ++cType)
        {
            if (ZUZ_C_DEFAULT == cType)
            {
                continue;
            }
            cMetadata->SetZUZType(static_cast<ZUZType>(cType));
            AutoPtr<ISqlToCBulkConverter> converter = Create(*sqlMetadata, *cMetadata);
            if (converter.IsNull())
            {
                continue;
            }
            ++converters;
            EXPECT_GE(ZUZ_C_GUID, cType);
            AutoPtr<ISqlToCBulkConverter> second = Create(*sqlMetadata, *cMetadata);
            EXPECT_NE(converter.Get(), second.Get());
        }

        const ZUZType cDefaultType = CHAR_TO_FLOAT_SQL_TYPES[sqlType - ZUZ_SQL_CHAR].m_cDefault;
        cMetadata->SetZUZType(cDefaultType);
        AutoPtr<ISqlToCBulkConverter> resolved = Create(*sqlMetadata, *cDefault);
        AutoPtr<ISqlToCBulkConverter> direct = Create(*sqlMetadata, *cMetadata);
        ASSERT_FALSE(resolved.IsNull());
        ASSERT_FALSE(direct.IsNull());
        const ISqlToCBulkConverter& directConverter = *direct;
        const ISqlToCBulkConverter& resolvedConverter = *resolved;
        EXPECT_EQ(typeid(directConverter), typeid(resolvedConverter));
        EXPECT_EQ(ZUZ_C_DEFAULT, cDefault->GetZUZType());
    }
    EXPECT_EQ(614, converters);
    EXPECT_TRUE(m_warnings.m_records.empty());
}

TEST_F(BulkFactoryTest, TheRangeIsCheckedAfterTheCDefault)
{
    std::unique_ptr<SqlTypeMetadata> belowRange = Sql(ZUZ_SQL_CHAR);
    belowRange->SetZUZType(static_cast<ZUZType>(ZUZ_SQL_CHAR - 1));
    AutoPtr<SqlCTypeMetadata> cChar = C(SQL_C_CHAR);
    AutoPtr<SqlCTypeMetadata> cDefault = C(SQL_C_DEFAULT);

    EXPECT_NE(std::string::npos, TypedDataTestHelpers::AssertionText([&] {
                                     Create(*belowRange, *cChar);
                                 }).find("sourceType >= StartSqlType"));
    EXPECT_THROW(Create(*belowRange, *cDefault), InvalidArgumentException);
}

namespace RURCharToFloatBulkFactoryTests
{
    enum Kind
    {
        IDENTITY,
        OPTIMIZED,
        GENERAL
    };

    // The converter class of an optimized pair, looked up by the selector
    // itself.
    struct OptimizedClass
    {
        template <EncodingType S, EncodingType T>
        const std::type_info* operator()() const
        {
            return &typeid(SqlToCBulkConverter<OptimizedSqlToCEncodingConverter<S, T>, false>);
        }
    };

    struct CharacterChoiceCase
    {
        int m_source;
        int m_target;
        Kind m_kind;
        int m_width; // of an identity copy
    };

    // Kinds and widths as the choice of character converters lists them.
    const CharacterChoiceCase CHARACTER_CHOICE_CASES[] = {
        {0, 0, IDENTITY, 1},    {1, 1, IDENTITY, 2},    {4, 4, IDENTITY, 4},
        {6, 96, IDENTITY, 1},   {96, 6, IDENTITY, 1},   {7, 0, IDENTITY, 1},
        {7, 5, IDENTITY, 1},    {7, 6, IDENTITY, 1},    {7, 140, IDENTITY, 1},
        {7, 84, GENERAL, 0},    {7, 1, GENERAL, 0},     {0, 7, GENERAL, 0},
        {1, 2, GENERAL, 0},     {1, 3, GENERAL, 0},     {6, 3, GENERAL, 0},
        {3, 0, GENERAL, 0},     {0, 1, OPTIMIZED, 0},   {1, 0, OPTIMIZED, 0},
        {5, 4, OPTIMIZED, 0},   {96, 2, OPTIMIZED, 0},  {7, 141, GENERAL, 0},
        {7, 200, GENERAL, 0},   {7, -1, GENERAL, 0},
    };

    const std::type_info& IdentityClass(int in_width)
    {
        switch (in_width)
        {
            case 2:
                return typeid(SqlToCBulkConverter<CharToCharIdentEncCvtFunctor<2>, false>);
            case 4:
                return typeid(SqlToCBulkConverter<CharToCharIdentEncCvtFunctor<4>, false>);
            default:
                return typeid(SqlToCBulkConverter<CharToCharIdentEncCvtFunctor<1>, false>);
        }
    }
}

// The twelve character cells choose by the two encodings alone, the same in
// every cell.
TEST_F(BulkFactoryTest, CharacterCellsChooseByTheTwoEncodings)
{
    for (const CharacterChoiceCase& c : CHARACTER_CHOICE_CASES)
    {
        SCOPED_TRACE(std::to_string(c.m_source) + " to " + std::to_string(c.m_target));
        for (int sqlType = ZUZ_SQL_CHAR; sqlType <= ZUZ_SQL_WLONGVARCHAR; ++sqlType)
        {
            for (int cType : {ZUZ_C_CHAR, ZUZ_C_WCHAR})
            {
                SCOPED_TRACE(std::to_string(sqlType) + " " + std::to_string(cType));
                std::unique_ptr<SqlTypeMetadata> sqlMetadata = Sql(sqlType);
                sqlMetadata->SetEncoding(static_cast<EncodingType>(c.m_source));
                AutoPtr<SqlCTypeMetadata> cMetadata = CharC(cType, static_cast<EncodingType>(c.m_target));
                AutoPtr<ISqlToCBulkConverter> converter = Create(*sqlMetadata, *cMetadata);
                ASSERT_FALSE(converter.IsNull());
                const ISqlToCBulkConverter& madeConverter = *converter;
                const std::type_info& made = typeid(madeConverter);
                switch (c.m_kind)
                {
                    case IDENTITY:
                        EXPECT_EQ(IdentityClass(c.m_width), made);
                        break;
                    case OPTIMIZED:
                    {
                        const std::type_info* pair = AttemptToInvokeFunctorForOptimizedConverterPair(
                            static_cast<EncodingType>(c.m_source), static_cast<EncodingType>(c.m_target),
                            static_cast<const std::type_info*>(nullptr), OptimizedClass());
                        ASSERT_NE(nullptr, pair);
                        EXPECT_EQ(*pair, made);
                        break;
                    }
                    case GENERAL:
                        EXPECT_EQ(typeid(SqlToCBulkConverter<CharToFromWCharCvtFunctor, false>), made);
                        break;
                }
            }
        }
    }
}

// The identity copy carries the buffer's capacity: the fixed one when set.
TEST_F(BulkFactoryTest, AnIdentityCopyCarriesTheCapacity)
{
    std::unique_ptr<SqlTypeMetadata> sqlMetadata = Sql(ZUZ_SQL_VARCHAR);
    sqlMetadata->SetEncoding(ENC_UTF8);
    AutoPtr<SqlCTypeMetadata> cMetadata = CharC(ZUZ_C_CHAR, ENC_UTF8);
    cMetadata->SetOctetLength(100);
    cMetadata->SetFixedCapacity(6);
    AutoPtr<ISqlToCBulkConverter> converter = Create(*sqlMetadata, *cMetadata);
    const std::string value = "abcdefgh";
    const RepeatedValueSegment segment(value.data(), static_cast<vireo_int32>(value.size()));
    std::vector<char> buffer(100, '#');
    SQLLEN slot = 0;
    TypedDataTestFakes::RecordingBulkListener listener;

    EXPECT_EQ(1u, converter->Convert(segment, buffer.data(), 100, 0, &slot, 0, listener));

    EXPECT_EQ(8, slot);
    EXPECT_STREQ("abcde", buffer.data());
    EXPECT_EQ('#', buffer[6]);
    EXPECT_EQ(1u, listener.m_posts.size());
}

// The factory hands its own connection to the builders: two connections
// whose number-text flags differ format the same value differently.
TEST_F(BulkFactoryTest, EachFactoryHandsItsConnectionToTheBuilders)
{
    RURTestHelpers::TestConnection other(m_environment.get());
    other.SetProperty(RUR_CONN_KEEP_NUMSTRING_LEADING_ZERO, AttributeData::MakeNewUInt32AttributeData(1));
    m_connection->SetProperty(RUR_CONN_KEEP_NUMSTRING_LEADING_ZERO,
                              AttributeData::MakeNewUInt32AttributeData(0));
    AutoPtr<ISqlToCBulkConverterFactory> otherFactory =
        InitializeRURDefaultSqlToCBulkConverterFactory_CharToFloat(other);
    std::unique_ptr<SqlTypeMetadata> sqlMetadata = Sql(ZUZ_SQL_NUMERIC);
    AutoPtr<SqlCTypeMetadata> cMetadata = C(SQL_C_CHAR);
    const ZUZExactNumericType value("0.5", true);
    const RepeatedValueSegment segment(&value, sizeof(value));
    TypedDataTestFakes::RecordingBulkListener listener;

    for (const ISqlToCBulkConverterFactory* factory : {m_factory.Get(), otherFactory.Get()})
    {
        AutoPtr<ISqlToCBulkConverter> converter = factory->Create(*sqlMetadata, *cMetadata, m_warnings);
        char buffer[20] = {};
        SQLLEN slot = 0;
        converter->Convert(segment, buffer, sizeof(buffer), 0, &slot, 0, listener);
        EXPECT_EQ((factory == m_factory.Get()) ? std::string(".5") : std::string("0.5"), buffer);
    }
}
