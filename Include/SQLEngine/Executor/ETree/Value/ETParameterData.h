#ifndef VIREO_SQLENGINE_ETPARAMETERDATA_H
#define VIREO_SQLENGINE_ETPARAMETERDATA_H

#include <cstddef>
#include <memory>
#include <vector>

#include "Support/UnsafeSharedObject.h"

namespace Vireo
{
namespace Support
{
    class SqlData;
}

namespace SQLEngine
{
    class ETCacheInvalidationListener;

    // The execution data of one parameter marker, shared by every execution
    // node built for the marker: a copy of the current input bytes (or the
    // NULL mark), whether the parameter takes its default value, and where
    // an output value goes. Held through SharedPtr; its count is not atomic.
    class ETParameterData : public Support::UnsafeSharedObject
    {
    public:
        // Copies in_length bytes of in_inputData; a null in_inputData marks
        // the value NULL. The output holder is not owned.
        ETParameterData(const void* in_inputData, size_t in_length, bool in_isDefault,
                        Support::SqlData* in_outputData);

        ~ETParameterData() override;

        // Null while the value is NULL.
        const unsigned char* GetInputData() const
        {
            return m_inputData.get();
        }

        size_t GetInputDataLength() const
        {
            return m_inputDataLength;
        }

        bool IsNull() const
        {
            return m_isNull;
        }

        bool IsDefaultValue() const
        {
            return m_isDefaultValue;
        }

        Support::SqlData* GetOutputData() const
        {
            return m_outputData;
        }

        // Replaces the input value (a null in_inputData marks it NULL) and
        // leaves the default. The registered listeners are marked when the
        // value differs from the stored one (NULL or not, length, bytes) or
        // when it replaces the default.
        void SetInputData(const void* in_inputData, size_t in_length);

        void SetIsDefaultValue(bool in_isDefault)
        {
            m_isDefaultValue = in_isDefault;
        }

        // Keeps the listener once; not owned. Null raises
        // SEInvalidArgumentException.
        void RegisterCacheInvalidationListener(ETCacheInvalidationListener* in_listener);

    private:
        ETParameterData(const ETParameterData&) = delete;
        ETParameterData& operator=(const ETParameterData&) = delete;

        size_t m_inputDataLength;
        std::unique_ptr<unsigned char[]> m_inputData;
        bool m_isNull;
        Support::SqlData* m_outputData;
        bool m_isDefaultValue;
        std::vector<ETCacheInvalidationListener*> m_listeners;
    };
}
}

#endif
