#include "SQLEngine/RURExt/PushedParamData.h"

#include <cstring>

namespace Vireo
{
namespace SQLEngine
{
    PushedParamData::PushedParamData(vireo_int16 in_sqlType, vireo_uint32 in_length, const void* in_data) :
        m_sqlType(in_sqlType), m_length(in_length)
    {
        if ((nullptr != in_data) && (0 != in_length))
        {
            m_data.reset(new unsigned char[in_length]);
            std::memcpy(m_data.get(), in_data, in_length);
        }
    }
}
}
