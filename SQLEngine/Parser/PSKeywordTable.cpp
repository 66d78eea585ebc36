/*
 * Maps SQL words to grammar tokens without regard to ASCII letter case. Find folds the word to
 * upper case in a local buffer and runs a binary search over a static table, so the table has to
 * stay sorted and in upper case. The result is a pointer into that table, which gives the caller
 * the token and the flag of the entry together. IsSameWord applies the same case folding to two
 * arbitrary words without consulting the table, and the remaining accessors expose the table for
 * iteration.
 */
#include "SQLEngine/Parser/PSKeywordTable.h"

#include <cstring>

#include "PSParseTreeGrammar.h"

namespace
{
    using Vireo::SQLEngine::PSKeywordTable;

    // Keep new entries in strcmp order, or the binary search may miss them and their neighbours.
    // An underscore sorts after the upper-case letters and a prefix sorts before the longer word,
    // hence STDDEV, STDDEV_POP, SUM. A text containing lower-case letters could never match, since
    // Find compares against an upper-case copy.
    const PSKeywordTable::Entry s_keywords[] = {
        { "ADD", T_ADD, false },
        { "ALL", T_ALL, false },
        { "ALTER", T_ALTER, false },
        { "AND", T_AND, false },
        { "ANY", T_ANY, false },
        { "AS", T_AS, false },
        { "ASC", T_ASC, false },
        { "AVG", T_AVG, true },
        { "BETWEEN", T_BETWEEN, false },
        { "BREADTH", T_BREADTH, true },
        { "BY", T_BY, false },
        { "CALL", T_CALL, false },
        { "CASCADE", T_CASCADE, false },
        { "CASE", T_CASE, false },
        { "CAST", T_CAST, false },
        { "CATALOG", T_CATALOG, false },
        { "CHECK", T_CHECK, true },
        { "COALESCE", T_COALESCE, false },
        { "COLUMN", T_COLUMN, false },
        { "COLUMNS", T_COLUMNS, true },
        { "CONSTRAINT", T_CONSTRAINT, false },
        { "CONVERT", T_CONVERT, false },
        { "CORRESPONDING", T_CORRESPONDING, false },
        { "COUNT", T_COUNT, true },
        { "CREATE", T_CREATE, false },
        { "CROSS", T_CROSS, false },
        { "CURRENT_DATE", T_CURRENT_DATE, true },
        { "CURRENT_TIME", T_CURRENT_TIME, true },
        { "CURRENT_TIMESTAMP", T_CURRENT_TIMESTAMP, true },
        { "CYCLE", T_CYCLE, true },
        { "DATE", T_DATE, true },
        { "DAY", T_DAY, true },
        { "DAYOFWEEK", T_DAYOFWEEK, true },
        { "DEFAULT", T_DEFAULT, false },
        { "DELETE", T_DELETE, false },
        { "DEPTH", T_DEPTH, true },
        { "DESC", T_DESC, false },
        { "DISTINCT", T_DISTINCT, false },
        { "DROP", T_DROP, false },
        { "ELSE", T_ELSE, false },
        { "END", T_END, true },
        { "ESCAPE", T_ESCAPE, false },
        { "EXCEPT", T_EXCEPT, false },
        { "EXCLUDE", T_EXCLUDE, true },
        { "EXISTS", T_EXISTS, false },
        { "EXTRACT", T_EXTRACT, true },
        { "FIRST", T_FIRST, true },
        { "FN", T_FN, false },
        { "FOR", T_FOR, false },
        { "FOREIGN", T_FOREIGN, false },
        { "FORMAT", T_FORMAT, true },
        { "FROM", T_FROM, false },
        { "FULL", T_FULL, false },
        { "GRANT", T_GRANT, false },
        { "GROUP", T_GROUP, false },
        { "HAVING", T_HAVING, false },
        { "HOUR", T_HOUR, true },
        { "IF", T_IF, false },
        { "IN", T_IN, false },
        { "INCLUDE", T_INCLUDE, true },
        { "INDEX", T_INDEX, false },
        { "INNER", T_INNER, false },
        { "INSERT", T_INSERT, false },
        { "INTERSECT", T_INTERSECT, false },
        { "INTERVAL", T_INTERVAL, false },
        { "INTO", T_INTO, false },
        { "IS", T_IS, false },
        { "JOIN", T_JOIN, false },
        { "KEY", T_KEY, false },
        { "LEFT", T_LEFT, false },
        { "LIKE", T_LIKE, false },
        { "LIMIT", T_LIMIT, true },
        { "MATCHED", T_MATCHED, false },
        { "MAX", T_MAX, true },
        { "MERGE", T_MERGE, false },
        { "MIN", T_MIN, true },
        { "MINUTE", T_MINUTE, true },
        { "MONTH", T_MONTH, true },
        { "NATIVE", T_NATIVE, true },
        { "NOT", T_NOT, false },
        { "NULL", T_NULL, false },
        { "NULLIF", T_NULLIF, false },
        { "NULLS", T_NULLS, true },
        { "ON", T_ON, false },
        { "OPTION", T_OPTION, false },
        { "OR", T_OR, false },
        { "ORDER", T_ORDER, false },
        { "OUTER", T_OUTER, false },
        { "PASSING", T_PASSING, true },
        { "PERCENT", T_PERCENT, true },
        { "PIVOT", T_PIVOT, true },
        { "POSITION", T_POSITION, true },
        { "PRIMARY", T_PRIMARY, false },
        { "PRIVILEGES", T_PRIVILEGES, false },
        { "PROCEDURE", T_PROCEDURE, false },
        { "PUBLIC", T_PUBLIC, false },
        { "QUARTER", T_QUARTER, true },
        { "RECURSIVE", T_RECURSIVE, true },
        { "REFERENCES", T_REFERENCES, false },
        { "RESTRICT", T_RESTRICT, false },
        { "RETURN", T_RETURN, true },
        { "RETURNING", T_RETURNING, true },
        { "REVOKE", T_REVOKE, false },
        { "RIGHT", T_RIGHT, false },
        { "SCHEMA", T_SCHEMA, false },
        { "SEARCH", T_SEARCH, true },
        { "SECOND", T_SECOND, true },
        { "SELECT", T_SELECT, false },
        { "SET", T_SET, false },
        { "SOME", T_SOME, false },
        { "STDDEV", T_STDDEV, false },
        { "STDDEV_POP", T_STDDEV_POP, false },
        { "SUM", T_SUM, true },
        { "SVBEGIN", T_SVBEGIN, false },
        { "SVEND", T_SVEND, false },
        { "TABLE", T_TABLE, false },
        { "THEN", T_THEN, false },
        { "TIME", T_TIME, true },
        { "TIMESTAMP", T_TIMESTAMP, true },
        { "TIMESTAMPADD", T_TIMESTAMPADD, false },
        { "TIMESTAMPDIFF", T_TIMESTAMPDIFF, false },
        { "TO", T_TO, false },
        { "TOP", T_TOP, false },
        { "UNION", T_UNION, false },
        { "UNIQUE", T_UNIQUE, false },
        { "UNPIVOT", T_UNPIVOT, true },
        { "UPDATE", T_UPDATE, false },
        { "UPSERT", T_UPSERT, true },
        { "USAGE", T_USAGE, false },
        { "USER", T_USER, true },
        { "USING", T_USING, false },
        { "VALUES", T_VALUES, false },
        { "VAR", T_VAR, false },
        { "VAR_POP", T_VAR_POP, false },
        { "VIEW", T_VIEW, false },
        { "WEEK", T_WEEK, true },
        { "WHEN", T_WHEN, false },
        { "WHERE", T_WHERE, false },
        { "WITH", T_WITH, false },
        { "YEAR", T_YEAR, true },
    };

    const size_t KEYWORD_COUNT = sizeof(s_keywords) / sizeof(s_keywords[0]);

    // The longest keyword, CURRENT_TIMESTAMP.
    const size_t MAX_KEYWORD_LENGTH = 17;

    // ASCII only: a locale's case rules (a Turkish dotless i) must not make a
    // word a keyword or keep it from being one.
    char AsciiUpper(char in_char)
    {
        return ((in_char >= 'a') && (in_char <= 'z')) ? static_cast<char>(in_char - 'a' + 'A')
                                                      : in_char;
    }
}

namespace Vireo
{
namespace SQLEngine
{
    // The word needs no terminating NUL, as only in_length characters are read. For "depth" the
    // first probe is entry 70 of 140, LIKE, which is greater; the next is entry 35, DEPTH, a
    // match. The entry returned lives in the static table, so the caller must not free it. Null
    // means the word is not a keyword.
    const PSKeywordTable::Entry* PSKeywordTable::Find(const char* in_word, size_t in_length)
    {
        // This check also protects the buffer below, which holds MAX_KEYWORD_LENGTH characters and
        // a terminator. A keyword longer than that constant would be rejected here even if it were
        // in the table, so the two must be changed together.
        if ((0 == in_length) || (in_length > MAX_KEYWORD_LENGTH))
        {
            return nullptr;
        }
        char upper[MAX_KEYWORD_LENGTH + 1];
        for (size_t i = 0; i < in_length; ++i)
        {
            upper[i] = AsciiUpper(in_word[i]);
        }
        upper[in_length] = '\0';
        // The texts are distinct and sorted byte-wise, and a NUL inside the
        // word stops the comparison short of a match.
        size_t low = 0;
        // The range is half-open: high is one past the last candidate, and the search ends
        // empty-handed once low reaches it.
        size_t high = KEYWORD_COUNT;
        while (low < high)
        {
            const size_t middle = low + (high - low) / 2;
            const int order = strcmp(upper, s_keywords[middle].m_text);
            if (0 == order)
            {
                // A word of four characters made of IN, a NUL and X compares equal to IN, but the
                // lengths 4 and 2 differ, so it is refused. No other entry can match, because the
                // texts are distinct.
                return (strlen(s_keywords[middle].m_text) == in_length) ? &s_keywords[middle]
                                                                       : nullptr;
            }
            if (order < 0)
            {
                high = middle;
            }
            else
            {
                // Skipping the probed entry is what guarantees progress: with one candidate left,
                // middle equals low, and keeping it would loop forever.
                low = middle + 1;
            }
        }
        return nullptr;
    }

    // Folds both sides, so in_other may be in any letter case, but it must end with a NUL. There
    // is no length limit, and two empty words count as the same.
    bool PSKeywordTable::IsSameWord(const char* in_word, size_t in_length, const char* in_other)
    {
        // Equal lengths are required first so that the loop stays inside in_other and a mere
        // prefix, such as NULL against NULLS, does not pass.
        if (strlen(in_other) != in_length)
        {
            return false;
        }
        for (size_t i = 0; i < in_length; ++i)
        {
            if (AsciiUpper(in_word[i]) != AsciiUpper(in_other[i]))
            {
                return false;
            }
        }
        return true;
    }

    // The array has no end marker, so a caller must bound its loop with GetEntryCount. Entries
    // come in the sorted order of the table.
    const PSKeywordTable::Entry* PSKeywordTable::GetEntries()
    {
        return s_keywords;
    }

    size_t PSKeywordTable::GetEntryCount()
    {
        return KEYWORD_COUNT;
    }
}
}
