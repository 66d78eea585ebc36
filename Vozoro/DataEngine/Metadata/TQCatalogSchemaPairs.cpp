#include "Vozoro/TQCatalogSchemaPairs.h"

#include "Support/AutoVector.h"
#include "Vozoro/TQClient.h"
#include "Vozoro/TQMetadataHelperUtilities.h"
#include "Vozoro/TQSchemaMetadata.h"

using Vireo::Support::AutoVector;

namespace Vireo
{
namespace Vozoro
{
    namespace
    {
        bool IsNamed(const RUR::RURRestrictionMap& in_restrictions, RUR::RUROutputMetadataColumnTag in_tag)
        {
            const RUR::RURRestrictionMap::const_iterator it = in_restrictions.find(in_tag);
            return (in_restrictions.end() != it) && !it->second.IsNull() && !it->second.IsEmpty();
        }

        const std::string& NameOf(const TQCatalog& in_catalog)
        {
            return in_catalog.m_name;
        }

        const std::string& NameOf(const TQSchemaMetadata* in_schema)
        {
            return in_schema->m_schemaName;
        }

        // The names of one level that pass the filter. in_known lists from
        // what the connection remembers (true) or asks the service (false);
        // in_listed always asks it.
        template <typename LIST, typename KNOWN, typename LISTED>
        std::vector<std::string> Passing(bool in_isNamed, const KNOWN& in_known, const LISTED& in_listed,
                                         const RUR::RURMetadataFilter& in_filter)
        {
            const auto keep = [&in_filter](const LIST& in_list) {
                std::vector<std::string> names;
                for (const auto& entry : in_list)
                {
                    if (TQMetadataHelperUtilities::isMetdataFilterMatched(in_filter, NameOf(entry)))
                    {
                        names.push_back(NameOf(entry));
                    }
                }
                return names;
            };
            LIST list;
            if (!in_isNamed)
            {
                in_listed(list);
                return keep(list);
            }
            const bool remembered = in_known(list);
            std::vector<std::string> names = keep(list);
            if (names.empty() && remembered)
            {
                LIST listed;
                in_listed(listed);
                names = keep(listed);
            }
            return names;
        }
    }

    std::vector<std::pair<std::string, std::string>> CollectCatalogSchemaPairs(
        TQClient& in_client, TQExecutionContext& io_call, const RUR::RURRestrictionMap& in_restrictions,
        const RUR::RURMetadataFilter& in_catalogFilter, const RUR::RURMetadataFilter& in_schemaFilter)
    {
        const std::vector<std::string> catalogs = Passing<std::vector<TQCatalog>>(
            IsNamed(in_restrictions, RUR::RUR_CATALOG_COLUMN_TAG),
            [&](std::vector<TQCatalog>& out_list) { return in_client.GetKnownCatalogs(io_call, out_list); },
            [&](std::vector<TQCatalog>& out_list) { in_client.GetCatalogs(io_call, out_list); }, in_catalogFilter);
        const bool isSchemaNamed = IsNamed(in_restrictions, RUR::RUR_SCHEMA_COLUMN_TAG);
        std::vector<std::pair<std::string, std::string>> pairs;
        for (const std::string& name : catalogs)
        {
            const TQCatalog catalog{ name };
            for (const std::string& schema : Passing<AutoVector<TQSchemaMetadata>>(
                     isSchemaNamed,
                     [&](AutoVector<TQSchemaMetadata>& out_list) {
                         return in_client.GetKnownSchemas(io_call, catalog, out_list);
                     },
                     [&](AutoVector<TQSchemaMetadata>& out_list) { in_client.GetSchemas(io_call, catalog, out_list); },
                     in_schemaFilter))
            {
                pairs.emplace_back(name, schema);
            }
        }
        return pairs;
    }
}
}
