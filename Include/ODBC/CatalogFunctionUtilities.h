#ifndef VIREO_ODBC_CATALOGFUNCTIONUTILITIES_H
#define VIREO_ODBC_CATALOGFUNCTIONUTILITIES_H

#include "RUR/RURMetadataTableID.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace ODBC
{
    class Statement;

    // What the catalog functions share between the entry layer and the
    // statement. Stateless.
    class CatalogFunctionUtilities
    {
    public:
        // The catalog a catalog function filters on when the application
        // passed a null catalog: the driver's choice for the statement (by
        // default its connection's current catalog). With in_escapePattern
        // a non-empty filter is made a search pattern that matches only
        // itself: the connection's search-pattern escape doubled, then put
        // before each "%" and "_". No ODBC semantics object, or no escape
        // value when one is needed, is an assertion failure.
        static Support::vireo_wstring GetFilterForNullCatalog(RUR::RURMetadataTableID in_tableId,
                                                              Statement& in_statement,
                                                              bool in_escapePattern);
    };
}
}

#endif
