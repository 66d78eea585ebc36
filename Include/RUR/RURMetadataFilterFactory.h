#ifndef VIREO_RUR_RURMETADATAFILTERFACTORY_H
#define VIREO_RUR_RURMETADATAFILTERFACTORY_H

#include <vector>

#include "RUR/RURMetadataTableID.h"
#include "Support/Variant.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace RUR
{
    class IConnection;
    class RURMetadataFilter;

    // Turns the arguments of a catalog function into its metadata filters.
    class RURMetadataFilterFactory
    {
    public:
        // Appends the filters of the table ID's arguments, in argument order,
        // to io_filters, which then owns them. On failure io_filters is as it
        // was and nothing built here survives. in_isODBC3 does not change the
        // filters: the application's version is read from the environment.
        static void PopulateRURMetadataFilterList(
            const std::vector<Support::Variant>& in_arguments, RURMetadataTableID in_tableID,
            const Support::vireo_wstring& in_escape,
            const Support::vireo_wstring& in_identifierQuote, bool in_isMetadataID,
            bool in_isODBC3, std::vector<RURMetadataFilter*>& io_filters,
            IConnection* in_parentConnection);

    private:
        RURMetadataFilterFactory() = delete;
    };
}
}

#endif
