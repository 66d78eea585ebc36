#ifndef VIREO_SUPPORT_VIREOSETTINGREADER_H
#define VIREO_SUPPORT_VIREOSETTINGREADER_H

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Support/EncodingInfo.h"
#include "Support/VireoTypes.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    class CriticalSection;
    class INotifiable;

    // The one process-wide store of driver-wide settings: text values by key
    // (keys match without regard to case), from the "Driver" section of the
    // driver-wide ini file, from code, or empty. Every operation runs under
    // one recursive lock; listeners are told of changed values with that lock
    // held and may call back in.
    class VireoSettingReader
    {
    public:
        // How keys compare. Every kind ignores case.
        enum KeyComparatorType : vireo_int32
        {
            // ASCII case-insensitive (strcasecmp).
            KEY_COMPARATOR_ASCII = 0,
            // Unicode case-insensitive, with the Turkic i rules under a "tr"
            // or "az" process locale.
            KEY_COMPARATOR_UNICODE = 1,
            // Case-folded with the Turkic rules, then code unit by code unit.
            KEY_COMPARATOR_TURKIC_FOLD = 2
        };

        // Orders keys through one plain function.
        class KeyComparator
        {
        public:
            typedef bool (*CompareFunction)(const std::string&, const std::string&);

            explicit KeyComparator(CompareFunction in_compare = DefaultCompare) :
                m_compare(in_compare)
            {
            }

            bool operator()(const std::string& in_left, const std::string& in_right) const
            {
                return m_compare(in_left, in_right);
            }

            static bool DefaultCompare(const std::string& in_left, const std::string& in_right);

        private:
            CompareFunction m_compare;
        };

        // Told when the value of a key changes, before the new value is stored.
        class Listener
        {
        public:
            virtual ~Listener();

            virtual void OnSettingChanged(const std::string& in_key,
                                          const std::string& in_oldValue,
                                          const std::string& in_newValue) = 0;
        };

        // Names the ini file (telling the configuration listener), its
        // environment variable and the section whose keys are taken.
        static void InitializeInstance(const vireo_wstring& in_iniFileName,
                                       const vireo_wstring& in_configEnvVariable,
                                       const vireo_wstring& in_section);

        // Stores the ini file name and tells the configuration listener;
        // neither clears values nor loads again.
        static void SetConfigurationIniFile(const vireo_wstring& in_iniFileName);
        static const vireo_wstring& GetConfigurationIniFile();
        static void SetConfigurationBranding(const vireo_wstring& in_iniFileName);
        static const vireo_wstring& GetConfigurationBranding();

        // The path of the ini file the last load read, which the ini
        // values came from; empty before a load and when no file opened.
        static vireo_wstring GetLoadedIniFile();

        static void SetUnixConfigEnvVariable(const vireo_wstring& in_variable);
        static vireo_wstring GetUnixConfigEnvVariable();

        // Not owned; null for none.
        static void SetConfigurationListener(INotifiable* in_listener);

        // The value of the key; the first read of a load cycle locates and
        // loads the ini file. An absent key is stored with the empty value.
        // An empty key fails the throwing assertion.
        static std::string ReadSetting(const std::string& in_valueName);

        // Tells the key's listeners when the value changes byte-wise, then
        // stores it; a throwing listener leaves the old value. With
        // in_protect, no value of the ini file replaces this one.
        static void SetSetting(const std::string& in_name, const std::string& in_value,
                               bool in_protect = false);

        static void RegisterListener(Listener& in_listener, const std::string& in_key);

        // Moves the key's last listener into the freed place.
        static void UnregisterListener(Listener& in_listener, const std::string& in_key);

        // Re-sorts the settings under the new kind; throws std::runtime_error
        // and changes nothing when two stored keys would merge.
        static void OverrideKeyComparator(KeyComparatorType in_kind);

        static void SetDriverDefaultLocale(const std::string& in_locale);

        // Clears every value, name and listener (the reader's own encoder
        // listener stays) and starts a new load cycle.
        static void Finalize();

        // Typed keys ------------------------------------------------------

        // "VIREO_APP_ANSI_ENCODING", else "ANSIENCODING"; ENC_INVALID (-1)
        // when neither chooses. An unknown name throws StartupInitException.
        static EncodingType GetAppCharEncoding();

        // "DRIVERMANAGERENCODING" ("UTF-8", "UTF-16" or "UTF-32", exact
        // case), else the detected driver manager's default. Another text
        // throws StartupInitException.
        static EncodingType GetDriverManagerEncoding();

        // "DriverLocale", else the driver default locale, else "en-US".
        static std::string GetDriverLocale();

        // "ERRORMESSAGESPATH" and "/", behind in_driverLocation when
        // relative; in_driverLocation unchanged when empty.
        static std::string GetErrorMessagesPath(const std::string& in_driverLocation);

        // The value followed by "/"; "./", "/tmp/" and "/" when empty.
        static std::string GetLogPath();
        static std::string GetSwapFilePath();
        static std::string GetConfigErrorMessagesPath();

        // The stored texts.
        static std::string GetLogFileCount();
        static std::string GetLogFileSize();
        static std::string GetLogLevel();
        static std::string GetLogNamespace();
        static std::string GetLogType();
        static std::string GetEncryptSwapFile();
        static std::string GetOverrideDM();
        static std::string GetMemoryStrategy();
        static std::string GetMemoryLimit();
        static std::string GetMemoryThresholdPercent();
        static std::string GetSwapDiskLimit();

        // "ODBCInstLib" cut at ":", else the driver manager's installer
        // libraries (iODBC's when no manager was detected).
        static std::vector<std::string> GetODBCInstLibs();
        static std::string GetODBCInstLib();

        static bool GetUseLogPrefix();
        static bool GetTraceToStdErr();
        static bool GetUseVireoOptimizedConverter();
        static bool GetEnableFIPS();
        static bool GetEnableODBCHandleValidation();

        // "ICURegexStackLimit": 0 when empty; conversion errors pass through.
        static vireo_uint32 GetRegexStackLimit();

        static void SetErrorMessagesPath(const std::string& in_value);
        static void SetDriverLocale(const std::string& in_value);
        static void SetLogFileCount(const std::string& in_value);
        static void SetLogFileSize(const std::string& in_value);
        static void SetLogLevel(const std::string& in_value);
        static void SetLogNamespace(const std::string& in_value);
        static void SetUseLogPrefix(bool in_value);
        static void SetLogPath(const std::string& in_value);
        static void SetODBCInstLib(const std::string& in_value);
        static void SetSwapFilePath(const std::string& in_value);
        static void SetUseVireoOptimizedConverter(bool in_value);
        static void SetLogType(const std::string& in_value);

    private:
        typedef std::map<std::string, std::string, KeyComparator> SettingMap;
        typedef std::set<std::string, KeyComparator> KeySet;
        typedef std::map<std::string, std::vector<Listener*>, KeyComparator> ListenerMap;

        // Switches the first-party fast converters with
        // "DisableOptimizedEncodingConverter".
        class VireoOptimizedEncoderListener : public Listener
        {
        public:
            void OnSettingChanged(const std::string& in_key, const std::string& in_oldValue,
                                  const std::string& in_newValue) override;
        };

        VireoSettingReader();
        ~VireoSettingReader();
        VireoSettingReader(const VireoSettingReader&) = delete;
        VireoSettingReader& operator=(const VireoSettingReader&) = delete;

        static std::string Internal_ReadSetting(const std::string& in_valueName);
        static void Internal_SetSetting(const std::string& in_name, const std::string& in_value,
                                        bool in_protect);
        static void Internal_RegisterListener(Listener& in_listener, const std::string& in_key);
        static void Internal_UnregisterListener(Listener& in_listener, const std::string& in_key);
        static void Internal_OverrideKeyComparator(KeyComparatorType in_kind);
        static void Internal_SetConfigurationIniFile(const vireo_wstring& in_iniFileName);
        static void Internal_SetUnixConfigEnvVariable(const vireo_wstring& in_variable);
        static void Internal_Clear();
        static void Internal_LoadIniFile();

        // Every operation of the reader runs under this recursive lock.
        static CriticalSection s_criticalSection;
        static VireoSettingReader s_instance;

        KeyComparatorType m_comparatorKind;
        SettingMap m_customSettings;
        KeySet m_protectedKeys;
        vireo_wstring m_iniFileName;
        vireo_wstring m_loadedIniFile;
        vireo_wstring m_configEnvVariable;
        vireo_wstring m_configSection;
        INotifiable* m_configListener;
        ListenerMap m_listeners;
        bool m_isLoaded;
        std::string m_driverDefaultLocale;
        VireoOptimizedEncoderListener m_encoderListener;
    };
}
}

#endif
