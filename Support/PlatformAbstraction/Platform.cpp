#include "Support/Platform.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#include "Support/PlatformAbstraction/ICU/ODBCStringConverter.h"
#include "Support/PlatformAbstraction/ICU/WideStreamConverterFactory.h"
#include "Support/PlatformAbstraction/ICU/WideStringConverter.h"
#include "Support/AutoPtr.h"
#include "Support/OpenSslWrapper.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    Platform* Platform::s_platform = nullptr;

    namespace
    {
        vireo_uint32 s_initCount = 0;
        std::mutex s_mutex;
        std::atomic<bool> s_traceToStdErr(false);
    } // namespace

    Platform::Platform(bool in_logToStdErr, DriverType in_driverType) :
        m_odbcStringConverter(nullptr),
        m_wStringConverter(nullptr),
        m_wStreamConverterFactory(nullptr),
        m_driverType(in_driverType)
    {
        // Held until both exist, so a throwing second constructor frees the first.
        AutoPtr<WideStringConverter> wStringConverter(new WideStringConverter());
        m_wStreamConverterFactory = new WideStreamConverterFactory(true);
        m_wStringConverter = wStringConverter.Relinquish();
        s_traceToStdErr.store(in_logToStdErr);
    }

    Platform::~Platform()
    {
        delete m_odbcStringConverter.load();
        delete m_wStreamConverterFactory;
        delete m_wStringConverter;
    }

    IODBCStringConverter* Platform::GetODBCStringConverter() const
    {
        ODBCStringConverter* converter = m_odbcStringConverter.load(std::memory_order_acquire);
        if (nullptr == converter)
        {
            std::lock_guard<std::mutex> lock(s_mutex);
            converter = m_odbcStringConverter.load(std::memory_order_relaxed);
            if (nullptr == converter)
            {
                converter = new ODBCStringConverter();
                m_odbcStringConverter.store(converter, std::memory_order_release);
            }
        }
        return converter;
    }

    Platform* Platform::InitializePlatform(bool in_logToStdErr, DriverType in_driverType)
    {
        if (in_logToStdErr)
        {
            fprintf(stderr,
                    "Entering Vireo::Platform::InitializePlatform(true) with s_initCount ==%u.\n",
                    s_initCount);
            fflush(stderr);
        }

        std::lock_guard<std::mutex> lock(s_mutex);
        if (0 == s_initCount)
        {
            VIREO_ASSERT(!s_platform);
            s_platform = new Platform(in_logToStdErr, in_driverType);
        }
        else if (in_logToStdErr)
        {
            VIREO_ASSERT(s_platform);
            s_traceToStdErr.store(true);
        }
        ++s_initCount;
        return s_platform;
    }

    void Platform::UninitializePlatform()
    {
        if (s_traceToStdErr.load())
        {
            fprintf(stderr,
                    "Entering Vireo::Platform::UninitializePlatform() with s_initCount == %u.\n",
                    s_initCount);
        }

        std::lock_guard<std::mutex> lock(s_mutex);
        VIREO_ABORT_ASSERT(s_initCount);
        VIREO_ABORT_ASSERT(s_platform);
        if (1 == s_initCount--)
        {
            // Strings made while the converters go away take the direct route.
            Platform* platform = s_platform;
            s_platform = nullptr;
            delete platform;
        }
    }

    void Platform::SetLogToStdErr(bool in_logToStdErr)
    {
        s_traceToStdErr.store(in_logToStdErr);
    }

    void Platform::LogToStdErr(const std::string& in_line)
    {
        if (::Vireo::vireo_trace_mode)
        {
            ::Vireo::vireo_trace(1, __func__, __FILE__, __LINE__, "%s", in_line.c_str());
        }
        if (s_traceToStdErr.load())
        {
            fprintf(stderr, "%s\n", in_line.c_str());
            fflush(stderr);
        }
    }

    void Platform::AddDriverType(DriverType in_driverType)
    {
        if (SERVER == m_driverType)
        {
            VIREO_ASSERT_MSG(SERVER == in_driverType, "%s",
                             "Platform DriverType is already set to SERVER");
        }
        else
        {
            VIREO_ASSERT_MSG(SERVER != in_driverType, "%s",
                             "Platform DriverType::SERVER can't be combined with other driver "
                             "types.");
        }
        m_driverType = static_cast<DriverType>(m_driverType | in_driverType);
    }

    Platform::OpenSSLWrapperFactory::~OpenSSLWrapperFactory()
    {
    }

    const OpenSslWrapper* Platform::OpenSslWrapperSingleton::DoCreateInstance(
        const OpenSSLWrapperFactory* in_openSSLWrapperFactory)
    {
        VIREO_ASSERT(in_openSSLWrapperFactory);
        return in_openSSLWrapperFactory->Create();
    }

    const OpenSslWrapper* Platform::GetOrCreateOpenSSLWrapper(
        const OpenSSLWrapperFactory& in_openSSLWrapperFactory) const
    {
        return m_openSSLWrapperSingleton.GetInstance(&in_openSSLWrapperFactory);
    }

    bool Platform::IsDriverType(DriverType in_driverType) const
    {
        return in_driverType == (m_driverType & in_driverType);
    }
} // namespace Support
} // namespace Vireo
