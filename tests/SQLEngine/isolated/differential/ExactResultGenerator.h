#ifndef VIREO_TESTS_EXACTRESULTGENERATOR_H
#define VIREO_TESTS_EXACTRESULTGENERATOR_H

// A seeded builder of the exact numeric functions (CEILING, FLOOR, ROUND,
// TRUNCATE, SIGN, ABS, MOD and negation) over the edge table xe (see
// DifferentialData.h), whose values carry into one more digit: alone, in a
// UNION ALL beside a column, in a CASE, under DISTINCT, as a GROUP BY key, in
// SUM, MIN and MAX, and as a condition, with an ORDER BY now and then. Each
// must give SQLite's value, however its type and its partner's meet. SQLite
// has no exact type: its forms compute the same over the doubles, which
// hold the table's values exactly.

#include <cstdint>

#include "QueryGenerator.h"

namespace Differential
{
    class ExactResultGenerator
    {
    public:
        // NULLs are placed in SQLite's ORDER BY as the null collation (the
        // connection's "NullCollation") places them in the engine's.
        explicit ExactResultGenerator(int in_nullCollation);

        ~ExactResultGenerator();

        // The statement of the seed: the same seed gives the same statement.
        GeneratedStatement Generate(std::uint64_t in_seed);

    private:
        class Builder;

        const int m_nullCollation;
    };
}

#endif
