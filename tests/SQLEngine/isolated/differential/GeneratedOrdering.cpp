/*
 * Draws the ORDER BY and the TOP or LIMIT of a generated statement and joins them with its head,
 * outputs and remaining clauses into the text for both dialects. OrderedStatement runs the whole
 * path: DrawOrdering first, then DoubleSumBounds, each also recording in the statement's RowOrder
 * what the comparison of the rows has to know.
 */
#include "GeneratedOrdering.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "GeneratorDraws.h"

namespace Differential
{
    GeneratedOrdering DrawOrdering(SeededRandom& io_random, size_t in_outputs, bool in_cutAllowed,
                                   int in_nullCollation, RowOrder& out_order)
    {
        GeneratedOrdering ordering;
        // In 45 of 100 draws the clauses stay empty and out_order is left as it came.
        if (!io_random.Percent(55))
        {
            return ordering;
        }
        std::vector<size_t> columns;
        for (size_t i = 0; i < in_outputs; ++i)
        {
            columns.push_back(i);
        }
        // Shuffles from the back: each place is swapped with itself or an earlier one, and the
        // first has nothing left to swap with.
        for (size_t i = columns.size(); i > 1; --i)
        {
            std::swap(columns[i - 1], columns[io_random.Below(static_cast<std::uint32_t>(i))]);
        }
        const bool all = io_random.Percent(65);
        if (!all)
        {
            // Keeps at least one key, and may keep them all.
            columns.resize(1 + io_random.Below(static_cast<std::uint32_t>(columns.size())));
        }
        // With every output a key, rows tie only if they compare equal in all of them, so the
        // sequence can be checked; with fewer keys, tied rows may come in any order.
        out_order.m_sequence = all || (columns.size() == in_outputs);
        Sql orderBy = Same(" ORDER BY ");
        for (size_t i = 0; i < columns.size(); ++i)
        {
            const bool descending = io_random.Percent(40);
            out_order.m_keys.push_back({ columns[i], descending });
            // Output 1 is named c2, matching the names AliasedOutputs gives.
            const std::string key = std::string((0 == i) ? "" : ", ") + "c" + std::to_string(columns[i] + 1) +
                                    (descending ? " DESC" : "");
            orderBy = orderBy +
                      Sql{ key, key + (NullsFirst(in_nullCollation, descending) ? " NULLS FIRST" : " NULLS LAST") };
        }
        ordering.m_orderBy = orderBy;
        // The engine's grammar takes TOP and LIMIT on a single SELECT only,
        // not after a UNION's ORDER BY.
        if (out_order.m_sequence && in_cutAllowed)
        {
            const std::uint32_t cut = io_random.Below(100);
            const std::string count = std::to_string(io_random.Between(1, 12));
            if (cut < 25)
            {
                // The same cut sits in two places: the engine's before the select list, SQLite's
                // at the end.
                ordering.m_top = Sql{ "TOP " + count + " ", "" };
                ordering.m_limit = Sql{ "", " LIMIT " + count };
            }
            else if (cut < 45)
            {
                ordering.m_limit = Same(" LIMIT " + count);
            }
            else if (cut < 65)
            {
                // The first number is the offset: "LIMIT 5, 3" skips five rows and returns at most
                // three.
                ordering.m_limit = Same(" LIMIT " + std::to_string(io_random.Between(0, 20)) + ", " + count);
            }
        }
        return ordering;
    }

    Sql DoubleSumBounds(const std::vector<DoubleSum>& in_sums, RowOrder& io_order)
    {
        std::string bounds;
        for (const DoubleSum& sum : in_sums)
        {
            // Two more columns for each sum, in the order of m_doubleSums. SQLite's total gives
            // 0.0 where sum would give NULL.
            bounds += ", total(abs(" + sum.m_summand + ")), count(" + sum.m_summand + ")";
            io_order.m_doubleSums.push_back(sum.m_output);
        }
        return Sql{ "", bounds };
    }

    GeneratedStatement OrderedStatement(SeededRandom& io_random, const Sql& in_head, const std::vector<Sql>& in_outputs,
                                        const Sql& in_rest, bool in_cutAllowed, int in_nullCollation,
                                        const std::vector<DoubleSum>& in_sums)
    {
        GeneratedStatement statement;
        const GeneratedOrdering ordering =
            DrawOrdering(io_random, in_outputs.size(), in_cutAllowed, in_nullCollation, statement.m_order);
        // The bounds follow the outputs so that the outputs keep their positions in both results.
        const Sql sql = in_head + ordering.m_top + AliasedOutputs(in_outputs) +
                        DoubleSumBounds(in_sums, statement.m_order) + in_rest + ordering.m_orderBy + ordering.m_limit;
        statement.m_engineSql = sql.m_engine;
        statement.m_sqliteSql = sql.m_sqlite;
        return statement;
    }
}
