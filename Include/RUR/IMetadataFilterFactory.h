#ifndef VIREO_RUR_IMETADATAFILTERFACTORY_H
#define VIREO_RUR_IMETADATAFILTERFACTORY_H

#include <vector>

#include "RUR/RURMetadataTableID.h"
#include "RUR/RUROutputMetadataColumnTag.h"
#include "Support/AutoPtr.h"
#include "Support/VireoTypes.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace RUR
{
    class IConnection;
    class RURMetadataFilter;

    // Makes the filters that catalog-function arguments become, so that a
    // driver can substitute filter classes of its own. Every operation hands
    // a new filter to the caller; the table ID lets a driver tell catalog
    // functions apart, and "wide" asks for a wide-character holder.
    class IMetadataFilterFactory
    {
    public:
        virtual ~IMetadataFilterFactory() {}

        virtual Support::AutoPtr<RURMetadataFilter> CreateOrdinaryFilter(
            const Support::vireo_wstring& in_filterValue, const Support::vireo_wstring& in_escape,
            const Support::vireo_wstring& in_identifierQuote, RURMetadataTableID in_tableID,
            RUROutputMetadataColumnTag in_tag, bool in_isWide) const = 0;

        virtual Support::AutoPtr<RURMetadataFilter> CreatePatternValueFilter(
            const Support::vireo_wstring& in_filterValue, const Support::vireo_wstring& in_escape,
            const Support::vireo_wstring& in_identifierQuote, RURMetadataTableID in_tableID,
            RUROutputMetadataColumnTag in_tag, bool in_isWide) const = 0;

        virtual Support::AutoPtr<RURMetadataFilter> CreateIdentifierFilter(
            const Support::vireo_wstring& in_filterValue, const Support::vireo_wstring& in_escape,
            const Support::vireo_wstring& in_identifierQuote, RURMetadataTableID in_tableID,
            RUROutputMetadataColumnTag in_tag, bool in_isWide) const = 0;

        virtual Support::AutoPtr<RURMetadataFilter> CreateValueListFilter(
            const Support::vireo_wstring& in_filterValue, const Support::vireo_wstring& in_escape,
            const Support::vireo_wstring& in_identifierQuote, RURMetadataTableID in_tableID,
            RUROutputMetadataColumnTag in_tag, bool in_isWide) const = 0;

        virtual Support::AutoPtr<RURMetadataFilter> CreateSmallIntFilter(
            RURMetadataTableID in_tableID, RUROutputMetadataColumnTag in_tag,
            vireo_int16 in_value) const = 0;

        virtual Support::AutoPtr<RURMetadataFilter> CreateIntegerSetFilter(
            RURMetadataTableID in_tableID, RUROutputMetadataColumnTag in_tag,
            const std::vector<vireo_int32>& in_values) const = 0;

        // Builds an IsNullOrEmptyMetadataFilter.
        virtual Support::AutoPtr<RURMetadataFilter> CreateIsNullOrEmptyFilter(
            IConnection& in_connection, RURMetadataTableID in_tableID,
            RUROutputMetadataColumnTag in_tag, bool in_isWide) const;
    };
}
}

#endif
