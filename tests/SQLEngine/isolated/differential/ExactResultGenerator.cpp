/*
 * Turns a seed into one SELECT over xe, written side by side in the engine's dialect and SQLite's.
 * Generate hands the seed to a Builder that lives for that one call; Statement draws a form,
 * Function and Where fill it in, and Finished adds the select list and ordering through
 * OrderedStatement. All of them draw from the Builder's one random stream, so adding or dropping a
 * draw changes the statements that existing seeds give.
 */
#include "ExactResultGenerator.h"

#include <string>
#include <vector>

#include "DialectSql.h"
#include "GeneratedOrdering.h"
#include "GeneratorDraws.h"
#include "SeededRandom.h"

namespace Differential
{
    namespace
    {
        const char* const EXACT_COLUMNS[] = { "t.d", "t.n" };
    }

    class ExactResultGenerator::Builder
    {
    public:
        Builder(std::uint64_t in_seed, int in_nullCollation) : m_random(in_seed), m_nullCollation(in_nullCollation)
        {
        }

        GeneratedStatement Statement()
        {
            // The bounds below are cumulative, so a form's share is the gap to the bound before
            // it: 20, 15, 15, 12, 15, 13 and the last 10 in 100. A roll of 35 gives the CASE.
            const std::uint32_t form = m_random.Below(100);
            if (form < 20)
            {
                return Finished(Same("SELECT "), { Same("t.id"), Function(), Function() }, Where(), true);
            }
            if (form < 35)
            {
                const Sql partner = m_random.Percent(50) ? Same(Pick(m_random, EXACT_COLUMNS)) : Function();
                // Only the first branch goes through the select list, as a UNION takes its column
                // names from there.
                return Finished(Same("SELECT "), { Function() },
                                " FROM xe t UNION ALL SELECT " + partner + " FROM xe t", false);
            }
            if (form < 50)
            {
                const std::string bound = std::to_string(m_random.Between(0, 9));
                const Sql otherwise = m_random.Percent(50) ? Same(Pick(m_random, EXACT_COLUMNS)) : Function();
                // A NULL t.k makes the condition unknown, so such rows take the ELSE value.
                return Finished(Same("SELECT "),
                                { Same("t.id"), "CASE WHEN t.k > " + bound + " THEN " + Function() + " ELSE " +
                                                    otherwise + " END" },
                                Where(), true);
            }
            if (form < 62)
            {
                return Finished(Same("SELECT DISTINCT "), { Function() }, Where(), true);
            }
            if (form < 77)
            {
                // Drawn once and used twice: a second draw could select another function than the
                // one grouped by.
                const Sql key = Function();
                return Finished(Same("SELECT "), { key, Same("COUNT(*)") }, Where() + " GROUP BY " + key, true);
            }
            if (form < 90)
            {
                // SQLite adds the doubles nearest the exact values (999999999.9
                // among them), the engine the values themselves.
                const Sql value = Function();
                // The 0 is the SUM's place among the outputs. MIN and MAX pick a value instead of
                // adding, so they need no rounding bound. Without a GROUP BY there is one row,
                // which leaves nothing to cut.
                return Finished(Same("SELECT "),
                                { "SUM(" + value + ")", "MIN(" + value + ")", "MAX(" + value + ")" }, Where(),
                                false, { { 0, value.m_sqlite } });
            }
            const Sql value = Function();
            // Both bounds lie where the functions' results part: for 99999999.75 FLOOR gives
            // 99999999, which fails "> 99999999", while CEILING gives 100000000, which passes.
            // SIGN of a negative value is exactly -1.
            const std::string bound = m_random.Percent(50) ? "99999999" : "-1";
            return Finished(Same("SELECT "), { Same("t.id"), value },
                            " FROM xe t WHERE " + value + (m_random.Percent(50) ? " > " : " <= ") + bound, true);
        }

    private:
        // One of the functions over d or n, in both dialects.
        Sql Function()
        {
            const std::string column = Pick(m_random, EXACT_COLUMNS);
            const std::uint32_t kind = m_random.Below(8);
            if (0 == kind)
            {
                return Sql{ "CEILING(" + column + ")", "ceil(" + column + ")" };
            }
            if (1 == kind)
            {
                return Sql{ "FLOOR(" + column + ")", "floor(" + column + ")" };
            }
            if (2 == kind)
            {
                // At 0 and at -3 places 99999999.75 becomes 100000000, nine digits where the
                // column holds eight before the point; at 1 it becomes 99999999.8.
                static const int PLACES[] = { 0, 1, -1, -3 };
                return Rounded(Same(column), Pick(m_random, PLACES));
            }
            if (3 == kind)
            {
                // Cutting never carries: at -2 places 99999999.75 gives 99999900.
                static const int PLACES[] = { 0, 1, -2 };
                return Truncated(Same(column), Pick(m_random, PLACES));
            }
            if (4 == kind)
            {
                return Sql{ "SIGN(" + column + ")", "sign(" + column + ")" };
            }
            if (5 == kind)
            {
                return Sql{ "ABS(" + column + ")", "abs(" + column + ")" };
            }
            if (6 == kind)
            {
                // The fraction stays in the remainder: 99999999.75 less 7 * 14285714 is 1.75.
                return Remainder(Same(column), 7);
            }
            return Same("-" + column);
        }

        // The FROM comes with the condition, and callers may append a GROUP BY, so nothing may
        // follow the WHERE here. 65 in 100 draws read the whole table; the filter on t.k also
        // drops rows whose k is NULL.
        Sql Where()
        {
            const std::uint32_t roll = m_random.Below(100);
            if (roll < 25)
            {
                return Same(" FROM xe t WHERE t.k < " + std::to_string(m_random.Between(1, 9)));
            }
            if (roll < 35)
            {
                return Same(" FROM xe t WHERE t.d IS NOT NULL");
            }
            return Same(" FROM xe t");
        }

        GeneratedStatement Finished(const Sql& in_head, const std::vector<Sql>& in_outputs, const Sql& in_rest,
                                    bool in_cutAllowed, const std::vector<DoubleSum>& in_sums = std::vector<DoubleSum>())
        {
            return OrderedStatement(m_random, in_head, in_outputs, in_rest, in_cutAllowed, m_nullCollation, in_sums);
        }

        SeededRandom m_random;
        const int m_nullCollation;
    };

    ExactResultGenerator::ExactResultGenerator(int in_nullCollation) : m_nullCollation(in_nullCollation)
    {
    }

    ExactResultGenerator::~ExactResultGenerator()
    {
    }

    GeneratedStatement ExactResultGenerator::Generate(std::uint64_t in_seed)
    {
        // A new Builder for each call keeps statements independent of the calls before them.
        Builder builder(in_seed, m_nullCollation);
        return builder.Statement();
    }
}
