#ifndef VIREO_RUR_RURDEFAULTMETADATAFILTERFACTORY_H
#define VIREO_RUR_RURDEFAULTMETADATAFILTERFACTORY_H

#include "RUR/IMetadataFilterFactory.h"

namespace Vireo
{
namespace RUR
{
    // The filter factory a connection uses unless its driver supplies one:
    // the RUR filter classes over the connection, whatever the table ID.
    class RURDefaultMetadataFilterFactory : public IMetadataFilterFactory
    {
    public:
        // Not owned; a null connection fails an assertion.
        explicit RURDefaultMetadataFilterFactory(IConnection* in_connection);

        ~RURDefaultMetadataFilterFactory() override;

        IConnection* GetConnection() const
        {
            return m_connection;
        }

        Support::AutoPtr<RURMetadataFilter> CreateOrdinaryFilter(
            const Support::vireo_wstring& in_filterValue, const Support::vireo_wstring& in_escape,
            const Support::vireo_wstring& in_identifierQuote, RURMetadataTableID in_tableID,
            RUROutputMetadataColumnTag in_tag, bool in_isWide) const override;

        Support::AutoPtr<RURMetadataFilter> CreatePatternValueFilter(
            const Support::vireo_wstring& in_filterValue, const Support::vireo_wstring& in_escape,
            const Support::vireo_wstring& in_identifierQuote, RURMetadataTableID in_tableID,
            RUROutputMetadataColumnTag in_tag, bool in_isWide) const override;

        Support::AutoPtr<RURMetadataFilter> CreateIdentifierFilter(
            const Support::vireo_wstring& in_filterValue, const Support::vireo_wstring& in_escape,
            const Support::vireo_wstring& in_identifierQuote, RURMetadataTableID in_tableID,
            RUROutputMetadataColumnTag in_tag, bool in_isWide) const override;

        Support::AutoPtr<RURMetadataFilter> CreateValueListFilter(
            const Support::vireo_wstring& in_filterValue, const Support::vireo_wstring& in_escape,
            const Support::vireo_wstring& in_identifierQuote, RURMetadataTableID in_tableID,
            RUROutputMetadataColumnTag in_tag, bool in_isWide) const override;

        Support::AutoPtr<RURMetadataFilter> CreateSmallIntFilter(
            RURMetadataTableID in_tableID, RUROutputMetadataColumnTag in_tag,
            vireo_int16 in_value) const override;

        Support::AutoPtr<RURMetadataFilter> CreateIntegerSetFilter(
            RURMetadataTableID in_tableID, RUROutputMetadataColumnTag in_tag,
            const std::vector<vireo_int32>& in_values) const override;

    private:
        RURDefaultMetadataFilterFactory(const RURDefaultMetadataFilterFactory&) = delete;
        RURDefaultMetadataFilterFactory& operator=(const RURDefaultMetadataFilterFactory&) = delete;

        IConnection* m_connection;
    };
}
}

#endif
