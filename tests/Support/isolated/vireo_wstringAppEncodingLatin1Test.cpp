// Runs in a process of its own with VIREO_APP_ANSI_ENCODING=latin1.

#include <string>

#include <gtest/gtest.h>

#include "Support/Platform.h"
#include "Support/isolated/WStringTestUtils.h"

using namespace Vireo::Support;
using VireoTest::Units;

TEST(vireo_wstringAppEncodingTest, TheSettingChoosesTheApplicationEncoding)
{
    // The line looked for below goes to standard error, so this is switched on before
    // initialization runs.
    Platform::SetLogToStdErr(true);
    testing::internal::CaptureStderr();
    vireo_wstring::InitializeAppCharEncoding();
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, written.find("vireo_wstring::InitializeAppCharEncoding(): latin1\n"))
        << written;
    EXPECT_EQ(ENC_LATIN1, vireo_wstring::GetAppCharEncoding());

    // Latin1 maps each byte to the code point of the same number, so E9 gives U+00E9; alone, that
    // byte would be malformed UTF-8.
    EXPECT_EQ(u"\u00E9", Units(vireo_wstring("\xE9")));
    EXPECT_EQ(u"caf\u00E9", Units(vireo_wstring(std::string("caf\xE9"))));
    // The length counts bytes, so 2 keeps "ca" and drops the rest.
    EXPECT_EQ(u"ca", Units(vireo_wstring("caf\xE9", 2)));
    // UTF-8 bytes are now two latin1 characters.
    EXPECT_EQ(u"\u00C3\u00A9", Units(vireo_wstring("\xC3\xA9")));

    vireo_wstring assigned;
    assigned = "\xFF";
    EXPECT_EQ(u"\u00FF", Units(assigned));
    EXPECT_EQ(u"\u00E9x", Units("\xE9" + vireo_wstring(L"x")));
    // The way back yields the single byte E9 again, not the two bytes of UTF-8.
    EXPECT_EQ("\xE9", vireo_wstring(L"\u00E9").GetAsAnsiString(vireo_wstring::GetAppCharEncoding()));
}
