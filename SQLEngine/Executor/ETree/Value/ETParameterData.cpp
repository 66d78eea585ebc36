#include "SQLEngine/Executor/ETree/Value/ETParameterData.h"

#include <algorithm>
#include <cstring>

#include "SQLEngine/Executor/ETree/ETCacheInvalidationListener.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"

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

    void ETParameterData::SetInputData(const void* in_inputData, size_t in_length)
    {
        const bool isNull = (nullptr == in_inputData);
        const bool changed = m_isDefaultValue || (isNull != m_isNull) ||
                             (!isNull && ((in_length != m_inputDataLength) ||
                                          ((0 != in_length) && (0 != std::memcmp(m_inputData.get(), in_inputData,
                                                                                 in_length)))));
        if (!changed)
        {
            return;
        }
        std::unique_ptr<unsigned char[]> copy;
        if (!isNull)
        {
            copy.reset(new unsigned char[in_length]);
            if (0 != in_length)
            {
                std::memcpy(copy.get(), in_inputData, in_length);
            }
        }
        m_inputData = std::move(copy);
        m_inputDataLength = isNull ? 0 : in_length;
        m_isNull = isNull;
        m_isDefaultValue = false;
        for (ETCacheInvalidationListener* listener : m_listeners)
        {
            listener->SetCacheInvalid(true);
        }
    }

    void ETParameterData::RegisterCacheInvalidationListener(ETCacheInvalidationListener* in_listener)
    {
        if (nullptr == in_listener)
        {
            SE_THROW_INVALID_ARG("Executor/ETree/Value/ETParameterData");
        }
        if (m_listeners.end() == std::find(m_listeners.begin(), m_listeners.end(), in_listener))
        {
            m_listeners.push_back(in_listener);
        }
    }
}
}
