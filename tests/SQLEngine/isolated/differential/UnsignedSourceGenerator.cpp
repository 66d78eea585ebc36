/*
 * Builds seeded statements that apply numeric functions to negated counts and literals, in the
 * engine's dialect and in SQLite's. Statement draws one of four forms, which differ in where the
 * source comes from: an aggregate, a derived table's column, a literal or a scalar sub-query. Each
 * form passes its source through Function, which negates it and may nest, and OrderedStatement
 * then draws the ordering and puts the text together. Every draw comes from one SeededRandom, so
 * changing their number or order changes what existing seeds yield.
 */
#include "UnsignedSourceGenerator.h"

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
        const char* const SMALL_TABLES[] = { "ga", "gb", "gc", "gd" };
        // Table and Count draw apart, so every column here must exist in every table that Table
        // can return, "la" included.
        const char* const COUNTED_COLUMNS[] = { "id", "k", "w", "d", "x", "dt" };
        // Unsigned in the engine whatever their size: the negation of each
        // takes the next wider signed type, up to DECIMAL.
        const char* const LITERALS[] = { "200", "70000", "3000000000" };
        // The alias g and the names a, b and c must match those of the derived table that Literals
        // writes.
        const char* const LITERAL_COLUMNS[] = { "g.a", "g.b", "g.c" };
    }

    class UnsignedSourceGenerator::Builder
    {
    public:
        Builder(std::uint64_t in_seed, int in_nullCollation) : m_random(in_seed), m_nullCollation(in_nullCollation)
        {
        }

        // One draw below 100 picks the form: 40 aggregates, 25 derived counts, 20 literals and 15
        // sub-query counts.
        GeneratedStatement Statement()
        {
            const std::uint32_t form = m_random.Below(100);
            if (form < 40)
            {
                return Aggregated();
            }
            if (form < 65)
            {
                return DerivedCounts();
            }
            if (form < 85)
            {
                return Literals();
            }
            return SubqueryCounts();
        }

    private:
        // Counts over a table, grouped by k or not, over rows a condition
        // keeps (none, now and then).
        GeneratedStatement Aggregated()
        {
            const std::string table = Table();
            const bool grouped = m_random.Percent(60);
            std::vector<Sql> outputs;
            if (grouped)
            {
                // The bare key is an output only when the GROUP BY below is added too, which the
                // same flag decides.
                outputs.push_back(Same("t.k"));
            }
            const int functions = m_random.Between(1, 3);
            for (int i = 0; i < functions; ++i)
            {
                outputs.push_back(Function(Count("t")));
            }
            Sql rest = Same(" FROM " + table + " t");
            const std::uint32_t filter = m_random.Below(100);
            if (filter < 25)
            {
                rest = rest + " WHERE t.k < " + std::to_string(m_random.Between(0, 9));
            }
            else if (filter < 35)
            {
                // With no row kept, an ungrouped statement still returns one row whose counts are
                // 0, while a grouped one returns none.
                rest = rest + " WHERE t.id < 0";
            }
            if (grouped)
            {
                rest = rest + " GROUP BY t.k";
                if (m_random.Percent(25))
                {
                    rest = rest + " HAVING " + Function(Count("t")) + Bound();
                }
            }
            return OrderedStatement(m_random, Same("SELECT "), outputs, rest, true, m_nullCollation);
        }

        // A derived table's counts per key, read through its columns.
        GeneratedStatement DerivedCounts()
        {
            // The two counts are drawn apart and may turn out alike. Outside the derived table
            // they are plain columns, which is why the filter below can stand in a WHERE where a
            // direct count would need HAVING.
            const Sql derived = "(SELECT t.k AS gk, " + Count("t") + " AS v, " + Count("t") + " AS u FROM " + Table() +
                                " t GROUP BY t.k) g";
            std::vector<Sql> outputs = { Same("g.gk") };
            const int functions = m_random.Between(1, 2);
            for (int i = 0; i < functions; ++i)
            {
                outputs.push_back(Function(Same(m_random.Percent(50) ? "g.v" : "g.u")));
            }
            Sql rest = " FROM " + derived;
            if (m_random.Percent(30))
            {
                rest = rest + " WHERE " + Function(Same("g.v")) + Bound();
            }
            return OrderedStatement(m_random, Same("SELECT "), outputs, rest, true, m_nullCollation);
        }

        // The literals, as written and as a derived table's columns.
        GeneratedStatement Literals()
        {
            // The values repeat those of LITERALS. Their negations each pass a signed limit: -200
            // is below -128, -70000 below -32768 and -3000000000 below -2147483648. The bound on
            // the id keeps the rows few.
            const std::string derived = "(SELECT t.id AS id, 200 AS a, 70000 AS b, 3000000000 AS c FROM " + Table() +
                                        " t WHERE t.id < " + std::to_string(m_random.Between(1, 12)) + ") g";
            std::vector<Sql> outputs = { Same("g.id") };
            const int functions = m_random.Between(1, 3);
            for (int i = 0; i < functions; ++i)
            {
                // Three in four read the value through a column, as in ABS(- g.b), and the rest
                // write it in place, as in ABS(- 70000).
                outputs.push_back(
                    Function(Same(m_random.Percent(75) ? Pick(m_random, LITERAL_COLUMNS) : Pick(m_random, LITERALS))));
            }
            return OrderedStatement(m_random, Same("SELECT "), outputs, Same(" FROM " + derived), true,
                                    m_nullCollation);
        }

        // A correlated scalar sub-query's count, none for an outer key no
        // inner row holds.
        GeneratedStatement SubqueryCounts()
        {
            const std::string outer = Table();
            // The inner alias must differ from t for s.k = t.k to reach the outer row. Without a
            // GROUP BY the sub-query always gives one row, so an outer key with no match, or a
            // NULL one, counts 0 and not NULL.
            const Sql count = "(SELECT " + Count("s") + " FROM " + Table() + " s WHERE s.k = t.k)";
            return OrderedStatement(m_random, Same("SELECT "), { Same("t.id"), Function(count) },
                                    Same(" FROM " + outer + " t"), true, m_nullCollation);
        }

        std::string Table()
        {
            return m_random.Percent(10) ? "la" : Pick(m_random, SMALL_TABLES);
        }

        // Out of 100 draws 15 count rows, 45 a column's values that are not NULL and 40 its
        // distinct ones.
        Sql Count(const std::string& in_alias)
        {
            const std::uint32_t kind = m_random.Below(100);
            if (kind < 15)
            {
                return Same("COUNT(*)");
            }
            const std::string column = in_alias + "." + Pick(m_random, COUNTED_COLUMNS);
            return Same((kind < 60) ? ("COUNT(" + column + ")") : ("COUNT(DISTINCT " + column + ")"));
        }

        // Starts with a space so that it can follow a function directly. The range leans below
        // zero because most operands are negated counts.
        std::string Bound()
        {
            return std::string(m_random.Percent(50) ? " < " : " >= ") + std::to_string(m_random.Between(-12, 2));
        }

        // A function over the negated source (the source itself now and
        // then), or over the negation of such a function.
        Sql Function(const Sql& in_source)
        {
            // The space after the minus matters: two minus signs in a row would open a comment in
            // SQL.
            Sql operand = m_random.Percent(85) ? ("- " + in_source) : in_source;
            if (m_random.Percent(20))
            {
                // Replaces the operand drawn above and starts again from the bare source, as in
                // SIGN(- ABS(- COUNT(*))). Nothing caps the depth, but each level goes on with
                // only 20 in 100, about 1.25 functions on average.
                operand = "- " + Function(in_source);
            }
            // Seven values for six cases: 6 reaches the default and becomes the truncation after
            // the switch.
            switch (m_random.Below(7))
            {
                case 0:
                    // Both halves of the operand are carried along, since a nested function may
                    // already be spelled differently in each dialect.
                    return Sql{ "ABS(" + operand.m_engine + ")", "abs(" + operand.m_sqlite + ")" };
                case 1:
                    return Sql{ "SIGN(" + operand.m_engine + ")", "sign(" + operand.m_sqlite + ")" };
                case 2:
                {
                    static const int DIVISORS[] = { 2, 7, 1000 };
                    return Remainder(operand, Pick(m_random, DIVISORS));
                }
                case 3:
                    return Sql{ "FLOOR(" + operand.m_engine + ")", "floor(" + operand.m_sqlite + ")" };
                case 4:
                    return Sql{ "CEILING(" + operand.m_engine + ")", "ceil(" + operand.m_sqlite + ")" };
                case 5:
                {
                    // No place left of the point: an integer type's ROUND
                    // takes a half up, an exact type's away from zero, and
                    // which one a negated count has is what is tried here.
                    static const int PLACES[] = { 0, 1, 2 };
                    return Rounded(operand, Pick(m_random, PLACES));
                }
                default:
                    break;
            }
            // Unlike the rounding above, truncation has no half to settle, so a place left of the
            // point is allowed: at -2, -250 becomes -200.
            static const int PLACES[] = { 0, 1, -2 };
            return Truncated(operand, Pick(m_random, PLACES));
        }

        SeededRandom m_random;
        const int m_nullCollation;
    };

    UnsignedSourceGenerator::UnsignedSourceGenerator(int in_nullCollation) : m_nullCollation(in_nullCollation)
    {
    }

    UnsignedSourceGenerator::~UnsignedSourceGenerator()
    {
    }

    // A Builder made anew from the seed keeps one call's draws from reaching the next.
    GeneratedStatement UnsignedSourceGenerator::Generate(std::uint64_t in_seed)
    {
        Builder builder(in_seed, m_nullCollation);
        return builder.Statement();
    }
}
