#include <functional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Support/SharedObjects/CountedProbe.h"

using Vireo::Support::SharedPtr;
using Vireo::Support::ThreadSafeSharedObject;
using Vireo::Support::UnsafeSharedObjectT;
using namespace VireoTest;

namespace
{
// The mix-in adds one counter and no second virtual-table pointer.
static_assert(sizeof(UnsafeSharedObjectT<PolymorphicNode>) ==
                  sizeof(PolymorphicNode) + sizeof(vireo_size_t),
              "UnsafeSharedObjectT adds exactly one counter");

// Two fresh objects and two holders; each row acts on them, then states the
// counts (or destruction) it expects while the holders still live.
template <typename Probe>
struct Scene
{
    int destroyed1 = 0;
    int destroyed2 = 0;
    Probe* object1 = new Probe(&destroyed1);
    Probe* object2 = new Probe(&destroyed2);
    SharedPtr<Probe> a;
    SharedPtr<Probe> b;
    std::vector<SharedPtr<Probe> > more;
};

// Expected count of a live object, or Destroyed.
const int Destroyed = -1;

template <typename Probe>
struct HolderRow
{
    const char* name;
    std::function<void(Scene<Probe>&)> act;
    int count1;
    int count2;
};

template <typename Probe>
std::vector<HolderRow<Probe> > HolderRows()
{
    typedef Scene<Probe> S;
    return {
        {"new object is unshared", [](S&) {}, 0, 0},
        {"one holder", [](S& s) { s.a = SharedPtr<Probe>(s.object1); }, 1, 0},
        {"copy-constructed holder",
         [](S& s) {
             s.a = SharedPtr<Probe>(s.object1);
             const SharedPtr<Probe>& constA = s.a;
             s.more.emplace_back(constA);
         },
         2, 0},
        {"copy-assigned holder",
         [](S& s) {
             s.a = SharedPtr<Probe>(s.object1);
             s.b = s.a;
         },
         2, 0},
        {"a holder that ended gave its reference back",
         [](S& s) {
             s.a = SharedPtr<Probe>(s.object1);
             SharedPtr<Probe> temporary(s.a);
         },
         1, 0},
        {"null holders call nothing",
         [](S& s) {
             SharedPtr<Probe> null(nullptr);
             SharedPtr<Probe> copy(null);
             copy = null;
             s.a = copy;
             EXPECT_TRUE(s.a.IsNull());
         },
         0, 0},
        {"self-assignment",
         [](S& s) {
             s.a = SharedPtr<Probe>(s.object1);
             SharedPtr<Probe>& alias = s.a;
             s.a = alias;
             EXPECT_EQ(s.object1, s.a.Get());
         },
         1, 0},
        {"assignment between holders of one object",
         [](S& s) {
             s.a = SharedPtr<Probe>(s.object1);
             s.b = s.a;
             s.a = s.b;
         },
         2, 0},
        {"assignment over the last reference",
         [](S& s) {
             s.a = SharedPtr<Probe>(s.object1);
             s.b = SharedPtr<Probe>(s.object2);
             s.a = s.b;
         },
         Destroyed, 2},
        // The new object is reachable only through the old one: it must be
        // retained before the old one's release destroys its holder.
        {"assignment from a holder inside the released object",
         [](S& s) {
             s.object1->m_child = SharedPtr<Probe>(s.object2);
             s.a = SharedPtr<Probe>(s.object1);
             s.a = s.a->m_child;
             EXPECT_EQ(s.object2, s.a.Get());
         },
         Destroyed, 1},
        {"move construction",
         [](S& s) {
             s.a = SharedPtr<Probe>(s.object1);
             s.more.emplace_back(std::move(s.a));
             EXPECT_TRUE(s.a.IsNull());
         },
         1, 0},
        {"move assignment",
         [](S& s) {
             s.a = SharedPtr<Probe>(s.object1);
             s.b = SharedPtr<Probe>(s.object2);
             s.b = std::move(s.a);
             EXPECT_TRUE(s.a.IsNull());
             EXPECT_EQ(s.object1, s.b.Get());
         },
         1, Destroyed},
    };
}

template <typename Probe>
class SharedPtrCountingTest : public ::testing::Test
{
};

typedef ::testing::Types<ThreadSafeProbe, UnsafeProbe, UnsafeTProbe, ThreadSafeSecondProbe,
                         UnsafeSecondProbe>
    CountedKinds;
TYPED_TEST_SUITE(SharedPtrCountingTest, CountedKinds);

void ExpectState(int in_expected, int in_destroyed, vireo_size_t in_count)
{
    if (Destroyed == in_expected)
    {
        EXPECT_EQ(1, in_destroyed);
    }
    else
    {
        EXPECT_EQ(0, in_destroyed);
        EXPECT_EQ(static_cast<vireo_size_t>(in_expected), in_count);
    }
}

TYPED_TEST(SharedPtrCountingTest, HolderOperationsTable)
{
    for (const HolderRow<TypeParam>& row : HolderRows<TypeParam>())
    {
        SCOPED_TRACE(row.name);
        Scene<TypeParam> scene;
        row.act(scene);

        ExpectState(row.count1, scene.destroyed1,
                    scene.destroyed1 ? 0 : scene.object1->Count());
        ExpectState(row.count2, scene.destroyed2,
                    scene.destroyed2 ? 0 : scene.object2->Count());

        // Objects never shared may be deleted directly; shared ones go with
        // their last holder. Either way each is destroyed exactly once.
        const bool shared1 = (0 != row.count1);
        const bool shared2 = (0 != row.count2);
        if (!shared1)
        {
            delete scene.object1;
        }
        if (!shared2)
        {
            delete scene.object2;
        }
        scene.a = SharedPtr<TypeParam>();
        scene.b = SharedPtr<TypeParam>();
        scene.more.clear();
        EXPECT_EQ(1, scene.destroyed1);
        EXPECT_EQ(1, scene.destroyed2);
    }
}

TYPED_TEST(SharedPtrCountingTest, HolderKeepsThePointerToTheWholeObject)
{
    int destroyed = 0;
    TypeParam* object = new TypeParam(&destroyed);
    SharedPtr<TypeParam> holder(object);
    EXPECT_EQ(object, holder.Get());
    EXPECT_EQ(object, &*holder);
    EXPECT_EQ(&destroyed, holder->m_destroyed);
}

TYPED_TEST(SharedPtrCountingTest, CopiedObjectStartsUnsharedAndAssignmentKeepsTheCount)
{
    int destroyed = 0;
    SharedPtr<TypeParam> source(new TypeParam(&destroyed));
    SharedPtr<TypeParam> second(source);

    TypeParam copy(*source);
    EXPECT_EQ(0u, copy.Count());
    EXPECT_EQ(2u, source->Count());

    SharedPtr<TypeParam> target(new TypeParam(&destroyed));
    *target = copy;
    EXPECT_EQ(1u, target->Count());
    EXPECT_EQ(2u, source->Count());
}

TEST(ThreadSafeSharedObjectTest, InitialReferenceGivenBackByOneRelease)
{
    int destroyed = 0;
    ThreadSafeProbe* object = new ThreadSafeProbe(&destroyed);
    EXPECT_FALSE(object->HasReferences());
    object->OverrideInitialReferenceCount(1);
    EXPECT_TRUE(object->HasReferences());
    object->Release();
    EXPECT_EQ(1, destroyed);
}

// Ends its objects another way than by delete.
class Recycled : public ThreadSafeSharedObject
{
public:
    ~Recycled() override
    {
        ++s_destroyed;
    }

    void OnFinalRelease() const override
    {
        ++m_finalReleases;
    }

    mutable int m_finalReleases = 0;
    static int s_destroyed;
};

int Recycled::s_destroyed = 0;

TEST(ThreadSafeSharedObjectTest, OverriddenFinalReleaseIsNotDeletedByTheBase)
{
    Recycled* object = new Recycled;
    {
        SharedPtr<Recycled> first(object);
        SharedPtr<Recycled> second(first);
    }
    EXPECT_EQ(1, object->m_finalReleases);
    EXPECT_EQ(0, Recycled::s_destroyed);
    EXPECT_FALSE(object->HasReferences());
    delete object;
    EXPECT_EQ(1, Recycled::s_destroyed);
}

// Checks inside the object's destructor that no holder still uses it.
class Watched : public ThreadSafeSharedObject
{
public:
    ~Watched() override
    {
        ++s_destroyed;
        if (0 != m_inUse.load())
        {
            ++s_destroyedWhileUsed;
        }
    }

    mutable std::atomic<int> m_inUse{0};
    static std::atomic<int> s_destroyed;
    static std::atomic<int> s_destroyedWhileUsed;
};

std::atomic<int> Watched::s_destroyed{0};
std::atomic<int> Watched::s_destroyedWhileUsed{0};

TEST(ThreadSafeSharedObjectTest, ConcurrentCopiesAndReleasesDestroyOnce)
{
    constexpr int threadCount = 8;
    constexpr int rounds = 100000;
    std::vector<std::thread> threads;
    {
        SharedPtr<Watched> origin(new Watched);
        for (int t = 0; t < threadCount; ++t)
        {
            // Each thread's first holder is copied here, before it starts.
            threads.emplace_back([mine = origin]() {
                for (int i = 0; i < rounds; ++i)
                {
                    SharedPtr<Watched> copy(mine);
                    const Watched* object = copy.Get();
                    if (nullptr == object)
                    {
                        return;
                    }
                    object->m_inUse.fetch_add(1);
                    SharedPtr<Watched> other;
                    other = copy;
                    object->m_inUse.fetch_sub(1);
                }
            });
        }
    }
    // Only the threads hold it now; the last one to let go destroys it.
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(1, Watched::s_destroyed.load());
    EXPECT_EQ(0, Watched::s_destroyedWhileUsed.load());
}
}
