/*
 * Exercises a cache of pushed parameter pieces that is handed out through counted references and
 * emptied by a clear that waits while a reference is alive. Pieces are filed by parameter set,
 * then by parameter, and read back through a reference. The cases cover the stored bytes, clears
 * held up by copied and reassigned references, clears running beside a reader thread, and the
 * process aborts when the count is out of balance.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "SQLEngine/RURExt/RURExtParameterCacheManager.h"

using namespace Vireo::SQLEngine;

namespace
{
    typedef RURExtParameterCacheManager::ParameterCacheReference CacheReference;

    // The length is counted up to the first zero byte, so in_bytes must be a terminated text
    // without embedded zeroes. The set and parameter entries come into being on first use.
    void PushPiece(const CacheReference& in_reference, vireo_uint32 in_set, vireo_uint16 in_parameter,
                   const char* in_bytes)
    {
        in_reference.GetParameterCache()[in_set][in_parameter].emplace_back(
            vireo_int16(1), static_cast<vireo_uint32>(std::char_traits<char>::length(in_bytes)), in_bytes);
    }
}

TEST(RURExtParameterCacheManagerTest, PushedPiecesKeepTheirBytesInPushOrder)
{
    RURExtParameterCacheManager manager;
    CacheReference reference = manager.GetParameterCacheReference();
    PushPiece(reference, 0, 1, "ab");
    PushPiece(reference, 0, 1, "cde");
    // Null data is paired with a length of 5, so a length derived from the bytes would be told
    // apart from the one passed in.
    reference.GetParameterCache()[1][2].emplace_back(vireo_int16(-2), 5, nullptr);

    const std::vector<PushedParamData>& pieces = reference.GetParameterCache()[0][1];
    ASSERT_EQ(2u, pieces.size());
    EXPECT_EQ(2u, pieces[0].m_length);
    EXPECT_EQ("ab", std::string(reinterpret_cast<const char*>(pieces[0].m_data.get()), 2));
    EXPECT_EQ("cde", std::string(reinterpret_cast<const char*>(pieces[1].m_data.get()), 3));
    const PushedParamData& empty = reference.GetParameterCache()[1][2][0];
    EXPECT_EQ(-2, empty.m_sqlType);
    // No bytes, but the length the source handed over.
    EXPECT_EQ(5u, empty.m_length);
    EXPECT_EQ(nullptr, empty.m_data.get());
}

TEST(RURExtParameterCacheManagerTest, AClearWaitsForTheLastReference)
{
    RURExtParameterCacheManager manager;
    {
        CacheReference first = manager.GetParameterCacheReference();
        PushPiece(first, 0, 1, "x");
        {
            CacheReference second(first);
            // Two references are alive, so the clear is merely remembered. The set must survive
            // here and also after second is gone, as first still counts.
            manager.ClearCache();
            EXPECT_EQ(1u, second.GetParameterCache().size());
        }
        EXPECT_EQ(1u, first.GetParameterCache().size());
    }
    {
        // The count fell to zero at the end of the block above, which ran the remembered clear.
        CacheReference later = manager.GetParameterCacheReference();
        EXPECT_TRUE(later.GetParameterCache().empty());
        PushPiece(later, 3, 1, "y");
    }
    // Without references the clear is immediate.
    manager.ClearCache();
    EXPECT_TRUE(manager.GetParameterCacheReference().GetParameterCache().empty());
}

TEST(RURExtParameterCacheManagerTest, AnAssignedReferenceMovesItsCount)
{
    RURExtParameterCacheManager first;
    RURExtParameterCacheManager second;
    CacheReference reference = first.GetParameterCacheReference();
    PushPiece(reference, 0, 1, "x");
    first.ClearCache();

    CacheReference same = first.GetParameterCacheReference();
    // Both sides belong to the first manager, whose clear is pending: the count must not drop to
    // zero on the way, or the piece would be lost.
    reference = same;
    same = second.GetParameterCacheReference();
    EXPECT_EQ(1u, reference.GetParameterCache().size());

    // The last reference to the first manager moves away: its clear runs.
    reference = same;
    EXPECT_EQ(&same.GetParameterCache(), &reference.GetParameterCache());
    EXPECT_TRUE(first.GetParameterCacheReference().GetParameterCache().empty());
}

TEST(RURExtParameterCacheManagerTest, ReferencesAndClearsFromTwoThreads)
{
    RURExtParameterCacheManager manager;
    std::atomic<bool> done(false);
    std::thread reader([&] {
        for (int i = 0; i < 2000; ++i)
        {
            CacheReference reference = manager.GetParameterCacheReference();
            PushPiece(reference, static_cast<vireo_uint32>(i % 3), 1, "piece");
            const std::vector<PushedParamData>& pieces = reference.GetParameterCache()[i % 3][1];
            // Holds in spite of the concurrent clears, because the reference of this round keeps
            // the pushed piece in place.
            ASSERT_FALSE(pieces.empty());
            EXPECT_EQ('p', pieces.back().m_data[0]);
        }
        done = true;
    });
    while (!done)
    {
        manager.ClearCache();
        std::this_thread::yield();
    }
    reader.join();
    manager.ClearCache();
    EXPECT_TRUE(manager.GetParameterCacheReference().GetParameterCache().empty());
}

TEST(RURExtParameterCacheManagerDeathTest, CountMisuseAbortsTheProcess)
{
    EXPECT_DEATH(
        {
            RURExtParameterCacheManager manager;
            manager.DecrementRefCount();
        },
        "Assertion Failed: m_referenceCount");
    // Here the count is still one when the destructor runs, the opposite imbalance to the release
    // without a reference above.
    EXPECT_DEATH(
        {
            RURExtParameterCacheManager* manager = new RURExtParameterCacheManager();
            manager->IncrementRefCount();
            delete manager;
        },
        "Assertion Failed: !m_referenceCount");
}
