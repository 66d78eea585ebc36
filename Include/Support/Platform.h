#ifndef VIREO_SUPPORT_PLATFORM_H
#define VIREO_SUPPORT_PLATFORM_H

#include <atomic>
#include <string>

#include "Support/EncodingInfo.h"
#include "Support/ThreadSafeLazy.h"
#include "Support/VireoTypes.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    class IODBCStringConverter;
    class IWStreamConverterFactory;
    class IWStringConverter;
    class ODBCStringConverter;
    class OpenSslWrapper;
    class OpenSslWrapperDeleter;

    // The process-wide platform object: created by the first of counted
    // InitializePlatform calls, destroyed by the balancing last
    // UninitializePlatform.
    class Platform
    {
    public:
        // A set of bits; SERVER is never combined with another bit.
        enum DriverType
        {
            SERVER = 1,
            DRIVER = 2
        };

        // The single instance; null before the first initialisation and
        // after the last shut-down.
        static Platform* s_platform;

        // With in_logToStdErr true, also switches start-up messages to
        // standard error. The driver type counts only on the first call.
        static Platform* InitializePlatform(bool in_logToStdErr = false,
                                            DriverType in_driverType = DRIVER);

        static void UninitializePlatform();

        // The single instance, or null (see s_platform).
        static Platform* GetPlatform()
        {
            return s_platform;
        }

        static void SetLogToStdErr(bool in_logToStdErr);

        // Traces the line; when logging to standard error is on, also writes
        // it there with a line feed.
        static void LogToStdErr(const std::string& in_line);

        void AddDriverType(DriverType in_driverType);

        DriverType GetDriverType() const
        {
            return m_driverType;
        }

        // True when every bit of the argument is set.
        bool IsDriverType(DriverType in_driverType) const;

        // The process's whole-buffer converter (a WideStringConverter),
        // created with the platform.
        IWStringConverter* GetWStringConverter() const
        {
            return m_wStringConverter;
        }

        // The process's ODBC string converter, created on the first call
        // (with the driver-manager encoding then in force) and the same
        // object on every later call, from any thread.
        IODBCStringConverter* GetODBCStringConverter() const;

        // The process's stream-converter factory (a WideStreamConverterFactory
        // with the first-party route on), created with the platform.
        IWStreamConverterFactory* GetWStreamConverterFactory() const
        {
            return m_wStreamConverterFactory;
        }

        // The full name of ICU's default locale (for example en_US) when the
        // platform was created.
        const vireo_wstring& GetLocaleName() const
        {
            return m_localeName;
        }

        // The language code of ICU's current default locale (for example en).
        vireo_wstring GetLocaleLanguage() const;

        // Language, hyphen, country of ICU's current default locale (en-US);
        // ends in the hyphen when the locale names no country.
        std::string GetProcessLocale() const;

        // The encoding of vireo_wstring buffers.
        EncodingType GetWStringEncoding() const
        {
            return ENC_UTF16_LE;
        }

        // The value of "HOME"; a null string when it is unset.
        vireo_wstring GetInitialValue() const;

        // The running program's name.
        vireo_wstring GetApplicationName() const;

        // The login name of the process's real user; empty when it cannot be
        // found.
        vireo_wstring GetCurrentUserName() const;

        // The process id in decimal.
        vireo_wstring GetDriverProcessId() const;
        // Makes the process's OpenSSL wrapper, owned by the caller with one
        // reference.
        class OpenSSLWrapperFactory
        {
        public:
            virtual ~OpenSSLWrapperFactory();

            virtual const OpenSslWrapper* Create() const = 0;
        };

        // The process's OpenSSL wrapper, made through the factory on the first
        // call. Borrowed: the platform keeps the creator's reference until it
        // is destroyed.
        const OpenSslWrapper* GetOrCreateOpenSSLWrapper(
            const OpenSSLWrapperFactory& in_openSSLWrapperFactory) const;

    private:
        class OpenSslWrapperSingleton
            : public ThreadSafeLazy<const OpenSslWrapper, OpenSslWrapperSingleton,
                                    OpenSslWrapperDeleter, OpenSSLWrapperFactory>
        {
        protected:
            const OpenSslWrapper* DoCreateInstance(
                const OpenSSLWrapperFactory* in_openSSLWrapperFactory) override;
        };

        Platform(bool in_logToStdErr, DriverType in_driverType);

        ~Platform();

        Platform(const Platform&) = delete;
        Platform& operator=(const Platform&) = delete;

        // Null until the first GetODBCStringConverter.
        mutable std::atomic<ODBCStringConverter*> m_odbcStringConverter;

        IWStringConverter* m_wStringConverter;

        // Created right after the whole-buffer converter, deleted with it.
        IWStreamConverterFactory* m_wStreamConverterFactory;

        vireo_wstring m_localeName;

        DriverType m_driverType;

        // Last, so that the wrapper goes after everything else.
        mutable OpenSslWrapperSingleton m_openSSLWrapperSingleton;
    };
}
}

#endif
