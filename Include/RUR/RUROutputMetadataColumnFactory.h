#ifndef VIREO_RUR_RUROUTPUTMETADATACOLUMNFACTORY_H
#define VIREO_RUR_RUROUTPUTMETADATACOLUMNFACTORY_H

#include <vector>

#include "RUR/RURDataEngine.h"
#include "RUR/RURMetadataTableID.h"
#include "RUR/RUROutputMetadataColumnTag.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    class IStatement;
    class RURMetadataSource;
    class RUROutputMetadataColumn;

    // Builds the columns of every catalog result: per table ID, the ODBC
    // list (which also serves the JDBC interface) or the OLE DB list, named
    // for the interface and the application's ODBC version.
    class RUROutputMetadataColumnFactory
    {
    public:
        RUROutputMetadataColumnFactory()
        {
        }

        // Appends the table ID's columns, in order, to io_columns, which owns
        // them from then on; then applies the source's overridden types and
        // metadata (when a source is given) to every column of io_columns by
        // the tag it is read under. A table ID without lists raises
        // "InvalidMetadataTableID" before anything is appended; a failure
        // later leaves the columns already appended in io_columns.
        static void PopulateRUROutputMetadataColumnList(
            IStatement* in_statement, RURMetadataTableID in_tableID, bool in_isOLEDB,
            bool in_isODBC3, std::vector<RUROutputMetadataColumn*>& io_columns,
            const RURDataEngine::CatalogFunctionHelper& in_helper,
            RURMetadataSource* in_source);

        // The same with a helper over the statement's connection.
        static void PopulateRUROutputMetadataColumnList(
            IStatement* in_statement, RURMetadataTableID in_tableID, bool in_isOLEDB,
            bool in_isODBC3, std::vector<RUROutputMetadataColumn*>& io_columns,
            RURMetadataSource* in_source);

        // The 0-based position of the tag in the table ID's ODBC list; -1
        // when it is not there or the table ID has no list.
        static vireo_int32 MapColumnTagToResultIndex(RURMetadataTableID in_tableID,
                                                     RUROutputMetadataColumnTag in_tag);
    };
}
}

#endif
