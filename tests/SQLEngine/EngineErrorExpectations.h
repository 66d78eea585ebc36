/*
 * Checks that an action throws one exact class of engine error with the expected contents.
 * ExpectError runs the action and sorts the outcome by exception class, then ExpectCarries
 * compares state, component, key, parameters and position. Mismatches are recorded as non-fatal
 * test failures, so one call can report several.
 */
#ifndef VIREO_TESTS_SQLENGINE_ENGINEERROREXPECTATIONS_H
#define VIREO_TESTS_SQLENGINE_ENGINEERROREXPECTATIONS_H

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "Support/ErrorException.h"
#include "Support/SQLState.h"

namespace EngineTestHelpers
{
    // A wide string of UTF-8 text, and back.
    inline Vireo::Support::vireo_wstring W(const char* in_text)
    {
        return Vireo::Support::vireo_wstring::CreateFromUTF8(in_text);
    }

    inline std::string U8(const Vireo::Support::vireo_wstring& in_text)
    {
        return in_text.GetAsUTF8();
    }

    // What an engine error must carry; a parameter "*" matches any non-empty
    // one (a source line).
    struct ExpectedError
    {
        // Not owned: the text must outlive this struct, as a string literal does.
        const char* m_sqlState;
        vireo_int32 m_component;
        std::string m_key;
        std::vector<std::string> m_params;
    };

    inline std::vector<std::string> ParamsOf(const Vireo::Support::ErrorException& in_error)
    {
        std::vector<std::string> params;
        for (const Vireo::Support::vireo_wstring& param : in_error.GetMessageParams())
        {
            params.push_back(param.GetAsUTF8());
        }
        return params;
    }

    inline void ExpectCarries(const Vireo::Support::ErrorException& in_error,
                              const ExpectedError& in_expected)
    {
        EXPECT_STREQ(in_expected.m_sqlState,
                     Vireo::Support::SQLState(in_error.GetStateKey()).c_str());
        EXPECT_EQ(in_expected.m_component, in_error.GetComponentId());
        EXPECT_EQ(in_expected.m_key, in_error.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8());
        const std::vector<std::string> params = ParamsOf(in_error);
        // A copy, so that a matched "*" can be overwritten with the actual text and the lists
        // compared whole.
        std::vector<std::string> expected = in_expected.m_params;
        // The loop stops at the shorter list, and a difference in length then fails the comparison
        // below. An empty parameter leaves its "*" in place and fails there too.
        for (size_t i = 0; (i < expected.size()) && (i < params.size()); ++i)
        {
            if (("*" == expected[i]) && !params[i].empty())
            {
                expected[i] = params[i];
            }
        }
        EXPECT_EQ(expected, params);
        EXPECT_EQ(-1, in_error.GetRowNumber());
        EXPECT_EQ(-1, in_error.GetColumnNumber());
    }

    // The action must throw exactly an Exception (not a class derived from
    // it) carrying the expected state, component, key and parameters.
    template <typename Exception>
    void ExpectError(const std::function<void()>& in_action, const ExpectedError& in_expected)
    {
        try
        {
            in_action();
            // Recording a failure doesn't throw here, so neither handler below sees it.
            ADD_FAILURE() << "nothing thrown, expected " << in_expected.m_key;
        }
        catch (const Exception& e)
        {
            // The handler also catches classes derived from Exception, so the dynamic type is
            // compared as well.
            EXPECT_EQ(typeid(Exception), typeid(e)) << typeid(e).name();
            ExpectCarries(e, in_expected);
        }
        catch (const Vireo::Support::ErrorException& e)
        {
            // Reached by engine errors of an unrelated or base class. Exceptions outside
            // ErrorException and Exception pass through to the caller.
            ADD_FAILURE() << "another class: " << typeid(e).name() << " "
                          << e.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8();
        }
    }
}

#endif
