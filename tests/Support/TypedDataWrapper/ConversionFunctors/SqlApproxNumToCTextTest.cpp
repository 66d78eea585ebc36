// REAL, FLOAT and DOUBLE as decimal text in C CHAR and WCHAR buffers, through
// the factory: the text of each value, and how it is fitted at every
// capacity. The same table runs on both builds.

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "SqlToCThroughFactory.h"

namespace ApproxNumTextCases
{
using namespace SqlToCThroughFactoryTest;

namespace
{
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    const double INF = std::numeric_limits<double>::infinity();

    // Supplies source values for the two text tests: one fixes the text of each value with ample
    // room, the other fixes how a known text is cut or refused when room is short.
    class ApproxNumToCTextTest : public SqlToCThroughFactory
    {
    protected:
        // The value as the SQL type holds it: REAL as a single.
        AutoPtr<SqlData> Approx(vireo_int16 in_sqlType, double in_value)
        {
            // Narrowing matters for the digits: 123456789.0 as a single is 123456792, and that is
            // the text expected for the REAL row.
            return (SQL_REAL == in_sqlType) ? ValueOf(SQL_REAL, static_cast<float>(in_value))
                                            : ValueOf(in_sqlType, in_value);
        }
    };

    // One text per value, checked against three targets: a CHAR buffer, no buffer and a UTF-16
    // buffer.
    struct TextCase
    {
        vireo_int16 m_sqlType;
        double m_value;
        const char* m_text;
    };

    // The whole text, with a buffer that holds it and without a buffer.
    TEST_F(ApproxNumToCTextTest, EachValueHasOneText)
    {
        // DOUBLE and FLOAT give up to 15 significant digits and REAL up to 7, without trailing
        // zeros. Whole digits aren't rounded away, so the REAL 123456792 keeps all nine. The
        // exponent form has at least three exponent digits. It is used for 9.99e-16 while 1e-15 is
        // still written out, and for 1e20 while 2147483648 is written out. Negative zero loses its
        // sign. In 1234567890.015625 five decimals remain after ten whole digits, and the exact
        // half after the 2 is dropped.
        const TextCase cases[] = {
            {SQL_DOUBLE, 0.1, "0.1"},
            {SQL_DOUBLE, 1.0 / 3.0, "0.333333333333333"},
            {SQL_DOUBLE, 2.0 / 3.0, "0.666666666666667"},
            {SQL_DOUBLE, -2.5, "-2.5"},
            {SQL_DOUBLE, 123.456, "123.456"},
            {SQL_DOUBLE, 2147483647.0, "2147483647"},
            {SQL_DOUBLE, 2147483648.0, "2147483648"},
            {SQL_DOUBLE, 1e20, "1e+020"},
            {SQL_DOUBLE, -1e20, "-1e+020"},
            {SQL_DOUBLE, 1e100, "1e+100"},
            {SQL_DOUBLE, 1.5e-16, "1.5e-016"},
            {SQL_DOUBLE, 9.99e-16, "9.99e-016"},
            {SQL_DOUBLE, 1e-15, "0.000000000000001"},
            {SQL_DOUBLE, 1.5e-7, "0.00000015"},
            {SQL_DOUBLE, DBL_MAX, "1.79769313486232e+308"},
            {SQL_DOUBLE, -DBL_MAX, "-1.79769313486232e+308"},
            {SQL_DOUBLE, 4.9e-324, "4.94065645841247e-324"},
            {SQL_DOUBLE, -0.0, "0"},
            {SQL_DOUBLE, 0.0, "0"},
            {SQL_DOUBLE, NaN, "NaN"},
            {SQL_DOUBLE, INF, "INFINITY"},
            {SQL_DOUBLE, -INF, "-INFINITY"},
            // An exact half stays down after an even, non-zero digit and goes
            // up after an odd one.
            {SQL_DOUBLE, 1234567890.015625, "1234567890.01562"},
            {SQL_DOUBLE, 1234567890.046875, "1234567890.04688"},
            {SQL_FLOAT, 1.0 / 3.0, "0.333333333333333"},
            {SQL_FLOAT, 1e20, "1e+020"},
            {SQL_REAL, 0.1, "0.1"},
            {SQL_REAL, 3.14159265, "3.141593"},
            {SQL_REAL, 123456789.0, "123456792"},
            {SQL_REAL, 1e10, "1e+010"},
            {SQL_REAL, -1e-10, "-1e-010"},
            {SQL_REAL, 1234.5625, "1234.562"},
            {SQL_REAL, 1234.6875, "1234.688"},
            // No fraction digits are left, and a half after digit 0 goes up.
            {SQL_REAL, 1234567.5, "1234568"},
            {SQL_REAL, NaN, "NaN"},
            {SQL_REAL, -INF, "-INFINITY"},
        };
        for (const TextCase& c : cases)
        {
            SCOPED_TRACE(std::to_string(c.m_sqlType) + " " + c.m_text);
            AutoPtr<SqlData> value = Approx(c.m_sqlType, c.m_value);
            // The reported length leaves out the terminator. The texts are plain ASCII, so n is
            // both the number of characters and the number of bytes in C CHAR.
            const SQLLEN n = static_cast<SQLLEN>(std::string(c.m_text).size());

            // The longest text here, that of -DBL_MAX, has 22 characters. With its terminator it
            // takes 23 bytes, or 46 in UTF-16, so capacities of 40 here and 60 below leave each
            // text whole.
            const Delivery fits = Convert(*value, WithCapacity(CType(SQL_C_CHAR), 40));
            EXPECT_EQ("", fits.m_posted);
            EXPECT_EQ(n, fits.m_length);
            EXPECT_TRUE(fits.Wrote(std::string(c.m_text) + '\0'));

            Target none = WithCapacity(CType(SQL_C_CHAR), 0);
            // Having no buffer is a request for the length and posts nothing. That differs from a
            // buffer with capacity 0, which the next test expects to be refused with OUT_OF_RANGE.
            none.m_hasBuffer = false;
            const Delivery lengthOnly = Convert(*value, none);
            EXPECT_EQ("", lengthOnly.m_posted);
            EXPECT_EQ(n, lengthOnly.m_length);
            EXPECT_TRUE(lengthOnly.WroteNothing());

            Target wide = WithCapacity(CType(SQL_C_WCHAR), 60);
            wide.m_encoding = ENC_UTF16_LE;
            const Delivery widened = Convert(*value, wide);
            EXPECT_EQ("", widened.m_posted);
            // Lengths are in bytes, not characters, and each character takes one two-byte unit in
            // UTF-16.
            EXPECT_EQ(2 * n, widened.m_length);
            EXPECT_TRUE(widened.Wrote(Widened(c.m_text, ENC_UTF16_LE)));
        }
    }

    // A value, the buffer offered for it and the expected result. The length column is that of the
    // whole text even where the text is cut or refused, so an application can learn from it how
    // much room to provide.
    struct FitCase
    {
        vireo_int16 m_sqlType;
        double m_value;
        vireo_int16 m_cType;
        EncodingType m_encoding;
        // In bytes for both C types, with room for the terminator included. The table also holds
        // negative values.
        vireo_int32 m_capacity;
        const char* m_written; // the text before its terminator; null: nothing
        SQLLEN m_length;
        const char* m_posted;
    };

    // A null pointer marks a refused row. The check below compares pointers, so it stays distinct
    // from an empty text, which would still ask for a terminator.
    const char* const NOTHING = nullptr;

    // Every capacity from 0 to one past the terminator for the Part's
    // values: the whole digits and exponent forms are never cut.
    TEST_F(ApproxNumToCTextTest, TextsAreFittedToTheCapacity)
    {
        // A cut may take decimals only; sign, whole digits and terminator must fit. So 12.5 needs
        // 3 bytes in CHAR, and 4 bytes give "12." with the point kept. An exponent text, NaN or
        // INFINITY goes in whole or not at all: "1e+020" needs 7 bytes. WCHAR counts whole units:
        // 7 bytes of UTF-16 are three units, giving "12" and its terminator. A negative capacity
        // is refused for CHAR, but -8 works as 8 for WCHAR; INT32_MIN has no positive 32-bit
        // counterpart and is refused.
        const FitCase cases[] = {
            // C CHAR: the length is the whole text's, even when cut, and a
            // cut is string truncation (01004), as for exact numbers.
            {SQL_DOUBLE, 12.5, SQL_C_CHAR, ENC_UTF8, 0, NOTHING, 4, OUT_OF_RANGE},
            {SQL_DOUBLE, 12.5, SQL_C_CHAR, ENC_UTF8, 1, NOTHING, 4, OUT_OF_RANGE},
            {SQL_DOUBLE, 12.5, SQL_C_CHAR, ENC_UTF8, 2, NOTHING, 4, OUT_OF_RANGE},
            {SQL_DOUBLE, 12.5, SQL_C_CHAR, ENC_UTF8, 3, "12", 4, STRING_TRUNC},
            {SQL_DOUBLE, 12.5, SQL_C_CHAR, ENC_UTF8, 4, "12.", 4, STRING_TRUNC},
            {SQL_DOUBLE, 12.5, SQL_C_CHAR, ENC_UTF8, 5, "12.5", 4, ""},
            {SQL_DOUBLE, 12.5, SQL_C_CHAR, ENC_UTF8, 6, "12.5", 4, ""},
            {SQL_DOUBLE, 12.5, SQL_C_CHAR, ENC_UTF8, -5, NOTHING, 4, OUT_OF_RANGE},
            {SQL_DOUBLE, -12.5, SQL_C_CHAR, ENC_UTF8, 0, NOTHING, 5, OUT_OF_RANGE},
            {SQL_DOUBLE, -12.5, SQL_C_CHAR, ENC_UTF8, 1, NOTHING, 5, OUT_OF_RANGE},
            {SQL_DOUBLE, -12.5, SQL_C_CHAR, ENC_UTF8, 2, NOTHING, 5, OUT_OF_RANGE},
            {SQL_DOUBLE, -12.5, SQL_C_CHAR, ENC_UTF8, 3, NOTHING, 5, OUT_OF_RANGE},
            {SQL_DOUBLE, -12.5, SQL_C_CHAR, ENC_UTF8, 4, "-12", 5, STRING_TRUNC},
            {SQL_DOUBLE, -12.5, SQL_C_CHAR, ENC_UTF8, 5, "-12.", 5, STRING_TRUNC},
            {SQL_DOUBLE, -12.5, SQL_C_CHAR, ENC_UTF8, 6, "-12.5", 5, ""},
            {SQL_DOUBLE, -12.5, SQL_C_CHAR, ENC_UTF8, 7, "-12.5", 5, ""},
            {SQL_DOUBLE, 1e20, SQL_C_CHAR, ENC_UTF8, 0, NOTHING, 6, OUT_OF_RANGE},
            {SQL_DOUBLE, 1e20, SQL_C_CHAR, ENC_UTF8, 1, NOTHING, 6, OUT_OF_RANGE},
            {SQL_DOUBLE, 1e20, SQL_C_CHAR, ENC_UTF8, 2, NOTHING, 6, OUT_OF_RANGE},
            {SQL_DOUBLE, 1e20, SQL_C_CHAR, ENC_UTF8, 3, NOTHING, 6, OUT_OF_RANGE},
            {SQL_DOUBLE, 1e20, SQL_C_CHAR, ENC_UTF8, 4, NOTHING, 6, OUT_OF_RANGE},
            {SQL_DOUBLE, 1e20, SQL_C_CHAR, ENC_UTF8, 5, NOTHING, 6, OUT_OF_RANGE},
            {SQL_DOUBLE, 1e20, SQL_C_CHAR, ENC_UTF8, 6, NOTHING, 6, OUT_OF_RANGE},
            {SQL_DOUBLE, 1e20, SQL_C_CHAR, ENC_UTF8, 7, "1e+020", 6, ""},
            {SQL_DOUBLE, 1e20, SQL_C_CHAR, ENC_UTF8, 8, "1e+020", 6, ""},
            {SQL_DOUBLE, 1.5e-16, SQL_C_CHAR, ENC_UTF8, 8, NOTHING, 8, OUT_OF_RANGE},
            {SQL_DOUBLE, 1.5e-16, SQL_C_CHAR, ENC_UTF8, 9, "1.5e-016", 8, ""},
            {SQL_DOUBLE, NaN, SQL_C_CHAR, ENC_UTF8, 0, NOTHING, 3, OUT_OF_RANGE},
            {SQL_DOUBLE, NaN, SQL_C_CHAR, ENC_UTF8, 1, NOTHING, 3, OUT_OF_RANGE},
            {SQL_DOUBLE, NaN, SQL_C_CHAR, ENC_UTF8, 2, NOTHING, 3, OUT_OF_RANGE},
            {SQL_DOUBLE, NaN, SQL_C_CHAR, ENC_UTF8, 3, NOTHING, 3, OUT_OF_RANGE},
            {SQL_DOUBLE, NaN, SQL_C_CHAR, ENC_UTF8, 4, "NaN", 3, ""},
            {SQL_DOUBLE, NaN, SQL_C_CHAR, ENC_UTF8, 5, "NaN", 3, ""},
            {SQL_DOUBLE, -INF, SQL_C_CHAR, ENC_UTF8, 9, NOTHING, 9, OUT_OF_RANGE},
            {SQL_DOUBLE, -INF, SQL_C_CHAR, ENC_UTF8, 10, "-INFINITY", 9, ""},
            {SQL_DOUBLE, 1.0 / 3.0, SQL_C_CHAR, ENC_UTF8, 5, "0.33", 17, STRING_TRUNC},
            {SQL_REAL, 3.14159265, SQL_C_CHAR, ENC_UTF8, 2, "3", 8, STRING_TRUNC},
            {SQL_REAL, 123456789.0, SQL_C_CHAR, ENC_UTF8, 9, NOTHING, 9, OUT_OF_RANGE},

            // C WCHAR: the capacity as a magnitude, the length in bytes the
            // whole text's too.
            {SQL_DOUBLE, 12.5, SQL_C_WCHAR, ENC_UTF16_LE, 0, NOTHING, 8, OUT_OF_RANGE},
            {SQL_DOUBLE, 12.5, SQL_C_WCHAR, ENC_UTF16_LE, 1, NOTHING, 8, OUT_OF_RANGE},
            {SQL_DOUBLE, 12.5, SQL_C_WCHAR, ENC_UTF16_LE, 2, NOTHING, 8, OUT_OF_RANGE},
            {SQL_DOUBLE, 12.5, SQL_C_WCHAR, ENC_UTF16_LE, 3, NOTHING, 8, OUT_OF_RANGE},
            {SQL_DOUBLE, 12.5, SQL_C_WCHAR, ENC_UTF16_LE, 4, NOTHING, 8, OUT_OF_RANGE},
            {SQL_DOUBLE, 12.5, SQL_C_WCHAR, ENC_UTF16_LE, 5, NOTHING, 8, OUT_OF_RANGE},
            {SQL_DOUBLE, 12.5, SQL_C_WCHAR, ENC_UTF16_LE, 6, "12", 8, STRING_TRUNC},
            {SQL_DOUBLE, 12.5, SQL_C_WCHAR, ENC_UTF16_LE, 7, "12", 8, STRING_TRUNC},
            {SQL_DOUBLE, 12.5, SQL_C_WCHAR, ENC_UTF16_LE, 8, "12.", 8, STRING_TRUNC},
            {SQL_DOUBLE, 12.5, SQL_C_WCHAR, ENC_UTF16_LE, 9, "12.", 8, STRING_TRUNC},
            {SQL_DOUBLE, 12.5, SQL_C_WCHAR, ENC_UTF16_LE, 10, "12.5", 8, ""},
            {SQL_DOUBLE, 12.5, SQL_C_WCHAR, ENC_UTF16_LE, 11, "12.5", 8, ""},
            {SQL_DOUBLE, 12.5, SQL_C_WCHAR, ENC_UTF16_LE, -10, "12.5", 8, ""},
            {SQL_DOUBLE, 12.5, SQL_C_WCHAR, ENC_UTF16_LE, -8, "12.", 8, STRING_TRUNC},
            {SQL_DOUBLE, 12.5, SQL_C_WCHAR, ENC_UTF16_LE, INT32_MIN, NOTHING, 8, OUT_OF_RANGE},
            {SQL_DOUBLE, 12.5, SQL_C_WCHAR, ENC_UTF16_BE, 8, "12.", 8, STRING_TRUNC},
            {SQL_DOUBLE, 12.5, SQL_C_WCHAR, ENC_UTF32_LE, 15, "12", 16, STRING_TRUNC},
            {SQL_DOUBLE, 12.5, SQL_C_WCHAR, ENC_UTF32_BE, 20, "12.5", 16, ""},
            {SQL_DOUBLE, 12.5, SQL_C_WCHAR, ENC_UTF8, 4, "12.", 4, STRING_TRUNC},
            {SQL_DOUBLE, -12.5, SQL_C_WCHAR, ENC_UTF16_LE, 7, NOTHING, 10, OUT_OF_RANGE},
            {SQL_DOUBLE, -12.5, SQL_C_WCHAR, ENC_UTF16_LE, 8, "-12", 10, STRING_TRUNC},
            {SQL_DOUBLE, -12.5, SQL_C_WCHAR, ENC_UTF16_LE, 12, "-12.5", 10, ""},
            {SQL_DOUBLE, 1e20, SQL_C_WCHAR, ENC_UTF16_LE, 13, NOTHING, 12, OUT_OF_RANGE},
            {SQL_DOUBLE, 1e20, SQL_C_WCHAR, ENC_UTF16_LE, 14, "1e+020", 12, ""},
            {SQL_DOUBLE, NaN, SQL_C_WCHAR, ENC_UTF16_LE, 7, NOTHING, 6, OUT_OF_RANGE},
            {SQL_DOUBLE, NaN, SQL_C_WCHAR, ENC_UTF16_LE, 8, "NaN", 6, ""},
            {SQL_DOUBLE, NaN, SQL_C_WCHAR, ENC_UTF32_BE, 15, NOTHING, 12, OUT_OF_RANGE},
            {SQL_DOUBLE, NaN, SQL_C_WCHAR, ENC_UTF32_BE, 16, "NaN", 12, ""},
            {SQL_DOUBLE, INF, SQL_C_WCHAR, ENC_UTF16_LE, 18, "INFINITY", 16, ""},
            {SQL_REAL, 3.14159265, SQL_C_WCHAR, ENC_UTF16_LE, 6, "3.", 16, STRING_TRUNC},
        };
        for (const FitCase& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.m_value << " into " << c.m_cType << " enc "
                                            << c.m_encoding << " capacity " << c.m_capacity);
            AutoPtr<SqlData> value = Approx(c.m_sqlType, c.m_value);
            Target target = WithCapacity(CType(c.m_cType), c.m_capacity);
            // Set on each row, so the table decides the unit size: the same 12.5 reports 8 bytes
            // in UTF-16, 16 in UTF-32 and 4 in a WCHAR buffer with UTF-8.
            target.m_encoding = c.m_encoding;
            const Delivery delivery = Convert(*value, target);
            EXPECT_EQ(c.m_posted, delivery.m_posted);
            EXPECT_EQ(c.m_length, delivery.m_length);
            // The null marker has to be handled first, because building a std::string from a null
            // pointer is undefined behaviour.
            if (NOTHING == c.m_written)
            {
                EXPECT_TRUE(delivery.WroteNothing());
            }
            else if (SQL_C_CHAR == c.m_cType)
            {
                // A cut text is terminated like a whole one: "12" at capacity 3 is expected as two
                // characters and a zero byte.
                EXPECT_TRUE(delivery.Wrote(std::string(c.m_written) + '\0'));
            }
            else
            {
                // The expected text is widened in the encoding of the row, so byte order is
                // checked as well: "12." at 8 bytes must come out differently for the
                // little-endian and the big-endian UTF-16 rows.
                EXPECT_TRUE(delivery.Wrote(Widened(c.m_written, c.m_encoding)));
            }
        }
    }
}
}
