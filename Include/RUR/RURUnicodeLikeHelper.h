#ifndef VIREO_RUR_RURUNICODELIKEHELPER_H
#define VIREO_RUR_RURUNICODELIKEHELPER_H

#include <vector>

#include <unicode/ubrk.h>
#include <unicode/usearch.h>

#include "RUR/RURLikeMatcher.h"
#include "RUR/RURUnicodeCollator.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace RUR
{
    // The character-level side of Unicode LIKE. All text is UTF-16; positions
    // and lengths are its bytes. A character, for _ and every count, is a
    // user-perceived character of the locale (a letter with its combining
    // marks, a surrogate pair); literals match under the collation, found
    // after a % by ICU's collation-based string search.
    class RURUnicodeLikeHelper : private RURUnicodeCollator
    {
    public:
        // Opens the string search and the character break iterator.
        explicit RURUnicodeLikeHelper(const RURCollatingSequence& in_collatingSequence);

        ~RURUnicodeLikeHelper() override;

        // Converts pattern and escape from the encoding, takes the escapes
        // out and groups the wildcards. A null escape means none; a non-null
        // one must be one character (one code unit or a surrogate pair)
        // other than % and _.
        static void ParsePatternAndEscapeStrings(const void* in_pattern, vireo_uint32 in_patternLength,
                                                 const void* in_escape, vireo_uint32 in_escapeLength,
                                                 Support::EncodingType in_encoding,
                                                 LikeWildCardEntries& out_entries,
                                                 Support::vireo_wstring& out_processedPattern);

        // Takes the escapes out of the pattern and lists its unescaped
        // wildcards, each at its byte position.
        static void FindIndexesInString(Support::vireo_wstring& io_pattern,
                                        const Support::vireo_wstring& in_escape,
                                        LikeWildCardEntries& out_wildcards);

        // The pattern without the escapes, of in_escapeUnits code units, at
        // the code-unit positions; each position becomes that of the escaped
        // character in the result.
        static Support::vireo_wstring RemoveEscapeCharsFromString(const Support::vireo_wstring& in_pattern,
                                                                  std::vector<vireo_int32>& io_escapedPositions,
                                                                  vireo_int32 in_escapeUnits);

    protected:
        bool StartsWith(const unsigned char* in_literal, vireo_int32 in_literalLength,
                        const unsigned char* in_value, vireo_uint32 in_length,
                        vireo_uint32 in_position, vireo_uint32& out_consumed) const;

        bool SkipN(const unsigned char* in_value, vireo_uint32 in_length, vireo_uint32 in_position,
                   vireo_int32 in_count, vireo_uint32& out_skipped) const;

        bool Search(vireo_uint32 in_start, const unsigned char* in_literal,
                    vireo_int32 in_literalLength, const unsigned char* in_value,
                    vireo_uint32 in_length, vireo_uint32& out_foundLength,
                    vireo_uint32& out_foundPosition) const;

        bool EndsWith(const LikeNode& in_lastNode, const unsigned char* in_value,
                      vireo_uint32 in_length, vireo_uint32 in_position) const;

        // Only U+0020 counts as a blank here; positions in code units.
        bool CheckForTrailingSpaces(const unsigned char* in_value, vireo_uint32 in_units,
                                    vireo_uint32 in_position) const;

    private:
        // The byte position of the first match at or after in_start (or of
        // the last match), -1 for none.
        vireo_int32 SearchHelper(const unsigned char* in_literal, vireo_int32 in_literalLength,
                                 const unsigned char* in_value, vireo_uint32 in_length,
                                 vireo_uint32 in_start, vireo_uint32& out_matchedLength,
                                 bool in_last) const;

        // The string search weighs the strength only, not the case level:
        // the first candidate from in_matchStart (code units) that the
        // collator also finds equal.
        vireo_int32 checkUSearchCaseSenstivity(const unsigned char* in_literal,
                                               vireo_int32 in_literalLength,
                                               const unsigned char* in_value, vireo_uint32 in_length,
                                               vireo_int32 in_matchStart,
                                               vireo_uint32& out_matchedLength) const;

        // ucol_strcoll of two UTF-16 ranges, untrimmed.
        vireo_int32 CompareICU(const unsigned char* in_text1, vireo_uint32 in_length1,
                               const unsigned char* in_text2, vireo_uint32 in_length2) const;

        void SetBreakText(const unsigned char* in_text, vireo_uint32 in_length) const;

        UStringSearch* m_search;

        UBreakIterator* m_breakIterator;
    };
}
}

#endif
