/*
 * Keeps two lookups for catalog functions, one to the metadata table that answers a function and
 * one to its name as text. Both are filled once, in the constructor of the single shared instance,
 * and are read through const methods afterwards.
 */
#include "ODBC/CatalogFunctionInfo.h"

#include "ODBC/ODBCInternalException.h"
#include "Support/Vireo.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace ODBC
{
    const CatalogFunctionInfo CatalogFunctionInfo::s_instance;

    CatalogFunctionInfo::CatalogFunctionInfo()
    {
        InitializeCatalogFunctionIdToRURMetadataTableIdMap();
        InitializeCatalogFunctionIdToString(m_names);
    }

    const CatalogFunctionInfo& CatalogFunctionInfo::GetInstance()
    {
        return s_instance;
    }

    void CatalogFunctionInfo::InitializeCatalogFunctionIdToRURMetadataTableIdMap()
    {
        // The catalog functions were numbered after the data store's tables.
        for (int id = 0; id < NUM_CATALOG_FUNCTIONS; ++id)
        {
            // Function n gets table n by a plain cast, so a value inserted or moved in just one of
            // the two enums shifts the mapping without a compile error.
            m_tableIds.emplace(static_cast<CatalogFunctionId>(id),
                               static_cast<RUR::RURMetadataTableID>(id));
        }
    }

    RUR::RURMetadataTableID CatalogFunctionInfo::GetRURMetadataTableIdForCatalogFunctionId(
        CatalogFunctionId in_id) const
    {
        const auto found = m_tableIds.find(in_id);
        if (m_tableIds.end() == found)
        {
            VIREO_THROW(ODBCInternalException(
                Support::vireo_wstring(L"MetadataTableIDNotFoundForCatalogFunctionId")));
        }
        return found->second;
    }

    // An id out of range gives "Unknown" instead of an exception, unlike the table lookup above.
    const char* CatalogFunctionInfo::GetString(CatalogFunctionId in_id) const
    {
        const int index = static_cast<int>(in_id);
        return ((0 <= index) && (index < NUM_CATALOG_FUNCTIONS)) ? m_names[index] : "Unknown";
    }
}
}
