#ifndef VIREO_TESTS_TYPEDKEYGENERATOR_H
#define VIREO_TESTS_TYPEDKEYGENERATOR_H

// A seeded builder of statements over the typed tables (ka and kb, see
// DifferentialData.h), whose columns hold every kind the engine's test store
// holds and lead its indexes, printed in both dialects as QueryGenerator
// prints its own: filters along an index's key (equalities on its leading
// columns, then a comparison, BETWEEN, IN list, IS [NOT] NULL or LIKE prefix
// on the next), joins and correlated sub-queries on a column both tables
// have, and groupings, each selecting the key's columns alone now and then
// (what a covering index serves) and ordered now and then, with TOP or
// LIMIT under an ORDER BY of every output.

#include <cstdint>
#include <vector>

#include "DifferentialData.h"
#include "QueryGenerator.h"

namespace Differential
{
    class TypedKeyGenerator
    {
    public:
        // NULLs are placed in SQLite's ORDER BY as the null collation (the
        // connection's "NullCollation") places them in the engine's.
        explicit TypedKeyGenerator(int in_nullCollation);

        ~TypedKeyGenerator();

        // The statement of the seed: the same seed gives the same statement.
        GeneratedStatement Generate(std::uint64_t in_seed);

    private:
        class Builder;

        const int m_nullCollation;
        const std::vector<TableData> m_tables;
    };
}

#endif
