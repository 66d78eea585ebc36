#ifndef VIREO_SUPPORT_ATTRIBUTEDATA_H
#define VIREO_SUPPORT_ATTRIBUTEDATA_H

#include "Support/AttributeType.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    // A small typed value of a property map: a kind tag and one value slot.
    // A wide-string value owns its string.
    class AttributeData
    {
    public:
        ~AttributeData()
        {
            if (ATTR_WSTRING == m_type)
            {
                delete m_value.m_wstring;
            }
        }

        AttributeType GetType() const
        {
            return m_type;
        }

    private:
        AttributeData(const AttributeData&) = delete;
        AttributeData& operator=(const AttributeData&) = delete;

        AttributeType m_type;
        union
        {
            vireo_int16 m_int16;
            vireo_uint16 m_uint16;
            vireo_int32 m_int32;
            vireo_uint32 m_uint32;
            vireo_wstring* m_wstring;
        } m_value;
    };
}
}

#endif
