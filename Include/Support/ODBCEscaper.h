#ifndef VIREO_SUPPORT_ODBCESCAPER_H
#define VIREO_SUPPORT_ODBCESCAPER_H

#include <vector>

#include "Support/AutoPtr.h"
#include "Support/SafeRegex.h"
#include "Support/VireoTypes.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    // Rewrites the ODBC escape clauses of one SQL statement ({fn ...}, {d ...},
    // {oj ...}, {call ...} and their kin), its parameter markers, its CONVERT
    // calls and its LIKE ... ESCAPE clauses through a replacer that the data
    // engine supplies. Literals, quoted and bracketed names and comments are
    // stepped over and copied unchanged.
    //
    // All positions are UTF-16 code-unit indexes into the statement being
    // processed. The compiled expressions hold match state: one escaper serves
    // one thread and one statement at a time, and a replacer must not run the
    // escaper that called it on another text.
    //
    // Raises: the throwing assertions "round > 0" and "round == 0" for broken
    // bookkeeping of a malformed statement; ErrorException
    // "EscapeNestingTooDeep" (with the limit) for clauses nested deeper than
    // MAX_NESTING_DEPTH; "ICUError" from the expressions, including
    // U_REGEX_TIME_OUT when hostile text would make them backtrack without
    // end; whatever the replacer raises. The partial output is then dropped
    // and the escaper is ready for the next statement.
    class ODBCEscaper
    {
    public:
        // What a replacer is asked to rewrite; the trace prints GetTypeName.
        enum ESC_TYPE
        {
            UNKNOWN = 0,    // nothing yet
            PARAM = 1,      // a parameter marker
            FUNC = 2,       // CONVERT( outside braces
            LIKEESCAPE = 3, // LIKE pattern ESCAPE text, or LIKE pattern {escape text}
            DATE = 4,       // {d '...'}
            ESCAPE = 5,     // {escape '...'} that no LIKE took
            GUID = 6,       // {guid '...'}
            INTERVAL = 7,   // {interval '...' qualifier}
            TIME = 8,       // {t '...'}
            TIMESTAMP = 9,  // {ts '...'}
            OUTERJOIN = 10, // {oj ...}
            CALL = 11,      // {call name} or {call name(...)}
            RESULT = 12,    // {?= call name(...)}
            FN = 13         // {fn name(...)}
        };

        // Supplied by the caller: returns the text that takes a construct's
        // place. The arguments are the texts as written, nested clauses
        // already rewritten; the replacer may change them.
        class IReplacer
        {
        public:
            virtual ~IReplacer();

            virtual vireo_wstring operator()(ESC_TYPE in_type,
                                             std::vector<vireo_wstring>& io_arguments) = 0;
        };

        // How many levels a clause may lie inside the outermost one. Each
        // level is one nested pass on the stack, so deeper statements are
        // refused rather than risk the thread's stack.
        static constexpr vireo_int32 MAX_NESTING_DEPTH = 200;

        // Copies the skip, escape-head and LIKE-escape expressions, compiled
        // once for the process.
        ODBCEscaper();

        ~ODBCEscaper();

        // The statement rewritten. A null or empty statement comes back
        // unchanged without a replacer call.
        vireo_wstring Apply(IReplacer& in_replacer, const vireo_wstring& in_sql);

        // From in_start, the position of the next character of in_stopSet,
        // of a CONVERT( or LIKE, or the length of the text; literals, names
        // and comments are stepped over. This form works on the statement
        // being rewritten (asserted).
        vireo_int32 Scan(vireo_int32 in_start, const char* in_stopSet);

        // The same over in_text; 0 for a null or empty text.
        vireo_int32 Scan(const vireo_wstring& in_text, vireo_int32 in_start,
                         const char* in_stopSet);

        // The statement being rewritten from in_from up to, not including,
        // in_to.
        vireo_wstring SubQuery(vireo_int32 in_from, vireo_int32 in_to) const;

        // "UNKNOWN" ... "FN".
        static const char* GetTypeName(ESC_TYPE in_type);

    private:
        struct Pass;

        ODBCEscaper(const ODBCEscaper&) = delete;
        ODBCEscaper& operator=(const ODBCEscaper&) = delete;

        // Makes in_sql the statement of the expressions; EndStatement undoes it.
        void BeginStatement(const vireo_wstring& in_sql, vireo_int64& io_workBudget);
        void EndStatement();

        // One pass from in_start at nesting depth in_depth, appending to
        // io_output; returns where it stopped.
        vireo_int32 Apply(IReplacer& in_replacer, vireo_int32 in_start, vireo_int32 in_depth,
                          vireo_wstring& io_output);

        // Each returns true when the pass ends at io_position.
        bool OnPunctuation(Pass& io_pass, vireo_int32 in_at, vireo_int32& io_position);
        bool OnLetter(Pass& io_pass, vireo_int32 in_at, vireo_int32& io_position);
        bool OnEscapeHead(Pass& io_pass, vireo_int32 in_brace, vireo_int32& io_position);
        bool OnUnknownEscape(Pass& io_pass, vireo_int32 in_brace, vireo_int32& io_position);
        bool OnCloseParenthesis(Pass& io_pass);
        bool OnClauseEnd(Pass& io_pass);
        void OnMarker(Pass& io_pass);
        void OnConvert(Pass& io_pass, vireo_int32 in_at, vireo_int32& io_position);
        void OnLike(Pass& io_pass, vireo_int32 in_at, vireo_int32& io_position);

        // A pass one level deeper from in_at into io_output.
        vireo_int32 Nest(Pass& io_pass, vireo_int32 in_at, vireo_wstring& io_output);

        // The "}" that closes the brace before in_from, nested braces
        // balanced; -1 when there is none.
        vireo_int32 FindClosingBrace(vireo_int32 in_from);

        // Finishes one clause: trims, spaces and appends the replacement.
        void DoReplace(IReplacer& in_replacer, ESC_TYPE in_type,
                       std::vector<vireo_wstring>& io_arguments, vireo_wstring& io_output);

        // The skip expression.
        AutoPtr<SafeRegex> m_scanRegex;

        // The escape-head expression.
        AutoPtr<SafeRegex> m_escapeRegex;

        // The LIKE-escape expression.
        SafeRegex m_likeRegex;

        // The statement being processed, not owned; null between calls.
        const vireo_wstring* m_query;
    };
}
}

#endif
