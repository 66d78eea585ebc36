/*
 * Tests the hash map behind grouping from the bottom up: the allocator for variable-length states,
 * the map's probing and growth, the format of its spill file, and the merge that brings spilled
 * groups back together. Small merge classes stand behind the maps, one adding counts and one
 * keeping the smaller text. The fixtures feed keys in with Find and Insert, then drain the map
 * with MoveToNextRow and GetRow and compare the result with a std::map. Memory scopes of a few MiB
 * force the spills, and must be set up before the map that is to feel them. The last tests work
 * out in advance which insert or row has to cause the first spill.
 */
#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/MemoryManager.h"
#include "SQLEngine/EngineErrorExpectations.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETree/Value/ETHashAggregateFn.h"
#include "SQLEngine/Executor/TemporaryTable/ETAggStateAllocator.h"
#include "SQLEngine/Executor/TemporaryTable/ETHashMapFixedLengAggState.h"
#include "SQLEngine/Executor/TemporaryTable/ETHashMapVarLengAggState.h"
#include "SQLEngine/Executor/TemporaryTable/ETSortedHashMapMerger.h"
#include "SQLEngine/Executor/TemporaryTable/IAllocationListener.h"
#include "SQLEngine/Executor/TemporaryTable/RowForm.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/Span.h"
#include "Support/SupportError.h"
#include "cityhash.h"
#include "support/TestSqlDataEngine/TestMemoryManagerScope.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo;
using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using Vireo::Support::AutoPtr;
using namespace EngineTestHelpers;

namespace
{
    // Counts the listener's calls and answers a fixed limit.
    class HashMapTestListener : public IAllocationListener
    {
    public:
        // Notes the request and returns m_answer as the new limit, so a test sees both when it was
        // asked and with which number.
        vireo_uint64 IncreaseAllocationLimit(vireo_uint64 in_missing) override
        {
            m_missing.push_back(in_missing);
            return m_answer;
        }

        vireo_uint64 m_answer = 0;
        std::vector<vireo_uint64> m_missing;
    };

    // The handle is reported as text in the error's parameters.
    const ExpectedError INVALID_HANDLE_3 = { "HY000", Vireo::Support::SQL_ENGINE_ERROR, "InvalidAllocationHandle",
                                             { "3" } };
}

TEST(ETAggStateAllocatorTest, HandlesCountOnAndTheListenerOnlyHearsOfTheLimit)
{
    ETAggStateAllocator allocator;
    HashMapTestListener listener;
    // A limit of 0 and an answer of 0 keep the allocator over its limit, so each Create below has
    // to ask.
    allocator.SetAllocationListener(listener, 0);
    EXPECT_EQ(1u, allocator.Create(10));
    EXPECT_EQ((std::vector<vireo_uint64>{ 10 }), listener.m_missing);
    // The allocation proceeds past the limit the listener gives; the next
    // one asks again, also for no bytes.
    EXPECT_EQ(2u, allocator.Create(0));
    EXPECT_EQ(0u, allocator.GetAllocationSize(2));
    EXPECT_EQ(3u, allocator.Create(6));
    // The listener hears the total that would then be in use, not the shortfall: 10, then 10 + 0,
    // then 10 + 6.
    EXPECT_EQ((std::vector<vireo_uint64>{ 10, 10, 16 }), listener.m_missing);
    EXPECT_EQ(16u, allocator.GetAllocatedSize());

    std::memcpy(allocator.GetAllocation(3), "abcdef", 6);
    allocator.Resize(3, 6);
    EXPECT_EQ(0, std::memcmp(allocator.GetAllocation(3), "abcdef", 6)) << "same size keeps the bytes";
    allocator.Resize(3, 40);
    EXPECT_EQ(40u, allocator.GetAllocationSize(3));
    // 10 for handle 1, 0 for handle 2 and 40 for handle 3; freeing the first then leaves 40.
    EXPECT_EQ(50u, allocator.GetAllocatedSize());
    allocator.Free(1);
    EXPECT_EQ(40u, allocator.GetAllocatedSize());
    ExpectError<SESqlErrorException>([&] { allocator.GetAllocation(1); },
                                     { "HY000", Vireo::Support::SQL_ENGINE_ERROR, "InvalidAllocationHandle", { "1" } });
    // Handles start at 1 and 0 is refused, which lets a state use handle 0 to mean that it has no
    // value.
    ExpectError<SESqlErrorException>([&] { allocator.GetAllocation(0); },
                                     { "HY000", Vireo::Support::SQL_ENGINE_ERROR, "InvalidAllocationHandle", { "0" } });

    // A new listener drops every block; handles go on counting.
    listener.m_answer = 1000;
    allocator.SetAllocationListener(listener, 1000);
    EXPECT_EQ(0u, allocator.GetAllocatedSize());
    ExpectError<SESqlErrorException>([&] { allocator.GetAllocationSize(3); }, INVALID_HANDLE_3);
    ExpectError<SESqlErrorException>([&] { allocator.Resize(3, 1); }, INVALID_HANDLE_3);
    // Numbers are not used again after the blocks are dropped, so an old handle cannot reach a new
    // block by chance.
    EXPECT_EQ(4u, allocator.Create(1));
}

// Where GetAllocation throws for an unknown handle, Free ends the process. The allocator is made
// inside the statement because EXPECT_DEATH runs that in a process of its own and matches the text
// against its error output.
TEST(ETAggStateAllocatorDeathTest, FreeOfAForeignHandleEndsTheProcess)
{
    EXPECT_DEATH(
        {
            ETAggStateAllocator allocator;
            allocator.Free(7);
        },
        "Unexpected exception occurred");
}

namespace
{
    // Rows (key, uint64 count): the merger adds the counts.
    class CountingEntryMerge : public IHashMapEntryMerge
    {
    public:
        // Both counts are read before the sum is written, so the output may share its bytes with
        // either input. Only column 1 is touched; the key is not this method's business.
        void MergeEntries(const std::vector<val_s>& in_left, const std::vector<val_s>& in_right,
                          std::vector<val_s>& out_entry) override
        {
            vireo_uint64 left = 0;
            vireo_uint64 right = 0;
            std::memcpy(&left, in_left[1].data, 8);
            std::memcpy(&right, in_right[1].data, 8);
            left += right;
            std::memcpy(out_entry[1].data, &left, 8);
            ++m_merges;
        }

        // A count lies wholly within its row, so the allocators have nothing to add and the plain
        // merge does the work.
        void MergeEntries(ETAllocator&, const std::vector<val_s>& in_left, ETAllocator&,
                          const std::vector<val_s>& in_right, ETAllocator&, std::vector<val_s>& out_entry) override
        {
            MergeEntries(in_left, in_right, out_entry);
        }

        int m_merges = 0;
    };

    // Rows (key, VariableLengthState): keeps the smaller bytes; no value
    // loses to every value.
    class MinTextEntryMerge : public IHashMapEntryMerge
    {
    public:
        void MergeEntries(const std::vector<val_s>& in_left, const std::vector<val_s>& in_right,
                          std::vector<val_s>& out_entry) override
        {
            (void)in_left;
            (void)in_right;
            (void)out_entry;
            // This overload has no allocators, and without them the handles in the rows cannot be
            // followed to their texts.
            ADD_FAILURE() << "the map's merge is not used by these tests";
        }

        void MergeEntries(ETAllocator& in_leftAllocator, const std::vector<val_s>& in_left,
                          ETAllocator& in_rightAllocator, const std::vector<val_s>& in_right,
                          ETAllocator& in_outAllocator, std::vector<val_s>& out_entry) override
        {
            const std::string left = StateText(in_leftAllocator, in_left[1].data);
            const std::string right = StateText(in_rightAllocator, in_right[1].data);
            ETHashAggregateFn::VariableLengthState state;
            std::memcpy(&state, in_left[1].data, sizeof(state));
            // NULL is told by the handle and not by the "-" that StateText returns, so a real text
            // "-" would still count as a value.
            const bool leftNull = (0 == state.m_handle);
            std::memcpy(&state, in_right[1].data, sizeof(state));
            const bool rightNull = (0 == state.m_handle);
            if (leftNull && rightNull)
            {
                // Nothing is written when neither side has a value, so the output state stays as
                // the caller prepared it.
                return;
            }
            const std::string& winner = leftNull ? right : (rightNull ? left : std::min(left, right));
            // A handle means something only to the allocator that gave it out, so the winning
            // bytes are copied into the output's allocator instead of passing the old handle on.
            SetState(in_outAllocator, out_entry[1].data, winner);
        }

        static std::string StateText(ETAllocator& in_allocator, const void* in_state)
        {
            ETHashAggregateFn::VariableLengthState state;
            // Copied out with memcpy, since the row gives only untyped bytes.
            std::memcpy(&state, in_state, sizeof(state));
            if (0 == state.m_handle)
            {
                return "-";
            }
            return std::string(static_cast<const char*>(in_allocator.GetAllocation(state.m_handle)), state.m_length);
        }

        static void SetState(ETAllocator& in_allocator, void* io_state, const std::string& in_text)
        {
            ETHashAggregateFn::VariableLengthState state = { 0, 0 };
            // The handle and length are completed and the bytes filled in before the state goes
            // into the row. An empty text still gets a handle of its own and so stays different
            // from NULL.
            state.m_handle = in_allocator.Create(in_text.size());
            state.m_length = static_cast<vireo_uint32>(in_text.size());
            std::memcpy(in_allocator.GetAllocation(state.m_handle), in_text.data(), in_text.size());
            std::memcpy(io_state, &state, sizeof(state));
        }
    };

    // Alters chosen bytes of the file at chosen positions as they are read.
    class HashMapAlteringFile : public Vireo::Support::IFile
    {
    public:
        // Owns the wrapped file. Apart from Read, the overrides pass straight through to it.
        explicit HashMapAlteringFile(AutoPtr<IFile> in_file) : m_file(std::move(in_file))
        {
        }

        bool IsOpen() override
        {
            return m_file->IsOpen();
        }
        void Flush() override
        {
            m_file->Flush();
        }
        ErrorMode GetErrorMode() const override
        {
            return m_file->GetErrorMode();
        }
        void SetErrorMode(ErrorMode in_mode) override
        {
            m_file->SetErrorMode(in_mode);
        }
        const Vireo::Support::vireo_wstring& GetName() const override
        {
            return m_file->GetName();
        }
        vireo_int64 GetPosition() override
        {
            return m_file->GetPosition();
        }
        bool ReOpen(Vireo::Support::FileOpenMode in_mode) override
        {
            return m_file->ReOpen(in_mode);
        }
        vireo_int64 Seek(vireo_int64 in_position, SeekDirection in_direction) override
        {
            return m_file->Seek(in_position, in_direction);
        }
        vireo_int64 Extend(vireo_int64 in_size) override
        {
            return m_file->Extend(in_size);
        }
        void Clear() override
        {
            m_file->Clear();
        }
        void Close() override
        {
            m_file->Close();
        }
        vireo_int64 Read(Vireo::Support::Span<unsigned char> in_buffer) override
        {
            // Taken before the read, which moves the position on.
            const vireo_int64 position = m_file->GetPosition();
            const vireo_int64 got = m_file->Read(in_buffer);
            for (const std::pair<const vireo_int64, unsigned char>& change : m_changes)
            {
                // Only bytes really read are changed. After reading 16 bytes from position 100, a
                // change at 104 goes to index 4 and one at 116 waits for a later read. A result of
                // 0 or less matches nothing. The file on disk keeps its own bytes.
                if ((change.first >= position) && (change.first < position + got))
                {
                    in_buffer.data()[change.first - position] = change.second;
                }
            }
            return got;
        }
        vireo_int64 Write(Vireo::Support::Span<const unsigned char> in_buffer) override
        {
            return m_file->Write(in_buffer);
        }

        // A uint32 in native order at in_position.
        void AlterWord(vireo_int64 in_position, vireo_uint32 in_value)
        {
            unsigned char bytes[4];
            std::memcpy(bytes, &in_value, 4);
            // Stored byte by byte, so the word is altered correctly even if two reads share it.
            for (int i = 0; i < 4; ++i)
            {
                m_changes[in_position + i] = bytes[i];
            }
        }

        // Position in the file to the byte delivered there; a second change at the same position
        // replaces the first.
        std::map<vireo_int64, unsigned char> m_changes;

    private:
        AutoPtr<IFile> m_file;
    };

    // Adds the altering file to any map class that makes its spill file through the virtual
    // CreateFlushFile.
    template <typename MAP>
    class HashMapWithAlteringFile : public MAP
    {
    public:
        template <typename... ARGS>
        explicit HashMapWithAlteringFile(ARGS&&... in_args) : MAP(std::forward<ARGS>(in_args)...)
        {
        }

        // Null until the map has created its spill file, which a test must check before altering
        // anything. The map owns the file, so the pointer is good only as long as the map keeps
        // it.
        HashMapAlteringFile* m_altering = nullptr;

    protected:
        AutoPtr<Vireo::Support::IFile> CreateFlushFile() override
        {
            m_altering = new HashMapAlteringFile(MAP::CreateFlushFile());
            return AutoPtr<Vireo::Support::IFile>(m_altering);
        }
    };

    // The key may begin at any byte, while the count has to lie on a multiple of 8.
    const unsigned char COUNT_ROW_ALIGNS[2] = { 1, 8 };

    class ETHashMapTest : public ::testing::Test
    {
    protected:
        ETHashMapTest() : m_memory(64u << 20), m_form(2, COUNT_ROW_ALIGNS)
        {
        }

        // The 8 is the size of the count in each row. The map works with the fixture's form,
        // allocator and engine context, so it must not outlive the test.
        AutoPtr<ETHashMapFixedLengAggState> MakeCountMap()
        {
            return AutoPtr<ETHashMapFixedLengAggState>(new ETHashMapFixedLengAggState(
                m_form, 8, AutoPtr<IHashMapEntryMerge>(new CountingEntryMerge()), m_allocator, m_engine.GetContext()));
        }

        // Inserts a new key with count 1 or adds 1 to its count.
        static void Count(ETHashMap& io_map, const std::string& in_key)
        {
            std::vector<val_s> payloads;
            unsigned char* key = reinterpret_cast<unsigned char*>(const_cast<char*>(in_key.data()));
            const unsigned length = static_cast<unsigned>(in_key.size());
            // On a hit payloads point at the row inside the map, the key at index 0 and the count
            // at index 1, so writing through them updates the map in place.
            if (io_map.Find(key, length, payloads))
            {
                vireo_uint64 count = 0;
                std::memcpy(&count, payloads[1].data, 8);
                ++count;
                std::memcpy(payloads[1].data, &count, 8);
                return;
            }
            vireo_uint64 one = 1;
            // Only the aggregate columns are passed; the key goes in separately. If the key's
            // earlier row has been spilled, Find misses it and a second row starts at 1, which the
            // merger later adds to the first.
            std::vector<val_s> values = { { &one, 8 } };
            io_map.Insert(key, length, values, payloads);
        }

        // Every row of the map as key -> count.
        static std::map<std::string, vireo_uint64> Counts(ETHashMap& io_map)
        {
            std::map<std::string, vireo_uint64> counts;
            std::vector<val_s> row;
            ETAllocator* allocator = nullptr;
            while (io_map.MoveToNextRow())
            {
                io_map.GetRow(row, allocator);
                vireo_uint64 count = 0;
                std::memcpy(&count, row[1].data, 8);
                // Built with the explicit length, which keeps zero bytes in the key.
                const std::string key(static_cast<const char*>(row[0].data), static_cast<size_t>(row[0].leng));
                // A plain assignment would hide a group that the merge failed to join; emplace
                // reports it.
                EXPECT_TRUE(counts.emplace(key, count).second) << "a group came out twice";
            }
            return counts;
        }

        static std::string NumberedKey(int in_number, size_t in_length)
        {
            std::string key = "k" + std::to_string(in_number) + "-";
            // Pads but never cuts: NumberedKey(3, 8) is k3-ddddd, and with a length of 0 it is
            // k3-. The number and the dash stay whole, so different numbers give different keys.
            key.resize(std::max(key.size(), in_length), static_cast<char>('a' + in_number % 26));
            return key;
        }

        // Declared first so that it is set up before, and taken down after, the members that use
        // memory.
        TestMemoryManagerScope m_memory;
        TestSqlDataEngine m_engine;
        RowForm m_form;
        ETAggStateAllocator m_allocator;
    };
}

// The arguments are the present size, the bytes to add, the share and the memory available. The
// rule tries to double, then to add just what is needed, and otherwise returns the size unchanged,
// which tells the caller that it cannot grow.
TEST_F(ETHashMapTest, GrowthRuleOnWorkedCases)
{
    const vireo_uint64 mib = 1u << 20;
    // A fifth of 100 MiB is 20 MiB, so doubling to 4 MiB fits.
    EXPECT_EQ(4 * mib, ETHashMap::IncreaseWithinMemLimit(2 * mib, 1, 0.2, 100 * mib));
    // A fifth of 12 MiB is 2.4 MiB: 4 MiB is too much, but one more byte still fits.
    EXPECT_EQ(2 * mib + 1, ETHashMap::IncreaseWithinMemLimit(2 * mib, 1, 0.2, 12 * mib));
    // A fifth of 10 MiB is just the 2 MiB already held, so even one byte is too many.
    EXPECT_EQ(2 * mib, ETHashMap::IncreaseWithinMemLimit(2 * mib, 1, 0.2, 10 * mib));
    EXPECT_EQ(2 * mib, ETHashMap::IncreaseWithinMemLimit(2 * mib, 1, 0.2, 0));
    EXPECT_EQ(0u, ETHashMap::IncreaseWithinMemLimit(0, 1, 0.2, 100 * mib)) << "no doubling from nothing";
}

TEST_F(ETHashMapTest, ProbingCollisionsLengthsAndGrowth)
{
    AutoPtr<ETHashMapFixedLengAggState> map = MakeCountMap();
    EXPECT_FALSE(map->MoveToNextRow()) << "an empty map";

    // Two keys of one bucket, found by probing.
    std::map<vireo_uint32, std::string> byBucket;
    std::string first;
    std::string second;
    // Tries c0, c1 and so on until two share a bucket. The number of buckets is finite, so the
    // search must end.
    for (int i = 0; first.empty(); ++i)
    {
        const std::string key = "c" + std::to_string(i);
        // Has to follow the map's own choice of bucket; otherwise the two keys would not collide
        // and probing would go untested.
        const vireo_uint32 bucket = CityHash32(key.data(), key.size()) % ETHashMap::INITIAL_BUCKET_COUNT;
        const std::map<vireo_uint32, std::string>::const_iterator found = byBucket.find(bucket);
        if (byBucket.end() != found)
        {
            first = found->second;
            second = key;
        }
        byBucket.emplace(bucket, key);
    }
    Count(*map, first);
    Count(*map, second);
    Count(*map, second);
    // Equal bytes of other lengths are other keys.
    Count(*map, std::string("ab", 2));
    Count(*map, std::string("ab\0", 3));
    // The second key of the pair sits past its own bucket, so finding it needs the probe to walk
    // on beyond the first.
    EXPECT_TRUE(map->Find(reinterpret_cast<const unsigned char*>(second.data()), static_cast<unsigned>(second.size())));
    EXPECT_FALSE(map->Find(reinterpret_cast<const unsigned char*>("a"), 1));

    // 6144 entries stay in 8191 buckets; the 6145th grows the table first.
    for (int i = 0; map->GetElementCount() < 6144; ++i)
    {
        Count(*map, "g" + std::to_string(i));
    }
    EXPECT_EQ(8191u, map->GetBucketCount());
    Count(*map, "the one more");
    EXPECT_EQ(16381u, map->GetBucketCount());
    EXPECT_EQ(6145u, map->GetElementCount());

    // Counts from before the growth must survive it, those of the colliding pair included.
    const std::map<std::string, vireo_uint64> counts = Counts(*map);
    EXPECT_EQ(6145u, counts.size());
    EXPECT_EQ(1u, counts.at(first));
    EXPECT_EQ(2u, counts.at(second));
    EXPECT_EQ(1u, counts.at(std::string("ab", 2)));
    EXPECT_EQ(1u, counts.at(std::string("ab\0", 3)));
    std::vector<val_s> row;
    ETAllocator* allocator = nullptr;
    map->Reset();
    // The Reset map holds a row again but its cursor has not been moved to one, so GetRow has to
    // refuse.
    Count(*map, first);
    ExpectInvalidOperation([&] { map->GetRow(row, allocator); }, "GetRow");
}

TEST_F(ETHashMapTest, AFlushWritesOneRunInHashThenKeyOrder)
{
    AutoPtr<ETHashMapFixedLengAggState> map = MakeCountMap();
    for (int i = 0; i < 300; ++i)
    {
        // Lengths up to 39 vary the padding between key and count. The keys stay distinct, so 300
        // records are due.
        Count(*map, NumberedKey(i, static_cast<size_t>(i % 40)));
    }
    map->Flush();
    ASSERT_EQ(1u, map->GetRuns().size());
    Vireo::Support::IFile& file = *map->GetFlushFile();
    EXPECT_EQ(0, map->GetRuns()[0].first);
    // A run is a pair of start and end offset in the file, and the first begins at 0.
    file.Seek(0, Vireo::Support::IFile::DIRECTION_FROM_START);
    std::vector<std::pair<vireo_uint32, std::string>> records;
    vireo_int64 offset = 0;
    while (offset < map->GetRuns()[0].second)
    {
        // A record is a length L, the key's hash and the row. L counts the hash but not itself, so
        // the row has L - 4 bytes and the whole record 4 + L.
        vireo_uint32 header[2];
        file.ReadFully(header, sizeof(header));
        // Whole 8-byte words keep the row aligned for its count; a row of 20 bytes takes (20 + 7)
        // / 8 = 3 words.
        std::vector<vireo_uint64> row((header[0] - 4 + 7) / 8);
        file.ReadFully(row.data(), header[0] - 4);
        // The row's own form must arrive at the same length as the header.
        EXPECT_EQ(header[0] - 4, rowform_leng(m_form.Get(), row.data(), 0));
        const val_s key = rowform_val(m_form.Get(), row.data(), 0);
        records.emplace_back(header[1], std::string(static_cast<const char*>(key.data), static_cast<size_t>(key.leng)));
        EXPECT_EQ(CityHash32(records.back().second.data(), records.back().second.size()), header[1]);
        offset += 4 + header[0];
    }
    // The last record has to end exactly where the run does, with no bytes left over.
    EXPECT_EQ(map->GetRuns()[0].second, offset);
    EXPECT_EQ(300u, records.size());
    // Pairs compare by hash first and by key among equal hashes. Merging sorted runs depends on
    // this order, since it brings the rows of one group next to each other.
    EXPECT_TRUE(std::is_sorted(records.begin(), records.end()));
}

// A map that cannot grow spills runs; the merger gives every group once with
// the counts of all its runs, in one pass or several, and a Reset map works
// again.
TEST_F(ETHashMapTest, SpilledRunsMergeBackAcrossPassesAndAfterReset)
{
    struct Case
    {
        const char* m_name;
        size_t m_keyLength;
        int m_keys;
        // Whether the runs are too many for one merge and need intermediate passes first.
        bool m_severalPasses;
        int m_executions;
    };
    // Records of about 9 KB give run buffers of 450 KB: a fan-in of 5 over
    // about twelve runs, so two intermediate passes.
    const Case cases[] = { { "one final pass", 1000, 5000, false, 2 }, { "fan-in 5", 9000, 1400, true, 1 } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        // Room for the whole first block, and too little to grow it.
        TestMemoryManagerScope tight(8u << 20);
        // Made after the scope, so that its first block is taken from the tight budget, and
        // destroyed before it.
        AutoPtr<ETHashMapFixedLengAggState> map = MakeCountMap();
        for (int pass = 0; pass < c.m_executions; ++pass)
        {
            std::map<std::string, vireo_uint64> expected;
            // A new seed for each execution: counts left over from before the Reset would not
            // match the new expectation.
            std::mt19937 random(7 + pass);
            for (int round = 0; round < 2; ++round)
            {
                for (int i = 0; i < c.m_keys; ++i)
                {
                    // Keys are drawn at random, so many come back after their first row has been
                    // spilled and end up in several runs.
                    const int number = static_cast<int>(random() % static_cast<unsigned>(c.m_keys));
                    const std::string key = NumberedKey(number, c.m_keyLength);
                    Count(*map, key);
                    ++expected[key];
                }
            }
            EXPECT_GT(map->GetRuns().size(), c.m_severalPasses ? 6u : 1u);
            // Reading the rows is what sets up the merger, so its pass count can be checked only
            // afterwards.
            EXPECT_EQ(expected, Counts(*map));
            ASSERT_TRUE(map->GetMerger());
            EXPECT_EQ(c.m_severalPasses ? 2u : 0u, map->GetMerger()->GetIntermediatePassCount());
            map->Reset();
        }
    }
}

TEST_F(ETHashMapTest, AnEntryLargerThanTheBufferGetsItsOwnReservation)
{
    {
        TestMemoryManagerScope tight(4u << 20);
        AutoPtr<ETHashMapFixedLengAggState> map = MakeCountMap();
        Count(*map, "small");
        const std::string huge(2500000, 'h');
        // One key of 2,500,000 bytes in a budget of 4 MiB. The small key is counted on both sides
        // of it and must still come out once, with 2.
        Count(*map, huge);
        Count(*map, "small");
        const std::map<std::string, vireo_uint64> counts = Counts(*map);
        EXPECT_EQ((std::map<std::string, vireo_uint64>{ { huge, 1 }, { "small", 2 } }), counts);
    }

    // Past what the manager can give at all: less than the least first
    // block.
    TestMemoryManagerScope tiny(ETHashMap::LEAST_FIRST_BLOCK / 2);
    // The constructor already reserves the first block, so the error comes before any key is
    // inserted.
    ExpectError<SESqlErrorException>([&] { MakeCountMap(); },
                                     { "HY001", Vireo::Support::SQL_ENGINE_ERROR, "HashAggInsufficientMemory", {} });
}

namespace
{
    const unsigned char VAR_ROW_ALIGNS[2] = { 1, 8 };

    class ETHashMapVarStateTest : public ETHashMapTest
    {
    protected:
        // Column 1 is the one that holds a variable-length state; the map needs to know this to
        // carry the state's bytes along with the row.
        ETHashMapVarStateTest() : m_varForm(2, VAR_ROW_ALIGNS), m_columns{ 1 }
        {
        }

        typedef HashMapWithAlteringFile<ETHashMapVarLengAggState> AlteringVarMap;

        // The map gets the same allocator that Fold creates its states in, so it can write those
        // states to a run and release them after a flush.
        AutoPtr<AlteringVarMap> MakeVarMap()
        {
            return AutoPtr<AlteringVarMap>(new AlteringVarMap(m_varForm, 8u, m_columns,
                                                              AutoPtr<IHashMapEntryMerge>(new MinTextEntryMerge()),
                                                              m_allocator, m_engine.GetContext()));
        }

        // Folds in_value (NULL: "-") into the group's minimum, as a row of
        // the store does, then the row boundary.
        void Fold(ETHashMapVarLengAggState& io_map, const std::string& in_key, const std::string& in_value)
        {
            std::vector<val_s> payloads;
            unsigned char* key = reinterpret_cast<unsigned char*>(const_cast<char*>(in_key.data()));
            const unsigned length = static_cast<unsigned>(in_key.size());
            if (!io_map.Find(key, length, payloads))
            {
                // A handle of 0 means no value yet. The group exists from its first row on, even
                // if that row's value is NULL.
                ETHashAggregateFn::VariableLengthState empty = { 0, 0 };
                std::vector<val_s> values = { { &empty, sizeof(empty) } };
                io_map.Insert(key, length, values, payloads);
            }
            if ("-" != in_value)
            {
                const std::string current = MinTextEntryMerge::StateText(m_allocator, payloads[1].data);
                // The first value is taken as it is; later ones must be smaller by bytes.
                if (("-" == current) || (in_value < current))
                {
                    MinTextEntryMerge::SetState(m_allocator, payloads[1].data, in_value);
                }
            }
            // The flush waits until here because payloads point into the map's row: an earlier one
            // would empty the table while the new state was still to be written there.
            io_map.TriggerFlush();
        }

        static std::map<std::string, std::string> Minimums(ETHashMap& io_map)
        {
            std::map<std::string, std::string> minimums;
            std::vector<val_s> row;
            while (io_map.MoveToNextRow())
            {
                // Cleared for each row, so the check below proves that GetRow set it. States must
                // be read through this allocator, as a merged row's handles need not belong to the
                // fixture's.
                ETAllocator* allocator = nullptr;
                io_map.GetRow(row, allocator);
                EXPECT_TRUE(allocator);
                const std::string key(static_cast<const char*>(row[0].data), static_cast<size_t>(row[0].leng));
                minimums[key] = MinTextEntryMerge::StateText(*allocator, row[1].data);
            }
            return minimums;
        }

        RowForm m_varForm;
        std::vector<unsigned> m_columns;
    };
}

// States cross the file: a group without a value stays without one, and
// every group's minimum comes back from all runs.
TEST_F(ETHashMapVarStateTest, StatesSurviveSpillsAndMerges)
{
    TestMemoryManagerScope tight(5u << 20);
    AutoPtr<AlteringVarMap> map = MakeVarMap();
    std::map<std::string, std::string> expected;
    // Folded in first and again at the end, so the group without a value meets itself in the merge
    // as well.
    Fold(*map, "only NULL", "-");
    expected["only NULL"] = "-";
    std::mt19937 random(11);
    for (int i = 0; i < 15000; ++i)
    {
        const std::string key = NumberedKey(static_cast<int>(random() % 5000), 600);
        // Ends in a digit, so it can be neither empty nor the "-" that means NULL. A value with no
        // v before its number sorts below those that have one.
        const std::string value = std::string(random() % 40, 'v') + std::to_string(random() % 1000);
        Fold(*map, key, value);
        std::map<std::string, std::string>::iterator found = expected.find(key);
        if ((expected.end() == found) || (value < found->second))
        {
            expected[key] = value;
        }
    }
    Fold(*map, "only NULL", "-");
    // At least two runs, or the states would not have been merged across the file.
    EXPECT_LT(1u, map->GetRuns().size());
    EXPECT_EQ(expected, Minimums(*map));
}

// The state memory at its cap marks a flush, which comes at the row boundary
// and empties the allocator.
TEST_F(ETHashMapVarStateTest, StateMemoryAtItsCapFlushesAfterTheRow)
{
    TestMemoryManagerScope tight(8u << 20);
    AutoPtr<AlteringVarMap> map = MakeVarMap();
    // One such text stays under 1 MiB (1,048,576 bytes); two need 1,400,000.
    const std::string big(700000, 'b');
    std::vector<val_s> payloads;
    Fold(*map, "a", big);
    EXPECT_FALSE(map->NeedsFlush());
    EXPECT_TRUE(map->GetRuns().empty());
    // The second big state passes 1 MiB; the cap (0.1 of about 5 MiB) stops
    // any growth.
    Fold(*map, "b", big);
    EXPECT_FALSE(map->NeedsFlush()) << "flushed at the row boundary";
    EXPECT_EQ(1u, map->GetRuns().size());
    EXPECT_EQ(0u, map->GetElementCount());
    // The states went into the run with their rows, and the allocator starts again from nothing.
    EXPECT_EQ(0u, m_allocator.GetAllocatedSize());
    // Group a now has its long text in the run and a short, smaller one in memory, while b is in
    // the run alone. The result needs both sources.
    Fold(*map, "a", "a");
    EXPECT_EQ((std::map<std::string, std::string>{ { "a", "a" }, { "b", big } }), Minimums(*map));
}

// A damaged record is refused before its bytes are used.
TEST_F(ETHashMapVarStateTest, DamagedRecordsAreHashmapFileCorrupted)
{
    struct Case
    {
        const char* m_name;
        // A negative position selects the state length near the end of the first run instead of an
        // offset from the start of the file.
        vireo_int64 m_position;
        vireo_uint32 m_value;
    };
    // Marks the case whose length depends on the run and is worked out in the loop.
    const vireo_uint32 pastRun = 0xFFFFFFF0u;
    // L includes the 4 bytes of the hash, so 0 and 3 are too small for any record, and L - 4 would
    // wrap round to a huge unsigned number. A state length of 1000 claims far more than the 5
    // bytes of the text that follows.
    const Case cases[] = { { "L 0", 0, 0 },
                           { "L 3", 0, 3 },
                           { "L 2^31", 0, 0x80000000u },
                           { "L past the run", 0, pastRun },
                           { "state length", -1, 1000 } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        TestMemoryManagerScope tight(5u << 20);
        AutoPtr<AlteringVarMap> map = MakeVarMap();
        Fold(*map, "k", "value");
        map->Flush();
        // Leaves a row for the same key in memory beside the one in the run.
        Fold(*map, "k", "other");
        ASSERT_TRUE(map->m_altering);
        const std::vector<std::pair<vireo_int64, vireo_int64>> runs = map->GetRuns();
        vireo_uint32 value = c.m_value;
        if (pastRun == value)
        {
            // A run of 40 bytes has room for L = 36 after the length field, so 37 reaches one byte
            // too far.
            value = static_cast<vireo_uint32>(runs[0].second - runs[0].first - 4 + 1);
        }
        // The first record's last state length sits 4 + 5 bytes before its end.
        const vireo_int64 position = (c.m_position < 0) ? runs[0].second - 9 : c.m_position;
        // The record was written intact; the change shows when the merge reads it back.
        map->m_altering->AlterWord(position, value);
        // Fetched before the failing read, because the error must name the file.
        const std::string name = map->GetFlushFile()->GetName().GetAsUTF8();
        ExpectError<SESqlErrorException>([&] { Minimums(*map); },
                                         { "HY000", Vireo::Support::SQL_ENGINE_ERROR, "HashmapFileCorrupted", { name } });
    }
}

namespace
{
    // The share of the memory still available that each growth may reach:
    // the row buffer's, and that of the variable-length states.
    const double ROW_BUFFER_SHARE = 0.2;
    const double STATE_MEMORY_SHARE = 0.1;

    // Whether growing to in_wanted bytes passes the share of the memory
    // available now.
    bool PastTheShare(vireo_uint64 in_wanted, double in_share)
    {
        // Asked for at each call, since reservations change it; a caller must therefore work out
        // its forecast before the insert. Exactly the share is still allowed: of 1000 bytes at
        // 0.1, 100 fit and 101 do not.
        const vireo_uint64 available = RUR::MemoryManager::GetInstance()->AvailableMemory();
        return static_cast<vireo_uint64>(static_cast<double>(available) * in_share) < in_wanted;
    }

    // The bytes the row buffer holds, for the test to foresee each insert.
    class UsageProbedCountMap : public ETHashMapFixedLengAggState
    {
    public:
        using ETHashMapFixedLengAggState::ETHashMapFixedLengAggState;

        vireo_uint32 GetRowBufferUsed() const
        {
            return m_rowBufUsed;
        }
    };
}

// SELECT k, COUNT(*) ... GROUP BY k over ever new keys: the map grows its
// row buffer while the growth stays within a fifth of the memory available,
// and first spills at the insert that would pass it, neither before nor
// after.
TEST_F(ETHashMapTest, TheFirstSpillComesExactlyWhereTheBufferWouldPassItsShare)
{
    // Two budgets show that the point of the spill follows the memory available and is not a fixed
    // size.
    for (vireo_uint32 limit : { 24u << 20, 40u << 20 })
    {
        SCOPED_TRACE(limit);
        TestMemoryManagerScope memory(limit);
        UsageProbedCountMap map(m_form, 8, AutoPtr<IHashMapEntryMerge>(new CountingEntryMerge()), m_allocator,
                                m_engine.GetContext());
        bool grew = false;
        int inserts = 0;
        // Ends with the insert that makes the first run; the bound below turns a map that never
        // spills into a failure instead of an endless loop.
        for (; map.GetRuns().empty(); ++inserts)
        {
            ASSERT_LT(inserts, 10000) << "never spilled";
            const std::string key = NumberedKey(inserts, 20000);
            vireo_uint64 count = 1;
            // Describes the row as the map will lay it out, only to measure it; nothing is
            // inserted from here.
            const val_s entry[2] = { { const_cast<char*>(key.data()), static_cast<vireo_int32>(key.size()) },
                                     { &count, 8 } };
            // As the map asks for room: the row and its alignment.
            const vireo_uint64 wanted = map.GetRowBufferUsed() + rowform_size(m_form.Get(), entry) + 8;
            const vireo_uint32 sizeBefore = map.GetRowBufferSize();
            // Both must hold: the row no longer fits the buffer, and the larger buffer would pass
            // the share. A row that fits spills nothing, however little memory is left.
            const bool spills = (wanted > sizeBefore) && PastTheShare(wanted, ROW_BUFFER_SHARE);
            Count(map, key);
            // Compared at each insert, so a spill too early fails as surely as one too late.
            ASSERT_EQ(spills, !map.GetRuns().empty()) << "insert " << inserts << ", " << wanted << " bytes wanted";
            grew = grew || (map.GetRowBufferSize() > sizeBefore);
        }
        EXPECT_TRUE(grew) << "the buffer grew before it spilled";
        // The map spills before it places the new row, so that row is the one left in the table.
        EXPECT_EQ(1u, map.GetElementCount()) << "the spilling insert starts the emptied table";
    }
}

// MIN(s) ... GROUP BY k with large values: the states' memory grows while
// the growth stays within a tenth of the memory available, and the first
// flush follows the row whose state would pass it, neither before nor after.
TEST_F(ETHashMapVarStateTest, TheFirstStateFlushComesExactlyWhereTheStatesWouldPassTheirShare)
{
    for (vireo_uint32 limit : { 24u << 20, 40u << 20 })
    {
        SCOPED_TRACE(limit);
        TestMemoryManagerScope memory(limit);
        AutoPtr<AlteringVarMap> map = MakeVarMap();
        // The limit before any state exists, kept to show later that it was raised at least once.
        const vireo_uint64 firstLimit = map->GetStateAllocationLimit();
        int rows = 0;
        for (; map->GetRuns().empty(); ++rows)
        {
            ASSERT_LT(rows, 10000) << "never flushed";
            // Each value is one byte longer than the last, and none replaces an earlier one
            // because each row has a new key.
            const std::string value(60000 + rows, 'v');
            // The new group has no earlier state, so the row adds exactly the length of its value.
            const vireo_uint64 needed = m_allocator.GetAllocatedSize() + value.size();
            const bool flushes =
                (needed > map->GetStateAllocationLimit()) && PastTheShare(needed, STATE_MEMORY_SHARE);
            // Short keys keep the row buffer small, so it is the states that bring about the
            // flush.
            Fold(*map, NumberedKey(rows, 8), value);
            ASSERT_EQ(flushes, !map->GetRuns().empty()) << "row " << rows << ", " << needed << " bytes of states";
        }
        EXPECT_LT(firstLimit, map->GetStateAllocationLimit()) << "the states grew before they flushed";
        // Here the flush comes after the row is complete and takes that row along, so no group is
        // left, unlike a full row buffer, which leaves one.
        EXPECT_EQ(0u, map->GetElementCount());
        EXPECT_EQ(0u, m_allocator.GetAllocatedSize());
    }
}
