/*
 * Checks a static instance holder with a small local type. Reading the holder while it is empty
 * and setting a null pointer must both raise a std::runtime_error whose text ends in the name of
 * the refused pointer, and a second set must replace the first.
 */
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "Support/SingletonWrapperT.h"

using Vireo::Support::SingletonWrapperT;

namespace
{
    struct Held
    {
        explicit Held(int in_value) : m_value(in_value)
        {
        }

        int m_value;
    };

    typedef SingletonWrapperT<Held> HeldSingleton;

    std::string FailureOf(void (*in_call)())
    {
        try
        {
            in_call();
        }
        catch (const std::runtime_error& e)
        {
            return e.what();
        }
        // An empty text means that nothing was thrown, which EndsWith then rejects.
        return "";
    }

    bool EndsWith(const std::string& in_text, const std::string& in_end)
    {
        // The sizes are compared first because their difference is unsigned and would wrap for a
        // text shorter than the ending.
        return (in_text.size() >= in_end.size()) &&
            (0 == in_text.compare(in_text.size() - in_end.size(), in_end.size(), in_end));
    }
}

TEST(SingletonWrapperT, HoldsTheInstanceSetLast)
{
    EXPECT_TRUE(EndsWith(FailureOf([] { HeldSingleton::GetInstance(); }), ": s_instance"));
    EXPECT_TRUE(EndsWith(FailureOf([] { HeldSingleton::SetInstance(nullptr); }), ": in_instance"));

    HeldSingleton::SetInstance(new Held(1));
    HeldSingleton::SetInstance(new Held(2));
    EXPECT_EQ(2, HeldSingleton::GetInstance()->m_value);

    // The pointer is static and outlives the test, so it is reset to the empty state that the
    // first expectation needs.
    delete HeldSingleton::s_instance;
    HeldSingleton::s_instance = nullptr;
}
