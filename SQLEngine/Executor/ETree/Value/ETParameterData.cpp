#include "SQLEngine/Executor/ETree/Value/ETParameterData.h"

#include <cstring>

namespace Vireo
{
namespace SQLEngine
{
    ETParameterData::ETParameterData(const void* in_inputData, size_t in_length, bool in_isDefault,
                                     Support::SqlData* in_outputData) :
        m_inputDataLength(0),
        m_isNull(nullptr == in_inputData),
        m_outputData(in_outputData),
        m_isDefaultValue(in_isDefault)
    {
        if (!m_isNull)
        {
            m_inputData.reset(new unsigned char[in_length]);
            if (0 != in_length)
            {
                std::memcpy(m_inputData.get(), in_inputData, in_length);
            }
            m_inputDataLength = in_length;
        }
    }

    ETParameterData::~ETParameterData()
    {
    }
}
}
