#include <sql.h>

#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/ErrorExpectations.h"
#include "RUR/TypeDescriptor.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/ZUZExactNumericType.h"
#include "tools.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;
using namespace RURTestHelpers;

namespace
{
    struct FieldLayout
    {
        Field::FieldType m_type;
        vireo_uint32 m_offset;
        vireo_uint32 m_size;
    };

    class TypeDescriptorTest : public testing::Test
    {
    protected:
        TypeDescriptorTest() : m_factory(&m_utilities, ENC_UTF8, ENC_UTF16_LE)
        {
        }

        // A standard type description carrying the given type code.
        std::unique_ptr<SqlTypeMetadata> Metadata(ZUZType in_type)
        {
            std::unique_ptr<SqlTypeMetadata> metadata(
                m_factory.CreateNewSqlTypeMetadata(SQL_INTEGER, false, ZUZ_BUFFER_OWNED));
            metadata->SetZUZType(in_type);
            return metadata;
        }

        std::string Refusal(const SqlTypeMetadata& in_metadata)
        {
            try
            {
                TypeDescriptor::GetDescriptorForStandardType(in_metadata);
            }
            catch (const std::runtime_error& e)
            {
                return e.what();
            }
            return "nothing thrown";
        }

        SqlDataTypeUtilities m_utilities;
        SqlTypeMetadataFactory m_factory;
    };

    void ExpectLayout(const TypeDescriptor& in_desc, const std::vector<FieldLayout>& in_fields,
                      vireo_uint32 in_size)
    {
        EXPECT_EQ(in_size, in_desc.GetTypeSize());
        ASSERT_EQ(in_fields.size(), in_desc.GetFields().size());
        for (std::size_t i = 0; i < in_fields.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(in_fields[i].m_type, in_desc.GetFields()[i].GetType());
            EXPECT_EQ(in_fields[i].m_offset, in_desc.GetFields()[i].GetOffset());
            EXPECT_EQ(in_fields[i].m_size, in_desc.GetFields()[i].GetSize());
        }
    }
}

TEST_F(TypeDescriptorTest, StandardTypesGiveTheirValueLayouts)
{
    const Field::FieldType U8 = Field::FIELD_UINT8;
    const Field::FieldType U16 = Field::FIELD_UINT16;
    const Field::FieldType U32 = Field::FIELD_UINT32;
    const struct
    {
        ZUZType m_type;
        std::vector<FieldLayout> m_fields;
        vireo_uint32 m_size;
    } cases[] = {
        { ZUZ_SQL_BIT, { { U8, 0, 1 } }, 1 },
        { ZUZ_SQL_UTINYINT, { { U8, 0, 1 } }, 1 },
        { ZUZ_SQL_STINYINT, { { Field::FIELD_INT8, 0, 1 } }, 1 },
        { ZUZ_SQL_SSMALLINT, { { Field::FIELD_INT16, 0, 2 } }, 2 },
        { ZUZ_SQL_USMALLINT, { { U16, 0, 2 } }, 2 },
        { ZUZ_SQL_SINTEGER, { { Field::FIELD_INT32, 0, 4 } }, 4 },
        { ZUZ_SQL_UINTEGER, { { U32, 0, 4 } }, 4 },
        { ZUZ_SQL_SBIGINT, { { Field::FIELD_INT64, 0, 8 } }, 8 },
        { ZUZ_SQL_UBIGINT, { { Field::FIELD_UINT64, 0, 8 } }, 8 },
        { ZUZ_SQL_REAL, { { Field::FIELD_FLOAT, 0, 4 } }, 4 },
        { ZUZ_SQL_FLOAT, { { Field::FIELD_DOUBLE, 0, 8 } }, 8 },
        { ZUZ_SQL_DOUBLE, { { Field::FIELD_DOUBLE, 0, 8 } }, 8 },
        { ZUZ_SQL_TYPE_DATE, { { Field::FIELD_INT16, 0, 2 }, { U16, 2, 2 }, { U16, 4, 2 } }, 6 },
        { ZUZ_SQL_TYPE_TIME, { { U16, 0, 2 }, { U16, 2, 2 }, { U16, 4, 2 }, { U32, 8, 4 } }, 12 },
        { ZUZ_SQL_TYPE_TIMESTAMP,
          { { Field::FIELD_INT16, 0, 2 }, { U16, 2, 2 }, { U16, 4, 2 }, { U16, 6, 2 },
            { U16, 8, 2 }, { U16, 10, 2 }, { U32, 12, 4 } },
          16 },
        { ZUZ_SQL_GUID,
          { { U32, 0, 4 }, { U16, 4, 2 }, { U16, 6, 2 }, { Field::FIELD_BYTES, 8, 8 }, { U8, 16, 1 } },
          20 },
        { ZUZ_SQL_INTERVAL_MONTH, { { U32, 0, 4 }, { U8, 4, 1 } }, 8 },
        { ZUZ_SQL_INTERVAL_YEAR, { { U32, 0, 4 }, { U8, 4, 1 } }, 8 },
        { ZUZ_SQL_INTERVAL_MINUTE, { { U32, 0, 4 }, { U8, 4, 1 } }, 8 },
        { ZUZ_SQL_INTERVAL_SECOND, { { U32, 0, 4 }, { U32, 4, 4 }, { U8, 8, 1 } }, 12 },
        { ZUZ_SQL_INTERVAL_YEAR_TO_MONTH, { { U32, 0, 4 }, { U32, 4, 4 }, { U8, 8, 1 } }, 12 },
        { ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND,
          { { U32, 0, 4 }, { U32, 4, 4 }, { U32, 8, 4 }, { U8, 12, 1 } },
          16 },
        { ZUZ_SQL_INTERVAL_HOUR_TO_SECOND,
          { { U32, 0, 4 }, { U32, 4, 4 }, { U32, 8, 4 }, { U32, 12, 4 }, { U8, 16, 1 } },
          20 },
        { ZUZ_SQL_INTERVAL_DAY_TO_SECOND,
          { { U32, 0, 4 }, { U32, 4, 4 }, { U32, 8, 4 }, { U32, 12, 4 }, { U32, 16, 4 },
            { U8, 20, 1 } },
          24 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.m_type));
        const TypeDescriptor desc = TypeDescriptor::GetDescriptorForStandardType(*Metadata(c.m_type));
        ExpectLayout(desc, c.m_fields, c.m_size);
        EXPECT_EQ(nullptr, desc.GetCheckFunction());
    }

    // The exact numerics: the magnitude words, their count, sign, invalid
    // flag, and last the exponent, as given.
    for (ZUZType type : { ZUZ_SQL_NUMERIC, ZUZ_SQL_DECIMAL })
    {
        std::vector<FieldLayout> fields;
        for (vireo_uint32 word = 1; word <= 14; ++word)
        {
            fields.push_back({ U32, 4 * word, 4 });
        }
        fields.push_back({ U16, 60, 2 });
        fields.push_back({ Field::FIELD_INT8, 64, 1 });
        fields.push_back({ Field::FIELD_INT8, 65, 1 });
        fields.push_back({ Field::FIELD_INT32, 0, 4 });
        const TypeDescriptor desc = TypeDescriptor::GetDescriptorForStandardType(*Metadata(type));
        ExpectLayout(desc, fields, 68);
        EXPECT_TRUE(&ZUZExactNumericType::Validate == desc.GetCheckFunction());
    }
}

TEST_F(TypeDescriptorTest, CharacterAndBinaryTypesAreOneVariableRunOfTheirOctetLength)
{
    const struct
    {
        vireo_uint64 m_octetLength;
        vireo_uint32 m_size;
    } lengths[] = { { 100, 100 }, { 4294967295u, 4294967295u }, { 8589934592ull, 4294967295u } };
    for (ZUZType type : { ZUZ_SQL_CHAR, ZUZ_SQL_VARCHAR, ZUZ_SQL_LONGVARCHAR, ZUZ_SQL_WCHAR,
                          ZUZ_SQL_WVARCHAR, ZUZ_SQL_WLONGVARCHAR, ZUZ_SQL_BINARY,
                          ZUZ_SQL_VARBINARY, ZUZ_SQL_LONGVARBINARY })
    {
        for (const auto& length : lengths)
        {
            SCOPED_TRACE(std::to_string(type) + " of " + std::to_string(length.m_octetLength));
            std::unique_ptr<SqlTypeMetadata> metadata = Metadata(type);
            metadata->SetOctetLength(length.m_octetLength);
            ASSERT_EQ(length.m_octetLength, metadata->GetOctetLength());
            ExpectLayout(TypeDescriptor::GetDescriptorForStandardType(*metadata),
                         { { Field::FIELD_VAR_BYTES, 0, length.m_size } }, 0);
        }
    }
}

TEST_F(TypeDescriptorTest, NonStandardAndUnknownTypesAreRefused)
{
    std::unique_ptr<SqlTypeMetadata> custom = Metadata(ZUZ_SQL_SINTEGER);
    custom->SetUserDataType(7);
    EXPECT_EQ("Vireo::TypeDescriptor::GetDescriptorForStandardType(): Non-standard type given.",
              Refusal(*custom));
    std::unique_ptr<SqlTypeMetadata> version = Metadata(ZUZ_SQL_SINTEGER);
    version->SetDataTypeVersion(2);
    EXPECT_EQ("Vireo::TypeDescriptor::GetDescriptorForStandardType(): Non-standard type given.",
              Refusal(*version));

    for (ZUZType type : { ZUZ_SQL_NOTYPE, ZUZ_SQL_CUSTOM, ZUZ_C_GUID })
    {
        SCOPED_TRACE(static_cast<int>(type));
        Vireo::vireo_trace_mode = 1;
        testing::internal::CaptureStderr();
        const std::string refusal = Refusal(*Metadata(type));
        const std::string trace = testing::internal::GetCapturedStderr();
        Vireo::vireo_trace_mode = 0;
        EXPECT_EQ("Vireo::TypeDescriptor::GetDescriptorForStandardType(): Invalid ZUZType.", refusal);
        const std::string line = "Invalid ZUZType " + std::to_string(type) + " (SQL type is: 4)";
        EXPECT_NE(std::string::npos, trace.find(line)) << trace;
    }
}

TEST_F(TypeDescriptorTest, FieldKindsAboveTheTableAreRefused)
{
    const struct
    {
        Field::FieldType m_type;
        vireo_int32 m_columnKind;
    } kinds[] = { { Field::FIELD_INT8, 1 },   { Field::FIELD_UINT8, 6 },  { Field::FIELD_INT16, 2 },
                  { Field::FIELD_UINT16, 7 }, { Field::FIELD_INT32, 3 },  { Field::FIELD_UINT32, 8 },
                  { Field::FIELD_INT64, 4 },  { Field::FIELD_UINT64, 9 }, { Field::FIELD_DOUBLE, 5 },
                  { Field::FIELD_FLOAT, 10 }, { Field::FIELD_BYTES, 0 },  { Field::FIELD_VAR_BYTES, 0 } };
    for (const auto& kind : kinds)
    {
        SCOPED_TRACE(static_cast<int>(kind.m_type));
        EXPECT_EQ(kind.m_columnKind, Field::FieldTypeToColType(kind.m_type));
    }
    const Field::FieldType beyond = static_cast<Field::FieldType>(12);
    for (const std::function<void()>& action :
         { std::function<void()>([&] { Field::FieldTypeToColType(beyond); }),
           std::function<void()>([&] { Field(beyond, 0, 4); }) })
    {
        try
        {
            action();
            ADD_FAILURE() << "nothing thrown";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_STREQ("Vireo::Field::FieldTypeToColType(): Invalid Field type.", e.what());
        }
    }
}

TEST_F(TypeDescriptorTest, LayoutChecksKeepTheCallersOrderAndSizeTheLastField)
{
    const TypeDescriptor reversed({ Field(Field::FIELD_UINT32, 4, 0), Field(Field::FIELD_UINT8, 0, 0) }, 8);
    ASSERT_EQ(2u, reversed.GetFields().size());
    EXPECT_EQ(4u, reversed.GetFields()[0].GetOffset());
    EXPECT_NO_THROW(TypeDescriptor({ Field(Field::FIELD_UINT8, 0, 0), Field(Field::FIELD_VAR_BYTES, 4, 9) }, 0));
    EXPECT_EQ("Vireo::TypeDescriptor::TypeDescriptor(const std::vector<Field>&, size_t): "
              "in_typeSize non-zero and too small for given field(s).",
              AssertionText([] {
                  TypeDescriptor({ Field(Field::FIELD_UINT8, 0, 0), Field(Field::FIELD_UINT32, 4, 0) }, 7);
              }));
    // The overlap is found before the variable run below another field.
    EXPECT_EQ("Vireo::TypeDescriptor::TypeDescriptor(): Fields overlap.",
              AssertionText([] {
                  TypeDescriptor({ Field(Field::FIELD_VAR_BYTES, 0, 8), Field(Field::FIELD_UINT8, 4, 0) }, 0);
              }));
    EXPECT_EQ("Vireo::TypeDescriptor::TypeDescriptor(const Field&, size_t): in_typeSize non-zero "
              "and too small for given field.",
              AssertionText([] { TypeDescriptor(Field(Field::FIELD_UINT32, 4, 0), 6); }));
    EXPECT_NO_THROW(TypeDescriptor(Field(Field::FIELD_UINT32, 4, 0), 0));
    EXPECT_NO_THROW(TypeDescriptor(Field(Field::FIELD_UINT32, 4, 0), 8));
}

TEST_F(TypeDescriptorTest, ExactNumericCheckRefusesBadValues)
{
    const TypeDescriptor desc = TypeDescriptor::GetDescriptorForStandardType(*Metadata(ZUZ_SQL_NUMERIC));
    const TypeDescriptor::CheckFunction check = desc.GetCheckFunction();
    ASSERT_NE(nullptr, check);

    const ZUZExactNumericType value(static_cast<vireo_int32>(-1234), 0);
    unsigned char bytes[68];
    ASSERT_EQ(sizeof(bytes), sizeof(value));
    std::memcpy(bytes, static_cast<const void*>(&value), sizeof(bytes));
    EXPECT_NO_THROW(check(desc.GetCheckArgument(), bytes, 68));
    EXPECT_NE(std::string::npos,
              AssertionText([&] { check(nullptr, bytes, 67); }).find("sizeof(ZUZExactNumericType) == in_length"));

    const struct
    {
        const char* m_name;
        vireo_uint32 m_offset;
        vireo_uint32 m_size;
        vireo_int32 m_value;
    } broken[] = { { "15 words", 60, 2, 15 }, { "sign 0", 64, 1, 0 } };
    for (const auto& b : broken)
    {
        SCOPED_TRACE(b.m_name);
        unsigned char bad[68];
        std::memcpy(bad, bytes, sizeof(bad));
        if (2 == b.m_size)
        {
            const vireo_uint16 words = static_cast<vireo_uint16>(b.m_value);
            std::memcpy(bad + b.m_offset, &words, 2);
        }
        else
        {
            bad[b.m_offset] = static_cast<unsigned char>(b.m_value);
        }
        ExpectError([&] { check(nullptr, bad, 68); }, { "HY000", SUPPORT_ERROR, "InvalidNumeric", {} });
    }
}
