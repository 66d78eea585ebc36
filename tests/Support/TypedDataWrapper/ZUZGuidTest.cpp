#include <cstddef>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "Support/ZUZGuid.h"

using namespace Vireo::Support;

namespace
{
    const unsigned char TAIL[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
}

TEST(ZUZGuidTest, HasTheLayoutOfSqlGuidThenTheFlag)
{
    EXPECT_EQ(4u, offsetof(ZUZGuid, Data2));
    EXPECT_EQ(6u, offsetof(ZUZGuid, Data3));
    EXPECT_EQ(8u, offsetof(ZUZGuid, Data4));
    EXPECT_EQ(16u, offsetof(ZUZGuid, IsValid));
}

TEST(ZUZGuidTest, TextGroupsTheNumbersMostSignificantDigitFirst)
{
    const ZUZGuid guid(0x12345678, 0x9ABC, 0xDEF0, TAIL);
    EXPECT_TRUE(guid.IsValid);
    EXPECT_EQ("12345678-9ABC-DEF0-0123-456789ABCDEF", guid.ToString());
    char buffer[40];
    memset(buffer, '#', sizeof(buffer));
    guid.ToCharArray(buffer, false);
    EXPECT_EQ('#', buffer[36]);
    guid.ToCharArray(buffer, true);
    EXPECT_STREQ("12345678-9ABC-DEF0-0123-456789ABCDEF", buffer);
}

TEST(ZUZGuidTest, DefaultIsZeroAndInvalidButItsCopyIsValid)
{
    const ZUZGuid none;
    EXPECT_FALSE(none.IsValid);
    EXPECT_EQ("00000000-0000-0000-0000-000000000000", none.ToString());
    const ZUZGuid copy(none);
    EXPECT_TRUE(copy.IsValid);
    ZUZGuid assigned(0x1, 0x2, 0x3, TAIL);
    assigned = none;
    EXPECT_FALSE(assigned.IsValid);
    EXPECT_EQ(none.ToString(), assigned.ToString());
}
