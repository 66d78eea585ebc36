#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Support/ErrorException.h"

namespace VireoTest
{
    // The text of the connection error (SQLSTATE 08S01) a call raises, or
    // "<no failure>".
    template <typename Call>
    std::string ConnectionErrorText(Call in_call)
    {
        try
        {
            in_call();
        }
        catch (const Vireo::Support::ErrorException& e)
        {
            EXPECT_STREQ("08S01", e.GetCustomState().c_str());
            return e.GetMessageParams().empty() ? std::string() : e.GetMessageParams()[0].GetAsUTF8();
        }
        return "<no failure>";
    }
}
