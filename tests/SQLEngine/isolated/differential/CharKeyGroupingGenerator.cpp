/*
 * Builds groupings, DISTINCTs and unions keyed by character columns, mostly from text that both
 * dialects share, so a pair differs only where the final ordering step makes it. Statement picks a
 * form, and each form puts together a select list and a tail from Table and Where before Finished
 * passes them on. The null collation plays no part until that last step.
 */
#include "CharKeyGroupingGenerator.h"

#include <string>
#include <vector>

#include "DialectSql.h"
#include "DifferentialData.h"
#include "GeneratedOrdering.h"
#include "GeneratorDraws.h"
#include "SeededRandom.h"

namespace Differential
{
    namespace
    {
        // Of the words no two are equal but for trailing blanks, so both
        // sides compare them alike (see CharKeyWords).
        const char* const COMPARISONS[] = { "=", "<>", "<", ">=" };
    }

    class CharKeyGroupingGenerator::Builder
    {
    public:
        Builder(std::uint64_t in_seed, int in_nullCollation) : m_random(in_seed), m_nullCollation(in_nullCollation)
        {
        }

        GeneratedStatement Statement()
        {
            // The shares are 25 for one key, 15 for two, 15 for a sorted grouping, 20 for
            // DISTINCT, 15 for a union and 10 for extremes.
            const std::uint32_t form = m_random.Below(100);
            if (form < 25)
            {
                return Hashed();
            }
            if (form < 40)
            {
                return TwoKeys();
            }
            if (form < 55)
            {
                return SortGrouped();
            }
            if (form < 75)
            {
                return Distinct();
            }
            if (form < 90)
            {
                return United();
            }
            return Extremes();
        }

    private:
        std::string Word(const std::vector<std::string>& in_words)
        {
            // The list must hold at least one word, since an index into it is drawn. The word is
            // put between quotes as it stands.
            return "'" + in_words[m_random.Below(static_cast<std::uint32_t>(in_words.size()))] + "'";
        }

        Sql Where(const std::string& in_alias)
        {
            // Two rolls in five add no condition. The others test the number's range, a comparison
            // on c or on v, or whether one of them is NULL.
            const std::uint32_t roll = m_random.Below(100);
            if (roll < 15)
            {
                // The second bound adds 0 to 15 to the first, so the widest reach is 45 and the
                // range is never reversed.
                const int low = m_random.Between(0, 30);
                return Same(" WHERE " + in_alias + ".n BETWEEN " + std::to_string(low) + " AND " +
                            std::to_string(low + m_random.Between(0, 15)));
            }
            if (roll < 35)
            {
                // Each column is compared with words from its own list, CharKeyWords for c and
                // VarKeyWords for v, which is what the note on COMPARISONS relies on.
                return Same(" WHERE " + in_alias + ".c " + Pick(m_random, COMPARISONS) + " " + Word(CharKeyWords()));
            }
            if (roll < 50)
            {
                return Same(" WHERE " + in_alias + ".v " + Pick(m_random, COMPARISONS) + " " + Word(VarKeyWords()));
            }
            if (roll < 60)
            {
                return Same(" WHERE " + in_alias + (m_random.Percent(50) ? ".c IS NOT NULL" : ".v IS NULL"));
            }
            return Sql();
        }

        // The large table now and then: its groupings are the ones a tight
        // budget spills.
        std::string Table()
        {
            // Drawn anew at each call, so the two branches of a union may read different tables.
            return m_random.Percent(30) ? "hb" : "ha";
        }

        GeneratedStatement Finished(const Sql& in_head, const std::vector<Sql>& in_outputs, const Sql& in_rest,
                                    bool in_cutAllowed)
        {
            return OrderedStatement(m_random, in_head, in_outputs, in_rest, in_cutAllowed, m_nullCollation);
        }

        // Statement forms --------------------------------------------------

        GeneratedStatement Hashed()
        {
            const std::vector<Sql> outputs = { Same("t.c"), Same("COUNT(*)"), Same("MIN(t.n)"), Same("MAX(t.v)") };
            // An empty pair when not drawn, which leaves the statement without a HAVING.
            const Sql having =
                m_random.Percent(25) ? Same(" HAVING COUNT(*) > " + std::to_string(m_random.Between(1, 8))) : Sql();
            return Finished(Same("SELECT "), outputs,
                            " FROM " + Table() + " t" + Where("t") + " GROUP BY t.c" + having, true);
        }

        // Two keys, the second now and then the number, which makes as many
        // groups as the large table has pairs.
        GeneratedStatement TwoKeys()
        {
            const std::string second = m_random.Percent(60) ? "t.v" : "t.n";
            // Only the GROUP BY list is turned round, as in SELECT t.c, t.v, COUNT(*) with GROUP
            // BY t.v, t.c. The output columns keep their places, and the groups must be the same
            // either way.
            const bool swapped = m_random.Percent(40);
            const std::string keys = swapped ? (second + ", t.c") : ("t.c, " + second);
            const std::vector<Sql> outputs = { Same("t.c"), Same(second), Same("COUNT(*)") };
            return Finished(Same("SELECT "), outputs, " FROM " + Table() + " t" + Where("t") + " GROUP BY " + keys,
                            true);
        }

        // COUNT(DISTINCT) takes the grouping through a sort.
        GeneratedStatement SortGrouped()
        {
            // One draw serves both the select list and the GROUP BY, so the selected column is
            // always the key.
            const std::string key = m_random.Percent(70) ? "t.c" : "t.v";
            const std::vector<Sql> outputs = { Same(key), Same("COUNT(DISTINCT t.n)"), Same("SUM(t.n)") };
            return Finished(Same("SELECT "), outputs, " FROM " + Table() + " t" + Where("t") + " GROUP BY " + key,
                            true);
        }

        GeneratedStatement Distinct()
        {
            // The character column is always there, and half of the statements add t.v to make the
            // rows distinct by pairs.
            std::vector<Sql> outputs = { Same("t.c") };
            if (m_random.Percent(50))
            {
                outputs.push_back(Same("t.v"));
            }
            return Finished(Same("SELECT DISTINCT "), outputs, " FROM " + Table() + " t" + Where("t"), true);
        }

        GeneratedStatement United()
        {
            const bool both = m_random.Percent(40);
            // These are the outputs of the first branch alone. The second branch is written out as
            // text below and must have as many columns, in the same order.
            const std::vector<Sql> outputs = both ? std::vector<Sql>{ Same("t.c"), Same("t.v") }
                                                  : std::vector<Sql>{ Same(m_random.Percent(70) ? "t.c" : "t.v") };
            // A single column is read back from the first output, so t.c is matched by u.c and t.v
            // by u.v and the union never mixes the two. Each branch has its own condition, under
            // its own alias.
            const Sql second = " FROM " + Table() + " t" + Where("t") +
                               (m_random.Percent(70) ? " UNION " : " UNION ALL ") + "SELECT " +
                               (both ? "u.c, u.v" : (outputs[0].m_engine == "t.c" ? "u.c" : "u.v")) + " FROM " +
                               Table() + " u" + Where("u");
            return Finished(Same("SELECT "), outputs, second, false);
        }

        // The character values as aggregates of other groups.
        GeneratedStatement Extremes()
        {
            // Here the number is the key, and the character columns are carried only as the least
            // and greatest of each group.
            const std::vector<Sql> outputs = { Same("t.n"), Same("MIN(t.c)"), Same("MAX(t.c)"), Same("MAX(t.v)") };
            return Finished(Same("SELECT "), outputs, " FROM " + Table() + " t" + Where("t") + " GROUP BY t.n", true);
        }

        // Each draw moves the sequence on, so adding or removing one changes the statements that
        // existing seeds give.
        SeededRandom m_random;
        const int m_nullCollation;
    };

    CharKeyGroupingGenerator::CharKeyGroupingGenerator(int in_nullCollation) : m_nullCollation(in_nullCollation)
    {
    }

    CharKeyGroupingGenerator::~CharKeyGroupingGenerator()
    {
    }

    GeneratedStatement CharKeyGroupingGenerator::Generate(std::uint64_t in_seed)
    {
        // The builder lasts for one statement, so the generator itself keeps only the null
        // collation between calls.
        Builder builder(in_seed, m_nullCollation);
        return builder.Statement();
    }
}
