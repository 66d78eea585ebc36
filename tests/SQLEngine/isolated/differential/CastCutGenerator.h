#ifndef VIREO_TESTS_CASTCUTGENERATOR_H
#define VIREO_TESTS_CASTCUTGENERATOR_H

// A seeded builder of casts to narrower lengths and scales over the
// generator's tables ga and gb (see DifferentialData.h): a text (the words,
// or an integer's text) cast to a VARCHAR of one to four characters, which
// cuts it, and a DECIMAL(10,2) cast to one or no decimal, which cuts its
// fraction toward zero; alone, inside a string function or arithmetic, under
// DISTINCT, as a GROUP BY key, in a condition, across a UNION, with an ORDER
// BY now and then. SQLite keeps any length and has no exact type: its forms
// cut the text with substr and the hundredths with integer division.

#include <cstdint>

#include "QueryGenerator.h"

namespace Differential
{
    class CastCutGenerator
    {
    public:
        // NULLs are placed in SQLite's ORDER BY as the null collation (the
        // connection's "NullCollation") places them in the engine's.
        explicit CastCutGenerator(int in_nullCollation);

        ~CastCutGenerator();

        // The statement of the seed: the same seed gives the same statement.
        GeneratedStatement Generate(std::uint64_t in_seed);

    private:
        class Builder;

        const int m_nullCollation;
    };
}

#endif
