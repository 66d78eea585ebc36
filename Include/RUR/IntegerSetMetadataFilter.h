#ifndef VIREO_RUR_INTEGERSETMETADATAFILTER_H
#define VIREO_RUR_INTEGERSETMETADATAFILTER_H

#include <vector>

#include "RUR/RURMetadataFilter.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"

namespace Vireo
{
namespace RUR
{
    class IConnection;

    // A set of 32-bit values: a row passes when it is one of them; the empty
    // set passes every row.
    class IntegerSetMetadataFilter : public RURMetadataFilter
    {
    public:
        IntegerSetMetadataFilter(IConnection& in_connection, RUROutputMetadataColumnTag in_tag,
                                 std::vector<vireo_int32> in_values);

        Support::AutoPtr<RURMetadataFilter> Clone() const override;
        bool Filter() const override;
        Support::SqlData* GetSqlData() const override;
        void LogFilter(Support::ILogger* in_log) const override;
        void Accept(RURMetadataRestrictionGenerator* in_metadataRestrictionGenerator) const override;

        // The values in decimal separated by ",", empty for the empty set.
        void GetStringFilterValue(Support::vireo_wstring& out_value) const;

        using RURMetadataFilter::Filter;

    private:
        std::vector<vireo_int32> m_values;
        Support::vireo_wstring m_text;
        Support::AutoPtr<Support::SqlTypeMetadata> m_metadata;
        Support::AutoPtr<Support::SqlData> m_data;
        IConnection* m_connection;
    };
}
}

#endif
