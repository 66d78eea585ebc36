#ifndef VIREO_RUR_RURMETADATAFILTER_H
#define VIREO_RUR_RURMETADATAFILTER_H

#include "RUR/RUROutputMetadataColumnTag.h"
#include "Support/AutoPtr.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    class ILogger;
    class SqlData;
}

namespace RUR
{
    class RURMetadataRestrictionGenerator;

    // One catalog-function argument as a restriction on one catalog column.
    // The owner of the result writes each row's value for the tag into the
    // filter's holder and keeps the row when Filter answers true.
    class RURMetadataFilter
    {
    public:
        explicit RURMetadataFilter(RUROutputMetadataColumnTag in_tag);

        virtual ~RURMetadataFilter();

        // An independent copy; the base has none to give and throws.
        virtual Support::AutoPtr<RURMetadataFilter> Clone() const;

        // Whether the holder's current value passes.
        virtual bool Filter() const = 0;

        // The holder the row value is written into; not handed over.
        virtual Support::SqlData* GetSqlData() const = 0;

        // Writes the filter value at trace level; never throws for the log.
        virtual void LogFilter(Support::ILogger* in_log) const = 0;

        // Calls the generator's Visit for the filter's own class.
        virtual void Accept(RURMetadataRestrictionGenerator* in_metadataRestrictionGenerator) const = 0;

        RUROutputMetadataColumnTag GetTag() const
        {
            return m_tag;
        }

        // Stores the text into the holder and answers Filter for it.
        bool Filter(const Support::vireo_wstring& in_value) const;

    private:
        RURMetadataFilter(const RURMetadataFilter&) = delete;
        RURMetadataFilter& operator=(const RURMetadataFilter&) = delete;

        RUROutputMetadataColumnTag m_tag;
    };
}
}

#endif
