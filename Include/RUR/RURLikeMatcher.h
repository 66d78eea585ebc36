#ifndef VIREO_RUR_RURLIKEMATCHER_H
#define VIREO_RUR_RURLIKEMATCHER_H

#include <cstddef>
#include <utility>
#include <vector>

#include "RUR/ILikeMatcher.h"
#include "Support/ErrorException.h"
#include "Support/Vireo.h"
#include "Support/vireo_wstring.h"
#include "Support/VireoTypes.h"
#include "Support/vireo_number_cast.h"

namespace Vireo
{
namespace RUR
{
    // The kind of one wildcard of a pattern.
    enum LikeWildCardTypes
    {
        LIKE_WILDCARD_NONE = -1,
        LIKE_WILDCARD_PERCENT = 0,
        LIKE_WILDCARD_UNDERSCORE = 1,
        // A % directly followed by another %: adds nothing.
        LIKE_WILDCARD_MERGED_PERCENT = 3
    };

    // While parsing, one position per wildcard; after grouping, one entry per
    // run of adjacent wildcards: {run start, position of its last _ or of its
    // %, next wildcard (-1 none, -2 a % closes the run), _ count or run start}.
    typedef std::pair<std::vector<vireo_int32>, LikeWildCardTypes> LikeWildCardEntry;
    typedef std::vector<LikeWildCardEntry> LikeWildCardEntries;

    // The escape of a pattern is not one character other than % and _.
    [[noreturn]] inline void ThrowInvalidLikeEscapeChar(const Support::vireo_wstring& in_escape)
    {
        std::vector<Support::vireo_wstring> params(1, in_escape);
        VIREO_THROW(Support::ErrorException(Support::DIAG_INVALID_ESC_CHAR, Support::RUR_ERROR,
                                            L"InvalidEscapeChar", params));
    }

    // An escape is followed by something other than %, _ or itself.
    [[noreturn]] inline void ThrowInvalidLikeEscapeSequence()
    {
        VIREO_THROW(Support::ErrorException(Support::DIAG_INVALID_ESC_SQNCE, Support::RUR_ERROR,
                                            L"InvalidEscapeSequence"));
    }

    // Groups the listed wildcards (one position each, in order) into the
    // entries that the node list is built from: a % moves to the end of its
    // run of adjacent wildcards, a % before another % adds nothing, and each
    // run becomes an underscore entry, a percent entry or both. Positions are
    // bytes; wildcards are adjacent when one unit of in_unitWidth apart.
    inline LikeWildCardEntries GroupLikeWildCards(LikeWildCardEntries in_wildcards,
                                                  vireo_int32 in_unitWidth)
    {
        const vireo_int32 count = static_cast<vireo_int32>(in_wildcards.size());
        const auto entryAt = [&](vireo_int32 in_index) {
            return ((0 <= in_index) && (in_index < count))
                       ? in_wildcards[static_cast<std::size_t>(in_index)]
                       : LikeWildCardEntry({ -1 }, LIKE_WILDCARD_NONE);
        };
        const auto isAdjacent = [&](vireo_int32 in_first, vireo_int32 in_second) {
            return (in_second < count) &&
                   (in_wildcards[static_cast<std::size_t>(in_second)].first[0] ==
                    in_wildcards[static_cast<std::size_t>(in_first)].first[0] + in_unitWidth);
        };
        LikeWildCardEntries entries;
        bool runOpen = false;
        vireo_int32 runStart = 0;
        vireo_int32 underscores = 0;
        for (vireo_int32 j = 0; j <= count; ++j)
        {
            if ((j < count) && (LIKE_WILDCARD_PERCENT == in_wildcards[static_cast<std::size_t>(j)].second) &&
                isAdjacent(j, j + 1))
            {
                LikeWildCardTypes& kind = in_wildcards[static_cast<std::size_t>(j)].second;
                LikeWildCardTypes& nextKind = in_wildcards[static_cast<std::size_t>(j + 1)].second;
                if (LIKE_WILDCARD_UNDERSCORE == nextKind)
                {
                    std::swap(kind, nextKind);
                }
                else if (LIKE_WILDCARD_PERCENT == nextKind)
                {
                    kind = LIKE_WILDCARD_MERGED_PERCENT;
                }
            }
            if (0 == j)
            {
                continue;
            }
            const LikeWildCardEntry previous = entryAt(j - 1);
            const vireo_int32 previousPosition = previous.first[0];
            const vireo_int32 currentPosition = entryAt(j).first[0];
            if (!runOpen)
            {
                runOpen = true;
                runStart = previousPosition;
            }
            if (LIKE_WILDCARD_UNDERSCORE == previous.second)
            {
                ++underscores;
                if (!isAdjacent(j - 1, j))
                {
                    entries.push_back(LikeWildCardEntry(
                        { runStart, previousPosition, currentPosition, underscores },
                        LIKE_WILDCARD_UNDERSCORE));
                    underscores = 0;
                    runOpen = false;
                }
            }
            else if (LIKE_WILDCARD_PERCENT == previous.second)
            {
                if (0 != underscores)
                {
                    entries.push_back(LikeWildCardEntry(
                        { runStart, previousPosition, -2, underscores }, LIKE_WILDCARD_UNDERSCORE));
                }
                entries.push_back(LikeWildCardEntry(
                    { runStart, previousPosition, currentPosition, runStart },
                    LIKE_WILDCARD_PERCENT));
                underscores = 0;
                runOpen = false;
            }
        }
        return entries;
    }

    enum LikeNodeType
    {
        // The literal must stand at the current position.
        LIKE_NODE_LITERAL = 0,
        // A % and the literal up to the next wildcard, found anywhere ahead.
        LIKE_NODE_PERCENT = 1,
        // Skips m_skipCount code units.
        LIKE_NODE_UNDERSCORE = 2
    };

    // One step of a compiled pattern. Positions and lengths are bytes on
    // code-unit boundaries.
    struct LikeNode
    {
        vireo_int32 m_nodeType;
        // Into the matcher's processed pattern; null when empty.
        const unsigned char* m_literal;
        vireo_int32 m_literalLength;
        vireo_int32 m_skipCount;
        // The latest % node before this one, where matching resumes when
        // this node fails; -1 when there is none.
        vireo_int32 m_restartIndex;
    };

    // The pattern compiled into nodes and the matching loop, shared by the
    // collations. TMatcher derives from this and supplies the character-level
    // operations (StartsWith, SkipN, Search, EndsWith, ConvertAndMatch) of
    // its helper; it must befriend this class when the helper is a private
    // base.
    template <class TMatcher>
    class RURLikeMatcher : public ILikeMatcher
    {
    public:
        ~RURLikeMatcher() override
        {
        }

        bool Match(const void* in_data, vireo_uint32 in_length) const override
        {
            return static_cast<const TMatcher*>(this)->ConvertAndMatch(in_data, in_length);
        }

        const std::vector<LikeNode>& GetNodes() const
        {
            return m_nodes;
        }

    protected:
        // The pattern's bytes must live as long as the matcher.
        RURLikeMatcher(const unsigned char* in_pattern, vireo_int32 in_patternLength,
                       const LikeWildCardEntries& in_entries, vireo_int32 in_unitWidth) :
            m_unitWidth(in_unitWidth)
        {
            InitializeLikeNodeTree(in_pattern, in_patternLength, in_entries, in_unitWidth);
        }

        // Runs the nodes over a value of in_length bytes. Only the latest %
        // is ever re-tried, each time past the occurrence it last used: an
        // earlier % cannot repair a later failure, so the work stays bounded
        // by the value length for every %.
        bool MatchImpl(const unsigned char* in_value, vireo_uint32 in_length) const
        {
            const TMatcher& matcher = *static_cast<const TMatcher*>(this);
            const std::size_t lastIndex = m_nodes.size() - 1;
            std::size_t index = 0;
            vireo_uint32 position = 0;
            bool restarting = false;
            vireo_uint32 savedStart = 0;
            for (;;)
            {
                const LikeNode& node = m_nodes[index];
                if (lastIndex == index)
                {
                    if (matcher.EndsWith(node, in_value, in_length, position))
                    {
                        return true;
                    }
                    if ((LIKE_NODE_PERCENT == node.m_nodeType) || (-1 == node.m_restartIndex))
                    {
                        return false;
                    }
                    index = static_cast<std::size_t>(node.m_restartIndex);
                    restarting = true;
                    continue;
                }
                switch (node.m_nodeType)
                {
                    case LIKE_NODE_PERCENT:
                    {
                        const vireo_uint32 start = restarting ? savedStart : position;
                        restarting = false;
                        vireo_uint32 foundPosition = 0;
                        vireo_uint32 foundLength = 0;
                        if (!matcher.Search(start, node.m_literal, node.m_literalLength, in_value,
                                            in_length, foundLength, foundPosition))
                        {
                            return false;
                        }
                        // Every start up to the occurrence would find it
                        // again, so a retry begins just past it.
                        savedStart = foundPosition + static_cast<vireo_uint32>(m_unitWidth);
                        position = foundPosition + foundLength;
                        ++index;
                        break;
                    }
                    case LIKE_NODE_UNDERSCORE:
                    {
                        vireo_uint32 skipped = 0;
                        if (!matcher.SkipN(in_value, in_length, position, node.m_skipCount,
                                           skipped))
                        {
                            return false;
                        }
                        position += skipped;
                        ++index;
                        break;
                    }
                    default:
                    {
                        vireo_uint32 consumed = 0;
                        if (matcher.StartsWith(node.m_literal, node.m_literalLength, in_value,
                                               in_length, position, consumed))
                        {
                            position += consumed;
                            ++index;
                        }
                        else if (-1 == node.m_restartIndex)
                        {
                            return false;
                        }
                        else
                        {
                            index = static_cast<std::size_t>(node.m_restartIndex);
                            restarting = true;
                        }
                        break;
                    }
                }
            }
        }

    private:
        RURLikeMatcher(const RURLikeMatcher&) = delete;
        RURLikeMatcher& operator=(const RURLikeMatcher&) = delete;

        void AddNode(vireo_int32 in_nodeType, const unsigned char* in_pattern, vireo_int32 in_from,
                     vireo_int32 in_to, vireo_int32 in_skipCount, vireo_int32 in_restartIndex)
        {
            LikeNode node;
            node.m_nodeType = in_nodeType;
            node.m_literalLength = (in_to > in_from) ? (in_to - in_from) : 0;
            node.m_literal = (0 == node.m_literalLength) ? nullptr : (in_pattern + in_from);
            node.m_skipCount = in_skipCount;
            node.m_restartIndex = in_restartIndex;
            m_nodes.push_back(node);
        }

        void InitializeLikeNodeTree(const unsigned char* in_pattern, vireo_int32 in_length,
                                    const LikeWildCardEntries& in_entries, vireo_int32 in_width)
        {
            if (in_entries.empty())
            {
                AddNode(LIKE_NODE_LITERAL, in_pattern, 0, in_length, 0, -1);
                return;
            }
            if (0 < in_entries.front().first[0])
            {
                AddNode(LIKE_NODE_LITERAL, in_pattern, 0, in_entries.front().first[0], 0, -1);
            }
            vireo_int32 restartIndex = -1;
            for (const LikeWildCardEntry& entry : in_entries)
            {
                const std::vector<vireo_int32>& run = entry.first;
                const vireo_int32 next = (-1 == run[2]) ? in_length : run[2];
                if (LIKE_WILDCARD_PERCENT == entry.second)
                {
                    const vireo_uint32 index = static_cast<vireo_uint32>(m_nodes.size());
                    AddNode(LIKE_NODE_PERCENT, in_pattern, run[1] + in_width, next, 0, -1);
                    restartIndex = VIREO_NUMBER_CAST_ABORT(vireo_int32, index);
                }
                else
                {
                    AddNode(LIKE_NODE_UNDERSCORE, in_pattern, 0, 0, run[3], restartIndex);
                    if (-2 != run[2])
                    {
                        const vireo_int32 runEnd = run[0] + run[3] * in_width;
                        if (runEnd != in_length)
                        {
                            AddNode(LIKE_NODE_LITERAL, in_pattern, runEnd, next, 0, restartIndex);
                        }
                    }
                }
            }
        }

        std::vector<LikeNode> m_nodes;

    protected:
        // The bytes of one code unit of the text the nodes address.
        vireo_int32 m_unitWidth;
    };
}
}

#endif
