#ifndef VIREO_TESTS_ROWCOMPARISON_H
#define VIREO_TESTS_ROWCOMPARISON_H

// The rules by which the engine's result and SQLite's are the same.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ResultRows.h"

namespace Differential
{
    // One ORDER BY key: the output column and its direction.
    struct OrderKey
    {
        size_t m_column;
        bool m_descending;
    };

    // How the rows of a statement compare.
    struct RowOrder
    {
        // The ORDER BY lists every output column: the rows compare as
        // sequences; otherwise as multisets.
        bool m_sequence = false;
        // The ORDER BY keys, when not every output column is one: the
        // engine's rows must be in their order.
        std::vector<OrderKey> m_keys;
        // The output columns that SQLite's form sums in doubles over values
        // the engine sums exactly (or in another order). SQLite's select
        // list ends, for each in this order, with the sum of its summands'
        // magnitudes and their count, which bound the double sum's own
        // rounding error (DoubleSumError); they are no output.
        std::vector<size_t> m_doubleSums;
    };

    // How far a sum of in_count doubles whose magnitudes add up to
    // in_magnitude may lie from the exact sum of the values they stand for:
    // each summand within an ulp of its value (2^-52 of it), each of the
    // additions within half an ulp of its partial sum, which is at most the
    // magnitude; twice that, since the engine's own double sum (of a DOUBLE
    // column) errs as much: (count + 1) 2^-52 of the magnitude.
    double DoubleSumError(std::int64_t in_count, double in_magnitude);

    // The families SQLite's form of the statement is read in: the engine's,
    // then a magnitude and a count for each double sum; none when the
    // engine gave none (it failed).
    std::vector<Family> ModelFamilies(const std::vector<Family>& in_engine, const RowOrder& in_order);

    // NULL equals only NULL; integers exactly; numbers within a relative
    // 1e-9, or within SQLite's bound on its own rounding error where it has
    // one (Cell::m_error); texts byte for byte; an inexact integer equals
    // nothing.
    bool CellsEqual(Family in_family, const Cell& in_engine, const Cell& in_sqlite);

    // Whether the ODBC null collation (0 high, 1 low, 2 at the start, 4 at
    // the end) places NULLs first under a key of that direction.
    bool NullsFirst(int in_nullCollation, bool in_descending);

    // The cells in one row as text, for a report.
    std::string RowText(const std::vector<Family>& in_families, const Row& in_row);

    // The difference between the two results, empty when there is none:
    // one side failing alone, other column or row counts, or the first row
    // that differs (after sorting both for a multiset), or an engine row out
    // of the ORDER BY keys' order. SQLite's columns of the double sums'
    // magnitudes and counts become the bounds of its sums' cells first.
    std::string CompareResults(const ResultRows& in_engine, const ResultRows& in_sqlite, const RowOrder& in_order,
                               int in_nullCollation);
}

#endif
