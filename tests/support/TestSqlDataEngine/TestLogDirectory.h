#ifndef VIREO_TESTS_TESTLOGDIRECTORY_H
#define VIREO_TESTS_TESTLOGDIRECTORY_H

#include <string>

#include "Support/VireoSettingReader.h"
#include "Support/Files/FileTestHelpers.h"

namespace Vireo
{
namespace TestSqlEngine
{
    // While it lives, "LogPath" names a new temporary directory and
    // "LogLevel" holds the level given, as an ini file would set them; then
    // both settings get their former values back and the directory goes.
    class TestLogDirectory
    {
    public:
        explicit TestLogDirectory(const std::string& in_logLevel) :
            m_formerPath(Support::VireoSettingReader::ReadSetting("LogPath")),
            m_formerLevel(Support::VireoSettingReader::ReadSetting("LogLevel"))
        {
            Support::VireoSettingReader::SetSetting("LogPath", m_dir.m_path, true);
            Support::VireoSettingReader::SetSetting("LogLevel", in_logLevel, true);
        }

        ~TestLogDirectory()
        {
            Support::VireoSettingReader::SetSetting("LogPath", m_formerPath);
            Support::VireoSettingReader::SetSetting("LogLevel", m_formerLevel);
        }

        std::string Path(const std::string& in_name) const
        {
            return m_dir.Path(in_name);
        }

    private:
        TestLogDirectory(const TestLogDirectory&) = delete;
        TestLogDirectory& operator=(const TestLogDirectory&) = delete;

        FileTestHelpers::TempDir m_dir;
        std::string m_formerPath;
        std::string m_formerLevel;
    };
}
}

#endif
