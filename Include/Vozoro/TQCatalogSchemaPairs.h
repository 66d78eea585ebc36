#ifndef VIREO_VOZORO_TQCATALOGSCHEMAPAIRS_H
#define VIREO_VOZORO_TQCATALOGSCHEMAPAIRS_H

#include <string>
#include <utility>
#include <vector>

namespace Vireo
{
namespace RUR
{
    class RURMetadataFilter;
}

namespace Vozoro
{
    class TQClient;

    // The (catalog, schema) pairs a SQLTables or SQLColumns call covers, UTF-8,
    // as the catalog stores the names: a name is kept when it passes its
    // filter, which a name given in another case also passes where the
    // data source ignores case, and schemas are listed only for catalogs
    // that passed theirs. A given name is never reported as it was typed.
    std::vector<std::pair<std::string, std::string>> CollectCatalogSchemaPairs(
        TQClient& in_client, const RUR::RURMetadataFilter& in_catalogFilter,
        const RUR::RURMetadataFilter& in_schemaFilter);
}
}

#endif
