/*
 * Builds in-memory test tables, each with a name, columns, indexes and rows, together with the
 * CREATE TABLE and CREATE INDEX statements that declare them. A cell is a DataValue whose column
 * kind decides which member counts: whole numbers, decimals, dates, times and timestamps all
 * travel in the integer member, and ValueText turns them into text by kind. The seeded builders
 * take every random choice from one SeededRandom per call, so their rows depend on the order of
 * the draws as well as on the seed. CorpusTables takes no seed and copies the shared corpus rows.
 * The word and value lists have accessors of their own, so that other code can use the same
 * constants that the rows were drawn from.
 */
#include "DifferentialData.h"

#include <cinttypes>
#include <cstdio>
#include <utility>

#include "SQLEngine/isolated/MaterializerCorpusTables.h"
#include "SeededRandom.h"

namespace Differential
{
    namespace
    {
        // In the order of ColumnKind.
        const char* const KIND_NAMES[] = { "INTEGER",  "DECIMAL(10,2)", "DOUBLE", "VARCHAR",  "DATE", "BIGINT",
                                           "SMALLINT", "TINYINT",       "BIT",    "NUMERIC(12,3)", "REAL",
                                           "FLOAT",    "CHAR",          "WVARCHAR", "TIME",   "TIMESTAMP" };

        // A timestamp is kept as whole seconds from 2020-01-01 00:00:00; Timestamps multiplies by
        // this and ValueText divides by it again, so both must use the same constant.
        const std::int64_t SECONDS_PER_DAY = 86400;

        // The generator's dates lie in 2021, the year after the first day.
        const int GENERATOR_FIRST_DAY = 366;
        // The days drawn are 366 + 0 to 366 + 364, which DateText prints as 2021-01-01 to
        // 2021-12-31. 2020 is a leap year, hence 366 and not 365 for the first.
        const int GENERATOR_DAYS = 365;
        // The first key of the first table's own, the step to the next's.
        const int GENERATOR_OWN_KEYS = 100;

        // The flag alone marks a NULL. The zeros and the empty text beside it only fill the
        // members and look like ordinary values to code that does not test the flag first.
        DataValue NullValue()
        {
            return DataValue{ true, 0, 0.0, std::string() };
        }

        // Carries more than integers: a DECIMAL(10,2) arrives here as hundredths, a NUMERIC(12,3)
        // as thousandths, a DATE as days from 2020-01-01, a TIME as seconds from midnight. Nothing
        // in the value records which it is, so it can only be read along with its column's kind.
        DataValue IntegerValue(std::int64_t in_value)
        {
            return DataValue{ false, in_value, 0.0, std::string() };
        }

        // For DOUBLE, REAL and FLOAT columns, the kinds for which ValueText reads the double
        // member.
        DataValue DoubleValue(double in_value)
        {
            return DataValue{ false, 0, in_value, std::string() };
        }

        // The text is kept just as given, trailing blanks included, which the blank-padded key
        // words further down rely on.
        DataValue TextValue(const std::string& in_value)
        {
            return DataValue{ false, 0, 0.0, in_value };
        }

        // Days from 1970-01-01 of a civil date, and back (H. Hinnant's
        // algorithms), so that the program needs no date type of the library.
        std::int64_t DaysFromCivil(std::int64_t in_year, unsigned in_month, unsigned in_day)
        {
            // The year is counted from March, so January and February belong to the year before
            // and a leap day comes last, where it shifts no other month.
            in_year -= (in_month <= 2) ? 1 : 0;
            // Division truncates towards zero, so a negative year is first moved down by 399 to
            // round towards the earlier era. This keeps yearOfEra within 0 to 399, as the unsigned
            // type needs.
            const std::int64_t era = ((in_year >= 0) ? in_year : (in_year - 399)) / 400;
            const unsigned yearOfEra = static_cast<unsigned>(in_year - era * 400);
            // Months run from March as 0 to February as 11. The -3 becomes a huge unsigned number,
            // but the sum wraps round to the right month. (153 * m + 2) / 5 gives the days before
            // month m: 0 for March, 31 for April, 61 for May.
            const unsigned dayOfYear = (153 * (in_month + ((in_month > 2) ? -3 : 9)) + 2) / 5 + in_day - 1;
            const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
            // An era of 400 years has 146097 days, and 719468 moves the zero from 0000-03-01 to
            // 1970-01-01. For 2020-01-01 the year becomes 2019, the era 5, yearOfEra 19, dayOfYear
            // 306 and dayOfEra 7245, so the result is 730485 + 7245 - 719468 = 18262.
            return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
        }

        // Keys 0 to 9 are every table's; each table also has ten of its own
        // from in_ownKeys on, which no other table holds, so that the rows
        // of an outer join's preserved side also miss on keys.
        // The text column w is a VARCHAR of in_textLength holding in_words.
        TableData GeneratorTable(const std::string& in_name, int in_rows, int in_ownKeys, SeededRandom& io_random,
                                 const std::vector<std::string>& in_words, int in_textLength)
        {
            // The values pushed for a row match the columns by position only, so a column added or
            // moved here needs the same change in the loop below. Each further draw also shifts
            // the random stream for the rows and tables that follow.
            TableData table;
            table.m_name = in_name;
            table.m_columns = { { "id", ColumnKind::INTEGER, 0, true },
                                { "k", ColumnKind::INTEGER, 0, false },
                                { "w", ColumnKind::VARCHAR, in_textLength, false },
                                { "d", ColumnKind::DECIMAL, 0, false },
                                { "x", ColumnKind::DOUBLE, 0, false },
                                { "dt", ColumnKind::DATE, 0, false } };
            const std::vector<std::string>& words = in_words;
            // The step of 7 reaches each id exactly once only if in_rows is no multiple of 7. With
            // 20 rows the ids run 1, 8, 15, 2, 9 and so on; with 21 they would repeat after 1, 8,
            // 15. A new table size must respect this, as nothing checks it.
            for (int i = 0; i < in_rows; ++i)
            {
                std::vector<DataValue> row;
                // Unique ids in a shuffled order, sharing their range with
                // the other tables so that joins on id meet.
                row.push_back(IntegerValue(1 + ((i * 7) % in_rows)));
                // NULL keys come at about 15 in 100, so that joins and groupings on k also meet
                // them.
                if (io_random.Percent(15))
                {
                    row.push_back(NullValue());
                }
                else
                {
                    // About one key in five of those that are not NULL is a key of the table's
                    // own. For gb, whose in_ownKeys is 200, that means 200 to 209, and 0 to 9
                    // otherwise.
                    row.push_back(IntegerValue((io_random.Percent(20) ? in_ownKeys : 0) + io_random.Between(0, 9)));
                }
                // The word is drawn only if the cell is not NULL, so a changed percentage alters
                // the number of draws and with it the values after it. The word list must not be
                // empty.
                row.push_back(io_random.Percent(10) ? NullValue()
                                                    : TextValue(words[io_random.Below(
                                                          static_cast<std::uint32_t>(words.size()))]));
                // Multiples of 0.25 between -50 and 50: exact in binary, so
                // that sums agree to the bit.
                row.push_back(io_random.Percent(10) ? NullValue() : IntegerValue(25 * io_random.Between(-200, 200)));
                // Drawn separately from d, so the two columns of a row are unrelated though both
                // hold quarters from -50 to 50.
                row.push_back(io_random.Percent(10) ? NullValue() : DoubleValue(io_random.Between(-200, 200) / 4.0));
                row.push_back(io_random.Percent(10)
                                  ? NullValue()
                                  : IntegerValue(GENERATOR_FIRST_DAY + io_random.Between(0, GENERATOR_DAYS - 1)));
                table.m_rows.push_back(row);
            }
            return table;
        }

        // Shorthand for the corpus tables: each column may be NULL and gets the length 16, which
        // CreateSql prints for the text kinds and ignores for the others.
        std::vector<DataColumn> Columns(const std::vector<std::pair<const char*, ColumnKind>>& in_columns)
        {
            std::vector<DataColumn> columns;
            for (const auto& column : in_columns)
            {
                columns.push_back({ column.first, column.second, 16, false });
            }
            return columns;
        }

        // An empty optional becomes a NULL; any other value widens to 64 bits. The template lets
        // corpus members of different integer types share the one conversion.
        template <typename T>
        DataValue OptionalInteger(const std::optional<T>& in_value)
        {
            return in_value ? IntegerValue(*in_value) : NullValue();
        }

        DataValue OptionalDouble(const std::optional<double>& in_value)
        {
            return in_value ? DoubleValue(*in_value) : NullValue();
        }
    }

    // Renders for example "CREATE TABLE hb (id INTEGER NOT NULL, c CHAR(8), v VARCHAR(10), n
    // INTEGER)". Names go in unquoted, so they must be plain identifiers that are no reserved
    // words. The indexes are not part of it; CreateIndexSql makes a statement for each.
    std::string TableData::CreateSql() const
    {
        std::string sql = "CREATE TABLE " + m_name + " (";
        for (size_t i = 0; i < m_columns.size(); ++i)
        {
            const DataColumn& column = m_columns[i];
            // KIND_NAMES is indexed by the enumerator's number, so a kind inserted in the middle
            // of ColumnKind must be inserted at the same place there. DECIMAL and NUMERIC carry
            // their precision and scale in the name itself.
            sql += ((0 == i) ? "" : ", ") + column.m_name + " " + KIND_NAMES[static_cast<int>(column.m_kind)];
            // Only these kinds take their length from the column. The builders leave 0 or some
            // unused length in the others, which must not reach the SQL.
            if ((ColumnKind::VARCHAR == column.m_kind) || (ColumnKind::CHAR == column.m_kind) ||
                (ColumnKind::WVARCHAR == column.m_kind))
            {
                sql += "(" + std::to_string(column.m_length) + ")";
            }
            sql += column.m_notNull ? " NOT NULL" : "";
        }
        return sql + ")";
    }

    // Gives for example "CREATE UNIQUE INDEX kb_id ON kb (id)" or "CREATE INDEX hb_c_n ON hb (c,
    // n)". The order of the columns in in_index is the key order. An index without columns would
    // leave the parentheses empty, so at least one is needed.
    std::string TableData::CreateIndexSql(const IndexData& in_index) const
    {
        std::string columns;
        for (const std::string& column : in_index.m_columns)
        {
            // Tests the text built so far instead of a counter: it is empty only before the first
            // column, which therefore gets no comma.
            columns += (columns.empty() ? "" : ", ") + column;
        }
        return std::string(in_index.m_unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") + in_index.m_name + " ON " +
               m_name + " (" + columns + ")";
    }

    // Takes days from 2020-01-01, not from 1970: 0 is 2020-01-01. For 366, z is 18262 + 366 +
    // 719468 = 738096, the era 5 and dayOfEra 7611; that gives yearOfEra 20, dayOfYear 306,
    // monthPart 10 and day 1, and so "2021-01-01".
    std::string DateText(std::int64_t in_days)
    {
        // Back from days since 1970-01-01 to a civil date.
        const std::int64_t z = DaysFromCivil(2020, 1, 1) + in_days + 719468;
        // Rounds down for negative z too, as in DaysFromCivil, so that dayOfEra stays within 0 to
        // 146096.
        const std::int64_t era = ((z >= 0) ? z : (z - 146096)) / 146097;
        const unsigned dayOfEra = static_cast<unsigned>(z - era * 146097);
        // Takes out the leap days passed so far before dividing by 365: one in each 1460 days,
        // except at the centuries, and the last day of the era. Without this the last days of a
        // long era would count into a following year.
        const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
        const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
        const unsigned monthPart = (5 * dayOfYear + 2) / 153;
        const unsigned day = dayOfYear - (153 * monthPart + 2) / 5 + 1;
        // Turns the months counted from March back: 0 to 9 become March to December, 10 and 11
        // January and February. Those two lie in the next civil year, which is why the year below
        // gains 1 for them.
        const unsigned month = monthPart + ((monthPart < 10) ? 3 : -9);
        const std::int64_t year = static_cast<std::int64_t>(yearOfEra) + era * 400 + ((month <= 2) ? 1 : 0);
        char text[16];
        std::snprintf(text, sizeof(text), "%04d-%02u-%02u", static_cast<int>(year), month, day);
        return text;
    }

    // Prints a scaled integer without going through floating point, so no digit is rounded. -25 at
    // scale 2 gives "-0.25", 125 at scale 3 gives "0.125".
    std::string DecimalText(std::int64_t in_units, int in_scale)
    {
        std::int64_t unit = 1;
        for (int i = 0; i < in_scale; ++i)
        {
            unit *= 10;
        }
        // The sign is printed by itself, since -25 / 100 is 0 and would lose it, and the remainder
        // of a negative number would bring a second minus after the point.
        const std::int64_t magnitude = (in_units < 0) ? -in_units : in_units;
        char text[48];
        // The width of the fraction comes from in_scale and pads with zeros on the left: 1005
        // hundredths must read "10.05", not "10.5".
        std::snprintf(text, sizeof(text), "%s%" PRId64 ".%0*" PRId64, (in_units < 0) ? "-" : "", magnitude / unit,
                      in_scale, magnitude % unit);
        return text;
    }

    namespace
    {
        // Takes seconds from midnight, 0 to 86399: 35999 gives 9, 599 % 60 = 59 and 59, so
        // "09:59:59".
        std::string TimeText(std::int64_t in_seconds)
        {
            char text[16];
            std::snprintf(text, sizeof(text), "%02d:%02d:%02d", static_cast<int>(in_seconds / 3600),
                          static_cast<int>(in_seconds / 60 % 60), static_cast<int>(in_seconds % 60));
            return text;
        }
    }

    // Gives the bare text of a value, with no quotes, escapes or type keyword. The NULL flag is
    // not looked at: a NULL INTEGER would come out as "0" and a NULL DATE as "2020-01-01", so the
    // caller has to test for NULL first.
    std::string ValueText(ColumnKind in_kind, const DataValue& in_value)
    {
        switch (in_kind)
        {
            case ColumnKind::INTEGER:
            case ColumnKind::BIGINT:
            case ColumnKind::SMALLINT:
            case ColumnKind::TINYINT:
            case ColumnKind::BIT:
                return std::to_string(in_value.m_integer);
            case ColumnKind::DECIMAL:
                return DecimalText(in_value.m_integer);
            // The scale of 3 must match the NUMERIC(12,3) in KIND_NAMES; 9875 becomes "9.875".
            case ColumnKind::NUMERIC:
                return DecimalText(in_value.m_integer, 3);
            case ColumnKind::DOUBLE:
            case ColumnKind::REAL:
            case ColumnKind::FLOAT:
            {
                char text[40];
                // 17 significant digits are enough for a double to be read back to the same bits,
                // while values such as 0.25 still print short.
                std::snprintf(text, sizeof(text), "%.17g", in_value.m_double);
                return text;
            }
            case ColumnKind::DATE:
                return DateText(in_value.m_integer);
            case ColumnKind::TIME:
                return TimeText(in_value.m_integer);
            case ColumnKind::TIMESTAMP:
                // 32000400 splits into 370 days and 32400 seconds, so "2021-01-05 09:00:00". The
                // split expects a timestamp from 2020 on, as a negative remainder would give no
                // valid time; TypedValues keeps to that.
                return DateText(in_value.m_integer / SECONDS_PER_DAY) + " " +
                       TimeText(in_value.m_integer % SECONDS_PER_DAY);
            case ColumnKind::VARCHAR:
            case ColumnKind::CHAR:
            case ColumnKind::WVARCHAR:
                break;
        }
        return in_value.m_text;
    }

    const std::vector<std::string>& GeneratorWords()
    {
        // Mixed case, no trailing blanks (the byte-wise collation ignores
        // them), two with the LIKE wildcards.
        static const std::vector<std::string> words = { "apple", "Apple", "banana", "Cherry", "cherry", "date",
                                                        "Elder", "fig",   "Grape",  "KIWI",   "x_ray",  "half%way" };
        return words;
    }

    // One random serves all six tables in turn, so a change to the rows of ga moves the draws of
    // every table after it. The four small tables and the two large ones share their columns and
    // the keys 0 to 9.
    std::vector<TableData> GeneratorTables(std::uint64_t in_seed)
    {
        SeededRandom random(in_seed);
        std::vector<TableData> tables;
        // No row count here may be a multiple of 7, or GeneratorTable's ids would repeat.
        const struct
        {
            const char* m_name;
            int m_rows;
        } shapes[] = { { "ga", 40 }, { "gb", 25 }, { "gc", 60 }, { "gd", 20 }, { "la", 3000 }, { "lb", 2000 } };
        int ownKeys = GENERATOR_OWN_KEYS;
        for (const auto& shape : shapes)
        {
            tables.push_back(GeneratorTable(shape.m_name, shape.m_rows, ownKeys, random, GeneratorWords(), 12));
            // The tables' own keys start at 100 for ga, 200 for gb and so on up to 600 for lb. As
            // each range spans only ten keys, they neither overlap nor meet the shared 0 to 9.
            ownKeys += GENERATOR_OWN_KEYS;
        }
        return tables;
    }

    const std::vector<std::string>& MultibyteWords()
    {
        // Two-byte and three-byte UTF-8 characters of the Basic Multilingual
        // Plane on both sides of the surrogates ("～" is U+FF5E) and
        // four-byte ones beyond it, a surrogate pair each in UTF-16, which
        // the engine orders after U+FFFF as UTF-8 does, mixed with ASCII; "étéé",
        // "naïves", "日本語" and "😀😀" are longer in bytes than the tables'
        // column, though not in characters; "ŉaß", "ΐİ" and "ΐΐΐ" grow under
        // case mapping, "ΐΐΐ" to 18 bytes. No trailing blanks.
        static const std::vector<std::string> words = { "ab",   "ét",     "été",  "étés",  "étéé", "Été", "eté",
                                                        "ça",   "çà",     "über", "Über",  "üb",   "naïve",
                                                        "naïves", "日本", "日本語", "é_t", "x%é", "😀a", "é😀",
                                                        "😀😀", "ŉaß", "ΐİ", "ΐΐΐ", "～é" };
        return words;
    }

    std::vector<TableData> MultibyteTables(std::uint64_t in_seed)
    {
        // A random of its own, so that the other tables keep their rows.
        SeededRandom random(in_seed ^ 0x6D756C7469ULL);
        std::vector<std::string> fitting;
        for (const std::string& word : MultibyteWords())
        {
            // Compares bytes, not characters, as size() counts bytes in a UTF-8 string. The words
            // left out never appear in a row but remain in MultibyteWords, where they can serve as
            // constants that no row equals byte for byte.
            if (word.size() <= static_cast<size_t>(MULTIBYTE_TEXT_LENGTH))
            {
                fitting.push_back(word);
            }
        }
        std::vector<TableData> tables;
        const struct
        {
            const char* m_name;
            int m_rows;
        } shapes[] = { { "ma", 30 }, { "mb", 20 } };
        // Starts at 1000, and 1100 for the second table, above the 100 to 609 that GeneratorTables
        // uses, so that no own key is shared between the two sets either.
        int ownKeys = GENERATOR_OWN_KEYS * 10;
        for (const auto& shape : shapes)
        {
            tables.push_back(
                GeneratorTable(shape.m_name, shape.m_rows, ownKeys, random, fitting, MULTIBYTE_TEXT_LENGTH));
            ownKeys += GENERATOR_OWN_KEYS;
        }
        // Seeks on the text, alone and leading a key.
        tables[0].m_indexes = { { "ma_w", { "w" }, false } };
        // The positions 0 and 1 follow the order of the shapes above; an index's column names must
        // exist in GeneratorTable.
        tables[1].m_indexes = { { "mb_w_k", { "w", "k" }, false } };
        return tables;
    }

    // The values are copied as they come, so ValueText will read m_d as hundredths and m_dt as
    // days from 2020-01-01. Each row lists its values in the order of the columns set just before
    // it.
    std::vector<TableData> CorpusTables()
    {
        using namespace MaterializerCorpusTables;
        std::vector<TableData> tables(4);
        tables[0].m_name = "ct";
        tables[0].m_columns = Columns({ { "id", ColumnKind::INTEGER },
                                        { "g", ColumnKind::INTEGER },
                                        { "d", ColumnKind::DECIMAL },
                                        { "x", ColumnKind::DOUBLE },
                                        { "dt", ColumnKind::DATE },
                                        { "s", ColumnKind::VARCHAR } });
        for (const CtRow& row : CtRows())
        {
            tables[0].m_rows.push_back({ IntegerValue(row.m_id), OptionalInteger(row.m_g), OptionalInteger(row.m_d),
                                         OptionalDouble(row.m_x), OptionalInteger(row.m_dt),
                                         row.m_s ? TextValue(*row.m_s) : NullValue() });
        }
        tables[1].m_name = "cs";
        tables[1].m_columns = Columns({ { "id", ColumnKind::INTEGER }, { "a", ColumnKind::INTEGER },
                                        { "b", ColumnKind::DOUBLE } });
        for (const CsRow& row : CsRows())
        {
            tables[1].m_rows.push_back({ IntegerValue(row.m_id), OptionalInteger(row.m_a), OptionalDouble(row.m_b) });
        }
        tables[2].m_name = "cu";
        tables[2].m_columns = Columns({ { "v", ColumnKind::INTEGER }, { "k", ColumnKind::INTEGER },
                                        { "w", ColumnKind::DOUBLE } });
        for (const CuRow& row : CuRows())
        {
            tables[2].m_rows.push_back({ IntegerValue(row.m_v), OptionalInteger(row.m_k), OptionalDouble(row.m_w) });
        }
        // The engine harness's own small table.
        tables[3].m_name = "t";
        tables[3].m_columns = Columns({ { "a", ColumnKind::INTEGER }, { "b", ColumnKind::VARCHAR } });
        tables[3].m_rows = { { IntegerValue(1), TextValue("x") },
                             { IntegerValue(2), TextValue("y") },
                             { IntegerValue(3), NullValue() } };
        return tables;
    }

    namespace
    {
        // The typed tables' row counts: prime to 7, which shuffles the ids.
        const int TYPED_ROWS[] = { 44, 36 };
        // Runs parallel to TYPED_ROWS and to the two tables of TypedTableShapes: ka has 44 rows,
        // kb 36. A third table needs an entry in both arrays.
        const char* const TYPED_TABLE_NAMES[] = { "ka", "kb" };

        // Days from 2020-01-01, the unit that DateText expects: 2020-12-31 gives 365 and
        // 2021-01-01 gives 366.
        std::int64_t DaysOf(std::int64_t in_year, unsigned in_month, unsigned in_day)
        {
            return DaysFromCivil(in_year, in_month, in_day) - DaysFromCivil(2020, 1, 1);
        }

        // Seconds from midnight: 8:30:00 gives (8 * 60 + 30) * 60 = 30600.
        std::int64_t SecondsOf(int in_hour, int in_minute, int in_second)
        {
            return (in_hour * 60 + in_minute) * 60 + in_second;
        }

        std::vector<DataValue> Integers(const std::vector<std::int64_t>& in_values)
        {
            std::vector<DataValue> values;
            for (std::int64_t value : in_values)
            {
                values.push_back(IntegerValue(value));
            }
            return values;
        }

        std::vector<DataValue> Doubles(const std::vector<double>& in_values)
        {
            std::vector<DataValue> values;
            for (double value : in_values)
            {
                values.push_back(DoubleValue(value));
            }
            return values;
        }

        std::vector<DataValue> Texts(const std::vector<std::string>& in_values)
        {
            std::vector<DataValue> values;
            for (const std::string& value : in_values)
            {
                values.push_back(TextValue(value));
            }
            return values;
        }

        // Each pair is a day as from DaysOf and a second of that day as from SecondsOf.
        std::vector<DataValue> Timestamps(const std::vector<std::pair<std::int64_t, std::int64_t>>& in_values)
        {
            std::vector<DataValue> values;
            for (const auto& value : in_values)
            {
                values.push_back(IntegerValue(value.first * SECONDS_PER_DAY + value.second));
            }
            return values;
        }

        // The lengths hold the longest words of TypedValues: six characters for CHAR and WVARCHAR,
        // eight for VARCHAR ("half%way").
        const int TYPED_CHAR_LENGTH = 8;
        const int TYPED_VARCHAR_LENGTH = 12;
    }

    // The values are in the units of the column's kind: 975 is 9.75 for a DECIMAL, but 9875 is
    // 9.875 for a NUMERIC. Several lists hold close neighbours, such as 9:59:59, 10:00:00 and
    // 10:00:01, which tell strict bounds from inclusive ones. The returned reference stays valid,
    // as the lists are static.
    const std::vector<DataValue>& TypedValues(ColumnKind in_kind)
    {
        // In the order of ColumnKind: numbers beyond 32 bits, fractions
        // exact in binary (so that both sides' comparisons agree to the
        // bit), words of mixed case and with LIKE's wildcards.
        static const std::vector<std::vector<DataValue>> values = {
            Integers({ -1, 1, 2, 7, 13, 21, 30, 36, 44 }),
            Integers({ -2050, -25, 0, 150, 500, 975, 1025, 9950, 123475 }),
            Doubles({ -50.0, -0.5, 0.0, 0.25, 1.5, 3.75, 12.5, 40.0, 12345.75 }),
            Texts({ "apple", "Apple", "banana", "Cherry", "date", "cherry", "Elder", "half%way", "x_ray" }),
            Integers({ DaysOf(2020, 12, 31), DaysOf(2021, 1, 1), DaysOf(2021, 1, 5), DaysOf(2021, 2, 28),
                       DaysOf(2021, 3, 1), DaysOf(2021, 6, 15), DaysOf(2021, 11, 5), DaysOf(2021, 12, 31),
                       DaysOf(2022, 1, 1) }),
            Integers({ -5000000000LL, -7, 0, 5, 6, 7, 12, 3000000000LL, 5000000000LL }),
            Integers({ -300, -7, 0, 3, 4, 5, 9, 10, 250 }),
            Integers({ -100, -3, 0, 1, 2, 5, 9, 10, 100 }),
            Integers({ 0, 1 }),
            Integers({ -1000125, -2500, 0, 125, 1000, 1500, 9875, 10250, 123456500 }),
            Doubles({ -2.5, -0.25, 0.0, 0.5, 1.0, 1.25, 9.5, 10.0, 100.75 }),
            Doubles({ -1000.5, -3.0, 0.0, 0.125, 2.0, 2.5, 7.75, 64.0, 1000000.25 }),
            Texts({ "apple", "Apple", "banana", "Cherry", "date", "cherry", "fig", "KIWI", "x_ray" }),
            Texts({ "apple", "Apple", "banana", "Cherry", "fig", "cherry", "Grape", "KIWI", "x_ray" }),
            Integers({ SecondsOf(0, 0, 1), SecondsOf(8, 30, 0), SecondsOf(9, 0, 0), SecondsOf(9, 59, 59),
                       SecondsOf(10, 0, 0), SecondsOf(10, 0, 1), SecondsOf(12, 0, 0), SecondsOf(18, 45, 30),
                       SecondsOf(23, 59, 59) }),
            Timestamps({ { DaysOf(2020, 12, 31), SecondsOf(23, 59, 59) }, { DaysOf(2021, 1, 5), SecondsOf(9, 0, 0) },
                         { DaysOf(2021, 1, 5), SecondsOf(10, 0, 0) }, { DaysOf(2021, 1, 5), SecondsOf(10, 0, 1) },
                         { DaysOf(2021, 2, 1), 0 }, { DaysOf(2021, 3, 1), 0 },
                         { DaysOf(2021, 11, 5), SecondsOf(12, 30, 0) }, { DaysOf(2022, 1, 1), 0 },
                         { DaysOf(2023, 6, 30), SecondsOf(18, 0, 0) } }),
        };
        // The enumerator's number picks the list, so the lists must stay in step with ColumnKind;
        // at() throws for a kind that has none instead of reading past the end.
        return values.at(static_cast<size_t>(in_kind));
    }

    // Names, columns and indexes without rows, for use where no data is needed; TypedTables fills
    // in the rows. Both tables have the same columns but different indexes.
    std::vector<TableData> TypedTableShapes()
    {
        std::vector<DataColumn> columns = { { "id", ColumnKind::INTEGER, 0, true } };
        const std::pair<const char*, ColumnKind> typed[] = {
            { "bi", ColumnKind::BIGINT }, { "si", ColumnKind::SMALLINT }, { "ti", ColumnKind::TINYINT },
            { "bt", ColumnKind::BIT },    { "nu", ColumnKind::NUMERIC },  { "de", ColumnKind::DECIMAL },
            { "re", ColumnKind::REAL },   { "fl", ColumnKind::FLOAT },    { "db", ColumnKind::DOUBLE },
            { "ch", ColumnKind::CHAR },   { "vc", ColumnKind::VARCHAR },  { "wv", ColumnKind::WVARCHAR },
            { "dt", ColumnKind::DATE },   { "tm", ColumnKind::TIME },     { "ts", ColumnKind::TIMESTAMP },
        };
        for (const auto& column : typed)
        {
            // Kinds without a length also receive 12 here, which does no harm because CreateSql
            // prints it for text kinds only.
            const int length = (ColumnKind::CHAR == column.second) ? TYPED_CHAR_LENGTH : TYPED_VARCHAR_LENGTH;
            columns.push_back({ column.first, column.second, length, false });
        }
        std::vector<TableData> tables(2);
        for (size_t i = 0; i < tables.size(); ++i)
        {
            tables[i].m_name = TYPED_TABLE_NAMES[i];
            tables[i].m_columns = columns;
        }
        tables[0].m_indexes = { { "ka_bi", { "bi" }, false },        { "ka_si", { "si" }, false },
                                { "ka_ti", { "ti" }, false },        { "ka_nu", { "nu" }, false },
                                { "ka_re", { "re" }, false },        { "ka_fl", { "fl" }, false },
                                { "ka_ch", { "ch" }, false },        { "ka_wv", { "wv" }, false },
                                { "ka_tm", { "tm" }, false },        { "ka_ts", { "ts" }, false },
                                { "ka_bt_ti", { "bt", "ti" }, false }, { "ka_dt_de_vc", { "dt", "de", "vc" }, false },
                                { "ka_ch_tm", { "ch", "tm" }, false } };
        // The unique index on id holds because kb's 36 rows, stepped by 7, give each id once.
        tables[1].m_indexes = { { "kb_id", { "id" }, true },          { "kb_bt", { "bt" }, false },
                                { "kb_de", { "de" }, false },         { "kb_db", { "db" }, false },
                                { "kb_dt", { "dt" }, false },         { "kb_vc", { "vc" }, false },
                                { "kb_ts_nu", { "ts", "nu" }, false }, { "kb_wv_bi_re", { "wv", "bi", "re" }, false },
                                { "kb_si_fl", { "si", "fl" }, false } };
        return tables;
    }

    std::vector<TableData> TypedTables(std::uint64_t in_seed)
    {
        // The constant differs from those of the other builders, so that one in_seed starts a
        // different stream for each set and a change to one set leaves the others' rows alone.
        SeededRandom random(in_seed ^ 0x7479706564ULL);
        std::vector<TableData> tables = TypedTableShapes();
        for (size_t t = 0; t < tables.size(); ++t)
        {
            TableData& table = tables[t];
            const int rows = TYPED_ROWS[t];
            for (int i = 0; i < rows; ++i)
            {
                std::vector<DataValue> row = { IntegerValue(1 + ((i * 7) % rows)) };
                // Starts at 1, since the id was set above and must stay unique and not NULL.
                for (size_t c = 1; c < table.m_columns.size(); ++c)
                {
                    const std::vector<DataValue>& values = TypedValues(table.m_columns[c].m_kind);
                    // The value at TYPED_VALUE_KEPT_OUT is never put into a row, so a comparison
                    // for equality with it finds nothing. A list too short to have that position
                    // is drawn from in full.
                    const bool keepsOneOut = values.size() > TYPED_VALUE_KEPT_OUT;
                    size_t pick = random.Below(static_cast<std::uint32_t>(values.size() - (keepsOneOut ? 1 : 0)));
                    // Closes the gap left by the value kept out. With nine values and position 4,
                    // say, the draw gives 0 to 7: 0 to 3 stay, and 4 to 7 become 5 to 8.
                    pick += (keepsOneOut && (pick >= TYPED_VALUE_KEPT_OUT)) ? 1 : 0;
                    // The pick is drawn before the NULL is decided, so each cell takes the same
                    // two kinds of draw whether it ends up NULL or not.
                    row.push_back(random.Percent(12) ? NullValue() : values[pick]);
                }
                table.m_rows.push_back(row);
            }
        }
        return tables;
    }

    // Words with trailing blanks, one with a leading blank and one of blanks alone, for a CHAR(8)
    // column that pads to its length. None is longer than seven characters. "fig  " and "Fig "
    // differ in case as well as in blanks.
    const std::vector<std::string>& CharKeyWords()
    {
        static const std::vector<std::string> words = { "fig  ", "kiwi ", "pear", "plum   ", " lime",
                                                        "date ", "Fig ",  "x_ray  ", "   " };
        return words;
    }

    // For a VARCHAR(10), whose trailing blanks are part of the stored value. "ab " is also the
    // beginning of "ab c", and "r  s  " has blanks inside that must not be mistaken for trailing
    // ones.
    const std::vector<std::string>& VarKeyWords()
    {
        static const std::vector<std::string> words = { "ab ", "ab c", "Zed  ", "q", "r  s  ", "half%  " };
        return words;
    }

    std::vector<TableData> CharKeyTables(std::uint64_t in_seed)
    {
        SeededRandom random(in_seed ^ 0x636861726BULL);
        // The index travels with its table's shape: ha is small with an index on c alone, hb has
        // 2000 rows and an index that c leads.
        const struct
        {
            const char* m_name;
            int m_rows;
            IndexData m_index;
        } shapes[] = { { "ha", 60, { "ha_c", { "c" }, false } }, { "hb", 2000, { "hb_c_n", { "c", "n" }, false } } };
        std::vector<TableData> tables;
        for (const auto& shape : shapes)
        {
            TableData table;
            table.m_name = shape.m_name;
            table.m_columns = { { "id", ColumnKind::INTEGER, 0, true },
                                { "c", ColumnKind::CHAR, 8, false },
                                { "v", ColumnKind::VARCHAR, 10, false },
                                { "n", ColumnKind::INTEGER, 0, false } };
            for (int i = 0; i < shape.m_rows; ++i)
            {
                const std::vector<std::string>& chars = CharKeyWords();
                const std::vector<std::string>& vars = VarKeyWords();
                // The values of a braced list are evaluated from left to right, so the draws run
                // in column order. Arguments of an ordinary function call have no such order, and
                // the rows could then differ between compilers.
                table.m_rows.push_back(
                    { IntegerValue(i + 1),
                      random.Percent(10) ? NullValue()
                                         : TextValue(chars[random.Below(static_cast<std::uint32_t>(chars.size()))]),
                      random.Percent(10) ? NullValue()
                                         : TextValue(vars[random.Below(static_cast<std::uint32_t>(vars.size()))]),
                      random.Percent(10) ? NullValue() : IntegerValue(random.Between(0, 40)) });
            }
            table.m_indexes = { shape.m_index };
            tables.push_back(table);
        }
        return tables;
    }

    // Groups of words that differ only in trailing blanks, such as "ab", "ab " and "ab  ". Where a
    // comparison ignores those blanks they tie for a MIN or MAX, though their lengths differ. The
    // longest has seven characters and fits the CHAR(8) column.
    const std::vector<std::string>& ExtremeTieWords()
    {
        static const std::vector<std::string> words = { "ab", "ab ", "ab  ", "b", "b   ", "abc", "abc ", " lime",
                                                        " lime  ", "", "  ", "Zed", "Zed " };
        return words;
    }

    std::vector<TableData> ExtremeTieTables(std::uint64_t in_seed)
    {
        SeededRandom random(in_seed ^ 0x6D696E6D6178ULL);
        // xa has 60 rows in 8 groups, so seven or eight rows each; xb has 2400 in 800, so three
        // each. The stem of 900 characters and the longest word make 907, within the 1000 of v and
        // w.
        const struct
        {
            const char* m_name;
            int m_rows;
            int m_groups;
            size_t m_stemLength;
            IndexData m_index;
        } shapes[] = { { "xa", 60, 8, 0, { "xa_k", { "k" }, false } },
                       { "xb", 2400, 800, 900, { "xb_k_c", { "k", "c" }, false } } };
        const std::vector<std::string>& words = ExtremeTieWords();
        std::vector<TableData> tables;
        for (const auto& shape : shapes)
        {
            TableData table;
            table.m_name = shape.m_name;
            table.m_columns = { { "id", ColumnKind::INTEGER, 0, true },    { "k", ColumnKind::INTEGER, 0, false },
                                { "n", ColumnKind::INTEGER, 0, false },    { "c", ColumnKind::CHAR, 8, false },
                                { "v", ColumnKind::VARCHAR, 1000, false }, { "w", ColumnKind::WVARCHAR, 1000, false } };
            const std::string stem(shape.m_stemLength, 'x');
            // Draws from the table's own random by reference, so each call advances the same
            // stream. With a stem, two values agree in their first 900 characters and differ only
            // in the word at the end.
            auto word = [&](const std::string& in_stem) {
                return random.Percent(10)
                           ? NullValue()
                           : TextValue(in_stem + words[random.Below(static_cast<std::uint32_t>(words.size()))]);
            };
            for (int i = 0; i < shape.m_rows; ++i)
            {
                // Some groups have a NULL key.
                const int group = i % shape.m_groups;
                // Groups 0, 97, 194 and so on get the NULL key: just group 0 in xa, and nine
                // groups with 27 rows in xb. GROUP BY puts NULL keys together, so these become a
                // single group. The column c gets no stem, which CHAR(8) could not hold.
                table.m_rows.push_back({ IntegerValue(i + 1), (0 == group % 97) ? NullValue() : IntegerValue(group),
                                         random.Percent(10) ? NullValue() : IntegerValue(random.Between(0, 20)),
                                         word(std::string()), word(stem), word(stem) });
            }
            table.m_indexes = { shape.m_index };
            tables.push_back(table);
        }
        return tables;
    }

    // Holds decimals close to the limits of their types beside small ones, so that sums grow past
    // the column's own precision: twice 99999999.75 is 199999999.50, which needs eleven digits
    // where DECIMAL(10,2) has ten.
    TableData ExactEdgeTable(std::uint64_t in_seed)
    {
        SeededRandom random(in_seed ^ 0x6578616374ULL);
        // Hundredths and thousandths.
        const std::vector<std::int64_t> decimals = { 9999999975, -9999999975, 9999999950, -9999999925, 25,
                                                     -75,        9950,        123425,     0 };
        // The largest, 999999999875, is 999999999.875 and just fits NUMERIC(12,3). The fractions
        // in both lists are multiples of an eighth and therefore exact in binary too.
        const std::vector<std::int64_t> numerics = { 999999999875, -999999999500, 999999999500, 125,
                                                     -875,         99500,         0,            12375 };
        auto pick = [&](const std::vector<std::int64_t>& in_values) {
            return random.Percent(10)
                       ? NullValue()
                       : IntegerValue(in_values[random.Below(static_cast<std::uint32_t>(in_values.size()))]);
        };
        TableData table;
        table.m_name = "xe";
        table.m_columns = { { "id", ColumnKind::INTEGER, 0, true },
                            { "k", ColumnKind::INTEGER, 0, false },
                            { "d", ColumnKind::DECIMAL, 0, false },
                            { "n", ColumnKind::NUMERIC, 0, false } };
        for (int i = 0; i < 40; ++i)
        {
            // k takes no NULL, though its column allows one; only d and n go through pick, which
            // leaves about one in ten of them NULL.
            table.m_rows.push_back({ IntegerValue(i + 1), IntegerValue(random.Between(0, 9)), pick(decimals),
                                     pick(numerics) });
        }
        table.m_indexes = { { "xe_d", { "d" }, false } };
        return table;
    }
}
