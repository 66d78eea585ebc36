#ifndef VIREO_RUR_ISNULLOREMPTYMETADATAFILTER_H
#define VIREO_RUR_ISNULLOREMPTYMETADATAFILTER_H

#include "RUR/StringMetadataFilter.h"

namespace Vireo
{
namespace RUR
{
    // An empty catalog or schema argument: objects without one, that is rows
    // that are NULL or empty.
    class IsNullOrEmptyMetadataFilter : public StringMetadataFilter
    {
    public:
        IsNullOrEmptyMetadataFilter(IConnection& in_connection, RUROutputMetadataColumnTag in_tag,
                                    bool in_isWide);

        Support::AutoPtr<RURMetadataFilter> Clone() const override;
        bool Filter() const override;
        void LogFilter(Support::ILogger* in_log) const override;
        void Accept(RURMetadataRestrictionGenerator* in_metadataRestrictionGenerator) const override;

        using StringMetadataFilter::Filter;
    };
}
}

#endif
