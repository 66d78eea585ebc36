#ifndef VIREO_RUR_RURBINARYLIKEMATCHER_H
#define VIREO_RUR_RURBINARYLIKEMATCHER_H

#include <string>

#include "RUR/RURBinaryLikeHelper.h"
#include "RUR/RURLikeMatcher.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace RUR
{
    // LIKE over the raw bytes of values in one encoding; made by
    // RURBinaryCollation::CreateLikeMatcher.
    class RURBinaryLikeMatcher : public RURLikeMatcher<RURBinaryLikeMatcher>,
                                 private RURBinaryLikeHelper
    {
    public:
        // Takes the processed pattern over; the nodes point into it.
        RURBinaryLikeMatcher(Support::EncodingType in_encoding,
                             Support::AutoPtr<std::string> in_processedPattern,
                             const LikeWildCardEntries& in_entries, const Unit& in_percent,
                             const Unit& in_underscore, const Unit& in_blank,
                             vireo_int32 in_unitWidth);

        ~RURBinaryLikeMatcher() override;

    private:
        friend class RURLikeMatcher<RURBinaryLikeMatcher>;

        // The value is already in the form the helper reads.
        bool ConvertAndMatch(const void* in_data, vireo_uint32 in_length) const;

        Support::AutoPtr<std::string> m_processedPattern;
    };
}
}

#endif
