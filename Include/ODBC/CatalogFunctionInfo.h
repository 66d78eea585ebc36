#ifndef VIREO_ODBC_CATALOGFUNCTIONINFO_H
#define VIREO_ODBC_CATALOGFUNCTIONINFO_H

#include "ODBC/CatalogFunctionId.h"
#include "ODBC/ODBCFunctionsHelper.h"

namespace Vireo
{
namespace ODBC
{
    // The display names of the catalog functions, for logs and messages.
    // Built on first use and never changed, so it is read without a lock.
    class CatalogFunctionInfo
    {
    public:
        static const CatalogFunctionInfo& GetInstance();

        // "Unknown" for an id outside the table.
        const char* GetString(CatalogFunctionId in_id) const;

    private:
        CatalogFunctionInfo();

        const char* m_names[NUM_CATALOG_FUNCTIONS];
    };
}
}

#endif
