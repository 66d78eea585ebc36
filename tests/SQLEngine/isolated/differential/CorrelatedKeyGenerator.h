#ifndef VIREO_TESTS_CORRELATEDKEYGENERATOR_H
#define VIREO_TESTS_CORRELATEDKEYGENERATOR_H

// A seeded builder of correlated scalar sub-queries and predicates that
// read one, two or three outer columns, on two tables of its own: ca (id, k
// INTEGER, m INTEGER, s VARCHAR, t VARCHAR, d DOUBLE), the outer rows, and
// cb (k, m, s, t, d, v INTEGER), the inner. Each case fills both with a few
// rows of small domains, so that outer rows agree on some of the columns a
// sub-query reads and not on others: NULL beside 0, '' and empty beside
// NULL, texts whose concatenations agree ('ab' and 'c', 'a' and 'bc'), 0.0
// and 0.5. Its statement reads an aggregate of cb in the select list, in
// WHERE or both, or an EXISTS, NOT EXISTS, IN, NOT IN or quantified
// comparison over cb in WHERE or (TRUE, FALSE and UNKNOWN apart) in the
// select list, each under conjuncts that compare the outer columns with
// cb's (equal, unequal, less, or equal with NULL meeting NULL). The same
// text in both dialects, but for the quantified comparisons: SQLite reads
// = ANY and <> ALL as IN and NOT IN, the others, in WHERE only, as EXISTS
// and NOT EXISTS.

#include <cstdint>

#include "FilledQuery.h"

namespace Differential
{
    class CorrelatedKeyGenerator
    {
    public:
        // The CREATE TABLE statements of both tables, the same text on both
        // sides.
        static std::vector<std::string> TableStatements();

        // The case of the seed: the same seed gives the same case.
        FilledQuery Generate(std::uint64_t in_seed) const;

    private:
        class Builder;
    };
}

#endif
