#ifndef VIREO_VOZORO_TQCOLUMNMETADATA_H
#define VIREO_VOZORO_TQCOLUMNMETADATA_H

#include "Support/VireoTypes.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Vozoro
{
    // One column of a table as the catalog sources report it; sizes are
    // derived from the type code and the lengths when a row is read.
    struct TQColumnMetadata
    {
        Support::vireo_wstring m_catalogName;
        Support::vireo_wstring m_schemaName;
        Support::vireo_wstring m_tableName;
        Support::vireo_wstring m_columnName;
        vireo_int16 m_sqlType = 0;
        // Canonical and rectified: "decimal", "integer", "array", ...
        Support::vireo_wstring m_typeName;
        Support::vireo_wstring m_remarks;
        // From 1, across the columns and then the partition keys.
        vireo_int32 m_ordinalPosition = 0;
        vireo_int16 m_precision = 38;
        vireo_int16 m_scale = 0;
        // The character length, or the string or complex length setting; -1 otherwise.
        vireo_int32 m_columnLength = -1;
        // The type gives its values no length (string, varchar, varbinary,
        // complex and unknown types): the lengths are settings'.
        bool m_isUnbounded = false;
        vireo_int32 m_binaryColumnLength = 0;
    };
}
}

#endif
