#include <gtest/gtest.h>

#include <string>

#include "Support/SettingValueMask.h"

using namespace Vireo::Support;

namespace
{
    // The user part of a URL never shows; a value that holds none, or whose
    // "@" is no URL's, shows as given.
    TEST(SettingValueMaskTest, AUrlsUserPartIsMaskedInEveryKeyThatMayHoldOne)
    {
        const struct
        {
            const wchar_t* m_key;
            const char* m_value;
            const char* m_shown;
        } rows[] = {
            { L"EndpointOverride", "https://me:secret@127.0.0.1:1", "https://****@127.0.0.1:1" },
            { L"STSEndpointOverride", "HTTPS://me@h", "HTTPS://****@h" },
            { L"ProxyHost", "http://me:secret@proxy", "http://****@proxy" },
            // Without a scheme, in a key that names a place on the network.
            { L"proxyhost", "me:secret@proxy", "****@proxy" },
            { L"idp_host", "me:se@cret@idp.example", "****@idp.example" },
            // Up to the last "@": more than the user part, never less.
            { L"login_url", "https://me:se/cret@idp.example/a@b", "https://****@b" },
            // A URL in any key.
            { L"S3OutputLocation", "s3://me:secret@bucket/out", "s3://****@bucket/out" },
            // Not a URL's user part.
            { L"UID", "me@example.com", "me@example.com" },
            { L"EndpointOverride", "https://127.0.0.1:1", "https://127.0.0.1:1" },
            { L"ProxyHost", "proxy.example", "proxy.example" },
            { L"Schema", "", "" },
            // A control character stays on the value's line, masked or not.
            { L"AwsRegion", "us-east-1\r\nX-Forged: 1", "us-east-1\\x0d\\x0aX-Forged: 1" },
            { L"idp_host", "me:se\ncret@idp\x7f", "****@idp\\x7f" },
            { L"Schema", "a\tb\\c", "a\\x09b\\c" },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_value);
            EXPECT_EQ(row.m_shown, SettingValueMask::ForLog(vireo_wstring(row.m_key), row.m_value));
        }
        EXPECT_TRUE(SettingValueMask::IsUrlValuedKey(vireo_wstring(L"GLUEENDPOINTOVERRIDE")));
        EXPECT_FALSE(SettingValueMask::IsUrlValuedKey(vireo_wstring(L"UID")));
    }
}
