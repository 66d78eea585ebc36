#ifndef VIREO_TESTS_TESTLOGDIRECTORY_H
#define VIREO_TESTS_TESTLOGDIRECTORY_H

#include <cstdlib>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "Support/VireoSettingReader.h"
#include "Support/Files/FileTestHelpers.h"

namespace Vireo
{
namespace TestSqlEngine
{
    // While it lives, "LogPath" names a new temporary directory and
    // "LogLevel" holds the level given; then both settings get their former
    // values back and the directory goes. IN_PROCESS sets them as an ini file
    // would; INI_FILE, for a process of its own, writes them into a
    // "vireo.ini" that "VIREOINI" names and has the settings read afresh from
    // it, as a user's would be.
    class TestLogDirectory
    {
    public:
        enum Source
        {
            IN_PROCESS,
            INI_FILE
        };

        explicit TestLogDirectory(const std::string& in_logLevel, Source in_source = IN_PROCESS) :
            m_source(in_source)
        {
            if (INI_FILE == m_source)
            {
                const std::string ini = m_dir.Path("vireo.ini");
                FileTestHelpers::WriteFileText(ini, "[Driver]\nLogPath=" + m_dir.m_path + "\nLogLevel=" +
                                                        in_logLevel + "\n");
                setenv("VIREOINI", ini.c_str(), 1);
                Support::VireoSettingReader::Finalize();
                Support::VireoSettingReader::InitializeInstance(Support::vireo_wstring(L"vireo.ini"),
                                                                Support::vireo_wstring(L"VIREOINI"),
                                                                Support::vireo_wstring(L"Driver"));
                return;
            }
            m_formerPath = Support::VireoSettingReader::ReadSetting("LogPath");
            m_formerLevel = Support::VireoSettingReader::ReadSetting("LogLevel");
            Support::VireoSettingReader::SetSetting("LogPath", m_dir.m_path, true);
            Support::VireoSettingReader::SetSetting("LogLevel", in_logLevel, true);
        }

        ~TestLogDirectory()
        {
            if (INI_FILE == m_source)
            {
                unsetenv("VIREOINI");
                Support::VireoSettingReader::Finalize();
                return;
            }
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

        // A fresh folder under /tmp, removed with its contents at the end.
        // Not FileTestHelpers::TempDir: the harness's objects also go into
        // the engine's test driver, which has no test framework to report
        // to.
        struct Folder
        {
            Folder()
            {
                char pattern[] = "/tmp/vireo_logsXXXXXX";
                if (nullptr == mkdtemp(pattern))
                {
                    throw std::runtime_error("TestLogDirectory: no temporary folder");
                }
                m_path = pattern;
            }

            ~Folder()
            {
                const std::string command = "rm -rf '" + m_path + "'";
                if (0 != std::system(command.c_str()))
                {
                    std::fprintf(stderr, "TestLogDirectory: could not remove %s\n", m_path.c_str());
                }
            }

            std::string Path(const std::string& in_name) const
            {
                return m_path + "/" + in_name;
            }

            std::string m_path;
        };

        Source m_source;
        Folder m_dir;
        std::string m_formerPath;
        std::string m_formerLevel;
    };
}
}

#endif
