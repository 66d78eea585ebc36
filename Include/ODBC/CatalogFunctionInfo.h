#ifndef VIREO_ODBC_CATALOGFUNCTIONINFO_H
#define VIREO_ODBC_CATALOGFUNCTIONINFO_H

#include <map>

#include "ODBC/CatalogFunctionId.h"
#include "ODBC/ODBCFunctionsHelper.h"
#include "RUR/RURMetadataTableID.h"

namespace Vireo
{
namespace ODBC
{
    // What each catalog function is: the data store's metadata table that
    // answers it, and its display name for logs. One instance is built
    // while the library loads, before any ODBC call, and is only read
    // afterwards, so it takes no lock.
    class CatalogFunctionInfo
    {
    public:
        static const CatalogFunctionInfo& GetInstance();

        // An id without a table throws ODBCInternalException (HY000)
        // "MetadataTableIDNotFoundForCatalogFunctionId".
        RUR::RURMetadataTableID GetRURMetadataTableIdForCatalogFunctionId(
            CatalogFunctionId in_id) const;

        // "Unknown" for an id outside the table.
        const char* GetString(CatalogFunctionId in_id) const;

    private:
        CatalogFunctionInfo();

        void InitializeCatalogFunctionIdToRURMetadataTableIdMap();

        std::map<CatalogFunctionId, RUR::RURMetadataTableID> m_tableIds;
        const char* m_names[NUM_CATALOG_FUNCTIONS];

        // Built while the library loads: no call can see it half made, and
        // readers need no lock.
        static const CatalogFunctionInfo s_instance;

        CatalogFunctionInfo(const CatalogFunctionInfo&) = delete;
        CatalogFunctionInfo& operator=(const CatalogFunctionInfo&) = delete;
    };
}
}

#endif
