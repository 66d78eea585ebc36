// The whole wide-string suite again, its decoding table included, with the
// platform up for the whole run: every decode and encode then goes through
// the platform's pooled whole-buffer converter instead of direct ICU calls.

#include "Support/PlatformAbstraction/vireo_wstringTest.cpp"

#include "Support/Platform.h"

namespace
{
    class PlatformEnvironment : public testing::Environment
    {
    public:
        void SetUp() override
        {
            Vireo::Support::Platform::InitializePlatform();
        }

        void TearDown() override
        {
            Vireo::Support::Platform::UninitializePlatform();
        }
    };

    testing::Environment* const s_platformEnvironment =
        testing::AddGlobalTestEnvironment(new PlatformEnvironment);
}

// The suite above really ran on the platform route.
TEST(vireo_wstringPlatformRouteTest, ThePlatformIsUpForTheWholeRun)
{
    ASSERT_NE(nullptr, Vireo::Support::Platform::GetPlatform());
    ASSERT_NE(nullptr, Vireo::Support::Platform::GetPlatform()->GetWStringConverter());
}
