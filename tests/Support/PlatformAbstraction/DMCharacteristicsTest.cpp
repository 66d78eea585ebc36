#include <dlfcn.h>

#include <string>

#include <gtest/gtest.h>

#include "Support/DMCharacteristics.h"
#include "Support/VireoSettingReader.h"

using namespace Vireo::Support;

TEST(DMCharacteristics, MatchDMLibAcceptsManagerLibraryNamesAnywhereInThePath)
{
    const struct
    {
        const char* m_path;
        bool m_matches;
    } cases[] = {
        { "/usr/lib/libodbc.so.2", true },  { "libiodbc.so.2.1.20", true },
        { "libodbc.2.dylib", true },        { "LIBODBC.A", true },
        { "/opt/odbc.so.d/libx.so", true }, { "libodbcinst.so.2", false },
        { "libodbc.so2", false },           { "libodbc.2", false },
        { "libodbc.2x.so", false },         { "/opt/odbc.sox/libx.so", false },
        { "odbc.", false },                 { "", false },
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.m_path);
        EXPECT_EQ(testCase.m_matches, DMCharacteristics::MatchDMLib(testCase.m_path));
    }
}

TEST(DMCharacteristics, DiagnosticFunctionsDecideAgainstTheWorkaround)
{
    const struct
    {
        const char* m_symbol;
        int m_decision;
    } cases[] = { { "SQLGetDiagRecW", 1 }, { "SQLGetDiagField", 1 }, { "SQLErrorW", 1 },
                  { "SQLExecDirect", 0 },  { "sqlerror", 2 },       { "SQ", 2 } };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.m_symbol);
        EXPECT_EQ(testCase.m_decision,
                  DMCharacteristics::DoNeedsDiagMessageTruncWorkaround(testCase.m_symbol));
    }
}

TEST(DMCharacteristics, OverrideValuesIgnoreCaseAndOthersAreIgnored)
{
    const struct
    {
        const char* m_value;
        bool m_present;
        const char* m_name;
        const char* m_version;
    } cases[] = {
        { "iodbc", true, "iODBC", "Unknown" },
        { "UNIXODBC", true, "unixODBC", "2.2.14 or 2.3.x branch" },
        { "unixodbc-old", true, "unixODBC", "2.2.12 or earlier" },
        { "Vireo", true, "VireoDM", "Unknown" },
        { "dddm", true, "Dirigo Driver Manager", "Unknown" },
        { "VireoDM", false, "", "" },
        { "", false, "", "" },
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.m_value);
        VireoSettingReader::SetSetting("OverrideDM", testCase.m_value);
        const auto info = DMCharacteristics::GetOverrideDM();
        ASSERT_EQ(testCase.m_present, info.has_value());
        if (info)
        {
            EXPECT_EQ(testCase.m_name, info->GetFamilyStr());
            EXPECT_STREQ(testCase.m_version, info->version);
        }
    }
    VireoSettingReader::SetSetting("OverrideDM", "");
}

TEST(DMCharacteristics, ProbesTheInstalledManagersAndTheFamilyDefaults)
{
    const struct
    {
        const char* m_library;
        const char* m_name;
        EncodingType m_encoding;
        const char* m_firstInstLib;
    } cases[] = { { "libodbc.so.2", "unixODBC", ENC_UTF16_LE, "libodbcinst.so" },
                  { "libiodbc.so.2", "iODBC", ENC_UTF32_LE, "libiodbcinst.so" } };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.m_library);
        void* handle = dlopen(testCase.m_library, RTLD_LAZY | RTLD_LOCAL);
        if (nullptr == handle)
        {
            ADD_FAILURE() << "not installed: " << testCase.m_library;
            continue;
        }
        const auto info = DMCharacteristics::CheckHandle(handle);
        ASSERT_TRUE(info.has_value());
        const DMCharacteristics characteristics(info);
        EXPECT_EQ(testCase.m_name, characteristics.GetName());
        EXPECT_EQ(testCase.m_encoding, characteristics.GetEncoding());
        ASSERT_EQ(2u, characteristics.GetOdbcInstLibs().size());
        EXPECT_EQ(testCase.m_firstInstLib, characteristics.GetOdbcInstLibs()[0]);
        if (std::string("unixODBC") == testCase.m_name)
        {
            EXPECT_EQ("2.2.14 or 2.3.x branch", characteristics.GetVersion());
        }
        dlclose(handle);
    }

    const DMCharacteristics none((std::optional<DMCharacteristics::DMInfo>()));
    EXPECT_EQ("Unknown", none.GetName());
    EXPECT_EQ("Unknown", none.GetVersion());
    EXPECT_EQ(ENC_UTF32_LE, none.GetEncoding());
    EXPECT_EQ("libiodbcinst.so", none.GetOdbcInstLibs().at(0));
}

TEST(DMCharacteristics, WorkaroundDefaultsToTrueWithoutAManagerOnTheStack)
{
    EXPECT_TRUE(DMCharacteristics::DMCallNeedsDiagMessageTruncWorkaround());
    EXPECT_FALSE(DMCharacteristics::DetectDriverManager().has_value());
}
