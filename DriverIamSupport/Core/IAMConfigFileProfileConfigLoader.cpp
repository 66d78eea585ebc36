#include "DriverIamSupport/IAMConfigFileProfileConfigLoader.h"

#include <aws/core/utils/StringUtils.h>

#include <fstream>

namespace Vireo
{
namespace DriverIamSupport
{
    namespace
    {
        using Aws::Utils::StringUtils;

        constexpr size_t MIN_PROFILE_LINE_LENGTH = 3;
        constexpr const char* PROFILE_PREFIX = "profile ";

        // The value of in_key, or "" when the section lacks it.
        std::string SectionValue(const std::map<std::string, std::string>& in_pairs, const char* in_key)
        {
            const auto found = in_pairs.find(in_key);
            return (in_pairs.end() == found) ? std::string() : found->second;
        }

        void RemoveEveryPrefix(std::string& io_text, const std::string& in_part)
        {
            for (size_t at = io_text.find(in_part); std::string::npos != at; at = io_text.find(in_part, at))
            {
                io_text.erase(at, in_part.size());
            }
        }

        // The parser of one read: a header line flushes the section collected
        // so far and names the next one.
        class ConfigFileProfileFSM
        {
        public:
            void ParseLine(std::string& io_line)
            {
                const size_t open = io_line.find('[');
                const size_t close = io_line.find(']');
                const bool isHeader = (std::string::npos != open) && (std::string::npos != close);
                // Short lines are skipped, but "[]" still ends the section
                // before it: what follows it belongs to no section.
                if ((io_line.size() < MIN_PROFILE_LINE_LENGTH) && !isHeader)
                {
                    return;
                }
                if (isHeader)
                {
                    FlushProfileAndReset(io_line, open, close);
                    m_state = State::SectionFound;
                }
                else if (State::SectionFound == m_state)
                {
                    ParseKeyLine(io_line);
                }
            }

            // Stores the section collected so far; with a header line, starts
            // the section it names.
            void FlushProfileAndReset(std::string& io_line, size_t in_open, size_t in_close)
            {
                if (!m_sectionName.empty() && !m_pairs.empty())
                {
                    m_profiles[m_sectionName] = BuildProfile();
                }
                m_sectionName.clear();
                m_pairs.clear();
                if (!io_line.empty() && (std::string::npos != in_open) && (std::string::npos != in_close))
                {
                    const size_t start = in_open + 1;
                    const std::string inside =
                        (in_close > in_open) ? io_line.substr(start, in_close - start) : io_line.substr(start);
                    m_sectionName = StringUtils::Trim(inside.c_str());
                    RemoveEveryPrefix(m_sectionName, PROFILE_PREFIX);
                }
            }

            std::map<std::string, IAMProfile>& GetProfiles()
            {
                return m_profiles;
            }

        private:
            enum class State
            {
                Start,
                SectionFound
            };

            void ParseKeyLine(const std::string& in_line)
            {
                // Lines under a header without a name are dropped: they belong
                // to no section.
                if (m_sectionName.empty())
                {
                    return;
                }
                const Aws::Vector<Aws::String> parts = StringUtils::Split(in_line, '=', 2);
                if (2 != parts.size())
                {
                    return;
                }
                const std::string key = StringUtils::Trim(StringUtils::ToLower(parts[0].c_str()).c_str());
                m_pairs[key] = StringUtils::Trim(parts[1].c_str());
            }

            IAMProfile BuildProfile() const
            {
                IAMProfile profile;
                profile.m_name = m_sectionName;
                profile.m_region = SectionValue(m_pairs, "region");
                profile.m_credentialSource = SectionValue(m_pairs, "credential_source");
                if (0 != m_pairs.count("aws_access_key_id"))
                {
                    profile.m_awsCredentials =
                        Aws::Auth::AWSCredentials(SectionValue(m_pairs, "aws_access_key_id"),
                                                  SectionValue(m_pairs, "aws_secret_access_key"),
                                                  SectionValue(m_pairs, "aws_session_token"));
                }
                else
                {
                    profile.m_awsCredentials = Aws::Auth::AWSCredentials("", "");
                }
                profile.m_roleArn = SectionValue(m_pairs, "role_arn");
                profile.m_sourceProfile = SectionValue(m_pairs, "source_profile");
                profile.m_credentialProcess = SectionValue(m_pairs, "credential_process");
                profile.m_allKeyValPairs = m_pairs;
                return profile;
            }

            std::string m_sectionName;
            std::map<std::string, std::string> m_pairs;
            State m_state = State::Start;
            std::map<std::string, IAMProfile> m_profiles;
        };

        void WriteProfileLine(std::ofstream& io_file, const std::string& in_line)
        {
            io_file << in_line << '\n';
            io_file.flush();
        }

        void WriteProfileKey(std::ofstream& io_file, const char* in_key, const std::string& in_value)
        {
            WriteProfileLine(io_file, std::string(in_key) + "=" + in_value);
        }

        void WriteProfileKeyIfSet(std::ofstream& io_file, const char* in_key, const std::string& in_value)
        {
            if (!in_value.empty())
            {
                WriteProfileKey(io_file, in_key, in_value);
            }
        }
    }

    IAMConfigFileProfileConfigLoader::IAMConfigFileProfileConfigLoader(const std::string& in_fileName,
                                                                       bool in_useProfilePrefix) :
        m_fileName(in_fileName),
        m_useProfilePrefix(in_useProfilePrefix)
    {
    }

    IAMConfigFileProfileConfigLoader::~IAMConfigFileProfileConfigLoader() = default;

    bool IAMConfigFileProfileConfigLoader::LoadInternal()
    {
        m_profiles.clear();
        std::ifstream file(m_fileName, std::ios::in | std::ios::binary);
        if (!file.is_open())
        {
            return false;
        }
        ConfigFileProfileFSM parser;
        std::string line;
        while (std::getline(file, line))
        {
            parser.ParseLine(line);
        }
        std::string noLine;
        parser.FlushProfileAndReset(noLine, std::string::npos, std::string::npos);
        m_profiles.swap(parser.GetProfiles());
        return !m_profiles.empty();
    }

    bool IAMConfigFileProfileConfigLoader::PersistInternal(const std::map<std::string, IAMProfile>& in_profiles)
    {
        std::ofstream file(m_fileName, std::ios::out | std::ios::trunc | std::ios::binary);
        if (!file.is_open())
        {
            return false;
        }
        for (const auto& entry : in_profiles)
        {
            const IAMProfile& profile = entry.second;
            WriteProfileLine(file, "[" + std::string(m_useProfilePrefix ? PROFILE_PREFIX : "") + profile.m_name + "]");
            WriteProfileKey(file, "aws_access_key_id", profile.m_awsCredentials.GetAWSAccessKeyId());
            WriteProfileKey(file, "aws_secret_access_key", profile.m_awsCredentials.GetAWSSecretKey());
            WriteProfileKeyIfSet(file, "aws_session_token", profile.m_awsCredentials.GetSessionToken());
            WriteProfileKeyIfSet(file, "region", profile.m_region);
            WriteProfileKeyIfSet(file, "role_arn", profile.m_roleArn);
            WriteProfileKeyIfSet(file, "credential_source", profile.m_credentialSource);
            WriteProfileKeyIfSet(file, "source_profile", profile.m_sourceProfile);
            WriteProfileLine(file, "");
        }
        return true;
    }
}
}
