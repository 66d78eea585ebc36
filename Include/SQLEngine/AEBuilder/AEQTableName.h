#ifndef VIREO_SQLENGINE_AEQTABLENAME_H
#define VIREO_SQLENGINE_AEQTABLENAME_H

#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    // A qualified table name; an empty part was not given. Each part tells
    // whether it was written as a quoted identifier.
    struct AEQTableName
    {
        Support::vireo_wstring m_catalog;
        bool m_isCatalogQuoted = false;
        Support::vireo_wstring m_schema;
        bool m_isSchemaQuoted = false;
        Support::vireo_wstring m_table;
        bool m_isTableQuoted = false;
    };
}
}

#endif
