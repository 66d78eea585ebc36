#ifndef VIREO_TESTS_LONGVALUECHANGEGENERATOR_H
#define VIREO_TESTS_LONGVALUECHANGEGENERATOR_H

// A seeded builder of data changes over long values, over a table of the
// check's own, "dl": an id, an integer, two LONG VARCHARs and a VARCHAR(300)
// (SQLite's TEXT). Its rows hold texts of a few characters, past 256 (the
// part of a long value a collected or cached row keeps, in bytes) and past
// 16,384 (a block), made by REPEAT, or NULL; the VARCHAR's fit it. The
// changes move such values on every road that collects or caches them
// first: an UPDATE whose SET values read the row (the column, a
// concatenation, UCASE and LCASE, the other column, REPEAT over the row) or
// not (a REPEAT of a literal), under a condition over the long values or
// not; a DELETE whose condition reads them; an INSERT ... SELECT over the
// table itself that copies them or computes them, also from a UNION of two
// such queries, which sorts them. The VARCHAR takes its own value, a case
// mapping of it or of a long value, or a literal: a value longer than 300
// characters is the engine's to refuse with 22001, nothing changed.
//
// Some words are of characters of two, three and four bytes, so that the
// first part of a long value ends inside one; beyond ASCII their characters
// have no case, so that UCASE and LCASE are SQLite's upper and lower.
// SQLite's REPEAT is the "00" of a zeroblob's hex, each replaced by the
// text; SQLite reads the target in an INSERT's query from the copy made
// before the change.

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
