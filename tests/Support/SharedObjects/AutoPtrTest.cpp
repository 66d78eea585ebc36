#include <stdexcept>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "Support/AutoPtr.h"
#include "Support/SharedObjects/OwnedItem.h"

using Vireo::Support::AutoPtr;
using VireoTest::OwnedItem;

namespace
{
static_assert(std::is_nothrow_move_constructible<AutoPtr<OwnedItem> >::value,
              "standard vectors must relocate AutoPtr by move");

typedef std::vector<int> Log;

TEST(AutoPtrTest, CopyThroughConstReferenceTransfers)
{
    Log freed;
    OwnedItem* item = new OwnedItem(&freed, 1);
    {
        AutoPtr<OwnedItem> source(item);
        const AutoPtr<OwnedItem>& constSource = source;
        AutoPtr<OwnedItem> copy(constSource);
        EXPECT_TRUE(source.IsNull());
        EXPECT_EQ(item, copy.Get());

        AutoPtr<OwnedItem> assigned;
        assigned = constSource;
        EXPECT_TRUE(assigned.IsNull());
        assigned = copy;
        EXPECT_TRUE(copy.IsNull());
        EXPECT_EQ(item, assigned.Get());
        EXPECT_TRUE(freed.empty());
    }
    EXPECT_EQ(Log({1}), freed);
}

void StoreIt(AutoPtr<OwnedItem> in_item, AutoPtr<OwnedItem>& out_store)
{
    out_store = in_item;
}

void FailBeforeStoring(AutoPtr<OwnedItem> in_item)
{
    if (!in_item.IsNull())
    {
        throw std::runtime_error("refused");
    }
}

TEST(AutoPtrTest, PassingByValueHandsTheObjectToTheCallee)
{
    Log freed;
    AutoPtr<OwnedItem> caller(new OwnedItem(&freed, 1));
    AutoPtr<OwnedItem> store;
    StoreIt(caller, store);
    EXPECT_TRUE(caller.IsNull());
    EXPECT_EQ(1, store->m_id);
    EXPECT_TRUE(freed.empty());

    // The parameter frees it when the callee throws before storing it.
    EXPECT_THROW(FailBeforeStoring(store), std::runtime_error);
    EXPECT_TRUE(store.IsNull());
    EXPECT_EQ(Log({1}), freed);
}

TEST(AutoPtrTest, AssignmentsThatFreeNothing)
{
    Log freed;
    OwnedItem* item = new OwnedItem(&freed, 1);
    AutoPtr<OwnedItem> holder(item);
    AutoPtr<OwnedItem>& alias = holder;
    holder = alias;
    EXPECT_EQ(item, holder.Get());

    // Two holders of one pointer: the source is emptied, nothing is freed.
    AutoPtr<OwnedItem> twin(item);
    holder = twin;
    EXPECT_TRUE(twin.IsNull());
    EXPECT_EQ(item, holder.Get());
    EXPECT_TRUE(freed.empty());
}

TEST(AutoPtrTest, ResetAndRelinquish)
{
    Log freed;
    OwnedItem* first = new OwnedItem(&freed, 1);
    AutoPtr<OwnedItem> holder(first);

    holder.Reset(first);
    EXPECT_TRUE(freed.empty());
    EXPECT_EQ(first, holder.Get());

    holder.Reset(new OwnedItem(&freed, 2));
    EXPECT_EQ(Log({1}), freed);

    holder.Reset(nullptr);
    EXPECT_EQ(Log({1, 2}), freed);
    EXPECT_TRUE(holder.IsNull());

    OwnedItem* third = new OwnedItem(&freed, 3);
    {
        AutoPtr<OwnedItem> temporary(third);
        EXPECT_EQ(third, temporary.Relinquish());
        EXPECT_TRUE(temporary.IsNull());
    }
    EXPECT_EQ(Log({1, 2}), freed);
    delete third;
}

// Records, when it ends, what the watched holder held at that moment.
class WatchingItem : public OwnedItem
{
public:
    WatchingItem(Log* io_freed, int in_id, const AutoPtr<OwnedItem>* in_watched)
        : OwnedItem(io_freed, in_id), m_watched(in_watched)
    {
    }

    ~WatchingItem() override
    {
        s_heldAtFree = m_watched->Get();
    }

    const AutoPtr<OwnedItem>* m_watched;
    static const OwnedItem* s_heldAtFree;
};

const OwnedItem* WatchingItem::s_heldAtFree = nullptr;

// The new pointer is stored before the old object is freed, so the old
// object's destructor never sees the holder still pointing at itself.
TEST(AutoPtrTest, NewPointerIsStoredBeforeTheOldObjectIsFreed)
{
    Log freed;
    AutoPtr<OwnedItem> holder;
    holder.Reset(new WatchingItem(&freed, 1, &holder));
    OwnedItem* second = new OwnedItem(&freed, 2);
    holder.Reset(second);
    EXPECT_EQ(second, WatchingItem::s_heldAtFree);

    holder.Reset(new WatchingItem(&freed, 3, &holder));
    AutoPtr<OwnedItem> other(new OwnedItem(&freed, 4));
    OwnedItem* fourth = other.Get();
    holder = other;
    EXPECT_EQ(fourth, WatchingItem::s_heldAtFree);
    EXPECT_EQ(Log({1, 2, 3}), freed);
}

TEST(AutoPtrTest, GrowingStandardVectorKeepsSingleOwnership)
{
    Log freed;
    std::vector<const OwnedItem*> created;
    {
        std::vector<AutoPtr<OwnedItem> > holders;
        for (int i = 0; i < 100; ++i)
        {
            holders.push_back(AutoPtr<OwnedItem>(new OwnedItem(&freed, i)));
            created.push_back(holders.back().Get());
        }
        EXPECT_TRUE(freed.empty());
        for (int i = 0; i < 100; ++i)
        {
            EXPECT_EQ(created[i], holders[i].Get());
        }
        holders.erase(holders.begin());
        EXPECT_EQ(Log({0}), freed);
    }
    ASSERT_EQ(100u, freed.size());
    for (int i = 0; i < 100; ++i)
    {
        EXPECT_EQ(i, freed[i]);
    }
}

// A policy other than delete, as a caller may supply one.
struct CountingRelease
{
    static void Free(const OwnedItem* in_item)
    {
        if (nullptr != in_item)
        {
            ++s_calls;
            delete in_item;
        }
    }

    static int s_calls;
};

int CountingRelease::s_calls = 0;

TEST(AutoPtrTest, FreesThroughItsPolicy)
{
    Log freed;
    {
        AutoPtr<OwnedItem, CountingRelease> holder(new OwnedItem(&freed, 1));
        holder.Reset(new OwnedItem(&freed, 2));
        AutoPtr<OwnedItem, CountingRelease> empty;
    }
    EXPECT_EQ(2, CountingRelease::s_calls);
    EXPECT_EQ(Log({1, 2}), freed);
}
}
