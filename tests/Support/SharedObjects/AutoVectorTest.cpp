#include <cstddef>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Support/AutoVector.h"
#include "Support/SharedObjects/OwnedItem.h"
#include "vireotrace.h"

using Vireo::Support::AutoVector;
using VireoTest::OwnedItem;

namespace
{
typedef std::vector<int> Log;

TEST(AutoVectorTest, FreesFirstToLastSkippingNullsAndTakingOutFreesNothing)
{
    Log freed;
    {
        AutoVector<OwnedItem> entries;
        entries.push_back(new OwnedItem(&freed, 1));
        entries.push_back(nullptr);
        entries.push_back(new OwnedItem(&freed, 3));
        entries.push_back(new OwnedItem(&freed, 2));

        OwnedItem* erased = entries[2];
        entries.erase(entries.begin() + 2);
        EXPECT_TRUE(freed.empty());
        delete erased;

        AutoVector<OwnedItem> cleared;
        cleared.push_back(new OwnedItem(&freed, 4));
        OwnedItem* taken = cleared[0];
        cleared.clear();
        EXPECT_EQ(Log({3}), freed);
        delete taken;
    }
    EXPECT_EQ(Log({3, 4, 1, 2}), freed);
}

TEST(AutoVectorTest, SwapExchangesOwnership)
{
    Log freed;
    {
        AutoVector<OwnedItem> outer;
        outer.push_back(new OwnedItem(&freed, 1));
        {
            AutoVector<OwnedItem> inner;
            inner.push_back(new OwnedItem(&freed, 2));
            inner.push_back(new OwnedItem(&freed, 3));
            outer.swap(inner);
        }
        EXPECT_EQ(Log({1}), freed);
        EXPECT_EQ(2u, outer.size());
    }
    EXPECT_EQ(Log({1, 2, 3}), freed);
}

TEST(AutoVectorTest, TakeOwnershipAppendsInOrder)
{
    Log freed;
    {
        AutoVector<OwnedItem> entries;
        entries.push_back(new OwnedItem(&freed, 1));
        std::vector<OwnedItem*> handed = {new OwnedItem(&freed, 2), nullptr,
                                          new OwnedItem(&freed, 3)};
        entries.TakeOwnership(handed.begin(), handed.end());
        handed.clear();
        ASSERT_EQ(4u, entries.size());
        EXPECT_EQ(2, entries[1]->m_id);
        EXPECT_EQ(nullptr, entries[2]);
        EXPECT_EQ(3, entries[3]->m_id);
        EXPECT_TRUE(freed.empty());
    }
    EXPECT_EQ(Log({1, 2, 3}), freed);
}

// A forward iterator over pointers whose dereference throws once, when its
// shared countdown reaches 0: the append fails part-way like an allocation.
class FailingIterator
{
public:
    typedef std::forward_iterator_tag iterator_category;
    typedef OwnedItem* value_type;
    typedef std::ptrdiff_t difference_type;
    typedef OwnedItem* const* pointer;
    typedef OwnedItem* const& reference;

    FailingIterator(OwnedItem* const* in_at, int* io_countdown)
        : m_at(in_at), m_countdown(io_countdown)
    {
    }

    reference operator*() const
    {
        if (0 == *m_countdown)
        {
            *m_countdown = -1;
            throw std::bad_alloc();
        }
        if (0 < *m_countdown)
        {
            --*m_countdown;
        }
        return *m_at;
    }

    FailingIterator& operator++()
    {
        ++m_at;
        return *this;
    }

    FailingIterator operator++(int)
    {
        FailingIterator before(*this);
        ++m_at;
        return before;
    }

    bool operator==(const FailingIterator& in_other) const
    {
        return m_at == in_other.m_at;
    }

    bool operator!=(const FailingIterator& in_other) const
    {
        return m_at != in_other.m_at;
    }

private:
    OwnedItem* const* m_at;
    int* m_countdown;
};

struct FailedTakeRow
{
    const char* name;
    int earlierEntries;
    bool roomReserved; // append without or with reallocation
    int failAtElement;
    int traceMode;
};

const FailedTakeRow s_failedTakes[] = {
    {"first element, empty vector, trace on", 0, false, 0, 1},
    {"last element, reallocating, trace on", 2, false, 2, 1},
    {"middle element, in place, trace on", 2, true, 1, 1},
    {"middle element, in place, trace off", 2, true, 1, 0},
};

TEST(AutoVectorTest, FailedTakeOwnershipFreesTheRangeAndRethrows)
{
    const int savedTraceMode = Vireo::vireo_trace_mode;
    for (const FailedTakeRow& row : s_failedTakes)
    {
        SCOPED_TRACE(row.name);
        Log freed;
        {
            AutoVector<OwnedItem> entries;
            std::vector<OwnedItem*> earlier;
            for (int i = 0; i < row.earlierEntries; ++i)
            {
                earlier.push_back(new OwnedItem(&freed, i));
                entries.push_back(earlier.back());
            }
            if (row.roomReserved)
            {
                entries.reserve(entries.size() + 10);
            }
            OwnedItem* const handed[] = {new OwnedItem(&freed, 10), nullptr,
                                         new OwnedItem(&freed, 12)};
            int countdown = row.failAtElement;

            Vireo::vireo_trace_mode = row.traceMode;
            ::testing::internal::CaptureStderr();
            bool rethrown = false;
            try
            {
                entries.TakeOwnership(FailingIterator(handed, &countdown),
                                      FailingIterator(handed + 3, &countdown));
            }
            catch (const std::bad_alloc&)
            {
                rethrown = true;
            }
            const std::string trace = ::testing::internal::GetCapturedStderr();
            Vireo::vireo_trace_mode = savedTraceMode;

            EXPECT_TRUE(rethrown);
            EXPECT_EQ(Log({10, 12}), freed);
            EXPECT_EQ(earlier, std::vector<OwnedItem*>(entries.begin(), entries.end()));
            if (0 != row.traceMode)
            {
                EXPECT_THAT(trace, ::testing::ContainsRegex(
                                       "TakeOwnership.*Rethrowing current exception"));
            }
            else
            {
                EXPECT_EQ("", trace);
            }
        }
        EXPECT_EQ(static_cast<size_t>(2 + row.earlierEntries), freed.size());
    }
}

// Strings owned by an AutoVector are freed with array delete by their policy.
struct ArrayRelease
{
    static void Free(const char* in_text)
    {
        delete[] in_text;
    }
};

TEST(AutoVectorTest, FreesThroughItsPolicy)
{
    AutoVector<char, ArrayRelease> texts;
    texts.push_back(new char[8]());
    texts.push_back(nullptr);
    std::vector<char*> handed = {new char[3]()};
    texts.TakeOwnership(handed.begin(), handed.end());
    EXPECT_EQ(3u, texts.size());
}
}
