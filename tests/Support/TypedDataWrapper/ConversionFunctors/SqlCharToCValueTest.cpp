#include <sql.h>
#include <sqlext.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "CharToCTestSupport.h"

using namespace Vireo::Support;

namespace SqlCharToCValueTests
{
    using namespace CharToCTest;

    const SourceForm FORMS[] = {NARROW, UTF16LE, UTF32LE};

    // Runs the functor of the form's source type: VARCHAR for narrow text,
    // WVARCHAR for wide.
    template <ZUZType C, typename Setup>
    std::string Convert(const std::string& in_text, SourceForm in_form, void* out_target,
                        SQLLEN& io_length, Setup in_setup)
    {
        const std::string bytes = Encode(in_text, in_form);
        return (NARROW == in_form)
                   ? RunFunctor<ZUZ_SQL_VARCHAR, C>(bytes, ENC_UTF8, out_target, io_length, in_setup)
                   : RunFunctor<ZUZ_SQL_WVARCHAR, C>(bytes, FormEncoding(in_form), out_target,
                                                     io_length, in_setup);
    }

    template <ZUZType C>
    std::string Convert(const std::string& in_text, SourceForm in_form, void* out_target,
                        SQLLEN& io_length)
    {
        return Convert<C>(in_text, in_form, out_target, io_length, [](auto&) {});
    }

    // The value an integer target holds, as decimal text.
    template <ZUZType C>
    std::string ConvertInteger(const std::string& in_text, SourceForm in_form,
                               CanaryBuffer& io_buffer, SQLLEN& io_length, std::string& out_value)
    {
        typedef typename CIntegerValue<C>::Type T;
        const std::string posted = Convert<C>(in_text, in_form, io_buffer.Data(), io_length);
        T value;
        std::memcpy(&value, io_buffer.Data(), sizeof(T));
        out_value = std::to_string(+value);
        EXPECT_TRUE(io_buffer.IsUntouchedFrom(sizeof(T))) << "wrote past the C type";
        return posted;
    }

    std::string ConvertInteger(ZUZType in_c, const std::string& in_text, SourceForm in_form,
                               CanaryBuffer& io_buffer, SQLLEN& io_length, std::string& out_value)
    {
        switch (in_c)
        {
#define VIREO_TEST_INTEGER_CASE(C)                                                                \
    case C:                                                                                      \
        return ConvertInteger<C>(in_text, in_form, io_buffer, io_length, out_value);
            VIREO_TEST_INTEGER_CASE(ZUZ_C_STINYINT)
            VIREO_TEST_INTEGER_CASE(ZUZ_C_UTINYINT)
            VIREO_TEST_INTEGER_CASE(ZUZ_C_TINYINT)
            VIREO_TEST_INTEGER_CASE(ZUZ_C_SSHORT)
            VIREO_TEST_INTEGER_CASE(ZUZ_C_USHORT)
            VIREO_TEST_INTEGER_CASE(ZUZ_C_SHORT)
            VIREO_TEST_INTEGER_CASE(ZUZ_C_SLONG)
            VIREO_TEST_INTEGER_CASE(ZUZ_C_ULONG)
            VIREO_TEST_INTEGER_CASE(ZUZ_C_SBIGINT)
            VIREO_TEST_INTEGER_CASE(ZUZ_C_UBIGINT)
#undef VIREO_TEST_INTEGER_CASE
            default:
                ADD_FAILURE() << "no integer type " << in_c;
                return "";
        }
    }

    struct IntegerRow
    {
        const char* m_text;
        ZUZType m_c;
        vireo_int32 m_size;
        const char* m_posted;
        const char* m_value; // null: the buffer is not to be read, "=": untouched
    };

    const char* const UNTOUCHED = "=";

    TEST(SqlCharToCValueTest, IntegersInEveryFormOfText)
    {
        const IntegerRow rows[] = {
            {"  42  ", ZUZ_C_SLONG, 4, "", "42"},
            {"42abc", ZUZ_C_SLONG, 4, "InvalidCharValForCast", UNTOUCHED},
            {"", ZUZ_C_SLONG, 4, "InvalidCharValForCast", UNTOUCHED},
            {"   ", ZUZ_C_SLONG, 4, "InvalidCharValForCast", UNTOUCHED},
            {"4\t2", ZUZ_C_SLONG, 4, "InvalidCharValForCast", UNTOUCHED},
            {"\t42", ZUZ_C_SLONG, 4, "InvalidCharValForCast", UNTOUCHED},
            {"300", ZUZ_C_UTINYINT, 1, "NumericValOutOfRange/0", nullptr},
            {"-1", ZUZ_C_UTINYINT, 1, "NumericValOutOfRange/1", nullptr},
            {"-1", ZUZ_C_USHORT, 2, "NumericValOutOfRange/1", nullptr},
            {"-1", ZUZ_C_ULONG, 4, "NumericValOutOfRange/1", nullptr},
            {"-1", ZUZ_C_UBIGINT, 8, "NumericValOutOfRange/1", nullptr},
            {"inf", ZUZ_C_SBIGINT, 8, "NumericValOutOfRange/0", UNTOUCHED},
            {"INFINITY", ZUZ_C_SBIGINT, 8, "NumericValOutOfRange/0", UNTOUCHED},
            {"  Infinity", ZUZ_C_SBIGINT, 8, "NumericValOutOfRange/0", UNTOUCHED},
            {"nan", ZUZ_C_SBIGINT, 8, "NumericValOutOfRange/2", UNTOUCHED},
            {"-inf", ZUZ_C_SBIGINT, 8, "NumericValOutOfRange/1", UNTOUCHED},
            {"-in", ZUZ_C_SBIGINT, 8, "InvalidCharValForCast", UNTOUCHED},
            {"infinity1", ZUZ_C_SBIGINT, 8, "InvalidCharValForCast", UNTOUCHED},
            {"12.5", ZUZ_C_SHORT, 2, "FractionalTrunc/1", "12"},
            {"-12.5", ZUZ_C_SHORT, 2, "FractionalTrunc/0", "-12"},
            {"12.000", ZUZ_C_SHORT, 2, "", "12"},
            {"1e3", ZUZ_C_SLONG, 4, "", "1000"},
            {"-128", ZUZ_C_STINYINT, 1, "", "-128"},
            {"127", ZUZ_C_TINYINT, 1, "", "127"},
            {"-129", ZUZ_C_TINYINT, 1, "NumericValOutOfRange/1", nullptr},
            {"65535", ZUZ_C_USHORT, 2, "", "65535"},
            {"-32768", ZUZ_C_SSHORT, 2, "", "-32768"},
            {"2147483648", ZUZ_C_SLONG, 4, "NumericValOutOfRange/0", nullptr},
            {"4294967295", ZUZ_C_ULONG, 4, "", "4294967295"},
            {"-9223372036854775808", ZUZ_C_SBIGINT, 8, "", "-9223372036854775808"},
            {"18446744073709551615", ZUZ_C_UBIGINT, 8, "", "18446744073709551615"},
            {"18446744073709551616", ZUZ_C_UBIGINT, 8, "NumericValOutOfRange/0", nullptr},
        };
        for (SourceForm form : FORMS)
        {
            for (const IntegerRow& row : rows)
            {
                SCOPED_TRACE(std::string(FormName(form)) + " '" + row.m_text + "' into " +
                             std::to_string(row.m_c));
                CanaryBuffer buffer;
                SQLLEN length = 64;
                std::string value;
                EXPECT_EQ(row.m_posted,
                          ConvertInteger(row.m_c, row.m_text, form, buffer, length, value));
                EXPECT_EQ(row.m_size, length);
                if (UNTOUCHED == row.m_value)
                {
                    EXPECT_TRUE(buffer.IsUntouchedFrom(0));
                }
                else if (nullptr != row.m_value)
                {
                    EXPECT_EQ(row.m_value, value);
                }
            }
        }
    }

    TEST(SqlCharToCValueTest, ALongIsFourBytesOnEveryBuild)
    {
        static_assert(4 == sizeof(CIntegerValue<ZUZ_C_SLONG>::Type), "SQLINTEGER");
        static_assert(4 == sizeof(CIntegerValue<ZUZ_C_ULONG>::Type), "SQLUINTEGER");
        static_assert(4 == sizeof(CIntegerValue<ZUZ_C_LONG>::Type), "SQLINTEGER");
        CanaryBuffer buffer;
        SQLLEN length = 64;
        EXPECT_EQ("", (RunFunctor<ZUZ_SQL_CHAR, ZUZ_C_LONG>(" -7 ", ENC_UTF8, buffer.Data(), length)));
        EXPECT_EQ(4, length);
        vireo_int32 value = 0;
        std::memcpy(&value, buffer.Data(), 4);
        EXPECT_EQ(-7, value);
        EXPECT_TRUE(buffer.IsUntouchedFrom(4));
    }

    TEST(SqlCharToCValueTest, ANullTargetStillReportsTheLengthAndThePost)
    {
        for (SourceForm form : FORMS)
        {
            SCOPED_TRACE(FormName(form));
            SQLLEN length = 0;
            EXPECT_EQ("NumericValOutOfRange/0", Convert<ZUZ_C_STINYINT>("200", form, nullptr, length));
            EXPECT_EQ(1, length);
            length = 0;
            EXPECT_EQ("FractionalTrunc/1", Convert<ZUZ_C_UBIGINT>("1.5", form, nullptr, length));
            EXPECT_EQ(8, length);
            length = 0;
            EXPECT_EQ("NumericValOutOfRange/2", Convert<ZUZ_C_GUID>("not a guid", form, nullptr, length));
            EXPECT_EQ(16, length);
            length = 0;
            EXPECT_EQ("FractionalTrunc/1", (Convert<ZUZ_C_NUMERIC>("1.25", form, nullptr, length,
                                                                   [](auto& f) {
                                                                       f.m_targetPrecision = 5;
                                                                       f.m_targetScale = 1;
                                                                   })));
            EXPECT_EQ(19, length);
        }
    }

    struct NumericRow
    {
        const char* m_text;
        vireo_int16 m_precision;
        vireo_int16 m_scale;
        const char* m_posted;
        // Expected structure when written: precision, scale, sign, magnitude.
        int m_sign;
        unsigned m_magnitude;
    };

    TEST(SqlCharToCValueTest, NumericStructuresAtThePrecisionAndScale)
    {
        const NumericRow rows[] = {
            {"123.456", 5, 2, "FractionalTrunc/1", 1, 12345},
            {"-123.456", 5, 2, "FractionalTrunc/0", 0, 12345},
            {"123.456", 4, 2, "NumericValOutOfRange/0", -1, 0},
            {"-123.456", 4, 2, "NumericValOutOfRange/1", -1, 0},
            {" 12.5 ", 10, 3, "", 1, 12500},
            {"0", 1, 0, "", 1, 0},
            {"1" "0000000000" "0000000000" "0000000000" "0000000000" "0000000000" "0000000000"
             "0000000000" "0000000000" "0000000000" "0000000000" "0000000000" "0000000000"
             "0000000000" "000001",
             38, 0, "NumericValOutOfRange/2", -1, 0},
            {"12a", 38, 0, "InvalidCharValForCast", -1, 0},
            {"", 38, 0, "InvalidCharValForCast", -1, 0},
            {"inf", 38, 0, "NumericValOutOfRange/0", -1, 0},
            {"NaN", 38, 0, "NumericValOutOfRange/2", -1, 0},
            {"-infinity", 38, 0, "NumericValOutOfRange/1", -1, 0},
        };
        for (SourceForm form : FORMS)
        {
            for (const NumericRow& row : rows)
            {
                SCOPED_TRACE(std::string(FormName(form)) + " '" + row.m_text + "' (" +
                             std::to_string(row.m_precision) + "," + std::to_string(row.m_scale) + ")");
                CanaryBuffer buffer;
                SQLLEN length = 0;
                EXPECT_EQ(row.m_posted,
                          Convert<ZUZ_C_NUMERIC>(row.m_text, form, buffer.Data(), length,
                                                 [&row](auto& f) {
                                                     f.m_targetPrecision = row.m_precision;
                                                     f.m_targetScale = row.m_scale;
                                                 }));
                EXPECT_EQ(19, length);
                EXPECT_TRUE(buffer.IsUntouchedFrom(19));
                if (row.m_sign < 0)
                {
                    continue;
                }
                SQL_NUMERIC_STRUCT numeric;
                std::memcpy(&numeric, buffer.Data(), sizeof(numeric));
                EXPECT_EQ(row.m_precision, numeric.precision);
                EXPECT_EQ(row.m_scale, numeric.scale);
                EXPECT_EQ(row.m_sign, numeric.sign);
                unsigned magnitude = numeric.val[0] | (numeric.val[1] << 8) | (numeric.val[2] << 16);
                EXPECT_EQ(row.m_magnitude, magnitude);
            }
        }
    }

    struct ApproxRow
    {
        const char* m_text;
        bool m_isDouble;
        const char* m_posted;
        double m_value; // NaN: a NaN is stored; checked only without a post
    };

    TEST(SqlCharToCValueTest, FloatsAndDoublesTakeTheSpecialWordsAsValues)
    {
        const double inf = std::numeric_limits<double>::infinity();
        const ApproxRow rows[] = {
            {"inf", true, "", inf},
            {"  -INFINITY ", true, "", -inf},
            {"nan", true, "", std::nan("")},
            {"1e400", true, "NumericValOutOfRange/0", 0},
            {"-1e400", true, "NumericValOutOfRange/1", 0},
            {"1e-400", true, "", 0.0},
            {"-2.5e-310", true, "", 0.0},
            {" 2.5 ", true, "", 2.5},
            {"-1.7976931348623157e308", true, "", -1.7976931348623157e308},
            {"abc", true, "InvalidCharValForCast", 0},
            {"1.5x", true, "InvalidCharValForCast", 0},
            {"", true, "InvalidCharValForCast", 0},
            {"0.1", false, "", static_cast<double>(0.1f)},
            {"3.5e38", false, "NumericValOutOfRange/0", 0},
            {"-3.5e38", false, "NumericValOutOfRange/1", 0},
            {"3.4e38", false, "", static_cast<double>(3.4e38f)},
            {"1e-39", false, "", 0.0},
            {"Inf", false, "", inf},
        };
        for (SourceForm form : FORMS)
        {
            for (const ApproxRow& row : rows)
            {
                SCOPED_TRACE(std::string(FormName(form)) + " '" + row.m_text + "'" +
                             (row.m_isDouble ? " double" : " float"));
                CanaryBuffer buffer;
                const size_t size = row.m_isDouble ? 8 : 4;
                SQLLEN length = static_cast<SQLLEN>(size);
                const std::string posted =
                    row.m_isDouble ? Convert<ZUZ_C_DOUBLE>(row.m_text, form, buffer.Data(), length)
                                   : Convert<ZUZ_C_FLOAT>(row.m_text, form, buffer.Data(), length);
                EXPECT_EQ(row.m_posted, posted);
                EXPECT_EQ(static_cast<SQLLEN>(size), length);
                if (!posted.empty())
                {
                    EXPECT_TRUE(buffer.IsUntouchedFrom(0));
                    continue;
                }
                EXPECT_TRUE(buffer.IsUntouchedFrom(size));
                double value = 0;
                if (row.m_isDouble)
                {
                    std::memcpy(&value, buffer.Data(), 8);
                }
                else
                {
                    float single = 0;
                    std::memcpy(&single, buffer.Data(), 4);
                    value = single;
                }
                if (std::isnan(row.m_value))
                {
                    EXPECT_TRUE(std::isnan(value));
                }
                else
                {
                    EXPECT_EQ(row.m_value, value);
                }
            }
        }
    }

    TEST(SqlCharToCValueTest, BitsAcceptOnlyValuesBelowTwoAndNotBelowZero)
    {
        const struct
        {
            const char* m_text;
            const char* m_posted;
            int m_bit; // -1: nothing stored
        } rows[] = {
            {"0", "", 0},
            {" 1 ", "", 1},
            {"0.5", "FractionalTrunc/0", 0},
            {"1.5", "FractionalTrunc/1", 1},
            {"1.000", "", 1},
            {"2", "NumericValOutOfRange/0", -1},
            {"-0.1", "NumericValOutOfRange/1", -1},
            {"", "NumericValOutOfRange/2", -1},
            {"  ", "NumericValOutOfRange/2", -1},
            {"inf", "NumericValOutOfRange/2", -1},
            {"NaN", "NumericValOutOfRange/2", -1},
            {"yes", "InvalidCharValForCast", -1},
        };
        for (SourceForm form : FORMS)
        {
            for (const auto& row : rows)
            {
                SCOPED_TRACE(std::string(FormName(form)) + " '" + row.m_text + "'");
                CanaryBuffer buffer;
                SQLLEN length = 64;
                EXPECT_EQ(row.m_posted, Convert<ZUZ_C_BIT>(row.m_text, form, buffer.Data(), length));
                EXPECT_EQ(1, length);
                EXPECT_TRUE(buffer.IsUntouchedFrom(1));
                EXPECT_EQ((row.m_bit < 0) ? CANARY : row.m_bit, buffer.m_bytes[0]);
            }
        }
    }

    TEST(SqlCharToCValueTest, GuidsInTheirThreeFormsGiveTheSameBytes)
    {
        const std::string guid = "01234567-89ab-CDEF-0123-456789abcdef";
        const unsigned char expected[16] = {0x67, 0x45, 0x23, 0x01, 0xAB, 0x89, 0xEF, 0xCD,
                                            0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
        const std::string accepted[] = {guid, "  {" + guid + "} ", "{guid '" + guid + "'}",
                                        " {guid '{" + guid + "}'}  "};
        const std::string refused[] = {"{GUID '" + guid + "'}", "0123456789ab-CDEF-0123-456789abcdef",
                                       "{guid '" + guid + "'", "", guid + "0"};
        for (SourceForm form : FORMS)
        {
            for (const std::string& text : accepted)
            {
                SCOPED_TRACE(std::string(FormName(form)) + " '" + text + "'");
                CanaryBuffer buffer;
                SQLLEN length = 0;
                EXPECT_EQ("", Convert<ZUZ_C_GUID>(text, form, buffer.Data(), length));
                EXPECT_EQ(16, length);
                EXPECT_EQ(0, std::memcmp(expected, buffer.Data(), 16));
                EXPECT_TRUE(buffer.IsUntouchedFrom(16));
            }
            for (const std::string& text : refused)
            {
                SCOPED_TRACE(std::string(FormName(form)) + " '" + text + "'");
                CanaryBuffer buffer;
                SQLLEN length = 0;
                EXPECT_EQ("NumericValOutOfRange/2", Convert<ZUZ_C_GUID>(text, form, buffer.Data(), length));
                EXPECT_EQ(16, length);
                EXPECT_TRUE(buffer.IsUntouchedFrom(0));
            }
        }
    }

    TEST(SqlCharToCValueTest, WideTextIsNarrowedBeforeItIsRead)
    {
        // A character above U+00FF cannot be narrowed; U+00E9 narrows to one
        // byte that no number contains.
        const std::u16string aboveLatin1 = u"4\u01012";
        const std::u16string latin1 = u"4\u00e92";
        for (SourceForm form : {UTF16LE, UTF32LE})
        {
            SCOPED_TRACE(FormName(form));
            for (const std::u16string& text : {aboveLatin1, latin1})
            {
                const std::string bytes = Encode(text, form);
                CanaryBuffer buffer;
                SQLLEN length = 64;
                EXPECT_EQ("InvalidCharValForCast",
                          (RunFunctor<ZUZ_SQL_WCHAR, ZUZ_C_SLONG>(bytes, FormEncoding(form),
                                                                  buffer.Data(), length)));
                EXPECT_TRUE(buffer.IsUntouchedFrom(0));
                length = 64;
                EXPECT_EQ("InvalidCharValForCast",
                          (RunFunctor<ZUZ_SQL_WLONGVARCHAR, ZUZ_C_DOUBLE>(
                              bytes, FormEncoding(form), buffer.Data(), length)));
                EXPECT_TRUE(buffer.IsUntouchedFrom(0));
            }
            // Unnarrowable text leaves the length of an integer as it came.
            SQLLEN length = 64;
            CanaryBuffer buffer;
            RunFunctor<ZUZ_SQL_WCHAR, ZUZ_C_SLONG>(Encode(aboveLatin1, form), FormEncoding(form),
                                                   buffer.Data(), length);
            EXPECT_EQ(64, length);
        }
        // Big-endian units keep their low-order byte last.
        const std::string bigEndian("\0" "4\0" "2", 4);
        CanaryBuffer buffer;
        SQLLEN length = 64;
        EXPECT_EQ("", (RunFunctor<ZUZ_SQL_WCHAR, ZUZ_C_SLONG>(bigEndian, ENC_UTF16_BE, buffer.Data(),
                                                              length)));
        vireo_int32 value = 0;
        std::memcpy(&value, buffer.Data(), 4);
        EXPECT_EQ(42, value);
    }

    TEST(SqlCharToCValueTest, LongWideTextIsReadWhole)
    {
        // Beyond what the narrowing keeps on the stack.
        const std::string text = std::string(300, ' ') + "77" + std::string(300, ' ');
        CanaryBuffer buffer;
        SQLLEN length = 64;
        EXPECT_EQ("", Convert<ZUZ_C_SSHORT>(text, UTF32LE, buffer.Data(), length));
        vireo_int16 value = 0;
        std::memcpy(&value, buffer.Data(), 2);
        EXPECT_EQ(77, value);
    }
}
