#include "RUR/RURBinaryLikeHelper.h"

#include <algorithm>
#include <cstring>

#include "Support/ErrorException.h"
#include "Support/IWStringConverter.h"
#include "Support/Platform.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace RUR
{
    namespace
    {
        // A position in the pattern, which is at most INT32_MAX bytes.
        vireo_int32 PatternPosition(std::size_t in_position)
        {
            return static_cast<vireo_int32>(in_position);
        }

        bool IsUtf8Continuation(unsigned char in_byte)
        {
            return 0x80 == (in_byte & 0xC0);
        }

        bool IsSurrogate(const unsigned char* in_unit, Support::EncodingType in_encoding,
                         unsigned int in_first)
        {
            const unsigned char high = (Support::ENC_UTF16_BE == in_encoding) ? in_unit[0] : in_unit[1];
            return in_first == (high & 0xFC);
        }

        // One code unit, or in UTF-8 a lead byte and its continuation bytes,
        // or in UTF-16 a surrogate pair: the escape is one character,
        // whatever its width.
        bool IsOneCharacter(const unsigned char* in_text, std::size_t in_length,
                            Support::EncodingType in_encoding, std::size_t in_unitWidth)
        {
            if (in_length == in_unitWidth)
            {
                return true;
            }
            if (Support::ENC_UTF8 == in_encoding)
            {
                const unsigned char lead = in_text[0];
                const std::size_t expected =
                    (0xC0 == (lead & 0xE0)) ? 2 : ((0xE0 == (lead & 0xF0)) ? 3 : ((0xF0 == (lead & 0xF8)) ? 4 : 0));
                if (expected != in_length)
                {
                    return false;
                }
                return std::all_of(in_text + 1, in_text + in_length, IsUtf8Continuation);
            }
            if ((Support::ENC_UTF16_LE == in_encoding) || (Support::ENC_UTF16_BE == in_encoding))
            {
                return (4 == in_length) && IsSurrogate(in_text, in_encoding, 0xD8) &&
                       IsSurrogate(in_text + 2, in_encoding, 0xDC);
            }
            return false;
        }

        [[noreturn]] void ThrowInvalidEscapeChar(const void* in_escape,
                                                 vireo_uint32 in_escapeLength,
                                                 Support::EncodingType in_encoding)
        {
            ThrowInvalidLikeEscapeChar(Support::vireo_wstring(
                static_cast<const unsigned char*>(in_escape), in_escapeLength, in_encoding));
        }
    }

    const vireo_int32 RURBinaryLikeHelper::MAX_UNIT_WIDTH;

    RURBinaryLikeHelper::RURBinaryLikeHelper(Support::EncodingType in_encoding,
                                             const Unit& in_percent, const Unit& in_underscore,
                                             const Unit& in_blank, vireo_int32 in_unitWidth) :
        RURBinaryCollator(in_encoding),
        m_percent(in_percent),
        m_underscore(in_underscore),
        m_blank(in_blank),
        m_unitWidth(in_unitWidth)
    {
    }

    RURBinaryLikeHelper::~RURBinaryLikeHelper()
    {
    }

    void RURBinaryLikeHelper::IntializeEncoding(Support::EncodingType in_encoding,
                                                Unit& out_percent, Unit& out_underscore,
                                                Unit& out_blank, vireo_int32& out_unitWidth)
    {
        out_unitWidth = Support::EncodingInfo::GetNumBytesInCodeUnit(in_encoding);
        Support::Platform* platform = Support::Platform::GetPlatform();
        VIREO_ASSERT(platform);
        Support::IWStringConverter* converter = platform->GetWStringConverter();
        VIREO_ASSERT(converter);
        const struct
        {
            const char* m_ascii;
            Unit* m_unit;
        } metaChars[] = { { "%", &out_percent }, { "_", &out_underscore }, { " ", &out_blank } };
        for (const auto& metaChar : metaChars)
        {
            std::memset(metaChar.m_unit->m_bytes, 0, sizeof(metaChar.m_unit->m_bytes));
            const bool converted =
                converter->ConvertFromASCIIString(metaChar.m_ascii, 1, metaChar.m_unit->m_bytes,
                                                  out_unitWidth, in_encoding, false);
            VIREO_ASSERT(converted);
        }
    }

    void RURBinaryLikeHelper::ParsePatternAndEscapeStrings(
        const void* in_pattern, vireo_uint32 in_patternLength, const void* in_escape,
        vireo_uint32 in_escapeLength, Support::EncodingType in_encoding,
        LikeWildCardEntries& out_entries, std::string& out_processedPattern,
        const Unit& in_percent, const Unit& in_underscore, vireo_int32 in_unitWidth)
    {
        // Positions are 32-bit: a longer pattern is refused, not wrapped.
        VIREO_NUMBER_CAST(vireo_int32, in_patternLength);
        std::string pattern;
        if ((nullptr != in_pattern) && (0 != in_patternLength))
        {
            pattern.assign(static_cast<const char*>(in_pattern), in_patternLength);
        }
        LikeWildCardEntries wildcards;
        FindIndexesInString(pattern, in_escape, in_escapeLength, in_encoding, wildcards, in_percent,
                            in_underscore, in_unitWidth);

        LikeWildCardEntries entries = GroupLikeWildCards(wildcards, in_unitWidth);
        out_entries.swap(entries);
        out_processedPattern.swap(pattern);
    }

    void RURBinaryLikeHelper::FindIndexesInString(std::string& io_pattern, const void* in_escape,
                                                  vireo_uint32 in_escapeLength,
                                                  Support::EncodingType in_encoding,
                                                  LikeWildCardEntries& out_entries,
                                                  const Unit& in_percent,
                                                  const Unit& in_underscore,
                                                  vireo_int32 in_unitWidth)
    {
        const std::size_t width = static_cast<std::size_t>(in_unitWidth);
        const bool hasEscape = (0 != in_escapeLength);
        const unsigned char* escape = static_cast<const unsigned char*>(in_escape);
        const std::size_t escapeLength = in_escapeLength;
        if (hasEscape)
        {
            if ((nullptr == escape) || !IsOneCharacter(escape, escapeLength, in_encoding, width) ||
                ((escapeLength == width) && ((0 == std::memcmp(escape, in_percent.m_bytes, width)) ||
                                             (0 == std::memcmp(escape, in_underscore.m_bytes, width)))))
            {
                ThrowInvalidEscapeChar(in_escape, (nullptr == escape) ? 0 : in_escapeLength,
                                       in_encoding);
            }
        }

        const auto unitAt = [&](const std::string& in_text, std::size_t in_position) {
            return reinterpret_cast<const unsigned char*>(in_text.data()) + in_position;
        };
        const auto isText = [&](const std::string& in_text, std::size_t in_position,
                                const unsigned char* in_bytes, std::size_t in_length) {
            return (in_position + in_length <= in_text.size()) &&
                   (0 == std::memcmp(unitAt(in_text, in_position), in_bytes, in_length));
        };
        const auto isUnit = [&](const std::string& in_text, std::size_t in_position,
                                const unsigned char* in_unit) {
            return isText(in_text, in_position, in_unit, width);
        };

        // An escape of several units begins with a unit that begins a
        // character and continues none, so it is found only where a
        // character begins.
        std::vector<vireo_int32> escapedPositions;
        if (hasEscape)
        {
            for (std::size_t position = 0; position + width <= io_pattern.size();
                 position += width)
            {
                if (!isText(io_pattern, position, escape, escapeLength))
                {
                    continue;
                }
                const std::size_t escaped = position + escapeLength;
                std::size_t escapedLength = width;
                if (isText(io_pattern, escaped, escape, escapeLength))
                {
                    escapedLength = escapeLength;
                }
                else if (!(isUnit(io_pattern, escaped, in_percent.m_bytes) ||
                           isUnit(io_pattern, escaped, in_underscore.m_bytes)))
                {
                    ThrowInvalidLikeEscapeSequence();
                }
                escapedPositions.push_back(PatternPosition(position));
                // An escaped escape is one pair and never starts another.
                position = escaped + escapedLength - width;
            }
            RemoveEscapeCharsFromString(io_pattern, escapedPositions,
                                        static_cast<vireo_int32>(escapeLength));
        }

        LikeWildCardEntries wildcards;
        std::size_t nextEscaped = 0;
        for (std::size_t position = 0; position + width <= io_pattern.size(); position += width)
        {
            const vireo_int32 at = PatternPosition(position);
            if ((nextEscaped < escapedPositions.size()) && (escapedPositions[nextEscaped] == at))
            {
                ++nextEscaped;
                continue;
            }
            if (isUnit(io_pattern, position, in_percent.m_bytes))
            {
                wildcards.push_back(LikeWildCardEntry({ at }, LIKE_WILDCARD_PERCENT));
            }
            else if (isUnit(io_pattern, position, in_underscore.m_bytes))
            {
                wildcards.push_back(LikeWildCardEntry({ at }, LIKE_WILDCARD_UNDERSCORE));
            }
        }
        out_entries.swap(wildcards);
    }

    void RURBinaryLikeHelper::RemoveEscapeCharsFromString(
        std::string& io_pattern, std::vector<vireo_int32>& io_escapedPositions,
        vireo_int32 in_escapeLength)
    {
        std::string result;
        result.reserve(io_pattern.size());
        std::size_t copiedUpTo = 0;
        for (std::size_t i = 0; i < io_escapedPositions.size(); ++i)
        {
            const std::size_t escape = static_cast<std::size_t>(io_escapedPositions[i]);
            result.append(io_pattern, copiedUpTo, escape - copiedUpTo);
            copiedUpTo = escape + static_cast<std::size_t>(in_escapeLength);
            // The escaped unit now stands where its escape stood, less the
            // escapes dropped before it.
            io_escapedPositions[i] = PatternPosition(result.size());
        }
        result.append(io_pattern, copiedUpTo, std::string::npos);
        io_pattern.swap(result);
    }

    LikeWildCardEntry RURBinaryLikeHelper::GetMetaCharPair(vireo_int32 in_index,
                                                           const LikeWildCardEntries& in_entries)
    {
        if ((0 <= in_index) && (static_cast<std::size_t>(in_index) < in_entries.size()))
        {
            return in_entries[static_cast<std::size_t>(in_index)];
        }
        return LikeWildCardEntry({ -1 }, LIKE_WILDCARD_NONE);
    }

    bool RURBinaryLikeHelper::IsUnit(const unsigned char* in_at, const Unit& in_unit) const
    {
        return 0 == std::memcmp(in_at, in_unit.m_bytes, static_cast<std::size_t>(m_unitWidth));
    }

    bool RURBinaryLikeHelper::IsCharacterStart(const unsigned char* in_value,
                                               vireo_uint32 in_length,
                                               vireo_uint32 in_position) const
    {
        return (Support::ENC_UTF8 != m_encoding) || (0 == in_position) ||
               (in_position >= in_length) || !IsUtf8Continuation(in_value[in_position]);
    }

    bool RURBinaryLikeHelper::StartsWith(const unsigned char* in_literal,
                                         vireo_int32 in_literalLength,
                                         const unsigned char* in_value, vireo_uint32 in_length,
                                         vireo_uint32 in_position, vireo_uint32& out_consumed) const
    {
        out_consumed = 0;
        const vireo_uint32 literalLength = static_cast<vireo_uint32>(in_literalLength);
        if ((in_position > in_length) || (in_length - in_position < literalLength))
        {
            return false;
        }
        if (0 != literalLength &&
            ((0 != Compare(in_value + in_position, literalLength, in_literal, literalLength)) ||
             !IsCharacterStart(in_value, in_length, in_position + literalLength)))
        {
            return false;
        }
        out_consumed = literalLength;
        return true;
    }

    bool RURBinaryLikeHelper::SkipN(const unsigned char* in_value, vireo_uint32 in_length,
                                    vireo_uint32 in_position, vireo_int32 in_count,
                                    vireo_uint32& out_skipped) const
    {
        if (Support::ENC_UTF8 == m_encoding)
        {
            // A character is its first byte and the continuation bytes after
            // it, so a skip never ends inside one.
            if (in_position > in_length)
            {
                return false;
            }
            vireo_uint32 position = in_position;
            for (vireo_int32 skipped = 0; skipped < in_count; ++skipped)
            {
                if (position == in_length)
                {
                    return false;
                }
                ++position;
                while ((position < in_length) && IsUtf8Continuation(in_value[position]))
                {
                    ++position;
                }
            }
            out_skipped = position - in_position;
            return true;
        }
        const vireo_uint64 needed =
            static_cast<vireo_uint64>(in_count) * static_cast<vireo_uint64>(m_unitWidth);
        if ((in_position > in_length) || (in_length - in_position < needed))
        {
            return false;
        }
        out_skipped = static_cast<vireo_uint32>(needed);
        return true;
    }

    bool RURBinaryLikeHelper::Search(vireo_uint32 in_start, const unsigned char* in_literal,
                                     vireo_int32 in_literalLength, const unsigned char* in_value,
                                     vireo_uint32 in_length, vireo_uint32& out_foundLength,
                                     vireo_uint32& out_foundPosition) const
    {
        const vireo_uint32 literalLength = static_cast<vireo_uint32>(in_literalLength);
        if (0 == literalLength)
        {
            if (in_start >= in_length)
            {
                return false;
            }
            out_foundLength = 0;
            out_foundPosition = in_start;
            return true;
        }
        if ((in_start > in_length) || (in_length - in_start < literalLength))
        {
            return false;
        }
        const vireo_uint32 width = static_cast<vireo_uint32>(m_unitWidth);
        const vireo_uint32 lastStart = in_length - literalLength;
        for (vireo_uint32 position = in_start; position <= lastStart; position += width)
        {
            if ((in_value[position] == in_literal[0]) &&
                (0 == std::memcmp(in_value + position, in_literal, literalLength)) &&
                IsCharacterStart(in_value, in_length, position) &&
                IsCharacterStart(in_value, in_length, position + literalLength))
            {
                out_foundLength = literalLength;
                out_foundPosition = position;
                return true;
            }
            if (lastStart - position < width)
            {
                break;
            }
        }
        return false;
    }

    bool RURBinaryLikeHelper::EndsWith(const LikeNode& in_lastNode, const unsigned char* in_value,
                                       vireo_uint32 in_length, vireo_uint32 in_position) const
    {
        if (in_position > in_length)
        {
            return false;
        }
        const vireo_uint32 literalLength = static_cast<vireo_uint32>(in_lastNode.m_literalLength);
        switch (in_lastNode.m_nodeType)
        {
            case LIKE_NODE_PERCENT:
            {
                if (0 == literalLength)
                {
                    return true;
                }
                if (in_length - in_position < literalLength)
                {
                    return false;
                }
                // The last unit-aligned occurrence leaves the shortest rest.
                const vireo_uint32 width = static_cast<vireo_uint32>(m_unitWidth);
                const vireo_uint32 span = in_length - literalLength - in_position;
                vireo_uint32 position = in_position + span - (span % width);
                for (;;)
                {
                    // The rest after an occurrence that ends inside a
                    // character is no blank, so only its start is tested.
                    if ((0 == std::memcmp(in_value + position, in_lastNode.m_literal,
                                          literalLength)) &&
                        IsCharacterStart(in_value, in_length, position))
                    {
                        return CheckForTrailingSpaces(in_value, in_length,
                                                      position + literalLength);
                    }
                    if (position == in_position)
                    {
                        return false;
                    }
                    position -= width;
                }
            }
            case LIKE_NODE_UNDERSCORE:
            {
                vireo_uint32 skipped = 0;
                if (!SkipN(in_value, in_length, in_position, in_lastNode.m_skipCount, skipped))
                {
                    return false;
                }
                return CheckForTrailingSpaces(in_value, in_length, in_position + skipped);
            }
            default:
            {
                vireo_uint32 consumed = 0;
                if (!StartsWith(in_lastNode.m_literal, in_lastNode.m_literalLength, in_value,
                                in_length, in_position, consumed))
                {
                    return false;
                }
                return CheckForTrailingSpaces(in_value, in_length, in_position + consumed);
            }
        }
    }

    bool RURBinaryLikeHelper::CheckForTrailingSpaces(const unsigned char* in_value,
                                                     vireo_uint32 in_length,
                                                     vireo_uint32 in_position) const
    {
        if (in_position > in_length)
        {
            return false;
        }
        const vireo_uint32 width = static_cast<vireo_uint32>(m_unitWidth);
        for (vireo_uint32 position = in_position; position < in_length; position += width)
        {
            if ((in_length - position < width) || !IsUnit(in_value + position, m_blank))
            {
                return false;
            }
        }
        return true;
    }
}
}
