/*
 * Lists the filled cells of a conversion table as compact ranges and walks them one at a time.
 * ForEachFilledCell expands each entry of FILLED_CELLS into single (sql, c) pairs and hands them
 * to the caller's functor, so a caller needs no range loops of its own. The data is constant and
 * the walk keeps no state between calls.
 */
#ifndef VIREO_TESTS_SQLTOCFILLEDCELLS_H
#define VIREO_TESTS_SQLTOCFILLEDCELLS_H

#include <utility>
#include <vector>

namespace SqlToCFilledCellsData
{
    // The cells of the SQL-to-C table as its own listing gives them: SQL row
    // ranges with their C column ranges.
    struct FilledCells
    {
        // Both ends are inclusive: {42, 44, ...} stands for rows 42, 43 and 44.
        int m_sqlFirst;
        int m_sqlLast;
        // Inclusive as well: {0, 14}, {16, 34} skips column 15 alone.
        std::vector<std::pair<int, int>> m_columns;
    };

    // Each row from 39 to 78 belongs to exactly one entry; an overlap would visit a cell twice.
    // Entries are not sorted, so 69 and 75 come before 66.
    const FilledCells FILLED_CELLS[] = {
        {39, 39, {{0, 34}}},
        {40, 40, {{0, 14}, {16, 34}}},
        {41, 41, {{0, 34}}},
        {42, 44, {{0, 14}, {16, 34}}},
        {45, 45, {{0, 17}, {21, 33}}},
        {46, 48, {{0, 0}, {2, 3}}},
        {49, 54, {{0, 17}, {21, 33}}},
        {55, 55, {{0, 17}, {21, 28}, {30, 33}}},
        {56, 61, {{0, 17}, {21, 33}}},
        {62, 62, {{0, 0}, {2, 3}, {18, 18}, {20, 20}}},
        {63, 63, {{0, 0}, {2, 3}, {19, 20}}},
        {64, 64, {{0, 0}, {2, 3}, {18, 20}}},
        {65, 65, {{0, 0}, {2, 15}, {21, 29}, {31, 31}}},
        {69, 69, {{0, 0}, {2, 15}, {21, 29}, {31, 31}}},
        {75, 75, {{0, 0}, {2, 15}, {21, 29}, {31, 31}}},
        {66, 68, {{0, 0}, {2, 3}, {21, 29}, {31, 31}}},
        {70, 71, {{0, 0}, {2, 3}, {21, 29}, {31, 31}}},
        {73, 73, {{0, 0}, {2, 3}, {21, 29}, {31, 31}}},
        {72, 72, {{0, 0}, {2, 6}, {8, 15}, {21, 29}, {31, 31}}},
        {74, 74, {{0, 0}, {2, 15}, {30, 30}, {32, 33}}},
        {76, 76, {{0, 0}, {2, 15}, {30, 30}, {32, 33}}},
        {77, 77, {{0, 0}, {2, 3}, {30, 30}, {32, 33}}},
        {78, 78, {{0, 0}, {2, 3}, {34, 34}}},
    };

    // Calls in_visit(sql, c) for every listed cell.
    template <typename Visit>
    void ForEachFilledCell(Visit in_visit)
    {
        for (const FilledCells& rows : FILLED_CELLS)
        {
            for (int s = rows.m_sqlFirst; s <= rows.m_sqlLast; ++s)
            {
                for (const std::pair<int, int>& columns : rows.m_columns)
                {
                    for (int c = columns.first; c <= columns.second; ++c)
                    {
                        in_visit(s, c);
                    }
                }
            }
        }
    }
}

#endif
