#include "filemap.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "qix-tools/StreamCapture.h"
#include "tools.h"

using namespace Vireo;

namespace
{
    struct FilemapDeleter
    {
        void operator()(filemap_s* in_map) const
        {
            filemap_destroy(in_map);
        }
    };
    typedef std::unique_ptr<filemap_s, FilemapDeleter> FilemapPtr;

    const vireo_uint64 PAGE = static_cast<vireo_uint64>(getpagesize());
    const vireo_uint64 FRAME = 8388608;
    const vireo_uint64 LIMIT = vireo_uint64(1) << 31;

    vireo_uint64 FileLength(int in_fd)
    {
        struct stat64 info;
        EXPECT_EQ(0, fstat64(in_fd, &info));
        return static_cast<vireo_uint64>(info.st_size);
    }

    // A scratch directory removed with everything in it.
    class FilemapTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            char dir[] = "/tmp/filemapTest.XXXXXX";
            ASSERT_TRUE(mkdtemp(dir));
            m_dir = dir;
        }

        void TearDown() override
        {
            rmpath(m_dir.c_str());
        }

        std::string m_dir;
    };

    TEST_F(FilemapTest, FrameSizes)
    {
        const std::string path = m_dir + "/f";
        const int fd = open(path.c_str(), O_RDWR | O_CREAT, 0600);
        ASSERT_LE(0, fd);
        const vireo_uint64 bad[] = { 0, PAGE, 3 * PAGE, 2 * PAGE + 1 };
        for (vireo_uint64 size : bad)
        {
            SCOPED_TRACE(size);
            EXPECT_EQ(nullptr, FilemapPtr(filemap_create(path.c_str(), size)));
            EXPECT_EQ(nullptr, FilemapPtr(filemap_create_with_file(fd, size)));
        }
        EXPECT_NE(nullptr, FilemapPtr(filemap_create(path.c_str(), 2 * PAGE)));
        EXPECT_NE(nullptr, FilemapPtr(filemap_create_with_file(fd, 2 * PAGE)));
        EXPECT_EQ(nullptr, FilemapPtr(filemap_create_with_file(-1, FRAME)));
        // The caller's descriptor outlives the map.
        EXPECT_NE(-1, fcntl(fd, F_GETFD));
        close(fd);
        filemap_destroy(nullptr);
    }

    TEST_F(FilemapTest, CreateKeepsExistingContentsAndViewsGrowTheFile)
    {
        const std::string path = m_dir + "/f";
        {
            FILE* f = fopen(path.c_str(), "w");
            ASSERT_TRUE(f);
            fputs("hello", f);
            fclose(f);
        }
        FilemapPtr map(filemap_create(path.c_str(), FRAME));
        ASSERT_TRUE(map);
        EXPECT_EQ(5u, map->filesize);
        EXPECT_EQ(nullptr, map->addr);

        // A view in the middle of a page maps from the page's start.
        char* p = static_cast<char*>(filemap_view(map.get(), 1, 3));
        ASSERT_TRUE(p);
        EXPECT_EQ(0, memcmp(p, "ell", 3));
        EXPECT_EQ(0u, map->frame_start);
        EXPECT_EQ(PAGE, map->frame_end);
        EXPECT_EQ(PAGE, map->filesize);
        EXPECT_EQ(PAGE, FileLength(map->fd));

        // Inside the frame: nothing moves.
        EXPECT_EQ(p + 3, filemap_view(map.get(), 4, PAGE - 4));
        EXPECT_EQ(PAGE, map->frame_end);

        // Growing at the same start keeps the bytes; the file never shrinks.
        char* grown = static_cast<char*>(filemap_view(map.get(), 10, 3 * PAGE));
        ASSERT_TRUE(grown);
        EXPECT_EQ(0u, map->frame_start);
        EXPECT_EQ(4 * PAGE, map->frame_end);
        EXPECT_EQ(4 * PAGE, map->filesize);
        EXPECT_EQ(0, memcmp(grown - 9, "ell", 3));
        memcpy(grown + PAGE, "far", 3);
        ASSERT_TRUE(filemap_view(map.get(), 0, 1));
        EXPECT_EQ(4 * PAGE, map->filesize);

        // A new start moves the frame; the bytes written are in the file.
        char* moved = static_cast<char*>(filemap_view(map.get(), PAGE + 10, 4 * PAGE));
        ASSERT_TRUE(moved);
        EXPECT_EQ(PAGE, map->frame_start);
        EXPECT_EQ(6 * PAGE, map->frame_end);
        EXPECT_EQ(6 * PAGE, map->filesize);
        EXPECT_EQ(0, memcmp(moved, "far", 3));
    }

    TEST_F(FilemapTest, CloneSeesGrowthAfterSize)
    {
        FilemapPtr map(filemap_create((m_dir + "/f").c_str(), FRAME));
        ASSERT_TRUE(map);
        ASSERT_TRUE(filemap_view(map.get(), 0, 10));
        FilemapPtr clone(filemap_clone(map.get()));
        ASSERT_TRUE(clone);
        EXPECT_TRUE(clone->is_clone);
        EXPECT_NE(map->fd, clone->fd);

        char* grown = static_cast<char*>(filemap_view(map.get(), 2 * PAGE, 4));
        ASSERT_TRUE(grown);
        memcpy(grown, "seen", 4);
        EXPECT_EQ(nullptr, filemap_view(clone.get(), 2 * PAGE, 4));
        EXPECT_EQ(3 * PAGE, filemap_size(clone.get()));
        const char* view = static_cast<const char*>(filemap_view(clone.get(), 2 * PAGE, 4));
        ASSERT_TRUE(view);
        EXPECT_EQ(0, memcmp(view, "seen", 4));
        // The source's frame is undisturbed.
        EXPECT_EQ(grown, filemap_view(map.get(), 2 * PAGE, 4));
        // Destroying the source leaves the clone working.
        map.reset();
        EXPECT_EQ(0, memcmp(filemap_view(clone.get(), 2 * PAGE, 4), "seen", 4));
    }

    TEST_F(FilemapTest, RefusesToReachTwoGigabytes)
    {
        FilemapPtr map(filemap_create((m_dir + "/sparse").c_str(), FRAME));
        ASSERT_TRUE(map);
        char* last = static_cast<char*>(filemap_view(map.get(), LIMIT - PAGE - 1, 1));
        ASSERT_TRUE(last);
        *last = 'z';
        EXPECT_EQ(LIMIT - PAGE, map->filesize);
        const vireo_uint64 start = map->frame_start;
        const vireo_uint64 end = map->frame_end;

        errno = 0;
        EXPECT_EQ(nullptr, filemap_view(map.get(), LIMIT - PAGE - 1, 2));
        EXPECT_EQ(LIMIT - PAGE, map->filesize);
        EXPECT_EQ(LIMIT - PAGE, FileLength(map->fd));
        EXPECT_EQ(start, map->frame_start);
        EXPECT_EQ(end, map->frame_end);
        EXPECT_EQ('z', *last);

        // A file already that long is not viewed there either. Its caller
        // opened it for large files, as a 32-bit process must to make it
        // that long; the map's own descriptor is refused past 2^31 there.
        const int largeFd = open((m_dir + "/sparse").c_str(), O_RDWR | O_LARGEFILE | O_CLOEXEC);
        ASSERT_LE(0, largeFd);
        ASSERT_EQ(0, ftruncate64(largeFd, static_cast<off64_t>(LIMIT + PAGE)));
        FilemapPtr longer(filemap_create_with_file(largeFd, FRAME));
        ASSERT_TRUE(longer);
        EXPECT_EQ(nullptr, filemap_view(longer.get(), LIMIT, 1));
        EXPECT_TRUE(filemap_view(longer.get(), LIMIT - PAGE - 1, 1));
        longer.reset();
        close(largeFd);
    }

    TEST_F(FilemapTest, Dump)
    {
        FilemapPtr map(filemap_create((m_dir + "/f").c_str(), FRAME));
        ASSERT_TRUE(map);
        FilemapPtr clone(filemap_clone(map.get()));
        ASSERT_TRUE(clone);
        char expected[512];
        snprintf(expected, sizeof(expected),
                 "FILEMAP %p { fd=%d filesize=0 framesize=8388608 frame=[0, 0] addr=%p }\n"
                 "FILEMAP %p { fd=%d filesize=0 framesize=8388608 frame=[0, 0] addr=%p CLONE}\n",
                 static_cast<void*>(map.get()), map->fd, static_cast<void*>(nullptr),
                 static_cast<void*>(clone.get()), clone->fd, static_cast<void*>(nullptr));
        EXPECT_EQ(expected, Printed([&](FILE* in_stream) {
                      filemap_dump(map.get(), in_stream);
                      filemap_dump(clone.get(), in_stream);
                  }));
    }
}
