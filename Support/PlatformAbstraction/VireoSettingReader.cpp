/*
 * Keeps one process-wide table of named text settings, filled from an ini file on the first read
 * and changed by explicit calls. Entry points take the one lock and pass on to Internal_
 * functions, which expect it to be held and work on the single instance. Values from the file and
 * from callers both go through Internal_SetSetting, which tells the listeners of that key before
 * it stores the value. File name, environment variable and section must be set before the first
 * read, because a completed load is not repeated until Finalize has reset the state.
 */
#include "Support/VireoSettingReader.h"

#include <strings.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Support/CriticalSection.h"
#include "Support/CriticalSectionLock.h"
#include "Support/DirectoryUtil.h"
#include "Support/ErrorException.h"
#include "Support/FileSystemUtils.h"
#include "Support/INotifiable.h"
#include "Support/IWStreamConverterFactory.h"
#include "Support/IniFileConfigurationReader.h"
#include "Support/Platform.h"
#include "Support/Variant.h"
#include "Support/vireo_string.h"
#include "tools.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        // Made before s_instance below, whose destructor still needs it.
        const std::string g_optimizedEncoderSetting = "DisableOptimizedEncodingConverter";

        // Keys from the ini file are UTF-8.
        bool CompareUnicodeByLocale(const std::string& in_left, const std::string& in_right)
        {
            // The three-way result becomes a strict less-than. Two names of which neither is less
            // are one key to the containers, so names that differ only by this folding share an
            // entry.
            return vireo_wstring::CreateFromUTF8(in_left).Compare(
                       vireo_wstring::CreateFromUTF8(in_right),
                       vireo_wstring::CASE_FOLD_BY_LOCALE) < 0;
        }

        // The folding here has to match the one Internal_LoadIniFile picks for its key map under
        // the same comparator kind; otherwise names the ini reader keeps apart could land on one
        // setting.
        bool CompareTurkicFolded(const std::string& in_left, const std::string& in_right)
        {
            return vireo_wstring::CreateFromUTF8(in_left).Compare(
                       vireo_wstring::CreateFromUTF8(in_right),
                       vireo_wstring::CASE_FOLD_DOTTED_I_AS_I) < 0;
        }

        // Copies the entries in their old order; an entry whose key equals
        // one already inserted under the new comparator is dropped.
        template <typename Container>
        Container Reorder(const Container& in_old,
                          const VireoSettingReader::KeyComparator& in_compare)
        {
            // A sorted container cannot take a new ordering in place, so a changed comparator
            // means building a second container and copying into it.
            Container result(in_compare);
            for (const auto& entry : in_old)
            {
                // Three entries of which two keys are now equal come back as two. The caller
                // detects such a merge by comparing sizes.
                result.insert(entry);
            }
            return result;
        }
    }

    // Defined ahead of s_instance, so it is constructed before it and destroyed after it. One
    // thread must be able to take it repeatedly: InitializeInstance holds it while calling setters
    // that lock it again, and listeners run with it held.
    CriticalSection VireoSettingReader::s_criticalSection;
    VireoSettingReader VireoSettingReader::s_instance;

    bool VireoSettingReader::KeyComparator::DefaultCompare(const std::string& in_left,
                                                           const std::string& in_right)
    {
        // Compares byte by byte without regard to case, so "LogLevel" and "LOGLEVEL" are the same
        // key. It knows nothing of multi-byte UTF-8 characters; the two comparators above handle
        // those.
        return strcasecmp(in_left.c_str(), in_right.c_str()) < 0;
    }

    VireoSettingReader::Listener::~Listener()
    {
    }

    void VireoSettingReader::VireoOptimizedEncoderListener::OnSettingChanged(
        const std::string& /* in_key */, const std::string& /* in_oldValue */,
        const std::string& in_newValue)
    {
        // A setting may change before the platform exists; the factory is
        // created with the fast route on, and start-up applies the setting.
        Platform* platform = Platform::GetPlatform();
        // Both checks are needed, since the platform may exist before its converter factory does.
        // In either case the change is simply not applied here.
        if ((nullptr != platform) && (nullptr != platform->GetWStreamConverterFactory()))
        {
            // The setting disables what the factory flag enables, hence the negation: a value that
            // StringToBool reads as true passes false to SetUseSiconv.
            platform->GetWStreamConverterFactory()->SetUseSiconv(
                !Variant::StringToBool(in_newValue));
        }
    }

    VireoSettingReader::VireoSettingReader() :
        m_comparatorKind(KEY_COMPARATOR_ASCII),
        m_configListener(nullptr),
        m_isLoaded(false)
    {
        // Not through Internal_Clear: the process trace may not be ready
        // while the library is being loaded.
        m_iniFileName = vireo_wstring(L"");
        m_loadedIniFile = vireo_wstring(L"");
        m_configEnvVariable = vireo_wstring(L"");
        m_configSection = vireo_wstring(L"");
        // Entered in the map directly, because Internal_RegisterListener goes through s_instance,
        // the very object still being constructed. The pointer refers to a member, so it stays
        // valid as long as the object.
        m_listeners[g_optimizedEncoderSetting].push_back(&m_encoderListener);
    }

    VireoSettingReader::~VireoSettingReader()
    {
        // A missing key or listener is accepted here, whereas Internal_UnregisterListener would
        // fail an assertion during static destruction.
        auto found = m_listeners.find(g_optimizedEncoderSetting);
        if (m_listeners.end() != found)
        {
            std::vector<Listener*>& list = found->second;
            for (auto it = list.begin(); it != list.end(); ++it)
            {
                if (&m_encoderListener == *it)
                {
                    *it = list.back();
                    list.pop_back();
                    break;
                }
            }
        }
    }

    // Names ----------------------------------------------------------------

    void VireoSettingReader::InitializeInstance(const vireo_wstring& in_iniFileName,
                                                const vireo_wstring& in_configEnvVariable,
                                                const vireo_wstring& in_section)
    {
        // Held across the three assignments, so another thread cannot trigger a load with the new
        // file name and the old section. The setters called below lock again on the same thread.
        CriticalSectionLock lock(s_criticalSection);
        SetConfigurationBranding(in_iniFileName);
        SetUnixConfigEnvVariable(in_configEnvVariable);
        s_instance.m_configSection = in_section.IsNull() ? vireo_wstring(L"") : in_section;
    }

    void VireoSettingReader::Internal_SetConfigurationIniFile(const vireo_wstring& in_iniFileName)
    {
        // Null is stored as an empty string, so the loader can test and concatenate the name
        // without a null case.
        s_instance.m_iniFileName = in_iniFileName.IsNull() ? vireo_wstring(L"") : in_iniFileName;
        VIREO_TRACE(2, "m_iniFileName = '%s'", s_instance.m_iniFileName.GetAsUTF8().c_str());
        // The listener runs after the new name is stored and with the lock still held, so it sees
        // the new name if it asks for it. It is told even when the name has not changed.
        if (nullptr != s_instance.m_configListener)
        {
            s_instance.m_configListener->Notify();
        }
    }

    void VireoSettingReader::SetConfigurationIniFile(const vireo_wstring& in_iniFileName)
    {
        CriticalSectionLock lock(s_criticalSection);
        Internal_SetConfigurationIniFile(in_iniFileName);
    }

    vireo_wstring VireoSettingReader::GetLoadedIniFile()
    {
        CriticalSectionLock lock(s_criticalSection);
        // This is the name the reader reported at the last load. Asking for it does not start a
        // load, so it is empty before the first one.
        return s_instance.m_loadedIniFile;
    }

    const vireo_wstring& VireoSettingReader::GetConfigurationIniFile()
    {
        CriticalSectionLock lock(s_criticalSection);
        return s_instance.m_iniFileName;
    }

    void VireoSettingReader::SetConfigurationBranding(const vireo_wstring& in_iniFileName)
    {
        // Branding and ini file name are one stored value: setting either replaces the other.
        SetConfigurationIniFile(in_iniFileName);
    }

    const vireo_wstring& VireoSettingReader::GetConfigurationBranding()
    {
        return GetConfigurationIniFile();
    }

    void VireoSettingReader::Internal_SetUnixConfigEnvVariable(const vireo_wstring& in_variable)
    {
        s_instance.m_configEnvVariable = in_variable.IsNull() ? vireo_wstring(L"") : in_variable;
        VIREO_TRACE(2, "m_configEnvVariable = '%s'",
                    s_instance.m_configEnvVariable.GetAsUTF8().c_str());
    }

    void VireoSettingReader::SetUnixConfigEnvVariable(const vireo_wstring& in_variable)
    {
        CriticalSectionLock lock(s_criticalSection);
        Internal_SetUnixConfigEnvVariable(in_variable);
    }

    vireo_wstring VireoSettingReader::GetUnixConfigEnvVariable()
    {
        CriticalSectionLock lock(s_criticalSection);
        return s_instance.m_configEnvVariable;
    }

    void VireoSettingReader::SetConfigurationListener(INotifiable* in_listener)
    {
        CriticalSectionLock lock(s_criticalSection);
        // Only the pointer is kept, and one listener at a time. It must stay valid until it is
        // replaced or Finalize drops it; null turns the notification off.
        s_instance.m_configListener = in_listener;
    }

    void VireoSettingReader::SetDriverDefaultLocale(const std::string& in_locale)
    {
        CriticalSectionLock lock(s_criticalSection);
        s_instance.m_driverDefaultLocale = in_locale;
    }

    // Loading --------------------------------------------------------------

    void VireoSettingReader::Internal_LoadIniFile()
    {
        // The location is chosen in this order: the environment variable if it is set, then the
        // driver's directory if a readable file is there, and last the bare file name with an
        // empty directory, which leaves the search to the reader.
        VireoSettingReader& self = s_instance;
        vireo_wstring file = self.m_iniFileName;
        vireo_wstring directory(L"");
        bool fromVariable = false;
        if (!self.m_configEnvVariable.IsEmpty())
        {
            const std::string variable =
                self.m_configEnvVariable.GetAsAnsiString(vireo_wstring::GetAppCharEncoding());
            // Null can mean an unset variable or a failed allocation, and only errno tells them
            // apart. Without this reset, a stale ENOMEM from an earlier call would be taken for a
            // failure and throw.
            errno = 0;
            char* value = vireo_getenv(variable.c_str());
            if (nullptr != value)
            {
                const std::string text(value);
                // The returned buffer belongs to this function. It is released only after its text
                // has been copied.
                free(value);
                VIREO_TRACE(1, "Read environment variable '%s' to find name of .ini file: '%s'",
                            variable.c_str(), text.c_str());
                // "/etc/app/my.ini" splits into directory "/etc/app/", keeping the slash, and file
                // "my.ini". Plain "my.ini" leaves the directory empty. "/etc/app/" gives an empty
                // file name, so nothing is loaded further down.
                const std::string::size_type slash = text.rfind('/');
                if (std::string::npos == slash)
                {
                    file = vireo_wstring(text);
                }
                else
                {
                    directory = vireo_wstring(text.substr(0, slash + 1));
                    file = vireo_wstring(text.substr(slash + 1));
                }
                // A variable that is set wins outright: the driver's directory is not tried, even
                // if the named file does not exist.
                fromVariable = true;
            }
            else
            {
                if (ENOMEM == errno)
                {
                    VIREO_THROW_BAD_ALLOC();
                }
                VIREO_ASSERT(!errno);
                VIREO_TRACE(1, "Failed to read configured environment variable '%s':",
                            variable.c_str());
            }
        }
        if (!fromVariable)
        {
            const vireo_wstring& driverDirectory = DirectoryUtil::GetDirectoryPath();
            if (driverDirectory.IsNull() || driverDirectory.IsEmpty())
            {
                VIREO_TRACE(1, "DirectoryUtil::GetDirectoryPath() returned an empty string?");
            }
            else
            {
                const vireo_wstring candidate = driverDirectory + self.m_iniFileName;
                const std::string path =
                    candidate.GetAsAnsiString(vireo_wstring::GetAppCharEncoding());
                VIREO_TRACE(2, "Possible configuration file path alongside driver: '%s'",
                            path.c_str());
                // Only a readable file replaces directory and file. Otherwise both keep their
                // starting values, and the reader gets the plain name.
                if (0 == access(path.c_str(), R_OK))
                {
                    VIREO_TRACE(1, "Readable ini file found at '%s'", path.c_str());
                    FileSystemUtils::SplitPath(candidate, directory, file);
                }
                else if (ENOENT != errno)
                {
                    // Skipped rather than fatal: the home and system files
                    // still apply.
                    const int error = errno;
                    // errno was copied first because the calls that build this message may change
                    // it.
                    VIREO_TRACE(1, "Warning: access(\"%s\", R_OK) failed: (%d) %s; skipped",
                                path.c_str(), error, vireo_strerror(error).c_str());
                }
            }
        }

        if (file.IsEmpty())
        {
            // No name to look for: the directories themselves must not be
            // opened as ini files.
            self.m_isLoaded = true;
            // Counting this as loaded lets later reads go straight to the table instead of
            // repeating the search.
            return;
        }
        // File keys must be folded in the same manner as the settings table when Turkic folding is
        // in force. The ASCII and Unicode kinds both use the locale's folding here.
        IniFileConfigurationReader::KeyMap configMap(vireo_wstring::CaseInsensitiveComparator(
            (KEY_COMPARATOR_TURKIC_FOLD == self.m_comparatorKind)
                ? vireo_wstring::CASE_FOLD_DOTTED_I_AS_I
                : vireo_wstring::CASE_FOLD_BY_LOCALE));
        IniFileConfigurationReader reader(false);
        reader.LoadConfiguration(configMap, directory, file, &self.m_configSection, false);
        self.m_loadedIniFile = reader.GetLoadedFile();

        for (const auto& entry : configMap)
        {
            const std::string key = entry.first.GetAsUTF8();
            const std::string value = entry.second.GetStringValue();
            // Values may be secrets: only the key is traced.
            VIREO_TRACE(2, "k=\"%s\" v=\"%s\"", key.c_str(), "*****");
            if (key.empty())
            {
                VIREO_TRACE(1, "Config setting with empty name returned from INI file");
                continue;
            }
            // Protected names were set by a caller, and the file must not replace them. The lookup
            // follows the current comparator, so a different case in the file still matches.
            if (0 == self.m_protectedKeys.count(key))
            {
                Internal_SetSetting(key, value, false);
            }
            else
            {
                VIREO_ASSERT(self.m_customSettings.count(key));
                VIREO_TRACE(2, "Already set (not to be overriden): k=\"%s\"", key.c_str());
            }
        }
        if (configMap.empty())
        {
            VIREO_TRACE(2, "configMap was empty.");
        }
        // Set last, so that if the reader or a listener throws, the flag stays false and the next
        // read tries the load again.
        self.m_isLoaded = true;
    }

    // Values ---------------------------------------------------------------

    std::string VireoSettingReader::Internal_ReadSetting(const std::string& in_valueName)
    {
        VIREO_ASSERT(!in_valueName.empty());
        // Loading is put off until a value is wanted, which gives callers time to set the file
        // name and protected settings first.
        if (!s_instance.m_isLoaded)
        {
            Internal_LoadIniFile();
        }
        const auto found = s_instance.m_customSettings.find(in_valueName);
        if (s_instance.m_customSettings.end() != found)
        {
            return found->second;
        }
        // An unknown name is stored with an empty value, so later reads find an entry. Listeners
        // are not told, because a new entry already starts out empty, and the name stays
        // unprotected.
        Internal_SetSetting(in_valueName, std::string(), false);
        return std::string();
    }

    std::string VireoSettingReader::ReadSetting(const std::string& in_valueName)
    {
        CriticalSectionLock lock(s_criticalSection);
        return Internal_ReadSetting(in_valueName);
    }

    void VireoSettingReader::Internal_SetSetting(const std::string& in_name,
                                                 const std::string& in_value, bool in_protect)
    {
        VIREO_ASSERT(!in_name.empty());
        auto stored = s_instance.m_customSettings.find(in_name);
        if (s_instance.m_customSettings.end() == stored)
        {
            // A new name starts with an empty value, so a first value of "1" counts as a change
            // from "" to "1" and is announced, while a first value of "" is not.
            stored = s_instance.m_customSettings.emplace(in_name, std::string()).first;
        }
        // Values are compared exactly, unlike names: going from "true" to "True" is a change and
        // reaches the listeners.
        if (stored->second != in_value)
        {
            // A listener may change the maps: keep the old value apart.
            const std::string oldValue = stored->second;
            const auto listeners = s_instance.m_listeners.find(in_name);
            if (s_instance.m_listeners.end() != listeners)
            {
                // A listener may register or unregister others while it is
                // told: walk a copy.
                const std::vector<Listener*> copy = listeners->second;
                // Listeners run before the value is stored, so one that reads this setting still
                // gets the old value, and one that throws leaves it in place. A listener taken off
                // the list during this walk is still called and must therefore outlive it.
                for (Listener* listener : copy)
                {
                    VIREO_ASSERT(listener);
                    listener->OnSettingChanged(in_name, oldValue, in_value);
                }
            }
            // Looked up afresh by name, because a listener may have cleared or swapped the map and
            // left the earlier iterator invalid.
            s_instance.m_customSettings[in_name] = in_value;
        }
        // Protection only holds off the ini file; a later SetSetting can still change the value.
        // Passing false does not lift protection granted earlier, which lasts until the state is
        // cleared.
        if (in_protect)
        {
            s_instance.m_protectedKeys.insert(in_name);
        }
    }

    void VireoSettingReader::SetSetting(const std::string& in_name, const std::string& in_value,
                                        bool in_protect)
    {
        // This does not load the file. If "LogLevel" is set to "6" before the first read and the
        // file says "2", a protected setting stays "6", while an unprotected one becomes "2".
        CriticalSectionLock lock(s_criticalSection);
        Internal_SetSetting(in_name, in_value, in_protect);
    }

    // Listeners ------------------------------------------------------------

    void VireoSettingReader::Internal_RegisterListener(Listener& in_listener,
                                                       const std::string& in_key)
    {
        // Creates an empty list for a key not seen before. The key need not have a setting yet, so
        // listeners can register ahead of the load.
        std::vector<Listener*>& list = s_instance.m_listeners[in_key];
        for (Listener* listener : list)
        {
            VIREO_ASSERT_MSG(&in_listener != listener,
                             "Attempted to register same <Listener, Key> combination twice.");
        }
        // Only the address is stored, so the caller keeps ownership and must unregister the
        // listener before destroying it. The current value is not announced on registration.
        list.push_back(&in_listener);
    }

    void VireoSettingReader::RegisterListener(Listener& in_listener, const std::string& in_key)
    {
        CriticalSectionLock lock(s_criticalSection);
        Internal_RegisterListener(in_listener, in_key);
    }

    void VireoSettingReader::Internal_UnregisterListener(Listener& in_listener,
                                                         const std::string& in_key)
    {
        // The key stays in the map after its last listener has gone, so this check catches only
        // keys that never had one. A key with an empty list fails the second assertion below.
        const auto found = s_instance.m_listeners.find(in_key);
        VIREO_ASSERT_MSG(s_instance.m_listeners.end() != found,
                         "Attempted to unregister <Listener, Key> combination which wasn't "
                         "registered. (No listeners on that key)");
        std::vector<Listener*>& list = found->second;
        for (auto it = list.begin(); it != list.end(); ++it)
        {
            // The last pointer fills the gap and the tail is dropped, which avoids shifting but
            // changes the order: removing A from A, B, C leaves C, B. Listeners must not rely on
            // being called in order of registration.
            if (&in_listener == *it)
            {
                *it = list.back();
                list.pop_back();
                return;
            }
        }
        VIREO_ASSERT_MSG(false,
                         "Attempted to unregister <Listener, Key> combination which wasn't "
                         "registered.");
    }

    void VireoSettingReader::UnregisterListener(Listener& in_listener, const std::string& in_key)
    {
        CriticalSectionLock lock(s_criticalSection);
        Internal_UnregisterListener(in_listener, in_key);
    }

    // Comparator -----------------------------------------------------------

    void VireoSettingReader::Internal_OverrideKeyComparator(KeyComparatorType in_kind)
    {
        if (in_kind == s_instance.m_comparatorKind)
        {
            return;
        }
        KeyComparator comparator;
        switch (in_kind)
        {
            case KEY_COMPARATOR_ASCII:
                comparator = KeyComparator(KeyComparator::DefaultCompare);
                break;
            case KEY_COMPARATOR_UNICODE:
                comparator = KeyComparator(CompareUnicodeByLocale);
                break;
            case KEY_COMPARATOR_TURKIC_FOLD:
                comparator = KeyComparator(CompareTurkicFolded);
                break;
            default:
                VIREO_ASSERT_MSG(false, "Invalid enum value %lld", static_cast<long long>(in_kind));
        }
        // The copies are built and checked before the members are touched, so an exception on the
        // way leaves the old tables and comparator in force.
        SettingMap settings = Reorder(s_instance.m_customSettings, comparator);
        KeySet protectedKeys = Reorder(s_instance.m_protectedKeys, comparator);
        ListenerMap listeners = Reorder(s_instance.m_listeners, comparator);
        // Two settings that become one name under the new rule would silently lose a value, so the
        // change is refused. Protected keys need no check of their own: each also has a setting,
        // so a merge among them shows up here.
        if (settings.size() < s_instance.m_customSettings.size())
        {
            VIREO_THROW(std::runtime_error("Overriding key comparator merged existing settings!"));
        }
        VIREO_ASSERT_MSG(listeners.size() == s_instance.m_listeners.size(), "Should never happen.");
        // Swapping exchanges the comparators along with the contents. The three containers and the
        // kind have to change together, as lookups in them assume the same rule for equal names.
        s_instance.m_customSettings.swap(settings);
        s_instance.m_protectedKeys.swap(protectedKeys);
        s_instance.m_listeners.swap(listeners);
        s_instance.m_comparatorKind = in_kind;
    }

    void VireoSettingReader::OverrideKeyComparator(KeyComparatorType in_kind)
    {
        CriticalSectionLock lock(s_criticalSection);
        Internal_OverrideKeyComparator(in_kind);
    }

    // Clearing -------------------------------------------------------------

    void VireoSettingReader::Internal_Clear()
    {
        VIREO_TRACE(3, "Clearing...");
        VireoSettingReader& self = s_instance;
        // The containers keep their comparator, as the kind says 0 again.
        self.m_comparatorKind = KEY_COMPARATOR_ASCII;
        self.m_configListener = nullptr;
        // The next read loads again. The file name, variable and section are emptied below as
        // well, so they must be set anew before that read.
        self.m_isLoaded = false;
        self.m_driverDefaultLocale.clear();
        self.m_customSettings.clear();
        // Has to be emptied together with the settings, because the loader asserts that a
        // protected key it meets also has a stored value.
        self.m_protectedKeys.clear();
        self.m_iniFileName = vireo_wstring(L"");
        self.m_loadedIniFile = vireo_wstring(L"");
        self.m_configSection = vireo_wstring(L"");
        self.m_configEnvVariable = vireo_wstring(L"");
        // Callers' listeners are forgotten but their keys remain with empty lists. Such listeners
        // must register again, and unregistering one after this point fails an assertion.
        for (auto& entry : self.m_listeners)
        {
            entry.second.clear();
        }
        // The loop above removed the built-in listener too, so it is put back. Doing this after
        // the loop also keeps it from being listed twice.
        self.m_listeners[g_optimizedEncoderSetting].push_back(
            &self.m_encoderListener);
    }

    void VireoSettingReader::Finalize()
    {
        CriticalSectionLock lock(s_criticalSection);
        Internal_Clear();
    }
}
}
