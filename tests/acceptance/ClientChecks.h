// The checks of an acceptance client written in C++: each passes, or keeps
// its name and what was seen. A scenario run through Scenario that throws
// fails by its name, and the next one runs. Finish prints every failed check
// by name and the counts, and gives the program's exit status.
#ifndef VIREO_ACCEPTANCE_CLIENTCHECKS_H
#define VIREO_ACCEPTANCE_CLIENTCHECKS_H

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace ClientChecks
{
    inline int s_passed = 0;
    inline std::vector<std::string> s_failed;

    inline void Check(const std::string& in_name, bool in_condition, const std::string& in_detail)
    {
        if (in_condition)
        {
            ++s_passed;
            return;
        }
        s_failed.push_back(in_name + ": " + in_detail);
    }

    template <typename BODY>
    void Scenario(const std::string& in_name, BODY&& in_body)
    {
        try
        {
            in_body();
        }
        catch (const std::exception& e)
        {
            Check(in_name, false, std::string("stopped by ") + e.what());
        }
        catch (...)
        {
            Check(in_name, false, "stopped by an exception");
        }
    }

    // Every failed check, then "<label>: N passed, N failed"; the program's
    // exit status.
    inline int Finish(const std::string& in_label)
    {
        for (const std::string& failure : s_failed)
        {
            std::printf("FAILED %s\n", failure.c_str());
        }
        std::printf("%s: %d passed, %zu failed\n", in_label.c_str(), s_passed, s_failed.size());
        std::fflush(stdout);
        return s_failed.empty() ? 0 : 1;
    }
}

#endif
