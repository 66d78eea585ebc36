#include "Support/StepUtilities.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

#include "Support/ErrorException.h"
#include "Support/SharedLibrary.h"
#include "Support/SupportException.h"
#include "tools.h"

using namespace Vireo::Support;

namespace
{
    // This program does not export "Vireo_GetStepKey": the hook stays off.
    TEST(StepUtilitiesTest, WithoutTheHostFunctionNothingIsSent)
    {
        const struct
        {
            int m_traceMode;
            bool m_traced;
        } cases[] = { { 1, false }, { 2, true } };
        for (const auto& c : cases)
        {
            Vireo::vireo_trace_mode = c.m_traceMode;
            ::testing::internal::CaptureStderr();
            StepUtilities::GetStepKey();
            const std::string trace = ::testing::internal::GetCapturedStderr();
            Vireo::vireo_trace_mode = 0;

            const size_t at = trace.find("can't get Vireo_stepKey");
            EXPECT_EQ(c.m_traced, std::string::npos != at) << trace;
            if (c.m_traced)
            {
                EXPECT_EQ(std::string::npos, trace.find("can't get Vireo_stepKey", at + 1)) << trace;
            }
        }
        // Disabled: returns at once, with no key to read.
        StepUtilities::SendStepMessage("GetConnectionLock_SQLAllocHandle");
    }

    TEST(SharedLibraryTest, GetSymbolFromProcess)
    {
        EXPECT_EQ(dlsym(RTLD_DEFAULT, "malloc"),
                  SharedLibrary::GetSymbolFromProcess("malloc", true, nullptr));
        EXPECT_EQ(nullptr, SharedLibrary::GetSymbolFromProcess("Vireo_NoSuchSymbol", false, nullptr));
        try
        {
            SharedLibrary::GetSymbolFromProcess("Vireo_NoSuchSymbol", true, nullptr);
            ADD_FAILURE() << "no exception";
        }
        catch (const SupportException& e)
        {
            const LocalizableDiagnostic& diag = e.GetLocalizableDiagnostic();
            EXPECT_EQ("MainProcFunctLoadErr", diag.GetMessageKey().GetAsUTF8());
            ASSERT_EQ(2u, diag.GetMessageParameters().size());
            EXPECT_EQ("Vireo_NoSuchSymbol",
                      diag.GetMessageParameters()[0].GetStringForLogging().GetAsUTF8());
            EXPECT_NE(std::string::npos,
                      diag.GetMessageParameters()[1].GetStringForLogging().GetAsUTF8().find(
                          "Vireo_NoSuchSymbol"));
        }
    }
}
