#include "Support/DMCharacteristics.h"

#include <dlfcn.h>

#include <cstring>

#include "Support/AutoPtr_DefaultDeallocator.h"
#include "Support/DMCharacteristicsSingleton.h"
#include "Support/SharedLibrary.h"
#include "Support/StartsWithCI.h"
#include "Support/ThreadSafeLazy.h"
#include "Support/Vireo.h"
#include "Support/VireoSettingReader.h"
#include "Support/vireo_string.h"
#include "tools.h"

namespace Vireo
{
namespace Support
{
    const std::string DRIVERMANAGER_UNKNOWN("Unknown");
    const std::string DRIVERMANAGER_NONE("None");
    const std::string IODBC_NAME("iODBC");
    const std::string UNIXODBC_NAME("unixODBC");
    const std::string VIREODM_NAME("VireoDM");
    const std::string DDDM_NAME("Dirigo Driver Manager");

    namespace
    {
        const char* const IODBC_ODBCINSTLIBS[] = { "libiodbcinst.so", "libiodbcinst.so.2" };
        const char* const VIREODM_ODBCINSTLIBS[] = { "libodbcinst.so", "libodbcinst.so.2" };
        const char* const DDDM_ODBCINSTLIBS[] = { "libodbcinst.so", "libodbcinst.so.2" };
        const char* const UNIXODBC_ODBCINSTLIBS[] = { "libodbcinst.so", "libodbcinst.so.2" };
    }

    const std::vector<std::string> IODBC_ODBCINSTLIB_VECTOR(std::begin(IODBC_ODBCINSTLIBS),
                                                            std::end(IODBC_ODBCINSTLIBS));
    const std::vector<std::string> VIREODM_ODBCINSTLIB_VECTOR(std::begin(VIREODM_ODBCINSTLIBS),
                                                              std::end(VIREODM_ODBCINSTLIBS));
    const std::vector<std::string> DDDM_ODBCINSTLIB_VECTOR(std::begin(DDDM_ODBCINSTLIBS),
                                                           std::end(DDDM_ODBCINSTLIBS));
    const std::vector<std::string> UNIXODBC_ODBCINSTLIB_VECTOR(std::begin(UNIXODBC_ODBCINSTLIBS),
                                                               std::end(UNIXODBC_ODBCINSTLIBS));
    const std::string UNIXODBC_VERSION_OLD("2.2.12 or earlier");
    const std::string UNIXODBC_VERSION_NEW("2.2.14 or 2.3.x branch");
    const std::string VERSION_UNKNOWN("Unknown");

    bool DMCharacteristics::s_SQLDriverLoadCalled = false;

    namespace
    {
        const std::vector<std::string> g_emptyVec;

        const std::string* const FAMILY_NAMES[] = { &DRIVERMANAGER_UNKNOWN, &IODBC_NAME,
                                                    &UNIXODBC_NAME, &VIREODM_NAME, &DDDM_NAME };
        const std::vector<std::string>* const FAMILY_LIBS[] = {
            &g_emptyVec, &IODBC_ODBCINSTLIB_VECTOR, &UNIXODBC_ODBCINSTLIB_VECTOR,
            &VIREODM_ODBCINSTLIB_VECTOR, &DDDM_ODBCINSTLIB_VECTOR
        };
        const EncodingType FAMILY_ENCODINGS[] = { ENC_INVALID, ENC_UTF32_LE, ENC_UTF16_LE,
                                                  ENC_UTF8, ENC_UTF8 };

        void CheckFamily(DMCharacteristics::DMFamily in_family)
        {
            VIREO_ASSERT_MSG((in_family >= DMCharacteristics::DM_FAMILY_UNKNOWN) &&
                                 (in_family <= DMCharacteristics::DM_FAMILY_DDDM),
                             "Invalid enum value %lld", static_cast<long long>(in_family));
        }

        const std::vector<std::string>& GetDmOdbcInstLib(
            const std::optional<DMCharacteristics::DMInfo>& in_info)
        {
            CheckFamily(in_info->family);
            return *FAMILY_LIBS[in_info->family];
        }

        bool IsNotDigit(char in_char)
        {
            return (in_char < '0') || (in_char > '9');
        }

        // Whether the driver library exports SQLDriverLoad; absent when that
        // cannot be found out.
        std::optional<bool> ThisModuleExportsSQLDriverLoad()
        {
            Dl_info info;
            if ((0 == dladdr(reinterpret_cast<void*>(&ThisModuleExportsSQLDriverLoad), &info)) ||
                (nullptr == info.dli_fname))
            {
                VIREO_TRACE(1, "This shouldn't happen");
                return std::nullopt;
            }
            void* handle = SharedLibrary::dlopen(info.dli_fname, RTLD_LAZY, nullptr);
            if (nullptr == handle)
            {
                return std::nullopt;
            }
            const bool exported = (nullptr != dlsym(handle, "SQLDriverLoad"));
            dlclose(handle);
            return exported;
        }

        std::string DescribeLibraries(const std::vector<std::string>& in_libraries)
        {
            if (in_libraries.empty())
            {
                return "<Unknown>";
            }
            if (1 == in_libraries.size())
            {
                return in_libraries.front();
            }
            std::string text = "{ ";
            for (std::size_t i = 0; i < in_libraries.size(); ++i)
            {
                text += (0 == i) ? in_libraries[i] : ", " + in_libraries[i];
            }
            return text + " }";
        }

        class Singleton : public ThreadSafeLazy<DMCharacteristics, Singleton,
                                                AutoPtr_DefaultDeallocator<DMCharacteristics>, void>
        {
        protected:
            DMCharacteristics* DoCreateInstance() override
            {
                return new DMCharacteristics();
            }
        };

        Singleton g_singleton;
    }

    const std::string& DMCharacteristics::DMInfo::GetFamilyStr() const
    {
        CheckFamily(family);
        return *FAMILY_NAMES[family];
    }

    DMCharacteristics::DMCharacteristics() : DMCharacteristics(GetOverrideOrDetectedDM())
    {
    }

    DMCharacteristics::DMCharacteristics(const std::optional<DMInfo>& in_info) :
        m_name(in_info ? in_info->GetFamilyStr()
                       : (s_SQLDriverLoadCalled ? UNIXODBC_NAME : DRIVERMANAGER_UNKNOWN)),
        m_version(in_info ? std::string(in_info->version)
                          : (s_SQLDriverLoadCalled ? UNIXODBC_VERSION_NEW : VERSION_UNKNOWN)),
        m_odbcInstLibs(in_info ? GetDmOdbcInstLib(in_info)
                               : (s_SQLDriverLoadCalled ? UNIXODBC_ODBCINSTLIB_VECTOR
                                                        : IODBC_ODBCINSTLIB_VECTOR)),
        m_encoding(in_info ? FAMILY_ENCODINGS[in_info->family]
                           : (s_SQLDriverLoadCalled ? ENC_UTF16_LE : ENC_UTF32_LE))
    {
        VIREO_TRACE(1, "Driver manager name: %s", m_name.c_str());
        VIREO_TRACE(1, "Driver manager version: %s", m_version.c_str());
        VIREO_TRACE(1, "Driver manager ODBCInstLib%s: %s", (m_odbcInstLibs.size() >= 2) ? "s" : "",
                    DescribeLibraries(m_odbcInstLibs).c_str());
        VIREO_TRACE(1, "Driver manager encoding %s", EncodingInfo::GetEncodingName(m_encoding));
        if (s_SQLDriverLoadCalled)
        {
            return;
        }
        if (in_info)
        {
            if (DM_FAMILY_UNIXODBC == in_info->family)
            {
                const std::optional<bool> exported = ThisModuleExportsSQLDriverLoad();
                VIREO_TRACE(1, "DM was resolved as UnixODBC, but SQLDriverLoad was not called%s",
                            !exported ? " (Unknown if exported)"
                                      : (*exported ? "" : " (Not exported!)"));
            }
            return;
        }
        const std::optional<bool> exported = ThisModuleExportsSQLDriverLoad();
        if (!exported)
        {
            VIREO_TRACE(2, "Warning: SQLDriverLoad might not be exported!");
        }
        else if (!*exported)
        {
            VIREO_TRACE(1, "Warning: SQLDriverLoad not exported!");
        }
    }

    bool DMCharacteristics::NeedsDiagMessageTruncWorkaround() const
    {
        return DMCallNeedsDiagMessageTruncWorkaround();
    }

    std::optional<DMCharacteristics::DMInfo> DMCharacteristics::GetOverrideDM()
    {
        const std::string value = VireoSettingReader::GetOverrideDM();
        if (value.empty())
        {
            return std::nullopt;
        }
        static const struct
        {
            const char* m_value;
            DMFamily m_family;
            const std::string* m_version;
        } OVERRIDES[] = { { "iODBC", DM_FAMILY_IODBC, &VERSION_UNKNOWN },
                          { "UnixODBC", DM_FAMILY_UNIXODBC, &UNIXODBC_VERSION_NEW },
                          { "UnixODBC-Old", DM_FAMILY_UNIXODBC, &UNIXODBC_VERSION_OLD },
                          { "Vireo", DM_FAMILY_VIREODM, &VERSION_UNKNOWN },
                          { "DDDM", DM_FAMILY_DDDM, &VERSION_UNKNOWN } };
        for (const auto& entry : OVERRIDES)
        {
            if (IsEqualCI(value, entry.m_value))
            {
                const DMInfo info = { entry.m_family, entry.m_version->c_str() };
                VIREO_TRACE(1, "DM Override: %s; Version: %s.", info.GetFamilyStr().c_str(),
                            info.version);
                return info;
            }
        }
        VIREO_TRACE(1, "Ignoring invalid value for OverrideDM: %s.", value.c_str());
        return std::nullopt;
    }

    std::optional<DMCharacteristics::DMInfo> DMCharacteristics::GetOverrideOrDetectedDM()
    {
        const std::optional<DMInfo> overridden = GetOverrideDM();
        return overridden ? overridden : DetectDriverManager();
    }

    std::optional<DMCharacteristics::DMInfo> DMCharacteristics::CheckHandle(void* in_handle)
    {
        VIREO_ASSERT(in_handle);
        if (void* symbol = dlsym(in_handle, "iodbc_version"))
        {
            const char* version = *static_cast<const char* const*>(symbol);
            VIREO_ASSERT(version);
            VIREO_TRACE(2, "DM: %s Ver:%s; iodbc_version is present.", IODBC_NAME.c_str(), version);
            return DMInfo{ DM_FAMILY_IODBC, version };
        }
        if (nullptr != dlsym(in_handle, "uodbc_get_stats"))
        {
            const char* version = (nullptr != dlsym(in_handle, "ODBCGetTryWaitValue"))
                ? UNIXODBC_VERSION_NEW.c_str()
                : UNIXODBC_VERSION_OLD.c_str();
            VIREO_TRACE(2, "DM: %s Ver:%s; uodbc_get_stats is present.", UNIXODBC_NAME.c_str(),
                        version);
            return DMInfo{ DM_FAMILY_UNIXODBC, version };
        }
        if (nullptr != dlsym(in_handle, "DMCallbackGetInfo"))
        {
            VIREO_TRACE(2, "DM: %s; DMCallbackGetInfo is present.", VIREODM_NAME.c_str());
            return DMInfo{ DM_FAMILY_VIREODM, VERSION_UNKNOWN.c_str() };
        }
        if (void* symbol = dlsym(in_handle, "getFileVersionString"))
        {
            typedef const char* (*VersionFunction)();
            const char* version = reinterpret_cast<VersionFunction>(symbol)();
            if (nullptr == version)
            {
                VIREO_TRACE(1, "getFileVersionString() returned NULL");
                version = VERSION_UNKNOWN.c_str();
            }
            VIREO_TRACE(2, "DM: %s Ver:%s; getFileVersionString is present.", DDDM_NAME.c_str(),
                        version);
            return DMInfo{ DM_FAMILY_DDDM, version };
        }
        if (nullptr != dlsym(in_handle, "odbcapi_symtab"))
        {
            VIREO_TRACE(2, "DM: %s; odbcapi_symtab is present.", IODBC_NAME.c_str());
            return DMInfo{ DM_FAMILY_IODBC, VERSION_UNKNOWN.c_str() };
        }
        VIREO_TRACE(3, "No relevant symbols found.");
        return std::nullopt;
    }

    std::optional<DMCharacteristics::DMInfo> DMCharacteristics::CheckLibrary(const char* in_libName,
                                                                             int in_flags)
    {
        VIREO_ASSERT(in_libName);
        void* handle = SharedLibrary::dlopen(in_libName, in_flags, nullptr);
        VIREO_TRACE(3, "Checking library: %s, handle: %p", in_libName, handle);
        if (nullptr == handle)
        {
            return std::nullopt;
        }
        // The manager is already loaded: closing only drops this reference,
        // so a version text inside it stays valid.
        const std::optional<DMInfo> result = CheckHandle(handle);
        dlclose(handle);
        return result;
    }

    bool DMCharacteristics::MatchDMLib(const char* in_path)
    {
        VIREO_TRACE(2, "%s", in_path);
        static const char MARKER[] = "odbc.";
        static const std::size_t MARKER_LENGTH = sizeof(MARKER) - 1;
        static const std::size_t MIN_LENGTH = 6;
        const std::size_t length = strlen(in_path);
        if (length < MIN_LENGTH)
        {
            return false;
        }
        std::size_t start = 0;
        while (length - start > MARKER_LENGTH)
        {
            const char* found = nullptr;
            for (std::size_t i = start; i + MARKER_LENGTH <= length; ++i)
            {
                if (DoesStringBeginWithCI(in_path + i, static_cast<unsigned>(length - i), MARKER,
                                          MARKER_LENGTH))
                {
                    found = in_path + i;
                    break;
                }
            }
            if (nullptr == found)
            {
                return false;
            }
            const char* rest = found + MARKER_LENGTH;
            bool failed = false;
            while (!IsNotDigit(*rest))
            {
                while (!IsNotDigit(*rest))
                {
                    ++rest;
                }
                if ('.' != *rest)
                {
                    failed = true;
                    break;
                }
                ++rest;
            }
            if (!failed)
            {
                static const char* const SUFFIXES[] = { "so", "dylib", "a" };
                for (const char* suffix : SUFFIXES)
                {
                    const std::size_t suffixLength = strlen(suffix);
                    if (DoesStringBeginWithCI(rest, static_cast<unsigned>(strlen(rest)), suffix,
                                              static_cast<unsigned>(suffixLength)))
                    {
                        const char after = rest[suffixLength];
                        if (('\0' == after) || ('.' == after))
                        {
                            return true;
                        }
                        break;
                    }
                }
            }
            start = static_cast<std::size_t>(found - in_path) + MARKER_LENGTH;
        }
        return false;
    }

    int DMCharacteristics::CheckAddress(std::uintptr_t in_address, int /* in_unused */,
                                        CheckAddressContext* io_context)
    {
        VIREO_ASSERT(io_context);
        if (io_context->dmInfo)
        {
            VIREO_TRACE(1, "in_usrarg->dmInfo already set?");
            return 1;
        }
        Dl_info info;
        if (0 == dladdr(reinterpret_cast<void*>(in_address), &info))
        {
            VIREO_TRACE(4, "dladdr(%p) returned 0", reinterpret_cast<void*>(in_address));
            return 0;
        }
        if (nullptr == info.dli_fname)
        {
            VIREO_TRACE(1, "libname returned via dladdr is NULL?");
            return 1;
        }
        if ((nullptr != io_context->prevLibName) &&
            ((io_context->prevLibName == info.dli_fname) ||
             (0 == strcmp(io_context->prevLibName, info.dli_fname))))
        {
            return 0;
        }
        if (MatchDMLib(info.dli_fname))
        {
            VIREO_TRACE(2, "Detected possible driver manager: %s", info.dli_fname);
            io_context->dmInfo = CheckLibrary(info.dli_fname, RTLD_LAZY);
            if (io_context->dmInfo)
            {
                return 1;
            }
        }
        else
        {
            VIREO_TRACE(2, "%s not a DM library", info.dli_fname);
        }
        io_context->prevLibName = info.dli_fname;
        return 0;
    }

    int DMCharacteristics::DoNeedsDiagMessageTruncWorkaround(const char* in_symbolName)
    {
        static const int UNDECIDED = 2;
        static const int DIAGNOSTIC_FUNCTION = 1;
        static const int OTHER_FUNCTION = 0;
        if ((strlen(in_symbolName) < 3) || (0 != strncmp(in_symbolName, "SQL", 3)))
        {
            return UNDECIDED;
        }
        const char* rest = in_symbolName + 3;
        static const char* const DIAGNOSTIC_PREFIXES[] = { "GetDiagField", "GetDiagRec", "Error" };
        for (const char* prefix : DIAGNOSTIC_PREFIXES)
        {
            if (0 == strncmp(rest, prefix, strlen(prefix)))
            {
                return DIAGNOSTIC_FUNCTION;
            }
        }
        return OTHER_FUNCTION;
    }

    DMCharacteristics* DMCharacteristicsSingleton::GetInstance()
    {
        return g_singleton.GetInstance();
    }

    void DMCharacteristicsSingleton::DestroyInstance()
    {
        g_singleton.DestroyInstance();
    }
}
}
