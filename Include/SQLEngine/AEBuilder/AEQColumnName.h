#ifndef VIREO_SQLENGINE_AEQCOLUMNNAME_H
#define VIREO_SQLENGINE_AEQCOLUMNNAME_H

#include "SQLEngine/AEBuilder/AEQTableName.h"

namespace Vireo
{
namespace SQLEngine
{
    // A qualified column name; as an AEQTableName it stands for its qualifier.
    struct AEQColumnName : public AEQTableName
    {
        Support::vireo_wstring m_column;
        bool m_isColumnQuoted = false;
    };
}
}

#endif
