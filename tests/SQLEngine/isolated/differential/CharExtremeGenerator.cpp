/*
 * Writes a MIN/MAX query for the engine and an equivalent for SQLite, which needs a grouped
 * derived table g and one correlated subquery for each extreme. Statement settles the grouping,
 * Extremes draws the aggregates, and Finished draws the condition and builds both texts side by
 * side, so that the outputs agree by position. The condition is held as a pattern because SQLite's
 * text needs it under two aliases, t inside the derived table and x inside the subqueries.
 */
#include "CharExtremeGenerator.h"

#include <string>
#include <vector>

#include "DialectSql.h"
#include "GeneratorDraws.h"
#include "SeededRandom.h"

namespace Differential
{
    namespace
    {
        const char* const TEXT_COLUMNS[] = { "c", "v", "w" };

        // What the rows are grouped by.
        enum class GroupKey
        {
            NONE,
            NUMBER,
            CHARACTER
        };

        // One aggregate to print. The column is kept without an alias, since it is read through t
        // in the derived table and through x in the subquery.
        struct Extreme
        {
            bool m_isMax;
            std::string m_column;
            bool m_isDistinct;
        };
    }

    class CharExtremeGenerator::Builder
    {
    public:
        explicit Builder(std::uint64_t in_seed) : m_random(in_seed), m_table(m_random.Percent(30) ? "xb" : "xa")
        {
        }

        GeneratedStatement Statement()
        {
            // The shares are 30 for grouping by number, 20 for the same with a count, 15 for the
            // whole table, 15 for DISTINCT and 20 for the character key.
            const std::uint32_t form = m_random.Below(100);
            if (form < 30)
            {
                return Finished(GroupKey::NUMBER, Extremes(false), false);
            }
            if (form < 50)
            {
                // COUNT(DISTINCT) takes the grouping through a sort.
                return Finished(GroupKey::NUMBER, Extremes(false), true);
            }
            if (form < 65)
            {
                return Finished(GroupKey::NONE, Extremes(false), false);
            }
            if (form < 80)
            {
                return Finished(m_random.Percent(50) ? GroupKey::NUMBER : GroupKey::NONE, Extremes(true), false);
            }
            return Finished(GroupKey::CHARACTER, Extremes(m_random.Percent(30)), m_random.Percent(30));
        }

    private:
        std::vector<Extreme> Extremes(bool in_distinct)
        {
            std::vector<Extreme> extremes;
            // There is at least one extreme, so the lists built from them are never empty. The
            // same one may be drawn twice.
            const int count = m_random.Between(1, 4);
            for (int i = 0; i < count; ++i)
            {
                extremes.push_back(Extreme{ m_random.Percent(50), Pick(m_random, TEXT_COLUMNS), in_distinct });
            }
            return extremes;
        }

        // The drawn condition over the alias, parenthesized; empty for none.
        std::string Condition(const std::string& in_alias) const
        {
            // The parentheses matter because a drawn condition may hold an OR, and more terms are
            // joined to it with AND. Without them the AND would bind only to the last part of the
            // OR.
            return m_condition.empty() ? std::string() : "(" + Replaced(m_condition, in_alias) + ")";
        }

        // Now and then a condition, drawn once and printed for each alias.
        void DrawCondition()
        {
            // Rolls from 55 up leave the pattern empty, so 45 statements in a hundred have no
            // condition.
            const std::uint32_t roll = m_random.Below(100);
            // The bound on k is drawn from a wider range for xb: up to 800 in place of 8.
            const int keys = ("xb" == m_table) ? 800 : 8;
            if (roll < 20)
            {
                // The upper bound is built on the lower, as 10 and 3 give BETWEEN 10 AND 13, so
                // the range is never reversed.
                const int low = m_random.Between(0, 15);
                const int high = low + m_random.Between(0, 8);
                m_condition = "@.n BETWEEN " + std::to_string(low) + " AND " + std::to_string(high);
            }
            else if (roll < 35)
            {
                m_condition = "@.k < " + std::to_string(m_random.Between(1, keys));
            }
            else if (roll < 45)
            {
                m_condition = "@.v IS NOT NULL";
            }
            else if (roll < 55)
            {
                m_condition = "@.n IS NULL OR @.k > " + std::to_string(m_random.Between(0, keys));
            }
        }

        // Swaps every "@" for the alias: "@.n IS NULL OR @.k > 3" with x becomes "x.n IS NULL OR
        // x.k > 3".
        static std::string Replaced(const std::string& in_text, const std::string& in_alias)
        {
            std::string text;
            for (const char character : in_text)
            {
                text += ('@' == character) ? in_alias : std::string(1, character);
            }
            return text;
        }

        GeneratedStatement Finished(GroupKey in_key, const std::vector<Extreme>& in_extremes, bool in_counted)
        {
            // Has to run first, as Condition reads what it leaves in m_condition, here and again
            // for each extreme.
            DrawCondition();
            const std::string where = m_condition.empty() ? std::string() : " WHERE " + Condition("t");
            const std::string keyColumn = (GroupKey::CHARACTER == in_key) ? "t.c" : "t.k";
            // SQLite: one row a group of the least and greatest RTRIMs, and
            // for each extreme the MAX of the group's values of that RTRIM.
            std::vector<std::string> inner;
            std::string match;
            std::vector<Sql> outputs;
            if (GroupKey::NUMBER == in_key)
            {
                inner.push_back("t.k AS gk");
                // IS and not an equals sign, so that the group of the NULL key finds its own rows.
                // With "=" its subqueries would match none.
                match = "x.k IS g.gk";
            }
            else if (GroupKey::CHARACTER == in_key)
            {
                inner.push_back("RTRIM(t.c) AS gt");
                // Values that differ only in trailing blanks form one group, and the key shown for
                // it is the greatest of them: of 'a' and 'a ' it is 'a '.
                inner.push_back("MAX(t.c) AS gk");
                match = "RTRIM(x.c) IS g.gt";
            }
            if (GroupKey::NONE != in_key)
            {
                outputs.push_back(Sql{ keyColumn, "g.gk" });
            }
            for (size_t i = 0; i < in_extremes.size(); ++i)
            {
                const Extreme& extreme = in_extremes[i];
                const std::string function = extreme.m_isMax ? "MAX" : "MIN";
                // Numbered from e1 by position, which keeps the names apart even when two extremes
                // are the same.
                const std::string state = "e" + std::to_string(i + 1);
                // For MIN(t.v) over 'a', 'a ' and 'b' this yields e1 = 'a'. The subquery then
                // takes the rows whose RTRIM is 'a' and answers their MAX, which is 'a '.
                inner.push_back(function + "(RTRIM(t." + extreme.m_column + ")) AS " + state);
                // The subquery reads the table afresh, so the condition and the group's key are
                // repeated in it. Otherwise a row filtered out, or one of another group, could
                // supply the value.
                std::string conditions = m_condition.empty() ? std::string() : (Condition("x") + " AND ");
                conditions += match.empty() ? std::string() : (match + " AND ");
                // DISTINCT goes only into the engine's text, as it cannot change a least or
                // greatest value. A group with nothing but NULLs has a NULL state, matches no row
                // and so answers NULL on both sides.
                outputs.push_back(Sql{ function + "(" + (extreme.m_isDistinct ? "DISTINCT " : "") + "t." +
                                           extreme.m_column + ")",
                                       "(SELECT MAX(x." + extreme.m_column + ") FROM " + m_table + " x WHERE " +
                                           conditions + "RTRIM(x." + extreme.m_column + ") = g." + state + ")" });
            }
            if (in_counted)
            {
                inner.push_back("COUNT(DISTINCT t.n) AS gn");
                outputs.push_back(Sql{ "COUNT(DISTINCT t.n)", "g.gn" });
            }
            std::string innerList;
            for (const std::string& item : inner)
            {
                innerList += (innerList.empty() ? "" : ", ") + item;
            }
            const std::string engineGroup = (GroupKey::NONE == in_key) ? std::string() : (" GROUP BY " + keyColumn);
            // The grouping is by the trimmed text, because SQLite would otherwise split values
            // that the engine holds equal.
            const std::string sqliteGroup =
                (GroupKey::NONE == in_key)
                    ? std::string()
                    : ((GroupKey::CHARACTER == in_key) ? " GROUP BY RTRIM(t.c)" : " GROUP BY t.k");
            const Sql sql = Same("SELECT ") + AliasedOutputs(outputs) +
                            Sql{ " FROM " + m_table + " t" + where + engineGroup,
                                 " FROM (SELECT " + innerList + " FROM " + m_table + " t" + where + sqliteGroup +
                                     ") g" };
            // The values of a column may tie under the engine's order and not
            // under SQLite's: the rows compare as a multiset.
            return Generated(sql, RowOrder());
        }

        // Must stay declared before m_table: members are initialized in this order, and the
        // table's name is drawn from the sequence.
        SeededRandom m_random;
        const std::string m_table;
        // "@" stands for the alias.
        std::string m_condition;
    };

    CharExtremeGenerator::CharExtremeGenerator()
    {
    }

    CharExtremeGenerator::~CharExtremeGenerator()
    {
    }

    GeneratedStatement CharExtremeGenerator::Generate(std::uint64_t in_seed)
    {
        Builder builder(in_seed);
        return builder.Statement();
    }
}
