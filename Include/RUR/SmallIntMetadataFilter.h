#ifndef VIREO_RUR_SMALLINTMETADATAFILTER_H
#define VIREO_RUR_SMALLINTMETADATAFILTER_H

#include "RUR/RURMetadataFilter.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"

namespace Vireo
{
namespace RUR
{
    class IConnection;

    // A 16-bit argument. On the scope column a row passes with at least the
    // filter's scope (or NULL); on any other column it must be equal.
    class SmallIntMetadataFilter : public RURMetadataFilter
    {
    public:
        SmallIntMetadataFilter(IConnection& in_connection, RUROutputMetadataColumnTag in_tag,
                               vireo_int16 in_value);

        // Takes the metadata and the holder over.
        SmallIntMetadataFilter(IConnection& in_connection, RUROutputMetadataColumnTag in_tag,
                               vireo_int16 in_value,
                               Support::AutoPtr<Support::SqlTypeMetadata> in_metadata,
                               Support::AutoPtr<Support::SqlData> in_data);

        Support::AutoPtr<RURMetadataFilter> Clone() const override;
        bool Filter() const override;
        Support::SqlData* GetSqlData() const override;
        void LogFilter(Support::ILogger* in_log) const override;
        void Accept(RURMetadataRestrictionGenerator* in_metadataRestrictionGenerator) const override;

        virtual vireo_int16 GetInt16FilterValue() const;

        using RURMetadataFilter::Filter;

    private:
        vireo_int16 m_value;
        Support::AutoPtr<Support::SqlTypeMetadata> m_metadata;
        Support::AutoPtr<Support::SqlData> m_data;
        IConnection* m_connection;
    };
}
}

#endif
