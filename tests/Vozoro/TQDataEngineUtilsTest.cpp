// Parameter values written as the literals of EXECUTE ... USING.

#include <sql.h>
#include <sqlext.h>

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "RUR/ErrorExpectations.h"
#include "RUR/IParameterSet.h"
#include "RUR/IParameterSetIter.h"
#include "RUR/IParameterSource.h"
#include "Support/ErrorException.h"
#include "Support/InvalidOperationException.h"
#include "Support/SQLState.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZDaySecondInterval.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZGuid.h"
#include "Support/ZUZHourMinuteInterval.h"
#include "Support/ZUZSingleFieldInterval.h"
#include "Support/ZUZTime.h"
#include "Support/ZUZTimestamp.h"
#include "Support/ZUZYearMonthInterval.h"
#include "Vozoro/TQDataEngineUtils.h"
#include "Vozoro/TQSqlTypeMetadataFactory.h"
#include "Vozoro/TQParameterFakes.h"

using namespace Vireo::Support;
using namespace Vireo::RUR;
using namespace Vireo::Vozoro;
using RURTestHelpers::ExpectError;

namespace
{
    using VozoroTestHelpers::FakeSets;
    using VozoroTestHelpers::FakeSource;

    // Checks how bound parameter values become the literal list of EXECUTE ... USING, and which
    // values are refused and with what error. Value and the helpers built on it make SqlData
    // objects, Parameter places them in m_sets as one source per parameter with one value per set,
    // and List turns the whole into text. Tests that need several independent sets build a
    // FakeSets of their own and call ConstructParameterList. The metadata of all values stays in
    // the fixture, so values may be used until the test ends.
    class TQDataEngineUtilsTest : public testing::Test
    {
    protected:
        TQDataEngineUtilsTest() : m_metadataFactory(&m_utilities, ENC_UTF8, ENC_UTF16_LE) {}

        // A value of the SQL type holding in_bytes.
        std::shared_ptr<SqlData> Value(vireo_int16 in_sqlType, const void* in_bytes, size_t in_length)
        {
            // The value refers to this metadata and doesn't own it, so the fixture keeps it. Being
            // held by unique_ptr, it stays at its address when the vector grows.
            m_metadata.emplace_back(m_metadataFactory.CreateNewSqlTypeMetadata(in_sqlType, false, ZUZ_BUFFER_OWNED));
            std::shared_ptr<SqlData> data(m_dataFactory.CreateNewSqlData(*m_metadata.back()).Relinquish());
            // The length comes before GetBuffer, so the pointer used for copying is fetched after
            // any change that setting the length makes.
            data->SetLength(static_cast<vireo_uint32>(in_length));
            // An empty value may come with a null pointer, for instance from an empty vector, and
            // memcpy must not be given one even for zero bytes.
            if (0 != in_length)
            {
                std::memcpy(data->GetBuffer(), in_bytes, in_length);
            }
            return data;
        }

        // Copies the object's bytes as they are, so T must be the C type that the SQL type is
        // stored in. That is why callers spell it out: Fixed(SQL_TINYINT, -128) would deduce int
        // and copy four bytes instead of one.
        template <typename T>
        std::shared_ptr<SqlData> Fixed(vireo_int16 in_sqlType, const T& in_value)
        {
            return Value(in_sqlType, &in_value, sizeof(T));
        }

        // An unsigned integer, as SQL_DESC_UNSIGNED makes a record.
        template <typename T>
        std::shared_ptr<SqlData> Unsigned(vireo_int16 in_sqlType, const T& in_value)
        {
            std::shared_ptr<SqlData> data = Fixed(in_sqlType, in_value);
            // back() is the metadata that Fixed has just added, so no other value may be made in
            // between. Without the flag the byte of an unsigned 200 would read as -56.
            m_metadata.back()->SetIsUnsigned(true);
            return data;
        }

        // An exact number of a binding's precision and scale.
        std::shared_ptr<SqlData> Exact(vireo_int16 in_sqlType, const ZUZExactNumericType& in_value,
                                       vireo_int16 in_precision, vireo_int16 in_scale)
        {
            std::shared_ptr<SqlData> data = Fixed(in_sqlType, in_value);
            // These belong to the binding and are independent of the number's own scale: a value
            // of 150 with scale 2 is 1.50 whatever is set here. Tests use this to bind a number
            // with a precision of 0 or 39.
            m_metadata.back()->SetPrecision(in_precision);
            m_metadata.back()->SetScale(in_scale);
            return data;
        }

        // Gives character data in the form its type is stored in: UTF-16LE bytes for the three
        // wide types, the UTF-8 bytes unchanged for the rest. The forms match the two encodings
        // passed to the metadata factory.
        std::shared_ptr<SqlData> Text(vireo_int16 in_sqlType, const std::string& in_utf8)
        {
            const vireo_wstring text = vireo_wstring::CreateFromUTF8(in_utf8);
            if ((SQL_WVARCHAR == in_sqlType) || (SQL_WCHAR == in_sqlType) || (SQL_WLONGVARCHAR == in_sqlType))
            {
                std::vector<unsigned char> bytes(static_cast<size_t>(text.GetLengthInBytes()));
                for (vireo_int32 i = 0; i < text.GetLength(); ++i)
                {
                    // Low byte first. A character outside the basic plane takes two code units:
                    // U+1F600 is D83D DE00 and becomes the bytes 3D D8 00 DE.
                    bytes[2 * i] = static_cast<unsigned char>(text.CodeUnitAt(i) & 0xFF);
                    bytes[2 * i + 1] = static_cast<unsigned char>(text.CodeUnitAt(i) >> 8);
                }
                return Value(in_sqlType, bytes.data(), bytes.size());
            }
            return Value(in_sqlType, in_utf8.data(), in_utf8.size());
        }

        // A parameter with one value per set.
        FakeSource& Parameter(vireo_int16 in_sqlType, std::vector<std::shared_ptr<SqlData>> in_values)
        {
            m_sets.m_sources.emplace_back(new FakeSource(in_sqlType, m_sets.m_current));
            // Taken after the source was added, so the first parameter gets number 1.
            m_sets.m_sources.back()->m_number = static_cast<vireo_uint16>(m_sets.m_sources.size());
            m_sets.m_sources.back()->m_values = std::move(in_values);
            // The last parameter added decides the number of sets, so all parameters of a test
            // need equally many values.
            m_sets.m_setCount = m_sets.m_sources.back()->m_values.size();
            // The reference lets a test adjust the source further, such as marking it as pushed.
            return *m_sets.m_sources.back();
        }

        std::string List()
        {
            return ConstructParameterList(m_sets);
        }

        // Static and given its sets, so that it also serves tests with a FakeSets of their own.
        // With the defaults no value has been pushed and no parameter is a row count. in_pushed
        // holds borrowed pointers, which the caller must keep alive during the call.
        static std::string ConstructParameterList(FakeSets& io_sets, std::vector<SqlData*> in_pushed = {},
                                                  const std::vector<TQRowCounts::Clause>& in_rowCounts = {})
        {
            return TQDataEngineUtils::ConstructParameterList(&io_sets, in_pushed, in_rowCounts).GetAsUTF8();
        }

        // Declared before m_metadataFactory, which receives its address in the constructor.
        // Members are built in this order and destroyed in reverse, so the utilities exist as long
        // as the factory does.
        SqlDataTypeUtilities m_utilities;
        SqlTypeMetadataFactory m_metadataFactory;
        SqlDataFactory m_dataFactory;
        std::vector<std::unique_ptr<SqlTypeMetadata>> m_metadata;
        FakeSets m_sets;
    };

    // The type bound, whatever the value; a wider one only for a value
    // beyond it, which only an unsigned binding gives.
    TEST(TQIntegralLiteralTest, TheBoundTypeNamesTheLiteral)
    {
        // The ranges are those of signed integers: 200 doesn't fit TINYINT, which ends at 127, and
        // moves up to SMALLINT; 65535 moves from SMALLINT to INTEGER, and 4294967295 from INTEGER
        // to BIGINT. The smallest values, such as -128, still fit their own type. A type that is
        // no integer type, here SQL_DOUBLE, gets BIGINT.
        const struct
        {
            vireo_int16 m_sqlType;
            vireo_int64 m_value;
            const char* m_literal;
        } rows[] = {
            {SQL_TINYINT, 0, "TINYINT '0'"},
            {SQL_TINYINT, -128, "TINYINT '-128'"},
            {SQL_TINYINT, 200, "SMALLINT '200'"},
            {SQL_SMALLINT, 42, "SMALLINT '42'"},
            {SQL_SMALLINT, -32768, "SMALLINT '-32768'"},
            {SQL_SMALLINT, 65535, "INTEGER '65535'"},
            {SQL_INTEGER, -7, "INTEGER '-7'"},
            {SQL_INTEGER, 5, "INTEGER '5'"},
            {SQL_INTEGER, std::numeric_limits<vireo_int32>::min(), "INTEGER '-2147483648'"},
            {SQL_INTEGER, 4294967295LL, "BIGINT '4294967295'"},
            {SQL_BIGINT, 42, "BIGINT '42'"},
            {SQL_BIGINT, std::numeric_limits<vireo_int64>::min(), "BIGINT '-9223372036854775808'"},
            {SQL_BIGINT, std::numeric_limits<vireo_int64>::max(), "BIGINT '9223372036854775807'"},
            {SQL_DOUBLE, 1, "BIGINT '1'"},
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_literal);
            // Text already in the string shows that the literal is appended and doesn't replace
            // what is there.
            vireo_wstring literals(L"x ");
            TQDataEngineUtils::GenerateIntegralParameterLiteral(row.m_sqlType, row.m_value, literals);
            EXPECT_EQ(std::string("x ") + row.m_literal, literals.GetAsUTF8());
        }
    }

    // An exact number gets a CAST to its binding's DECIMAL(p,s) when the precision is from 1 to 38
    // and the scale is not above it. Precisions of 0 and 39, and a scale of 2 with precision 1,
    // leave the bare DECIMAL literal. An unsigned BIGINT beyond the signed range also becomes a
    // DECIMAL, since no integer type holds it. A bit is true for 1 alone, so 2 gives false.
    TEST_F(TQDataEngineUtilsTest, EveryTypeGetsItsLiteral)
    {
        // The zero in the middle shows that the length decides how much is written, not a
        // terminator: three bytes give six hexadecimal digits.
        const unsigned char binary[] = {0x27, 0x00, 0xFF};
        const struct
        {
            const char* m_name;
            // Built by the fixture's helpers while the table is set up. The metadata behind these
            // values lies in m_metadata, so they stay usable through the loop.
            std::shared_ptr<SqlData> m_value;
            // The type the parameter is bound as, given apart from the value's own type because
            // the two can differ. The value's type names the literal: a BIGINT value under an
            // SQL_INTEGER binding is written as BIGINT '3000000000'. The ODBC 2 codes SQL_DATE,
            // SQL_TIME and SQL_TIMESTAMP are read with values of the newer types.
            vireo_int16 m_sqlType;
            // The length in CHAR(n) counts characters of the value, not bytes and not the doubled
            // quotes: "it's" gives 4 though five characters stand between the outer quotes, and
            // the two UTF-8 bytes of an accented letter give 1. Empty text is written as ''
            // without a cast. A fraction of a second is left out when it is zero and otherwise has
            // nine digits, so 120 nanoseconds become .000000120.
            std::string m_literal;
        } rows[] = {
            {"integer", Fixed<vireo_int32>(SQL_INTEGER, 5), SQL_INTEGER, "INTEGER '5'"},
            {"integer -7", Fixed<vireo_int32>(SQL_INTEGER, -7), SQL_INTEGER, "INTEGER '-7'"},
            {"tinyint", Fixed<vireo_int8>(SQL_TINYINT, -128), SQL_TINYINT, "TINYINT '-128'"},
            {"smallint", Fixed<vireo_int16>(SQL_SMALLINT, -32768), SQL_SMALLINT, "SMALLINT '-32768'"},
            {"bigint", Fixed<vireo_int64>(SQL_BIGINT, 5000000000LL), SQL_BIGINT, "BIGINT '5000000000'"},
            {"bigint 42", Fixed<vireo_int64>(SQL_BIGINT, 42), SQL_BIGINT, "BIGINT '42'"},
            {"unsigned tinyint 200", Unsigned<vireo_uint8>(SQL_TINYINT, 200), SQL_TINYINT, "SMALLINT '200'"},
            {"unsigned bigint beyond every integer", Unsigned<vireo_uint64>(SQL_BIGINT, 18446744073709551615ULL),
             SQL_BIGINT, "DECIMAL '18446744073709551615'"},
            {"decimal(10,2)", Exact(SQL_DECIMAL, ZUZExactNumericType(vireo_int64(150), 2), 10, 2), SQL_DECIMAL,
             "CAST(DECIMAL '1.50' AS DECIMAL(10,2))"},
            {"numeric(38,1)", Exact(SQL_NUMERIC, ZUZExactNumericType(vireo_int64(-5), 1), 38, 1), SQL_NUMERIC,
             "CAST(DECIMAL '-0.5' AS DECIMAL(38,1))"},
            {"decimal of no precision", Exact(SQL_DECIMAL, ZUZExactNumericType(vireo_int64(150), 2), 0, 2),
             SQL_DECIMAL, "DECIMAL '1.50'"},
            {"decimal beyond the service's precision",
             Exact(SQL_DECIMAL, ZUZExactNumericType(vireo_int64(150), 2), 39, 2), SQL_DECIMAL, "DECIMAL '1.50'"},
            {"decimal with a scale above its precision",
             Exact(SQL_DECIMAL, ZUZExactNumericType(vireo_int64(150), 2), 1, 2), SQL_DECIMAL, "DECIMAL '1.50'"},
            {"real", Fixed<float>(SQL_REAL, 0.1f), SQL_REAL, "REAL '0.1'"},
            {"largest real", Fixed<float>(SQL_REAL, std::numeric_limits<float>::max()), SQL_REAL,
             "REAL '3.4028235e+38'"},
            {"double", Fixed<double>(SQL_DOUBLE, 0.1), SQL_DOUBLE, "DOUBLE '0.1'"},
            {"float", Fixed<double>(SQL_FLOAT, -2.5), SQL_FLOAT, "DOUBLE '-2.5'"},
            {"bit 1", Fixed<vireo_uint8>(SQL_BIT, 1), SQL_BIT, "true"},
            {"bit 0", Fixed<vireo_uint8>(SQL_BIT, 0), SQL_BIT, "false"},
            {"bit 2", Fixed<vireo_uint8>(SQL_BIT, 2), SQL_BIT, "false"},
            {"date", Fixed(SQL_TYPE_DATE, ZUZDate(2024, 1, 31)), SQL_TYPE_DATE, "DATE '2024-01-31'"},
            {"odbc2 date", Fixed(SQL_TYPE_DATE, ZUZDate(2024, 1, 31)), SQL_DATE, "DATE '2024-01-31'"},
            {"time", Fixed(SQL_TYPE_TIME, ZUZTime(13, 45, 0, 500000000)), SQL_TYPE_TIME,
             "TIME '13:45:00.500000000'"},
            {"time without fraction", Fixed(SQL_TYPE_TIME, ZUZTime(13, 45, 0, 0)), SQL_TIME, "TIME '13:45:00'"},
            {"timestamp", Fixed(SQL_TYPE_TIMESTAMP, ZUZTimestamp(2024, 1, 31, 13, 45, 0, 0)), SQL_TYPE_TIMESTAMP,
             "TIMESTAMP '2024-01-31 13:45:00'"},
            {"timestamp fraction", Fixed(SQL_TYPE_TIMESTAMP, ZUZTimestamp(2024, 1, 31, 13, 45, 0, 120)),
             SQL_TIMESTAMP, "TIMESTAMP '2024-01-31 13:45:00.000000120'"},
            {"year-month", Fixed(SQL_INTERVAL_YEAR_TO_MONTH, ZUZYearMonthInterval(1, 2, true)),
             SQL_INTERVAL_YEAR_TO_MONTH, "INTERVAL '-1-02' YEAR TO MONTH"},
            {"day-second", Fixed(SQL_INTERVAL_DAY_TO_SECOND, ZUZDaySecondInterval(1, 2, 3, 4, 0, false)),
             SQL_INTERVAL_DAY_TO_SECOND, "INTERVAL '1 02:03:04' DAY TO SECOND"},
            {"binary", Value(SQL_VARBINARY, binary, sizeof(binary)), SQL_VARBINARY, "X'2700FF'"},
            {"empty binary", Value(SQL_BINARY, binary, 0), SQL_BINARY, "X''"},
            {"long binary", Value(SQL_LONGVARBINARY, "\n", 1), SQL_LONGVARBINARY, "X'0A'"},
            {"text", Text(SQL_VARCHAR, "abc"), SQL_VARCHAR, "CAST('abc' AS CHAR(3))"},
            {"quote", Text(SQL_VARCHAR, "it's"), SQL_VARCHAR, "CAST('it''s' AS CHAR(4))"},
            {"empty", Text(SQL_CHAR, ""), SQL_CHAR, "''"},
            {"backslash", Text(SQL_VARCHAR, "a\\b"), SQL_VARCHAR, "CAST('a\\b' AS CHAR(3))"},
            {"injection", Text(SQL_LONGVARCHAR, "x'); DROP TABLE t; --"), SQL_LONGVARCHAR,
             "CAST('x''); DROP TABLE t; --' AS CHAR(21))"},
            {"accent", Text(SQL_VARCHAR, "\xC3\xA9"), SQL_VARCHAR, "CAST('\xC3\xA9' AS CHAR(1))"},
            {"wide supplementary", Text(SQL_WVARCHAR, "\xF0\x9F\x98\x80'"), SQL_WVARCHAR,
             "CAST('\xF0\x9F\x98\x80''' AS CHAR(2))"},
            {"wide char", Text(SQL_WCHAR, "O'Brien"), SQL_WCHAR, "CAST('O''Brien' AS CHAR(7))"},
            // A value its binding could not hold, widened by the ODBC layer,
            // is read and written as its own type.
            {"widened to bigint", Fixed<vireo_int64>(SQL_BIGINT, 3000000000LL), SQL_INTEGER, "BIGINT '3000000000'"},
            {"widened to an exact number", Exact(SQL_DECIMAL, ZUZExactNumericType(vireo_int64(7251), 3), 76, 38),
             SQL_DECIMAL, "DECIMAL '7.251'"},
            {"widened to a time stamp", Fixed(SQL_TYPE_TIMESTAMP, ZUZTimestamp(2024, 2, 29, 10, 0, 0, 0)),
             SQL_TYPE_DATE, "TIMESTAMP '2024-02-29 10:00:00'"},
            {"guid",
             Fixed(SQL_GUID, ZUZGuid(0x12345678, 0x9ABC, 0xDEF0, reinterpret_cast<const unsigned char*>(
                                                                      "\x01\x02\x03\x04\x05\x06\x07\x08"))),
             SQL_GUID, "CAST('12345678-9ABC-DEF0-0102-030405060708' AS CHAR(36))"},
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            // Sets of its own for each row, so that no parameter of an earlier row adds to the
            // list.
            FakeSets sets;
            sets.m_sources.emplace_back(new FakeSource(row.m_sqlType, sets.m_current));
            sets.m_sources.back()->m_values = {row.m_value};
            EXPECT_EQ(row.m_literal, ConstructParameterList(sets));
        }
    }

    // The list runs through all parameters of one set before the next set begins: 1, null, 'abc',
    // then null, null, 'd'. A missing value is written as null before its type matters, so even
    // SQL_INTERVAL_DAY passes here, although a value of that type has no literal.
    TEST_F(TQDataEngineUtilsTest, ValuesJoinSetAfterSetAndNullsOfAnyType)
    {
        Parameter(SQL_INTEGER, {Fixed<vireo_int32>(SQL_INTEGER, 1), nullptr});
        Parameter(SQL_INTERVAL_DAY, {nullptr, nullptr});
        Parameter(SQL_VARCHAR, {Text(SQL_VARCHAR, "abc"), Text(SQL_VARCHAR, "d")});
        EXPECT_EQ("INTEGER '1', null, CAST('abc' AS CHAR(3)), null, null, CAST('d' AS CHAR(1))", List());
        // Two sets of three parameters must still cost one request for the sets and one for the
        // sources. Asking again for each set would raise these counters.
        EXPECT_EQ(1, m_sets.m_setRequests);
        EXPECT_EQ(1, m_sets.m_sourceRequests);
    }

    TEST_F(TQDataEngineUtilsTest, NoSetsOrNoParametersGiveNothing)
    {
        m_sets.m_setCount = 0;
        // An empty value list makes Parameter set the number of sets to 0, so there is a parameter
        // but nothing to write.
        Parameter(SQL_INTEGER, {});
        EXPECT_EQ("", List());
        FakeSets empty;
        // The opposite case: two sets without parameters must leave no stray separator behind.
        empty.m_setCount = 2;
        EXPECT_EQ("", ConstructParameterList(empty));
    }

    TEST_F(TQDataEngineUtilsTest, PushedValuesAreTakenAtTheParametersPosition)
    {
        Parameter(SQL_INTEGER, {Fixed<vireo_int32>(SQL_INTEGER, 1)});
        // The source still has a value of its own, "input", so the result shows which of the two
        // is used when the parameter is marked as pushed.
        Parameter(SQL_VARCHAR, {Text(SQL_VARCHAR, "input")}).m_pushed = true;
        std::shared_ptr<SqlData> pushed = Text(SQL_VARCHAR, "pushed");
        // Stands at index 0, the place of the first parameter. That one isn't marked as pushed, so
        // its own value 1 is written and this text must not appear.
        std::shared_ptr<SqlData> elsewhere = Text(SQL_VARCHAR, "elsewhere");
        // Parameter numbers start at 1 and the vector at 0, so the second parameter's value is at
        // index 1.
        EXPECT_EQ("INTEGER '1', CAST('pushed' AS CHAR(6))",
                  ConstructParameterList(m_sets, {elsewhere.get(), pushed.get()}));
    }

    // Set after set: each set's pushed values follow the last set's. A NULL
    // pushed value is null; one that is missing is read from its source.
    TEST_F(TQDataEngineUtilsTest, PushedValuesOfEachSetFollowTheSetBefore)
    {
        Parameter(SQL_INTEGER, {Fixed<vireo_int32>(SQL_INTEGER, 1), Fixed<vireo_int32>(SQL_INTEGER, 2)});
        Parameter(SQL_VARCHAR, {Text(SQL_VARCHAR, "in1"), Text(SQL_VARCHAR, "in2")}).m_pushed = true;
        std::shared_ptr<SqlData> first = Text(SQL_VARCHAR, "p1");
        std::shared_ptr<SqlData> second = Text(SQL_VARCHAR, "p2");
        std::shared_ptr<SqlData> null = Text(SQL_VARCHAR, "");
        // A value that was pushed as NULL is an object with its null flag set. It differs from a
        // null pointer, which means that nothing was pushed at that place.
        null->SetNull(true);
        const struct
        {
            const char* m_name;
            // The index is the set, counted from 0, times the number of parameters, plus the
            // parameter's place in the set. For the second parameter of the second set that is 1 *
            // 2 + 1 = 3. Entries of the parameter that isn't pushed are null pointers. The last
            // row's vector ends after index 1, so index 3 lies beyond it and the source's "in2" is
            // used.
            std::vector<SqlData*> m_pushed;
            const char* m_list;
        } rows[] = {
            { "both sets pushed", {nullptr, first.get(), nullptr, second.get()},
              "INTEGER '1', CAST('p1' AS CHAR(2)), INTEGER '2', CAST('p2' AS CHAR(2))" },
            { "a NULL value pushed", {nullptr, first.get(), nullptr, null.get()},
              "INTEGER '1', CAST('p1' AS CHAR(2)), INTEGER '2', null" },
            { "the second set's missing", {nullptr, first.get()},
              "INTEGER '1', CAST('p1' AS CHAR(2)), INTEGER '2', CAST('in2' AS CHAR(3))" },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            // All rows share m_sets, so the walk through the sets has to start over for each of
            // them.
            m_sets.m_next = 0;
            EXPECT_EQ(row.m_list, ConstructParameterList(m_sets, row.m_pushed));
        }
    }

    // A row count's value goes as the bare whole number the service's
    // grammar takes there, from every type whose value holds one; any other
    // value is refused, naming the parameter and its clause, the set as row
    // and the parameter as column. The marker beside it is no row count.
    TEST_F(TQDataEngineUtilsTest, ARowCountIsABareWholeNumberOrRefused)
    {
        // A refusal is written as the SQLSTATE, a blank and the message key. The loop tells
        // refusals from literals by that blank, so an expected literal must not contain one.
        const std::string OUT_OF_RANGE = "22003 TQRowCountOutOfRange";
        const std::string NOT_WHOLE = "22018 TQRowCountNotWhole";
        // Two questions are kept apart: whether the value is a whole number, and whether it lies
        // between 0 and 2^63-1. So -1 and 2^63 are out of range, while 2.5, NaN and infinity are
        // not whole. Zeros after the point do no harm: 12000 with scale 3 is 12.000 and gives 12.
        // Negative zero gives 0. Text may have blanks around it, a sign and leading zeros, so "
        // +007 " gives 7, but "1e3", "2." and ".5" are refused.
        const struct
        {
            const char* m_name;
            std::shared_ptr<SqlData> m_value;
            // The literal, or the SQLSTATE and key of the refusal.
            std::string m_outcome;
        } rows[] = {
            {"INTEGER 2", Fixed<vireo_int32>(SQL_INTEGER, 2), "2"},
            {"TINYINT 0", Fixed<vireo_int8>(SQL_TINYINT, 0), "0"},
            {"SMALLINT -1", Fixed<vireo_int16>(SQL_SMALLINT, -1), OUT_OF_RANGE},
            {"unsigned SMALLINT 65535", Unsigned<vireo_uint16>(SQL_SMALLINT, 65535), "65535"},
            {"unsigned BIGINT 2^63-1", Unsigned<vireo_uint64>(SQL_BIGINT, 9223372036854775807ULL),
             "9223372036854775807"},
            {"unsigned BIGINT 2^63", Unsigned<vireo_uint64>(SQL_BIGINT, 9223372036854775808ULL), OUT_OF_RANGE},
            {"BIGINT -2^63", Fixed(SQL_BIGINT, std::numeric_limits<vireo_int64>::min()), OUT_OF_RANGE},
            {"DOUBLE 3", Fixed(SQL_DOUBLE, 3.0), "3"},
            {"DOUBLE -0", Fixed(SQL_DOUBLE, -0.0), "0"},
            {"DOUBLE 2^62", Fixed(SQL_DOUBLE, 4611686018427387904.0), "4611686018427387904"},
            {"DOUBLE 2^63", Fixed(SQL_DOUBLE, 9223372036854775808.0), OUT_OF_RANGE},
            {"DOUBLE -3", Fixed(SQL_FLOAT, -3.0), OUT_OF_RANGE},
            {"REAL 2.5", Fixed(SQL_REAL, 2.5f), NOT_WHOLE},
            {"DOUBLE NaN", Fixed(SQL_DOUBLE, std::numeric_limits<double>::quiet_NaN()), NOT_WHOLE},
            {"DOUBLE infinity", Fixed(SQL_DOUBLE, std::numeric_limits<double>::infinity()), NOT_WHOLE},
            {"DECIMAL 12.000", Exact(SQL_DECIMAL, ZUZExactNumericType(vireo_int64(12000), 3), 10, 3), "12"},
            {"NUMERIC 0.50", Exact(SQL_NUMERIC, ZUZExactNumericType(vireo_int64(50), 2), 10, 2), NOT_WHOLE},
            {"NUMERIC 0.00", Exact(SQL_NUMERIC, ZUZExactNumericType(vireo_int64(0), 2), 10, 2), "0"},
            {"text with blanks and a sign", Text(SQL_VARCHAR, " +007 "), "7"},
            {"wide text 2.0", Text(SQL_WVARCHAR, "2.0"), "2"},
            {"text of 20 digits", Text(SQL_CHAR, "00009223372036854775807"), "9223372036854775807"},
            {"text beyond BIGINT", Text(SQL_VARCHAR, "9223372036854775808"), OUT_OF_RANGE},
            {"text -0", Text(SQL_VARCHAR, "-0"), "0"},
            {"text -2", Text(SQL_VARCHAR, "-2"), OUT_OF_RANGE},
            {"text 1.5", Text(SQL_VARCHAR, "1.5"), NOT_WHOLE},
            {"text 1e3", Text(SQL_VARCHAR, "1e3"), NOT_WHOLE},
            {"text 2.", Text(SQL_VARCHAR, "2."), NOT_WHOLE},
            {"text .5", Text(SQL_VARCHAR, ".5"), NOT_WHOLE},
            {"empty text", Text(SQL_VARCHAR, ""), NOT_WHOLE},
            {"text with a NUL", Text(SQL_VARCHAR, std::string("2\0", 2)), "22018 TQParamTextHoldsNul"},
            {"BIT", Fixed<vireo_uint8>(SQL_BIT, 1), NOT_WHOLE},
            {"DATE", Fixed(SQL_TYPE_DATE, ZUZDate(2024, 2, 29)), NOT_WHOLE},
            {"NULL", nullptr, "22018 TQRowCountIsNull"},
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            m_sets = FakeSets();
            Parameter(SQL_INTEGER, {Fixed<vireo_int32>(SQL_INTEGER, 7), Fixed<vireo_int32>(SQL_INTEGER, 8)});
            // The value under test belongs to the second set, after a valid 1 in the first. An
            // error must therefore report row 2 as well as column 2, which a fault in the first
            // set would not tell apart from a fixed row 1.
            Parameter(SQL_VARCHAR, {Fixed<vireo_int32>(SQL_INTEGER, 1), row.m_value});
            // One entry per parameter, in parameter order: the first is an ordinary marker and
            // keeps its typed literal, the second is the count of an OFFSET clause.
            const std::vector<TQRowCounts::Clause> counts = {TQRowCounts::NO_COUNT, TQRowCounts::OFFSET};
            if (std::string::npos == row.m_outcome.find(' '))
            {
                EXPECT_EQ("INTEGER '7', 1, INTEGER '8', " + row.m_outcome, ConstructParameterList(m_sets, {}, counts));
                continue;
            }
            try
            {
                ConstructParameterList(m_sets, {}, counts);
                // Reached when the call returns normally, so a value that is wrongly accepted
                // can't pass unnoticed.
                ADD_FAILURE() << "nothing refused";
            }
            catch (const ErrorException& e)
            {
                EXPECT_EQ(row.m_outcome,
                          std::string(SQLState(e.GetStateKey()).c_str()) + " " + e.GetMessageKeyOrText().GetAsUTF8());
                const std::vector<vireo_wstring>& params = e.GetMessageParams();
                // Fatal on failure, because the next line reads the first element.
                ASSERT_LE(1U, params.size());
                EXPECT_EQ("2", params[0].GetAsUTF8());
                // The row count messages carry the clause as their second parameter. The message
                // for text with a NUL has other parameters, so the clause isn't looked for there.
                if (std::string::npos != row.m_outcome.find(" TQRowCount"))
                {
                    ASSERT_EQ(2U, params.size());
                    EXPECT_EQ("OFFSET", params[1].GetAsUTF8());
                }
                // The row is the number of the set and the column that of the parameter, both
                // counted from 1.
                EXPECT_EQ(2, e.GetRowNumber());
                EXPECT_EQ(2, e.GetColumnNumber());
            }
        }
    }

    TEST_F(TQDataEngineUtilsTest, TypesWithoutLiteralAreRefusedAndBadValuesPassTheirError)
    {
        // Default values are enough, because these types are refused for what they are, whatever
        // they hold.
        const std::shared_ptr<SqlData> intervals[] = {Fixed(SQL_INTERVAL_DAY, ZUZSingleFieldInterval()),
                                                      Fixed(SQL_INTERVAL_HOUR_TO_MINUTE, ZUZHourMinuteInterval())};
        for (const std::shared_ptr<SqlData>& interval : intervals)
        {
            const vireo_int16 sqlType = interval->GetMetadata()->GetSqlType();
            SCOPED_TRACE(sqlType);
            FakeSets sets;
            // A good parameter in front shows that one without a literal fails the whole list,
            // instead of being left out of it.
            sets.m_sources.emplace_back(new FakeSource(SQL_INTEGER, sets.m_current));
            sets.m_sources.back()->m_values = {Fixed<vireo_int32>(SQL_INTEGER, 7)};
            sets.m_sources.emplace_back(new FakeSource(sqlType, sets.m_current));
            sets.m_sources.back()->m_values = {interval};
            ExpectError([&] { ConstructParameterList(sets); },
                        {"HY004", 101, "TQInvalidSqlType", {std::to_string(sqlType)}});
        }

        Parameter(SQL_TYPE_DATE, {Fixed(SQL_TYPE_DATE, ZUZDate())});
        // The month is written straight into the stored bytes, so the list meets a date that can't
        // exist. The expected exception is the support library's own type, which must come through
        // as it is and not as an ErrorException.
        reinterpret_cast<ZUZDate*>(m_sets.m_sources.back()->m_values[0]->GetBuffer())->Month = 13;
        EXPECT_THROW(List(), InvalidOperationException);
    }

    // Character data that the service cannot take as text, in each UTF
    // encoding and in another one: refused with the parameter, the first
    // byte at fault (from 1) and the encoding, the set as row and the
    // parameter as column; well-formed text next to it goes.
    TEST_F(TQDataEngineUtilsTest, TextThatIsNoTextIsRefusedWhereItFails)
    {
        const struct
        {
            const char* m_name;
            vireo_int16 m_sqlType;
            EncodingType m_encoding;
            // Built with an explicit length where the bytes contain zeros, since a plain literal
            // would end at the first one. A literal is split, as in "\x3D\xD8" "a\0", where the
            // next letter would otherwise be read as another hexadecimal digit.
            std::string m_bytes;
            std::string m_literal; // "" for a refusal
            // Two entries are expected for a NUL, the parameter and the byte, and a third, the
            // encoding, for malformed text. The byte is where the faulty character begins, not
            // where the fault shows: F0 9F 41 80 goes wrong at its third byte and is reported at
            // 1, and "ab" followed by a cut sequence at 3. In UTF-16 and UTF-32 bytes are counted
            // too, so a NUL as the second UTF-32 character is at 5.
            std::vector<std::string> m_params;
        } rows[] = {
            {"UTF-8 NUL", SQL_VARCHAR, ENC_UTF8, std::string("a\0b", 3), "", {"2", "2"}},
            {"UTF-8 FF", SQL_VARCHAR, ENC_UTF8, "ab\xFF", "", {"2", "3", "UTF-8"}},
            {"UTF-8 cut", SQL_CHAR, ENC_UTF8, "ab\xE2\x82", "", {"2", "3", "UTF-8"}},
            {"UTF-8 stray continuation", SQL_VARCHAR, ENC_UTF8, "\x80", "", {"2", "1", "UTF-8"}},
            {"UTF-8 overlong", SQL_VARCHAR, ENC_UTF8, "\xE0\x80\xAF", "", {"2", "1", "UTF-8"}},
            {"UTF-8 surrogate", SQL_LONGVARCHAR, ENC_UTF8, "x\xED\xB0\x80", "", {"2", "2", "UTF-8"}},
            {"UTF-8 above U+10FFFF", SQL_VARCHAR, ENC_UTF8, "\xF4\x90\x80\x80", "", {"2", "1", "UTF-8"}},
            {"UTF-8 broken third byte", SQL_VARCHAR, ENC_UTF8, "\xF0\x9F\x41\x80", "", {"2", "1", "UTF-8"}},
            {"UTF-8 U+10FFFF", SQL_VARCHAR, ENC_UTF8, "\xF4\x8F\xBF\xBF", "CAST('\xF4\x8F\xBF\xBF' AS CHAR(1))", {}},
            {"UTF-16LE NUL", SQL_WVARCHAR, ENC_UTF16_LE, std::string("a\0\0\0", 4), "", {"2", "3"}},
            {"UTF-16LE lone high surrogate", SQL_WVARCHAR, ENC_UTF16_LE, std::string("\x3D\xD8" "a\0", 4), "",
             {"2", "1", "UTF-16LE"}},
            {"UTF-16LE high surrogate at the end", SQL_WCHAR, ENC_UTF16_LE, std::string("a\0\x3D\xD8", 4), "",
             {"2", "3", "UTF-16LE"}},
            {"UTF-16LE lone low surrogate", SQL_WVARCHAR, ENC_UTF16_LE, std::string("\x00\xDC", 2), "",
             {"2", "1", "UTF-16LE"}},
            {"UTF-16LE odd length", SQL_WVARCHAR, ENC_UTF16_LE, std::string("a\0b", 3), "", {"2", "3", "UTF-16LE"}},
            {"UTF-16LE pair", SQL_WVARCHAR, ENC_UTF16_LE, std::string("\x3D\xD8\x00\xDE", 4),
             "CAST('\xF0\x9F\x98\x80' AS CHAR(1))", {}},
            {"UTF-16BE NUL", SQL_WVARCHAR, ENC_UTF16_BE, std::string("\0a\0\0", 4), "", {"2", "3"}},
            {"UTF-32BE a", SQL_WVARCHAR, ENC_UTF32_BE, std::string("\0\0\0a", 4), "CAST('a' AS CHAR(1))", {}},
            {"UTF-32BE above U+10FFFF", SQL_WVARCHAR, ENC_UTF32_BE, std::string("\0\x11\0\0", 4), "",
             {"2", "1", "UTF-32BE"}},
            {"UTF-32LE surrogate", SQL_WVARCHAR, ENC_UTF32_LE, std::string("\0\xD8\0\0", 4), "",
             {"2", "1", "UTF-32LE"}},
            {"UTF-32LE NUL", SQL_WVARCHAR, ENC_UTF32_LE, std::string("a\0\0\0\0\0\0\0", 8), "", {"2", "5"}},
            {"CP1252 NUL", SQL_VARCHAR, ENC_CP1252, std::string("\xE9\0", 2), "", {"2", "2"}},
            {"CP1252 e acute", SQL_VARCHAR, ENC_CP1252, "\xE9", "CAST('\xC3\xA9' AS CHAR(1))", {}},
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            m_sets = FakeSets();
            Parameter(SQL_INTEGER, {Fixed<vireo_int32>(SQL_INTEGER, 7)});
            std::shared_ptr<SqlData> value = Value(row.m_sqlType, row.m_bytes.data(), row.m_bytes.size());
            // Must follow Value directly, while back() is still this value's metadata. It replaces
            // the encoding that the factory chose for the type.
            m_metadata.back()->SetEncoding(row.m_encoding);
            // Confirms that the value sees the change made through m_metadata. Otherwise the row
            // would be checked in the factory's encoding and prove nothing about its own.
            ASSERT_EQ(row.m_encoding, value->GetMetadata()->GetEncoding());
            Parameter(row.m_sqlType, {value});
            if (!row.m_literal.empty())
            {
                EXPECT_EQ("INTEGER '7', " + row.m_literal, List());
                continue;
            }
            try
            {
                List();
                ADD_FAILURE() << "nothing refused";
            }
            catch (const ErrorException& e)
            {
                EXPECT_STREQ("22018", SQLState(e.GetStateKey()).c_str());
                EXPECT_EQ(101, e.GetComponentId());
                // The number of expected parameters selects the message, so a new row needs two
                // for a NUL and three for an encoding error.
                EXPECT_EQ((2 == row.m_params.size()) ? "TQParamTextHoldsNul" : "TQParamTextNotInEncoding",
                          e.GetMessageKeyOrText().GetAsUTF8());
                std::vector<std::string> params;
                for (const vireo_wstring& param : e.GetMessageParams())
                {
                    params.push_back(param.GetAsUTF8());
                }
                EXPECT_EQ(row.m_params, params);
                // There is one set here, so the row is 1, while the column still points to the
                // second parameter.
                EXPECT_EQ(1, e.GetRowNumber());
                EXPECT_EQ(2, e.GetColumnNumber());
            }
        }
    }
}

namespace
{
    // The type a refused parameter value is named by: its literal's type in
    // the service's words, through the connection's type-metadata factory;
    // a type with no literal of its own keeps the ODBC name.
    TEST(TQParameterTypeNameTest, AValueIsNamedByTheTypeOfItsLiteral)
    {
        // Declared before the factory, which is given its address, so that it is destroyed after
        // it.
        SqlDataTypeUtilities utilities;
        Vireo::Vozoro::TQSqlTypeMetadataFactory factory(ENC_UTF8, ENC_UTF16_LE);
        // Has to be done before the factory creates metadata in the loop; this constructor, unlike
        // the one of SqlTypeMetadataFactory used in the fixture, isn't passed the utilities.
        factory.SetSqlDataTypeUtilities(&utilities);
        // DECIMAL shows its precision and scale under the same limits as the literal's cast:
        // (10,2) is written out, while precisions of 0 and 40 leave the bare name. Character types
        // show a length when there is one, so VARCHAR with 0 has none. VARBINARY stays without a
        // length even when it is bound with 8. Wide and long character types share the name
        // VARCHAR, and SQL_FLOAT is named DOUBLE like its literal.
        const struct
        {
            vireo_int16 m_sqlType;
            vireo_uint64 m_length;
            vireo_int16 m_precision;
            vireo_int16 m_scale;
            const char* m_name;
        } rows[] = {
            { SQL_BIT, 0, 0, 0, "BOOLEAN" },
            { SQL_TINYINT, 0, 0, 0, "TINYINT" },
            { SQL_BIGINT, 0, 0, 0, "BIGINT" },
            { SQL_REAL, 0, 0, 0, "REAL" },
            { SQL_FLOAT, 0, 0, 0, "DOUBLE" },
            { SQL_DECIMAL, 0, 10, 2, "DECIMAL(10,2)" },
            { SQL_NUMERIC, 0, 0, 0, "DECIMAL" },
            { SQL_NUMERIC, 0, 40, 2, "DECIMAL" },
            { SQL_CHAR, 5, 0, 0, "CHAR(5)" },
            { SQL_WVARCHAR, 0, 0, 0, "VARCHAR" },
            { SQL_LONGVARCHAR, 20, 0, 0, "VARCHAR(20)" },
            { SQL_VARBINARY, 8, 0, 0, "VARBINARY" },
            { SQL_DATE, 0, 0, 0, "DATE" },
            { SQL_TYPE_TIME, 0, 0, 0, "TIME" },
            { SQL_TYPE_TIMESTAMP, 0, 0, 0, "TIMESTAMP" },
            { SQL_INTERVAL_YEAR_TO_MONTH, 0, 0, 0, "INTERVAL YEAR TO MONTH" },
            { SQL_INTERVAL_DAY_TO_SECOND, 0, 0, 0, "INTERVAL DAY TO SECOND" },
            { SQL_GUID, 0, 0, 0, "SQL_GUID" },
            { SQL_INTERVAL_HOUR, 0, 0, 0, "SQL_INTERVAL_HOUR" },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            std::unique_ptr<Vireo::Support::SqlTypeMetadata> metadata(
                factory.CreateNewSqlTypeMetadata(row.m_sqlType, false, ZUZ_BUFFER_OWNED));
            // As a binding sets them: a column size of 0 is none.
            metadata->SetLength(row.m_length);
            metadata->SetPrecision(row.m_precision);
            metadata->SetScale(row.m_scale);
            // The name is worked out from the metadata as it stands now, so length, precision and
            // scale must be set before this call.
            EXPECT_EQ(row.m_name, factory.GetValueTypeName(*metadata).GetAsUTF8());
        }
    }
}
