/*
 * Tests UtilityFactory, which creates the metadata, conversion and data factories and the type
 * utilities. Its no-argument CreateSqlTypeMetadataFactory passes the database encodings to the
 * virtual two-encoding overload, so a subclass that overrides only the latter changes both.
 * Results are handed over in an AutoPtr and do not depend on the factory's lifetime.
 */
#include <gtest/gtest.h>

#include "Support/SqlCDataTypeUtilities.h"
#include "Support/SqlCTypeMetadataFactory.h"
#include "Support/SqlConverterFactory.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/UtilityFactory.h"
#include "Support/vireo_wstring.h"

using namespace Vireo::Support;

namespace
{
    // Overrides only the two-encoding form; records what it was given.
    class RecordingUtilityFactory : public UtilityFactory
    {
    public:
        using UtilityFactory::CreateSqlTypeMetadataFactory;

        // An override hides the base overloads of the same name, so without the using-declaration
        // the no-argument call on this class would not compile.
        AutoPtr<SqlTypeMetadataFactory> CreateSqlTypeMetadataFactory(
            EncodingType in_char, EncodingType in_wchar) override
        {
            m_char = in_char;
            m_wchar = in_wchar;
            // Ignores the requested encodings, so that ENC_UTF32_BE in the result shows that the
            // override made the object.
            return AutoPtr<SqlTypeMetadataFactory>(
                new SqlTypeMetadataFactory(ENC_UTF32_BE, ENC_UTF32_BE));
        }

        EncodingType m_char = ENC_INVALID;
        EncodingType m_wchar = ENC_INVALID;
    };
}

TEST(UtilityFactory, TheNoArgumentFormGoesThroughTheTwoEncodingSlot)
{
    UtilityFactory plain;
    AutoPtr<SqlTypeMetadataFactory> made = plain.CreateSqlTypeMetadataFactory();
    EXPECT_EQ(vireo_wstring::GetDatabaseCharEncoding(), made->GetSqlCharEncoding());
    EXPECT_EQ(vireo_wstring::GetDatabaseWCharEncoding(), made->GetSqlWCharEncoding());

    RecordingUtilityFactory recording;
    AutoPtr<SqlTypeMetadataFactory> overridden = recording.CreateSqlTypeMetadataFactory();
    EXPECT_EQ(ENC_UTF32_BE, overridden->GetSqlCharEncoding());
    EXPECT_EQ(vireo_wstring::GetDatabaseCharEncoding(), recording.m_char);
    EXPECT_EQ(vireo_wstring::GetDatabaseWCharEncoding(), recording.m_wchar);
}

TEST(UtilityFactory, EveryCallMakesANewObjectThatOutlivesTheFactory)
{
    AutoPtr<SqlConverterFactory> converters;
    {
        UtilityFactory factory;
        EXPECT_EQ(nullptr, factory.GetAssociatedConnection());
        converters = factory.CreateSqlConverterFactory();
        // The first object is still held by converters, so the second cannot reuse its address and
        // the comparison means something.
        EXPECT_NE(converters.Get(), factory.CreateSqlConverterFactory().Get());
        EXPECT_FALSE(factory.CreateSqlCTypeMetadataFactory().IsNull());
        EXPECT_FALSE(factory.CreateSqlDataFactory().IsNull());
        EXPECT_FALSE(factory.CreateSqlDataTypeUtilities().IsNull());
        EXPECT_FALSE(factory.CreateSqlCDataTypeUtilities().IsNull());
    }
    EXPECT_EQ(nullptr, converters->GetConversionFlagsSource());
}
