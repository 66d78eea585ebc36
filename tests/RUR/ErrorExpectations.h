#ifndef VIREO_TESTS_RUR_ERROREXPECTATIONS_H
#define VIREO_TESTS_RUR_ERROREXPECTATIONS_H

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../Support/TypedDataWrapper/MetadataTestHelpers.h"
#include "Support/ErrorException.h"
#include "Support/SQLState.h"

namespace RURTestHelpers
{
    using Vireo::Support::ErrorException;
    using Vireo::Support::vireo_wstring;

    // What a refusal must carry; a parameter "*" matches any non-empty one.
    struct ExpectedError
    {
        const char* m_sqlState;
        vireo_int32 m_component;
        const char* m_key;
        std::vector<std::string> m_params;
    };

    inline std::string Narrow(const vireo_wstring& in_text)
    {
        return in_text.GetAsAnsiString(Vireo::Support::ENC_UTF8);
    }

    // The action must throw an ErrorException with exactly this state,
    // component, key and parameter list, at row and column -1.
    inline void ExpectError(const std::function<void()>& in_action, const ExpectedError& in_expected)
    {
        try
        {
            in_action();
            ADD_FAILURE() << "nothing thrown, expected " << in_expected.m_key;
        }
        catch (const ErrorException& e)
        {
            EXPECT_STREQ(in_expected.m_sqlState, Vireo::Support::SQLState(e.GetStateKey()).c_str());
            EXPECT_EQ(in_expected.m_component, e.GetComponentId());
            EXPECT_EQ(in_expected.m_key, Narrow(e.GetMessageKeyOrText()));
            std::vector<std::string> params;
            for (const vireo_wstring& p : e.GetMessageParams())
            {
                params.push_back(Narrow(p));
            }
            // "*" stands for a parameter that only has to be there (a line
            // number).
            std::vector<std::string> expected = in_expected.m_params;
            for (std::size_t i = 0; i < expected.size() && i < params.size(); ++i)
            {
                if ("*" == expected[i] && !params[i].empty())
                {
                    expected[i] = params[i];
                }
            }
            EXPECT_EQ(expected, params);
            EXPECT_EQ(-1, e.GetRowNumber());
            EXPECT_EQ(-1, e.GetColumnNumber());
        }
    }

    using TypedDataTestHelpers::AssertionText;
}

#endif
