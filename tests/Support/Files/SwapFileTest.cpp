/*
 * Checks swap files on a real directory: how they are created and named, and how their bytes are
 * counted against one disk budget. The usage and the limit are static in SwapFile and so shared by
 * the whole process, which is why the budget tests measure from a baseline and lift the limit when
 * they finish. Most of them make a file of known size and position, perform one operation, then
 * compare the file's own accounted size with the budget. Errors are checked both as return values
 * and as thrown exceptions.
 */
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/SwapFile.h"
#include "Support/Exceptions/ExceptionTestFakes.h"
#include "Support/Files/FileTestHelpers.h"

using namespace Vireo::Support;
using namespace FileTestHelpers;

namespace
{
    // The running number of a swap file's name "<dir>/swp<pid>-<n>.tmp".
    unsigned long NameIndex(const SwapFile& in_file)
    {
        const std::string name = in_file.GetName().GetAsUTF8();
        // The last dash is the right one, since the directory may hold dashes too. For
        // "/tmp/a-b/swp12-7.tmp" the rest is "7.tmp", and stoul stops at the dot and gives 7.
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
        // The 64-bit form: on i386 the plain one fails on large inode numbers.
        while (nullptr != readdir64(directory))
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
    // The open file has a name to report but no directory entry, so the directory counts as empty.
    EXPECT_EQ(0u, EntryCount(dir.m_path));
    struct stat status;
    ASSERT_EQ(0, fstat(file.GetFD(), &status));
    // The mask drops the file type bits that st_mode also carries.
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
    // The temporary swap file is gone after this statement; only its number is kept, to predict
    // the names tried next. If it was 7, the link takes 8 and the plain file 9, so the new swap
    // file must come out above 9.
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
    // Without the flush, bytes still in the buffer could hide a write that went to the wrong file.
    file.Flush();
    EXPECT_EQ("keep", ReadFileText(target));
    // Reading through the link's name shows that the link itself is still in place and still leads
    // to the target.
    EXPECT_EQ("keep", ReadFileText(NameWithIndex(dir.m_path, last + 1)));
    EXPECT_EQ("mine", ReadFileText(NameWithIndex(dir.m_path, last + 2)));
}

namespace
{
    // Counts against the budget as it stood when the test began (other
    // tests' swap files are gone by then); the limit is lifted at the end.
    class SwapBudgetTest : public ::testing::Test
    {
    protected:
        // Limits are compared with the process-wide total, not with Used(), so the tests derive
        // each limit from GetUsedSwapDiskSize().
        SwapBudgetTest() : m_baseline(SwapFile::GetUsedSwapDiskSize())
        {
        }

        ~SwapBudgetTest() override
        {
            // The limit is static and would otherwise outlast the fixture and refuse growth in
            // later tests, even when this test stopped at a failed assertion.
            SwapFile::SetSwapFileLimit(0);
        }

        vireo_uint64 Used() const
        {
            return SwapFile::GetUsedSwapDiskSize() - m_baseline;
        }

        // A swap file holding in_size bytes of 'a', positioned at in_position.
        std::unique_ptr<SwapFile> MakeFile(size_t in_size, vireo_int64 in_position)
        {
            // The file gets a pointer to the fixture's logger. Tests hold the file in a local
            // variable, so it is destroyed before the logger and the directory.
            std::unique_ptr<SwapFile> file(new SwapFile(vireo_wstring(m_dir.m_path), &m_logger));
            if (0 != in_size)
            {
                const std::vector<char> bytes(in_size, 'a');
                EXPECT_EQ(static_cast<vireo_int64>(in_size), file->Write(bytes.data(), in_size));
            }
            EXPECT_EQ(in_position, file->Seek(in_position, IFile::DIRECTION_FROM_START));
            return file;
        }

        TempDir m_dir;
        ExceptionTestFakes::FakeLogger m_logger{ LOG_WARNING };
        const vireo_uint64 m_baseline;
    };

    // The bytes on disk, buffered ones included.
    vireo_uint64 DiskSize(SwapFile& io_file)
    {
        io_file.Flush();
        return io_file.GetSize();
    }
}

TEST_F(SwapBudgetTest, WritesChargeOnlyTheGrowth)
{
    const struct
    {
        const char* m_name;
        size_t m_size;
        vireo_int64 m_position;
        size_t m_write;
        // The part of the write that lies past the old end, or 0. Writing 100 bytes at position 10
        // of a 40-byte file ends at 110, so 70 are charged.
        vireo_uint64 m_charged;
    } cases[] = {
        { "first write", 0, 0, 50, 50 },
        { "append at the end", 40, 40, 100, 100 },
        { "write from the middle", 40, 10, 100, 70 },
        { "overwrite inside", 40, 10, 20, 0 },
        { "overwrite up to the end", 40, 10, 30, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        std::unique_ptr<SwapFile> file = MakeFile(c.m_size, c.m_position);
        const std::vector<char> bytes(c.m_write, 'b');
        EXPECT_EQ(static_cast<vireo_int64>(c.m_write), file->Write(bytes.data(), c.m_write));
        // The file's accounted size, the shared budget and the size on disk must all agree after
        // the write.
        EXPECT_EQ(c.m_size + c.m_charged, file->GetFileSize());
        EXPECT_EQ(c.m_size + c.m_charged, Used());
        EXPECT_EQ(c.m_size + c.m_charged, DiskSize(*file));
        EXPECT_EQ(c.m_position + static_cast<vireo_int64>(c.m_write), file->GetPosition());
        // Destroying the file inside the loop brings the usage back to the baseline, so each row
        // starts from zero.
        file.reset();
        EXPECT_EQ(0u, Used());
    }
}

TEST_F(SwapBudgetTest, GrowthPastTheLimitIsRefusedAndWritesNothing)
{
    std::unique_ptr<SwapFile> file = MakeFile(40, 40);
    // Leaves room for exactly 10 more bytes. The 20-byte write below is refused whole, not cut
    // down to the 10 that would fit.
    SwapFile::SetSwapFileLimit(SwapFile::GetUsedSwapDiskSize() + 10);
    const std::vector<char> bytes(20, 'b');

    EXPECT_EQ(-1, file->Write(bytes.data(), 20));
    EXPECT_EQ(-1, file->Extend(60));
    {
        // The same two refusals, reported as a keyed exception instead of -1 while the enabler is
        // in scope.
        IFile::ExceptionEnabler throwing(*file);
        EXPECT_EQ("SwapLimitErr()", ThrownBy([&] { file->Write(bytes.data(), 20); }));
        EXPECT_EQ("SwapLimitErr()", ThrownBy([&] { file->Extend(60); }));
    }
    // Four refused calls later, neither the charge, the disk nor the position has moved.
    EXPECT_EQ(40u, Used());
    EXPECT_EQ(40u, DiskSize(*file));
    EXPECT_EQ(40, file->GetPosition());

    // Inside the file, and up to the limit exactly, still goes.
    EXPECT_EQ(0, file->Seek(0, IFile::DIRECTION_FROM_START));
    EXPECT_EQ(20, file->Write(bytes.data(), 20));
    EXPECT_EQ(40, file->Seek(40, IFile::DIRECTION_FROM_START));
    // Takes the file from 40 to 50 bytes and the total exactly to the limit, which counts as
    // within it.
    EXPECT_EQ(10, file->Write(bytes.data(), 10));
    EXPECT_EQ(50u, Used());

    // No limit: growth is unbounded.
    SwapFile::SetSwapFileLimit(0);
    const std::vector<char> large(1 << 20, 'c');
    EXPECT_EQ(static_cast<vireo_int64>(large.size()), file->Write(large.data(), large.size()));
    EXPECT_EQ(50u + large.size(), Used());
}

TEST_F(SwapBudgetTest, ReadPastTheEndReservesOnlyForItsDuration)
{
    std::unique_ptr<SwapFile> file = MakeFile(40, 20);
    char buffer[100];
    // From position 20 only 20 of the 100 bytes exist. The 80 in excess are no longer charged once
    // the read returns, so the usage is back at 40.
    EXPECT_EQ(20, file->Read(buffer, 100));
    EXPECT_EQ(40, file->GetPosition());
    EXPECT_EQ(40u, file->GetFileSize());
    EXPECT_EQ(40u, Used());
    ASSERT_EQ(1u, m_logger.m_calls.size());
    EXPECT_EQ("LogWarning:Attempting to read 100 bytes from \"" + file->GetName().GetAsUTF8() +
                  "\", even though there should only be 20 bytes to read (CurrentPos=20 "
                  "FileSize=40).",
              m_logger.m_calls[0]);

    // A budget that could not cover the excess refuses the read.
    SwapFile::SetSwapFileLimit(SwapFile::GetUsedSwapDiskSize());
    // With the limit equal to the usage there is no room to reserve anything. Reading 40 bytes
    // from the start needs no reservation and succeeds; 41 would need one byte and fails.
    EXPECT_EQ(0, file->Seek(0, IFile::DIRECTION_FROM_START));
    EXPECT_EQ(40, file->Read(buffer, 40));
    EXPECT_EQ(0, file->Seek(0, IFile::DIRECTION_FROM_START));
    EXPECT_EQ(-1, file->Read(buffer, 41));
    file->SetErrorMode(IFile::ERRORMODE_EXCEPTIONS);
    EXPECT_EQ("SwapLimitErr()", ThrownBy([&] { file->Read(buffer, 41); }));
    EXPECT_EQ(40u, Used());
}

TEST_F(SwapBudgetTest, ShortWriteGivesTheUnusedReservationBack)
{
    std::unique_ptr<SwapFile> file = MakeFile(40, 40);
    // Puts the first 40 bytes on disk before the size limit applies, so that the limit of 70
    // leaves room for 30 more.
    file->Flush();
    struct rlimit saved;
    ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &saved));
    struct rlimit small = saved;
    small.rlim_cur = 70;
    // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit fail with an
    // error that the file can handle.
    void (*const savedHandler)(int) = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &small));
    const std::vector<char> bytes(10000, 'b');
    const vireo_int64 written = file->Write(bytes.data(), bytes.size());
    // Both process-wide settings are restored before the checks, because a failed ASSERT leaves
    // the test at once.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, savedHandler);

    ASSERT_LE(0, written);
    // The exact count is left open; it only has to fall short of 10000. Size and charge must
    // follow whatever was reported: 30 written would make both 70.
    EXPECT_GT(static_cast<vireo_int64>(bytes.size()), written);
    EXPECT_EQ(40u + static_cast<vireo_uint64>(written), file->GetFileSize());
    EXPECT_EQ(40u + static_cast<vireo_uint64>(written), Used());
    file.reset();
    EXPECT_EQ(0u, Used());
}

TEST_F(SwapBudgetTest, SetSwapFileLimitAgainstTheUsage)
{
    std::unique_ptr<SwapFile> file = MakeFile(40, 0);
    const vireo_uint64 used = SwapFile::GetUsedSwapDiskSize();
    SwapFile::SetSwapFileLimit(used + 1);
    const std::string refused = ThrownBy([&] { SwapFile::SetSwapFileLimit(used - 1); });
    // Only the key at the start is compared, not the parameters. The earlier limit must survive
    // the refusal.
    EXPECT_EQ(0u, refused.find("InvalidArgument(")) << refused;
    EXPECT_EQ(used + 1, SwapFile::GetSwapFileLimit());
    // A limit equal to the usage is accepted; one byte less was refused above.
    SwapFile::SetSwapFileLimit(used);
    EXPECT_EQ(used, SwapFile::GetSwapFileLimit());
    SwapFile::SetSwapFileLimit(used + 100);
    EXPECT_EQ(used + 100, SwapFile::GetSwapFileLimit());
    // Zero is below the usage but accepted, since it means no limit.
    SwapFile::SetSwapFileLimit(0);
    EXPECT_EQ(0u, SwapFile::GetSwapFileLimit());
}

TEST_F(SwapBudgetTest, CloseClearAndDestructorGiveEveryByteBack)
{
    std::unique_ptr<SwapFile> cleared = MakeFile(40, 10);
    std::unique_ptr<SwapFile> closed = MakeFile(30, 10);
    EXPECT_EQ(70u, Used());
    // Clearing gives back its 40 of the 70 bytes but leaves the file open: the 5 bytes written
    // next bring the usage to 35.
    cleared->Clear();
    EXPECT_EQ(0, cleared->GetPosition());
    EXPECT_EQ(0u, cleared->GetFileSize());
    EXPECT_EQ(0u, DiskSize(*cleared));
    EXPECT_EQ(30u, Used());
    EXPECT_EQ(5, cleared->Write("again", 5));
    EXPECT_EQ(35u, Used());

    closed->Close();
    EXPECT_FALSE(closed->IsOpen());
    EXPECT_EQ(-1, closed->GetPosition());
    EXPECT_EQ(5u, Used());
    // Close already returned the 30 bytes. The destructor must not return them again, so the usage
    // stays at the 5 bytes of the other file.
    closed.reset();
    EXPECT_EQ(5u, Used());
    cleared.reset();
    EXPECT_EQ(0u, Used());
}

TEST_F(SwapBudgetTest, ExtendReOpenAndPositionChecks)
{
    std::unique_ptr<SwapFile> file = MakeFile(40, 40);
    // Extending to the present size succeeds and changes nothing; a smaller or negative size is
    // refused.
    EXPECT_EQ(40, file->Extend(40));
    EXPECT_EQ(-1, file->Extend(39));
    EXPECT_EQ(-1, file->Extend(-1));
    EXPECT_FALSE(file->ReOpen(OPENMODE_READWRITE));
    EXPECT_EQ(40u, Used());
    {
        IFile::ExceptionEnabler throwing(*file);
        const std::string name = file->GetName().GetAsUTF8();
        // A size that is too small is reported with the requested and the current size, while a
        // negative one has a key of its own.
        EXPECT_EQ("BinaryFileExtendTooSmall(Vireo::Support::SwapFile|39|" + name + "|40)",
                  ThrownBy([&] { file->Extend(39); }));
        EXPECT_EQ("BinaryFileNegSize(Vireo::Support|SwapFile|Extend|" + name + "|-5)",
                  ThrownBy([&] { file->Extend(-5); }));
        EXPECT_EQ("CannotReopenSwapFile(" + name + ")",
                  ThrownBy([&] { file->ReOpen(OPENMODE_READWRITE); }));
    }

    // Growing charges the growth and leaves the file at its new size.
    EXPECT_LE(0, file->Extend(100));
    EXPECT_EQ(100u, Used());
    EXPECT_EQ(100u, DiskSize(*file));

    // A seek past the accounted end is allowed; the next transfer is not.
    EXPECT_EQ(150, file->Seek(150, IFile::DIRECTION_FROM_START));
    // The failed assertion arrives as a runtime_error, whose text ThrownBy returns. It is searched
    // rather than compared because other text surrounds the condition.
    const std::string assertion = ThrownBy([&] { file->Write("x", 1); });
    EXPECT_NE(std::string::npos, assertion.find(": m_currentPosition = 150 > 100 = m_fileSize"))
        << assertion;
    EXPECT_EQ(100u, Used());
}
