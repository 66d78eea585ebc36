#include "StoreAssignmentGenerator.h"

#include "DialectSql.h"
#include "GeneratorDraws.h"
#include "SeededRandom.h"

namespace Differential
{
    namespace
    {
        const char* const TABLE = "dz";
        const char* const COLUMN_LIST = "id, n, si, p, q, v, w";

        // The bounds the engine's columns keep: v and w count characters.
        const int V_LENGTH = 5;
        const int W_LENGTH = 3;
        const char* const P_LIMIT = "100";
        const char* const Q_LIMIT = "1000";

        // The casts a case may hold every value of p or q to: narrower than
        // the column, so that a cast refuses what the column would take;
        // p's also of one decimal fewer, which it cuts toward zero, as
        // SQLite's form does by hand. Drawn from a stream of their own, so
        // that a case without them is the one the seed gave before.
        const char* const P_CASTS[] = { "DECIMAL(2,1)", "NUMERIC(2,1)" };
        const char* const Q_CASTS[] = { "DECIMAL(2,0)", "NUMERIC(2,0)" };
        const char* const P_CAST_LIMIT = "10";
        const char* const Q_CAST_LIMIT = "100";
        const std::uint64_t CAST_SALT = 0xCA57B0DEDULL;

        // Texts that fit v, that exceed it by other characters, and that
        // exceed it by spaces only; the same for w. Several take two or
        // three bytes a character.
        const char* const V_FITTING[] = { "apple", "fig", "ab ", "\xC3\xA9t\xC3\xA9",
                                          "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
                                          "\xE2\x82\xACuro\xE2\x82\xAC", "x" };
        const char* const V_BEYOND[] = { "banana", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "abc  x" };
        const char* const V_SPACED[] = { "apple   ", "fig      ", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9 ",
                                         "\xC3\xA9t\xC3\xA9    " };
        const char* const W_FITTING[] = { "ab", "\xC3\xA9\xE2\x82\xAC", "xyz", "\xC3\xA9\xC3\xA9\xC3\xA9" };
        const char* const W_BEYOND[] = { "abcd", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9" };
        const char* const W_SPACED[] = { "ab   ", "\xC3\xA9\xC3\xA9\xC3\xA9  " };

        const char* const SI_BOUNDS[] = { "32767", "-32768", "40000", "-33000" };
        const char* const P_BOUNDS[] = { "99.75", "-99.75", "100.25", "-100.5" };
        const char* const Q_BOUNDS[] = { "999", "-999", "1000", "-1200" };
        const int MULTIPLIERS[] = { 1, 2, 5, 10, 100, 150 };

        std::string Quoted(const char* in_text)
        {
            return std::string("'") + in_text + "'";
        }

        // SQLite's store of a text column: a value whose characters past the
        // length are all spaces is cut to it.
        std::string CutSpacesStep(const char* in_column, int in_length)
        {
            const std::string length = std::to_string(in_length);
            return std::string("UPDATE ") + TABLE + " SET " + in_column + " = substr(" + in_column + ", 1, " + length +
                   ") WHERE length(" + in_column + ") > " + length + " AND rtrim(substr(" + in_column + ", " +
                   std::to_string(in_length + 1) + "), ' ') = ''";
        }

        // The SQLSTATE, followed by ",", when a row of SQLite's table holds
        // what the condition finds.
        std::string StateWhen(const char* in_state, const std::string& in_condition)
        {
            return std::string("(CASE WHEN EXISTS (SELECT 1 FROM ") + TABLE + " WHERE " + in_condition + ") THEN '" +
                   in_state + ",' ELSE '' END)";
        }
    }

    class StoreAssignmentGenerator::Builder
    {
    public:
        explicit Builder(std::uint64_t in_seed) : m_random(in_seed), m_pCast(nullptr), m_qCast(nullptr)
        {
            SeededRandom casts(in_seed ^ CAST_SALT);
            m_pCast = casts.Percent(30) ? Differential::Pick(casts, P_CASTS) : nullptr;
            m_qCast = casts.Percent(30) ? Differential::Pick(casts, Q_CASTS) : nullptr;
        }

        GeneratedDataChange Change()
        {
            GeneratedDataChange change;
            change.m_table = TABLE;
            const Sql fill = Same(std::string("INSERT INTO ") + TABLE + " VALUES " + FillRows());
            change.m_engineFill = fill.m_engine;
            change.m_sqliteFill = fill.m_sqlite;
            const std::uint32_t form = m_random.Below(100);
            const Sql statement = (form < 35) ? InsertValues() : ((form < 60) ? InsertQuery() : Update());
            change.m_engineSql = statement.m_engine;
            change.m_sqliteSql = statement.m_sqlite;
            change.m_sqliteStoreSteps = { CutSpacesStep("v", V_LENGTH), CutSpacesStep("w", W_LENGTH) };
            change.m_refusalSql =
                "SELECT " + StateWhen("23000", "n IS NULL") + " || " +
                StateWhen("22001", "length(v) > " + std::to_string(V_LENGTH) +
                                       " OR length(w) > " + std::to_string(W_LENGTH)) +
                " || " +
                StateWhen("22003", std::string("si NOT BETWEEN -32768 AND 32767 OR abs(p) >= ") +
                                       ((nullptr != m_pCast) ? P_CAST_LIMIT : P_LIMIT) + " OR abs(q) >= " +
                                       ((nullptr != m_qCast) ? Q_CAST_LIMIT : Q_LIMIT));
            change.m_readBackSql = std::string("SELECT ") + COLUMN_LIST + " FROM " + TABLE;
            return change;
        }

    private:
        template <typename T, size_t N>
        const T& Pick(const T (&in_choices)[N])
        {
            return Differential::Pick(m_random, in_choices);
        }

        // Three to six rows within every bound.
        std::string FillRows()
        {
            std::string rows;
            for (int id = 1, count = m_random.Between(3, 6); id <= count; ++id)
            {
                rows += std::string((1 == id) ? "(" : ", (") + std::to_string(id) + ", " +
                        std::to_string(m_random.Between(-3, 9)) + ", " + std::to_string(m_random.Between(-300, 300)) +
                        ", " + Quarters(m_random, -9, 9) + ", " + std::to_string(m_random.Between(-50, 50)) + ", " +
                        Quoted(Pick(V_FITTING)) + ", " + Quoted(Pick(W_FITTING)) + ")";
            }
            return rows;
        }

        // A literal of the column: mostly within its bounds, now and then
        // at or past them.
        std::string Literal(size_t in_column)
        {
            const bool atBound = m_random.Percent(25);
            switch (in_column)
            {
                case 0:
                    return std::to_string(m_random.Between(10, 99));
                case 1:
                    return m_random.Percent(10) ? std::string("NULL") : std::to_string(m_random.Between(-3, 9));
                case 2:
                    return atBound ? Pick(SI_BOUNDS) : std::to_string(m_random.Between(-300, 300));
                case 3:
                    return atBound ? Pick(P_BOUNDS) : Quarters(m_random, -9, 9);
                case 4:
                    return atBound ? Pick(Q_BOUNDS) : std::to_string(m_random.Between(-50, 50));
                case 5:
                    return Quoted(atBound ? (m_random.Percent(50) ? Pick(V_BEYOND) : Pick(V_SPACED))
                                          : Pick(V_FITTING));
                default:
                    break;
            }
            return Quoted(atBound ? (m_random.Percent(50) ? Pick(W_BEYOND) : Pick(W_SPACED)) : Pick(W_FITTING));
        }

        // A value of the column over a row of the target (its columns named
        // with in_prefix): the column moved towards or past its bounds, or
        // a literal.
        std::string Value(size_t in_column, const std::string& in_prefix)
        {
            if (m_random.Percent(25))
            {
                return Literal(in_column);
            }
            const std::string multiplier = std::to_string(Pick(MULTIPLIERS));
            switch (in_column)
            {
                case 0:
                    return in_prefix + "id + " + std::to_string(m_random.Between(10, 20));
                case 1:
                    return m_random.Percent(40) ? ("CASE WHEN " + in_prefix + "id = " +
                                                   std::to_string(m_random.Between(1, 6)) + " THEN NULL ELSE " +
                                                   in_prefix + "n END")
                                                : (in_prefix + "n + 1");
                case 2:
                    return m_random.Percent(70) ? (in_prefix + "si * " + multiplier) : (in_prefix + "si + 32600");
                case 3:
                    return m_random.Percent(60) ? (in_prefix + "p * " + multiplier)
                                                : (in_prefix + "p + " + Quarters(m_random, 80, 95));
                case 4:
                    return m_random.Percent(60) ? (in_prefix + "q * " + multiplier) : (in_prefix + "q + 960");
                case 5:
                {
                    static const char* const tails[] = { " || ' '", " || '   '", " || 'x'", " || '\xC3\xA9'" };
                    const std::string operand = in_prefix + (m_random.Percent(70) ? "v" : "w");
                    return operand + Pick(tails);
                }
                default:
                    break;
            }
            static const char* const tails[] = { " || ' '", " || '\xC3\xA9'", "" };
            return in_prefix + (m_random.Percent(60) ? "w" : "v") + Pick(tails);
        }

        // The value as the statement assigns it to its column: within the
        // case's cast, if it has one for the column.
        Sql Assigned(size_t in_column, const std::string& in_value) const
        {
            if ((3 == in_column) && (nullptr != m_pCast))
            {
                return Sql{ "CAST(" + in_value + " AS " + m_pCast + ")",
                            "(CAST((" + in_value + ") * 10 AS INTEGER) / 10.0)" };
            }
            if ((4 == in_column) && (nullptr != m_qCast))
            {
                return Sql{ "CAST(" + in_value + " AS " + m_qCast + ")", in_value };
            }
            return Same(in_value);
        }

        // Every column, or a list of some, always with n unless it is to
        // take the store's NULL.
        std::vector<size_t> Columns()
        {
            std::vector<size_t> columns;
            for (size_t column = 0; column < 7; ++column)
            {
                if ((column <= 1) || m_random.Percent(60))
                {
                    columns.push_back(column);
                }
            }
            if (m_random.Percent(5))
            {
                columns.erase(columns.begin() + 1);
            }
            return columns;
        }

        static std::string ListOf(const std::vector<size_t>& in_columns)
        {
            static const char* const names[] = { "id", "n", "si", "p", "q", "v", "w" };
            std::string list;
            for (const size_t column : in_columns)
            {
                list += (list.empty() ? "" : ", ") + std::string(names[column]);
            }
            return list;
        }

        Sql InsertValues()
        {
            const std::vector<size_t> columns = Columns();
            Sql rows;
            for (int row = m_random.Between(1, 3); row > 0; --row)
            {
                Sql cells;
                for (const size_t column : columns)
                {
                    cells = cells + (cells.m_engine.empty() ? "" : ", ") + Assigned(column, Literal(column));
                }
                rows = rows + "(" + cells + ")" + ((1 == row) ? "" : ", ");
            }
            return std::string("INSERT INTO ") + TABLE + " (" + ListOf(columns) + ") VALUES " + rows;
        }

        // A query over the target, which SQLite reads from its copy.
        Sql InsertQuery()
        {
            const std::vector<size_t> columns = Columns();
            Sql outputs;
            for (const size_t column : columns)
            {
                outputs = outputs + (outputs.m_engine.empty() ? "" : ", ") + Assigned(column, Value(column, "o."));
            }
            const Sql head = std::string("INSERT INTO ") + TABLE + " (" + ListOf(columns) + ") SELECT " + outputs +
                             " FROM ";
            const std::string tail = " o" + Where("o.");
            return Sql{ head.m_engine + TABLE + tail, head.m_sqlite + TABLE + "_before" + tail };
        }

        // One to three SET clauses over distinct columns, each from the row
        // as it was.
        Sql Update()
        {
            Sql clauses;
            static const char* const names[] = { "n", "si", "p", "q", "v", "w" };
            for (size_t column = 1; column < 7; ++column)
            {
                if (m_random.Percent(35) || (clauses.m_engine.empty() && (6 == column)))
                {
                    clauses = clauses + (clauses.m_engine.empty() ? "" : ", ") + std::string(names[column - 1]) +
                              " = " + Assigned(column, Value(column, ""));
                }
            }
            return std::string("UPDATE ") + TABLE + " SET " + clauses + Where("");
        }

        // No condition, or one over the key, a number or the indexed text.
        std::string Where(const std::string& in_prefix)
        {
            const std::uint32_t roll = m_random.Below(100);
            if (roll < 35)
            {
                return "";
            }
            if (roll < 60)
            {
                return " WHERE " + in_prefix + "id " + (m_random.Percent(50) ? "<" : ">=") + " " +
                       std::to_string(m_random.Between(1, 6));
            }
            if (roll < 80)
            {
                return " WHERE " + in_prefix + "v " + (m_random.Percent(70) ? "=" : ">") + " " +
                       Quoted(m_random.Percent(50) ? "apple" : "fig");
            }
            return " WHERE " + in_prefix + "p > " + Quarters(m_random, -9, 9);
        }

        SeededRandom m_random;
        // The case's cast of p's and q's values, null for none.
        const char* m_pCast;
        const char* m_qCast;
    };

    std::vector<std::string> StoreAssignmentGenerator::EngineTableStatements()
    {
        return { std::string("CREATE TABLE ") + TABLE +
                     " (id INTEGER, n INTEGER NOT NULL, si SMALLINT, p DECIMAL(4,2), q NUMERIC(3,0), v VARCHAR(" +
                     std::to_string(V_LENGTH) + "), w VARCHAR(" + std::to_string(W_LENGTH) + "))",
                 std::string("CREATE INDEX dz_v ON ") + TABLE + " (v)" };
    }

    std::vector<std::string> StoreAssignmentGenerator::SqliteTableStatements()
    {
        return { std::string("CREATE TABLE ") + TABLE +
                     " (id INTEGER, n INTEGER, si INTEGER, p DECIMAL(4,2), q NUMERIC(3,0), v VARCHAR(" +
                     std::to_string(V_LENGTH) + "), w VARCHAR(" + std::to_string(W_LENGTH) + "))",
                 std::string("CREATE INDEX dz_v ON ") + TABLE + " (v)" };
    }

    GeneratedDataChange StoreAssignmentGenerator::Generate(std::uint64_t in_seed) const
    {
        Builder builder(in_seed);
        return builder.Change();
    }
}
