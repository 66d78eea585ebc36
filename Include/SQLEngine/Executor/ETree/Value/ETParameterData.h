#ifndef VIREO_SQLENGINE_ETPARAMETERDATA_H
#define VIREO_SQLENGINE_ETPARAMETERDATA_H

#include <memory>
#include <vector>

#include "Support/UnsafeSharedObject.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class DataRequest;
    class SqlData;
}

namespace SQLEngine
{
    class ETCacheInvalidationListener;

    // The execution data of one parameter marker, shared by every execution
    // node built for the marker: a copy of the current input bytes (or the
    // NULL mark), whether the parameter takes its default value, and where
    // an output value goes. Held through SharedPtr; its count is not atomic.
    //
    // Listeners are told only of a real change (bytes, nullness or default
    // mark), so that caches built from the parameter survive a parameter set
    // that repeats the previous one.
    class ETParameterData : public Support::UnsafeSharedObject
    {
    public:
        // Copies in_length bytes of in_inputData; a null in_inputData marks
        // the value NULL. The output holder is not owned.
        ETParameterData(const void* in_inputData, vireo_uint32 in_length, bool in_isDefault,
                        Support::SqlData* in_outputData);

        ~ETParameterData() override;

        // Null while no non-null value was ever stored.
        const unsigned char* GetInputData() const
        {
            return m_inputData.get();
        }

        vireo_uint32 GetInputDataLength() const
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
        // leaves the default.
        void SetInputData(const void* in_inputData, vireo_uint32 in_length);

        // The stored value and NULL mark stay; they count again once the mark
        // is cleared.
        void SetIsDefaultValue(bool in_isDefault);

        // Writes the stored value into the request: a fixed-size target takes
        // the stored bytes whole (a stored length other than the target's is
        // refused with SEInvalidOperationException "RetrieveData"), character
        // and binary targets take them byte for byte from the request's
        // offset, up to its maximum size; true while bytes remain. Under the
        // default mark there is no value: SEInvalidOperationException.
        bool RetrieveData(Support::DataRequest& io_dataRequest);

        // Keeps the listener once; not owned. Null raises
        // SEInvalidArgumentException.
        void RegisterCacheInvalidationListener(ETCacheInvalidationListener* in_listener);

        // Marks every registered listener's cache invalid, in registration
        // order.
        void InvalidateListeners();

    private:
        ETParameterData(const ETParameterData&) = delete;
        ETParameterData& operator=(const ETParameterData&) = delete;

        void StoreInput(const void* in_inputData, vireo_uint32 in_length);

        vireo_uint32 m_inputDataLength;
        std::unique_ptr<unsigned char[]> m_inputData;
        bool m_isNull;
        Support::SqlData* m_outputData;
        bool m_isDefaultValue;
        std::vector<ETCacheInvalidationListener*> m_listeners;
    };
}
}

#endif
