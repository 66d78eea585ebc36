#include "RUR/RURUnicodeLikeMatcher.h"

namespace Vireo
{
namespace RUR
{
    namespace
    {
        // Every code unit of the matcher's text takes two bytes.
        const vireo_int32 UTF16_UNIT_WIDTH = 2;
    }

    RURUnicodeLikeMatcher::RURUnicodeLikeMatcher(Support::EncodingType in_encoding,
                                                 const RURCollatingSequence& in_collatingSequence,
                                                 Support::vireo_wstring& io_processedPattern,
                                                 const LikeWildCardEntries& in_entries) :
        // The nodes point into the pattern's buffer, which the handle swap
        // below does not move.
        RURLikeMatcher<RURUnicodeLikeMatcher>(
            reinterpret_cast<const unsigned char*>(io_processedPattern.GetConstBuffer()),
            io_processedPattern.GetLengthInBytes(), in_entries, UTF16_UNIT_WIDTH),
        RURUnicodeLikeHelper(in_collatingSequence),
        m_valueEncoding(in_encoding)
    {
        m_processedPattern.Swap(io_processedPattern);
    }

    RURUnicodeLikeMatcher::~RURUnicodeLikeMatcher()
    {
    }

    bool RURUnicodeLikeMatcher::ConvertAndMatch(const void* in_data, vireo_uint32 in_length) const
    {
        if (Support::ENC_UTF16_LE == m_valueEncoding)
        {
            return MatchImpl(static_cast<const unsigned char*>(in_data), in_length);
        }
        const Support::vireo_wstring value(in_data, static_cast<vireo_int32>(in_length), m_valueEncoding);
        return MatchImpl(reinterpret_cast<const unsigned char*>(value.GetConstBuffer()),
                         static_cast<vireo_uint32>(value.GetLengthInBytes()));
    }
}
}
