/*
 * Stores the input value of one parameter and tells registered listeners when it changes, so that
 * results cached from the old value can be dropped. The input is in one of three conditions:
 * default, NULL or a byte array owned by this object. SetInputData compares before it stores,
 * which spares the listeners a notice when nothing changed. RetrieveData copies the bytes into the
 * caller's request and refuses while the default mark is set.
 */
#include "SQLEngine/Executor/ETree/Value/ETParameterData.h"

#include <algorithm>
#include <cstring>

#include "SQLEngine/Executor/ETree/ETCacheInvalidationListener.h"
#include "SQLEngine/Executor/ETree/SatisfyWith.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    const char* const PARAMETER_DATA_FILE = "Executor/ETree/Value/ETParameterData";
}

    ETParameterData::ETParameterData(const void* in_inputData, vireo_uint32 in_length, bool in_isDefault,
                                     SqlData* in_outputData) :
        m_inputDataLength(0),
        m_isNull(nullptr == in_inputData),
        m_outputData(in_outputData),
        m_isDefaultValue(in_isDefault)
    {
        // A null pointer means SQL NULL, while a non-null pointer with length 0 is an empty value.
        // The empty value still gets an array, so m_inputData is non-null whenever an input has
        // been stored.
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

    void ETParameterData::SetInputData(const void* in_inputData, vireo_uint32 in_length)
    {
        const bool isNull = (nullptr == in_inputData);
        // Leaving the default condition, or switching between NULL and a value, is a change
        // whatever the bytes are, so no comparison is needed.
        if (m_isDefaultValue || (isNull != m_isNull))
        {
            if (isNull)
            {
                // The stored bytes stay; they play no part while NULL.
                m_isNull = true;
                m_isDefaultValue = false;
                InvalidateListeners();
            }
            else
            {
                StoreInput(in_inputData, in_length);
            }
            return;
        }
        if (isNull)
        {
            return;
        }
        // Setting the same 4 bytes again ends here without a notice; 4 different bytes, or 5
        // bytes, go on to StoreInput.
        if ((in_length == m_inputDataLength) && m_inputData &&
            ((0 == in_length) || (0 == std::memcmp(m_inputData.get(), in_inputData, in_length))))
        {
            return;
        }
        StoreInput(in_inputData, in_length);
    }

    void ETParameterData::StoreInput(const void* in_inputData, vireo_uint32 in_length)
    {
        // An array of the right length is reused: a new 4-byte value overwrites the old 4 bytes in
        // place.
        if ((in_length != m_inputDataLength) || !m_inputData)
        {
            // Allocated before the old array goes: a failed allocation keeps
            // the previous input.
            std::unique_ptr<unsigned char[]> replacement(new unsigned char[in_length]);
            m_inputData = std::move(replacement);
            m_inputDataLength = in_length;
        }
        if (0 != in_length)
        {
            std::memcpy(m_inputData.get(), in_inputData, in_length);
        }
        m_isNull = false;
        m_isDefaultValue = false;
        // Comes last, so a listener that looks at this object already sees the new bytes and
        // flags.
        InvalidateListeners();
    }

    void ETParameterData::SetIsDefaultValue(bool in_isDefault)
    {
        if (in_isDefault == m_isDefaultValue)
        {
            return;
        }
        // Just the mark changes; stored bytes and the NULL flag stay, so clearing the mark makes
        // the earlier input readable again.
        m_isDefaultValue = in_isDefault;
        InvalidateListeners();
    }

    void ETParameterData::InvalidateListeners()
    {
        for (ETCacheInvalidationListener* listener : m_listeners)
        {
            VIREO_ASSERT(listener);
            listener->SetCacheInvalid(true);
        }
    }

    void ETParameterData::RegisterCacheInvalidationListener(ETCacheInvalidationListener* in_listener)
    {
        if (nullptr == in_listener)
        {
            SE_THROW_INVALID_ARG(PARAMETER_DATA_FILE);
        }
        // A listener registered twice is kept once and so gets one notice per change. It is held
        // by plain pointer and must stay valid while changes can still be announced.
        if (m_listeners.end() == std::find(m_listeners.begin(), m_listeners.end(), in_listener))
        {
            m_listeners.push_back(in_listener);
        }
    }

    bool ETParameterData::RetrieveData(DataRequest& io_dataRequest)
    {
        // A default has no stored value to hand out, so asking for one is an invalid operation.
        if (m_isDefaultValue)
        {
            SE_THROW_INVALID_OPR("RetrieveData", PARAMETER_DATA_FILE);
        }
        VIREO_ASSERT(io_dataRequest.GetSqlData());
        SqlData& target = *io_dataRequest.GetSqlData();
        if (m_isNull)
        {
            target.SetNull(true);
            return false;
        }
        target.SetNull(false);
        if (!target.GetMetadata()->IsCharacterOrBinaryType())
        {
            target.SetLength(m_inputDataLength);
            // Never copy past the end of the value's buffer: the parameter
            // layer stores a fixed-size value as exactly its bytes.
            if (m_inputDataLength != target.GetLength())
            {
                // If 3 bytes are stored and the target still reports 4 after SetLength(3), the
                // sizes differ and the copy is refused.
                SE_THROW_INVALID_OPR("RetrieveData", PARAMETER_DATA_FILE);
            }
            if (0 != m_inputDataLength)
            {
                std::memcpy(target.GetBuffer(), m_inputData.get(), m_inputDataLength);
            }
            // A value of fixed size is copied whole, so nothing is left for another call.
            // Character and binary data go through SatisfyWith instead.
            return false;
        }
        return SatisfyWith(io_dataRequest, m_inputData.get(), m_inputDataLength);
    }
}
}
