#include "ODBC/CatalogFunctionInfo.h"

namespace Vireo
{
namespace ODBC
{
    CatalogFunctionInfo::CatalogFunctionInfo()
    {
        InitializeCatalogFunctionIdToString(m_names);
    }

    const CatalogFunctionInfo& CatalogFunctionInfo::GetInstance()
    {
        static const CatalogFunctionInfo s_instance;
        return s_instance;
    }

    const char* CatalogFunctionInfo::GetString(CatalogFunctionId in_id) const
    {
        const int index = static_cast<int>(in_id);
        return ((0 <= index) && (index < NUM_CATALOG_FUNCTIONS)) ? m_names[index] : "Unknown";
    }
}
}
