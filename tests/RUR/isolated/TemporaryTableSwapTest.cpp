// Temporary storage against the real swap file, with swap settings of its
// own: the encryption flag a driver copies never resets, and
// the memory strategy and budget are process-wide, so each encryption mode
// runs in a process of its own (VIREO_SWAP_TEST_ENCRYPT is 0 or 1).

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "../ErrorExpectations.h"
#include "../TemporaryTable/SwapRoundTrip.h"
#include "../TemporaryTable/TemporaryTableFixture.h"
#include "RUR/RURDriverPropertyKey.h"
#include "Support/AttributeData.h"
#include "Support/VireoSettingReader.h"

using namespace TemporaryTableTest;
using RURTestHelpers::ExpectError;

namespace
{
    const vireo_uint32 BLOCK_SIZE = 32768;
    // Enough rows to pass the 1 MB budget about three times.
    const vireo_uint64 ROWS = 45000;
    const size_t RANDOM_READS = 1500;

    bool Encrypted()
    {
        const char* mode = getenv("VIREO_SWAP_TEST_ENCRYPT");
        return mode && ('1' == mode[0]);
    }

    std::string& SwapFolder()
    {
        static std::string folder;
        return folder;
    }

    // The swap settings, read by every driver of this process.
    class SwapSettings : public ::testing::Environment
    {
    public:
        void SetUp() override
        {
            char pattern[] = "/tmp/vireo-swap-test-XXXXXX";
            ASSERT_TRUE(mkdtemp(pattern));
            SwapFolder() = pattern;
            VireoSettingReader::SetSetting("SWAPFILEPATH", SwapFolder(), false);
            VireoSettingReader::SetSetting("EncryptSwapFile", Encrypted() ? "1" : "0", false);
        }

        void TearDown() override
        {
            rmdir(SwapFolder().c_str());
        }
    };

    ::testing::Environment* const g_settings = ::testing::AddGlobalTestEnvironment(new SwapSettings());

    // The open swap files of the process: descriptor and name.
    std::vector<std::pair<int, std::string>> OpenSwapFiles()
    {
        std::vector<std::pair<int, std::string>> files;
        DIR* fds = opendir("/proc/self/fd");
        while (dirent* entry = fds ? readdir(fds) : nullptr)
        {
            char target[4096];
            const std::string link = std::string("/proc/self/fd/") + entry->d_name;
            const ssize_t length = readlink(link.c_str(), target, sizeof(target) - 1);
            if (length > 0)
            {
                const std::string name(target, static_cast<size_t>(length));
                if (std::string::npos != name.find("/swp"))
                {
                    files.emplace_back(atoi(entry->d_name), name);
                }
            }
        }
        if (fds)
        {
            closedir(fds);
        }
        return files;
    }

    bool FileHolds(int in_fd, const std::string& in_text)
    {
        std::string contents;
        char buffer[65536];
        for (off_t at = 0;;)
        {
            const ssize_t got = pread(in_fd, buffer, sizeof(buffer), at);
            if (got <= 0)
            {
                break;
            }
            contents.append(buffer, static_cast<size_t>(got));
            at += got;
        }
        return std::string::npos != contents.find(in_text);
    }

    class SwapFileTest : public TableFixture
    {
    protected:
        void SetUp() override
        {
            TableFixture::SetUp();
            // The budget of the installed driver's settings: 1 MB.
            MemoryManager::SetInstance(nullptr);
            m_budget = nullptr;
            m_driver->SetProperty(RUR_DRIVER_MEMORY_MANAGER_MEMORY_LIMIT,
                                  AttributeData::MakeNewUIntNativeAttributeData(1));
            m_driver->SetProperty(RUR_DRIVER_MEMORY_MANAGER_SWAP_DISK_LIMIT,
                                  AttributeData::MakeNewUIntNativeAttributeData(0));
            m_columns = m_types.Columns(RoundTripColumns());
        }

        void Strategy(vireo_uint16 in_strategy)
        {
            m_driver->SetProperty(RUR_DRIVER_MEMORY_MANAGER_STRATEGY,
                                  AttributeData::MakeNewUInt16AttributeData(in_strategy));
            MemoryManager::SetInstance(nullptr);
            m_budget = MemoryManager::GetInstance();
        }

        std::unique_ptr<SwapManager> Make(bool in_compressed)
        {
            return std::unique_ptr<SwapManager>(new SwapManager(m_context, BLOCK_SIZE, m_columns.get(), nullptr,
                                                                LONG_DATA_WIDTH, 2, new ETMSSwapAssistant(0),
                                                                in_compressed));
        }

        std::unique_ptr<RURResultSetColumns> m_columns;
    };

    TEST_F(SwapFileTest, RowsSurviveTheSwapFile)
    {
        for (vireo_uint16 strategy : { 2, 3 })
        {
            for (bool compressed : { false, true })
            {
                SCOPED_TRACE("strategy " + std::to_string(strategy) + (compressed ? " compressed" : " raw"));
                Strategy(strategy);
                EXPECT_EQ(1u << 20, m_budget->GetMaximumMemorySize());
                std::unique_ptr<SwapManager> manager = Make(compressed);
                AppendRows(*manager, 0, ROWS);
                // One swap file, already without a name in the folder, only
                // for its owner, and enciphered when asked.
                const auto files = OpenSwapFiles();
                ASSERT_EQ(1u, files.size());
                const std::string prefix = SwapFolder() + "/swp" + std::to_string(getpid()) + "-";
                EXPECT_EQ(0u, files[0].second.find(prefix)) << files[0].second;
                EXPECT_NE(std::string::npos, files[0].second.find(".tmp (deleted)")) << files[0].second;
                struct stat status;
                ASSERT_EQ(0, fstat(files[0].first, &status));
                EXPECT_EQ(0600u, status.st_mode & 0777);
                if (Encrypted() || !compressed)
                {
                    EXPECT_EQ(!Encrypted(), FileHolds(files[0].first, ROW_MARKER));
                }
                manager->Reset();
                RoundTrip(*manager, ROWS, m_types, RANDOM_READS);
                EXPECT_LE(manager->GetResidentBlockCount() * manager->GetBlockProperties().m_blockMemorySize,
                          1u << 20);
                manager.reset();
                EXPECT_EQ(0u, m_budget->GetQueryMemoryUsage(&m_context));
                EXPECT_TRUE(OpenSwapFiles().empty());
            }
        }
        DIR* folder = opendir(SwapFolder().c_str());
        int entries = 0;
        while (dirent* entry = folder ? readdir(folder) : nullptr)
        {
            entries += ('.' != entry->d_name[0]) ? 1 : 0;
        }
        closedir(folder);
        // Swap files lose their name in the folder as soon as they open.
        EXPECT_EQ(0, entries);
    }

    TEST_F(SwapFileTest, MemoryOnlyNeverSwaps)
    {
        Strategy(1);
        std::unique_ptr<SwapManager> manager = Make(false);
        ExpectError([&] { AppendRows(*manager, 0, ROWS); }, { "HY001", RUR_ERROR, "RURMemAllocErr", {} });
        EXPECT_TRUE(OpenSwapFiles().empty());
        manager.reset();
        EXPECT_EQ(0u, m_budget->GetQueryMemoryUsage(&m_context));
    }

    TEST_F(SwapFileTest, TheSwapDiskLimitIsASwapFileError)
    {
        m_driver->SetProperty(RUR_DRIVER_MEMORY_MANAGER_SWAP_DISK_LIMIT, AttributeData::MakeNewUIntNativeAttributeData(1));
        Strategy(2);
        std::unique_ptr<SwapManager> manager = Make(false);
        try
        {
            AppendRows(*manager, 0, 3 * ROWS);
            ADD_FAILURE() << "the swap-disk limit was not met";
        }
        catch (const ErrorException& e)
        {
            EXPECT_EQ("SwapFileErr", RURTestHelpers::Narrow(e.GetMessageKeyOrText()));
            ASSERT_EQ(3u, e.GetMessageParams().size());
            EXPECT_EQ("Vireo::RUR::DiskSwapDevice::DoFlushBlock", RURTestHelpers::Narrow(e.GetMessageParams()[1]));
            EXPECT_NE(std::string::npos, RURTestHelpers::Narrow(e.GetMessageParams()[2]).find("SwapLimitErr"))
                << RURTestHelpers::Narrow(e.GetMessageParams()[2]);
        }
        manager.reset();
        m_driver->SetProperty(RUR_DRIVER_MEMORY_MANAGER_SWAP_DISK_LIMIT, AttributeData::MakeNewUIntNativeAttributeData(0));
        Strategy(2);
    }

    // An image damaged on disk fails its read cleanly; the manager stays
    // usable for the other blocks.
    TEST_F(SwapFileTest, DamagedImagesFailTheirReadOnly)
    {
        if (Encrypted())
        {
            GTEST_SKIP() << "the images are enciphered";
        }
        Strategy(2);
        for (bool compressed : { false, true })
        {
            SCOPED_TRACE(compressed);
            std::unique_ptr<SwapManager> manager = Make(compressed);
            AppendRows(*manager, 0, ROWS);
            const auto files = OpenSwapFiles();
            ASSERT_EQ(1u, files.size());
            // The first image holds the first block: its first row's null
            // indicator (raw) or the chunk's row count (compressed).
            const unsigned char damage = compressed ? 0x00 : 0x02;
            ASSERT_EQ(1, pwrite(files[0].first, &damage, 1, 0));
            // The first image is the first block swapped out, wherever its
            // rows are: every probe inside it fails, every other one reads.
            const std::string expectedKey = "InvalidTemporaryTableData";
            int failed = 0;
            RowBlock* block = nullptr;
            for (vireo_uint64 row = 0; row < ROWS; row += 97)
            {
                try
                {
                    ExpectRow(*manager, block, row, m_types);
                }
                catch (const ErrorException& e)
                {
                    EXPECT_EQ(expectedKey, RURTestHelpers::Narrow(e.GetMessageKeyOrText())) << row;
                    ++failed;
                }
            }
            EXPECT_GT(failed, 0);
            EXPECT_LT(failed, 20);
            manager.reset();
            EXPECT_EQ(0u, m_budget->GetQueryMemoryUsage(&m_context));
        }
    }

    TEST_F(SwapFileTest, StatisticsReachTheDriverLog)
    {
        Strategy(2);
        m_driver->m_log.m_level = LOG_TRACE;
        {
            std::unique_ptr<SwapManager> manager = Make(true);
            AppendRows(*manager, 0, 10);
            manager->Reset();
        }
        m_driver->m_log.m_level = LOG_WARNING;
        const auto& calls = m_driver->m_log.m_calls;
        EXPECT_NE(calls.end(), std::find(calls.begin(), calls.end(), "LogTrace:Owned blocks 0, Minimum blocks 2"));
        EXPECT_NE(calls.end(),
                  std::find(calls.begin(), calls.end(), "LogTrace:Owned blocks 2, Minimum blocks 2, Result Success"));
        EXPECT_NE(calls.end(), std::find(calls.begin(), calls.end(), "LogTrace:Owned blocks 2, Minimum blocks 2"));
    }

    // A mapped row list cannot be enciphered: with encrypted swap files the
    // table is refused before any file exists.
    TEST_F(SwapFileTest, RowlistTablesNeedPlainSwapFiles)
    {
        Strategy(2);
        auto columns = m_types.Columns({ Col(SQL_INTEGER) });
        if (!Encrypted())
        {
            std::unique_ptr<PlainRowlistTable> table = MakeRowlist(columns.get());
            EXPECT_EQ(1u, OpenSwapFiles().size());
            return;
        }
        AutoPtr<TemporaryTableInfo> info(new TemporaryTableInfo(columns.get()));
        ExpectError([&] { PlainRowlistTable table(info, 4096, false); },
                    { "HY000", RUR_ERROR, "FileMapCreationError", { "" } });
        EXPECT_TRUE(OpenSwapFiles().empty());
    }
}
