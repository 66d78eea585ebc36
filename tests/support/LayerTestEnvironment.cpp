#include <gtest/gtest.h>

#include "Support/vireo_wstring.h"

using namespace Vireo::Support;

// The process-wide state that a driver's start-up leaves and that the tests
// of a layer program read: the application encoding, set once before the
// first test as the start-up sets it, so that no test relies on another
// having started a driver before it, in any order or shard.
namespace
{
    class LayerTestEnvironment : public testing::Environment
    {
    public:
        void SetUp() override
        {
            vireo_wstring::InitializeAppCharEncoding();
        }
    };

    testing::Environment* const g_environment =
        testing::AddGlobalTestEnvironment(new LayerTestEnvironment());
}

// Run alone in a fresh process as well (tests/CMakeLists.txt): the state is
// there before the first test, whichever test that is.
TEST(LayerTestEnvironment, NarrowTextBeyondAsciiReadsBeforeAnyDriverStarts)
{
    // Read in the application's encoding, whichever the process's locale
    // makes it: before it is set, such text is refused.
    EXPECT_NO_THROW(EXPECT_FALSE(vireo_wstring("caf\xC3\xA9").IsEmpty()));
}
