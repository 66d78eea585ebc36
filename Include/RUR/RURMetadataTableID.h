#ifndef VIREO_RUR_RURMETADATATABLEID_H
#define VIREO_RUR_RURMETADATATABLEID_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    // Which catalog result is meant. 0 to 13 follow the ODBC catalog
    // functions one to one; 14 to 21 are accepted like the others although no
    // ODBC function asks for them. Signed, so that a bad negative ID can be
    // reported as given.
    enum RURMetadataTableID : vireo_int32
    {
        MDT_TABLES = 0,
        MDT_CATALOGS_ONLY = 1,
        MDT_SCHEMAS_ONLY = 2,
        MDT_TABLE_TYPES_ONLY = 3,
        MDT_TABLE_PRIVILEGES = 4,
        MDT_COLUMNS = 5,
        MDT_COLUMN_PRIVILEGES = 6,
        MDT_FOREIGN_KEYS = 7,
        MDT_PRIMARY_KEYS = 8,
        MDT_SPECIAL_COLUMNS = 9,
        MDT_STATISTICS = 10,
        MDT_PROCEDURES = 11,
        MDT_PROCEDURE_COLUMNS = 12,
        MDT_TYPE_INFO = 13,
        MDT_CATALOG_SCHEMAS_ONLY = 14,
        MDT_FUNCTIONS = 15,
        MDT_FUNCTION_COLUMNS = 16,
        MDT_PSEUDO_COLUMNS = 17,
        MDT_ATTRIBUTES = 18,
        MDT_SUPER_TABLES = 19,
        MDT_SUPER_TYPES = 20,
        MDT_USER_DEFINED_TYPES = 21
    };
}
}

#endif
