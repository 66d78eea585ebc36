#include <gtest/gtest.h>

#include <string>
#include <vector>

// Linked into every program that links GoogleTest (tests/CMakeLists.txt): a
// program run with a positive --gtest_filter (or GTEST_FILTER) fails when a
// pattern of it names no test of the program. A test renamed or removed
// would otherwise leave its entry passing with nothing run, whatever the
// entry was there for (a locale, a fresh process, a setting).
namespace
{
    // GoogleTest's pattern rules: '*' matches any run of characters, '?' any
    // one.
    bool Matches(const char* in_pattern, const char* in_name)
    {
        const char* starPattern = nullptr;
        const char* starName = nullptr;
        while ('\0' != *in_name)
        {
            if ('*' == *in_pattern)
            {
                starPattern = ++in_pattern;
                starName = in_name;
            }
            else if ('?' == *in_pattern || *in_pattern == *in_name)
            {
                ++in_pattern;
                ++in_name;
            }
            else if (nullptr != starPattern)
            {
                in_pattern = starPattern;
                in_name = ++starName;
            }
            else
            {
                return false;
            }
        }
        while ('*' == *in_pattern)
        {
            ++in_pattern;
        }
        return '\0' == *in_pattern;
    }

    std::vector<std::string> Patterns(const std::string& in_list)
    {
        std::vector<std::string> patterns;
        std::string::size_type start = 0;
        for (;;)
        {
            const std::string::size_type colon = in_list.find(':', start);
            const std::string pattern = in_list.substr(start, colon - start);
            if (!pattern.empty())
            {
                patterns.push_back(pattern);
            }
            if (std::string::npos == colon)
            {
                return patterns;
            }
            start = colon + 1;
        }
    }

    bool MatchesAny(const std::vector<std::string>& in_patterns, const std::string& in_name)
    {
        for (const std::string& pattern : in_patterns)
        {
            if (Matches(pattern.c_str(), in_name.c_str()))
            {
                return true;
            }
        }
        return false;
    }

    // As GoogleTest decides it: a suite or test named DISABLED_... runs only
    // when disabled tests are asked for.
    bool IsDisabled(const testing::TestInfo& in_test)
    {
        static const std::vector<std::string> disabled = { "DISABLED_*", "*/DISABLED_*" };
        return !GTEST_FLAG_GET(also_run_disabled_tests) &&
               (MatchesAny(disabled, in_test.test_suite_name()) || MatchesAny(disabled, in_test.name()));
    }

    // Whether a runnable test that the negative patterns leave matches
    // in_pattern; shards do not count, as the filter's choice comes first.
    bool SelectsAny(const testing::UnitTest& in_unitTest,
                    const std::string& in_pattern,
                    const std::vector<std::string>& in_negatives)
    {
        for (int suite = 0; suite < in_unitTest.total_test_suite_count(); ++suite)
        {
            const testing::TestSuite& testSuite = *in_unitTest.GetTestSuite(suite);
            for (int test = 0; test < testSuite.total_test_count(); ++test)
            {
                const testing::TestInfo& info = *testSuite.GetTestInfo(test);
                const std::string name = std::string(info.test_suite_name()) + "." + info.name();
                if (Matches(in_pattern.c_str(), name.c_str()) && !MatchesAny(in_negatives, name) &&
                    !IsDisabled(info))
                {
                    return true;
                }
            }
        }
        return false;
    }

    class FilterSelectionCheck : public testing::EmptyTestEventListener
    {
        void OnTestIterationStart(const testing::UnitTest& in_unitTest, int in_iteration) override
        {
            if (0 != in_iteration)
            {
                return;
            }
            const std::string filter = GTEST_FLAG_GET(filter);
            const std::string::size_type dash = filter.find('-');
            const std::vector<std::string> negatives =
                (std::string::npos == dash) ? std::vector<std::string>() : Patterns(filter.substr(dash + 1));
            for (const std::string& pattern : Patterns(filter.substr(0, dash)))
            {
                // "*" is the filter of a run that selects nothing in particular.
                if ("*" != pattern && !SelectsAny(in_unitTest, pattern, negatives))
                {
                    // Outside a test: the failure is the whole run's, and its
                    // exit status says so.
                    ADD_FAILURE() << "the filter's pattern \"" << pattern << "\" selects no test of this program";
                }
            }
        }
    };

    const bool g_registered = []
    {
        testing::UnitTest::GetInstance()->listeners().Append(new FilterSelectionCheck());
        return true;
    }();
}
