#ifndef VIREO_VOZORO_TQQUERYCLEANER_H
#define VIREO_VOZORO_TQQUERYCLEANER_H

#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Vozoro
{
    // The text clean-ups of statement preparation. Both skip quoted
    // literals ('...', "..." and `...`, a doubled quote standing for
    // itself), so that a comment marker or a parenthesis inside a literal
    // changes nothing; outside literals they do exactly what the comment
    // pattern COMMENT_PATTERN and a plain depth count would do.
    class TQQueryCleaner
    {
    public:
        // What the scanner removes outside literals: a line comment ended by
        // a line break, with its breaks and the blanks after them; a block
        // comment, with the blanks after it.
        static const char* const COMMENT_PATTERN;

        // When the text begins with a parenthesised group that is not the
        // whole text, the group's parentheses go and nothing is inserted:
        // "(q1) UNION (q2)" becomes "q1 UNION (q2)". Otherwise unchanged.
        static void RemoveOuterGroup(Support::vireo_wstring& io_text);

        static void RemoveComments(Support::vireo_wstring& io_text);

    private:
        TQQueryCleaner() = delete;
    };
}
}

#endif
