/*
 * Exercises PartitionFile, which keeps numbered partitions as chains of fixed-size blocks, each
 * holding one MemBlock image. Rows go in as texts through PfBlock and WriteRows, come back through
 * LoadOne and PfRows, and are compared with what was written. Each test runs twice, over memory
 * files and over swap files; where swap files are in use, FileBytes also exposes the raw bytes, so
 * offsets, links and file growth can be checked exactly. The expected offsets depend on the order
 * of the writes, because blocks are handed out as partitions need them.
 */
#include <gtest/gtest.h>

#include <sqlext.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "RUR/RURException.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/MemBlock.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/MemBlockIterator.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/PartitionFile.h"
#include "Support/DataRequest.h"
#include "Support/ErrorException.h"
#include "Support/SqlData.h"
#include "support/TestSqlDataEngine/TestHasherFactories.h"
#include "support/TestSqlDataEngine/TestScratchFiles.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using namespace EngineTestHelpers;

namespace
{
    const std::string PF_FILE = "Executor/ETree/Relational/JoinAlgorithms/PartitionFile";
    // The block size a new PartitionFile starts with. Twelve of these bytes are framing, a 4-byte
    // length before the image and an 8-byte next offset after it, which leaves 8180 for the image.
    const vireo_uint64 PF_B = 8192;
    // A one-column, one-row image holds 16 bytes beside its cell.
    const vireo_uint32 PF_IMAGE_OVERHEAD = 16;

    // A block of one column whose rows are the texts.
    std::unique_ptr<MemBlock> PfBlock(const std::vector<std::string>& in_rows)
    {
        std::unique_ptr<MemBlock> block(new MemBlock(1, 1u << 20));
        for (const std::string& row : in_rows)
        {
            block->WriteData(row.data(), static_cast<vireo_int32>(row.size()));
        }
        return block;
    }

    // Reads column 0 of every row back as text. One SqlData serves all rows, so its null flag and
    // length are reset before each retrieval to keep the previous row's state out of the next.
    std::vector<std::string> PfRows(const MemBlock& in_block)
    {
        Vireo::Support::DataRequest out(SQL_VARBINARY, false);
        std::vector<std::string> rows;
        for (vireo_uint32 r = 0; r < in_block.GetNumRows(); ++r)
        {
            Vireo::Support::SqlData& data = *out.GetSqlData();
            data.SetNull(false);
            data.SetLength(0);
            in_block.RetrieveData(0, r, &data, 0, -1);
            rows.push_back(std::string(static_cast<const char*>(data.GetBuffer()), data.GetLength()));
        }
        return rows;
    }

    // The bytes Save produces, for comparison with what lies in the file. The buffer is sized by
    // GetSize, so Save must write no more than that.
    std::vector<unsigned char> PfImage(const MemBlock& in_block)
    {
        std::vector<unsigned char> image(in_block.GetSize());
        in_block.Save(image.data());
        return image;
    }

    // Reads a T in native byte order. It copies with memcpy because the next offset follows an
    // image of arbitrary length and may be unaligned. Nothing checks the range: in_offset +
    // sizeof(T) must lie within in_bytes.
    template <typename T>
    T PfField(const std::string& in_bytes, vireo_uint64 in_offset)
    {
        T value = 0;
        std::memcpy(&value, in_bytes.data() + in_offset, sizeof(T));
        return value;
    }

    // The parameter picks the kind of scratch file, 1 for memory and 2 for swap. Each test's
    // PartitionFile is a local of the test body, so it is destroyed before the fixture's scratch
    // files and engine.
    class PartitionFileTest : public ::testing::TestWithParam<vireo_uint16>
    {
    protected:
        PartitionFileTest() : m_scratch(GetParam())
        {
        }

        bool IsSwap() const
        {
            return 2 == GetParam();
        }

        // The one open swap file's bytes; empty under memory files.
        std::string FileBytes() const
        {
            const std::vector<TestSwapFile> files = m_scratch.OpenSwapFiles();
            if (files.empty())
            {
                return std::string();
            }
            // This expectation does not stop the test: with several files open it records a
            // failure and still returns the first one's bytes.
            EXPECT_EQ(1u, files.size());
            return TestScratchFiles::ReadSwapFile(files[0]);
        }

        // A partition written with one block per row text.
        void WriteRows(PartitionFile& io_file, vireo_uint64 in_serial, const std::vector<std::string>& in_rows)
        {
            // One block per row makes the chain as long as in_rows. A second call with the same
            // serial appends to the chain rather than replacing it.
            for (const std::string& row : in_rows)
            {
                io_file.WriteBlock(in_serial, *PfBlock({ row }));
            }
        }

        // Loads the partition's next block into a fresh MemBlock and returns only its first row,
        // which is enough to tell blocks apart. out_more is false when the block just loaded was
        // the last of the chain.
        std::string LoadOne(PartitionFile& io_file, vireo_uint64 in_serial, bool& out_more)
        {
            MemBlock block(1, 1u << 20);
            out_more = io_file.LoadPartition(in_serial, block);
            const std::vector<std::string> rows = PfRows(block);
            return rows.empty() ? "<empty>" : rows[0];
        }

        TestSqlDataEngine m_engine;
        LentDataFactory m_factory;
        TestScratchFiles m_scratch;
    };
}

// Block k lies at k x B: the length, the memory-block image, the next block's
// offset, nothing after; a partition reserves its end block at its first
// write, and chains of two partitions interleave.
TEST_P(PartitionFileTest, BlocksHoldTheImageAndLinkTheChain)
{
    if (!IsSwap())
    {
        GTEST_SKIP() << "raw bytes only of a swap file";
    }
    PartitionFile file;
    EXPECT_EQ(PF_B, file.GetBlockSize(true));
    EXPECT_EQ(PF_B - 12, file.GetBlockSize(false));
    EXPECT_EQ(0u, file.GetNextPartitionSerialNum());
    EXPECT_EQ(1u, file.GetNextPartitionSerialNum());
    EXPECT_EQ(2u, file.GetNextPartitionSerialNum());

    std::unique_ptr<MemBlock> first = PfBlock({ "alpha", "", "gamma" });
    file.WriteBlock(0, *first);
    // The first write takes two blocks: the data at 0 and the still empty end block at B, whose
    // offset the data block must already store as its link.
    EXPECT_EQ(2 * PF_B, FileBytes().size()) << "the end block is reserved";
    std::unique_ptr<MemBlock> other = PfBlock({ "other" });
    file.WriteBlock(1, *other);
    EXPECT_EQ(4 * PF_B, FileBytes().size());
    std::unique_ptr<MemBlock> second = PfBlock({ "second" });
    file.WriteBlock(0, *second);
    const std::string bytes = FileBytes();
    // The second write to partition 0 fills its reserved block at B and reserves a new end at 4B,
    // since partition 1 already holds 2B and 3B. An append thus grows the file by one block, a
    // first write by two.
    ASSERT_EQ(5 * PF_B, bytes.size());

    const struct
    {
        vireo_uint64 m_offset;
        const MemBlock* m_block;
        vireo_uint64 m_next;
    } blocks[] = { { 0, first.get(), PF_B }, { PF_B, second.get(), 4 * PF_B }, { 2 * PF_B, other.get(), 3 * PF_B } };
    for (const auto& b : blocks)
    {
        SCOPED_TRACE(b.m_offset);
        const std::vector<unsigned char> image = PfImage(*b.m_block);
        EXPECT_EQ(image.size(), PfField<vireo_uint32>(bytes, b.m_offset));
        EXPECT_EQ(0, std::memcmp(image.data(), bytes.data() + b.m_offset + 4, image.size()));
        EXPECT_EQ(b.m_next, PfField<vireo_uint64>(bytes, b.m_offset + 4 + image.size()));
    }
    // 3B and 4B are the end blocks of partitions 1 and 0. They count towards the file's length but
    // read as zeros until a later append fills them.
    EXPECT_EQ(std::string(2 * PF_B, '\0'), bytes.substr(3 * PF_B)) << "end blocks are not written";

    bool more = false;
    EXPECT_EQ("alpha", LoadOne(file, 0, more));
    EXPECT_TRUE(more);
    EXPECT_EQ("second", LoadOne(file, 0, more));
    EXPECT_FALSE(more);
    EXPECT_EQ("other", LoadOne(file, 1, more));
    EXPECT_FALSE(more);
}

// Single-block loads wrap to the first block after the last; Reset goes back
// to the first at once; the batch load fills consecutive blocks.
TEST_P(PartitionFileTest, ReadsWrapAndBatchLoadsFillTheSlots)
{
    PartitionFile file;
    // Serial 7 was not obtained from GetNextPartitionSerialNum; the first write under a serial is
    // what creates the partition.
    WriteRows(file, 7, { "b0", "b1", "b2" });
    std::vector<std::string> seen;
    std::vector<bool> mores;
    for (int i = 0; i < 4; ++i)
    {
        bool more = false;
        seen.push_back(LoadOne(file, 7, more));
        mores.push_back(more);
    }
    EXPECT_EQ((std::vector<std::string>{ "b0", "b1", "b2", "b0" }), seen);
    EXPECT_EQ((std::vector<bool>{ true, true, false, true }), mores);
    // Four loads have left the read position at b1, so getting b0 next shows that Reset took
    // effect in the middle of the chain.
    file.Reset(7);
    bool more = false;
    EXPECT_EQ("b0", LoadOne(file, 7, more));

    std::vector<std::unique_ptr<MemBlock>> owned;
    std::vector<MemBlock*> slots;
    for (int i = 0; i < 4; ++i)
    {
        owned.emplace_back(new MemBlock(1, 1u << 20));
        slots.push_back(owned.back().get());
    }
    // Starting at slot 1 shows that the load fills from the given position and advances it past
    // the last slot used: 1 + 3 blocks = 4. The returned iterator covers just those three blocks.
    PartitionFile::BlockSlot position = slots.begin() + 1;
    MemBlockIterator loaded = file.LoadPartition(7, position, slots.end());
    EXPECT_TRUE(slots.begin() + 4 == position);
    std::vector<std::string> batch;
    while (loaded.HasNext())
    {
        batch.push_back(PfRows(*loaded.Next())[0]);
    }
    EXPECT_EQ((std::vector<std::string>{ "b0", "b1", "b2" }), batch);
    EXPECT_EQ("b1", LoadOne(file, 7, more)) << "the batch leaves the read position";

    // Too few slots: the ones there are are filled, then the load is refused.
    std::vector<MemBlock*> two(slots.begin(), slots.begin() + 2);
    // owned[1] still holds b0 from the batch above; clearing the blocks ensures that the rows
    // checked below come from the refused load.
    owned[0]->Clear();
    owned[1]->Clear();
    PartitionFile::BlockSlot start = two.begin();
    ExpectInvalidArgumentAt([&] { file.LoadPartition(7, start, two.end()); }, PF_FILE);
    EXPECT_EQ((std::vector<std::string>{ "b0" }), PfRows(*owned[0]));
    EXPECT_EQ((std::vector<std::string>{ "b1" }), PfRows(*owned[1]));
}

// A destructive read frees the chain in read order and then the end block;
// the next allocations take exactly those, oldest first, and the file does
// not grow.
TEST_P(PartitionFileTest, ADestructiveReadFreesBlocksForReuseInOrder)
{
    PartitionFile file;
    WriteRows(file, 0, { "keep" });
    WriteRows(file, 1, { "x0", "x1", "x2" });
    // Partition 0 takes 0 and B; partition 1 takes 2B, 3B, then 4B and 5B.
    const std::string before = FileBytes();
    // From here each load of partition 1 also gives up the block it read. There is no wrap after
    // the last one: the partition is gone, and both loading and Reset are refused.
    file.SetPartitionToRemove(1);
    bool more = true;
    EXPECT_EQ("x0", LoadOne(file, 1, more));
    EXPECT_EQ("x1", LoadOne(file, 1, more));
    EXPECT_EQ("x2", LoadOne(file, 1, more));
    EXPECT_FALSE(more);
    ExpectInvalidArgumentAt([&] { LoadOne(file, 1, more); }, PF_FILE);
    ExpectInvalidArgumentAt([&] { file.Reset(1); }, PF_FILE);

    // Freed: 2B (x0), 3B (x1), 4B (x2), then the end block 5B.
    WriteRows(file, 2, { "y0", "y1", "y2" });
    // Partition 2 needs four blocks, three for rows and one for its end, which is exactly what
    // partition 1 freed. Partition 0 must come through that reuse untouched.
    EXPECT_EQ("keep", LoadOne(file, 0, more));
    std::vector<std::string> rows;
    for (int i = 0; i < 3; ++i)
    {
        rows.push_back(LoadOne(file, 2, more));
    }
    EXPECT_EQ((std::vector<std::string>{ "y0", "y1", "y2" }), rows);
    if (IsSwap())
    {
        const std::string bytes = FileBytes();
        ASSERT_EQ(6 * PF_B, bytes.size()) << "no growth";
        ASSERT_EQ(before.size(), bytes.size());
        // y0 at 2B links to 3B, y1 at 3B to 4B, y2 at 4B to its end 5B.
        const struct
        {
            vireo_uint64 m_offset;
            const char* m_row;
            vireo_uint64 m_next;
        } expected[] = { { 2 * PF_B, "y0", 3 * PF_B }, { 3 * PF_B, "y1", 4 * PF_B }, { 4 * PF_B, "y2", 5 * PF_B } };
        for (const auto& link : expected)
        {
            SCOPED_TRACE(link.m_row);
            const vireo_uint32 length = PfField<vireo_uint32>(bytes, link.m_offset);
            // Searches for the row text within the stored image only, so a match in a neighbouring
            // block cannot satisfy the check.
            EXPECT_NE(std::string::npos, bytes.substr(link.m_offset + 4, length).find(link.m_row));
            EXPECT_EQ(link.m_next, PfField<vireo_uint64>(bytes, link.m_offset + 4 + length));
        }
    }
    // The batch load of a marked partition consumes it as well.
    file.SetPartitionToRemove(2);
    std::vector<std::unique_ptr<MemBlock>> owned;
    std::vector<MemBlock*> slots;
    for (int i = 0; i < 3; ++i)
    {
        owned.emplace_back(new MemBlock(1, 1u << 20));
        slots.push_back(owned.back().get());
    }
    PartitionFile::BlockSlot position = slots.begin();
    // The returned iterator is not needed: the load itself consumes the partition, as the refused
    // Reset shows. The z rows then need four blocks again and must fit into the freed ones,
    // keeping the file at 6B.
    file.LoadPartition(2, position, slots.end());
    ExpectInvalidArgumentAt([&] { file.Reset(2); }, PF_FILE);
    WriteRows(file, 3, { "z0", "z1", "z2" });
    if (IsSwap())
    {
        EXPECT_EQ(6 * PF_B, FileBytes().size());
    }
}

// Loading and resetting an unknown serial raise an invalid-argument error, whereas marking one for
// removal trips an assertion, so callers see two different kinds of failure.
TEST_P(PartitionFileTest, UnknownPartitionsAreRefused)
{
    PartitionFile file;
    MemBlock block(1, 1u << 20);
    ExpectInvalidArgumentAt([&] { file.LoadPartition(5, block); }, PF_FILE);
    ExpectInvalidArgumentAt([&] { file.Reset(5); }, PF_FILE);
    std::vector<MemBlock*> slots(1, &block);
    PartitionFile::BlockSlot position = slots.begin();
    ExpectInvalidArgumentAt([&] { file.LoadPartition(5, position, slots.end()); }, PF_FILE);
    ExpectAssertion([&] { file.SetPartitionToRemove(5); },
                    "m_partitionLookupMap.find(in_partitionNum) != m_partitionLookupMap.end()");
}

// The growth table from B = 8192, and the size whose block would not fit in
// 32 bits.
TEST_P(PartitionFileTest, BlockSizeGrowsByHalvesToFitARow)
{
    // A size fits when size + 20 is at most the block size, and the block grows by half until it
    // does. 8172 + 20 = 8192 fits at once; 8173 needs 12288, hence capacity 12276. For 100000 the
    // steps run 8192, 12288, 18432, 27648, 41472, 62208, 93312, 139968.
    const struct
    {
        vireo_uint32 m_size;
        vireo_uint32 m_capacity;
    } cases[] = { { 0, 8180 },      { 8172, 8180 },    { 8173, 12276 },  { 12268, 12276 },
                  { 12269, 18420 }, { 100000, 139956 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_size);
        PartitionFile file;
        EXPECT_EQ(c.m_capacity, file.SetBlockSize(c.m_size));
        EXPECT_EQ(c.m_capacity + 12, file.GetBlockSize(true));
    }
    PartitionFile file;
    // 4294967276 + 20 is exactly 2^32, the first sum that no longer fits in 32 bits. Both refusals
    // use the same file, so the check after the loop shows that neither changed its block size.
    for (vireo_uint32 size : { 4294967276u, 4294967295u })
    {
        try
        {
            file.SetBlockSize(size);
            ADD_FAILURE() << "accepted " << size;
        }
        catch (const Vireo::RUR::RURException& e)
        {
            EXPECT_EQ(Vireo::Support::DIAG_MEM_ALLOC_ERR, e.GetStateKey());
            EXPECT_EQ("RURMemAllocErr", e.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8());
        }
    }
    EXPECT_EQ(PF_B, file.GetBlockSize(true));
}

// An image of exactly B - 12 bytes fits; one byte more is refused before
// anything is allocated or written.
TEST_P(PartitionFileTest, AnImageFillsAtMostTheBlockPayload)
{
    PartitionFile file;
    // 8192 - 12 - 16 + 1 = 8165 characters give an image of 8181 bytes, one over the payload of
    // 8180.
    const std::string tooLong(PF_B - 12 - PF_IMAGE_OVERHEAD + 1, 'L');
    ExpectAssertion([&] { file.WriteBlock(0, *PfBlock({ tooLong })); }, "size <= GetBlockSize(false)");
    EXPECT_EQ(0u, FileBytes().size());
    // The refused write must not leave an empty partition behind, so serial 0 is still unknown.
    ExpectInvalidArgumentAt([&] { file.Reset(0); }, PF_FILE);

    const std::string longest(PF_B - 12 - PF_IMAGE_OVERHEAD, 'F');
    std::unique_ptr<MemBlock> full = PfBlock({ longest });
    ASSERT_EQ(PF_B - 12, full->GetSize());
    file.WriteBlock(0, *full);
    bool more = true;
    EXPECT_TRUE(longest == LoadOne(file, 0, more));
    EXPECT_FALSE(more);
    if (IsSwap())
    {
        const std::string bytes = FileBytes();
        ASSERT_EQ(2 * PF_B, bytes.size());
        // The length takes 4 bytes and the image 8180, so the next offset starts at 8184 = B - 8
        // and fills the block to its last byte.
        EXPECT_EQ(PF_B, PfField<vireo_uint64>(bytes, PF_B - 8)) << "the next offset ends the block";
    }
}

// A length field past the payload is refused when read, before any image
// byte is used.
TEST_P(PartitionFileTest, ACorruptedLengthIsRefusedOnRead)
{
    if (!IsSwap())
    {
        GTEST_SKIP() << "the bytes are changed through the swap file's descriptor";
    }
    PartitionFile file;
    WriteRows(file, 0, { "row" });
    const std::vector<TestSwapFile> files = m_scratch.OpenSwapFiles();
    ASSERT_EQ(1u, files.size());
    const vireo_uint32 corrupt = static_cast<vireo_uint32>(PF_B - 12 + 1);
    // Offset 0 is the length field of the partition's first block. 8181 is the smallest value that
    // exceeds the payload, so this tests the exact boundary.
    ASSERT_EQ(4, pwrite(files[0].m_descriptor, &corrupt, 4, 0));
    MemBlock block(1, 1u << 20);
    ExpectAssertion([&] { file.LoadPartition(0, block); }, "lengthIndicator <= GetBlockSize(false)");
    EXPECT_EQ(0u, block.GetNumRows());
}

// Growth past a tiny swap-disk budget fails with the swap file's error; the
// block taken first is not lost.
TEST_P(PartitionFileTest, ASwapLimitFailsTheWrite)
{
    if (!IsSwap())
    {
        GTEST_SKIP() << "memory files have no swap-disk budget";
    }
    PartitionFile file;
    {
        // The budget covers the data block at 0 but not the end block at B, so the write fails
        // halfway, after its first allocation. The partition must not exist afterwards.
        TestSwapDiskLimit limit(PF_B);
        try
        {
            WriteRows(file, 0, { "row" });
            ADD_FAILURE() << "no swap limit";
        }
        catch (const Vireo::Support::ErrorException& e)
        {
            EXPECT_EQ("SwapLimitErr", e.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8());
        }
        ExpectInvalidArgumentAt([&] { file.Reset(0); }, PF_FILE);
    }
    WriteRows(file, 0, { "after" });
    // Had the block at 0 been lost, the retry would have needed two new blocks and the file would
    // be 3B long.
    EXPECT_EQ(2 * PF_B, FileBytes().size()) << "the first block was reused";
    bool more = true;
    EXPECT_EQ("after", LoadOne(file, 0, more));

    // A failed append leaves the chain as it was.
    {
        // The file already fills this budget. The append could use the reserved block at B, but it
        // also needs a new end block, and that allocation fails.
        TestSwapDiskLimit limit(2 * PF_B);
        EXPECT_THROW(WriteRows(file, 0, { "lost" }), Vireo::Support::ErrorException);
    }
    EXPECT_EQ("after", LoadOne(file, 0, more));
    EXPECT_FALSE(more);
    WriteRows(file, 0, { "next" });
    EXPECT_EQ(3 * PF_B, FileBytes().size());
    // The last load had already wrapped the read position to the first block, so the appended row
    // comes second, after "after".
    EXPECT_EQ("after", LoadOne(file, 0, more));
    EXPECT_EQ("next", LoadOne(file, 0, more));
    EXPECT_FALSE(more);
}

// The values must match IsSwap, which tests for 2. The name function calls everything but 1
// "SwapFiles", so a third value would need its own name, as test names must be unique.
INSTANTIATE_TEST_SUITE_P(Strategies, PartitionFileTest, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<vireo_uint16>& in_info) {
                             return (1 == in_info.param) ? std::string("MemoryFiles") : std::string("SwapFiles");
                         });
