#include "chilbert.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <memory>
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "qix-tools/StreamCapture.h"
#include "tools.h"

using namespace Vireo;

namespace
{
    struct ChilbertDeleter
    {
        void operator()(chilbert_s* in_it) const
        {
            chilbert_destroy(in_it);
        }
    };
    typedef std::unique_ptr<chilbert_s, ChilbertDeleter> ChilbertPtr;

    // The block join's loop over a master relation of in_master blocks and a
    // slave relation of in_slave blocks. Every point handed out is written as
    // "(i,j)", followed by ":r" for a non-zero result and "x" when a block
    // does not exist (which limits that dimension). Pairs joined go to
    // out_pairs.
    std::string Walk(chilbert_s* io_it, vireo_uint32 in_master, vireo_uint32 in_slave,
                     std::vector<std::pair<vireo_uint32, vireo_uint32>>* out_pairs = nullptr)
    {
        std::string trail;
        const vireo_uint32 blocks[2] = { in_master, in_slave };
        // Far more steps than any grid here needs: a bound against a loop.
        for (int step = 0; step < 100000; ++step)
        {
            vireo_uint32 point[2] = { 0, 0 };
            const int result = chilbert_next_point(io_it, point);
            if (-1 == result)
            {
                return trail;
            }
            if (INT_MIN == result)
            {
                return trail + " <INT_MIN>";
            }
            char text[64];
            snprintf(text, sizeof(text), result ? "%s(%u,%u):%d" : "%s(%u,%u)",
                     trail.empty() ? "" : " ", point[0], point[1], result);
            trail += text;
            bool joined = true;
            for (unsigned d = 0; d < 2; ++d)
            {
                if (point[d] >= blocks[d])
                {
                    trail += "x";
                    joined = false;
                    if ((0 == point[d]) ||
                        (0 != chilbert_limit(io_it, d, static_cast<vireo_int32>(point[d] - 1))))
                    {
                        return trail + " <limit refused>";
                    }
                    break;
                }
            }
            if (joined && out_pairs)
            {
                out_pairs->push_back(std::make_pair(point[0], point[1]));
            }
        }
        return trail + " <no end>";
    }

    TEST(HilbertTest, TwoDimensionsTwoBits)
    {
        const vireo_uint64 expected[16][2] = {
            { 0, 0 }, { 0, 1 }, { 1, 1 }, { 1, 0 }, { 2, 0 }, { 3, 0 }, { 3, 1 }, { 2, 1 },
            { 2, 2 }, { 3, 2 }, { 3, 3 }, { 2, 3 }, { 1, 3 }, { 1, 2 }, { 0, 2 }, { 0, 3 },
        };
        for (vireo_uint64 i = 0; i < 16; ++i)
        {
            vireo_uint64 coords[2] = { 99, 99 };
            hilbert_i2c(2, 2, i, coords);
            EXPECT_EQ(expected[i][0], coords[0]) << i;
            EXPECT_EQ(expected[i][1], coords[1]) << i;
        }
    }

    // A Hilbert curve visits every cell of its cube once, each step to a
    // neighbour, and enlarging it by n bits keeps the part already walked.
    TEST(HilbertTest, CurveProperties)
    {
        for (unsigned n = 2; n <= 4; ++n)
        {
            for (unsigned b = 1; b * n <= 12; ++b)
            {
                SCOPED_TRACE(std::to_string(n) + " dimensions, " + std::to_string(b) + " bits");
                const vireo_uint64 count = vireo_uint64(1) << (n * b);
                std::set<std::vector<vireo_uint64>> seen;
                std::vector<vireo_uint64> previous;
                for (vireo_uint64 i = 0; i < count; ++i)
                {
                    std::vector<vireo_uint64> c(n), larger(n);
                    hilbert_i2c(n, b, i, c.data());
                    hilbert_i2c(n, b + n, i, larger.data());
                    ASSERT_EQ(c, larger) << i;
                    unsigned steps = 0;
                    for (unsigned d = 0; d < n; ++d)
                    {
                        ASSERT_LT(c[d], vireo_uint64(1) << b);
                        if (!previous.empty())
                        {
                            steps += static_cast<unsigned>(c[d] > previous[d] ? c[d] - previous[d]
                                                                              : previous[d] - c[d]);
                        }
                    }
                    ASSERT_TRUE(previous.empty() || (1 == steps)) << i;
                    ASSERT_TRUE(seen.insert(c).second) << i;
                    previous = c;
                }
            }
        }
        vireo_uint64 zero[3] = { 7, 7, 7 };
        hilbert_i2c(3, 0, 0, zero);
        EXPECT_EQ(0u, zero[0] + zero[1] + zero[2]);
    }

    TEST(ChilbertTest, WorkedExamples)
    {
        const struct
        {
            vireo_uint32 master, slave;
            const char* trail;
        } cases[] = {
            { 3, 5,
              "(0,0) (0,1) (1,1) (1,0) (2,0) (3,0)x (2,1) (2,2) (2,3) (1,3) (1,2) (0,2) (0,3) "
              "(0,4):4 (0,5)x (1,4) (2,4)" },
            { 5, 3,
              "(0,0) (0,1) (1,1) (1,0) (2,0) (3,0) (3,1) (2,1) (2,2) (3,2) (3,3)x (1,2) (0,2) "
              "(4,2):4 (4,1) (5,1)x (4,0)" },
            { 6, 6,
              "(0,0) (0,1) (1,1) (1,0) (2,0) (3,0) (3,1) (2,1) (2,2) (3,2) (3,3) (2,3) (1,3) "
              "(1,2) (0,2) (0,3) (0,4) (1,4) (1,5) (0,5) (0,6)x (3,5) (2,5) (2,4) (3,4) (4,4) "
              "(5,4) (5,5) (4,5) (6,5)x (5,3) (4,3) (4,2) (5,2) (5,1) (4,1) (4,0) (5,0)" },
            { 1, 4, "(0,0) (0,1) (1,1)x (0,2):2 (0,3):1 (0,4):1x" },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::to_string(c.master) + " by " + std::to_string(c.slave));
            ChilbertPtr it(chilbert_create(2));
            ASSERT_TRUE(it);
            EXPECT_EQ(c.trail, Walk(it.get(), c.master, c.slave));
            EXPECT_EQ(-1, chilbert_opendim(it.get()));
        }
    }

    TEST(ChilbertTest, EveryPairOnceThenEndAndResetRepeats)
    {
        ChilbertPtr it(chilbert_create(2));
        ASSERT_TRUE(it);
        for (vireo_uint32 m = 1; m <= 20; ++m)
        {
            for (vireo_uint32 s = 1; s <= 20; ++s)
            {
                SCOPED_TRACE(std::to_string(m) + " by " + std::to_string(s));
                chilbert_reset(it.get());
                std::vector<std::pair<vireo_uint32, vireo_uint32>> pairs;
                const std::string trail = Walk(it.get(), m, s, &pairs);
                ASSERT_EQ(std::string::npos, trail.find('<')) << trail;
                const std::set<std::pair<vireo_uint32, vireo_uint32>> distinct(pairs.begin(),
                                                                                pairs.end());
                ASSERT_EQ(pairs.size(), distinct.size()) << trail;
                ASSERT_EQ(size_t(m) * s, pairs.size()) << trail;
                for (const auto& p : pairs)
                {
                    ASSERT_TRUE((p.first < m) && (p.second < s)) << trail;
                }
                vireo_uint32 point[2];
                EXPECT_EQ(-1, chilbert_next_point(it.get(), point));

                // A reset iterator walks exactly as a new one does.
                ChilbertPtr fresh(chilbert_create(2));
                chilbert_reset(it.get());
                ASSERT_EQ(Walk(fresh.get(), m, s), Walk(it.get(), m, s));
            }
        }
    }

    TEST(ChilbertTest, LimitsAndOpenDimension)
    {
        ChilbertPtr it(chilbert_create(2));
        ASSERT_TRUE(it);
        EXPECT_EQ(-1, chilbert_opendim(it.get()));
        vireo_uint32 point[2];
        ASSERT_EQ(0, chilbert_next_point(it.get(), point));
        EXPECT_EQ(0, chilbert_limit(it.get(), 0, 7));
        EXPECT_EQ(1, chilbert_opendim(it.get()));
        const chilbert_s before = *it;
        EXPECT_EQ(-1, chilbert_limit(it.get(), 0, 3));
        EXPECT_EQ(before._limit[0], it->_limit[0]);
        EXPECT_EQ(before._stop, it->_stop);
        EXPECT_EQ(8u, it->_stop);
    }

    TEST(ChilbertTest, CreateRefusesDimensionCounts)
    {
        for (unsigned n : { 0u, 1u, 5u })
        {
            errno = 0;
            EXPECT_EQ(nullptr, chilbert_create(n)) << n;
            EXPECT_EQ(EINVAL, errno) << n;
        }
        for (unsigned n : { 2u, 3u, 4u })
        {
            ChilbertPtr it(chilbert_create(n));
            ASSERT_TRUE(it) << n;
            EXPECT_EQ(n, it->_opendims);
            EXPECT_EQ(n * (n - 1) / 2, it->_opendim);
        }
    }

    TEST(ChilbertTest, DumpOfNewIterator)
    {
        ChilbertPtr it(chilbert_create(2));
        ASSERT_TRUE(it);
        EXPECT_EQ("CHILBERT{ ndims=2 nbits=0 open=2:1 i2c=0 stop=0 done=0 flip=2 "
                  "limit=[4294967295 4294967295] point=[0 0] }",
                  Printed([&](FILE* in_stream) { chilbert_dump(it.get(), in_stream); }));
    }
}
