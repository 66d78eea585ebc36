#include <cxxabi.h>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "CToSqlIntervalTestSupport.h"
#include "MetadataTestHelpers.h"
#include "Support/SqlCData.h"
#include "Support/SqlCDataTypeUtilities.h"
#include "Support/SqlCTypeMetadataFactory.h"
#include "Support/SqlConverterFactory.h"
#include "Support/ZUZTimestamp.h"

using namespace Vireo::Support;

namespace
{
    typedef std::pair<int, int> Cell;

    // The supported (C, SQL) pairs as the ODBC parameter rules of this driver
    // list them by C row: ranges of SQL codes, both ends included.
    std::set<Cell> SupportedPairs()
    {
        const std::vector<std::pair<int, int>> numericTargets = {
            {39, 45}, {49, 61}, {65, 65}, {69, 69}, {72, 72}, {74, 76}};
        const std::vector<std::pair<int, int>> dayTimeSingle = {{39, 44}, {49, 58}, {65, 73},
                                                                {75, 75}};
        const std::vector<std::pair<int, int>> dayTimeMulti = {{39, 44}, {65, 73}, {75, 75}};
        const std::vector<std::pair<int, int>> yearMonthSingle = {{39, 44}, {49, 58}, {74, 74},
                                                                  {76, 77}};
        const std::vector<std::pair<int, int>> rows[ZUZ_C_GUID + 1] = {
            {{39, 78}},                               // CHAR
            numericTargets,                           // BIT
            {{39, 78}},                               // WCHAR
            {{39, 78}},                               // BINARY
            numericTargets, numericTargets, numericTargets, numericTargets, numericTargets,
            numericTargets, numericTargets, numericTargets, numericTargets, numericTargets,
            numericTargets, numericTargets,           // NUMERIC to LONG
            numericTargets, numericTargets,           // FLOAT, DOUBLE
            {{39, 44}, {62, 62}, {64, 64}},           // DATE
            {{39, 44}, {63, 64}},                     // TIME
            {{39, 44}, {62, 64}},                     // TIMESTAMP
            dayTimeSingle,                            // INTERVAL DAY
            dayTimeMulti, dayTimeMulti, dayTimeMulti, // DAY TO HOUR, MINUTE, SECOND
            dayTimeSingle,                            // HOUR
            dayTimeMulti, dayTimeMulti,               // HOUR TO MINUTE, SECOND
            dayTimeSingle,                            // MINUTE
            dayTimeMulti,                             // MINUTE TO SECOND
            yearMonthSingle,                          // MONTH
            dayTimeSingle,                            // SECOND
            yearMonthSingle,                          // YEAR
            {{39, 44}, {74, 74}, {76, 77}},           // YEAR TO MONTH
            {{39, 44}, {78, 78}},                     // GUID
        };
        std::set<Cell> pairs;
        for (int c = 0; c <= ZUZ_C_GUID; ++c)
        {
            for (const auto& range : rows[c])
            {
                for (int s = range.first; s <= range.second; ++s)
                {
                    pairs.insert(Cell(c, s));
                }
            }
        }
        return pairs;
    }
}

TEST(CToSqlConverterTableTest, TheListedPairsCountAsTheRulesSay)
{
    // The oracle itself: 789 pairs in all.
    EXPECT_EQ(789u, SupportedPairs().size());
}

// The filled cells are the listed pairs, no more and no fewer: so each row
// holds its count and nothing lies outside the rows and columns of the list.
TEST(CToSqlConverterTableTest, OnlyListedPairsHaveABuilder)
{
    const std::set<Cell> supported = SupportedPairs();
    SqlConverterFactory factory;
    int filled = 0;
    for (int c = 0; c < ZUZ_TYPE_COUNT; ++c)
    {
        for (int s = 0; s < ZUZ_TYPE_COUNT; ++s)
        {
            SCOPED_TRACE("C " + std::to_string(c) + " into SQL " + std::to_string(s));
            const bool isFilled =
                nullptr != factory.GetCToSqlBuilder(static_cast<ZUZType>(c), static_cast<ZUZType>(s));
            EXPECT_EQ(supported.count(Cell(c, s)), isFilled ? 1u : 0u);
            filled += isFilled ? 1 : 0;
        }
    }
    EXPECT_EQ(789, filled);
}

TEST(CToSqlConverterTableTest, TextAndRawByteRowsAreComplete)
{
    SqlConverterFactory factory;
    const CToSqlConverterBuilder passThrough = factory.GetCToSqlBuilder(ZUZ_C_CHAR, ZUZ_SQL_CHAR);
    ASSERT_NE(nullptr, passThrough);
    for (int s = ZUZ_SQL_CHAR; s <= ZUZ_SQL_WLONGVARCHAR; ++s)
    {
        SCOPED_TRACE(s);
        // One builder serves all twelve text cells: it chooses by encodings.
        EXPECT_EQ(passThrough, factory.GetCToSqlBuilder(ZUZ_C_CHAR, static_cast<ZUZType>(s)));
        EXPECT_EQ(passThrough, factory.GetCToSqlBuilder(ZUZ_C_WCHAR, static_cast<ZUZType>(s)));
    }
    std::set<CToSqlConverterBuilder> binaryBuilders;
    for (int s = ZUZ_SQL_CHAR; s <= ZUZ_SQL_GUID; ++s)
    {
        SCOPED_TRACE(s);
        const CToSqlConverterBuilder builder =
            factory.GetCToSqlBuilder(ZUZ_C_BINARY, static_cast<ZUZType>(s));
        EXPECT_NE(nullptr, builder);
        EXPECT_NE(passThrough, builder);
        binaryBuilders.insert(builder);
    }
    // Each raw-byte cell has the builder of its own pair.
    EXPECT_EQ(40u, binaryBuilders.size());
    // And the pass-through builder fills no cell but the twelve text cells.
    int passThroughCells = 0;
    for (int c = 0; c < ZUZ_TYPE_COUNT; ++c)
    {
        for (int s = 0; s < ZUZ_TYPE_COUNT; ++s)
        {
            passThroughCells +=
                (passThrough == factory.GetCToSqlBuilder(static_cast<ZUZType>(c), static_cast<ZUZType>(s)))
                    ? 1
                    : 0;
        }
    }
    EXPECT_EQ(12, passThroughCells);
}

TEST(CToSqlConverterTableTest, PairsOutsideTheRulesStayEmpty)
{
    SqlConverterFactory factory;
    const Cell refused[] = {
        {ZUZ_C_TYPE_DATE, ZUZ_SQL_TYPE_TIME},
        {ZUZ_C_TYPE_TIME, ZUZ_SQL_TYPE_DATE},
        {ZUZ_C_BIT, ZUZ_SQL_BINARY},
        {ZUZ_C_SLONG, ZUZ_SQL_TYPE_DATE},
        {ZUZ_C_INTERVAL_YEAR, ZUZ_SQL_INTERVAL_DAY},
        {ZUZ_C_INTERVAL_DAY_TO_HOUR, ZUZ_SQL_NUMERIC},
        {ZUZ_C_GUID, ZUZ_SQL_BINARY},
        {ZUZ_C_DEFAULT, ZUZ_SQL_CHAR},
        {ZUZ_C_CUSTOM, ZUZ_SQL_CHAR},
        {ZUZ_C_BINARY, ZUZ_SQL_NOTYPE},
        {ZUZ_C_BINARY, ZUZ_SQL_CUSTOM},
        {ZUZ_C_CHAR, ZUZ_C_CHAR},
    };
    for (const Cell& cell : refused)
    {
        SCOPED_TRACE(std::to_string(cell.first) + " into " + std::to_string(cell.second));
        EXPECT_EQ(nullptr, factory.GetCToSqlBuilder(static_cast<ZUZType>(cell.first),
                                                    static_cast<ZUZType>(cell.second)));
    }
}

namespace
{
    // The (C, SQL) pair of the functor a default converter holds, read from
    // its dynamic type; "" for any other converter.
    std::string PairOf(const ICToSqlConverter& in_converter)
    {
        int status = 0;
        char* name = abi::__cxa_demangle(typeid(in_converter).name(), nullptr, nullptr, &status);
        const std::string text = (nullptr == name) ? "" : name;
        std::free(name);
        static const std::regex pair(R"(CToSqlFunctor<\(Vireo::Support::ZUZType\)(\d+), \(Vireo::Support::ZUZType\)(\d+))");
        std::smatch match;
        return std::regex_search(text, match, pair) ? match[1].str() + "," + match[2].str() : "";
    }

    class CToSqlConverterTableBuildTest : public TypedDataTestHelpers::MetadataFactoryTest
    {
    protected:
        CToSqlConverterTableBuildTest() : m_cFactory(&m_cUtilities) {}

        SqlCDataTypeUtilities m_cUtilities;
        SqlCTypeMetadataFactory m_cFactory;
        SqlConverterFactory m_converters;
    };
}

TEST_F(CToSqlConverterTableBuildTest, EachDefaultCellBuildsTheConverterOfItsOwnPair)
{
    // Any metadata serves: a builder copies what it reads and checks nothing.
    SqlCData source(m_cFactory, SQL_C_CHAR);
    source.GetMetadata()->SetOctetLength(16);
    const std::unique_ptr<SqlTypeMetadata> target = Create(SQL_VARCHAR);
    target->SetLength(10);
    const CToSqlConverterBuilder passThrough = m_converters.GetCToSqlBuilder(ZUZ_C_CHAR, ZUZ_SQL_CHAR);
    int built = 0;
    for (int c = 0; c < ZUZ_TYPE_COUNT; ++c)
    {
        for (int s = 0; s < ZUZ_TYPE_COUNT; ++s)
        {
            const CToSqlConverterBuilder builder =
                m_converters.GetCToSqlBuilder(static_cast<ZUZType>(c), static_cast<ZUZType>(s));
            if ((nullptr == builder) || (passThrough == builder))
            {
                continue;
            }
            SCOPED_TRACE("C " + std::to_string(c) + " into SQL " + std::to_string(s));
            AutoPtr<ICToSqlConverter> converter = builder(*source.GetMetadata(), *target, nullptr);
            ASSERT_NE(nullptr, converter.Get());
            EXPECT_EQ(std::to_string(c) + "," + std::to_string(s), PairOf(*converter));
            ++built;
        }
    }
    EXPECT_EQ(777, built);
}

namespace
{
namespace CToSqlRoundTrip
{
    typedef std::vector<unsigned char> Bytes;

    template <typename T>
    Bytes BytesOf(const T& in_value)
    {
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&in_value);
        return Bytes(bytes, bytes + sizeof(T));
    }

    // A value record laid out field by field, as a C BINARY parameter
    // carries it.
    class Image
    {
    public:
        template <typename T>
        Image& Put(T in_value)
        {
            const Bytes bytes = BytesOf(in_value);
            m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
            return *this;
        }

        Bytes m_bytes;
    };

    bool IsText(int in_sqlType)
    {
        return (ZUZ_SQL_CHAR <= in_sqlType) && (in_sqlType <= ZUZ_SQL_WLONGVARCHAR);
    }

    bool IsInterval(int in_type)
    {
        return ((ZUZ_C_INTERVAL_DAY <= in_type) && (in_type <= ZUZ_C_INTERVAL_YEAR_TO_MONTH)) ||
               ((ZUZ_SQL_INTERVAL_DAY <= in_type) && (in_type <= ZUZ_SQL_INTERVAL_YEAR_TO_MONTH));
    }

    bool IsUnsignedColumn(int in_sqlType)
    {
        return (ZUZ_SQL_UTINYINT == in_sqlType) || (ZUZ_SQL_USMALLINT == in_sqlType) ||
               (ZUZ_SQL_UINTEGER == in_sqlType) || (ZUZ_SQL_UBIGINT == in_sqlType);
    }

    // The number a numeric cell carries: 1 into or from BIT, else 42,
    // negative where both sides hold a sign and with a quarter where both
    // hold a fraction.
    struct Number
    {
        bool m_isNegative;
        vireo_uint32 m_hundredths; // the magnitude

        double Value() const { return (m_isNegative ? -1 : 1) * (m_hundredths / 100.0); }
    };

    Number NumberFor(int in_cType, int in_sqlType)
    {
        if ((ZUZ_C_BIT == in_cType) || (ZUZ_SQL_BIT == in_sqlType))
        {
            return Number{false, 100};
        }
        const bool cIsUnsigned = (ZUZ_C_UTINYINT == in_cType) || (ZUZ_C_UBIGINT == in_cType) ||
                                 (ZUZ_C_USHORT == in_cType) || (ZUZ_C_ULONG == in_cType);
        const bool cHasFraction = (ZUZ_C_CHAR == in_cType) || (ZUZ_C_WCHAR == in_cType) ||
                                  (ZUZ_C_BINARY == in_cType) || (ZUZ_C_NUMERIC == in_cType) ||
                                  (ZUZ_C_FLOAT == in_cType) || (ZUZ_C_DOUBLE == in_cType);
        const bool sqlHasFraction = IsText(in_sqlType) || (ZUZ_SQL_NUMERIC == in_sqlType) ||
                                    (ZUZ_SQL_DECIMAL == in_sqlType) ||
                                    ((ZUZ_SQL_REAL <= in_sqlType) && (in_sqlType <= ZUZ_SQL_DOUBLE)) ||
                                    (ZUZ_SQL_INTERVAL_SECOND == in_sqlType);
        return Number{!cIsUnsigned && !IsUnsignedColumn(in_sqlType),
                      (cHasFraction && sqlHasFraction) ? 4225u : 4200u};
    }

    std::string NumberText(const Number& in_number)
    {
        std::string text = (in_number.m_isNegative ? "-" : "") + std::to_string(in_number.m_hundredths / 100);
        const vireo_uint32 hundredths = in_number.m_hundredths % 100;
        if (0 != hundredths)
        {
            text += "." + std::to_string(hundredths / 10) + std::to_string(hundredths % 10);
        }
        return text;
    }

    template <typename T>
    Bytes As(double in_value)
    {
        return BytesOf(static_cast<T>(in_value));
    }

    Bytes NumberImage(int in_sqlType, const Number& in_number)
    {
        const double value = in_number.Value();
        switch (in_sqlType)
        {
            case ZUZ_SQL_BIT:
            case ZUZ_SQL_UTINYINT: return As<vireo_uint8>(value);
            case ZUZ_SQL_STINYINT: return As<vireo_int8>(value);
            case ZUZ_SQL_SSMALLINT: return As<vireo_int16>(value);
            case ZUZ_SQL_USMALLINT: return As<vireo_uint16>(value);
            case ZUZ_SQL_SINTEGER: return As<vireo_int32>(value);
            case ZUZ_SQL_UINTEGER: return As<vireo_uint32>(value);
            case ZUZ_SQL_SBIGINT: return As<vireo_int64>(value);
            case ZUZ_SQL_UBIGINT: return As<vireo_uint64>(value);
            case ZUZ_SQL_REAL: return As<float>(value);
            case ZUZ_SQL_FLOAT:
            case ZUZ_SQL_DOUBLE: return As<double>(value);
            default: break;
        }
        // The exact-number record: exponent, 14 magnitude words, the count
        // in use, the sign (+1 or -1) and the invalid flag, pads zero.
        Image image;
        image.Put<vireo_int32>(-2).Put<vireo_uint32>(in_number.m_hundredths);
        for (int word = 1; word < 14; ++word)
        {
            image.Put<vireo_uint32>(0);
        }
        image.Put<vireo_uint16>(1).Put<vireo_uint16>(0);
        image.Put<vireo_int8>(in_number.m_isNegative ? -1 : 1).Put<vireo_uint8>(0).Put<vireo_uint16>(0);
        return image.m_bytes;
    }

    // The number in the application's C type; C NUMERIC at precision 10 and
    // scale 2, as its descriptor record says.
    Bytes NumberValue(int in_cType, const Number& in_number)
    {
        const double value = in_number.Value();
        switch (in_cType)
        {
            case ZUZ_C_BIT:
            case ZUZ_C_UTINYINT: return As<vireo_uint8>(value);
            case ZUZ_C_STINYINT:
            case ZUZ_C_TINYINT: return As<vireo_int8>(value);
            case ZUZ_C_SBIGINT: return As<vireo_int64>(value);
            case ZUZ_C_UBIGINT: return As<vireo_uint64>(value);
            case ZUZ_C_SSHORT:
            case ZUZ_C_SHORT: return As<vireo_int16>(value);
            case ZUZ_C_USHORT: return As<vireo_uint16>(value);
            case ZUZ_C_SLONG:
            case ZUZ_C_LONG: return As<vireo_int32>(value);
            case ZUZ_C_ULONG: return As<vireo_uint32>(value);
            case ZUZ_C_FLOAT: return As<float>(value);
            case ZUZ_C_DOUBLE: return As<double>(value);
            default: break;
        }
        SQL_NUMERIC_STRUCT numeric;
        std::memset(&numeric, 0, sizeof(numeric));
        numeric.precision = 10;
        numeric.scale = 2;
        numeric.sign = in_number.m_isNegative ? 0 : 1;
        // The magnitude least significant byte first, whatever the host.
        numeric.val[0] = static_cast<SQLCHAR>(in_number.m_hundredths & 0xFF);
        numeric.val[1] = static_cast<SQLCHAR>(in_number.m_hundredths >> 8);
        return BytesOf(numeric);
    }

    // A C NUMERIC structure as its value, "-4225e-2": the precision and
    // scale it was written at do not count, since some columns give the
    // structure their own (BIT comes back at precision 1, scale 0).
    std::string NumericStructValue(const Bytes& in_structure)
    {
        if (sizeof(SQL_NUMERIC_STRUCT) != in_structure.size())
        {
            return "not a numeric structure";
        }
        SQL_NUMERIC_STRUCT numeric;
        std::memcpy(&numeric, in_structure.data(), sizeof(numeric));
        vireo_uint64 magnitude = 0;
        for (int byte = 7; 0 <= byte; --byte)
        {
            magnitude = (magnitude << 8) | numeric.val[byte];
        }
        int scale = numeric.scale;
        while ((0 < scale) && (0 == magnitude % 10))
        {
            magnitude /= 10;
            --scale;
        }
        return ((0 == numeric.sign) ? "-" : "") + std::to_string(magnitude) + "e-" + std::to_string(scale);
    }

    // The fields of each interval type, by position from its first code (C
    // and SQL codes run in the same order): day-time fields 0 day to 3
    // second, year-month fields 0 year and 1 month.
    struct IntervalShape
    {
        bool m_isYearMonth;
        int m_first;
        int m_last;
        SQLINTERVAL m_code;

        bool HasSeconds() const { return !m_isYearMonth && (3 == m_last); }

        // Seconds in a day-time field, months in a year-month one.
        vireo_uint64 Unit(int in_field) const
        {
            static const vireo_uint64 DAY_TIME[] = {86400, 3600, 60, 1};
            static const vireo_uint64 YEAR_MONTH[] = {12, 1};
            return m_isYearMonth ? YEAR_MONTH[in_field] : DAY_TIME[in_field];
        }
    };

    const IntervalShape INTERVAL_SHAPES[] = {
        {false, 0, 0, SQL_IS_DAY},       {false, 0, 1, SQL_IS_DAY_TO_HOUR},
        {false, 0, 2, SQL_IS_DAY_TO_MINUTE}, {false, 0, 3, SQL_IS_DAY_TO_SECOND},
        {false, 1, 1, SQL_IS_HOUR},      {false, 1, 2, SQL_IS_HOUR_TO_MINUTE},
        {false, 1, 3, SQL_IS_HOUR_TO_SECOND}, {false, 2, 2, SQL_IS_MINUTE},
        {false, 2, 3, SQL_IS_MINUTE_TO_SECOND}, {true, 1, 1, SQL_IS_MONTH},
        {false, 3, 3, SQL_IS_SECOND},    {true, 0, 0, SQL_IS_YEAR},
        {true, 0, 1, SQL_IS_YEAR_TO_MONTH},
    };

    const IntervalShape& ShapeOf(int in_type)
    {
        return INTERVAL_SHAPES[in_type - ((ZUZ_SQL_INTERVAL_DAY <= in_type) ? ZUZ_SQL_INTERVAL_DAY
                                                                            : ZUZ_C_INTERVAL_DAY)];
    }

    // One interval value in the fields of one type.
    struct Span
    {
        IntervalShape m_shape;
        vireo_uint64 m_units; // in the unit of the type's last field
        vireo_uint32 m_micros;
        bool m_isNegative;

        // Leading field first, then the fraction of a type with seconds.
        std::vector<vireo_uint32> Fields() const
        {
            std::vector<vireo_uint32> fields;
            const vireo_uint64 total = m_units * m_shape.Unit(m_shape.m_last);
            for (int field = m_shape.m_first; field <= m_shape.m_last; ++field)
            {
                const vireo_uint64 above =
                    (field == m_shape.m_first) ? total : total % m_shape.Unit(field - 1);
                fields.push_back(static_cast<vireo_uint32>(above / m_shape.Unit(field)));
            }
            if (m_shape.HasSeconds())
            {
                fields.push_back(m_micros);
            }
            return fields;
        }

        // As an interval literal's body: "-3 04:05:06.500000", "3-04".
        std::string Text() const
        {
            const std::vector<vireo_uint32> fields = Fields();
            std::string text = (m_isNegative ? "-" : "") + std::to_string(fields[0]);
            for (int field = m_shape.m_first + 1; field <= m_shape.m_last; ++field)
            {
                const vireo_uint32 value = fields[field - m_shape.m_first];
                const char* separator = m_shape.m_isYearMonth ? "-" : ((1 == field) ? " " : ":");
                text += separator + std::string(value < 10 ? "0" : "") + std::to_string(value);
            }
            if (m_shape.HasSeconds())
            {
                const std::string micros = std::to_string(1000000 + m_micros);
                text += "." + micros.substr(1);
            }
            return text;
        }

        Bytes CValue() const
        {
            SQL_INTERVAL_STRUCT value;
            std::memset(&value, 0, sizeof(value));
            value.interval_type = m_shape.m_code;
            value.interval_sign = m_isNegative ? SQL_TRUE : SQL_FALSE;
            const std::vector<vireo_uint32> fields = Fields();
            SQLUINTEGER* const yearMonth[] = {&value.intval.year_month.year, &value.intval.year_month.month};
            SQLUINTEGER* const dayTime[] = {&value.intval.day_second.day, &value.intval.day_second.hour,
                                            &value.intval.day_second.minute, &value.intval.day_second.second,
                                            &value.intval.day_second.fraction};
            for (size_t i = 0; i < fields.size(); ++i)
            {
                *(m_shape.m_isYearMonth ? yearMonth : dayTime)[m_shape.m_first + i] = fields[i];
            }
            return BytesOf(value);
        }

        // The value record's image: the fields, the negative flag, 3 pads.
        Bytes RecordImage() const
        {
            Image image;
            for (vireo_uint32 field : Fields())
            {
                image.Put<vireo_uint32>(field);
            }
            image.Put<vireo_uint8>(m_isNegative ? 1 : 0).Put<vireo_uint8>(0).Put<vireo_uint16>(0);
            return image.m_bytes;
        }
    };

    // 3 days 04:05:06.5 or 3 years 4 months in the fields of in_type, cut to
    // what an interval column can hold too; into a number column, 42 of the
    // type's one field, which fits every column and comes back whole.
    Span SpanFor(int in_type, int in_sqlType, bool in_isNegative)
    {
        const IntervalShape& shape = ShapeOf(in_type);
        if (!IsInterval(in_sqlType) && !IsText(in_sqlType))
        {
            return Span{shape, 42, 0, in_isNegative};
        }
        const vireo_uint64 whole = shape.m_isYearMonth ? 3 * 12 + 4 : ((3 * 24 + 4) * 60 + 5) * 60 + 6;
        vireo_uint64 unit = shape.Unit(shape.m_last);
        bool hasMicros = shape.HasSeconds();
        if (IsInterval(in_sqlType))
        {
            const IntervalShape& other = ShapeOf(in_sqlType);
            unit = std::max(unit, other.Unit(other.m_last));
            hasMicros = hasMicros && other.HasSeconds();
        }
        return Span{shape, (whole / unit) * unit / shape.Unit(shape.m_last), hasMicros ? 500000u : 0u,
                    in_isNegative};
    }

    const char* const GUID_TEXT = "12345678-9ABC-DEF0-0123-456789ABCDEF";

    SQLGUID Guid()
    {
        SQLGUID guid = {0x12345678, 0x9ABC, 0xDEF0, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};
        return guid;
    }

    struct LocalDate
    {
        SQLSMALLINT m_year;
        SQLUSMALLINT m_month;
        SQLUSMALLINT m_day;

        bool operator==(const LocalDate& in_other) const
        {
            return (m_year == in_other.m_year) && (m_month == in_other.m_month) && (m_day == in_other.m_day);
        }
    };

    // Today as the converters take it: the process clock in local time.
    LocalDate Today()
    {
        const std::time_t now = std::time(nullptr);
        std::tm local;
        localtime_r(&now, &local);
        return LocalDate{static_cast<SQLSMALLINT>(local.tm_year + 1900),
                         static_cast<SQLUSMALLINT>(local.tm_mon + 1),
                         static_cast<SQLUSMALLINT>(local.tm_mday)};
    }

    SQL_TIMESTAMP_STRUCT Timestamp(const LocalDate& in_date, SQLUSMALLINT in_hour, SQLUINTEGER in_fraction)
    {
        SQL_TIMESTAMP_STRUCT value;
        std::memset(&value, 0, sizeof(value));
        value.year = in_date.m_year;
        value.month = in_date.m_month;
        value.day = in_date.m_day;
        value.hour = in_hour;
        value.minute = (0 == in_hour) ? 0 : 11;
        value.second = (0 == in_hour) ? 0 : 12;
        value.fraction = in_fraction;
        return value;
    }

    const LocalDate SOME_DAY = {2020, 1, 2};

    // The value of application text for each SQL type: what the SQL-to-C
    // converter of the column writes back as text.
    std::string TextFor(int in_sqlType)
    {
        switch (in_sqlType)
        {
            case ZUZ_SQL_BINARY:
            case ZUZ_SQL_VARBINARY:
            case ZUZ_SQL_LONGVARBINARY: return "0A1B2C3D";
            case ZUZ_SQL_TYPE_DATE: return "2020-01-02";
            case ZUZ_SQL_TYPE_TIME: return "10:11:12";
            case ZUZ_SQL_TYPE_TIMESTAMP: return "2020-01-02 10:11:12.500000";
            case ZUZ_SQL_GUID: return GUID_TEXT;
            default: break;
        }
        if (IsText(in_sqlType))
        {
            return "Vozoro parameter";
        }
        if (IsInterval(in_sqlType))
        {
            return SpanFor(in_sqlType, in_sqlType, true).Text();
        }
        return NumberText(NumberFor(ZUZ_C_CHAR, in_sqlType));
    }

    // The image of a value of each SQL type, for C BINARY.
    Bytes ImageFor(int in_sqlType, EncodingType in_encoding)
    {
        switch (in_sqlType)
        {
            case ZUZ_SQL_BINARY:
            case ZUZ_SQL_VARBINARY:
            case ZUZ_SQL_LONGVARBINARY: return Bytes{0x0A, 0x1B, 0x2C, 0x3D, 0x00, 0xFF};
            case ZUZ_SQL_TYPE_DATE:
                return Image().Put<vireo_int16>(2020).Put<vireo_uint16>(1).Put<vireo_uint16>(2).m_bytes;
            case ZUZ_SQL_TYPE_TIME:
                return Image().Put<vireo_uint16>(10).Put<vireo_uint16>(11).Put<vireo_uint16>(12)
                    .Put<vireo_uint32>(500000000).m_bytes;
            case ZUZ_SQL_TYPE_TIMESTAMP: return BytesOf(Timestamp(SOME_DAY, 10, 500000000));
            case ZUZ_SQL_GUID:
            {
                Bytes image = BytesOf(Guid());
                image.insert(image.end(), {1, 0, 0, 0});
                return image;
            }
            default: break;
        }
        if (IsText(in_sqlType))
        {
            return TypedDataTestHelpers::EncodedText("Vozoro bytes", in_encoding);
        }
        if (IsInterval(in_sqlType))
        {
            return SpanFor(in_sqlType, in_sqlType, true).RecordImage();
        }
        return NumberImage(in_sqlType, NumberFor(ZUZ_C_BINARY, in_sqlType));
    }

    // The application's value for the cell (C, S).
    Bytes ValueFor(int in_cType, int in_sqlType, EncodingType in_cEncoding, EncodingType in_sqlEncoding,
                   const LocalDate& in_today)
    {
        switch (in_cType)
        {
            case ZUZ_C_CHAR:
            case ZUZ_C_WCHAR: return TypedDataTestHelpers::EncodedText(TextFor(in_sqlType), in_cEncoding);
            case ZUZ_C_BINARY: return ImageFor(in_sqlType, in_sqlEncoding);
            case ZUZ_C_TYPE_DATE:
            {
                SQL_DATE_STRUCT date = {SOME_DAY.m_year, SOME_DAY.m_month, SOME_DAY.m_day};
                return BytesOf(date);
            }
            case ZUZ_C_TYPE_TIME:
            {
                SQL_TIME_STRUCT time = {10, 11, 12};
                return BytesOf(time);
            }
            case ZUZ_C_TYPE_TIMESTAMP:
                // A date keeps no time of day; a time comes back on today's date.
                return BytesOf((ZUZ_SQL_TYPE_DATE == in_sqlType) ? Timestamp(SOME_DAY, 0, 0)
                               : (ZUZ_SQL_TYPE_TIME == in_sqlType) ? Timestamp(in_today, 10, 500000000)
                                                                   : Timestamp(SOME_DAY, 10, 500000000));
            case ZUZ_C_GUID: return BytesOf(Guid());
            default: break;
        }
        if (IsInterval(in_cType))
        {
            return SpanFor(in_cType, in_sqlType, !IsUnsignedColumn(in_sqlType)).CValue();
        }
        return NumberValue(in_cType, NumberFor(in_cType, in_sqlType));
    }

    // The cells that the SQL-to-C table has no way back for, with the value
    // their conversion rules give: the column's text, or an interval
    // record's fields as "-42" or "1 0" (seconds and fraction).
    struct OneWayValue
    {
        ZUZType m_cType;
        std::vector<int> m_sqlTypes;
        const char* m_value;
    };

    const OneWayValue ONE_WAY_VALUES[] = {
        // A bit is the interval's value, not negative.
        {ZUZ_C_BIT, {ZUZ_SQL_INTERVAL_DAY, ZUZ_SQL_INTERVAL_HOUR, ZUZ_SQL_INTERVAL_MINUTE,
                     ZUZ_SQL_INTERVAL_MONTH, ZUZ_SQL_INTERVAL_YEAR}, "1"},
        {ZUZ_C_BIT, {ZUZ_SQL_INTERVAL_SECOND}, "1 0"},
        // TINYINT behaves as STINYINT here.
        {ZUZ_C_TINYINT, {ZUZ_SQL_INTERVAL_MINUTE}, "-42"},
        // LONG behaves as SLONG.
        {ZUZ_C_LONG, {ZUZ_SQL_VARCHAR, ZUZ_SQL_WCHAR, ZUZ_SQL_WVARCHAR, ZUZ_SQL_WLONGVARCHAR}, "-42"},
        // The magnitude, the sign in the flag; seconds keep the fraction at
        // the column's six digits.
        {ZUZ_C_FLOAT, {ZUZ_SQL_INTERVAL_DAY, ZUZ_SQL_INTERVAL_HOUR, ZUZ_SQL_INTERVAL_MINUTE,
                       ZUZ_SQL_INTERVAL_MONTH, ZUZ_SQL_INTERVAL_YEAR}, "-42"},
        {ZUZ_C_FLOAT, {ZUZ_SQL_INTERVAL_SECOND}, "-42 250000"},
        {ZUZ_C_DOUBLE, {ZUZ_SQL_INTERVAL_DAY, ZUZ_SQL_INTERVAL_HOUR, ZUZ_SQL_INTERVAL_MINUTE,
                        ZUZ_SQL_INTERVAL_MONTH, ZUZ_SQL_INTERVAL_YEAR}, "-42"},
        {ZUZ_C_DOUBLE, {ZUZ_SQL_INTERVAL_SECOND}, "-42 250000"},
    };

    const char* OneWayValueOf(int in_cType, int in_sqlType)
    {
        for (const OneWayValue& row : ONE_WAY_VALUES)
        {
            if ((row.m_cType == in_cType) &&
                (row.m_sqlTypes.end() != std::find(row.m_sqlTypes.begin(), row.m_sqlTypes.end(), in_sqlType)))
            {
                return row.m_value;
            }
        }
        return nullptr;
    }

    const vireo_uint32 BUFFER_SIZE = 128;

    class CToSqlConverterTableRoundTripTest : public CToSqlIntervalTest::CToSqlParameterTest
    {
    protected:
        // Column sizes and precisions that hold every value of the cells.
        std::unique_ptr<SqlTypeMetadata> Column(int in_sqlType)
        {
            std::unique_ptr<SqlTypeMetadata> column = Create(
                m_info.GetSqlTypeForZUZType(static_cast<ZUZType>(in_sqlType)), IsUnsignedColumn(in_sqlType));
            EXPECT_EQ(in_sqlType, static_cast<int>(column->GetZUZType()));
            if (column->IsCharacterOrBinaryType())
            {
                column->SetLength(64);
            }
            if ((ZUZ_SQL_NUMERIC == in_sqlType) || (ZUZ_SQL_DECIMAL == in_sqlType))
            {
                column->SetPrecision(10);
                column->SetScale(2);
            }
            if ((ZUZ_SQL_TYPE_TIME == in_sqlType) || (ZUZ_SQL_TYPE_TIMESTAMP == in_sqlType))
            {
                column->SetPrecision(6);
            }
            if (IsInterval(in_sqlType))
            {
                column->SetIntervalPrecision(9);
                if (ShapeOf(in_sqlType).HasSeconds())
                {
                    column->SetPrecision(6);
                }
            }
            return column;
        }

        // The application's buffer of the C type, reached by its internal
        // code: no ODBC code names TINYINT, SHORT and LONG.
        std::unique_ptr<SqlCData> Buffer(int in_cType)
        {
            std::unique_ptr<SqlCData> buffer(
                new SqlCData(m_cFactory, m_info.GetSqlTypeForZUZType(static_cast<ZUZType>(in_cType))));
            SqlCTypeMetadata& metadata = *buffer->GetMetadata();
            metadata.SetZUZType(static_cast<ZUZType>(in_cType));
            metadata.SetOctetLength(BUFFER_SIZE);
            if (ZUZ_C_NUMERIC == in_cType)
            {
                metadata.SetPrecision(10);
                metadata.SetScale(2);
            }
            if (ZUZ_C_TYPE_TIMESTAMP == in_cType)
            {
                metadata.SetPrecision(6);
            }
            if (IsInterval(in_cType))
            {
                metadata.SetIntervalPrecision(9);
                metadata.SetPrecision(ShapeOf(in_cType).HasSeconds() ? 6 : 0);
            }
            buffer->SetNull(false);
            return buffer;
        }

        std::string Posted(ConversionResult* in_result)
        {
            std::unique_ptr<ConversionResult> result(in_result);
            return (nullptr == result) ? "none" : CToSqlIntervalTest::Describe(*result);
        }

        // An interval record's fields, or a text column's characters.
        std::string SqlValueText(SqlData& in_value)
        {
            const unsigned char* bytes = static_cast<const unsigned char*>(in_value.GetBuffer());
            const Bytes value(bytes, bytes + in_value.GetLength());
            if (IsInterval(in_value.GetMetadata()->GetZUZType()))
            {
                return CToSqlIntervalTest::IntervalRecordText(value);
            }
            const std::string text(value.begin(), value.end());
            const EncodingType encoding = in_value.GetMetadata()->GetEncoding();
            std::string narrow;
            for (char c : text)
            {
                narrow += (0 == c) ? "" : std::string(1, c);
            }
            return (TypedDataTestHelpers::EncodedText(narrow, encoding) == value) ? narrow
                                                                                  : "not text: " + text;
        }

        // The value of the cell through its own builder, then back through
        // the SQL-to-C builder of the same pair into a buffer of the same
        // description, or against the rules' value where there is no way
        // back.
        void CheckCell(ZUZType in_cType, ZUZType in_sqlType)
        {
            const LocalDate before = Today();
            std::unique_ptr<SqlTypeMetadata> column = Column(in_sqlType);
            std::unique_ptr<SqlCData> source = Buffer(in_cType);
            Bytes value = ValueFor(in_cType, in_sqlType, source->GetMetadata()->GetEncoding(),
                                   column->GetEncoding(), before);
            source->SetBuffer(value.data());
            source->SetLength(static_cast<vireo_signed_native>(value.size()));
            AutoPtr<ICToSqlConverter> toSql =
                m_converters.GetCToSqlBuilder(in_cType, in_sqlType)(*source->GetMetadata(), *column, nullptr);
            AutoPtr<SqlData> sqlValue = m_dataFactory.CreateNewSqlData(*column);
            ASSERT_EQ("none", Posted(toSql->Convert(*source, *sqlValue)));
            ASSERT_FALSE(sqlValue->IsNull());

            const SqlToCConverterBuilder back = m_converters.GetSqlToCBuilder(in_sqlType, in_cType);
            const char* const oneWayValue = OneWayValueOf(in_cType, in_sqlType);
            if (nullptr != oneWayValue)
            {
                EXPECT_EQ(nullptr, back) << "a way back: check the cell by it";
                EXPECT_EQ(oneWayValue, SqlValueText(*sqlValue));
                return;
            }
            ASSERT_NE(nullptr, back) << "no way back and no value to expect";
            alignas(8) unsigned char returned[BUFFER_SIZE] = {};
            std::unique_ptr<SqlCData> target = Buffer(in_cType);
            target->SetBuffer(returned);
            AutoPtr<ISqlToCConverter> toC = back(*column, *target->GetMetadata(), nullptr);
            ASSERT_EQ("none", Posted(toC->Convert(*sqlValue, *target)));
            const LocalDate after = Today();
            const Bytes came(returned, returned + target->GetLength());
            if ((ZUZ_C_TYPE_TIMESTAMP == in_cType) && (ZUZ_SQL_TYPE_TIME == in_sqlType) && (value != came))
            {
                // Midnight passed: the time came back on the new day.
                value = BytesOf(Timestamp(after, 10, 500000000));
            }
            if (ZUZ_C_NUMERIC == in_cType)
            {
                EXPECT_EQ(NumericStructValue(value), NumericStructValue(came));
            }
            else
            {
                EXPECT_EQ(value, came);
            }
            if ((ZUZ_C_TYPE_TIME == in_cType) && (ZUZ_SQL_TYPE_TIMESTAMP == in_sqlType))
            {
                const ZUZTimestamp& stamp = *static_cast<const ZUZTimestamp*>(sqlValue->GetBuffer());
                const LocalDate date = {stamp.Year, stamp.Month, stamp.Day};
                EXPECT_TRUE((before == date) || (after == date)) << "not today's date";
            }
        }
    };

    // Every cell converts a value by its own converter, the cells of C
    // TINYINT, SHORT and LONG too, which no ODBC code reaches; the value
    // comes back exactly through the SQL-to-C converter of the same pair,
    // or, where that table has no way back, equals the value that the
    // cell's conversion rules give. Midnight may pass: a time into a
    // timestamp takes the date of the day it converts on.
    TEST_F(CToSqlConverterTableRoundTripTest, EveryCellConvertsAValueThatComesBack)
    {
        int oneWayCells = 0;
        for (const Cell& cell : SupportedPairs())
        {
            SCOPED_TRACE("C " + std::to_string(cell.first) + " into SQL " + std::to_string(cell.second));
            const ZUZType cType = static_cast<ZUZType>(cell.first);
            const ZUZType sqlType = static_cast<ZUZType>(cell.second);
            ASSERT_NE(nullptr, m_converters.GetCToSqlBuilder(cType, sqlType));
            CheckCell(cType, sqlType);
            oneWayCells += (nullptr != OneWayValueOf(cType, sqlType)) ? 1 : 0;
        }
        EXPECT_EQ(23, oneWayCells);
    }
}
}
