/*
 * Builds from a seed the rows of two small tables and one join over them, in the engine's SQL and
 * in SQLite's. Case first refills ja and jb, then picks a table for each side of the join, perhaps
 * the same one twice, and may wrap it in a derived table. Whatever a side turns out to be, it
 * offers id, k and t under the alias a or b, and the conditions and outputs read no other columns.
 * The tables of TableStatements have to exist before a case runs.
 */
#include "LongValueJoinGenerator.h"

#include <string>
#include <vector>

#include "GeneratorDraws.h"
#include "SeededRandom.h"

namespace Differential
{
    namespace
    {
        const char* const JOINS[] = { " INNER JOIN ", " LEFT OUTER JOIN ", " RIGHT OUTER JOIN ", " FULL OUTER JOIN " };
        const char* const TABLES[] = { "ja", "jb" };
        // A derived table's columns in another order than its table's.
        const char* const DERIVED_COLUMNS[] = { "k, t, id", "t, id, k", "id, k, t" };
        const int MOST_ROWS = 5;

        // The part of a value the conditions and outputs read: from byte 250,
        // so that it crosses the 256 a kept row holds.
        Sql Part(const std::string& in_column, int in_length)
        {
            // A text that ends early gives a shorter part: 254 q's and a length of 10 leave
            // characters 250 to 254, so the runs of 254 to 257 have parts of 5 to 8 characters and
            // stay apart.
            const std::string arguments = "(" + in_column + ", 250, " + std::to_string(in_length) + ")";
            return Sql{ "SUBSTRING" + arguments, "substr" + arguments };
        }

        // A long column's value: NULL, empty, short, or a run either side
        // of the 256 bytes a kept row holds, or of 20,000.
        Sql LongValue(SeededRandom& io_random)
        {
            // The runs of 256 q's and 256 r's agree in length but not in text, which tells the
            // LENGTH conditions from the comparisons of t. The two-byte character repeated 128
            // times fills 256 bytes with only 128 characters.
            const struct
            {
                const char* m_text;
                int m_count;
            } runs[] = { { "'q'", 254 }, { "'q'", 255 }, { "'q'", 256 }, { "'r'", 256 }, { "'q'", 257 },
                         { "'r'", 300 }, { "'\xC3\xA9'", 128 }, { "'q'", 20000 } };
            const std::uint32_t roll = io_random.Below(100);
            if (roll < 8)
            {
                return Same("NULL");
            }
            if (roll < 14)
            {
                return Same("''");
            }
            if (roll < 20)
            {
                return Same("'short'");
            }
            const auto& run = Pick(io_random, runs);
            return Repeated(Same(run.m_text), std::to_string(run.m_count));
        }

        std::string Key(SeededRandom& io_random)
        {
            // So few values make keys repeat and meet across the tables; under a condition on k, a
            // row with a NULL key matches nothing.
            return io_random.Percent(15) ? std::string("NULL") : std::to_string(io_random.Between(0, 3));
        }

        // The table's rows, its unselected columns around t filled too;
        // nothing for none.
        Sql Rows(SeededRandom& io_random, const std::string& in_table)
        {
            const int count = io_random.Between(0, MOST_ROWS);
            if (0 == count)
            {
                return Sql();
            }
            Sql rows = Same("INSERT INTO " + in_table + " VALUES ");
            for (int id = 1; id <= count; ++id)
            {
                const std::string number = std::to_string(id);
                // The values go by position, so they must follow the columns in TableStatements:
                // one column stands between id and t in ja, two in jb.
                const std::string before = ("ja" == in_table)
                                               ? (Quarters(io_random, -50, 50))
                                               : ("'w" + number + "', " + Quarters(io_random, -50, 50));
                rows = rows + ((1 == id) ? "(" : ", (") + number + ", " + before + ", " + LongValue(io_random) +
                       ", " + Quarters(io_random, -50, 50) + ", " + Key(io_random) + ")";
            }
            return rows;
        }
    }

    class LongValueJoinGenerator::Builder
    {
    public:
        explicit Builder(std::uint64_t in_seed) : m_random(in_seed)
        {
        }

        FilledQuery Case()
        {
            FilledQuery query;
            for (const char* table : TABLES)
            {
                // Rows of an earlier case go first, so that ids can start from 1 again without
                // duplicates; a table that draws no rows stays empty.
                query.m_fill.push_back(Same(std::string("DELETE FROM ") + table));
                const Sql rows = Rows(m_random, table);
                if (!rows.m_engine.empty())
                {
                    query.m_fill.push_back(rows);
                }
            }
            const std::string left = Pick(m_random, TABLES);
            const std::string right = Pick(m_random, TABLES);
            // The two ids show which rows were paired; as no filled id is NULL, a NULL here marks
            // the side that was extended.
            std::vector<Sql> outputs = { Same("a.id"), Same("b.id") };
            for (int i = m_random.Between(1, 3); i > 0; --i)
            {
                outputs.push_back(Output(left, right));
            }
            std::string with;
            // Side also adds to the WITH text, so this has to be complete before that text is read
            // below. The names wl and wr differ because both sides may define a WITH table.
            const std::string from = Side(left, "wl", with) + " a" + Pick(m_random, JOINS) + Side(right, "wr", with) +
                                     " b ON ";
            query.m_query = Generated(with + "SELECT " + AliasedOutputs(outputs) + " FROM " + from + Condition(),
                                      RowOrder());
            return query;
        }

    private:
        // The table, or a derived table of its rows: a projection (of some
        // of them), a WITH table named in_name whose definition joins
        // io_with, a DISTINCT, a GROUP BY or a UNION, each a relation of its
        // own kind under the join. The rows' ids differ, so that none is
        // dropped as a duplicate.
        std::string Side(const std::string& in_table, const std::string& in_name, std::string& io_with)
        {
            if (m_random.Percent(50))
            {
                return in_table;
            }
            const std::string columns = Pick(m_random, DERIVED_COLUMNS);
            const std::string projection =
                "SELECT " + columns + " FROM " + in_table + (m_random.Percent(30) ? " WHERE id > 1" : "");
            switch (m_random.Below(5))
            {
                case 0:
                    return "(" + projection + ")";
                case 1:
                    // Whichever side gets here first writes WITH, the other a comma: "WITH wl AS
                    // (...) , wr AS (...) " when both do.
                    io_with += (io_with.empty() ? "WITH " : ", ") + in_name + " AS (" + projection + ") ";
                    return in_name;
                case 2:
                    return "(SELECT DISTINCT " + columns + " FROM " + in_table + ")";
                case 3:
                    return "(" + projection + " GROUP BY " + columns + ")";
                default:
                    break;
            }
            // Ids 1 and 2 come from the first query and 3 to 5 from the second, so the two share
            // no row and miss none.
            return "(SELECT " + columns + " FROM " + in_table + " WHERE id <= 2 UNION SELECT " + columns + " FROM " +
                   in_table + " WHERE id > 2)";
        }

        Sql Condition()
        {
            switch (m_random.Below(11))
            {
                case 0:
                    return Same("a.k = b.k");
                case 1:
                    return Same("a.t = b.t");
                case 2:
                    return Same("a.t <> b.t");
                case 3:
                    return Same("b.k < a.k");
                case 4:
                    return Same("b.k >= a.k");
                case 5:
                    return Same("1 = 1");
                case 6:
                    return Same("LENGTH(b.t) < LENGTH(a.t)");
                case 7:
                    return Same("LENGTH(a.t) = LENGTH(b.t)");
                case 8:
                    // The length test belongs to the ON clause: in an outer join a row whose pairs
                    // all fail it can still come out NULL-extended, where a WHERE would remove it.
                    return Same("a.k = b.k AND LENGTH(b.t) > 255");
                case 9:
                    return Same("a.t < b.t");
                default:
                    return Part("a.t", 10) + " = " + Part("b.t", 10);
            }
        }

        Sql Output(const std::string& in_left, const std::string& in_right)
        {
            const std::string alias = m_random.Percent(50) ? "a" : "b";
            // The subquery below counts in the opposite side's table itself, not in what Side made
            // of it, so a row left out by WHERE id > 1 is counted all the same.
            const std::string other = ("a" == alias) ? in_right : in_left;
            switch (m_random.Below(6))
            {
                case 0:
                case 1:
                    return Same(alias + ".t");
                case 2:
                    return Same("LENGTH(" + alias + ".t)");
                case 3:
                    return Part(alias + ".t", 12);
                case 4:
                    // The other table's rows that hold the side's value.
                    return Same("(SELECT COUNT(*) FROM " + other + " x WHERE x.t = " + alias + ".t)");
                default:
                    // NULL when either side is NULL-extended or holds a NULL; otherwise up to
                    // 20,000 + 20,000 = 40,000 characters.
                    return Same("a.t || b.t");
            }
        }

        SeededRandom m_random;
    };

    std::vector<std::string> LongValueJoinGenerator::TableStatements()
    {
        return { "CREATE TABLE ja (id INTEGER, p DECIMAL(10,2), t LONG VARCHAR, q DOUBLE, k INTEGER)",
                 "CREATE TABLE jb (id INTEGER, s VARCHAR(10), r DOUBLE, t LONG VARCHAR, n DECIMAL(10,2), k INTEGER)",
                 "CREATE INDEX ja_k ON ja (k)", "CREATE INDEX jb_k ON jb (k)" };
    }

    FilledQuery LongValueJoinGenerator::Generate(std::uint64_t in_seed) const
    {
        // The Builder and its random stream last for one call, so earlier calls have no effect on
        // a case.
        Builder builder(in_seed);
        return builder.Case();
    }
}
