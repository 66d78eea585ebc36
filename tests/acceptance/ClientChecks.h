// The checks of an acceptance client written in C++: each passes or prints
// its name and what was seen, and the program ends with the counts.
#ifndef VIREO_ACCEPTANCE_CLIENTCHECKS_H
#define VIREO_ACCEPTANCE_CLIENTCHECKS_H

#include <cstdio>
#include <string>

namespace ClientChecks
{
    inline int s_passed = 0;
    inline int s_failed = 0;

    inline void Check(const std::string& in_name, bool in_condition, const std::string& in_detail)
    {
        if (in_condition)
        {
            ++s_passed;
            return;
        }
        ++s_failed;
        std::printf("FAILED %s: %s\n", in_name.c_str(), in_detail.c_str());
    }

    // "<label>: N passed, N failed", and the program's exit status.
    inline int Finish(const std::string& in_label)
    {
        std::printf("%s: %d passed, %d failed\n", in_label.c_str(), s_passed, s_failed);
        return (0 == s_failed) ? 0 : 1;
    }
}

#endif
