#include <cstdlib>

#include <gtest/gtest.h>

#include "Support/VireoSettingReader.h"

using namespace Vireo::Support;

// Values of the variable are tested in processes of their own.
TEST(VireoSettingReader, NoConfiguredAppEncodingIsInvalid)
{
    unsetenv("VIREO_APP_ANSI_ENCODING");
    EXPECT_EQ(ENC_INVALID, VireoSettingReader::GetAppCharEncoding());
}
