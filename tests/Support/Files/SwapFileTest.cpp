#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "Support/SwapFile.h"
#include "Support/Files/FileTestHelpers.h"

using namespace Vireo::Support;
using namespace FileTestHelpers;

namespace
{
    // The running number of a swap file's name "<dir>/swp<pid>-<n>.tmp".
    unsigned long NameIndex(const SwapFile& in_file)
    {
        const std::string name = in_file.GetName().GetAsUTF8();
        const size_t dash = name.rfind('-');
        return std::stoul(name.substr(dash + 1));
    }

    std::string NameWithIndex(const std::string& in_directory, unsigned long in_index)
    {
        return in_directory + "/swp" + std::to_string(getpid()) + "-" + std::to_string(in_index) +
               ".tmp";
    }

    size_t EntryCount(const std::string& in_directory)
    {
        size_t count = 0;
        DIR* directory = opendir(in_directory.c_str());
        while (nullptr != readdir(directory))
        {
            ++count;
        }
        closedir(directory);
        return count - 2; // "." and ".."
    }
}

TEST(SwapFile, IsAnonymousOwnerOnlyAndReadWrite)
{
    TempDir dir;
    SwapFile file(vireo_wstring(dir.m_path), nullptr);
    EXPECT_EQ(NameWithIndex(dir.m_path, NameIndex(file)), file.GetName().GetAsUTF8());
    EXPECT_EQ(0u, EntryCount(dir.m_path));
    struct stat status;
    ASSERT_EQ(0, fstat(file.GetFD(), &status));
    EXPECT_EQ(0600u, status.st_mode & 0777u);
    EXPECT_TRUE(0 != (fcntl(file.GetFD(), F_GETFD) & FD_CLOEXEC));
    EXPECT_EQ(4, file.Write("data", 4));
    EXPECT_EQ(0, file.Seek(0, IFile::DIRECTION_FROM_START));
    char back[4];
    EXPECT_EQ(4, file.Read(back, 4));
    EXPECT_EQ("data", std::string(back, 4));
}

TEST(SwapFile, NeverOpensAFileOrLinkAlreadyAtAName)
{
    TempDir dir;
    const unsigned long last = NameIndex(SwapFile(vireo_wstring(dir.m_path), nullptr));
    // The next names hold a link to a file the swap file must not touch,
    // and a plain file.
    const std::string target = dir.Path("target");
    WriteFileText(target, "keep");
    ASSERT_EQ(0, symlink(target.c_str(), NameWithIndex(dir.m_path, last + 1).c_str()));
    WriteFileText(NameWithIndex(dir.m_path, last + 2), "mine");

    SwapFile file(vireo_wstring(dir.m_path), nullptr);
    EXPECT_LT(last + 2, NameIndex(file));
    EXPECT_EQ(9, file.Write("overwrite", 9));
    file.Flush();
    EXPECT_EQ("keep", ReadFileText(target));
    EXPECT_EQ("keep", ReadFileText(NameWithIndex(dir.m_path, last + 1)));
    EXPECT_EQ("mine", ReadFileText(NameWithIndex(dir.m_path, last + 2)));
}
