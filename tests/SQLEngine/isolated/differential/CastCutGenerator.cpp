/*
 * Turns a seed into one statement written in two dialects, where every form holds at least one
 * cast that cuts a text or a decimal. Statement chooses the form, the cast helpers each return the
 * engine's and SQLite's text as a pair, and Finished hands the pieces on to be ordered. Both texts
 * of a pair come from the same draws, so they always ask for the same cut.
 */
#include "CastCutGenerator.h"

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
        const char* const TABLES[] = { "ga", "gb" };
        const char* const PREFIXES[] = { "a", "A", "c", "ch", "x_", "ha" };
    }

    class CastCutGenerator::Builder
    {
    public:
        Builder(std::uint64_t in_seed, int in_nullCollation) : m_random(in_seed), m_nullCollation(in_nullCollation)
        {
        }

        GeneratedStatement Statement()
        {
            // Of a hundred rolls 30 give a plain list, 15 DISTINCT, 15 a grouping, 15 a lone
            // condition and the last 25 a union.
            const std::uint32_t form = m_random.Below(100);
            const Sql from = Same(std::string(" FROM ") + Pick(m_random, TABLES) + " t");
            if (form < 30)
            {
                return Finished(Same("SELECT "), { Same("t.id"), Cast(), Cast() }, from + Where(), true);
            }
            if (form < 45)
            {
                return Finished(Same("SELECT DISTINCT "), { Cast() }, from + Where(), true);
            }
            if (form < 60)
            {
                // Drawn once and used twice: a second call to Cast would most likely give another
                // expression, and the selected column would no longer be the grouping key.
                const Sql key = Cast();
                return Finished(Same("SELECT "), { key, Same("COUNT(*)") }, from + " GROUP BY " + key, true);
            }
            if (form < 75)
            {
                return Finished(Same("SELECT "), { Same("t.id") }, from + " WHERE " + Condition(), true);
            }
            // The text casts alike in both branches, so that the union's type is theirs.
            const bool text = m_random.Percent(50);
            const Sql other = Same(std::string(" FROM ") + Pick(m_random, TABLES) + " t");
            // Only the kind of cast is shared by the branches. Each draws its own length or scale,
            // so a VARCHAR(2) may meet a VARCHAR(4).
            return Finished(Same("SELECT "), { text ? TextCast() : DecimalCast() },
                            from + (m_random.Percent(50) ? " UNION SELECT " : " UNION ALL SELECT ") +
                                (text ? TextCast() : DecimalCast()) + other,
                            false);
        }

    private:
        Sql TextCast()
        {
            // With length 2 and the number chosen, the engine gets CAST(CAST(t.k AS VARCHAR(12))
            // AS VARCHAR(2)) and SQLite substr(CAST(t.k AS TEXT), 1, 2), so 123 becomes '12' in
            // both. The inner twelve characters hold any 32-bit integer with its sign, so only the
            // outer cast cuts.
            const std::string length = std::to_string(m_random.Between(1, 4));
            const bool number = m_random.Percent(30);
            const std::string engine = number ? "CAST(t.k AS VARCHAR(12))" : "t.w";
            const std::string sqlite = number ? "CAST(t.k AS TEXT)" : "t.w";
            return Sql{ "CAST(" + engine + " AS VARCHAR(" + length + "))",
                        "substr(" + sqlite + ", 1, " + length + ")" };
        }

        // The hundredths of t.d as an integer, then cut to the scale.
        Sql DecimalCast()
        {
            const bool oneDecimal = m_random.Percent(60);
            // The rounding comes before the integer cast because the product is a floating-point
            // one: 0.29 * 100 falls just under 29 and would be cut to 28.
            const std::string hundredths = "CAST(round(t.d * 100) AS INTEGER)";
            // Integer division drops the remainder toward zero, for negatives too. From -1.29 come
            // -129 hundredths: one decimal gives -129 / 10 = -12 and then -1.2, no decimal gives
            // -129 / 100 = -1. The last divisor is 10.0 so that the kept decimal survives.
            return Sql{ std::string("CAST(t.d AS DECIMAL(10,") + (oneDecimal ? "1" : "0") + "))",
                        oneDecimal ? ("((" + hundredths + ") / 10) / 10.0") : ("((" + hundredths + ") / 100)") };
        }

        Sql Cast()
        {
            const std::uint32_t roll = m_random.Below(100);
            if (roll < 40)
            {
                return TextCast();
            }
            if (roll < 55)
            {
                // One cast is drawn and both its texts are wrapped, which keeps the length the
                // same on the two sides.
                const Sql cast = TextCast();
                return Sql{ "UCASE(" + cast.m_engine + ")", "upper(" + cast.m_sqlite + ")" };
            }
            if (roll < 65)
            {
                // The bar closes the cut text, so a blank left at its end shows in the result.
                return TextCast() + " || '|'";
            }
            if (roll < 90)
            {
                return DecimalCast();
            }
            return DecimalCast() + " * 2";
        }

        Sql Condition()
        {
            const std::uint32_t roll = m_random.Below(100);
            if (roll < 50)
            {
                return TextCast() + " = '" + Pick(m_random, PREFIXES) + "'";
            }
            if (roll < 75)
            {
                // The half is appended as text: -3 gives -3.5 and 0 gives 0.5. A cast to no
                // decimal can never equal such a value, so that pairing selects no rows.
                return DecimalCast() + " = " + std::to_string(m_random.Between(-20, 20)) + ".5";
            }
            return DecimalCast() + " < " + std::to_string(m_random.Between(-30, 30));
        }

        Sql Where()
        {
            // An empty pair adds nothing to either text, so callers can append the result without
            // a test.
            return m_random.Percent(30) ? (Same(" WHERE ") + Condition()) : Sql();
        }

        GeneratedStatement Finished(const Sql& in_head, const std::vector<Sql>& in_outputs, const Sql& in_rest,
                                    bool in_cutAllowed)
        {
            return OrderedStatement(m_random, in_head, in_outputs, in_rest, in_cutAllowed, m_nullCollation);
        }

        SeededRandom m_random;
        const int m_nullCollation;
    };

    CastCutGenerator::CastCutGenerator(int in_nullCollation) : m_nullCollation(in_nullCollation)
    {
    }

    CastCutGenerator::~CastCutGenerator()
    {
    }

    GeneratedStatement CastCutGenerator::Generate(std::uint64_t in_seed)
    {
        // A new builder for each call starts the random sequence at the seed, so no earlier
        // statement affects this one.
        Builder builder(in_seed, m_nullCollation);
        return builder.Statement();
    }
}
