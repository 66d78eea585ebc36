#ifndef VIREO_SQLENGINE_PSKEYWORDTABLE_H
#define VIREO_SQLENGINE_PSKEYWORDTABLE_H

#include <cstddef>

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    // The engine's SQL keywords: a word spelled like one, in any letter case,
    // is that keyword's token, never an identifier. The data source's own
    // reserved words are another list (PSLimitChecker).
    class PSKeywordTable
    {
    public:
        struct Entry
        {
            // Upper-case ASCII.
            const char* m_text;
            vireo_uint16 m_token;
            // The grammar accepts the keyword where a name may stand, so the
            // scanner hands on its text as the token value.
            bool m_carriesText;
        };

        // The keyword spelled by the in_length bytes of in_word, comparing
        // ASCII letters only without regard to case; null for any other word.
        static const Entry* Find(const char* in_word, size_t in_length);

        // Whether the in_length bytes of in_word spell in_other, comparing
        // ASCII letters without regard to case; the keywords are matched so,
        // and the words of the escapes and the interval names too.
        static bool IsSameWord(const char* in_word, size_t in_length, const char* in_other);

        // The whole table, in ascending order of the texts.
        static const Entry* GetEntries();
        static size_t GetEntryCount();
    };
}
}

#endif
