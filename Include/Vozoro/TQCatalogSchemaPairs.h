#ifndef VIREO_VOZORO_TQCATALOGSCHEMAPAIRS_H
#define VIREO_VOZORO_TQCATALOGSCHEMAPAIRS_H

#include <string>
#include <utility>
#include <vector>

#include "RUR/RURMetadataRestrictionGenerator.h"

namespace Vireo
{
namespace RUR
{
    class RURMetadataFilter;
}

namespace Vozoro
{
    class TQClient;
    struct TQExecutionContext;

    // The (catalog, schema) pairs a SQLTables or SQLColumns call covers, UTF-8,
    // as the catalog stores the names: a name is kept when it passes its
    // filter, which a name given in another case also passes where the
    // data source ignores case, and schemas are listed only for catalogs
    // that passed theirs. A given name is never reported as it was typed.
    //
    // A level the call names (in_restrictions holds its text: no search
    // characters, or an identifier) is matched against the names the
    // connection remembers, and listed only when it has none or none
    // passes, so that an object created since is found; a pattern or a
    // null argument asks for the whole list, which the service answers. The
    // requests run in io_call, the catalog function's context.
    std::vector<std::pair<std::string, std::string>> CollectCatalogSchemaPairs(
        TQClient& in_client, TQExecutionContext& io_call, const RUR::RURRestrictionMap& in_restrictions,
        const RUR::RURMetadataFilter& in_catalogFilter, const RUR::RURMetadataFilter& in_schemaFilter);
}
}

#endif
