/*
 * Runs SqlConverterFactory over pairs of character types and encodings, checks which converter
 * class each pair selects, and then checks the bytes that converter writes. Encode serves both
 * ends of a row: it makes the source bytes and, for transcoding rows, the expected target bytes.
 * Encoding and length go into the source metadata before the value is created from it, and the
 * target gets its encoding and buffer before the factory is asked, because the choice of class
 * depends on both encodings.
 */
#include <sql.h>
#include <sqlext.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include "../MetadataTestHelpers.h"
#include "../RecordingWarningListener.h"
#include "Support/ConversionResult.h"
#include "Support/EncodingInfo.h"
#include "Support/Platform.h"
#include "Support/SqlCData.h"
#include "Support/SqlCDataTypeUtilities.h"
#include "Support/SqlCTypeMetadataFactory.h"
#include "Support/SqlConverterFactory.h"
#include "Support/SqlDataFactory.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CharToCharIdentEncCvtFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CharToFromWCharCvtFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/OptimizedSqlToCEncodingConverter.h"
#include "Support/TypedDataWrapper/Conversions/QixSqlToCConverter.h"

using namespace Vireo::Support;

namespace SqlToCCharacterMembersTests
{
    // The number in an IDENTITY name is the template argument of CharToCharIdentEncCvtFunctor. In
    // the rows it equals the code unit size in bytes: 1 for UTF-8 and the single-byte pages, 2 for
    // UTF-16, 4 for UTF-32.
    enum Member
    {
        IDENTITY_1,
        IDENTITY_2,
        IDENTITY_4,
        OPTIMIZED,
        GENERAL
    };

    // The text in an encoding, by ICU.
    std::string Encode(const std::u16string& in_text, EncodingType in_encoding)
    {
        UErrorCode status = U_ZERO_ERROR;
        UConverter* converter = ucnv_open(EncodingInfo::GetEncodingName(in_encoding), &status);
        EXPECT_TRUE(U_SUCCESS(status));
        std::vector<char> bytes(in_text.size() * 4 + 8);
        const int32_t length = ucnv_fromUChars(converter, bytes.data(), static_cast<int32_t>(bytes.size()),
                                               reinterpret_cast<const UChar*>(in_text.data()),
                                               static_cast<int32_t>(in_text.size()), &status);
        ucnv_close(converter);
        EXPECT_TRUE(U_SUCCESS(status));
        // The explicit length keeps the zero bytes that UTF-16 and UTF-32 text contains; a string
        // built up to the first zero would be cut short.
        return std::string(bytes.data(), static_cast<size_t>(length));
    }

    class SqlToCCharacterMembersTest : public TypedDataTestHelpers::MetadataFactoryTest
    {
    protected:
        SqlToCCharacterMembersTest() : m_cFactory(&m_cUtilities) { Platform::InitializePlatform(); }

        ~SqlToCCharacterMembersTest() override { Platform::UninitializePlatform(); }

        // Declared before m_cFactory, which is given its address. Members are built in this order
        // and destroyed in reverse, so the utilities outlive the factory.
        SqlCDataTypeUtilities m_cUtilities;
        SqlCTypeMetadataFactory m_cFactory;
        SqlDataFactory m_dataFactory;
        SqlConverterFactory m_converters;
        TypedDataTestFakes::RecordingWarningListener m_listener;
    };

    TEST_F(SqlToCCharacterMembersTest, TheEncodingsChooseTheMember)
    {
        struct Row
        {
            const char* m_name;
            SQLSMALLINT m_sqlType;
            EncodingType m_source;
            SQLSMALLINT m_cType;
            EncodingType m_target;
            Member m_member;
            std::u16string m_text;
        };
        // Identity does not require equal encodings: US-ASCII bytes mean the same in latin1, so
        // that row copies too. The text of a row must be representable in both of its encodings.
        const Row rows[] = {
            { "equal encodings", SQL_VARCHAR, ENC_UTF8, SQL_C_CHAR, ENC_UTF8, IDENTITY_1, u"Gr\u00fc\u00dfe" },
            { "equal UTF-16", SQL_WVARCHAR, ENC_UTF16_LE, SQL_C_WCHAR, ENC_UTF16_LE, IDENTITY_2, u"\u00e9t\u00e9" },
            { "equal UTF-32", SQL_WVARCHAR, ENC_UTF32_BE, SQL_C_WCHAR, ENC_UTF32_BE, IDENTITY_4, u"\u00e9t\u00e9" },
            { "cp1252 read as ibm-5348", SQL_CHAR, ENC_CP1252, SQL_C_CHAR, ENC_IBM_5348, IDENTITY_1, u"caf\u00e9" },
            { "US-ASCII into latin1", SQL_LONGVARCHAR, ENC_US_ASCII, SQL_C_CHAR, ENC_LATIN1, IDENTITY_1, u"plain" },
            { "UTF-8 into UTF-16LE", SQL_VARCHAR, ENC_UTF8, SQL_C_WCHAR, ENC_UTF16_LE, OPTIMIZED, u"\u00e9t\u00e9" },
            { "latin1 into UTF-32BE", SQL_VARCHAR, ENC_LATIN1, SQL_C_WCHAR, ENC_UTF32_BE, OPTIMIZED, u"d\u00e9j\u00e0" },
            { "UTF-16BE into cp1252", SQL_WCHAR, ENC_UTF16_BE, SQL_C_CHAR, ENC_CP1252, OPTIMIZED, u"na\u00efve" },
            { "cp1253 into UTF-8", SQL_VARCHAR, ENC_CP1253, SQL_C_CHAR, ENC_UTF8, GENERAL, u"\u03b1\u03b2" },
            { "UTF-8 into cp1253", SQL_VARCHAR, ENC_UTF8, SQL_C_CHAR, ENC_CP1253, GENERAL, u"\u03b1\u03b2" },
        };
        for (const Row& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            std::unique_ptr<SqlTypeMetadata> metadata = Create(row.m_sqlType);
            metadata->SetEncoding(row.m_source);
            metadata->SetLength(32);
            AutoPtr<SqlData> value = m_dataFactory.CreateNewSqlData(*metadata);
            const std::string source = Encode(row.m_text, row.m_source);
            value->SetLength(static_cast<vireo_uint32>(source.size()));
            std::memcpy(value->GetBuffer(), source.data(), source.size());

            SqlCData target(m_cFactory, row.m_cType);
            target.GetMetadata()->SetEncoding(row.m_target);
            // The largest expected output is 16 bytes, four characters in UTF-32BE, so no row is
            // truncated and Convert has nothing to report.
            unsigned char buffer[64];
            target.SetBuffer(buffer);
            target.GetMetadata()->SetOctetLength(sizeof(buffer));
            AutoPtr<ISqlToCConverter> converter = m_converters.CreateNewSqlToCConverter(*value, target, &m_listener);
            ISqlToCConverter* member = converter.Get();
            switch (row.m_member)
            {
                case IDENTITY_1:
                    EXPECT_NE(nullptr, dynamic_cast<QixSqlToCConverter<CharToCharIdentEncCvtFunctor<1>>*>(member));
                    break;
                case IDENTITY_2:
                    EXPECT_NE(nullptr, dynamic_cast<QixSqlToCConverter<CharToCharIdentEncCvtFunctor<2>>*>(member));
                    break;
                case IDENTITY_4:
                    EXPECT_NE(nullptr, dynamic_cast<QixSqlToCConverter<CharToCharIdentEncCvtFunctor<4>>*>(member));
                    break;
                case GENERAL:
                    EXPECT_NE(nullptr, dynamic_cast<QixSqlToCConverter<CharToFromWCharCvtFunctor>*>(member));
                    break;
                // Recognised by exclusion: neither the general converter nor the one-byte identity
                // copy.
                case OPTIMIZED:
                    EXPECT_EQ(nullptr, dynamic_cast<QixSqlToCConverter<CharToFromWCharCvtFunctor>*>(member));
                    EXPECT_EQ(nullptr, dynamic_cast<QixSqlToCConverter<CharToCharIdentEncCvtFunctor<1>>*>(member));
                    break;
            }
            std::unique_ptr<ConversionResult> result(converter->Convert(*value, target));
            EXPECT_EQ(nullptr, result.get());
            // Identity members copy bytes; the others transcode, as ICU does.
            const bool identity = (IDENTITY_1 == row.m_member) || (IDENTITY_2 == row.m_member) ||
                                  (IDENTITY_4 == row.m_member);
            const std::string expected = identity ? source : Encode(row.m_text, row.m_target);
            // A fatal check, so a wrong length ends the whole test and the later rows do not run.
            ASSERT_EQ(static_cast<vireo_signed_native>(expected.size()), target.GetLength());
            EXPECT_EQ(expected, std::string(reinterpret_cast<const char*>(buffer), expected.size()));
        }
    }
}
