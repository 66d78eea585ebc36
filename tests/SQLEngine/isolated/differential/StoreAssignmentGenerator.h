#ifndef VIREO_TESTS_STOREASSIGNMENTGENERATOR_H
#define VIREO_TESTS_STOREASSIGNMENTGENERATOR_H

// A seeded builder of data changes whose values meet the bounds of their
// columns, over a table of the check's own, "dz": a NOT NULL integer, a
// SMALLINT, a DECIMAL and a NUMERIC of small precision, and two short
// VARCHARs, one of them indexed. Its values reach past those bounds now and
// then: NULL into the NOT NULL column, numbers beyond the type or the
// precision, texts with more characters than the length (of several bytes
// each, or spaces only past the length). Some cases hold every value of the
// DECIMAL or of the NUMERIC within a CAST to DECIMAL or NUMERIC of a smaller
// precision, which refuses what the column would take, and of one decimal
// fewer than the DECIMAL, which it cuts. A change that leaves any value its
// column (or its cast) does not take fails whole (23000, 22003 or 22001) and
// leaves the table as it was; one whose excess characters are all spaces
// stores them cut to the length.
//
// SQLite keeps any value, so the check runs its form, cuts the texts whose
// excess is spaces as the engine's columns do (m_sqliteStoreSteps), and asks
// which refusals the values left call for (m_refusalSql). SQLite reads the
// target, where a change reads it, from the copy made before the change.

#include <cstdint>
#include <string>
#include <vector>

#include "DataChangeGenerator.h"

namespace Differential
{
    class StoreAssignmentGenerator
    {
    public:
        // The CREATE TABLE and CREATE INDEX statements of the table, in
        // order: the engine's first, then SQLite's, which declares no bounds
        // (their pairs alike in number).
        static std::vector<std::string> EngineTableStatements();
        static std::vector<std::string> SqliteTableStatements();

        // The case of the seed: the same seed gives the same case.
        GeneratedDataChange Generate(std::uint64_t in_seed) const;

    private:
        class Builder;
    };
}

#endif
