#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "qix-tools/StreamCapture.h"
#include "tools.h"

using namespace Vireo;

namespace
{
    class BufFileTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            char dir[] = "/tmp/buffileTest.XXXXXX";
            ASSERT_TRUE(mkdtemp(dir));
            m_dir = dir;
        }

        void TearDown() override
        {
            buf_exit(&m_buf);
            rmpath(m_dir.c_str());
        }

        void Fill(size_t in_size)
        {
            _buf_fit(&m_buf, static_cast<vireo_uint32>(in_size));
            for (size_t i = 0; i < in_size; ++i)
            {
                m_buf.data[m_buf.put + i] = static_cast<char>('a' + i % 26);
            }
            buf_gain(&m_buf, in_size);
        }

        bool Exists(const std::string& in_path)
        {
            struct stat info;
            return 0 == stat(in_path.c_str(), &info);
        }

        std::string m_dir;
        BUF m_buf = BUF_INIT;
    };

    TEST_F(BufFileTest, SaveAndLoad)
    {
        const std::string path = m_dir + "/f";
        ASSERT_EQ(0, buf_save(&m_buf, path.c_str()));
        struct stat info;
        ASSERT_EQ(0, stat(path.c_str(), &info));
        EXPECT_EQ(0, info.st_size);
        // An empty file loads as nothing, and reaches its end.
        EXPECT_EQ(0, buf_load(&m_buf, path.c_str()));
        EXPECT_EQ(0u, buf_len(&m_buf));

        // A power-of-two size is read whole; the buffer is trimmed to it.
        Fill(4096);
        buf_lose(&m_buf, 96);
        ASSERT_EQ(0, buf_save(&m_buf, path.c_str()));
        EXPECT_EQ(0u, buf_len(&m_buf));
        ASSERT_EQ(0, stat(path.c_str(), &info));
        EXPECT_EQ(4000, info.st_size);

        buf_exit(&m_buf);
        Fill(3);
        buf_lose(&m_buf, 1);
        ASSERT_EQ(0, buf_load(&m_buf, path.c_str()));
        EXPECT_EQ(0u, m_buf.get);
        EXPECT_EQ(4002u, buf_len(&m_buf));
        EXPECT_EQ(4002u, m_buf.size);
        EXPECT_EQ(0, memcmp(m_buf.data, "bc", 2));
        EXPECT_EQ('a' + 96 % 26, m_buf.data[2]);
        EXPECT_EQ('a' + 4095 % 26, m_buf.data[4001]);

        errno = 0;
        EXPECT_EQ(-1, buf_load(&m_buf, (m_dir + "/missing").c_str()));
        EXPECT_EQ(ENOENT, errno);
        EXPECT_EQ(-1, buf_save(&m_buf, (m_dir + "/missing/f").c_str()));
        // A directory opens for reading but cannot be read.
        EXPECT_EQ(-1, buf_load(&m_buf, m_dir.c_str()));
        EXPECT_EQ(4002u, buf_len(&m_buf));
    }

    // A write beyond the file-size limit fails, and no file is left: both
    // for a write larger than the stream's buffer and for one that fails
    // only when the stream is flushed.
    TEST_F(BufFileTest, FailedWriteLeavesNoFile)
    {
        const size_t sizes[] = { 50000, 50 };
        for (size_t size : sizes)
        {
            SCOPED_TRACE(size);
            const std::string path = m_dir + "/big" + std::to_string(size);
            const pid_t child = fork();
            ASSERT_LE(0, child);
            if (0 == child)
            {
                signal(SIGXFSZ, SIG_IGN);
                const struct rlimit limit = { 10, 10 };
                setrlimit(RLIMIT_FSIZE, &limit);
                Fill(size);
                const int result = buf_save(&m_buf, path.c_str());
                const bool ok = (-1 == result) && (EFBIG == errno) && (size == buf_len(&m_buf));
                _exit(ok ? 0 : 1);
            }
            int status = 0;
            ASSERT_EQ(child, waitpid(child, &status, 0));
            EXPECT_TRUE(WIFEXITED(status));
            EXPECT_EQ(0, WEXITSTATUS(status));
            EXPECT_FALSE(Exists(path));
        }
    }

    TEST_F(BufFileTest, Dump)
    {
        const struct
        {
            size_t fill, consumed;
            unsigned dumped;
        } cases[] = { { 0, 0, 0 }, { 40, 8, 32 }, { 2000, 0, 1024 } };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.fill);
            buf_exit(&m_buf);
            if (c.fill)
            {
                Fill(c.fill);
                buf_lose(&m_buf, c.consumed);
            }
            const std::string expected = Printed([&](FILE* in_stream) {
                fprintf(in_stream, "BUF %p { data=%p size=%zu get=%zu put=%zu ",
                        static_cast<void*>(&m_buf), static_cast<void*>(m_buf.data),
                        static_cast<size_t>(m_buf.size), static_cast<size_t>(m_buf.get),
                        static_cast<size_t>(m_buf.put));
                if (c.dumped)
                {
                    fputs("\n", in_stream);
                    hexdumpf(in_stream, m_buf.data + m_buf.get, c.dumped, "");
                }
                fputs("}\n", in_stream);
            });
            EXPECT_EQ(expected, Printed([&](FILE* in_stream) { buf_dump(&m_buf, in_stream); }));
        }
    }
}
