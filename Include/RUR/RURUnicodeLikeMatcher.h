#ifndef VIREO_RUR_RURUNICODELIKEMATCHER_H
#define VIREO_RUR_RURUNICODELIKEMATCHER_H

#include "RUR/RURLikeMatcher.h"
#include "RUR/RURUnicodeLikeHelper.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace RUR
{
    // LIKE under a Unicode collation; made by
    // RURUnicodeCollation::CreateLikeMatcher. Values in another encoding than
    // UTF-16LE are converted on every match.
    class RURUnicodeLikeMatcher : public RURLikeMatcher<RURUnicodeLikeMatcher>,
                                  private RURUnicodeLikeHelper
    {
    public:
        // Takes the processed pattern over (io_processedPattern is left
        // null); the nodes point into it.
        RURUnicodeLikeMatcher(Support::EncodingType in_encoding,
                              const RURCollatingSequence& in_collatingSequence,
                              Support::vireo_wstring& io_processedPattern,
                              const LikeWildCardEntries& in_entries);

        ~RURUnicodeLikeMatcher() override;

    private:
        friend class RURLikeMatcher<RURUnicodeLikeMatcher>;

        bool ConvertAndMatch(const void* in_data, vireo_uint32 in_length) const;

        Support::vireo_wstring m_processedPattern;

        const Support::EncodingType m_valueEncoding;
    };
}
}

#endif
