/*
 * Exercises the provider's credential cache and its check of sign-in URLs. The cache tests save a
 * record with SaveSettings and then ask whether it may be reused, what is answered in its place,
 * which database fields are copied out and whether concurrent readers see whole records. Expiry is
 * measured against a fixed clock, so the limits can be tested to the millisecond. The URL tests
 * call ValidateURL with and without the settings a URL was built from and compare the exact text
 * of the refusal.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Aws/TestClock.h"
#include "DriverIamSupport/IAMCredentialsProvider.h"
#include "Support/ErrorException.h"

using namespace Vireo::DriverIamSupport;
using Vireo::Support::ErrorException;
using Vireo::Support::vireo_wstring;

namespace
{
    // Expirations in the table are offsets from this time, which keeps the results independent of
    // the day the tests run.
    constexpr std::int64_t PROVIDER_NOW_MS = 1800000000000;

    // Empty configured credentials make a fallback recognisable: an answer with an access key id
    // can only have come from the saved record.
    IAMConfiguration EmptyProviderConfiguration()
    {
        return IAMConfiguration(IAMCredentials("", "", ""));
    }

    // The session token is left empty here, so reuse in the table cannot depend on one.
    Aws::Auth::AWSCredentials ExpiringAt(std::int64_t in_expiryMs, const char* in_secret = "secret")
    {
        return Aws::Auth::AWSCredentials("AKID", in_secret, "", Aws::Utils::DateTime(in_expiryMs));
    }
}

TEST(IAMCredentialsProviderTest, CacheIsReusedWhileAtLeast5000MsRemain)
{
    // Declared before the providers, so the time is already fixed when the first expiration is
    // judged.
    VireoTest::FixedClock clock(PROVIDER_NOW_MS);
    const struct
    {
        const char* m_name;
        Aws::Auth::AWSCredentials m_saved;
        // The limit itself counts as reusable: with exactly 5000 ms left the record is used, with
        // 4999 it is not. An empty secret rules a record out even with 600000 ms left.
        bool m_reused;
    } rows[] = {
        { "nothing saved", Aws::Auth::AWSCredentials("", ""), false },
        { "5000 ms left", ExpiringAt(PROVIDER_NOW_MS + 5000), true },
        { "4999 ms left", ExpiringAt(PROVIDER_NOW_MS + 4999), false },
        { "expired", ExpiringAt(PROVIDER_NOW_MS - 1), false },
        { "empty secret", ExpiringAt(PROVIDER_NOW_MS + 600000, ""), false },
        { "largest expiration", Aws::Auth::AWSCredentials("AKID", "secret"), true },
        { "no session token needed", Aws::Auth::AWSCredentials("AKID", "secret", ""), true },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        IAMCredentialsProvider provider(nullptr, EmptyProviderConfiguration());
        provider.SaveSettings(row.m_saved);
        EXPECT_EQ(row.m_reused, provider.CanUseCachedAwsCredentials());
        const Aws::Auth::AWSCredentials answered = provider.GetAWSCredentials();
        // A record that may not be reused must not leak out through GetAWSCredentials either; the
        // answer is then the empty pair.
        EXPECT_EQ(row.m_reused ? row.m_saved : Aws::Auth::AWSCredentials("", ""), answered);
    }
}

TEST(IAMCredentialsProviderTest, LargestExpirationStaysReusableAsTimePasses)
{
    VireoTest::FixedClock clock(PROVIDER_NOW_MS);
    IAMCredentialsProvider provider(nullptr, EmptyProviderConfiguration());
    provider.SaveSettings(Aws::Auth::AWSCredentials("AKID", "secret"));
    // The first factor is 64 bits wide because the product, 3153600000000 ms, does not fit a
    // 32-bit int. The hundred years show that the largest expiration is not treated as a span that
    // runs down.
    clock.Advance(std::int64_t(100) * 365 * 24 * 3600 * 1000);
    EXPECT_TRUE(provider.CanUseCachedAwsCredentials());
}

namespace
{
    // Sets the cache's database fields, which only sign-ins fill.
    class DbFieldsProvider : public IAMCredentialsProvider
    {
    public:
        DbFieldsProvider() : IAMCredentialsProvider(nullptr, EmptyProviderConfiguration()) {}

        // Writes straight to the inherited cache, so a test can set up database fields without a
        // sign-in.
        void SetCachedDbFields(const std::string& in_user, const std::string& in_groups, bool in_autoCreate)
        {
            m_credentials.SetDbUser(in_user);
            m_credentials.SetDbGroups(in_groups);
            m_credentials.SetAutoCreate(in_autoCreate);
        }
    };
}

TEST(IAMCredentialsProviderTest, ConnectionSettingsCopyOnlyWhatTheCacheHolds)
{
    DbFieldsProvider provider;
    IAMCredentials target("T", "t", "");
    target.SetDbUser("keep-user");
    target.SetAutoCreate(true);
    // Each field gets a different case: an empty user must not overwrite "keep-user", groups that
    // are set must be copied, and a false auto-create must not clear a true one.
    provider.SetCachedDbFields("", "analysts", false);
    provider.GetConnectionSettings(target);
    EXPECT_EQ("keep-user", target.GetDbUser());
    EXPECT_EQ("analysts", target.GetDbGroups());
    EXPECT_TRUE(target.GetAutoCreate()) << "never cleared";
    // The target keeps its own access id, so the call does not replace a connection's credentials.
    EXPECT_EQ("T", target.GetAccessId());

    provider.SetCachedDbFields("dbu", "", true);
    // A fresh target shows the opposite mix: the user and the true flag arrive, the empty groups
    // stay empty.
    IAMCredentials fresh("", "", "");
    provider.GetConnectionSettings(fresh);
    EXPECT_EQ("dbu", fresh.GetDbUser());
    EXPECT_EQ("", fresh.GetDbGroups());
    EXPECT_TRUE(fresh.GetAutoCreate());
}

TEST(IAMCredentialsProviderTest, ReadersNeverSeeAHalfSavedRecord)
{
    IAMCredentialsProvider provider(nullptr, EmptyProviderConfiguration());
    // The two records differ in all three fields, so a mix of them matches neither. The long first
    // secret exceeds the in-place buffer of common std::string implementations, so replacing it
    // also involves heap memory.
    const Aws::Auth::AWSCredentials first("AKID-FIRST", "secret-of-the-first-pair-0123456789abcdef", "token-1");
    const Aws::Auth::AWSCredentials second("AKID-2", "s2", "t2");
    // Saved before the threads start; a reader that met the empty initial cache would count it as
    // a mixed record.
    provider.SaveSettings(first);
    std::atomic<bool> stop(false);
    // Readers count instead of asserting, which gives one result at the end rather than a flood of
    // failures.
    std::atomic<int> mixed(0);
    std::vector<std::thread> readers;
    for (int i = 0; i < 8; ++i)
    {
        // The lambda captures locals by reference, so the threads have to be joined before this
        // test returns.
        readers.emplace_back([&]() {
            while (!stop.load())
            {
                // All three fields are compared on one returned copy. Separate calls per field
                // could straddle a save and report a mix that the provider never handed out.
                const IAMCredentials read = provider.GetIAMCredentials();
                const bool isFirst = (read.GetAccessId() == first.GetAWSAccessKeyId()) &&
                                     (read.GetSecretKey() == first.GetAWSSecretKey()) &&
                                     (read.GetSessionToken() == first.GetSessionToken());
                const bool isSecond = (read.GetAccessId() == second.GetAWSAccessKeyId()) &&
                                      (read.GetSecretKey() == second.GetAWSSecretKey()) &&
                                      (read.GetSessionToken() == second.GetSessionToken());
                if (!isFirst && !isSecond)
                {
                    ++mixed;
                }
            }
        });
    }
    for (int i = 0; i < 20000; ++i)
    {
        // Even rounds save the second record, so the very first save already changes the cache,
        // and each later one switches it again.
        provider.SaveSettings((0 == i % 2) ? second : first);
    }
    // Set after the last save, so the readers overlap with the whole series of writes; the joins
    // then make the counter final.
    stop = true;
    for (std::thread& reader : readers)
    {
        reader.join();
    }
    EXPECT_EQ(0, mixed.load());
}

TEST(IAMCredentialsProviderTest, ValidateURLAcceptsOnlyHttpsUrlsOfTheAllowedCharacters)
{
    // Some characters pass inside a URL but not at its end: '.' stands in "idp.example.com", yet
    // "/." is refused, and '?' likewise. The scheme is matched in lower case from the first
    // character, at least one character must follow it, and a trailing newline is not overlooked.
    const struct
    {
        const char* m_url;
        bool m_valid;
    } rows[] = {
        { "https://idp.example.com:8443/adfs/ls/?loginToRp=urn:voriri:webservices&x=1", true },
        { "https://a", true },
        { "https://host/path'", true },
        { "HTTPS://idp.example.com/", false },
        { "http://idp.example.com/", false },
        { "https://idp.example.com/a b", false },
        { "https://idp.example.com/.", false },
        { "https://idp.example.com/?", false },
        { "https://", false },
        { " https://idp.example.com/", false },
        { "https://idp.example.com/\n", false },
        { "https://idp.example.com/\xC3\xA9", false },
    };
    IAMCredentialsProvider provider(nullptr, EmptyProviderConfiguration());
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_url);
        if (row.m_valid)
        {
            EXPECT_NO_THROW(provider.ValidateURL(row.m_url));
            continue;
        }
        try
        {
            provider.ValidateURL(row.m_url);
            // Records a failure without throwing a ErrorException, so an accepted URL is not
            // mistaken for a refused one by the handler below.
            ADD_FAILURE() << "accepted";
        }
        catch (const ErrorException& e)
        {
            EXPECT_STREQ("08S01", e.GetCustomState().c_str());
            // Has to hold before the first parameter is read below.
            ASSERT_EQ(1u, e.GetMessageParams().size());
            EXPECT_EQ(vireo_wstring("LOGIN_URL is not a valid URL starting with https://."), e.GetMessageParams()[0]);
        }
    }
}

// A URL built from settings is refused naming the one at fault, as the user
// wrote it, where the refusal named LOGIN_URL whatever the URL came from; a
// user and password in a host show masked, never a character of them.
TEST(IAMCredentialsProviderTest, ARefusedUrlNamesTheSettingItWasBuiltFrom)
{
    using UrlSetting = IAMCredentialsProvider::UrlSetting;
    // Shared ending of the messages about a forbidden character; a row puts the setting's name and
    // its shown value in front.
    const std::string unfit =
        " holds a character that a sign-in URL cannot hold: only letters, digits and - + & @ # / % ? = ~ _ ! : , . ' "
        "may stand in one.";
    const struct
    {
        const char* m_name;
        std::string m_url;
        // Order matters: with a blank in idp_port and '<' in LoginToRP, the port comes first in
        // the list and is the one named.
        std::vector<UrlSetting> m_settings;
        // Empty means that the URL must be accepted. Otherwise it is the whole message, where
        // "u:Pw$9@h" appears as "****@h".
        std::string m_failure;
    } rows[] = {
        { "a user and a password of URL characters", "https://u:Pw9@h:443/adfs?rp=a",
          { { "idp_host", "u:Pw9@h" }, { "idp_port", "443" } }, "" },
        { "a password a URL cannot hold", "https://u:Pw$9@h:443/adfs",
          { { "idp_host", "u:Pw$9@h" }, { "idp_port", "443" } }, "idp_host (****@h)" + unfit },
        { "a blank in the host", "https://a b:443/x", { { "idp_host", "a b" }, { "idp_port", "443" } },
          "idp_host (a b)" + unfit },
        // The first at fault is named.
        { "a port of a profile, then the relying party", "https://h:4 3/x?rp=a<b",
          { { "idp_host", "h" }, { "idp_port", "4 3" }, { "LoginToRP", "a<b" } }, "idp_port (4 3)" + unfit },
        { "the relying party", "https://h:443/x?rp=a<b",
          { { "idp_host", "h" }, { "idp_port", "443" }, { "LoginToRP", "a<b" } }, "LoginToRP (a<b)" + unfit },
        { "the end", "https://h:443/x?rp=urn:a.", { { "idp_host", "h" }, { "LoginToRP", "urn:a." } },
          "LoginToRP (urn:a.) ends with a character that a sign-in URL cannot end with: it ends with a letter, a "
          "digit or one of - + & @ # / % = ~ _ '." },
        // The identity provider's text, not a setting.
        { "a token of the answer", "https://h:443/home/a/b?onetimetoken=x y",
          { { "idp_host", "h" }, { "app_id", "b" } },
          "The sign-in URL is not a valid URL starting with https://." },
        // AD FS's form action after the origin, at fault in its middle and
        // ending with the port's digits: the end is no fault.
        { "an action ending with the last setting's text", "https://h:443/a b/443",
          { { "idp_host", "h" }, { "idp_port", "443" } },
          "The sign-in URL is not a valid URL starting with https://." },
    };
    IAMCredentialsProvider provider(nullptr, EmptyProviderConfiguration());
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        try
        {
            provider.ValidateURL(row.m_url, row.m_settings);
            // Reached when nothing was thrown, so a row that expects a refusal fails here by
            // comparing its message with the empty one.
            EXPECT_EQ("", row.m_failure);
        }
        catch (const ErrorException& e)
        {
            EXPECT_STREQ("08S01", e.GetCustomState().c_str());
            ASSERT_EQ(1u, e.GetMessageParams().size());
            EXPECT_EQ(row.m_failure, e.GetMessageParams()[0].GetAsUTF8());
            // The passwords in the table start with "Pw", so finding it would mean that part of
            // one had slipped past the mask.
            EXPECT_EQ(std::string::npos, e.GetMessageParams()[0].GetAsUTF8().find("Pw"));
        }
    }
}
