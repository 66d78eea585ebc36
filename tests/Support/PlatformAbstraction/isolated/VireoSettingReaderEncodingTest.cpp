#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/DMCharacteristics.h"
#include "Support/DMCharacteristicsSingleton.h"
#include "Support/EncodingInfo.h"
#include "Support/Platform.h"
#include "Support/StartupInitException.h"
#include "Support/VireoSettingReader.h"

using namespace Vireo::Support;

// The variable is read on every call, but the wide string takes the
// application encoding from it once per process: this table runs alone.
namespace
{
    const char* const VARIABLE = "VIREO_APP_ANSI_ENCODING";
    const char* const UNSET = nullptr;

    struct EncodingCase
    {
        const char* m_name;
        const char* m_variable; // UNSET: the variable is removed
        const char* m_setting;
        EncodingType m_expected;
        // The whole standard-error output; with ENC_INVALID and a line
        // holding "is not a legal", StartupInitException is expected.
        const char* m_stdErr;
    };

    class VireoSettingReaderEncoding : public testing::Test
    {
    protected:
        void SetUp() override
        {
            Platform::SetLogToStdErr(true);
        }

        void TearDown() override
        {
            Platform::SetLogToStdErr(false);
            unsetenv(VARIABLE);
            VireoSettingReader::SetSetting("ANSIENCODING", "");
            VireoSettingReader::SetSetting("DRIVERMANAGERENCODING", "");
        }

        // Runs one getter and checks its answer, or its refusal, and what it
        // wrote to standard error.
        template <typename Getter>
        void Check(const EncodingCase& in_case, Getter in_getter)
        {
            SCOPED_TRACE(in_case.m_name);
            const bool refused = (nullptr != strstr(in_case.m_stdErr, "is not a legal"));
            testing::internal::CaptureStderr();
            try
            {
                const EncodingType result = in_getter();
                const std::string written = testing::internal::GetCapturedStderr();
                EXPECT_FALSE(refused) << "accepted as " << result;
                EXPECT_EQ(in_case.m_expected, result);
                EXPECT_EQ(in_case.m_stdErr, written);
            }
            catch (const StartupInitException& e)
            {
                const std::string written = testing::internal::GetCapturedStderr();
                EXPECT_TRUE(refused) << e.GetMessageKeyOrText().GetAsUTF8();
                EXPECT_EQ(in_case.m_stdErr, written);
                EXPECT_EQ(std::string(in_case.m_stdErr), e.GetMessageKeyOrText().GetAsUTF8() + "\n");
            }
        }
    };
}

TEST_F(VireoSettingReaderEncoding, ApplicationEncodingFromTheVariableOrTheSetting)
{
    const EncodingCase cases[] = {
        { "variable UTF-8", "UTF-8", "latin1", ENC_UTF8,
          "VireoSettingReader::GetAppCharEncoding(): UTF-8\n" },
        { "variable utf-8, any case", "utf-8", "", ENC_UTF8,
          "VireoSettingReader::GetAppCharEncoding(): UTF-8\n" },
        { "variable beats the setting", "latin1", "UTF-32", ENC_LATIN1,
          "VireoSettingReader::GetAppCharEncoding(): latin1\n" },
        { "empty variable: no choice, setting unread", "", "UTF-8", ENC_INVALID,
          "VireoSettingReader::GetAppCharEncoding(): Value of 'VIREO_APP_ANSI_ENCODING' "
          "environment variable is empty! Use default\n" },
        { "setting utf-8, any case", UNSET, "utf-8", ENC_UTF8,
          "VireoSettingReader::GetAppCharEncoding(): UTF-8\n" },
        { "setting UTF-16", UNSET, "Utf-16", ENC_UTF16_LE,
          "VireoSettingReader::GetAppCharEncoding(): UTF-16LE\n" },
        { "setting UTF-32", UNSET, "UTF-32", ENC_UTF32_LE,
          "VireoSettingReader::GetAppCharEncoding(): UTF-32LE\n" },
        { "setting latin1", UNSET, "latin1", ENC_LATIN1,
          "VireoSettingReader::GetAppCharEncoding(): latin1\n" },
        { "an ICU alias", UNSET, "iso-ir-101", ENC_ISO_8859_2,
          "VireoSettingReader::GetAppCharEncoding(): ISO-8859-2\n" },
        { "neither set", UNSET, "", ENC_INVALID, "" },
        { "unknown name in the variable", "nonsense", "UTF-8", ENC_INVALID,
          "VireoSettingReader::GetAppCharEncoding(): \"nonsense\" is not a legal encoding.\n" },
        { "unknown name in the setting", UNSET, "klingon-8", ENC_INVALID,
          "VireoSettingReader::GetAppCharEncoding(): \"klingon-8\" is not a legal encoding.\n" },
    };
    for (const EncodingCase& testCase : cases)
    {
        if (UNSET == testCase.m_variable)
        {
            unsetenv(VARIABLE);
        }
        else
        {
            setenv(VARIABLE, testCase.m_variable, 1);
        }
        VireoSettingReader::SetSetting("ANSIENCODING", testCase.m_setting);
        Check(testCase, &VireoSettingReader::GetAppCharEncoding);
    }
}

TEST_F(VireoSettingReaderEncoding, DriverManagerEncodingIsCaseExactAndFallsBackToTheManager)
{
    const EncodingCase cases[] = {
        { "UTF-8", UNSET, "UTF-8", ENC_UTF8,
          "VireoSettingReader::GetDriverManagerEncoding(): UTF-8\n" },
        { "UTF-16", UNSET, "UTF-16", ENC_UTF16_LE,
          "VireoSettingReader::GetDriverManagerEncoding(): UTF-16LE\n" },
        { "UTF-32", UNSET, "UTF-32", ENC_UTF32_LE,
          "VireoSettingReader::GetDriverManagerEncoding(): UTF-32LE\n" },
        { "utf-8 in lower case", UNSET, "utf-8", ENC_INVALID,
          "VireoSettingReader::GetDriverManagerEncoding(): \"utf-8\" is not a legal encoding.\n" },
        { "latin1", UNSET, "latin1", ENC_INVALID,
          "VireoSettingReader::GetDriverManagerEncoding(): \"latin1\" is not a legal encoding.\n" },
        // No driver manager loaded this program.
        { "empty: the manager's default", UNSET, "", ENC_UTF32_LE,
          "DriverManagerEncoding setting not loaded. Driver Manager not detected. Use default "
          "encoding for iODBC. (UTF-32LE)\n" },
    };
    for (const EncodingCase& testCase : cases)
    {
        VireoSettingReader::SetSetting("DRIVERMANAGERENCODING", testCase.m_setting);
        Check(testCase, &VireoSettingReader::GetDriverManagerEncoding);
    }
    DMCharacteristicsSingleton::DestroyInstance();
}

// A program that links iODBC in shows no manager library: the driver then
// speaks iODBC's encoding and must find iODBC's installer library too.
TEST(VireoSettingReaderUndetectedManager, TakesIodbcsInstallerLibraries)
{
    VireoSettingReader::SetODBCInstLib("");
    EXPECT_EQ("Unknown", DMCharacteristicsSingleton::GetInstance()->GetName());
    EXPECT_EQ((std::vector<std::string>{ "libiodbcinst.so", "libiodbcinst.so.2" }),
              VireoSettingReader::GetODBCInstLibs());
    EXPECT_EQ("libiodbcinst.so", VireoSettingReader::GetODBCInstLib());
    DMCharacteristicsSingleton::DestroyInstance();
}
