// What the default C-to-SQL builders copy out of the two metadata objects,
// read back from the functor of the converter that the table's builder made.

#include <sql.h>
#include <sqlext.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "MetadataTestHelpers.h"
#include "Support/IConversionFlagsSource.h"
#include "Support/IntervalParserFacade.h"
#include "Support/Platform.h"
#include "Support/SqlCData.h"
#include "Support/SqlCDataTypeUtilities.h"
#include "Support/SqlCTypeMetadataFactory.h"
#include "Support/SqlConverterFactory.h"
#include "Support/SqlDataFactory.h"
#include "Support/TypeConversionInfo.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CApproxNumToSqlFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CBinaryToSqlFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CBitToSqlFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CCharToDateTimeSqlFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CCharToSqlFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CDateTimeToSqlFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CGuidToSqlFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CIntervalToSqlFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CToSqlNumberFunctors.h"
#include "Support/TypedDataWrapper/Conversions/QixCToSqlConverter.h"

using namespace Vireo::Support;

namespace CToSqlDefaultBuilderTests
{
    // Distinct values on every side, so that a swapped field shows.
    const vireo_int16 SOURCE_PRECISION = 11;
    // The source values 11, 3 and 9 and the target values 17, 8, 5 and 7 share no number, and the
    // two encodings differ as well, so a builder that reads the wrong side or the wrong property
    // stores a value that the expected one cannot match. Keep them distinct when adding more.
    const vireo_int16 SOURCE_SCALE = 3;
    const vireo_int32 SOURCE_LEADING = 9;
    const EncodingType SOURCE_ENCODING = ENC_UTF32_BE;
    const vireo_int16 TARGET_PRECISION = 17;
    const vireo_int16 TARGET_FRACTION = 8; // the precision of times and intervals
    const vireo_int16 TARGET_SCALE = 5;
    const vireo_int32 TARGET_LEADING = 7;
    const EncodingType TARGET_ENCODING = ENC_UTF16_LE;
    // The cast comes before the shift because shifting a 32-bit one by 32 is undefined. A column
    // length of FOUR_GIB + 5 becomes 5 if it is cut to 32 bits, which is how the tests notice a
    // builder that narrows the length before comparing it.
    const vireo_uint64 FOUR_GIB = static_cast<vireo_uint64>(1) << 32;

    // The usable length of a source described by its fixed capacity.
    struct Usable
    {
        // In bytes, handed unchanged to SetFixedCapacity. It may be negative: one case passes -1.
        // As the struct does not convert from a plain integer, a call has to write Usable{30}, and
        // a bare 30 does not compile.
        vireo_int32 m_length;
    };

    // Answers every flag and counts the questions.
    class CountingFlags : public IConversionFlagsSource
    {
    public:
        bool ShouldNumericToStringKeepLeadingZero() override { return Ask(); }
        bool ShouldNumericToStringTruncateZero() override { return Ask(); }
        bool IsPaddingIntervalLeadingField() override { return Ask(); }
        bool IsKeepTimestampZeroFraction() override { return Ask(); }
        bool IsKeepTimeZeroFraction() override { return Ask(); }

        // Public so that a test can read the count and set it back to zero between builders.
        int m_questions = 0;

    private:
        // The count is shared by the five flags, so it tells that something was asked but not
        // which flag.
        bool Ask()
        {
            ++m_questions;
            return true;
        }
    };

    // Supplies metadata for both sides and takes the converter out of the real builder table.
    // Everything made along the way is stored in the fixture's vectors, so the references returned
    // by the helpers stay valid until the fixture is destroyed.
    class CToSqlDefaultBuilderTest : public TypedDataTestHelpers::MetadataFactoryTest
    {
    protected:
        // Members are initialised in the order of their declaration, not of this list. m_cFactory
        // and m_info take addresses of other members, and these stand before them in the class.
        CToSqlDefaultBuilderTest() :
            m_cFactory(&m_cUtilities), m_info(&m_cUtilities, &m_utilities, &m_converters)
        {
            // The type information already holds the address of the converter factory and the
            // factory now gets the type information, so the second link has to wait until both
            // objects exist.
            m_converters.AssociateTypeConversionInfo(m_info);
        }

        // The C side with the test's distinct values.
        SqlCTypeMetadata& CMetadata(vireo_int16 in_cType, Usable in_usable = Usable{16},
                                    EncodingType in_encoding = SOURCE_ENCODING)
        {
            // The metadata returned below belongs to this SqlCData, which the vector owns through
            // a pointer. Later calls may make the vector grow without moving the object, so
            // earlier references survive. The newest source is the last element, and the parser
            // test relies on that.
            m_sources.emplace_back(new SqlCData(m_cFactory, in_cType));
            SqlCTypeMetadata& metadata = *m_sources.back()->GetMetadata();
            // These setters run for every C type, whether or not the type has a use for the
            // property. That lets a test tell which properties a builder reads, even for an
            // INTERVAL YEAR with a seconds precision of 11.
            metadata.SetPrecision(SOURCE_PRECISION);
            metadata.SetScale(SOURCE_SCALE);
            metadata.SetIntervalPrecision(SOURCE_LEADING);
            metadata.SetEncoding(in_encoding);
            metadata.SetFixedCapacity(in_usable.m_length);
            return metadata;
        }

        // The SQL side with the test's distinct values.
        SqlTypeMetadata& SqlMetadata(vireo_int16 in_sqlType, vireo_uint64 in_length = 0,
                                     EncodingType in_encoding = TARGET_ENCODING)
        {
            // Owned by the fixture in the same way as the sources. The newest column is the last
            // element, which the parser test and NumericText use to make the target data.
            m_targets.push_back(Create(in_sqlType));
            SqlTypeMetadata& metadata = *m_targets.back();
            metadata.SetLength(in_length);
            metadata.SetEncoding(in_encoding);
            // For times, timestamps and intervals the precision counts fraction digits, so they
            // get 8, and the other types get 17. The interval test is a range check over the
            // consecutive ODBC codes from YEAR to MINUTE TO SECOND. SQL_TYPE_DATE is outside both
            // and gets 17.
            const bool hasFraction = (SQL_TYPE_TIME == in_sqlType) || (SQL_TYPE_TIMESTAMP == in_sqlType) ||
                                     ((SQL_INTERVAL_YEAR <= in_sqlType) && (in_sqlType <= SQL_INTERVAL_MINUTE_TO_SECOND));
            metadata.SetPrecision(hasFraction ? TARGET_FRACTION : TARGET_PRECISION);
            metadata.SetScale(TARGET_SCALE);
            metadata.SetIntervalPrecision(TARGET_LEADING);
            return metadata;
        }

        // The functor of the converter that the table's builder of (C, S)
        // made; the converter is kept until the test ends.
        template <ZUZType C, ZUZType S>
        CToSqlFunctor<C, S>& Built(const SqlCTypeMetadata& in_c, const SqlTypeMetadata& in_sql)
        {
            // The table is looked up by the template arguments alone. The metadata's own types
            // play no part in choosing the builder, so a test may pass metadata of another type on
            // purpose.
            const CToSqlConverterBuilder builder = m_converters.GetCToSqlBuilder(C, S);
            // A fatal ASSERT needs a function returning void, and this one must return a
            // reference. So the failure is recorded with the pair's numbers and the exception then
            // ends the test before the null builder is called.
            if (nullptr == builder)
            {
                ADD_FAILURE() << "no builder for " << C << ", " << S;
                throw std::logic_error("no builder");
            }
            // No flags source is passed here, so builders of formatted text fall back on the
            // column's own source, if it has one. Relinquish hands the converter over to the
            // vector, which deletes it with the fixture.
            m_converters_made.emplace_back(builder(in_c, in_sql, nullptr).Relinquish());
            // The table stores converters behind a common interface. The cast checks that the
            // entry for this pair really makes the converter of this pair: an entry registered
            // under the wrong key gives null here instead of a functor with misleading fields.
            auto* converter =
                dynamic_cast<QixCToSqlConverter<CToSqlFunctor<C, S>>*>(m_converters_made.back().get());
            if (nullptr == converter)
            {
                ADD_FAILURE() << "the builder of " << C << ", " << S << " made another pair";
                throw std::logic_error("wrong converter");
            }
            // The functor lives inside the converter, so this reference is good for as long as
            // m_converters_made keeps that converter.
            return converter->GetFunctor();
        }

        // Declaration order matters in both directions. The utilities and factories come first
        // because later members take their addresses, and the converters come last so that they
        // are destroyed before the metadata they were built from.
        SqlCDataTypeUtilities m_cUtilities;
        SqlCTypeMetadataFactory m_cFactory;
        SqlConverterFactory m_converters;
        TypeConversionInfo m_info;
        std::vector<std::unique_ptr<SqlCData>> m_sources;
        std::vector<std::unique_ptr<SqlTypeMetadata>> m_targets;
        std::vector<std::unique_ptr<ICToSqlConverter>> m_converters_made;
    };

    // Joins the values with single spaces, so {3, 11} gives "3 11" and a swapped pair gives "11
    // 3". Comparing one string shows all fields of a case in a single failure. The braces reject
    // narrowing, so a field whose type may not fit into long long has to be cast by the caller.
    std::string Fields(std::initializer_list<long long> in_values)
    {
        std::string text;
        for (long long value : in_values)
        {
            // The separator is empty only for the first value, because a number's text is never
            // empty.
            text += (text.empty() ? "" : " ") + std::to_string(value);
        }
        return text;
    }

    // The first size of the value, before any value is converted: the target
    // length each builder works out from the column and the buffer.
    TEST_F(CToSqlDefaultBuilderTest, FirstSizesFollowTheColumnTheBufferAndTheSourcesLongestText)
    {
        // The size is a function rather than a value, so the builder runs inside the loop, under
        // the trace that names the case, and not while the table is being filled.
        struct Case
        {
            const char* m_name;
            std::function<long long()> m_size;
            long long m_expected;
        };
        // The result is the smaller of the column's limit and the source's bytes. Length 0 means
        // no limit, so 0 and 100 give 100, while 16 and 100 give 16. A source length of -1 must
        // not win as the smaller number, so 16 is expected. With a column of 2^32 + 5 the 100
        // bytes fit, and a length cut to 32 bits would give 5.
        const auto binaryInto = [this](vireo_uint64 in_length, vireo_int32 in_usable) {
            // The two metadata helpers may run in either order, as C++ does not fix the order of
            // arguments. They append to different vectors, so the result is the same.
            return static_cast<long long>(Built<ZUZ_C_BINARY, ZUZ_SQL_VARBINARY>(
                                              CMetadata(SQL_C_BINARY, Usable{in_usable}),
                                              SqlMetadata(SQL_VARBINARY, in_length))
                                              .m_targetLength);
        };
        // The column takes 100 characters, more than the longest text of a double, so the text
        // decides: 24 code units, the length of -1.7976931348623157E+308. In bytes that is 24 for
        // UTF-8, 48 for UTF-16 and 96 for UTF-32. An encoding outside the known ones counts as one
        // byte per unit and also gives 24.
        const auto doubleInto = [this](EncodingType in_encoding) {
            return static_cast<long long>(Built<ZUZ_C_DOUBLE, ZUZ_SQL_WVARCHAR>(
                                              CMetadata(SQL_C_DOUBLE),
                                              SqlMetadata(SQL_WVARCHAR, 100, in_encoding))
                                              .m_targetLength);
        };
        // Dates need 11 characters, a sign and yyyy-mm-dd, and times need the 8 of hh:mm:ss,
        // unless the column is shorter. For bytes into UTF-16 WCHAR(10) the limit is 10 * 2 = 20
        // bytes, so 30 becomes 20 and 7 stays 7. Hexadecimal text needs two digits per byte: 10
        // bytes of UTF-16 are 5 digits and give 2 whole bytes, and 17 bytes of UTF-32 are 4 whole
        // units and also give 2. Leftover digits and bytes are dropped.
        const Case cases[] = {
            {"date into CHAR(5)",
             [&] { return Built<ZUZ_C_TYPE_DATE, ZUZ_SQL_CHAR>(CMetadata(SQL_C_TYPE_DATE), SqlMetadata(SQL_CHAR, 5)).m_targetLength; },
             5},
            {"date into CHAR(40): a year's sign included",
             [&] { return Built<ZUZ_C_TYPE_DATE, ZUZ_SQL_CHAR>(CMetadata(SQL_C_TYPE_DATE), SqlMetadata(SQL_CHAR, 40)).m_targetLength; },
             11},
            {"date into a column of 2^32 + 5",
             [&] { return Built<ZUZ_C_TYPE_DATE, ZUZ_SQL_CHAR>(CMetadata(SQL_C_TYPE_DATE), SqlMetadata(SQL_CHAR, FOUR_GIB + 5)).m_targetLength; },
             11},
            {"time into VARCHAR(8)",
             [&] { return Built<ZUZ_C_TYPE_TIME, ZUZ_SQL_VARCHAR>(CMetadata(SQL_C_TYPE_TIME), SqlMetadata(SQL_VARCHAR, 8)).m_targetLength; },
             8},
            {"time into VARCHAR(0): no maximum",
             [&] { return Built<ZUZ_C_TYPE_TIME, ZUZ_SQL_VARCHAR>(CMetadata(SQL_C_TYPE_TIME), SqlMetadata(SQL_VARCHAR, 0)).m_targetLength; },
             8},
            {"double into UTF-16 WVARCHAR(100)", [&] { return doubleInto(ENC_UTF16_LE); }, 48},
            {"double into UTF-32 WVARCHAR(100)", [&] { return doubleInto(ENC_UTF32_BE); }, 96},
            {"double into UTF-8 WVARCHAR(100)", [&] { return doubleInto(ENC_UTF8); }, 24},
            {"double into a column of no encoding", [&] { return doubleInto(static_cast<EncodingType>(-1)); }, 24},
            {"GUID into LONGVARCHAR(1000)",
             [&] { return Built<ZUZ_C_GUID, ZUZ_SQL_LONGVARCHAR>(CMetadata(SQL_C_GUID), SqlMetadata(SQL_LONGVARCHAR, 1000)).m_targetLength; },
             36},
            {"bytes, no column limit", [&] { return binaryInto(0, 100); }, 100},
            {"bytes over the column", [&] { return binaryInto(16, 100); }, 16},
            {"bytes within the column", [&] { return binaryInto(16, 8); }, 8},
            {"bytes of a negative length: the column wins", [&] { return binaryInto(16, -1); }, 16},
            {"bytes into a column of 2^32 + 5", [&] { return binaryInto(FOUR_GIB + 5, 100); }, 100},
            {"bytes over UTF-16 WCHAR(10)",
             [&] { return Built<ZUZ_C_BINARY, ZUZ_SQL_WCHAR>(CMetadata(SQL_C_BINARY, Usable{30}), SqlMetadata(SQL_WCHAR, 10, ENC_UTF16_LE)).m_targetLength; },
             20},
            {"bytes within UTF-16 WCHAR(10)",
             [&] { return Built<ZUZ_C_BINARY, ZUZ_SQL_WCHAR>(CMetadata(SQL_C_BINARY, Usable{7}), SqlMetadata(SQL_WCHAR, 10, ENC_UTF16_LE)).m_targetLength; },
             7},
            {"UTF-16 hexadecimal text into BINARY",
             [&] { return Built<ZUZ_C_CHAR, ZUZ_SQL_BINARY>(CMetadata(SQL_C_CHAR, Usable{10}, ENC_UTF16_LE), SqlMetadata(SQL_BINARY, 0)).m_targetLength; },
             2},
            {"UTF-16 hexadecimal text into BINARY(1)",
             [&] { return Built<ZUZ_C_CHAR, ZUZ_SQL_BINARY>(CMetadata(SQL_C_CHAR, Usable{10}, ENC_UTF16_LE), SqlMetadata(SQL_BINARY, 1)).m_targetLength; },
             1},
            {"UTF-32 hexadecimal wide text into BINARY",
             [&] { return Built<ZUZ_C_WCHAR, ZUZ_SQL_BINARY>(CMetadata(SQL_C_WCHAR, Usable{17}, ENC_UTF32_LE), SqlMetadata(SQL_BINARY, 0)).m_targetLength; },
             2},
        };
        for (const Case& c : cases)
        {
            // The trace also covers failures reported inside Built, which know only the numbers of
            // the pair.
            SCOPED_TRACE(c.m_name);
            EXPECT_EQ(c.m_expected, c.m_size());
        }
    }

    // Each case builds one converter and reads the functor's fields as text in a stated order. The
    // distinct constants do the checking: two constructor arguments of the same type can be
    // swapped without a compile error, but not without changing the string.
    TEST_F(CToSqlDefaultBuilderTest, EachFamilyStoresItsFieldsInOrder)
    {
        struct Case
        {
            const char* m_name;
            std::function<std::string()> m_fields;
            std::string m_expected;
        };
        // Widened once here, so that the encodings can stand beside the integers in the expected
        // lists.
        const long long S_ENC = SOURCE_ENCODING;
        const long long T_ENC = TARGET_ENCODING;
        const Case cases[] = {
            // Source scale, then source precision.
            {"C NUMERIC into BIT",
             [&] { auto& f = Built<ZUZ_C_NUMERIC, ZUZ_SQL_BIT>(CMetadata(SQL_C_NUMERIC), SqlMetadata(SQL_BIT));
                   return Fields({f.m_scale, f.m_precision}); },
             Fields({SOURCE_SCALE, SOURCE_PRECISION})},
            {"C SLONG into DOUBLE",
             [&] { auto& f = Built<ZUZ_C_SLONG, ZUZ_SQL_DOUBLE>(CMetadata(SQL_C_SLONG), SqlMetadata(SQL_DOUBLE));
                   return Fields({f.m_scale, f.m_precision}); },
             Fields({SOURCE_SCALE, SOURCE_PRECISION})},
            // Target whole digits: precision less scale.
            {"C SSHORT into NUMERIC",
             [&] { auto& f = Built<ZUZ_C_SSHORT, ZUZ_SQL_NUMERIC>(CMetadata(SQL_C_SSHORT), SqlMetadata(SQL_NUMERIC));
                   // The column has 17 digits, 5 of them after the point, which leaves 12 whole
                   // digits. A builder that stored the precision itself would give 17.
                   return Fields({f.m_wholeDigits}); },
             Fields({TARGET_PRECISION - TARGET_SCALE})},
            // Target precision and scale, behind the source encoding of wide text.
            {"C CHAR into NUMERIC",
             [&] { auto& f = Built<ZUZ_C_CHAR, ZUZ_SQL_NUMERIC>(CMetadata(SQL_C_CHAR), SqlMetadata(SQL_NUMERIC));
                   // The precision is brought back to the signed 16-bit type of the metadata
                   // before it is compared, so both sides of the comparison go through the same
                   // type.
                   return Fields({static_cast<vireo_int16>(f.m_precision), f.m_scale}); },
             Fields({TARGET_PRECISION, TARGET_SCALE})},
            {"C WCHAR into DECIMAL",
             [&] { auto& f = Built<ZUZ_C_WCHAR, ZUZ_SQL_DECIMAL>(CMetadata(SQL_C_WCHAR), SqlMetadata(SQL_DECIMAL));
                   return Fields({f.m_encoding, static_cast<vireo_int16>(f.m_precision), f.m_scale}); },
             Fields({S_ENC, TARGET_PRECISION, TARGET_SCALE})},
            {"C CHAR into TYPE_TIMESTAMP",
             [&] { auto& f = Built<ZUZ_C_CHAR, ZUZ_SQL_TYPE_TIMESTAMP>(CMetadata(SQL_C_CHAR), SqlMetadata(SQL_TYPE_TIMESTAMP));
                   // The expected 8 shows that the fraction digits come from the column. The
                   // source's precision is 11 and must not appear here.
                   return Fields({f.m_precision}); },
             Fields({TARGET_FRACTION})},
            // Source encoding; target encoding.
            {"C WCHAR into SINTEGER",
             [&] { auto& f = Built<ZUZ_C_WCHAR, ZUZ_SQL_SINTEGER>(CMetadata(SQL_C_WCHAR), SqlMetadata(SQL_INTEGER));
                   return Fields({f.m_encoding}); },
             Fields({S_ENC})},
            {"C BIT into WCHAR",
             [&] { auto& f = Built<ZUZ_C_BIT, ZUZ_SQL_WCHAR>(CMetadata(SQL_C_BIT), SqlMetadata(SQL_WCHAR, 10));
                   return Fields({f.m_encoding}); },
             Fields({T_ENC})},
            // The application's scale and the column's precision and scale
            // (the application's precision decides nothing about a value).
            {"C NUMERIC into NUMERIC",
             [&] { auto& f = Built<ZUZ_C_NUMERIC, ZUZ_SQL_NUMERIC>(CMetadata(SQL_C_NUMERIC), SqlMetadata(SQL_NUMERIC));
                   // Two scales are needed because the value arrives with 3 digits after the point
                   // and the column keeps 5. Mixing them up would give "5 17 3" in place of "3 17
                   // 5".
                   return Fields({f.m_cScale, f.m_sqlPrecision, f.m_sqlScale}); },
             Fields({SOURCE_SCALE, TARGET_PRECISION, TARGET_SCALE})},
            // Source scale and precision, target leading precision.
            {"C NUMERIC into INTERVAL DAY",
             [&] { auto& f = Built<ZUZ_C_NUMERIC, ZUZ_SQL_INTERVAL_DAY>(CMetadata(SQL_C_NUMERIC), SqlMetadata(SQL_INTERVAL_DAY));
                   return Fields({f.m_scale, f.m_precision, f.m_leadingPrecision}); },
             Fields({SOURCE_SCALE, SOURCE_PRECISION, TARGET_LEADING})},
            {"C USHORT into INTERVAL YEAR",
             [&] { auto& f = Built<ZUZ_C_USHORT, ZUZ_SQL_INTERVAL_YEAR>(CMetadata(SQL_C_USHORT), SqlMetadata(SQL_INTERVAL_YEAR));
                   return Fields({f.m_scale, f.m_precision, f.m_leadingPrecision}); },
             Fields({SOURCE_SCALE, SOURCE_PRECISION, TARGET_LEADING})},
            // Seconds: the column's scale and leading precision, and for C
            // NUMERIC also its own scale and precision and the fraction digits.
            {"C SLONG into INTERVAL SECOND",
             [&] { auto& f = Built<ZUZ_C_SLONG, ZUZ_SQL_INTERVAL_SECOND>(CMetadata(SQL_C_SLONG), SqlMetadata(SQL_INTERVAL_SECOND));
                   // Here m_scale holds the column's scale, 5. In the C NUMERIC functor of the
                   // next case a field of the same name holds the application's scale, 3. The name
                   // alone does not tell which side a value came from.
                   return Fields({f.m_scale, f.m_leadingPrecision}); },
             Fields({TARGET_SCALE, TARGET_LEADING})},
            {"C NUMERIC into INTERVAL SECOND",
             [&] { auto& f = Built<ZUZ_C_NUMERIC, ZUZ_SQL_INTERVAL_SECOND>(CMetadata(SQL_C_NUMERIC), SqlMetadata(SQL_INTERVAL_SECOND));
                   // Takes from both sides: scale 3 and precision 11 from the application, then
                   // leading precision 7 and 8 fraction digits from the column. The column's own
                   // scale, 5, does not appear.
                   return Fields({f.m_scale, f.m_precision, f.m_leadingPrecision, static_cast<vireo_int16>(f.m_fractionPrecision)}); },
             Fields({SOURCE_SCALE, SOURCE_PRECISION, TARGET_LEADING, TARGET_FRACTION})},
            {"C DOUBLE into INTERVAL MINUTE",
             [&] { auto& f = Built<ZUZ_C_DOUBLE, ZUZ_SQL_INTERVAL_MINUTE>(CMetadata(SQL_C_DOUBLE), SqlMetadata(SQL_INTERVAL_MINUTE));
                   // The leading precision is listed first here, unlike in most interval cases,
                   // and m_precision is the column's 8, not the source's 11.
                   return Fields({f.m_leadingPrecision, f.m_precision}); },
             Fields({TARGET_LEADING, TARGET_FRACTION})},
            // Fraction digits of the column.
            {"C TIMESTAMP into TYPE_TIME",
             [&] { auto& f = Built<ZUZ_C_TYPE_TIMESTAMP, ZUZ_SQL_TYPE_TIME>(CMetadata(SQL_C_TYPE_TIMESTAMP), SqlMetadata(SQL_TYPE_TIME));
                   return Fields({f.m_precision}); },
             Fields({TARGET_FRACTION})},
            {"C TIMESTAMP into TYPE_TIMESTAMP",
             [&] { auto& f = Built<ZUZ_C_TYPE_TIMESTAMP, ZUZ_SQL_TYPE_TIMESTAMP>(CMetadata(SQL_C_TYPE_TIMESTAMP), SqlMetadata(SQL_TYPE_TIMESTAMP));
                   return Fields({f.m_precision}); },
             Fields({TARGET_FRACTION})},
            // Encoding, then the capped length in bytes.
            {"C FLOAT into WCHAR(100)",
             [&] { auto& f = Built<ZUZ_C_FLOAT, ZUZ_SQL_WCHAR>(CMetadata(SQL_C_FLOAT), SqlMetadata(SQL_WCHAR, 100));
                   // The column's 100 characters are 200 bytes in UTF-16, so the source sets the
                   // length: 16 code units of 2 bytes make 32.
                   return Fields({f.m_encoding, f.m_targetLength}); },
             Fields({T_ENC, 32})},
            // Capacity in bytes, then the first length.
            {"C BINARY into UTF-16 WVARCHAR(10)",
             [&] { auto& f = Built<ZUZ_C_BINARY, ZUZ_SQL_WVARCHAR>(CMetadata(SQL_C_BINARY, Usable{30}), SqlMetadata(SQL_WVARCHAR, 10));
                   // The limit is 10 characters of 2 bytes, 20 bytes. The source offers 30, so the
                   // first length is cut to the same 20.
                   return Fields({static_cast<long long>(f.m_maxTargetSize), f.m_targetLength}); },
             Fields({20, 20})},
            {"C BINARY into BINARY(16)",
             [&] { auto& f = Built<ZUZ_C_BINARY, ZUZ_SQL_BINARY>(CMetadata(SQL_C_BINARY, Usable{30}), SqlMetadata(SQL_BINARY, 16));
                   return Fields({static_cast<long long>(f.m_maxTargetSize), f.m_targetLength}); },
             Fields({16, 16})},
            // Capacity, first length, and the text's code units.
            {"C CHAR into VARBINARY(16)",
             [&] { auto& f = Built<ZUZ_C_CHAR, ZUZ_SQL_VARBINARY>(CMetadata(SQL_C_CHAR, Usable{10}, ENC_UTF16_BE), SqlMetadata(SQL_VARBINARY, 16));
                   // 10 bytes of UTF-16 are 5 hexadecimal digits, enough for 2 bytes, well under
                   // the limit of 16. The last value is the width of a code unit, so this case
                   // checks 2 bytes per unit rather than the exact encoding.
                   return Fields({static_cast<long long>(f.m_maxTargetSize), f.m_targetLength, CToSqlCodeUnitWidth(f.m_sourceEncoding)}); },
             Fields({16, 2, 2})},
            {"C WCHAR into LONGVARBINARY(16)",
             [&] { auto& f = Built<ZUZ_C_WCHAR, ZUZ_SQL_LONGVARBINARY>(CMetadata(SQL_C_WCHAR, Usable{17}), SqlMetadata(SQL_LONGVARBINARY, 16));
                   // 17 bytes hold 4 whole UTF-32 units, which are 2 bytes of data. The odd byte
                   // does not count. For wide text the exact source encoding is compared.
                   return Fields({static_cast<long long>(f.m_maxTargetSize), f.m_targetLength, f.m_sourceEncoding}); },
             Fields({16, 2, S_ENC})},
            // Interval sources: integer digits of the column; the SECOND
            // source's own precision with the column's; both sides of an
            // interval pair.
            {"C INTERVAL DAY into NUMERIC",
             [&] { auto& f = Built<ZUZ_C_INTERVAL_DAY, ZUZ_SQL_NUMERIC>(CMetadata(SQL_C_INTERVAL_DAY), SqlMetadata(SQL_NUMERIC));
                   return Fields({f.m_maxIntegralDigits}); },
             Fields({TARGET_PRECISION - TARGET_SCALE})},
            {"C INTERVAL SECOND into DECIMAL",
             [&] { auto& f = Built<ZUZ_C_INTERVAL_SECOND, ZUZ_SQL_DECIMAL>(CMetadata(SQL_C_INTERVAL_SECOND), SqlMetadata(SQL_DECIMAL));
                   // A SECOND source has fraction digits of its own, so the source's 11 is kept
                   // beside the column's 17 and 5. The DAY source above needs only the column's 12
                   // whole digits.
                   return Fields({f.m_sourcePrecision, f.m_targetPrecision, f.m_targetScale}); },
             Fields({SOURCE_PRECISION, TARGET_PRECISION, TARGET_SCALE})},
            {"C INTERVAL HOUR TO SECOND into DAY TO SECOND",
             [&] { auto& f = Built<ZUZ_C_INTERVAL_HOUR_TO_SECOND, ZUZ_SQL_INTERVAL_DAY_TO_SECOND>(CMetadata(SQL_C_INTERVAL_HOUR_TO_SECOND), SqlMetadata(SQL_INTERVAL_DAY_TO_SECOND));
                   // Four numbers of similar meaning, 11, 9, 8 and 7. Each differs from the
                   // others, so swapping the sides or swapping precision with leading precision is
                   // caught.
                   return Fields({f.m_sourcePrecision, f.m_sourceLeadingPrecision, f.m_targetPrecision, f.m_targetLeadingPrecision}); },
             Fields({SOURCE_PRECISION, SOURCE_LEADING, TARGET_FRACTION, TARGET_LEADING})},
            {"C INTERVAL YEAR into YEAR TO MONTH",
             [&] { auto& f = Built<ZUZ_C_INTERVAL_YEAR, ZUZ_SQL_INTERVAL_YEAR_TO_MONTH>(CMetadata(SQL_C_INTERVAL_YEAR), SqlMetadata(SQL_INTERVAL_YEAR_TO_MONTH));
                   // Years and months have no seconds, yet both precisions are still copied. The
                   // functor for this pair has the same four fields as the one above.
                   return Fields({f.m_sourcePrecision, f.m_sourceLeadingPrecision, f.m_targetPrecision, f.m_targetLeadingPrecision}); },
             Fields({SOURCE_PRECISION, SOURCE_LEADING, TARGET_FRACTION, TARGET_LEADING})},
            // Interval text: the application's encoding of wide text, the
            // column's precisions.
            {"C CHAR into INTERVAL DAY TO SECOND",
             [&] { auto& f = Built<ZUZ_C_CHAR, ZUZ_SQL_INTERVAL_DAY_TO_SECOND>(CMetadata(SQL_C_CHAR), SqlMetadata(SQL_INTERVAL_DAY_TO_SECOND));
                   return Fields({f.m_targetPrecision, f.m_targetLeadingPrecision}); },
             Fields({TARGET_FRACTION, TARGET_LEADING})},
            {"C WCHAR into INTERVAL YEAR",
             [&] { auto& f = Built<ZUZ_C_WCHAR, ZUZ_SQL_INTERVAL_YEAR>(CMetadata(SQL_C_WCHAR), SqlMetadata(SQL_INTERVAL_YEAR));
                   return Fields({f.m_sourceEncoding, f.m_targetPrecision, f.m_targetLeadingPrecision}); },
             Fields({S_ENC, TARGET_FRACTION, TARGET_LEADING})},
            // Scale, precision and no rounding: digits are cut.
            {"C DOUBLE into NUMERIC",
             [&] { auto& f = Built<ZUZ_C_DOUBLE, ZUZ_SQL_NUMERIC>(CMetadata(SQL_C_DOUBLE), SqlMetadata(SQL_NUMERIC));
                   // The third value is a flag read as a number: 0 means that surplus digits are
                   // cut instead of rounded.
                   return Fields({f.m_scale, f.m_precision, f.m_isRounding}); },
             Fields({TARGET_SCALE, TARGET_PRECISION, 0})},
            {"C FLOAT into DECIMAL",
             [&] { auto& f = Built<ZUZ_C_FLOAT, ZUZ_SQL_DECIMAL>(CMetadata(SQL_C_FLOAT), SqlMetadata(SQL_DECIMAL));
                   return Fields({f.m_scale, f.m_precision, f.m_isRounding}); },
             Fields({TARGET_SCALE, TARGET_PRECISION, 0})},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            EXPECT_EQ(c.m_expected, c.m_fields());
        }

        // Out-of-range values are copied as they come. A time column refuses
        // a negative precision itself; the builder reads any metadata.
        SqlTypeMetadata& time = SqlMetadata(SQL_INTEGER);
        // Replaces the 17 that SqlMetadata has just set. INTEGER metadata is used because it
        // accepts the value.
        time.SetPrecision(-1);
        // The pair comes from the template arguments, so the TYPE_TIME builder runs on INTEGER
        // metadata. Reading back -1 shows that the builder neither clamps nor checks the
        // precision.
        EXPECT_EQ(-1, (Built<ZUZ_C_TYPE_TIMESTAMP, ZUZ_SQL_TYPE_TIME>(CMetadata(SQL_C_TYPE_TIMESTAMP), time)
                           .m_precision));
    }

    // The pairs whose builders read the text-formatting flags: numbers,
    // timestamps and intervals written as text.
    bool ReadsFlags(int in_cType, int in_sqlType)
    {
        // Both tests are range checks over ZUZType and depend on the order of its enumerators. A
        // new enumerator placed inside a range is taken in without notice.
        const bool isText = (ZUZ_SQL_CHAR <= in_sqlType) && (in_sqlType <= ZUZ_SQL_WLONGVARCHAR);
        const bool isFormatted = ((ZUZ_C_NUMERIC <= in_cType) && (in_cType <= ZUZ_C_LONG)) ||
                                 ((ZUZ_C_TYPE_TIMESTAMP <= in_cType) && (in_cType <= ZUZ_C_INTERVAL_YEAR_TO_MONTH));
        // A pair answered with true is skipped by the test below, so a range that is too wide
        // hides builders from it. A range that is too narrow makes the test fail, because the
        // builder's questions are counted.
        return isText && isFormatted;
    }

    // Every other builder gives the same converter whether a flags source is
    // given or not: it asks neither the one given nor the metadata's own.
    TEST_F(CToSqlDefaultBuilderTest, OnlyTheBuildersOfFormattedTextAskForFlags)
    {
        CountingFlags flags;
        // The same object serves as the column side's source here and as the argument of the
        // builder below, so one counter covers both ways of asking. It is attached before the
        // first column is made.
        m_factory.AssociateConversionFlagsSource(flags);
        int built = 0;
        // Walks the whole square of types, including pairs that make no sense as C into SQL. These
        // have no builder and are passed over.
        for (int c = 0; c < ZUZ_TYPE_COUNT; ++c)
        {
            for (int s = 0; s < ZUZ_TYPE_COUNT; ++s)
            {
                const CToSqlConverterBuilder builder =
                    m_converters.GetCToSqlBuilder(static_cast<ZUZType>(c), static_cast<ZUZType>(s));
                if ((nullptr == builder) || ReadsFlags(c, s))
                {
                    continue;
                }
                // Prints the enumerators as numbers, so a failure has to be looked up in ZUZType.
                SCOPED_TRACE(std::to_string(c) + " into " + std::to_string(s));
                // Any metadata serves: a builder copies what it reads.
                const SqlCTypeMetadata& cMetadata = CMetadata(SQL_C_CHAR);
                const SqlTypeMetadata& sqlMetadata = SqlMetadata(SQL_VARCHAR, 10);
                // The converter is freed at the end of each round, while the metadata made for it
                // stays in the fixture until the test ends.
                AutoPtr<ICToSqlConverter> converter = builder(cMetadata, sqlMetadata, &flags);
                EXPECT_NE(nullptr, converter.Get());
                EXPECT_EQ(0, flags.m_questions);
                // Starts the next pair from zero, so that one builder that asks does not make all
                // later pairs fail too.
                flags.m_questions = 0;
                ++built;
            }
        }
        // Guards against an empty pass: if the table had no builders, or ReadsFlags matched all of
        // them, the loops would check nothing and still succeed.
        EXPECT_LT(0, built);
    }

    // A text-to-interval converter makes its parser at the first literal and
    // keeps it; one that never parses never makes one (the sanitizer build
    // checks that the one made is freed).
    TEST_F(CToSqlDefaultBuilderTest, TheIntervalParserIsMadeOnceAtTheFirstLiteral)
    {
        // A reference to the functor inside the stored converter. The same converter does the
        // parsing below, so this name lets the test watch its parser from outside.
        auto& unused = Built<ZUZ_C_CHAR, ZUZ_SQL_INTERVAL_HOUR>(CMetadata(SQL_C_CHAR, Usable{64}, ENC_UTF8),
                                                               SqlMetadata(SQL_INTERVAL_HOUR));
        EXPECT_FALSE(unused.m_parser.HasParser());

        // The last elements of the three vectors belong to the Built call above. Another call to
        // CMetadata, SqlMetadata or Built in between would make them point at something else.
        SqlCData& source = *m_sources.back();
        SqlDataFactory dataFactory;
        AutoPtr<SqlData> target = dataFactory.CreateNewSqlData(*m_targets.back());
        ICToSqlConverter& converter = *m_converters_made.back();
        const IntervalParser* first = nullptr;
        // Each round makes a new string with its own buffer, so the source must be given the new
        // pointer and length each time. The string lives until the end of the round, past the
        // conversion that reads it.
        for (const std::string text : {"INTERVAL '7' HOUR", "INTERVAL '12' HOUR"})
        {
            source.SetBuffer(const_cast<char*>(text.data()));
            // The length in bytes, without the terminating zero.
            source.SetLength(static_cast<vireo_signed_native>(text.size()));
            // Convert returns a result object only when it has something to report. The test takes
            // ownership of it, and null stands for a clean conversion.
            std::unique_ptr<ConversionResult> result(converter.Convert(source, *target));
            EXPECT_EQ(nullptr, result.get()) << text;
            // Fatal, unlike the checks around it, because the lines below compare the parser and
            // would mean nothing without one.
            ASSERT_TRUE(unused.m_parser.HasParser());
            if (nullptr == first)
            {
                // Remembered in the first round only. The comparison below is trivially true then.
                // It counts in the second round, where a parser made anew for the second literal
                // would show as a different address.
                first = unused.m_parser.GetParser();
            }
            EXPECT_EQ(first, unused.m_parser.GetParser());
        }
    }
}

namespace CToSqlDefaultBuilderTests
{
    // Numbers, timestamps and intervals written into text: the room is the
    // column's length capped by the longest text of the source, in bytes of
    // the column's encoding.
    TEST_F(CToSqlDefaultBuilderTest, TextRoomIsTheColumnCappedByTheLongestText)
    {
        struct Case
        {
            const char* m_name;
            std::function<long long()> m_size;
            long long m_expected;
        };
        // Built needs its types at compile time while the column type arrives at run time, so the
        // choice is written out. Any type other than SQL_VARCHAR goes to the WVARCHAR builder.
        const auto slongInto = [this](vireo_int16 in_sqlType, vireo_uint64 in_length, EncodingType in_encoding) {
            const SqlCTypeMetadata& c = CMetadata(SQL_C_SLONG);
            SqlTypeMetadata& sql = SqlMetadata(in_sqlType, in_length, in_encoding);
            return (SQL_VARCHAR == in_sqlType)
                       ? static_cast<long long>(Built<ZUZ_C_SLONG, ZUZ_SQL_VARCHAR>(c, sql).m_targetLength)
                       : static_cast<long long>(Built<ZUZ_C_SLONG, ZUZ_SQL_WVARCHAR>(c, sql).m_targetLength);
        };
        // Replaces the source precision of 11, because the application's fraction digits decide
        // how long the text of a timestamp can be.
        const auto timestampInto = [this](vireo_int16 in_precision, vireo_uint64 in_length) {
            SqlCTypeMetadata& c = CMetadata(SQL_C_TYPE_TIMESTAMP);
            c.SetPrecision(in_precision);
            return static_cast<long long>(
                Built<ZUZ_C_TYPE_TIMESTAMP, ZUZ_SQL_CHAR>(c, SqlMetadata(SQL_CHAR, in_length)).m_targetLength);
        };
        // Both precisions of the source are replaced: 2 digits for the days and the given number
        // of digits for the fraction of a second.
        const auto dayToSecondInto = [this](vireo_int16 in_precision, vireo_uint64 in_length) {
            SqlCTypeMetadata& c = CMetadata(SQL_C_INTERVAL_DAY_TO_SECOND);
            c.SetIntervalPrecision(2);
            c.SetPrecision(in_precision);
            return static_cast<long long>(Built<ZUZ_C_INTERVAL_DAY_TO_SECOND, ZUZ_SQL_VARCHAR>(
                                              c, SqlMetadata(SQL_VARCHAR, in_length))
                                              .m_targetLength);
        };
        // SLONG needs the 11 characters of -2147483648 in VARCHAR. The wide columns count one code
        // unit more, 12, which makes 24 bytes in UTF-16 and 48 in UTF-32. NUMERIC follows the same
        // pattern with 136 and 137 * 2 = 274. TIMESTAMP(3) is 1 for the sign, 19 for date and
        // time, 1 for the point and 3 digits, 24 in all. At precision 0 the point is still
        // counted, giving 21. For DAY TO SECOND six digits add 7, from 13 to 20, so there the
        // point is counted only with digits.
        const Case cases[] = {
            {"C SLONG into VARCHAR(5)", [&] { return slongInto(SQL_VARCHAR, 5, ENC_UTF8); }, 5},
            {"C SLONG into VARCHAR(200)", [&] { return slongInto(SQL_VARCHAR, 200, ENC_UTF8); }, 11},
            {"C SLONG into a VARCHAR of 2^32 + 1", [&] { return slongInto(SQL_VARCHAR, FOUR_GIB + 1, ENC_UTF8); }, 11},
            {"C SLONG into UTF-16 WVARCHAR(200)", [&] { return slongInto(SQL_WVARCHAR, 200, ENC_UTF16_LE); }, 24},
            {"C SLONG into UTF-32 WVARCHAR(200)", [&] { return slongInto(SQL_WVARCHAR, 200, ENC_UTF32_LE); }, 48},
            {"C SLONG into UTF-8 WVARCHAR(200)", [&] { return slongInto(SQL_WVARCHAR, 200, ENC_UTF8); }, 12},
            {"C NUMERIC into CHAR(200)",
             [&] { return Built<ZUZ_C_NUMERIC, ZUZ_SQL_CHAR>(CMetadata(SQL_C_NUMERIC), SqlMetadata(SQL_CHAR, 200)).m_targetLength; },
             136},
            {"C NUMERIC into UTF-16LE WCHAR(200)",
             [&] { return Built<ZUZ_C_NUMERIC, ZUZ_SQL_WCHAR>(CMetadata(SQL_C_NUMERIC), SqlMetadata(SQL_WCHAR, 200, ENC_UTF16_LE)).m_targetLength; },
             274},
            {"C TIMESTAMP(3) into CHAR(30): a year's sign included", [&] { return timestampInto(3, 30); }, 24},
            {"C TIMESTAMP(0) into CHAR(30)", [&] { return timestampInto(0, 30); }, 21},
            {"C TIMESTAMP(3) into CHAR(10)", [&] { return timestampInto(3, 10); }, 10},
            {"C TIMESTAMP(0) into CHAR(19)", [&] { return timestampInto(0, 19); }, 19},
            {"C DAY TO SECOND(2, 6) into VARCHAR(100)", [&] { return dayToSecondInto(6, 100); }, 20},
            {"C DAY TO SECOND(2, 0) into VARCHAR(100)", [&] { return dayToSecondInto(0, 100); }, 13},
            {"C DAY TO SECOND(2, 6) into a VARCHAR of 2^32 + 1", [&] { return dayToSecondInto(6, FOUR_GIB + 1); }, 20},
            {"C YEAR TO MONTH(9) into UTF-16LE WVARCHAR(100)",
             [&] {
                 // The expected 28 bytes are 14 UTF-16 units. A sign, 9 year digits, a hyphen and
                 // 2 month digits make 13, and the room has one unit more.
                 SqlCTypeMetadata& c = CMetadata(SQL_C_INTERVAL_YEAR_TO_MONTH);
                 c.SetIntervalPrecision(9);
                 return Built<ZUZ_C_INTERVAL_YEAR_TO_MONTH, ZUZ_SQL_WVARCHAR>(c, SqlMetadata(SQL_WVARCHAR, 100, ENC_UTF16_LE)).m_targetLength;
             },
             28},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            // Where the column is shorter than the longest text the column wins, as in 10 for
            // TIMESTAMP(3) into CHAR(10). A column of 2^32 + 1 must give the same size as any wide
            // column, and would give 1 if its length were cut to 32 bits.
            EXPECT_EQ(c.m_expected, c.m_size());
        }
    }

    // Answers the text-formatting flags as scripted, counts every question
    // and, when told, fails the way a property lookup can.
    class ScriptedFlags : public IConversionFlagsSource
    {
    public:
        // The values index both m_answers and m_questions, so the order here is also the order of
        // the answers in a constructor call. FLAG_COUNT must stay last, since it sizes the
        // counters.
        enum Flag
        {
            KEEP_LEADING_ZERO,
            TRUNCATE_ZERO,
            PAD_LEADING_FIELD,
            KEEP_TIMESTAMP_ZERO_FRACTION,
            KEEP_TIME_ZERO_FRACTION,
            FLAG_COUNT
        };

        // Expects one answer for each flag, in enum order. Answer indexes the vector without a
        // range check, so a shorter list must not be passed.
        explicit ScriptedFlags(std::vector<bool> in_answers) : m_answers(std::move(in_answers)) {}

        bool ShouldNumericToStringKeepLeadingZero() override { return Answer(KEEP_LEADING_ZERO); }
        bool ShouldNumericToStringTruncateZero() override { return Answer(TRUNCATE_ZERO); }
        bool IsPaddingIntervalLeadingField() override { return Answer(PAD_LEADING_FIELD); }
        bool IsKeepTimestampZeroFraction() override { return Answer(KEEP_TIMESTAMP_ZERO_FRACTION); }
        bool IsKeepTimeZeroFraction() override { return Answer(KEEP_TIME_ZERO_FRACTION); }

        // Public so that a test can change the script after a converter has been built.
        std::vector<bool> m_answers;
        int m_questions[FLAG_COUNT] = {};
        bool m_throws = false;

    private:
        // Counts first and answers second, so a question that ends in an exception is counted as
        // well.
        bool Answer(Flag in_flag)
        {
            ++m_questions[in_flag];
            if (m_throws)
            {
                throw std::runtime_error("property lookup failed");
            }
            return m_answers[in_flag];
        }
    };

    // The flags that the three families of formatted text froze at build
    // time, as "keep-leading-zero truncate-zero pad keep-timestamp-fraction".
    class CToSqlTextFlagsTest : public CToSqlDefaultBuilderTest
    {
    protected:
        // GoogleTest constructs the fixture before SetUp and destroys it after TearDown, so the
        // platform is up for the test body but not for the constructors and destructors of the
        // fixture's members. Neither override calls the base version.
        void SetUp() override { Platform::InitializePlatform(); }
        void TearDown() override { Platform::UninitializePlatform(); }

        // 0.50 and 0 at the application's scale 2 as text: keep-leading-zero
        // shows in "0.50", truncate-zero in a zero written "0".
        std::string NumericText(ICToSqlConverter& in_converter)
        {
            // Runs two values through the converter and joins the texts with a bar, as in
            // "0.50|0.00". The column that the converter was built for must be the last element of
            // m_targets, because the target data is made from it.
            std::string text;
            for (vireo_int16 value : {50, 0})
            {
                // No scale is set on this source. The scale of 2 that turns 50 into 0.50 comes
                // from the metadata the converter was built with.
                SqlCData source(m_cFactory, SQL_C_SSHORT);
                // Points at the loop variable, which lives as long as this round's source.
                source.SetBuffer(&value);
                source.SetLength(sizeof(value));
                AutoPtr<SqlData> target = m_dataFactory.CreateNewSqlData(*m_targets.back());
                std::unique_ptr<ConversionResult> result(in_converter.Convert(source, *target));
                EXPECT_EQ(nullptr, result.get());
                // Built from pointer and length, so the text does not depend on a terminating zero
                // in the buffer.
                text += (text.empty() ? "" : "|") +
                        std::string(static_cast<const char*>(target->GetBuffer()), target->GetConvertedLength());
            }
            return text;
        }

        // Builds one converter of each family with the same column and the same argument and
        // describes them in one string, for example "0.50|0.00 pad no-keep". The number flags are
        // seen through converted text, the other two are read from the functors.
        std::string Frozen(SqlTypeMetadataFactory& in_metadataFactory, IConversionFlagsSource* in_argument)
        {
            SqlCTypeMetadata& numeric = CMetadata(SQL_C_SSHORT);
            // Replaces the source scale of 3, so that 50 means 0.50.
            numeric.SetScale(2);
            // Made by the given factory and not by SqlMetadata, because the factory decides which
            // flags source the column carries.
            m_targets.emplace_back(in_metadataFactory.CreateNewSqlTypeMetadata(SQL_VARCHAR, false, ZUZ_BUFFER_OWNED));
            m_targets.back()->SetLength(20);
            // The builder is called without a null check, so the pair has to be present in the
            // table.
            m_converters_made.emplace_back(
                m_converters.GetCToSqlBuilder(ZUZ_C_SSHORT, ZUZ_SQL_VARCHAR)(numeric, *m_targets.back(), in_argument)
                    .Relinquish());
            const std::string text = NumericText(*m_converters_made.back());

            // Still the column made above: the calls to CMetadata add to the sources and leave
            // m_targets alone.
            const SqlTypeMetadata& column = *m_targets.back();
            // The VARCHAR column is passed to a WCHAR builder, and below to a CHAR one. That is
            // enough here, since only the stored flag is read and no value is converted.
            const auto timestamp = m_converters.GetCToSqlBuilder(ZUZ_C_TYPE_TIMESTAMP, ZUZ_SQL_WCHAR)(
                CMetadata(SQL_C_TYPE_TIMESTAMP), column, in_argument);
            const auto interval = m_converters.GetCToSqlBuilder(ZUZ_C_INTERVAL_DAY, ZUZ_SQL_CHAR)(
                CMetadata(SQL_C_INTERVAL_DAY), column, in_argument);
            // A cast to a reference throws std::bad_cast if the table made another type of
            // converter, so there is no null to check.
            const bool keepFraction =
                dynamic_cast<QixCToSqlConverter<CToSqlFunctor<ZUZ_C_TYPE_TIMESTAMP, ZUZ_SQL_WCHAR>>&>(*timestamp)
                    .GetFunctor()
                    .m_keepZeroFraction;
            const bool pad = dynamic_cast<QixCToSqlConverter<CToSqlFunctor<ZUZ_C_INTERVAL_DAY, ZUZ_SQL_CHAR>>&>(*interval)
                                 .GetFunctor()
                                 .m_padLeadingField;
            return text + " " + (pad ? "pad" : "no-pad") + " " + (keepFraction ? "keep" : "no-keep");
        }

        SqlDataFactory m_dataFactory;
    };

    TEST_F(CToSqlTextFlagsTest, TheArgumentDecidesTheColumnsSourceStandsInAndNoneMeansOff)
    {
        // keep leading zero, truncate zero, pad, keep timestamp fraction, keep time fraction
        ScriptedFlags columns({true, false, true, false, true});
        // The first four answers are the opposite of those in columns, so the text shows which
        // source was asked. The fifth is true in both, and the counters at the end check that it
        // was not asked for.
        ScriptedFlags argument({false, true, false, true, true});
        SqlTypeMetadataFactory withSource(&m_utilities, ENC_UTF8, ENC_UTF16_LE);
        // Attached before any column is made, so the columns that Frozen gets from this factory
        // carry the source. withoutSource is left without one.
        withSource.AssociateConversionFlagsSource(columns);
        SqlTypeMetadataFactory withoutSource(&m_utilities, ENC_UTF8, ENC_UTF16_LE);
        struct Case
        {
            const char* m_name;
            SqlTypeMetadataFactory* m_metadataFactory;
            IConversionFlagsSource* m_argument;
            const char* m_frozen;
        };
        // 0.50 keeps its leading zero only when that flag is on, otherwise it reads .50. A zero
        // reads 0.00 with the leading zero, .00 without it, and 0 once truncate-zero is on. In the
        // second case both sources are present, and every part of the result follows the argument.
        const Case cases[] = {
            {"the column's source alone", &withSource, nullptr, "0.50|0.00 pad no-keep"},
            {"the argument over the column's", &withSource, &argument, ".50|0 no-pad keep"},
            {"the argument alone", &withoutSource, &argument, ".50|0 no-pad keep"},
            {"no source at all: every flag off", &withoutSource, nullptr, ".50|.00 no-pad no-keep"},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            EXPECT_EQ(c.m_frozen, Frozen(*c.m_metadataFactory, c.m_argument));
        }
        // The counters add up over the four cases. Zero at the end means that none of the three
        // families asked for the time flag in any of them.
        EXPECT_EQ(0, columns.m_questions[ScriptedFlags::KEEP_TIME_ZERO_FRACTION]);
        EXPECT_EQ(0, argument.m_questions[ScriptedFlags::KEEP_TIME_ZERO_FRACTION]);
    }

    TEST_F(CToSqlTextFlagsTest, FlagsAreFrozenAtBuildTimeAndAFailingSourceLeavesNothing)
    {
        // Only keep-leading-zero is on at build time, so 50 and 0 at scale 2 must read 0.50 and
        // 0.00.
        ScriptedFlags argument({true, false, false, false, false});
        SqlCTypeMetadata& numeric = CMetadata(SQL_C_SSHORT);
        numeric.SetScale(2);
        // Made through SqlMetadata so that it becomes the last element of m_targets, where
        // NumericText looks for it.
        SqlTypeMetadata& column = SqlMetadata(SQL_VARCHAR, 20, ENC_UTF8);
        AutoPtr<ICToSqlConverter> converter =
            m_converters.GetCToSqlBuilder(ZUZ_C_SSHORT, ZUZ_SQL_VARCHAR)(numeric, column, &argument);
        // Switched after the build and before the first conversion. A converter that asked for its
        // flags while converting would now write ".50|0".
        argument.m_answers = {false, true, false, false, false};
        EXPECT_EQ("0.50|0.00", NumericText(*converter));

        // The builder's exception passes; the sanitizer build checks that
        // the half-built converter is freed.
        argument.m_throws = true;
        // One pair from each family of formatted text: numbers, timestamps and intervals. Each has
        // to reach its flags source while it is being built, or nothing is thrown.
        const std::pair<ZUZType, ZUZType> pairs[] = {{ZUZ_C_SSHORT, ZUZ_SQL_VARCHAR},
                                                     {ZUZ_C_TYPE_TIMESTAMP, ZUZ_SQL_CHAR},
                                                     {ZUZ_C_INTERVAL_HOUR, ZUZ_SQL_WVARCHAR}};
        for (const auto& pair : pairs)
        {
            SCOPED_TRACE(std::to_string(pair.first) + " into " + std::to_string(pair.second));
            // The metadata is the same SSHORT source and VARCHAR column for all three pairs, since
            // the failure comes from the flags and not from the types. The exception must arrive
            // as std::runtime_error, so a builder that swallowed it or replaced it with an
            // unrelated type would fail here.
            EXPECT_THROW(m_converters.GetCToSqlBuilder(pair.first, pair.second)(CMetadata(SQL_C_SSHORT), column,
                                                                                &argument),
                         std::runtime_error);
        }
    }
}
