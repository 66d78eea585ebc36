#ifndef VIREO_TESTS_LONGVALUEJOINGENERATOR_H
#define VIREO_TESTS_LONGVALUEJOINGENERATOR_H

// A seeded builder of joins over long values, on two tables of its own:
// ja (id, p DECIMAL, t LONG VARCHAR, q DOUBLE, k INTEGER) and jb (id, s
// VARCHAR, r DOUBLE, t LONG VARCHAR, n DECIMAL, k INTEGER), each indexed on
// k, whose columns beside id, t and k no statement reads. Each case fills
// both with 0 to 5 rows whose t is NULL, empty, short, or a run of 254 to
// 257, 300 or 20,000 bytes (one of them two-byte characters), so that a
// value is kept whole in a row or goes to a long-data cache. Its statement
// joins them (either on the left, or a table with itself), as tables or as
// derived tables that name the columns in another order (a projection, a
// WITH table, a DISTINCT, a GROUP BY or a UNION), in every kind
// (inner, LEFT, RIGHT, FULL) on a condition that chooses each join
// algorithm: an equality of the keys or of the long values, an inequality,
// a constant, a comparison of their lengths or of a part of them; it reads
// the ids, the long values whole, their lengths and parts and a correlated
// sub-query over them. Printed in both dialects: REPEAT is a zeroblob's hex
// replaced in SQLite, SUBSTRING is substr.

#include <cstdint>

#include "FilledQuery.h"

namespace Differential
{
    class LongValueJoinGenerator
    {
    public:
        // The CREATE TABLE and CREATE INDEX statements of both tables, the
        // same text on both sides.
        static std::vector<std::string> TableStatements();

        // The case of the seed: the same seed gives the same case.
        FilledQuery Generate(std::uint64_t in_seed) const;

    private:
        class Builder;
    };
}

#endif
