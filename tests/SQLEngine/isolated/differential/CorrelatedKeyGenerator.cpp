/*
 * Draws one case per seed: statements that empty and refill ca and cb, then one SELECT over ca
 * with sub-queries over cb. The Builder owns the random stream that its helpers share, so the
 * order of the draws is part of the result: adding or moving one changes the cases that seeds
 * give. Case chooses the form, SubQuery and Predicate write the sub-query, and both take their
 * WHERE from Conjuncts. Text is carried as an Sql, whose two forms differ only for some quantified
 * comparisons.
 */
#include "CorrelatedKeyGenerator.h"

#include <cstddef>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "GeneratorDraws.h"
#include "SeededRandom.h"

namespace Differential
{
    namespace
    {
        // The columns both tables have, outer and inner alike.
        const char* const KEY_COLUMNS[] = { "k", "m", "s", "t", "d" };
        // The numbers first: a condition compares only them with a number.
        const char* const AGGREGATES[] = { "COUNT(*)", "MAX(cb.v)", "MIN(cb.v)", "SUM(cb.v)", "MIN(cb.s)",
                                           "MAX(cb.t)" };
        // How many leading entries of AGGREGATES are numeric. It must follow any change to that
        // list, or a text aggregate such as MIN(cb.s) would be compared with a number.
        const std::uint32_t NUMBER_AGGREGATES = 4;
        const char* const COMPARISONS[] = { " > ", " < ", " = ", " >= " };

        std::string IntegerOf(SeededRandom& io_random, int in_most)
        {
            return io_random.Percent(20) ? std::string("NULL") : std::to_string(io_random.Between(0, in_most));
        }

        // s and t: now and then one of the pairs whose concatenations agree.
        std::pair<std::string, std::string> Texts(SeededRandom& io_random)
        {
            // Both pairs join to 'abc', so a key made by merely concatenating s and t would take
            // two different outer rows for the same one.
            static const char* const pairs[][2] = { { "'ab'", "'c'" }, { "'a'", "'bc'" } };
            static const char* const texts[] = { "NULL", "''", "'a'", "'ab'", "'c'", "'bc'" };
            if (io_random.Percent(35))
            {
                const auto& pair = pairs[io_random.Below(2)];
                return { pair[0], pair[1] };
            }
            // A braced list is evaluated from left to right, so s is drawn before t.
            return { Pick(io_random, texts), Pick(io_random, texts) };
        }

        std::string DoubleOf(SeededRandom& io_random)
        {
            static const char* const doubles[] = { "NULL", "0.0", "0.5" };
            return Pick(io_random, doubles);
        }

        // k, m, s, t and d of one row.
        std::string KeyValues(SeededRandom& io_random)
        {
            const std::pair<std::string, std::string> texts = Texts(io_random);
            // The values stand in the order in which both tables declare these columns. With k in
            // 0 to 2 and m in 0 to 1, a few rows are enough for repeated keys.
            return IntegerOf(io_random, 2) + ", " + IntegerOf(io_random, 1) + ", " + texts.first + ", " +
                   texts.second + ", " + DoubleOf(io_random);
        }
    }

    class CorrelatedKeyGenerator::Builder
    {
    public:
        explicit Builder(std::uint64_t in_seed) : m_random(in_seed)
        {
        }

        FilledQuery Case()
        {
            FilledQuery query;
            // The tables outlive a case, so both are emptied before they are filled. The braced
            // list also fixes that the rows of ca are drawn before those of cb.
            query.m_fill = { Same("DELETE FROM ca"), Same("DELETE FROM cb"), Rows("ca", 4, 12), Rows("cb", 3, 10) };
            const std::uint32_t form = m_random.Below(100);
            Sql sql;
            // Of 100 draws, 0 to 29 put the aggregate in the select list, 30 to 47 in WHERE, 48 to
            // 59 in both, 60 to 79 use a predicate in WHERE and the rest a predicate in CASE. A
            // draw of 50 thus gives both places.
            if (form < 30)
            {
                sql = "SELECT ca.id, " + SubQuery(false) + " FROM ca";
            }
            else if (form < 60)
            {
                const std::string bound = std::to_string(m_random.Between(0, 2));
                const Sql condition = SubQuery(true) + Pick(m_random, COMPARISONS) + bound;
                // In the second form the select list gets a sub-query of its own, drawn apart from
                // the one in the condition, so the statement may hold two different correlations.
                sql = (form < 48) ? ("SELECT ca.id FROM ca WHERE " + condition)
                                  : ("SELECT ca.id, " + SubQuery(false) + " FROM ca WHERE " + condition);
            }
            else if (form < 80)
            {
                sql = "SELECT ca.id FROM ca WHERE " + Predicate(true);
            }
            else
            {
                // TRUE, FALSE and UNKNOWN apart.
                const Sql predicate = Predicate(false);
                // The same predicate text is used twice. TRUE gives 1 and FALSE gives 0; for
                // UNKNOWN the NOT is UNKNOWN too, so neither branch is taken and the CASE gives
                // NULL.
                sql = "SELECT ca.id, CASE WHEN " + predicate + " THEN 1 WHEN NOT (" + predicate +
                      ") THEN 0 END FROM ca";
            }
            query.m_query = Generated(sql, RowOrder());
            return query;
        }

    private:
        Sql Rows(const std::string& in_table, int in_least, int in_most)
        {
            // in_least must be at least 1, because an INSERT with an empty VALUES list is not
            // valid SQL.
            Sql rows = Same("INSERT INTO " + in_table + " VALUES ");
            const int count = m_random.Between(in_least, in_most);
            for (int i = 1; i <= count; ++i)
            {
                // ca starts with an id counted from 1, which tells outer rows with equal keys
                // apart in the result; cb ends with v, the value to aggregate. Both must keep the
                // column order of TableStatements.
                const std::string values = ("ca" == in_table)
                                               ? (std::to_string(i) + ", " + KeyValues(m_random))
                                               : (KeyValues(m_random) + ", " + IntegerOf(m_random, 99));
                rows = rows + ((1 == i) ? "(" : ", (") + values + ")";
            }
            return rows;
        }

        // An aggregate of cb, a number when in_number, under Conjuncts.
        Sql SubQuery(bool in_number)
        {
            // An aggregate without GROUP BY gives exactly one row, so the sub-query is a valid
            // scalar. When no row of cb matches, COUNT(*) gives 0 and the others NULL.
            const char* const aggregate =
                AGGREGATES[m_random.Below(in_number ? NUMBER_AGGREGATES
                                                    : static_cast<std::uint32_t>(sizeof(AGGREGATES) / sizeof(AGGREGATES[0])))];
            return Same(std::string("(SELECT ") + aggregate + " FROM cb WHERE " + Conjuncts() + ")");
        }

        // An EXISTS (now and then with an EXISTS inside that reads cb's row
        // and ca's), NOT EXISTS, IN, NOT IN, = ANY or <> ALL over cb under
        // Conjuncts, its left value a column of ca that the conjuncts may
        // not read; in_truthOnly adds the other quantified comparisons,
        // whose SQLite form (an EXISTS) agrees only on which rows are TRUE.
        Sql Predicate(bool in_truthOnly)
        {
            // A column of ca beside a column of cb of its type.
            static const char* const compared[][2] = { { "ca.m", "cb.k" }, { "ca.k", "cb.m" }, { "ca.id", "cb.v" },
                                                       { "ca.s", "cb.t" }, { "ca.t", "cb.s" }, { "ca.d", "cb.d" } };
            const auto& pair = Pick(m_random, compared);
            const std::string left = pair[0];
            const std::string column = pair[1];
            // The conjuncts are drawn once and reused in both dialect forms; a second call would
            // draw other conditions, and the two sides would answer different questions.
            const std::string from = " FROM cb WHERE " + Conjuncts();
            const std::string rows = "(SELECT " + column + from + ")";
            // Cases 4 and 5 are reached only when in_truthOnly is set.
            switch (m_random.Below(in_truthOnly ? 6 : 4))
            {
                case 0:
                {
                    std::string exists = "(SELECT 1" + from;
                    if (m_random.Percent(25))
                    {
                        // The inner query reads cb.k one level out and ca.m two levels out. The
                        // alias c2 keeps its own scan of ca apart from the outer row.
                        exists += " AND EXISTS (SELECT 1 FROM ca c2 WHERE c2.k = cb.k AND c2.m <> ca.m)";
                    }
                    return Same((m_random.Percent(30) ? "NOT EXISTS " : "EXISTS ") + exists + ")");
                }
                case 1:
                    return Same(left + (m_random.Percent(30) ? " NOT IN " : " IN ") + rows);
                case 2:
                    return Sql{ left + " = ANY " + rows, left + " IN " + rows };
                case 3:
                    return Sql{ left + " <> ALL " + rows, left + " NOT IN " + rows };
                case 4:
                {
                    const bool less = m_random.Percent(50);
                    // For 1 < ANY over 0 and NULL the engine's answer is UNKNOWN and the EXISTS is
                    // FALSE; a WHERE drops the row in both cases.
                    return Sql{ left + (less ? " < ANY " : " > ANY ") + rows,
                                "EXISTS (SELECT 1" + from + " AND " + left + (less ? " < " : " > ") + column + ")" };
                }
                default:
                {
                    // TRUE where no row compares FALSE or UNKNOWN.
                    const bool less = m_random.Percent(50);
                    // The SQLite form looks for a row that spoils the ALL. For 1 < ALL over 2 and
                    // NULL it finds the NULL row and gives FALSE where the engine has UNKNOWN.
                    // Over no rows both are TRUE, even when the left value is NULL.
                    return Sql{ left + (less ? " < ALL " : " > ALL ") + rows,
                                "NOT EXISTS (SELECT 1" + from + " AND (" + left + (less ? " >= " : " <= ") + column +
                                    " OR " + left + " IS NULL OR " + column + " IS NULL))" };
                }
            }
        }

        // One to three conjuncts, each on another outer column.
        std::string Conjuncts()
        {
            // A copy to draw from: each chosen column is erased, so none is used twice. At most
            // three of the five are taken, so the list is never empty when Below gets its size.
            std::vector<std::string> columns(std::begin(KEY_COLUMNS), std::end(KEY_COLUMNS));
            std::string conjuncts;
            for (int i = m_random.Between(1, 3); i > 0; --i)
            {
                const size_t at = m_random.Below(static_cast<std::uint32_t>(columns.size()));
                const std::string column = columns[at];
                columns.erase(columns.begin() + static_cast<std::ptrdiff_t>(at));
                const std::string inner = "cb." + column;
                const std::string outer = "ca." + column;
                std::string conjunct;
                // 3 and 4 both reach the default, so plain equality comes up twice as often as
                // each other comparison.
                switch (m_random.Below(5))
                {
                    case 0:
                        conjunct = inner + " <> " + outer;
                        break;
                    case 1:
                        conjunct = inner + " < " + outer;
                        break;
                    case 2:
                        // The outer parentheses are needed because AND binds tighter than OR;
                        // without them a following conjunct would apply only to the NULL branch.
                        conjunct = "(" + inner + " = " + outer + " OR (" + inner + " IS NULL AND " + outer + " IS NULL))";
                        break;
                    default:
                        conjunct = inner + " = " + outer;
                        break;
                }
                conjuncts += (conjuncts.empty() ? "" : " AND ") + conjunct;
            }
            return conjuncts;
        }

        SeededRandom m_random;
    };

    std::vector<std::string> CorrelatedKeyGenerator::TableStatements()
    {
        // The longest text drawn has two characters, so VARCHAR(4) takes them all.
        return { "CREATE TABLE ca (id INTEGER, k INTEGER, m INTEGER, s VARCHAR(4), t VARCHAR(4), d DOUBLE)",
                 "CREATE TABLE cb (k INTEGER, m INTEGER, s VARCHAR(4), t VARCHAR(4), d DOUBLE, v INTEGER)" };
    }

    FilledQuery CorrelatedKeyGenerator::Generate(std::uint64_t in_seed) const
    {
        // A new Builder for each call means that no random state passes from one case to the next.
        Builder builder(in_seed);
        return builder.Case();
    }
}
