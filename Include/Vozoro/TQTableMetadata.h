#ifndef VIREO_VOZORO_TQTABLEMETADATA_H
#define VIREO_VOZORO_TQTABLEMETADATA_H

#include <string>

namespace Vireo
{
namespace Vozoro
{
    // One row of SQLTables; texts are UTF-8.
    struct TQTableMetadata
    {
        std::string m_catalogName;
        std::string m_schemaName;
        std::string m_tableName;
        // Always "TABLE", whatever the service calls the table.
        std::string m_tableType;
        // Always empty.
        std::string m_remarks;
    };
}
}

#endif
