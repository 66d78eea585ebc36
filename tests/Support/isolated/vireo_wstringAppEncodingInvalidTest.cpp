// Runs in a process of its own with VIREO_APP_ANSI_ENCODING=nonsense.

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "Support/StartupInitException.h"
#include "Support/isolated/WStringTestUtils.h"

using namespace Vireo::Support;

TEST(vireo_wstringAppEncodingTest, AnUnknownSettingStopsStartUp)
{
    // The refusal shows up twice, as an exception and as a message on standard error that quotes
    // the setting, so the stream is captured.
    testing::internal::CaptureStderr();
    EXPECT_THROW(vireo_wstring::InitializeAppCharEncoding(), StartupInitException);
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos,
              written.find("VireoSettingReader::GetAppCharEncoding(): \"nonsense\" is not a "
                           "legal encoding."))
        << written;

    // Still not initialised.
    EXPECT_EQ(ENC_UTF8, vireo_wstring::GetAppCharEncoding());
    // These bytes are valid UTF-8, the encoding just reported, yet they are refused: non-ASCII
    // narrow text needs a completed initialization.
    EXPECT_THROW(vireo_wstring("\xC3\xA9"), std::runtime_error);
}
