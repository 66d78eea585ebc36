#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ODBCEscaperTestHelpers.h"
#include "Support/ODBCEscaper.h"

using Vireo::Support::ODBCEscaper;
using namespace ODBCEscaperTestHelpers;

namespace
{
    // Builds statements from pieces that the escaper must leave alone and
    // pieces it must rewrite, with the number of markers it must report.
    class StatementGenerator
    {
    public:
        explicit StatementGenerator(unsigned in_seed) : m_random(in_seed) {}

        // Quoted and bracketed names, literals, comments and plain words,
        // holding braces, markers, CONVERT( and LIKE only inside the quotes
        // and comments.
        std::string InertPiece()
        {
            static const char* const WORDS[] = {"SELECT", "FROM", "WHERE", "a", "b_2", "E", "t1",
                                                "42",     "=",    "<>",    "+", "*", ",",   "(",
                                                ")",      "$",    ".",     ";", "größe", "\t",
                                                "\n",     "/",    "-"};
            switch (Pick(8))
            {
            case 0:
                return "'" + Content("'") + "'";
            case 1:
                return "E'" + EscapedContent() + "'";
            case 2:
                return "\"" + Content("\"") + "\"";
            case 3:
                return "`" + Content("`") + "`";
            case 4:
                return "[" + Content("]") + "]";
            case 5:
                return "--" + Content("\n") + "\n";
            case 6:
                return "/*" + CommentContent() + "*/";
            default:
                return WORDS[Pick(sizeof(WORDS) / sizeof(WORDS[0]))];
            }
        }

        // A piece that holds io_markers markers outside literals (after the
        // call); the unrecognised clause's markers do not count.
        std::string ActivePiece(size_t& io_markers)
        {
            static const struct
            {
                const char* m_text;
                size_t m_markers;
            } PIECES[] = {
                {"?", 1},
                {"{fn F(?, 'x?')}", 1},
                {"{call p(?, {fn G(?)})}", 2},
                {"{?= call p(?)}", 1},
                {"{oj a JOIN b ON a.x = ? AND a.y LIKE ? ESCAPE '!'}", 2},
                {"x LIKE ? ESCAPE ?", 2},
                {"y like ?", 1},
                {"CONVERT(?, SQL_INTEGER)", 1},
                {"{fn F(a, (?, \"?\"), CONVERT(?, SQL_CHAR))}", 2},
                {"{d '2020-01-01'}", 0},
                {"{xyz ? '}' ?}", 0},
                {"{fn F(a) }", 0},
            };
            const auto& piece = PIECES[Pick(sizeof(PIECES) / sizeof(PIECES[0]))];
            io_markers += piece.m_markers;
            return piece.m_text;
        }

        size_t Pick(size_t in_count)
        {
            return std::uniform_int_distribution<size_t>(0, in_count - 1)(m_random);
        }

    private:
        // Characters that matter to the escaper, and some that do not.
        static const std::vector<std::string>& Alphabet()
        {
            static const std::vector<std::string> ALPHABET = {
                "{", "}", "?", "(", ")", ",", "$", "'", "\"", "`", "[", "]", "\\", "-", "*",
                "/", "E", "x", " ", "\t", "CONVERT(", "LIKE ", "{fn F()}", "ü", "\xF0\x9F\x98\x80"};
            return ALPHABET;
        }

        // Up to 12 characters none of which is in in_excluded.
        std::string Content(const std::string& in_excluded)
        {
            std::string content;
            for (size_t n = Pick(13); n > 0; --n)
            {
                const std::string& piece = Alphabet()[Pick(Alphabet().size())];
                if (piece.find_first_of(in_excluded) == std::string::npos)
                {
                    content += piece;
                }
            }
            return content;
        }

        // An E-string's body: a backslash always escapes the next character.
        std::string EscapedContent()
        {
            std::string content;
            for (size_t n = Pick(8); n > 0; --n)
            {
                content += (0 == Pick(3)) ? "\\" + std::string(1, "'\\x{"[Pick(4)]) : Content("'\\");
            }
            return content;
        }

        // A block comment's body: no "*/", and no "/" right after a "*" or
        // at the start (where it would close "/*").
        std::string CommentContent()
        {
            std::string content = Content("*/");
            if (0 == Pick(2))
            {
                content += " * / " + Content("*/");
            }
            return content;
        }

        std::mt19937 m_random;
    };
}

TEST(ODBCEscaperProperty, TextOfNoInterestComesBackByteForByte)
{
    ODBCEscaper escaper;
    for (unsigned seed = 1; seed <= 300; ++seed)
    {
        StatementGenerator generator(seed);
        std::string sql;
        for (size_t n = 1 + generator.Pick(30); n > 0; --n)
        {
            // A blank keeps E apart from a following quote and a word apart
            // from a following keyword.
            sql += generator.InertPiece() + " ";
        }
        SCOPED_TRACE(sql);
        RecordingReplacer replacer;
        EXPECT_EQ(sql, Rewrite(escaper, sql, replacer));
        EXPECT_TRUE(replacer.m_calls.empty());
    }
}

TEST(ODBCEscaperProperty, EveryMarkerOutsideLiteralsIsReportedOnce)
{
    ODBCEscaper escaper;
    for (unsigned seed = 1; seed <= 300; ++seed)
    {
        StatementGenerator generator(seed);
        std::string sql;
        size_t markers = 0;
        for (size_t n = 1 + generator.Pick(30); n > 0; --n)
        {
            sql += ((0 == generator.Pick(2)) ? generator.InertPiece()
                                             : generator.ActivePiece(markers)) +
                   " ";
        }
        SCOPED_TRACE(sql);
        RecordingReplacer replacer;
        Rewrite(escaper, sql, replacer);
        EXPECT_EQ(markers, replacer.CountOf(ODBCEscaper::PARAM));
    }
}
