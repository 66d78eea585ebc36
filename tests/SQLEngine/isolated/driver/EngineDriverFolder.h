#ifndef VIREO_TESTS_ENGINEDRIVERFOLDER_H
#define VIREO_TESTS_ENGINEDRIVERFOLDER_H

// The folder of one process that drives the engine test driver through
// unixODBC: odbcinst.ini registering the library, an empty odbc.ini and the
// driver-wide vireo.ini (its log and swap folders inside), named through the
// variables the driver manager and the driver read. The driver reads
// vireo.ini once per process, so its settings are those of the whole program
// run; the folder is made before the first handle and removed at the end.

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace EngineDriverTests
{
    class EngineDriverFolder : public testing::Environment
    {
    public:
        // in_settings: "Key=Value" lines added to vireo.ini's driver section.
        EngineDriverFolder(std::string in_library, std::vector<std::string> in_settings)
        {
            s_library = std::move(in_library);
            s_settings = std::move(in_settings);
        }

        void SetUp() override
        {
            const char* base = getenv("TMPDIR");
            std::string pattern = std::string((nullptr != base && '\0' != *base) ? base : "/tmp") +
                                  "/vireo-engine-odbc-XXXXXX";
            std::vector<char> name(pattern.begin(), pattern.end());
            name.push_back('\0');
            ASSERT_NE(nullptr, mkdtemp(name.data()));
            s_path = name.data();
            ASSERT_EQ(0, mkdir(LogFolder().c_str(), 0700));
            ASSERT_EQ(0, mkdir(SwapFolder().c_str(), 0700));
            Write("odbcinst.ini",
                  "[VireoEngineTestDriver]\nDescription=Engine test driver\nDriver=" + s_library + "\nThreading=0\n");
            Write("odbc.ini", "");
            std::string ini = "[Driver]\nLogPath=" + LogFolder() + "\nSWAPFILEPATH=" + SwapFolder() + "\n";
            for (const std::string& setting : s_settings)
            {
                ini += setting + "\n";
            }
            Write("vireo.ini", ini);
            setenv("ODBCSYSINI", s_path.c_str(), 1);
            setenv("ODBCINSTINI", "odbcinst.ini", 1);
            setenv("ODBCINI", (s_path + "/odbc.ini").c_str(), 1);
            setenv("VIREOINI", (s_path + "/vireo.ini").c_str(), 1);
            setenv("VIREO_APP_ANSI_ENCODING", "UTF-8", 1);
        }

        void TearDown() override
        {
            if (!s_path.empty())
            {
                const std::string command = "rm -rf '" + s_path + "'";
                EXPECT_EQ(0, system(command.c_str()));
            }
        }

        static const std::string& Path() { return s_path; }
        // The value of a vireo.ini setting the program was given, "" when none.
        static std::string Setting(const std::string& in_key)
        {
            for (const std::string& setting : s_settings)
            {
                if (0 == setting.compare(0, in_key.size() + 1, in_key + "="))
                {
                    return setting.substr(in_key.size() + 1);
                }
            }
            return "";
        }

        // The library's folder, where its message files lie.
        static std::string LibraryFolder() { return s_library.substr(0, s_library.rfind('/') + 1); }
        static std::string LogFolder() { return s_path + "/logs"; }
        static std::string SwapFolder() { return s_path + "/swap"; }

    private:
        void Write(const std::string& in_name, const std::string& in_text)
        {
            std::ofstream file(s_path + "/" + in_name);
            file << in_text;
            ASSERT_TRUE(file.good()) << in_name;
        }

        static inline std::string s_path;
        static inline std::string s_library;
        static inline std::vector<std::string> s_settings;
    };

    // The main program: "<program> <driver library> [Key=Value ...]", the
    // GoogleTest flags anywhere among them.
    inline int RunEngineDriverTests(int argc, char** argv)
    {
        testing::InitGoogleTest(&argc, argv);
        if (argc < 2)
        {
            fprintf(stderr, "usage: %s <driver library> [vireo.ini Key=Value ...]\n", argv[0]);
            return 2;
        }
        testing::AddGlobalTestEnvironment(
            new EngineDriverFolder(argv[1], std::vector<std::string>(argv + 2, argv + argc)));
        return RUN_ALL_TESTS();
    }
}

#endif
