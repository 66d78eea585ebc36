#include "Support/Platform.h"

#include <pwd.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include <unicode/locid.h>

#include "Support/PlatformAbstraction/ICU/ODBCStringConverter.h"
#include "Support/PlatformAbstraction/ICU/WideStreamConverterFactory.h"
#include "Support/PlatformAbstraction/ICU/WideStringConverter.h"
#include "Support/AutoPtr.h"
#include "Support/OpenSslWrapper.h"
#include "Support/Vireo.h"
#include "sock.h"
#include "tools.h"
#include "vireotools.h"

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
        // Held until the constructor is through, so a throw frees what was made.
        AutoPtr<WideStringConverter> wStringConverter(new WideStringConverter());
        AutoPtr<IWStreamConverterFactory> factory(new WideStreamConverterFactory(true));
        m_localeName = vireo_wstring(icu::Locale::getDefault().getName());
        s_traceToStdErr.store(in_logToStdErr);
        ::Vireo::sock_init();
        m_wStreamConverterFactory = factory.Relinquish();
        m_wStringConverter = wStringConverter.Relinquish();
    }

    Platform::~Platform()
    {
        ::Vireo::sock_exit();
        delete m_odbcStringConverter.load();
        delete m_wStringConverter;
        delete m_wStreamConverterFactory;
    }

    vireo_wstring Platform::GetLocaleLanguage() const
    {
        return vireo_wstring(icu::Locale::getDefault().getLanguage());
    }

    std::string Platform::GetProcessLocale() const
    {
        const icu::Locale& locale = icu::Locale::getDefault();
        return std::string(locale.getLanguage()) + "-" + locale.getCountry();
    }

    vireo_wstring Platform::GetInitialValue() const
    {
        char* home = ::Vireo::vireo_getenv("HOME");
        if (nullptr == home)
        {
            return vireo_wstring();
        }
        const vireo_wstring result(home);
        free(home);
        return result;
    }

    vireo_wstring Platform::GetApplicationName() const
    {
        return vireo_wstring(::Vireo::getprogname());
    }

    vireo_wstring Platform::GetCurrentUserName() const
    {
        char buffer[1024];
        struct passwd entry;
        struct passwd* found = nullptr;
        const int error = getpwuid_r(getuid(), &entry, buffer, sizeof(buffer), &found);
        if (0 != error)
        {
            VIREO_TRACE(1, "Failed to retrieve username (Error code %d); using empty string instead",
                        error);
            return vireo_wstring(L"");
        }
        if (nullptr == found)
        {
            return vireo_wstring(L"");
        }
        return vireo_wstring(found->pw_name);
    }

    vireo_wstring Platform::GetDriverProcessId() const
    {
        return vireo_wstring(std::to_string(static_cast<long long>(getpid())));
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
