#include "QueryGenerator.h"

#include <algorithm>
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
        // The value kinds of the generator's columns and expressions; values
        // of one kind compare with each other, numbers with numbers.
        enum class Kind
        {
            INTEGER,
            DECIMAL,
            DOUBLE,
            TEXT,
            DATE
        };

        bool IsNumber(Kind in_kind)
        {
            return (Kind::INTEGER == in_kind) || (Kind::DECIMAL == in_kind) || (Kind::DOUBLE == in_kind);
        }

        struct ScopeColumn
        {
            std::string m_reference;
            Kind m_kind;
        };

        // The columns a clause may name.
        typedef std::vector<ScopeColumn> Scope;

        // The generator's table shape: every table and derived table has it.
        const struct
        {
            const char* m_name;
            Kind m_kind;
        } TABLE_COLUMNS[] = { { "id", Kind::INTEGER }, { "k", Kind::INTEGER }, { "w", Kind::TEXT },
                              { "d", Kind::DECIMAL },  { "x", Kind::DOUBLE },  { "dt", Kind::DATE } };

        const char* const SMALL_TABLES[] = { "ga", "gb", "gc", "gd" };
        const char* const MULTIBYTE_TABLES[] = { "ma", "mb" };
        const char* const LARGE_TABLES[] = { "la", "lb" };
        const char* const COMPARISONS[] = { "=", "<>", "<", "<=", ">", ">=" };
        const char* const JOINS[] = { " INNER JOIN ", " LEFT OUTER JOIN ", " RIGHT OUTER JOIN ", " FULL OUTER JOIN " };

        // The bytes of the first in_count characters of UTF-8 text.
        size_t CharacterPrefix(const std::string& in_text, size_t in_count)
        {
            size_t end = 0;
            for (size_t characters = 0; (end < in_text.size()) && (characters < in_count); ++characters)
            {
                ++end;
                while ((end < in_text.size()) && (0x80 == (static_cast<unsigned char>(in_text[end]) & 0xC0)))
                {
                    ++end;
                }
            }
            return end;
        }

        size_t CharacterCount(const std::string& in_text)
        {
            size_t count = 0;
            for (const char byte : in_text)
            {
                count += (0x80 != (static_cast<unsigned char>(byte) & 0xC0)) ? 1 : 0;
            }
            return count;
        }

        // REPEAT counts that take the longest words beyond 4096 characters.
        const int LONG_REPEAT_LEAST = 600;
        const int LONG_REPEAT_MOST = 800;
        // A count a row gives: its integer modulo 10, times one of these.
        const int ROW_REPEAT_FACTORS[] = { 1, 80 };

        // The generator's dates lie in 2021.
        const int FIRST_DAY = 366;
        const int DAYS = 365;
    }

    class QueryGenerator::Builder
    {
    public:
        Builder(std::uint64_t in_seed, int in_nullCollation, GeneratorTexts in_texts) :
            m_random(in_seed),
            m_nullCollation(in_nullCollation),
            m_multibyte(GeneratorTexts::MULTIBYTE == in_texts),
            m_aliases(0),
            m_subQueryDepth(0),
            m_subQueryLimit(2),
            m_growingTexts(false)
        {
        }

        GeneratedStatement Statement()
        {
            m_growingTexts = m_multibyte && m_random.Percent(40);
            const std::uint32_t form = m_random.Below(100);
            if (form < 50)
            {
                return Plain();
            }
            if (form < 80)
            {
                return Grouped();
            }
            return Union();
        }

    private:
        template <typename T, size_t N>
        const T& Pick(const T (&in_choices)[N])
        {
            return Differential::Pick(m_random, in_choices);
        }

        // A small table of the statement's texts.
        const char* SmallTable()
        {
            return m_multibyte ? Pick(MULTIBYTE_TABLES) : Pick(SMALL_TABLES);
        }

        std::string NewAlias(const char* in_prefix)
        {
            return in_prefix + std::to_string(++m_aliases);
        }

        static void AddTableScope(const std::string& in_alias, Scope& io_scope)
        {
            for (const auto& column : TABLE_COLUMNS)
            {
                io_scope.push_back({ in_alias + "." + column.m_name, column.m_kind });
            }
        }

        const ScopeColumn& ColumnOf(const Scope& in_scope, Kind in_kind)
        {
            std::vector<const ScopeColumn*> matching;
            for (const ScopeColumn& column : in_scope)
            {
                if (column.m_kind == in_kind)
                {
                    matching.push_back(&column);
                }
            }
            return *matching[m_random.Below(static_cast<std::uint32_t>(matching.size()))];
        }

        const ScopeColumn& AnyColumn(const Scope& in_scope)
        {
            return in_scope[m_random.Below(static_cast<std::uint32_t>(in_scope.size()))];
        }

        Kind AnyKind()
        {
            static const Kind kinds[] = { Kind::INTEGER, Kind::DECIMAL, Kind::DOUBLE, Kind::TEXT, Kind::DATE };
            // Over multi-byte texts, texts are what half the values compare.
            if (m_multibyte && m_random.Percent(50))
            {
                return Kind::TEXT;
            }
            return Pick(kinds);
        }

        // Literals -------------------------------------------------------

        std::string Quarters(int in_low, int in_high)
        {
            return Differential::Quarters(m_random, in_low, in_high);
        }

        Sql Literal(Kind in_kind)
        {
            switch (in_kind)
            {
                case Kind::INTEGER:
                    return Same(std::to_string(m_random.Between(-1, 12)));
                case Kind::DECIMAL:
                case Kind::DOUBLE:
                    return Same(Quarters(-50, 50));
                case Kind::TEXT:
                {
                    const std::vector<std::string>& words = m_multibyte ? MultibyteWords() : GeneratorWords();
                    std::string word = words[m_random.Below(static_cast<std::uint32_t>(words.size()))];
                    if (m_random.Percent(30))
                    {
                        // A prefix of whole characters, which sorts between
                        // the words.
                        const std::uint32_t characters = static_cast<std::uint32_t>(CharacterCount(word));
                        word = word.substr(0, CharacterPrefix(word, 1 + m_random.Below(characters)));
                    }
                    return Same("'" + word + "'");
                }
                case Kind::DATE:
                    break;
            }
            const std::string text = "'" + DateText(FIRST_DAY + m_random.Between(0, DAYS - 1)) + "'";
            return Sql{ "DATE " + text, text };
        }

        // Values ---------------------------------------------------------

        // A value of the kind for a comparison: a column, a number with a
        // small literal added, taken away or multiplied, or a literal.
        Sql Operand(const Scope& in_scope, Kind in_kind, bool in_literalAllowed)
        {
            const std::uint32_t roll = m_random.Below(100);
            if (in_literalAllowed && (roll < 35))
            {
                return Literal(in_kind);
            }
            if (IsNumber(in_kind) && (roll < 55))
            {
                return Arithmetic(in_scope, in_kind);
            }
            return Same(ColumnOf(in_scope, in_kind).m_reference);
        }

        Sql Arithmetic(const Scope& in_scope, Kind in_kind)
        {
            static const char* const operators[] = { " + ", " - ", " * " };
            const char* const op = Pick(operators);
            const Sql left = Same(ColumnOf(in_scope, in_kind).m_reference);
            // Small factors keep every product far from 32-bit overflow.
            const Sql right = m_random.Percent(50) ? Same(ColumnOf(in_scope, Kind::INTEGER).m_reference)
                                                   : Same(std::to_string(m_random.Between(0, 4)));
            return "(" + left + op + right + ")";
        }

        // A value of the select list: a column, arithmetic, a CASE or an
        // aggregate scalar sub-query.
        Sql SelectValue(const Scope& in_scope, Kind in_kind)
        {
            if (m_multibyte && (Kind::TEXT == in_kind) && m_random.Percent(15))
            {
                return WideText(in_scope);
            }
            if (m_multibyte && ((Kind::TEXT == in_kind) || (Kind::INTEGER == in_kind)) && m_random.Percent(30))
            {
                if (m_growingTexts && (Kind::TEXT == in_kind) && m_random.Percent(40))
                {
                    return GrowingCall(in_scope);
                }
                return StringCall(in_scope, in_kind);
            }
            const std::uint32_t roll = m_random.Below(100);
            if (roll < 12)
            {
                return "CASE WHEN " + Predicate(in_scope, 1) + " THEN " + ResultValue(in_scope, in_kind) + " ELSE " +
                       ResultValue(in_scope, in_kind) + " END";
            }
            if ((roll < 22) && CanNest())
            {
                return ScalarSubQuery(in_scope, in_kind);
            }
            if (IsNumber(in_kind) && (roll < 40))
            {
                return Arithmetic(in_scope, in_kind);
            }
            return Same(ColumnOf(in_scope, in_kind).m_reference);
        }

        // A CASE result: a column, or for numbers a small literal of the
        // column's own kind.
        Sql ResultValue(const Scope& in_scope, Kind in_kind)
        {
            if (m_random.Percent(30) && (Kind::INTEGER == in_kind))
            {
                return Literal(in_kind);
            }
            return Same(ColumnOf(in_scope, in_kind).m_reference);
        }

        // An aggregate over a small table, correlated with the outer scope
        // or not.
        Sql ScalarSubQuery(const Scope& in_scope, Kind in_kind)
        {
            const NestingLevel level(m_subQueryDepth);
            const std::string alias = NewAlias("s");
            Scope inner;
            AddTableScope(alias, inner);
            Sql aggregate;
            if ((Kind::INTEGER == in_kind) && m_random.Percent(50))
            {
                aggregate = Same("COUNT(*)");
            }
            else
            {
                const bool sum = IsNumber(in_kind) && m_random.Percent(40);
                aggregate = Same(std::string(sum ? "SUM(" : (m_random.Percent(50) ? "MIN(" : "MAX(")) +
                                 ColumnOf(inner, in_kind).m_reference + ")");
            }
            Sql sql = "(SELECT " + aggregate + " FROM " + SmallTable() + " " + alias;
            if (m_random.Percent(70))
            {
                const Kind kind = m_random.Percent(70) ? Kind::INTEGER : AnyKind();
                sql = sql + " WHERE " + ColumnOf(inner, kind).m_reference + " " + Pick(COMPARISONS) + " " +
                      ColumnOf(in_scope, kind).m_reference;
            }
            return sql + ")";
        }

        // String functions -----------------------------------------------

        // A literal operand of a string function: characters outside the
        // Basic Multilingual Plane (four bytes of UTF-8, a surrogate pair of
        // UTF-16), alone and beside others. A call with a literal among its
        // operands runs over UTF-16, one over a column alone over UTF-8; both
        // count characters as SQLite does.
        std::string StringLiteral()
        {
            static const char* const literals[] = { "'😀'", "'a😀'", "'😀é'", "'𝄞'", "'😀😀'", "'é'", "'t'" };
            return Pick(literals);
        }

        // The text a string function reads: a text column, alone or beside
        // a literal, or a literal.
        Sql StringOperand(const Scope& in_scope)
        {
            const std::string column = ColumnOf(in_scope, Kind::TEXT).m_reference;
            const std::uint32_t roll = m_random.Below(100);
            if (roll < 40)
            {
                return Same(column);
            }
            if (roll < 90)
            {
                return Same((roll < 65) ? ("(" + column + " || " + StringLiteral() + ")")
                                        : ("(" + StringLiteral() + " || " + column + ")"));
            }
            return Same(StringLiteral());
        }

        // A string function of the kind (INTEGER or TEXT) in both dialects.
        Sql StringCall(const Scope& in_scope, Kind in_kind)
        {
            const Sql text = StringOperand(in_scope);
            return (Kind::INTEGER == in_kind) ? CountingCall(text) : SlicingCall(text);
        }

        // LENGTH, LOCATE, POSITION and ASCII of the text.
        Sql CountingCall(const Sql& in_text)
        {
            const std::string literal = StringLiteral();
            const std::string start = std::to_string(m_random.Between(1, 4));
            switch (m_random.Below(5))
            {
                case 0:
                    return Sql{ "LENGTH(" + in_text.m_engine + ")", "length(rtrim(" + in_text.m_sqlite + ", ' '))" };
                case 1:
                    return Sql{ "LOCATE(" + literal + ", " + in_text.m_engine + ")",
                                "instr(" + in_text.m_sqlite + ", " + literal + ")" };
                case 2:
                    return Sql{ "POSITION(" + literal + " IN " + in_text.m_engine + ")",
                                "instr(" + in_text.m_sqlite + ", " + literal + ")" };
                case 3:
                {
                    // Counted from the start of the text, NULL for NULL.
                    const std::string rest = "instr(substr(" + in_text.m_sqlite + ", " + start + "), " + literal + ")";
                    return Sql{ "LOCATE(" + literal + ", " + in_text.m_engine + ", " + start + ")",
                                "CASE WHEN " + rest + " > 0 THEN " + rest + " + " + start + " - 1 ELSE " + rest +
                                    " END" };
                }
                default:
                    // Beyond latin1 the engine's code is the question mark.
                    return Sql{ "ASCII(" + in_text.m_engine + ")", "CASE WHEN unicode(" + in_text.m_sqlite +
                                                                       ") > 255 THEN 63 ELSE unicode(" +
                                                                       in_text.m_sqlite + ") END" };
            }
        }

        // LEFT, RIGHT, SUBSTRING, INSERT and REPLACE of the text. Starts stay
        // at 1 or more, and so do RIGHT's counts, where SQLite's substr reads
        // 0 and negative numbers otherwise than the engine clamps them.
        Sql SlicingCall(const Sql& in_text)
        {
            const std::string literal = StringLiteral();
            const int start = m_random.Between(1, 5);
            const int count = m_random.Between(0, 3);
            const std::string startText = std::to_string(start);
            const std::string countText = std::to_string(count);
            switch (m_random.Below(5))
            {
                case 0:
                    return Sql{ "LEFT(" + in_text.m_engine + ", " + countText + ")",
                                "substr(" + in_text.m_sqlite + ", 1, " + countText + ")" };
                case 1:
                {
                    const std::string last = std::to_string(count + 1);
                    return Sql{ "RIGHT(" + in_text.m_engine + ", " + last + ")",
                                "substr(" + in_text.m_sqlite + ", -" + last + ")" };
                }
                case 2:
                    if (m_random.Percent(50))
                    {
                        return Sql{ "SUBSTRING(" + in_text.m_engine + ", " + startText + ")",
                                    "substr(" + in_text.m_sqlite + ", " + startText + ")" };
                    }
                    return Sql{ "SUBSTRING(" + in_text.m_engine + ", " + startText + ", " + countText + ")",
                                "substr(" + in_text.m_sqlite + ", " + startText + ", " + countText + ")" };
                case 3:
                    return Sql{ "INSERT(" + in_text.m_engine + ", " + startText + ", " + countText + ", " + literal +
                                    ")",
                                "(substr(" + in_text.m_sqlite + ", 1, " + std::to_string(start - 1) + ") || " +
                                    literal + " || substr(" + in_text.m_sqlite + ", " +
                                    std::to_string(start + count) + "))" };
                default:
                {
                    const std::string replacement = StringLiteral();
                    return Sql{ "REPLACE(" + in_text.m_engine + ", " + literal + ", " + replacement + ")",
                                "replace(" + in_text.m_sqlite + ", " + literal + ", " + replacement + ")" };
                }
            }
        }

        // A string function's value against a literal of its kind; a text
        // of UTF-16 orders by code point, as SQLite's UTF-8 does.
        Sql StringComparison(const Scope& in_scope)
        {
            if (m_random.Percent(50))
            {
                const Sql call = StringCall(in_scope, Kind::TEXT);
                return call + " " + Pick(COMPARISONS) + " " + StringLiteral();
            }
            const Sql call = StringCall(in_scope, Kind::INTEGER);
            return call + " " + Pick(COMPARISONS) + " " + std::to_string(m_random.Between(0, 4));
        }

        // Wide text -------------------------------------------------------

        // A text column's value as wide text: CAST and CONVERT give the data
        // source's wide encoding (UTF-32 behind this driver), a
        // concatenation with a literal gives UTF-16, and SQLite keeps its
        // UTF-8. All of them order by code point.
        Sql WideText(const Scope& in_scope)
        {
            const std::string column = ColumnOf(in_scope, Kind::TEXT).m_reference;
            switch (m_random.Below(3))
            {
                case 0:
                    return Sql{ "CAST(" + column + " AS WVARCHAR(" + std::to_string(MULTIBYTE_TEXT_LENGTH) + "))",
                                column };
                case 1:
                    return Sql{ "{fn CONVERT(" + column + ", SQL_WVARCHAR)}", column };
                default:
                    return Same("(" + column + " || '')");
            }
        }

        // Wide text against a literal, a column or other wide text (which
        // the engine converts between UTF-16 and UTF-32 to compare).
        Sql WideComparison(const Scope& in_scope)
        {
            const Sql left = WideText(in_scope);
            const std::uint32_t roll = m_random.Below(100);
            const Sql right = (roll < 50)   ? Literal(Kind::TEXT)
                              : (roll < 75) ? Same(ColumnOf(in_scope, Kind::TEXT).m_reference)
                                            : WideText(in_scope);
            return left + " " + Pick(COMPARISONS) + " " + right;
        }

        // String functions whose value may outgrow their text ---------------

        // SQLite's upper and lower map ASCII only: the generator's other
        // cased characters are mapped first, as full case mapping does
        // (U+0149 and U+00DF upper-case to two characters, U+0390 to three,
        // U+0130 lower-cases to two).
        static std::string SqliteCaseMapping(bool in_upper, const std::string& in_text)
        {
            struct Mapping
            {
                const char* m_from;
                const char* m_to;
            };
            static const Mapping upper[] = { { "é", "É" },  { "ç", "Ç" },  { "à", "À" }, { "ü", "Ü" },
                                             { "ï", "Ï" },  { "ŉ", "ʼN" }, { "ß", "SS" },
                                             { "ΐ", "\u0399\u0308\u0301" } };
            static const Mapping lower[] = { { "É", "é" }, { "Ü", "ü" }, { "İ", "i̇" } };
            const Mapping* const first = in_upper ? std::begin(upper) : std::begin(lower);
            const Mapping* const last = in_upper ? std::end(upper) : std::end(lower);
            std::string mapped = in_text;
            for (const Mapping* mapping = first; mapping != last; ++mapping)
            {
                mapped = "replace(" + mapped + ", '" + mapping->m_from + "', '" + mapping->m_to + "')";
            }
            return std::string(in_upper ? "upper(" : "lower(") + mapped + ")";
        }

        // SQLite's REPEAT: as many "00" as the count, each replaced by the
        // text; NULL for a NULL count, of which zeroblob makes an empty blob.
        static std::string SqliteRepeat(const std::string& in_text, const std::string& in_count)
        {
            const std::string repeated = "replace(hex(zeroblob(" + in_count + ")), '00', " + in_text + ")";
            if (std::string::npos == in_count.find_first_not_of("0123456789"))
            {
                return repeated;
            }
            return "CASE WHEN (" + in_count + ") IS NULL THEN NULL ELSE " + repeated + " END";
        }

        // A REPEAT count: a few, more than take a text beyond 4096
        // characters, or one the row gives, which sets the values of a
        // statement apart in length only, past their first bytes.
        Sql RepeatCount(const Scope& in_scope)
        {
            const std::uint32_t roll = m_random.Below(100);
            if (roll < 60)
            {
                return Same(std::to_string(m_random.Between(0, 3)));
            }
            if (roll < 80)
            {
                return Same(std::to_string(m_random.Between(LONG_REPEAT_LEAST, LONG_REPEAT_MOST)));
            }
            const std::string number = ColumnOf(in_scope, Kind::INTEGER).m_reference;
            const std::string factor = std::to_string(Pick(ROW_REPEAT_FACTORS));
            return Sql{ "MOD(" + number + ", 10) * " + factor, "(" + number + " % 10) * " + factor };
        }

        // UCASE, LCASE, REPEAT, REPLACE and CONCAT of a text, whose value may
        // hold more characters, or more bytes, than the text it reads, and
        // than 4096: over a column alone (UTF-8) or beside a literal of
        // characters that case mapping grows (UTF-16).
        Sql GrowingCall(const Scope& in_scope)
        {
            static const char* const literals[] = { "'ŉ'", "'ß'", "'ΐ'", "'İ'", "'😀é'" };
            const std::string column = ColumnOf(in_scope, Kind::TEXT).m_reference;
            const std::uint32_t roll = m_random.Below(100);
            const Sql text = (roll < 50)   ? Same(column)
                             : (roll < 80) ? Same("(" + column + " || " + Pick(literals) + ")")
                                           : Same("(" + std::string(Pick(literals)) + " || " + column + ")");
            switch (m_random.Below(5))
            {
                case 0:
                    return Sql{ "UCASE(" + text.m_engine + ")", SqliteCaseMapping(true, text.m_sqlite) };
                case 1:
                    return Sql{ "LCASE(" + text.m_engine + ")", SqliteCaseMapping(false, text.m_sqlite) };
                case 2:
                {
                    const Sql count = RepeatCount(in_scope);
                    return Sql{ "REPEAT(" + text.m_engine + ", " + count.m_engine + ")",
                                SqliteRepeat(text.m_sqlite, count.m_sqlite) };
                }
                case 3:
                {
                    // Each occurrence of the column's text doubles.
                    const Sql count = RepeatCount(in_scope);
                    return Sql{ "REPLACE(REPEAT(" + column + ", " + count.m_engine + "), " + column + ", " + column +
                                    " || " + column + ")",
                                "replace(" + SqliteRepeat(column, count.m_sqlite) + ", " + column + ", " + column +
                                    " || " + column + ")" };
                }
                default:
                    return Sql{ "CONCAT(" + text.m_engine + ", " + text.m_engine + ")",
                                text.m_sqlite + " || " + text.m_sqlite };
            }
        }

        // Predicates -----------------------------------------------------

        bool CanNest() const
        {
            return m_subQueryDepth < m_subQueryLimit;
        }

        Sql Predicate(const Scope& in_scope, int in_depth)
        {
            const std::uint32_t roll = m_random.Below(100);
            if ((in_depth < 2) && (roll < 30))
            {
                return "(" + Predicate(in_scope, in_depth + 1) + (m_random.Percent(50) ? " AND " : " OR ") +
                       Predicate(in_scope, in_depth + 1) + ")";
            }
            if ((in_depth < 2) && (roll < 36))
            {
                return "NOT (" + Predicate(in_scope, in_depth + 1) + ")";
            }
            return Leaf(in_scope, in_depth);
        }

        Sql Leaf(const Scope& in_scope, int in_depth)
        {
            if (m_multibyte && m_random.Percent(12))
            {
                return StringComparison(in_scope);
            }
            if (m_multibyte && m_random.Percent(8))
            {
                return WideComparison(in_scope);
            }
            const std::uint32_t roll = m_random.Below(100);
            if (roll < 30)
            {
                const Kind kind = AnyKind();
                const Sql right = (m_random.Percent(15) && CanNest()) ? ScalarSubQuery(in_scope, kind)
                                                                      : Operand(in_scope, kind, true);
                return Operand(in_scope, kind, false) + " " + Pick(COMPARISONS) + " " + right;
            }
            if (roll < 40)
            {
                return Same(AnyColumn(in_scope).m_reference + (m_random.Percent(50) ? " IS NULL" : " IS NOT NULL"));
            }
            if (roll < 50)
            {
                const Kind kind = AnyKind();
                Sql low = Literal(kind);
                Sql high = Literal(kind);
                return Same(ColumnOf(in_scope, kind).m_reference) + (m_random.Percent(20) ? " NOT BETWEEN " : " BETWEEN ") +
                       low + " AND " + high;
            }
            if (roll < 60)
            {
                const Kind kind = AnyKind();
                Sql list = Literal(kind);
                for (int i = m_random.Between(1, 3); i > 0; --i)
                {
                    list = list + ", " + Literal(kind);
                }
                return Same(ColumnOf(in_scope, kind).m_reference) + (m_random.Percent(25) ? " NOT IN (" : " IN (") +
                       list + ")";
            }
            if ((roll < 72) && CanNest())
            {
                return InSubQuery(in_scope, in_depth);
            }
            if ((roll < 86) && CanNest())
            {
                return Exists(in_scope, in_depth);
            }
            return Like(in_scope);
        }

        Sql Like(const Scope& in_scope)
        {
            static const char* const patterns[] = { "'a%'", "'%e'", "'_pple'", "'%an%'", "'C%'", "'%_ay'", "'KIWI'",
                                                    "'%a%a%'" };
            static const char* const escaped[] = { "'x!_%' ESCAPE '!'", "'%!%%' ESCAPE '!'", "'half!%way' ESCAPE '!'",
                                                   "'%r!_r%' ESCAPE '!'" };
            // Wildcards next to multi-byte characters: "_" is one character.
            static const char* const multibytePatterns[] = { "'é%'",  "'%é'", "'_t%'", "'%ü%'",
                                                             "'ét_'", "'__'", "'日%'", "'%_é'" };
            // Escapes of several bytes too, escaping themselves: an escaped
            // escape is that character alone.
            static const char* const multibyteEscaped[] = {
                "'é!_%' ESCAPE '!'",   "'x!%_' ESCAPE '!'",   "'%éé%' ESCAPE 'é'",     "'éét%' ESCAPE 'é'",
                "'%éé' ESCAPE 'é'",    "'%é_%' ESCAPE 'é'",   "'%😀😀%' ESCAPE '😀'", "'x😀%é' ESCAPE '😀'",
                "'_😀😀' ESCAPE '😀'",
            };
            std::string pattern;
            Sql value = Same(ColumnOf(in_scope, Kind::TEXT).m_reference);
            if (m_multibyte)
            {
                pattern = m_random.Percent(50) ? Pick(multibyteEscaped) : Pick(multibytePatterns);
                // A long value is matched in UTF-8, the column against a
                // literal in the data source's wide encoding.
                if (m_random.Percent(50))
                {
                    value = Sql{ "CAST(" + value.m_engine + " AS LONG VARCHAR)", value.m_sqlite };
                }
            }
            else
            {
                pattern = m_random.Percent(30) ? Pick(escaped) : Pick(patterns);
            }
            return value + (m_random.Percent(20) ? " NOT LIKE " : " LIKE ") + pattern;
        }

        // The inner scope's condition of a sub-query: correlated with the
        // outer scope (an equality, or another comparison) or only local.
        Sql SubQueryCondition(const Scope& in_inner, const Scope& in_outer, int in_depth)
        {
            Sql condition;
            if (m_random.Percent(65))
            {
                const Kind kind = m_random.Percent(70) ? Kind::INTEGER : AnyKind();
                const char* const op = m_random.Percent(60) ? "=" : Pick(COMPARISONS);
                condition = Same(ColumnOf(in_inner, kind).m_reference + " " + op + " " +
                                 ColumnOf(in_outer, kind).m_reference);
                if (m_random.Percent(40))
                {
                    condition = condition + " AND " + Leaf(in_inner, in_depth + 1);
                }
                return condition;
            }
            return Leaf(in_inner, 2);
        }

        Sql InSubQuery(const Scope& in_scope, int in_depth)
        {
            const NestingLevel level(m_subQueryDepth);
            const Kind kind = m_random.Percent(60) ? Kind::INTEGER : AnyKind();
            const std::string alias = NewAlias("s");
            Scope inner;
            AddTableScope(alias, inner);
            // = ANY is IN, which SQLite writes; the draw is IN's as it was.
            const std::string left = ColumnOf(in_scope, kind).m_reference;
            const std::uint32_t form = m_random.Below(100);
            Sql sql = Sql{ left + ((form < 30) ? " NOT IN " : ((form < 50) ? " = ANY " : " IN ")),
                           left + ((form < 30) ? " NOT IN " : " IN ") } +
                      Same("(SELECT " + ColumnOf(inner, kind).m_reference + " FROM " + SmallTable() + " " + alias);
            if (m_random.Percent(80))
            {
                sql = sql + " WHERE " + SubQueryCondition(inner, in_scope, in_depth);
            }
            return sql + ")";
        }

        Sql Exists(const Scope& in_scope, int in_depth)
        {
            const NestingLevel level(m_subQueryDepth);
            const std::string alias = NewAlias("s");
            Scope inner;
            AddTableScope(alias, inner);
            return Same(std::string(m_random.Percent(35) ? "NOT EXISTS" : "EXISTS") + " (SELECT 1 FROM " +
                        SmallTable() + " " + alias + " WHERE ") +
                   SubQueryCondition(inner, in_scope, in_depth) + ")";
        }

        // FROM -----------------------------------------------------------

        // A table, or now and then a derived table over one, of the
        // generator's columns under a new alias.
        Sql Source(Scope& io_scope)
        {
            const std::string alias = NewAlias("t");
            Sql source;
            if (m_random.Percent(15))
            {
                const std::string inner = NewAlias("q");
                Scope innerScope;
                AddTableScope(inner, innerScope);
                Sql list;
                for (const auto& column : TABLE_COLUMNS)
                {
                    list = list + std::string(list.m_engine.empty() ? "" : ", ") + inner + "." + column.m_name + " AS " +
                           column.m_name;
                }
                source = "(SELECT " + list + " FROM " + SmallTable() + " " + inner + " WHERE " +
                         Predicate(innerScope, 1) + ") " + alias;
            }
            else
            {
                source = Same(std::string(SmallTable()) + " " + alias);
            }
            AddTableScope(alias, io_scope);
            return source;
        }

        // The ON condition between the newest table (the last six columns)
        // and one before it: an equality, another comparison, or both.
        Sql JoinCondition(const Scope& in_scope, bool in_equalityOnly)
        {
            const size_t earlier = m_random.Below(static_cast<std::uint32_t>(in_scope.size() / 6 - 1));
            const Scope left(in_scope.begin() + static_cast<std::ptrdiff_t>(earlier * 6),
                             in_scope.begin() + static_cast<std::ptrdiff_t>(earlier * 6 + 6));
            const Scope right(in_scope.end() - 6, in_scope.end());
            const Kind key = m_random.Percent(75) ? Kind::INTEGER : AnyKind();
            const Sql equality = Same(ColumnOf(left, key).m_reference + " = " + ColumnOf(right, key).m_reference);
            const std::uint32_t shape = in_equalityOnly ? 0 : m_random.Below(3);
            const Kind kind = AnyKind();
            const Sql other = Same(ColumnOf(left, kind).m_reference + " " + Pick(COMPARISONS) + " " +
                                   ColumnOf(right, kind).m_reference);
            if (0 == shape)
            {
                return equality;
            }
            return (1 == shape) ? other : (equality + " AND " + other);
        }

        Sql From(Scope& io_scope, bool in_largeAllowed)
        {
            const std::uint32_t large = in_largeAllowed ? m_random.Below(100) : 100;
            if (large < 25)
            {
                const std::string alias = NewAlias("t");
                AddTableScope(alias, io_scope);
                Sql from = Same(std::string(" FROM ") + Pick(LARGE_TABLES) + " " + alias);
                // Over thousands of rows a sub-query nests no deeper.
                m_subQueryLimit = 1;
                if (large < 12)
                {
                    // A large table joined on an equality only, with a small
                    // one or with the other large one on the unique ids:
                    // joins that spill under a tight memory limit and still
                    // give a few thousand rows at most.
                    const bool bothLarge = (large < 4);
                    const std::string other = NewAlias("t");
                    AddTableScope(other, io_scope);
                    const char* const key = bothLarge ? ".id" : (m_random.Percent(50) ? ".k" : ".id");
                    from = from + Pick(JOINS) + (bothLarge ? std::string("lb") : std::string(Pick(SMALL_TABLES))) + " " +
                           other + " ON " + alias + key + " = " + other + key;
                }
                return from;
            }
            const std::uint32_t roll = m_random.Below(100);
            const int tables = (roll < 40) ? 1 : ((roll < 85) ? 2 : 3);
            Sql from = " FROM " + Source(io_scope);
            for (int i = 1; i < tables; ++i)
            {
                // A cross join only of two tables: three would multiply past
                // what a statement of the check should fetch.
                if ((2 == tables) && m_random.Percent(12))
                {
                    from = from + " CROSS JOIN " + Source(io_scope);
                    continue;
                }
                from = from + Pick(JOINS) + Source(io_scope);
                from = from + " ON " + JoinCondition(io_scope, 2 == i);
            }
            return from;
        }

        // Statement forms --------------------------------------------------

        struct Output
        {
            Sql m_value;
            Kind m_kind;
        };

        static Sql SelectList(const std::vector<Output>& in_outputs)
        {
            Sql list;
            for (size_t i = 0; i < in_outputs.size(); ++i)
            {
                list = list + std::string((0 == i) ? "" : ", ") + in_outputs[i].m_value + " AS c" + std::to_string(i + 1);
            }
            return list;
        }

        static GeneratedStatement Finished(const Sql& in_sql, const RowOrder& in_order)
        {
            return Generated(in_sql, in_order);
        }

        GeneratedStatement Plain()
        {
            Scope scope;
            const Sql from = From(scope, !m_multibyte);
            const Sql where = m_random.Percent(70) ? (" WHERE " + Predicate(scope, 0)) : Sql();
            std::vector<Output> outputs;
            for (int i = m_random.Between(1, 4); i > 0; --i)
            {
                const Kind kind = AnyKind();
                outputs.push_back({ SelectValue(scope, kind), kind });
            }
            const Sql distinct = m_random.Percent(15) ? Same("DISTINCT ") : Sql();
            RowOrder order;
            const GeneratedOrdering ordering = DrawOrdering(m_random, outputs.size(), true, m_nullCollation, order);
            return Finished("SELECT " + distinct + ordering.m_top + SelectList(outputs) + from + where +
                                ordering.m_orderBy + ordering.m_limit,
                            order);
        }

        // out_doubleSum, where asked for, takes the column a SUM of decimals
        // or doubles adds up, which SQLite adds in doubles.
        Sql Aggregate(const Scope& in_scope, Kind& out_kind, std::string* out_doubleSum = nullptr)
        {
            const std::uint32_t roll = m_random.Below(100);
            if (roll < 20)
            {
                out_kind = Kind::INTEGER;
                return Same("COUNT(*)");
            }
            if (roll < 40)
            {
                out_kind = Kind::INTEGER;
                return Same(std::string(m_random.Percent(50) ? "COUNT(DISTINCT " : "COUNT(") +
                            AnyColumn(in_scope).m_reference + ")");
            }
            if (roll < 60)
            {
                static const Kind numbers[] = { Kind::INTEGER, Kind::DECIMAL, Kind::DOUBLE };
                out_kind = Pick(numbers);
                const std::string column = ColumnOf(in_scope, out_kind).m_reference;
                if (out_doubleSum && (Kind::INTEGER != out_kind))
                {
                    *out_doubleSum = column;
                }
                return Same("SUM(" + column + ")");
            }
            out_kind = AnyKind();
            const Sql operand = (m_multibyte && (Kind::TEXT == out_kind) && m_random.Percent(50))
                                    ? WideText(in_scope)
                                    : Same(ColumnOf(in_scope, out_kind).m_reference);
            return (m_random.Percent(50) ? Same("MIN(") : Same("MAX(")) + operand + ")";
        }

        GeneratedStatement Grouped()
        {
            Scope scope;
            const Sql from = From(scope, !m_multibyte);
            const Sql where = m_random.Percent(50) ? (" WHERE " + Predicate(scope, 0)) : Sql();
            std::vector<Output> outputs;
            Sql groupBy = Same(" GROUP BY ");
            const int keys = m_random.Between(1, 2);
            const ScopeColumn* firstKey = nullptr;
            for (int i = 0; i < keys; ++i)
            {
                if ((0 == i) && m_growingTexts && m_random.Percent(25))
                {
                    // Grouped by its value, kept by the hash store.
                    const Sql call = GrowingCall(scope);
                    groupBy = groupBy + call;
                    outputs.push_back({ call, Kind::TEXT });
                    continue;
                }
                if ((0 == i) && m_multibyte && m_random.Percent(20))
                {
                    // Grouped by wide text, whose key the hash store keeps
                    // in its code-point order and gives back.
                    const Sql wide = WideText(scope);
                    groupBy = groupBy + wide;
                    outputs.push_back({ wide, Kind::TEXT });
                    continue;
                }
                const ScopeColumn* key = &AnyColumn(scope);
                while (key == firstKey)
                {
                    key = &AnyColumn(scope);
                }
                firstKey = key;
                groupBy = groupBy + std::string((0 == i) ? "" : ", ") + key->m_reference;
                outputs.push_back({ Same(key->m_reference), key->m_kind });
            }
            std::vector<DoubleSum> sums;
            for (int i = m_random.Between(1, 3); i > 0; --i)
            {
                Kind kind = Kind::INTEGER;
                std::string summand;
                const Sql aggregate = Aggregate(scope, kind, &summand);
                if (!summand.empty())
                {
                    sums.push_back({ outputs.size(), summand });
                }
                outputs.push_back({ aggregate, kind });
            }
            Sql having;
            if (m_random.Percent(35))
            {
                Kind kind = Kind::INTEGER;
                const Sql aggregate = Aggregate(scope, kind);
                having = " HAVING " + aggregate + " " + Pick(COMPARISONS) + " " +
                         (Kind::INTEGER == kind ? Same(std::to_string(m_random.Between(0, 6))) : Literal(kind));
            }
            RowOrder order;
            const GeneratedOrdering ordering = DrawOrdering(m_random, outputs.size(), true, m_nullCollation, order);
            return Finished("SELECT " + ordering.m_top + SelectList(outputs) + DoubleSumBounds(sums, order) + from +
                                where + groupBy + having + ordering.m_orderBy + ordering.m_limit,
                            order);
        }

        // One branch of a UNION: columns of the given kinds from its own
        // FROM.
        Sql Branch(const std::vector<Kind>& in_kinds)
        {
            Scope scope;
            const Sql from = From(scope, false);
            const Sql where = m_random.Percent(60) ? (" WHERE " + Predicate(scope, 1)) : Sql();
            std::vector<Output> outputs;
            for (const Kind kind : in_kinds)
            {
                // Over multi-byte texts a text may be a string function's,
                // kept by the UNION's store.
                outputs.push_back({ (m_growingTexts && (Kind::TEXT == kind) && m_random.Percent(30))
                                        ? GrowingCall(scope)
                                        : Same(ColumnOf(scope, kind).m_reference),
                                    kind });
            }
            return "SELECT " + SelectList(outputs) + from + where;
        }

        GeneratedStatement Union()
        {
            std::vector<Kind> kinds;
            for (int i = m_random.Between(1, 3); i > 0; --i)
            {
                kinds.push_back(AnyKind());
            }
            const Sql first = Branch(kinds);
            const Sql second = Branch(kinds);
            RowOrder order;
            const GeneratedOrdering ordering = DrawOrdering(m_random, kinds.size(), false, m_nullCollation, order);
            return Finished(first + (m_random.Percent(50) ? " UNION ALL " : " UNION ") + second + ordering.m_orderBy +
                                ordering.m_limit,
                            order);
        }

        SeededRandom m_random;
        const int m_nullCollation;
        // Multi-byte words over the multi-byte tables, never a large table.
        const bool m_multibyte;
        int m_aliases;
        // Sub-queries nest at most this deep: each level multiplies the
        // rows a correlated one is run for, and the engine runs each anew.
        int m_subQueryDepth;
        int m_subQueryLimit;
        // The statement may hold string functions whose value outgrows
        // their text (GrowingCall).
        bool m_growingTexts;
    };

    QueryGenerator::QueryGenerator(int in_nullCollation, GeneratorTexts in_texts) :
        m_nullCollation(in_nullCollation), m_texts(in_texts)
    {
    }

    QueryGenerator::~QueryGenerator()
    {
    }

    GeneratedStatement QueryGenerator::Generate(std::uint64_t in_seed)
    {
        Builder builder(in_seed, m_nullCollation, m_texts);
        return builder.Statement();
    }
}
