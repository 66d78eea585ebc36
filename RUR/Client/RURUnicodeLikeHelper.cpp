/*
 * Provides the building blocks for matching a LIKE pattern under a collation: taking the pattern
 * apart, and testing, skipping and searching pieces of a value. The parsing methods decode pattern
 * and escape to UTF-16, check and remove the escapes and list the wildcards that remain. The
 * matching methods work on UTF-16 LE text and take positions and lengths in bytes, which they
 * halve for ICU and double on the way back. They share one string search and one break iterator,
 * which are pointed at new text on each use, so a helper must not be used by two threads at once
 * even though these methods are const.
 */
#include "RUR/RURUnicodeLikeHelper.h"

#include <algorithm>

#include "RUR/RURUnicodeCollation.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
    namespace
    {
        // The text of the string search and break iterator until the first
        // match sets the real one.
        const UChar SEARCH_PLACEHOLDER[] = { 0x0020 };

        const UChar MULTIPLE_WILDCARD_UNIT = 0x0025;
        const UChar SINGLE_WILDCARD_UNIT = 0x005F;
        const UChar SPACE_CHAR_UNIT = 0x0020;

        // Bytes per UTF-16 code unit.
        const vireo_int32 UTF16_CODE_UNIT_SIZE = 2;

        // Half a code unit at the end, from an odd byte count, is dropped.
        int32_t UTF16UnitCount(vireo_uint32 in_bytes)
        {
            return static_cast<int32_t>(in_bytes / UTF16_CODE_UNIT_SIZE);
        }

        vireo_wstring DecodeLikeText(const void* in_bytes, vireo_uint32 in_length, EncodingType in_encoding)
        {
            return vireo_wstring(in_bytes, static_cast<vireo_int32>(in_length), in_encoding);
        }
    }

    // The base class opens the collator and sets the locale, both of which are used below. It is
    // created for UTF-16 LE, so Compare expects that encoding too.
    RURUnicodeLikeHelper::RURUnicodeLikeHelper(const RURCollatingSequence& in_collatingSequence) :
        RURUnicodeCollator(in_collatingSequence, ENC_UTF16_LE),
        m_search(nullptr),
        m_breakIterator(nullptr)
    {
        UErrorCode status = U_ZERO_ERROR;
        // ICU refuses to open a search with an empty text or pattern, hence the one-blank
        // placeholder for both.
        m_search = usearch_openFromCollator(SEARCH_PLACEHOLDER, 1, SEARCH_PLACEHOLDER, 1, m_collator, nullptr, &status);
        // The check below throws, and the destructor of this class does not run then, so what is
        // open must be closed here. The base class destructor still runs and closes the collator.
        if (U_FAILURE(status))
        {
            usearch_close(m_search);
            m_search = nullptr;
        }
        RURUnicodeCollation::CheckICUStatus("usearch_openFromCollator", status);

        status = U_ZERO_ERROR;
        m_breakIterator = ubrk_open(UBRK_CHARACTER, m_locale.c_str(), SEARCH_PLACEHOLDER, 1, &status);
        if (U_FAILURE(status))
        {
            // By now the search is open as well and has to go with the iterator.
            ubrk_close(m_breakIterator);
            usearch_close(m_search);
            m_breakIterator = nullptr;
            m_search = nullptr;
        }
        RURUnicodeCollation::CheckICUStatus("ubrk_open", status);
    }

    RURUnicodeLikeHelper::~RURUnicodeLikeHelper()
    {
        // The search may still refer to the break iterator and to the collator without owning
        // them, so it is closed first; the base class closes the collator last.
        usearch_close(m_search);
        ubrk_close(m_breakIterator);
    }

    // Turns the raw pattern and escape into a UTF-16 pattern without escapes and the grouped
    // wildcards in it. The outputs are swapped in at the end, so they are unchanged if the parsing
    // throws.
    void RURUnicodeLikeHelper::ParsePatternAndEscapeStrings(const void* in_pattern,
                                                            vireo_uint32 in_patternLength,
                                                            const void* in_escape,
                                                            vireo_uint32 in_escapeLength,
                                                            EncodingType in_encoding,
                                                            LikeWildCardEntries& out_entries,
                                                            vireo_wstring& out_processedPattern)
    {
        vireo_wstring pattern = DecodeLikeText(in_pattern, in_patternLength, in_encoding);
        if (pattern.IsNull())
        {
            // A null pattern is treated like an empty one.
            pattern = vireo_wstring(L"");
        }
        // A null escape is none; a non-null one, even empty, must pass.
        const vireo_wstring escape =
            (nullptr == in_escape) ? vireo_wstring() : DecodeLikeText(in_escape, in_escapeLength, in_encoding);
        LikeWildCardEntries wildcards;
        FindIndexesInString(pattern, escape, wildcards);
        LikeWildCardEntries entries = GroupLikeWildCards(wildcards, UTF16_CODE_UNIT_SIZE);
        out_entries.swap(entries);
        out_processedPattern.Swap(pattern);
    }

    // Works in two passes: the first checks and removes the escapes, the second collects the
    // wildcards left. With pattern "a!%b%" and escape "!", the escape at unit 1 goes, the text
    // becomes "a%b%", the first % is skipped as escaped, and the second, at unit 3, is recorded
    // with byte offset 6.
    void RURUnicodeLikeHelper::FindIndexesInString(vireo_wstring& io_pattern,
                                                   const vireo_wstring& in_escape,
                                                   LikeWildCardEntries& out_wildcards)
    {
        std::vector<vireo_int32> escaped;
        if (!in_escape.IsNull())
        {
            // One character: one code unit or a surrogate pair.
            const vireo_int32 escapeUnits = in_escape.GetLength();
            const char16_t* escapeText = in_escape.GetConstBuffer();
            // A pair is a high surrogate (0xD800 to 0xDBFF) followed by a low one (0xDC00 to
            // 0xDFFF); the masks test those ranges.
            const bool isPair = (2 == escapeUnits) && (0xD800 == (escapeText[0] & 0xFC00)) &&
                                (0xDC00 == (escapeText[1] & 0xFC00));
            // An empty escape already fails the length test, so unit 0 is not looked at then. The
            // wildcards themselves are refused as escapes, since "%%" could not be read clearly.
            if (((1 != escapeUnits) && !isPair) || (MULTIPLE_WILDCARD_UNIT == in_escape.CharAt(0)) ||
                (SINGLE_WILDCARD_UNIT == in_escape.CharAt(0)))
            {
                ThrowInvalidLikeEscapeChar(in_escape);
            }
            const vireo_int32 length = io_pattern.GetLength();
            const char16_t* units = io_pattern.GetConstBuffer();
            for (vireo_int32 at = io_pattern.Find(in_escape, 0); -1 != at;)
            {
                const vireo_int32 next = at + escapeUnits;
                // An escape at the very end has nothing to escape, as in "ab!".
                if (next >= length)
                {
                    ThrowInvalidLikeEscapeSequence();
                }
                vireo_int32 nextLength = 1;
                // After an escape there may be the escape itself, % or _. The escape is compared
                // first, over all its units, as it may be a surrogate pair.
                if ((next + escapeUnits <= length) &&
                    std::equal(escapeText, escapeText + escapeUnits, units + next))
                {
                    nextLength = escapeUnits;
                }
                else if ((MULTIPLE_WILDCARD_UNIT != units[next]) && (SINGLE_WILDCARD_UNIT != units[next]))
                {
                    ThrowInvalidLikeEscapeSequence();
                }
                // An escaped escape is one pair and never starts another.
                escaped.push_back(at);
                // The escaped character ends the pattern, so there is nothing left to search.
                if (next + nextLength >= length)
                {
                    break;
                }
                // Continues behind the escaped character. In "!!%" the second "!" is used up by
                // the first, so the % stays a wildcard.
                at = io_pattern.Find(in_escape, next + nextLength);
            }
            // Also rewrites the positions in escaped, which from here on refer to the shortened
            // pattern.
            io_pattern = RemoveEscapeCharsFromString(io_pattern, escaped, escapeUnits);
        }

        LikeWildCardEntries wildcards;
        std::size_t nextEscaped = 0;
        const vireo_int32 length = io_pattern.GetLength();
        // Steps by whole code points, so the halves of a surrogate pair are not looked at one by
        // one.
        for (vireo_int32 at = 0; at < length; at = io_pattern.MoveIndex32(at, 1))
        {
            // The positions are in ascending order, so one running index is enough to recognise
            // the escaped characters, which are literals here.
            if ((nextEscaped < escaped.size()) && (escaped[nextEscaped] == at))
            {
                ++nextEscaped;
                continue;
            }
            const vireo_int32 c = io_pattern.Char32At(at);
            if (MULTIPLE_WILDCARD_UNIT == c)
            {
                // Entries hold byte offsets, not code units.
                wildcards.push_back(LikeWildCardEntry({ at * UTF16_CODE_UNIT_SIZE }, LIKE_WILDCARD_PERCENT));
            }
            else if (SINGLE_WILDCARD_UNIT == c)
            {
                wildcards.push_back(LikeWildCardEntry({ at * UTF16_CODE_UNIT_SIZE }, LIKE_WILDCARD_UNDERSCORE));
            }
        }
        out_wildcards.swap(wildcards);
    }

    // Copies the pattern without the escapes and moves each position to where the escaped
    // character ends up. Before the escape with index k, k others have been dropped, so it moves
    // left by k times the escape length: "!%a!_" becomes "%a_" and the positions 0 and 3 become 0
    // and 2.
    vireo_wstring RURUnicodeLikeHelper::RemoveEscapeCharsFromString(
        const vireo_wstring& in_pattern, std::vector<vireo_int32>& io_escapedPositions, vireo_int32 in_escapeUnits)
    {
        if (io_escapedPositions.empty())
        {
            return in_pattern;
        }
        const vireo_int32 length = in_pattern.GetLength();
        const char16_t* units = in_pattern.GetConstBuffer();
        std::u16string result;
        result.reserve(static_cast<std::size_t>(length));
        vireo_int32 copiedUpTo = 0;
        for (std::size_t k = 0; k < io_escapedPositions.size(); ++k)
        {
            const vireo_int32 escape = io_escapedPositions[k];
            result.append(units + copiedUpTo, units + escape);
            copiedUpTo = escape + in_escapeUnits;
            // The escaped character now stands where its escape stood.
            io_escapedPositions[k] = escape - static_cast<vireo_int32>(k) * in_escapeUnits;
        }
        // The text behind the last escape, beginning with the character it escaped.
        result.append(units + copiedUpTo, units + length);
        return vireo_wstring(result.data(), static_cast<vireo_int32>(result.size() * UTF16_CODE_UNIT_SIZE),
                             ENC_UTF16_LE);
    }

    void RURUnicodeLikeHelper::SetBreakText(const unsigned char* in_text, vireo_uint32 in_length) const
    {
        UErrorCode status = U_ZERO_ERROR;
        // The iterator refers to the caller's text and does not copy it, so that text must outlive
        // the stepping that follows. Boundaries are later reported relative to its start.
        ubrk_setText(m_breakIterator, AsUChars(in_text), UTF16UnitCount(in_length), &status);
        RURUnicodeCollation::CheckICUStatus("ubrk_setText", status);
    }

    // Tests whether the value has the literal at the given position, taking as many user-perceived
    // characters from the value as the literal has. Counting code units would not do, because
    // equal texts can differ in length: for a precomposed "é" of 2 bytes, a value with "e" and a
    // combining accent matches and out_consumed is 4.
    bool RURUnicodeLikeHelper::StartsWith(const unsigned char* in_literal, vireo_int32 in_literalLength,
                                          const unsigned char* in_value, vireo_uint32 in_length,
                                          vireo_uint32 in_position, vireo_uint32& out_consumed) const
    {
        out_consumed = 0;
        // An empty literal matches anywhere and consumes nothing.
        if (0 >= in_literalLength)
        {
            return true;
        }
        if (in_position > in_length)
        {
            return false;
        }
        // The literal's number of characters.
        SetBreakText(in_literal, static_cast<vireo_uint32>(in_literalLength));
        vireo_int32 characters = 0;
        ubrk_first(m_breakIterator);
        while (UBRK_DONE != ubrk_next(m_breakIterator))
        {
            ++characters;
        }
        // As many of the value's characters from the position.
        SetBreakText(in_value + in_position, in_length - in_position);
        ubrk_first(m_breakIterator);
        for (vireo_int32 i = 0; i < characters; ++i)
        {
            if (UBRK_DONE == ubrk_next(m_breakIterator))
            {
                // The value has fewer characters left than the literal.
                return false;
            }
        }
        // The iterator was set on the text from in_position on, so its current boundary is the
        // length taken, in code units.
        const vireo_uint32 taken = static_cast<vireo_uint32>(ubrk_current(m_breakIterator)) * UTF16_CODE_UNIT_SIZE;
        // The collator trims both: a literal ending in blanks or tabs also
        // matches characters that end in other blanks or tabs.
        if (0 != Compare(in_literal, static_cast<vireo_uint32>(in_literalLength), in_value + in_position, taken))
        {
            return false;
        }
        out_consumed = taken;
        return true;
    }

    // Measures how many bytes the next in_count characters take, as underscores in a pattern need
    // it. It fails when the value ends too early, and out_skipped is then left alone.
    bool RURUnicodeLikeHelper::SkipN(const unsigned char* in_value, vireo_uint32 in_length,
                                     vireo_uint32 in_position, vireo_int32 in_count,
                                     vireo_uint32& out_skipped) const
    {
        SetBreakText(in_value, in_length);
        const int32_t start = static_cast<int32_t>(in_position / UTF16_CODE_UNIT_SIZE);
        // ubrk_following goes to the first boundary behind the start and so covers the first
        // character, which is why the loop below begins at 1. The count must be at least 1, as one
        // character is skipped in any case.
        if (start >= UTF16UnitCount(in_length) || (UBRK_DONE == ubrk_following(m_breakIterator, start)))
        {
            return false;
        }
        for (vireo_int32 i = 1; i < in_count; ++i)
        {
            if (UBRK_DONE == ubrk_next(m_breakIterator))
            {
                return false;
            }
        }
        // The iterator stands on the whole value here, so the start has to be subtracted.
        out_skipped = static_cast<vireo_uint32>(ubrk_current(m_breakIterator) - start) * UTF16_CODE_UNIT_SIZE;
        return true;
    }

    // Finds the first occurrence of the literal at or after in_start. The two outputs are
    // meaningful only when true is returned.
    bool RURUnicodeLikeHelper::Search(vireo_uint32 in_start, const unsigned char* in_literal,
                                      vireo_int32 in_literalLength, const unsigned char* in_value,
                                      vireo_uint32 in_length, vireo_uint32& out_foundLength,
                                      vireo_uint32& out_foundPosition) const
    {
        // In an empty value nothing is found, not even an empty literal.
        if ((0 == in_length) || (in_start > in_length))
        {
            return false;
        }
        if (0 >= in_literalLength)
        {
            // Nothing to find: found where the search starts.
            if (in_start >= in_length)
            {
                return false;
            }
            out_foundLength = 0;
            out_foundPosition = in_start;
            return true;
        }
        const vireo_int32 found = SearchHelper(in_literal, in_literalLength, in_value, in_length, in_start,
                                               out_foundLength, false);
        if (-1 == found)
        {
            return false;
        }
        out_foundPosition = static_cast<vireo_uint32>(found);
        return true;
    }

    // Looks for the first occurrence from in_start on or, with in_last, for the last one in the
    // whole value. In the latter case in_start is not used, so the caller has to check where the
    // hit lies. Returns a byte offset, or -1 when there is no hit.
    vireo_int32 RURUnicodeLikeHelper::SearchHelper(const unsigned char* in_literal,
                                                   vireo_int32 in_literalLength,
                                                   const unsigned char* in_value, vireo_uint32 in_length,
                                                   vireo_uint32 in_start, vireo_uint32& out_matchedLength,
                                                   bool in_last) const
    {
        SetBreakText(in_value, in_length);
        // The search object is reused, so text, pattern, collator and break iterator are all set
        // again before it runs.
        UErrorCode status = U_ZERO_ERROR;
        usearch_setText(m_search, AsUChars(in_value), UTF16UnitCount(in_length), &status);
        RURUnicodeCollation::CheckICUStatus("usearch_setText", status);
        status = U_ZERO_ERROR;
        usearch_setPattern(m_search, AsUChars(in_literal), UTF16UnitCount(static_cast<vireo_uint32>(in_literalLength)),
                           &status);
        RURUnicodeCollation::CheckICUStatus("usearch_setPattern", status);
        status = U_ZERO_ERROR;
        usearch_setCollator(m_search, m_collator, &status);
        RURUnicodeCollation::CheckICUStatus("usearch_setCollator", status);
        // Matches begin and end on character boundaries.
        status = U_ZERO_ERROR;
        usearch_setBreakIterator(m_search, m_breakIterator, &status);
        RURUnicodeCollation::CheckICUStatus("usearch_setBreakIterator", status);

        status = U_ZERO_ERROR;
        int32_t position = USEARCH_DONE;
        if (in_last)
        {
            position = usearch_last(m_search, &status);
            RURUnicodeCollation::CheckICUStatus("usearch_last", status);
        }
        else
        {
            position = usearch_following(m_search, static_cast<int32_t>(in_start / UTF16_CODE_UNIT_SIZE), &status);
            RURUnicodeCollation::CheckICUStatus("usearch_following", status);
        }
        out_matchedLength = static_cast<vireo_uint32>(usearch_getMatchedLength(m_search)) * UTF16_CODE_UNIT_SIZE;
        if (USEARCH_DONE == position)
        {
            return -1;
        }
        // This combination is primary strength plus a case level, so a hit is confirmed with a
        // full comparison by the collator before it counts.
        if (m_collatingSequence.m_isCaseSensitive && !m_collatingSequence.m_isAccentSensitive)
        {
            return checkUSearchCaseSenstivity(in_literal, in_literalLength, in_value, in_length, position,
                                              out_matchedLength);
        }
        return position * UTF16_CODE_UNIT_SIZE;
    }

    // Goes from hit to hit until the collator itself finds the text equal to the literal. If the
    // search offers "ab" in "ab Ab" for the literal "Ab", the comparison rejects it, the search
    // goes on from unit 1, and the hit at unit 3 is returned as offset 6 with length 4.
    vireo_int32 RURUnicodeLikeHelper::checkUSearchCaseSenstivity(const unsigned char* in_literal,
                                                                 vireo_int32 in_literalLength,
                                                                 const unsigned char* in_value,
                                                                 vireo_uint32 in_length,
                                                                 vireo_int32 in_matchStart,
                                                                 vireo_uint32& out_matchedLength) const
    {
        const vireo_uint32 literalLength = static_cast<vireo_uint32>(in_literalLength);
        vireo_uint32 start = static_cast<vireo_uint32>(in_matchStart) * UTF16_CODE_UNIT_SIZE;
        // The whole rest first.
        if (0 == CompareICU(in_value + start, in_length - start, in_literal, literalLength))
        {
            out_matchedLength = in_length - start;
            return static_cast<vireo_int32>(start);
        }
        vireo_int32 candidate = in_matchStart;
        for (;;)
        {
            // The matched length belongs to the hit the search stands on now, so it has to be read
            // before the search moves on.
            const vireo_uint32 matched = static_cast<vireo_uint32>(usearch_getMatchedLength(m_search)) * UTF16_CODE_UNIT_SIZE;
            if (0 == CompareICU(in_value + start, matched, in_literal, literalLength))
            {
                out_matchedLength = matched;
                return static_cast<vireo_int32>(start);
            }
            UErrorCode status = U_ZERO_ERROR;
            // One unit further, so that the same hit does not come back while an overlapping one
            // can still be found.
            candidate = usearch_following(m_search, candidate + 1, &status);
            RURUnicodeCollation::CheckICUStatus("usearch_following", status);
            if (USEARCH_DONE == candidate)
            {
                out_matchedLength = 0;
                return -1;
            }
            start = static_cast<vireo_uint32>(candidate) * UTF16_CODE_UNIT_SIZE;
        }
    }

    vireo_int32 RURUnicodeLikeHelper::CompareICU(const unsigned char* in_text1, vireo_uint32 in_length1,
                                                 const unsigned char* in_text2, vireo_uint32 in_length2) const
    {
        // In contrast to Compare, nothing is trimmed, so trailing blanks in a hit or in the
        // literal count.
        return ToSign(ucol_strcoll(m_collator, AsUChars(in_text1), UTF16UnitCount(in_length1), AsUChars(in_text2),
                                   UTF16UnitCount(in_length2)));
    }

    // Decides whether the last node of a pattern can use up the value from in_position to its end.
    // Blanks left over at the end are allowed in each case, so "abc" followed by blanks still
    // matches a pattern ending in "c".
    bool RURUnicodeLikeHelper::EndsWith(const LikeNode& in_lastNode, const unsigned char* in_value,
                                        vireo_uint32 in_length, vireo_uint32 in_position) const
    {
        if (in_position > in_length)
        {
            return false;
        }
        switch (in_lastNode.m_nodeType)
        {
        case LIKE_NODE_PERCENT:
        {
            // A trailing % takes whatever remains.
            if (nullptr == in_lastNode.m_literal)
            {
                return true;
            }
            // There is a literal to find and no text that could hold it.
            if (0 == in_length)
            {
                return false;
            }
            vireo_uint32 matched = 0;
            // The last occurrence is the one wanted, since the literal has to stand at the end of
            // the value.
            const vireo_int32 found = SearchHelper(in_lastNode.m_literal, in_lastNode.m_literalLength, in_value,
                                                   in_length, in_position, matched, true);
            // A hit before in_position would reuse text that earlier nodes have taken. For "ab%b"
            // and the value "ab", the start takes 4 bytes and the last "b" lies at 2, so there is
            // no match.
            if ((-1 == found) || (static_cast<vireo_uint32>(found) < in_position))
            {
                return false;
            }
            return CheckForTrailingSpaces(in_value, in_length / UTF16_CODE_UNIT_SIZE,
                                          (static_cast<vireo_uint32>(found) + matched) / UTF16_CODE_UNIT_SIZE);
        }
        case LIKE_NODE_UNDERSCORE:
        {
            vireo_uint32 skipped = 0;
            if (!SkipN(in_value, in_length, in_position, in_lastNode.m_skipCount, skipped))
            {
                return false;
            }
            // With two underscores and the value "ab" plus one blank, 4 of 6 bytes are skipped;
            // the unit left, at index 2, is a blank and the value matches.
            return (in_position + skipped == in_length) ||
                   CheckForTrailingSpaces(in_value, in_length / UTF16_CODE_UNIT_SIZE,
                                          (in_position + skipped) / UTF16_CODE_UNIT_SIZE);
        }
        case LIKE_NODE_LITERAL:
        {
            vireo_uint32 position = in_position;
            // With an empty literal the position stays, and the rest of the value has to be empty
            // or blank.
            if (0 < in_lastNode.m_literalLength)
            {
                vireo_uint32 consumed = 0;
                if (!StartsWith(in_lastNode.m_literal, in_lastNode.m_literalLength, in_value, in_length,
                                position, consumed))
                {
                    return false;
                }
                position += consumed;
            }
            return (position == in_length) ||
                   CheckForTrailingSpaces(in_value, in_length / UTF16_CODE_UNIT_SIZE, position / UTF16_CODE_UNIT_SIZE);
        }
        default:
            VIREO_ASSERT_MSG(false, "Invalid enum value %lld", static_cast<long long>(in_lastNode.m_nodeType));
        }
        return false;
    }

    // Unlike the other methods this one takes code units, so callers halve their byte counts. It
    // is true when nothing is left from in_position on.
    bool RURUnicodeLikeHelper::CheckForTrailingSpaces(const unsigned char* in_value, vireo_uint32 in_units,
                                                      vireo_uint32 in_position) const
    {
        if (in_position > in_units)
        {
            return false;
        }
        const UChar* units = AsUChars(in_value);
        for (vireo_uint32 i = in_position; i < in_units; ++i)
        {
            // Only U+0020 passes; a tab at the end is not accepted here.
            if (SPACE_CHAR_UNIT != units[i])
            {
                return false;
            }
        }
        return true;
    }
}
}
