/*
 * Checks the path and directory helpers of FileSystemUtils and DirectoryUtil. The splitting and
 * relative-path tests work on strings alone, while the others act on real files in a temporary
 * directory. They pin down which outcomes are ordinary return values, such as removing a missing
 * file, and which throw. Two tests change state outside their own objects, directory permissions
 * and the working directory, and put it back before they end.
 */
#include <algorithm>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "Support/DirectoryUtil.h"
#include "Support/FileSystemUtils.h"
#include "Support/Files/FileTestHelpers.h"

using namespace Vireo::Support;
using namespace FileTestHelpers;

TEST(FileSystemUtils, SplitPathKeepsTheSeparatorWithTheDirectory)
{
    const struct
    {
        const char* m_path;
        const char* m_directory; // null: the null string
        const char* m_fileName;
    } cases[] = {
        { "/var/log/x.log", "/var/log/", "x.log" },
        { "x.log", nullptr, "x.log" },
        { "/var/log/", "/var/log/", "" },
        { "/x", "/", "x" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_path);
        // Both outputs start with old text, so a split that left one of them alone would be
        // noticed. A path without a slash must set the directory to the null string.
        vireo_wstring directory(L"old");
        vireo_wstring fileName(L"old");
        FileSystemUtils::SplitPath(vireo_wstring(c.m_path), directory, fileName);
        if (nullptr == c.m_directory)
        {
            EXPECT_TRUE(directory.IsNull());
        }
        else
        {
            EXPECT_EQ(c.m_directory, directory.GetAsUTF8());
        }
        EXPECT_EQ(c.m_fileName, fileName.GetAsUTF8());
    }
}

TEST(FileSystemUtils, SplitFilenameExtTakesTheLastDotFromTheThirdCharacter)
{
    const struct
    {
        const char* m_basename;
        const char* m_name;
        // A dot counts from index 2 on: "ab." splits at its dot, while "a.log", with the dot at
        // index 1, stays whole. The extension keeps its dot, so name and extension joined give the
        // input again.
        const char* m_extension; // null: the null string
    } cases[] = {
        { "driver.log", "driver", ".log" },
        { "a.log", "a.log", nullptr },
        { ".profile", ".profile", nullptr },
        { "archive.tar.gz", "archive.tar", ".gz" },
        { "README", "README", nullptr },
        { "ab.", "ab", "." },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_basename);
        vireo_wstring name;
        vireo_wstring extension(L"old");
        FileSystemUtils::SplitFilenameExt(vireo_wstring(c.m_basename), name, extension);
        EXPECT_EQ(c.m_name, name.GetAsUTF8());
        if (nullptr == c.m_extension)
        {
            EXPECT_TRUE(extension.IsNull());
        }
        else
        {
            EXPECT_EQ(c.m_extension, extension.GetAsUTF8());
        }
    }
    vireo_wstring name;
    vireo_wstring extension;
    // The function takes a bare file name, and one with a slash in it is refused with an
    // exception.
    EXPECT_THROW(FileSystemUtils::SplitFilenameExt(vireo_wstring("logs/x.log"), name, extension),
                 std::runtime_error);
}

TEST(FileSystemUtils, RemoveRenameAndCreateReportWhatHappened)
{
    TempDir dir;
    const vireo_wstring missing(dir.Path("missing"));
    // A file that is already missing is no error: the result is false, and true means that this
    // call removed it.
    EXPECT_FALSE(FileSystemUtils::RemoveFile(missing));

    WriteFileText(dir.Path("a"), "A");
    FileSystemUtils::RenameFile(vireo_wstring(dir.Path("a")), vireo_wstring(dir.Path("b")));
    EXPECT_EQ("A", ReadFileText(dir.Path("b")));
    EXPECT_TRUE(FileSystemUtils::RemoveFile(vireo_wstring(dir.Path("b"))));
    EXPECT_FALSE(Exists(dir.Path("b")));

    try
    {
        // Unlike removal, renaming a missing file throws. The message carries both paths and the
        // system's reason.
        FileSystemUtils::RenameFile(missing, vireo_wstring(dir.Path("c")));
        FAIL() << "no exception";
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ("RenameFileError(" + dir.Path("missing") + "|" + dir.Path("c") +
                      "|No such file or directory)",
                  Describe(e));
    }

    const vireo_wstring sub(dir.Path("sub"));
    EXPECT_TRUE(FileSystemUtils::CreateDirectory(sub));
    // The second call finds the directory in place and returns false without throwing.
    EXPECT_FALSE(FileSystemUtils::CreateDirectory(sub));
    struct stat64 status;
    ASSERT_EQ(0, stat64(dir.Path("sub").c_str(), &status));
    EXPECT_TRUE(S_ISDIR(status.st_mode));

    // One level only.
    EXPECT_THROW(FileSystemUtils::CreateFileDirectory(vireo_wstring(dir.Path("x/y/z.log"))),
                 ErrorException);
    FileSystemUtils::CreateFileDirectory(vireo_wstring(dir.Path("x/z.log")));
    EXPECT_TRUE(Exists(dir.Path("x")));
    // There is no directory part, so nothing has to be created and the call must not throw.
    FileSystemUtils::CreateFileDirectory(vireo_wstring("bare.log"));
}

TEST(FileSystemUtils, APermissionErrorGivesTheErrorNumber)
{
    if (0 == geteuid())
    {
        GTEST_SKIP() << "root ignores directory permissions";
    }
    TempDir dir;
    // Mode 0500 lets the owner list and enter the directory but not add to it, so creating "sub"
    // fails with 13, the number of EACCES.
    ASSERT_EQ(0, mkdir(dir.Path("locked").c_str(), 0500));
    try
    {
        FileSystemUtils::CreateDirectory(vireo_wstring(dir.Path("locked/sub")));
        FAIL() << "no exception";
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ("CannotOpenFile(" + dir.Path("locked/sub") + "|13)", Describe(e));
    }
    WriteFileText(dir.Path("locked2"), "");
    // Removing a file needs write permission on its directory, not on the file. The file is
    // therefore created first and the directory locked afterwards.
    ASSERT_EQ(0, chmod(dir.m_path.c_str(), 0500));
    try
    {
        FileSystemUtils::RemoveFile(vireo_wstring(dir.Path("locked2")));
        FAIL() << "no exception";
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ("RemoveFileError(" + dir.Path("locked2") + "|Permission denied)", Describe(e));
    }
    // Write permission has to come back so that the temporary directory can be emptied and
    // removed.
    chmod(dir.m_path.c_str(), 0700);
}

TEST(FileSystemUtils, TheWorkingDirectoryMayBeLongerThanTheFirstBuffer)
{
    TempDir dir;
    char saved[4096];
    ASSERT_NE(nullptr, getcwd(saved, sizeof(saved)));
    std::string deep = dir.m_path;
    ASSERT_EQ(0, chdir(deep.c_str()));
    const std::string part(200, 'd');
    // Each step adds 201 characters, a slash and 200 letters. A start of 20 characters reaches
    // 1628 after eight steps. Directories are made and entered by relative name, so no single call
    // has to take the long path.
    while (deep.size() <= 1500)
    {
        ASSERT_EQ(0, mkdir(part.c_str(), 0700));
        ASSERT_EQ(0, chdir(part.c_str()));
        deep += "/" + part;
    }
    const vireo_wstring cwd = FileSystemUtils::GetCurrentWorkingDirectory();
    // The working directory is restored before the comparison, so a mismatch cannot leave later
    // tests inside the deep directory.
    ASSERT_EQ(0, chdir(saved));
    EXPECT_EQ(deep, cwd.GetAsUTF8());
}

TEST(FileSystemUtils, GetSubdirectoriesCountsDirectoriesAndLinksToThem)
{
    TempDir dir;
    ASSERT_EQ(0, mkdir(dir.Path("child").c_str(), 0700));
    WriteFileText(dir.Path("file"), "");
    ASSERT_EQ(0, symlink(dir.Path("child").c_str(), dir.Path("link").c_str()));
    // A link is judged by what it points to, so this one, leading to a plain file, must not be
    // listed.
    ASSERT_EQ(0, symlink(dir.Path("file").c_str(), dir.Path("filelink").c_str()));

    // The existing entry must survive, which shows that results are appended and the vector is not
    // cleared.
    std::vector<vireo_wstring> found(1, vireo_wstring(L"kept"));
    EXPECT_TRUE(FileSystemUtils::GetSubdirectories(vireo_wstring(dir.m_path), found));
    std::vector<std::string> names;
    for (const vireo_wstring& name : found)
    {
        names.push_back(name.GetAsUTF8());
    }
    // Directory entries come in no fixed order, so they are sorted for the comparison. The first
    // element is left out because it was there before the call.
    std::sort(names.begin() + 1, names.end());
    EXPECT_EQ((std::vector<std::string>{ "kept", "child", "link" }), names);

    // A path that is not a directory gives false and adds nothing, so the count stays at "kept"
    // plus two.
    EXPECT_FALSE(FileSystemUtils::GetSubdirectories(vireo_wstring(dir.Path("file")), found));
    EXPECT_EQ(3u, found.size());
}

TEST(DirectoryUtil, OnlyAPathNotStartingWithASlashIsRelative)
{
    // The empty path is the exception: it has no leading slash, yet it does not count as relative.
    EXPECT_FALSE(DirectoryUtil::IsPathRelative(vireo_wstring(L"")));
    EXPECT_FALSE(DirectoryUtil::IsPathRelative(vireo_wstring(L"/tmp")));
    EXPECT_TRUE(DirectoryUtil::IsPathRelative(vireo_wstring(L"tmp/x")));
    EXPECT_TRUE(DirectoryUtil::IsPathRelative(vireo_wstring(L"./x")));
}
