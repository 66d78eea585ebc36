#include <limits>

#include <gtest/gtest.h>

#include "Support/TypedDataWrapper/Conversions/ApproxNumToBitCvt.h"
#include "Support/TypedDataWrapper/Conversions/BitCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToBitCvt.h"
#include "Support/TypedDataWrapper/Conversions/SqlToSqlTestSupport.h"

namespace BitSqlToSqlCvtTests
{
    using namespace SqlToSqlTest;

    typedef SqlToSqlConverterTest BitSqlToSqlCvtTest;

    TEST_F(BitSqlToSqlCvtTest, NumbersIntoBit)
    {
        const Column bit = Col(ZUZ_SQL_BIT);
        const Column numeric = Col(ZUZ_SQL_NUMERIC, 10, 4);
        const MakeConverter exact = Make<NumToBitCvt<ZUZExactNumericType>>;
        const MakeConverter real = Make<ApproxNumToBitCvt<float>>;
        const MakeConverter dbl = Make<ApproxNumToBitCvt<double>>;
        const CastCase cases[] = {
            {"SINTEGER 1", Make<NumToBitCvt<int>>, Col(ZUZ_SQL_SINTEGER), Of(1), bit, {"1", "", 1}},
            {"SINTEGER 0", Make<NumToBitCvt<int>>, Col(ZUZ_SQL_SINTEGER), Of(0), bit, {"0", "", 1}},
            {"SINTEGER 2", Make<NumToBitCvt<int>>, Col(ZUZ_SQL_SINTEGER), Of(2), bit,
             {"unchanged", "NumericValOutOfRange 0", 1}},
            {"SINTEGER -1", Make<NumToBitCvt<int>>, Col(ZUZ_SQL_SINTEGER), Of(-1), bit,
             {"unchanged", "NumericValOutOfRange 1", 1}},
            {"STINYINT minimum", Make<NumToBitCvt<signed char>>, Col(ZUZ_SQL_STINYINT),
             Of<signed char>(-128), bit, {"unchanged", "NumericValOutOfRange 1", 1}},
            {"UBIGINT 2^32", Make<NumToBitCvt<unsigned long long>>, Col(ZUZ_SQL_UBIGINT),
             Of(4294967296ULL), bit, {"unchanged", "NumericValOutOfRange 0", 1}},
            {"UTINYINT 1", Make<NumToBitCvt<unsigned char>>, Col(ZUZ_SQL_UTINYINT),
             Of<unsigned char>(1), bit, {"1", "", 1}},
            // Exact values with a fraction are cut to 0 or 1, below them:
            // specifier 1 ...
            {"NUMERIC 0.5", exact, numeric, Exact("0.5"), bit, {"0", "FractionalTrunc 1", 1}},
            {"NUMERIC 1.5", exact, numeric, Exact("1.5"), bit, {"1", "FractionalTrunc 1", 1}},
            {"NUMERIC 1.00", exact, numeric, Exact("1.00"), bit, {"1", "", 1}},
            {"NUMERIC 0.000", exact, numeric, Exact("0.000"), bit, {"0", "", 1}},
            {"NUMERIC -0.5", exact, numeric, Exact("-0.5"), bit,
             {"unchanged", "NumericValOutOfRange 1", 1}},
            {"DECIMAL 2.0", exact, Col(ZUZ_SQL_DECIMAL, 10, 1), Exact("2.0"), bit,
             {"unchanged", "NumericValOutOfRange 0", 1}},
            // ... as are approximate ones.
            {"DOUBLE 0.5", dbl, Col(ZUZ_SQL_DOUBLE), Of(0.5), bit, {"0", "FractionalTrunc 1", 1}},
            {"DOUBLE 1.999", dbl, Col(ZUZ_SQL_DOUBLE), Of(1.999), bit,
             {"1", "FractionalTrunc 1", 1}},
            {"DOUBLE 2.0", dbl, Col(ZUZ_SQL_DOUBLE), Of(2.0), bit,
             {"unchanged", "NumericValOutOfRange 0", 1}},
            {"DOUBLE -0.0001", dbl, Col(ZUZ_SQL_DOUBLE), Of(-0.0001), bit,
             {"unchanged", "NumericValOutOfRange 1", 1}},
            {"DOUBLE 0.0", dbl, Col(ZUZ_SQL_DOUBLE), Of(0.0), bit, {"0", "", 1}},
            {"FLOAT 1.0", dbl, Col(ZUZ_SQL_FLOAT), Of(1.0), bit, {"1", "", 1}},
            {"DOUBLE NaN", dbl, Col(ZUZ_SQL_DOUBLE),
             Of(std::numeric_limits<double>::quiet_NaN()), bit,
             {"unchanged", "NumericValOutOfRange 2", 1}},
            {"REAL infinity", real, Col(ZUZ_SQL_REAL), Of(std::numeric_limits<float>::infinity()),
             bit, {"unchanged", "NumericValOutOfRange 0", 1}},
            {"REAL 0.25", real, Col(ZUZ_SQL_REAL), Of(0.25f), bit, {"0", "FractionalTrunc 1", 1}},
        };
        CheckCases(cases);
    }

    TEST_F(BitSqlToSqlCvtTest, BitIntoEveryTarget)
    {
        const Column bit = Col(ZUZ_SQL_BIT);
        const MakeConverter wide = Make<BitCvt<wchar_t*>>;
        const CastCase cases[] = {
            {"STINYINT", Make<BitCvt<signed char>>, bit, Of<unsigned char>(1),
             Col(ZUZ_SQL_STINYINT),
             {"1", "", 1}},
            {"UTINYINT", Make<BitCvt<unsigned char>>, bit, Of<unsigned char>(0),
             Col(ZUZ_SQL_UTINYINT), {"0", "", 1}},
            {"SSMALLINT", Make<BitCvt<short>>, bit, Of<unsigned char>(1), Col(ZUZ_SQL_SSMALLINT),
             {"1", "", 2}},
            {"USMALLINT", Make<BitCvt<unsigned short>>, bit, Of<unsigned char>(1),
             Col(ZUZ_SQL_USMALLINT), {"1", "", 2}},
            // The byte is read as it is, without a test.
            {"SINTEGER from the byte 7", Make<BitCvt<int>>, bit, Of<unsigned char>(7),
             Col(ZUZ_SQL_SINTEGER), {"7", "", 4}},
            {"UINTEGER", Make<BitCvt<unsigned int>>, bit, Of<unsigned char>(1),
             Col(ZUZ_SQL_UINTEGER),
             {"1", "", 4}},
            {"SBIGINT", Make<BitCvt<long long>>, bit, Of<unsigned char>(1), Col(ZUZ_SQL_SBIGINT),
             {"1", "", 8}},
            {"UBIGINT", Make<BitCvt<unsigned long long>>, bit, Of<unsigned char>(1),
             Col(ZUZ_SQL_UBIGINT), {"1", "", 8}},
            {"REAL", Make<BitCvt<float>>, bit, Of<unsigned char>(1), Col(ZUZ_SQL_REAL),
             {"1", "", 4}},
            {"FLOAT", Make<BitCvt<double>>, bit, Of<unsigned char>(0), Col(ZUZ_SQL_FLOAT),
             {"0", "", 8}},
            {"DOUBLE", Make<BitCvt<double>>, bit, Of<unsigned char>(1), Col(ZUZ_SQL_DOUBLE),
             {"1", "", 8}},
            // Exact targets are fitted to their scale and precision.
            {"DECIMAL(5,2)", Make<BitCvt<ZUZExactNumericType>>, bit, Of<unsigned char>(1),
             Col(ZUZ_SQL_DECIMAL, 5, 2), {"1.00", "", sizeof(ZUZExactNumericType)}},
            {"NUMERIC(1,0)", Make<BitCvt<ZUZExactNumericType>>, bit, Of<unsigned char>(1),
             Col(ZUZ_SQL_NUMERIC, 1, 0), {"1", "", sizeof(ZUZExactNumericType)}},
            {"NUMERIC(1,1)", Make<BitCvt<ZUZExactNumericType>>, bit, Of<unsigned char>(1),
             Col(ZUZ_SQL_NUMERIC, 1, 1),
             {ANY_VALUE, "NumericValOutOfRange 0", sizeof(ZUZExactNumericType)}},
            {"VARCHAR", Make<BitCvt<char*>>, bit, Of<unsigned char>(1), Col(ZUZ_SQL_VARCHAR),
             {Hex("1"), "", 1}},
            {"CHAR from the byte 0", Make<BitCvt<char*>>, bit, Of<unsigned char>(0),
             Col(ZUZ_SQL_CHAR), {Hex("0"), "", 1}},
            {"LONGVARCHAR from the byte 2", Make<BitCvt<char*>>, bit, Of<unsigned char>(2),
             Col(ZUZ_SQL_LONGVARCHAR), {Hex("1"), "", 1}},
            // The unit's width follows the encoding.
            {"WCHAR UTF-16LE", wide, bit, Of<unsigned char>(1),
             Encoded(Col(ZUZ_SQL_WCHAR), ENC_UTF16_LE), {"31 00", "", 2}},
            {"WVARCHAR UTF-16BE", wide, bit, Of<unsigned char>(0),
             Encoded(Col(ZUZ_SQL_WVARCHAR), ENC_UTF16_BE), {"00 30", "", 2}},
            {"WCHAR UTF-32LE", wide, bit, Of<unsigned char>(1),
             Encoded(Col(ZUZ_SQL_WCHAR), ENC_UTF32_LE), {"31 00 00 00", "", 4}},
            {"WLONGVARCHAR UTF-32BE", wide, bit, Of<unsigned char>(1),
             Encoded(Col(ZUZ_SQL_WLONGVARCHAR), ENC_UTF32_BE), {"00 00 00 31", "", 4}},
            {"WCHAR UTF-8", wide, bit, Of<unsigned char>(1), Encoded(Col(ZUZ_SQL_WCHAR), ENC_UTF8),
             {"31", "", 1}},
            {"VARBINARY", Make<BitCvt<unsigned char*>>, bit, Of<unsigned char>(1),
             Col(ZUZ_SQL_VARBINARY), {"01", "", 1}},
            {"BINARY keeps the byte", Make<BitCvt<unsigned char*>>, bit, Of<unsigned char>(9),
             Col(ZUZ_SQL_BINARY), {"09", "", 1}},
        };
        CheckCases(cases);
    }

    // The ODBC numeric structure takes its scale from the caller.
    TEST_F(BitSqlToSqlCvtTest, NumericStructIntoBit)
    {
        struct Case
        {
            unsigned char m_magnitude;
            vireo_int16 m_scale;
            vireo_uint8 m_sign;
            std::string m_bit;
            std::string m_result;
        };
        const Case cases[] = {{5, 1, 1, "0", "FractionalTrunc 1"},
                              {15, 1, 1, "1", "FractionalTrunc 1"},
                              {100, 2, 1, "1", ""},
                              {5, 1, 0, "unchanged", "NumericValOutOfRange 1"},
                              {2, 0, 1, "unchanged", "NumericValOutOfRange 0"}};
        for (const Case& row : cases)
        {
            SCOPED_TRACE(std::to_string(row.m_magnitude) + " scale " + std::to_string(row.m_scale));
            SQL_NUMERIC_STRUCT value = {};
            value.precision = 10;
            value.scale = static_cast<SQLSCHAR>(row.m_scale);
            value.sign = row.m_sign;
            value.val[0] = row.m_magnitude;
            vireo_uint8 bit = SENTINEL;
            std::unique_ptr<ConversionResult> result(NumToBitHelper(value, row.m_scale, bit));
            EXPECT_EQ(row.m_result, ResultText(result.get()));
            EXPECT_EQ(row.m_bit, (SENTINEL == bit) ? "unchanged" : std::to_string(bit));
        }
    }
}
