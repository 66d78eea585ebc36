// The swap file of a spilling GROUP BY, seen from the process's descriptor
// table while the rows are fetched: a deleted file of mode 0600 in
// "SWAPFILEPATH", closed with the cursor; under "EncryptSwapFile" 1 its bytes
// never hold the group keys in clear. Native build only (the descriptor
// table of a 32-bit program under the user-mode emulator is the emulator's).

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "EngineDriverFolder.h"
#include "EngineDriverTest.h"

namespace
{
    // 64 characters that every group key begins with.
    const char* const SWAP_KEY = "VireoSwapFileProbe-0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHI";

    struct OpenSwapFile
    {
        std::string m_target;
        mode_t m_mode = 0;
        std::string m_bytes;
    };

    // The process's open files below the swap folder, with what they hold now.
    std::vector<OpenSwapFile> OpenSwapFiles()
    {
        std::vector<OpenSwapFile> files;
        // The links name the folder without symbolic links.
        char real[PATH_MAX] = {};
        if (nullptr == realpath(EngineDriverTests::EngineDriverFolder::SwapFolder().c_str(), real))
        {
            ADD_FAILURE() << "no swap folder";
            return files;
        }
        const std::string folder = std::string(real) + "/";
        DIR* descriptors = opendir("/proc/self/fd");
        if (nullptr == descriptors)
        {
            ADD_FAILURE() << "no /proc/self/fd";
            return files;
        }
        while (const dirent* entry = readdir(descriptors))
        {
            const std::string link = std::string("/proc/self/fd/") + entry->d_name;
            char target[PATH_MAX] = {};
            const ssize_t length = readlink(link.c_str(), target, sizeof(target) - 1);
            if ((length <= 0) || (0 != std::string(target, length).compare(0, folder.size(), folder)))
            {
                continue;
            }
            OpenSwapFile file;
            file.m_target.assign(target, length);
            struct stat status = {};
            if (0 == stat(link.c_str(), &status))
            {
                file.m_mode = status.st_mode & 07777;
            }
            const int reading = open(link.c_str(), O_RDONLY);
            if (reading >= 0)
            {
                char buffer[65536];
                ssize_t got;
                while ((got = read(reading, buffer, sizeof(buffer))) > 0)
                {
                    file.m_bytes.append(buffer, static_cast<size_t>(got));
                }
                close(reading);
            }
            files.push_back(file);
        }
        closedir(descriptors);
        return files;
    }

    class EngineSwapFileTest : public EngineDriverTests::EngineDriverTest
    {
    };

    TEST_F(EngineSwapFileTest, SpillingGroupByKeepsItsSwapFilePrivateUntilTheCursorCloses)
    {
        const bool encrypted = ("1" == EngineDriverTests::EngineDriverFolder::Setting("EncryptSwapFile"));
        Run("CREATE TABLE swap_t (id INTEGER, k INTEGER, name VARCHAR(100))");
        InsertRows("swap_t", 20000, 10, SWAP_KEY);
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect(m_stmt, "SELECT name, COUNT(*) FROM swap_t GROUP BY name")))
            << StatementDiagnostic();
        ASSERT_TRUE(SQL_SUCCEEDED(SQLFetch(m_stmt))) << StatementDiagnostic();

        const std::vector<OpenSwapFile> files = OpenSwapFiles();
        ASSERT_FALSE(files.empty()) << "the GROUP BY did not spill";
        bool keyInClear = false;
        for (const OpenSwapFile& file : files)
        {
            SCOPED_TRACE(file.m_target);
            const std::string deleted = " (deleted)";
            EXPECT_TRUE((file.m_target.size() > deleted.size()) &&
                        (0 == file.m_target.compare(file.m_target.size() - deleted.size(), deleted.size(), deleted)));
            EXPECT_EQ(0600u, static_cast<unsigned>(file.m_mode));
            EXPECT_FALSE(file.m_bytes.empty());
            keyInClear = keyInClear || (std::string::npos != file.m_bytes.find(SWAP_KEY));
        }
        // The plain run shows that the keys do reach the file, so that the
        // encrypted run's absence of them means something.
        EXPECT_EQ(!encrypted, keyInClear);

        SQLRETURN rc;
        std::int32_t groups = 1;
        while (SQL_SUCCEEDED(rc = SQLFetch(m_stmt)))
        {
            ++groups;
        }
        EXPECT_EQ(SQL_NO_DATA, rc) << StatementDiagnostic();
        EXPECT_EQ(20000, groups);
        EXPECT_TRUE(SQL_SUCCEEDED(SQLFreeStmt(m_stmt, SQL_CLOSE)));
        EXPECT_TRUE(OpenSwapFiles().empty()) << "the swap file outlives the cursor";
        Run("DROP TABLE swap_t");
    }
}
