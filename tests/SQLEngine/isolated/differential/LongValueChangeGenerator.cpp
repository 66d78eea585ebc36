/*
 * Turns a seed into one data change for the table dl: a fill, an UPDATE, DELETE or INSERT ...
 * SELECT, and queries for the resulting rows and for the refusal. Generate hands the seed to a
 * Builder, whose single random stream decides the fill first and the statement after it. The
 * statement is put together from value and condition fragments that take a column prefix, empty
 * for the target's own row and "s." for the row a query reads. Each Sql fragment carries the
 * engine's text and SQLite's side by side until Change splits them into the fields of the case.
 */
#include "LongValueChangeGenerator.h"

#include "DialectSql.h"
#include "GeneratorDraws.h"
#include "SeededRandom.h"

namespace Differential
{
    namespace
    {
        const char* const TABLE = "dl";
        // The order must be that of the CREATE TABLE statements: Fill gives its values by
        // position, without a column list.
        const char* const COLUMN_LIST = "id, a, t, u, v";
        const char* const LONG_COLUMNS[] = { "t", "u" };
        const int VARCHAR_LENGTH = 300;

        // Words of five characters, so that the counts below give lengths
        // either side of 256 and of 16,384; those beyond ASCII of 9 to 12
        // bytes, whose repeats pass byte 256 inside a character.
        const char* const WORDS[] = { "apple", "Bravo", "cider", "Delta", "eagle",
                                      "x\u4e2d\u6587\u00d7y", "q\U0001F600r\u00d7S", "\u4e2d\u6587\u5b57\u00d7Q" };
        const int COUNTS[] = { 1, 2, 51, 52, 3276, 3277 };
        // Those whose repeats fit the VARCHAR.
        const int SHORT_COUNTS[] = { 1, 2, 51, 52 };

        // The first in_count characters of UTF-8 text.
        std::string FirstCharacters(const std::string& in_text, int in_count)
        {
            size_t end = 0;
            for (int seen = 0; end < in_text.size(); ++end)
            {
                // A byte of the form 10xxxxxx continues a character, the others start one. The cut
                // comes at the start of the character after the last one wanted, so none is split:
                // two characters of the sixth word are its bytes 0 to 3, as the loop breaks at
                // byte 4. Text with no more than in_count characters comes back whole.
                if (0x80 != (static_cast<unsigned char>(in_text[end]) & 0xC0))
                {
                    if (seen == in_count)
                    {
                        break;
                    }
                    ++seen;
                }
            }
            return in_text.substr(0, end);
        }

        std::string Quoted(const char* in_text)
        {
            // Quotation marks inside the text are not doubled, so it must have none, which holds
            // for the words above.
            return std::string("'") + in_text + "'";
        }

    }

    class LongValueChangeGenerator::Builder
    {
    public:
        explicit Builder(std::uint64_t in_seed) : m_random(in_seed)
        {
        }

        GeneratedDataChange Change()
        {
            GeneratedDataChange change;
            change.m_table = TABLE;
            const Sql fill = Fill();
            change.m_engineFill = fill.m_engine;
            change.m_sqliteFill = fill.m_sqlite;
            const std::uint32_t form = m_random.Below(100);
            const Sql statement = (form < 50) ? Update() : ((form < 65) ? Delete() : Insert());
            change.m_engineSql = statement.m_engine;
            change.m_sqliteSql = statement.m_sqlite;
            change.m_readBackSql = std::string("SELECT ") + COLUMN_LIST + " FROM " + TABLE;
            // SQLite's v is TEXT and takes any length, so a query has to look for the limit: one v
            // of 301 characters gives '22001,', none past 300 gives ''. The limit is the constant
            // that the engine's CREATE TABLE uses, which keeps the two in step.
            change.m_refusalSql = std::string("SELECT CASE WHEN EXISTS (SELECT 1 FROM ") + TABLE +
                                  " WHERE length(v) > " + std::to_string(VARCHAR_LENGTH) +
                                  ") THEN '22001,' ELSE '' END";
            return change;
        }

    private:
        Sql LongLiteral()
        {
            return Repeated(Same(Quoted(Pick(m_random, WORDS))), std::to_string(Pick(m_random, COUNTS)));
        }

        Sql ShortLiteral()
        {
            // At most 52 * 5 = 260 characters, so a fill or a SET with this value stays within the
            // VARCHAR.
            return Repeated(Same(Quoted(Pick(m_random, WORDS))), std::to_string(Pick(m_random, SHORT_COUNTS)));
        }

        Sql Fill()
        {
            Sql rows = Same(std::string("INSERT INTO ") + TABLE + " VALUES ");
            const int count = m_random.Between(2, 5);
            for (int i = 1; i <= count; ++i)
            {
                const Sql t = m_random.Percent(15) ? Same("NULL") : LongLiteral();
                const Sql u = m_random.Percent(25) ? Same("NULL") : LongLiteral();
                const Sql v = m_random.Percent(25) ? Same("NULL") : ShortLiteral();
                // Ids count from 1 to at most 5; Query relies on that when it adds 10 or 20 to
                // them.
                rows = rows + ((1 == i) ? "(" : ", (") + std::to_string(i) + ", " +
                       std::to_string(m_random.Between(0, 3)) + ", " + t + ", " + u + ", " + v + ")";
            }
            return rows;
        }

        // A value for a long column, reading the row in_prefix names ("" for
        // the target's own row) or not.
        Sql LongValue(const std::string& in_prefix)
        {
            const std::string column = in_prefix + Pick(m_random, LONG_COLUMNS);
            switch (m_random.Below(7))
            {
                case 0:
                    return Same(column);
                case 1:
                    return Same(column + " || " + Quoted(Pick(m_random, WORDS)));
                case 2:
                    return CaseMapping(column);
                case 3:
                    return Repeated(Same(column), std::to_string(m_random.Between(2, 3)));
                case 4:
                    return Same(in_prefix + "t || " + in_prefix + "u");
                case 5:
                    return Same("NULL");
                default:
                    return LongLiteral();
            }
        }

        Sql CaseMapping(const std::string& in_value)
        {
            return m_random.Percent(50) ? Sql{ "UCASE(" + in_value + ")", "upper(" + in_value + ")" }
                                        : Sql{ "LCASE(" + in_value + ")", "lower(" + in_value + ")" };
        }

        // A value for the VARCHAR, reading the row in_prefix names: its own
        // value, a case mapping of it or of a long value (which may not fit
        // it), a literal that fits or NULL.
        Sql VarcharValue(const std::string& in_prefix)
        {
            switch (m_random.Below(5))
            {
                case 0:
                    return Same(in_prefix + "v");
                case 1:
                    return CaseMapping(in_prefix + "v");
                case 2:
                    // The one form here that can pass 300 characters: a long value of 260 still
                    // fits, one of 16,380 does not.
                    return CaseMapping(in_prefix + Pick(m_random, LONG_COLUMNS));
                case 3:
                    return ShortLiteral();
                default:
                    return Same("NULL");
            }
        }

        // A condition over the row in_prefix names, long values among it.
        Sql Condition(const std::string& in_prefix)
        {
            const std::string column = in_prefix + Pick(m_random, LONG_COLUMNS);
            switch (m_random.Below(6))
            {
                case 0:
                    return Same(in_prefix + "a = " + std::to_string(m_random.Between(0, 3)));
                case 1:
                    // Five characters a word put the bound exactly on a length the fill can make.
                    // The test is strict, so 5 * 51 = 255 leaves out the texts of 51 words and
                    // takes those of 52.
                    return Same("LENGTH(" + column + ") > " + std::to_string(5 * Pick(m_random, COUNTS)));
                case 2:
                    return Same(in_prefix + "t = " + in_prefix + "u");
                case 3:
                    return Same(column + " IS NULL");
                case 4:
                    // Cut by characters, as a cut inside one would leave invalid UTF-8 in the
                    // pattern. No word has a % or _ that would need an escape: "apple" gives
                    // 'ap%'.
                    return Same(column + " LIKE '" + FirstCharacters(Pick(m_random, WORDS), 2) + "%'");
                default:
                    return Same(column + " = ") + LongLiteral();
            }
        }

        Sql Where(const std::string& in_prefix)
        {
            return m_random.Percent(30) ? Same("") : (Same(" WHERE ") + Condition(in_prefix));
        }

        Sql Update()
        {
            Sql statement = Same(std::string("UPDATE ") + TABLE + " SET ");
            const bool both = m_random.Percent(40);
            const std::string first = Pick(m_random, LONG_COLUMNS);
            statement = statement + first + " = " + LongValue("");
            if (both)
            {
                // The second assignment takes the column not drawn first, so that none is set
                // twice. SET values read the row as it was before the UPDATE, so t = u, u = t
                // swaps the two.
                statement = statement + ", " + (("t" == first) ? "u" : "t") + " = " + LongValue("");
            }
            if (m_random.Percent(30))
            {
                statement = statement + ", a = a + 1";
            }
            if (m_random.Percent(40))
            {
                statement = statement + ", v = " + VarcharValue("");
            }
            return statement + Where("");
        }

        Sql Delete()
        {
            // The condition is not optional as it is in Where: without one the DELETE would empty
            // the table.
            return Same(std::string("DELETE FROM ") + TABLE + " WHERE ") + Condition("");
        }

        // One query of the INSERT over the table itself, which SQLite reads
        // from its copy; ids past the filled ones.
        Sql Query(int in_offset)
        {
            const Sql select = Same("SELECT s.id + " + std::to_string(in_offset) + ", s.a, ") + LongValue("s.") +
                               ", " + LongValue("s.") + ", " + VarcharValue("s.");
            const Sql from = Sql{ std::string(" FROM ") + TABLE + " s", std::string(" FROM ") + TABLE + "_before s" };
            return select + from + Where("s.");
        }

        Sql Insert()
        {
            Sql statement = Same(std::string("INSERT INTO ") + TABLE + " (" + COLUMN_LIST + ") ") + Query(10);
            if (m_random.Percent(35))
            {
                // Ids 1 to 5 become 11 to 15 in the first query and 21 to 25 in the second, so no
                // two rows are equal, UNION drops none and both forms add the same rows.
                statement = statement + (m_random.Percent(50) ? " UNION " : " UNION ALL ") + Query(20);
            }
            return statement;
        }

        SeededRandom m_random;
    };

    std::vector<std::string> LongValueChangeGenerator::EngineTableStatements()
    {
        return { std::string("CREATE TABLE ") + TABLE + " (id INTEGER, a INTEGER, t LONG VARCHAR, u LONG VARCHAR, v VARCHAR(" +
                 std::to_string(VARCHAR_LENGTH) + "))" };
    }

    std::vector<std::string> LongValueChangeGenerator::SqliteTableStatements()
    {
        return { std::string("CREATE TABLE ") + TABLE + " (id INTEGER, a INTEGER, t TEXT, u TEXT, v TEXT)" };
    }

    GeneratedDataChange LongValueChangeGenerator::Generate(std::uint64_t in_seed) const
    {
        // A fresh Builder for each call carries nothing over from one seed to the next, and lets
        // the method be const.
        Builder builder(in_seed);
        return builder.Change();
    }
}
