#include <cstring>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "Support/AutoArrayPtr.h"
#include "Support/SharedObjects/OwnedItem.h"
#include "Support/VireoTypes.h"

using Vireo::Support::AutoArrayPtr;
using VireoTest::LiveElement;

namespace
{
static_assert(std::is_nothrow_move_constructible<AutoArrayPtr<char> >::value,
              "standard vectors must relocate AutoArrayPtr by move");

// A holder over the text of in_contents (no terminator), or an empty one.
AutoArrayPtr<char> Holding(const char* in_contents)
{
    AutoArrayPtr<char> holder;
    if (nullptr != in_contents)
    {
        const unsigned int length = static_cast<unsigned int>(std::strlen(in_contents));
        holder.Reset(new char[length], length);
        std::memcpy(holder.Get(), in_contents, length);
    }
    return holder;
}

struct ResizeRow
{
    const char* name;
    const char* before; // null: empty holder
    unsigned int length;
    bool preserve;
    bool sameArray;
    const char* keptPrefix;
};

const ResizeRow s_resizes[] = {
    {"empty to zero allocates an array of no elements", nullptr, 0, false, false, ""},
    {"empty with preserve copies nothing", nullptr, 3, true, false, ""},
    {"same length changes nothing", "abcd", 4, true, true, "abcd"},
    {"same length without preserve changes nothing", "abcd", 4, false, true, "abcd"},
    {"growing keeps the old elements at the front", "abcd", 6, true, false, "abcd"},
    {"shrinking keeps the first elements", "abcd", 2, true, false, "ab"},
    {"shrinking to zero", "abcd", 0, true, false, ""},
    {"growing without preserve", "abcd", 6, false, false, ""},
};

TEST(AutoArrayPtrTest, ResizeTable)
{
    for (const ResizeRow& row : s_resizes)
    {
        SCOPED_TRACE(row.name);
        AutoArrayPtr<char> holder = Holding(row.before);
        const char* old = holder.Get();

        holder.Resize(row.length, row.preserve);

        EXPECT_FALSE(holder.IsNull());
        EXPECT_EQ(row.length, holder.GetLength());
        EXPECT_EQ(row.sameArray, old == holder.Get());
        const std::string kept(row.keptPrefix);
        EXPECT_EQ(kept, std::string(holder.Get(), kept.size()));
    }
}

// An element so large that the byte size of VIREO_UINT32_MAX of them
// overflows size_t on both widths.
struct Huge
{
    char bytes[VIREO_SIZE_MAX / VIREO_UINT32_MAX + 1];
};

TEST(AutoArrayPtrTest, ResizeThatCannotBeRepresentedChangesNothing)
{
    AutoArrayPtr<Huge> holder;
    EXPECT_THROW(holder.Resize(VIREO_UINT32_MAX, true), std::bad_array_new_length);
    EXPECT_TRUE(holder.IsNull());
    EXPECT_EQ(0u, holder.GetLength());
}

TEST(AutoArrayPtrTest, ResetKeepsTheCountOfTheArrayAlreadyHeld)
{
    {
        AutoArrayPtr<LiveElement> holder(3);
        LiveElement* array = holder.Get();
        holder.Reset(array, 7);
        EXPECT_EQ(3u, holder.GetLength());
        EXPECT_EQ(3, LiveElement::s_live);

        holder.Reset(new LiveElement[2], 2);
        EXPECT_EQ(2u, holder.GetLength());
        EXPECT_EQ(2, LiveElement::s_live);

        holder.Reset(nullptr, 0);
        EXPECT_TRUE(holder.IsNull());
        EXPECT_EQ(0, LiveElement::s_live);

        holder.Reset(new LiveElement[4], 4);
    }
    EXPECT_EQ(0, LiveElement::s_live);
}

TEST(AutoArrayPtrTest, CopyEmptiesTheSource)
{
    AutoArrayPtr<LiveElement> source(5);
    LiveElement* array = source.Get();
    const AutoArrayPtr<LiveElement>& constSource = source;
    {
        AutoArrayPtr<LiveElement> copy(constSource);
        EXPECT_EQ(0u, source.GetLength());
        EXPECT_TRUE(source.IsNull());
        EXPECT_EQ(array, copy.Get());
        EXPECT_EQ(5u, copy.GetLength());

        AutoArrayPtr<LiveElement> assigned;
        assigned = copy;
        EXPECT_TRUE(copy.IsNull());
        EXPECT_EQ(0u, copy.GetLength());
        EXPECT_EQ(5u, assigned.GetLength());
        EXPECT_EQ(5, LiveElement::s_live);
    }
    EXPECT_EQ(0, LiveElement::s_live);
}

TEST(AutoArrayPtrTest, GrowingStandardVectorAndNestedArraysOwnEachArrayOnce)
{
    {
        std::vector<AutoArrayPtr<LiveElement> > holders;
        for (unsigned int i = 1; i <= 50; ++i)
        {
            holders.push_back(AutoArrayPtr<LiveElement>(i));
        }
        EXPECT_EQ(50 * 51 / 2, LiveElement::s_live);
        holders.erase(holders.begin() + 9);
        EXPECT_EQ(50 * 51 / 2 - 10, LiveElement::s_live);
    }
    EXPECT_EQ(0, LiveElement::s_live);

    {
        // Freeing the outer array frees each inner one.
        AutoArrayPtr<AutoArrayPtr<LiveElement> > segments(3);
        for (unsigned int i = 0; i < segments.GetLength(); ++i)
        {
            segments.Get()[i].Reset(new LiveElement[2], 2);
        }
        EXPECT_EQ(6, LiveElement::s_live);
    }
    EXPECT_EQ(0, LiveElement::s_live);
}
}
