/*
 * Checks the plain records and helpers beneath the credentials providers: the credentials record,
 * the configuration with its named settings, and the conversions for flags, lists and errors. The
 * configuration is treated as a table of texts that typed getters and setters read and write, so
 * many tests store a value one way and read it back the other way. They need no emulator and no
 * files, and each builds its own records, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DriverIamSupport/IAMConfiguration.h"
#include "DriverIamSupport/IAMConstants.h"
#include "DriverIamSupport/IAMCredentials.h"
#include "DriverIamSupport/IAMUtils.h"
#include "DriverSupport/DSProductHelper.h"
#include "Support/ErrorException.h"

using namespace Vireo::DriverIamSupport;
using Vireo::Support::ErrorException;
using Vireo::Support::Variant;
using Vireo::Support::vireo_wstring;

namespace
{
    IAMConfiguration EmptyRecordConfiguration()
    {
        return IAMConfiguration(IAMCredentials("", "", ""));
    }
}

TEST(IAMCredentialsTest, ThreeTextsNeverExpireAndAwsCredentialsKeepTheDatabaseFields)
{
    IAMCredentials credentials("AKID", "secret", "token");
    EXPECT_EQ(Aws::Utils::DateTime::Max(), credentials.GetAWSCredentials().GetExpiration());
    EXPECT_EQ("", credentials.GetDbUser());
    EXPECT_FALSE(credentials.GetAutoCreate());

    credentials.SetDbUser("dbu");
    credentials.SetDbGroups("g1,g2");
    credentials.SetAutoCreate(true);
    // The cast selects DateTime's integer constructor whatever type the literal has on the
    // platform; the class also accepts a double.
    const Aws::Utils::DateTime expiry(static_cast<std::int64_t>(1700000000000));
    // Replaces the key, secret, token and expiry together, so the old "token" must be gone
    // afterwards. The user, groups and auto-create flag are held apart from these and have to
    // survive.
    credentials.SetAWSCredentials(Aws::Auth::AWSCredentials("K2", "S2", "", expiry));

    EXPECT_EQ("K2", credentials.GetAccessId());
    EXPECT_EQ("S2", credentials.GetSecretKey());
    EXPECT_EQ("", credentials.GetSessionToken());
    EXPECT_EQ(expiry, credentials.GetAWSCredentials().GetExpiration());
    EXPECT_EQ("dbu", credentials.GetDbUser());
    EXPECT_EQ("g1,g2", credentials.GetDbGroups());
    EXPECT_TRUE(credentials.GetAutoCreate());
}

TEST(IAMConfigurationTest, GettersOfEachKindAnswerTheirAbsentValue)
{
    // Const on purpose of the check: reading an absent setting must not need to add it.
    const IAMConfiguration configuration = EmptyRecordConfiguration();
    EXPECT_EQ("", configuration.GetIdpHost());
    EXPECT_EQ(0, configuration.GetIdpPort());
    EXPECT_FALSE(configuration.GetVerifySsl());
    EXPECT_EQ("ADFS", configuration.GetPluginName());
    EXPECT_FALSE(configuration.GetUsingHTTPSProxy());
    EXPECT_EQ(0u, configuration.GetNonProxyHost().GetLength());
    // The raw setting tells absent from empty by being null, a difference the typed getter for the
    // host does not show.
    EXPECT_TRUE(configuration.GetSetting("idp_host").GetWStringValue().IsNull());
}

TEST(IAMConfigurationTest, SettersStoreUnderTheExactKeysOfTheTable)
{
    // Each setter's key, read back through the raw setting: the vocabulary
    // the plug-ins and the profile files share.
    IAMConfiguration c = EmptyRecordConfiguration();
    // The keys do not follow one spelling: "CaFile" and "VerifySSL" stand beside "aws_region".
    // Flags are stored as "1" and numbers as decimal text, which is what the table below expects.
    c.SetUser("u");
    c.SetAwsRegion("eu-west-1");
    c.SetCaFile("/ca.pem");
    c.SetLakeFormationEnabled(true);
    c.SetLakeformationEndpointOverride("https://lf");
    c.SetUseProxyIdpAuth(true);
    c.SetVerifySsl(true);
    c.SetHTTPSProxyPort(8080);
    c.SetOktaMFAPhoneNumber("555");
    c.SetSTSEndpointOverride("https://sts");
    c.SetLoginToRP("urn:rp");
    c.SetProfileName("dev");
    const struct
    {
        const char* m_key;
        const char* m_text;
    } rows[] = {
        { "user", "u" },
        { "aws_region", "eu-west-1" },
        { "CaFile", "/ca.pem" },
        { "LakeformationEnabled", "1" },
        { "LakeformationEndpointOverride", "https://lf" },
        { "idp_use_https_proxy", "1" },
        { "VerifySSL", "1" },
        { "https_proxy_port", "8080" },
        { "okta_mfa_phone_number", "555" },
        { "STSEndpointOverride", "https://sts" },
        { "LoginToRP", "urn:rp" },
        { "profile_name", "dev" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_key);
        EXPECT_EQ(row.m_text, c.GetSetting(row.m_key).GetStringValue());
    }
    // Setter and getter have different names here but must share the key "okta_mfa_phone_number".
    EXPECT_EQ("555", c.GetOktaPhoneNumber());
    EXPECT_EQ(8080, c.GetHTTPSProxyPort());
}

TEST(IAMConfigurationTest, NumbersReadZeroForAnyFailureAndFlagsReadAsTheFrameworkDoes)
{
    // Each value is stored under a port key and a flag key and read through both getters. The port
    // must be decimal as a whole and at most 65535, so "44x" gives 0 and not 44. As a flag the
    // same "44x" is true, since it is not one of the words for false.
    const struct
    {
        const char* m_name;
        Variant m_stored;
        vireo_uint16 m_number;
        bool m_flag;
    } rows[] = {
        { "decimal", Variant("443"), 443, true },
        { "largest", Variant("65535"), 65535, true },
        { "above 65535", Variant("65536"), 0, true },
        { "not decimal", Variant("44x"), 0, true },
        { "empty", Variant(""), 0, false },
        { "yes", Variant("yes"), 0, true },
        { "off", Variant("off"), 0, false },
        { "disabled", Variant("disabled"), 0, false },
        { "N", Variant("N"), 0, false },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        IAMConfiguration c = EmptyRecordConfiguration();
        c.SetSetting("idp_port", row.m_stored);
        c.SetSetting("ssl_insecure", row.m_stored);
        EXPECT_EQ(row.m_number, c.GetIdpPort());
        EXPECT_EQ(row.m_flag, c.GetSslInsecure());
    }
    // The two readers differ: "yes" is true for a flag, false as an argument.
    EXPECT_FALSE(IAMUtils::ConvertStringToBool("yes"));
}

TEST(IAMConfigurationTest, KeysAreCaseSensitiveAndThePluginNameDefaultsOnlyWhenEmpty)
{
    IAMConfiguration c = EmptyRecordConfiguration();
    // Differs from the real key "VerifySSL" in case alone, and so is a separate setting that the
    // getter does not see.
    c.SetSetting("verifyssl", Variant("1"));
    EXPECT_FALSE(c.GetVerifySsl());
    c.SetPluginName("");
    EXPECT_EQ("ADFS", c.GetPluginName());
    // A given name is returned as written, without changing its case; the default comes back once
    // the key is removed.
    c.SetPluginName("okta");
    EXPECT_EQ("okta", c.GetPluginName());
    c.RemoveSetting("plugin_name");
    EXPECT_EQ("ADFS", c.GetPluginName());
}

TEST(IAMConfigurationTest, CopiesAreIndependentAndNonProxyHostsAreCopiedIn)
{
    IAMConfiguration original = EmptyRecordConfiguration();
    Aws::Utils::Array<std::string> hosts{ "a.example", "b.example" };
    original.SetNonProxyHost(hosts);
    // Passes the record's own hosts back to its setter. Both entries must come through, as the
    // checks on the copy show.
    original.SetNonProxyHost(original.GetNonProxyHost());
    original.SetIdpHost("idp");
    IAMConfiguration copy(original);
    original.SetIdpHost("changed");
    // Changes the caller's array after it was handed over. "a.example" in the copy shows that the
    // record does not share storage with it.
    hosts[0] = "changed";
    EXPECT_EQ("idp", copy.GetIdpHost());
    ASSERT_EQ(2u, copy.GetNonProxyHost().GetLength());
    EXPECT_EQ("a.example", copy.GetNonProxyHost()[0]);
}

TEST(IAMUtilsTest, ConvertWStringToBoolAcceptsOnlyTrueAndOne)
{
    // Blanks and tabs around the text are ignored and so is case, but the rest has to match as a
    // whole: "truex" is false, and so is any number other than 1 in the table. The wide and narrow
    // readers must agree on each row.
    const struct
    {
        const char* m_text;
        bool m_expected;
    } rows[] = {
        { " TRUE ", true }, { "true", true }, { "1", true }, { "\t1\t", true }, { "2", false },
        { "yes", false },   { "on", false },  { "", false }, { "truex", false },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_text);
        EXPECT_EQ(row.m_expected, IAMUtils::ConvertWStringToBool(vireo_wstring(row.m_text)));
        EXPECT_EQ(row.m_expected, IAMUtils::ConvertStringToBool(row.m_text));
    }
}

TEST(IAMUtilsTest, TokenizeSettingKeepsEveryPieceTrimmed)
{
    // The number of pieces is the number of separators plus one. "a,b," therefore gives three,
    // with an empty last piece, and callers that count pieces can notice a stray comma.
    const struct
    {
        const char* m_text;
        std::vector<std::string> m_pieces;
    } rows[] = {
        { "a,b,", { "a", "b", "" } },
        { "", { "" } },
        { " a , b ", { "a", "b" } },
        { "arn:role,arn:idp", { "arn:role", "arn:idp" } },
        { ",", { "", "" } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_text);
        EXPECT_EQ(row.m_pieces, IAMUtils::TokenizeSetting(vireo_wstring(row.m_text), vireo_wstring(",")));
    }
}

TEST(IAMUtilsTest, DefaultCaFileIsTheDriverFolderFollowedDirectly)
{
    // The file name is appended to the folder text as it stands, with no separator added in
    // between.
    EXPECT_EQ(Vireo::DriverSupport::DSProductHelper::GetDirectoryPath() + vireo_wstring("cacerts.pem"),
              IAMUtils::GetDefaultCaFile());
}

TEST(IAMUtilsTest, ConnectionErrorCarriesStateComponentKeyAndText)
{
    try
    {
        IAMUtils::ThrowConnectionExceptionWithInfo(vireo_wstring("Something failed."), "IAMConnectionError");
        // Reached if nothing was thrown. FAIL records the failure and returns from the test, so
        // the handler below is not involved.
        FAIL() << "no exception";
    }
    catch (const ErrorException& e)
    {
        ASSERT_TRUE(e.HasCustomState());
        EXPECT_STREQ("08S01", e.GetCustomState().c_str());
        EXPECT_EQ(IAM_ERROR_COMPONENT_ID, e.GetComponentId());
        EXPECT_EQ(vireo_wstring("IAMConnectionError"), e.GetMessageKeyOrText());
        // Must hold before the parameter is read, hence ASSERT instead of EXPECT.
        ASSERT_EQ(1u, e.GetMessageParams().size());
        EXPECT_EQ(vireo_wstring("Something failed."), e.GetMessageParams()[0]);
        EXPECT_EQ(-1, e.GetRowNumber());
        EXPECT_EQ(-1, e.GetColumnNumber());
    }
}
