// The probe of a prepared query and the positions its errors name, moved
// back onto the statement's own text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support/DiagState.h"
#include "Support/ErrorException.h"
#include "Vozoro/TQConstants.h"
#include "Vozoro/TQProbeText.h"

using namespace Vireo::Support;
using Vireo::Vozoro::TQProbeText;

namespace
{
    // "line L:C" of the character at in_offset, counted as the service
    // counts: lines end at "\n", a column is a character.
    std::string ProbeTextLineColumn(const std::string& in_text, std::string::size_type in_offset)
    {
        size_t line = 1;
        size_t column = 1;
        for (std::string::size_type i = 0; i < in_offset; ++i)
        {
            if ('\n' == in_text[i])
            {
                ++line;
                column = 1;
            }
            else if (0x80 != (static_cast<unsigned char>(in_text[i]) & 0xC0))
            {
                // Bytes of the form 10xxxxxx continue a UTF-8 character and add no column. For
                // \xC3\xA9 the first byte masks to 0xC0 and counts, the second masks to 0x80 and
                // does not, so two bytes make one column; the four bytes \xF0\x9F\x98\x80 make one
                // as well.
                ++column;
            }
        }
        return "line " + std::to_string(line) + ":" + std::to_string(column);
    }

    std::string Moved(const std::string& in_statement, const std::string& in_message)
    {
        // The probe is built anew from the given statement with the same 255 that the other tests
        // pass, so the positions in a message refer to the very text they read from GetText.
        return TQProbeText(vireo_wstring::CreateFromUTF8(in_statement), 255).MoveToStatement(in_message);
    }

    // The service's fault at the first "nosuchcol" after the probe's prefix
    // lands where the statement has it: the place is looked up in each text
    // on its own.
    TEST(TQProbeTextTest, AFaultInTheProbeIsNamedWhereTheStatementHasIt)
    {
        // Each statement holds nosuchcol exactly once, so the first hit in the statement and the
        // first hit in its probe are the same word. The rows vary what stands before it on its
        // line, since that shifts its column: the wrapper's opening on the first line and the
        // markers, which are written longer than one character.
        const struct
        {
            const char* m_name;
            const char* m_statement;
        } rows[] = {
            { "no marker", "SELECT nosuchcol FROM t" },
            { "a marker before", "SELECT id FROM orders WHERE 1 = ? AND nosuchcol = 2" },
            { "a marker after", "SELECT id FROM orders WHERE nosuchcol = ?" },
            { "markers before and after", "SELECT ?, ?,? , nosuchcol FROM t WHERE a = ? AND b = ?" },
            { "a marker right before", "SELECT ?nosuchcol FROM t" },
            { "a question mark in a literal is no marker", "SELECT '?', ?, \"a?\", nosuchcol FROM t" },
            { "characters beyond ASCII before", "SELECT '\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80', ?, nosuchcol FROM t" },
            { "the marker on the fault's line, not the first",
              "SELECT id\nFROM orders\nWHERE id = ? AND nosuchcol = 2" },
            { "a marker on an earlier line", "SELECT ?,\n?\nFROM t WHERE nosuchcol = 1" },
            { "markers on the first line and the fault on the second", "SELECT ?, ? FROM t\nWHERE nosuchcol = ?" },
            { "a marker after the fault on its line", "SELECT a\nFROM t WHERE nosuchcol = ? AND b = ?" },
            { "blank lines and a carriage return", "SELECT ?\r\n\n\n  , nosuchcol FROM t" },
            { "an EXPLAIN, not wrapped", "EXPLAIN SELECT ?, nosuchcol FROM t" },
            { "an EXPLAIN on several lines", "EXPLAIN SELECT ?\n, ?, nosuchcol FROM t" },
            { "a line comment at the end", "SELECT ?, nosuchcol FROM t WHERE a = ? -- note ?" },
            { "a block comment left open, probed as it stands", "SELECT ?, nosuchcol FROM t /* open ?" },
            { "a parenthesis closed too soon, probed as it stands", "SELECT ?, nosuchcol FROM t) x WHERE a = ?" },
            { "row counts before, as numbers", "SELECT a FROM t ORDER BY a OFFSET ? LIMIT ? UNION SELECT nosuchcol" },
            { "a row count on the fault's line", "SELECT a FROM t\nFETCH FIRST ? ROWS ONLY UNION SELECT ?, nosuchcol" },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            const std::string statement = row.m_statement;
            // In the row "a marker before" the word is at column 39 of the statement. The
            // wrapper's opening puts 15 characters before it and the marker grows from one
            // character to the six of " NULL ", five more, so the probe has it at column 59 and
            // the move has to give 39 back.
            const std::string probe = TQProbeText(vireo_wstring::CreateFromUTF8(statement), 255).GetText();
            const std::string::size_type inProbe = probe.find("nosuchcol");
            // Stops before npos could reach ProbeTextLineColumn, which would read past the end of
            // the probe.
            ASSERT_NE(std::string::npos, inProbe) << probe;
            const std::string where = ProbeTextLineColumn(probe, inProbe);
            const std::string expected = ProbeTextLineColumn(statement, statement.find("nosuchcol"));
            // The position may follow an error name, as with the first prefix, or come straight
            // after "Error Message: ", as with the second; both forms have to be recognized.
            for (const std::string& prefix : { std::string("Error Message: SYNTAX_ERROR: "),
                                               std::string("Vozoro Error No: 2, HTTP Response Code: 400, Exception "
                                                           "Name: InvalidRequestException, Error Message: ") })
            {
                // The whole message is compared, so the text before and after the position must
                // come back unchanged.
                EXPECT_EQ(prefix + expected + ": Column 'nosuchcol' cannot be resolved [Execution ID: q-1]",
                          Moved(statement, prefix + where + ": Column 'nosuchcol' cannot be resolved [Execution ID: q-1]"))
                    << probe;
            }
        }
    }

    // The wrapper is the driver's whatever the statement holds: a line
    // comment that ends the statement leaves the suffix a line of its own,
    // and a statement that would reach into the wrapper or take its
    // parentheses for its own is probed as it stands, as an EXPLAIN is.
    TEST(TQProbeTextTest, NoTextOfTheStatementReachesTheWrapper)
    {
        // The suffix gets a line of its own only if a line comment is still open at the
        // statement's end: "-- one" is ended by its line break, and "--" inside quotes, backticks
        // or a block comment starts nothing. A carriage return does not end the comment, so the
        // row with "\r" still needs the "\n"; without it the closing parenthesis would be
        // commented out.
        const struct
        {
            const char* m_statement;
            // The CROSS JOIN row has as many opening as closing parentheses, yet it closes one
            // before any is open, so comparing totals is not enough to decide on wrapping. Markers
            // are still written out where the wrapper is left off.
            const char* m_probe;
        } rows[] = {
            { "SELECT a FROM t WHERE a = ?", "SELECT * FROM (SELECT a FROM t WHERE a =  NULL ) T LIMIT 0" },
            { "SELECT a FROM t WHERE a = ? -- note", "SELECT * FROM (SELECT a FROM t WHERE a =  NULL  -- note\n) T LIMIT 0" },
            { "SELECT a FROM t -- note ?\r", "SELECT * FROM (SELECT a FROM t -- note ?\r\n) T LIMIT 0" },
            { "SELECT a -- one\nFROM t", "SELECT * FROM (SELECT a -- one\nFROM t) T LIMIT 0" },
            { "SELECT '--', \"a--\", `--` FROM t /* -- */", "SELECT * FROM (SELECT '--', \"a--\", `--` FROM t /* -- */) T LIMIT 0" },
            { "SELECT a FROM t /* ) T LIMIT 0 */", "SELECT * FROM (SELECT a FROM t /* ) T LIMIT 0 */) T LIMIT 0" },
            { "SELECT ')' FROM (SELECT a FROM t) x", "SELECT * FROM (SELECT ')' FROM (SELECT a FROM t) x) T LIMIT 0" },
            // As the statement stands.
            { "SELECT a FROM t WHERE a = ? /* open", "SELECT a FROM t WHERE a =  NULL  /* open" },
            { "SELECT a FROM t WHERE s = 'open", "SELECT a FROM t WHERE s = 'open" },
            { "SELECT \"open FROM t", "SELECT \"open FROM t" },
            { "SELECT a FROM t) x CROSS JOIN (SELECT ?", "SELECT a FROM t) x CROSS JOIN (SELECT  NULL " },
            { "SELECT (a FROM t", "SELECT (a FROM t" },
            { "Explain select ? -- note", "Explain select  NULL  -- note" },
            // A row count takes no NULL: a whole number stands there.
            { "SELECT a FROM t WHERE a = ? ORDER BY a LIMIT ?",
              "SELECT * FROM (SELECT a FROM t WHERE a =  NULL  ORDER BY a LIMIT  1 ) T LIMIT 0" },
            { "SELECT a FROM t ORDER BY a offset ? rows fetch next ? rows only",
              "SELECT * FROM (SELECT a FROM t ORDER BY a offset  1  rows fetch next  1  rows only) T LIMIT 0" },
            { "SELECT limit, ?, '? LIMIT ?', \"limit\" ? FROM t",
              "SELECT * FROM (SELECT limit,  NULL , '? LIMIT ?', \"limit\"  NULL  FROM t) T LIMIT 0" },
        };
        // The word limit makes a marker a row count when it stands unquoted right before it. After
        // "limit," and after the quoted "limit" the marker becomes " NULL ", and a question mark
        // inside a literal stays.
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_statement);
            EXPECT_EQ(row.m_probe, TQProbeText(vireo_wstring::CreateFromUTF8(row.m_statement), 255).GetText());
        }
    }

    // Faults of statements the clients sent, and positions that fall in the
    // driver's own text: its prefix goes to the statement's start, a
    // marker's " NULL " to the marker, its suffix and what lies past a
    // line's end to that end.
    TEST(TQProbeTextTest, APositionInTheDriversOwnTextGoesWhereThatTextStands)
    {
        // The prefix fills columns 1 to 15 of the first line. In "SELECT ? FROM t" the marker is
        // column 8, so its " NULL " fills 23 to 28 and all six go to 8, while 29 goes to 9. In
        // "SELECT a FROM t LIMIT ? + 1" the marker is column 23 and " 1 " fills 38 to 40, so 41 is
        // column 24 and 42 is column 25.
        const struct
        {
            const char* m_name;
            const char* m_statement;
            // A position in the probe, as the service would name it. Later lines carry no prefix:
            // in the row with 2:26 only the marker at column 18 shifts the text, by five, which
            // gives 2:21.
            const char* m_position;
            // A place in the statement. A line's end is one column past its last character, so for
            // the 15 characters of "SELECT a FROM t" the suffix and what lies beyond it give 1:16.
            // A line past the last gives the end of the last line.
            const char* m_expected;
        } rows[] = {
            { "the column after a marker", "SELECT id FROM orders WHERE 1 = ? AND nosuchcol = 2", "1:59", "1:39" },
            { "a table, no marker", "SELECT * FROM no_such_table", "1:30", "1:15" },
            { "the probe's first character", "SELECT a FROM t", "1:1", "1:1" },
            { "the prefix's last", "SELECT a FROM t", "1:15", "1:1" },
            { "the statement's first", "SELECT a FROM t", "1:16", "1:1" },
            { "a marker's leading blank", "SELECT ? FROM t", "1:23", "1:8" },
            { "a marker's N", "SELECT ? FROM t", "1:24", "1:8" },
            { "a marker's trailing blank", "SELECT ? FROM t", "1:28", "1:8" },
            { "right after a marker", "SELECT ? FROM t", "1:29", "1:9" },
            { "a row count's number", "SELECT a FROM t LIMIT ? + 1", "1:39", "1:23" },
            { "after a row count", "SELECT a FROM t LIMIT ? + 1", "1:42", "1:25" },
            { "a marker on the second line", "SELECT a\nFROM t WHERE b = ?", "2:18", "2:18" },
            { "after a marker on the second line", "SELECT a\nFROM t WHERE b = ? +1", "2:26", "2:21" },
            { "the suffix", "SELECT a FROM t", "1:33", "1:16" },
            { "the end of the probe", "SELECT a FROM t", "1:41", "1:16" },
            { "past the probe", "SELECT a FROM t", "1:900", "1:16" },
            { "past the end of the first line", "SELECT a\nFROM t", "1:90", "1:9" },
            { "past the end of an inner line", "SELECT a\nFROM t\nWHERE b = 1", "2:90", "2:7" },
            { "the suffix on the last line", "SELECT a\nFROM t", "2:8", "2:7" },
            { "a line past the last", "SELECT a\nFROM t", "7:3", "2:7" },
            { "an EXPLAIN, not wrapped", "EXPLAIN SELECT ?, b", "1:20", "1:16" },
            { "after a marker of an EXPLAIN", "EXPLAIN SELECT ?, b", "1:24", "1:19" },
            // After a line comment that ends the statement, the suffix on a
            // line of its own.
            { "the line break before the suffix", "SELECT a FROM t -- c", "1:36", "1:21" },
            { "the suffix on its own line", "SELECT a FROM t -- c", "2:1", "1:21" },
            { "the end of a probe on two lines", "SELECT a\nFROM t -- c", "3:11", "2:12" },
            { "a probe as the statement stands", "SELECT ? FROM t /* c", "1:15", "1:10" },
            { "past a probe as the statement stands", "SELECT ? FROM t /* c", "1:90", "1:21" },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            EXPECT_EQ(std::string("Error Message: TABLE_NOT_FOUND: line ") + row.m_expected + ": it",
                      Moved(row.m_statement, std::string("Error Message: TABLE_NOT_FOUND: line ") + row.m_position +
                                                 ": it"));
        }
    }

    // Only the service's own position is moved, and only where the probe is
    // the statement's: other texts stay as they are.
    TEST(TQProbeTextTest, TextsThatNameNoPositionOfTheProbeStay)
    {
        // In this statement's probe 1:30 is column 15 of the statement, so a text moved by mistake
        // would read 1:15. An unchanged 1:30 is therefore a real result and not a position that
        // happens to map to itself.
        const std::string statement = "SELECT a FROM t WHERE b = ?";
        const struct
        {
            const char* m_name;
            std::string m_statement;
            // Serves as input and as expected output. The row with twenty digits differs from
            // column 900 in the test before: a column past the line is pulled back to the line's
            // end, but a number this large leaves the whole message alone.
            std::string m_message;
        } rows[] = {
            { "no position", statement, "Error Message: GENERIC_INTERNAL_ERROR: out of memory [Execution ID: q]" },
            { "no message part", statement, "SYNTAX_ERROR: line 1:30: x" },
            { "a position later in the reason", statement, "Error Message: Column 'line 1:30' cannot be resolved" },
            { "a name in lower case", statement, "Error Message: syntax: line 1:30: x" },
            { "no column", statement, "Error Message: SYNTAX_ERROR: line 1: x" },
            { "line 0", statement, "Error Message: SYNTAX_ERROR: line 0:30: x" },
            { "column 0", statement, "Error Message: SYNTAX_ERROR: line 1:0: x" },
            { "a number beyond any statement", statement, "Error Message: SYNTAX_ERROR: line 1:12345678901234567890: x" },
            // The escaper rewrites the function again: the probe is more than
            // the statement with its markers written.
            { "a probe that differs in more than its markers", "SELECT {fn UCASE(?)}, nosuchcol FROM t",
              "Error Message: SYNTAX_ERROR: line 1:45: x" },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            EXPECT_EQ(row.m_message, Moved(row.m_statement, row.m_message));
        }
        // Column 16 less the prefix of 15 is column 1. The second position, which would become
        // 1:15, is part of the reason and stays.
        EXPECT_EQ("Error Message: SYNTAX_ERROR: line 1:1: x line 1:30", Moved(statement, "Error Message: SYNTAX_ERROR: "
                                                                                         "line 1:16: x line 1:30"))
            << "the first position alone";
    }

    // The service's error keeps its state, key and execution id; the text
    // alone moves. Another error passes as it is.
    TEST(TQProbeTextTest, TheServicesErrorKeepsAllButItsPosition)
    {
        const TQProbeText probe(vireo_wstring(L"SELECT * FROM no_such_table"), 255);
        // The service's text travels as the first message parameter, and that is where the
        // overload for errors has to move the position.
        const ErrorException service(DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, Vireo::Vozoro::TQ_MESSAGE_COMPONENT,
                                     vireo_wstring(L"TQVozoroClientError"),
                                     std::vector<vireo_wstring>{ vireo_wstring(
                                         L"Error Message: SYNTAX_ERROR: line 1:30: no such table [Execution ID: p-1]") });
        const ErrorException moved = probe.MoveToStatement(service);
        EXPECT_EQ(DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, moved.GetStateKey());
        EXPECT_EQ(Vireo::Vozoro::TQ_MESSAGE_COMPONENT, moved.GetComponentId());
        EXPECT_EQ("TQVozoroClientError", moved.GetMessageKeyOrText().GetAsUTF8());
        ASSERT_EQ(1U, moved.GetMessageParams().size());
        EXPECT_EQ("Error Message: SYNTAX_ERROR: line 1:15: no such table [Execution ID: p-1]",
                  moved.GetMessageParams()[0].GetAsUTF8());

        // The component is the same and the text has the same form, but state and key differ. If
        // the position were moved it would read 1:15, so the unchanged 1:30 shows that the text
        // alone does not decide.
        const ErrorException other(DIAG_GENERAL_ERROR, Vireo::Vozoro::TQ_MESSAGE_COMPONENT,
                                   vireo_wstring(L"TQOtherError"),
                                   std::vector<vireo_wstring>{ vireo_wstring(L"Error Message: X: line 1:30: y") });
        EXPECT_EQ("Error Message: X: line 1:30: y", probe.MoveToStatement(other).GetMessageParams()[0].GetAsUTF8());
    }
}
