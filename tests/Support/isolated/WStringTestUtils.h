#ifndef VIREO_TESTS_WSTRINGTESTUTILS_H
#define VIREO_TESTS_WSTRINGTESTUTILS_H

// Helpers shared by the wide-string and encoding tests, in-process and
// isolated alike.

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/ErrorException.h"
#include "Support/vireo_wstring.h"

namespace VireoTest
{
    using Vireo::Support::vireo_wstring;

    // The code units of a string (empty for null).
    inline std::u16string Units(const vireo_wstring& in_string)
    {
        const char16_t* buffer = in_string.GetConstBuffer();
        return (NULL == buffer) ? std::u16string()
                                : std::u16string(buffer, static_cast<size_t>(in_string.GetLength()));
    }

    // A string from UTF-8 text, independent of the application encoding.
    inline vireo_wstring U8(const char* in_utf8)
    {
        return vireo_wstring::CreateFromUTF8(in_utf8);
    }

    inline std::string ToUtf8(const vireo_wstring& in_string)
    {
        return in_string.GetAsUTF8();
    }

    // Runs in_call, which must throw ErrorException with the support
    // component, the general-error state, no row or column, in_key and the
    // given parameters.
    template <typename TCall>
    void ExpectSupportError(TCall in_call, const char* in_key,
                            const std::vector<std::string>& in_params = std::vector<std::string>())
    {
        try
        {
            in_call();
            ADD_FAILURE() << "no exception, expected " << in_key;
        }
        catch (const Vireo::Support::ErrorException& e)
        {
            EXPECT_EQ(Vireo::Support::DIAG_GENERAL_ERROR, e.GetStateKey());
            EXPECT_EQ(Vireo::Support::SUPPORT_ERROR, e.GetComponentId());
            EXPECT_EQ(-1, e.GetRowNumber());
            EXPECT_EQ(-1, e.GetColumnNumber());
            EXPECT_EQ(in_key, ToUtf8(e.GetLocalizableDiagnostic().GetMessageKey()));
            std::vector<std::string> params;
            for (const vireo_wstring& param : e.GetMessageParams())
            {
                params.push_back(ToUtf8(param));
            }
            EXPECT_EQ(in_params, params) << "parameters of " << in_key;
        }
    }

    // Runs in_call, which must fail the throwing assertion with in_reason.
    template <typename TCall>
    void ExpectAssertion(TCall in_call, const std::string& in_reason)
    {
        try
        {
            in_call();
            ADD_FAILURE() << "no assertion, expected " << in_reason;
        }
        catch (const std::runtime_error& e)
        {
            const std::string text = e.what();
            EXPECT_EQ(0u, text.find("Assertion Failed at ")) << text;
            ASSERT_GE(text.size(), in_reason.size()) << text;
            EXPECT_EQ(in_reason, text.substr(text.size() - in_reason.size())) << text;
        }
    }
}

#endif
