/*
 * Checks TextFile's writing, its error reports and its file locks against real files in a
 * temporary directory. Written text is read back through separate streams, and errors are compared
 * as a key with its parameters. The lock tests fork child processes, because a process's own
 * record locks never conflict with each other, so only another process can tell whether the file
 * is held.
 */
#include <cstdarg>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "FileTestHelpers.h"
#include "Support/ErrorException.h"
#include "Support/TextFile.h"

using namespace Vireo::Support;
using namespace FileTestHelpers;

namespace
{
    // The attribute lets the compiler check the arguments against the format. It stands on a
    // separate declaration because GCC does not accept it in this place on a definition.
    int FormatInto(TextFile& io_file, const char* in_format, ...)
        __attribute__((format(printf, 2, 3)));

    int FormatInto(TextFile& io_file, const char* in_format, ...)
    {
        va_list args;
        va_start(args, in_format);
        const int written = io_file.WriteFormattedString(in_format, args);
        va_end(args);
        return written;
    }

    // What a call raised, as "key(p1|p2...)", or "" when it raised nothing.
    template <typename Call>
    std::string RaisedBy(Call in_call)
    {
        try
        {
            in_call();
        }
        catch (const ErrorException& e)
        {
            // Only ErrorException is turned into text; anything else passes through and fails the
            // test.
            return Describe(e);
        }
        return "";
    }

    // Whether another process may take a write lock on the file right now.
    // The child only makes async-signal-safe calls.
    bool OtherProcessCanLock(const std::string& in_path)
    {
        const pid_t child = fork();
        if (0 == child)
        {
            const int fd = open(in_path.c_str(), O_RDWR);
            struct flock request;
            std::memset(&request, 0, sizeof(request));
            // The zeroed start and length make the request cover the whole file, however long it
            // grows.
            request.l_type = F_WRLCK;
            request.l_whence = SEEK_SET;
            // F_SETLK fails at once instead of waiting. _exit skips the destructors and stream
            // flushes of the copied parent state, which could write the parent's buffered text a
            // second time.
            _exit(((0 <= fd) && (0 == fcntl(fd, F_SETLK, &request))) ? 0 : 1);
        }
        int status = -1;
        EXPECT_EQ(child, waitpid(child, &status, 0));
        return WIFEXITED(status) && (0 == WEXITSTATUS(status));
    }
}

TEST(TextFile, WritesEveryStringFormAndFormattedText)
{
    TempDir dir;
    const std::string path = dir.Path("out.txt");
    {
        TextFile file(vireo_wstring::CreateFromUTF8(path), OPENMODE_WRITE_NEW, nullptr, true, false);
        // An explicit length limits the text: only "a" is written here, and only "g" below.
        file.WriteString("ab", 1);
        file.WriteString(std::string("c\0d", 3));
        file.WriteString("e");
        file.WriteString(vireo_wstring(L"f"));
        file.WriteLine();
        file.WriteLine("gh", 1);
        file.WriteLine(std::string("i"));
        file.WriteLine("j");
        file.WriteLine(vireo_wstring(L"k"));
        EXPECT_EQ(7, FormatInto(file, "%s=%d;", "key", 42));
        EXPECT_EQ(0, FormatInto(file, "%s", ""));
    }
    // The length of 22 is given because the text holds a zero byte, at which a plain literal would
    // end: 7 bytes for the first line, 8 for the next four, 7 for the formatted text.
    EXPECT_EQ(std::string("ac\0def\ng\ni\nj\nk\nkey=42;", 22), ReadFileText(path));
}

TEST(TextFile, ExtendIsRefusedAndChangesNothing)
{
    TempDir dir;
    const std::string path = dir.Path("short.txt");
    WriteFileText(path, "abc");
    TextFile file(vireo_wstring::CreateFromUTF8(path), OPENMODE_READWRITE, nullptr, true, false);
    EXPECT_EQ(-1, file.Extend(100));
    EXPECT_EQ(3u, file.GetSize());
    file.Close();
    EXPECT_EQ("abc", ReadFileText(path));
}

TEST(TextFile, FormattingFailureNamesTheFileEscaped)
{
    TempDir dir;
    // A quote and a backslash in the name come back escaped.
    const std::string path = dir.Path("q\"b\\s.txt");
    WriteFileText(path, "x");
    TextFile file(vireo_wstring::CreateFromUTF8(path), OPENMODE_READONLY, nullptr, true, false);
    std::string escaped = dir.Path("q\\\"b\\\\s.txt");
    // Printing to a stream opened only for reading fails with EBADF, which gives the test a
    // dependable formatting error.
    EXPECT_EQ("VFPrintFError(" + escaped + "|" + std::strerror(EBADF) + ")",
              RaisedBy([&] { FormatInto(file, "%d", 1); }));
    // The stream stays usable after the failure.
    std::string line;
    EXPECT_TRUE(file.ReadLine(line));
    EXPECT_EQ("x", line);
}

TEST(TextFile, LockMisuseIsRefused)
{
    TempDir dir;
    const std::string path = dir.Path("lock.txt");
    TextFile file(vireo_wstring::CreateFromUTF8(path), OPENMODE_WRITE_NEW, nullptr, true, false);
    EXPECT_EQ("IOErrorWContext(" + path + "|Vireo::Support::TextFile::DoUnlockFile|Not locked!)",
              RaisedBy([&] { file.UnlockFile(); }));
    file.LockFile();
    EXPECT_EQ("IOErrorWContext(" + path + "|Vireo::Support::TextFile::LockFile|Already locked!)",
              RaisedBy([&] { file.LockFile(); }));
    // Still held after the refusal; a plain unlock then a second ensure are fine.
    file.UnlockFile();
    // EnsureFileUnlocked accepts a file that is not locked, while UnlockFile raises an error for
    // it.
    file.EnsureFileUnlocked();
    EXPECT_EQ("IOErrorWContext(" + path + "|Vireo::Support::TextFile::DoUnlockFile|Not locked!)",
              RaisedBy([&] { file.UnlockFile(); }));
}

TEST(TextFile, LockHoldsOffAnotherProcessUntilUnlockedOrClosed)
{
    TempDir dir;
    const std::string path = dir.Path("shared.txt");
    TextFile file(vireo_wstring::CreateFromUTF8(path), OPENMODE_WRITE_NEW, nullptr, true, false);
    EXPECT_TRUE(OtherProcessCanLock(path));
    file.LockFile();
    EXPECT_FALSE(OtherProcessCanLock(path));

    // A forked writer waits for the lock, then appends: the text written
    // under the lock (flushed by the unlock) comes first.
    const pid_t writer = fork();
    if (0 == writer)
    {
        // Append mode places the child's text after whatever the file holds at the time of the
        // write, not at the offset where it was opened.
        const int fd = open(path.c_str(), O_WRONLY | O_APPEND);
        struct flock request;
        std::memset(&request, 0, sizeof(request));
        request.l_type = F_WRLCK;
        request.l_whence = SEEK_SET;
        // A forked child does not inherit record locks, so F_SETLKW really waits here until the
        // parent unlocks.
        const bool locked = (0 <= fd) && (0 == fcntl(fd, F_SETLKW, &request));
        _exit((locked && (6 == write(fd, "child\n", 6))) ? 0 : 1);
    }
    ASSERT_LT(0, writer);
    // Gives the child time to reach its wait. If the lock did not hold, "child" would then land in
    // the file before "parent".
    usleep(300 * 1000);
    file.WriteLine("parent");
    file.UnlockFile();
    int status = -1;
    ASSERT_EQ(writer, waitpid(writer, &status, 0));
    EXPECT_TRUE(WIFEXITED(status) && (0 == WEXITSTATUS(status)));
    EXPECT_EQ("parent\nchild\n", ReadFileText(path));

    // Closing a locked file releases the lock first.
    file.LockFile();
    EXPECT_FALSE(OtherProcessCanLock(path));
    file.Close();
    EXPECT_TRUE(OtherProcessCanLock(path));
}

TEST(TextFile, ReadOnlyFileTakesASharedLock)
{
    TempDir dir;
    const std::string path = dir.Path("read.txt");
    WriteFileText(path, "x\n");
    // A record lock for writing needs a descriptor open for writing, so a file opened read-only
    // can take only the shared kind.
    TextFile reader(vireo_wstring::CreateFromUTF8(path), OPENMODE_READONLY, nullptr, true, false);
    reader.LockFile();
    // A shared lock keeps writers out.
    EXPECT_FALSE(OtherProcessCanLock(path));
    reader.UnlockFile();
    EXPECT_TRUE(OtherProcessCanLock(path));
}
