#ifndef VIREO_VOZORO_TQCATALOGSCHEMAPAIRS_H
#define VIREO_VOZORO_TQCATALOGSCHEMAPAIRS_H

#include <string>
#include <utility>
#include <vector>

#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace RUR
{
    class RURMetadataFilter;
}

namespace Vozoro
{
    class TQClient;

    // The (catalog, schema) pairs a SQLTables or SQLColumns call covers, UTF-8.
    // A restriction names one object and replaces its listing; a listed name
    // is kept only when it passes its filter, and schemas are listed only
    // for catalogs that passed theirs.
    std::vector<std::pair<std::string, std::string>> CollectCatalogSchemaPairs(
        TQClient& in_client, const Support::vireo_wstring& in_catalogRestriction,
        const Support::vireo_wstring& in_schemaRestriction, const RUR::RURMetadataFilter& in_catalogFilter,
        const RUR::RURMetadataFilter& in_schemaFilter);
}
}

#endif
