#ifndef VIREO_TESTS_DIFFERENTIALDATA_H
#define VIREO_TESTS_DIFFERENTIALDATA_H

// The tables both sides of the differential check hold: their columns, the
// same CREATE TABLE text for both, and their seeded rows. The generator's
// tables get their indexes from the check's own corpus, which runs the same
// CREATE INDEX text on both; the typed tables come with theirs.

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
        // Held in days from 2020-01-01.
        DATE,
        BIGINT,
        SMALLINT,
        TINYINT,
        BIT,
        // NUMERIC(12,3), held in thousandths.
        NUMERIC,
        REAL,
        FLOAT,
        // Held as written: the engine's store keeps a CHAR value unpadded,
        // as SQLite does.
        CHAR,
        WVARCHAR,
        // Held in seconds of the day.
        TIME,
        // Held in seconds from 2020-01-01 00:00:00.
        TIMESTAMP
    };

    struct DataColumn
    {
        std::string m_name;
        ColumnKind m_kind;
        // The length of a CHAR, VARCHAR or WVARCHAR.
        int m_length;
        bool m_notNull;
    };

    // One value: an integer, the hundredths of a DECIMAL, the thousandths of
    // a NUMERIC, the days of a DATE or the seconds of a TIME or TIMESTAMP in
    // m_integer, an approximate number in m_double, characters in m_text.
    struct DataValue
    {
        bool m_null;
        std::int64_t m_integer;
        double m_double;
        std::string m_text;
    };

    struct IndexData
    {
        std::string m_name;
        std::vector<std::string> m_columns;
        bool m_unique;
    };

    struct TableData
    {
        std::string m_name;
        std::vector<DataColumn> m_columns;
        std::vector<std::vector<DataValue>> m_rows;
        // Made once the rows are in.
        std::vector<IndexData> m_indexes;

        std::string CreateSql() const;

        std::string CreateIndexSql(const IndexData& in_index) const;
    };

    // A DATE of the days after 2020-01-01 as YYYY-MM-DD.
    std::string DateText(std::int64_t in_days);

    // A DECIMAL(10,2) of the hundredths, with its two digits, or another
    // exact number of its units of that many digits.
    std::string DecimalText(std::int64_t in_units, int in_scale = 2);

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

    // Words of multi-byte characters, some longer in bytes than the
    // multi-byte tables' VARCHAR(MULTIBYTE_TEXT_LENGTH) column (only literals
    // hold those).
    const std::vector<std::string>& MultibyteWords();
    const int MULTIBYTE_TEXT_LENGTH = 6;

    // Two small tables of the generator's columns, ma and mb, whose w holds
    // the multi-byte words that fit it, with an index on w each; seeded
    // apart from the others.
    std::vector<TableData> MultibyteTables(std::uint64_t in_seed);

    // The typed tables ka and kb without rows: id, then a column of each
    // other kind named after it (bi BIGINT, si SMALLINT ... ts TIMESTAMP),
    // and indexes on them, of one column and of several, so that every kind
    // leads a key.
    std::vector<TableData> TypedTableShapes();

    // The same with seeded rows: some 40 each, NULL now and then, every
    // other value drawn from its column's TypedValues but the one kept out.
    std::vector<TableData> TypedTables(std::uint64_t in_seed);

    // The values of a typed column's kind; the rows hold all but
    // TypedValues()[TYPED_VALUE_KEPT_OUT] (of the kinds with more than two),
    // which a seek then finds nowhere.
    const std::vector<DataValue>& TypedValues(ColumnKind in_kind);

    const size_t TYPED_VALUE_KEPT_OUT = 4;

    // Texts with trailing blanks (one of blanks alone) for the character
    // key tables: no two are equal without their trailing blanks and none is
    // a prefix of another so, which keeps the engine's comparisons, which
    // ignore trailing blanks, in SQLite's order. For the CHAR column c and
    // the VARCHAR column v.
    const std::vector<std::string>& CharKeyWords();
    const std::vector<std::string>& VarKeyWords();

    // Two tables (id, c CHAR(8), v VARCHAR(10), n INTEGER) over those words:
    // ha of 60 rows with an index on c, hb of 2000 (for the spilling
    // groupings) with one on (c, n); seeded apart from the others.
    std::vector<TableData> CharKeyTables(std::uint64_t in_seed);

    // Texts of a few stems, each with up to three trailing blanks (the empty
    // stem's among them), so that MIN and MAX meet values their collation
    // finds equal; without the blanks they are in SQLite's order.
    const std::vector<std::string>& ExtremeTieWords();

    // Two tables (id, k INTEGER, n INTEGER, c CHAR(8), v VARCHAR(1000),
    // w WVARCHAR(1000)) over those words: xa of 60 rows in 8 groups of k with
    // an index on k; xb of 2400 rows in 800 groups of three, whose v and w
    // put a long stem before each word, so that a tight budget spills its
    // groupings, with an index on (k, c). Seeded apart from the others.
    std::vector<TableData> ExtremeTieTables(std::uint64_t in_seed);

    // A table xe (id, k INTEGER, d DECIMAL(10,2), n NUMERIC(12,3)) of 40
    // rows whose exact values are at the edge of their precision (99999999.75
    // and 999999999.875, whose CEILING and ROUND carry into one more digit)
    // or small, all exact in binary so that SQLite's doubles agree to the
    // bit, with an index on d; seeded apart from the others.
    TableData ExactEdgeTable(std::uint64_t in_seed);
}

#endif
