#ifndef VIREO_TESTS_DATACHANGEGENERATOR_H
#define VIREO_TESTS_DATACHANGEGENERATOR_H

// A seeded builder of data changes over two small tables of the check's own,
// "dx" and "dy" (the same columns; dy indexed on a and on s, so that a
// change under push-down finds its rows through an index that it may
// change). A case empties its table, fills it with a few seeded rows and
// runs one INSERT, UPDATE or DELETE, printed in the engine's form and in
// SQLite's; the table is then read back whole on both sides.
//
// The changes read their own target wherever they can: SET values that read
// the columns other clauses set, scalar, EXISTS and IN sub-queries over the
// target in SET values and conditions, VALUES rows and INSERT queries over
// the target, besides the generator's tables ga and gb. Standard SQL
// computes all of it from the table as it was before the statement changed
// a row; SQLite's UPDATE and DELETE read rows they have changed already, and
// its multi-row VALUES may run after earlier rows went in. So SQLite's form
// reads the target, wherever it reads it, from a copy of the table made just
// before the statement ("dx_before" for dx, SqliteCopyStatements), which
// gives the standard answer; the target's own name stays for the row being
// changed.
//
// The values stay in what both sides keep alike: integer expressions only go
// into INTEGER columns (SQLite would keep 2.5 in one), no product of two
// decimals, no division, no string functions; a number or a date goes into a
// character column only as an integer's or a date's text, which both write
// the same way. A text too long for its column (s VARCHAR(12), t VARCHAR(4))
// is SQLite's to keep and the engine's to refuse (OverlongCountSql).

#include <cstdint>
#include <string>
#include <vector>

namespace Differential
{
    struct GeneratedDataChange
    {
        // "dx" or "dy".
        std::string m_table;
        // The INSERT of the rows the case starts from, after its table was
        // emptied.
        std::string m_engineFill;
        std::string m_sqliteFill;
        std::string m_engineSql;
        std::string m_sqliteSql;
        // Where the family's store differs from SQLite's, which keeps any
        // value: what SQLite runs after its change (in the change's
        // savepoint) to store the values as the engine's columns take them,
        // and a query of one row, the SQLSTATEs with which the engine must
        // refuse the change, each followed by ",", or "" when it must take
        // it. Without a query, a value too long for its column
        // (DataChangeGenerator::OverlongCountSql) is refused with 22001.
        std::vector<std::string> m_sqliteStoreSteps;
        std::string m_refusalSql;
        // The whole table as both sides read it back; empty for
        // DataChangeGenerator::ReadBackSql.
        std::string m_readBackSql;
    };

    class DataChangeGenerator
    {
    public:
        // The CREATE TABLE and CREATE INDEX statements of the two tables, in
        // order, the same text on both sides.
        static std::vector<std::string> TableStatements();

        // SQLite's copy of the table, made before each change.
        static std::vector<std::string> SqliteCopyStatements(const std::string& in_table);

        // The whole table, as both sides read it back.
        static std::string ReadBackSql(const std::string& in_table);

        // The number of the table's values too long for their columns, which
        // only SQLite keeps.
        static std::string OverlongCountSql(const std::string& in_table);

        // The case of the seed: the same seed gives the same case.
        GeneratedDataChange Generate(std::uint64_t in_seed) const;

    private:
        class Builder;
    };
}

#endif
