#ifndef VIREO_TESTS_LONGTEXTOUTERJOINGENERATOR_H
#define VIREO_TESTS_LONGTEXTOUTERJOINGENERATOR_H

// A seeded builder of outer joins of the typed tables (ka and kb, see
// DifferentialData.h) on a column both have, of any kind, whose inner side
// push-down reads through an index, with long text computed above them
// (REPLACE and ||, which the engine types as long data, so that a table
// built above the join reads it back from the join by bookmark): under
// DISTINCT, ORDER BY, UNION or GROUP BY, and now and then with a correlated
// EXISTS over an indexed column inside the text, whose seek must follow the
// row read back. Printed in both dialects as TypedKeyGenerator prints its
// own.

#include <cstdint>
#include <vector>

#include "DifferentialData.h"
#include "QueryGenerator.h"

namespace Differential
{
    class LongTextOuterJoinGenerator
    {
    public:
        // NULLs are placed in SQLite's ORDER BY as the null collation (the
        // connection's "NullCollation") places them in the engine's.
        explicit LongTextOuterJoinGenerator(int in_nullCollation);

        ~LongTextOuterJoinGenerator();

        // The statement of the seed: the same seed gives the same statement.
        GeneratedStatement Generate(std::uint64_t in_seed);

    private:
        class Builder;

        const int m_nullCollation;
        const std::vector<TableData> m_tables;
    };
}

#endif
