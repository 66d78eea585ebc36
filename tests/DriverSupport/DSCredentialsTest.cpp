#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DriverSupport/DSConnectionUtils.h"
#include "DriverSupport/DSEncryptionUtils.h"
#include "DriverSupport/DSTestHelpers.h"
#include "RUR/ErrorExpectations.h"
#include "RUR/RURConnectionTestHelpers.h"
#include "Support/Exceptions/ExceptionTestFakes.h"

using namespace Vireo::DriverSupport;
using namespace Vireo::RUR;
using namespace Vireo::Support;
using RURTestHelpers::ExpectError;
using RURTestHelpers::Narrow;
using DSTestHelpers::Pairs;
using DSTestHelpers::Settings;
using DSTestHelpers::TakeNeeded;

namespace
{
    const unsigned char KEY_MATERIAL[] = "0123456789abcdef0123456789abcdef";
    const unsigned char KEY_SALT[] = "saltsalt";
    const std::string SECRET = "s3cret!";

    DSEncryptionProperties Encryption(const unsigned char* in_key)
    {
        return DSEncryptionProperties("", "_", "_", in_key, KEY_SALT, 32, 0, false, true);
    }

    std::string Obfuscated(const std::string& in_clear)
    {
        std::string text;
        DSEncryptionUtils::EncryptToHex(in_clear, text, Encryption(KEY_MATERIAL), false);
        return text;
    }

    // "key(param,param)" of the ErrorException the call raised, "" when none.
    std::string ErrorOf(const std::function<void()>& in_call)
    {
        try
        {
            in_call();
        }
        catch (const ErrorException& e)
        {
            return DSTestHelpers::ErrorText(e);
        }
        return std::string();
    }
}

// Which key gives the password, and what a browse connect lists, for the
// built-in key set and for a prefixed set with a fallback.
TEST(DSCredentialsTest, ReadsAndListsUserNameAndPassword)
{
    const DSUidPwdProperties fallback(Encryption(nullptr), vireo_wstring(L"UID"),
                                      vireo_wstring(L"PWD"), vireo_wstring(L"EncryptedPWD"), true,
                                      vireo_wstring(L"Old"), nullptr);
    const struct
    {
        const char* m_name;
        Pairs m_settings;
        bool m_withKey;
        bool m_prefixed; // "NewUID"... with the "OldUID"... set as fallback
        const char* m_uid;
        const char* m_pwd;
        const char* m_error;
        const char* m_needed;
    } rows[] = {
        { "clear wins over malformed obfuscated",
          { { "UID", "u" }, { "PWD", "clear" }, { "EncryptedPWD", "not hex!" } }, false, false, "u",
          "clear", "", "" },
        { "obfuscated only, with key material",
          { { "UID", "u" }, { "EncryptedPWD", Obfuscated(SECRET) } }, true, false, "u",
          SECRET.c_str(), "", "PWD:optional" },
        { "obfuscated only, no key material",
          { { "uid", "u" }, { "encryptedpwd", Obfuscated(SECRET) } }, false, false, "u", "",
          "DSOpenSSLDecryptKeyMissingErr()", "PWD:optional" },
        // An empty value counts as not given: an empty secret signs nothing.
        { "empty obfuscated value is none", { { "UID", "u" }, { "EncryptedPWD", "" } }, false,
          false, "u", "", "RURReqSettingNotFound(PWD)", "PWD:required" },
        { "empty obfuscated value beside a clear one", { { "UID", "u" }, { "PWD", "c" }, { "EncryptedPWD", "" } },
          false, false, "u", "c", "", "" },
        { "empty password", { { "UID", "u" }, { "PWD", "" } }, true, false, "u", "", "RURReqSettingNotFound(PWD)",
          "PWD:required" },
        { "empty user name", { { "UID", "" }, { "PWD", "p" } }, true, false, "", "", "RURReqSettingNotFound(UID)",
          "UID:required" },
        { "odd hex", { { "UID", "u" }, { "EncryptedPWD", "ABC" } }, true, false, "u", "",
          "RURHexToBinaryConversionOddLengthError()", "PWD:optional" },
        { "neither password", { { "UID", "u" } }, true, false, "u", "", "RURReqSettingNotFound(PWD)",
          "PWD:required" },
        { "user name first", {}, true, false, "", "", "RURReqSettingNotFound(UID)",
          "PWD:required,UID:required" },
        { "prefixed set", { { "NewUID", "n" }, { "NewPWD", "p" }, { "OldPWD", "old" } }, true, true,
          "n", "p", "", "" },
        { "fallback user name through the alias", { { "OldUID", "o" }, { "NewPWD", "p" } }, true,
          true, "o", "p", "", "NewUID:optional" },
        { "fallback password only when the first set has none",
          { { "NewUID", "n" }, { "OldEncryptedPWD", Obfuscated(SECRET) } }, true, true, "n",
          SECRET.c_str(), "", "NewPWD:optional" },
        { "neither set has a password", { { "NewUID", "n" } }, true, true, "n", "",
          "RURReqSettingNotFound(NewPWD)", "NewPWD:required" },
        { "an empty password of the first set is none", { { "NewUID", "n" }, { "NewPWD", "" }, { "OldPWD", "old" } },
          true, true, "n", "old", "", "" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        const RURConnSettingRequestMap settings = Settings(row.m_settings);
        const DSUidPwdProperties properties(
            Encryption(row.m_withKey ? KEY_MATERIAL : nullptr), vireo_wstring(L"UID"),
            vireo_wstring(L"PWD"), vireo_wstring(L"EncryptedPWD"), true,
            vireo_wstring(row.m_prefixed ? L"New" : L""), row.m_prefixed ? &fallback : nullptr);

        DSUidPwdSettings out;
        EXPECT_EQ(row.m_error, ErrorOf([&] {
                      DSConnectionUtils::ReadUidPwdConnectionSettings(
                          settings, out, nullptr, properties, DSConnectionSettingProperties());
                  }));
        // The user name is read first and kept when the password fails.
        EXPECT_EQ(row.m_uid, out.m_uid);
        EXPECT_EQ(row.m_pwd, out.m_pwd);

        RURConnSettingResponseMap needed;
        DSConnectionUtils::UpdateUidPwdConnectionSettings(settings, needed, properties, nullptr,
                                                          DSConnectionSettingProperties());
        EXPECT_EQ(row.m_needed, TakeNeeded(needed));
    }
}

TEST(DSCredentialsTest, EncryptedConfigSettingReportsWhetherAValueWasFound)
{
    const struct
    {
        const char* m_name;
        Pairs m_settings;
        bool m_required;
        bool m_found;
        const char* m_value;
        const char* m_error;
    } rows[] = {
        { "nothing, optional", {}, false, false, "<kept>", "" },
        { "nothing, required", {}, true, false, "<kept>", "RURReqSettingNotFound(KeyPWD)" },
        { "clear only", { { "KeyPWD", "c" } }, true, true, "c", "" },
        { "obfuscated only", { { "EncKeyPWD", Obfuscated(SECRET) } }, true, true, SECRET.c_str(),
          "" },
        { "both", { { "EncKeyPWD", "zz" }, { "KeyPWD", "c" } }, false, true, "c", "" },
        { "an empty obfuscated one is none", { { "EncKeyPWD", "" } }, true, false, "<kept>",
          "RURReqSettingNotFound(KeyPWD)" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        DSEncryptedConfigProperties properties(Encryption(KEY_MATERIAL), vireo_wstring(L"KeyPWD"),
                                               vireo_wstring(L""), vireo_wstring(L"EncKeyPWD"),
                                               row.m_required);
        properties.m_value = "<kept>";
        bool found = false;
        EXPECT_EQ(row.m_error, ErrorOf([&] {
                      found = DSConnectionUtils::ReadEncryptedConfigSetting(
                          Settings(row.m_settings), properties, nullptr,
                          DSConnectionSettingProperties());
                  }));
        EXPECT_EQ(row.m_found, found);
        EXPECT_EQ(row.m_value, properties.m_value);
    }
}

TEST(DSCredentialsTest, DelegationUserIdFollowsItsCaseRule)
{
    const struct
    {
        const char* m_name;
        Pairs m_settings;
        const char* m_expected;
    } rows[] = {
        { "absent, case keys ignored", { { "DelegationUserIDCase", "Upper" } }, "" },
        { "no case rule", { { "DelegationUID", "Mixed.Name" } }, "Mixed.Name" },
        { "upper in small letters with spaces",
          { { "DelegationUID", "Mixed.Name" }, { "DelegationUserIDCase", " upper " } },
          "MIXED.NAME" },
        { "lower", { { "DelegationUID", "Mixed.Name" }, { "DelegationUserIDCase", "Lower" } },
          "mixed.name" },
        { "unknown rule", { { "DelegationUID", "Mixed.Name" }, { "DelegationUserIDCase", "Title" } },
          "Mixed.Name" },
        // US-English rules: the dotted capital I lowers to "i" and a dot
        // above, whatever the process locale says.
        { "US rules without a locale",
          { { "DelegationUID", "\xC4\xB0" "d" }, { "DelegationUserIDCase", "lower" } },
          "i\xCC\x87" "d" },
        { "US rules for locale 0",
          { { "DelegationUID", "ma\xC3\x9F" },
            { "DelegationUserIDCase", "Upper" },
            { "DelegationUserIDLocale", "0" } },
          "MASS" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        const vireo_wstring identity = DSConnectionUtils::GetDelegationUID(
            nullptr, Settings(row.m_settings), DSConnectionSettingProperties(),
            vireo_wstring::CASE_FOLD_BY_LOCALE);
        EXPECT_FALSE(identity.IsNull());
        EXPECT_EQ(row.m_expected, identity.GetAsUTF8());
    }
}

// The forms a driver's connection calls: built-in keys, both required.
class DSCredentialsConnectionTest : public RURTestHelpers::ConnectionTest
{
};

TEST_F(DSCredentialsConnectionTest, BuiltInKeySetTakesItsKeyMaterialFromTheCaller)
{
    const RURConnSettingRequestMap settings =
        Settings({ { "UID", "u" }, { "EncryptedPWD", Obfuscated(SECRET) } });
    const struct
    {
        const char* m_name;
        const unsigned char* m_key;
        const unsigned char* m_salt;
        const char* m_pwd;
        const char* m_error;
    } rows[] = {
        { "key and salt", KEY_MATERIAL, KEY_SALT, SECRET.c_str(), "" },
        { "no key material", nullptr, KEY_SALT, "", "DSOpenSSLDecryptKeyMissingErr()" },
        { "salt required", KEY_MATERIAL, nullptr, "", "DSOpenSSLDecryptSaltMissingErr()" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        DSUidPwdSettings out;
        EXPECT_EQ(row.m_error, ErrorOf([&] {
                      DSConnectionUtils::ReadUidPwdConnectionSettings(settings, *m_connection, out,
                                                                      nullptr, row.m_key,
                                                                      row.m_salt);
                  }));
        EXPECT_EQ("u", out.m_uid);
        EXPECT_EQ(row.m_pwd, out.m_pwd);
    }

    RURConnSettingResponseMap needed;
    DSConnectionUtils::UpdateUidPwdConnectionSettings(Settings({}), needed, nullptr);
    EXPECT_EQ("PWD:required,UID:required", TakeNeeded(needed));
    DSConnectionUtils::UpdateUidPwdConnectionSettings(settings, needed, nullptr);
    EXPECT_EQ("PWD:optional", TakeNeeded(needed));
}
