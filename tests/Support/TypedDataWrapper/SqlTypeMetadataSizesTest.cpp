/*
 * Pins how SqlTypeMetadata derives column size, display size, octet length and alignment from the
 * SQL type, precision, scale, length and encoding, and which values it rejects. Most tests walk a
 * table: the fixture's Create supplies metadata for a type, setters change its inputs, and the
 * getters are compared with hand-worked numbers. The sizes have to follow the latest setter call,
 * so several tests change one object repeatedly and read it again. Others re-apply type defaults
 * through m_factory, or clone, to see which state survives. Failures are checked by exception
 * type, message key and parameters.
 */
#include <sql.h>
#include <sqlext.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/BadPrecisionException.h"
#include "Support/BadScaleException.h"
#include "Support/IConversionFlagsSource.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "MetadataTestHelpers.h"

using namespace Vireo::Support;
using TypedDataTestHelpers::AssertionText;

namespace
{
    // The largest signed 64-bit value, 2^63 - 1. Derived octet lengths stop here, while a binary
    // display size may go up to the full unsigned range.
    const vireo_uint64 MAX_OCTETS = 0x7FFFFFFFFFFFFFFFULL;

    // Gives one fixed answer to the leading-zero question. The metadata hands back the address of
    // this very object, so an instance has to outlive the metadata that refers to it.
    class FixedFlags : public IConversionFlagsSource
    {
    public:
        explicit FixedFlags(bool in_keepLeadingZero) : m_keepLeadingZero(in_keepLeadingZero) {}

        bool ShouldNumericToStringKeepLeadingZero() override
        {
            return m_keepLeadingZero;
        }

        bool m_keepLeadingZero;
    };

    typedef TypedDataTestHelpers::MetadataFactoryTest SizesTest;
}

TEST_F(SizesTest, TimeAndTimestampGrowWithTheFraction)
{
    // Indexed by fractional precision. Eight characters cover hh:mm:ss; the first fractional digit
    // also brings the decimal point, so precision 1 jumps to 10 and precision 9 ends at 8 + 1 + 9
    // = 18.
    const vireo_uint64 timeSizes[] = { 8, 10, 11, 12, 13, 14, 15, 16, 17, 18 };
    // The same rule on a 19-character base, yyyy-mm-dd hh:mm:ss: 19 without a fraction, 19 + 1 + 3
    // = 23 for milliseconds, 29 for nine digits.
    const vireo_uint64 timestampSizes[] = { 19, 21, 22, 23, 24, 25, 26, 27, 28, 29 };
    for (vireo_int16 type : { SQL_TIME, SQL_TYPE_TIME, SQL_TIMESTAMP, SQL_TYPE_TIMESTAMP })
    {
        // The older and the newer ODBC code of a type must give the same sizes, so both select the
        // same table.
        const bool isTime = (SQL_TIME == type) || (SQL_TYPE_TIME == type);
        // One object serves all ten precisions, so a size cached from an earlier pass would fail
        // the next one.
        const std::unique_ptr<SqlTypeMetadata> m = Create(type);
        for (vireo_int16 precision = 0; precision <= 9; ++precision)
        {
            SCOPED_TRACE(std::to_string(type) + " precision " + std::to_string(precision));
            m->SetPrecision(precision);
            const vireo_uint64 expected = (isTime ? timeSizes : timestampSizes)[precision];
            EXPECT_EQ(expected, m->GetColumnSize());
            EXPECT_EQ(expected, m->GetDisplaySize());
            // Octet length is that of the binary ODBC structure, not of the text: three 16-bit
            // fields make 6, and six 16-bit fields plus a 32-bit fraction make 16. The precision
            // must not change it.
            EXPECT_EQ(isTime ? 6u : 16u, m->GetOctetLength());
        }
    }
}

TEST_F(SizesTest, IntervalSizesFollowLeadingAndFractionalPrecision)
{
    // Column size is the leading precision, plus 3 for each further field (a separator and two
    // digits), plus a point and the fraction digits when the type ends in seconds. DAY TO SECOND
    // (2, 6) gives 2 + 9 + 7 = 18. Types without seconds ignore the fraction, so YEAR (9, 9) stays
    // at 9.
    const struct
    {
        vireo_int16 m_sqlType;
        vireo_int32 m_leading;
        vireo_int16 m_precision;
        vireo_uint64 m_columnSize;
        // One more than the column size, except for types ending in seconds with precision 0,
        // where it is two more: SECOND (5, 0) gives 7, but SECOND (9, 9) gives 19 + 1 = 20.
        vireo_uint64 m_displaySize;
    } cases[] = {
        { SQL_INTERVAL_YEAR, 5, 0, 5, 6 },             { SQL_INTERVAL_YEAR, 9, 9, 9, 10 },
        { SQL_INTERVAL_MONTH, 5, 0, 5, 6 },            { SQL_INTERVAL_MONTH, 9, 9, 9, 10 },
        { SQL_INTERVAL_DAY, 5, 0, 5, 6 },              { SQL_INTERVAL_DAY, 9, 9, 9, 10 },
        { SQL_INTERVAL_HOUR, 5, 0, 5, 6 },             { SQL_INTERVAL_HOUR, 9, 9, 9, 10 },
        { SQL_INTERVAL_MINUTE, 5, 0, 5, 6 },           { SQL_INTERVAL_MINUTE, 9, 9, 9, 10 },
        { SQL_INTERVAL_SECOND, 5, 0, 5, 7 },           { SQL_INTERVAL_SECOND, 9, 9, 19, 20 },
        { SQL_INTERVAL_SECOND, 2, 0, 2, 4 },
        { SQL_INTERVAL_YEAR_TO_MONTH, 5, 0, 8, 9 },    { SQL_INTERVAL_YEAR_TO_MONTH, 9, 9, 12, 13 },
        { SQL_INTERVAL_DAY_TO_HOUR, 5, 0, 8, 9 },      { SQL_INTERVAL_DAY_TO_HOUR, 9, 9, 12, 13 },
        { SQL_INTERVAL_HOUR_TO_MINUTE, 5, 0, 8, 9 },   { SQL_INTERVAL_HOUR_TO_MINUTE, 9, 9, 12, 13 },
        { SQL_INTERVAL_DAY_TO_MINUTE, 5, 0, 11, 12 },  { SQL_INTERVAL_DAY_TO_MINUTE, 9, 9, 15, 16 },
        { SQL_INTERVAL_DAY_TO_SECOND, 5, 0, 14, 16 },  { SQL_INTERVAL_DAY_TO_SECOND, 9, 9, 28, 29 },
        { SQL_INTERVAL_DAY_TO_SECOND, 2, 6, 18, 19 },
        { SQL_INTERVAL_HOUR_TO_SECOND, 5, 0, 11, 13 }, { SQL_INTERVAL_HOUR_TO_SECOND, 9, 9, 25, 26 },
        { SQL_INTERVAL_MINUTE_TO_SECOND, 5, 0, 8, 10 }, { SQL_INTERVAL_MINUTE_TO_SECOND, 9, 9, 22, 23 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.m_sqlType) + " (" + std::to_string(c.m_leading) + ", " +
                     std::to_string(c.m_precision) + ")");
        const std::unique_ptr<SqlTypeMetadata> m = Create(c.m_sqlType);
        // The stored sizes are never consulted.
        m->SetColumnSize(1000);
        m->SetDisplaySize(1000);
        m->SetIntervalPrecision(c.m_leading);
        m->SetPrecision(c.m_precision);
        EXPECT_EQ(c.m_columnSize, m->GetColumnSize());
        EXPECT_EQ(c.m_displaySize, m->GetDisplaySize());
        // Constant across the table, although the column sizes run from 2 to 28: neither precision
        // enters into it.
        EXPECT_EQ(34u, m->GetOctetLength());
    }
}

TEST_F(SizesTest, CharacterOctetLengthsByEncodingAndCap)
{
    // The encoding alone sets the bytes per character, not the choice of VARCHAR or WVARCHAR: 255
    // characters take 255 bytes in UTF-8, 510 in UTF-16 and 1020 in UTF-32, for either type.
    const struct
    {
        const char* m_name;
        vireo_int16 m_sqlType;
        EncodingType m_encoding;
        vireo_uint64 m_length;
        // Saturates rather than wraps. In UTF-16, 2^62 - 1 characters need 2^63 - 2 bytes, which
        // is MAX_OCTETS - 1 and still fits; one more character needs 2^63 and is held at
        // MAX_OCTETS. UTF-32 reaches the cap at 2^61. Single-byte and binary lengths are clamped
        // too, though nothing is multiplied.
        vireo_uint64 m_octetLength;
    } cases[] = {
        { "VARCHAR UTF-8", SQL_VARCHAR, ENC_UTF8, 255, 255 },
        { "VARCHAR UTF-16LE", SQL_VARCHAR, ENC_UTF16_LE, 255, 510 },
        { "VARCHAR UTF-16BE", SQL_VARCHAR, ENC_UTF16_BE, 255, 510 },
        { "VARCHAR UTF-32LE", SQL_VARCHAR, ENC_UTF32_LE, 255, 1020 },
        { "VARCHAR UTF-32BE", SQL_VARCHAR, ENC_UTF32_BE, 255, 1020 },
        { "VARCHAR cp1252", SQL_VARCHAR, ENC_CP1252, 255, 255 },
        { "WVARCHAR UTF-8", SQL_WVARCHAR, ENC_UTF8, 255, 255 },
        { "WVARCHAR UTF-16LE", SQL_WVARCHAR, ENC_UTF16_LE, 255, 510 },
        { "WVARCHAR UTF-32LE", SQL_WVARCHAR, ENC_UTF32_LE, 255, 1020 },
        { "UTF-16 below the cap", SQL_WVARCHAR, ENC_UTF16_LE, (1ULL << 62) - 1, MAX_OCTETS - 1 },
        { "UTF-16 at the cap", SQL_WVARCHAR, ENC_UTF16_LE, 1ULL << 62, MAX_OCTETS },
        { "UTF-32 below the cap", SQL_WLONGVARCHAR, ENC_UTF32_LE, (1ULL << 61) - 1, MAX_OCTETS - 3 },
        { "UTF-32 at the cap", SQL_WLONGVARCHAR, ENC_UTF32_LE, 1ULL << 61, MAX_OCTETS },
        { "UTF-8 at the cap", SQL_LONGVARCHAR, ENC_UTF8, ~0ULL, MAX_OCTETS },
        { "binary at the cap", SQL_LONGVARBINARY, ENC_UTF32_LE, ~0ULL, MAX_OCTETS },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        const std::unique_ptr<SqlTypeMetadata> m = Create(c.m_sqlType);
        m->SetEncoding(c.m_encoding);
        m->SetLength(c.m_length);
        EXPECT_EQ(c.m_octetLength, m->GetOctetLength());
        // An explicit octet length takes over from the derived one.
        m->SetOctetLength(300);
        EXPECT_EQ(300u, m->GetOctetLength());
        // From then on the length no longer matters: 7 characters would derive 7, 14 or 28 bytes,
        // yet the stored 300 stays.
        m->SetLength(7);
        EXPECT_EQ(300u, m->GetOctetLength());
    }
}

TEST_F(SizesTest, StoredOctetLengthSwitchesOnlyItsOwnFamily)
{
    // The character rule was switched while the type was VARCHAR; after the
    // type becomes binary, the binary rule is still the derived one.
    const std::unique_ptr<SqlTypeMetadata> m = Create(SQL_VARCHAR);
    // Switches the character family from derived to stored octet lengths on this object.
    m->SetOctetLength(300);
    m_factory.SetTypeDefaults(SQL_VARBINARY, *m);
    m->SetLength(16);
    // Derived from the length of 16. A 300 here would mean the character switch had leaked into
    // the binary family.
    EXPECT_EQ(16u, m->GetOctetLength());
    m_factory.SetTypeDefaults(SQL_CHAR, *m);
    m->SetLength(16);
    // Back in the character family the stored 300 returns, so both the switch and the value
    // outlive two rounds of SetTypeDefaults and a new length.
    EXPECT_EQ(300u, m->GetOctetLength());

    // A stored octet length on a type of neither family switches neither.
    const std::unique_ptr<SqlTypeMetadata> number = Create(SQL_INTEGER);
    number->SetOctetLength(77);
    // An integer reports the stored number directly, without any switch being involved.
    EXPECT_EQ(77u, number->GetOctetLength());
    m_factory.SetTypeDefaults(SQL_BINARY, *number);
    number->SetLength(5);
    // Had the call on the integer switched the binary family, this would read 77 instead of the
    // length.
    EXPECT_EQ(5u, number->GetOctetLength());
}

TEST_F(SizesTest, BinaryDisplaySizeSaturates)
{
    const std::unique_ptr<SqlTypeMetadata> m = Create(SQL_BINARY);
    m->SetLength(16);
    EXPECT_EQ(16u, m->GetColumnSize());
    // Each byte is displayed as two hexadecimal digits, so 16 bytes need 32 characters.
    EXPECT_EQ(32u, m->GetDisplaySize());
    EXPECT_EQ(16u, m->GetOctetLength());
    m->SetLength(MAX_OCTETS);
    // 2 * (2^63 - 1) = 2^64 - 2 is the largest doubled length that fits in 64 bits, so it is still
    // exact.
    EXPECT_EQ(2 * MAX_OCTETS, m->GetDisplaySize());
    m->SetLength(MAX_OCTETS + 1);
    // Doubling 2^63 would wrap to 0; the result is pinned to the largest unsigned value instead.
    EXPECT_EQ(~0ULL, m->GetDisplaySize());
}

TEST_F(SizesTest, ExactNumericSizes)
{
    const std::unique_ptr<SqlTypeMetadata> decimal = Create(SQL_DECIMAL);
    // A nonzero user data type marks the decimal as typed, which keeps the widest-decimal
    // substitution below out of play.
    decimal->SetUserDataType(1);
    decimal->SetPrecision(10);
    // Ten digits plus a sign and a decimal point. The column size counts the digits alone.
    EXPECT_EQ(12u, decimal->GetOctetLength());
    EXPECT_EQ(12u, decimal->GetDisplaySize());
    EXPECT_EQ(10u, decimal->GetColumnSize());

    // Without a user data type the widest decimal is reported only while the
    // precision is not known: a given precision bounds the digits.
    const std::unique_ptr<SqlTypeMetadata> untyped = Create(SQL_DECIMAL);
    // The substituted precision is 134, and the sign and point bring it to 136.
    EXPECT_EQ(136u, untyped->GetOctetLength());
    EXPECT_EQ(136u, untyped->GetDisplaySize());
    untyped->SetPrecision(10);
    untyped->SetScale(2);
    EXPECT_EQ(12u, untyped->GetOctetLength());
    EXPECT_EQ(12u, untyped->GetDisplaySize());
    EXPECT_EQ(10u, untyped->GetColumnSize());
    // The clone must carry over that the precision is known, not just its value; otherwise it
    // would report 136.
    const std::unique_ptr<SqlTypeMetadata> copy(untyped->Clone());
    EXPECT_EQ(12u, copy->GetDisplaySize());
    // Only the knowledge is dropped, not the number: octet length and display size return to 136
    // while the column size still reads 10.
    untyped->SetPrecisionUnknown();
    EXPECT_EQ(136u, untyped->GetOctetLength());
    EXPECT_EQ(136u, untyped->GetDisplaySize());
    EXPECT_EQ(10u, untyped->GetColumnSize());
    // Re-applying the type's defaults forgets the precision again.
    m_factory.SetTypeDefaults(SQL_DECIMAL, *copy);
    EXPECT_EQ(136u, copy->GetOctetLength());
    EXPECT_EQ(136u, copy->GetDisplaySize());
}

TEST_F(SizesTest, LeadingZeroOfAnAllFractionNumericComesFromTheConnection)
{
    // With precision 5 the base is 5 + 2 = 7. Only when the scale equals the precision is there no
    // digit before the point, and only then can a leading zero add one, giving 8. It takes both
    // that scale and a source that says yes.
    const struct
    {
        const char* m_name;
        int m_flags; // -1 none associated, else the answer
        vireo_int16 m_scale;
        vireo_uint64 m_displaySize;
    } cases[] = {
        { "no source", -1, 5, 7 }, { "source says no", 0, 5, 7 }, { "source says yes", 1, 5, 8 },
        { "scale below precision", 1, 4, 7 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        // A factory per row, because an association made for one row would otherwise carry over to
        // the "no source" case.
        SqlTypeMetadataFactory factory(&m_utilities, ENC_UTF8, ENC_UTF16_LE);
        // Declared before the metadata, so it is destroyed after it and the pointer stays valid
        // throughout the row.
        FixedFlags flags(1 == c.m_flags);
        if (c.m_flags >= 0)
        {
            // Has to come before the creation below: metadata picks up the source from the factory
            // that creates it.
            factory.AssociateConversionFlagsSource(flags);
        }
        const std::unique_ptr<SqlTypeMetadata> m(
            factory.CreateNewSqlTypeMetadata(SQL_NUMERIC, false, ZUZ_BUFFER_OWNED));
        EXPECT_EQ((c.m_flags >= 0) ? &flags : nullptr, m->GetConversionFlagsSource());
        m->SetPrecision(5);
        m->SetScale(c.m_scale);
        EXPECT_EQ(c.m_displaySize, m->GetDisplaySize());
        // The extra zero affects the display size only; the octet length stays at 7 even where the
        // display size is 8.
        EXPECT_EQ(7u, m->GetOctetLength());
    }

    // The substituted precision of an untyped decimal is the one compared.
    FixedFlags yes(true);
    m_factory.AssociateConversionFlagsSource(yes);
    const std::unique_ptr<SqlTypeMetadata> decimal = Create(SQL_DECIMAL);
    decimal->SetScale(38);
    EXPECT_EQ(136u, decimal->GetDisplaySize());
    // Now the scale matches the substituted precision of 134, so the leading zero is added: 134 +
    // 2 + 1 = 137. A scale of 38 was below it and left 136.
    decimal->SetScale(134);
    EXPECT_EQ(137u, decimal->GetDisplaySize());
}

TEST_F(SizesTest, AlignmentByType)
{
    // Character types align to the code unit of their encoding: VARCHAR in UTF-16 gives 2,
    // WLONGVARCHAR in Latin-1 gives 1. Fixed types have their own values, and even the 8-byte
    // BIGINT and DOUBLE stay at 4. Type code 0 falls through to the widest answer, 16.
    const struct
    {
        vireo_int16 m_sqlType;
        EncodingType m_encoding; // ENC_INVALID: keep the created one
        vireo_uint32 m_alignment;
    } cases[] = {
        { SQL_CHAR, ENC_UTF8, 1 },           { SQL_VARCHAR, ENC_UTF16_BE, 2 },
        { SQL_LONGVARCHAR, ENC_UTF32_LE, 4 }, { SQL_WCHAR, ENC_UTF16_LE, 2 },
        { SQL_WVARCHAR, ENC_UTF32_BE, 4 },   { SQL_WLONGVARCHAR, ENC_LATIN1, 1 },
        { SQL_SMALLINT, ENC_INVALID, 2 },    { SQL_DATE, ENC_INVALID, 2 },
        { SQL_TYPE_DATE, ENC_INVALID, 2 },   { SQL_NUMERIC, ENC_INVALID, 4 },
        { SQL_DECIMAL, ENC_INVALID, 4 },     { SQL_INTEGER, ENC_INVALID, 4 },
        { SQL_BIGINT, ENC_INVALID, 4 },      { SQL_FLOAT, ENC_INVALID, 4 },
        { SQL_REAL, ENC_INVALID, 4 },        { SQL_DOUBLE, ENC_INVALID, 4 },
        { SQL_TIME, ENC_INVALID, 4 },        { SQL_TYPE_TIMESTAMP, ENC_INVALID, 4 },
        { SQL_GUID, ENC_INVALID, 4 },        { SQL_INTERVAL_YEAR, ENC_INVALID, 4 },
        { SQL_INTERVAL_MINUTE_TO_SECOND, ENC_INVALID, 4 },
        { SQL_BIT, ENC_INVALID, 1 },         { SQL_TINYINT, ENC_INVALID, 1 },
        { SQL_BINARY, ENC_INVALID, 1 },      { SQL_VARBINARY, ENC_INVALID, 1 },
        { SQL_LONGVARBINARY, ENC_INVALID, 1 }, { 0, ENC_INVALID, 16 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_sqlType);
        const std::unique_ptr<SqlTypeMetadata> m = Create(c.m_sqlType);
        if (ENC_INVALID != c.m_encoding)
        {
            m->SetEncoding(c.m_encoding);
        }
        EXPECT_EQ(c.m_alignment, m->GetAlignment());
    }
    const std::unique_ptr<SqlTypeMetadata> unknown = Create(SQL_INTEGER);
    // The alignment follows the current type code, not the one used at creation: an integer would
    // give 4, but a code outside the table gets the fallback of 16.
    unknown->SetSqlType(14);
    EXPECT_EQ(16u, unknown->GetAlignment());
}

TEST_F(SizesTest, PrecisionChecksByFamily)
{
    // Intervals, times and timestamps accept 0 to 9. Exact numerics have a lower bound only, so
    // 1000 passes, and the other types take whatever they are given, even -1.
    const struct
    {
        const char* m_name;
        vireo_int16 m_sqlType;
        vireo_int16 m_precision;
        const char* m_key; // null: accepted
    } cases[] = {
        { "interval above 9", SQL_INTERVAL_DAY_TO_SECOND, 10, "MaxPrecisionExceeded" },
        { "interval below 0", SQL_INTERVAL_YEAR, -1, "PrecLessThanZero" },
        { "interval 9", SQL_INTERVAL_SECOND, 9, nullptr },
        { "numeric below 0", SQL_NUMERIC, -1, "PrecLessThanZero" },
        { "numeric large", SQL_NUMERIC, 1000, nullptr },
        { "timestamp above 9", SQL_TYPE_TIMESTAMP, 10, "MaxPrecisionExceeded" },
        { "time below 0", SQL_TIME, -1, "PrecLessThanZero" },
        { "integer below 0", SQL_INTEGER, -1, nullptr },
        { "varchar large", SQL_VARCHAR, 32767, nullptr },
        { "date large", SQL_DATE, 20, nullptr },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        const std::unique_ptr<SqlTypeMetadata> m = Create(c.m_sqlType);
        // Taken before the attempt, to show afterwards that a rejected precision changed nothing.
        const vireo_int16 before = m->GetPrecision();
        const vireo_uint64 octetsBefore = m->GetOctetLength();
        try
        {
            m->SetPrecision(c.m_precision);
            // Reached only when nothing was thrown, so a row that names a key fails here.
            EXPECT_EQ(nullptr, c.m_key) << "accepted";
            EXPECT_EQ(c.m_precision, m->GetPrecision());
        }
        catch (const BadPrecisionException& e)
        {
            // Must be fatal: the next comparison builds on the key, which may not be null there.
            ASSERT_NE(nullptr, c.m_key) << e.GetMessageKeyOrText().GetAsUTF8();
            EXPECT_EQ(c.m_key, e.GetMessageKeyOrText().GetAsUTF8());
            EXPECT_EQ(SUPPORT_ERROR, e.GetComponentId());
            const std::vector<vireo_wstring>& params = e.GetMessageParams();
            // The upper-limit message carries the offending value and then the limit.
            if (std::string("MaxPrecisionExceeded") == c.m_key)
            {
                ASSERT_EQ(2u, params.size());
                EXPECT_EQ(std::to_string(c.m_precision), params[0].GetAsUTF8());
                EXPECT_EQ("9", params[1].GetAsUTF8());
            }
            // The check has to come before the store, or the object would be left holding the
            // value it refused.
            EXPECT_EQ(before, m->GetPrecision());
            EXPECT_EQ(octetsBefore, m->GetOctetLength());
        }
    }
}

TEST_F(SizesTest, ValidityOfExactNumericsAndIntervals)
{
    const std::unique_ptr<SqlTypeMetadata> numeric = Create(SQL_NUMERIC);
    numeric->SetScale(40); // above the precision: allowed
    EXPECT_NO_THROW(numeric->CheckValidity());
    // The setter takes a negative scale without complaint; it surfaces only in CheckValidity.
    numeric->SetScale(-1);
    try
    {
        numeric->CheckValidity();
        FAIL() << "accepted";
    }
    catch (const BadScaleException& e)
    {
        EXPECT_EQ("ScaleLessThanZero", e.GetMessageKeyOrText().GetAsUTF8());
    }

    // A negative precision is reported before a negative scale.
    const std::unique_ptr<SqlTypeMetadata> retyped = Create(SQL_INTEGER);
    // Starts as an integer because SetPrecision would refuse -1 on a numeric at once. Setting the
    // flag afterwards gives an exact numeric with both values negative.
    retyped->SetPrecision(-1);
    retyped->SetScale(-1);
    retyped->SetIsExactNumericType(true);
    try
    {
        retyped->CheckValidity();
        FAIL() << "accepted";
    }
    catch (const BadPrecisionException& e)
    {
        EXPECT_EQ("PrecLessThanZero", e.GetMessageKeyOrText().GetAsUTF8());
    }

    const std::unique_ptr<SqlTypeMetadata> interval = Create(SQL_INTERVAL_DAY);
    // Unlike SetPrecision, this setter does not check its range, so 10 is held until CheckValidity
    // refuses it.
    interval->SetIntervalPrecision(10);
    try
    {
        interval->CheckValidity();
        FAIL() << "accepted";
    }
    catch (const BadPrecisionException& e)
    {
        EXPECT_EQ("MaxPrecisionExceeded", e.GetMessageKeyOrText().GetAsUTF8());
        ASSERT_EQ(2u, e.GetMessageParams().size());
        EXPECT_EQ("10", e.GetMessageParams()[0].GetAsUTF8());
        EXPECT_EQ("9", e.GetMessageParams()[1].GetAsUTF8());
    }
    interval->SetIntervalPrecision(-1);
    EXPECT_THROW(interval->CheckValidity(), BadPrecisionException);
    // The upper bound is inclusive, and a good value clears the earlier failures.
    interval->SetIntervalPrecision(9);
    EXPECT_NO_THROW(interval->CheckValidity());

    // Nothing else is checked.
    const std::unique_ptr<SqlTypeMetadata> timestamp = Create(SQL_TIMESTAMP);
    timestamp->SetScale(-5);
    EXPECT_NO_THROW(timestamp->CheckValidity());
}

TEST_F(SizesTest, AnIntervalFlagOnAnotherTypeIsAnAssertion)
{
    const std::unique_ptr<SqlTypeMetadata> m = Create(SQL_INTEGER);
    // The flag sends the size getters down the interval path while the type code is still
    // SQL_INTEGER, which is 4, so no interval matches.
    m->SetIsIntervalType(true);
    // Searches for the tail of the message, so whatever text precedes the colon does not matter.
    EXPECT_NE(std::string::npos,
              AssertionText([&] { m->GetColumnSize(); }).find(": 4 is not an interval SQL type"));
    EXPECT_NE(std::string::npos,
              AssertionText([&] { m->GetDisplaySize(); }).find(": 4 is not an interval SQL type"));
}
