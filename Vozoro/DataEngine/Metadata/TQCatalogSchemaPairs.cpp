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
    std::vector<std::pair<std::string, std::string>> CollectCatalogSchemaPairs(
        TQClient& in_client, const RUR::RURMetadataFilter& in_catalogFilter,
        const RUR::RURMetadataFilter& in_schemaFilter)
    {
        std::vector<TQCatalog> catalogs;
        in_client.GetCatalogs(catalogs);
        std::vector<std::pair<std::string, std::string>> pairs;
        for (const TQCatalog& catalog : catalogs)
        {
            if (!TQMetadataHelperUtilities::isMetdataFilterMatched(in_catalogFilter, catalog.m_name))
            {
                continue;
            }
            AutoVector<TQSchemaMetadata> schemas;
            in_client.GetSchemas(catalog, schemas);
            for (const TQSchemaMetadata* schema : schemas)
            {
                if (TQMetadataHelperUtilities::isMetdataFilterMatched(in_schemaFilter, schema->m_schemaName))
                {
                    pairs.emplace_back(catalog.m_name, schema->m_schemaName);
                }
            }
        }
        return pairs;
    }
}
}
