/*
 * Turns a seed into one data-change case: the text of a fill INSERT, then of an UPDATE, DELETE or
 * INSERT, each as a pair of engine form and SQLite form. A Builder draws from one seeded random
 * source, so the order of the draws is part of what a seed means: one draw added, dropped or moved
 * changes what follows it. Statement methods make a Scope of nameable columns and pass it down
 * through Value and Predicate, which call the expression and sub-query methods and join the
 * returned pairs. Column references go through aliases that are alike on both sides, so the forms
 * differ mainly in date literals and in the table a read names.
 */
#include "DataChangeGenerator.h"

#include <algorithm>

#include "DialectSql.h"
#include "DifferentialData.h"
#include "GeneratorDraws.h"
#include "SeededRandom.h"

namespace Differential
{
    namespace
    {
        // The kinds of value an expression can have. Every non-empty scope built here holds at
        // least one column of each, and several methods dereference ColumnOf's result on the
        // strength of that, so a new kind needs a column in both TARGET_COLUMNS and
        // SOURCE_COLUMNS.
        enum class Kind
        {
            INTEGER,
            DECIMAL,
            TEXT,
            DATE
        };

        // Numbers may be summed, and compared across the two number kinds; text and dates meet
        // only their own kind in comparisons.
        bool IsNumber(Kind in_kind)
        {
            return (Kind::INTEGER == in_kind) || (Kind::DECIMAL == in_kind);
        }

        struct Column
        {
            const char* m_name;
            Kind m_kind;
        };

        // The target tables' columns; s and t are the character columns, of
        // these lengths.
        const Column TARGET_COLUMNS[] = { { "id", Kind::INTEGER }, { "a", Kind::INTEGER }, { "b", Kind::INTEGER },
                                          { "d", Kind::DECIMAL },  { "s", Kind::TEXT },    { "t", Kind::TEXT },
                                          { "dt", Kind::DATE } };
        // Update and Insert draw indexes below this count, so a column added to the array is
        // picked up by both. Fill writes its cells by hand and must be extended with it.
        const size_t TARGET_COLUMN_COUNT = sizeof(TARGET_COLUMNS) / sizeof(TARGET_COLUMNS[0]);
        // Must name the same columns in the same order as TARGET_COLUMNS and the CREATE TABLE
        // text.
        const char* const TARGET_COLUMN_LIST = "id, a, b, d, s, t, dt";
        // Also the VARCHAR lengths in TableStatements and the limits in OverlongCountSql, so the
        // three stay in step.
        const int S_LENGTH = 12;
        const int T_LENGTH = 4;

        // The generator's tables as a source: their columns of the kinds
        // above (x, a DOUBLE, is left out).
        const Column SOURCE_COLUMNS[] = { { "id", Kind::INTEGER }, { "k", Kind::INTEGER }, { "w", Kind::TEXT },
                                          { "d", Kind::DECIMAL }, { "dt", Kind::DATE } };
        const char* const SOURCE_TABLES[] = { "ga", "gb" };

        // s takes every word; t only the short ones, which its concatenations
        // and the longer words overflow.
        const char* const WORDS[] = { "apple", "Apple", "banana", "Cherry", "fig", "plum", "x_ray", "date", "Zed" };
        // None is longer than four characters, so a starting row always fits t, while a word such
        // as "apple", with five, overflows it when a change stores it there.
        const char* const SHORT_WORDS[] = { "fig", "kiwi", "ab", "Zed", "x", "plum", "Ab" };
        // Stored values only: a VARCHAR's length counts characters, so
        // "\xC3\xA9t\xC3\xA9\xC3\xA9", of four characters in eight bytes, fits t and
        // "cr\xC3\xA8me" does not. The
        // engine's comparisons of a narrow column with a literal of
        // characters beyond ASCII are left out: they cut the literal to the
        // column's length in bytes.
        const char* const WIDE_WORDS[] = { "cr\xC3\xA8me", "\xC3\xA9t\xC3\xA9", "x\xC3\xA9",
                                           "\xC3\xA9t\xC3\xA9\xC3\xA9" };
        // The wide word Fill may put into t; it does not draw from WIDE_WORDS there, since one of
        // those is too long and the fill itself would be refused.
        const char* const WIDE_SHORT_WORD = "x\xC3\xA9";
        const char* const COMPARISONS[] = { "=", "<>", "<", "<=", ">", ">=" };
        // Each entry carries its own quotes, so that the last can bring its ESCAPE clause along.
        // There "!_" stands for a real underscore, which "x_ray" has; in '_ig' the underscore is
        // any one character, so "fig" matches.
        const char* const LIKE_PATTERNS[] = { "'a%'", "'%e'", "'_ig'", "'%a%'", "'Z%'", "'x!_%' ESCAPE '!'" };

        // A few days of 2021, so that dates meet.
        const int FIRST_DAY = 366;
        const int DAY_STEP = 37;
        const int DAY_CHOICES = 6;

        // Sub-queries nest at most this deep, CASEs less.
        const int SUB_QUERY_LIMIT = 2;
        // With a limit of one, a CASE branch never holds another CASE.
        const int CASE_LIMIT = 1;

        // A column as an expression writes it: m_reference is already qualified, such as "o1.a" or
        // "dx.a", and goes into the SQL unchanged.
        struct ScopeColumn
        {
            std::string m_reference;
            Kind m_kind;
        };

        // The columns an expression may name: the target row's, an INSERT
        // query's or a sub-query's; empty for a VALUES row.
        typedef std::vector<ScopeColumn> Scope;

        // N is deduced from the array, so the same code serves the target's columns and the
        // source's. The alias may be the table's own name, as in TargetScope.
        template <size_t N>
        Scope ScopeOf(const std::string& in_alias, const Column (&in_columns)[N])
        {
            Scope scope;
            for (const Column& column : in_columns)
            {
                scope.push_back({ in_alias + "." + column.m_name, column.m_kind });
            }
            return scope;
        }

    }

    // Holds the state of one case: the random source, the chosen table, the alias count and the
    // nesting counts. Generate makes a new one for each seed, so nothing carries over between
    // cases.
    class DataChangeGenerator::Builder
    {
    public:
        explicit Builder(std::uint64_t in_seed) :
            m_random(in_seed), m_aliases(0), m_depth(0), m_caseDepth(0), m_pureText(false)
        {
        }

        // The table is drawn first because the fill and the statement both write m_table into
        // their text. The store steps, the refusal query and the read-back query stay empty, which
        // selects the defaults the header describes.
        GeneratedDataChange Change()
        {
            GeneratedDataChange change;
            change.m_table = m_random.Percent(50) ? "dx" : "dy";
            m_table = change.m_table;
            const Sql fill = Fill();
            change.m_engineFill = fill.m_engine;
            change.m_sqliteFill = fill.m_sqlite;
            const std::uint32_t form = m_random.Below(100);
            // Of the rolls 0 to 99, 45 give an UPDATE, 25 a DELETE and 30 an INSERT.
            const Sql statement = (form < 45) ? Update() : ((form < 70) ? Delete() : Insert());
            change.m_engineSql = statement.m_engine;
            change.m_sqliteSql = statement.m_sqlite;
            return change;
        }

    private:
        template <typename T, size_t N>
        const T& Pick(const T (&in_choices)[N])
        {
            // The qualification is needed: this member hides the namespace's function of the same
            // name, so a plain call would find the member instead. Quarters below does the same.
            return Differential::Pick(m_random, in_choices);
        }

        // One count serves all prefixes, giving o1, g2, o3 and so on. No alias repeats within a
        // case, so an inner table never captures a reference meant for an outer one.
        std::string NewAlias(const char* in_prefix)
        {
            return in_prefix + std::to_string(++m_aliases);
        }

        // The target where the statement reads it: SQLite reads the copy.
        Sql TargetRead() const
        {
            // The first text is the engine's, the second SQLite's. Callers put the same alias
            // after both, which is why column references need only one text.
            return Sql{ m_table, m_table + "_before" };
        }

        bool CanNest() const
        {
            return m_depth < SUB_QUERY_LIMIT;
        }

        // Picks one of the scope's columns of the kind at random, or returns null when there is
        // none. The pointer leads into in_scope and is good only while that vector lives
        // unchanged. Each call that finds a match draws a number, so even a mere test for null
        // moves the random sequence, and a later call may pick another column.
        const ScopeColumn* ColumnOf(const Scope& in_scope, Kind in_kind)
        {
            std::vector<const ScopeColumn*> matching;
            for (const ScopeColumn& column : in_scope)
            {
                if (column.m_kind == in_kind)
                {
                    matching.push_back(&column);
                }
            }
            if (matching.empty())
            {
                return nullptr;
            }
            return matching[m_random.Below(static_cast<std::uint32_t>(matching.size()))];
        }

        Kind AnyKind()
        {
            static const Kind kinds[] = { Kind::INTEGER, Kind::DECIMAL, Kind::TEXT, Kind::DATE };
            return Pick(kinds);
        }

        // Literals ---------------------------------------------------------

        std::string Quarters(int in_low, int in_high)
        {
            return Differential::Quarters(m_random, in_low, in_high);
        }

        // Gives one of six day numbers, 366 + 37 * 0 to 366 + 37 * 5: 366, 403, 440, 477, 514 or
        // 551. With so few, literals and stored dates are often equal. The engine gets the DATE
        // keyword, SQLite the bare text.
        Sql DateLiteral()
        {
            const std::string text = "'" + DateText(FIRST_DAY + DAY_STEP * m_random.Between(0, DAY_CHOICES - 1)) + "'";
            return Sql{ "DATE " + text, text };
        }

        // Never gives NULL; Value adds that itself. The DATE case leaves the switch for the return
        // at the end, so every kind is named and every path returns.
        Sql Literal(Kind in_kind)
        {
            switch (in_kind)
            {
                case Kind::INTEGER:
                    // Fill stores 0 to 6 in a and b, so -1 and 7 lie just outside at either end
                    // and a comparison may hold for all or none of the stored values.
                    return Same(std::to_string(m_random.Between(-1, 7)));
                case Kind::DECIMAL:
                    return Same(Quarters(-5, 5));
                case Kind::TEXT:
                    // The words hold no single quote, so they need no escaping; a new word with
                    // one would end the literal early.
                    return Same(std::string("'") + (m_random.Percent(50) ? Pick(WORDS) : Pick(SHORT_WORDS)) + "'");
                case Kind::DATE:
                    break;
            }
            return DateLiteral();
        }

        // A literal a column stores: text now and then beyond ASCII, but not
        // as a CASE result, whose type's length the engine also takes from
        // the literal's characters.
        Sql StoredLiteral(Kind in_kind)
        {
            // The check on m_caseDepth comes before the draw, so inside a CASE no number is spent
            // here.
            if ((Kind::TEXT == in_kind) && (0 == m_caseDepth) && m_random.Percent(20))
            {
                return Same(std::string("'") + Pick(WIDE_WORDS) + "'");
            }
            return Literal(in_kind);
        }

        // Values -----------------------------------------------------------

        // A value of the kind over the scope (an empty scope: a VALUES
        // cell, literals and sub-queries that correlate with nothing).
        Sql Value(const Scope& in_scope, Kind in_kind)
        {
            // One roll settles the whole shape and is handed on to the method for the kind, whose
            // limits therefore continue from 25 and are not percentages of their own. For an
            // integer with a column in scope: 0 to 4 NULL, 5 to 24 a literal, 25 to 49 a column,
            // 50 to 69 arithmetic, 70 and up a CASE or sub-query.
            const std::uint32_t roll = m_random.Below(100);
            if (roll < 5)
            {
                return Same("NULL");
            }
            // Without a column of the kind, literals also take the rolls up to 69, which leaves 70
            // to 99 for a sub-query.
            if ((roll < 25) || ((nullptr == ColumnOf(in_scope, in_kind)) && (roll < 70)))
            {
                // A VALUES cell of a character column may take an
                // integer's or a date's text.
                if ((Kind::TEXT == in_kind) && in_scope.empty() && (roll < 14))
                {
                    // Rolls below 5 have already returned, so 5 to 10 give an integer and 11 to 13
                    // a date.
                    return Literal((roll < 11) ? Kind::INTEGER : Kind::DATE);
                }
                return StoredLiteral(in_kind);
            }
            if (nullptr == ColumnOf(in_scope, in_kind))
            {
                return CanNest() ? ScalarSubQuery(in_scope, in_kind) : Literal(in_kind);
            }
            switch (in_kind)
            {
                case Kind::INTEGER:
                    return IntegerValue(in_scope, roll);
                case Kind::DECIMAL:
                    return DecimalValue(in_scope, roll);
                case Kind::TEXT:
                    return TextValue(in_scope, roll);
                case Kind::DATE:
                    break;
            }
            return (roll < 60) ? ColumnValue(in_scope, in_kind) : OtherValue(in_scope, in_kind, roll);
        }

        // Dereferences without a test, so the scope must hold a column of the kind. Value has made
        // sure of it before it goes on to the methods below.
        Sql ColumnValue(const Scope& in_scope, Kind in_kind)
        {
            return Same(ColumnOf(in_scope, in_kind)->m_reference);
        }

        // A column, a small literal, or arithmetic over both.
        Sql IntegerValue(const Scope& in_scope, std::uint32_t in_roll)
        {
            if (in_roll < 50)
            {
                return ColumnValue(in_scope, Kind::INTEGER);
            }
            if (in_roll < 70)
            {
                static const char* const operators[] = { " + ", " - ", " * " };
                const Sql right = m_random.Percent(50) ? ColumnValue(in_scope, Kind::INTEGER)
                                                       : Same(std::to_string(m_random.Between(0, 3)));
                // The parentheses keep the expression whole wherever it lands, for instance as the
                // right side of a decimal's subtraction.
                return "(" + ColumnValue(in_scope, Kind::INTEGER) + Pick(operators) + right + ")";
            }
            return OtherValue(in_scope, Kind::INTEGER, in_roll);
        }

        // A decimal column, moved by an integer or scaled by a small one, or
        // an integer value.
        Sql DecimalValue(const Scope& in_scope, std::uint32_t in_roll)
        {
            if (in_roll < 45)
            {
                return ColumnValue(in_scope, Kind::DECIMAL);
            }
            if (in_roll < 58)
            {
                const Sql decimal = ColumnValue(in_scope, Kind::DECIMAL);
                if (m_random.Percent(50))
                {
                    // The factor is a whole number, so the product has no more decimal places than
                    // the column; a decimal literal is only ever added or subtracted.
                    return "(" + decimal + " * " + std::to_string(m_random.Between(0, 3)) + ")";
                }
                const Sql other = m_random.Percent(50) ? ColumnValue(in_scope, Kind::INTEGER) : Literal(Kind::DECIMAL);
                return "(" + decimal + (m_random.Percent(50) ? " + " : " - ") + other + ")";
            }
            if (in_roll < 66)
            {
                // A new roll below 70 keeps IntegerValue to a column or arithmetic; with in_roll
                // passed on, the 58 to 65 that lead here would always give arithmetic.
                return IntegerValue(in_scope, m_random.Below(70));
            }
            return OtherValue(in_scope, Kind::DECIMAL, in_roll);
        }

        // A character column, a concatenation, or the text of an integer or
        // a date.
        Sql TextValue(const Scope& in_scope, std::uint32_t in_roll)
        {
            if (in_roll < 45)
            {
                return ColumnValue(in_scope, Kind::TEXT);
            }
            if (in_roll < 58)
            {
                const Sql right = m_random.Percent(50) ? ColumnValue(in_scope, Kind::TEXT) : Literal(Kind::TEXT);
                // Concatenation is a main source of overlong text: "banana" || "Cherry" has 12
                // characters, which just fits s and is three times what t takes.
                return "(" + ColumnValue(in_scope, Kind::TEXT) + " || " + right + ")";
            }
            // Inside a CASE branch, the rolls 58 to 65 that would give an integer's or a date's
            // text give a plain column instead.
            if (m_pureText && (in_roll < 66))
            {
                return ColumnValue(in_scope, Kind::TEXT);
            }
            if ((in_roll < 63) && (nullptr != ColumnOf(in_scope, Kind::INTEGER)))
            {
                return IntegerValue(in_scope, m_random.Below(70));
            }
            if ((in_roll < 66) && (nullptr != ColumnOf(in_scope, Kind::DATE)))
            {
                return ColumnValue(in_scope, Kind::DATE);
            }
            return OtherValue(in_scope, Kind::TEXT, in_roll);
        }

        // A CASE or a scalar sub-query, else a column.
        Sql OtherValue(const Scope& in_scope, Kind in_kind, std::uint32_t in_roll)
        {
            // Callers arrive here from different rolls (70 for integers, 66 for decimals and text,
            // 60 for dates), so the share of CASEs below 80 differs by kind.
            if ((in_roll < 80) && (m_caseDepth < CASE_LIMIT))
            {
                // Nothing else here changes m_caseDepth, so both the CASE limit and
                // StoredLiteral's ban on wide words rest on this object living until the branches
                // are built.
                const NestingLevel level(m_caseDepth);
                // Two character literals would make a CHAR of the longer's
                // length, whose shorter value standard SQL pads; a column
                // keeps the result varying.
                // Nor does a branch mix an integer's text with characters.
                const bool wasPureText = m_pureText;
                // Set only while the first branch is built, as the second is a bare column when
                // the kind is text. The old value is put back, not a plain false, so an enclosing
                // branch would keep its setting if CASE_LIMIT were raised.
                m_pureText = true;
                const Sql first = Value(in_scope, in_kind);
                m_pureText = wasPureText;
                const Sql second =
                    (Kind::TEXT == in_kind) ? ColumnValue(in_scope, in_kind) : Value(in_scope, in_kind);
                // Starting at depth 1 lets the condition join at most two terms, where a WHERE,
                // starting at 0, can join four.
                const Sql condition = "CASE WHEN " + Predicate(in_scope, 1) + " THEN ";
                // Either value may come first, so the column that fixes the text type is not
                // always in the same branch.
                return m_random.Percent(50) ? (condition + first + " ELSE " + second + " END")
                                            : (condition + second + " ELSE " + first + " END");
            }
            if (CanNest())
            {
                return ScalarSubQuery(in_scope, in_kind);
            }
            return ColumnValue(in_scope, in_kind);
        }

        // Sub-queries -------------------------------------------------------

        // FROM the target (as SQLite reads it, from the copy) or from one of
        // the generator's tables, under a new alias; out_inner gets its
        // columns.
        Sql SubQuerySource(Scope& out_inner)
        {
            if (m_random.Percent(70))
            {
                const std::string alias = NewAlias("o");
                out_inner = ScopeOf(alias, TARGET_COLUMNS);
                return " FROM " + TargetRead() + " " + alias;
            }
            const std::string alias = NewAlias("g");
            out_inner = ScopeOf(alias, SOURCE_COLUMNS);
            return Same(std::string(" FROM ") + Pick(SOURCE_TABLES) + " " + alias);
        }

        // The inner rows' condition: correlated with the outer scope (an
        // equality, a shifted equality or another comparison), or local.
        Sql SubQueryCondition(const Scope& in_inner, const Scope& in_outer)
        {
            if (!in_outer.empty() && m_random.Percent(75))
            {
                // Integers are favoured since their few small values meet often, so that
                // correlated rows are found.
                const Kind kind = m_random.Percent(70) ? Kind::INTEGER : AnyKind();
                const ScopeColumn* inner = ColumnOf(in_inner, kind);
                const ScopeColumn* outer = ColumnOf(in_outer, kind);
                if ((nullptr != inner) && (nullptr != outer))
                {
                    const std::uint32_t shape = m_random.Below(100);
                    Sql condition;
                    // For integers, shapes 0 to 24 give a shifted equality such as "o1.a = dx.b +
                    // 1", 25 to 59 a plain one, and from 60 any comparison. The other kinds have
                    // no shift, so their plain equality takes all of 0 to 59.
                    if ((Kind::INTEGER == kind) && (shape < 25))
                    {
                        condition = Same(inner->m_reference + " = " + outer->m_reference +
                                         (m_random.Percent(50) ? " + 1" : " - 1"));
                    }
                    else
                    {
                        condition = Same(inner->m_reference + " " + ((shape < 60) ? "=" : Pick(COMPARISONS)) + " " +
                                         outer->m_reference);
                    }
                    return m_random.Percent(30) ? (condition + " AND " + Leaf(in_inner)) : condition;
                }
            }
            return Leaf(in_inner);
        }

        // The result must be of in_kind, so the counts are offered for integers alone. Over no
        // rows a count gives 0, while MIN, MAX and SUM give NULL, so both outcomes come up when a
        // condition rejects every row.
        Sql Aggregate(const Scope& in_inner, Kind in_kind)
        {
            if (Kind::INTEGER == in_kind)
            {
                const std::uint32_t roll = m_random.Below(100);
                if (roll < 35)
                {
                    return Same("COUNT(*)");
                }
                if (roll < 50)
                {
                    const ScopeColumn& column = in_inner[m_random.Below(static_cast<std::uint32_t>(in_inner.size()))];
                    // The column may be of any kind; unlike COUNT(*), this leaves out the rows
                    // where it is NULL.
                    return Same("COUNT(" + column.m_reference + ")");
                }
            }
            const char* const extreme = m_random.Percent(50) ? "MIN(" : "MAX(";
            const char* const function = (IsNumber(in_kind) && m_random.Percent(35)) ? "SUM(" : extreme;
            return Same(function + ColumnOf(in_inner, in_kind)->m_reference + ")");
        }

        // An aggregate over the target or a generator table, one row always.
        Sql ScalarSubQuery(const Scope& in_outer, Kind in_kind)
        {
            const NestingLevel level(m_depth);
            Scope inner;
            const Sql from = SubQuerySource(inner);
            Sql sql = "(SELECT " + Aggregate(inner, in_kind) + from;
            if (m_random.Percent(80))
            {
                sql = sql + " WHERE " + SubQueryCondition(inner, in_outer);
            }
            return sql + ")";
        }

        // Predicates --------------------------------------------------------

        Sql Predicate(const Scope& in_scope, int in_depth)
        {
            const std::uint32_t roll = m_random.Below(100);
            if ((in_depth < 2) && (roll < 22))
            {
                return "(" + Predicate(in_scope, in_depth + 1) + (m_random.Percent(50) ? " AND " : " OR ") +
                       Predicate(in_scope, in_depth + 1) + ")";
            }
            if ((in_depth < 2) && (roll < 27))
            {
                return "NOT (" + Predicate(in_scope, in_depth + 1) + ")";
            }
            if ((roll < 62) && CanNest())
            {
                return SubQueryPredicate(in_scope);
            }
            return Leaf(in_scope);
        }

        // A comparison with a literal or a column, a NULL test, a range, a
        // list or a LIKE, over the scope alone.
        Sql Leaf(const Scope& in_scope)
        {
            const std::uint32_t roll = m_random.Below(100);
            const Kind kind = AnyKind();
            const Sql column = Same(ColumnOf(in_scope, kind)->m_reference);
            if (roll < 40)
            {
                Sql right = Literal(kind);
                if (m_random.Percent(40))
                {
                    // An integer column may meet a decimal one and the reverse; text and dates
                    // stay with their own kind. The same column can come up on both sides, which
                    // then compares equal unless it is NULL.
                    const Kind other = IsNumber(kind) ? (m_random.Percent(50) ? Kind::INTEGER : Kind::DECIMAL) : kind;
                    right = Same(ColumnOf(in_scope, other)->m_reference);
                }
                return column + " " + Pick(COMPARISONS) + " " + right;
            }
            if (roll < 55)
            {
                return column + (m_random.Percent(50) ? " IS NULL" : " IS NOT NULL");
            }
            if (roll < 67)
            {
                // The bounds are drawn apart and not sorted. BETWEEN 5 AND 2 holds for no value,
                // and its NOT form for every value that is not NULL.
                return column + (m_random.Percent(20) ? " NOT BETWEEN " : " BETWEEN ") + Literal(kind) + " AND " +
                       Literal(kind);
            }
            if (roll < 82)
            {
                Sql list = Literal(kind);
                // One literal is there already, so the list has two to four. Repeats are possible,
                // NULL is not.
                for (int i = m_random.Between(1, 3); i > 0; --i)
                {
                    list = list + ", " + Literal(kind);
                }
                return column + (m_random.Percent(25) ? " NOT IN (" : " IN (") + list + ")";
            }
            // LIKE needs text, so the column drawn above is passed over for a text column.
            return Same(ColumnOf(in_scope, Kind::TEXT)->m_reference + (m_random.Percent(20) ? " NOT LIKE " : " LIKE ") +
                        Pick(LIKE_PATTERNS));
        }

        // EXISTS, IN over a sub-query, or a comparison with an aggregate.
        Sql SubQueryPredicate(const Scope& in_scope)
        {
            const std::uint32_t roll = m_random.Below(100);
            if (roll < 40)
            {
                const NestingLevel level(m_depth);
                Scope inner;
                const Sql from = SubQuerySource(inner);
                // The WHERE is always written here: without it EXISTS would merely ask whether the
                // table has rows.
                return std::string(m_random.Percent(35) ? "NOT EXISTS (SELECT 1" : "EXISTS (SELECT 1") + from +
                       " WHERE " + SubQueryCondition(inner, in_scope) + ")";
            }
            const Kind kind = m_random.Percent(60) ? Kind::INTEGER : AnyKind();
            const Sql column = Same(ColumnOf(in_scope, kind)->m_reference);
            if (roll < 75)
            {
                const NestingLevel level(m_depth);
                Scope inner;
                const Sql from = SubQuerySource(inner);
                // Both sides are of one kind. A NULL among the inner values makes NOT IN unknown
                // for a value that is not found, so such a row is not selected.
                Sql sql = column + (m_random.Percent(30) ? " NOT IN (SELECT " : " IN (SELECT ") +
                          ColumnOf(inner, kind)->m_reference + from;
                if (m_random.Percent(75))
                {
                    sql = sql + " WHERE " + SubQueryCondition(inner, in_scope);
                }
                return sql + ")";
            }
            return column + " " + Pick(COMPARISONS) + " " + ScalarSubQuery(in_scope, kind);
        }

        // Statements --------------------------------------------------------

        Scope TargetScope() const
        {
            // The table's own name serves as the alias, so "dx.a" means the row being changed,
            // also inside a sub-query, where the rows read go by a new alias.
            return ScopeOf(m_table, TARGET_COLUMNS);
        }

        // Up to four clauses over distinct columns, each value read from the
        // row as it was, whichever clause sets what it reads.
        Sql Update()
        {
            const Scope scope = TargetScope();
            std::vector<size_t> columns;
            for (size_t i = 0; i < TARGET_COLUMN_COUNT; ++i)
            {
                columns.push_back(i);
            }
            Shuffle(columns);
            // Cutting a shuffled list keeps the columns distinct, which matters because standard
            // SQL refuses to set the same column twice in one UPDATE.
            columns.resize(static_cast<size_t>(m_random.Between(1, 4)));
            Sql sql = Same("UPDATE " + m_table + " SET ");
            for (size_t i = 0; i < columns.size(); ++i)
            {
                const Column& column = TARGET_COLUMNS[columns[i]];
                // The column to set is written bare, as SQL wants on the left of a SET, while the
                // value's references are qualified.
                sql = sql + ((0 == i) ? "" : ", ") + column.m_name + " = " + Value(scope, column.m_kind);
            }
            if (m_random.Percent(75))
            {
                sql = sql + " WHERE " + Predicate(scope, 0);
            }
            return sql;
        }

        Sql Delete()
        {
            Sql sql = Same("DELETE FROM " + m_table);
            // The remaining 8 in 100 have no WHERE and empty the table.
            if (m_random.Percent(92))
            {
                sql = sql + " WHERE " + Predicate(TargetScope(), 0);
            }
            return sql;
        }

        // VALUES rows, or a query over the target itself or over a generator
        // table, into every column or into a list of some in any order.
        Sql Insert()
        {
            std::vector<size_t> columns;
            for (size_t i = 0; i < TARGET_COLUMN_COUNT; ++i)
            {
                columns.push_back(i);
            }
            Sql sql = Same("INSERT INTO " + m_table);
            // Without a list the columns stay in table order, which a plain INSERT INTO relies on.
            // With one, the columns left out become NULL, as the tables declare no defaults.
            if (m_random.Percent(55))
            {
                Shuffle(columns);
                columns.resize(static_cast<size_t>(m_random.Between(1, static_cast<int>(TARGET_COLUMN_COUNT))));
                std::string list;
                for (const size_t column : columns)
                {
                    list += (list.empty() ? "" : ", ") + std::string(TARGET_COLUMNS[column].m_name);
                }
                sql = sql + " (" + list + ")";
            }
            const std::uint32_t form = m_random.Below(100);
            if (form < 50)
            {
                sql = sql + " VALUES ";
                const Scope none;
                for (int row = m_random.Between(1, 4); row > 0; --row)
                {
                    Sql cells;
                    for (const size_t column : columns)
                    {
                        const Sql cell = Value(none, TARGET_COLUMNS[column].m_kind);
                        // A cell is never empty text, so empty cells mean that this is the first
                        // and needs no comma. The outputs of the query form are joined the same
                        // way.
                        cells = cells + (cells.m_engine.empty() ? "" : ", ") + cell;
                    }
                    // The loop counts down, so row is 1 for the last one, which gets no comma
                    // after it.
                    sql = sql + "(" + cells + ")" + ((1 == row) ? "" : ", ");
                }
                return sql;
            }
            Scope scope;
            Sql from;
            if (form < 78)
            {
                const std::string alias = NewAlias("o");
                // The scope uses the alias and not the table's name, since an INSERT has no row
                // being changed to refer to.
                scope = ScopeOf(alias, TARGET_COLUMNS);
                from = " FROM " + TargetRead() + " " + alias;
            }
            else
            {
                const std::string alias = NewAlias("g");
                scope = ScopeOf(alias, SOURCE_COLUMNS);
                from = Same(std::string(" FROM ") + Pick(SOURCE_TABLES) + " " + alias);
            }
            Sql outputs;
            for (const size_t column : columns)
            {
                // Outputs follow the order of columns, so each lands by position in the column
                // whose kind it was made for.
                const Sql output = Value(scope, TARGET_COLUMNS[column].m_kind);
                outputs = outputs + (outputs.m_engine.empty() ? "" : ", ") + output;
            }
            sql = sql + " SELECT " + outputs + from;
            if (m_random.Percent(75))
            {
                sql = sql + " WHERE " + Predicate(scope, 0);
            }
            return sql;
        }

        // The starting rows: three to seven, keys and words that repeat.
        Sql Fill()
        {
            Sql rows;
            for (int id = 1, count = m_random.Between(3, 7); id <= count; ++id)
            {
                const std::string a = Nullable(std::to_string(m_random.Between(0, 6)));
                const std::string b = Nullable(std::to_string(m_random.Between(0, 6)));
                const std::string d = Nullable(Quarters(-5, 5));
                const std::string s =
                    Nullable(std::string("'") + (m_random.Percent(15) ? Pick(WIDE_WORDS) : Pick(WORDS)) + "'");
                const std::string t =
                    Nullable(std::string("'") + (m_random.Percent(15) ? WIDE_SHORT_WORD : Pick(SHORT_WORDS)) + "'");
                // A pair, unlike the plain strings above, because a date literal differs between
                // the two forms.
                const Sql dt = m_random.Percent(15) ? Same("NULL") : DateLiteral();
                rows = rows + ((1 == id) ? "(" : ", (") + std::to_string(id) + ", " + a + ", " + b + ", " + d + ", " +
                       s + ", " + t + ", " + dt + ")";
            }
            return "INSERT INTO " + m_table + " VALUES " + rows;
        }

        std::string Nullable(const std::string& in_value)
        {
            return m_random.Percent(15) ? std::string("NULL") : in_value;
        }

        // Works from the end, swapping each place with one at or before it, so that every order
        // can come up. It draws from m_random, which ties the order to the seed; lists of none or
        // one are left alone.
        void Shuffle(std::vector<size_t>& io_items)
        {
            for (size_t i = io_items.size(); i > 1; --i)
            {
                std::swap(io_items[i - 1], io_items[m_random.Below(static_cast<std::uint32_t>(i))]);
            }
        }

        SeededRandom m_random;
        std::string m_table;
        int m_aliases;
        int m_depth;
        int m_caseDepth;
        // A CASE branch of characters is being built: no integer's or
        // date's text.
        bool m_pureText;
    };

    // No key, NOT NULL or other constraint is declared, so a change may repeat an id or set it to
    // NULL without being refused. The column order must match TARGET_COLUMNS, as Fill and an
    // INSERT without a list go by position.
    std::vector<std::string> DataChangeGenerator::TableStatements()
    {
        const std::string columns = "(id INTEGER, a INTEGER, b INTEGER, d DECIMAL(10,2), s VARCHAR(" +
                                    std::to_string(S_LENGTH) + "), t VARCHAR(" + std::to_string(T_LENGTH) +
                                    "), dt DATE)";
        return { "CREATE TABLE dx " + columns, "CREATE TABLE dy " + columns, "CREATE INDEX dy_a ON dy (a)",
                 "CREATE INDEX dy_s ON dy (s)" };
    }

    // To be run in this order, after the fill and before the change, so that the copy holds the
    // starting rows. The DROP clears the copy left by an earlier case on the same table.
    std::vector<std::string> DataChangeGenerator::SqliteCopyStatements(const std::string& in_table)
    {
        return { "DROP TABLE IF EXISTS " + in_table + "_before",
                 "CREATE TEMP TABLE " + in_table + "_before AS SELECT * FROM " + in_table };
    }

    // There is no ORDER BY, so the two sides may return the rows in different orders and a
    // comparison has to allow for that.
    std::string DataChangeGenerator::ReadBackSql(const std::string& in_table)
    {
        return std::string("SELECT ") + TARGET_COLUMN_LIST + " FROM " + in_table;
    }

    // Counts rows: one with both s and t too long adds 1, not 2. The LENGTH of a NULL is NULL, so
    // NULLs do not count. What matters to a caller is whether the result is above 0.
    std::string DataChangeGenerator::OverlongCountSql(const std::string& in_table)
    {
        // The characters, as the engine's VARCHAR counts them.
        return "SELECT COUNT(*) FROM " + in_table + " WHERE LENGTH(s) > " + std::to_string(S_LENGTH) +
               " OR LENGTH(t) > " + std::to_string(T_LENGTH);
    }

    // The Builder is local to the call, so the result depends on the seed alone and not on earlier
    // calls.
    GeneratedDataChange DataChangeGenerator::Generate(std::uint64_t in_seed) const
    {
        Builder builder(in_seed);
        return builder.Change();
    }
}
