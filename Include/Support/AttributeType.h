#ifndef VIREO_SUPPORT_ATTRIBUTETYPE_H
#define VIREO_SUPPORT_ATTRIBUTETYPE_H

namespace Vireo
{
namespace Support
{
    // The kind tag of an AttributeData value. Tag 1 is not a valid kind.
    enum AttributeType
    {
        ATTR_POINTER = 0,
        ATTR_WSTRING = 2,
        ATTR_INT32 = 3,
        ATTR_UINT32 = 4,
        ATTR_INT16 = 5,
        ATTR_UINT16 = 6,
        ATTR_INT_NATIVE = 7,
        ATTR_UINT_NATIVE = 8
    };
}
}

#endif
