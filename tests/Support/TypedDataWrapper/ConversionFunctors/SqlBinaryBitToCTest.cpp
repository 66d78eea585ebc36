// Binary values as hexadecimal text, and BIT into every C type paired with
// it, through the factory. Wide targets take the driver manager's encoding.

#include <sql.h>
#include <sqlext.h>

#include <climits>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "Support/PlatformAbstraction/ConverterTestHelpers.h"
#include "SqlToCThroughFactory.h"

namespace BinaryBitCases
{
using namespace SqlToCThroughFactoryTest;

namespace
{
    // Run compares against this value before it sets a capacity, so the marker itself is not
    // handed on as a size. Negative numbers could not serve as the marker, since the tables use
    // them as real capacities.
    const vireo_int32 NO_BUFFER = INT32_MAX; // a capacity marker: no target at all

    // Differs from "", which expects an empty text, that is, a terminator alone. ExpectText tells
    // the two apart by comparing the pointer.
    const char* const NOTHING = nullptr;

    // One conversion into text with the outcome expected of it. ExpectText uses the same row
    // layout for BINARY and BIT sources.
    struct TextCase
    {
        // Also printed as a number in the trace, together with the C type, so a failing row can be
        // found in its table.
        vireo_int16 m_sqlType;
        const char* m_source; // hex
        vireo_int16 m_cType;
        EncodingType m_driverManager;
        // Counted in bytes for wide targets too. It may be zero, negative or NO_BUFFER.
        vireo_int32 m_capacity;
        // The text before its terminator; null: nothing written.
        const char* m_written;
        // Bytes of the whole text without its terminator, even when the buffer cut it. The source
        // "0A FF 10" has six digits, so it reports 6 in a one-byte encoding, 12 in UTF-16 and 24
        // in UTF-32.
        SQLLEN m_length;
        // An empty string expects that nothing was posted.
        const char* m_posted;
    };

    // Adds to the base fixture a single run under a chosen driver-manager encoding, and a check of
    // one TextCase. Tests into fixed-size types and intervals use the inherited helpers directly,
    // since the driver-manager encoding is not part of their cases.
    class BinaryBitToCTest : public SqlToCThroughFactory
    {
    protected:
        // Builds the value from raw bytes, adjusts its own copy of the target and converts. The
        // target comes in by value, so the caller's description keeps its capacity, buffer flag
        // and encoding.
        Delivery Run(vireo_int16 in_sqlType, const VireoTest::Bytes& in_source, Target in_target,
                     vireo_int32 in_capacity, EncodingType in_driverManager)
        {
            // A named local lives until Run returns and so covers the Convert call at the end. A
            // temporary would be gone after this statement.
            const DriverManagerEncoding encoding(in_driverManager);
            AutoPtr<SqlData> value = Value(in_sqlType, in_source.data(), in_source.size());
            if (NO_BUFFER == in_capacity)
            {
                // Eight bytes hold the whole text and its terminator in every NO_BUFFER row; the
                // longest, "0AFF10" in narrow form, takes 7. With capacity out of the way, these
                // rows show the effect of the missing buffer alone: the length is reported and
                // nothing is posted.
                in_target = WithCapacity(in_target, 8);
                in_target.m_hasBuffer = false;
            }
            else
            {
                // Zero and negative capacities pass through unchanged, because how the converter
                // treats them is part of what the tables check.
                in_target = WithCapacity(in_target, in_capacity);
            }
            // The buffer's own encoding is not the one used.
            in_target.m_encoding = ENC_UTF32_BE;
            return Convert(*value, in_target);
        }

        // Converts one row and checks the posted diagnostic, the length and the bytes. The checks
        // are non-fatal, so one wrong row does not hide the rows after it.
        void ExpectText(const TextCase& in_case)
        {
            SCOPED_TRACE(testing::Message() << in_case.m_source << " from " << in_case.m_sqlType
                                            << " into " << in_case.m_cType << " dm "
                                            << in_case.m_driverManager << " capacity "
                                            << in_case.m_capacity);
            const Delivery delivery = Run(in_case.m_sqlType, VireoTest::Hex(in_case.m_source),
                                          CType(in_case.m_cType), in_case.m_capacity,
                                          in_case.m_driverManager);
            EXPECT_EQ(in_case.m_posted, delivery.m_posted);
            EXPECT_EQ(in_case.m_length, delivery.m_length);
            // This test has to come first: the branches below read m_written as a string, which a
            // null pointer does not allow.
            if (NOTHING == in_case.m_written)
            {
                EXPECT_TRUE(delivery.WroteNothing());
            }
            else if (SQL_C_CHAR == in_case.m_cType)
            {
                // Building a string from m_written stops at its terminator, so the zero is
                // appended by hand. An m_written of "" thus expects exactly one zero byte.
                EXPECT_TRUE(delivery.Wrote(std::string(in_case.m_written) + '\0'));
            }
            else
            {
                // The driver manager's encoding decides the expected bytes here, not the UTF-32BE
                // that Run stores in the target. Using the target's encoding would show up as a
                // mismatch in the UTF-16 rows.
                EXPECT_TRUE(delivery.Wrote(Widened(in_case.m_written, in_case.m_driverManager)));
            }
        }
    };

    // Whole bytes only, a terminator whenever one fits, and always the
    // length of the whole text.
    TEST_F(BinaryBitToCTest, BinaryBecomesUpperCaseHexText)
    {
        // Two digits stand for one source byte and are not separated. Capacity 6 leaves 5
        // characters beside the terminator, so two bytes fit and give "0AFF"; capacity 2 leaves
        // one character, so only the terminator is written. Capacities -10 and -6 act like 10 and
        // 6, while INT32_MIN and INT32_MIN + 5 write nothing. In wide rows the capacity is first
        // divided into units: 13 bytes of UTF-16 are 6 units, 5 beside the terminator, again
        // "0AFF".
        const TextCase cases[] = {
            {SQL_BINARY, "0A FF 10", SQL_C_CHAR, ENC_UTF16_LE, 8, "0AFF10", 6, ""},
            {SQL_BINARY, "0A FF 10", SQL_C_CHAR, ENC_UTF16_LE, 7, "0AFF10", 6, ""},
            {SQL_BINARY, "0A FF 10", SQL_C_CHAR, ENC_UTF16_LE, 6, "0AFF", 6, STRING_TRUNC},
            {SQL_BINARY, "0A FF 10", SQL_C_CHAR, ENC_UTF16_LE, 5, "0AFF", 6, STRING_TRUNC},
            {SQL_BINARY, "0A FF 10", SQL_C_CHAR, ENC_UTF16_LE, 4, "0A", 6, STRING_TRUNC},
            {SQL_BINARY, "0A FF 10", SQL_C_CHAR, ENC_UTF16_LE, 3, "0A", 6, STRING_TRUNC},
            {SQL_BINARY, "0A FF 10", SQL_C_CHAR, ENC_UTF16_LE, 2, "", 6, STRING_TRUNC},
            {SQL_BINARY, "0A FF 10", SQL_C_CHAR, ENC_UTF16_LE, 1, "", 6, STRING_TRUNC},
            {SQL_BINARY, "0A FF 10", SQL_C_CHAR, ENC_UTF16_LE, 0, NOTHING, 6, STRING_TRUNC},
            {SQL_BINARY, "0A FF 10", SQL_C_CHAR, ENC_UTF16_LE, -10, "0AFF10", 6, ""},
            {SQL_BINARY, "0A FF 10", SQL_C_CHAR, ENC_UTF16_LE, -6, "0AFF", 6, STRING_TRUNC},
            {SQL_BINARY, "0A FF 10", SQL_C_CHAR, ENC_UTF16_LE, INT32_MIN, NOTHING, 6, STRING_TRUNC},
            {SQL_BINARY, "0A FF 10", SQL_C_CHAR, ENC_UTF16_LE, INT32_MIN + 5, NOTHING, 6, STRING_TRUNC},
            {SQL_BINARY, "0A FF 10", SQL_C_CHAR, ENC_UTF16_LE, NO_BUFFER, NOTHING, 6, ""},
            {SQL_VARBINARY, "AB", SQL_C_CHAR, ENC_UTF16_LE, 3, "AB", 2, ""},
            {SQL_LONGVARBINARY, "00 01 ab cd ef", SQL_C_CHAR, ENC_UTF16_LE, 11, "0001ABCDEF", 10, ""},
            {SQL_VARBINARY, "", SQL_C_CHAR, ENC_UTF16_LE, 1, "", 0, ""},
            {SQL_VARBINARY, "", SQL_C_CHAR, ENC_UTF16_LE, 0, NOTHING, 0, STRING_TRUNC},

            // Wide: units of the driver manager's encoding.
            {SQL_BINARY, "AB", SQL_C_WCHAR, ENC_UTF16_LE, 7, "AB", 4, ""},
            {SQL_BINARY, "AB", SQL_C_WCHAR, ENC_UTF16_LE, 6, "AB", 4, ""},
            {SQL_BINARY, "AB", SQL_C_WCHAR, ENC_UTF16_LE, 5, "", 4, STRING_TRUNC},
            {SQL_BINARY, "AB", SQL_C_WCHAR, ENC_UTF16_LE, 4, "", 4, STRING_TRUNC},
            {SQL_BINARY, "AB", SQL_C_WCHAR, ENC_UTF16_LE, 3, "", 4, STRING_TRUNC},
            {SQL_BINARY, "AB", SQL_C_WCHAR, ENC_UTF16_LE, 2, "", 4, STRING_TRUNC},
            {SQL_BINARY, "AB", SQL_C_WCHAR, ENC_UTF16_LE, 0, NOTHING, 4, STRING_TRUNC},
            {SQL_BINARY, "AB", SQL_C_WCHAR, ENC_UTF16_LE, -10, "AB", 4, ""},
            {SQL_BINARY, "AB", SQL_C_WCHAR, ENC_UTF16_LE, INT32_MIN, NOTHING, 4, STRING_TRUNC},
            {SQL_BINARY, "AB", SQL_C_WCHAR, ENC_UTF16_LE, NO_BUFFER, NOTHING, 4, ""},
            {SQL_BINARY, "0A FF 10", SQL_C_WCHAR, ENC_UTF16_LE, 14, "0AFF10", 12, ""},
            {SQL_BINARY, "0A FF 10", SQL_C_WCHAR, ENC_UTF16_LE, 13, "0AFF", 12, STRING_TRUNC},
            {SQL_BINARY, "0A FF 10", SQL_C_WCHAR, ENC_UTF16_LE, 9, "0A", 12, STRING_TRUNC},
            {SQL_BINARY, "AB", SQL_C_WCHAR, ENC_UTF16_BE, 6, "AB", 4, ""},
            {SQL_BINARY, "AB", SQL_C_WCHAR, ENC_UTF32_LE, 12, "AB", 8, ""},
            {SQL_BINARY, "AB", SQL_C_WCHAR, ENC_UTF32_LE, 11, "", 8, STRING_TRUNC},
            {SQL_VARBINARY, "0A FF 10", SQL_C_WCHAR, ENC_UTF32_BE, 28, "0AFF10", 24, ""},
            {SQL_VARBINARY, "0A FF 10", SQL_C_WCHAR, ENC_UTF32_BE, 27, "0AFF", 24, STRING_TRUNC},
            // A one-byte driver-manager encoding gives the narrow result.
            {SQL_LONGVARBINARY, "0A FF 10", SQL_C_WCHAR, ENC_UTF8, 7, "0AFF10", 6, ""},
            {SQL_LONGVARBINARY, "0A FF 10", SQL_C_WCHAR, ENC_UTF8, 5, "0AFF", 6, STRING_TRUNC},
            {SQL_VARBINARY, "", SQL_C_WCHAR, ENC_UTF16_LE, 2, "", 0, ""},
        };
        for (const TextCase& c : cases)
        {
            // The row's trace is scoped to this call, so a failure names its own row alone.
            ExpectText(c);
        }
    }

    // Below one unit not even the terminator fits: the capacity's bytes are
    // zeroed and nothing else is touched.
    TEST_F(BinaryBitToCTest, AWideBufferBelowOneUnitIsZeroed)
    {
        // The capacities stay below the unit sizes of 2 and 4 bytes. The negative one counts by
        // its magnitude: -2 is two bytes of a four-byte unit.
        const struct
        {
            EncodingType m_encoding;
            vireo_int32 m_capacity;
        } cases[] = {{ENC_UTF16_LE, 1}, {ENC_UTF32_LE, 3}, {ENC_UTF32_BE, -2}};
        for (const auto& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.m_encoding << " capacity " << c.m_capacity);
            const Delivery delivery =
                Run(SQL_BINARY, VireoTest::Hex("AB"), CType(SQL_C_WCHAR), c.m_capacity, c.m_encoding);
            EXPECT_EQ(STRING_TRUNC, delivery.m_posted);
            // The expected bytes are as many zeros as the capacity's magnitude, so -2 expects two.
            // This differs from a capacity of 0 in the test above, where nothing is written.
            EXPECT_TRUE(delivery.Wrote(std::string(c.m_capacity < 0 ? -c.m_capacity : c.m_capacity, '\0')));
        }
    }

    // A single digit cannot be shortened, so a buffer without room for the digit and its
    // terminator is out of range, where binary text would be truncated. The reported length stays
    // that of the digit in either case.
    TEST_F(BinaryBitToCTest, BitBecomesOneDigitOfText)
    {
        // A nonzero byte becomes "1", as the row with 02 shows. Narrow text needs 2 bytes, UTF-16
        // needs 4 and UTF-32 needs 8. The sign of the capacity matters differently by target: -10
        // is refused for narrow text, while -4 works as 4 for UTF-16. With ENC_UTF8 as the driver
        // manager's encoding, a wide target needs just 2 bytes and reports a length of 1.
        const TextCase cases[] = {
            {SQL_BIT, "01", SQL_C_CHAR, ENC_UTF16_LE, 2, "1", 1, ""},
            {SQL_BIT, "01", SQL_C_CHAR, ENC_UTF16_LE, 9, "1", 1, ""},
            {SQL_BIT, "00", SQL_C_CHAR, ENC_UTF16_LE, 2, "0", 1, ""},
            {SQL_BIT, "02", SQL_C_CHAR, ENC_UTF16_LE, 2, "1", 1, ""},
            {SQL_BIT, "01", SQL_C_CHAR, ENC_UTF16_LE, 1, NOTHING, 1, OUT_OF_RANGE},
            {SQL_BIT, "01", SQL_C_CHAR, ENC_UTF16_LE, 0, NOTHING, 1, OUT_OF_RANGE},
            // Compared as a signed number, not as a magnitude.
            {SQL_BIT, "01", SQL_C_CHAR, ENC_UTF16_LE, -10, NOTHING, 1, OUT_OF_RANGE},
            {SQL_BIT, "01", SQL_C_CHAR, ENC_UTF16_LE, NO_BUFFER, NOTHING, 1, ""},
            {SQL_BIT, "01", SQL_C_WCHAR, ENC_UTF16_LE, 4, "1", 2, ""},
            {SQL_BIT, "00", SQL_C_WCHAR, ENC_UTF16_LE, 5, "0", 2, ""},
            {SQL_BIT, "01", SQL_C_WCHAR, ENC_UTF16_LE, -4, "1", 2, ""},
            {SQL_BIT, "01", SQL_C_WCHAR, ENC_UTF16_LE, INT32_MIN, NOTHING, 2, OUT_OF_RANGE},
            {SQL_BIT, "01", SQL_C_WCHAR, ENC_UTF16_LE, NO_BUFFER, NOTHING, 2, ""},
            {SQL_BIT, "01", SQL_C_WCHAR, ENC_UTF16_BE, 4, "1", 2, ""},
            {SQL_BIT, "01", SQL_C_WCHAR, ENC_UTF32_LE, 8, "1", 4, ""},
            {SQL_BIT, "01", SQL_C_WCHAR, ENC_UTF32_BE, 8, "1", 4, ""},
            {SQL_BIT, "01", SQL_C_WCHAR, ENC_UTF8, 2, "1", 1, ""},
        };
        for (const TextCase& c : cases)
        {
            ExpectText(c);
        }
    }

    // A wide buffer without room for the digit and its terminator has its
    // capacity's bytes zeroed.
    TEST_F(BinaryBitToCTest, ABitTooLargeForItsWideBufferZeroesIt)
    {
        // UTF-16 needs 4 bytes for digit and terminator, so 3 and 1 are too small. UTF-32 needs 8,
        // so 7 and -5, taken as 5, are too small. Capacity 3 would hold the digit itself, yet the
        // digit is not written without its terminator.
        const struct
        {
            EncodingType m_encoding;
            vireo_int32 m_capacity;
        } cases[] = {{ENC_UTF16_LE, 3}, {ENC_UTF16_LE, 1}, {ENC_UTF32_LE, 7}, {ENC_UTF32_BE, -5}};
        for (const auto& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.m_encoding << " capacity " << c.m_capacity);
            const Delivery delivery =
                Run(SQL_BIT, VireoTest::Hex("01"), CType(SQL_C_WCHAR), c.m_capacity, c.m_encoding);
            EXPECT_EQ(OUT_OF_RANGE, delivery.m_posted);
            // The length is that of the digit alone, one unit of the encoding, although the buffer
            // ends up holding zeros.
            EXPECT_EQ(c.m_encoding == ENC_UTF16_LE ? 2 : 4, delivery.m_length);
            EXPECT_TRUE(delivery.Wrote(std::string(c.m_capacity < 0 ? -c.m_capacity : c.m_capacity, '\0')));
        }
    }

    // Marks a row that keeps the capacity CType gave the target. It has the same value as
    // NO_BUFFER, but the two do not meet: FixedCase rows do not pass through Run.
    const vireo_int32 OWN = INT32_MAX;

    // One BIT value going into a C type of fixed size. The bytes are spelled in hex as they lie in
    // memory, low byte first for the multi-byte numbers, so the table holds for a little-endian
    // machine.
    struct FixedCase
    {
        const char* m_source; // the BIT byte
        vireo_int16 m_cType;
        vireo_int32 m_capacity; // OWN: the C type's own
        // Hex of "" gives no bytes, so the same Wrote check serves both the rows that succeed and
        // those that are refused.
        const char* m_written;  // hex; "" for nothing
        // The size of the C type, or 1 for binary. It is expected even when the capacity is
        // refused: SQL_C_DOUBLE at capacity 4 still reports 8.
        SQLLEN m_length;
        const char* m_posted;
    };

    // Numbers, binary and NUMERIC take the byte's value, once the stored
    // capacity holds the C type.
    TEST_F(BinaryBitToCTest, BitIntoFixedSizeTypesChecksTheStoredCapacity)
    {
        // The byte's value is kept here, so 02 arrives as 2 in a long, where text would show "1".
        // The NUMERIC bytes are precision 1, scale 0, sign 1 (positive) and then a 16-byte value
        // of 1, which makes 19. 1.0 is 3F800000 as a float and 3FF0000000000000 as a double,
        // listed from the low byte. A capacity of -4 is refused for a long although its magnitude
        // would do, and spare capacity, as in binary at 5, does not change the length.
        const FixedCase cases[] = {
            {"01", SQL_C_BINARY, 1, "01", 1, ""},
            {"02", SQL_C_BINARY, 5, "02", 1, ""},
            {"01", SQL_C_BINARY, 0, "", 1, OUT_OF_RANGE},
            {"01", SQL_C_NUMERIC, OWN, "01 00 01 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00", 19, ""},
            {"01", SQL_C_NUMERIC, 18, "", 19, OUT_OF_RANGE},
            {"01", SQL_C_STINYINT, OWN, "01", 1, ""},
            {"01", SQL_C_UTINYINT, OWN, "01", 1, ""},
            {"00", SQL_C_TINYINT, OWN, "00", 1, ""},
            {"01", SQL_C_SBIGINT, OWN, "01 00 00 00 00 00 00 00", 8, ""},
            {"01", SQL_C_UBIGINT, OWN, "01 00 00 00 00 00 00 00", 8, ""},
            {"01", SQL_C_UBIGINT, 7, "", 8, OUT_OF_RANGE},
            {"01", SQL_C_SSHORT, OWN, "01 00", 2, ""},
            {"01", SQL_C_USHORT, OWN, "01 00", 2, ""},
            {"01", SQL_C_SHORT, 1, "", 2, OUT_OF_RANGE},
            {"02", SQL_C_SLONG, OWN, "02 00 00 00", 4, ""},
            {"01", SQL_C_SLONG, 2, "", 4, OUT_OF_RANGE},
            {"01", SQL_C_SLONG, -4, "", 4, OUT_OF_RANGE},
            {"01", SQL_C_ULONG, OWN, "01 00 00 00", 4, ""},
            {"01", SQL_C_LONG, OWN, "01 00 00 00", 4, ""},
            {"01", SQL_C_FLOAT, OWN, "00 00 80 3F", 4, ""},
            {"00", SQL_C_FLOAT, OWN, "00 00 00 00", 4, ""},
            {"01", SQL_C_DOUBLE, OWN, "00 00 00 00 00 00 F0 3F", 8, ""},
            {"01", SQL_C_DOUBLE, 4, "", 8, OUT_OF_RANGE},
        };
        for (const FixedCase& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.m_source << " into " << c.m_cType << " capacity "
                                            << c.m_capacity);
            const VireoTest::Bytes bit = VireoTest::Hex(c.m_source);
            AutoPtr<SqlData> value = Value(SQL_BIT, bit.data(), bit.size());
            Target target = CType(c.m_cType);
            // Rows marked OWN skip this step, so the marker is not taken for a real capacity.
            if (OWN != c.m_capacity)
            {
                target = WithCapacity(target, c.m_capacity);
            }
            const Delivery delivery = Convert(*value, target);
            EXPECT_EQ(c.m_posted, delivery.m_posted);
            EXPECT_EQ(c.m_length, delivery.m_length);
            EXPECT_TRUE(delivery.Wrote(VireoTest::Hex(c.m_written)));

            // Without a buffer the same capacity test runs and posts.
            target.m_hasBuffer = false;
            // The value and the target are reused with just the buffer flag changed, so a
            // difference from the first run can come only from the missing buffer.
            const Delivery lengthOnly = Convert(*value, target);
            EXPECT_EQ(c.m_posted, lengthOnly.m_posted);
            EXPECT_EQ(c.m_length, lengthOnly.m_length);
            // Holds for the rows that fit as well: the capacity may be large enough, but there is
            // nowhere to write.
            EXPECT_TRUE(lengthOnly.WroteNothing());
        }
    }

    // One BIT value going into an interval that has a single field. The expected structure is
    // built from m_type and m_field.
    struct IntervalCase
    {
        const char* m_source;
        vireo_int16 m_cType;
        // Digits allowed for the leading field. At 0 even the value 0 overflows, and a negative
        // precision overflows too.
        vireo_int32 m_leadingPrecision;
        const char* m_posted;
        // Expected in the structure even when the field overflows.
        SQLINTERVAL m_type;
        // Stays 0 on overflow: the row with source 01 and precision -1 expects 0, not 1.
        vireo_uint32 m_field;
    };

    // The whole interval structure is compared as bytes, so a stray value in an unused field, or a
    // missing interval type, fails the row as surely as a wrong number does.
    TEST_F(BinaryBitToCTest, BitIntoSingleFieldIntervals)
    {
        const IntervalCase cases[] = {
            {"00", SQL_C_INTERVAL_DAY, 2, "", SQL_IS_DAY, 0},
            {"00", SQL_C_INTERVAL_DAY, 0, FIELD_OVERFLOW, SQL_IS_DAY, 0},
            {"01", SQL_C_INTERVAL_DAY, -1, FIELD_OVERFLOW, SQL_IS_DAY, 0},
            {"01", SQL_C_INTERVAL_YEAR, 1, "", SQL_IS_YEAR, 1},
            {"02", SQL_C_INTERVAL_MONTH, 9, "", SQL_IS_MONTH, 2},
            {"01", SQL_C_INTERVAL_HOUR, 2, "", SQL_IS_HOUR, 1},
            {"01", SQL_C_INTERVAL_MINUTE, 2, "", SQL_IS_MINUTE, 1},
            {"01", SQL_C_INTERVAL_SECOND, 2, "", SQL_IS_SECOND, 1},
        };
        for (const IntervalCase& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.m_source << " into " << c.m_cType << " precision "
                                            << c.m_leadingPrecision);
            const VireoTest::Bytes bit = VireoTest::Hex(c.m_source);
            AutoPtr<SqlData> value = Value(SQL_BIT, bit.data(), bit.size());
            Target target = CType(c.m_cType);
            target.m_leadingPrecision = c.m_leadingPrecision;
            target.m_precision = 3; // a bit has no fraction, whatever the precision
            const Delivery delivery = Convert(*value, target);
            EXPECT_EQ(c.m_posted, delivery.m_posted);
            // Four bytes of interval type, two of sign with two of padding, and five four-byte
            // fields make 28. Overflow does not change it.
            EXPECT_EQ(28, delivery.m_length);
            SQL_INTERVAL_STRUCT expected;
            // Needed because the comparison covers every byte: padding, the sign and the fields
            // not set below must have a known value, here zero.
            std::memset(&expected, 0, sizeof(expected));
            expected.interval_type = c.m_type;
            // The fields sit in a union, so the type decides which member to fill: year and month
            // belong to year_month, the others to day_second.
            switch (c.m_type)
            {
                case SQL_IS_YEAR:
                    expected.intval.year_month.year = c.m_field;
                    break;
                case SQL_IS_MONTH:
                    expected.intval.year_month.month = c.m_field;
                    break;
                case SQL_IS_DAY:
                    expected.intval.day_second.day = c.m_field;
                    break;
                case SQL_IS_HOUR:
                    expected.intval.day_second.hour = c.m_field;
                    break;
                case SQL_IS_MINUTE:
                    expected.intval.day_second.minute = c.m_field;
                    break;
                // SQL_IS_SECOND is the one type in the table that ends up here. Its fraction stays
                // zero from the memset.
                default:
                    expected.intval.day_second.second = c.m_field;
                    break;
            }
            // Applies to the overflow rows as well, so those too must deliver a complete
            // structure, with the type set and the field at zero.
            EXPECT_TRUE(delivery.Wrote(
                std::string(reinterpret_cast<const char*>(&expected), sizeof(expected))));
        }
    }
}
}
