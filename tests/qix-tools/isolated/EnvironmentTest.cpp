// Routines that read or change the process environment.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tools.h"

using namespace Vireo;

namespace
{
    TEST(EnvargsTest, AssignmentsBecomeVariables)
    {
        std::vector<std::string> storage = { "prog", "A=1", "B=\"x y\"", "file", "-v", "C=3" };
        std::vector<char*> argv;
        for (std::string& s : storage)
        {
            argv.push_back(&s[0]);
        }
        argv.push_back(nullptr);
        EXPECT_EQ(4, envargs(argv.data(), ENVARGS_OVERWRITE));
        EXPECT_STREQ("1", getenv("A"));
        EXPECT_STREQ("x y", getenv("B"));
        EXPECT_EQ(nullptr, getenv("C"));
        EXPECT_STREQ("prog", argv[0]);
        EXPECT_STREQ("file", argv[1]);
        EXPECT_STREQ("-v", argv[2]);
        EXPECT_STREQ("C=3", argv[3]);
        EXPECT_EQ(nullptr, argv[4]);
    }

    TEST(EnvargsTest, OverwriteAndLowerCaseFlags)
    {
        setenv("KEPT", "old", 1);
        char prog[] = "prog", kept[] = "KEPT=new", lower[] = "PATHX=1";
        char* keep[] = { prog, kept, nullptr };
        EXPECT_EQ(1, envargs(keep, 0));
        EXPECT_EQ(nullptr, keep[1]);
        EXPECT_STREQ("old", getenv("KEPT"));
        char* replace[] = { prog, kept, nullptr };
        EXPECT_EQ(1, envargs(replace, ENVARGS_OVERWRITE));
        EXPECT_STREQ("new", getenv("KEPT"));

        char* lowered[] = { prog, lower, nullptr };
        EXPECT_EQ(1, envargs(lowered, ENVARGS_LOWER_NAMES));
        EXPECT_STREQ("1", getenv("pathx"));
        EXPECT_EQ(nullptr, getenv("PATHX"));

        char* none[] = { prog, nullptr };
        EXPECT_EQ(1, envargs(none, 0));
    }

    TEST(FilemapEnvironmentTest, TemporaryFileUnderTmpdirIsUnlinked)
    {
        char dir[] = "/tmp/filemapTmpdir.XXXXXX";
        ASSERT_TRUE(mkdtemp(dir));
        setenv("TMPDIR", dir, 1);
        filemap_s* map = filemap_create(nullptr, 8388608);
        ASSERT_TRUE(map);
        EXPECT_EQ(0u, map->filesize);

        char link[64];
        snprintf(link, sizeof(link), "/proc/self/fd/%d", map->fd);
        char target[4096] = {};
        ASSERT_LT(0, readlink(link, target, sizeof(target) - 1));
        const std::string name(target);
        EXPECT_EQ(0u, name.find(std::string(dir) + "/vireo.")) << name;
        EXPECT_NE(std::string::npos, name.find("(deleted)")) << name;
        EXPECT_TRUE(filemap_view(map, 0, 100));
        filemap_destroy(map);
        EXPECT_EQ(0, rmdir(dir));

        // An empty TMPDIR means "/tmp".
        setenv("TMPDIR", "", 1);
        map = filemap_create(nullptr, 8388608);
        ASSERT_TRUE(map);
        snprintf(link, sizeof(link), "/proc/self/fd/%d", map->fd);
        const ssize_t length = readlink(link, target, sizeof(target) - 1);
        ASSERT_LT(0, length);
        target[length] = '\0';
        EXPECT_EQ(0u, std::string(target).find("/tmp/vireo.")) << target;
        filemap_destroy(map);
    }
}
