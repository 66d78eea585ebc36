/*
 * Checks the process-wide product identity of a driver: its names, version, ini file lookup, log
 * file names and user agent, as they follow from SetProductInfo. A global environment first copies
 * the values held before that call into g_defaults, then points the ini variable at a temporary
 * file, sets the product and loads the driver configurations. The tests read this shared state, so
 * a test that changes the product or the ini variable puts it back before it ends. The expected
 * texts must hold under an English and a Turkish locale, which matters wherever a name with the
 * letter i changes case.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "DriverSupport/DSDirectoryUtils.h"
#include "DriverSupport/DSProductHelper.h"
#include "RUR/ErrorExpectations.h"
#include "Support/Exceptions/ExceptionTestFakes.h"
#include "Support/Files/FileTestHelpers.h"
#include "Support/Platform.h"
#include "Support/VireoSettingReader.h"
#include "support/LoadedModule.h"

using namespace Vireo::DriverSupport;
using namespace Vireo::Support;
using RURTestHelpers::ExpectError;
using RURTestHelpers::Narrow;

// The product information, the driver ini variable and the driver-wide
// configurations are process-wide and loaded once: this program runs alone,
// once under an English and once under a Turkish locale.
namespace
{
    // The vendor name in capitals followed by the suffix that SetTessera passes. The two must
    // agree, or the environment would set a variable that the helper does not read.
    const char* const INI_VARIABLE = "VIREO_TESSERA_DRV_INI";

    // Values read before SetProductInfo has run. That call replaces them for the whole process, so
    // they are saved here for the first test.
    struct Defaults
    {
        std::string m_vendor;
        std::string m_driverName;
        std::string m_version;
        // What GetUnixEnvBranding makes of the suffix VIREOINI while no product is set.
        std::string m_configPathVariable;
    };

    Defaults g_defaults;
    // Created in SetUp and deleted in TearDown; the ini file in it is there until the test of the
    // Driver section removes it on purpose.
    FileTestHelpers::TempDir* g_iniDir = nullptr;

    // Gives the text <unset> for a missing variable, because a std::string cannot be built from a
    // null pointer and a variable that is set but empty must stay distinguishable.
    std::string Env(const char* in_name)
    {
        const char* value = getenv(in_name);
        return (nullptr == value) ? std::string("<unset>") : std::string(value);
    }

    // Sets the product whose names the tests expect. A test that sets another product calls this
    // again at its end.
    void SetTessera()
    {
        DSProductHelper::SetProductInfo(vireo_wstring(L"Vireo Tessera Driver"),
                                        vireo_wstring(L"1.3.7.1000"), "Vireo Tessera Driver",
                                        L"_TESSERA_DRV_INI", L".tessera.ini",
                                        vireo_wstring(L"Vireo"));
    }

    // Records what the helper holds before start-up, then starts it as the
    // driver factory does, with the driver ini file in a temporary folder.
    class ProductEnvironment : public testing::Environment
    {
    public:
        void SetUp() override
        {
            Platform::InitializePlatform(false, Platform::DRIVER);
            // These four reads must stay ahead of SetTessera, or they would record the Tessera
            // values instead of the defaults.
            g_defaults.m_vendor = Narrow(DSProductHelper::GetVendorName());
            g_defaults.m_driverName = Narrow(DSProductHelper::GetDriverName());
            g_defaults.m_version = Narrow(DSProductHelper::GetVersionNumber());
            g_defaults.m_configPathVariable = Narrow(DSProductHelper::GetUnixEnvBranding(L"VIREOINI"));

            g_iniDir = new FileTestHelpers::TempDir();
            // The Driver section has two keys, one of them without a value. The key in the other
            // section must not show up in the loaded map.
            FileTestHelpers::WriteFileText(g_iniDir->Path("vireo.tessera.ini"),
                                           "[Driver]\nSomeKey=Value1\nEmptyKey=\n"
                                           "[Other]\nOtherKey=x\n");
            // Set before the product and before the configurations are loaded, so that the load
            // finds the temporary file.
            setenv(INI_VARIABLE, g_iniDir->Path("vireo.tessera.ini").c_str(), 1);
            SetTessera();
            // Loads the configurations now, so later tests may move the variable.
            DSProductHelper::GetDriverConfigurations(vireo_wstring::CASE_FOLD_BY_LOCALE);
        }

        void TearDown() override
        {
            delete g_iniDir;
            Platform::UninitializePlatform();
        }
    };

    // GoogleTest takes ownership of the environment and deletes it. The variable exists so that
    // its initialisation registers the environment before the tests run.
    const testing::Environment* const g_environment =
        testing::AddGlobalTestEnvironment(new ProductEnvironment());

    bool IsTurkicLocale()
    {
        const std::string language = Narrow(Platform::GetPlatform()->GetLocaleLanguage());
        return ("tr" == language) || ("az" == language);
    }
}

TEST(DSProductHelperTest, BeforeStartUpTheVendorAndSuffixAreTheKitDefaults)
{
    EXPECT_EQ("Vireo", g_defaults.m_vendor);
    EXPECT_EQ("", g_defaults.m_driverName);
    EXPECT_EQ("", g_defaults.m_version);
    // The vendor name in capitals is joined directly to the suffix, with no separator: VIREO and
    // VIREOINI.
    EXPECT_EQ("VIREOVIREOINI", g_defaults.m_configPathVariable);
}

TEST(DSProductHelperTest, StartUpNamesTheIniFileAndItsVariable)
{
    EXPECT_EQ("vireo.tessera.ini", Narrow(VireoSettingReader::GetConfigurationIniFile()));
    EXPECT_EQ(INI_VARIABLE, Narrow(VireoSettingReader::GetUnixConfigEnvVariable()));
    EXPECT_EQ("Vireo Tessera Driver", DSProductHelper::GetProductName());
    EXPECT_EQ(INI_VARIABLE, Narrow(DSProductHelper::GetUnixEnvBranding(L"_TESSERA_DRV_INI")));
    // The file name is lower-cased as a whole, so a suffix in capitals leads to the same file.
    EXPECT_EQ("vireo.tessera.ini", Narrow(DSProductHelper::GetConfigBranding(L".TESSERA.ini")));
}

TEST(DSProductHelperTest, TurkicLocaleSwitchesTheSettingsKeyComparison)
{
    // The Turkic folding reads a dotted capital I as "i"; the default ASCII
    // comparison does not.
    VireoSettingReader::SetSetting("\xC4\xB0NDEXPROBE", "1");
    // The setting was stored under the dotted capital I. Reading it with a plain i finds it under
    // tr or az and gives an empty text elsewhere.
    EXPECT_EQ(IsTurkicLocale() ? "1" : "", VireoSettingReader::ReadSetting("indexprobe"));
}

TEST(DSProductHelperTest, VersionsAreReadStrictly)
{
    EXPECT_EQ(1u, DSProductHelper::GetVireoMajorVersion());
    EXPECT_EQ(3u, DSProductHelper::GetVireoMinorVersion());
    // The first two dot-separated parts are read as numbers and the later ones do not matter. A
    // leading plus sign is accepted: +4.25.1 gives 4 and 25.
    const struct
    {
        const wchar_t* m_version;
        vireo_uint32 m_major;
        vireo_uint32 m_minor;
    } rows[] = { { L"1.3.7.1000", 1, 3 }, { L"10.0", 10, 0 }, { L"+4.25.1", 4, 25 } };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(Narrow(vireo_wstring(row.m_version)));
        EXPECT_EQ(row.m_major, DSProductHelper::GetMajorVersion(row.m_version));
        EXPECT_EQ(row.m_minor, DSProductHelper::GetMinorVersion(row.m_version));
    }
    // The error carries the part that failed to convert, here the x before the dot, and not the
    // whole version text.
    ExpectError([] { DSProductHelper::GetMajorVersion(L"x.3"); },
                { "HY000", 3, "StrToNumConvFailed", { "x" } });
    // Without a dot there is no minor part, so the text that fails to convert is empty.
    ExpectError([] { DSProductHelper::GetMinorVersion(L"2"); },
                { "HY000", 3, "StrToNumConvFailed", { "" } });
}

TEST(DSProductHelperTest, LogFileNamesDropFileNameCharactersAndWhiteSpace)
{
    EXPECT_EQ("vireotesseradriver.log", Narrow(DSProductHelper::GetStandardizedDriverLogFileName()));
    EXPECT_EQ("vireotesseradriver_connection_3.log",
              Narrow(DSProductHelper::GetStandardizedConnectionLogFileName(3)));
    // This name keeps its case and is cached. It has to be asked for before the product changes
    // below, or the cached name could be built from the other product.
    EXPECT_EQ("VireoTesseraDriver", Narrow(DSProductHelper::GetDriverLogFilename()));

    DSProductHelper::SetProductInfo(
        vireo_wstring::CreateFromUTF8("My: Driver? #%&{}\\<>*/$!'\"@+`|=;\tIn\vUse\r\n\f"),
        vireo_wstring(L"2.0"), "p", nullptr, nullptr, vireo_wstring(L"Vireo"));
    EXPECT_EQ("mydriverinuse.log", Narrow(DSProductHelper::GetStandardizedDriverLogFileName()));
    // The largest unsigned 64-bit number shows that the connection number is neither cut short nor
    // printed as negative.
    EXPECT_EQ("mydriverinuse_connection_18446744073709551615.log",
              Narrow(DSProductHelper::GetStandardizedConnectionLogFileName(18446744073709551615ull)));
    // Computed once for the life of the process.
    EXPECT_EQ("VireoTesseraDriver", Narrow(DSProductHelper::GetDriverLogFilename()));
    // The product is shared by the whole process, and later tests expect the Tessera names again.
    SetTessera();
}

TEST(DSProductHelperTest, UserAgentPutsTheCommentInsideAndTheSuffixAfter)
{
    // The suffix is appended exactly as given, so a caller who wants a space before it must
    // include one: " app/2" is set apart while "s" touches the bracket.
    const struct
    {
        const char* m_comment;
        const char* m_suffix;
        const char* m_expected;
    } rows[] = {
        { "", "", "VireoTesseraDriver/1.3 (GPN:Vireo;)" },
        { "Linux x86", "", "VireoTesseraDriver/1.3 (GPN:Vireo;Linux x86)" },
        { "", " app/2", "VireoTesseraDriver/1.3 (GPN:Vireo;) app/2" },
        { "c", "s", "VireoTesseraDriver/1.3 (GPN:Vireo;c)s" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_expected);
        EXPECT_EQ(row.m_expected, Narrow(DSProductHelper::GetUserAgentString(
                                      vireo_wstring(row.m_comment), vireo_wstring(row.m_suffix))));
    }
}

TEST(DSProductHelperTest, ProductInfoIsLoggedAtDebugLevelOnly)
{
    ExceptionTestFakes::FakeLogger debug(LOG_DEBUG);
    DSProductHelper::LogProductInfo(debug);
    const std::string application = Narrow(Platform::GetPlatform()->GetApplicationName());
    const std::vector<std::string> expected = {
        "LogDebug:Vendor name: Vireo", "LogDebug:Driver name: Vireo Tessera Driver",
        "LogDebug:Driver version: 1.3.7.1000", "LogDebug:Driver is read-only",
        "LogDebug:" + application + " loaded this 32-bit driver"
    };
    // Compares the complete list, so a missing, additional or reordered record fails too.
    EXPECT_EQ(expected, debug.m_calls);
    EXPECT_FALSE(application.empty());

    ExceptionTestFakes::FakeLogger info(LOG_INFO);
    DSProductHelper::LogProductInfo(info);
    EXPECT_TRUE(info.m_calls.empty());
}

TEST(DSProductHelperTest, ProductSwitches)
{
    EXPECT_FALSE(DSProductHelper::IsMaxPreparedStmtDisable());
    EXPECT_FALSE(DSProductHelper::IsAllowUndeterminedRevocationDisabled());
    EXPECT_FALSE(DSProductHelper::IsCallingAppNameDisable());
    EXPECT_TRUE(DSProductHelper::IsDriverReadOnly());
    EXPECT_TRUE(DSProductHelper::GetUseFileNameForSqlDriverName());
    EXPECT_FALSE(DSProductHelper::GetCheckCertRevocationDefaultSetting());
    EXPECT_FALSE(DSProductHelper::GetUseSystemTrustStoreDefaultSetting());
    // Both start values are needed: with one alone, an untouched argument would look the same as
    // one overwritten with that value.
    for (bool value : { false, true })
    {
        bool io = value;
        EXPECT_FALSE(DSProductHelper::GetDisableOptimizedEncodingConverterDefaultValue(io));
        EXPECT_EQ(value, io);
    }
}

TEST(DSProductHelperTest, IniFileBesideTheLibrarySetsOnlyAnUnsetVariable)
{
    // The folder of the library is shared with every other test program, of
    // this source among them: the file's name is this process's own.
    const std::string pid = std::to_string(getpid());
    const vireo_wstring suffix = vireo_wstring::CreateFromUTF8(".probe-" + pid + ".ini");
    // Differs from the first suffix in case alone, while the file on disk is named in lower case.
    // It is found because the branded name is lower-cased.
    const vireo_wstring otherCase = vireo_wstring::CreateFromUTF8(".Probe-" + pid + ".INI");
    const std::string folder = Narrow(DSDirectoryUtils::GetDirectoryPath());
    const std::string iniFile = folder + "vireo.probe-" + pid + ".ini";
    const char* const variable = "VIREO_PROBE_INI";

    unsetenv(variable);
    DSProductHelper::OverrideIniFileLocation(L"_PROBE_INI", suffix);
    EXPECT_EQ("<unset>", Env(variable)) << "no ini file beside the library";

    FileTestHelpers::WriteFileText(iniFile, "[Driver]\n");
    DSProductHelper::OverrideIniFileLocation(L"_PROBE_INI", otherCase);
    // The folder already ends in a slash and the helper adds another, so the expected path has two
    // in a row. The comparison is by text, not by file.
    EXPECT_EQ(folder + "/vireo.probe-" + pid + ".ini", Env(variable));

    setenv(variable, "/somewhere/else.ini", 1);
    DSProductHelper::OverrideIniFileLocation(L"_PROBE_INI", suffix);
    EXPECT_EQ("/somewhere/else.ini", Env(variable));

    setenv(variable, "", 1);
    DSProductHelper::OverrideIniFileLocation(L"_PROBE_INI", suffix);
    EXPECT_EQ(folder + "/vireo.probe-" + pid + ".ini", Env(variable))
        << "an empty variable counts as unset";

    // Neither the variable nor the file may outlive the test, since the folder is shared with
    // other programs.
    unsetenv(variable);
    std::remove(iniFile.c_str());
}

// The variable is read at each call here, not remembered from start-up. The result has no trailing
// slash, and it is null when the variable holds a bare file name or is not set.
TEST(DSProductHelperTest, ConfigPathIsTheFolderOfTheVariable)
{
    const std::string saved = Env(INI_VARIABLE);
    setenv(INI_VARIABLE, "/etc/x/vireo.tessera.ini", 1);
    EXPECT_EQ("/etc/x", Narrow(DSProductHelper::GetDriverConfigPath()));
    setenv(INI_VARIABLE, "vireo.tessera.ini", 1);
    EXPECT_TRUE(DSProductHelper::GetDriverConfigPath().IsNull());
    unsetenv(INI_VARIABLE);
    EXPECT_TRUE(DSProductHelper::GetDriverConfigPath().IsNull());
    // Later tests and the helper rely on the path from SetUp, so it is put back.
    setenv(INI_VARIABLE, saved.c_str(), 1);
}

TEST(DSProductHelperTest, DriverSectionIsLoadedOnceForBothCaseBehaviours)
{
    for (vireo_wstring::CaseInsensitiveBehaviour behaviour :
         { vireo_wstring::CASE_FOLD_DOTTED_I_AS_I, vireo_wstring::CASE_FOLD_BY_LOCALE })
    {
        SCOPED_TRACE(behaviour);
        const DSProductHelper::ConfigurationMap& map =
            DSProductHelper::GetDriverConfigurations(behaviour);
        ASSERT_EQ(2u, map.size()) << "only the Driver section";
        // The order of the two keys depends on the map's comparison, so the check takes whichever
        // entry is not EmptyKey.
        EXPECT_EQ("SomeKey", Narrow(map.begin()->first.IsEqual(L"EmptyKey", true)
                                        ? std::next(map.begin())->first
                                        : map.begin()->first))
            << "keys keep their case";
        // No "i" in the key: under a Turkish locale the default folding maps
        // a capital I to a dotless i.
        EXPECT_EQ("Value1", Narrow(DSProductHelper::GetDriverConfiguration(L"SOMEKEY", behaviour)));
        EXPECT_TRUE(DSProductHelper::GetDriverConfiguration(L"Absent", behaviour).IsNull());
        EXPECT_EQ("dflt", Narrow(DSProductHelper::GetDriverConfiguration(L"Absent", L"dflt",
                                                                         behaviour)));
        EXPECT_EQ("Value1", Narrow(DSProductHelper::GetDriverConfiguration(L"somekey", L"dflt",
                                                                           behaviour)));
        // A key that is present without a value gives an empty text, which callers can tell from
        // the null of an absent key.
        const vireo_wstring empty = DSProductHelper::GetDriverConfiguration(L"EmptyKey", behaviour);
        EXPECT_FALSE(empty.IsNull());
        EXPECT_TRUE(empty.IsEmpty());
    }
    // The file is not read again.
    std::remove(g_iniDir->Path("vireo.tessera.ini").c_str());
    EXPECT_EQ("Value1", Narrow(DSProductHelper::GetDriverConfiguration(
                            L"SomeKey", vireo_wstring::CASE_FOLD_BY_LOCALE)));
}

TEST(DSProductHelperTest, DirectoryOfTheLoadedCode)
{
    const std::string folder = Narrow(DSDirectoryUtils::GetDirectoryPath());
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ('/', folder.back());
    EXPECT_EQ(folder, Narrow(DSProductHelper::GetDirectoryPath()));
    EXPECT_EQ(folder, Narrow(DSDirectoryUtils::GetDirectoryPath(0u)));
    // Holds only because the folder ends in a slash; the path is the plain concatenation of both
    // parts.
    EXPECT_EQ(folder + Narrow(DSDirectoryUtils::GetDriverLibFileName()),
              Narrow(DSDirectoryUtils::GetBinaryPath()));
    EXPECT_EQ(Narrow(DSDirectoryUtils::GetBinaryPath()), Narrow(DSDirectoryUtils::GetBinaryPath(1u)));

    // The file that holds the layer's code, as the process's memory map
    // shows it.
    const std::string holder =
        VireoTest::PathOfFileHolding(reinterpret_cast<const void*>(&DSDirectoryUtils::IsValidPath));
    ASSERT_FALSE(holder.empty());
    EXPECT_EQ(holder, Narrow(DSDirectoryUtils::GetBinaryPath()));
    // The text after the last slash is the bare file name of the library.
    EXPECT_EQ(holder.substr(holder.rfind('/') + 1), Narrow(DSDirectoryUtils::GetDriverLibFileName()));
}

TEST(DSProductHelperTest, ValidPathsAreAbsoluteWithoutParentSteps)
{
    // Only a whole step named .. is refused. A folder whose name merely begins with two dots, as
    // in /opt/..x/y, is valid.
    const struct
    {
        const char* m_path;
        bool m_valid;
    } rows[] = { { "logs/x", false }, { "/opt/../etc", false }, { "/opt/logs", true },
                 { "./x", false },    { "/opt/..x/y", true } };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_path);
        EXPECT_EQ(row.m_valid, DSDirectoryUtils::IsValidPath(row.m_path));
    }
}
