/*
 * Checks an in-memory file together with the manager that supplies its blocks. The fixture
 * installs its own manager as the MemoryManager instance before a test builds a MemoryFile, so
 * writes draw their blocks from it. The tests then compare three views of one state: the block
 * list with its null entries, the file's length and position, and the manager's byte total.
 * Refusals show up as a return of -1 or, in the throwing mode, as the text of the thrown error.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/MemoryFile.h"
#include "RUR/MemoryManager.h"
#include "RUR/ErrorExpectations.h"
#include "Support/Files/FileTestHelpers.h"
#include "RUR/MemoryTestHelpers.h"

using namespace Vireo::RUR;
using Vireo::Support::IFile;
using FileTestHelpers::ThrownBy;
using RURTestHelpers::ExpectError;
using Vireo::Support::RUR_ERROR;

namespace
{
    const vireo_uint32 BLOCK = 16384;
    // The manager charges 16 bytes of bookkeeping on top of a block's data, so one block costs
    // 16400 bytes and three cost 49200.
    const vireo_uint64 CHARGE = BLOCK + 16;

    // A manager that refuses blocks on demand.
    class RefusingManager : public MemoryManager
    {
    public:
        RefusingManager() : MemoryManager(UINT32_MAX, 100), m_refuse(false)
        {
        }

        // Null is also the real manager's answer when memory has run out, so the file takes the
        // same path here. The flag is read on each call, which lets a test grant one block and
        // refuse the next.
        MemoryFileBlock* AllocateMemoryFileBlock(vireo_uint32 in_blockSize) override
        {
            return m_refuse ? nullptr : MemoryManager::AllocateMemoryFileBlock(in_blockSize);
        }

        bool m_refuse;
    };

    class MemoryFileTest : public MemoryTestHelpers::ManagerFixture
    {
    protected:
        void SetUp() override
        {
            // Both pointers refer to the same object: m_refusing gives access to m_refuse,
            // m_manager serves the checks on totals.
            m_refusing = new RefusingManager();
            m_manager = m_refusing;
            MemoryManager::SetInstance(m_manager);
        }

        size_t BlocksHeld(const MemoryFile& in_file)
        {
            size_t held = 0;
            for (const MemoryFileBlock* block : in_file.GetBlocks())
            {
                held += (nullptr != block) ? 1 : 0;
            }
            return held;
        }

        RefusingManager* m_refusing = nullptr;
    };

    // The i / 251 term keeps blocks from looking alike. With i * 7 alone the bytes would repeat
    // every 256, and 16384 is a multiple of 256, so each block would start with 0. With it, byte 0
    // is 0 and byte 16384 is 65.
    std::vector<unsigned char> Pattern(size_t in_size)
    {
        std::vector<unsigned char> bytes(in_size);
        for (size_t i = 0; i < in_size; ++i)
        {
            bytes[i] = static_cast<unsigned char>(i * 7 + i / 251);
        }
        return bytes;
    }
}

TEST_F(MemoryFileTest, WritesTakeBlocksOnlyWhereWritten)
{
    // The list also has an entry for the block at the end position, which makes size / 16384 + 1
    // entries. Writing 32768 bytes fills two blocks and leaves the position at the start of a
    // third, hence 3 entries but 2 blocks; 16383 bytes end inside the first block.
    const struct
    {
        size_t m_size;
        size_t m_entries;
        size_t m_blocks;
    } cases[] = { { 40000, 3, 3 }, { 32768, 3, 2 }, { 1, 1, 1 }, { 16383, 1, 1 }, { 16384, 2, 1 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_size);
        {
            MemoryFile file(BLOCK);
            const std::vector<unsigned char> data = Pattern(c.m_size);
            EXPECT_EQ(static_cast<vireo_int64>(c.m_size), file.Write(data.data(), c.m_size));
            EXPECT_EQ(c.m_entries, file.GetBlocks().size());
            EXPECT_EQ(c.m_blocks, BlocksHeld(file));
            EXPECT_EQ(c.m_blocks * CHARGE, m_manager->GetAllocatedMemorySize());
            EXPECT_EQ(static_cast<vireo_int64>(c.m_size), file.GetLength());
            EXPECT_EQ(static_cast<vireo_int64>(c.m_size), file.GetPosition());

            // The ten spare bytes hold 0xEE, so a read that ran past the end of the file would
            // overwrite the one checked below.
            std::vector<unsigned char> back(c.m_size + 10, 0xEE);
            EXPECT_EQ(0, file.Seek(0, IFile::DIRECTION_FROM_START));
            EXPECT_EQ(static_cast<vireo_int64>(c.m_size), file.Read(back.data(), back.size()));
            EXPECT_TRUE(std::equal(data.begin(), data.end(), back.begin()));
            EXPECT_EQ(0xEE, back[c.m_size]);
        }
        // The file is out of scope here, so its destructor must have returned the blocks.
        EXPECT_EQ(0u, m_manager->GetAllocatedMemorySize());
    }
}

TEST_F(MemoryFileTest, ReadAcrossABlockBoundary)
{
    MemoryFile file(BLOCK);
    const std::vector<unsigned char> data = Pattern(32768);
    ASSERT_EQ(32768, file.Write(data.data(), data.size()));
    // Position 16380 is 4 bytes before the block's end, so the read takes 4 bytes from the first
    // block and 96 from the second.
    ASSERT_EQ(16380, file.Seek(16380, IFile::DIRECTION_FROM_START));
    unsigned char back[100];
    EXPECT_EQ(100, file.Read(back, 100));
    EXPECT_TRUE(std::equal(back, back + 100, data.begin() + 16380));
    EXPECT_EQ(16480, file.GetPosition());
}

TEST_F(MemoryFileTest, SparseFilesReadHolesAsMissingData)
{
    for (const IFile::ErrorMode mode : { IFile::ERRORMODE_NO_EXCEPTIONS, IFile::ERRORMODE_EXCEPTIONS })
    {
        SCOPED_TRACE(mode);
        MemoryFile file(BLOCK);
        file.SetErrorMode(mode);
        EXPECT_EQ(1000000, file.Seek(1000000, IFile::DIRECTION_FROM_START));
        EXPECT_EQ(1000000, file.GetLength());
        EXPECT_EQ(0u, BlocksHeld(file));
        unsigned char buffer[10];
        // At the end of the file a read returns 0 in both modes; only the read from the hole at
        // position 0 below is an error.
        EXPECT_EQ(0, file.Read(buffer, 10));
        EXPECT_EQ(0, file.Seek(0, IFile::DIRECTION_FROM_START));
        if (IFile::ERRORMODE_EXCEPTIONS == mode)
        {
            EXPECT_EQ("SwapReadError()", ThrownBy([&] { file.Read(buffer, 10); }));
            ExpectError([&] { file.Read(buffer, 10); }, { "HY000", RUR_ERROR, "SwapReadError", {} });
        }
        else
        {
            EXPECT_EQ(-1, file.Read(buffer, 10));
        }
        EXPECT_EQ(0, file.GetPosition());

        // Only a missing first block is an error: a hole later ends the read.
        EXPECT_EQ(16000, file.Seek(16000, IFile::DIRECTION_FROM_START));
        const std::vector<unsigned char> data = Pattern(100);
        EXPECT_EQ(100, file.Write(data.data(), 100));
        EXPECT_EQ(16000, file.Seek(16000, IFile::DIRECTION_FROM_START));
        std::vector<unsigned char> back(BLOCK);
        // The first block has 16384 - 16000 = 384 bytes left and the second is missing. The 284
        // bytes after the written ones count as data because their block exists.
        EXPECT_EQ(384, file.Read(back.data(), back.size()));
        EXPECT_EQ(1000000, file.GetLength());
    }
}

TEST_F(MemoryFileTest, ExtendClearAndReOpen)
{
    MemoryFile file(BLOCK);
    const std::vector<unsigned char> data = Pattern(20000);
    ASSERT_EQ(20000, file.Write(data.data(), data.size()));
    EXPECT_EQ(20000, file.Extend(20000));
    EXPECT_EQ(-1, file.Extend(19999));
    EXPECT_EQ(-1, file.Extend(-1));
    {
        // The file throws while the enabler is in scope. The negative size gets its own error
        // although it is also below the current length, so the sign has to be tested first.
        IFile::ExceptionEnabler throwing(file);
        EXPECT_EQ("BinaryFileExtendTooSmall(Vireo::RUR::MemoryFile|19999|MemoryFile|20000)",
                  ThrownBy([&] { file.Extend(19999); }));
        EXPECT_EQ("BinaryFileNegSize(Vireo::Support|BinaryFile|Extend|MemoryFile|-7)",
                  ThrownBy([&] { file.Extend(-7); }));
    }
    // Growing adds length only: no block is taken and the position does not follow the new end.
    EXPECT_EQ(50000, file.Extend(50000));
    EXPECT_EQ(2u, BlocksHeld(file));
    EXPECT_EQ(20000, file.GetPosition());

    for (const Vireo::Support::FileOpenMode keeps :
         { Vireo::Support::OPENMODE_READONLY, Vireo::Support::OPENMODE_APPEND,
           Vireo::Support::OPENMODE_READWRITE, Vireo::Support::OPENMODE_READAPPEND })
    {
        EXPECT_TRUE(file.ReOpen(keeps));
        EXPECT_EQ(50000, file.GetLength());
    }
    EXPECT_EQ(2 * CHARGE, m_manager->GetAllocatedMemorySize());
    file.Clear();
    EXPECT_EQ(0, file.GetPosition());
    EXPECT_EQ(0, file.GetLength());
    EXPECT_EQ(0u, m_manager->GetAllocatedMemorySize());

    for (const Vireo::Support::FileOpenMode truncates :
         { Vireo::Support::OPENMODE_WRITE_NEW, Vireo::Support::OPENMODE_READWRITE_NEW })
    {
        // Each pass writes again, so that ReOpen has a block to release.
        ASSERT_EQ(100, file.Write(data.data(), 100));
        EXPECT_TRUE(file.ReOpen(truncates));
        EXPECT_EQ(0, file.GetLength());
        EXPECT_EQ(0u, m_manager->GetAllocatedMemorySize());
    }
}

TEST_F(MemoryFileTest, RefusedBlocks)
{
    MemoryFile file(BLOCK);
    const std::vector<unsigned char> data = Pattern(BLOCK);
    ASSERT_EQ(10, file.Write(data.data(), 10));
    m_refusing->m_refuse = true;
    // Inside the block already held: still written.
    EXPECT_EQ(100, file.Write(data.data(), 100));
    // The rest of the first block, then no second one.
    EXPECT_EQ(static_cast<vireo_int64>(BLOCK - 110), file.Write(data.data(), BLOCK));
    // 10 + 100 + 16274 = 16384. The short write returns its count without an error; the next write
    // cannot store even one byte, and that is the one that fails.
    EXPECT_EQ(static_cast<vireo_int64>(BLOCK), file.GetPosition());
    EXPECT_EQ(-1, file.Write(data.data(), 1));
    file.SetErrorMode(IFile::ERRORMODE_EXCEPTIONS);
    EXPECT_EQ("RURMemAllocErr()", ThrownBy([&] { file.Write(data.data(), 1); }));
    ExpectError([&] { file.Write(data.data(), 1); }, { "HY001", RUR_ERROR, "RURMemAllocErr", {} });
    EXPECT_EQ(static_cast<vireo_int64>(BLOCK), file.GetLength());
    EXPECT_EQ(CHARGE, m_manager->GetAllocatedMemorySize());
}

TEST_F(MemoryFileTest, BadArgumentsAndName)
{
    MemoryFile file(BLOCK);
    EXPECT_EQ("MemoryFile", file.GetName().GetAsUTF8());
    EXPECT_TRUE(file.IsOpen());
    EXPECT_EQ(-1, file.Write(nullptr, 1));
    EXPECT_EQ(-1, file.Read(nullptr, 1));
    unsigned char byte = 0;
    EXPECT_EQ(0, file.Write(&byte, 0));
    EXPECT_EQ(0u, file.GetBlocks().size());
    // A bad mode throws even though the file is in the non-throwing mode, and the old mode stays.
    // Comparing the result of find with 0 tests for a prefix.
    EXPECT_EQ(0u, ThrownBy([&] { file.SetErrorMode(static_cast<IFile::ErrorMode>(2)); })
                      .find("InvalidArgument(MemoryFile|"));
    EXPECT_EQ(IFile::ERRORMODE_NO_EXCEPTIONS, file.GetErrorMode());
    file.SetErrorMode(IFile::ERRORMODE_EXCEPTIONS);
    EXPECT_EQ(0u, ThrownBy([&] { file.Write(nullptr, 1); }).find("InvalidArgument(MemoryFile|"));
    EXPECT_EQ(0u, ThrownBy([&] { file.Read(nullptr, 1); }).find("InvalidArgument(MemoryFile|"));

    // A write that would carry the position past the largest one.
    file.SetErrorMode(IFile::ERRORMODE_NO_EXCEPTIONS);
    // Only one more byte fits before the largest position, so a write of two would overflow it.
    // The refusal must come before a block is taken.
    ASSERT_EQ(INT64_MAX - 1, file.Seek(INT64_MAX - 1, IFile::DIRECTION_FROM_START));
    unsigned char two[2] = { 1, 2 };
    EXPECT_EQ(-1, file.Write(two, 2));
    file.SetErrorMode(IFile::ERRORMODE_EXCEPTIONS);
    EXPECT_EQ(0u, ThrownBy([&] { file.Write(two, 2); }).find("InvalidArgument(MemoryFile|"));
    EXPECT_EQ(0u, BlocksHeld(file));
}

TEST_F(MemoryFileTest, SeekValidatesBeforeMoving)
{
    const vireo_int64 MAX = INT64_MAX;
    const vireo_int64 MIN = INT64_MIN;
    // Each case starts at position 100 in a file of 200 bytes. Positive offsets count back for the
    // backward and from-the-end directions, so 200 from the end is 0. MAX - 99 forward would give
    // MAX + 1, and MIN cannot be negated, so the range has to be tested without doing the
    // overflowing sum.
    const struct
    {
        const char* m_name;
        vireo_int64 m_offset;
        IFile::SeekDirection m_direction;
        vireo_int64 m_result; // -1: refused
        // The direction named in the error, which can differ from the one asked for: a refusal
        // from the start is reported as forward, one from the end as backward.
        const char* m_directionText;
    } cases[] = {
        { "forward", 50, IFile::DIRECTION_FORWARD, 150, "" },
        { "forward by a negative offset", -100, IFile::DIRECTION_FORWARD, 0, "" },
        { "forward below the start", -101, IFile::DIRECTION_FORWARD, -1, "DIRECTION_FORWARD" },
        { "forward past the largest position", MAX - 99, IFile::DIRECTION_FORWARD, -1,
          "DIRECTION_FORWARD" },
        { "from the start", 7, IFile::DIRECTION_FROM_START, 7, "" },
        { "from the start, negative", -1, IFile::DIRECTION_FROM_START, -1, "DIRECTION_FORWARD" },
        { "backward", 100, IFile::DIRECTION_BACKWARD, 0, "" },
        { "backward past the start", 101, IFile::DIRECTION_BACKWARD, -1, "DIRECTION_BACKWARD" },
        { "backward by the smallest offset", MIN, IFile::DIRECTION_BACKWARD, -1,
          "DIRECTION_BACKWARD" },
        { "backward by a negative offset", -5, IFile::DIRECTION_BACKWARD, 105, "" },
        { "backward past the largest position", -(MAX - 99), IFile::DIRECTION_BACKWARD, -1,
          "DIRECTION_BACKWARD" },
        { "from the end", 200, IFile::DIRECTION_FROM_END, 0, "" },
        { "from the end past the start", 201, IFile::DIRECTION_FROM_END, -1,
          "DIRECTION_BACKWARD" },
        { "from the end by the smallest offset", MIN, IFile::DIRECTION_FROM_END, -1,
          "DIRECTION_BACKWARD" },
    };
    for (const IFile::ErrorMode mode : { IFile::ERRORMODE_NO_EXCEPTIONS, IFile::ERRORMODE_EXCEPTIONS })
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(c.m_name) + (mode ? " (throwing)" : ""));
            MemoryFile file(BLOCK);
            file.SetErrorMode(mode);
            ASSERT_EQ(200, file.Extend(200));
            ASSERT_EQ(100, file.Seek(100, IFile::DIRECTION_FROM_START));
            if (0 <= c.m_result)
            {
                EXPECT_EQ(c.m_result, file.Seek(c.m_offset, c.m_direction));
                EXPECT_EQ(c.m_result, file.GetPosition());
                EXPECT_EQ(std::max<vireo_int64>(200, c.m_result), file.GetLength());
            }
            else if (IFile::ERRORMODE_EXCEPTIONS == mode)
            {
                // The error carries the offset as it was passed and the position before the seek.
                EXPECT_EQ("MemFileSeekError(" + std::to_string(c.m_offset) + "|" +
                              c.m_directionText + "|100)",
                          ThrownBy([&] { file.Seek(c.m_offset, c.m_direction); }));
            }
            else
            {
                EXPECT_EQ(-1, file.Seek(c.m_offset, c.m_direction));
            }
            if (c.m_result < 0)
            {
                EXPECT_EQ(100, file.GetPosition());
                EXPECT_EQ(200, file.GetLength());
            }
        }
    }
}
