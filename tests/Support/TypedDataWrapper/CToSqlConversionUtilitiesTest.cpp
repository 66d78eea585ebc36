/*
 * Tests three helpers of the conversion layer: one strips blanks and a sign from the front of
 * text, one stores a wide string in a SQL value, and one turns a conversion result into a warning
 * or an exception. The first and last are called directly. The string tests go through a fixture
 * that creates a value of the wanted type and encoding, converts into it and keeps it alive for
 * further checks.
 */
#include <sql.h>
#include <sqlext.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MetadataTestHelpers.h"
#include "RecordingWarningListener.h"
#include "Support/ConversionResult.h"
#include "Support/ConversionUtilities.h"
#include "Support/ErrorException.h"
#include "Support/Platform.h"
#include "Support/SqlDataFactory.h"
#include "Support/vireo_wstring.h"

using namespace Vireo::Support;

// The helper moves the pointer and shortens the length in place, and returns false only when it
// took a minus. From "   -12" it takes three spaces and the sign, 4 characters, and leaves "12"
// with length 2.
TEST(CToSqlConversionUtilitiesTest, LTrimAndGetSignTakesSpacesThenOneSign)
{
    const struct
    {
        const char* m_name;
        std::string m_text;
        bool m_positive;
        size_t m_consumed;
    } cases[] = {
        {"spaces and a minus", "   -12", false, 4},
        {"plus, then a space stays", "+ 7", true, 1},
        {"only one of two minus signs", "--5", false, 1},
        {"all spaces", "    ", true, 4},
        {"a tab is not a space", "\t1", true, 0},
        {"empty", "", true, 0},
        {"digits only", "42", true, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        const char* text = c.m_text.data();
        vireo_uint32 length = static_cast<vireo_uint32>(c.m_text.size());
        EXPECT_EQ(c.m_positive, LTrimAndGetSign(text, length));
        EXPECT_EQ(c.m_text.data() + c.m_consumed, text);
        // Pointer and length have to move by the same amount, or the caller would read past the
        // end of the text.
        EXPECT_EQ(c.m_text.size() - c.m_consumed, length);
    }

    // Nothing beyond the given length is read: the sign lies past it.
    const char* text = "  -";
    // Covers the two spaces only; a look at the third character would find the minus and return
    // false.
    vireo_uint32 length = 2;
    EXPECT_TRUE(LTrimAndGetSign(text, length));
    EXPECT_EQ(0u, length);
}

namespace
{
    class CToSqlWStringStoreTest : public TypedDataTestHelpers::MetadataFactoryTest
    {
    protected:
        CToSqlWStringStoreTest() { Platform::InitializePlatform(); }
        ~CToSqlWStringStoreTest() override { Platform::UninitializePlatform(); }

        // Returns a copy of the stored bytes. NULL and the empty string both give an empty vector,
        // so a test that must tell them apart asks for the value through out_data.
        std::vector<unsigned char> Store(const vireo_wstring& in_string, vireo_int16 in_sqlType,
                                         EncodingType in_encoding, SqlData** out_data = nullptr)
        {
            // The fixture keeps the metadata and the value, so the pointer handed out stays valid
            // for the whole test, even after further calls.
            m_metadata.push_back(Create(in_sqlType));
            m_metadata.back()->SetEncoding(in_encoding);
            m_values.emplace_back(m_dataFactory.CreateNewSqlData(*m_metadata.back()).Relinquish());
            SqlData& data = *m_values.back();
            ConvertWStringToSqlData(in_string, data);
            if (nullptr != out_data)
            {
                *out_data = &data;
            }
            const unsigned char* bytes = static_cast<const unsigned char*>(data.GetBuffer());
            return data.IsNull() ? std::vector<unsigned char>()
                                 : std::vector<unsigned char>(bytes, bytes + data.GetLength());
        }

        SqlDataFactory m_dataFactory;
        std::vector<std::unique_ptr<SqlTypeMetadata>> m_metadata;
        // Declared after the metadata and therefore destroyed before it.
        std::vector<std::unique_ptr<SqlData>> m_values;
    };
}

TEST_F(CToSqlWStringStoreTest, TheStringIsStoredInTheValuesEncoding)
{
    const struct
    {
        const char* m_name;
        vireo_int16 m_sqlType;
        EncodingType m_encoding;
        std::vector<unsigned char> m_bytes;
    } cases[] = {
        {"UTF-16LE, the string's own units", SQL_WVARCHAR, ENC_UTF16_LE, {0x41, 0, 0x42, 0, 0xE9, 0}},
        {"UTF-16BE through the converter", SQL_WVARCHAR, ENC_UTF16_BE, {0, 0x41, 0, 0x42, 0, 0xE9}},
        {"UTF-8 through the converter", SQL_VARCHAR, ENC_UTF8, {0x41, 0x42, 0xC3, 0xA9}},
    };
    // The last character tells the encodings apart: U+00E9 is one two-byte unit in UTF-16 but the
    // bytes C3 A9 in UTF-8, giving 6 and 4 bytes in all.
    const vireo_wstring text(L"AB\u00E9");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        SqlData* data = nullptr;
        EXPECT_EQ(c.m_bytes, Store(text, c.m_sqlType, c.m_encoding, &data));
        EXPECT_FALSE(data->IsNull());
        EXPECT_EQ(c.m_bytes.size(), data->GetLength());
    }
}

TEST_F(CToSqlWStringStoreTest, EmptyAndNullStrings)
{
    SqlData* data = nullptr;
    EXPECT_TRUE(Store(vireo_wstring(L""), SQL_WVARCHAR, ENC_UTF16_LE, &data).empty());
    EXPECT_FALSE(data->IsNull());
    EXPECT_EQ(0u, data->GetLength());

    // A null string makes even a value that could not hold text NULL.
    Store(vireo_wstring(), SQL_INTEGER, ENC_UTF8, &data);
    // The same target type asserts below for a string that is not null.
    EXPECT_TRUE(data->IsNull());

    // A string into a value that cannot hold text breaks the caller's contract.
    EXPECT_NE(std::string::npos,
              TypedDataTestHelpers::AssertionText([&] {
                  Store(vireo_wstring(L"1"), SQL_INTEGER, ENC_UTF8);
              }).find("IsCharacterType"));
}

TEST(CToSqlConversionUtilitiesTest, CheckConversionResultFreesTheOutcomeEvenWhenItThrows)
{
    TypedDataTestFakes::RecordingWarningListener listener;
    // A warning is posted with the whole column number; an error is thrown
    // with it. Either way the clone is freed (the sanitizer build checks).
    ConversionUtilities::CheckConversionResult(
        &listener, ConversionResult::MAKE_STRING_TRUNCATION()->Clone(), 40000, 3);
    // Stops the test when the list is empty, since the next line reads its first record.
    ASSERT_EQ(1u, listener.m_records.size());
    // 40000 is above 32767, so a column number squeezed into a signed 16-bit integer would not
    // survive.
    EXPECT_EQ(40000, listener.m_records[0].m_column);
    try
    {
        // The helper frees the result it is given, so it gets a clone.
        ConversionUtilities::CheckConversionResult(
            &listener, ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST()->Clone(), 40000, 4);
        ADD_FAILURE() << "an error outcome must throw";
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ(40000, e.GetColumnNumber());
        EXPECT_EQ(4, e.GetRowNumber());
    }
    // Still the one record from the first call: the error was thrown and not posted as well.
    EXPECT_EQ(1u, listener.m_records.size());
}
