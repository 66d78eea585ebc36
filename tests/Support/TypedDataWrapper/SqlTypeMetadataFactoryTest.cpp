/*
 * Checks the metadata that the type factory builds for an SQL type code, and how that metadata
 * reacts when it is changed. A parameterized suite compares freshly created objects with expected
 * rows, while the fixture tests change one property at a time and read the values derived from it.
 * Objects come from the fixture's Create(), which takes the type code and, optionally, the
 * unsigned flag and the buffer ownership. Each test builds its own objects, so no test relies on
 * another having run first.
 */
#include <sql.h>
#include <sqlext.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/BadPrecisionException.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/SupportException.h"
#include "MetadataTestHelpers.h"

using namespace Vireo::Support;

namespace
{
    // The alias gives the TEST_F tests below their suite name, while the fixture itself is the
    // shared one from the helper header.
    typedef TypedDataTestHelpers::MetadataFactoryTest MetadataTest;

    struct DefaultsCase
    {
        vireo_int16 m_sqlType;
        bool m_isUnsigned;
        ZUZType m_zuzType;
        const char* m_typeName;
        const char* m_localTypeName;
        vireo_uint64 m_columnSize;
        vireo_uint64 m_displaySize;
        vireo_uint64 m_octetLength;
        vireo_int16 m_precision;
        vireo_int32 m_radix;
        // What IsUnsigned() reports, which need not be the flag passed in: VARCHAR is created with
        // false and reports true.
        bool m_resultUnsigned;
        EncodingType m_encoding;
    };

    // The fixture is already a gtest test class, so only the parameter interface is mixed in;
    // testing::TestWithParam would bring in a second testing::Test base.
    class StandardDefaults : public MetadataTest, public testing::WithParamInterface<DefaultsCase>
    {
    };
}

TEST_P(StandardDefaults, FollowTheTypeRow)
{
    const DefaultsCase& c = GetParam();
    const std::unique_ptr<SqlTypeMetadata> m = Create(c.m_sqlType, c.m_isUnsigned);
    EXPECT_EQ(c.m_sqlType, m->GetSqlType());
    EXPECT_EQ(c.m_zuzType, m->GetZUZType());
    // The names are compared as text, not as pointers, because GetAsUTF8() yields a string object.
    EXPECT_EQ(c.m_typeName, m->GetTypeName().GetAsUTF8());
    EXPECT_EQ(c.m_localTypeName, m->GetLocalTypeName().GetAsUTF8());
    EXPECT_EQ(c.m_columnSize, m->GetColumnSize());
    EXPECT_EQ(c.m_displaySize, m->GetDisplaySize());
    EXPECT_EQ(c.m_octetLength, m->GetOctetLength());
    EXPECT_EQ(c.m_precision, m->GetPrecision());
    EXPECT_EQ(c.m_radix, m->GetNumPrecRadix());
    EXPECT_EQ(c.m_resultUnsigned, m->IsUnsigned());
    EXPECT_EQ(c.m_encoding, m->GetEncoding());
    // A fresh object has to pass its own validity check without any setter being called first, the
    // row for code 0 included.
    EXPECT_NO_THROW(m->CheckValidity());
}

// gtest numbers the rows from 0, so a failure in the VARCHAR row is reported as
// Rows/StandardDefaults.FollowTheTypeRow/0. Inserting a row in the middle renumbers those after
// it.
INSTANTIATE_TEST_SUITE_P(
    Rows, StandardDefaults,
    testing::Values(
        DefaultsCase{ SQL_VARCHAR, false, ZUZ_SQL_VARCHAR, "VARCHAR", "VARCHAR", 1, 1, 1, 0, 0, true, ENC_UTF8 },
        DefaultsCase{ SQL_WLONGVARCHAR, false, ZUZ_SQL_WLONGVARCHAR, "WLONGVARCHAR", "WLONGVARCHAR", 1, 1, 2, 0, 0, true, ENC_UTF16_LE },
        DefaultsCase{ SQL_BINARY, false, ZUZ_SQL_BINARY, "BINARY", "BINARY", 1, 2, 1, 0, 0, true, ENC_UTF8 },
        DefaultsCase{ SQL_DECIMAL, false, ZUZ_SQL_DECIMAL, "DECIMAL", "DECIMAL", 38, 136, 136, 38, 10, false, ENC_UTF8 },
        DefaultsCase{ SQL_NUMERIC, false, ZUZ_SQL_NUMERIC, "NUMERIC", "NUMERIC", 38, 40, 40, 38, 10, false, ENC_UTF8 },
        DefaultsCase{ SQL_TINYINT, false, ZUZ_SQL_STINYINT, "TINYINT", "STINYINT", 3, 4, 1, 3, 10, false, ENC_UTF8 },
        DefaultsCase{ SQL_INTEGER, true, ZUZ_SQL_UINTEGER, "INTEGER", "UINTEGER", 10, 10, 4, 10, 10, true, ENC_UTF8 },
        DefaultsCase{ SQL_BIGINT, false, ZUZ_SQL_SBIGINT, "BIGINT", "SBIGINT", 19, 20, 20, 19, 10, false, ENC_UTF8 },
        DefaultsCase{ SQL_BIGINT, true, ZUZ_SQL_UBIGINT, "BIGINT", "UBIGINT", 20, 20, 20, 20, 10, true, ENC_UTF8 },
        DefaultsCase{ SQL_DOUBLE, false, ZUZ_SQL_DOUBLE, "DOUBLE", "DOUBLE", 15, 24, 8, 53, 2, false, ENC_UTF8 },
        DefaultsCase{ SQL_TYPE_DATE, false, ZUZ_SQL_TYPE_DATE, "TYPE_DATE", "TYPE_DATE", 10, 10, 6, 0, 0, true, ENC_UTF8 },
        DefaultsCase{ SQL_TYPE_TIMESTAMP, false, ZUZ_SQL_TYPE_TIMESTAMP, "TYPE_TIMESTAMP", "TYPE_TIMESTAMP", 26, 26, 16, 6, 0, true, ENC_UTF8 },
        DefaultsCase{ SQL_INTERVAL_DAY_TO_SECOND, false, ZUZ_SQL_INTERVAL_DAY_TO_SECOND, "INTERVAL_DAY_TO_SECOND", "INTERVAL_DAY_TO_SECOND", 18, 19, 34, 6, 0, true, ENC_UTF8 },
        DefaultsCase{ SQL_INTERVAL_SECOND, false, ZUZ_SQL_INTERVAL_SECOND, "INTERVAL_SECOND", "INTERVAL_SECOND", 9, 10, 34, 6, 0, true, ENC_UTF8 },
        DefaultsCase{ SQL_GUID, false, ZUZ_SQL_GUID, "GUID", "GUID", 36, 36, 16, 0, 0, true, ENC_UTF8 },
        DefaultsCase{ 0, false, ZUZ_SQL_NOTYPE, "", "", 0, 0, 0, 1, 0, true, ENC_UTF8 }));

TEST_F(MetadataTest, CharacterFlagsAndOwnershipFollowTheType)
{
    const std::unique_ptr<SqlTypeMetadata> narrow = Create(SQL_CHAR, false, ZUZ_BUFFER_ATTACHED);
    EXPECT_TRUE(narrow->IsCharacterType());
    EXPECT_FALSE(narrow->IsWideCharacterType());
    EXPECT_TRUE(narrow->IsAnyCharacterType());
    EXPECT_EQ(ZUZ_BUFFER_ATTACHED, narrow->GetBufferOwnership());
    EXPECT_EQ("'", narrow->GetLiteralPrefix().GetAsUTF8());

    const std::unique_ptr<SqlTypeMetadata> wide = Create(SQL_WVARCHAR);
    EXPECT_TRUE(wide->IsWideCharacterType());
    EXPECT_TRUE(wide->IsWideType());
    EXPECT_TRUE(wide->IsAnyCharacterType());

    const std::unique_ptr<SqlTypeMetadata> number = Create(SQL_INTEGER, false, ZUZ_BUFFER_ATTACHED);
    EXPECT_FALSE(number->IsAnyCharacterType());
    EXPECT_TRUE(number->IsIntegerType());
    // Attached was asked for, but an integer ends up with an owned buffer; only the request for
    // the character type above is honoured.
    EXPECT_EQ(ZUZ_BUFFER_OWNED, number->GetBufferOwnership());
}

TEST_F(MetadataTest, OctetLengthFollowsTheEncodingUntilStored)
{
    const struct
    {
        EncodingType m_encoding;
        vireo_uint64 m_octetLength;
    } cases[] = { { ENC_UTF8, 255 }, { ENC_UTF16_LE, 510 }, { ENC_UTF32_LE, 1020 }, { ENC_LATIN1, 255 } };
    for (const auto& c : cases)
    {
        const std::unique_ptr<SqlTypeMetadata> m = Create(SQL_VARCHAR);
        m->SetEncoding(c.m_encoding);
        // Until an octet length is stored, it is the length times the bytes per code unit of the
        // encoding: 255 becomes 510 for UTF-16 and 1020 for UTF-32.
        m->SetLength(255);
        EXPECT_EQ(c.m_octetLength, m->GetOctetLength()) << c.m_encoding;
        // A stored value wins over the derived one from here on, whatever the encoding: 300 is
        // returned even where 1020 was derived a moment ago.
        m->SetOctetLength(300);
        EXPECT_EQ(300u, m->GetOctetLength());
    }

    const std::unique_ptr<SqlTypeMetadata> huge = Create(SQL_WVARCHAR);
    // Two bytes for each of 2^62 characters would be 2^63, one more than the largest signed 64-bit
    // value, so the result is capped at 2^63 - 1 instead.
    huge->SetLength(1ULL << 62);
    EXPECT_EQ(0x7FFFFFFFFFFFFFFFULL, huge->GetOctetLength());
}

TEST_F(MetadataTest, SizesDeriveFromPrecisionAndLength)
{
    const std::unique_ptr<SqlTypeMetadata> time = Create(SQL_TYPE_TIME);
    // Eight characters for hh:mm:ss, one for the point and three for the fraction give 12.
    time->SetPrecision(3);
    EXPECT_EQ(12u, time->GetColumnSize());
    EXPECT_EQ(12u, time->GetDisplaySize());

    const std::unique_ptr<SqlTypeMetadata> timestamp = Create(SQL_TYPE_TIMESTAMP);
    // With no fraction the decimal point goes too, which leaves 19; the default precision of 6
    // gives 19 + 1 + 6 = 26.
    timestamp->SetPrecision(0);
    EXPECT_EQ(19u, timestamp->GetColumnSize());

    const std::unique_ptr<SqlTypeMetadata> binary = Create(SQL_BINARY);
    // Displayed binary data takes two hex digits a byte, so 16 bytes need 32 characters. The 0x
    // prefix is not counted.
    binary->SetLength(16);
    EXPECT_EQ(16u, binary->GetColumnSize());
    EXPECT_EQ(32u, binary->GetDisplaySize());
    EXPECT_EQ(16u, binary->GetOctetLength());

    const std::unique_ptr<SqlTypeMetadata> decimal = Create(SQL_DECIMAL);
    // With user data type 1 the sizes follow the precision, 10 + 2 = 12. With the default user
    // data type of 0, a new DECIMAL reports 136 for both.
    decimal->SetUserDataType(1);
    decimal->SetPrecision(10);
    EXPECT_EQ(12u, decimal->GetOctetLength());
    EXPECT_EQ(12u, decimal->GetDisplaySize());

    const std::unique_ptr<SqlTypeMetadata> second = Create(SQL_INTERVAL_SECOND);
    // The column size falls from 9 to 2 as the point and six digits go, while the display size
    // falls from 10 to 4, so the two do not shrink by the same amount.
    second->SetPrecision(0);
    EXPECT_EQ(2u, second->GetColumnSize());
    EXPECT_EQ(4u, second->GetDisplaySize());
}

TEST_F(MetadataTest, RefusedPrecisionLeavesThePrecision)
{
    const std::unique_ptr<SqlTypeMetadata> timestamp = Create(SQL_TYPE_TIMESTAMP);
    try
    {
        // The limit for a timestamp is 9, so 10 is the first value refused. The message carries
        // the refused value first and the limit second.
        timestamp->SetPrecision(10);
        FAIL() << "accepted";
    }
    catch (const BadPrecisionException& e)
    {
        EXPECT_EQ("MaxPrecisionExceeded", e.GetMessageKeyOrText().GetAsUTF8());
        ASSERT_EQ(2u, e.GetMessageParams().size());
        EXPECT_EQ("10", e.GetMessageParams()[0].GetAsUTF8());
        EXPECT_EQ("9", e.GetMessageParams()[1].GetAsUTF8());
    }
    // Still the default of 6: the refused value was not stored before the exception left the
    // setter.
    EXPECT_EQ(6, timestamp->GetPrecision());
    EXPECT_THROW(Create(SQL_NUMERIC)->SetPrecision(-1), BadPrecisionException);

    const std::unique_ptr<SqlTypeMetadata> integer = Create(SQL_INTEGER);
    // Integers have no such range check, so even -1 is stored and read back.
    integer->SetPrecision(-1);
    EXPECT_EQ(-1, integer->GetPrecision());
}

TEST_F(MetadataTest, SignChangesGoThroughTheFactory)
{
    const std::unique_ptr<SqlTypeMetadata> m = Create(SQL_INTEGER, false);
    m->SetIsUnsigned(true);
    EXPECT_EQ(ZUZ_SQL_UINTEGER, m->GetZUZType());
    EXPECT_EQ(10u, m->GetDisplaySize());
    EXPECT_EQ("UINTEGER", m->GetLocalTypeName().GetAsUTF8());
    // A marker that no default produces. If setting the same sign again re-ran the type setup, the
    // 99 would be overwritten with 10.
    m->SetDisplaySize(99);
    m->SetIsUnsigned(true);
    EXPECT_EQ(99u, m->GetDisplaySize());
}

TEST_F(MetadataTest, UnknownTypeCodeIsRefused)
{
    try
    {
        // Code 14 has no type row, so creation throws instead of returning null. The message names
        // the type as UNKNOWN and gives the code as text.
        Create(14);
        FAIL() << "accepted";
    }
    catch (const SupportException& e)
    {
        EXPECT_EQ("SQLTypeNotSupported", e.GetMessageKeyOrText().GetAsUTF8());
        ASSERT_EQ(2u, e.GetMessageParams().size());
        EXPECT_EQ("UNKNOWN", e.GetMessageParams()[0].GetAsUTF8());
        EXPECT_EQ("14", e.GetMessageParams()[1].GetAsUTF8());
    }
}

TEST_F(MetadataTest, CloneCopiesEveryFieldAndSharesTheFactory)
{
    const std::unique_ptr<SqlTypeMetadata> m = Create(SQL_WCHAR);
    m->SetLength(40);
    // Deliberately not the derived value, which would be 40 * 2 = 80, so a clone that recomputed
    // the octet length would be noticed.
    m->SetOctetLength(7);
    m->SetTypeName(vireo_wstring(L"NAME"));
    const std::unique_ptr<SqlTypeMetadata> clone(m->Clone());
    EXPECT_EQ(&m->GetFactory(), &clone->GetFactory());
    EXPECT_EQ(40u, clone->GetLength());
    EXPECT_EQ(7u, clone->GetOctetLength());
    EXPECT_EQ("NAME", clone->GetTypeName().GetAsUTF8());
    EXPECT_EQ(ENC_UTF16_LE, clone->GetEncoding());
    EXPECT_EQ(2u, clone->GetAlignment());
}

TEST_F(MetadataTest, AlignmentOfCharacterDataNeedsAnEncoding)
{
    const std::unique_ptr<SqlTypeMetadata> m = Create(SQL_CHAR);
    // Alignment of character data comes from the encoding, so without one an assertion fires. It
    // surfaces as a std::runtime_error whose text contains the failed condition.
    m->SetEncoding(ENC_INVALID);
    try
    {
        m->GetAlignment();
        FAIL() << "no assertion";
    }
    catch (const std::runtime_error& e)
    {
        const std::string what = e.what();
        EXPECT_NE(std::string::npos, what.find(": ENC_INVALID != m_encoding")) << what;
    }
    // Types without character data need no encoding to be aligned; even the unknown code 0 has an
    // answer, 16.
    EXPECT_EQ(4u, Create(SQL_INTERVAL_YEAR)->GetAlignment());
    EXPECT_EQ(16u, Create(0)->GetAlignment());
}
