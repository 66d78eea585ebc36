#include "Vozoro/TQCatalogSchemaPairs.h"

#include "Support/AutoVector.h"
#include "Vozoro/TQClient.h"
#include "Vozoro/TQMetadataHelperUtilities.h"
#include "Vozoro/TQSchemaMetadata.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace Vozoro
{
    std::vector<std::pair<std::string, std::string>> CollectCatalogSchemaPairs(
        TQClient& in_client, const vireo_wstring& in_catalogRestriction, const vireo_wstring& in_schemaRestriction,
        const RUR::RURMetadataFilter& in_catalogFilter, const RUR::RURMetadataFilter& in_schemaFilter)
    {
        std::vector<TQCatalog> catalogs;
        if (in_catalogRestriction.IsEmpty())
        {
            in_client.GetCatalogs(catalogs);
        }
        else
        {
            // UTF-8 whatever the application's encoding: the services and the
            // filters speak it.
            catalogs.push_back(TQCatalog{ in_catalogRestriction.GetAsUTF8() });
        }
        std::vector<std::pair<std::string, std::string>> pairs;
        for (const TQCatalog& catalog : catalogs)
        {
            if (!TQMetadataHelperUtilities::isMetdataFilterMatched(in_catalogFilter, catalog.m_name))
            {
                continue;
            }
            if (!in_schemaRestriction.IsEmpty())
            {
                pairs.emplace_back(catalog.m_name, in_schemaRestriction.GetAsUTF8());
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
