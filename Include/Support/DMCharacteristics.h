#ifndef VIREO_SUPPORT_DMCHARACTERISTICS_H
#define VIREO_SUPPORT_DMCHARACTERISTICS_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Support/EncodingInfo.h"

namespace Vireo
{
namespace Support
{
    extern const std::string DRIVERMANAGER_UNKNOWN;
    extern const std::string DRIVERMANAGER_NONE;
    extern const std::string IODBC_NAME;
    extern const std::string UNIXODBC_NAME;
    extern const std::string VIREODM_NAME;
    extern const std::string DDDM_NAME;
    extern const std::vector<std::string> IODBC_ODBCINSTLIB_VECTOR;
    extern const std::vector<std::string> VIREODM_ODBCINSTLIB_VECTOR;
    extern const std::vector<std::string> DDDM_ODBCINSTLIB_VECTOR;
    extern const std::vector<std::string> UNIXODBC_ODBCINSTLIB_VECTOR;
    extern const std::string UNIXODBC_VERSION_OLD;
    extern const std::string UNIXODBC_VERSION_NEW;
    extern const std::string VERSION_UNKNOWN;

    // What the driver manager that loaded the driver implies: its name and
    // version, its installer libraries and the encoding of wide-character
    // data. Worked out once per process (see DMCharacteristicsSingleton).
    class DMCharacteristics
    {
    public:
        enum DMFamily : vireo_int32
        {
            DM_FAMILY_UNKNOWN = 0,
            DM_FAMILY_IODBC = 1,
            DM_FAMILY_UNIXODBC = 2,
            DM_FAMILY_VIREODM = 3,
            DM_FAMILY_DDDM = 4
        };

        struct DMInfo
        {
            DMFamily family;
            // Never null: a constant or the manager's own text.
            const char* version;

            const std::string& GetFamilyStr() const;
        };

        struct CheckAddressContext
        {
            std::optional<DMInfo> dmInfo;
            // The last library found not to be a driver manager.
            const char* prevLibName = nullptr;
        };

        // Set by the exported SQLDriverLoad: a unixODBC manager of the 2.2.14
        // or 2.3 branch loaded the driver.
        static bool s_SQLDriverLoadCalled;

        // From the "OverrideDM" setting, else from detection.
        DMCharacteristics();

        // From a given result; absent means nothing was found.
        explicit DMCharacteristics(const std::optional<DMInfo>& in_info);

        const std::string& GetName() const
        {
            return m_name;
        }

        const std::string& GetVersion() const
        {
            return m_version;
        }

        const std::vector<std::string>& GetOdbcInstLibs() const
        {
            return m_odbcInstLibs;
        }

        EncodingType GetEncoding() const
        {
            return m_encoding;
        }

        // Walks the stack afresh on each call.
        bool NeedsDiagMessageTruncWorkaround() const;

        static std::optional<DMInfo> GetOverrideDM();
        static std::optional<DMInfo> GetOverrideOrDetectedDM();
        static std::optional<DMInfo> CheckHandle(void* in_handle);
        static std::optional<DMInfo> CheckLibrary(const char* in_libName, int in_flags);
        static bool MatchDMLib(const char* in_path);

        // One step of a stack walk; nonzero stops the walk.
        static int CheckAddress(std::uintptr_t in_address, int in_unused,
                                CheckAddressContext* io_context);

        // 1: the manager's own diagnostic functions; 0: another "SQL"
        // function; 2: not an ODBC function.
        static int DoNeedsDiagMessageTruncWorkaround(const char* in_symbolName);

        // Platform half: the manager in the process, and whether the
        // manager's function below the driver needs message truncation.
        static std::optional<DMInfo> DetectDriverManager();
        static bool DMCallNeedsDiagMessageTruncWorkaround();

    private:
        const std::string& m_name;
        std::string m_version;
        const std::vector<std::string>& m_odbcInstLibs;
        EncodingType m_encoding;
    };
}
}

#endif
