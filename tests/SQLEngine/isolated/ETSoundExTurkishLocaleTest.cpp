// Runs in a process of its own with LC_ALL=tr_TR.ISO-8859-9, a single-byte
// locale whose per-byte upper-casing maps 'i' to 0xDD: SOUNDEX upper-cases
// the ASCII letters only, so lower-case names still give their codes in both
// members.

#include <clocale>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETStringFnTestSupport.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETSoundExFn.h"

using namespace Vireo::SQLEngine;
using namespace EngineTestHelpers;

namespace
{
    template <typename StringT>
    std::string SoundExInTurkish(const StrRep& in_rep, const std::string& in_name)
    {
        FnArguments arguments;
        AddStrArguments(arguments, in_rep, { SText(in_name) });
        ETSoundExFn<StringT> node(arguments.Types(), arguments.List());
        node.Open();
        const StrOutcome outcome = StrFetch(node, STR_NARROW);
        return outcome.m_error.empty() ? outcome.m_bytes : outcome.m_error;
    }

    class ETSoundExTurkishLocaleTest : public StrFnFixture
    {
    };
}

TEST_F(ETSoundExTurkishLocaleTest, LowerCaseNamesKeepTheirCodes)
{
    // The process locale must be the single-byte Turkish one, or this test
    // proves nothing.
    const char* taken = std::setlocale(LC_ALL, "");
    ASSERT_NE(nullptr, taken);
    ASSERT_STREQ("tr_TR.ISO-8859-9", taken);

    const char* const names[][2] = { { "robert", "R163" }, { "tymczak", "T522" }, { "pfister", "P236" },
                                     { "lilly", "L400" } };
    for (const auto& name : names)
    {
        SCOPED_TRACE(name[0]);
        EXPECT_EQ(name[1], SoundExInTurkish<std::string>(STR_NARROW, name[0]));
        EXPECT_EQ(name[1], SoundExInTurkish<Vireo::Support::vireo_wstring>(STR_WIDE, name[0]));
    }
    EXPECT_EQ("42000 InvalidArgForSoundExFn", SoundExInTurkish<std::string>(STR_NARROW, "Jos\xC3\xA9"));
}
