/*
 * Reads static keys from the shared AWS credentials and config files, and provides the profile
 * helpers that other providers use too. GetAWSCredentials caches the keys for m_refreshRateMs
 * under a shared mutex, and Reload looks in the credentials file first and in the config file
 * second. ProfileSection::Read does the parsing and adds to the map it is given, so a caller that
 * tries a second file clears the map in between.
 */
#include <aws/core/auth/AWSCredentialsProvider.h>

#include "ProfileSection.h"

#include <aws/core/platform/Environment.h>
#include <aws/core/utils/StringUtils.h>
#include <aws/core/utils/logging/LogMacros.h>

#include <pwd.h>
#include <unistd.h>

#include <fstream>
#include <mutex>
#include <vector>

namespace Aws
{
namespace Auth
{
    namespace
    {
        constexpr const char TAG[] = "ProfileConfigFileAWSCredentialsProvider";

        Aws::String HomeDirectory()
        {
            Aws::String home = Environment::GetEnv("HOME");
            if (!home.empty())
            {
                return home;
            }
            // The strings in entry point into this buffer, so the directory is copied into the
            // returned string before the buffer goes away.
            std::vector<char> buffer(16384);
            passwd entry{};
            passwd* found = nullptr;
            if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
                found->pw_dir != nullptr)
            {
                return found->pw_dir;
            }
            return Aws::String();
        }

        // The variable gives the whole path of the file, not a directory. Without it, a home of
        // "/home/dev" and the leaf "config" give "/home/dev/.aws/config".
        Aws::String FileFromVariable(const char* in_variable, const char* in_leaf)
        {
            const Aws::String named = Environment::GetEnv(in_variable);
            return named.empty() ? HomeDirectory() + "/.aws/" + in_leaf : named;
        }
    }

    namespace ProfileSection
    {
    // Names are lower-cased, while values keep their case. If a name is repeated the last value
    // wins, and sections of the same name are merged.
    SectionResult Read(const Aws::String& in_path, const Aws::String& in_section,
                       Aws::Map<Aws::String, Aws::String>& out_values)
    {
        std::ifstream file(in_path);
        if (!file)
        {
            return SectionResult::NoFile;
        }
        bool inside = false;
        bool seen = false;
        Aws::String line;
        while (std::getline(file, line))
        {
            const Aws::String trimmed = Utils::StringUtils::Trim(line.c_str());
            // Only whole lines are comments; a "#" further on belongs to the value.
            if (trimmed.empty() || trimmed[0] == '#' || trimmed[0] == ';')
            {
                continue;
            }
            if (trimmed.front() == '[' && trimmed.back() == ']')
            {
                // The two brackets are different characters, so the line has at least two and the
                // length can't wrap around. "[ dev ]" matches the section "dev".
                inside = Utils::StringUtils::Trim(trimmed.substr(1, trimmed.size() - 2).c_str()) == in_section;
                seen = seen || inside;
                continue;
            }
            // The first equals sign splits the line, so a value may contain more of them: "k =
            // ab=cd" stores "ab=cd".
            const size_t equals = trimmed.find('=');
            if (inside && equals != Aws::String::npos)
            {
                out_values[Utils::StringUtils::ToLower(Utils::StringUtils::Trim(trimmed.substr(0, equals).c_str()).c_str())] =
                    Utils::StringUtils::Trim(trimmed.substr(equals + 1).c_str());
            }
        }
        // A section that exists but holds no entries still counts as Found.
        return seen ? SectionResult::Found : SectionResult::NoSection;
    }

    Aws::String ProfileName(const char* in_profile)
    {
        if (in_profile != nullptr && *in_profile != '\0')
        {
            return in_profile;
        }
        // AWS_DEFAULT_PROFILE takes precedence over AWS_PROFILE; an empty variable counts as
        // unset.
        for (const char* variable : {"AWS_DEFAULT_PROFILE", "AWS_PROFILE"})
        {
            const Aws::String value = Environment::GetEnv(variable);
            if (!value.empty())
            {
                return value;
            }
        }
        return "default";
    }

    Aws::String ConfigSectionName(const Aws::String& in_profile)
    {
        // In the config file "dev" is headed "[profile dev]", but "default" carries no prefix.
        return in_profile == "default" ? in_profile : "profile " + in_profile;
    }
    }

    Aws::String GetCredentialsProfileFilename()
    {
        return FileFromVariable("AWS_SHARED_CREDENTIALS_FILE", "credentials");
    }

    Aws::String GetConfigProfileFilename()
    {
        return FileFromVariable("AWS_CONFIG_FILE", "config");
    }

    ProfileConfigFileAWSCredentialsProvider::ProfileConfigFileAWSCredentialsProvider(const char* in_profile,
                                                                                     long in_refreshRateMs)
        : m_profile(ProfileSection::ProfileName(in_profile)), m_refreshRateMs(in_refreshRateMs), m_credentials("", "")
    {
    }

    AWSCredentials ProfileConfigFileAWSCredentialsProvider::GetAWSCredentials()
    {
        {
            std::shared_lock<std::shared_mutex> reading(m_reloadLock);
            if (m_loaded && !IsTimeToRefresh(m_refreshRateMs))
            {
                return m_credentials;
            }
        }
        std::unique_lock<std::shared_mutex> writing(m_reloadLock);
        // Tested again under the exclusive lock, since another thread may have reloaded after the
        // shared one was released.
        if (!m_loaded || IsTimeToRefresh(m_refreshRateMs))
        {
            Reload();
        }
        return m_credentials;
    }

    // Needs m_reloadLock held exclusively by the caller. The paths are worked out anew each time,
    // so changed variables count at the next reload.
    void ProfileConfigFileAWSCredentialsProvider::Reload()
    {
        const Aws::String credentialsFile = GetCredentialsProfileFilename();
        const Aws::String configFile = GetConfigProfileFilename();
        Aws::Map<Aws::String, Aws::String> values;
        Aws::String reason;
        const ProfileSection::SectionResult inCredentials = ProfileSection::Read(credentialsFile, m_profile, values);
        // Both keys must come from the same file. If one is missing, the clear below discards the
        // other, so that an access key from one file is never paired with a secret from the other.
        if (values.count("aws_access_key_id") == 0 || values.count("aws_secret_access_key") == 0)
        {
            values.clear();
            const Aws::String section = ProfileSection::ConfigSectionName(m_profile);
            const ProfileSection::SectionResult inConfig = ProfileSection::Read(configFile, section, values);
            // Only the log text depends on this. If the profile was found but lacks keys, reason
            // stays empty and the message says "keys missing".
            if (inCredentials == ProfileSection::SectionResult::NoFile && inConfig == ProfileSection::SectionResult::NoFile)
            {
                reason = "neither " + credentialsFile + " nor " + configFile + " can be read";
            }
            else if (inCredentials != ProfileSection::SectionResult::Found && inConfig != ProfileSection::SectionResult::Found)
            {
                reason = "no such profile in " + credentialsFile + " or " + configFile;
            }
        }
        // Indexing the map gives an empty string for an absent entry, so a missing session token
        // is no error.
        AWSCredentials loaded(values["aws_access_key_id"], values["aws_secret_access_key"],
                              values["aws_session_token"]);
        if (loaded.IsEmpty())
        {
            AWS_LOGSTREAM_WARN(TAG, "Profile \"" << m_profile << "\" gives no static keys: "
                                                   << (reason.empty() ? Aws::String("keys missing") : reason));
            loaded = AWSCredentials("", "");
        }
        m_credentials = loaded;
        // Set even when no keys were found, so an empty result is also kept for the whole
        // interval.
        m_loaded = true;
        AWSCredentialsProvider::Reload();
    }
}
}
