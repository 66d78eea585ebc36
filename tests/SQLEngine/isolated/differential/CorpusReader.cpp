/*
 * Parses the corpus text into statement records in one forward pass, and rewrites SQL text into
 * the form SQLite needs. ReadCorpus carries two flags from line to line, one while the engine's
 * SQL is open and one while SQLite's is; AppendSql closes either at the first ";".
 * WithNullPlacement cuts the last outer ORDER BY into keys with TopLevel and adds a NULL placement
 * to each. BesideProgram finds the program's folder through /proc, which ties it to Linux.
 */
#include "CorpusReader.h"

#include <unistd.h>

#include <fstream>

#include "RowComparison.h"

namespace Differential
{
    namespace
    {
        bool StartsWith(const std::string& in_line, const std::string& in_prefix)
        {
            // compare cuts the count to the line's own length, so a line shorter than the prefix
            // is unequal and does not throw.
            return 0 == in_line.compare(0, in_prefix.size(), in_prefix);
        }

        // Appends the line to the SQL up to its ";"; returns whether the SQL
        // goes on.
        bool AppendSql(const std::string& in_line, std::string& io_sql)
        {
            // Without a ";" the position is npos and substr takes the whole line; with one,
            // whatever follows it on the line is dropped.
            const size_t end = in_line.find(';');
            io_sql += (io_sql.empty() ? "" : " ") + in_line.substr(0, end);
            return std::string::npos == end;
        }

        // The positions of the word outside parentheses and quotes.
        std::vector<size_t> TopLevel(const std::string& in_sql, const std::string& in_word)
        {
            // The match is case-sensitive and includes the blanks in the word. In "COALESCE(a, b),
            // c" the word "," is found only at 14, since the comma at 10 lies at depth 1.
            std::vector<size_t> found;
            int depth = 0;
            bool quoted = false;
            for (size_t i = 0; i < in_sql.size(); ++i)
            {
                const char c = in_sql[i];
                if ('\'' == c)
                {
                    // A doubled quote inside a text flips the flag twice, so the scan is still
                    // inside the text after it.
                    quoted = !quoted;
                }
                else if (!quoted && ('(' == c))
                {
                    ++depth;
                }
                else if (!quoted && (')' == c))
                {
                    --depth;
                }
                else if (!quoted && (0 == depth) && (0 == in_sql.compare(i, in_word.size(), in_word)))
                {
                    found.push_back(i);
                }
            }
            return found;
        }

        std::string Trimmed(const std::string& in_text)
        {
            const size_t first = in_text.find_first_not_of(' ');
            const size_t last = in_text.find_last_not_of(' ');
            return (std::string::npos == first) ? std::string() : in_text.substr(first, last - first + 1);
        }

        bool EndsWith(const std::string& in_text, const std::string& in_suffix)
        {
            // The size test must come first: the sizes are unsigned, and the subtraction would
            // wrap for a text shorter than the suffix.
            return (in_text.size() >= in_suffix.size()) &&
                   (0 == in_text.compare(in_text.size() - in_suffix.size(), in_suffix.size(), in_suffix));
        }
    }

    std::vector<CorpusStatement> ReadCorpus(const std::string& in_path)
    {
        std::ifstream file(in_path.c_str());
        std::vector<CorpusStatement> statements;
        bool inSql = false;
        bool inSqlite = false;
        for (std::string line; std::getline(file, line);)
        {
            if (StartsWith(line, "-- name: "))
            {
                statements.emplace_back();
                statements.back().m_name = line.substr(9);
                inSql = true;
                inSqlite = false;
                continue;
            }
            // Lines before the first name belong to no block, and back() needs at least one
            // statement.
            if (statements.empty())
            {
                continue;
            }
            CorpusStatement& statement = statements.back();
            if (StartsWith(line, "-- sqlite: "))
            {
                // A later "-- sqlite: " line in the same block replaces the earlier text instead
                // of extending it.
                statement.m_sqliteSql.clear();
                inSqlite = AppendSql(line.substr(11), statement.m_sqliteSql);
            }
            else if (inSqlite && StartsWith(line, "--   "))
            {
                // Only an open SQLite text takes continuation lines; once its ";" was read, an
                // indented "--" line is an ordinary comment. The indentation is trimmed because
                // AppendSql puts one blank between the parts.
                inSqlite = AppendSql(Trimmed(line.substr(2)), statement.m_sqliteSql);
            }
            else if ("-- order: sequence" == line)
            {
                statement.m_sequence = true;
            }
            else if (StartsWith(line, "-- fails: "))
            {
                statement.m_engineFails = true;
            }
            else if (StartsWith(line, "-- check: "))
            {
                std::string check;
                AppendSql(line.substr(10), check);
                statement.m_checks.push_back(check);
            }
            else if (StartsWith(line, "-- plan: "))
            {
                // "has X" becomes the rule "has" and the class "X".
                const std::string rule = line.substr(9);
                const size_t blank = rule.find(' ');
                statement.m_plans.push_back({ rule.substr(0, blank), Trimmed(rule.substr(blank + 1)) });
            }
            else if (inSql && !line.empty() && !StartsWith(line, "--"))
            {
                inSql = AppendSql(line, statement.m_engineSql);
            }
        }
        // This waits for the end of the file, as a block's SQLite form may stand before or after
        // its engine SQL.
        for (CorpusStatement& statement : statements)
        {
            if (statement.m_sqliteSql.empty())
            {
                statement.m_sqliteSql = statement.m_engineSql;
            }
        }
        return statements;
    }

    std::string BesideProgram(const std::string& in_relativePath)
    {
        char self[4096];
        // readlink writes no terminating zero, so the string is built from the returned length; on
        // failure the path falls back to the current folder.
        const ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
        const std::string path = (length > 0) ? std::string(self, static_cast<size_t>(length)) : std::string("./");
        return path.substr(0, path.rfind('/') + 1) + in_relativePath;
    }

    std::string WithNullPlacement(const std::string& in_sql, int in_nullCollation)
    {
        const std::vector<size_t> orders = TopLevel(in_sql, " ORDER BY ");
        if (orders.empty())
        {
            return in_sql;
        }
        // 10 is the length of " ORDER BY ". The keys start outside parentheses and quotes, so
        // TopLevel can scan them afresh from depth 0.
        const size_t keysStart = orders.back() + 10;
        const std::vector<size_t> limits = TopLevel(in_sql.substr(keysStart), " LIMIT ");
        const size_t keysEnd = limits.empty() ? in_sql.size() : (keysStart + limits.front());
        const std::string keys = in_sql.substr(keysStart, keysEnd - keysStart);
        std::vector<size_t> commas = TopLevel(keys, ",");
        // The end of the text serves as a last comma, so the final key goes through the same loop.
        // "a, b DESC" gives 1 and 9, hence the keys "a" and "b DESC".
        commas.push_back(keys.size());
        std::string placed;
        size_t from = 0;
        for (const size_t comma : commas)
        {
            const std::string key = Trimmed(keys.substr(from, comma - from));
            const bool descending = EndsWith(key, " DESC");
            placed += (placed.empty() ? "" : ", ") + key +
                      (NullsFirst(in_nullCollation, descending) ? " NULLS FIRST" : " NULLS LAST");
            from = comma + 1;
        }
        return in_sql.substr(0, keysStart) + placed + in_sql.substr(keysEnd);
    }
}
