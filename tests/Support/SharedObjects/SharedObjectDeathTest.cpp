#include <string>

#include <gtest/gtest.h>

#include "Support/SharedObjects/CountedProbe.h"

using namespace VireoTest;

namespace
{
struct BreachRow
{
    const char* name;
    const char* operation;
    const char* checkText;
    void (*breach)();
};

int g_destroyed = 0;

// The counters are preset rather than counted up to their limits.
const BreachRow s_breaches[] = {
    {"ThreadSafeRetainWraps", "Retain",
     "m_refCount.fetch_add(1u, std::memory_order_relaxed) + 1 != 0",
     [] {
         ThreadSafeProbe probe(&g_destroyed);
         probe.Preset(VIREO_SIZE_MAX);
         probe.Retain();
     }},
    {"ThreadSafeDestroyedWhileShared", "~ThreadSafeSharedObject",
     "!m_refCount.load(std::memory_order_relaxed)",
     [] {
         ThreadSafeProbe* probe = new ThreadSafeProbe(&g_destroyed);
         probe->Retain();
         delete probe;
     }},
    {"ThreadSafeInitialCountOverShared", "OverrideInitialReferenceCount", "!HasReferences()",
     [] {
         ThreadSafeProbe* probe = new ThreadSafeProbe(&g_destroyed);
         probe->Retain();
         probe->OverrideInitialReferenceCount(1);
     }},
    {"UnsafeRetainWraps", "Retain", "++m_refCount",
     [] {
         UnsafeProbe probe(&g_destroyed);
         probe.Preset(VIREO_SIZE_MAX);
         probe.Retain();
     }},
    {"UnsafeReleaseUnshared", "Release", "m_refCount",
     [] {
         UnsafeProbe* probe = new UnsafeProbe(&g_destroyed);
         probe->Release();
     }},
    {"UnsafeDestroyedWhileShared", "~UnsafeSharedObject", "!m_refCount",
     [] {
         UnsafeProbe* probe = new UnsafeProbe(&g_destroyed);
         probe->Retain();
         delete probe;
     }},
    {"UnsafeTRetainAtLimit", "Retain", "m_refCount != VIREO_SIZE_MAX",
     [] {
         UnsafeTProbe probe(&g_destroyed);
         probe.Preset(VIREO_SIZE_MAX);
         probe.Retain();
     }},
    {"UnsafeTReleaseUnshared", "Release", "m_refCount",
     [] {
         UnsafeTProbe* probe = new UnsafeTProbe(&g_destroyed);
         probe->Release();
     }},
    {"UnsafeTDestroyedWhileShared", "~UnsafeSharedObjectT", "!m_refCount",
     [] {
         UnsafeTProbe* probe = new UnsafeTProbe(&g_destroyed);
         probe->Retain();
         delete probe;
     }},
};

std::string EscapeRegex(const std::string& in_text)
{
    std::string escaped;
    for (char c : in_text)
    {
        if (std::string(".[]{}()*+?^$|\\").find(c) != std::string::npos)
        {
            escaped += '\\';
        }
        escaped += c;
    }
    return escaped;
}

class SharedObjectBreachDeathTest : public ::testing::TestWithParam<BreachRow>
{
};

TEST_P(SharedObjectBreachDeathTest, AbortsNamingOperationAndCheck)
{
    const BreachRow& row = GetParam();
    // The abort names the operation, then gives the reason on its own line
    // (the line end keeps "m_refCount" apart from longer checks).
    const std::string expected = "vireo_abort\\(\\) called from " + EscapeRegex(row.operation) +
                                 "\\(\\) at .*Assertion Failed: " + EscapeRegex(row.checkText) +
                                 "\n";
    EXPECT_DEATH(row.breach(), expected);
}

INSTANTIATE_TEST_SUITE_P(AllChecks, SharedObjectBreachDeathTest, ::testing::ValuesIn(s_breaches),
                         [](const ::testing::TestParamInfo<BreachRow>& in_info) {
                             return std::string(in_info.param.name);
                         });

}
