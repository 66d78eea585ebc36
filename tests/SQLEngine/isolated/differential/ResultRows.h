#ifndef VIREO_TESTS_RESULTROWS_H
#define VIREO_TESTS_RESULTROWS_H

// What one side gave for one statement: its failure, or its columns' value
// families and rows, or the rows a data change touched.

#include <cstdint>
#include <string>
#include <vector>

namespace Differential
{
    // How a column's values compare, by the engine's SQLDescribeCol type.
    enum class Family
    {
        // Exactly, as 64-bit integers.
        INTEGER,
        // Exact and approximate numbers, as doubles within a relative 1e-9
        // or the bound of SQLite's rounding error that a cell carries.
        NUMBER,
        // Characters and dates, as their exact UTF-8 bytes.
        TEXT
    };

    struct Cell
    {
        bool m_null = true;
        std::int64_t m_integer = 0;
        double m_number = 0.0;
        std::string m_text;
        // False when an INTEGER value was read from a value that is no
        // integer (SQLite's 2.5 read as 2).
        bool m_exact = true;
        // A bound on SQLite's own rounding error in a NUMBER (a double
        // sum's), 0 where only the relative tolerance applies.
        double m_error = 0.0;
    };

    typedef std::vector<Cell> Row;

    struct ResultRows
    {
        bool m_failed = false;
        std::string m_error;
        // Whether the statement gave a result set (else a row count).
        bool m_hasResultSet = false;
        std::vector<Family> m_families;
        std::vector<Row> m_rows;
        std::int64_t m_rowCount = -1;
    };
}

#endif
