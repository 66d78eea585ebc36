#ifndef VIREO_VOZORO_TQQUERYCLEANER_H
#define VIREO_VOZORO_TQQUERYCLEANER_H

#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Vozoro
{
    // The text clean-ups of statement preparation. They skip quoted
    // literals ('...', "..." and `...`, a doubled quote standing for
    // itself), so that a comment marker or a semicolon inside a literal
    // changes nothing; outside literals the comments go exactly as the
    // comment pattern COMMENT_PATTERN would remove them. A parenthesised
    // group is never taken apart: "(q1) UNION (q2)" or "(q) ORDER BY k"
    // without its first group's parentheses would be another query, or one
    // the service refuses.
    class TQQueryCleaner
    {
    public:
        // What the scanner removes outside literals: a line comment ended by
        // a line break, with its breaks and the blanks after them; a block
        // comment, with the blanks after it.
        static const char* const COMMENT_PATTERN;

        static void RemoveComments(Support::vireo_wstring& io_text);

        // Removes the statement's final ";", the last character outside
        // comments and blanks ("SELECT 1; -- note" becomes "SELECT 1 --
        // note"): one at most, so "SELECT 1;;" keeps one. A ";" in a literal
        // stays, and a block comment left open counts as text.
        static void RemoveFinalSemicolon(Support::vireo_wstring& io_text);

    private:
        TQQueryCleaner() = delete;
    };
}
}

#endif
