#include "RUR/RURBinaryLikeMatcher.h"

namespace Vireo
{
namespace RUR
{
    RURBinaryLikeMatcher::RURBinaryLikeMatcher(Support::EncodingType in_encoding,
                                               Support::AutoPtr<std::string> in_processedPattern,
                                               const LikeWildCardEntries& in_entries,
                                               const Unit& in_percent, const Unit& in_underscore,
                                               const Unit& in_blank, vireo_int32 in_unitWidth) :
        // The string lives on the heap, so the nodes' pointers into it stay
        // valid when the holder is handed to the member below.
        RURLikeMatcher<RURBinaryLikeMatcher>(
            reinterpret_cast<const unsigned char*>(in_processedPattern->data()),
            static_cast<vireo_int32>(in_processedPattern->size()), in_entries, in_unitWidth),
        RURBinaryLikeHelper(in_encoding, in_percent, in_underscore, in_blank, in_unitWidth),
        m_processedPattern(in_processedPattern)
    {
    }

    RURBinaryLikeMatcher::~RURBinaryLikeMatcher()
    {
    }

    bool RURBinaryLikeMatcher::ConvertAndMatch(const void* in_data, vireo_uint32 in_length) const
    {
        static const unsigned char EMPTY = 0;
        if (nullptr == in_data)
        {
            return MatchImpl(&EMPTY, 0);
        }
        return MatchImpl(static_cast<const unsigned char*>(in_data), in_length);
    }
}
}
