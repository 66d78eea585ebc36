#ifndef VIREO_TESTS_GENERATEDORDERING_H
#define VIREO_TESTS_GENERATEDORDERING_H

// The ORDER BY the generators draw for a select list of outputs named c1,
// c2 ..., in both dialects.

#include <cstddef>
#include <string>
#include <vector>

#include "DialectSql.h"
#include "QueryGenerator.h"
#include "RowComparison.h"
#include "SeededRandom.h"

namespace Differential
{
    struct GeneratedOrdering
    {
        Sql m_orderBy;
        // Goes before the select list.
        Sql m_top;
        // Goes after the ORDER BY.
        Sql m_limit;
    };

    // Now and then an ORDER BY over the outputs (all of them, or some, in a
    // random order and direction) and, under one of all of them where a cut
    // is allowed, now and then a TOP or a LIMIT. The SQLite form spells out
    // where NULLs go as the null collation places them in the engine's; the
    // rows' order follows in out_order.
    GeneratedOrdering DrawOrdering(SeededRandom& io_random, size_t in_outputs, bool in_cutAllowed,
                                   int in_nullCollation, RowOrder& out_order);

    // A SUM among the outputs that SQLite's form computes in doubles where
    // the engine's is exact (or adds in another order): the output's number
    // and the value it adds up, in SQLite's form.
    struct DoubleSum
    {
        size_t m_output;
        std::string m_summand;
    };

    // What SQLite's select list adds after its outputs for the sums: the
    // magnitudes of each one's summands added up and their count, by which
    // the comparison bounds its rounding error; the outputs go into
    // io_order's double sums.
    Sql DoubleSumBounds(const std::vector<DoubleSum>& in_sums, RowOrder& io_order);

    // The statement in_head, the outputs as a select list (and the double
    // sums' bounds in SQLite's), in_rest, with an ordering drawn as
    // DrawOrdering draws it (a TOP after the head).
    GeneratedStatement OrderedStatement(SeededRandom& io_random, const Sql& in_head, const std::vector<Sql>& in_outputs,
                                        const Sql& in_rest, bool in_cutAllowed, int in_nullCollation,
                                        const std::vector<DoubleSum>& in_sums = std::vector<DoubleSum>());
}

#endif
