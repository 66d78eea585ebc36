#ifndef VIREO_SQLENGINE_SQLTYPEINFO_H
#define VIREO_SQLENGINE_SQLTYPEINFO_H

#include "Support/VireoTypes.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    // The values of one type-information row; the type-information source
    // resets it to these defaults before filling it for a type.
    struct SqlTypeInfo
    {
        vireo_int16 m_sqlType = 1;
        vireo_uint16 m_userDataType = 0;
        Support::vireo_wstring m_typeName;
        Support::vireo_wstring m_localTypeName;
        vireo_int32 m_columnSize = 1;
        Support::vireo_wstring m_literalPrefix;
        Support::vireo_wstring m_literalSuffix;
        Support::vireo_wstring m_createParams;
        vireo_int16 m_nullable = 1;
        vireo_int32 m_radix = 0;
        bool m_caseSensitive = false;
        vireo_int16 m_searchable = 3;
        bool m_unsigned = false;
        bool m_fixedPrecScale = false;
        // -1: not applicable.
        vireo_int16 m_autoUnique = -1;
        vireo_int16 m_minimumScale = 0;
        vireo_int16 m_maximumScale = 0;
        vireo_int16 m_intervalPrecision = 0;
        bool m_bestMatch = true;
    };
}
}

#endif
