/*
 * Rewrites an SQL text by handing its ODBC escape clauses, CONVERT( calls, LIKE patterns with an
 * escape text, and "?" markers to the caller's IReplacer. Apply sets up the statement and runs the
 * outermost pass, which uses Scan to jump over quoted text and comments and collects a clause in a
 * Pass. A clause inside another gets a nested pass through Nest, writing into the text the outer
 * pass is collecting. The passes share m_query and the match state of the expressions, so match
 * positions must be read before another pass or scan runs.
 */
#include "Support/ODBCEscaper.h"

#include <unicode/uchar.h>

#include <string>

#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/NumberConverter.h"
#include "Support/Vireo.h"
#include "vireotools.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        // Case-insensitive, free-spacing, multi-line.
        const vireo_uint32 REGEX_FLAGS = 14;

        // Runs of text of no interest: quoted names, literals (E-strings with
        // backslash escapes), bracketed names, comments, and any character
        // but $ , { ? } ( ) that does not begin CONVERT( or LIKE.
        const char* const SKIP_PATTERN =
            R"~((?:           \x22 [^\x22]* \x22 |              \x60 [^\x60]*   \x60 |      \b E   ' (?: \\.  |  [^'] )* ' | (?<! \b E ) ' [^']*   ' |  \[ [^\]]* \] | -- [^\n]*   $| /[*]  (?: [^/] | (?<= [^*]) / )*  \*/| (?! \b ( CONVERT \( | LIKE \b) \s*  ) [^$,{?}()] )*)~";

        // After "{": group 1 the clause head, group 2 a literal clause's
        // literal, group 3 a call's name, group 4 "(" or "}".
        const char* const ESCAPE_HEAD_PATTERN =
            R"~( \s* (  (?:    (?: d | escape | guid | interval | ts | t ) \s*     ( (?: - \s* )?      ' [^']* '      [-().,:/\s\w]*    )  ) \s* [}]| oj | (?: call | fn | [?] \s* = \s* call ) \s* ((?: [\w.]+ | \x22 [^\x22]* \x22 | \x60 [^\x60]* \x60 | \[ [^\]]* \]  ) (?:  \s* [.] \s* (?: [\w.]+ | \x22 [^\x22]* \x22 | \x60 [^\x60]* \x60 | \[ [^\]]* \]  ))* ) \s*   ( [(] |[}] )) \s* )~";

        // At LIKE: group 2 the pattern, group 3 the escape text, or group 4
        // the escape text of a braced escape clause.
        const char* const LIKE_ESCAPE_PATTERN =
            R"~((LIKE \s* ( (?: ' [^']* ' )+ | \? | (?: \x22 [^\x22]* \x22 )+ ) \s* (?: ESCAPE \b \s* ( (?: ' [^']* ' )+ | \? | (?: \x22 [^\x22]* \x22 )+ )| \{ \s* ESCAPE \b \s* ( (?: ' [^']* ' )+ | \? | (?: \x22 [^\x22]* \x22 )+ ) \s* \} )))~";

        // These count the capturing parentheses of two expressions: the first four belong to
        // ESCAPE_HEAD_PATTERN, the last three to LIKE_ESCAPE_PATTERN, where group 1 is the whole
        // match. A new capturing group in either pattern shifts the numbers behind it, so use (?:
        // ) for grouping alone.
        const vireo_int32 HEAD_GROUP = 1;
        const vireo_int32 LITERAL_GROUP = 2;
        const vireo_int32 NAME_GROUP = 3;
        const vireo_int32 LIST_GROUP = 4;
        const vireo_int32 PATTERN_GROUP = 2;
        const vireo_int32 ESCAPE_TEXT_GROUP = 3;
        const vireo_int32 BRACED_ESCAPE_TEXT_GROUP = 4;

        // The work the expressions may spend on one statement, in ICU match
        // time units (about 10,000 steps each). Ordinary SQL spends about one
        // unit per 900 code units, so this is some 30 times what it needs;
        // brackets and comments that are never closed, backslashes in an
        // E-string that is never closed and long dotted names of no call make
        // the expressions backtrack quadratically or exponentially, and the
        // budget turns that into an error in a fraction of a second per
        // 10,000 code units.
        const vireo_int64 WORK_UNITS_PER_STATEMENT = 200;
        const vireo_int32 CODE_UNITS_PER_WORK_UNIT = 32;

        // Compiling the three expressions costs milliseconds, more than
        // rewriting most statements; they are compiled once for the process,
        // on first use (thread-safe), and each escaper copies them: a copy
        // shares the compiled pattern and has match state of its own.
        struct CompiledExpressions
        {
            CompiledExpressions() :
                m_scan(SKIP_PATTERN, REGEX_FLAGS),
                m_escapeHead(ESCAPE_HEAD_PATTERN, REGEX_FLAGS),
                m_like(LIKE_ESCAPE_PATTERN, REGEX_FLAGS)
            {
            }

            const SafeRegex m_scan;
            const SafeRegex m_escapeHead;
            const SafeRegex m_like;
        };

        const CompiledExpressions& Compiled()
        {
            // A failed compile throws and is tried again by the next escaper.
            static const CompiledExpressions compiled;
            return compiled;
        }

        // The escaper's trace lines.
        const int TRACE_LEVEL = 3;
        // From this level on, Apply also dumps the statement's buffer, besides the trace lines.
        const int DUMP_TRACE_LEVEL = 4;

        // GetTypeName indexes this by the ESC_TYPE value, so the names must stay in the order of
        // the enumeration, starting with UNKNOWN at 0.
        const char* const TYPE_NAMES[] = {"UNKNOWN",   "PARAM",    "FUNC",     "LIKEESCAPE",
                                          "DATE",      "ESCAPE",   "GUID",     "INTERVAL",
                                          "TIME",      "TIMESTAMP", "OUTERJOIN", "CALL",
                                          "RESULT",    "FN"};

        // By the state of a pass: where its scan stops, and the trace names.
        const char* const STOP_SETS[] = {"?{", ",)(}?{", "{}?", "}"};
        // STOP_SETS and the two name tables run in the order of Pass::State, so a new state needs
        // an entry at the same place in each. In the last state only "}" is a stop character, so a
        // "?" or "{" behind a call's closing parenthesis is copied as plain text.
        const char* const STATE_NAMES[] = {"init", "args", "oj", "junk"};
        const char* const DESTINATION_NAMES[] = {"result", "args.back", "args.back", "junk"};

        const char* const BRACES = "{}";

        const vireo_wstring OPEN_PAREN(L"(");
        const vireo_wstring CLOSE_PAREN(L")");
        const vireo_wstring COMMA(L",");
        const vireo_wstring BLANK(L" ");
        const vireo_wstring LIKE_KEYWORD(L"LIKE");
        const vireo_wstring MARKER(L"?");
        const vireo_int32 LIKE_LENGTH = 4;

        bool IsTracing()
        {
            return Impl::GetTr4ceLevel() >= TRACE_LEVEL;
        }

        std::string Utf8(const vireo_wstring& in_text)
        {
            return in_text.IsNull() ? std::string() : in_text.GetAsUTF8();
        }

        std::string Joined(const std::vector<vireo_wstring>& in_arguments)
        {
            static const vireo_wstring SEPARATOR(L"] [");
            // Inside the "[%s]" of a trace line, the arguments a and b come out as [a] [b].
            return Utf8(vireo_wstring::Join(in_arguments.begin(), in_arguments.end(), SEPARATOR));
        }

        // Printable for a "%c": the character when it is ASCII.
        char TraceChar(const vireo_wstring& in_text, vireo_int32 in_index)
        {
            // Callers may pass a position equal to the length, as when a clause ends the
            // statement; that gives a blank.
            if ((in_index < 0) || (in_index >= in_text.GetLength()))
            {
                return ' ';
            }
            const char16_t unit = in_text.CodeUnitAt(in_index);
            return (unit < 0x80) ? static_cast<char>(unit) : '?';
        }

        bool IsStopCharacter(char16_t in_unit, const char* in_stopSet)
        {
            for (const char* stop = in_stopSet; '\0' != *stop; ++stop)
            {
                if (static_cast<char16_t>(static_cast<unsigned char>(*stop)) == in_unit)
                {
                    return true;
                }
            }
            return false;
        }

        bool EndsInLetterOrDigit(const vireo_wstring& in_text)
        {
            // At a trail surrogate the whole pair is tested.
            return in_text.IsAlphaNumeric(in_text.GetLength() - 1);
        }

        // Gives 0 past the end, which equals no letter, so callers can look one character ahead
        // without a check of their own.
        vireo_int32 FoldedCharAt(const vireo_wstring& in_text, vireo_int32 in_index)
        {
            return (in_index < in_text.GetLength())
                       ? static_cast<vireo_int32>(u_foldCase(in_text.Char32At(in_index),
                                                             U_FOLD_CASE_DEFAULT))
                       : 0;
        }

        // The kind named by the clause head at in_head; UNKNOWN when the first
        // character names none.
        ODBCEscaper::ESC_TYPE KindOfHead(const vireo_wstring& in_query, vireo_int32 in_head)
        {
            // The expression has already matched the whole keyword, so its first letter is enough
            // to tell the kinds apart, except for "t" and "ts". Folding makes the test agree with
            // the case-insensitive match: "{D '...'}" and "{d '...'}" both give DATE.
            switch (FoldedCharAt(in_query, in_head))
            {
            case '?':
                return ODBCEscaper::RESULT;
            case 'c':
                return ODBCEscaper::CALL;
            case 'd':
                return ODBCEscaper::DATE;
            case 'e':
                return ODBCEscaper::ESCAPE;
            case 'f':
                return ODBCEscaper::FN;
            case 'g':
                return ODBCEscaper::GUID;
            case 'i':
                return ODBCEscaper::INTERVAL;
            case 'o':
                return ODBCEscaper::OUTERJOIN;
            case 't':
                // For "{TS '...'}" the second letter folds to "s" and gives TIMESTAMP; in "{t
                // '...'}" a blank or a quote stands there and gives TIME.
                return ('s' == FoldedCharAt(in_query, in_head + 1))
                           ? ODBCEscaper::TIMESTAMP
                           : ODBCEscaper::TIME;
            default:
                return ODBCEscaper::UNKNOWN;
            }
        }

        bool IsLiteralKind(ODBCEscaper::ESC_TYPE in_type)
        {
            // A range test: it needs DATE, ESCAPE, GUID, INTERVAL, TIME and TIMESTAMP to stay
            // together in the enumeration, with no other kind between them.
            return (ODBCEscaper::DATE <= in_type) && (in_type <= ODBCEscaper::TIMESTAMP);
        }

        bool IsCallKind(ODBCEscaper::ESC_TYPE in_type)
        {
            // These kinds come with a name, an optional argument list and a closing "}", unlike
            // FUNC, which ends at its parenthesis.
            return (ODBCEscaper::CALL == in_type) || (ODBCEscaper::RESULT == in_type) ||
                   (ODBCEscaper::FN == in_type);
        }
    } // namespace

// A trace line whose arguments are formatted only when it will be written.
#define ESCAPER_TRACE(...)                                                                       \
    do                                                                                           \
    {                                                                                            \
        if (IsTracing())                                                                         \
        {                                                                                        \
            ::Vireo::vireo_trace(TRACE_LEVEL, __func__, __FILE__, __LINE__, __VA_ARGS__);        \
        }                                                                                        \
    } while (0)

    // What one pass keeps while it collects a clause.
    struct ODBCEscaper::Pass
    {
        // A pass starts in the top state. A CONVERT( or a call clause leads to the arguments state
        // and "{oj" to the outer join state; the closing parenthesis of a call clause leads on to
        // the tail state, which lasts until "}". EndClause brings the outermost pass back to the
        // top.
        enum State
        {
            STATE_TOP,
            STATE_ARGUMENTS,
            STATE_OUTER_JOIN,
            STATE_TAIL
        };

        Pass(IReplacer& in_replacer, vireo_int32 in_depth, vireo_wstring& io_output)
            : m_replacer(in_replacer), m_depth(in_depth), m_output(io_output)
        {
        }

        // Where copied text goes in the current state.
        vireo_wstring& Destination()
        {
            switch (m_state)
            {
            case STATE_TOP:
                return m_output;
            case STATE_TAIL:
                return m_tail;
            default:
                // The arguments and outer join states append to the last argument, so whoever
                // enters one of them must push an entry first, as OnEscapeHead and OnConvert do.
                VIREO_ASSERT(!m_arguments.empty());
                return m_arguments.back();
            }
        }

        // After a clause is replaced: a nested pass ends, the outermost one
        // goes on in the top state.
        bool EndClause()
        {
            // A nested pass exists for a single clause. Returning true makes Apply give the
            // position behind that clause back to the enclosing pass, which goes on collecting
            // from there.
            if (0 < m_depth)
            {
                return true;
            }
            m_state = STATE_TOP;
            m_clauseStart = -1;
            return false;
        }

        IReplacer& m_replacer;
        const vireo_int32 m_depth;
        // In the outermost pass this is the result of the statement. In a nested pass it refers to
        // the argument or tail that the enclosing pass is collecting, so a rewritten inner clause
        // lands in the outer clause's text.
        vireo_wstring& m_output;
        std::vector<vireo_wstring> m_arguments;
        // Text between the closing parenthesis and the "}" of a call clause. It is held back
        // because the replacement is made only at the "}" and has to come first.
        vireo_wstring m_tail;
        // Parenthesis depth; 1 at the level of a clause's arguments.
        vireo_int32 m_round = 0;
        // The kind of the clause being collected, which is what DoReplace passes to the replacer
        // when the clause closes.
        ESC_TYPE m_kind = UNKNOWN;
        State m_state = STATE_TOP;
        // For the trace only.
        vireo_int32 m_argumentStart = 0;
        // The "{" or the CONVERT of the clause being collected: a statement
        // that ends inside it is written from there as it stands.
        vireo_int32 m_clauseStart = -1;
    };

    ODBCEscaper::IReplacer::~IReplacer()
    {
    }

    ODBCEscaper::ODBCEscaper()
        : m_scanRegex(new SafeRegex(Compiled().m_scan)),
          m_escapeRegex(new SafeRegex(Compiled().m_escapeHead)),
          m_likeRegex(Compiled().m_like),
          m_query(nullptr)
    {
    }

    ODBCEscaper::~ODBCEscaper()
    {
    }

    const char* ODBCEscaper::GetTypeName(ESC_TYPE in_type)
    {
        // A value outside the enumeration gives "?" instead of an index beyond the table.
        return ((UNKNOWN <= in_type) && (in_type <= FN)) ? TYPE_NAMES[in_type] : "?";
    }

    // Returns the rewritten text and leaves in_sql as it is. An empty text is returned at once,
    // without a call to the replacer. Otherwise the statement is set up, the outermost pass runs
    // from position 0, and the setup is undone whether the pass returns or throws.
    vireo_wstring ODBCEscaper::Apply(IReplacer& in_replacer, const vireo_wstring& in_sql)
    {
        if (in_sql.IsEmpty())
        {
            return in_sql;
        }
        ESCAPER_TRACE("< [%s] bytes=%d", Utf8(in_sql).c_str(), in_sql.GetLengthInBytes());
        if (Impl::GetTr4ceLevel() >= DUMP_TRACE_LEVEL)
        {
            ::Vireo::vireo_tdump(DUMP_TRACE_LEVEL, __func__, __FILE__, __LINE__,
                                 in_sql.GetConstBuffer(),
                                 static_cast<unsigned>(in_sql.GetLengthInBytes()), "query");
        }
        // The expressions are given the address of this local variable, so EndStatement has to run
        // on both ways out, before the variable goes out of scope.
        vireo_int64 workBudget = 0;
        BeginStatement(in_sql, workBudget);
        try
        {
            vireo_wstring output(vireo_wstring::Empty());
            const vireo_int32 end = Apply(in_replacer, 0, 0, output);
            ESCAPER_TRACE("> %d/%d [%s]", end, in_sql.GetLength(), Utf8(output).c_str());
            EndStatement();
            return output;
        }
        catch (...)
        {
            EndStatement();
            throw;
        }
    }

    // Finds the first stop in a text of its own, or returns the text's length when there is none.
    // It goes through BeginStatement like Apply, so a replacer must not call it on the escaper
    // that is running it.
    vireo_int32 ODBCEscaper::Scan(const vireo_wstring& in_text, vireo_int32 in_start,
                                  const char* in_stopSet)
    {
        if (in_text.IsEmpty())
        {
            return 0;
        }
        vireo_int64 workBudget = 0;
        BeginStatement(in_text, workBudget);
        try
        {
            const vireo_int32 end = Scan(in_start, in_stopSet);
            ESCAPER_TRACE("[%s] > %d/%d", Utf8(in_text).c_str(), end, in_text.GetLength());
            EndStatement();
            return end;
        }
        catch (...)
        {
            EndStatement();
            throw;
        }
    }

    void ODBCEscaper::BeginStatement(const vireo_wstring& in_sql, vireo_int64& io_workBudget)
    {
        // A replacer that ran this escaper on another text would pull the
        // statement from under the pass that called it.
        VIREO_ASSERT(nullptr == m_query);
        // A text of 3,200 code units gets 200 + 3,200 / 32 = 300 units. The division drops the
        // remainder, so below 32 code units the fixed part stands alone.
        io_workBudget =
            WORK_UNITS_PER_STATEMENT + (in_sql.GetLength() / CODE_UNITS_PER_WORK_UNIT);
        // Only the address is kept: the caller's text must stay alive and unchanged until
        // EndStatement.
        m_query = &in_sql;
        try
        {
            m_scanRegex->SetText(in_sql);
            m_escapeRegex->SetText(in_sql);
            m_likeRegex.SetText(in_sql);
            // The three expressions share one budget, so it bounds their work on the statement
            // together, nested passes included, rather than per expression or per match.
            m_scanRegex->SetWorkBudget(&io_workBudget);
            m_escapeRegex->SetWorkBudget(&io_workBudget);
            m_likeRegex.SetWorkBudget(&io_workBudget);
        }
        catch (...)
        {
            EndStatement();
            throw;
        }
    }

    void ODBCEscaper::EndStatement()
    {
        // A null m_query marks the escaper as idle, which is what BeginStatement checks for. The
        // budget pointers are cleared as well, since the number they refer to belongs to the
        // caller's frame.
        m_query = nullptr;
        m_scanRegex->SetWorkBudget(nullptr);
        m_escapeRegex->SetWorkBudget(nullptr);
        m_likeRegex.SetWorkBudget(nullptr);
    }

    // in_to is the position behind the last code unit taken: SubQuery(3, 7) gives the four units
    // from 3 to 6.
    vireo_wstring ODBCEscaper::SubQuery(vireo_int32 in_from, vireo_int32 in_to) const
    {
        VIREO_ASSERT(nullptr != m_query);
        return m_query->Substr(in_from, in_to - in_from);
    }

    // Returns the first position from in_start on that the current state must deal with, or the
    // length. In "a, {d '2020-01-01'}" with the stop set "?{", the expression first matches "a"
    // and ends at 1; the comma is not in the set, so the search goes on at 2, matches the blank
    // and returns 3, the "{".
    vireo_int32 ODBCEscaper::Scan(vireo_int32 in_start, const char* in_stopSet)
    {
        VIREO_ASSERT(nullptr != m_query);
        VIREO_ASSERT(nullptr != in_stopSet);
        VIREO_ASSERT(0 <= in_start);
        const vireo_int32 length = m_query->GetLength();
        ESCAPER_TRACE("< start=%d subset=\"%s\" input=[%s]", in_start, in_stopSet,
                      Utf8(m_query->Substr(in_start)).c_str());
        vireo_int32 start = in_start;
        while (start < length)
        {
            if (!m_scanRegex->LookingAt(start))
            {
                ESCAPER_TRACE("> %d NONE", length);
                return length;
            }
            const vireo_int32 end = m_scanRegex->GetGroupEnd(0);
            if (end >= length)
            {
                break;
            }
            // The expression runs over letters unless they begin CONVERT( or LIKE, so a letter at
            // the end of a match means one of these two words. It is a stop whatever the stop set
            // says.
            if (m_query->IsAlpha(end) || IsStopCharacter(m_query->CodeUnitAt(end), in_stopSet))
            {
                ESCAPER_TRACE("> %d '%c'", end, TraceChar(*m_query, end));
                return end;
            }
            // $ , { ? } ( ) that this state leaves in the text.
            ESCAPER_TRACE("skip <%d,%d> [%s]", start, end, Utf8(SubQuery(start, end + 1)).c_str());
            start = end + 1;
        }
        ESCAPER_TRACE("> %d END", length);
        return length;
    }

    // Runs one pass from in_start, appends its text to io_output and returns the position where it
    // ended. Each round copies the plain text up to the next stop into the destination of the
    // current state, then lets OnLetter or OnPunctuation handle the stop. A nested pass starts
    // right on the "{" or the letter that caused it, so its first scan stops there without copying
    // anything.
    vireo_int32 ODBCEscaper::Apply(IReplacer& in_replacer, vireo_int32 in_start,
                                   vireo_int32 in_depth, vireo_wstring& io_output)
    {
        ESCAPER_TRACE("< start=%d depth=%d sofar=[%s]", in_start, in_depth,
                      Utf8(io_output).c_str());
        Pass pass(in_replacer, in_depth, io_output);
        const vireo_int32 length = m_query->GetLength();
        vireo_int32 position = in_start;
        for (;;)
        {
            ESCAPER_TRACE("-- state=%s start=%d depth=%d round=%d etype:%s result:[%s], "
                          "args[%zu]:[%s]",
                          STATE_NAMES[pass.m_state], position, in_depth, pass.m_round,
                          GetTypeName(pass.m_kind), Utf8(io_output).c_str(),
                          pass.m_arguments.size(), Joined(pass.m_arguments).c_str());
            const vireo_int32 stop = Scan(position, STOP_SETS[pass.m_state]);
            if (stop > position)
            {
                const vireo_wstring copied = SubQuery(position, stop);
                ESCAPER_TRACE("%s += [%s]", DESTINATION_NAMES[pass.m_state],
                              Utf8(copied).c_str());
                pass.Destination() += copied;
            }
            if (stop >= length)
            {
                // Text is never dropped: a clause still open at the end goes
                // out as written, and the service reports it.
                if ((0 == in_depth) && (Pass::STATE_TOP != pass.m_state))
                {
                    // In "x {fn f(a" the output holds "x " and m_clauseStart is 2, so units 2 to 8
                    // follow unchanged and the collected argument is discarded with the pass.
                    // Nested passes skip this: they return the length, which makes each enclosing
                    // pass stop here in turn, until the outermost one writes the clause once.
                    io_output += SubQuery(pass.m_clauseStart, length);
                }
                ESCAPER_TRACE("> %d/%d", stop, length);
                return stop;
            }
            ESCAPER_TRACE("query[%d]='%c' etype:%s", stop, TraceChar(*m_query, stop),
                          GetTypeName(pass.m_kind));
            bool ends = false;
            if (m_query->IsAlpha(stop))
            {
                // A word is longer than one unit, so the handlers behind OnLetter set the new
                // position themselves.
                ends = OnLetter(pass, stop, position);
            }
            else
            {
                // Moves past the character by default; handlers that consume more, or that need to
                // stop on a later character, overwrite it.
                position = stop + 1;
                ends = OnPunctuation(pass, stop, position);
            }
            if (ends)
            {
                return position;
            }
        }
    }

    bool ODBCEscaper::OnPunctuation(Pass& io_pass, vireo_int32 in_at, vireo_int32& io_position)
    {
        switch (m_query->CodeUnitAt(in_at))
        {
        case u'(':
            // "(" is a stop character only in the arguments state, so m_round counts parentheses
            // inside an argument list and not those of the surrounding SQL.
            ++io_pass.m_round;
            io_pass.Destination() += OPEN_PAREN;
            return false;
        case u')':
            return OnCloseParenthesis(io_pass);
        case u',':
            // Only a comma directly in the clause's list separates arguments. In "CONVERT(a, f(b,
            // c))" the first comma is met at depth 1 and opens a new argument; the second is met
            // at depth 2 and stays in the text "f(b, c)".
            if (1 == io_pass.m_round)
            {
                io_pass.m_arguments.push_back(vireo_wstring::Empty());
                ESCAPER_TRACE("#args=%zu past [%s]", io_pass.m_arguments.size(),
                              Utf8(SubQuery(io_pass.m_argumentStart, io_position)).c_str());
                io_pass.m_argumentStart = io_position;
            }
            else
            {
                ESCAPER_TRACE("%s += ','", DESTINATION_NAMES[io_pass.m_state]);
                io_pass.Destination() += COMMA;
            }
            return false;
        case u'?':
            OnMarker(io_pass);
            return false;
        case u'{':
            if (Pass::STATE_TOP == io_pass.m_state)
            {
                return OnEscapeHead(io_pass, in_at, io_position);
            }
            // The nested pass gets in_at, not the position behind it, so that it meets the "{"
            // itself in its top state and handles it in OnEscapeHead. It fills the last argument
            // of this pass through a reference, which stays valid because the nested pass collects
            // its arguments in a vector of its own.
            io_position = Nest(io_pass, in_at, io_pass.Destination());
            return false;
        case u'}':
            return OnClauseEnd(io_pass);
        default:
            // Not in any stop set; kept in the text all the same.
            io_pass.Destination() += SubQuery(in_at, in_at + 1);
            return false;
        }
    }

    // Counts down first, then decides. In "CONVERT((a), b)" the inner ")" lowers the depth from 2
    // to 1 and is kept as text; the last one reaches 0 and closes the list. The list's own
    // parentheses are not part of the arguments, so the replacer's text has to contain those the
    // result needs.
    bool ODBCEscaper::OnCloseParenthesis(Pass& io_pass)
    {
        --io_pass.m_round;
        ESCAPER_TRACE("--(round=%d) state:%s etype:%s %s=[%s]", io_pass.m_round,
                      STATE_NAMES[io_pass.m_state], GetTypeName(io_pass.m_kind),
                      DESTINATION_NAMES[io_pass.m_state], Utf8(io_pass.Destination()).c_str());
        if ((0 < io_pass.m_round) || (Pass::STATE_ARGUMENTS != io_pass.m_state))
        {
            io_pass.Destination() += CLOSE_PAREN;
            return false;
        }
        if (IsCallKind(io_pass.m_kind))
        {
            // Its text up to "}" follows the replacement.
            ESCAPER_TRACE("%s", "junk...");
            io_pass.m_state = Pass::STATE_TAIL;
            return false;
        }
        ESCAPER_TRACE("state:%s %s=[%s]", STATE_NAMES[io_pass.m_state],
                      DESTINATION_NAMES[io_pass.m_state], Joined(io_pass.m_arguments).c_str());
        // FUNC arrives here: a CONVERT has no "}" to wait for, so its closing parenthesis
        // completes it.
        DoReplace(io_pass.m_replacer, io_pass.m_kind, io_pass.m_arguments, io_pass.m_output);
        ESCAPER_TRACE("result=[%s] depth:%d", Utf8(io_pass.m_output).c_str(), io_pass.m_depth);
        return io_pass.EndClause();
    }

    void ODBCEscaper::OnMarker(Pass& io_pass)
    {
        // A copy: the replacer may change its vector, and the marker's text
        // goes into the last entry of this one.
        std::vector<vireo_wstring> arguments(io_pass.m_arguments);
        // The arguments so far tell the replacer where the marker stands. For the "?" in "{fn f(a,
        // ?)}" it receives "f", "a" and " ": the blank is still there because DoReplace trims only
        // when the clause closes.
        const vireo_wstring text = io_pass.m_replacer(PARAM, arguments);
        ESCAPER_TRACE("%s + (?): [%s]", DESTINATION_NAMES[io_pass.m_state], Utf8(text).c_str());
        io_pass.Destination() += text;
    }

    bool ODBCEscaper::OnClauseEnd(Pass& io_pass)
    {
        ESCAPER_TRACE("junk: [%s]", Utf8(io_pass.m_tail).c_str());
        DoReplace(io_pass.m_replacer, io_pass.m_kind, io_pass.m_arguments, io_pass.m_output);
        // The tail must follow the replacement: "{fn f(a) x}" gives the text for f and then " x".
        // It is cleared because the outermost pass uses the same Pass for its next clause.
        io_pass.m_output += io_pass.m_tail;
        io_pass.m_tail.Clear();
        ESCAPER_TRACE("result=[%s] depth=%d etype:%s %s", Utf8(io_pass.m_output).c_str(),
                      io_pass.m_depth, GetTypeName(io_pass.m_kind),
                      STATE_NAMES[io_pass.m_state]);
        return io_pass.EndClause();
    }

    bool ODBCEscaper::OnEscapeHead(Pass& io_pass, vireo_int32 in_brace, vireo_int32& io_position)
    {
        // io_position is already behind the "{". A clause whose head does not match, or whose name
        // is none of the known words, is left to OnUnknownEscape.
        const ESC_TYPE kind = m_escapeRegex->LookingAt(io_position)
                                  ? KindOfHead(*m_query, m_escapeRegex->GetGroupStart(HEAD_GROUP))
                                  : UNKNOWN;
        if (UNKNOWN == kind)
        {
            return OnUnknownEscape(io_pass, in_brace, io_position);
        }
        const vireo_int32 matchEnd = m_escapeRegex->GetGroupEnd(0);
        io_pass.m_arguments.clear();
        io_pass.m_kind = kind;
        if (IsLiteralKind(kind))
        {
            // The literal is passed on with its quotes, its sign and what follows it: for
            // "{interval '1' day}" the argument is "'1' day".
            io_pass.m_arguments.push_back(SubQuery(m_escapeRegex->GetGroupStart(LITERAL_GROUP),
                                                   m_escapeRegex->GetGroupEnd(LITERAL_GROUP)));
            ESCAPER_TRACE("args.back += %s", Utf8(io_pass.m_arguments.back()).c_str());
            if (EndsInLetterOrDigit(io_pass.m_output))
            {
                io_pass.m_output += BLANK;
            }
            io_pass.m_output += io_pass.m_replacer(kind, io_pass.m_arguments);
            ESCAPER_TRACE("result=[%s] depth=%d", Utf8(io_pass.m_output).c_str(),
                          io_pass.m_depth);
            // The match reached beyond the "}", so a literal clause is finished in this one step
            // and the state never leaves the top.
            io_position = matchEnd;
            if (0 < io_pass.m_depth)
            {
                return true;
            }
            // A later marker outside a clause would otherwise be shown this literal as its
            // preceding argument.
            io_pass.m_arguments.clear();
        }
        else if (OUTERJOIN == kind)
        {
            // The text of an outer join is collected as one argument; commas and parentheses are
            // not stop characters in that state.
            io_pass.m_arguments.push_back(vireo_wstring::Empty());
            io_pass.m_state = Pass::STATE_OUTER_JOIN;
            io_pass.m_clauseStart = in_brace;
            io_position = matchEnd;
        }
        else
        {
            const vireo_int32 list = m_escapeRegex->GetGroupStart(LIST_GROUP);
            // The first entry is the name as written, quotes and dots included; the arguments
            // follow from index 1.
            io_pass.m_arguments.push_back(SubQuery(m_escapeRegex->GetGroupStart(NAME_GROUP),
                                                   m_escapeRegex->GetGroupEnd(NAME_GROUP)));
            ESCAPER_TRACE("fname: [%s] ind@%d '%c' depth=%d",
                          Utf8(io_pass.m_arguments.back()).c_str(), list,
                          TraceChar(*m_query, list), io_pass.m_depth);
            io_pass.m_state = Pass::STATE_ARGUMENTS;
            io_pass.m_clauseStart = in_brace;
            if (u'}' == m_query->CodeUnitAt(list))
            {
                // The next step closes the clause without arguments.
                io_position = list;
            }
            else
            {
                io_pass.m_arguments.push_back(vireo_wstring::Empty());
                // The expression has consumed the opening parenthesis, so the count starts at 1
                // instead of going through OnPunctuation.
                io_pass.m_round = 1;
                io_position = matchEnd;
                io_pass.m_argumentStart = matchEnd;
            }
        }
        ESCAPER_TRACE("pos=%d [pos]='%c'", io_position, TraceChar(*m_query, io_position));
        return false;
    }

    bool ODBCEscaper::OnUnknownEscape(Pass& io_pass, vireo_int32 in_brace,
                                      vireo_int32& io_position)
    {
        // Copied through its closing brace, markers and all, and scanning
        // goes on after it; without one, the rest goes out as written.
        const vireo_int32 close = FindClosingBrace(io_position);
        const vireo_int32 end = (close < 0) ? m_query->GetLength() : (close + 1);
        const vireo_wstring clause = SubQuery(in_brace, end);
        ESCAPER_TRACE("find@pos=%d > unknown escape type: [%s]", io_position,
                      Utf8(clause).c_str());
        io_pass.m_output += clause;
        io_position = end;
        // Without a closing brace the text has been written to its end, so the outermost pass
        // finishes too. It is still in the top state and has no open clause left to write.
        return (close < 0) || (0 < io_pass.m_depth);
    }

    vireo_int32 ODBCEscaper::FindClosingBrace(vireo_int32 in_from)
    {
        const vireo_int32 length = m_query->GetLength();
        // The caller's "{" is already behind in_from and counts as open. In "{x {y} '}'}" the
        // search starts at 1, goes to 2 at position 3 and back to 1 at position 5; the brace in
        // quotes is skipped by Scan, and position 10 brings the count to 0.
        vireo_int32 open = 1;
        for (vireo_int32 from = in_from;;)
        {
            const vireo_int32 stop = Scan(from, BRACES);
            if (stop >= length)
            {
                return -1;
            }
            const char16_t unit = m_query->CodeUnitAt(stop);
            if (u'{' == unit)
            {
                ++open;
            }
            else if ((u'}' == unit) && (0 == --open))
            {
                return stop;
            }
            // A CONVERT( or LIKE is plain text here.
            from = stop + 1;
        }
    }

    bool ODBCEscaper::OnLetter(Pass& io_pass, vireo_int32 in_at, vireo_int32& io_position)
    {
        switch (io_pass.m_state)
        {
        case Pass::STATE_ARGUMENTS:
        {
            const vireo_int32 round = io_pass.m_round;
            // Letters are met here only inside an open list: a call clause without one goes
            // straight to its "}" and scans no text.
            VIREO_ASSERT(round > 0);
            io_position = Nest(io_pass, in_at, io_pass.Destination());
            return false;
        }
        case Pass::STATE_OUTER_JOIN:
        case Pass::STATE_TAIL:
            // Stays inside the text being collected.
            io_position = Nest(io_pass, in_at, io_pass.Destination());
            return false;
        default:
            break;
        }
        // Scan stops on a letter only for LIKE and CONVERT(, so the first letter decides between
        // them.
        if ((u'L' == m_query->CodeUnitAt(in_at)) || (u'l' == m_query->CodeUnitAt(in_at)))
        {
            OnLike(io_pass, in_at, io_position);
            // LIKE is handled completely in one call, so a nested pass ends with it. A CONVERT has
            // only been opened at this point; its pass ends in OnCloseParenthesis.
            return 0 < io_pass.m_depth;
        }
        OnConvert(io_pass, in_at, io_position);
        return false;
    }

    // Opens a clause of kind FUNC and leaves its arguments to the following steps. In "SELECT
    // CONVERT(x" in_at is 7 and the parenthesis is at 14, so the name is the seven units between
    // them and collecting goes on at 15, with the list already at depth 1.
    void ODBCEscaper::OnConvert(Pass& io_pass, vireo_int32 in_at, vireo_int32& io_position)
    {
        const vireo_int32 round = io_pass.m_round;
        VIREO_ASSERT(round == 0);
        // The scan stops only where "(" follows the word.
        const vireo_int32 open = m_query->Find(OPEN_PAREN, in_at);
        VIREO_ASSERT(open > in_at);
        vireo_wstring name = SubQuery(in_at, open);
        name.RTrim();
        io_pass.m_arguments.clear();
        io_pass.m_arguments.push_back(name);
        io_pass.m_arguments.push_back(vireo_wstring::Empty());
        ESCAPER_TRACE("%d %d args=[%s]", in_at, open, Joined(io_pass.m_arguments).c_str());
        io_pass.m_round = 1;
        io_pass.m_kind = FUNC;
        io_pass.m_state = Pass::STATE_ARGUMENTS;
        io_pass.m_clauseStart = in_at;
        io_position = open + 1;
        io_pass.m_argumentStart = io_position;
    }

    void ODBCEscaper::OnLike(Pass& io_pass, vireo_int32 in_at, vireo_int32& io_position)
    {
        if (!m_likeRegex.LookingAt(in_at))
        {
            // A LIKE without an escape text is plain SQL. The keyword is written in capitals
            // however it was spelled, and the position moves behind it, since the next scan would
            // stop at the same letter again. What follows is scanned as usual, markers included.
            io_pass.m_output += LIKE_KEYWORD;
            io_position = in_at + LIKE_LENGTH;
            ESCAPER_TRACE("pos = %d ", io_position);
            return;
        }
        // Every position is read before the replacer runs.
        const vireo_int32 matchEnd = m_likeRegex.GetGroupEnd(0);
        const vireo_int32 patternStart = m_likeRegex.GetGroupStart(PATTERN_GROUP);
        const vireo_int32 patternEnd = m_likeRegex.GetGroupEnd(PATTERN_GROUP);
        // One of the two groups takes part in a match: "ESCAPE '!'" fills group 3 and "{escape
        // '!'}" fills group 4.
        const vireo_int32 escapeGroup =
            m_likeRegex.HasGroup(ESCAPE_TEXT_GROUP) ? ESCAPE_TEXT_GROUP : BRACED_ESCAPE_TEXT_GROUP;
        const vireo_int32 escapeStart = m_likeRegex.GetGroupStart(escapeGroup);
        const vireo_int32 escapeEnd = m_likeRegex.GetGroupEnd(escapeGroup);

        // Copies the keyword and the blanks up to the pattern; the replacer's text then stands in
        // place of the pattern and its escape clause.
        io_pass.m_output += SubQuery(in_at, patternStart);
        io_pass.m_arguments.clear();
        vireo_wstring pattern = SubQuery(patternStart, patternEnd);
        // Only a pattern that is a bare "?" is a marker; a quoted "?" keeps its quotes and does
        // not compare equal. The pattern is handled before the escape text, so the replacer meets
        // the markers in the order of the statement.
        if (MARKER == pattern)
        {
            pattern = io_pass.m_replacer(PARAM, io_pass.m_arguments);
        }
        vireo_wstring escape = SubQuery(escapeStart, escapeEnd);
        if (MARKER == escape)
        {
            escape = io_pass.m_replacer(PARAM, io_pass.m_arguments);
        }
        // The replacer had access to this vector while it handled the markers, so it is emptied
        // again before the two final entries go in.
        io_pass.m_arguments.clear();
        io_pass.m_arguments.push_back(pattern);
        io_pass.m_arguments.push_back(escape);
        DoReplace(io_pass.m_replacer, LIKEESCAPE, io_pass.m_arguments, io_pass.m_output);
        io_position = matchEnd;
        ESCAPER_TRACE("pos = %d etype=%s", io_position, GetTypeName(LIKEESCAPE));
        io_pass.m_kind = LIKEESCAPE;
        io_pass.m_state = Pass::STATE_TOP;
    }

    vireo_int32 ODBCEscaper::Nest(Pass& io_pass, vireo_int32 in_at, vireo_wstring& io_output)
    {
        // Each level of nesting is a further recursion of Apply, so the limit bounds the use of
        // the stack. A pass at the maximum depth can still finish its own clause but cannot open
        // another inside it.
        if (io_pass.m_depth >= MAX_NESTING_DEPTH)
        {
            std::vector<vireo_wstring> parameters;
            parameters.push_back(NumberConverter::ConvertInt32ToWString(MAX_NESTING_DEPTH));
            VIREO_THROW(ErrorException(DIAG_GENERAL_ERROR, SUPPORT_ERROR,
                                       vireo_wstring(L"EscapeNestingTooDeep"), parameters));
        }
        // Returns the position behind the inner clause, or the length when the statement ends
        // inside it. By then the inner pass has used the shared expressions, so earlier match
        // positions are gone.
        const vireo_int32 position = Apply(io_pass.m_replacer, in_at, io_pass.m_depth + 1, io_output);
        ESCAPER_TRACE("unnest to depth:%d result=[%s] args:[%s]", io_pass.m_depth,
                      Utf8(io_pass.m_output).c_str(), Joined(io_pass.m_arguments).c_str());
        return position;
    }

    void ODBCEscaper::DoReplace(IReplacer& in_replacer, ESC_TYPE in_type,
                                std::vector<vireo_wstring>& io_arguments,
                                vireo_wstring& io_output)
    {
        ESCAPER_TRACE("< %s result:[%s] args:[%s]", GetTypeName(in_type), Utf8(io_output).c_str(),
                      Joined(io_arguments).c_str());
        // Blanks behind a comma are dropped: "f(a, b)" collects " b" and passes "b". Entry 0 is
        // left as it is, being the name, the pattern of a LIKE or the text of an outer join.
        for (std::vector<vireo_wstring>::size_type i = 1; i < io_arguments.size(); ++i)
        {
            io_arguments[i].LTrim();
        }
        // Keeps two words from running together: with "SELECT" in the output and "NOW()" as the
        // replacement, the result is "SELECT NOW()". After a blank or a parenthesis nothing is
        // inserted.
        if (EndsInLetterOrDigit(io_output))
        {
            io_output += BLANK;
        }
        io_output += in_replacer(in_type, io_arguments);
        ESCAPER_TRACE("> [%s]", Utf8(io_output).c_str());
        // Back in the top state the vector has to be empty, because OnMarker shows its content to
        // the replacer.
        io_arguments.clear();
    }
}
}

#undef ESCAPER_TRACE
