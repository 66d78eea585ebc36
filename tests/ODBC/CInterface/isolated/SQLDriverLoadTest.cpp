/*
 * Checks that calling the SQLDriverLoad export turns driver manager detection from "Unknown" into
 * unixODBC with UTF-16LE, and that the encoding lookup falls back to that result.
 */
#include <sql.h>

#include <gtest/gtest.h>

#include "Support/DMCharacteristics.h"
#include "Support/DMCharacteristicsSingleton.h"
#include "Support/Platform.h"
#include "Support/VireoSettingReader.h"

extern "C" SQLRETURN SQL_API SQLDriverLoad();

using namespace Vireo::Support;

// The flag is process-wide and never cleared.
TEST(SQLDriverLoad, AnnouncedManagerIsTakenForUnixOdbcWhenNothingElseDecides)
{
    ASSERT_FALSE(DMCharacteristics::s_SQLDriverLoadCalled);
    EXPECT_EQ("Unknown", DMCharacteristicsSingleton::GetInstance()->GetName());
    // The instance just created has already settled on "Unknown"; without destroying it, the
    // lookup after the export call would not detect again.
    DMCharacteristicsSingleton::DestroyInstance();

    EXPECT_EQ(SQL_SUCCESS, SQLDriverLoad());
    EXPECT_TRUE(DMCharacteristics::s_SQLDriverLoadCalled);
    // A repeated announcement succeeds too.
    EXPECT_EQ(SQL_SUCCESS, SQLDriverLoad());

    const DMCharacteristics* characteristics = DMCharacteristicsSingleton::GetInstance();
    EXPECT_EQ("unixODBC", characteristics->GetName());
    EXPECT_EQ(ENC_UTF16_LE, characteristics->GetEncoding());

    Platform::SetLogToStdErr(true);
    // Capture has to begin before the lookup, which writes its explanation to stderr while it
    // runs.
    testing::internal::CaptureStderr();
    EXPECT_EQ(ENC_UTF16_LE, VireoSettingReader::GetDriverManagerEncoding());
    EXPECT_EQ("DriverManagerEncoding setting not loaded. Driver Manager detected. Use default "
              "encoding for unixODBC. (UTF-16LE)\n",
              testing::internal::GetCapturedStderr());
    Platform::SetLogToStdErr(false);
    DMCharacteristicsSingleton::DestroyInstance();
}
