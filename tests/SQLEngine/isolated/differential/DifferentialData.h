#ifndef VIREO_TESTS_DIFFERENTIALDATA_H
#define VIREO_TESTS_DIFFERENTIALDATA_H

// The tables both sides of the differential check hold: their columns, the
// same CREATE TABLE text for both, and their seeded rows. Their indexes come
// from the check's own corpus, which runs the same CREATE INDEX text on both.

#include <cstdint>
#include <string>
#include <vector>

namespace Differential
{
    enum class ColumnKind
    {
        INTEGER,
        // DECIMAL(10,2), held in hundredths.
        DECIMAL,
        DOUBLE,
        VARCHAR,
        // Held in days from the table's first day.
        DATE
    };

    struct DataColumn
    {
        std::string m_name;
        ColumnKind m_kind;
        // The VARCHAR length.
        int m_length;
        bool m_notNull;
    };

    // One value: an INTEGER, the hundredths of a DECIMAL or the days of a
    // DATE in m_integer, a DOUBLE in m_double, a VARCHAR in m_text.
    struct DataValue
    {
        bool m_null;
        std::int64_t m_integer;
        double m_double;
        std::string m_text;
    };

    struct TableData
    {
        std::string m_name;
        std::vector<DataColumn> m_columns;
        std::vector<std::vector<DataValue>> m_rows;

        std::string CreateSql() const;
    };

    // A DATE of the days after 2020-01-01 as YYYY-MM-DD.
    std::string DateText(std::int64_t in_days);

    // A DECIMAL(10,2) of the hundredths, with its two digits.
    std::string DecimalText(std::int64_t in_hundredths);

    // The value's text as the engine's literal or parameter text takes it.
    std::string ValueText(ColumnKind in_kind, const DataValue& in_value);

    // The tables of the query generator: small ones of 20 to 60 rows and two
    // of a few thousand for the spilling operators, all of the same columns
    // (id, k, w, d, x, dt), seeded. The keys k are NULL, 0 to 9 in every
    // table, or keys of the table's own that no other table holds.
    std::vector<TableData> GeneratorTables(std::uint64_t in_seed);

    // The tables of the default materializer's corpus (ct, cs, cu and t),
    // with the rows that corpus's own program loads into the harness.
    std::vector<TableData> CorpusTables();

    // The words of the VARCHAR column of the generator's tables.
    const std::vector<std::string>& GeneratorWords();
}

#endif
