#ifndef VIREO_TESTS_LONGVALUECHANGEGENERATOR_H
#define VIREO_TESTS_LONGVALUECHANGEGENERATOR_H

// A seeded builder of data changes over long values, over a table of the
// check's own, "dl": an id, an integer and two LONG VARCHARs (SQLite's TEXT).
// Its rows hold texts of a few characters, past 256 (the part of a long
// value a collected or cached row keeps) and past 16,384 (a block), made by
// REPEAT, or NULL. The changes move such values on every road that collects
// or caches them first: an UPDATE whose SET values read the row (the column,
// a concatenation, UCASE, the other column, REPEAT over the row) or not (a
// REPEAT of a literal), under a condition over the long values or not; a
// DELETE whose condition reads them; an INSERT ... SELECT over the table
// itself that copies them or computes them, also from a UNION of two such
// queries, which sorts them.
//
// The texts are ASCII, so that UCASE is SQLite's upper. SQLite's REPEAT is
// the "00" of a zeroblob's hex, each replaced by the text; SQLite reads the
// target in an INSERT's query from the copy made before the change.

#include <cstdint>
#include <string>
#include <vector>

#include "DataChangeGenerator.h"

namespace Differential
{
    class LongValueChangeGenerator
    {
    public:
        // The CREATE TABLE statement of the table: the engine's, then SQLite's.
        static std::vector<std::string> EngineTableStatements();
        static std::vector<std::string> SqliteTableStatements();

        // The case of the seed: the same seed gives the same case.
        GeneratedDataChange Generate(std::uint64_t in_seed) const;

    private:
        class Builder;
    };
}

#endif
