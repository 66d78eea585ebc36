#ifndef VIREO_TESTS_UNSIGNEDSOURCEGENERATOR_H
#define VIREO_TESTS_UNSIGNEDSOURCEGENERATOR_H

// A seeded builder of the exact numeric functions (ABS, SIGN, MOD, FLOOR,
// CEILING, ROUND and TRUNCATE) over values the engine types unsigned, most
// often negated: COUNT and COUNT(DISTINCT) of the generator's tables (see
// DifferentialData.h), grouped or not and over no rows at all, a derived
// table's counts, a scalar sub-query's count, and the literals 200, 70000
// and 3000000000 as written and as a derived table's columns; the
// functions nested now and then, in the select list and in a condition,
// with an ORDER BY now and then. Each must give SQLite's value: the
// negation of an unsigned value is signed, and a function over it holds
// the negative value.

#include <cstdint>

#include "QueryGenerator.h"

namespace Differential
{
    class UnsignedSourceGenerator
    {
    public:
        // NULLs are placed in SQLite's ORDER BY as the null collation (the
        // connection's "NullCollation") places them in the engine's.
        explicit UnsignedSourceGenerator(int in_nullCollation);

        ~UnsignedSourceGenerator();

        // The statement of the seed: the same seed gives the same statement.
        GeneratedStatement Generate(std::uint64_t in_seed);

    private:
        class Builder;

        const int m_nullCollation;
    };
}

#endif
