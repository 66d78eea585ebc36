#ifndef VIREO_ODBC_CATALOGFUNCTIONUTILITIES_H
#define VIREO_ODBC_CATALOGFUNCTIONUTILITIES_H

#include <vector>

#include "ODBC/CatalogFunctionId.h"
#include "RUR/RURMetadataTableID.h"
#include "RUR/RUROutputMetadataColumnTag.h"
#include "Support/Variant.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace ODBC
{
    class Statement;

    // The ODBC argument rules of the catalog functions, checked before the
    // data store is asked for a result. Stateless; the search-pattern table
    // is built while the library loads and only read afterwards.
    //
    // in_arguments are the catalog function's arguments in ODBC order, the
    // null string standing for a null pointer (different from the empty
    // string). in_metadataId is SQL_ATTR_METADATA_ID: under it the string
    // arguments are identifiers, so a null one is an error and none is a
    // search pattern. The checks never change the arguments: they are not
    // quoting, which is the data store's job.
    class CatalogFunctionUtilities
    {
    public:
        // Null arguments (HY009) first, then name lengths against the
        // connection's SQLGetInfo limits (HY090, the argument as parameter),
        // in the function's order; the first failure is thrown. Measuring a
        // search pattern needs the connection's search-pattern escape: one
        // that is not exactly one character long is 22019
        // "InvalidArgumentValue". SQLGetTypeInfo (13) has no names: its data
        // type must be SQL_ALL_TYPES, an ODBC type code or one of the data
        // source's own, else HY004 "InvalidSqlDataTypeForTypeInfo". Fewer
        // arguments than the function has, or an id above 13, is an
        // assertion failure.
        static void ValidateParametersForCatalogFunction(
            Statement& in_statement, CatalogFunctionId in_catalogFunctionID,
            const std::vector<Support::Variant>& in_parameters, bool in_metadataId);

        // HYC00 for a catalog or schema given to a data source without
        // catalogs or schemas (an exact "%" passes where the function takes a
        // pattern there), then HYC00 for variable-length bookmarks on a
        // forward-only cursor, for every function. Assertions as above.
        static void CheckOptionalFeaturesSupportedForCatalogFunction(
            Statement& in_statement, CatalogFunctionId in_catalogFunctionID,
            const std::vector<Support::Variant>& in_parameters, bool in_metadataId);

        // The catalog a catalog function filters on when the application
        // passed a null catalog: the driver's choice for the statement (by
        // default its connection's current catalog). With in_escapePattern
        // a non-empty filter is made a search pattern that matches only
        // itself: the connection's search-pattern escape doubled, then put
        // before each "%" and "_". This is LIKE escaping, never SQL quoting.
        // No ODBC semantics object, or no escape value when one is needed,
        // is an assertion failure.
        static Support::vireo_wstring GetFilterForNullCatalog(RUR::RURMetadataTableID in_tableId,
                                                              Statement& in_statement,
                                                              bool in_escapePattern);

        // Whether the argument that filters the tagged result column is a
        // search pattern of the function when SQL_ATTR_METADATA_ID is off.
        // The catalog of SQLTables depends on the application's ODBC version
        // and is not in this table. An id above 13 is an assertion failure.
        static bool SupportsSearchPattern(CatalogFunctionId in_catalogFunctionID,
                                          RUR::RUROutputMetadataColumnTag in_tag);
    };
}
}

#endif
