#ifndef VIREO_RUR_RURDRIVERSINGLETON_H
#define VIREO_RUR_RURDRIVERSINGLETON_H

#include "Support/VireoTypes.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace RUR
{
    class IDriver;

    // The process's installed driver, with copies of the driver facts that
    // per-value paths read without asking the driver. No lock: SetInstance
    // runs under the shared start-up's lock.
    class RURDriverSingleton
    {
    public:
        // Null before a driver is installed and after it was removed.
        static IDriver* GetRURDriver();

        // Installs in_driver (null removes the installed one without deleting
        // it); the installed driver's log is a global logger sink. A negative
        // chunk size (keys 9, 8, 7) fails the assertion "RUR_DRIVER_MAXIMUM_%s
        // was %d, must be non-negative.".
        static void SetInstance(IDriver* in_driver, unsigned int in_instanceId);

        // The folder of Hilbert-curve files, created when missing. An
        // encrypted swap file asks for an encrypted folder, which this
        // platform cannot give: a warning and the null string. Requires an
        // installed driver.
        static Support::vireo_wstring GetChilbertFilePath();

        // The level-2 cache size, 262144 when the machine does not tell.
        static vireo_int32 GetL2CacheSize();

        static vireo_int32 GetMaxRetrieveDataChunkSize() { return m_maxRetrieveDataChunkSize; }
        static vireo_int32 GetMaxPushParamDataChunkSize() { return m_maxPushParamDataChunkSize; }
        static vireo_int32 GetMaxExtraRetrieveDataChunkSize()
        {
            return m_maxExtraRetrieveDataChunkSize;
        }
        static bool GetEncryptSwapFile() { return m_encryptSwapFile; }

    private:
        RURDriverSingleton() = delete;

        static vireo_int32 m_maxRetrieveDataChunkSize;
        static vireo_int32 m_maxPushParamDataChunkSize;
        static vireo_int32 m_maxExtraRetrieveDataChunkSize;
        static Support::vireo_wstring m_chilbertPath;
        // Set by an installed driver's key 33; never reset.
        static bool m_encryptSwapFile;
        static vireo_int32 m_l2CacheSize;
    };
}
}

#endif
