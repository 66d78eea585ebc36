/*
 * Decides whether the two results of one statement agree, and answers with a text that describes
 * the first difference found, or an empty string for none. CompareResults is the way in: when the
 * statement has double sums, the trailing columns of the SQLite result are first turned into error
 * bounds on the sums' own cells and cut off, so that both sides have the same shape. CompareRows
 * then goes from coarse to fine, through failure, kind of result, column count, row count, key
 * order and cells, and each step relies on the ones before it. Nothing is kept between calls, and
 * the inputs are never changed.
 */
#include "RowComparison.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>

namespace Differential
{
    namespace
    {
        // Applied to the larger of the two magnitudes: around 1e6 a difference of up to 0.001
        // passes.
        const double RELATIVE_TOLERANCE = 1e-9;

        // 2^-52: a double's ulp relative to its value is at most this.
        const double ULP_OF_ONE = 2.220446049250313e-16;

        // A total order of two non-null cells of the family.
        int CompareValues(Family in_family, const Cell& in_left, const Cell& in_right)
        {
            // Compares instead of subtracting, so that two far-apart 64-bit integers cannot
            // overflow. No tolerance applies here, unlike in CellsEqual: "close enough" is not
            // transitive, and std::sort needs an order that is.
            switch (in_family)
            {
                case Family::INTEGER:
                    return (in_left.m_integer < in_right.m_integer) ? -1
                                                                    : ((in_right.m_integer < in_left.m_integer) ? 1 : 0);
                case Family::NUMBER:
                    return (in_left.m_number < in_right.m_number) ? -1
                                                                  : ((in_right.m_number < in_left.m_number) ? 1 : 0);
                // Leaves the switch for the byte-wise string comparison below it.
                case Family::TEXT:
                    break;
            }
            const int order = in_left.m_text.compare(in_right.m_text);
            return (order < 0) ? -1 : ((order > 0) ? 1 : 0);
        }

        // The order in which a multiset is sorted before it is compared:
        // NULL first, then the values.
        bool RowLess(const std::vector<Family>& in_families, const Row& in_left, const Row& in_right)
        {
            // Columns decide from left to right, and the first that differs settles it. Rows equal
            // in every column reach the final false, which std::sort requires of equal elements.
            for (size_t i = 0; (i < in_families.size()) && (i < in_left.size()) && (i < in_right.size()); ++i)
            {
                if (in_left[i].m_null != in_right[i].m_null)
                {
                    return in_left[i].m_null;
                }
                // Both cells have the same null flag by now, so two NULLs tie and the next column
                // decides.
                const int order = in_left[i].m_null ? 0 : CompareValues(in_families[i], in_left[i], in_right[i]);
                if (0 != order)
                {
                    return order < 0;
                }
            }
            return false;
        }

        // Both rows must have a cell for each family, as the index is not checked.
        bool RowsEqual(const std::vector<Family>& in_families, const Row& in_engine, const Row& in_sqlite)
        {
            for (size_t i = 0; i < in_families.size(); ++i)
            {
                if (!CellsEqual(in_families[i], in_engine[i], in_sqlite[i]))
                {
                    return false;
                }
            }
            return true;
        }

        // Whether the later row may follow the earlier under the keys.
        bool InKeyOrder(const std::vector<Family>& in_families, const std::vector<OrderKey>& in_keys,
                        int in_nullCollation, const Row& in_earlier, const Row& in_later)
        {
            // The first key on which the rows differ decides and later keys are ignored. Rows that
            // tie on every key may stand in either order, and so may all rows when there are no
            // keys.
            for (const OrderKey& key : in_keys)
            {
                const Cell& earlier = in_earlier[key.m_column];
                const Cell& later = in_later[key.m_column];
                if (earlier.m_null && later.m_null)
                {
                    continue;
                }
                if (earlier.m_null || later.m_null)
                {
                    // Exactly one of the two is NULL here. With null collation 0 and a descending
                    // key NullsFirst is true, so a NULL in the earlier row is in order and one in
                    // the later row is not; ascending, it is the reverse.
                    return earlier.m_null == NullsFirst(in_nullCollation, key.m_descending);
                }
                const int order = CompareValues(in_families[key.m_column], earlier, later);
                if (0 != order)
                {
                    return key.m_descending ? (order > 0) : (order < 0);
                }
            }
            return true;
        }

        // SQLite's result with the double sums' magnitudes and counts taken
        // off its rows, each sum's cell bounded by them; the difference
        // when its columns cannot hold them, else empty.
        std::string WithSumErrors(const ResultRows& in_sqlite, const RowOrder& in_order, size_t in_outputs,
                                  ResultRows& out_sqlite)
        {
            // Each double sum brings two extra columns, a magnitude and a count. With 3 outputs
            // and 2 double sums SQLite must have 7 columns: 3 and 4 (from zero) belong to the
            // first sum, 5 and 6 to the second.
            const size_t bounds = 2 * in_order.m_doubleSums.size();
            if (in_sqlite.m_families.size() != in_outputs + bounds)
            {
                return "columns: engine " + std::to_string(in_outputs) + " and " + std::to_string(bounds) +
                       " of the double sums' bounds, SQLite " + std::to_string(in_sqlite.m_families.size());
            }
            // Checked before any row is touched, since these columns index the cells that receive
            // the bounds.
            for (const size_t column : in_order.m_doubleSums)
            {
                if (column >= in_outputs)
                {
                    return "a double sum's column " + std::to_string(column + 1) + " past the engine's " +
                           std::to_string(in_outputs);
                }
            }
            out_sqlite = in_sqlite;
            for (Row& row : out_sqlite.m_rows)
            {
                for (size_t i = 0; i < in_order.m_doubleSums.size(); ++i)
                {
                    const Cell& magnitude = row[in_outputs + 2 * i];
                    const Cell& count = row[in_outputs + 2 * i + 1];
                    // Without both numbers there is no bound: m_error keeps its value and the
                    // relative tolerance alone applies, unless that value is larger.
                    if (!magnitude.m_null && !count.m_null)
                    {
                        row[in_order.m_doubleSums[i]].m_error = DoubleSumError(count.m_integer, magnitude.m_number);
                    }
                }
                // Only after every sum of the row has read its pair, because this drops those
                // cells. The families are cut to the same width below, so the column counts can
                // match in CompareRows.
                row.resize(in_outputs);
            }
            out_sqlite.m_families.resize(in_outputs);
            return std::string();
        }

        // Takes the row number counted from one; in_what tells whether it counts rows as returned
        // or as sorted.
        std::string RowDifference(const char* in_what, size_t in_number, const std::vector<Family>& in_families,
                                  const Row& in_engine, const Row& in_sqlite)
        {
            return std::string(in_what) + " row " + std::to_string(in_number) + " differs: engine (" +
                   RowText(in_families, in_engine) + "), SQLite (" + RowText(in_families, in_sqlite) + ")";
        }

        // Expects the SQLite result without its bound columns. The engine's families are used to
        // read both sides; only their number is compared, not their kinds.
        std::string CompareRows(const ResultRows& in_engine, const ResultRows& in_sqlite, const RowOrder& in_order,
                                int in_nullCollation)
        {
            if (in_engine.m_failed || in_sqlite.m_failed)
            {
                // Two failures count as agreement, whatever their error texts say.
                if (in_engine.m_failed && in_sqlite.m_failed)
                {
                    return std::string();
                }
                return in_engine.m_failed ? ("the engine failed alone: " + in_engine.m_error)
                                          : ("SQLite failed alone: " + in_sqlite.m_error);
            }
            if (in_engine.m_hasResultSet != in_sqlite.m_hasResultSet)
            {
                return in_engine.m_hasResultSet ? "only the engine gave a result set" : "only SQLite gave a result set";
            }
            if (!in_engine.m_hasResultSet)
            {
                return (in_engine.m_rowCount == in_sqlite.m_rowCount)
                           ? std::string()
                           : ("affected rows: engine " + std::to_string(in_engine.m_rowCount) + ", SQLite " +
                              std::to_string(in_sqlite.m_rowCount));
            }
            const std::vector<Family>& families = in_engine.m_families;
            if (families.size() != in_sqlite.m_families.size())
            {
                return "columns: engine " + std::to_string(families.size()) + ", SQLite " +
                       std::to_string(in_sqlite.m_families.size());
            }
            // The loops below index both sides by the engine's row numbers, so the counts must be
            // equal before they run.
            if (in_engine.m_rows.size() != in_sqlite.m_rows.size())
            {
                return "rows: engine " + std::to_string(in_engine.m_rows.size()) + ", SQLite " +
                       std::to_string(in_sqlite.m_rows.size());
            }
            // Has to look at the rows as the engine returned them, since the sorting below loses
            // their order. It starts at 1 because each row is checked against the one before it;
            // an empty or single-row result passes.
            for (size_t i = 1; i < in_engine.m_rows.size(); ++i)
            {
                if (!InKeyOrder(families, in_order.m_keys, in_nullCollation, in_engine.m_rows[i - 1], in_engine.m_rows[i]))
                {
                    return "engine row " + std::to_string(i + 1) + " (" + RowText(families, in_engine.m_rows[i]) +
                           ") is out of the ORDER BY's order after (" + RowText(families, in_engine.m_rows[i - 1]) + ")";
                }
            }
            if (in_order.m_sequence)
            {
                for (size_t i = 0; i < in_engine.m_rows.size(); ++i)
                {
                    if (!RowsEqual(families, in_engine.m_rows[i], in_sqlite.m_rows[i]))
                    {
                        return RowDifference("ordered", i + 1, families, in_engine.m_rows[i], in_sqlite.m_rows[i]);
                    }
                }
                return std::string();
            }
            // Copies, because the inputs are const and sorting works in place. Duplicates stay, so
            // a row that occurs twice on one side must occur twice on the other.
            std::vector<Row> engine = in_engine.m_rows;
            std::vector<Row> sqlite = in_sqlite.m_rows;
            const auto less = [&families](const Row& in_left, const Row& in_right) {
                return RowLess(families, in_left, in_right);
            };
            std::sort(engine.begin(), engine.end(), less);
            std::sort(sqlite.begin(), sqlite.end(), less);
            for (size_t i = 0; i < engine.size(); ++i)
            {
                if (!RowsEqual(families, engine[i], sqlite[i]))
                {
                    return RowDifference("sorted", i + 1, families, engine[i], sqlite[i]);
                }
            }
            return std::string();
        }
    }

    // For 3 summands with magnitudes adding up to 100 this gives 4 * 2^-52 * 100, about 8.9e-14.
    double DoubleSumError(std::int64_t in_count, double in_magnitude)
    {
        return static_cast<double>(in_count + 1) * ULP_OF_ONE * std::fabs(in_magnitude);
    }

    // The pairs must be appended in the order in which WithSumErrors reads them. An engine result
    // of INTEGER and NUMBER with one double sum gives INTEGER, NUMBER, NUMBER, INTEGER.
    std::vector<Family> ModelFamilies(const std::vector<Family>& in_engine, const RowOrder& in_order)
    {
        std::vector<Family> families = in_engine;
        if (!families.empty())
        {
            for (size_t i = 0; i < in_order.m_doubleSums.size(); ++i)
            {
                families.push_back(Family::NUMBER);
                families.push_back(Family::INTEGER);
            }
        }
        return families;
    }

    // The sides cannot be swapped freely: the error bound is taken from the SQLite cell only.
    bool CellsEqual(Family in_family, const Cell& in_engine, const Cell& in_sqlite)
    {
        // Comes first because a NULL cell still holds default values, and would otherwise equal a
        // real 0 or an empty text.
        if (in_engine.m_null || in_sqlite.m_null)
        {
            return in_engine.m_null && in_sqlite.m_null;
        }
        if (!in_engine.m_exact || !in_sqlite.m_exact)
        {
            return false;
        }
        switch (in_family)
        {
            case Family::INTEGER:
                return in_engine.m_integer == in_sqlite.m_integer;
            case Family::NUMBER:
            {
                // The bound matters where large summands cancel out. If the engine's sum is 0 and
                // SQLite's is 1e-9, the relative tolerance allows only 1e-18, but 9 summands with
                // a magnitude of 1e6 allow about 2.2e-9. Two zeros have a scale of 0 and pass
                // because the comparison includes equality.
                const double scale = std::max(std::fabs(in_engine.m_number), std::fabs(in_sqlite.m_number));
                return std::fabs(in_engine.m_number - in_sqlite.m_number) <=
                       std::max(RELATIVE_TOLERANCE * scale, in_sqlite.m_error);
            }
            case Family::TEXT:
                break;
        }
        return in_engine.m_text == in_sqlite.m_text;
    }

    bool NullsFirst(int in_nullCollation, bool in_descending)
    {
        switch (in_nullCollation)
        {
            case 0:
                // High: after every value ascending, before them descending.
                return in_descending;
            case 2:
                return true;
            case 4:
                return false;
            default:
                break;
        }
        // Low, which also serves any value not listed above: NULL sorts below every value, so it
        // comes first ascending and last descending.
        return !in_descending;
    }

    std::string RowText(const std::vector<Family>& in_families, const Row& in_row)
    {
        std::string text;
        for (size_t i = 0; (i < in_row.size()) && (i < in_families.size()); ++i)
        {
            const Cell& cell = in_row[i];
            text += (0 == i) ? "" : "|";
            if (cell.m_null)
            {
                text += "NULL";
                continue;
            }
            // Large enough for the longest 64-bit integer with its suffix, and for a double with
            // 17 significant digits.
            char number[48];
            switch (in_families[i])
            {
                case Family::INTEGER:
                    std::snprintf(number, sizeof(number), "%" PRId64 "%s", cell.m_integer,
                                  cell.m_exact ? "" : " (inexact)");
                    text += number;
                    break;
                case Family::NUMBER:
                    // 17 significant digits tell any two different doubles apart, so a tiny
                    // difference still shows in the report.
                    std::snprintf(number, sizeof(number), "%.17g", cell.m_number);
                    text += number;
                    break;
                case Family::TEXT:
                    text += "'" + cell.m_text + "'";
                    break;
            }
        }
        return text;
    }

    std::string CompareResults(const ResultRows& in_engine, const ResultRows& in_sqlite, const RowOrder& in_order,
                               int in_nullCollation)
    {
        // A failed side or a missing result set has no bound columns to take off. Going straight
        // to CompareRows reports the failure itself instead of a wrong column count.
        if (in_order.m_doubleSums.empty() || in_engine.m_failed || in_sqlite.m_failed || !in_sqlite.m_hasResultSet)
        {
            return CompareRows(in_engine, in_sqlite, in_order, in_nullCollation);
        }
        ResultRows bounded;
        const std::string difference = WithSumErrors(in_sqlite, in_order, in_engine.m_families.size(), bounded);
        return difference.empty() ? CompareRows(in_engine, bounded, in_order, in_nullCollation) : difference;
    }
}
