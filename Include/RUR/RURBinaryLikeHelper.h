#ifndef VIREO_RUR_RURBINARYLIKEHELPER_H
#define VIREO_RUR_RURBINARYLIKEHELPER_H

#include <string>
#include <vector>

#include "RUR/RURBinaryCollator.h"
#include "RUR/RURLikeMatcher.h"

namespace Vireo
{
namespace RUR
{
    // The character-level side of byte-wise LIKE: values are bytes in one
    // encoding, handled in whole code units of its width; in UTF-8 a _
    // skips a whole character and a literal is found only where it starts
    // and ends on character boundaries, so no wildcard splits a character.
    // Literal comparisons go through the collator, so they ignore trailing
    // blanks and tabs; searches and the trailing-blank test compare exact
    // units.
    class RURBinaryLikeHelper : private RURBinaryCollator
    {
    public:
        // The most bytes one code unit of any encoding takes.
        static const vireo_int32 MAX_UNIT_WIDTH = 4;

        // One encoded metacharacter.
        struct Unit
        {
            unsigned char m_bytes[MAX_UNIT_WIDTH];
        };

        RURBinaryLikeHelper(Support::EncodingType in_encoding, const Unit& in_percent,
                            const Unit& in_underscore, const Unit& in_blank,
                            vireo_int32 in_unitWidth);

        ~RURBinaryLikeHelper() override;

        // The unit width of the encoding (2 for UTF-16, 4 for UTF-32, else 1)
        // and its %, _ and blank, each at the low-order end of one unit.
        static void IntializeEncoding(Support::EncodingType in_encoding, Unit& out_percent,
                                      Unit& out_underscore, Unit& out_blank,
                                      vireo_int32& out_unitWidth);

        // Removes the escapes (refusing a bad escape or sequence) and groups
        // the unescaped wildcards into runs for the node list. The escape is
        // one character: one code unit, or in UTF-8 and UTF-16 the units of
        // one character, other than % and _.
        static void ParsePatternAndEscapeStrings(const void* in_pattern,
                                                 vireo_uint32 in_patternLength,
                                                 const void* in_escape,
                                                 vireo_uint32 in_escapeLength,
                                                 Support::EncodingType in_encoding,
                                                 LikeWildCardEntries& out_entries,
                                                 std::string& out_processedPattern,
                                                 const Unit& in_percent, const Unit& in_underscore,
                                                 vireo_int32 in_unitWidth);

        // Lists the unescaped wildcards of io_pattern, one position each,
        // after taking its escapes out.
        static void FindIndexesInString(std::string& io_pattern, const void* in_escape,
                                        vireo_uint32 in_escapeLength,
                                        Support::EncodingType in_encoding,
                                        LikeWildCardEntries& out_entries, const Unit& in_percent,
                                        const Unit& in_underscore, vireo_int32 in_unitWidth);

        // Drops the escape, of in_escapeLength bytes, at each escaped
        // position; each position then names the escaped unit in the result.
        static void RemoveEscapeCharsFromString(std::string& io_pattern,
                                                std::vector<vireo_int32>& io_escapedPositions,
                                                vireo_int32 in_escapeLength);

        // The entry at the index; outside the list, position -1 and
        // LIKE_WILDCARD_NONE.
        static LikeWildCardEntry GetMetaCharPair(vireo_int32 in_index,
                                                 const LikeWildCardEntries& in_entries);

    protected:
        // True when the value at in_position begins with the literal under
        // the collator's comparison; out_consumed is the literal's length.
        bool StartsWith(const unsigned char* in_literal, vireo_int32 in_literalLength,
                        const unsigned char* in_value, vireo_uint32 in_length,
                        vireo_uint32 in_position, vireo_uint32& out_consumed) const;

        // True when in_count characters remain after in_position (code
        // units but in UTF-8); out_skipped is the bytes they take.
        bool SkipN(const unsigned char* in_value, vireo_uint32 in_length, vireo_uint32 in_position,
                   vireo_int32 in_count, vireo_uint32& out_skipped) const;

        // The first unit-aligned occurrence of the literal's exact bytes at
        // or after in_start, on character boundaries; an empty literal is
        // found at a start before the end.
        bool Search(vireo_uint32 in_start, const unsigned char* in_literal,
                    vireo_int32 in_literalLength, const unsigned char* in_value,
                    vireo_uint32 in_length, vireo_uint32& out_foundLength,
                    vireo_uint32& out_foundPosition) const;

        // Whether the last node matches the whole rest of the value, trailing
        // blanks allowed.
        bool EndsWith(const LikeNode& in_lastNode, const unsigned char* in_value,
                      vireo_uint32 in_length, vireo_uint32 in_position) const;

        // True at the end or when only blank units remain; false past the end
        // or for a part unit.
        bool CheckForTrailingSpaces(const unsigned char* in_value, vireo_uint32 in_length,
                                    vireo_uint32 in_position) const;

    private:
        bool IsUnit(const unsigned char* in_at, const Unit& in_unit) const;

        // Whether a character begins at in_position: in UTF-8 at the start,
        // the end and every byte but a continuation byte; elsewhere at every
        // unit.
        bool IsCharacterStart(const unsigned char* in_value, vireo_uint32 in_length,
                              vireo_uint32 in_position) const;

        [[maybe_unused]] Unit m_percent;
        [[maybe_unused]] Unit m_underscore;
        Unit m_blank;
        vireo_int32 m_unitWidth;
    };
}
}

#endif
