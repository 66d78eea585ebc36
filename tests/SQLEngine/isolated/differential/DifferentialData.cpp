#include "DifferentialData.h"

#include <cinttypes>
#include <cstdio>

#include "SQLEngine/isolated/MaterializerCorpusTables.h"
#include "SeededRandom.h"

namespace Differential
{
    namespace
    {
        const char* const KIND_NAMES[] = { "INTEGER", "DECIMAL(10,2)", "DOUBLE", "VARCHAR", "DATE" };

        // The generator's dates lie in 2021, the year after the first day.
        const int GENERATOR_FIRST_DAY = 366;
        const int GENERATOR_DAYS = 365;
        // The first key of the first table's own, the step to the next's.
        const int GENERATOR_OWN_KEYS = 100;

        DataValue NullValue()
        {
            return DataValue{ true, 0, 0.0, std::string() };
        }

        DataValue IntegerValue(std::int64_t in_value)
        {
            return DataValue{ false, in_value, 0.0, std::string() };
        }

        DataValue DoubleValue(double in_value)
        {
            return DataValue{ false, 0, in_value, std::string() };
        }

        DataValue TextValue(const std::string& in_value)
        {
            return DataValue{ false, 0, 0.0, in_value };
        }

        // Days from 1970-01-01 of a civil date, and back (H. Hinnant's
        // algorithms), so that the program needs no date type of the library.
        std::int64_t DaysFromCivil(std::int64_t in_year, unsigned in_month, unsigned in_day)
        {
            in_year -= (in_month <= 2) ? 1 : 0;
            const std::int64_t era = ((in_year >= 0) ? in_year : (in_year - 399)) / 400;
            const unsigned yearOfEra = static_cast<unsigned>(in_year - era * 400);
            const unsigned dayOfYear = (153 * (in_month + ((in_month > 2) ? -3 : 9)) + 2) / 5 + in_day - 1;
            const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
            return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
        }

        // Keys 0 to 9 are every table's; each table also has ten of its own
        // from in_ownKeys on, which no other table holds, so that the rows
        // of an outer join's preserved side also miss on keys.
        TableData GeneratorTable(const std::string& in_name, int in_rows, int in_ownKeys, SeededRandom& io_random)
        {
            TableData table;
            table.m_name = in_name;
            table.m_columns = { { "id", ColumnKind::INTEGER, 0, true },  { "k", ColumnKind::INTEGER, 0, false },
                                { "w", ColumnKind::VARCHAR, 12, false }, { "d", ColumnKind::DECIMAL, 0, false },
                                { "x", ColumnKind::DOUBLE, 0, false },   { "dt", ColumnKind::DATE, 0, false } };
            const std::vector<std::string>& words = GeneratorWords();
            for (int i = 0; i < in_rows; ++i)
            {
                std::vector<DataValue> row;
                // Unique ids in a shuffled order, sharing their range with
                // the other tables so that joins on id meet.
                row.push_back(IntegerValue(1 + ((i * 7) % in_rows)));
                if (io_random.Percent(15))
                {
                    row.push_back(NullValue());
                }
                else
                {
                    row.push_back(IntegerValue((io_random.Percent(20) ? in_ownKeys : 0) + io_random.Between(0, 9)));
                }
                row.push_back(io_random.Percent(10) ? NullValue()
                                                    : TextValue(words[io_random.Below(
                                                          static_cast<std::uint32_t>(words.size()))]));
                // Multiples of 0.25 between -50 and 50: exact in binary, so
                // that sums agree to the bit.
                row.push_back(io_random.Percent(10) ? NullValue() : IntegerValue(25 * io_random.Between(-200, 200)));
                row.push_back(io_random.Percent(10) ? NullValue() : DoubleValue(io_random.Between(-200, 200) / 4.0));
                row.push_back(io_random.Percent(10)
                                  ? NullValue()
                                  : IntegerValue(GENERATOR_FIRST_DAY + io_random.Between(0, GENERATOR_DAYS - 1)));
                table.m_rows.push_back(row);
            }
            return table;
        }

        std::vector<DataColumn> Columns(const std::vector<std::pair<const char*, ColumnKind>>& in_columns)
        {
            std::vector<DataColumn> columns;
            for (const auto& column : in_columns)
            {
                columns.push_back({ column.first, column.second, 16, false });
            }
            return columns;
        }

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

    std::string TableData::CreateSql() const
    {
        std::string sql = "CREATE TABLE " + m_name + " (";
        for (size_t i = 0; i < m_columns.size(); ++i)
        {
            const DataColumn& column = m_columns[i];
            sql += ((0 == i) ? "" : ", ") + column.m_name + " " + KIND_NAMES[static_cast<int>(column.m_kind)];
            if (ColumnKind::VARCHAR == column.m_kind)
            {
                sql += "(" + std::to_string(column.m_length) + ")";
            }
            sql += column.m_notNull ? " NOT NULL" : "";
        }
        return sql + ")";
    }

    std::string DateText(std::int64_t in_days)
    {
        // Back from days since 1970-01-01 to a civil date.
        const std::int64_t z = DaysFromCivil(2020, 1, 1) + in_days + 719468;
        const std::int64_t era = ((z >= 0) ? z : (z - 146096)) / 146097;
        const unsigned dayOfEra = static_cast<unsigned>(z - era * 146097);
        const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
        const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
        const unsigned monthPart = (5 * dayOfYear + 2) / 153;
        const unsigned day = dayOfYear - (153 * monthPart + 2) / 5 + 1;
        const unsigned month = monthPart + ((monthPart < 10) ? 3 : -9);
        const std::int64_t year = static_cast<std::int64_t>(yearOfEra) + era * 400 + ((month <= 2) ? 1 : 0);
        char text[16];
        std::snprintf(text, sizeof(text), "%04d-%02u-%02u", static_cast<int>(year), month, day);
        return text;
    }

    std::string DecimalText(std::int64_t in_hundredths)
    {
        const std::int64_t magnitude = (in_hundredths < 0) ? -in_hundredths : in_hundredths;
        char text[40];
        std::snprintf(text, sizeof(text), "%s%" PRId64 ".%02" PRId64, (in_hundredths < 0) ? "-" : "",
                      magnitude / 100, magnitude % 100);
        return text;
    }

    std::string ValueText(ColumnKind in_kind, const DataValue& in_value)
    {
        switch (in_kind)
        {
            case ColumnKind::INTEGER:
                return std::to_string(in_value.m_integer);
            case ColumnKind::DECIMAL:
                return DecimalText(in_value.m_integer);
            case ColumnKind::DOUBLE:
            {
                char text[40];
                std::snprintf(text, sizeof(text), "%.17g", in_value.m_double);
                return text;
            }
            case ColumnKind::DATE:
                return DateText(in_value.m_integer);
            case ColumnKind::VARCHAR:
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

    std::vector<TableData> GeneratorTables(std::uint64_t in_seed)
    {
        SeededRandom random(in_seed);
        std::vector<TableData> tables;
        const struct
        {
            const char* m_name;
            int m_rows;
        } shapes[] = { { "ga", 40 }, { "gb", 25 }, { "gc", 60 }, { "gd", 20 }, { "la", 3000 }, { "lb", 2000 } };
        int ownKeys = GENERATOR_OWN_KEYS;
        for (const auto& shape : shapes)
        {
            tables.push_back(GeneratorTable(shape.m_name, shape.m_rows, ownKeys, random));
            ownKeys += GENERATOR_OWN_KEYS;
        }
        return tables;
    }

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
}
