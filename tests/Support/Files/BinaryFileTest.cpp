/*
 * Runs BinaryFile and the FileUtils helpers against real files in a temporary directory. The
 * fixture supplies that directory and a fake logger that records calls, so a test can compare both
 * the bytes on disk and the logged lines. Failures are checked in two forms: a return value with a
 * logged error, or an ErrorException whose text is compared through Describe. Open failures follow
 * a constructor argument, while later calls follow the file's error mode, which several tests
 * switch and then check again.
 */
#include <cstdint>
#include <cstring>
#include <functional>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "Support/BinaryFile.h"
#include "Support/FileUtils.h"
#include "Support/Exceptions/ExceptionTestFakes.h"
#include "Support/Files/FileTestHelpers.h"

using namespace Vireo::Support;
using namespace FileTestHelpers;
using ExceptionTestFakes::FakeLogger;

namespace
{
    // Sets the process umask for one scope.
    class Umask
    {
    public:
        // umask returns the previous mask, so one call both sets the new mask and saves the old
        // one. The mask belongs to the whole process, which is why the destructor must put it back
        // before other tests create files.
        explicit Umask(mode_t in_mask) : m_saved(umask(in_mask)) {}
        ~Umask() { umask(m_saved); }

    private:
        mode_t m_saved;
    };

    // Reads the mode through the descriptor, not the path, so it also works on a swap file whose
    // name is already gone. The 0777 mask drops the file type bits.
    mode_t Permissions(int in_fd)
    {
        struct stat64 status;
        EXPECT_EQ(0, fstat64(in_fd, &status));
        return status.st_mode & 0777;
    }

    vireo_int64 WriteText(BinaryFile& io_file, const std::string& in_text)
    {
        return io_file.Write(in_text.data(), static_cast<vireo_int64>(in_text.size()));
    }

    // The result is cut to the count that Read returned, so its length shows a short read. Asking
    // for 200 bytes of a 100-byte file gives 100, and a failed read (-1) gives an empty string.
    std::string ReadText(BinaryFile& io_file, vireo_int64 in_size)
    {
        std::string text(static_cast<size_t>(in_size), '\0');
        const vireo_int64 count = io_file.Read(&text[0], in_size);
        text.resize(count < 0 ? 0 : static_cast<size_t>(count));
        return text;
    }

    // The files are locals of the test bodies, so they are destroyed before the directory and the
    // logger they were given a pointer to.
    class BinaryFileTest : public ::testing::Test
    {
    protected:
        BinaryFileTest() : m_logger(LOG_TRACE) {}

        // Only the error lines, in order.
        std::vector<std::string> ErrorLines() const
        {
            std::vector<std::string> lines;
            for (const std::string& call : m_logger.m_calls)
            {
                // The prefix "LogError:" is 9 characters long, and the same 9 is the start of the
                // message in substr. Changing one means changing the other.
                if (0 == call.compare(0, 9, "LogError:"))
                {
                    lines.push_back(call.substr(9));
                }
            }
            return lines;
        }

        TempDir m_dir;
        FakeLogger m_logger;
    };
}

TEST_F(BinaryFileTest, ModesCreateTruncateAndAppendAsTheirFlagsSay)
{
    // With no mask, the permission bits requested at creation reach the file unchanged. A common
    // mask of 022 would turn 0666 into 0644 and fail the check below.
    Umask mask(0);
    const struct
    {
        FileOpenMode m_mode;
        bool m_existing;
        // False for the modes that need an existing file: without one, the read-only and plain
        // read-write modes leave the object closed.
        bool m_opens;
        // "old" and "new" have the same length, so an existing file in plain read-write mode ends
        // as "new" by overwriting from position 0, with no truncation.
        const char* m_after; // content after writing "new"
    } cases[] = {
        { OPENMODE_WRITE_NEW, true, true, "new" },
        { OPENMODE_WRITE_NEW, false, true, "new" },
        { OPENMODE_APPEND, true, true, "oldnew" },
        { OPENMODE_APPEND, false, true, "new" },
        { OPENMODE_READWRITE, true, true, "new" },
        { OPENMODE_READWRITE, false, false, "" },
        { OPENMODE_READWRITE_NEW, true, true, "new" },
        { OPENMODE_READAPPEND, true, true, "oldnew" },
        { OPENMODE_READONLY, true, true, "old" },
        { OPENMODE_READONLY, false, false, "" },
    };
    int i = 0;
    for (const auto& c : cases)
    {
        for (bool ownerOnly : { false, true })
        {
            // The counter gives each run its own path, so a file made by one mode cannot count as
            // existing for the next.
            const std::string path = m_dir.Path("f" + std::to_string(++i));
            SCOPED_TRACE(std::string(ToString(c.m_mode)) + (c.m_existing ? " existing" : " new") +
                         (ownerOnly ? " owner-only" : ""));
            if (c.m_existing)
            {
                WriteFileText(path, "old");
                chmod(path.c_str(), 0640);
            }
            // The fourth argument selects throwing when the open fails, and the fifth selects
            // owner-only permissions. Here a failed open must just leave the object closed.
            BinaryFile file(vireo_wstring(path), c.m_mode, &m_logger, false, ownerOnly);
            ASSERT_EQ(c.m_opens, file.IsOpen());
            if (!c.m_opens)
            {
                continue;
            }
            // Close-on-exec keeps the descriptor from being inherited by a program that this
            // process starts.
            EXPECT_EQ(FD_CLOEXEC, fcntl(file.GetFD(), F_GETFD) & FD_CLOEXEC);
            // Permissions are given only when a file is created. Opening an existing file keeps
            // the mode it had, so those rows are left out.
            if (!c.m_existing)
            {
                EXPECT_EQ(ownerOnly ? 0600u : 0666u, Permissions(file.GetFD()));
            }
            if (OPENMODE_READONLY != c.m_mode)
            {
                EXPECT_EQ(3, WriteText(file, "new"));
            }
            // The stream buffers writes, so it is closed before the content is read back through
            // the path.
            file.Close();
            EXPECT_EQ(c.m_after, ReadFileText(path));
        }
    }
}

TEST_F(BinaryFileTest, ASwapFileIsNewOwnerOnlyAndNamelessAtOnce)
{
    Umask mask(0);
    const std::string path = m_dir.Path("swap");
    {
        BinaryFile file(vireo_wstring(path), OPENMODE_SWAP, &m_logger, true, false);
        ASSERT_TRUE(file.IsOpen());
        // The name is removed while the descriptor stays open. The bytes remain usable through it,
        // as the write and read below show, until it is closed.
        EXPECT_FALSE(Exists(path));
        // The owner-only argument was false, yet the mode is 0600: swap mode restricts the file by
        // itself.
        EXPECT_EQ(0600u, Permissions(file.GetFD()));
        EXPECT_EQ(5, WriteText(file, "bytes"));
        EXPECT_EQ(0, file.Seek(0, IFile::DIRECTION_FROM_START));
        EXPECT_EQ("bytes", ReadText(file, 5));
        EXPECT_FALSE(file.ReOpen(OPENMODE_READWRITE));
        file.Delete();
        // One error line is expected in total, the one from Delete. The refused ReOpen above
        // therefore adds none.
        EXPECT_EQ((std::vector<std::string>{ "m_shouldDeleteOnClose on \"" + path + "\"" }),
                  ErrorLines());
    }

    // Nothing planted at the name is truncated or followed.
    WriteFileText(m_dir.Path("planted"), "keep");
    // The link dangles on purpose. An open that followed it would create "target", whose absence
    // is checked at the end.
    ASSERT_EQ(0, symlink(m_dir.Path("target").c_str(), m_dir.Path("link").c_str()));
    for (const char* name : { "planted", "link" })
    {
        SCOPED_TRACE(name);
        try
        {
            BinaryFile file(vireo_wstring(m_dir.Path(name)), OPENMODE_SWAP, &m_logger, true, false);
            FAIL() << "opened";
        }
        catch (const ErrorException& e)
        {
            // Position 0 means the text starts with this prefix. The reason after the bar is left
            // unchecked here and is matched in the log line below.
            EXPECT_EQ(0u, Describe(e).find("CannotOpenFile(" + m_dir.Path(name) + "|"));
        }
        // The same open without throwing must leave the object closed and put the system's reason
        // in the last error line.
        BinaryFile quiet(vireo_wstring(m_dir.Path(name)), OPENMODE_SWAP, &m_logger, false, false);
        EXPECT_FALSE(quiet.IsOpen());
        EXPECT_EQ("Failed to open file \"" + m_dir.Path(name) + "\": File exists",
                  ErrorLines().back());
    }
    EXPECT_EQ("keep", ReadFileText(m_dir.Path("planted")));
    EXPECT_TRUE(Exists(m_dir.Path("link")));
    EXPECT_FALSE(Exists(m_dir.Path("target")));
}

TEST_F(BinaryFileTest, OpenFailuresAreLoggedOrThrownAsAsked)
{
    // A relative name also logs the working directory.
    BinaryFile missing(vireo_wstring("no-such-dir-xyz/missing"), OPENMODE_READONLY, &m_logger,
                       false, false);
    EXPECT_FALSE(missing.IsOpen());
    const std::vector<std::string> lines = ErrorLines();
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ("Failed to open file \"no-such-dir-xyz/missing\": No such file or directory", lines[0]);
    EXPECT_EQ(0u, lines[1].find("Current working directory: /"));

    // A directory can be opened for reading on Linux, so that row expects an error of its own,
    // while opening it for writing is refused by the system with "Is a directory". In the last row
    // both "a" and "a/b" are missing, so creating the parent fails with 2, the number of ENOENT.
    const struct
    {
        const char* m_name;
        FileOpenMode m_mode;
        const char* m_expected;
    } cases[] = {
        { "", OPENMODE_READONLY, "InvalidFileName()" },
        { "dir", OPENMODE_READONLY, "CannotOpenFileIsDir(@dir)" },
        { "dir", OPENMODE_WRITE_NEW, "CannotOpenFile(@dir|Is a directory)" },
        { "a/b/c", OPENMODE_WRITE_NEW, "CannotOpenFile(@a/b/|2)" },
    };
    ASSERT_EQ(0, mkdir(m_dir.Path("dir").c_str(), 0700));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        // The empty name is passed on as it is, so that row tests an empty file name and not a
        // path inside the temporary directory.
        const std::string path = ('\0' == c.m_name[0]) ? "" : m_dir.Path(c.m_name);
        std::string expected = c.m_expected;
        // The directory is known only at run time, so "@" stands for it in the table. With /tmp/t,
        // "CannotOpenFileIsDir(@dir)" becomes "CannotOpenFileIsDir(/tmp/t/dir)". Rows without "@"
        // are compared as written.
        const size_t at = expected.find('@');
        if (std::string::npos != at)
        {
            expected.replace(at, 1, m_dir.m_path + "/");
        }
        try
        {
            BinaryFile file(vireo_wstring(path), c.m_mode, &m_logger, true, false);
            FAIL() << "opened";
        }
        catch (const ErrorException& e)
        {
            EXPECT_EQ(expected, Describe(e));
        }
    }
    BinaryFile quietDir(vireo_wstring(m_dir.Path("dir")), OPENMODE_READONLY, &m_logger, false,
                        false);
    EXPECT_FALSE(quietDir.IsOpen());

    // One missing level is created.
    BinaryFile created(vireo_wstring(m_dir.Path("new/x.log")), OPENMODE_WRITE_NEW, &m_logger,
                       true, false);
    EXPECT_TRUE(created.IsOpen());
}

TEST_F(BinaryFileTest, FailuresReturnAndLogOrThrowAsTheErrorModeSays)
{
    const std::string path = m_dir.Path("data");
    WriteFileText(path, "0123456789");
    BinaryFile open(vireo_wstring(path), OPENMODE_READWRITE, &m_logger, true, false);
    // Two objects on one path let the rows pick an open or a closed file. The true passed to the
    // constructors covers the opening only: the first pass below still expects return values, not
    // exceptions.
    BinaryFile closed(vireo_wstring(path), OPENMODE_READWRITE, &m_logger, true, false);
    closed.Close();
    char buffer[16];
    // Log lines quote the path, while exception parameters carry it bare, so both forms are kept
    // ready.
    const std::string q = "\"" + path + "\"";
    const std::string p = path;
    const struct
    {
        const char* m_name;
        // The rows are called twice, once per error mode, and capture the two files by reference.
        // A row must therefore fail without changing the 10-byte file, or its second call would
        // see another state.
        std::function<vireo_int64()> m_call;
        // The calls that return a position, size or count fail with -1. ReOpen returns a bool,
        // which its row maps to 0 for failure.
        vireo_int64 m_failureValue;
        // The expected error line without its "LogError:" prefix. For the backward seek it tells
        // why the smallest value is refused: its negation, 9223372036854775808, is one more than a
        // vireo_int64 can hold.
        std::string m_line;
        std::string m_thrown;
    } cases[] = {
        { "GetPosition closed", [&] { return closed.GetPosition(); }, -1,
          "File " + q + " is not open!", "BinaryFileNotOpen(Vireo::Support|BinaryFile|GetPosition|" + p + ")" },
        { "Seek closed", [&] { return closed.Seek(0, IFile::DIRECTION_FROM_START); }, -1,
          "File " + q + " is not open!", "BinaryFileNotOpen(Vireo::Support|BinaryFile|Seek|" + p + ")" },
        { "Extend closed", [&] { return closed.Extend(100); }, -1,
          "File " + q + " is not open!", "BinaryFileNotOpen(Vireo::Support|BinaryFile|Extend|" + p + ")" },
        { "ReOpen closed", [&] { return closed.ReOpen(OPENMODE_READONLY) ? 1 : 0; }, 0,
          "File " + q + " is not open!", "BinaryFileNotOpen(Vireo::Support|BinaryFile|ReOpen|" + p + ")" },
        { "Read closed", [&] { return closed.Read(buffer, 4); }, -1,
          "File " + q + " is not open!", "BinaryFileNotOpen(Vireo::Support|BinaryFile|Read|" + p + ")" },
        { "Read null", [&] { return open.Read(nullptr, 4); }, -1,
          "!in_buffer on " + q, "BinaryFileRWNullBuffer(Vireo::Support|BinaryFile|Read|" + p + ")" },
        { "Seek back by the smallest", [&] { return open.Seek(INT64_MIN, IFile::DIRECTION_BACKWARD); }, -1,
          "BinaryFile::Seek( -9223372036854775808, DIRECTION_BACKWARD) (called on file " + q +
              ") is not supported, as the negation of -9223372036854775808 is not a valid vireo_int64",
          "BinaryFileSeekCannotNegateINT64MIN(Vireo::Support::BinaryFile|-9223372036854775808)" },
        { "Seek before the start", [&] { return open.Seek(-5, IFile::DIRECTION_FROM_START); }, -1,
          "fseeko(-5, SEEK_SET) on " + q + " failed: Invalid argument",
          "BinaryFileSeekError(Seek|" + p + "|-5|SEEK_SET|Invalid argument)" },
        { "Extend smaller", [&] { return open.Extend(4); }, -1,
          "in_size(4) < size(10) for file " + q,
          "BinaryFileExtendTooSmall(Vireo::Support::BinaryFile|4|" + p + "|10)" },
        { "Extend negative", [&] { return open.Extend(-1); }, -1,
          "in_size = -1 < 0 on " + q,
          "BinaryFileNegSize(Vireo::Support|BinaryFile|Extend|" + p + "|-1)" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        // The recorded calls must be emptied before each pass, because the comparison expects
        // exactly one error line from this call.
        m_logger.m_calls.clear();
        EXPECT_EQ(c.m_failureValue, c.m_call());
        EXPECT_EQ(std::vector<std::string>{ c.m_line }, ErrorLines());

        open.SetErrorMode(IFile::ERRORMODE_EXCEPTIONS);
        closed.SetErrorMode(IFile::ERRORMODE_EXCEPTIONS);
        m_logger.m_calls.clear();
        try
        {
            c.m_call();
            ADD_FAILURE() << "no exception";
        }
        catch (const ErrorException& e)
        {
            EXPECT_EQ(c.m_thrown, Describe(e));
        }
        // With exceptions on, the failure is reported by the throw alone and no error line is
        // added.
        EXPECT_TRUE(ErrorLines().empty());
        // Both files go back to return values, since the next row starts with its non-throwing
        // pass.
        open.SetErrorMode(IFile::ERRORMODE_NO_EXCEPTIONS);
        closed.SetErrorMode(IFile::ERRORMODE_NO_EXCEPTIONS);
    }

    // The checks shared with other files: sizes above 32 bits on both widths.
    const struct
    {
        vireo_int64 m_size;
        // A size of 0 logs a line but still returns true, so the caller goes ahead. A negative
        // size and one above the limit return false.
        bool m_goesAhead;
        std::string m_line;
        // Empty when nothing is thrown, which skips the throwing pass. In the last row 4294967296
        // is one above the limit of 4294967295 that the message reports.
        std::string m_thrown;
    } sizes[] = {
        { 0, true, "in_size(0) <= 0 on " + q, "" },
        { -2, false, "in_size(-2) <= 0 on " + q,
          "BinaryFileNegSize(N|C|Write|" + p + "|-2)" },
        { 4294967296LL, false, "in_size(4294967296) > VIREO_SIZE_MAX on " + q,
          "BinaryFileRWSizeTooLarge(N|C|Write|" + p + "|4294967296|4294967295)" },
    };
    for (const auto& s : sizes)
    {
        SCOPED_TRACE(s.m_size);
        m_logger.m_calls.clear();
        EXPECT_EQ(s.m_goesAhead,
                  BinaryFile::DoRWParamChecks(open, &m_logger, buffer, s.m_size, false, true, "N", "C"));
        EXPECT_EQ(std::vector<std::string>{ s.m_line }, ErrorLines());
        if (!s.m_thrown.empty())
        {
            // Turns exceptions on for this block only. Its end must restore the earlier mode,
            // because the next row expects a logged line again.
            IFile::ExceptionEnabler throwing(open);
            try
            {
                BinaryFile::DoRWParamChecks(open, &m_logger, buffer, s.m_size, false, true, "N", "C");
                ADD_FAILURE() << "no exception";
            }
            catch (const ErrorException& e)
            {
                EXPECT_EQ(s.m_thrown, Describe(e));
            }
        }
    }
    EXPECT_EQ(0, open.Read(buffer, 0));
    // 2 is not a valid error mode. The setter throws and leaves the mode as it was, which the next
    // line confirms.
    EXPECT_THROW(open.SetErrorMode(static_cast<IFile::ErrorMode>(2)), ErrorException);
    EXPECT_EQ(IFile::ERRORMODE_NO_EXCEPTIONS, open.GetErrorMode());
}

TEST_F(BinaryFileTest, ReadFullyPastTheEndNamesWhatWasMissing)
{
    const std::string path = m_dir.Path("hundred");
    WriteFileText(path, std::string(100, 'h'));
    BinaryFile file(vireo_wstring(path), OPENMODE_READONLY, &m_logger, true, false);
    char buffer[10];
    // Reading zero bytes is complete at once and does not throw.
    file.ReadFully(buffer, 0);
    ASSERT_EQ(95, file.Seek(95, IFile::DIRECTION_FROM_START));
    try
    {
        file.ReadFully(buffer, 10);
        FAIL() << "no exception";
    }
    catch (const ErrorException& e)
    {
        // Ten bytes are wanted from position 95 of a 100-byte file, so the read stops 5 short. The
        // exception gives the requested size, the path, the starting position and that 5.
        EXPECT_EQ("ReadFullyEOF(10|" + path + "|95|5)", Describe(e));
    }
    // ReadFully throws even though the file's mode asks for no exceptions, and it must leave that
    // mode as it found it.
    EXPECT_EQ(IFile::ERRORMODE_NO_EXCEPTIONS, file.GetErrorMode());

    file.SetErrorMode(IFile::ERRORMODE_EXCEPTIONS);
    // The failed read moved the position, so the seek is repeated to get the same shortfall
    // through the Span overload.
    file.Seek(95, IFile::DIRECTION_FROM_START);
    unsigned char bytes[10];
    EXPECT_THROW(file.ReadFully(Span<unsigned char>(bytes, 10)), ErrorException);
    EXPECT_EQ(IFile::ERRORMODE_EXCEPTIONS, file.GetErrorMode());
    {
        // The mode was already set to exceptions before the outer guard. Leaving the nested guards
        // must restore that mode and not simply switch exceptions off.
        IFile::ExceptionEnabler outer(file);
        IFile::ExceptionEnabler inner(file);
    }
    EXPECT_EQ(IFile::ERRORMODE_EXCEPTIONS, file.GetErrorMode());
    file.SetErrorMode(IFile::ERRORMODE_NO_EXCEPTIONS);
    // A negative size throws from Read even with exceptions off, unlike a null buffer, which is
    // logged and answered with -1.
    EXPECT_THROW(file.Read(buffer, -1), ErrorException);
}

TEST_F(BinaryFileTest, ExtendClearTruncateAndSeekMoveAsDocumented)
{
    const std::string path = m_dir.Path("sizes");
    BinaryFile file(vireo_wstring(path), OPENMODE_READWRITE_NEW, &m_logger, true, false);
    EXPECT_EQ(10, WriteText(file, "0123456789"));
    EXPECT_EQ(100, file.Extend(100));
    // Extend pads the file with zero bytes and leaves the position at the start, so the read below
    // gets the 10 digits followed by 90 zeros.
    EXPECT_EQ(0, file.GetPosition());
    EXPECT_EQ(100u, file.GetSize());
    const std::string all = ReadText(file, 200);
    EXPECT_EQ("0123456789" + std::string(90, '\0'), all);
    // The end of the file is no error, and later data is seen.
    EXPECT_EQ(0, file.Read(&std::string(4, ' ')[0], 4));
    {
        // The inner scope closes the appender, so its buffered "tail" is in the file before the
        // next read. The logger may be null.
        BinaryFile appender(vireo_wstring(path), OPENMODE_APPEND, nullptr, true, false);
        WriteText(appender, "tail");
    }
    EXPECT_EQ("tail", ReadText(file, 10));
    // The file is now 100 + 4 bytes long. Extending to the current size is accepted, as only a
    // smaller size is refused, and it still rewinds.
    EXPECT_EQ(104, file.Extend(104));
    EXPECT_EQ(0, file.GetPosition());

    EXPECT_EQ(20, file.Seek(20, IFile::DIRECTION_FROM_START));
    // Seek returns the new absolute position, and a backward seek takes a positive distance: 20 -
    // 5 = 15, then 15 + 2 = 17. From the end, -4 gives 104 - 4 = 100.
    EXPECT_EQ(15, file.Seek(5, IFile::DIRECTION_BACKWARD));
    EXPECT_EQ(17, file.Seek(2, IFile::DIRECTION_FORWARD));
    EXPECT_EQ(100, file.Seek(-4, IFile::DIRECTION_FROM_END));
    EXPECT_EQ(10, file.Seek(10, IFile::DIRECTION_FROM_START));
    file.TruncateAtCurrent();
    EXPECT_EQ(10u, file.GetSize());
    EXPECT_EQ(10, file.GetPosition());

    file.Clear();
    EXPECT_EQ(0u, file.GetSize());
    EXPECT_EQ(0, file.GetPosition());
    EXPECT_EQ(IFile::ERRORMODE_NO_EXCEPTIONS, file.GetErrorMode());
    EXPECT_TRUE(file.PositionAtEndOfFile());
}

TEST_F(BinaryFileTest, GetSizeReportsFilesOfFourGibibytesAndMoreInFull)
{
    BinaryFile file(vireo_wstring(m_dir.Path("sparse")), OPENMODE_READWRITE_NEW, &m_logger, true,
                    false);
    // This is 5368709127. Kept in 32 bits it would shrink to 1073741831, so a size cut anywhere on
    // the way fails the checks below.
    const vireo_int64 size = (5LL << 30) + 7;
    ASSERT_EQ(size, file.Extend(size));
    EXPECT_EQ(static_cast<vireo_uint64>(size), file.GetSize());
    EXPECT_EQ(size, file.Seek(0, IFile::DIRECTION_FROM_END));
}

TEST_F(BinaryFileTest, AnAdoptedReadOnlyStreamWarnsOnceAndStaysItsOwners)
{
    const std::string path = m_dir.Path("ro");
    WriteFileText(path, "abc");
    FILE* stream = fopen(path.c_str(), "rb");
    ASSERT_NE(nullptr, stream);
    {
        BinaryFile file(vireo_wstring(path), stream, &m_logger);
        // Drops whatever the constructor logged, so what follows comes from the write.
        m_logger.m_calls.clear();
        EXPECT_EQ(0, WriteText(file, "x"));
        // Just the last two calls are compared, so trace lines before them do not matter. The
        // warning must come before the error.
        EXPECT_EQ((std::vector<std::string>{
                      "LogWarning:Assume error was simply due to stream being read-only.",
                      "LogError:fwrite(1) returned 0 on \"" + path + "\": Bad file descriptor" }),
                  std::vector<std::string>(m_logger.m_calls.end() - 2, m_logger.m_calls.end()));
        m_logger.m_calls.clear();
        file.Flush();
        // A write after a flush fails in the same way and still logs one error line.
        EXPECT_EQ(0, WriteText(file, "x"));
        EXPECT_EQ(1u, ErrorLines().size());
        file.Close();
        EXPECT_FALSE(file.IsOpen());
    }
    // The owner's stream is still open.
    char byte = 0;
    // Close ended the object's use of the stream but did not close the stream itself. The failed
    // writes stored nothing, so the first byte is still there to read, and fclose is left to the
    // test.
    EXPECT_EQ(1u, fread(&byte, 1, 1, stream));
    EXPECT_EQ('a', byte);
    fclose(stream);
    EXPECT_THROW(BinaryFile(vireo_wstring(path), static_cast<FILE*>(nullptr), &m_logger),
                 ErrorException);
}

TEST_F(BinaryFileTest, OpenHandsTheStreamToTheCaller)
{
    const std::string path = m_dir.Path("handed");
    // No BinaryFile object is involved: the caller gets a plain FILE pointer and has to close it.
    // With throwing switched off, a failed open returns null, as the last check shows.
    FILE* stream = BinaryFile::Open(vireo_wstring(path), OPENMODE_WRITE_NEW, nullptr, true, false);
    ASSERT_NE(nullptr, stream);
    EXPECT_EQ(2u, fwrite("ok", 1, 2, stream));
    fclose(stream);
    EXPECT_EQ("ok", ReadFileText(path));
    EXPECT_EQ(nullptr, BinaryFile::Open(vireo_wstring(m_dir.Path("none")), OPENMODE_READONLY,
                                        nullptr, false, false));
}

TEST(FileUtils, ModeStringsAndBigEndianBytes)
{
    const struct
    {
        FileOpenMode m_mode;
        const char* m_string;
        const char* m_name;
    } modes[] = {
        { OPENMODE_READONLY, "rb", "OPENMODE_READONLY" },
        { OPENMODE_WRITE_NEW, "wb", "OPENMODE_WRITE_NEW" },
        { OPENMODE_APPEND, "ab", "OPENMODE_APPEND" },
        { OPENMODE_READWRITE, "r+b", "OPENMODE_READWRITE" },
        { OPENMODE_READWRITE_NEW, "w+b", "OPENMODE_READWRITE_NEW" },
        { OPENMODE_READAPPEND, "a+b", "OPENMODE_READAPPEND" },
        { OPENMODE_SWAP, "w+b", "OPENMODE_SWAP" },
    };
    for (const auto& m : modes)
    {
        SCOPED_TRACE(m.m_name);
        // The longest mode strings have three characters, so four bytes just hold one with its
        // terminator.
        char text[4];
        FileUtils::GetModeString(m.m_mode, text);
        EXPECT_STREQ(m.m_string, text);
        EXPECT_STREQ(m.m_name, ToString(m.m_mode));
    }
    // Neither value is an open mode. The two functions refuse them with different exception types,
    // so they are checked separately.
    for (int bad : { 0, 8 })
    {
        char text[4];
        try
        {
            FileUtils::GetModeString(static_cast<FileOpenMode>(bad), text);
            ADD_FAILURE() << "no exception";
        }
        catch (const ErrorException& e)
        {
            EXPECT_EQ("UnrecognizedOpenMode()", Describe(e));
        }
        EXPECT_THROW(ToString(static_cast<FileOpenMode>(bad)), std::runtime_error);
    }

    unsigned char bytes[8] = { 0 };
    // The buffer may be larger than the integer. The value fills the first four bytes, most
    // significant first, and only those are compared.
    GetUIntByteBuffer<unsigned int>(0x01020304u, bytes, 8);
    EXPECT_EQ(0, memcmp("\x01\x02\x03\x04", bytes, 4));
    const unsigned char big[8] = { 0, 0, 0, 0, 0, 0, 1, 0 };
    unsigned long long value = 0;
    // The 1 sits in the second byte from the end, so it counts 256.
    LoadUIntByteBuffer<unsigned long long>(value, big, 8);
    EXPECT_EQ(256u, value);
    unsigned short small = 0;
    GetUIntByteBuffer<unsigned short>(0xBEEF, bytes, 2);
    LoadUIntByteBuffer<unsigned short>(small, bytes, 2);
    EXPECT_EQ(0xBEEF, small);
    // Byte order follows numeric order.
    unsigned char lower[4];
    unsigned char higher[4];
    // Stored big-endian, 00 00 00 FF compares below 00 00 01 00. In little-endian order FF would
    // come first and memcmp would reverse the two.
    GetUIntByteBuffer<unsigned int>(0x000000FFu, lower, 4);
    GetUIntByteBuffer<unsigned int>(0x00000100u, higher, 4);
    EXPECT_LT(memcmp(lower, higher, 4), 0);
}
