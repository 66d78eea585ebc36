#include <functional>
#include <map>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "Support/AutoValueMap.h"
#include "Support/SharedObjects/OwnedItem.h"

using Vireo::Support::AutoValueMap;
using VireoTest::OwnedItem;

namespace
{
typedef std::vector<int> Log;

TEST(AutoValueMapTest, TakeOwnershipInsertsOrReplacesAndFreesThePrevious)
{
    Log freed;
    {
        AutoValueMap<int, OwnedItem> values;
        OwnedItem* first = new OwnedItem(&freed, 1);
        auto entry = values.TakeOwnership(7, first);
        EXPECT_EQ(7, entry->first);
        EXPECT_EQ(first, entry->second);

        OwnedItem* second = new OwnedItem(&freed, 2);
        entry = values.TakeOwnership(7, second);
        EXPECT_EQ(Log({1}), freed);
        EXPECT_EQ(second, entry->second);
        EXPECT_EQ(1u, values.size());

        // An entry whose value was taken out stays null until replaced.
        values[8] = nullptr;
        values.TakeOwnership(8, new OwnedItem(&freed, 3));
        EXPECT_EQ(Log({1}), freed);

        OwnedItem* erased = values[7];
        values.erase(7);
        EXPECT_EQ(Log({1}), freed);
        delete erased;
    }
    EXPECT_EQ(Log({1, 2, 3}), freed);
}

// Shared switch of the failing allocator and comparator below: counts down
// the calls that still succeed; the call that finds it at 0 throws.
int g_failCountdown = -1;

void MaybeFail()
{
    if (0 == g_failCountdown)
    {
        g_failCountdown = -1;
        throw std::bad_alloc();
    }
    if (0 < g_failCountdown)
    {
        --g_failCountdown;
    }
}

template <typename T>
struct FailingAllocator
{
    typedef T value_type;

    FailingAllocator() = default;

    template <typename U>
    FailingAllocator(const FailingAllocator<U>&)
    {
    }

    T* allocate(size_t in_count)
    {
        MaybeFail();
        return std::allocator<T>().allocate(in_count);
    }

    void deallocate(T* in_block, size_t in_count)
    {
        std::allocator<T>().deallocate(in_block, in_count);
    }

    bool operator==(const FailingAllocator&) const
    {
        return true;
    }

    bool operator!=(const FailingAllocator&) const
    {
        return false;
    }
};

struct FailingLess
{
    bool operator()(int in_left, int in_right) const
    {
        MaybeFail();
        return in_left < in_right;
    }
};

typedef AutoValueMap<int, OwnedItem, std::less<int>, FailingAllocator<std::pair<const int, OwnedItem*> > >
    AllocatorFailingMap;
typedef AutoValueMap<int, OwnedItem, FailingLess> ComparatorFailingMap;

struct FailedInsertRow
{
    const char* name;
    std::function<void(Log&)> scenario;
};

// Each scenario holds entries 1 and 3 and makes inserting key 2 fail: the
// handed value is freed, the exception goes on and nothing else changes.
template <typename Map>
void InsertFailing(Log& io_freed, int in_countdown)
{
    {
        Map values;
        values.TakeOwnership(1, new OwnedItem(&io_freed, 1));
        values.TakeOwnership(3, new OwnedItem(&io_freed, 3));
        g_failCountdown = in_countdown;
        EXPECT_THROW(values.TakeOwnership(2, new OwnedItem(&io_freed, 2)), std::bad_alloc);
        g_failCountdown = -1;
        EXPECT_EQ(Log({2}), io_freed);
        EXPECT_EQ(2u, values.size());
        EXPECT_EQ(0u, values.count(2));
    }
    EXPECT_EQ(Log({2, 1, 3}), io_freed);
}

const FailedInsertRow s_failedInserts[] = {
    {"allocation of the entry fails", [](Log& freed) { InsertFailing<AllocatorFailingMap>(freed, 0); }},
    {"first key comparison fails", [](Log& freed) { InsertFailing<ComparatorFailingMap>(freed, 0); }},
    {"a later key comparison fails", [](Log& freed) { InsertFailing<ComparatorFailingMap>(freed, 2); }},
};

TEST(AutoValueMapTest, FailedInsertionFreesTheNewValue)
{
    for (const FailedInsertRow& row : s_failedInserts)
    {
        SCOPED_TRACE(row.name);
        Log freed;
        row.scenario(freed);
    }
}

TEST(AutoValueMapTest, DeleteClearOnMapOfMapsFreesEveryInnerValueInKeyOrder)
{
    typedef AutoValueMap<int, OwnedItem> Inner;
    Log freed;
    AutoValueMap<int, Inner> outer;
    for (int outerKey : {2, 1})
    {
        Inner* inner = new Inner;
        outer.TakeOwnership(outerKey, inner);
        for (int innerKey : {3, 1, 2})
        {
            inner->TakeOwnership(innerKey, new OwnedItem(&freed, outerKey * 10 + innerKey));
        }
    }
    outer[3] = nullptr;

    outer.DeleteClear();
    EXPECT_TRUE(outer.empty());
    EXPECT_EQ(Log({11, 12, 13, 21, 22, 23}), freed);
}
}
