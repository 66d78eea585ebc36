#ifndef VIREO_TESTS_CHARKEYGROUPINGGENERATOR_H
#define VIREO_TESTS_CHARKEYGROUPINGGENERATOR_H

// A seeded builder of groupings over the character key tables (ha and hb,
// see DifferentialData.h), whose CHAR and VARCHAR values end in blanks: GROUP
// BY on one key or two (the hash grouping), with COUNT(DISTINCT) (the
// sort-based one), DISTINCT and UNION (the duplicate elimination), over the
// small table and the large one that spills under a tight budget, each of
// which must answer the values as the rows hold them. Printed in both
// dialects as TypedKeyGenerator prints its own.

#include <cstdint>

#include "QueryGenerator.h"

namespace Differential
{
    class CharKeyGroupingGenerator
    {
    public:
        // NULLs are placed in SQLite's ORDER BY as the null collation (the
        // connection's "NullCollation") places them in the engine's.
        explicit CharKeyGroupingGenerator(int in_nullCollation);

        ~CharKeyGroupingGenerator();

        // The statement of the seed: the same seed gives the same statement.
        GeneratedStatement Generate(std::uint64_t in_seed);

    private:
        class Builder;

        const int m_nullCollation;
    };
}

#endif
