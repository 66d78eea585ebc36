#ifndef VIREO_TESTS_ROWCOMPARISON_H
#define VIREO_TESTS_ROWCOMPARISON_H

// The rules by which the engine's result and SQLite's are the same.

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
    };

    // NULL equals only NULL; integers exactly; numbers within a relative
    // 1e-9; texts byte for byte; an inexact integer equals nothing.
    bool CellsEqual(Family in_family, const Cell& in_engine, const Cell& in_sqlite);

    // Whether the ODBC null collation (0 high, 1 low, 2 at the start, 4 at
    // the end) places NULLs first under a key of that direction.
    bool NullsFirst(int in_nullCollation, bool in_descending);

    // The cells in one row as text, for a report.
    std::string RowText(const std::vector<Family>& in_families, const Row& in_row);

    // The difference between the two results, empty when there is none:
    // one side failing alone, other column or row counts, or the first row
    // that differs (after sorting both for a multiset), or an engine row out
    // of the ORDER BY keys' order.
    std::string CompareResults(const ResultRows& in_engine, const ResultRows& in_sqlite, const RowOrder& in_order,
                               int in_nullCollation);
}

#endif
