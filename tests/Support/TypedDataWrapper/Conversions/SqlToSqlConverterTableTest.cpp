// The SQL-to-SQL table of the converter factory: its census by row, the pairs
// it leaves without a cell, the class a sample of cells builds, and the
// conversion flags its builders read once, from the source they are given.

#include <set>
#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

#include "../RecordingWarningListener.h"
#include "Support/ErrorException.h"
#include "Support/SqlConverterFactory.h"
#include "Support/TypedDataWrapper/Conversions/ApproxNumToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/ApproxNumToSingleFieldIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/BitCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/DoubleToSingleCvt.h"
#include "Support/TypedDataWrapper/Conversions/GuidToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/IdentFixedLenCvt.h"
#include "Support/TypedDataWrapper/Conversions/IdentVarLenCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToNumMaxCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToNumMinCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToNumRangeCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToSecondIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/QIXExactNumToWCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalDayToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalSingleFieldCvt.h"
#include "Support/TypedDataWrapper/Conversions/SqlToSqlTestSupport.h"
#include "Support/TypedDataWrapper/Conversions/TimestampCvt.h"
#include "Support/TypedDataWrapper/Conversions/WCharToWCharCvt.h"

namespace SqlToSqlConverterTableTests
{
    using namespace SqlToSqlTest;

    // The two ends of the SQL types in ZUZType. Loops between them rely on the enumerators in
    // between being contiguous, and they are plain ints so that a loop can count through them.
    const int FIRST_SQL_TYPE = ZUZ_SQL_CHAR;
    const int LAST_SQL_TYPE = ZUZ_SQL_GUID;

    // Both ends are included. The family tests below build on it, so they hold only while the
    // members of a family stay next to each other in ZUZType; a new enumerator placed inside a
    // range joins that family.
    bool IsIn(int in_type, int in_first, int in_last)
    {
        return (in_first <= in_type) && (in_type <= in_last);
    }

    // Narrow and wide character types alike.
    bool IsText(int in_type)
    {
        return IsIn(in_type, ZUZ_SQL_CHAR, ZUZ_SQL_WLONGVARCHAR);
    }

    bool IsBinary(int in_type)
    {
        return IsIn(in_type, ZUZ_SQL_BINARY, ZUZ_SQL_LONGVARBINARY);
    }

    bool IsInterval(int in_type)
    {
        return IsIn(in_type, ZUZ_SQL_INTERVAL_DAY, ZUZ_SQL_INTERVAL_YEAR_TO_MONTH);
    }

    // Splits the intervals into two groups that the table never joins: a year-month interval has
    // no cell to a day-time one, nor the reverse. This is a subset of IsInterval, so callers test
    // that first.
    bool IsYearMonth(int in_type)
    {
        return (ZUZ_SQL_INTERVAL_MONTH == in_type) || (ZUZ_SQL_INTERVAL_YEAR == in_type) ||
               (ZUZ_SQL_INTERVAL_YEAR_TO_MONTH == in_type);
    }

    // The cells of each row, as the table's totals give them.
    int CellsOfRow(int in_row)
    {
        // A text row is full: it has a cell for each of the 40 SQL types.
        if (IsText(in_row))
        {
            return 40;
        }
        // Binary goes to the six text types and the three binary types and nowhere else, which
        // makes 9.
        if (IsBinary(in_row))
        {
            return 9;
        }
        if (IsInterval(in_row))
        {
            // An interval converts within its own group only. Taking away the 3 year-month targets
            // from 22, or the 10 day-time targets from 29, leaves 19 other targets either way.
            return IsYearMonth(in_row) ? 22 : 29;
        }
        switch (in_row)
        {
            case ZUZ_SQL_TYPE_DATE:
            case ZUZ_SQL_TYPE_TIME:
                return 11;
            case ZUZ_SQL_TYPE_TIMESTAMP:
                return 12;
            // The six text types and GUID itself.
            case ZUZ_SQL_GUID:
                return 7;
            // Types outside the SQL range come out as 0, so the census also requires their rows to
            // be empty.
            default:
                // BIT, the exact, integer and approximate numbers.
                return IsIn(in_row, ZUZ_SQL_BIT, ZUZ_SQL_DOUBLE) ? 36 : 0;
        }
    }

    // The flags a cell's builder asks, in order.
    std::string QuestionsOfCell(int in_row, int in_column)
    {
        // The result is compared whole with what the fake flags source recorded, so the wording,
        // the comma and the order all count, and a flag asked twice would show up as a difference.
        if (!IsText(in_column))
        {
            return "";
        }
        if ((ZUZ_SQL_NUMERIC == in_row) || (ZUZ_SQL_DECIMAL == in_row))
        {
            return "keep leading zero,truncate zero";
        }
        if (ZUZ_SQL_TYPE_TIME == in_row)
        {
            return "time zero fraction";
        }
        if (ZUZ_SQL_TYPE_TIMESTAMP == in_row)
        {
            return "timestamp zero fraction";
        }
        return IsInterval(in_row) ? "pad" : "";
    }

    // Offers two ways into the table. Build takes the builder of a cell and calls it with a flags
    // source of the test's choice; Refusal goes through the factory's public call with real data
    // objects, to catch the exception for a pair without a cell.
    class SqlToSqlConverterTableTest : public SqlToSqlConverterTest
    {
    protected:
        // The builder of a cell run on the metadata of the two types.
        std::unique_ptr<ISqlToSqlConverter> Build(const Column& in_source,
                                                  const Column& in_target,
                                                  IConversionFlagsSource* in_flags)
        {
            const SqlToSqlConverterBuilder builder =
                m_converters.GetSqlToSqlBuilder(in_source.m_type, in_target.m_type);
            // A pair without a cell has a null builder, which is passed on as a null converter for
            // the caller to check.
            if (nullptr == builder)
            {
                return nullptr;
            }
            // These Holders and their metadata are gone when Build returns. Its callers therefore
            // look at the converter's class or existence and do not run it.
            std::unique_ptr<Holder> source = MakeHolder(in_source);
            std::unique_ptr<Holder> target = MakeHolder(in_target);
            // Relinquish takes the converter out of the AutoPtr; without it both smart pointers
            // would delete the same object.
            return std::unique_ptr<ISqlToSqlConverter>(
                builder(*source->m_metadata, *target->m_metadata, in_flags).Relinquish());
        }

        // "key|source|target" of the factory's refusal, or "built".
        std::string Refusal(ZUZType in_source, ZUZType in_target)
        {
            std::unique_ptr<Holder> source = MakeHolder(Col(in_source));
            std::unique_ptr<Holder> target = MakeHolder(Col(in_target));
            try
            {
                m_converters.CreateNewSqlToSqlConverter(*source->m_data, *target->m_data,
                                                        &m_listener);
            }
            catch (const ErrorException& e)
            {
                // Parameters are appended in the order the exception holds them, source type
                // before target type.
                std::string text = e.GetMessageKeyOrText().GetAsUTF8();
                for (const vireo_wstring& param : e.GetMessageParams())
                {
                    text += "|" + param.GetAsUTF8();
                }
                return text;
            }
            return "built";
        }

        SqlConverterFactory m_converters;
        TypedDataTestFakes::RecordingWarningListener m_listener;
    };

    TEST_F(SqlToSqlConverterTableTest, CensusByRow)
    {
        int total = 0;
        // Holds function pointers, so cells that share a builder count once.
        std::set<SqlToSqlConverterBuilder> builders;
        // Runs over the whole enumeration and not just the SQL types, so that a cell in a row or
        // column outside them is noticed.
        for (int row = 0; row < ZUZ_TYPE_COUNT; ++row)
        {
            int cells = 0;
            for (int column = 0; column < ZUZ_TYPE_COUNT; ++column)
            {
                const SqlToSqlConverterBuilder builder = m_converters.GetSqlToSqlBuilder(
                    static_cast<ZUZType>(row), static_cast<ZUZType>(column));
                if (nullptr != builder)
                {
                    EXPECT_TRUE(IsIn(column, FIRST_SQL_TYPE, LAST_SQL_TYPE))
                        << row << " to " << column;
                    builders.insert(builder);
                    ++cells;
                }
            }
            EXPECT_EQ(CellsOfRow(row), cells) << "row " << row;
            total += cells;
        }
        // The sum of the row figures: six text rows of 40 make 240, three binary rows of 9 make
        // 27, fourteen number rows of 36 make 504, ten day-time intervals of 29 make 290, three
        // year-month intervals of 22 make 66, and date, time, timestamp and GUID add 11 + 11 + 12
        // + 7 = 41. Together that is 1168. A new cell changes both this total and its row in
        // CellsOfRow.
        EXPECT_EQ(1168, total);
        // Fewer than the cells because many share a builder. Splitting or merging builders changes
        // this number even when the total stays the same.
        EXPECT_EQ(546u, builders.size());
    }

    TEST_F(SqlToSqlConverterTableTest, PairsWithoutACell)
    {
        // Single pairs that follow no family rule; the loop below adds those that do.
        std::vector<std::pair<int, int>> pairs = {
            {ZUZ_SQL_TYPE_DATE, ZUZ_SQL_TYPE_TIME},
            {ZUZ_SQL_TYPE_TIME, ZUZ_SQL_TYPE_DATE},
            {ZUZ_SQL_BIT, ZUZ_SQL_TYPE_DATE},
        };
        for (int type = FIRST_SQL_TYPE; type <= LAST_SQL_TYPE; ++type)
        {
            if (IsInterval(type))
            {
                pairs.push_back({type, ZUZ_SQL_BIT});
                pairs.push_back({type, ZUZ_SQL_REAL});
                for (int other = ZUZ_SQL_INTERVAL_DAY; other <= ZUZ_SQL_INTERVAL_YEAR_TO_MONTH;
                     ++other)
                {
                    // The outer loop visits both groups, so each forbidden pair is added in both
                    // directions, such as DAY to YEAR and YEAR to DAY.
                    if (IsYearMonth(type) != IsYearMonth(other))
                    {
                        pairs.push_back({type, other});
                    }
                }
            }
            // GUID converts to text and to itself, so the binary types are among the targets
            // refused here.
            if (!IsText(type) && (ZUZ_SQL_GUID != type))
            {
                pairs.push_back({ZUZ_SQL_GUID, type});
            }
            if (!IsText(type) && !IsBinary(type))
            {
                pairs.push_back({ZUZ_SQL_BINARY, type});
                pairs.push_back({ZUZ_SQL_LONGVARBINARY, type});
            }
        }
        for (const auto& pair : pairs)
        {
            SCOPED_TRACE(TypeName(static_cast<ZUZType>(pair.first)) + " to " +
                         TypeName(static_cast<ZUZType>(pair.second)));
            EXPECT_EQ(nullptr, m_converters.GetSqlToSqlBuilder(static_cast<ZUZType>(pair.first),
                                                                static_cast<ZUZType>(pair.second)));
        }
        // The same gap seen through the factory: a null builder becomes an ErrorException that
        // names both types. The names are those of the SQL types, so ZUZ_SQL_SINTEGER appears as
        // SQL_INTEGER.
        EXPECT_EQ("DataConvAlgorithmNotSupported|SQL_INTERVAL_DAY|SQL_INTERVAL_YEAR",
                  Refusal(ZUZ_SQL_INTERVAL_DAY, ZUZ_SQL_INTERVAL_YEAR));
        EXPECT_EQ("DataConvAlgorithmNotSupported|SQL_GUID|SQL_INTEGER",
                  Refusal(ZUZ_SQL_GUID, ZUZ_SQL_SINTEGER));
    }

    TEST_F(SqlToSqlConverterTableTest, CellsBuildTheirClass)
    {
        struct Case
        {
            const char* m_name;
            Column m_source;
            Column m_target;
            // A reference, because type_info cannot be copied; the objects that typeid yields last
            // until the program ends.
            const std::type_info& m_class;
        };
        const Column utf8Char = Encoded(Col(ZUZ_SQL_CHAR), ENC_UTF8);
        // For integers the class follows from which bounds can be crossed. SMALLINT can pass both
        // ends of 0 to 255 and gets the range check; unsigned INTEGER can only exceed 2147483647,
        // so it gets the maximum check; TINYINT into unsigned BIGINT can only be negative, so it
        // gets the minimum check; unsigned TINYINT always fits SMALLINT and gets none. For text it
        // is the encodings that decide: UTF-8 CHAR into UTF-8 WVARCHAR is a plain copy although
        // the types differ.
        const Case cases[] = {
            {"CHAR into WVARCHAR of one encoding", utf8Char,
             Encoded(Col(ZUZ_SQL_WVARCHAR), ENC_UTF8), typeid(IdentVarLenCvt)},
            {"CHAR into WCHAR", utf8Char, Encoded(Col(ZUZ_SQL_WCHAR), ENC_UTF16_LE),
             typeid(CharToCharCvt<unsigned char*>)},
            {"WCHAR into CHAR", Encoded(Col(ZUZ_SQL_WCHAR), ENC_UTF16_LE), utf8Char,
             typeid(WCharToWCharCvt<wchar_t*>)},
            {"WCHAR into WLONGVARCHAR", Encoded(Col(ZUZ_SQL_WCHAR), ENC_UTF16_LE),
             Encoded(Col(ZUZ_SQL_WLONGVARCHAR), ENC_UTF32_LE), typeid(WCharToWCharCvt<wchar_t*>)},
            {"SMALLINT into unsigned TINYINT", Col(ZUZ_SQL_SSMALLINT), Col(ZUZ_SQL_UTINYINT),
             typeid(NumToNumRangeCvt<short, unsigned char>)},
            {"unsigned INTEGER into INTEGER", Col(ZUZ_SQL_UINTEGER), Col(ZUZ_SQL_SINTEGER),
             typeid(NumToNumMaxCvt<unsigned int, int>)},
            {"TINYINT into unsigned BIGINT", Col(ZUZ_SQL_STINYINT), Col(ZUZ_SQL_UBIGINT),
             typeid(NumToNumMinCvt<signed char, unsigned long long>)},
            {"unsigned TINYINT into SMALLINT", Col(ZUZ_SQL_UTINYINT), Col(ZUZ_SQL_SSMALLINT),
             typeid(NumToNumCvt<unsigned char, short>)},
            {"BIGINT into BIGINT", Col(ZUZ_SQL_SBIGINT), Col(ZUZ_SQL_SBIGINT),
             typeid(IdentFixedLenCvt<long long>)},
            {"DOUBLE into REAL", Col(ZUZ_SQL_DOUBLE), Col(ZUZ_SQL_REAL), typeid(DoubleToSingleCvt)},
            {"FLOAT into DOUBLE", Col(ZUZ_SQL_FLOAT), Col(ZUZ_SQL_DOUBLE),
             typeid(IdentFixedLenCvt<double>)},
            {"REAL into FLOAT", Col(ZUZ_SQL_REAL), Col(ZUZ_SQL_FLOAT),
             typeid(NumToNumCvt<float, double>)},
            {"REAL into CHAR", Col(ZUZ_SQL_REAL), Col(ZUZ_SQL_CHAR),
             typeid(ApproxNumToCharCvt<float>)},
            {"BIT into VARBINARY", Col(ZUZ_SQL_BIT), Col(ZUZ_SQL_VARBINARY),
             typeid(BitCvt<unsigned char*>)},
            {"BIT into SECOND", Col(ZUZ_SQL_BIT), Col(ZUZ_SQL_INTERVAL_SECOND),
             typeid(NumToSecondIntervalCvt<unsigned char>)},
            {"DECIMAL into WVARCHAR", Col(ZUZ_SQL_DECIMAL), Col(ZUZ_SQL_WVARCHAR),
             typeid(QIXExactNumToWCharCvt)},
            {"INTEGER into DAY TO HOUR", Col(ZUZ_SQL_SINTEGER),
             Col(ZUZ_SQL_INTERVAL_DAY_TO_HOUR), typeid(NumToIntervalCvt)},
            {"DOUBLE into SECOND", Col(ZUZ_SQL_DOUBLE), Col(ZUZ_SQL_INTERVAL_SECOND),
             typeid(ApproxNumToSingleFieldIntervalCvt<double, ZUZ_SQL_INTERVAL_SECOND>)},
            {"LONGVARCHAR into MONTH", Col(ZUZ_SQL_LONGVARCHAR), Col(ZUZ_SQL_INTERVAL_MONTH),
             typeid(CharToIntervalCvt<char*, ZUZ_SQL_INTERVAL_MONTH>)},
            {"TIMESTAMP into DATE", Col(ZUZ_SQL_TYPE_TIMESTAMP), Col(ZUZ_SQL_TYPE_DATE),
             typeid(TimestampCvt<ZUZDate>)},
            {"HOUR into CHAR", Col(ZUZ_SQL_INTERVAL_HOUR), Col(ZUZ_SQL_CHAR),
             typeid(STSIntervalSingleFieldCvt<char*>)},
            {"YEAR into unsigned BIGINT", Col(ZUZ_SQL_INTERVAL_YEAR), Col(ZUZ_SQL_UBIGINT),
             typeid(STSIntervalSingleFieldCvt<unsigned long long>)},
            {"DAY into SECOND", Col(ZUZ_SQL_INTERVAL_DAY), Col(ZUZ_SQL_INTERVAL_SECOND),
             typeid(STSIntervalDayToIntervalCvt<ZUZ_SQL_INTERVAL_SECOND>)},
            {"GUID into WCHAR", Col(ZUZ_SQL_GUID), Col(ZUZ_SQL_WCHAR),
             typeid(GuidToCharCvt<wchar_t*>)},
        };
        for (const Case& row : cases)
        {
            SCOPED_TRACE(row.m_name);
            const std::unique_ptr<ISqlToSqlConverter> converter =
                Build(row.m_source, row.m_target, nullptr);
            ASSERT_NE(nullptr, converter);
            // Through a reference to a polymorphic base, typeid gives the class of the object
            // itself. The match must be exact: a class derived from the expected one would fail,
            // where a dynamic_cast would accept it.
            const ISqlToSqlConverter& built = *converter;
            EXPECT_EQ(row.m_class, typeid(built));
        }
    }

    // Every builder, with a flags source and without one: only the text
    // converters of exact numbers, times, timestamps and intervals ask, and
    // each asks its own flags once, in order.
    TEST_F(SqlToSqlConverterTableTest, OnlyTextConvertersAskTheirFlags)
    {
        FakeConversionFlagsSource flags;
        for (int row = FIRST_SQL_TYPE; row <= LAST_SQL_TYPE; ++row)
        {
            for (int column = FIRST_SQL_TYPE; column <= LAST_SQL_TYPE; ++column)
            {
                const Column source = Col(static_cast<ZUZType>(row));
                const Column target = Col(static_cast<ZUZType>(column));
                if (nullptr == m_converters.GetSqlToSqlBuilder(source.m_type, target.m_type))
                {
                    continue;
                }
                SCOPED_TRACE(TypeName(source.m_type) + " to " + TypeName(target.m_type));
                // One fake serves all the cells, so the questions of the previous cell have to be
                // cleared first.
                flags.m_asked.clear();
                EXPECT_NE(nullptr, Build(source, target, &flags));
                EXPECT_EQ(QuestionsOfCell(row, column), flags.m_asked);
                // Builders must also cope with a null flags source, including those that would
                // otherwise ask it.
                EXPECT_NE(nullptr, Build(source, target, nullptr));
            }
        }
    }

    // One converter of each flag-reading kind, built through the factory
    // with the flags source's answers, converts by those answers after the
    // source changed them; without a source every flag is off.
    TEST_F(SqlToSqlConverterTableTest, ConvertersKeepTheFlagsTheyWereBuiltWith)
    {
        struct Case
        {
            const char* m_name;
            Column m_source;
            Input m_input;
            Column m_target;
            std::string m_whenOn;
            std::string m_whenOff;
        };
        // Seconds and fraction are left as constructed; the expected texts read them as zero,
        // which is what the zero fraction flags need to act on.
        ZUZTime time;
        time.Hour = 12;
        time.Minute = 30;
        ZUZTimestamp stamp;
        stamp.Year = 2024;
        stamp.Month = 1;
        stamp.Day = 31;
        stamp.Hour = 12;
        // Expected values are the target's bytes in hexadecimal. With the flags on, 0.05 keeps its
        // leading zero, a zero of scale 2 shrinks from ".00" to "0", 3 in DAY(5) is padded to
        // "00003", and a precision of 3 writes ".000" after the seconds.
        const Case cases[] = {
            {"NUMERIC below one", Col(ZUZ_SQL_NUMERIC, 5, 2), Exact("0.05"), Col(ZUZ_SQL_VARCHAR),
             Hex("0.05"), Hex(".05")},
            {"NUMERIC zero", Col(ZUZ_SQL_DECIMAL, 5, 2), Exact("0.00"), Col(ZUZ_SQL_CHAR),
             Hex("0"), Hex(".00")},
            {"DAY(5)", IntervalCol(ZUZ_SQL_INTERVAL_DAY, 5), Interval(ZUZ_SQL_INTERVAL_DAY, {3}),
             Col(ZUZ_SQL_CHAR), Hex("00003"), Hex("3")},
            {"TIME(3)", Col(ZUZ_SQL_TYPE_TIME, 3), Of(time), Col(ZUZ_SQL_VARCHAR),
             Hex("12:30:00.000"), Hex("12:30:00")},
            {"TIMESTAMP(3)", Col(ZUZ_SQL_TYPE_TIMESTAMP, 3), Of(stamp),
             Encoded(Col(ZUZ_SQL_WVARCHAR), ENC_UTF16_LE),
             HexIn(u"2024-01-31 12:00:00.000", ENC_UTF16_LE),
             HexIn(u"2024-01-31 12:00:00", ENC_UTF16_LE)},
        };
        for (const Case& row : cases)
        {
            SCOPED_TRACE(row.m_name);
            std::unique_ptr<Holder> source = MakeHolder(row.m_source);
            std::unique_ptr<Holder> target = MakeHolder(row.m_target);
            Load(*source->m_data, row.m_input);
            // A new factory for each row, and not the fixture's, because a flags source is
            // attached to it below and the first check needs a factory that has none.
            SqlConverterFactory converters;
            auto build = [&]() {
                return converters.CreateNewSqlToSqlConverter(*source->m_data, *target->m_data,
                                                             &m_listener);
            };
            // Runs before any flags source is attached, so it shows the default with all flags
            // off. The temporary converter lives until the end of the full expression, long enough
            // for the conversion.
            EXPECT_EQ(row.m_whenOff,
                      ConvertInto(*build(), *source->m_data, *target->m_data).m_value);
            FakeConversionFlagsSource flags;
            converters.AssociateConversionFlagsSource(flags);
            for (const bool answer : {true, false})
            {
                flags.AnswerAll(answer);
                AutoPtr<ISqlToSqlConverter> converter = build();
                // Flipped between building and converting: a converter that asked at conversion
                // time would produce the text of the opposite answer. Trying both answers also
                // rules out one that ignores the flags.
                flags.AnswerAll(!answer);
                EXPECT_EQ(answer ? row.m_whenOn : row.m_whenOff,
                          ConvertInto(*converter, *source->m_data, *target->m_data).m_value);
            }
        }
    }
}
