/*
 * Pins down what SQL-to-SQL converters promise besides the converted value: what a NULL does,
 * which types they refuse, and what state the target is in after Convert throws. Apart from the
 * numeric struct test, the tests are tables whose rows join a converter maker with column
 * descriptions. In the NULL and attached-buffer tests a row gets its own converter and Holders,
 * the target is primed with known content and a stale converted length, and Describe then shows
 * what Convert changed. Priming has to come before Convert, or an untouched target could not be
 * told from a written one.
 */
#include <cstring>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "Support/InvalidOperationException.h"
#include "Support/TypedDataWrapper/Conversions/ApproxNumToBitCvt.h"
#include "Support/TypedDataWrapper/Conversions/ApproxNumToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/BinaryCvt.h"
#include "Support/TypedDataWrapper/Conversions/BitCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToDateCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToGuidCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToTimestampCvt.h"
#include "Support/TypedDataWrapper/Conversions/DateCvt.h"
#include "Support/TypedDataWrapper/Conversions/FixedToBinaryCvt.h"
#include "Support/TypedDataWrapper/Conversions/GuidToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToApproxNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToBitCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToExactNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/DoubleToSingleCvt.h"
#include "Support/TypedDataWrapper/Conversions/ApproxNumToWCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToBitCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToNumMaxCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToNumRangeCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToQIXExactNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/QIXExactNumToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/QIXExactNumToQIXExactNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/QIXExactNumToWCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/TimeCvt.h"
#include "Support/TypedDataWrapper/Conversions/TimestampCvt.h"
#include "Support/TypedDataWrapper/Conversions/UNumToWCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/VarLenToBinCvt.h"
#include "Support/TypedDataWrapper/Conversions/WCharToWCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/SqlToSqlTestSupport.h"

namespace SqlToSqlConverterContractTests
{
    using namespace SqlToSqlTest;

    // A maker of its own because this converter is given two constructor arguments. It has the
    // shape of MakeConverter, so it can stand in a table beside the Make<> instances. Its one row
    // expects the source type assertion, so the two values play no part in the outcome.
    std::unique_ptr<ISqlToSqlConverter> MakeExactWideText()
    {
        return std::unique_ptr<ISqlToSqlConverter>(new QIXExactNumToWCharCvt(true, true));
    }

    // GoogleTest takes the suite name from the fixture name, so the alias gives these tests their
    // own suite without a new class.
    typedef SqlToSqlConverterTest SqlToSqlConverterContractTest;

    // A value, a NULL, then a value again through one converter into one
    // target: the NULL touches nothing but the flag, and the next value
    // converts as on a fresh converter.
    TEST_F(SqlToSqlConverterContractTest, NullBetweenValuesTouchesOnlyTheFlag)
    {
        // The expected result of the third value is not stored here: it is computed by running the
        // same input through a new converter.
        struct Case
        {
            const char* m_name;
            MakeConverter m_make;
            Column m_source;
            Input m_first;
            Input m_third;
            Column m_target;
        };
        // The first row goes from a value that fits to one that does not: 7 is within signed char,
        // while -129 is one below its minimum of -128. The exact row drops digits both times,
        // since 1.234 and -5.678 go from scale 3 to scale 1.
        const Case cases[] = {
            {"range", Make<NumToNumRangeCvt<int, signed char>>, Col(ZUZ_SQL_SINTEGER), Of(7),
             Of(-129), Col(ZUZ_SQL_STINYINT)},
            {"exact", Make<QIXExactNumToQIXExactNumCvt>, Col(ZUZ_SQL_NUMERIC, 10, 3),
             Exact("1.234"), Exact("-5.678"), Col(ZUZ_SQL_NUMERIC, 5, 1)},
            {"bit into text", Make<BitCvt<char*>>, Col(ZUZ_SQL_BIT), Of<unsigned char>(1),
             Of<unsigned char>(0), Col(ZUZ_SQL_VARCHAR)},
        };
        for (const Case& row : cases)
        {
            SCOPED_TRACE(row.m_name);
            std::unique_ptr<ISqlToSqlConverter> converter = row.m_make();
            std::unique_ptr<Holder> source = MakeHolder(row.m_source);
            std::unique_ptr<Holder> target = MakeHolder(row.m_target);
            SqlData& out = *target->m_data;
            // The target starts out NULL, so the first conversion has to clear the flag itself;
            // the check against "NULL" below would fail otherwise.
            Prime(out, true);

            Load(*source->m_data, row.m_first);
            // The caller owns what Convert returns. One unique_ptr is reset for each of the three
            // conversions, which frees the previous result.
            std::unique_ptr<ConversionResult> result(converter->Convert(*source->m_data, out));
            const Outcome first = Describe(out, result.get());
            ASSERT_NE("NULL", first.m_value);
            // Copied by length because the integer and numeric images can hold zero bytes. The
            // copy is needed since the same buffer is compared again after the NULL.
            const std::string firstBytes(static_cast<const char*>(out.GetBuffer()),
                                         out.GetLength());

            // The first conversion left a real converted length. Replacing it with the marker
            // makes any write during the NULL conversion visible, even one that would store the
            // same length again.
            out.SetConvertedLength(STALE_CONVERTED_LENGTH);
            Load(*source->m_data, NullInput());
            result.reset(converter->Convert(*source->m_data, out));
            EXPECT_EQ(nullptr, result.get());
            EXPECT_TRUE(out.IsNull());
            EXPECT_EQ(STALE_CONVERTED_LENGTH, out.GetConvertedLength());
            EXPECT_EQ(firstBytes,
                      std::string(static_cast<const char*>(out.GetBuffer()), out.GetLength()));

            Load(*source->m_data, row.m_third);
            // Wipes the bytes of the first conversion, which the NULL left in place, so they
            // cannot pass for output of the third.
            std::memset(out.GetBuffer(), SENTINEL, out.GetLength());
            out.SetConvertedLength(STALE_CONVERTED_LENGTH);
            result.reset(converter->Convert(*source->m_data, out));
            // The target is still NULL from the step before, so equality with the separate run
            // also proves that a value clears the flag again. For the range row both sides must
            // report the same failure for -129, which shows that the NULL left no state behind in
            // the converter.
            EXPECT_EQ(Run(row.m_make, row.m_source, row.m_third, row.m_target),
                      Describe(out, result.get()));
        }
    }

    // A NULL of any family makes the target NULL and returns nothing; the
    // target's value and converted length stay.
    TEST_F(SqlToSqlConverterContractTest, NullSourceGivesNullTarget)
    {
        // No input and no expected outcome: each row loads a NULL and must end in the same state.
        struct Case
        {
            const char* m_name;
            MakeConverter m_make;
            Column m_source;
            Column m_target;
        };
        // The column types fit the template arguments, as in NumToNumCvt<int, double> from
        // SINTEGER to DOUBLE. A mismatched row would meet the type assertions instead of showing
        // what a NULL does.
        const Case cases[] = {
            {"NumToNumCvt", Make<NumToNumCvt<int, double>>, Col(ZUZ_SQL_SINTEGER),
             Col(ZUZ_SQL_DOUBLE)},
            {"NumToNumMaxCvt", Make<NumToNumMaxCvt<unsigned int, short>>, Col(ZUZ_SQL_UINTEGER),
             Col(ZUZ_SQL_SSMALLINT)},
            {"ApproxNumToNumCvt", Make<ApproxNumToNumCvt<float, int>>, Col(ZUZ_SQL_REAL),
             Col(ZUZ_SQL_SINTEGER)},
            {"DoubleToSingleCvt", Make<DoubleToSingleCvt>, Col(ZUZ_SQL_DOUBLE), Col(ZUZ_SQL_REAL)},
            {"NumToBitCvt", Make<NumToBitCvt<ZUZExactNumericType>>, Col(ZUZ_SQL_NUMERIC),
             Col(ZUZ_SQL_BIT)},
            {"ApproxNumToBitCvt", Make<ApproxNumToBitCvt<double>>, Col(ZUZ_SQL_DOUBLE),
             Col(ZUZ_SQL_BIT)},
            {"BitCvt into WCHAR", Make<BitCvt<wchar_t*>>, Col(ZUZ_SQL_BIT), Col(ZUZ_SQL_WCHAR)},
            {"BitCvt into BINARY", Make<BitCvt<unsigned char*>>, Col(ZUZ_SQL_BIT),
             Col(ZUZ_SQL_BINARY)},
            {"NumToQIXExactNumCvt", Make<NumToQIXExactNumCvt<double>>, Col(ZUZ_SQL_DOUBLE),
             Col(ZUZ_SQL_NUMERIC)},
            {"QIXExactNumToNumCvt", Make<QIXExactNumToNumCvt<long long>>, Col(ZUZ_SQL_DECIMAL),
             Col(ZUZ_SQL_SBIGINT)},
        };
        for (const Case& row : cases)
        {
            SCOPED_TRACE(row.m_name);
            std::unique_ptr<ISqlToSqlConverter> converter = row.m_make();
            std::unique_ptr<Holder> source = MakeHolder(row.m_source);
            std::unique_ptr<Holder> target = MakeHolder(row.m_target);
            Load(*source->m_data, NullInput());
            // Here the target starts out not NULL, the reverse of the test above, so the flag
            // checked below can only have been set by the conversion.
            Prime(*target->m_data, false);
            EXPECT_EQ(nullptr, converter->Convert(*source->m_data, *target->m_data));
            EXPECT_TRUE(target->m_data->IsNull());
            EXPECT_EQ(STALE_CONVERTED_LENGTH, target->m_data->GetConvertedLength());
            // Describe reports a NULL target as "NULL" and would hide its content. With the flag
            // cleared by hand, "unchanged" shows that the primed value is still there.
            target->m_data->SetNull(false);
            EXPECT_EQ("unchanged", Describe(*target->m_data, nullptr).m_value);
        }
    }

    // A source or target of the wrong type is an assertion, raised before
    // anything is written, whose text names the function, the converter's file
    // and the expression.
    TEST_F(SqlToSqlConverterContractTest, WrongTypesFailTheAssertions)
    {
        // After the two columns come the file in which the assertion stands and the text of its
        // condition. The file depends on where the check is coded: BitCvt<int> fails its source
        // check in BitCvt.h, while BitCvt<char*> fails its target check in BitCvt.cpp. The
        // condition is matched as text, so rewording it in a converter, even to an equivalent one,
        // means changing the row. Neighbouring literals join into one string, so the space after
        // "||" has to stay.
        const AssertionCase cases[] = {
            {"DATE into NumToNumRangeCvt", Make<NumToNumRangeCvt<int, signed char>>,
             Col(ZUZ_SQL_TYPE_DATE), Col(ZUZ_SQL_STINYINT), "NumToNumRangeCvt.h",
             "in_source.GetMetadata()->IsIntegerType()"},
            {"NumToNumCvt into DATE", Make<NumToNumCvt<int, long long>>, Col(ZUZ_SQL_SINTEGER),
             Col(ZUZ_SQL_TYPE_DATE), "NumToNumCvt.h",
             "in_target.GetMetadata()->IsIntegerType() || "
             "in_target.GetMetadata()->IsApproximateNumericType()"},
            {"REAL into DoubleToSingleCvt", Make<DoubleToSingleCvt>, Col(ZUZ_SQL_REAL),
             Col(ZUZ_SQL_REAL), "DoubleToSingleCvt.cpp",
             "(ZUZ_SQL_DOUBLE == in_source.GetMetadata()->GetZUZType()) || "
             "(ZUZ_SQL_FLOAT == in_source.GetMetadata()->GetZUZType())"},
            {"ApproxNumToBitCvt into UTINYINT", Make<ApproxNumToBitCvt<float>>, Col(ZUZ_SQL_REAL),
             Col(ZUZ_SQL_UTINYINT), "ApproxNumToBitCvt.h",
             "ZUZ_SQL_BIT == in_target.GetMetadata()->GetZUZType()"},
            {"UTINYINT into BitCvt", Make<BitCvt<int>>, Col(ZUZ_SQL_UTINYINT),
             Col(ZUZ_SQL_SINTEGER),
             "BitCvt.h", "in_source.GetMetadata()->GetZUZType() == ZUZ_SQL_BIT"},
            {"BitCvt into BINARY as text", Make<BitCvt<char*>>, Col(ZUZ_SQL_BIT),
             Col(ZUZ_SQL_BINARY), "BitCvt.cpp", "in_target.GetMetadata()->IsAnyCharacterType()"},
            {"DOUBLE into NumToBitCvt", Make<NumToBitCvt<double>>, Col(ZUZ_SQL_DOUBLE),
             Col(ZUZ_SQL_BIT), "NumToBitCvt.h",
             "in_source.GetMetadata()->IsIntegerType() || "
             "in_source.GetMetadata()->IsExactNumericType()"},
            {"SBIGINT into NUMERIC from REAL", Make<NumToQIXExactNumCvt<float>>,
             Col(ZUZ_SQL_SBIGINT), Col(ZUZ_SQL_NUMERIC), "NumToQIXExactNumCvt.cpp",
             "in_source.GetMetadata()->IsApproximateNumericType()"},
            {"REAL into NUMERIC from SBIGINT", Make<NumToQIXExactNumCvt<long long>>,
             Col(ZUZ_SQL_REAL), Col(ZUZ_SQL_NUMERIC), "NumToQIXExactNumCvt.cpp",
             "in_source.GetMetadata()->IsIntegerType()"},
            {"DOUBLE into exact REAL", Make<QIXExactNumToNumCvt<float>>, Col(ZUZ_SQL_DOUBLE),
             Col(ZUZ_SQL_REAL), "QIXExactNumToNumCvt.h",
             "in_source.GetMetadata()->IsExactNumericType()"},
            {"NUMERIC into exact BIT", Make<QIXExactNumToQIXExactNumCvt>, Col(ZUZ_SQL_NUMERIC),
             Col(ZUZ_SQL_BIT), "QIXExactNumToQIXExactNumCvt.cpp",
             "in_target.GetMetadata()->IsExactNumericType()"},
            {"SINTEGER into wide text as narrow", Make<NumToCharCvt<int>>, Col(ZUZ_SQL_SINTEGER),
             Col(ZUZ_SQL_WCHAR), "NumToCharCvt.h", "in_target.GetMetadata()->IsCharacterType()"},
            {"DOUBLE into UNumToWCharCvt", Make<UNumToWCharCvt<unsigned int>>,
             Col(ZUZ_SQL_DOUBLE), Col(ZUZ_SQL_WCHAR), "UNumToWCharCvt.h",
             "in_source.GetMetadata()->IsIntegerType()"},
            {"DOUBLE into narrow text as wide", Make<ApproxNumToWCharCvt<double>>,
             Col(ZUZ_SQL_DOUBLE), Col(ZUZ_SQL_VARCHAR), "ApproxNumToWCharCvt.cpp",
             "in_target.GetMetadata()->IsWideCharacterType()"},
            {"NUMERIC text from REAL", MakeExactWideText, Col(ZUZ_SQL_REAL), Col(ZUZ_SQL_WCHAR),
             "QIXExactNumToWCharCvt.cpp", "in_source.GetMetadata()->IsExactNumericType()"},
            {"wide text into CharToNumCvt", Make<CharToNumCvt<short>>, Col(ZUZ_SQL_WVARCHAR),
             Col(ZUZ_SQL_SSMALLINT), "CharToNumCvt.h", "in_source.GetMetadata()->IsCharacterType()"},
            {"text into REAL as DATE", Make<CharToApproxNumCvt<float>>, Col(ZUZ_SQL_CHAR),
             Col(ZUZ_SQL_TYPE_DATE), "CharToApproxNumCvt.cpp",
             "in_target.GetMetadata()->IsApproximateNumericType()"},
            {"text into exact BIT", Make<CharToExactNumCvt<char*>>, Col(ZUZ_SQL_CHAR),
             Col(ZUZ_SQL_BIT), "CharToExactNumCvt.cpp",
             "in_target.GetMetadata()->IsExactNumericType()"},
            {"wide text into BIT as TINYINT", Make<CharToBitCvt<wchar_t*>>, Col(ZUZ_SQL_WCHAR),
             Col(ZUZ_SQL_UTINYINT), "CharToBitCvt.cpp",
             "ZUZ_SQL_BIT == in_target.GetMetadata()->GetZUZType()"},
            {"wide text into CharToCharCvt", Make<CharToCharCvt<unsigned char*>>,
             Col(ZUZ_SQL_WCHAR), Col(ZUZ_SQL_CHAR), "CharToCharCvt.h",
             "in_source.GetMetadata()->IsCharacterType()"},
            {"binary into WCharToWCharCvt", Make<WCharToWCharCvt<wchar_t*>>, Col(ZUZ_SQL_WCHAR),
             Col(ZUZ_SQL_BINARY), "WCharToWCharCvt.h",
             "in_target.GetMetadata()->IsAnyCharacterType()"},
            {"hexadecimal into text", Make<VarLenToBinCvt<char*>>, Col(ZUZ_SQL_CHAR),
             Col(ZUZ_SQL_CHAR), "VarLenToBinCvt.cpp", "in_target.GetMetadata()->IsBinaryType()"},
            {"binary as narrow hexadecimal", Make<BinaryCvt<wchar_t*>>, Col(ZUZ_SQL_BINARY),
             Col(ZUZ_SQL_CHAR), "BinaryCvt.cpp", "in_target.GetMetadata()->IsWideCharacterType()"},
            {"DATE image as TIME", Make<FixedToBinaryCvt<ZUZTime>>, Col(ZUZ_SQL_TYPE_DATE),
             Col(ZUZ_SQL_BINARY), "FixedToBinaryCvt.h",
             "(SQL_TIME == in_source.GetMetadata()->GetSqlType()) || "
             "(SQL_TYPE_TIME == in_source.GetMetadata()->GetSqlType())"},
            {"image into text", Make<FixedToBinaryCvt<int>>, Col(ZUZ_SQL_SINTEGER),
             Col(ZUZ_SQL_VARCHAR), "FixedToBinaryCvt.h", "in_target.GetMetadata()->IsBinaryType()"},
            {"text as GUID text", Make<GuidToCharCvt<char*>>, Col(ZUZ_SQL_CHAR), Col(ZUZ_SQL_CHAR),
             "GuidToCharCvt.cpp", "in_source.GetMetadata()->GetZUZType() == ZUZ_SQL_GUID"},
            {"GUID from narrow text as wide", Make<CharToGuidCvt<wchar_t*>>, Col(ZUZ_SQL_CHAR),
             Col(ZUZ_SQL_GUID), "CharToGuidCvt.cpp",
             "in_source.GetMetadata()->IsWideCharacterType()"},
            {"DATE into wide text as narrow", Make<DateCvt<char*>>, Col(ZUZ_SQL_TYPE_DATE),
             Col(ZUZ_SQL_WCHAR), "DateCvt.cpp", "in_target.GetMetadata()->IsCharacterType()"},
            {"TIMESTAMP into TimeCvt", Make<TimeCvt<ZUZTime>>, Col(ZUZ_SQL_TYPE_TIMESTAMP),
             Col(ZUZ_SQL_TYPE_TIME), "TimeCvt.cpp",
             "in_source.GetMetadata()->GetZUZType() == ZUZ_SQL_TYPE_TIME"},
            {"TIMESTAMP into binary text", Make<TimestampCvt<char*>>,
             Col(ZUZ_SQL_TYPE_TIMESTAMP), Col(ZUZ_SQL_BINARY), "TimestampCvt.cpp",
             "in_target.GetMetadata()->IsAnyCharacterType()"},
            {"text into TIME as DATE", Make<CharToDateCvt<char*>>, Col(ZUZ_SQL_CHAR),
             Col(ZUZ_SQL_TYPE_TIME), "CharToDateCvt.cpp",
             "ZUZ_SQL_TYPE_DATE == in_target.GetMetadata()->GetZUZType()"},
            {"narrow text into CharToTimestampCvt as wide", Make<CharToTimestampCvt<wchar_t*>>,
             Col(ZUZ_SQL_VARCHAR), Col(ZUZ_SQL_TYPE_TIMESTAMP), "CharToTimestampCvt.cpp",
             "in_source.GetMetadata()->IsWideCharacterType()"},
        };
        ExpectConvertAssertions(cases);
    }

    // A target over a caller's buffer cannot be resized: BIT into it throws from
    // SetLength, after the NULL flag was cleared and the length stored, before
    // a byte is written.
    TEST_F(SqlToSqlConverterContractTest, BitIntoAttachedTextThrows)
    {
        // m_convertedLength is what the converter has already stored when SetLength throws, in
        // bytes.
        struct Case
        {
            const char* m_name;
            MakeConverter m_make;
            Column m_target;
            vireo_uint32 m_convertedLength;
        };
        // A BIT becomes one digit or one byte. That is 1 byte in VARCHAR and VARBINARY but 4 in
        // UTF-32LE, so the wide row tells a byte count from a character count.
        const Case cases[] = {
            {"VARCHAR", Make<BitCvt<char*>>, Attached(Col(ZUZ_SQL_VARCHAR)), 1},
            {"WVARCHAR UTF-32LE", Make<BitCvt<wchar_t*>>,
             Attached(Encoded(Col(ZUZ_SQL_WVARCHAR), ENC_UTF32_LE)), 4},
            {"VARBINARY", Make<BitCvt<unsigned char*>>, Attached(Col(ZUZ_SQL_VARBINARY)), 1},
        };
        for (const Case& row : cases)
        {
            SCOPED_TRACE(row.m_name);
            std::unique_ptr<ISqlToSqlConverter> converter = row.m_make();
            std::unique_ptr<Holder> source = MakeHolder(Col(ZUZ_SQL_BIT));
            std::unique_ptr<Holder> target = MakeHolder(row.m_target);
            Load(*source->m_data, Of<unsigned char>(1));
            // Primed as NULL, so that the clearing of the flag before the throw can be seen: had
            // it stayed set, Describe would give "NULL" and not "unchanged".
            Prime(*target->m_data, true);
            EXPECT_THROW(converter->Convert(*source->m_data, *target->m_data),
                         InvalidOperationException);
            // The extra parentheses are needed: the preprocessor does not treat braces as
            // grouping, so the commas inside Outcome{...} would split it into several macro
            // arguments. The middle field is empty because the throw left no result to describe.
            EXPECT_EQ((Outcome{"unchanged", "", row.m_convertedLength}),
                      Describe(*target->m_data, nullptr));
        }
    }

    // BitCvt can be instantiated for tagSQL_NUMERIC_STRUCT, but its Convert throws instead of
    // converting. The source is not loaded with a value here, as the refusal does not depend on
    // one.
    TEST_F(SqlToSqlConverterContractTest, BitIntoNumericStructIsRefused)
    {
        BitCvt<tagSQL_NUMERIC_STRUCT> converter;
        std::unique_ptr<Holder> source = MakeHolder(Col(ZUZ_SQL_BIT));
        std::unique_ptr<Holder> target = MakeHolder(Col(ZUZ_SQL_NUMERIC));
        // A try block in place of EXPECT_THROW, because the key and the parameters of the
        // exception are examined as well as its type.
        try
        {
            converter.Convert(*source->m_data, *target->m_data);
            // FAIL returns from the test, so a conversion that goes through ends here and never
            // reaches the checks in the handler.
            FAIL() << "accepted";
        }
        catch (const InvalidOperationException& e)
        {
            EXPECT_EQ("InvalidOperation", e.GetMessageKeyOrText().GetAsUTF8());
            // Fatal, since the checks below index three parameters and would read past the end of
            // a shorter list.
            ASSERT_EQ(3u, e.GetMessageParams().size());
            EXPECT_EQ("Convert", e.GetMessageParams()[0].GetAsUTF8());
            EXPECT_EQ("TypedDataWrapper/Conversions/BitCvt", e.GetMessageParams()[1].GetAsUTF8());
            // Only required to be a positive number, which leaves the test independent of its
            // exact value. Text that is not a number makes stoi throw, and that fails the test
            // too.
            EXPECT_LT(0, std::stoi(e.GetMessageParams()[2].GetAsUTF8()));
        }
    }
}
